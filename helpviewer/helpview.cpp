// helpview FILE: the suite's help viewer on a help file of the help
// directory. A start while a viewer of this user and installation runs
// hands the file to that one and ends.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/program_start.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "helpviewer/help_screen.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/installation.h"
#include "platform/system/process.h"
#include "positions/start_files.h"
#include "services/general/instance_socket.h"

namespace {

using platform::Text;

// Takes the first argument that is neither one of the three options nor an option's value: for
// "--script a.txt b.hlp" the loop skips index 2 and returns the path of b.hlp. With no such
// argument the result is empty.
std::string file_argument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    if ((w == "--script" || w == "--exit-dump" || w == "--exit-shot") && i + 1 < argc) {
      ++i;
      continue;
    }
    // With the error code, a failed conversion yields an empty path instead of an exception, and
    // main then prints the usage line. The path is absolute because a running viewer may have
    // another current directory.
    std::error_code ec;
    return std::filesystem::absolute(w, ec).string();
  }
  return {};
}

void main_routine(const std::string& file) {
  framework::install_window_start();
  Text<50> title(platform::utf8_to_oem("HILFE"));
  Text<10> version_date("01.01.2027");
  const std::vector<Text<12>> program_table = {Text<12>("helpview"), Text<12>(), Text<12>(), Text<12>(), Text<12>()};
  const std::array<Text<5>, 5> program_codes{};
  framework::Inialr(16, 10, 0, 0, 16, Text<5>(), program_table, title, 7, "RECHNEN", Text<5>("1.00"), version_date,
                    program_codes, 1, 0);
  framework::que_inc();
  // Ends the program when the user leaves, so code placed after this call would not run then.
  helpviewer::run_viewer(file);
}

}  // namespace

int main(int argc, char** argv) {
  platform::set_program_arguments(argc, argv);
  platform::load_installation_settings(platform::program_directory());
  const std::string file = file_argument(argc, argv);
  if (file.empty()) {
    std::fprintf(stderr, "Aufruf: helpview HILFEDATEI\n");
    return 2;
  }
  // Asked before any window opens. Only the answer "1" ends this start; any other answer lets it
  // become a viewer itself.
  if (services::ask_running_instance(services::instance_socket_path(platform::help_viewer_program), file, 5000) == "1")
    return 0;
  positions::install_position_start_hooks();
  return framework::run_in_window(argc, argv, [file] { main_routine(file); });
}

// QFMAN: the project manager of the suite. A start while a manager of this
// user and installation runs hands its command line to that one and ends.
#include <string>
#include <vector>

#include "framework/core/program_start.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "manager/manager_screen.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/installation.h"
#include "platform/system/process.h"
#include "positions/start_files.h"
#include "services/general/instance_socket.h"
#include "services/general/program_start.h"

namespace {

using platform::Text;

// The words of the command line without the options of the window host.
std::vector<std::string> own_words(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    if ((w == "--script" || w == "--exit-dump" || w == "--exit-shot") && i + 1 < argc) {
      ++i;
      continue;
    }
    words.push_back(w);
  }
  return words;
}

void main_routine(const std::vector<std::string>& words) {
  framework::install_window_start();
  Text<50> title(platform::utf8_to_oem("PROJEKTVERWALTUNG"));
  Text<10> version_date("01.01.2027");
  const std::vector<Text<12>> program_table = {Text<12>("QFMAN.EXE"), Text<12>(), Text<12>(), Text<12>(), Text<12>()};
  const std::array<Text<5>, 5> program_codes{};
  // Start mode 1: the manager reads no command file of its own; it writes
  // the one of the program it starts.
  framework::Inialr(16, 10, 0, 0, 16, Text<5>(), program_table, title, 7, "RECHNEN", Text<5>("1.00"), version_date,
                    program_codes, 1, 0);
  framework::que_inc();
  manager::run_manager(words);
}

}  // namespace

int main(int argc, char** argv) {
  platform::set_program_arguments(argc, argv);
  platform::load_installation_settings(platform::program_directory());
  const std::vector<std::string> words = own_words(argc, argv);
  std::string request;
  if (services::request_of_words(words, request) &&
      services::ask_running_instance(services::manager_socket_path(), request, 5000) == "1")
    return 0;
  positions::install_position_start_hooks();
  return framework::run_in_window(argc, argv, [words] { main_routine(words); });
}

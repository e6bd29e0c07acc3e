// TARLO_N: the profile-library editor of the suite, started by an input
// program with its own program file as the argument ("TARLO_N.EXE
// kavo1.exe"), which it starts again at its end.
#include <string>
#include <vector>

#include "framework/core/program_start.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"
#include "positions/start_files.h"
#include "tarlo/tarlo_screen.h"

namespace {

using platform::Text;

void main_routine() {
  framework::install_window_start();
  Text<50> title(platform::utf8_to_oem("PROFILBIBLIOTHEK"));
  Text<10> version_date("01.01.2027");
  const std::vector<Text<12>> program_table = {Text<12>("TARLO_N.EXE"), Text<12>(), Text<12>(), Text<12>(), Text<12>()};
  const std::array<Text<5>, 5> program_codes{};
  framework::Inialr(16, 10, 0, 0, 16, Text<5>(), program_table, title, 7, "RECHNEN", Text<5>("1.00"), version_date,
                    program_codes, 1, 0);
  framework::que_inc();
  const std::vector<std::string>& arguments = platform::program_arguments();
  tarlo::run_editor(arguments.size() >= 2 ? arguments[1] : std::string());
}

}  // namespace

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  return framework::run_in_window(argc, argv, main_routine);
}

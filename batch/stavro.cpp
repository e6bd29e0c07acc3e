// STAVRO: the batch program of the suite. Started by the manager for the
// positions it marked, and by the programs of a calculation chain when
// their part of a position is done ("STAVRO"), it takes the next position
// of the batch list and chains to its calculation program; at the end of
// the list it shows the batch protocol and returns to the manager.
#include <array>
#include <vector>

#include "framework/core/program_start.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "batch/batch_program.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/installation.h"
#include "platform/system/process.h"
#include "positions/start_files.h"

namespace {

using platform::Text;

void main_routine() {
  framework::install_window_start();
  Text<50> title(platform::utf8_to_oem("STAPELBERECHNUNG"));
  Text<10> version_date("01.01.2027");
  const std::vector<Text<12>> program_table = {Text<12>("STAVRO.EXE"), Text<12>(), Text<12>(), Text<12>(),
                                               Text<12>()};
  const std::array<Text<5>, 5> program_codes{};
  // Start mode 2: the command file only; its print settings are the
  // batch's and go on to every position of it.
  framework::Inialr(16, 10, 0, 0, 16, Text<5>(), program_table, title, 7, "RECHNEN", Text<5>("1.00"), version_date,
                    program_codes, 2, 0);
  framework::que_inc();
  batch::run_batch_program();
}

}  // namespace

int main(int argc, char** argv) {
  platform::set_program_arguments(argc, argv);
  platform::load_installation_settings(platform::program_directory());
  positions::install_position_start_hooks();
  return framework::run_in_window(argc, argv, [] { main_routine(); });
}

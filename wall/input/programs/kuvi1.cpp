// kuvi1: the retaining-structure input program.
#include "framework/window/host_messages.h"
#include "positions/load_transfer_window.h"
#include "positions/start_files.h"
#include "wall/input/main_routine.h"
#include "wall/plot/plot_screen.h"

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  // The load-transfer dialog, the markers and the "L" key in the masks.
  positions::install_input_program_load_transfer();
  wall::install_plot_screen();
  return framework::run_in_window(argc, argv, [] { wall::kuvimw(); });
}

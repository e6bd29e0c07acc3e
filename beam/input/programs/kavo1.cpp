// kavo1: the steel-beam input program.
#include "beam/input/main_routine.h"
#include "framework/window/host_messages.h"
#include "positions/load_transfer_window.h"
#include "positions/start_files.h"

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  // The load-transfer dialog, the markers and the "L" key in the masks.
  positions::install_input_program_load_transfer();
  return framework::run_in_window(argc, argv, [] { beam::Kavo1main(); });
}

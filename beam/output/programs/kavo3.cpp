// kavo3: the steel-beam result output program.
#include "beam/output/main_routine.h"
#include "framework/window/host_messages.h"
#include "positions/position_masks.h"
#include "positions/start_files.h"

// Installs the position start hooks and mask seams first, then runs Kavo3main in the framework's
// window and returns that result.
int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
  return framework::run_in_window(argc, argv, [] { kavo3::Kavo3main(); });
}

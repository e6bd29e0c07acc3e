// kuvi2: the retaining-structure calculation program.
#include "framework/window/events.h"
#include "framework/window/host_messages.h"
#include "positions/position_masks.h"
#include "positions/start_files.h"
#include "wall/calc/main_routine.h"
#include "wall/plot/intermediate_save.h"
#include "wall/plot/plot_screen.h"

// Installs the position hooks, mask seams and plot screen and sets ippa before handing control to
// run_in_window, which receives kuvi2mw as a callback and supplies the exit code.
int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
  wall::install_plot_screen();
  framework::input_program().ippa = wall::Ippa;
  return framework::run_in_window(argc, argv, [] { wall::kuvi2mw(); });
}

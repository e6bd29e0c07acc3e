// quendra-start: the program start of the steel-beam input program on an
// installation, with a report of what it found, in its frame and mask
// window; a key or a click ends it through the exit routine.
#include "beam/input/program_identity.h"
#include "framework/window/window_start.h"
#include "tools/program_start_files.h"

int main(int argc, char** argv) {
  tools::install_program_start_files();
  return framework::window_start_main(argc, argv, beam::input_program_identity());
}

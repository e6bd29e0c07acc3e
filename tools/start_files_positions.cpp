// A build with the position files: their readers are the start hooks, their
// masks reach the field input through its seams.
#include "positions/position_masks.h"
#include "positions/start_files.h"
#include "tools/program_start_files.h"

namespace tools {

void install_program_start_files() {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
}

}  // namespace tools

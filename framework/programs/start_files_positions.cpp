// A build with the position files: their readers are the start hooks.
#include "framework/programs/program_start_files.h"
#include "positions/start_files.h"

namespace framework {

void install_program_start_files() { positions::install_position_start_hooks(); }

}  // namespace framework

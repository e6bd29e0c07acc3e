// A build without the position files: the start names the steps it skips.
#include "framework/programs/program_start_files.h"

namespace framework {

void install_program_start_files() {}

}  // namespace framework

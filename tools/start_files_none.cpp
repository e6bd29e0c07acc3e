// A build without the position files: the start names the steps it skips.
#include "tools/program_start_files.h"

namespace tools {

void install_program_start_files() {}

}  // namespace tools

// The readers of the start files (command, control and last-position files,
// plan list) that a program start of this build registers.
#pragma once

namespace tools {

void install_program_start_files();

}  // namespace tools

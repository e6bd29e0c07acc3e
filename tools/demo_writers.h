// The writers of program data files that mkdemo registers with the demo
// installation (those of the programs that are part of the build).
#pragma once

void register_program_demo_writers();
// The numbered-text files of the retaining-structure programs (when the
// plot library is part of the build).
void register_wall_demo_writers();

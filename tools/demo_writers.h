// The writers of program data files that mkdemo registers with the demo
// installation (those of the programs that are part of the build).
#pragma once

void register_program_demo_writers();

// Per module: tools/demo_writers_beam.cpp (beam data files) and
// tools/demo_writers_wall_data.cpp (wall position data), or the empty ones
// beside them when the module is not built.
void register_beam_demo_writers();
void register_wall_data_demo_writers();
// The numbered-text files of the retaining-structure programs (when the
// plot library is part of the build).
void register_wall_demo_writers();
// The help files of the help viewer (when it is part of the build).
void register_help_demo_writers();

// mkdemo with the retaining-structure model: the position data of wall
// positions.
#include "tools/demo_writers.h"
#include "wall/input/demo_wall.h"

void register_wall_data_demo_writers() { framework::register_demo_file_writer("wand", wall::write_demo_wall); }

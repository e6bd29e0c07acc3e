// mkdemo with the steel-beam input: the data files of beam positions.
#include "beam/input/demo_beam.h"
#include "tools/demo_writers.h"

void register_beam_demo_writers() { framework::register_demo_file_writer("traeger", beam::write_demo_beam); }

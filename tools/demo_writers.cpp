/*
 * Bundles the beam and wall data registrations that mkdemo needs before building.
 */
#include "tools/demo_writers.h"

void register_program_demo_writers() {
  register_beam_demo_writers();
  register_wall_data_demo_writers();
}

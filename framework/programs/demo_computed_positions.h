// The positions that the demo installation ships computed, by the
// calculations that this build holds.
#pragma once

#include <string>

#include "framework/demo_installation.h"

namespace framework {

void compute_demo_positions(const std::string& target_dir, DemoResult& result);

// Registers the writers of the position files of the demo (bind tables).
void register_demo_position_writers();

}  // namespace framework

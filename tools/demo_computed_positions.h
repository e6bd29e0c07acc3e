// The positions that the demo installation ships computed, by the
// calculations that this build holds.
#pragma once

#include <string>

#include "framework/core/demo_installation.h"

namespace tools {

void compute_demo_positions(const std::string& target_dir, framework::DemoResult& result);

// Registers the writers of the position files of the demo (bind tables).
void register_demo_position_writers();

}  // namespace tools

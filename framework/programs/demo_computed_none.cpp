// A build without the position files: no calculation, no computed position.
#include "framework/programs/demo_computed_positions.h"

namespace framework {

void compute_demo_positions(const std::string&, DemoResult&) {}

void register_demo_position_writers() {}

}  // namespace framework

// A build without the position files: no calculation, no computed position.
#include "tools/demo_computed_positions.h"

namespace tools {

void compute_demo_positions(const std::string&, framework::DemoResult&) {}

void register_demo_position_writers() {}

}  // namespace tools

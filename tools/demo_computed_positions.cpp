// A build with the position files: the test calculation's positions of the
// demo are computed by its own code.
#include "tools/demo_computed_positions.h"

#include "positions/demo_positions.h"

namespace tools {

void compute_demo_positions(const std::string& target_dir, framework::DemoResult& result) {
  positions::compute_demo_positions(target_dir, result);
}

void register_demo_position_writers() { positions::register_demo_bind_table_writer(); }

}  // namespace tools

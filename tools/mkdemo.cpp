// mkdemo <source folder> <target folder>: builds the demo installation
// (drive folders C, D, ...) from its readable sources, and computes the
// positions that it ships computed.
#include <iostream>

#include "framework/core/demo_installation.h"
#include "platform/system/files.h"
#include "tools/demo_computed_positions.h"
#include "tools/demo_writers.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: mkdemo <Quellordner data/demo> <Zielordner>\n";
    return 2;
  }
  // An installation built from its sources is built again from them.
  platform::write_rebuildable_files_only();
  register_program_demo_writers();
  register_wall_demo_writers();
  register_help_demo_writers();
  tools::register_demo_position_writers();
  framework::DemoResult result = framework::build_demo_installation(argv[1], argv[2]);
  if (result.ok) tools::compute_demo_positions(argv[2], result);
  for (const auto& file : result.written) std::cout << file << "\n";
  for (const auto& error : result.errors) std::cerr << error << "\n";
  for (const auto& file : result.skipped) std::cerr << "übersprungen (Programm nicht im Build): " << file << "\n";
  return result.ok ? 0 : 1;
}

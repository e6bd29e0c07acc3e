// The earth pressure by sliding wedges: Sa4300 walks down the back face of
// the working polygon in steps and builds at every step the broken sliding
// line that rises from the step point through the layers, each at its own
// critical sliding angle, to the terrain. From the wedge it takes the
// active increment of the step (weight, surcharge, cohesion, minimum
// pressure of cohesive soil); the design increment (design_increment.cpp)
// mixes it with the pressure at rest or spreads the pass along a
// redistribution figure; the section forces of the wall (section_forces.cpp)
// follow at every step and go to kuvi.tmp, "ARB4" and the export file.
//
// Passes (Kpass): 1 the preparatory pass, which places the edges of the
// surface loads on the back face; 0 the main pass; 2 a silent pass of the
// anchor-force iteration.
#pragma once

#include <string>
#include <string_view>

namespace wall {

// One pass of the sliding-wedge search. The two counters belong to the
// caller: terrain-slope warnings (texts 590 to 593 while 0) and angle
// warnings (texts 164 to 166 while 0).
void Sa4300(int& terrain_warnings, int& angle_warnings);

// The name of the export file of the sliding-wedge pass, "<name>.bem", or
// empty when the trimmed name is refused (CHRCON, a path part, nothing
// left): then no file is written.
std::string export_file_name(std::string_view Exportname);

}  // namespace wall

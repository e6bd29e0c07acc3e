// The state of one call of the sliding-wedge search Sa4300, shared by its
// three parts: the wedges (sliding_wedges.cpp), the design increment
// (design_increment.cpp) and the section forces with the records of the
// pass (section_forces.cpp). Nothing outside the search uses it.
#pragma once

#include <string>
#include <vector>

#include "wall/calc/scratch_file.h"

namespace wall {

struct WedgePoint {
  double x = 0.0, y = 0.0;
};

struct WedgePass {
  // Redistribution state: 0 no figure, 1 the first walk (pass totals
  // only), 2 the second walk along the figure.
  int redistribution = 0;
  // The step: segment (point i-1 to point i), its layer (0 the top layer),
  // the step point (the step's centre; the lower end in the preparatory
  // pass), the step and its length.
  int segment = 0;
  int layer = 0;
  double x = 0.0, y = 0.0, dx = 0.0, dy = 0.0, dl = 0.0;
  // Wall inclination and wall friction of the segment (rad).
  double alpha = 0.0, delta = 0.0;
  // The active increment of the step (kN/m) and its direction.
  double E = 0.0, E_direction = 0.0;
  // The design increment as stored in the step record (after the
  // replacement of a zero magnitude and direction).
  double magnitude = 0.0, direction = 0.0;
  // Running surcharge of the sliding lines and the at-rest surcharge sum
  // (kN/m²).
  float surcharge = 0.0f, rest_surcharge = 0.0f;
  // Redistribution: pass totals of the design increments, the figure's
  // scale q = H1 / A and ratio r = V1 / H1, its last ordinate.
  double H1 = 0.0, V1 = 0.0, q = 0.0, r = 1.0, ordinate = 0.0;
  // Steps written (or counted in the first redistribution walk).
  int written = 0;

  // Section forces: the running resultant above the section (a point of
  // its line of action and its components), the previous cuts of the back
  // and the front face, the water sums of each face, the last x of the
  // line of action.
  double x0 = 0.0, y0 = 0.0, H = 0.0, V = 0.0;
  WedgePoint back_cut, front_cut;
  struct WaterSums {
    double Sx = 0.0, Sy = 0.0, xm_Fy = 0.0, ym_Fx = 0.0;
  } water_back, water_front;
  double x_line = 0.0;
  double x_centre = 0.0, M = 0.0;
  // The polygon as read, closed by its first point (index 0 = point 1).
  std::vector<WedgePoint> input_polygon;

  // The records of the pass: step records (kuvi.tmp A5, "ARB4") and
  // export rows.
  std::vector<EarthPressureStep> records;
  std::vector<std::vector<float>> export_rows;
};

// The design increment of the step (the at-rest share mixed in, or the
// redistribution figure), the resultant sums of the design increments and
// the point of the earth-pressure resultant. False after a failure (the
// step's error path has run).
bool design_increment(WedgePass& p);
// The end of the first redistribution walk: the figure's area over the
// back face, q and r, state 2. False when the area is 0 (failure shown).
bool start_redistribution(WedgePass& p);
// The figure's ordinate at height y (the last one kept when no row pair
// holds y).
double redistribution_ordinate(WedgePass& p, double y);

// The section forces of the wall at the step's lower end and the outputs
// of the step. False after a failure.
bool section_forces(WedgePass& p);
// The section of design table 2 after the last segment (Kmode 3).
void design_table2_section(WedgePass& p);
// The records that close the main pass and the files of the pass.
void end_of_main_pass(WedgePass& p);

}  // namespace wall

// The working data of one call of the column kernel: created by entry1 for
// the call and gone when it returns, so that nothing of one column survives
// into the next.
#pragma once

#include "column/kernel/section_values.h"
#include "column/kernel/stuedat.h"

#include <array>

namespace orvastil {

// A value per segment: [part][segment], both 0-based.
using SegmentField = std::array<std::array<float, max_segments>, max_parts>;
using BlockList = std::array<float, max_block_points>;

// What one direction of the member analysis keeps from pass to pass.
struct DirectionData {
  SegmentField I{};                 // second moment of each segment, m^4
  SegmentField kappa0{};            // curvature offset of each segment, 1/m
  SegmentField phi_imperfection{};  // imperfection rotation of each segment
};

// The point values of the best state of the second-order passes.
struct SavedBlock {
  BlockList rho{}, mx{}, my{}, vx{}, vy{}, ux{}, uy{}, stiff_a{}, stiff_b{}, stiff_c{};
  std::array<std::int16_t, max_block_points> code{};
};

struct Work {
  // Parts: segment length (m), modulus (kN/m^2), coefficient of thermal
  // expansion, section values.
  std::array<float, max_parts> dl{}, E{}, alpha{};
  std::array<PartValues, max_parts> values{};
  // Axial forces: per segment (0 in the first-order block) and at the part's
  // end point.
  SegmentField N{};
  std::array<float, max_parts> N_end{};
  DirectionData x, y;
  // Polygon working data and the key of the polygon loaded by the design
  // driver; the section whose rectangle layout the stiffness routine holds.
  PolygonData polygon;
  std::array<char, 4> loaded_key{'0', '0', '0', '0'};
  int prepared_section = -1;

  // Stage order: phase 1 first order, 2 second order; the number of points
  // before the current block.
  int phase = 1;
  int block_offset = 0;

  // Second-order pass loop.
  int pass = 0;               // P: completed passes of the second-order block
  int pass_limit = 500;       // the passes at most
  int saved_pass = 0;         // S: pass whose state is saved, 0 none
  float relaxation = 1.8f;    // r: divisor of the updates
  float best_volume = 1e20f;  // B: reinforcement volume of the saved state
  bool converged = true;
  int instability = 0;
  bool unstable_x = false, unstable_y = false;
  bool decrease = false, increase = false;
  bool decrease_previous = false, increase_previous = false;
  bool stiffness_pass = false;
  bool at_maximum = false;
  int limit_marker = 0;
  bool capped_once = false;
  int creep_flag = 0;  // 1: the creep pass is due, 2: it has been run
  bool ordinate_request = false;
  float eps_s_iteration = 0;  // steel strain limit of the second-order design, permille
  float Ec_law_e = 0;         // modulus of the EC2 law of the stiffness routines, MN/m^2

  // Per point of the second-order block.
  BlockList lower_bound{}, saved_ratio{}, previous_ratio{};
  SavedBlock saved;
};

}  // namespace orvastil

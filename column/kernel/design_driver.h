// Design of the longitudinal reinforcement at every result point (bemssg) and
// the update of the ratios between the second-order passes (bwabst).
//
// Point design codes stored in pt_code: 0 designed; 1 a minimum rule of the
// standard governs; 2 the section maximum is reached or the section cannot
// carry the centric load (the ratio stored is the maximum); 3 no equilibrium
// found (phase 1: the maximum stored); 4 no load at the point; 101 the ratio
// wanted to grow beyond twice its previous value and was held back.
#pragma once

#include "column/kernel/stuedat.h"
#include "column/kernel/work.h"

namespace orvastil {

// A ratio r (percent) and the section routine's code d as the driver stores
// them: phase 1 for the first-order block, phase 2 with the first-order ratio
// of the same point as a floor.
struct StoredDesign {
  float rho;
  int code;
};
StoredDesign store_first_order(float r, int d, float rho_min, float rho_max);
StoredDesign store_second_order(float r, int d, float rho_min, float rho_max, float rho_first_order);

enum class DesignOutcome { designed, library_failed };

// Designs the points of the current block (phase 1 after the first-order
// analysis, phase 2 in each second-order pass, then bwabst). Points of
// sections of type "0" keep their ratio and code. library_failed: the bars
// of a library polygon could not be read.
DesignOutcome bemssg(int phase, stuedat& record, Work& work);

// Smoothing along the parts, equalisation of the reinforcement groups,
// relaxation and growth limits and the convergence test of the ratios of the
// second-order block.
void bwabst(stuedat& record, Work& work);

}  // namespace orvastil

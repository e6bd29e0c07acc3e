// The stress checks of the steel-beam listing: the summary of the three
// governing checks (normal stress, shear stress, comparison stress) with
// their utilisation (mask 160), and per evaluation point the corners where
// the three checks are largest (mask 170); explanations (mask 165) when
// the explanations switch is on, the width-to-thickness texts (mask 171).
// Stresses in N/mm2 (the stored kN/m2 divided by 1000), corner
// coordinates in mm.
//
// A check row: the value v and the limit R with the design rule, and the
// ratio v / R, marked ">" when it exceeds 1 (sigma and tau are compared by
// their magnitudes; a comparison stress keeps its sign, so a negative one,
// which no stress state gives, is never taken for a failure):
//   sigma    |sigma| against sigma R,d, the record's first rule (747, 750)
//   tau      |tau| against tau R,d, 747
//   sigma-v  sigma-v with its sign against the raised limit for rule 749,
//            else sigma R,d; the record's second rule
#pragma once

#include "beam/calc/result_access.h"

namespace kavo3 {

// The check kinds of a check row, as the memory slots of the general block.
struct CheckRow {
  double v = 0.0;
  double R = 0.0;
  int rule = 0;
  double ratio() const { return R != 0.0 ? v / R : 0.0; }
  bool exceeded() const { return R != 0.0 && v / R > 1.0; }
};
// Kind k (slot_sigma, slot_tau, slot_sigma_v) of the stress line |line| at
// a point of section |section| with the design-rule codes of |point|.
CheckRow check_row(int k, const StressLine& line, const SectionRecord& section, const PointRecord& point);

// Kavo_sp: the summary of the three governing stress checks.
void Kavo_sp(const GeneralBlock& general);
// Kavo_ss: the stresses of evaluation point e (0-based).
void Kavo_ss(const GeneralBlock& general, int e);

}  // namespace kavo3

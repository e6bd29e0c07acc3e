// The two design rules of Laengsbewehrung: material laws, strain limits,
// safety and maximum of steel.
#pragma once

#include "kernels/rc_design/section_design.h"

namespace kernels::rc {

// Rule 0, DIN 1045 (1988) 17.2: beta_R and beta_S (kN/m2, magnitudes), the
// limit strains of the concrete edge (negative) and of the tension layer.
BendingRule din1045_rule(double beta_R, double beta_S, double eps_cu, double eps_su);

// Rule 3, B 4700 as the Eurocode-type design of ENV 1992-1-1 with the passed
// design values f_cd and f_yd (kN/m2); block selects the rectangular stress
// block in place of the parabola-rectangle law.
BendingRule b4700_rule(double f_cd, double f_yd, double eps_cu, double eps_su, bool block);

}  // namespace kernels::rc

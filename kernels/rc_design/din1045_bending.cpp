// Rule 0 of Laengsbewehrung: DIN 1045 (1988), 17.2.
#include "kernels/rc_design/bending_rules.h"

namespace kernels::rc {

BendingRule din1045_rule(double beta_R, double beta_S, double eps_cu, double eps_su) {
  BendingRule rule;
  // 17.2.1, Bild 11: the parabola-rectangle law, the parabola up to -2 per
  // mille, then beta_R up to the limit strain of the edge (-3.5 per mille).
  rule.concrete.f_c = beta_R;
  rule.concrete.eps_c2 = -0.002;
  rule.concrete.eps_cu = eps_cu;
  rule.concrete.block = false;
  // 17.2.1, Bild 12: bilinear steel, Es = 210000 N/mm2, beta_S; the strain of
  // the tension layer limited to 5 per mille (eps_su).
  rule.steel.E_s = 2.1e8;
  rule.steel.f_y = beta_S;
  rule.steel.eps_su = eps_su;
  // 17.2.2: the safety factor 1.75 holds for a steel strain of at least
  // 3 per mille; the tension layer is designed alone only down to it.
  rule.eps_single = 0.003;
  rule.safety = Safety::din1045;
  // 25.2.2.1: the longitudinal reinforcement at most 9 % of the concrete area.
  rule.max_ratio = 0.09;
  return rule;
}

}  // namespace kernels::rc

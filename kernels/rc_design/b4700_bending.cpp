// Rule 3 of Laengsbewehrung: B 4700, built as the Eurocode-type design of
// ENV 1992-1-1, 4.3.1, with the design values that the caller passes.
#include "kernels/rc_design/bending_rules.h"

namespace kernels::rc {

BendingRule b4700_rule(double f_cd, double f_yd, double eps_cu, double eps_su, bool block) {
  BendingRule rule;
  // ENV 1992-1-1, 4.2.1.3.3: the parabola-rectangle law with the passed f_cd
  // as its plateau stress (the values of 10 to 30 N/mm2 that the caller
  // passes already hold the reduction for long-term effects), the parabola up
  // to -2 per mille, the edge limited to eps_cu (-3.5 per mille); or the
  // rectangular block of depth 0.8 x at f_cd. Our choice: the block is taken
  // over 0.8 x in every strain state, also where the edge stays below eps_cu,
  // and ends at the far edge.
  rule.concrete.f_c = f_cd;
  rule.concrete.eps_c2 = -0.002;
  rule.concrete.eps_cu = eps_cu;
  rule.concrete.block = block;
  // ENV 1992-1-1, 4.2.2.3.2: bilinear steel with a horizontal top branch at
  // f_yd = f_yk / 1.15, Es = 200000 N/mm2, the strain limited to eps_su
  // (10 per mille).
  rule.steel.E_s = 2.0e8;
  rule.steel.f_y = f_yd;
  rule.steel.eps_su = eps_su;
  // The tension layer alone while it yields (eps_s >= f_yd / Es); beyond, the
  // tension layer at the yield strain and a compressed-side layer.
  rule.eps_single = f_yd / rule.steel.E_s;
  // The forces arrive as design values (the partial factors of B 4700 are in
  // them): no factor here.
  rule.safety = Safety::none;
  // ENV 1992-1-1, 5.4.2.1.1 (and 5.4.1.2.1 for columns): the sum of the
  // longitudinal reinforcement at most 0.04 of the concrete area.
  rule.max_ratio = 0.04;
  return rule;
}

}  // namespace kernels::rc

// Laengsbewehrung: the records of the bending design, the choice of the rule
// and the result words.
#include <cmath>

#include "kernels/rc_design/bending_rules.h"
#include "kernels/rc_design/rc_design.h"
#include "kernels/rc_design/record_checks.h"
#include "kernels/rc_design/section_design.h"

namespace kernels {

namespace {

constexpr std::int32_t function_number = 1;

// The rule of the record, or code 2 for a rule, material or strain limit the
// design cannot work with.
bool make_rule(const LaengsInput& in, rc::BendingRule& rule) {
  const double f_c = std::abs(static_cast<double>(in.beton));  // rule 0 passes beta_R negative
  const double f_y = in.stahl;
  const double eps_cu = in.eps_c, eps_su = in.eps_s;
  if (!(f_c > 0.0) || !(f_y > 0.0) || !std::isfinite(f_c) || !std::isfinite(f_y)) return false;
  if (in.regel == 0) {
    rule = rc::din1045_rule(f_c, f_y, eps_cu, eps_su);
  } else if (in.regel == 3) {
    if (in.option != 0 && in.option != 1) return false;
    rule = rc::b4700_rule(f_c, f_y, eps_cu, eps_su, in.option == 1);
  } else {
    return false;
  }
  // The strain path needs an edge limit beyond the end of the parabola and a
  // tension limit at which the steel yields and the single-layer range exists.
  if (!(eps_cu < rule.concrete.eps_c2) || !(eps_cu >= -0.01)) return false;
  if (!std::isfinite(eps_su) || !(eps_su >= rule.eps_single) || !(eps_su >= f_y / rule.steel.E_s)) return false;
  return true;
}

}  // namespace

extern "C" std::int32_t Laengsbewehrung(const LaengsInput* input, float result[8], std::int32_t error[3]) {
  rc::RecordCall call(function_number, result, 8, error);
  if (!call.usable() || input == nullptr) return call.fail(rc_input);
  const LaengsInput& in = *input;
  double h = 0.0;
  if (!rc::section_depth(in.section, h)) return call.fail(rc_input);
  rc::BendingRule rule;
  if (!make_rule(in, rule)) return call.fail(rc_input);
  const double a1 = in.a1, a2 = in.a2, M = in.M, N = in.N;
  // Geometry: each layer inside its half of the section (so a1 + a2 < h).
  if (!std::isfinite(a1) || !std::isfinite(a2) || a1 < 0.0 || a2 < 0.0 || a1 + a2 >= h || a1 >= 0.5 * h ||
      a2 >= 0.5 * h)
    return call.fail(rc_input);
  if (!std::isfinite(M) || !std::isfinite(N)) return call.fail(rc_input);

  // M >= 0 puts layer 2 in tension (d = h - a2, layer 1 at a1 on the
  // compressed side); a negative moment is designed mirrored.
  const bool layer2_tension = M >= 0.0;
  const rc::Layers layers{h, layer2_tension ? h - a2 : h - a1, layer2_tension ? a1 : a2};
  const rc::BendingDesign design = rc::design_section(rule, layers, std::abs(M), N);
  if (design.code == rc_no_capacity || design.code == rc_input || design.code == rc_no_convergence)
    return call.fail(design.code);

  const double As1 = layer2_tension ? design.As_c : design.As_t;
  const double As2 = layer2_tension ? design.As_t : design.As_c;
  call.set(1, design.As_sym);
  call.set(2, design.As_sym);
  call.set(3, As1);
  call.set(4, As2);
  call.set(5, 1000.0 * design.eps_t);
  call.set(6, design.z);
  call.set(7, design.eps_edge < 0.0 ? -1000.0 * design.eps_edge : 0.0);
  call.set(8, design.Fc);
  // More steel than the maximum: the areas stand, the code says so.
  if (design.code == rc_over_maximum) return call.fail_keeping_results(rc_over_maximum);
  return call.succeed();
}

}  // namespace kernels

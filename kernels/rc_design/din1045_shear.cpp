// Schubbewehrung_DIN: shear reinforcement by DIN 1045 (1988), 17.5, at
// service loads (the caller passes V unfactored), b = 1 m.
#include <array>
#include <cmath>

#include "kernels/rc_design/rc_design.h"
#include "kernels/rc_design/record_checks.h"

namespace kernels {

namespace {

constexpr std::int32_t function_number = 2;
constexpr double pi = 3.14159265358979323846;

// DIN 1045 (1988) 17.5, Tabelle 13: limits of the basic shear stress tau0
// under service load (MN/m2) by concrete class, with the class's design
// strength beta_R (17.2.1).
struct ShearLimits {
  double beta_R;  // MN/m2
  double tau011;  // slabs, shear range 1
  double tau012;  // beams, shear range 1
  double tau02;   // limit of shear range 2
  double tau03;   // limit of shear range 3 (beams)
};
constexpr std::array<ShearLimits, 5> tabelle_13{{
    {10.5, 0.25, 0.50, 1.20, 2.00},  // B 15
    {17.5, 0.35, 0.75, 1.80, 3.00},  // B 25
    {23.0, 0.40, 1.00, 2.40, 4.00},  // B 35
    {27.0, 0.50, 1.10, 2.70, 4.50},  // B 45
    {30.0, 0.55, 1.25, 3.00, 5.00},  // B 55
}};

// The class of the passed beta_R: the highest class whose beta_R it reaches
// (a value between two classes takes the lower one); none below B 15.
const ShearLimits* limits_for(double beta_R) {
  const ShearLimits* found = nullptr;
  for (const ShearLimits& row : tabelle_13)
    if (beta_R >= row.beta_R - 1e-6) found = &row;
  return found;
}

enum MemberKind : std::int32_t { slab = 1, beam = 2 };

}  // namespace

// 1. tau0 = |V| / (b z), b = 1 m, z the lever arm of the bending design.
// 2. The shear range by Tabelle 13: slab 1 up to tau011, 2 up to tau02, above
//    code 1 (no range 3 in slabs, 17.5.5); beam 1 up to tau012, 2 up to
//    tau02, 3 up to tau03, above code 5.
// 3. The design shear stress (17.5.5): range 1 0.4 tau0 (slabs none),
//    range 2 tau0^2 / tau02 but at least 0.4 tau0, range 3 tau0.
// 4. The stirrups per metre for the stress beta_S / 1.75:
//    a = tau b 1.75 / (beta_S (sin alpha + cos alpha)).
extern "C" std::int32_t Schubbewehrung_DIN(const SchubDinInput* input, float result[13], std::int32_t error[3]) {
  rc::RecordCall call(function_number, result, 13, error);
  if (!call.usable() || input == nullptr) return call.fail(rc_input);
  const SchubDinInput& in = *input;
  double h = 0.0;
  if (!rc::section_depth(in.section, h)) return call.fail(rc_input);
  const ShearLimits* limits = limits_for(std::abs(static_cast<double>(in.beton)) / 1000.0);
  const double beta_S = in.stahl, z = in.z, V = in.V, alpha = in.alpha;
  if (limits == nullptr || !(beta_S > 0.0) || !std::isfinite(beta_S)) return call.fail(rc_input);
  if (!(z > 0.0) || !std::isfinite(z) || !std::isfinite(V)) return call.fail(rc_input);
  if (in.art != slab && in.art != beam) return call.fail(rc_input);
  // Stirrups from 45 to 90 degrees to the member axis (the angle compared to
  // 0.1 degree, so that the caller's 1.571 rad counts as vertical).
  const double alpha_deg = std::round(alpha * 180.0 / pi * 10.0) / 10.0;
  if (!std::isfinite(alpha) || alpha_deg < 45.0 || alpha_deg > 90.0) return call.fail(rc_stirrup_angle);

  constexpr double b = 1.0, gamma = 1.75;
  const double tau0 = std::abs(V) / (b * z);  // kN/m2
  const double tau011 = 1000.0 * limits->tau011, tau012 = 1000.0 * limits->tau012;
  const double tau02 = 1000.0 * limits->tau02, tau03 = 1000.0 * limits->tau03;
  const bool is_slab = in.art == slab;

  const double tau_1 = is_slab ? 0.0 : 0.4 * tau0;
  const double tau_2 = std::max(tau0 * tau0 / tau02, 0.4 * tau0);
  const double tau_3 = tau0;
  const double per_stress = b * gamma / (beta_S * (std::sin(alpha) + std::cos(alpha)));

  int range = 0;
  std::int32_t code = 0;
  if (tau0 <= (is_slab ? tau011 : tau012)) {
    range = 1;
  } else if (tau0 <= tau02) {
    range = 2;
  } else if (is_slab) {
    range = 4, code = rc_no_capacity;
  } else if (tau0 <= tau03) {
    range = 3;
  } else {
    range = 5, code = rc_tau03;
  }
  call.set(4, tau_1 * per_stress);
  call.set(5, tau_2 * per_stress);
  call.set(6, tau_3 * per_stress);
  call.set(8, tau0);
  call.set(9, tau_2);
  call.set(10, z);
  call.set(12, range);
  if (code != 0) return call.fail_keeping_results(code);
  return call.succeed();
}

}  // namespace kernels

// Schubbewehrung_ONORM: shear reinforcement for B 4700, built as the method of
// the variable strut inclination of ENV 1992-1-1, 4.3.2 (with its standard
// method as the second choice), with the design values the caller passes,
// b = 1 m.
#include <algorithm>
#include <cmath>

#include "kernels/rc_design/rc_design.h"
#include "kernels/rc_design/record_checks.h"

namespace kernels {

namespace {

constexpr std::int32_t function_number = 3;
constexpr double pi = 3.14159265358979323846;

enum StrutChoice : std::int32_t { given = 1, standard = 2, least_stirrups = 3, degrees_45 = 4 };
enum MemberKind : std::int32_t { beam = 0, slab = 1 };

// ENV 1992-1-1, 4.3.2.4.4 (2): 0.4 <= cot theta <= 2.5, that is
// 21.8 <= theta <= 68.2 degrees.
constexpr double cot_theta_max = 2.5;
constexpr double theta_min_deg = 21.8, theta_max_deg = 68.2;
// Stirrups from 45 to 135 degrees to the member axis.
constexpr double alpha_min_deg = 45.0, alpha_max_deg = 135.0;
// Our values: the efficiency factor nu = 0.7 - fck/200 >= 0.5 at its lower
// bound, since the concrete class is not passed (ENV 1992-1-1, 4.3.2);
// the lever arm z = 0.9 d, as the standard method takes it (4.3.2.4.3).
constexpr double nu = 0.5;
constexpr double z_per_d = 0.9;
// Our value: the least stirrups rho_w,min = 0.16 fctm / fyk, the form of the
// Eurocode-type rules that uses the passed tensile strength; fyk = 1.15 fywd.
constexpr double rho_w_min_factor = 0.16;
constexpr double gamma_s = 1.15;
// An angle in degrees compared to 1e-4 degree (the caller passes 4-byte
// radians).
constexpr double angle_tolerance_deg = 1e-4;

bool positive(double v) { return std::isfinite(v) && v > 0.0; }

}  // namespace

// 1. V_Rd1 = (tau_Rd k (1.2 + 40 rho_l) + 0.15 sigma_cp) b d (4.3.2.3), with
//    k = 1.6 - d >= 1 (d in m), rho_l = As_t / (b d) <= 0.02 and
//    sigma_cp = -N / (b h) (compression positive).
// 2. The strut angle by the choice of word 1: the given theta; theta = 45
//    degrees with V_cd = V_Rd1 (the standard method, 4.3.2.4.3); the largest
//    cot theta <= 2.5 that V_Rd2 allows (the least stirrups); theta = 45
//    degrees.
// 3. V_Rd2 = nu fcd b z (cot theta + cot alpha) / (1 + cot^2 theta)
//    (4.3.2.4.4); V_Sd above it: code 1.
// 4. The stirrups asw = V_wd / (z fywd (cot theta + cot alpha) sin alpha),
//    V_wd = V_Sd - V_Rd1 in the standard method, else V_Sd; none are
//    calculated where V_Sd <= V_Rd1 (4.3.2.2 (2)); at least
//    asw_min = 0.16 fctm / fyk b sin alpha, except in a slab with
//    V_Sd <= V_Rd1, which needs neither.
// 5. The additional tension steel from the truss, dAsl = 0.5 V_Sd
//    (cot theta - cot alpha) / fyd >= 0; in the slab without stirrups the
//    shift a_l = d of the tension force (5.4.2.1.3), dAsl = V_Sd d / (z fyd).
extern "C" std::int32_t Schubbewehrung_ONORM(const SchubOnormInput* input, float result[7], std::int32_t error[3]) {
  rc::RecordCall call(function_number, result, 7, error);
  if (!call.usable() || input == nullptr) return call.fail(rc_input);
  const SchubOnormInput& in = *input;
  double h = 0.0;
  if (!rc::section_depth(in.section, h)) return call.fail(rc_input);
  const double d = in.d;
  if (!positive(d) || d > h) return call.fail(rc_input);
  const double fcd = in.fcd, fyd = in.fyd, fctm = in.fctm, fywd = in.fywd, tau_Rd = in.tau_Rd;
  if (!positive(fcd) || !positive(fyd) || !positive(fywd) || !positive(tau_Rd)) return call.fail(rc_input);
  if (!std::isfinite(fctm) || fctm < 0.0) return call.fail(rc_input);
  const double N = in.N, V = in.V, As_t = in.As_t;
  if (!std::isfinite(N) || !std::isfinite(V) || !std::isfinite(As_t) || As_t < 0.0) return call.fail(rc_input);
  if (in.verfahren < given || in.verfahren > degrees_45) return call.fail(rc_input);
  if (in.art != beam && in.art != slab) return call.fail(rc_input);

  const double alpha = in.alpha, alpha_deg = alpha * 180.0 / pi;
  if (!std::isfinite(alpha) || alpha_deg < alpha_min_deg - angle_tolerance_deg ||
      alpha_deg > alpha_max_deg + angle_tolerance_deg)
    return call.fail(rc_stirrup_angle);
  const double sin_a = std::sin(alpha), cot_a = std::cos(alpha) / sin_a;

  constexpr double b = 1.0;
  const double V_Sd = std::abs(V);
  const double z = z_per_d * d;

  // 1. Members without design shear reinforcement.
  const double k = std::max(1.6 - d, 1.0);
  const double rho_l = std::min(As_t / (b * d), 0.02);
  const double sigma_cp = -N / (b * h);
  const double V_Rd1 = std::max((tau_Rd * k * (1.2 + 40.0 * rho_l) + 0.15 * sigma_cp) * b * d, 0.0);
  call.set(4, V_Rd1);

  // 2. and 3. The strut angle and the strut capacity.
  const double strut = nu * fcd * b * z;
  auto V_Rd2_at = [&](double cot_t) { return strut * (cot_t + cot_a) / (1.0 + cot_t * cot_t); };
  double cot_t = 1.0;
  if (in.verfahren == given) {
    const double theta_deg = in.theta * 180.0 / pi;
    if (!std::isfinite(theta_deg) || theta_deg < theta_min_deg - angle_tolerance_deg ||
        theta_deg > theta_max_deg + angle_tolerance_deg)
      return call.fail(rc_strut_angle);
    cot_t = 1.0 / std::tan(in.theta);
  } else if (in.verfahren == least_stirrups) {
    cot_t = cot_theta_max;
    if (V_Rd2_at(cot_t) < V_Sd) {
      // V_Rd2(c) = V_Sd: c^2 - K c + (1 - K cot alpha) = 0, K = nu fcd b z / V_Sd;
      // the larger root is the flattest strut that the concrete carries.
      const double K = strut / V_Sd;
      const double disc = K * K - 4.0 * (1.0 - K * cot_a);
      const double root = disc >= 0.0 ? 0.5 * (K + std::sqrt(disc)) : 0.0;
      cot_t = std::clamp(root, 1.0 / std::tan(theta_max_deg * pi / 180.0), cot_theta_max);
    }
  }
  const double V_Rd2 = V_Rd2_at(cot_t);
  call.set(5, V_Rd2);
  call.set(6, std::atan2(1.0, cot_t) * 180.0 / pi);
  if (V_Sd > V_Rd2 * (1.0 + 1e-9)) return call.fail_keeping_results(rc_no_capacity);

  // 4. The stirrups.
  const bool needs_calculation = V_Sd > V_Rd1;
  const bool plain_slab = in.art == slab && !needs_calculation;
  const double fyk = gamma_s * fywd;
  const double asw_min = plain_slab ? 0.0 : rho_w_min_factor * fctm / fyk * b * sin_a;
  double asw = 0.0;
  if (needs_calculation) {
    const double V_wd = in.verfahren == standard ? V_Sd - V_Rd1 : V_Sd;
    asw = V_wd / (z * fywd * (cot_t + cot_a) * sin_a);
  }
  // 5. The additional tension steel.
  const double dAsl = plain_slab ? V_Sd * d / (z * fyd) : std::max(0.5 * V_Sd * (cot_t - cot_a) / fyd, 0.0);

  call.set(1, plain_slab ? 0.0 : std::max(asw, asw_min));
  call.set(2, dAsl);
  call.set(3, asw_min);
  call.set(7, asw);
  return call.succeed();
}

}  // namespace kernels

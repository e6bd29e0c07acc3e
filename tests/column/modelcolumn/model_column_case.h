// What the model-column tests share: the compression of a half-disc by
// numerical integration (the independent check of the balanced axial force of
// a circle) and one column with every argument of MomentenII_Ordnung, set to
// the hand-computed case: rectangle 0.40 x 0.40 m, d1 0.05 m, As 16 cm²,
// l0 6.0 m, l_i 4.0 m, unbraced, N = -2000 kN, M1 = 100 kNm, fcd 20,
// Ecm 32000, fyd 434.8, Es 200000 MN/m², alpha 0.85, quasi-permanent
// N_g = -1200 kN and M_g = 40 kNm, dry environment.
#pragma once

#include "column/modelcolumn/tragola.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace modelcolumn::column_case {

// Compression (MN) of the half-disc of radius r with the neutral axis through
// the centre and the strain g y/r (permille) at distance y, under the
// parabola-rectangle law sigma = f (eps - eps²/4) up to 2 permille, f beyond;
// midpoint rule over strips of the disc.
inline double half_disc_compression(double g, double r, double f) {
  const int strips = 200000;
  const double dy = r / strips;
  double N = 0.0;
  for (int s = 0; s < strips; ++s) {
    const double y = (s + 0.5) * dy;
    const double eps = g * y / r;
    const double sigma = eps < 2.0 ? f * (eps - eps * eps / 4.0) : f;
    N += sigma * 2.0 * std::sqrt(r * r - y * y) * dy;
  }
  return N;
}

// The hand case's values: K2 = (3.41568 - 2.0)/(3.41568 - 1.28),
// 1/r = 2 K2 (434.8/200000)/(0.9 0.35), e2 = 0.1 x 1 x 36 x 1/r.
inline double hand_K2() { return (3.41568 - 2.0) / (3.41568 - 1.28); }
inline double hand_e2() { return 0.1 * 36.0 * 2.0 * hand_K2() * (434.8 / 200000.0) / (0.9 * 0.35); }

constexpr float unwritten = -777.0f;  // marks output the call must leave alone

struct Column {
  std::int32_t m = 1;
  std::int32_t n = 1;
  std::vector<PointTriple> points{{-2000.0f, 100.0f, 0.0f}};
  std::int32_t axis = 1;
  double column_length = 6.0, length_factor = 1.0;
  std::int32_t end_case = 2;
  double k_a = 0.0, k_b = 0.0;
  double l0 = 6.0, l0_other = 6.0;
  std::int32_t braced = 0;
  std::vector<std::int32_t> not_computed{0};
  double lambda = 6.0 / (0.4 / std::sqrt(12.0));  // 51.96
  std::int32_t small_eccentricity = 0;
  std::vector<double> lambda_limit{25.0};
  std::vector<std::int32_t> no_equivalent_moment{0};
  double Ac = 0.16, h = 0.4, d1 = 0.05, b = 0.4;
  std::int32_t kind = 1;
  double As = 0.0016, Ic = 0.4 * 0.4 * 0.4 * 0.4 / 12.0;
  double fcd = 20.0, Ecm = 32000.0, fyd = 434.8, Es = 200000.0, alpha = 0.85;
  std::int32_t K2_flag = 1;
  double l_i = 4.0, members_together = 1.0, E_factor = 1.0;
  std::vector<double> N_g{-1200.0}, M_g{40.0};
  std::int32_t environment = 0, phi_given_flag = 0;
  double phi_given = 0.0;
  std::int32_t second_order = 1;

  ErrorRecord error{-1, -1, -1};
  std::vector<std::int32_t> creep_state, minimum_first, minimum_last;
  double phi_used = -1.0;
  std::vector<EccentricityBlock> eccentricities;
  std::vector<PointTriple> design;

  // Without creep: the creep coefficient given as 0.
  void without_creep() {
    phi_given_flag = 1;
    phi_given = 0.0;
  }

  // m members of the given points each, the per-member and per-point inputs
  // repeated.
  void members(std::int32_t count, const std::vector<PointTriple>& member_points, double N_g_each = -1200.0,
               double M_g_each = 40.0) {
    m = count;
    n = static_cast<std::int32_t>(member_points.size());
    points.clear();
    for (int k = 0; k < m; ++k) points.insert(points.end(), member_points.begin(), member_points.end());
    not_computed.assign(m, 0);
    lambda_limit.assign(m, lambda_limit.empty() ? 25.0 : lambda_limit.front());
    no_equivalent_moment.assign(m, 0);
    N_g.assign(points.size(), N_g_each);
    M_g.assign(points.size(), M_g_each);
  }

  void run(decltype(&MomentenII_Ordnung) function = &MomentenII_Ordnung) {
    const std::size_t count = points.size();
    creep_state.assign(count, -1);
    minimum_first.assign(m, -1);
    minimum_last.assign(m, -1);
    const EccentricityGroup marked{unwritten, unwritten, unwritten, unwritten};
    eccentricities.assign(count, EccentricityBlock{{marked, marked}});
    design.assign(count, PointTriple{unwritten, unwritten, unwritten});
    function(m, n, points.data(), axis, column_length, length_factor, end_case, k_a, k_b, l0, l0_other, braced,
             not_computed.data(), lambda, small_eccentricity, lambda_limit.data(), no_equivalent_moment.data(), Ac, h,
             d1, b, kind, As, Ic, fcd, Ecm, fyd, Es, alpha, K2_flag, &error, 0, l_i, members_together, E_factor,
             N_g.data(), M_g.data(), environment, phi_given_flag, phi_given, second_order, creep_state.data(),
             &phi_used, eccentricities.data(), minimum_first.data(), minimum_last.data(), design.data());
  }

  const EccentricityGroup& group(std::size_t p) const { return eccentricities[p].group[axis == 1 ? 0 : 1]; }
  float moment(std::size_t p) const { return axis == 1 ? design[p].M1 : design[p].M2; }
};

}  // namespace modelcolumn::column_case

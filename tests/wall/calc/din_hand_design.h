// The hand design of a rectangular section by DIN 1045 (1988) 17.2 in the
// strain range where the tension steel is at 5 per mille and the concrete
// edge at most at 3.5 per mille (b = 1 m): the parabola-rectangle block
// coefficients in closed form,
//   eps_c <= 2:  alpha_R = eps (6 - eps) / 12,   k_a = (8 - eps) / (4 (6 - eps)),
//   eps_c >  2:  alpha_R = (3 eps - 2) / (3 eps), k_a = (eps (3 eps - 4) + 2) / (2 eps (3 eps - 2)),
// the compression zone x = eps_c / (eps_c + 5) d, C = alpha_R x beta_R,
// z = d - k_a x, and eps_c from 1.75 Ms = C z by bisection (Ms the moment
// about the tension steel, N tension positive); As = (C + 1.75 N) / beta_S.
// The tests compare the design with it (independent of the library).
#pragma once

#include <cmath>

namespace din_hand {

struct Design {
  double As = 0.0;     // tension steel, m²/m
  double z = 0.0;      // lever arm, m
  double eps_c = 0.0;  // concrete edge strain, per mille
};

inline double alpha_R(double e) { return e <= 2.0 ? e * (6.0 - e) / 12.0 : (3.0 * e - 2.0) / (3.0 * e); }
inline double k_a(double e) {
  return e <= 2.0 ? (8.0 - e) / (4.0 * (6.0 - e)) : (e * (3.0 * e - 4.0) + 2.0) / (2.0 * e * (3.0 * e - 2.0));
}

// M (kNm/m, tension at the layer at distance a from its face), N (kN/m,
// tension positive), h, a (m); beta_R, beta_S (kN/m², beta_R positive).
inline Design design(double M, double N, double h, double a, double beta_R, double beta_S) {
  const double d = h - a;
  const double Ms = std::fabs(M) - N * (h / 2.0 - a);
  auto resistance = [&](double e) {
    const double x = e / (e + 5.0) * d;
    return alpha_R(e) * x * beta_R * (d - k_a(e) * x);
  };
  double lo = 1e-9, hi = 3.5;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    (resistance(mid) < 1.75 * Ms ? lo : hi) = mid;
  }
  const double e = (lo + hi) / 2.0;
  const double x = e / (e + 5.0) * d;
  const double C = alpha_R(e) * x * beta_R;
  return {(C + 1.75 * N) / beta_S, d - k_a(e) * x, e};
}

}  // namespace din_hand

// The national parameters of EC2 for the model-column method. Every value the
// library returns comes from the one table `national` below; each entry names
// its source in ENV 1992-1-1 (1991). They are the project's national choice:
// a site with another national annex replaces this library.
#include "kernels/ec2_parameters/ec2_parameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr std::size_t age_count = 5;
constexpr std::size_t size_count = 3;

// phi(inf, t0) at the tabulated ages (rows) and notional sizes (columns).
using CreepRows = std::array<std::array<double, size_count>, age_count>;

struct NationalValues {
  // ENV 1992-1-1, 4.3.5.4 with 2.5.1.3: inclination of an isolated column
  // theta0 = 1/(100 sqrt(l)), l in m, not less than 1/200 rad.
  double inclination_min;
  // ENV 1992-1-1, 3.1.2.5.5, Table 3.3: final creep coefficient phi(inf, t0)
  // of normal-weight concrete, by the age at loading t0 and the notional size
  // h0 = 2 Ac/u, for dry (inside, RH 50 %) and humid (outside, RH 80 %)
  // atmospheric conditions.
  std::array<double, age_count> t0_days;
  std::array<double, size_count> h0_mm;
  CreepRows phi_dry;
  CreepRows phi_humid;
  // ENV 1992-1-1, 4.3.5 (isolated braced column with end eccentricities
  // e01, e02, |e02| >= |e01|, first-order eccentricity of the model column):
  // equivalent eccentricity e_e = 0.6 e02 + 0.4 e01 >= 0.4 e02.
  double e02_factor;
  double e01_factor;
  double e02_lower_bound;
};

constexpr NationalValues national = {
    .inclination_min = 1.0 / 200.0,
    .t0_days = {1.0, 7.0, 28.0, 90.0, 365.0},
    .h0_mm = {50.0, 150.0, 600.0},
    .phi_dry = {{{5.4, 4.4, 3.6},  //
                 {3.9, 3.2, 2.5},
                 {3.2, 2.5, 2.0},
                 {2.6, 2.1, 1.6},
                 {2.0, 1.6, 1.2}}},
    .phi_humid = {{{3.5, 3.0, 2.6},  //
                   {2.5, 2.1, 1.9},
                   {1.9, 1.7, 1.5},
                   {1.6, 1.4, 1.2},
                   {1.2, 1.0, 1.0}}},
    .e02_factor = 0.6,
    .e01_factor = 0.4,
    .e02_lower_bound = 0.4,
};

double linear(double x, double x0, double x1, double y0, double y1) { return y0 + (y1 - y0) * (x - x0) / (x1 - x0); }

// One age row at the notional size h0: linear between the tabulated sizes;
// below the smallest size the first segment is extended (larger values, on
// the safe side; a negative size counts as 0), above the largest the value is
// held.
double at_size(const std::array<double, size_count>& row, double h0) {
  const auto& h = national.h0_mm;
  h0 = std::max(h0, 0.0);
  if (h0 >= h[size_count - 1]) return row[size_count - 1];
  std::size_t k = 0;
  while (k + 2 < size_count && h0 > h[k + 1]) ++k;
  return linear(h0, h[k], h[k + 1], row[k], row[k + 1]);
}

}  // namespace

extern "C" {

double Ni_min_with_2_ord() { return national.inclination_min; }

// Between the tabulated ages phi is interpolated linearly in ln t0 (the table's
// values fall about linearly with the logarithm of the age); before the first
// and after the last age the end row holds. Any environment other than 1 is
// the dry one (the larger values).
double GetEndkriechzahl(double h0_mm, std::int32_t t0_days, std::int32_t environment) {
  const CreepRows& rows = environment == 1 ? national.phi_humid : national.phi_dry;
  const auto& t = national.t0_days;
  const double t0 = static_cast<double>(t0_days);
  if (t0 <= t[0]) return at_size(rows[0], h0_mm);
  if (t0 >= t[age_count - 1]) return at_size(rows[age_count - 1], h0_mm);
  std::size_t k = 0;
  while (t0 > t[k + 1]) ++k;
  return linear(std::log(t0), std::log(t[k]), std::log(t[k + 1]), at_size(rows[k], h0_mm), at_size(rows[k + 1], h0_mm));
}

// The end eccentricities e = M/N are ordered so that |e02| >= |e01|; e01 is
// taken with the sign relative to e02 (negative in double curvature). The
// equivalent eccentricity carries the sign of e02, so that N e_e turns the
// same way as the governing end moment. Mode 0 is the only rule; other modes,
// and ends without axial force (no eccentricity), return the moment as given.
double Calculation_M_1(double M, double N, std::int32_t mode, double M_first, double N_first, double M_last,
                       double N_last) {
  if (mode != 0) return M;
  constexpr double no_force = 1e-10;  // kN
  if (std::abs(N_first) < no_force || std::abs(N_last) < no_force) return M;
  double e01 = M_first / N_first;
  double e02 = M_last / N_last;
  if (std::abs(e01) > std::abs(e02)) std::swap(e01, e02);
  const double e02_abs = std::abs(e02);
  const double e01_relative = e02 < 0.0 ? -e01 : e01;
  const double e_e =
      std::max(national.e02_factor * e02_abs + national.e01_factor * e01_relative, national.e02_lower_bound * e02_abs);
  return N * (e02 < 0.0 ? -e_e : e_e);
}
}

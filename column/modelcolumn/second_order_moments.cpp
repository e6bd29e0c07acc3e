// Second-order moments of a column by the model-column method of
// ENV 1992-1-1, 4.3.5: imperfection, curvature of the model column, creep
// eccentricity, the equivalent first-order moment of braced members and the
// minimum moments.
#include "column/modelcolumn/tragola.h"

#include "kernels/ec2_parameters/ec2_parameters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace modelcolumn {
namespace {

constexpr double no_eccentricity = 1e10;  // m, e0 of a point without axial force

// A value with the sign of e (0 counted positive).
float with_sign_of(double e, double value) { return static_cast<float>(e < 0.0 ? -std::abs(value) : std::abs(value)); }

double moment_of(const PointTriple& p, int axis) { return axis == 1 ? p.M1 : p.M2; }
double other_moment_of(const PointTriple& p, int axis) { return axis == 1 ? p.M2 : p.M1; }
void set_moment(PointTriple& p, int axis, double M) { (axis == 1 ? p.M1 : p.M2) = static_cast<float>(M); }

// First-order eccentricity M/N, or the mark of no eccentricity below the
// given axial force.
double eccentricity(double M, double N, double no_force) { return std::abs(N) < no_force ? no_eccentricity : M / N; }

// ENV 1992-1-1, 2.5.1.3 and 4.3.5.4: inclination theta0 = 1/(100 sqrt(l_i))
// of a column of height l_i (m), not less than the national lower bound,
// reduced for m_a members acting together by sqrt((1 + 1/m_a)/2).
double inclination(double l_i, double members_together) {
  double theta0 = 1.0 / (100.0 * std::sqrt(l_i));
  if (Ni_min_with_2_ord() > theta0) theta0 = Ni_min_with_2_ord();
  const double m_a = members_together < 0.5 ? 1.0 : members_together;
  return theta0 * std::sqrt((1.0 + 1.0 / m_a) / 2.0);
}

// ENV 1992-1-1, 4.3.5 (slenderness criterion of an isolated column):
// lambda_crit = max(25, 15/sqrt(nu)), nu = |N|/(Ac fcd); a point not in
// compression is never slender.
double slenderness_limit(double N, double Ac, double fcd) {
  if (N > -1e-10) return 1e20;
  const double nu = std::abs(N) / (Ac * fcd * 1000.0);
  return std::max(25.0, 15.0 / std::sqrt(nu));
}

}  // namespace

extern "C" {

// ENV 1992-1-1, 4.3.5 (model-column method): e2 = K1 l0² (1/r)/10 with
//   K1 = lambda'/20 - 0.75 between lambda' = l0/i = 15 and 35 (0 below, 1 above),
//   1/r = 2 K2 eps_yd/(0.9 d), d = h - d1,
//   K2 = (Nud - N)/(Nud - Nbal) <= 1, Nud = alpha fcd Ac + As fyd,
//   Nbal = 0.4 fcd Ac (circle: ci_n_bal).
// Below the relative eccentricity e0/h = 0.1 the curvature of the model column
// is blended into the linear amplification B (|e0| + |ea|), B = l0² |N|/(10 Ecm I),
// which holds from e0/h = 0.09 down.
double ModKon(double e0, double ea, double N, double l0, double h, double d1, double Ac, double i, double I, double fcd,
              double Ecm, double fyd, double Es, double alpha, std::int32_t K2_flag, double As,
              std::int32_t small_eccentricity, std::int32_t kind, ErrorRecord* error) {
  *error = ErrorRecord{error_group, 0, 0};
  if (N > 0.0) return 0.0;
  // i = 0 is an unbounded slenderness: K1 = 1.
  const double lambda = i > 0.0 ? l0 / i : std::numeric_limits<double>::infinity();
  const double K1 = lambda <= 15.0 ? 0.0 : std::min(1.0, 0.05 * lambda - 0.75);
  double K2 = 1.0;
  if (K2_flag != 0) {
    const double N_ud = alpha * fcd * Ac + As * fyd;
    const double N_bal = kind == 2 ? ci_n_bal(1000.0 * fyd / Es, h / 2.0, d1, alpha * fcd) : 0.4 * fcd * Ac;
    if (std::abs(N) > N_ud) {
      *error = ErrorRecord{error_group, error_overload, 1};
      return 1.0;
    }
    // A section whose capacity does not exceed Nbal keeps the upper bound
    // K2 = 1 (the ratio would turn the curvature round).
    if (N_ud > N_bal) K2 = std::min(1.0, (N_ud - std::abs(N)) / (N_ud - N_bal));
  }
  const double k = small_eccentricity != 0 ? 0.11 : std::abs(e0 / h);
  const double curvature = 2.0 * K2 * (fyd / Es) / (0.9 * (h - d1));
  const double e2 = 0.1 * K1 * l0 * l0 * curvature;
  if (k >= 0.1) return e2;
  const double B = l0 * l0 * std::abs(N) / (10.0 * Ecm * I);
  if (k > 0.09) {
    const double e2_lin = B * (std::abs(ea) + 0.09 * h);
    return K1 * e2_lin + (e2 - K1 * e2_lin) * (k - 0.09) * 99.99999999999991;
  }
  return K1 * B * (std::abs(e0) + std::abs(ea));
}

// Creep eccentricity of a slender column under the quasi-permanent load
// (Dischinger's exponential form): ec = (exp(0.8 phi/(N_E/|N_g| - 1)) - 1) e0g,
// e0g = |M_g/N_g| + ea, N_E = pi² E I/l0², not more than e2; the exponent
// is held at 48. phi is the final creep coefficient at 28 days for the
// notional size h0 = 2 Ac/u (national parameter), or the given one.
void creep(double E, double I, double l0, double N_g, double M_g, double h, double b, std::int32_t kind, double ea,
           double e2, std::int32_t environment, std::int32_t phi_given_flag, double phi_given, double* phi, double* ec,
           std::int32_t* state) {
  *phi = 0.0;
  *ec = 0.0;
  *state = creep_formula;
  if (phi_given_flag == 1 && phi_given < 1e-5) return;
  const double h0 = kind == 1 ? h * b / (h + b) : h / 2.0;
  *phi = GetEndkriechzahl(1000.0 * h0, 28, environment == 1 ? 1 : 0);
  if (phi_given_flag == 1) *phi = phi_given;
  const double e0g = std::abs(N_g) >= 1e-5 ? std::abs(M_g / N_g) + ea : no_eccentricity;
  if (N_g > -1e-5) {
    *state = creep_no_compression;
    return;
  }
  const double N_E = 9869.604401 * E * I / (l0 * l0);  // kN: 1000 pi², E in MN/m²
  const double N = std::abs(N_g);
  if (N_E > N && N <= N_E / 1.05) {
    const double x = std::min(48.0, 0.8 * *phi / (N_E / N - 1.0));
    *ec = (std::exp(x) - 1.0) * e0g;
    if (*ec <= e2) return;
  }
  *ec = e2;
  *state = N_E <= N ? creep_euler_reached : creep_capped;
}

// Steps:
// 1. inclination theta of the column (height l_i; below 1e-4 m no column:
//    error 4, the first-order moments passed through);
// 2. every point: its group of eccentricities cleared, e0 = M/N, N copied;
// 3. without second order the first-order moments are the design moments;
// 4. per computed member and point: slender points (lambda >= lambda_crit)
//    get ea = theta l0/2, e2 (ModKon; an overload ends the call), ec (creep)
//    and, braced, the equivalent first-order moment (Calculation_M_1) and
//    e2 = 0 at both ends; M_tot = V + N (ea + e2);
// 5. creep counts for the member when at some point |N ec| exceeds a tenth of
//    the first-order moment; it is then added at every point;
// 6. a braced member below its limit slenderness keeps its first-order
//    moments, raised at its ends to the minimum moment N h/20 (h_20);
// 7. a member that is not computed gets N = M = 0.
void MomentenII_Ordnung(std::int32_t m, std::int32_t n, const PointTriple* first_order, std::int32_t axis,
                        double column_length, double length_factor, std::int32_t end_case, double k_a, double k_b,
                        double l0, double l0_other, std::int32_t braced, const std::int32_t* not_computed,
                        double lambda, std::int32_t small_eccentricity, const double* lambda_limit,
                        const std::int32_t* no_equivalent_moment, double Ac, double h, double d1, double b,
                        std::int32_t kind, double As, double Ic, double fcd, double Ecm, double fyd, double Es,
                        double alpha, std::int32_t K2_flag, ErrorRecord* error, std::int32_t /*unused_32*/, double l_i,
                        double members_together, double E_factor, const double* N_g, const double* M_g,
                        std::int32_t environment, std::int32_t phi_given_flag, double phi_given,
                        std::int32_t second_order, std::int32_t* creep_state, double* phi_used,
                        EccentricityBlock* eccentricities, std::int32_t* minimum_first, std::int32_t* minimum_last,
                        PointTriple* design) {
  // The remainders of the effective length are formed as the caller's
  // column program has always had them; the moments do not use them.
  double la = 0.0;
  double lb = 0.0;
  Calculation_la_lb(column_length, length_factor, end_case, k_a, k_b, &la, &lb);

  *error = ErrorRecord{error_group, 0, 0};
  const int g = axis == 1 ? 0 : 1;
  const std::ptrdiff_t points = static_cast<std::ptrdiff_t>(std::max(m, 0)) * std::max(n, 0);
  *phi_used = phi_given;
  for (std::ptrdiff_t p = 0; p < points; ++p) {
    const PointTriple& q = first_order[p];
    eccentricities[p].group[g] = EccentricityGroup{};
    eccentricities[p].group[g].e0 = static_cast<float>(eccentricity(moment_of(q, axis), q.N, 0.001));
    design[p].N = q.N;
    creep_state[p] = creep_formula;
  }
  for (int k = 0; k < m; ++k) minimum_first[k] = minimum_last[k] = 0;

  const bool no_height = second_order != 0 && l_i < 1e-4;
  if (no_height) *error = ErrorRecord{error_group, error_no_height, 1};
  if (second_order == 0 || no_height) {
    for (std::ptrdiff_t p = 0; p < points; ++p) set_moment(design[p], axis, moment_of(first_order[p], axis));
    return;
  }

  const double theta = inclination(l_i, members_together);
  const double i = std::sqrt(Ic / Ac);
  for (int k = 0; k < m; ++k) {
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(k) * n;
    const std::ptrdiff_t last = first + n - 1;
    if (not_computed[k] == 1) {
      for (std::ptrdiff_t p = first; p <= last; ++p) {
        design[p].N = 0.0f;
        set_moment(design[p], axis, 0.0);
      }
      continue;
    }
    bool some_slender = false;
    for (std::ptrdiff_t p = first; p <= last; ++p) {
      const PointTriple& q = first_order[p];
      const double N = q.N;
      const double M = moment_of(q, axis);
      EccentricityGroup& e = eccentricities[p].group[g];
      double ea = 0.0;
      double e2 = 0.0;
      double ec = 0.0;
      double V = M;
      if (lambda >= slenderness_limit(N, Ac, fcd)) {
        some_slender = true;
        ea = theta * l0 / 2.0;
        const double I = kind == 1
                             ? h_s(1, q.N, static_cast<float>(other_moment_of(q, axis)), b, theta * l0_other / 2.0) *
                                   h * h * h / 12.0
                             : Ic;
        e2 = ModKon(M / N, ea, N / 1000.0, l0, h, d1, Ac, i, I, fcd, Ecm, fyd, Es, alpha, K2_flag, As,
                    small_eccentricity, kind, error);
        if (error->code != 0) return;
        if (braced == 1 && (p == first || p == last)) e2 = 0.0;
        creep(E_factor * Ecm, Ic, l0, N_g[p], M_g[p], h, b, kind, ea, e2, environment, phi_given_flag, phi_given,
              phi_used, &ec, &creep_state[p]);
        if (braced == 1 && no_equivalent_moment[k] == 0) {
          const PointTriple& a = first_order[first];
          const PointTriple& z = first_order[last];
          V = Calculation_M_1(M, N, 0, moment_of(a, axis), a.N, moment_of(z, axis), z.N);
        }
      }
      const double e0 = eccentricity(V, N, 1e-10);
      e.e0 = static_cast<float>(e0);
      e.ea = with_sign_of(e0, ea);
      e.e2 = with_sign_of(e0, e2);
      e.ec = with_sign_of(e0, ec);
      set_moment(design[p], axis, Calculation_M_tot(N, V, ea, e2));
    }

    bool creep_counts = false;
    for (std::ptrdiff_t p = first; p <= last; ++p) {
      const PointTriple& q = first_order[p];
      if (std::abs(0.1 * moment_of(q, axis)) < std::abs(eccentricities[p].group[g].ec * q.N)) creep_counts = true;
    }
    for (std::ptrdiff_t p = first; p <= last; ++p) {
      if (creep_counts) {
        const double ec = eccentricities[p].group[g].ec;
        set_moment(design[p], axis, Calculation_M_tot(first_order[p].N, moment_of(design[p], axis), ec, 0.0));
      } else {
        eccentricities[p].group[g].ec = 0.0f;
        creep_state[p] = creep_negligible;
      }
    }

    if (some_slender && braced == 1 && lambda < lambda_limit[k]) {
      for (std::ptrdiff_t p = first; p <= last; ++p) {
        const PointTriple& q = first_order[p];
        const double M = moment_of(q, axis);
        set_moment(design[p], axis, M);
        eccentricities[p].group[g] = EccentricityGroup{static_cast<float>(eccentricity(M, q.N, 0.001)), 0, 0, 0};
        creep_state[p] = creep_formula;
      }
      const auto minimum_at = [&](std::ptrdiff_t p, std::int32_t* flag) {
        float& M = g == 0 ? design[p].M1 : design[p].M2;
        h_20(1, 1, design[p].N, h, lambda_limit[k], lambda, &M, flag);
        if (*flag == 1)
          eccentricities[p].group[g].e0 = static_cast<float>(M * design[p].N >= 0.0f ? 0.05 * h : -0.05 * h);
      };
      minimum_at(first, &minimum_first[k]);
      minimum_at(last, &minimum_last[k]);
    }
  }
}
}

}  // namespace modelcolumn

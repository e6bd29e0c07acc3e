// The model-column library's design cases, bar layouts and small checks and
// formulas (ENV 1992-1-1, 4.3.5).
#include "column/modelcolumn/tragola.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace modelcolumn {
namespace {

BarLayout bar_at(float x, float y) { return BarLayout{bar_single, x, y, 0.0f, 0.0f, 1.0f, 0.0f}; }

// The sign of a value, 0 counted positive.
double sign_of(double value) { return value < 0.0 ? -1.0 : 1.0; }

// The bar layout of a section: bars on the faces of a rectangle (kind 1) or
// one bar circle (any other kind).
void lay_out_bars(std::int32_t kind, const SectionRecord& section, BarLayout* bars) {
  if (kind == 1) GetBewehrDef_t(&section, bars);
  else GetBewehrDefCir_t(&section, bars);
}

// The eccentricity block with one axis's group set to zero (a uniaxial case).
EccentricityBlock without_group(const EccentricityBlock& block, int zeroed) {
  EccentricityBlock kept = block;
  kept.group[zeroed] = EccentricityGroup{};
  return kept;
}

void set_case(DesignCase& c, const PointTriple& design, float M_first, float M_second, double dimension_1,
              double dimension_2, const EccentricityBlock& block) {
  c.N = design.N;
  c.M_first = M_first;
  c.M_second = M_second;
  c.dimension_1 = dimension_1;
  c.dimension_2 = dimension_2;
  c.eccentricities = block;
}

// Case 1 about the second axis (N, M2', 0), case 2 about the first axis
// (N, 0, M1'), each with the other axis's eccentricities zeroed.
void set_uniaxial_cases(DesignCase* cases, const PointTriple& design, double dimension_1, double dimension_2,
                        const EccentricityBlock& block) {
  set_case(cases[0], design, design.M2, 0.0f, dimension_1, dimension_2, without_group(block, 0));
  set_case(cases[1], design, 0.0f, design.M1, dimension_1, dimension_2, without_group(block, 1));
}

}  // namespace

extern "C" {

void GetBewehrDef_t(const SectionRecord* section, BarLayout* bars) {
  const SectionRecord& s = *section;
  int k = 0;
  // A single bar on a face sits on its axis.
  const float step_b = s.n_b > 1 ? (s.b - 2.0f * s.d_b) / static_cast<float>(s.n_b - 1) : 0.0f;
  const float x_first = s.n_b > 1 ? -s.b / 2.0f + s.d_b : 0.0f;
  for (int j = 0; j < s.n_b; ++j) {
    const float x = x_first + static_cast<float>(j) * step_b;
    bars[k++] = bar_at(x, -s.h / 2.0f + s.d_h);
    bars[k++] = bar_at(x, s.h / 2.0f - s.d_h);
  }
  for (int j = 1; j <= s.n_h - 2; ++j) {
    const float y = -s.h / 2.0f + s.d_h + static_cast<float>(j) * (s.h - 2.0f * s.d_h) / static_cast<float>(s.n_h - 1);
    bars[k++] = bar_at(-s.b / 2.0f + s.d_b, y);
    bars[k++] = bar_at(s.b / 2.0f - s.d_b, y);
  }
}

std::int32_t GetBewehrDefCir_t(const SectionRecord* section, BarLayout* bar) {
  *bar = BarLayout{bar_on_circle, (section->h - 2.0f * section->d_h) / 2.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
  return 0;
}

// Separate design for each axis (ENV 1992-1-1, 4.3.5, biaxial bending): the
// ratio of the relative eccentricities (e2/dimension 2) / (e1/dimension 1) or
// its inverse below 0.2, or one eccentricity nil. A section without a positive
// dimension is designed biaxially.
std::int32_t sectors(float N, float M2, float M1, float dimension_1, float dimension_2) {
  constexpr double no_force = 1e-4;         // kN
  constexpr double no_eccentricity = 1e-4;  // m
  constexpr double ratio_limit = 0.2;
  if (std::abs(N) < no_force) return 0;
  const double e1 = std::abs(static_cast<double>(M1) / N);
  const double e2 = std::abs(static_cast<double>(M2) / N);
  if (e1 < no_eccentricity || e2 < no_eccentricity) return 1;
  if (!(dimension_1 > 0.0f && dimension_2 > 0.0f)) return 0;
  if (e2 / (e1 * dimension_2) * dimension_1 < ratio_limit || e1 / (e2 * dimension_1) * dimension_2 < ratio_limit)
    return 1;
  return 0;
}

// Reduced depth for the separate design about one axis (ENV 1992-1-1, 4.3.5,
// biaxial bending): with e > 0.2 h the depth h' = h (h/(12 (e + |ea|)) + 0.5),
// not more than h; without axial force half the depth.
double h_s(std::int32_t kind, float N, float M, double h, double ea) {
  if (kind != 1) return h;
  if (std::abs(N) < 1e-5f) return h / 2.0;
  const double e = std::abs(static_cast<double>(M) / N);
  if (e <= 0.2 * h) return h;
  return std::min(h, h * (h / (12.0 * (e + std::abs(ea))) + 0.5));
}

// Steps:
// 1. the bars of both cases, each into the case's own bar array;
// 2. a + b = 0: two uniaxial cases with the dimensions as passed;
// 3. rectangle: two uniaxial cases when the first-order point is in
//    compression and the axes may be designed separately (sectors), the
//    smaller dimension's case with the reduced depth h_s and its bars laid out
//    for it; else one biaxial case;
// 4. circle: two uniaxial cases when a + b = 1, else one case (N, M2', M2').
// An unknown kind gives -1 before anything is written.
std::int32_t inputs_for_dimensioning(std::int32_t flag_a, std::int32_t flag_b, std::int32_t kind, double dimension_1,
                                     double dimension_2, const PointTriple* first_order, const PointTriple* design,
                                     const EccentricityBlock* eccentricities, const SectionRecord* section,
                                     DesignCase* cases) {
  if (kind != 1 && kind != 2) return -1;
  const PointTriple& d = *design;
  const EccentricityBlock& block = *eccentricities;
  lay_out_bars(kind, *section, cases[0].bars);
  lay_out_bars(kind, *section, cases[1].bars);
  const int flags = flag_a + flag_b;
  if (flags == 0) {
    set_uniaxial_cases(cases, d, dimension_1, dimension_2, block);
    return 1;
  }
  if (kind == 1) {
    const PointTriple& p = *first_order;
    if (p.N <= -1e-4f &&
        sectors(p.N, p.M2, p.M1, static_cast<float>(dimension_1), static_cast<float>(dimension_2)) == 1) {
      set_uniaxial_cases(cases, d, dimension_1, dimension_2, block);
      SectionRecord reduced = *section;
      if (dimension_1 < dimension_2) {
        cases[1].dimension_2 = h_s(1, p.N, p.M2, dimension_2, block.group[1].ea);
        reduced.h = static_cast<float>(cases[1].dimension_2);
        GetBewehrDef_t(&reduced, cases[1].bars);
      } else {
        cases[0].dimension_1 = h_s(1, p.N, p.M1, dimension_1, block.group[0].ea);
        reduced.b = static_cast<float>(cases[0].dimension_1);
        GetBewehrDef_t(&reduced, cases[0].bars);
      }
      return 1;
    }
    set_case(cases[0], d, d.M2, d.M1, dimension_1, dimension_2, block);
    return 0;
  }
  if (flags == 1) {
    set_uniaxial_cases(cases, d, dimension_1, dimension_2, block);
    return 1;
  }
  set_case(cases[0], d, d.M2, d.M2, dimension_1, dimension_2, block);
  return 0;
}

// A member whose first point carries no axial force (a free top) and whose
// other points are all in compression is judged by the eccentricities of
// those points alone. Any other member: F1 = F2 = F3 = 1 with a point not in
// compression; F1 = 0, F2 = F3 = 1 with a point of nearly no compression; then
// F3 (M1) and F2 (M2) with a point whose eccentricity exceeds 0.1 mm.
void test_okolo(const PointTriple* points, std::int32_t m, std::int32_t n, std::int32_t* F1, std::int32_t* F2,
                std::int32_t* F3) {
  constexpr double eccentric = 1e-4;  // m
  std::vector<PointTriple> member;    // the scratch list: the points of one member
  for (int k = 0; k < m; ++k) {
    F1[k] = F2[k] = F3[k] = 0;
    member.assign(points + static_cast<std::ptrdiff_t>(k) * n, points + static_cast<std::ptrdiff_t>(k + 1) * n);
    const auto M1_eccentric = [&](const PointTriple& p) { return std::abs(p.M1) > eccentric * std::abs(p.N); };
    const auto M2_eccentric = [&](const PointTriple& p) { return std::abs(p.M2) > eccentric * std::abs(p.N); };
    const bool free_top =
        !member.empty() && std::abs(member.front().N) < 0.005f &&
        std::all_of(member.begin() + 1, member.end(), [](const PointTriple& p) { return p.N <= -0.005f; });
    if (free_top) {
      if (std::any_of(member.begin() + 1, member.end(), M1_eccentric)) F3[k] = 1;
      if (std::any_of(member.begin() + 1, member.end(), M2_eccentric)) F2[k] = 1;
      continue;
    }
    if (std::any_of(member.begin(), member.end(), [](const PointTriple& p) { return p.N > -1e-10f; }))
      F1[k] = F2[k] = F3[k] = 1;
    if (std::any_of(member.begin(), member.end(),
                    [](const PointTriple& p) { return p.N >= -1e-5f && p.N <= -1e-10f; })) {
      F1[k] = 0;
      F2[k] = F3[k] = 1;
    }
    if (F3[k] == 0 && std::any_of(member.begin(), member.end(), M1_eccentric)) F3[k] = 1;
    if (F2[k] == 0 && std::any_of(member.begin(), member.end(), M2_eccentric)) F2[k] = 1;
  }
}

// ENV 1992-1-1, 4.3.5 (slenderness criterion of a braced isolated column
// between end restraints): lambda_crit = 25 (2 - e01/e02), |e01| <= |e02|,
// e01/e02 negative in double curvature.
double lambda_crit(std::int32_t flag, std::int32_t end_case, double M01, double N01, double M02, double N02) {
  if (flag == 0) return -1.0;
  if (end_case == 1) return -2.0;
  if (N01 >= -1e-20 || N02 >= -1e-20) return -3.0;
  double e01 = M01 / N01;
  double e02 = M02 / N02;
  if (std::abs(e01) > std::abs(e02)) std::swap(e01, e02);
  if (N01 >= -0.005 && N02 >= -0.005) return -4.0;
  if (std::abs(e02) < 5e-8) return 50.0;
  return 25.0 * (2.0 - e01 / e02);
}

// The remainders la, lb beside the length beta l of a member of length l,
// g = (1 - beta) l, by the end case (1 to 5) with the end restraints k_a, k_b
// for case 5; then checked that they fit into the member.
std::int32_t Calculation_la_lb(double l, double beta, std::int32_t end_case, double k_a, double k_b, double* la,
                               double* lb) {
  *la = 0.0;
  *lb = 0.0;
  const double g = (1.0 - beta) * l;
  const bool usual_beta = beta >= 0.5 && beta <= 1.0;
  std::int32_t code = 0;
  switch (end_case) {
    case 1: code = beta < 2.0 ? 1 : 0; break;
    case 2:
    case 4:
      if (usual_beta) {
        *la = *lb = g / 2.0;
      } else {
        code = end_case;
      }
      break;
    case 3:
      if (usual_beta) {
        *lb = g;
      } else {
        code = 3;
      }
      break;
    case 5:
      if (k_a < 0.0 || k_b < 0.0 || beta < 0.5) {
        code = 5;
      } else if (beta < 1.0 && k_a == 0.0 && k_b == 0.0) {
        *la = *lb = g / 2.0;
      } else if (beta < 1.0) {
        *la = k_a * g / (k_a + k_b);
        *lb = k_b * g / (k_a + k_b);
      }
      break;
    default: code = 6; break;
  }
  if (code != 0) return code;
  if (beta < 1.0 && *la + *lb + beta * l > 1.0000001 * l) return 9;
  if (*lb < 0.0) return 8;
  if (*la < 0.0) return 7;
  return 0;
}

// ENV 1992-1-1, 4.3.5 (braced column that is not slender): the moment is at
// least N h/20, with the sign of the given moment (0 counted positive).
void h_20(std::int32_t flag, std::int32_t flag2, float N, double h, double lambda_lim, double lambda, float* M,
          std::int32_t* raised) {
  *raised = 0;
  if (flag == 0 || flag2 == 0 || lambda > lambda_lim) return;
  const double M_min = std::abs(0.05 * N * h);
  if (std::abs(*M) < M_min) {
    *M = static_cast<float>(sign_of(*M) * M_min);
    *raised = 1;
  }
}

// Total moment of the model column, M_tot = M + N (ea + e2), the
// eccentricities acting in the direction of M.
double Calculation_M_tot(double N, double M, double ea, double e2) {
  return M + sign_of(M) * (std::abs(N * e2) + std::abs(N * ea));
}

// Balanced axial force of a circular section: the compression of the
// half-disc with the neutral axis through the centre, the strain growing
// linearly to g = eps_yd r/(r - c) at the edge, under the parabola-rectangle
// law sigma = f (eps - eps²/4) up to 2 permille and f beyond. With |g| >= 2
// the parabola ends at the angle alpha = arcsin(2/|g|) from the neutral axis.
double ci_n_bal(double eps_yd, double r, double c, double f) {
  constexpr double pi = std::numbers::pi;
  const double g = r / (r - c) * eps_yd;
  const double t = -(g / r * f);
  const double u = g * g / (4.0 * r * r) * f;
  if (std::abs(g) >= 2.0) {
    const double alpha = std::asin(2.0 / std::abs(g));
    const double cos_alpha = std::cos(alpha);
    const double parabola =
        (alpha - std::sin(4.0 * alpha) / 4.0) * u * r / 4.0 - (cos_alpha * cos_alpha * cos_alpha - 1.0) * t * 2.0 / 3.0;
    return std::abs((parabola * r - (pi - 2.0 * alpha - std::sin(2.0 * alpha)) * f / 2.0) * r * r);
  }
  return std::abs((pi * u * r / 16.0 + t / 3.0) * r * r * r * 2.0);
}
}

}  // namespace modelcolumn

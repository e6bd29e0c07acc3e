// The strain state of polygonal sections and the section stiffness of the
// second-order passes: the closed forms of the pure axial states, an
// independent integration of the states found, the uncracked ideal
// sections, the bar layout of rectangles and the limits.
#include "column/kernel/circle_stiffness.h"
#include "column/kernel/polygon_strain.h"
#include "column/kernel/rect_polygon_stiffness.h"
#include "column_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvastil {
namespace {

// A rectangle b x h (x, y) about its centroid with four corner bars of 3 cm^2
// at +-0.10, +-0.15 (the outline given counter-clockwise or clockwise).
PolygonData rectangle(float b, float h, bool clockwise = false) {
  PolygonData p;
  float xs[] = {-b / 2, b / 2, b / 2, -b / 2, -b / 2}, ys[] = {-h / 2, -h / 2, h / 2, h / 2, -h / 2};
  if (clockwise) {
    std::swap(xs[1], xs[3]);
    std::swap(ys[1], ys[3]);
  }
  p.n_outline = 5;
  for (int i = 0; i < 5; ++i) {
    p.vertices[i].x = p.x[i] = xs[i];
    p.vertices[i].y = p.y[i] = ys[i];
  }
  p.n_bars = 4;
  const float bx[] = {-0.10f, 0.10f, -0.10f, 0.10f}, by[] = {-0.15f, -0.15f, 0.15f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    p.bar_x[i] = bx[i];
    p.bar_y[i] = by[i];
    p.bar_w[i] = 1.0f;
  }
  return p;
}

BarAreas bars_of(float each) {
  BarAreas a{};
  for (int i = 0; i < 4; ++i) a[i] = each;
  return a;
}

// The material of the stiffness routines: f = f_ck/divisor (law P, factor
// 1.0), the steel yielding at f_yk/gamma_s, limits eps_c1 = 2.0 and 10
// permille.
PolygonMaterial stiffness_material() {
  PolygonMaterial m;
  m.strength = 30.0f;
  m.gamma_c = 1.0f;
  m.law = 0;
  m.factor = 1.0f;
  m.fyk = 500.0f;
  m.gamma_s = 1.15f;
  m.Es = 200000.0f;
  return m;
}
const DesignLimits stiffness_limits{1.0f, 1.0f, 2.0f, 10.0f};

// Independent resultants of the rectangle for a strain plane given by the
// strain at the most compressed point and the neutral axis through the
// intercepts (x0, y0) of the state (grid of cells and the bars).
void grid(const PolygonData& p, const BarAreas& areas, float b, float h, const PolygonStrainState& s, double& N,
          double& Mx, double& My) {
  // plane eps(x, y) = c0 + cx x + cy y with eps = 0 on the axis through
  // (x0, 0) and (0, y0), scaled to eps_conc_min at the most compressed corner
  const double a = s.x0 >= 999.0f ? 0.0 : 1.0 / s.x0, c = s.y0 >= 999.0f ? 0.0 : 1.0 / s.y0;
  auto shape = [&](double x, double y) { return a * x + c * y - 1.0; };  // 0 on the axis
  // the scale that puts the most compressed corner at eps_conc_min and,
  // of the two sides, the one that puts the most stretched bar at
  // eps_bar_max
  double scale = 0, best = 1e30;
  for (double sign : {1.0, -1.0}) {
    double corner_min = 1e30;
    for (int i = 0; i < 4; ++i) corner_min = std::min(corner_min, sign * shape(p.vertices[i].x, p.vertices[i].y));
    if (corner_min >= 0) continue;
    const double k = sign * s.eps_conc_min / corner_min;
    double bar_max = -1e30;
    for (int i = 0; i < p.n_bars; ++i) bar_max = std::max(bar_max, k * shape(p.bar_x[i], p.bar_y[i]));
    if (std::fabs(bar_max - s.eps_bar_max) < best) {
      best = std::fabs(bar_max - s.eps_bar_max);
      scale = k;
    }
  }
  auto eps = [&](double x, double y) { return scale * shape(x, y); };
  const double f = 30000.0, fyd = 500.0 / 1.15;
  N = Mx = My = 0;
  const int n = 400;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double x = -b / 2 + (i + 0.5) * b / n, y = -h / 2 + (j + 0.5) * h / n;
      const double e = eps(x, y);
      const double sigma = e >= 0 ? 0 : (e >= -2 ? f * (e + e * e / 4) : -f);
      const double dA = b * h / n / n;
      N += sigma * dA;
      Mx += sigma * y * dA;
      My -= sigma * x * dA;
    }
  }
  for (int i = 0; i < p.n_bars; ++i) {
    const double F = std::clamp(200000.0 * eps(p.bar_x[i], p.bar_y[i]) / 1000, -fyd, fyd) * 1000 * areas[i] * 1e-4;
    N += F;
    Mx += F * p.bar_y[i];
    My -= F * p.bar_x[i];
  }
}

// The cracked state under N and a biaxial moment carries them (the grid
// integration within 1 %), and a clockwise outline gives the same state with
// code 5.
TEST(PolygonStrain, StateCarriesTheLoads) {
  struct Case {
    float N, Mx, My;
  };
  for (const Case& c : {Case{-400, 60, 0}, Case{-600, 40, 25}, Case{100, 30, -10}}) {
    PolygonData p = rectangle(0.30f, 0.40f);
    const BarAreas areas = bars_of(3.0f);
    const PolygonStrainState s = denwpo(stiffness_material(), p, areas, c.Mx, c.My, c.N, false, true, stiffness_limits);
    ASSERT_EQ(s.code, 0) << c.N;
    double N, Mx, My;
    grid(p, areas, 0.30f, 0.40f, s, N, Mx, My);
    const double M = std::hypot(c.Mx, c.My);
    EXPECT_NEAR(N, c.N, 0.01 * std::max(std::fabs(c.N), 100.0f)) << c.N;
    EXPECT_NEAR(Mx, c.Mx, 0.01 * M) << c.N;
    EXPECT_NEAR(My, c.My, 0.01 * M) << c.N;
    PolygonData q = rectangle(0.30f, 0.40f, true);
    const PolygonStrainState t = denwpo(stiffness_material(), q, areas, c.Mx, c.My, c.N, false, true, stiffness_limits);
    EXPECT_EQ(t.code, 5);
    EXPECT_NEAR(t.eps_bar_max, s.eps_bar_max, 1e-3f * std::fabs(s.eps_bar_max) + 1e-4f);
    EXPECT_NEAR(t.eps_conc_min, s.eps_conc_min, 1e-3f * std::fabs(s.eps_conc_min) + 1e-4f);
  }
}

// The pure axial states by their closed forms:
//   N = -100 kN: three equal strains -2e with
//     b = 1 + Es sum(As) 1e-4/(A f), e = b - sqrt(b^2 - 100/(A f));
//   a compression beyond A f + 0.1 fyd sum(As): code 1;
//   tension without moment: bar strains 10000 N/(Es sum(As)), concrete 0;
//   zero area: code 4, nothing moved.
TEST(PolygonStrain, PureAxialStates) {
  const BarAreas areas = bars_of(3.0f);
  PolygonData p = rectangle(0.30f, 0.40f);
  const PolygonStrainState s =
      denwpo(stiffness_material(), p, areas, 0.0f, 0.0f, -100.0f, false, true, stiffness_limits);
  const double Af = 0.12 * 30000, b = 1 + 200000.0 * 12 * 1e-4 / Af;
  const double e = b - std::sqrt(b * b - 100 / Af);
  EXPECT_EQ(s.code, 0);
  for (float strain : {s.eps_bar_min, s.eps_bar_max, s.eps_conc_min}) EXPECT_NEAR(strain, -2 * e, 1e-5);

  const float squash = 0.12f * 30000 + 0.1f * 500 / 1.15f * 12;
  const PolygonStrainState over =
      denwpo(stiffness_material(), p, areas, 0.0f, 0.0f, -1.01f * squash, false, true, stiffness_limits);
  EXPECT_EQ(over.code, 1);
  EXPECT_TRUE(over.error);

  const PolygonStrainState pull =
      denwpo(stiffness_material(), p, areas, 0.0f, 0.0f, 200.0f, false, true, stiffness_limits);
  EXPECT_NEAR(pull.eps_bar_max, 10000 * 200 / (200000 * 12.0), 1e-5);
  EXPECT_NEAR(pull.eps_bar_min, pull.eps_bar_max, 1e-6);
  EXPECT_EQ(pull.eps_conc_min, 0.0f);

  PolygonData flat = rectangle(0.30f, 0.0f);
  const float x1 = flat.vertices[1].x, bar = flat.bar_x[0];
  const PolygonStrainState none =
      denwpo(stiffness_material(), flat, areas, 10.0f, 0.0f, -100.0f, false, true, stiffness_limits);
  EXPECT_EQ(none.code, 4);
  EXPECT_TRUE(none.error);
  EXPECT_EQ(flat.vertices[1].x, x1);
  EXPECT_EQ(flat.bar_x[0], bar);
}

// A load moment above the ultimate resistance by more than 1 %: code 2 with
// the resistance at s = 1 reported.
TEST(PolygonStrain, MomentAboveTheResistance) {
  PolygonData p = rectangle(0.30f, 0.40f);
  const PolygonStrainState s =
      denwpo(stiffness_material(), p, bars_of(3.0f), 400.0f, 0.0f, -400.0f, false, true, stiffness_limits);
  EXPECT_EQ(s.code, 2);
  EXPECT_FALSE(s.error);
  EXPECT_GT(s.M_Ru, 50.0f);
  EXPECT_LT(s.M_Ru, 400.0f / 1.01f);
}

StiffnessMaterial material(float f_ct) {
  StiffnessMaterial m;
  m.f_ck = 30.0f;
  m.conc_divisor = 1.0f;
  m.conc_law = 0;
  m.f_ct = f_ct;
  m.f_yk = 500.0f;
  m.gamma_s = 1.15f;
  m.e_s = 200000.0f;
  m.eps_c1 = 2.0f;
  return m;
}

stuedat rectangle_record(int nx, int ny) {
  stuedat r = testing::blank_record();
  r.n_sections = 1;
  r.sec_type[0] = 'R';
  r.sec_dim1[0] = 0.30f;
  r.sec_dim2[0] = 0.40f;
  r.sec_dim3[0] = 0.20f;
  r.sec_dim4[0] = 0.30f;
  r.sec_nx[0] = static_cast<std::int16_t>(nx);
  r.sec_ny[0] = static_cast<std::int16_t>(ny);
  return r;
}

const PartValues rectangle_values{0.12f, 0.30f * 0.064f / 12, 0.40f * 0.027f / 12, 0.30f, 0.40f};

// The bars of a rectangle: with nx = ny = 2 one bar of 25 rho hx hy cm^2 in
// each corner, in the order (-,-), (+,-), (-,+), (+,+); 2 * 30 + 2 * 22 - 4 =
// 100 bars are laid out, 102 are refused with status 10.
TEST(SectionStiffness, BarsOfARectangle) {
  stuedat r = rectangle_record(2, 2);
  PolygonData p;
  int status = 0;
  steirp(r, 0, rectangle_values, p, material(0.0f), 30.0f, 0.0f, -300.0f, -10.0f, 1.0f, false, false, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(p.n_bars, 4);
  const float x[] = {-0.1f, 0.1f, -0.1f, 0.1f}, y[] = {-0.15f, -0.15f, 0.15f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p.bar_x[i], x[i]);
    EXPECT_EQ(p.bar_y[i], y[i]);
  }
  stuedat wide = rectangle_record(30, 22);
  steirp(wide, 0, rectangle_values, p, material(0.0f), 30.0f, 0.0f, -300.0f, -10.0f, 1.0f, false, false, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(p.n_bars, 100);
  stuedat wider = rectangle_record(30, 23);
  steirp(wider, 0, rectangle_values, p, material(0.0f), 30.0f, 0.0f, -300.0f, -10.0f, 1.0f, false, false, status);
  EXPECT_EQ(status, 10);
}

// Uncracked under small moments (f_ct large): the stiffness of the ideal
// section E (I + (n - 1) sum(As y^2)), n - 1 = 200000/30000 - 1, and no
// curvature offset; with f_ct = 0 the same moment gives the cracked secant
// stiffness, below it.
TEST(SectionStiffness, UncrackedIdealSection) {
  stuedat r = rectangle_record(2, 2);
  PolygonData p;
  int status = 0;
  const float rho = 1.0f;  // 12 cm^2, 3 cm^2 a bar
  const SectionStiffness s =
      steirp(r, 0, rectangle_values, p, material(10.0f), 20.0f, 10.0f, -500.0f, -10.0f, rho, false, false, status);
  const double n1 = 200000.0 / 30000.0 - 1;
  const double Ix_ideal = rectangle_values.Ix + n1 * 4 * 3e-4 * 0.15 * 0.15;
  const double Iy_ideal = rectangle_values.Iy + n1 * 4 * 3e-4 * 0.10 * 0.10;
  EXPECT_NEAR(s.EI_y, 3e7 * Ix_ideal, 1e-5 * 3e7 * Ix_ideal);  // y analysis: bending about x
  EXPECT_NEAR(s.EI_x, 3e7 * Iy_ideal, 1e-5 * 3e7 * Iy_ideal);
  EXPECT_EQ(s.kappa0_x, 0.0f);
  EXPECT_EQ(s.kappa0_y, 0.0f);
  EXPECT_EQ(s.flag, 0);
  const SectionStiffness c =
      steirp(r, 0, rectangle_values, p, material(0.0f), 60.0f, 0.0f, -200.0f, -10.0f, rho, false, false, status);
  EXPECT_LT(c.EI_y, 0.8 * 3e7 * Ix_ideal);
  EXPECT_GT(c.EI_y, 0.05 * 3e7 * Ix_ideal);
}

// A moment above the capacity within the strain limits: flag 1 and the
// moments scaled to the moment reached (rectangle and circle).
TEST(SectionStiffness, MomentAboveTheCapacity) {
  stuedat r = rectangle_record(2, 2);
  PolygonData p;
  int status = 0;
  const SectionStiffness s =
      steirp(r, 0, rectangle_values, p, material(0.0f), 400.0f, 0.0f, -400.0f, -10.0f, 1.0f, false, false, status);
  EXPECT_EQ(s.flag, 1);
  EXPECT_LT(s.Mx, 400.0f / 1.03f);
  EXPECT_GT(s.Mx, 30.0f);
  const SectionStiffness c = steikr(material(0.0f), 0.25f, 0.0f, 0.20f, 500.0f, 0.0f, -500.0f, -10.0f, 1.0f);
  EXPECT_EQ(c.flag, 1);
  EXPECT_LT(c.Mx, 500.0f);
  EXPECT_GT(c.Mx, 50.0f);
}

// The circle: uncracked with f_ct, EI = 1000 E I_i with
// I_i = rho rs^2 (n - 1) Ac 0.005 + pi ro^4/4; without f_ct no uncracked
// check, the cracked secant stiffness even for a small moment.
TEST(SectionStiffness, CircleUncrackedAndCracked) {
  const double Ac = M_PI * 0.0625, n1 = 200000.0 / 30000.0 - 1;
  const double I_i = 1.0 * 0.04 * n1 * Ac * 0.005 + M_PI * std::pow(0.25, 4) / 4;
  EXPECT_NEAR(I_i, 3.290e-3, 0.001e-3);
  const SectionStiffness u = steikr(material(3.0f), 0.25f, 0.0f, 0.20f, 41.0f, 0.0f, -500.0f, 10.0f, 1.0f);
  EXPECT_NEAR(u.EI_y, 3e7 * I_i, 1e-5 * 3e7 * I_i);
  EXPECT_NEAR(u.EI_x, 3e7 * I_i, 1e-5 * 3e7 * I_i);
  const SectionStiffness c = steikr(material(0.0f), 0.25f, 0.0f, 0.20f, 41.0f, 0.0f, -100.0f, 10.0f, 1.0f);
  EXPECT_LT(c.EI_y, 0.9 * 3e7 * I_i);
  EXPECT_EQ(c.flag, 0);
}

}  // namespace
}  // namespace orvastil

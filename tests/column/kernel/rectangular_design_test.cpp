// Rectangular section design against hand values from an independent
// integration of the parabola-rectangle law (strip sums and bisection, in
// this test), with symmetric corner reinforcement; tolerance 1 %.
#include "column/kernel/rectangular_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvastil {
namespace {

const Rectangle section{0.30f, 0.50f, 0.20f, 0.40f, 2, 2};  // b x d, bars 0.05 from the faces
const SectionMaterial ec2{30.0f, 1.5f, 500.0f, 1.15f, 200000.0f};
const DesignLimits ec2_limits{1.0f, 1.0f, 3.5f, 10.0f};
// DIN 1045: B 25 (beta_R = 17.5), the driver passes f_ck/0.85; BSt 500,
// gamma 1.75 at 3 permille steel strain and more, 2.1 at 0 and less.
const SectionMaterial din{17.5f / 0.85f, 1.0f, 500.0f, 1.0f, 200000.0f};
const DesignLimits din_limits{1.75f, 2.1f, 3.5f, 5.0f};

// Independent resistance of the rectangle under uniaxial bending Mx with
// half the steel in each bar row (y = +-sy/2): the neutral axis at the depth
// x below the compressed edge; the strain plane at the limits of DIN 1045
// 17.2 (steel at eps_su, or the concrete edge at -eps_cu, or for x beyond
// the depth the plane through -2 permille at (eps_cu - 2)/eps_cu of it); the
// safety factor from the steel strain at the tension row.
struct Uniaxial {
  double N, M, eps_steel;
};
Uniaxial uniaxial(double As, double x, double f, double fyd, double Es, const DesignLimits& lim) {
  const double d = section.d, b = section.b;
  const double deff = d / 2 + section.sy / 2, dc = d - deff;
  double kappa;  // permille per m, strain = kappa (t - x) at the depth t
  if (x > d) {
    kappa = 2.0 / (x - (lim.eps_cu - 2) / lim.eps_cu * d);
  } else if (x > lim.eps_cu / (lim.eps_cu + lim.eps_su) * deff) {
    kappa = lim.eps_cu / x;
  } else {
    kappa = lim.eps_su / (deff - x);
  }
  double N = 0, M = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) * d / n;
    const double eps = kappa * (t - x);
    const double sigma = eps >= 0 ? 0 : (eps >= -2 ? f * (eps + eps * eps / 4) : -f);
    N += sigma * b * d / n;
    M -= sigma * b * d / n * (d / 2 - t);
  }
  auto bar = [&](double t) {
    const double eps = kappa * (t - x);
    return std::clamp(Es * eps / 1000, -fyd, fyd) * 1000 * As / 2 * 1e-4;
  };
  const double top = bar(dc), bottom = bar(deff);
  N += top + bottom;
  M += -top * section.sy / 2 + bottom * section.sy / 2;
  const double eps_s = kappa * (deff - x);
  double gamma =
      x > d ? lim.gamma2
            : std::clamp(lim.gamma2 - (lim.gamma2 - lim.gamma1) * eps_s / 3, double(lim.gamma1), double(lim.gamma2));
  if (x <= lim.eps_cu / (lim.eps_cu + lim.eps_su) * deff) gamma = lim.gamma1;
  return {N / gamma, M / gamma, eps_s};
}

// The EC2 and DIN cases of the hand calculation: b 0.30 x d 0.50, bars at
// sy = 0.40, Mx = 150 kNm, N = -500 kN.
TEST(RectangularDesign, UniaxialBending) {
  // EC2: f = 0.85 * 30/1.5 = 17.0 MN/m^2; As = 5.81 cm^2 with the concrete
  // edge at -3.5 permille and the tension row at 9.35 permille.
  const RectangleDesign e = rechtk(ec2, section, 150.0f, 0.0f, -500.0f, 0, ec2_limits, 0);
  EXPECT_EQ(e.code, 0);
  EXPECT_NEAR(e.As, 5.81f, 0.01f * 5.81f);
  EXPECT_NEAR(e.eps_conc_min, -3.5f, 0.01f * 3.5f);
  EXPECT_NEAR(e.eps_bar_max, 9.35f, 0.01f * 9.35f);
  EXPECT_NEAR(e.alpha, 0.0f, 1e-6f);  // uniaxial: no angle search
  // DIN: the steel strain 4.15 permille >= 3, so gamma = 1.75; As = 11.87.
  const RectangleDesign d = rechtk(din, section, 150.0f, 0.0f, -500.0f, 0, din_limits, 1);
  EXPECT_EQ(d.code, 0);
  EXPECT_NEAR(d.As, 11.87f, 0.01f * 11.87f);
  EXPECT_NEAR(d.eps_bar_max, 4.15f, 0.01f * 4.15f);
  EXPECT_NEAR(d.eps_conc_min, -3.5f, 0.01f * 3.5f);
  // the sign of the moment turns the plane over, not the steel
  const RectangleDesign m = rechtk(ec2, section, -150.0f, 0.0f, -500.0f, 0, ec2_limits, 0);
  EXPECT_NEAR(m.As, e.As, 1e-3f * e.As);
  // the independent integration confirms both hand values
  for (const auto& [As, mat, lim] : {std::tuple{e.As, ec2, ec2_limits}, std::tuple{d.As, din, din_limits}}) {
    const double f = mat.strength / mat.gamma_c * 0.85 * 1000, fyd = mat.fyk / mat.gamma_s;
    double lo = 0.01, hi = 0.5;
    for (int i = 0; i < 60; ++i) {
      const double x = (lo + hi) / 2;
      (uniaxial(As, x, f, fyd, mat.Es, lim).N > -500 ? lo : hi) = x;
    }
    EXPECT_NEAR(uniaxial(As, lo, f, fyd, mat.Es, lim).M, 150.0, 1.5);
  }
}

// Minimum rules on a centric compression of 1000 kN.
//   DIN, option 2: the centric estimate -(b d f + gamma2 N) 10/sigma_s =
//   -(2625 - 2100) 10/400 = -13.1 cm^2 needs no steel; the reduced section
//   with Amin = 0.8 % of 0.15 m^2 = 12.0 cm^2 carries
//   NR = -(500 * 12 * 0.1 + 0.15 * 17500)/2.1 = -1535.7 kN, so
//   As = 12.0 * 1000/1535.7 = 7.81 cm^2, code 1 (DIN 1045 (1988) 25.2.2.1).
//   EC2, option 3: As = max(0.3 % * 0.15 m^2, 0.15 * 1000/434.8 * 10) =
//   4.50 cm^2, code 1 (ENV 1992-1-1 5.4.1.2.1).
TEST(RectangularDesign, MinimumRulesOfColumns) {
  const RectangleDesign d = rechtk(din, section, 0.0f, 0.0f, -1000.0f, 2, din_limits, 1);
  EXPECT_EQ(d.code, 1);
  EXPECT_NEAR(d.As, 12.0 * 1000 / 1535.7, 0.01 * 7.81);
  const RectangleDesign half = rechtk(din, section, 0.0f, 0.0f, -1000.0f, 1, din_limits, 1);  // 0.5 %
  EXPECT_EQ(half.code, 1);
  EXPECT_NEAR(half.As, 7.5 * 1000 / ((500 * 7.5 * 0.1 + 2625) / 2.1), 0.01 * 7.0);
  const RectangleDesign e = rechtk(ec2, section, 0.0f, 0.0f, -1000.0f, 3, ec2_limits, 0);
  EXPECT_EQ(e.code, 1);
  EXPECT_NEAR(e.As, 4.50f, 0.01f * 4.50f);
  // a heavier column under option 3: 0.15 * 3000/434.8 * 10 = 10.35 cm^2
  // exceeds 0.3 %; the design itself needs (3000 - 2550) 10/400 = 11.25
  const RectangleDesign h = rechtk(ec2, section, 0.0f, 0.0f, -3000.0f, 3, ec2_limits, 0);
  EXPECT_NEAR(h.As, 11.25f, 0.01f * 11.25f);
  EXPECT_EQ(h.code, 0);
  // no minimum rule (option 0): no steel at all
  const RectangleDesign none = rechtk(ec2, section, 0.0f, 0.0f, -1000.0f, 0, ec2_limits, 0);
  EXPECT_EQ(none.code, -2);
  EXPECT_EQ(none.As, 0.0f);
}

// DIN, option 2, a small eccentricity e = M/N = 0.02 m that needs no steel:
// the reduced section. The plane with Amin = 12.0 cm^2 whose resistance has
// the load's eccentricity gives NR, and As = 12.0 N/NR (code 1); NR here
// from the independent integration.
TEST(RectangularDesign, ReducedSectionWithEccentricity) {
  const RectangleDesign d = rechtk(din, section, 20.0f, 0.0f, -1000.0f, 2, din_limits, 1);
  EXPECT_EQ(d.code, 1);
  const double f = 17500, fyd = 500;
  // bisection on the neutral-axis depth for M/N = 0.02 (x beyond the depth:
  // the eccentricity falls as x grows)
  double lo = 0.2, hi = 50.0;
  for (int i = 0; i < 80; ++i) {
    const double x = std::sqrt(lo * hi);
    const Uniaxial r = uniaxial(12.0, x, f, fyd, 200000, din_limits);
    (r.M / -r.N > 0.02 ? lo : hi) = x;
  }
  const Uniaxial r = uniaxial(12.0, lo, f, fyd, 200000, din_limits);
  EXPECT_NEAR(r.M / -r.N, 0.02, 1e-4);
  EXPECT_NEAR(d.As, 12.0 * -1000 / r.N, 0.01 * d.As);
  EXPECT_LT(d.As, 12.0f);
}

// The edge cases: no load; a compression beyond b d f + Amax sigma_s; a
// tension member; no steel needed.
TEST(RectangularDesign, EdgeCases) {
  const RectangleDesign none = rechtk(ec2, section, 0.0f, 0.0f, 0.005f, 0, ec2_limits, 0);
  EXPECT_EQ(none.code, 4);
  EXPECT_EQ(none.As, 0.0f);
  // b d f + Amax sigma_s = 2550 + 120 * 400/10 = 7350 kN (EC2, Amax 8 %)
  const RectangleDesign over = rechtk(ec2, section, 10.0f, 0.0f, -7400.0f, 0, ec2_limits, 0);
  EXPECT_EQ(over.code, 2);
  EXPECT_EQ(over.As, 0.0f);
  const RectangleDesign just = rechtk(ec2, section, 0.0f, 0.0f, -7300.0f, 0, ec2_limits, 0);
  EXPECT_EQ(just.code, 0);
  EXPECT_NEAR(just.As, (7300 - 2550) * 10 / 400.0, 0.01 * 118.75);
  // centric tension 300 kN: As = N 10/fyd = 6.90 cm^2
  const RectangleDesign tension = rechtk(ec2, section, 0.0f, 0.0f, 300.0f, 0, ec2_limits, 0);
  EXPECT_EQ(tension.code, 0);
  EXPECT_NEAR(tension.As, 300 * 10 / 434.78, 0.01 * 6.9);
  // a small moment under a large compression: the concrete suffices
  const RectangleDesign plain = rechtk(ec2, section, 20.0f, 0.0f, -500.0f, 0, ec2_limits, 0);
  EXPECT_EQ(plain.code, -2);
  EXPECT_EQ(plain.As, 0.0f);
}

// My alone (the load direction 90 degrees) is not searched for its angle:
// the design equals that of Mx on the section turned by 90 degrees.
TEST(RectangularDesign, BendingAboutTheOtherAxis) {
  const Rectangle turned{0.50f, 0.30f, 0.40f, 0.20f, 2, 2};
  const RectangleDesign y = rechtk(ec2, turned, 0.0f, 150.0f, -500.0f, 0, ec2_limits, 0);
  EXPECT_NEAR(y.alpha, 90.0f, 1e-4f);
  EXPECT_NEAR(y.As, 5.81f, 0.01f * 5.81f);
}

// Independent resultants of the rectangle for the strain plane of a design
// (its angle and xi, the plane as rechtk defines it), by a grid of cells and
// the bars; the load direction reached and the forces in equilibrium.
void grid_resistance(const Rectangle& r, const SectionMaterial& m, const DesignLimits& lim, float As, float alpha,
                     float xi, double& N, double& Mx, double& My) {
  const double rad = M_PI / 180, ca = std::cos(alpha * rad), sa = std::sin(alpha * rad);
  const double h = std::fabs(r.d * ca) + std::fabs(r.b * sa);
  const double dc = (std::fabs((r.d - r.sy) * ca) + std::fabs((r.b - r.sx) * sa)) / 2, deff = h - dc;
  double kappa, gamma;
  if (xi > h / deff) {
    kappa = 2 / (xi * deff - (lim.eps_cu - 2) / lim.eps_cu * h);
    gamma = lim.gamma2;
  } else if (xi > lim.eps_cu / (lim.eps_su + lim.eps_cu)) {
    kappa = lim.eps_cu / (xi * deff);
    gamma = std::clamp(double(lim.gamma2) - (lim.gamma2 - lim.gamma1) * lim.eps_cu * (1 - xi) / xi / 3,
                       double(lim.gamma1), double(lim.gamma2));
  } else {
    kappa = lim.eps_su / ((1 - xi) * deff);
    gamma = lim.gamma1;
  }
  auto strain = [&](double x, double y) { return kappa * (y * ca - x * sa + h / 2 - xi * deff); };
  const double f = m.strength / m.gamma_c * 0.85 * 1000, fyd = m.fyk / m.gamma_s;
  N = Mx = My = 0;
  const int n = 600;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double x = -r.b / 2 + (i + 0.5) * r.b / n, y = -r.d / 2 + (j + 0.5) * r.d / n;
      const double e = strain(x, y);
      const double s = e >= 0 ? 0 : (e >= -2 ? f * (e + e * e / 4) : -f);
      const double dA = r.b * r.d / n / n;
      N += s * dA;
      Mx += s * y * dA;
      My -= s * x * dA;
    }
  }
  const int nb = 2 * r.nx + 2 * r.ny - 4;
  for (double x : {-r.sx / 2.0, r.sx / 2.0}) {
    for (double y : {-r.sy / 2.0, r.sy / 2.0}) {
      const double F = std::clamp(m.Es * strain(x, y) / 1000, -fyd, fyd) * 1000 * As / nb * 1e-4;
      N += F;
      Mx += F * y;
      My -= F * x;
    }
  }
  N /= gamma;
  Mx /= gamma;
  My /= gamma;
}

// Biaxial bending: the design's plane carries N, Mx and My (checked by the
// grid integration to 1 %), with a limit strain reached (-3.5 permille in the
// concrete or 10 permille in the steel).
TEST(RectangularDesign, BiaxialBendingInEquilibrium) {
  struct Case {
    float Mx, My, N;
  };
  const Case cases[] = {
      {120.0f, 60.0f, -500.0f}, {80.0f, 80.0f, -1200.0f}, {-60.0f, 90.0f, -200.0f}, {100.0f, -40.0f, 100.0f}};
  for (const Case& c : cases) {
    const RectangleDesign d = rechtk(ec2, section, c.Mx, c.My, c.N, 0, ec2_limits, 0);
    ASSERT_EQ(d.code, 0) << c.Mx << " " << c.My;
    double N, Mx, My;
    grid_resistance(section, ec2, ec2_limits, d.As, d.alpha, d.xi, N, Mx, My);
    const double M = std::hypot(c.Mx, c.My);
    EXPECT_NEAR(N, c.N, 0.01 * std::max(std::fabs(c.N), 100.0f)) << c.Mx << " " << c.My;
    EXPECT_NEAR(Mx, c.Mx, 0.01 * M) << c.Mx << " " << c.My;
    EXPECT_NEAR(My, c.My, 0.01 * M) << c.Mx << " " << c.My;
    const bool at_limit = std::fabs(d.eps_conc_min + 3.5f) < 0.01f || std::fabs(d.eps_bar_max - 10.0f) < 0.01f;
    EXPECT_TRUE(at_limit) << d.eps_conc_min << " " << d.eps_bar_max;
  }
}

// EC2 flexural minimum (option 4): the tension bars carry at least
// max(0.15 %, 0.6/fyk) of bt d_eff, bt = min(b, d) (ENV 1992-1-1 5.4.2.1.1).
// A small moment without axial force: the neutral axis lies 16 mm below the
// compressed face, above the bars there, so all four bars are in tension and
// As = max(15, 6000/500) * 0.45 * 0.30 = 2.03 cm^2.
TEST(RectangularDesign, FlexuralMinimum) {
  const RectangleDesign d = rechtk(ec2, section, 5.0f, 0.0f, 0.0f, 4, ec2_limits, 0);
  EXPECT_EQ(d.code, 1);
  EXPECT_NEAR(d.As, 15 * 0.45 * 0.30, 0.01 * 2.03);
  EXPECT_LT(d.y0, -0.20f);  // the axis between the face and the bar row at y = -0.20
  // Mx = 40 kNm with N = -150 kN: the axis passes below the row at -0.20,
  // two of the four bars are in tension and carry the minimum,
  // As = 2 * 2.03 cm^2 (the design alone needs 0.61 cm^2)
  const RectangleDesign m = rechtk(ec2, section, 40.0f, 0.0f, -150.0f, 4, ec2_limits, 0);
  EXPECT_GT(m.y0, -0.20f);
  EXPECT_EQ(m.code, 1);
  EXPECT_NEAR(m.As, 2 * 15 * 0.45 * 0.30, 0.01 * 4.05);
}

// The side of the neutral axis for the minimum rules.
TEST(RectangularDesign, TensionSideOfABar) {
  EXPECT_EQ(zugdr(0.1f, 0.2f, 9999.99f, 9999.99f, 0.0f), -1);
  EXPECT_EQ(zugdr(0.1f, 0.2f, 9999.99f, 0.05f, 0.0f), 1);  // alpha 0: tension above y0
  EXPECT_EQ(zugdr(0.1f, -0.2f, 9999.99f, 0.05f, 0.0f), 0);
  EXPECT_EQ(zugdr(0.1f, 0.2f, 9999.99f, 0.05f, 180.0f), 0);  // turned over
  EXPECT_EQ(zugdr(-0.2f, 0.0f, -0.1f, 9999.99f, 90.0f), 1);  // alpha 90: tension left of x0
  EXPECT_EQ(zugdr(-0.2f, 0.0f, -0.1f, 9999.99f, -90.0f), 0);
  // alpha 45, the axis y - x = 0.1 through (-0.1, 0) and (0, 0.1): the
  // compression lies towards small y - x, the tension above the axis
  EXPECT_EQ(zugdr(-0.2f, 0.2f, -0.1f, 0.1f, 45.0f), 1);
  EXPECT_EQ(zugdr(0.2f, 0.0f, -0.1f, 0.1f, 45.0f), 0);
}

}  // namespace
}  // namespace orvastil

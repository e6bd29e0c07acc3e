// Circular section design against hand values from an independent
// integration of the parabola-rectangle law over the circle with the bars
// smeared into a ring (strip sums in this test); tolerance 1 %.
#include "column/kernel/circular_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvastil {
namespace {

// EC2: f = 0.85 * 30/1.5 = 17.0 MN/m^2, fyd = 434.8 MN/m^2, eps_cu 3.5,
// eps_su 10 permille, factors 1.0.
CircleDesignInput ec2_circle(float N, float M) {
  CircleDesignInput in;
  in.Ra = 0.25f;
  in.Rs = 0.20f;
  in.strength = 30000.0f;
  in.gamma_c = 1.5f;
  in.Es = 2e8f;
  in.fyk = 500000.0f;
  in.gamma_s = 1.15f;
  in.eps_cu = -0.0035f;
  in.eps_su = 0.010f;
  in.Nd = N;
  in.Md = M;
  in.option = 2;
  in.design_code = 0;
  return in;
}

// DIN 1045: B 25 (the driver passes f_ck/0.85, so f = 17.5 MN/m^2), BSt 500,
// gamma 1.75 .. 2.1, eps_su 5 permille.
CircleDesignInput din_circle(float N, float M, int option) {
  CircleDesignInput in = ec2_circle(N, M);
  in.strength = 17500.0f / 0.85f;
  in.gamma_c = 1.0f;
  in.gamma_s = 1.0f;
  in.eps_su = 0.005f;
  in.gamma1 = 1.75f;
  in.gamma2 = 2.1f;
  in.option = option;
  in.design_code = 1;
  return in;
}

// Independent resultants of a ring section (concrete between Ri and Ra,
// steel As smeared on Rs) for the edge strain e1 and the strain e2 at the
// far ring point; y from the centre towards the compressed edge.
void strips(const CircleDesignInput& in, double As, double e1, double e2, double& N, double& M) {
  const double f = in.strength / in.gamma_c * 0.85, fyd = in.fyk / in.gamma_s;
  const double k = (e2 - e1) / (in.Ra + in.Rs);
  auto eps = [&](double y) { return e1 + k * (in.Ra - y); };
  N = M = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const double y = -in.Ra + (i + 0.5) * 2 * in.Ra / n;
    double width = 2 * std::sqrt(in.Ra * in.Ra - y * y);
    if (std::fabs(y) < in.Ri) width -= 2 * std::sqrt(in.Ri * in.Ri - y * y);
    const double e = eps(y);
    const double eta = e / -0.002;
    const double s = e >= 0 ? 0 : (e >= -0.002 ? -f * (2 * eta - eta * eta) : -f);
    N += s * width * 2 * in.Ra / n;
    M -= s * y * width * 2 * in.Ra / n;
  }
  const double a = As * 1e-4 / (2 * M_PI * in.Rs);
  for (int i = 0; i < 4000; ++i) {
    const double t = (i + 0.5) * 2 * M_PI / 4000, y = in.Rs * std::cos(t);
    const double s = std::clamp(in.Es * eps(y), -fyd, fyd);
    N += s * a * in.Rs * 2 * M_PI / 4000;
    M -= s * y * a * in.Rs * 2 * M_PI / 4000;
  }
}

// EC2, N = -500 kN, M = 200 kNm: As = 16.9 cm^2 with the concrete edge at
// -3.5 permille and the far ring point at 6.0 permille; the strip
// integration of that state carries N and M.
TEST(CircularDesign, BendingWithCompression) {
  const CircleDesignInput in = ec2_circle(-500.0f, 200.0f);
  const CircleDesign d = kreisr(in);
  EXPECT_EQ(d.code, 0);
  EXPECT_NEAR(d.As, 16.9f, 0.01f * 16.9f);
  EXPECT_NEAR(d.eps_edge, -0.0035f, 0.01f * 0.0035f);
  EXPECT_NEAR(d.eps_ring, 0.0060f, 0.01f * 0.0060f);
  double N, M;
  strips(in, d.As, d.eps_edge, d.eps_ring, N, M);
  EXPECT_NEAR(N, -500.0, 5.0);
  EXPECT_NEAR(M, 200.0, 2.0);
}

// A ring (Ri = 0.15 m) in the same way: the state found carries N and M.
TEST(CircularDesign, RingInEquilibrium) {
  struct Case {
    float N, M;
  };
  for (const Case& c : {Case{-500.0f, 150.0f}, Case{-1500.0f, 120.0f}, Case{200.0f, 60.0f}}) {
    CircleDesignInput in = ec2_circle(c.N, c.M);
    in.Ri = 0.15f;
    const CircleDesign d = kreisr(in);
    ASSERT_EQ(d.code, 0) << c.N;
    double N, M;
    strips(in, d.As, d.eps_edge, d.eps_ring, N, M);
    EXPECT_NEAR(N, c.N, 0.01 * std::max(std::fabs(c.N), 500.0f)) << c.N;
    EXPECT_NEAR(M, c.M, 0.01 * c.M) << c.N;
    const bool at_limit = std::fabs(d.eps_edge + 0.0035f) < 1e-5f || std::fabs(d.eps_ring - 0.010f) < 1e-5f;
    EXPECT_TRUE(at_limit) << d.eps_edge << " " << d.eps_ring;
  }
}

// Centric compression of 1000 kN under DIN (service load, gamma2 = 2.1):
// the concrete at -2 permille carries Nc = -17500 pi 0.25^2 = -3436 kN, the
// ring at the minimum Amin = 0.8 % Ac = 15.71 cm^2 another -400 * 15.71 *
// 0.1 = -628 kN; the reduced section needs As = 15.71 * 2100/4064 =
// 8.12 cm^2, code 1 (DIN 1045 (1988) 25.2.2.1). Option 2 (no minimum):
// code 4, no steel.
TEST(CircularDesign, CentricCompressionAndTheMinimum) {
  const CircleDesign d = kreisr(din_circle(-1000.0f, 0.0f, 0));
  EXPECT_EQ(d.code, 1);
  EXPECT_NEAR(d.As, 15.708 * 2100 / (3436.1 + 628.3), 0.01 * 8.12);
  const CircleDesign half = kreisr(din_circle(-1000.0f, 0.0f, 1));  // 0.5 %: 9.82 cm^2
  EXPECT_EQ(half.code, 1);
  EXPECT_NEAR(half.As, 9.817 * 2100 / (3436.1 + 392.7), 0.01 * 5.4);
  const CircleDesign none = kreisr(din_circle(-1000.0f, 0.0f, 2));
  EXPECT_EQ(none.code, 4);
  EXPECT_EQ(none.As, 0.0f);
}

// Axial tension of 300 kN with the steel limit beyond the yield strain:
// As = N/fyd = 300/434783 * 1e4 = 6.90 cm^2, the concrete carrying nothing.
TEST(CircularDesign, CentricTension) {
  const CircleDesign d = kreisr(ec2_circle(300.0f, 0.0f));
  EXPECT_EQ(d.code, 0);
  EXPECT_NEAR(d.As, 300.0 / 434782.6 * 1e4, 0.01 * 6.90);
}

// Beyond the section: a moment that needs more than the maximum steel
// (8 % of Ac = 157 cm^2) gives code 3 or 2; a compression beyond the whole
// section at -2 permille with the maximum steel gives code 2.
TEST(CircularDesign, BeyondTheSection) {
  const CircleDesign big = kreisr(ec2_circle(-500.0f, 2000.0f));
  EXPECT_TRUE(big.code == 3 || big.code == 2) << big.code;
  // 0.196 * 17000 + 157 * 0.1 * 400 = 9621 kN at -2 permille
  const CircleDesign crushed = kreisr(ec2_circle(-10000.0f, 50.0f));
  EXPECT_EQ(crushed.code, 2);
}

}  // namespace
}  // namespace orvastil

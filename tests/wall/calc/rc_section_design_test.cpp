// The section design of the wall's design sections against hand values:
// DIN 1045 through the library (bending by the closed-form parabola-
// rectangle design of din_hand_design.h, shear by the ranges of
// Tabelle 13), the program's own Austrian design (its formulas worked out
// by hand), B 4700 through the library (the Eurocode-type forms worked out
// by hand).
#include <gtest/gtest.h>

#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "tests/wall/calc/din_hand_design.h"
#include "wall/calc/rc_section_design.h"

namespace {

using namespace wall;

constexpr double cm2 = 1e-4;  // m²

::testing::AssertionResult within(double value, double expected, double percent) {
  if (std::fabs(value - expected) <= std::fabs(expected) * percent / 100.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not within " << percent << " % of " << expected;
}

struct Model {
  Model() {
    kuvicm = Kuvicm{};
    kuvikr = Kuvikr{};
    kuvikr.Pi = 3.1415925f;
  }
  ~Model() {
    kuvicm = Kuvicm{};
    kuvikr = Kuvikr{};
  }
};

// B 25 (beta_R 17.5 N/mm²), BSt 500 for bending and shear.
void din_materials() {
  kuvicm.Ibo(1) = 2;
  kuvicm.Ibo(2) = 3;
  kuvicm.Ibo(3) = 3;
}

// ------------------------------------------------------------ DIN 1045
// Service forces (the wrapper applies 1.75), b = 1 m, a1 = a2 = 0.05 m;
// tolerance 0.5 % on areas and lever arms.
TEST(DinDesign, BendingAgainstTheHandDesign) {
  Model model;
  din_materials();
  DINKON(1);
  EXPECT_EQ(kuvikr.Betar, -17500.0f);
  EXPECT_EQ(kuvikr.Betas, 500000.0f);
  struct Case {
    const char* name;
    float M, N, h, As;  // As of the hand values, cm²/m
    float z;
  };
  const Case cases[] = {
      {"stem foot of 1.20: M 100.3, N -72.88", 100.3f, -72.88f, 0.40f, 9.42f, 0.325f},
      {"toe of w20-sporn: M 59.25", 59.25f, 0.0f, 0.50f, 4.80f, 0.433f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const din_hand::Design hand = din_hand::design(c.M, c.N, c.h, 0.05, 17500.0, 500000.0);
    EXPECT_TRUE(within(hand.As / cm2, c.As, 0.5));
    EXPECT_TRUE(within(hand.z, c.z, 0.5));
    const DinBending r = DINBIE(1, c.N, c.M, 0.0f, c.h, 0.05f, 0.05f);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.As1, 0.0f);
    EXPECT_TRUE(within(r.As2, hand.As, 0.5));
    EXPECT_TRUE(within(kuvikr.Zsec(1), hand.z, 0.5));
    EXPECT_NEAR(r.e3, 5.0, 1e-3) << "tension steel at 5 per mille";
  }
}

TEST(DinDesign, NegativeMomentPutsLayerOneInTension) {
  Model model;
  din_materials();
  DINKON(1);
  // a1 = 0.04 (layer 1, now in tension), a2 = 0.07: d = 0.36.
  const DinBending r = DINBIE(2, 0.0f, -100.0f, 0.0f, 0.40f, 0.04f, 0.07f);
  const din_hand::Design hand = din_hand::design(100.0, 0.0, 0.40, 0.04, 17500.0, 500000.0);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(within(r.As1, hand.As, 0.5));
  EXPECT_EQ(r.As2, 0.0f);
  EXPECT_TRUE(within(kuvikr.Zsec(2), hand.z, 0.5));
}

TEST(DinDesign, LibraryFailuresTravelInTheCode) {
  Model model;
  din_materials();
  DINKON(1);
  // a1 + a2 >= h: geometry (2); a moment beyond 9 % of b h: more steel
  // than the maximum (4); an axial force no section of 0.30 m carries (1).
  EXPECT_EQ(DINBIE(1, 0.0f, 10.0f, 0.0f, 0.10f, 0.05f, 0.05f).code, 2);
  EXPECT_EQ(DINBIE(1, 0.0f, 900.0f, 0.0f, 0.30f, 0.05f, 0.05f).code, 4);
  EXPECT_EQ(DINBIE(1, -10000.0f, 0.0f, 0.0f, 0.30f, 0.05f, 0.05f).code, 1);
}

TEST(DinDesign, CodesOfTheWrapper) {
  struct Case {
    std::int32_t ret;
    std::int32_t e[3];
    LibraryCall call;
    int code;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, LibraryCall::bending, 0},     {-1, {1, 0, 4}, LibraryCall::bending, 4},
      {-1, {1, 7, 4}, LibraryCall::bending, 7},    {-3, {4, 99, 0}, LibraryCall::bending, 99},
      {-2, {1, 0, 5}, LibraryCall::bending, 0},    {0, {1, 0, 1}, LibraryCall::bending, -1},
      {0, {2, 0, 5}, LibraryCall::din_shear, -5},  {0, {2, 0, 1}, LibraryCall::din_shear, 0},
      {0, {3, 0, 1}, LibraryCall::b4700_shear, 0}, {-1, {3, 0, 6}, LibraryCall::b4700_shear, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(design_library_code(c.ret, c.e, c.call), c.code) << c.ret << " " << c.e[1] << " " << c.e[2];
}

// Slab, z = 0.30 m unless said: tau0 = V / z; B 25: tau011 0.35, tau02 1.80
// MN/m²; a = tau 1.75 / beta_S.
TEST(DinDesign, ShearRanges) {
  Model model;
  din_materials();
  DINKON(2);
  kuvikr.Zsec(1) = 0.30f;
  {
    SCOPED_TRACE("V 150: range 2, tau = max(0.50² / 1.80, 0.4 0.50) = 0.20, 7.00 cm²/m per m");
    const DinShear r = DINSCH(1, -10.0f, 50.0f, 150.0f, 0.40f, 0.05f, 0.05f);
    EXPECT_EQ(r.r5, 2);
    EXPECT_NEAR(r.z, 0.30, 1e-6);
    EXPECT_TRUE(within(r.r6, 500.0, 0.1));
    EXPECT_TRUE(within(r.r7, 200.0, 0.1));
    EXPECT_TRUE(within(r.r2, 7.00 * cm2, 0.2));
    EXPECT_EQ(r.r4, -2.0f);
    EXPECT_EQ(r.r8, 0.40f);
  }
  {
    SCOPED_TRACE("V 90: tau0 0.30 <= 0.35, range 1, no stirrups in a slab");
    const DinShear r = DINSCH(1, -10.0f, 50.0f, 90.0f, 0.40f, 0.05f, 0.05f);
    EXPECT_EQ(r.r5, 1);
    EXPECT_TRUE(within(r.r6, 300.0, 0.1));
    EXPECT_EQ(r.r1, 0.0f);
  }
  {
    SCOPED_TRACE("V 600: tau0 2.00 > tau02: 999.99, range code 4, tau0 0");
    const DinShear r = DINSCH(1, -10.0f, 50.0f, 600.0f, 0.40f, 0.05f, 0.05f);
    EXPECT_EQ(r.r5, 4);
    EXPECT_EQ(r.r1, 999.99f);
    EXPECT_EQ(r.r2, 999.99f);
    EXPECT_EQ(r.r3, 999.99f);
    EXPECT_EQ(r.r6, 0.0f);
    EXPECT_EQ(r.r4, -2.0f);
  }
  {
    SCOPED_TRACE("stem foot of 1.20: 62.86 / 0.325 = 0.193 MN/m² < tau011, range 1");
    kuvikr.Zsec(2) = 0.325f;
    const DinShear r = DINSCH(2, -72.88f, 100.3f, 62.86f, 0.40f, 0.05f, 0.05f);
    EXPECT_EQ(r.r5, 1);
    EXPECT_TRUE(within(r.r6, 62.86 / 0.325, 0.1));
    EXPECT_EQ(r.r1, 0.0f);
  }
}

TEST(DinDesign, SectionWithoutForcesTakesTheLeverArmOfTheEffectiveDepth) {
  Model model;
  din_materials();
  DINKON(2);
  kuvikr.Zsec(1) = 0.123f;  // not used: N and M practically 0
  // M = +0.005: d = h - a2 = 0.33; M = -0.005 (not below 1.0E-6): d = h - a1 = 0.36.
  const DinShear up = DINSCH(1, 0.0f, 0.005f, 60.0f, 0.40f, 0.04f, 0.07f);
  EXPECT_NEAR(up.z, 0.999 * 0.33, 1e-5);
  EXPECT_TRUE(within(up.r6, 60.0 / (0.999 * 0.33), 0.1));
  const DinShear down = DINSCH(1, 0.0f, -0.005f, 60.0f, 0.40f, 0.04f, 0.07f);
  EXPECT_NEAR(down.z, 0.999 * 0.36, 1e-5);
}

// ------------------------------------------------------------ own Austrian design
// B 300: beta_c = 22.5 MN/m², gamma 1.7, h 0.40, a = 0.05 (d 0.35).
struct AustrianCase {
  const char* name;
  int steel;  // switch of Ibo(2)
  float M;
  double eps_c, As1, As2, As_min;
};

TEST(AustrianDesign, BendingAgainstTheHandValues) {
  // mu = 100 1.7 / (0.35² 22.5 1000) = 0.0617: eps_c = -3.154 sqrt(mu) -
  // mu² (19.516 - 17.522 mu) = -0.853, zeta = 0.939, z = 0.3286;
  // As = M gamma / (z sigma_s) = 12.32 (sigma_s 420), 9.95 (520, steel
  // switch 3 with the row of 50); rho_min 1.9 and 1.4 per mille of b d.
  // M = 350: mu 0.2159 > 0.19444: eps_c -2, the compression layer at
  // -2 (1 - 3 a/d) = -1.143 per mille (240 MN/m²): 46.35 and 8.36.
  const AustrianCase cases[] = {
      {"switch 2 (42)", 2, 100.0f, -0.853, 12.32, 0.0, 6.65},
      {"switch 3 (52, row 50)", 3, 100.0f, -0.853, 9.95, 0.0, 4.90},
      {"switch 2, M 350", 2, 350.0f, -2.0, 46.35, 8.36, 6.65},
      {"switch 1 (22, row 24)", 1, 100.0f, -0.853, 12.32 * 420.0 / 220.0, 0.0, 2.3 * 0.35 * 10.0},
  };
  for (const AustrianCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AustrianSection s = BIEGEB(1.7f, 300.0f, c.steel, 1.0f, 0.40f, 0.05f, 0.05f, c.M);
    EXPECT_NEAR(s.d, 0.35, 1e-6);
    EXPECT_NEAR(s.eps_c, c.eps_c, 0.001);
    EXPECT_EQ(s.eps_s, 4.0f);
    EXPECT_TRUE(within(s.As1, c.As1, 0.2));
    if (c.As2 == 0.0) {
      EXPECT_EQ(s.As2, 0.0f);
    } else {
      EXPECT_TRUE(within(s.As2, c.As2, 0.2));
    }
    EXPECT_TRUE(within(s.As_min, c.As_min, 0.1));
  }
  const AustrianSection s = BIEGEB(1.7f, 300.0f, 2, 1.0f, 0.40f, 0.05f, 0.05f, 100.0f);
  EXPECT_NEAR(s.z, 0.3286, 0.0002);
  EXPECT_TRUE(within(s.ratio, 12.32 / 3500.0, 0.2));
}

TEST(AustrianDesign, EdgeCasesOfTheBendingDesign) {
  {
    SCOPED_TRACE("mu exactly mu_0 stays singly reinforced with eps_c close to -2");
    const float M = 0.19444445f * 0.35f * 0.35f * 22500.0f / 1.7f;
    const AustrianSection s = BIEGEB(1.7f, 300.0f, 2, 1.0f, 0.40f, 0.05f, 0.05f, M);
    EXPECT_NEAR(s.eps_c, -2.0, 0.002);
    EXPECT_EQ(s.As2, 0.0f);
  }
  {
    SCOPED_TRACE("M < 0: the tension steel in o7");
    const AustrianSection s = BIEGEB(1.7f, 300.0f, 2, 1.0f, 0.40f, 0.05f, 0.05f, -100.0f);
    EXPECT_EQ(s.As1, 0.0f);
    EXPECT_TRUE(within(s.As2, 12.32, 0.2));
  }
  {
    SCOPED_TRACE("a section too thin for its distance: 3 a2 > h - a2");
    const AustrianSection s = BIEGEB(1.7f, 300.0f, 2, 1.0f, 0.20f, 0.05f, 0.06f, 50.0f);
    EXPECT_EQ(s.d, 1.0e11f);
    EXPECT_EQ(s.ratio, 1.0e11f);
    EXPECT_EQ(s.As1, 1.0e11f);
    EXPECT_EQ(s.As_min, 1.0e11f);
    EXPECT_EQ(s.z, 0.0f);
  }
  // rho_min: the second value from the grade value 226 on.
  EXPECT_EQ(SB7730(42, 225.9f), 1.4f);
  EXPECT_EQ(SB7730(42, 226.0f), 1.9f);
  EXPECT_EQ(SB7730(52, 300.0f), 1.4f);
  EXPECT_EQ(SB7730(33, 300.0f), 10.0f);
  // Every steel code of a switch reaches its stress 10 c at the fixed 4 per mille.
  for (int sw = 1; sw <= 6; ++sw) {
    const int c = steel_code(sw);
    EXPECT_NEAR(SB7770(c, 4.0f, 10.0f * static_cast<float>(c)), 10.0 * c, 0.0002 * 10.0 * c) << c;
  }
  EXPECT_EQ(SB7770(33, 4.0f, 330.0f), 1.0f);
}

TEST(AustrianDesign, Shear) {
  // tau_1 = int(300/100 + 1)/10 = 0.4; tau_0 = 150 / 0.3286 / 1000 = 0.456;
  // q4 = 0.4 17000 / 420 = 16.19, q5 = tau_0 q4 0.5 / tau_1 (2 tau_1 >= tau_0);
  // q3 = (150 - 0.4 0.3286 1000) 17 / (0.3286 420) = 2.286.
  for (const float V : {150.0f, -150.0f}) {
    const AustrianShear q = SCHUBB(300.0f, 2, 1.0f, 0.40f, 0.05f, 0.3286f, V);
    EXPECT_NEAR(q[0], 0.4, 1e-6);
    EXPECT_TRUE(within(q[1], 150.0 / 328.6, 0.01));
    EXPECT_TRUE(within(q[2], (150.0 - 131.44) * 17.0 / (0.3286 * 420.0), 0.1));
    EXPECT_TRUE(within(q[3], 0.4 * 17000.0 / 420.0, 0.01));
    EXPECT_TRUE(within(q[4], 150.0 / 328.6 * q[3] * 0.5 / 0.4, 0.01));
  }
  // Below tau_1 no shear reinforcement; above 10 tau_1 99999.99; beyond
  // 2 tau_1 the minimum is the reference reinforcement.
  EXPECT_EQ(SCHUBB(300.0f, 2, 1.0f, 0.40f, 0.05f, 0.3286f, 100.0f)[2], 0.0f);
  EXPECT_EQ(SCHUBB(300.0f, 2, 1.0f, 0.40f, 0.05f, 0.3286f, 1500.0f)[2], 99999.99f);
  const AustrianShear high = SCHUBB(300.0f, 2, 1.0f, 0.40f, 0.05f, 0.3286f, 300.0f);
  EXPECT_EQ(high[4], high[3]);
  // Too thin, and a shear design without its lever arm: 1.0E11 throughout.
  for (const float q : SCHUBB(300.0f, 2, 1.0f, 0.20f, 0.06f, 0.10f, 100.0f)) EXPECT_EQ(q, 1.0e11f);
  Model model;
  kuvicm.Bmat(1) = 300.0f;
  kuvicm.Ibo(3) = 2;
  kuvikr.Zsec(3) = 0.0f;
  float z = -1.0f;
  for (const float q : OENSCH(3, 0.0f, 10.0f, 100.0f, z, 0.40f, 0.05f, 0.05f)) EXPECT_EQ(q, 1.0e11f);
  EXPECT_EQ(z, 0.0f);
}

// ------------------------------------------------------------ B 4700
// Ibo (3, 3, 3): fcd 15, fctm 2.6, tau_Rd 0.26, fyd 435 N/mm²; h 0.40,
// a = 0.05 (d 0.35); the forces are design values.
void b4700_materials() {
  kuvicm.Ibo(1) = 3;
  kuvicm.Ibo(2) = 3;
  kuvicm.Ibo(3) = 3;
  kuvicm.Ib47(1) = 1;
  kuvicm.Ib47(2) = 1;
  kuvicm.Ib47(3) = 4;
  kuvicm.Ib47(4) = 1;
  kuvicm.Bv47(1) = 90.0f;
  kuvicm.Bv47(2) = 45.0f;
}

TEST(B4700Design, Bending) {
  Model model;
  b4700_materials();
  O47KON(1);
  EXPECT_EQ(kuvikr.Fcw1, 15000.0f);
  EXPECT_EQ(kuvikr.Fcw2, 2600.0f);
  EXPECT_EQ(kuvikr.Fcw3, 260.0f);
  EXPECT_EQ(kuvikr.Fyb, 435000.0f);
  // M 150: the parabola-rectangle block with eps_s 10 per mille,
  // eps_c -1.67: As = 10.40 cm²/m, z 0.332; with N = -300: 6.78.
  const B4700Bending r = O47BIE(1, 0.0f, 150.0f, 0.0f, 0.40f, 0.05f, 0.05f);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(within(r.As2, 10.40, 0.5));
  EXPECT_EQ(r.As1, 0.0f);
  EXPECT_NEAR(r.r3, 10.0, 1e-3);
  EXPECT_TRUE(within(r.r4, 0.332, 0.5));
  EXPECT_TRUE(within(r.r5, 1.67, 0.5));
  // As3: the symmetric area per layer, above layer 1 of the unsymmetric
  // pair (0); in this moderate pure bending the compression layer of the
  // symmetric pair adds nothing, so it is the tension area.
  EXPECT_NEAR(r.As3, r.As2, 0.01);
  EXPECT_TRUE(within(O47BIE(1, -300.0f, 150.0f, 0.0f, 0.40f, 0.05f, 0.05f).As2, 6.78, 0.5));
  // Ib47(2) = 2 reports the symmetric pair.
  kuvicm.Ib47(2) = 2;
  const B4700Bending s = O47BIE(1, 0.0f, 150.0f, 0.0f, 0.40f, 0.05f, 0.05f);
  EXPECT_EQ(s.As1, s.As2);
  EXPECT_EQ(s.As1, r.As3);
  // A failure of the library in the code.
  EXPECT_EQ(O47BIE(1, 0.0f, 150.0f, 0.0f, 0.10f, 0.05f, 0.05f).code, 2);
}

TEST(B4700Design, Shear) {
  Model model;
  b4700_materials();
  O47KON(1);
  O47KON(2);
  EXPECT_EQ(kuvikr.Fys, 435000.0f);
  // VSd 250, Asl 10.40: rho_l 0.297 %, k 1.25, V_Rd1 = 0.26 1.25 (1.2 +
  // 40 0.00297) 350 = 150.0; theta 45: asw = 250 / (0.315 435000) = 18.24
  // cm²/m per m, V_Rd2 = 0.5 15000 0.315 / 2 = 1181, dAsl = 0.5 250 /
  // 435000 = 2.87 cm²/m.
  const B4700Shear r = O47SCH(1, 0.0f, 150.0f, 250.0f, 0.40f, 0.05f, 0.05f, 10.40f, 0.0f);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(within(r.d1, 150.0, 0.3));
  EXPECT_TRUE(within(r.d2, 1181.0, 0.1));
  EXPECT_NEAR(r.theta, 45.0 * 0.017453292, 1e-5);
  EXPECT_TRUE(within(r.d4, 18.24, 0.2));
  EXPECT_TRUE(within(r.d7, 18.24, 0.2));
  EXPECT_TRUE(within(r.d6, 2.87, 0.2));
  EXPECT_TRUE(within(r.d5, 0.16 * 2.6 / 500.0 * 1e4, 0.2));
  // Method 3: cot theta 2.5 (21.8 degrees), asw 7.30 below the minimum
  // 8.32, V_Rd2 814.7.
  kuvicm.Ib47(3) = 3;
  const B4700Shear m3 = O47SCH(1, 0.0f, 150.0f, 250.0f, 0.40f, 0.05f, 0.05f, 10.40f, 0.0f);
  EXPECT_NEAR(m3.theta / 0.017453292, 21.80, 0.01);
  EXPECT_TRUE(within(m3.d4, 7.30, 0.3));
  EXPECT_TRUE(within(m3.d7, 8.32, 0.2));
  EXPECT_TRUE(within(m3.d2, 814.7, 0.1));
  // Without longitudinal steel (M = 0): V_Rd1 = 0.26 1.25 1.2 350 = 136.5;
  // a negative moment takes d from a1 (0.40 - 0.08 = 0.32): k 1.28.
  EXPECT_TRUE(within(O47SCH(1, 0.0f, 0.0f, 250.0f, 0.40f, 0.05f, 0.05f, 0.0f, 0.0f).d1, 136.5, 0.3));
  EXPECT_TRUE(
      within(O47SCH(1, 0.0f, -10.0f, 250.0f, 0.40f, 0.08f, 0.05f, 0.0f, 0.0f).d1, 0.26 * 1.28 * 1.2 * 320.0, 0.3));
  // A stirrup angle outside 45 .. 135 degrees: code 7.
  kuvicm.Bv47(1) = 30.0f;
  EXPECT_EQ(O47SCH(1, 0.0f, 150.0f, 250.0f, 0.40f, 0.05f, 0.05f, 10.40f, 0.0f).code, 7);
}

}  // namespace

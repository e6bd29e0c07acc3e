// The design step kuvi25 as Kuvirk runs it after the earth-pressure step,
// on demo wall 1.20 and its variants (design_fixture.h): the section
// forces of the design sections against hand statics of their free bodies
// and the records of block D against the hand designs.
//
// The earth pressure on the stem (vertical back face 5.0 m from 15.5 to
// 10.5, level sand, phi 30, delta 20, gamma 18): Eah = 62.86, Eav = 22.88
// kN/m at 1.669 m above the foot (the step centres; 5/3 for the continuous
// triangle). Tolerances: 0.2 % on forces, 0.5 % on moments and areas.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/wall/calc/design_fixture.h"
#include "tests/wall/calc/din_hand_design.h"
#include "wall/calc/rc_design_driver.h"
#include "wall/calc/scratch_file.h"

namespace {

using namespace wall;

constexpr double Eah = 62.86, Eav = 22.88;  // kN/m on the stem
constexpr double stem_weight = 0.4 * 5.0 * 25.0;
constexpr double cm2 = 1e-4;

::testing::AssertionResult within(double value, double expected, double percent) {
  if (std::fabs(value - expected) <= std::fabs(expected) * percent / 100.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not within " << percent << " % of " << expected;
}

float real(const ScratchWord& w) { return std::get<float>(w); }
std::int32_t integer(const ScratchWord& w) { return std::get<std::int32_t>(w); }

// Kuvirk with the earth-pressure step and the design step of this build;
// blocks A to D read back.
struct DesignRun : earth_test::WallRun {
  DesignTable d1, d2;
  void run() {
    wall::calculation_steps().kuvi25 = wall::kuvi25;
    Ifehl = wall::Kuvirk();
    if (Ifehl == 1) return;
    const int unit = kuvicm.Unit3;
    int status = 0;
    framework::Openan(unit, status, 8, scratch_file_name, framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    if (kuvicm.Opt(10) == 1) {
      EXPECT_EQ(read_earth_pressure(unit, kuvicm, a), 0);
    }
    EXPECT_EQ(read_resultant(unit, b), 0);
    EXPECT_EQ(read_base_pressure(unit, c), 0);
    if (kuvicm.Nbs > 0) {
      EXPECT_EQ(read_design_table(unit, kuvicm.Ibem, d1), 0);
    }
    if (kuvicm.Nbt > 0) {
      EXPECT_EQ(read_design_table(unit, kuvicm.Ibem, d2), 0);
    }
    platform::records().close(unit);
  }
};

// The stem foot: the free body above y = 10.5 carries the earth pressure
// (at the foot's back edge x 21.4) and the stem's weight (at the section's
// centre 21.2). H = Eah, N = 50 + Eav, M = Eah e - Eav (21.4 - 21.2) with
// e the height of the earth pressure above the foot.
TEST(DesignSectionForces, StemFootWithoutRedistribution) {
  DesignRun r;
  design_test::w20_foot(kuvicm, 3);
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = kuvikr;
  EXPECT_NEAR(c.Sfh(1, 1), 0.40, 1e-5);
  EXPECT_TRUE(within(c.Sfv(1, 1), Eah, 0.2));
  EXPECT_TRUE(within(c.Sfn(1, 1), stem_weight + Eav, 0.2));
  const double M = Eah * 1.669 - Eav * 0.2;
  EXPECT_TRUE(within(M, 100.3, 0.05));
  EXPECT_TRUE(within(c.Sfm(1, 1), M, 0.5));
  // Own Austrian design: record O (k, M, h, d, eps_c, eps_s, ratio, min,
  // As1, As2) and P (k, z, V, h, tau_1, tau_0, ...). The tension steel
  // from equilibrium about the concrete resultant: As = M gamma / (z
  // sigma_s), z = d zeta of the strain state.
  ASSERT_EQ(r.d1.bending.size(), 1u);
  const ScratchRecord& o = r.d1.bending[0];
  EXPECT_EQ(integer(o[0]), 1);
  EXPECT_TRUE(within(real(o[1]), M, 0.5));
  EXPECT_NEAR(real(o[3]), 0.35, 1e-6);
  const double mu = M * 1.7 / (0.35 * 0.35 * 22.5 * 1000.0);
  const double eps_c = -3.154 * std::sqrt(mu) - mu * mu * (19.516 - 17.522 * mu);
  const double zeta = (4.0 - eps_c * (3.0 * eps_c + 16.0) / (4.0 * eps_c + 24.0)) / (4.0 - eps_c);
  EXPECT_NEAR(real(o[4]), eps_c, 0.005);
  EXPECT_TRUE(within(real(o[8]), M * 1.7 / (0.35 * zeta * 420000.0) / cm2, 0.5));
  EXPECT_EQ(real(o[9]), 0.0f);
  ASSERT_EQ(r.d1.shear.size(), 1u);
  const ScratchRecord& p = r.d1.shear[0].record;
  EXPECT_TRUE(within(real(p[1]), 0.35 * zeta, 0.5));
  EXPECT_TRUE(within(real(p[2]), Eah, 0.2));
  EXPECT_TRUE(within(real(p[5]), Eah / (0.35 * zeta * 1000.0), 0.5)) << "tau_0";
}

// DIN 1045 with no figure entered: the design redistributes the earth
// pressure from 1 at the crown to 2 at the top of the heel (10.5). The
// trapezoid keeps H and V; its centroid lies h (2 + 2 1) / (3 (1 + 2)) =
// 20/9 m above the foot: M = Eah 20/9 - Eav 0.2 = 135.1 kNm/m.
TEST(DesignSectionForces, StemFootWithTheRedistributionOfTheDinDesign) {
  DesignRun r;
  design_test::w20_foot(kuvicm, 2);
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = kuvikr;
  const double M = Eah * 20.0 / 9.0 - Eav * 0.2;
  EXPECT_TRUE(within(c.Sfv(1, 1), Eah, 0.2));
  EXPECT_TRUE(within(c.Sfn(1, 1), stem_weight + Eav, 0.2));
  EXPECT_TRUE(within(c.Sfm(1, 1), M, 0.5));
  // Opt(17) reads 2 again; the figure of the section stays in the rows.
  EXPECT_EQ(kuvicm.Opt(17), 2);
  EXPECT_EQ(kuvicm.Nrv, 2);
  EXPECT_EQ(kuvicm.Rva(1), 15.5f);
  EXPECT_EQ(kuvicm.Rvb(2), 2.0f);
  EXPECT_EQ(kuvicm.Rva(2), 10.5f);
  // Record B (k, h, -N, M, As1, As2, eps_s, code) against the hand design
  // of the same forces; S (k, h, M, V, z) and R (r1 .. r8, r5 the range).
  ASSERT_EQ(r.d1.bending.size(), 1u);
  const ScratchRecord& b = r.d1.bending[0];
  EXPECT_NEAR(real(b[1]), 0.40, 1e-5);
  EXPECT_TRUE(within(real(b[2]), -(stem_weight + Eav), 0.2));
  const din_hand::Design hand = din_hand::design(real(b[3]), real(b[2]), 0.40, 0.05, 17500.0, 500000.0);
  EXPECT_EQ(real(b[4]), 0.0f);
  EXPECT_TRUE(within(real(b[5]), hand.As, 0.5));
  EXPECT_EQ(real(b[7]), 0.0f);
  ASSERT_EQ(r.d1.shear.size(), 1u);
  const DesignShear& s = r.d1.shear[0];
  EXPECT_TRUE(within(real(s.record[4]), hand.z, 0.5));
  EXPECT_EQ(integer(s.results[4]), 1) << "tau0 about 0.19 MN/m² < tau011 0.35";
  EXPECT_TRUE(within(real(s.results[5]), Eah / hand.z, 0.5));
}

// B 4700: the stem section with the wall weight factor 1.0 and 1.35 on the
// earth pressure: H = 1.35 Eah, N = 50 + 1.35 Eav, M = 1.35 (Eah 1.669 -
// Eav 0.2).
TEST(DesignSectionForces, StemFootWithThePartialFactorsOfB4700) {
  DesignRun r;
  design_test::w20_foot(kuvicm, 4);
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  const Kuvikr& c = kuvikr;
  EXPECT_TRUE(within(c.Sfv(1, 1), 1.35 * Eah, 0.2));
  EXPECT_TRUE(within(c.Sfn(1, 1), stem_weight + 1.35 * Eav, 0.2));
  EXPECT_TRUE(within(c.Sfm(1, 1), 1.35 * (Eah * 1.669 - Eav * 0.2), 0.5));
  // Record Q: k, code, h, -N, M, ...
  ASSERT_EQ(r.d1.bending.size(), 1u);
  EXPECT_EQ(integer(r.d1.bending[0][1]), 0);
  EXPECT_TRUE(within(real(r.d1.bending[0][3]), -(stem_weight + 1.35 * Eav), 0.2));
}

// The toe of w20-sporn (x0 21.0, 20 strips over 1.0 m): slab 0.5 m at 25,
// soil 0.5 m at 18, base pressure 150 -> 120 kN/m² under the toe:
// V = 12.5 + 9.0 - (120 + 15) = -113.5, M = 10.75 - 60 - 10 = -59.25 (about
// the section, the triangle's centroid 2/3 m from it). The given resultant
// is the whole force on the base, so the soil on the toe is on it.
TEST(DesignSectionForces, ToeByTheStripSummation) {
  struct Case {
    int Ibem;
    double factor;  // B 4700: wall weight, soil and base pressure times 1.35
  };
  for (const Case& k : {Case{2, 1.0}, Case{4, 1.35}}) {
    SCOPED_TRACE(k.Ibem);
    DesignRun r;
    design_test::w20_toe(kuvicm, k.Ibem);
    r.run();
    ASSERT_EQ(r.Ifehl, 0);
    EXPECT_NEAR(r.c.toe.normal, 150.0, 0.2);
    EXPECT_NEAR(r.c.heel.normal, 48.0, 0.2);
    const Kuvikr& c = kuvikr;
    EXPECT_NEAR(c.Sfh(2, 1), 0.5, 1e-5);
    EXPECT_TRUE(within(c.Sfv(2, 1), k.factor * 113.5, 0.2));
    EXPECT_TRUE(within(c.Sfm(2, 1), k.factor * 59.25, 0.2));
    EXPECT_NEAR(c.Sfn(2, 1), 0.0, 1e-3);
    EXPECT_EQ(kuvicm.Nbt, 1) << "as entered";
  }
  // DIN: As = 4.80 cm²/m at z 0.433 m; tau0 = 113.5 / 0.433 = 0.262 MN/m²,
  // range 1.
  DesignRun r;
  design_test::w20_toe(kuvicm, 2);
  r.run();
  ASSERT_EQ(r.d2.bending.size(), 1u);
  const din_hand::Design hand = din_hand::design(59.25, 0.0, 0.50, 0.05, 17500.0, 500000.0);
  EXPECT_TRUE(within(real(r.d2.bending[0][5]), hand.As, 0.5));
  EXPECT_TRUE(within(hand.As / cm2, 4.80, 0.5));
  const DesignShear& s = r.d2.shear[0];
  EXPECT_TRUE(within(real(s.record[4]), 0.433, 0.5));
  EXPECT_EQ(integer(s.results[4]), 1);
  EXPECT_TRUE(within(real(s.results[5]), 262.0, 0.5));
}

// The toe of w18-sporn under the resultant of the earth-pressure run. The
// resultant by hand: the block 3.0 5.0 24 = 360 kN/m at x 21.5, the toe
// 1.0 0.5 24 = 12 at 19.5, the earth pressure on the back face (Coulomb,
// as on 1.18) Eah = 62.86 at 1.66875 m above the base and Eav = 22.88 at
// x 23.0 (20 steps of 0.25 m, step i from the top adding E in proportion
// to (2i - 1) at the depth (i - 1/2) 0.25: 5 - 0.25 sum (2i - 1)(i - 1/2)
// / 400 = 5 - 0.25 5330 / 400);
// V = 394.88, x = (360 21.5 + 12 19.5 + 22.88 23) / V - 1.66875 Eah / V =
// 21.2605, e = 0.2605 behind the middle 21.0 of the base 19 .. 23 (b = 4,
// inside the kern): q = V/b (1 -+ 6e/b) = 60.15 at the toe, 137.29 at the
// heel, 79.43 at the section x0 = 20.0. The toe in front of x0: the
// pressure (60.15 + 79.43)/2 = 69.79 up, its moment 60.15 0.5 + (79.43 -
// 60.15)/2 / 3 = 33.29 about x0; the toe's weight 12 at 0.5 m:
//   Sfv = 69.79 - 12 = 57.79 kN/m, Sfm = 33.29 - 6.0 = 27.29 kNm/m,
// Sfn the base shear T/b (1 -+ 6e/b) over the toe = 11.11 kN/m. The soil
// on the toe (0.5 m at 18 = 9 kN/m at 0.5 m) is not in the resultant and
// so not on the toe (counting it gave 48.79 and 22.79, 16 % short).
// A line load of 20 kN/m at 19.5 stands on the wall and is in the
// resultant: V = 414.88, x = 21.1756, q = 76.40 / 90.06 at the toe and at
// x0, Sfv = 83.23 - 12 - 20 = 51.23, Sfm = 40.48 - 6 - 10 = 24.48. A strip
// load of 10 kN/m² from 19.2 to 19.8 ends before the back edge and is in
// neither (the forces without loads). Tolerances 0.2 % on forces, 0.5 % on
// moments.
TEST(DesignSectionForces, ToeCarriesWhatTheResultantCarries) {
  struct Case {
    const char* name;
    double P;  // the line load at 19.5, kN/m (0: none)
    double q;  // the strip load 19.2 .. 19.8, kN/m² (0: none)
  };
  const double pi = 3.14159265358979;
  const double phi = 30.0 * pi / 180.0, delta = 20.0 * pi / 180.0;
  const double Ka =
      std::pow(std::cos(phi), 2) /
      (std::cos(delta) * std::pow(1.0 + std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta)), 2));
  const double H = 0.5 * 18.0 * 25.0 * Ka * std::cos(delta), Ev = H * std::tan(delta);
  double moment = 0.0, weight = 0.0;
  for (int i = 1; i <= 20; ++i) {
    moment += (2 * i - 1) * (i - 0.5) * 0.25;
    weight += 2 * i - 1;
  }
  const double z = 5.0 - moment / weight;  // the earth pressure's height above the base
  EXPECT_NEAR(z, 1.66875, 1e-9);
  for (const Case& k : {Case{"no loads", 0.0, 0.0}, Case{"line load on the toe", 20.0, 0.0},
                        Case{"strip on the toe", 0.0, 10.0}}) {
    SCOPED_TRACE(k.name);
    DesignRun r;
    design_test::w18_toe(kuvicm, 2);
    if (k.P > 0.0) {
      kuvicm.Opt(3) = 1;
      kuvicm.Nla = 1;
      kuvicm.Laa(1) = 19.5f, kuvicm.Lab(1) = static_cast<float>(k.P), kuvicm.Lak(1) = 2;
    }
    if (k.q > 0.0) {
      kuvicm.Opt(4) = 1;
      kuvicm.Nlb = 1;
      kuvicm.Lbx(1, 1) = 19.2f, kuvicm.Lbx(2, 1) = 19.8f, kuvicm.Lbq(1) = static_cast<float>(k.q);
      kuvicm.Lbk(1) = 2;
    }
    r.run();
    ASSERT_EQ(r.Ifehl, 0);
    const double V = 360.0 + 12.0 + Ev + k.P;
    const double x = (360.0 * 21.5 + 12.0 * 19.5 + Ev * 23.0 + k.P * 19.5) / V - z * H / V;
    EXPECT_TRUE(within(r.b.V, V, 0.2));
    EXPECT_NEAR(r.b.x, x, 0.002);
    const double e = x - 21.0, b = 4.0;
    const double q_toe = V / b * (1.0 - 6.0 * e / b), q_heel = V / b * (1.0 + 6.0 * e / b);
    EXPECT_NEAR(r.c.toe.p1, q_toe, 0.2);
    const double q0 = q_toe + (q_heel - q_toe) / b;  // at x0, 1.0 from the toe
    const double up = (q_toe + q0) / 2.0, up_moment = q_toe * 0.5 + (q0 - q_toe) / 2.0 / 3.0;
    const double t_toe = H / b * (1.0 - 6.0 * e / b), t0 = t_toe + (H / b * (1.0 + 6.0 * e / b) - t_toe) / b;
    const Kuvikr& c = kuvikr;
    EXPECT_NEAR(c.Sfh(2, 1), 0.5, 1e-5);
    EXPECT_TRUE(within(c.Sfv(2, 1), up - 12.0 - k.P, 0.2));
    EXPECT_TRUE(within(c.Sfm(2, 1), up_moment - 6.0 - k.P * 0.5, 0.5));
    EXPECT_TRUE(within(c.Sfn(2, 1), (t_toe + t0) / 2.0, 0.2));
    if (k.P == 0.0) {
      EXPECT_TRUE(within(c.Sfv(2, 1), 57.79, 0.2));
      EXPECT_TRUE(within(c.Sfm(2, 1), 27.29, 0.5));
    } else {
      EXPECT_TRUE(within(c.Sfm(2, 1), 24.48, 0.5));
    }
  }
}

// The toe in both states: soil removed (the resultant of the earth-pressure
// run, the toe without the soil on it) and soil present (that resultant
// with the soil on the toe at its centroid, its base pressure, the toe with
// the soil). The state of the larger moment governs. Earth pressure as
// above: Eah = 62.86 at 1.66875 m, Eav = 22.88 at x 23.0. Base 19 .. 23
// (toe 1.0 m) or 16 .. 23 (toe 4.0 m, more than half the base), x0 = 20.0.
//  short toe, no loads: soil 1.0 0.5 18 = 9 kN/m at 19.5.
//    removed: V 394.88, x 21.2605, e 0.2605 < 0.667, q 60.15 / 79.43 (toe /
//    x0): Sfv 69.79 - 12 = 57.79, Sfm 33.29 - 6 = 27.29, Sfn 11.11;
//    present: V 403.88, x 21.2213, e 0.2213, q 67.46 / 84.22: Sfv 75.84 -
//    21 = 54.84, Sfm 36.52 - 10.5 = 26.02: the removed state stays.
//  hogging toe, line load 250 kN/m at 22.9 on the block (in the resultant,
//    not on the toe): outside the kern, triangle from the heel over 3 (23 -
//    x); removed: V 644.88, x 21.8961, pressure from 19.688, 36.66 at x0:
//    up 0.5 36.66 0.312 = 5.72 at 0.104 m: Sfv 5.72 - 12 = -6.28, Sfm 0.59
//    - 6 = -5.41, Sfn 0.56; present: V 653.88, x 21.8631, from 19.589,
//    46.17 at x0: up 9.48, 1.30 kNm/m: Sfv 9.48 - 21 = -11.52, Sfm 1.30 -
//    10.5 = -9.20, Sfn 0.91: the present state governs (hogging 70 % more).
//  long toe, 4.0 x 0.5 m (48 kN/m at 18.0), line load 200 kN/m at 18.0 on
//    it, soil 4.0 0.5 18 = 36 at 18.0; b = 7.0, kern 1.167, t = 4/7:
//    removed: V 630.88, x 20.0123, e 0.5123, q 50.55 / 95.78: up 292.66,
//    525.03 kNm/m: Sfv 292.66 - 248 = 44.66, Sfm 525.03 - 496 = 29.03,
//    Sfn 29.16; present: V 666.88, x 19.9036, e 0.4036, q 62.31 / 99.98:
//    up 324.57, 598.91: Sfv 324.57 - 284 = 40.57, Sfm 598.91 - 568 =
//    30.91, Sfn 30.59: the present state governs (the soil's pressure gives
//    back 4t - 5t² + 2t³ = 1.026 of its 72 kNm/m).
// Tolerances 0.2 % on forces, 0.5 % on moments.
TEST(DesignSectionForces, ToeDesignedForTheStateOfTheLargerMoment) {
  struct Case {
    const char* name;
    float toe_x;     // the toe's end
    double P, xP;    // a line load of table A (0: none)
    double x;        // the resultant of the earth-pressure run
    double Sfv, Sfm, Sfn;
  };
  for (const Case& k : {Case{"short toe", 19.0f, 0.0, 0.0, 21.2605, 57.791, 27.288, 11.110},
                        Case{"hogging toe", 19.0f, 250.0, 22.9, 21.8961, -11.518, -9.202, 0.9115},
                        Case{"long toe", 16.0f, 200.0, 18.0, 20.0123, 40.570, 30.914, 30.595}}) {
    SCOPED_TRACE(k.name);
    DesignRun r;
    design_test::w18_toe(kuvicm, 2, k.toe_x);
    if (k.P > 0.0) {
      kuvicm.Opt(3) = 1;
      kuvicm.Nla = 1;
      kuvicm.Laa(1) = static_cast<float>(k.xP), kuvicm.Lab(1) = static_cast<float>(k.P), kuvicm.Lak(1) = 2;
    }
    r.run();
    ASSERT_EQ(r.Ifehl, 0);
    const double toe_weight = (20.0 - k.toe_x) * 0.5 * 24.0;
    EXPECT_TRUE(within(r.b.V, 360.0 + toe_weight + 22.88 + k.P, 0.2));
    EXPECT_NEAR(r.b.x, k.x, 0.002);
    const Kuvikr& c = kuvikr;
    EXPECT_TRUE(within(c.Sfv(2, 1), k.Sfv, 0.2));
    EXPECT_TRUE(within(c.Sfm(2, 1), k.Sfm, 0.5));
    EXPECT_TRUE(within(c.Sfn(2, 1), k.Sfn, 0.2));
  }
}

}  // namespace

namespace {

// The base pressure of the main run over [xa, xb]: its vertical and
// horizontal resultant and their moment about (xo, yo), the figure
// linear between its two ends on the horizontal base at y = 10.
struct Pressure {
  double V = 0.0, H = 0.0, M = 0.0;
};
Pressure base_pressure(const BasePressureRecord& p, double xa, double xb, double xo, double yo) {
  Pressure r;
  const int n = 1000;
  const double dx = (xb - xa) / n;
  for (int i = 0; i < n; ++i) {
    const double x = xa + (i + 0.5) * dx;
    const double t = (x - p.toe.x) / (p.heel.x - p.toe.x);
    const double pv = p.toe.p1 + t * (p.heel.p1 - p.toe.p1), ph = p.toe.p2 + t * (p.heel.p2 - p.toe.p2);
    r.V += pv * dx;  // upwards on the wall
    r.H += ph * dx;  // towards the backfill (+x)
    r.M += ((x - xo) * pv - (10.0 - yo) * ph) * dx;
  }
  return r;
}

// w20-basis: the stem foot (free body above 10.5), the heel root (free body
// beyond x 21.4) and the toe root (free body in front of x 21.0) cut the
// central block 21.0 .. 21.4 x 10.0 .. 10.5 out of the slab. The forces of
// each free body act on the block; with the block's weight (0.4 0.5 25 =
// 5 kN/m at its centre O) and the base pressure under it they balance:
// the toe carries what the base pressure's resultant carries, so the soil
// on the toe (1.0 0.5 18 = 9 kN/m, not in the resultant) is not on it
// (counting it left the block with (0, -9) and +6.3 kNm/m about O).
//
// Each free body's forces in x (right) and y (up) and their moment about
// O (counter-clockwise): stem (-Sfv, -Sfn), Sfm + 0.25 Sfv; heel (-Sfn,
// -Sfv), Sfm - 0.2 Sfv; toe (Sfn, Sfv), -Sfm + 0.25 Sfn - 0.2 Sfv (its
// moment about its section counter-clockwise is -Sfm; the base shear under
// it, Sfn at the underside 0.25 below the section's centre, adds 0.25 Sfn,
// which the strip summation leaves out, on the safe side).
TEST(DesignSectionForces, TheSectionsOfTheBaseBalanceTheCentralBlock) {
  for (const int Ibem : {3, 2}) {
    SCOPED_TRACE(Ibem);
    DesignRun r;
    design_test::w20_basis(kuvicm, Ibem);
    r.run();
    ASSERT_EQ(r.Ifehl, 0);
    const Kuvikr& c = kuvikr;
    const double Hs = c.Sfv(1, 1), Ns = c.Sfn(1, 1), Ms = c.Sfm(1, 1);
    const double Nh = c.Sfn(2, 1), Vh = c.Sfv(2, 1), Mh = c.Sfm(2, 1);
    const double Nt = c.Sfn(2, 2), Vt = c.Sfv(2, 2), Mt = c.Sfm(2, 2);
    EXPECT_NEAR(c.Sfh(2, 1), 0.5, 1e-5);
    EXPECT_NEAR(c.Sfh(2, 2), 0.5, 1e-5);
    const Pressure p = base_pressure(r.c, 21.0, 21.4, 21.2, 10.25);
    EXPECT_NEAR(-Hs - Nh + Nt + p.H, 0.0, 0.2);
    EXPECT_NEAR(-Ns - Vh + Vt - 5.0 + p.V, 0.0, 0.3);
    const double moment = (Ms + 0.25 * Hs) + (Mh - 0.2 * Vh) + (-Mt + 0.25 * Nt - 0.2 * Vt) + p.M;
    EXPECT_NEAR(moment, 0.0, 0.5);
    // The toe alone by hand: its weight 12.5 at 0.5 m, the base pressure
    // from the toe (20.0) to the section (21.0) beneath.
    const Pressure toe = base_pressure(r.c, 20.0, 21.0, 21.0, 10.25);
    EXPECT_TRUE(within(Vt, toe.V - 12.5, 0.2));
    EXPECT_TRUE(within(Nt, toe.H, 0.2));
    EXPECT_TRUE(within(Mt, 0.25 * toe.H - toe.M - 12.5 * 0.5, 0.5));
    // Both tables designed: two base sections, the toe last.
    EXPECT_EQ(r.d2.bending.size(), 2u);
    EXPECT_EQ(kuvicm.Nbt, 2);
  }
}

// Without stem sections the first base section sets the automatic figure
// for the earth pressure it hands over (DIN) and takes it back: Opt(17)
// reads as entered, and the heel gets the forces it gets beside a stem
// section.
TEST(DesignSectionForces, BaseSectionsWithoutStemSections) {
  DesignRun with_stem;
  design_test::w20_basis(kuvicm, 2);
  with_stem.run();
  const float heel_M = kuvikr.Sfm(2, 1), heel_N = kuvikr.Sfn(2, 1);
  DesignRun base_only;
  design_test::w20_basis(kuvicm, 2);
  kuvicm.Nbs = 0;
  base_only.run();
  ASSERT_EQ(base_only.Ifehl, 0);
  EXPECT_EQ(kuvicm.Opt(17), 2);
  EXPECT_FLOAT_EQ(kuvikr.Sfm(2, 1), heel_M);
  EXPECT_FLOAT_EQ(kuvikr.Sfn(2, 1), heel_N);
  EXPECT_EQ(base_only.d2.bending.size(), 2u);
}

// The passive resistance in front of the toe (Opt(20) 2): the toe takes
// the passive force Epas of the main run, triangular over the ground's
// height above the toe's underside (ht = 11.0 - 10.0 = 1.0 m, ordinate e =
// 2 Epas / ht at the bottom), over the section's height hs = 0.5 m:
// ((ht - hs) e / ht + e) / 2 hs = 0.75 Epas, with the horizontal base
// pressure under the toe. The stem sections get no passive reduction.
TEST(DesignSectionForces, ToeWithThePassiveResistanceOfTheMainRun) {
  DesignRun r;
  design_test::w20_basis(kuvicm, 3);
  kuvicm.Opt(20) = 2;
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  ASSERT_EQ(kuvikr.Ewst, 2);
  const double Epas = kuvikr.Epas;
  EXPECT_GT(Epas, 1.0);
  const Pressure toe = base_pressure(r.c, 20.0, 21.0, 21.0, 10.25);
  EXPECT_TRUE(within(kuvikr.Sfn(2, 2), toe.H + 0.75 * Epas, 0.2));
  EXPECT_TRUE(within(kuvikr.Sfv(1, 1), Eah, 0.2));
}

// A toe row that is not the last row is designed as a base section; the
// heel row, now last, is not the toe and keeps its forces.
TEST(DesignSectionForces, OnlyTheLastRowCanBeTheToe) {
  DesignRun normal;
  design_test::w20_basis(kuvicm, 3);
  normal.run();
  const float heel_M = kuvikr.Sfm(2, 1), heel_V = kuvikr.Sfv(2, 1), toe_N = kuvikr.Sfn(2, 2);
  DesignRun swapped;
  design_test::w20_basis(kuvicm, 3);
  design_test::base_section(kuvicm, 1, 21.0f, 9, 6);
  design_test::base_section(kuvicm, 2, 21.4f, 2, 5);
  swapped.run();
  ASSERT_EQ(swapped.Ifehl, 0);
  EXPECT_FLOAT_EQ(kuvikr.Sfm(2, 2), heel_M);
  EXPECT_FLOAT_EQ(kuvikr.Sfv(2, 2), heel_V);
  EXPECT_GT(std::fabs(kuvikr.Sfn(2, 1) - toe_N), 10.0f) << "the earth pressure of the rerun, not the strip summation";
}

// A section whose point numbers are 0 (deleted in the wall mask) is not
// designed: no records, no forces; the others are.
TEST(DesignSectionForces, SectionWithoutWallPointsIsSkipped) {
  DesignRun r;
  design_test::w20_foot(kuvicm, 2);
  design_test::stem_section(kuvicm, 2, 12.0f, 0, 0);
  design_test::stem_section(kuvicm, 3, 10.5f, 2, 7);
  r.run();
  ASSERT_EQ(r.Ifehl, 0);
  ASSERT_EQ(r.d1.bending.size(), 2u);
  EXPECT_EQ(integer(r.d1.bending[0][0]), 1);
  EXPECT_EQ(integer(r.d1.bending[1][0]), 3);
  EXPECT_EQ(kuvikr.Sfh(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(kuvikr.Sfm(1, 3), kuvikr.Sfm(1, 1));
}

// ------------------------------------------------------------ MAQUER, ERDUMV
// The polygon of 1.20 with a heel section at x 22.4: points 1 (21.4,
// 15.5), 2 (21.4, 10.5), 3 (22.4, 10.5), 4 (23.4, 10.5), 5 (23.4, 10.0)
// heel corner, 6 (22.4, 10.0), 7 (20.0, 10.0) toe, 8 (20.0, 10.5),
// 9 (21.0, 10.5), 10 (21.0, 15.5); its second copy as the earth-pressure
// step takes it.
void heel_polygon() {
  Kuvicm& m = kuvicm;
  earth_test::demo_120(m);
  const float pts[10][2] = {{21.4f, 15.5f}, {21.4f, 10.5f}, {22.4f, 10.5f}, {23.4f, 10.5f}, {23.4f, 10.0f},
                            {22.4f, 10.0f}, {20.0f, 10.0f}, {20.0f, 10.5f}, {21.0f, 10.5f}, {21.0f, 15.5f}};
  m.Nwp = 10;
  for (int i = 1; i <= 10; ++i) m.Xw(i) = pts[i - 1][0], m.Yw(i) = pts[i - 1][1];
  m.Iwp1 = 5;
  m.Iwp2 = 7;
  Kuvikr& c = kuvikr;
  c.copy_Nwp = m.Nwp;
  c.copy_Iwp1 = m.Iwp1;
  c.copy_Iwp2 = m.Iwp2;
  for (int i = 1; i <= m.Nwp; ++i) c.copy_Xw(i) = m.Xw(i), c.copy_Yw(i) = m.Yw(i);
}

TEST(DesignPolygon, CutAtABaseSection) {
  calc_test::CalcFolder f;
  heel_polygon();
  Kuvicm& m = kuvicm;
  struct Case {
    const char* name;
    float x;
    int upper, lower;
    std::vector<std::pair<float, float>> points;  // the cut polygon
    int Iwp1, Iwp2;
  };
  const std::vector<std::pair<float, float>> whole = {{21.4f, 15.5f}, {21.4f, 10.5f}, {22.4f, 10.5f}, {23.4f, 10.5f},
                                                      {23.4f, 10.0f}, {22.4f, 10.0f}, {20.0f, 10.0f}, {20.0f, 10.5f},
                                                      {21.0f, 10.5f}, {21.0f, 15.5f}};
  const Case cases[] = {
      // Point 1 on the terrain above the section, the points from 3 on;
      // the base ends at the point after the old toe nearest in x to 22.4
      // (21.0, the first of the two).
      {"mid-heel at 22.4",
       22.4f,
       3,
       6,
       {{22.4f, 15.5f},
        {22.4f, 10.5f},
        {23.4f, 10.5f},
        {23.4f, 10.0f},
        {22.4f, 10.0f},
        {20.0f, 10.0f},
        {20.0f, 10.5f},
        {21.0f, 10.5f},
        {21.0f, 15.5f}},
       5,
       8},
      // Point 2 of the back face lies beyond 21.0: no cut, the base ends at
      // the heel corner still (6 does not come earlier).
      {"toe root at 21.0 (a point before it beyond)", 21.0f, 9, 6, whole, 5, 7},
      // No cut, and the lower point comes before the heel corner.
      {"lower point 3", 21.0f, 9, 3, whole, 3, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    design_test::base_section(m, 1, k.x, k.upper, k.lower);
    kuvikr.Ksec = 1;
    MAQUER(2);
    ASSERT_EQ(m.Nwp, static_cast<int>(k.points.size()));
    for (int i = 1; i <= m.Nwp; ++i) {
      EXPECT_EQ(m.Xw(i), k.points[static_cast<std::size_t>(i - 1)].first) << i;
      EXPECT_EQ(m.Yw(i), k.points[static_cast<std::size_t>(i - 1)].second) << i;
    }
    EXPECT_EQ(m.Iwp1, k.Iwp1);
    EXPECT_EQ(m.Iwp2, k.Iwp2);
    // The cut polygon is the rerun's polygon as read too (the water walk
    // of the section takes it).
    EXPECT_EQ(m.Nwp0, m.Nwp);
    EXPECT_EQ(m.Xw0(1), m.Xw(1));
    // Mode 4: the polygon as read again, with its own base.
    MAQUER(4);
    EXPECT_EQ(m.Nwp, 10);
    EXPECT_EQ(m.Iwp1, 5);
    EXPECT_EQ(m.Iwp2, 7);
    EXPECT_EQ(m.Xw0(1), 21.4f);
  }
  // Mode 1: the stem section ends the back face and the base.
  design_test::stem_section(m, 1, 12.0f, 2, 9);
  MAQUER(1);
  EXPECT_EQ(m.Iwp1, 2);
  EXPECT_EQ(m.Iwp2, 9);
  EXPECT_EQ(m.Iwp10, 5);
  EXPECT_EQ(m.Nwp, 10);
}

TEST(DesignPolygon, AutomaticRedistributionFigure) {
  calc_test::CalcFolder f;
  struct Case {
    const char* name;
    int Ibem, Opt17, permit, mode;
    float level;  // stem section level (mode 1)
    bool figure;
    float lower;  // Rva(2) of the figure
  };
  const Case cases[] = {
      {"stem at the heel top, DIN", 2, 2, 1, 1, 10.5f, true, 10.5f},
      {"stem above the heel top: the figure down to the heel", 2, 2, 1, 1, 12.0f, true, 10.5f},
      {"stem below the heel top: no flat segment above it", 2, 2, 1, 1, 10.4f, false, 0.0f},
      {"own Austrian design", 3, 2, 1, 1, 10.5f, false, 0.0f},
      {"a figure entered", 2, 1, 1, 1, 10.5f, false, 0.0f},
      {"the main run forbids it", 2, 2, 0, 1, 10.5f, false, 0.0f},
      {"base section: down to its upper point 3", 2, 2, 1, 3, 0.0f, true, 10.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    heel_polygon();
    Kuvicm& m = kuvicm;
    m.Ibem = k.Ibem;
    m.Opt(17) = k.Opt17;
    m.Nrv = 3;  // an entered figure
    m.Rva(1) = 15.5f, m.Rvb(1) = 1.0f, m.Rva(2) = 13.0f, m.Rvb(2) = 1.5f, m.Rva(3) = 10.5f, m.Rvb(3) = 1.0f;
    kuvikr.redistribution_permit = k.permit;
    kuvikr.Ksec = 1;
    design_test::stem_section(m, 1, k.level, 2, 9);
    design_test::base_section(m, 1, 22.4f, 3, 6);
    ERDUMV(k.mode);
    if (k.figure) {
      EXPECT_EQ(m.Opt(17), 1);
      EXPECT_EQ(m.Nrv, 2);
      EXPECT_EQ(m.Rva(1), 15.5f);
      EXPECT_EQ(m.Rvb(1), 1.0f);
      EXPECT_EQ(m.Rva(2), k.lower);
      EXPECT_EQ(m.Rvb(2), 2.0f);
    } else {
      EXPECT_EQ(m.Opt(17), k.Opt17);
      EXPECT_EQ(m.Nrv, 3);
    }
    ERDUMV(4);
    EXPECT_EQ(m.Opt(17), k.Opt17);
    if (k.Opt17 == 1) {
      EXPECT_EQ(m.Nrv, 3);
      EXPECT_EQ(m.Rva(2), 13.0f);
      EXPECT_EQ(m.Rvb(2), 1.5f);
    }
  }
}

}  // namespace

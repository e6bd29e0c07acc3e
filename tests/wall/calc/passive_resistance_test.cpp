// The passive resistance in front of the wall against hand values, on demo
// wall 1.18 and its variants: toe at (20, 10), the ground in front at
// y = 11, sand phi 30, gamma 18 (buoyant 10), c 0.
//
// Rankine on level ground: the sliding line rises from the toe at
// theta = 45 - phi/2 = 30 degrees and meets the ground at
// x = 20 - 1 / tan 30 = 18.268; Kp = tan²(45 + phi/2) = 3.0;
// E = Kp 1/2 gamma h² = 27.0 kN/m for h = 1 m. With Opt(20) = 2 a slice
// gives tan(phi + theta) W = tan 60 W and the sum of the weights is exact
// with 20 slices (the weight is linear in x), so E is Rankine's. The force
// of the soil's own weight acts at a third of the passive height above the
// toe (10.333), a uniform part (load, free water, cohesion, the layers
// above) at half of it.
//
// Tolerances: 0.5 % on forces (single-precision sums of 20 slices; the
// kink of a layered line inside one slice), 5 mm on levels and points.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/system/codepage.h"
#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/passive_resistance.h"

namespace {

using namespace wall;
using earth_test::EarthFolder;
using earth_test::WallRun;

constexpr double pi = 3.14159265358979;
constexpr double level_tol = 0.005;
const double tan30 = std::tan(pi / 6), tan60 = std::tan(pi / 3);

::testing::AssertionResult within(double value, double expected, double percent) {
  if (std::fabs(value - expected) <= std::fabs(expected) * percent / 100.0 + 1e-6)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not within " << percent << " % of " << expected;
}

// Boundary line 1 of the demo walls moved to y, and a second layer below it
// down to line 2 at y = 0 with the friction angle phi2 (degrees).
void split_layer(Kuvicm& m, float y, float phi2) {
  m.Nsch = 2;
  for (int k = 1; k <= 7; ++k) m.Kennw(2, k) = m.Kennw(1, k);
  m.Kennw(2, 4) = phi2;
  m.Nlp(2) = 2;
  m.Xl(2, 1) = 0.0f, m.Yl(2, 1) = 0.0f;
  m.Xl(2, 2) = 50.0f, m.Yl(2, 2) = 0.0f;
  m.Yl(1, 1) = m.Yl(1, 2) = y;
}

void groundwater(Kuvicm& m, float front, float back, int Opt2) {
  m.Opt(1) = 1;
  m.Opt(2) = Opt2;
  m.Ngw = m.Ngw2 = 4;
  const float gw[4][2] = {{0.0f, front}, {20.0f, front}, {23.0f, back}, {50.0f, back}};
  for (int i = 1; i <= 4; ++i) m.Xgw(i) = gw[i - 1][0], m.Ygw(i) = gw[i - 1][1];
}

// The group alone after the preparation of the earth-pressure step, in the
// earth-pressure run (kuvi.tmp open): its record A4 and the error texts.
struct PassiveRun : EarthFolder {
  std::vector<Word> A4;
  void go() {
    prepare_earth_pressure();
    Sa8000();
    const auto records = scratch_records();
    if (!records.empty()) A4 = records.back();
  }
};

TEST(PassiveResistance, HandValuesOfTheSlices) {
  struct Case {
    const char* what;
    void (*change)(Kuvicm&);
    double E;     // kN/m, before the factor Bv8
    double Zpas;  // m
    int Npas;
    double x_end;  // where the sliding line meets the ground
    double z_tol = level_tol;
  };
  const double z3 = 10.0 + 1.0 / 3.0;
  // Two layers, phi 30 over phi 35 (Kp2 = tan² 62.5 = 3.690) from y = 10.5:
  // the line at 27.5 degrees to (19.040, 10.5), then at 30 degrees;
  // E = Kp1 1/2 18 0.5² + Kp2 (18 0.5 0.5 + 1/2 18 0.5²) = 6.75 + 24.909;
  // the own weight of each layer at a third of its 0.5 m, the upper layer's
  // weight on the lower at half of it. The slices are 0.0913 m wide and the
  // one holding the kink (19.00 to 19.09) counts wholly for the lower layer
  // although half of it lies in the upper: up to w/2 0.5 18 tan 62.5 = 0.79
  // kN/m placed at 10.25 instead of about 10.67, 0.79 0.42 / 31.66 = 0.010 m
  // on the level. Tolerance 0.015 m there.
  const double Kp2 = std::pow(std::tan(62.5 * pi / 180.0), 2);
  const double E_layered = 6.75 + Kp2 * 6.75;
  const double Z_layered = (6.75 * (10.5 + 0.5 / 3) + Kp2 * 2.25 * (10.0 + 0.5 / 3) + Kp2 * 4.5 * 10.25) / E_layered;
  const double x_layered = 20.0 - 0.5 / std::tan(27.5 * pi / 180.0) - 0.5 / tan30;
  const Case cases[] = {
      {"1.18, slices on the sliding line", [](Kuvicm&) {}, 27.0, z3, 2, 20.0 - 1.0 / tan30},
      // theta = phi; T = (1 - sin phi) tan phi W, W = 1/2 18 1 cot 30 = 15.59.
      {"the line at phi, Opt(20) = 3", [](Kuvicm& m) { m.Opt(20) = 3; }, 0.5 * tan30 * 9.0 / tan30, z3, 2,
       20.0 - 1.0 / tan30},
      // c cos 30 w per slice: 1.5 c per metre of height, at half of it (the
      // wedge equilibrium would give 2 c sqrt(Kp) = 34.6: safe side).
      {"cohesion 10 kN/m²", [](Kuvicm& m) { m.Kennw(1, 3) = 10.0f; }, 27.0 + 15.0,
       (27.0 * z3 + 15.0 * 10.5) / 42.0, 2, 20.0 - 1.0 / tan30},
      {"cohesion left out with Opt(20) = 3",
       [](Kuvicm& m) {
         m.Opt(20) = 3;
         m.Kennw(1, 3) = 10.0f;
       },
       4.5, z3, 2, 20.0 - 1.0 / tan30},
      // The same soil split at y = 10.5 gives the same force and level.
      {"one soil in two layers", [](Kuvicm& m) { split_layer(m, 10.5f, 30.0f); }, 27.0, z3, 3, 20.0 - 1.0 / tan30},
      {"two layers, phi 35 below", [](Kuvicm& m) { split_layer(m, 10.5f, 35.0f); }, E_layered, Z_layered, 3,
       x_layered, 0.015},
      // Groundwater in front at 10.5: (gamma' + 10) below it less the pore
      // water, E = Kp (1/2 18 0.5² + 18 0.5 0.5 + 1/2 10 0.5²) = 24.0; the
      // weight's level at a third of the layer's height.
      {"groundwater in front at 10.5 (1.19)", [](Kuvicm& m) { groundwater(m, 10.5f, 13.0f, 1); }, 24.0, z3, 2,
       20.0 - 1.0 / tan30},
      // Water 0.5 m above the ground, Opt(2) = 1: the free water's weight
      // makes the effective stress gamma' z: E = Kp 1/2 10 1² = 15.0 at a
      // third of the height (the free water and the pore water above the
      // ground cancel).
      {"free water above the ground in front", [](Kuvicm& m) { groundwater(m, 11.5f, 13.0f, 1); }, 15.0, z3, 2,
       20.0 - 1.0 / tan30},
      // A line load of 10 kN/m on the wedge: tan 60 x 10 at half the height.
      {"line load on the wedge",
       [](Kuvicm& m) {
         m.Opt(3) = 1;
         m.Nla = 1;
         m.Laa(1) = 19.0f, m.Lab(1) = 10.0f, m.Lak(1) = 2;
       },
       27.0 + 10.0 * tan60, (27.0 * z3 + 10.0 * tan60 * 10.5) / (27.0 + 10.0 * tan60), 2, 20.0 - 1.0 / tan30},
      // A strip of 10 kN/m² from x = 19 under the wall: 1 m of it on the wedge.
      {"strip load over the wedge's end",
       [](Kuvicm& m) {
         m.Opt(4) = 1;
         m.Nlb = 1;
         m.Lbx(1, 1) = 19.0f, m.Lbx(2, 1) = 25.0f, m.Lbq(1) = 10.0f, m.Lbk(1) = 2;
       },
       27.0 + 10.0 * tan60, (27.0 * z3 + 10.0 * tan60 * 10.5) / (27.0 + 10.0 * tan60), 2, 20.0 - 1.0 / tan30},
      {"line load beyond the wedge",
       [](Kuvicm& m) {
         m.Opt(3) = 1;
         m.Nla = 1;
         m.Laa(1) = 10.0f, m.Lab(1) = 10.0f, m.Lak(1) = 2;
       },
       27.0, z3, 2, 20.0 - 1.0 / tan30},
      // Twenty vertices of the level ground over the wedge kink nothing:
      // 22 points of the line, the force unchanged.
      {"twenty vertices of the ground over the wedge",
       [](Kuvicm& m) {
         earth_test::terrain(m, {{0.0f, 11.0f}});
         for (int k = 0; k < 20; ++k) {
           ++m.Nlp(0);
           m.Xl(0, m.Nlp(0)) = 18.3f + 0.08f * static_cast<float>(k);
           m.Yl(0, m.Nlp(0)) = 11.0f;
         }
         for (const auto& [x, y] : {std::pair{20.0f, 11.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}}) {
           ++m.Nlp(0);
           m.Xl(0, m.Nlp(0)) = x;
           m.Yl(0, m.Nlp(0)) = y;
         }
       },
       27.0, z3, 22, 20.0 - 1.0 / tan30},
      // The ground 0.05 m below the wall's head: the force grows with the
      // height, E = 3 1/2 18 4.95² = 661.6, at 10 + 4.95 / 3. (A height of
      // the sliding line taken from its distance to wall point 1 would lie
      // at the head there and stop the calculation.)
      {"ground in front near the wall's head",
       [](Kuvicm& m) { earth_test::terrain(m, {{0.0f, 14.95f}, {20.0f, 14.95f}, {23.0f, 15.0f}, {50.0f, 15.0f}}); },
       1.5 * 18.0 * 4.95 * 4.95, 10.0 + 4.95 / 3.0, 2, 20.0 - 4.95 / tan30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PassiveRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Opt(20) = 2;
    k.change(kuvicm);
    r.go();
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(kuvikr.Ewst, 2);
    EXPECT_EQ(kuvikr.Npas, k.Npas);
    EXPECT_FLOAT_EQ(kuvikr.Xpas(1), 20.0f);
    EXPECT_FLOAT_EQ(kuvikr.Ypas(1), 10.0f);
    EXPECT_NEAR(kuvikr.Xpas(kuvikr.Npas), k.x_end, level_tol);
    EXPECT_TRUE(within(kuvikr.Epas, k.E, 0.5)) << "Bv8 1.0";
    EXPECT_NEAR(kuvikr.Zpas, k.Zpas, k.z_tol);
    // Record A4: toe x, level, the force before the factor.
    ASSERT_EQ(r.A4.size(), 3u);
    EXPECT_EQ(r.A4[0].r, 20.0f);
    EXPECT_NEAR(r.A4[1].r, k.Zpas, k.z_tol);
    EXPECT_TRUE(within(r.A4[2].r, k.E, 0.5));
  }
}

// The free water counts only while the groundwater line meets the wall:
// without it the buoyant soil under 0.5 m of water weighs (gamma' (11 - h)
// - 10 0.5) per metre, which sums to 0 over the wedge.
TEST(PassiveResistance, FreeWaterOnlyWhenTheGroundwaterMeetsTheWall) {
  PassiveRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(20) = 2;
  groundwater(kuvicm, 11.5f, 13.0f, 2);
  r.go();
  ASSERT_EQ(kuvikr.Ewst, 2);
  EXPECT_NEAR(r.A4[2].r, 0.0, 0.05);
}

// A line load exactly on the border of two slices counts for the slice on
// the right only (and so once).
TEST(PassiveResistance, LineLoadOnASliceBorder) {
  PassiveRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(20) = 2;
  r.go();
  PassiveSlices s;
  ASSERT_TRUE(passive_slices_of_wedge(s));
  kuvicm.Opt(3) = 1;
  kuvicm.Nla = 1;
  kuvicm.Laa(1) = s.k[11].x - s.w / 2.0f;
  kuvicm.Lab(1) = 10.0f;
  ASSERT_TRUE(passive_slices_of_wedge(s));
  EXPECT_EQ(s.k[10].Q, 0.0f);
  EXPECT_EQ(s.k[11].Q, 10.0f);
  double Q = 0.0;
  for (int k = 1; k <= passive_slices; ++k) Q += s.k[static_cast<std::size_t>(k)].Q;
  EXPECT_EQ(Q, 10.0);
}

// Cases without a passive force: no message unless the line leaves the
// ground; the record holds the toe's x and two zeros.
TEST(PassiveResistance, NoPassiveForce) {
  struct Case {
    const char* what;
    void (*change)(Kuvicm&);
    int Ewst;
    std::vector<std::string> errors;
    std::string note;
  };
  const std::vector<std::string> leaves = {"Erdwiderstand: die Gleitlinie verläßt das Gelände vor der Wand.",
                                           "Die Berechnung wird ohne Erdwiderstand fortgesetzt."};
  const Case cases[] = {
      {"toe on the ground",
       [](Kuvicm& m) { earth_test::terrain(m, {{0.0f, 10.0f}, {20.0f, 10.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}}); },
       0, {}, ""},
      {"friction above 60 degrees at the toe", [](Kuvicm& m) { m.Kennw(1, 4) = 61.0f; }, 0, {}, ""},
      // The ground in front begins at x = 19, the line meets its level at
      // 18.268.
      {"the line leaves the ground's x range",
       [](Kuvicm& m) { earth_test::terrain(m, {{19.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}}); },
       1, leaves, ""},
      // 21 vertices of the level ground over the wedge: a line of 23 points,
      // treated as one that leaves the ground (no passive force: safe side).
      {"a line of more than 22 points",
       [](Kuvicm& m) {
         earth_test::terrain(m, {{0.0f, 11.0f}});
         for (int k = 0; k < 21; ++k) {
           ++m.Nlp(0);
           m.Xl(0, m.Nlp(0)) = 18.3f + 0.08f * static_cast<float>(k);
           m.Yl(0, m.Nlp(0)) = 11.0f;
         }
         for (const auto& [x, y] : {std::pair{20.0f, 11.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}}) {
           ++m.Nlp(0);
           m.Xl(0, m.Nlp(0)) = x;
           m.Yl(0, m.Nlp(0)) = y;
         }
       },
       1, leaves, ""},
      // A wall buried under the ground: no crossing of its front face with
      // the ground, nothing in front to push up.
      {"a buried wall",
       [](Kuvicm& m) { earth_test::terrain(m, {{0.0f, 16.0f}, {50.0f, 16.0f}}); }, 0, {},
       "Erdwiderstand: die Wandvorderseite schneidet das Gelände nicht."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PassiveRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Opt(20) = 2;
    kuvicm.Bi4 = 1;
    k.change(kuvicm);
    r.go();
    EXPECT_EQ(kuvicm.Ifehl, 0) << "the calculation goes on";
    EXPECT_EQ(kuvikr.Ewst, k.Ewst);
    EXPECT_EQ(kuvikr.Epas, 0.0f);
    EXPECT_EQ(r.errors, k.errors);
    EXPECT_EQ(kuvicm.Bi4, k.Ewst == 1 ? 0 : 1) << "the step windows no longer wait after 610, 611";
    ASSERT_EQ(r.A4.size(), 3u);
    EXPECT_EQ(r.A4[0].r, 20.0f);
    EXPECT_EQ(r.A4[1].i, 0);
    EXPECT_EQ(r.A4[2].i, 0);
    if (k.note.empty()) {
      EXPECT_TRUE(calculation_notes().empty());
    } else {
      ASSERT_EQ(calculation_notes().size(), 1u);
      EXPECT_EQ(platform::oem_to_utf8(calculation_notes()[0]), k.note);
    }
    // Sa8450 leaves the sums alone.
    kuvikr.Sumh = 50.0f, kuvikr.Sumhy = 600.0f;
    Sa8450();
    EXPECT_EQ(kuvikr.Sumh, 50.0f);
    EXPECT_EQ(kuvikr.Sumhy, 600.0f);
  }
}

// A layer without friction (the sliding-angle formula needs cot phi): its
// line at 45 degrees, the limit on level ground, and a listing line; with
// Kp = 1 the force is 1/2 18 1² = 9.0.
TEST(PassiveResistance, FrictionlessLayerAt45Degrees) {
  PassiveRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(20) = 2;
  kuvicm.Kennw(1, 4) = 0.0f;
  r.go();
  ASSERT_EQ(kuvikr.Ewst, 2);
  EXPECT_NEAR(kuvikr.Xpas(2), 19.0, level_tol);
  EXPECT_TRUE(within(kuvikr.Epas, 9.0, 0.5));
  ASSERT_EQ(calculation_notes().size(), 1u);
  EXPECT_EQ(platform::oem_to_utf8(calculation_notes()[0]),
            "Erdwiderstand: Schicht 1 ohne Reibung, Gleitlinie dort unter 45 Grad.");
}

TEST(PassiveResistance, SlidingAngleOfRankineAndItsLimits) {
  kuvikr.Pi = 3.1415925f;
  for (const double phi_deg : {10.0, 20.0, 30.0, 40.0}) {
    const double phi = phi_deg * pi / 180.0;
    EXPECT_NEAR(passive_sliding_angle(phi, 0.0, 2), pi / 4 - phi / 2, 1e-9) << phi_deg;
    EXPECT_EQ(passive_sliding_angle(phi, 0.0, 3), phi) << phi_deg;
  }
  // The boundary's inclination is limited to phi: beta = -phi gives
  // t = 0, theta = -phi (turned to 0.0001 by the caller).
  const double phi = 30.0 * pi / 180.0;
  EXPECT_NEAR(passive_sliding_angle(phi, -1.0, 2), -phi, 1e-9);
  EXPECT_NEAR(passive_sliding_angle(phi, 1.0, 2), passive_sliding_angle(phi, phi, 2), 1e-12);
  EXPECT_NEAR(passive_sliding_angle(0.0, 0.3, 2), 3.1415925 / 4, 1e-7);
}

TEST(PassiveResistance, NoBoundaryLineBelowTheToeStopsTheCalculation) {
  PassiveRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(20) = 2;
  kuvicm.Yl(1, 1) = kuvicm.Yl(1, 2) = 10.5f;  // the toe at 10 below the deepest line
  r.go();
  EXPECT_EQ(kuvicm.Ifehl, 1);
  EXPECT_EQ(r.errors, std::vector<std::string>{"Erdwiderstand: keine Grenzlinie unter dem Wandfuß."});
  EXPECT_TRUE(r.A4.empty()) << "no record";
}

// Through Kuvirk: the factor Bv8 scales the force taken out of the
// resultant on the base, not the record; the sections whose step lies at
// or below the force's level (the last step, at 10.125) lose it, the step
// above (10.375) keeps its H. Hand values of 1.18: Eah = 62.86 at
// 11.669, Eav = 22.88 at x = 23, V = 360 + Eav; the passive force 27.0 at
// 10.333; the resultant meets the base at x0 - (y0 - 10) H / V with
// x0 = (360 21.5 + 23 Eav) / V, y0 = (11.669 Eah - 10.333 Bv8 27) / H.
TEST(PassiveResistance, ResultantOfDemo118WithItsFactor) {
  double H_no_passive[2] = {0.0, 0.0};
  {
    WallRun r;
    earth_test::demo_118(kuvicm);
    r.go();
    ASSERT_EQ(r.Ifehl, 0);
    // Opt(20) = 1: the record of no passive resistance, the resultant of
    // the earth pressure and the weight alone.
    EXPECT_EQ(r.a.passive, PassiveRecord{});
    EXPECT_EQ(kuvikr.Ewst, 0);
    EXPECT_TRUE(within(r.b.H, 62.86, 0.5));
    const auto& s = r.a.steps;
    H_no_passive[0] = s[s.size() - 2].H;
    H_no_passive[1] = s.back().H;
  }
  const double Eah = 62.86, Eav = 22.88, V = 360.0 + Eav;
  for (const double Bv8 : {1.0, 0.5}) {
    SCOPED_TRACE(Bv8);
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Opt(20) = 2;
    kuvicm.Bv8 = static_cast<float>(Bv8);
    r.go();
    ASSERT_EQ(r.Ifehl, 0);
    EXPECT_TRUE(within(r.a.passive.force, 27.0, 0.5)) << "A4 before the factor";
    EXPECT_NEAR(r.a.passive.level, 10.333, level_tol);
    const double Ep = Bv8 * 27.0;
    const double H = Eah - Ep;
    EXPECT_TRUE(within(r.b.H, H, 0.5));
    EXPECT_TRUE(within(r.b.V, V, 0.5));
    const double x0 = (360.0 * 21.5 + 23.0 * Eav) / V, y0 = (11.669 * Eah - 10.333 * Ep) / H;
    EXPECT_NEAR(r.b.x, x0 - (y0 - 10.0) * H / V, 0.003);
    const auto& s = r.a.steps;
    ASSERT_EQ(s.size(), 20u);
    EXPECT_NEAR(s[s.size() - 2].y, 10.375, 1e-4);
    EXPECT_NEAR(s[s.size() - 2].H, H_no_passive[0], 0.01) << "above the level of the force";
    EXPECT_NEAR(s.back().H, H_no_passive[1] - Ep, 0.05) << "at and below it";
  }
}

}  // namespace

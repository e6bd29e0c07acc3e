// One slip circle: its validity against the terrain and the lowest line,
// its slices and its safety factor by the simplified Bishop method, against
// closed forms and hand iterations on the model gleitkreis.
//
// Gleitkreis: the centre (20, 20) and the thin wall weighing as the soil
// give a sliding body symmetric to the centre, so the soil's moment about
// the centre vanishes and only the strip load drives. The hand values of
// the 25 slices come from an independent iteration of the simplified Bishop
// method on the same slices (x_j = 13.754 - b/2 + j b, b = 12.4916/25,
// W_j = 18 (15 - y_base) b, V_j = q times the loaded part of the slice);
// their driving moment is 973.69 kNm/m for q = 50.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/wall/calc/slip_fixture.h"

namespace {

using namespace slip_test;

// 1. The governing circle and its factor against the closed form (phi = 0)
//    and the hand iteration.
TEST(SlipCircle, GleitkreisAgainstTheClosedFormAndTheHandIteration) {
  struct Case {
    float c, phi, q;
    double F;          // reference
    double tolerance;  // relative
    const char* why;
  };
  // phi = 0: F = c R L / (q a²/2) with the arc L = 2 R asin(a/R) =
  // 14.333 m, a = 6.2458: 20 8.0006 14.333 / (50 6.2458²/2) = 2.352; the 25
  // slices give 2.354 (the load's moment summed slice by slice), within
  // 0.3 %. phi = 20: the hand iteration on the same slices gives 2.353
  // (20000 slices: 2.349), within 0.1 %.
  const Case cases[] = {
      {20.0f, 0.0f, 50.0f, 2.352, 0.003, "c = 20, phi = 0, closed form"},
      {20.0f, 0.0f, 50.0f, 2.354, 0.0005, "c = 20, phi = 0, the 25 slices by hand"},
      {10.0f, 20.0f, 100.0f, 2.353, 0.001, "c = 10, phi = 20, the 25 slices by hand"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    SlipRun run;
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, k.c, k.phi, k.q);
    use(*m);
    run.go();
    ASSERT_EQ(run.Ifehl, 0) << (run.errors.empty() ? "" : run.errors.front());
    const wall::SlipCircles& F = run.F;
    // The grid of Bi1 = Bi2 = 0 has two columns and two rows of one centre.
    ASSERT_EQ(F.search.size(), 4u);
    EXPECT_EQ(F.governing.kind, 6);
    EXPECT_EQ(F.governing.Xm, 20.0f);
    EXPECT_EQ(F.governing.Ym, 20.0f);
    EXPECT_NEAR(F.governing.Rk, R_gleitkreis, 1e-4);
    EXPECT_NEAR(F.ends.x_left, 20.0 - a_gleitkreis, 0.001);
    EXPECT_NEAR(F.ends.x_right, 20.0 + a_gleitkreis, 0.001);
    EXPECT_NEAR(F.ends.x_left, 13.754, 0.001);
    // 25 slices of 12.4916 / 25 = 0.4997 m (w/10 > Bv2 = 0.5).
    ASSERT_EQ(F.final_pass.slices.size(), 25u);
    EXPECT_NEAR(F.final_pass.Blm, 2.0 * a_gleitkreis / 25.0, 1e-5);
    EXPECT_NEAR(F.final_pass.Fk, k.F, k.tolerance * k.F);
    EXPECT_NEAR(F.governing.Fk, k.F, k.tolerance * k.F);
    // The first slice: centre 13.754 + b/2, its base on the circle.
    const wall::SliceRecord& s = F.final_pass.slices.front();
    const double b = 2.0 * a_gleitkreis / 25.0, x = 20.0 - a_gleitkreis + b / 2.0;
    const double y = 20.0 - std::sqrt(R_gleitkreis * R_gleitkreis - (x - 20.0) * (x - 20.0));
    EXPECT_NEAR(s.Xs, x, 1e-4);
    EXPECT_NEAR(s.base_y, y, 1e-4);
    EXPECT_NEAR(s.Gs, 18.0 * (15.0 - y) * b, 0.01);
    EXPECT_NEAR(s.Als, std::asin((x - 20.0) / R_gleitkreis), 1e-4);
    EXPECT_EQ(s.Vs, 0.0f);
    // The slice over the wall weighs the wall as soil: 18 (15 - y) b.
    const wall::SliceRecord& w = F.final_pass.slices[12];
    EXPECT_NEAR(w.Xs, 20.0, 1e-4);
    EXPECT_NEAR(w.Gs, 18.0 * (15.0 - (20.0 - R_gleitkreis)) * b, 0.02);
    // Half of it lies under the load.
    EXPECT_NEAR(w.Vs, k.q * b / 2.0, 0.01);
    // The slip circles were evaluated once per grid centre.
    EXPECT_EQ(run.evaluations_of_mode(1), 4);
    EXPECT_EQ(run.evaluations_of_mode(0), 1);
    EXPECT_EQ(run.evaluations_of_mode(2), 1);
    EXPECT_LE(wall::slip_circle_counts().most_rounds, 50);
  }
}

// 2. Validity of the slip surface, with the circle (20, 20) of radius 13
//    (it meets y = 15 at x = 8 and 32) over different terrains; the lowest
//    line at y = 0, a small wall block under the centre.
TEST(SlipCircle, ValidityAgainstTerrainAndLowestLine) {
  struct Case {
    std::vector<std::pair<float, float>> terrain;
    float xm, ym, r;
    float lowest;
    int result;
    float xe1, xe2;
    const char* why;
  };
  using T = std::vector<std::pair<float, float>>;
  const Case cases[] = {
      {T{{0, 15}, {40, 15}}, 20, 20, 13, 0, 2, 8, 32, "two cuts of level terrain"},
      {T{{0, 15}, {8, 15}, {40, 15}}, 20, 20, 13, 0, 2, 8, 32,
       "a terrain point on the circle: the cuts of both segments count once"},
      {T{{0, 15}, {40, 15}}, 20, 14, 5, 0, 3, 0, 0, "centre below the terrain"},
      {T{{0, 15}, {18, 15}}, 20, 20, 13, 0, 3, 0, 0, "centre beyond the terrain's end"},
      {T{{0, 15}, {40, 15}}, 20, 20, 13, 8, 3, 0, 0, "the circle reaches the lowest line (y = 8 > 7)"},
      // The terrain rises to y = 30 beyond x = 26: the circle would leave it
      // above the centre at x = 28.31; the slip surface ends at the end of
      // the horizontal diameter, (33, 20).
      {T{{0, 15}, {24, 15}, {26, 30}, {40, 30}}, 20, 20, 13, 0, 2, 8, 33, "right end above the centre"},
      // The same terrain ending at x = 32: that end lies beyond it, dropped.
      {T{{0, 15}, {24, 15}, {26, 30}, {32, 30}}, 20, 20, 13, 0, 1, 0, 0, "diameter end beyond the terrain"},
      // A dip from x = 14 to 20 down to y = 5 below the circle: four cuts,
      // (8, 15), (15.435, 7.825) on y = 85 - 5x, (18.419, 7.096) on
      // y = 5x - 85 and (32, 15); the chord 3-4 (slope 0.582) is steeper
      // than the chord 1-2 (-0.965): the slip surface from 18.419 to 32.
      {T{{0, 15}, {14, 15}, {16, 5}, {18, 5}, {20, 15}, {40, 15}}, 20, 20, 13, 0, 4, 18.419f, 32,
       "four cuts, the steeper chord"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    earth_test::EarthFolder f;
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 0.0f);
    earth_test::terrain(*m, {});
    for (const auto& [x, y] : k.terrain) {
      ++m->Nlp(0);
      m->Xl(0, m->Nlp(0)) = x;
      m->Yl(0, m->Nlp(0)) = y;
    }
    m->Yl(1, 1) = m->Yl(1, 2) = k.lowest;
    m->Xl(1, 2) = 50.0f;
    earth_test::wall_polygon(*m, 2, 3, {{20.5f, 15.0f}, {20.5f, 14.0f}, {19.5f, 14.0f}, {19.5f, 15.0f}});
    prepared(*m);
    kuvikr.Xm = k.xm, kuvikr.Ym = k.ym, kuvikr.Rk = k.r;
    EXPECT_EQ(wall::Sc3100(1), k.result);
    if (k.result == 2 || k.result == 4) {
      EXPECT_NEAR(kuvikr.Xe1, k.xe1, 0.001);
      EXPECT_NEAR(kuvikr.Xe2, k.xe2, 0.001);
    }
  }
}

// 3. The factor's mends and the anchors on gleitkreis (c = 20, phi = 0,
//    q = 50 unless stated; the hand iteration's resisting moment is
//    Mr = 2292.10 kNm/m, its driving moment 973.69): one evaluation of the
//    circle (20, 20, 8.0006).
TEST(SlipCircle, FactorWithFrictionAbove60DegreesAndAnchors) {
  const double R = R_gleitkreis;
  struct Case {
    float c, phi, q;
    float Fx;    // anchor force towards the front (0: no anchor)
    int Ankint;  // 2 head force applied, 1 its pull across the slip surface
    double F;
    double tolerance;
    const char* why;
  };
  const Case cases[] = {
      // phi = 65, c = 0: every slice with its own friction; the hand
      // iteration (m_alpha nowhere below 0.5) gives 14.90, a finite factor.
      {0.0f, 65.0f, 50.0f, 0.0f, 0, 14.902, 0.001, "friction angle above 60 degrees"},
      // A head force of 20 kN/m towards the front at y = 14, 6 m below the
      // centre, turns the body with the load: Mr / (973.69 + 20 x 6).
      {20.0f, 0.0f, 50.0f, 20.0f, 2, 2292.10 / (973.69 + 120.0), 0.0005, "head force towards the front drives"},
      // The same force pulling towards the backfill resists.
      {20.0f, 0.0f, 50.0f, -20.0f, 2, 2292.10 / (973.69 - 120.0), 0.0005, "head force towards the backfill"},
      // A varied anchor pulling 30 kN/m towards the backfill along y = 14,
      // its root (30.1, 14) outside the circle: the line 6 m below the
      // centre gives A = -6 x 30; without friction Mr / (973.69 - 180).
      {20.0f, 0.0f, 50.0f, -30.0f, 1, 2292.10 / (973.69 - 180.0), 0.0005, "anchor crossing the circle"},
      // With friction (c = 10, phi = 20, q = 100) the anchor's force normal
      // to the slip surface adds cos(theta) tan(phi) R 30 / F with
      // sin(theta) = 6 / R: the hand iteration gives 2.6113.
      {10.0f, 20.0f, 100.0f, -30.0f, 1, 2.6113, 0.001, "anchor crossing with friction"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    earth_test::EarthFolder f;
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, k.c, k.phi, k.q);
    if (k.Ankint != 0) anchor_at_14(*m, k.Fx, k.Ankint);
    prepared(*m);
    evaluate(20.0f, 20.0f, static_cast<float>(R));
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_NEAR(kuvikr.Fk, k.F, k.tolerance * k.F);
    EXPECT_LT(kuvikr.Fk, 99.0f);
  }
}

// 4. A circle with no driving moment (no load: the body is symmetric) gets
//    the cap 99.999; the minimum keeps it clamped to 100 at most.
TEST(SlipCircle, NoDrivingMomentGivesTheCap) {
  earth_test::EarthFolder f;
  auto m = std::make_unique<Kuvicm>();
  gleitkreis(*m, 20.0f, 0.0f, 0.0f);
  prepared(*m);
  evaluate(20.0f, 20.0f, static_cast<float>(R_gleitkreis));
  EXPECT_FLOAT_EQ(kuvikr.Fk, 99.999f);
  EXPECT_FLOAT_EQ(kuvikr.Fmin, 99.999f);
}

// 5. The final pass puts the head force of an applied anchor into the
//    slice under its head for the listing: a head exactly on a slice's left
//    edge belongs to the slice on its left. The circle (20, 20) of radius
//    13 (through the wall's corner (20, 7)) leaves y = 15 at 8 and 32: 48
//    slices of 0.5 m, edges at 8 + 0.5 k; the head at x = 10 is the left
//    edge of slice 5 and the right edge of slice 4.
TEST(SlipCircle, AnchorHeadOnASliceEdgeGoesToTheSliceOnItsLeft) {
  earth_test::EarthFolder f;
  auto m = std::make_unique<Kuvicm>();
  gleitkreis(*m, 20.0f, 0.0f, 0.0f);
  earth_test::wall_polygon(*m, 2, 3, {{20.0f, 15.0f}, {20.0f, 7.0f}, {19.0f, 15.0f}});
  m->Opt(8) = 1;
  m->Nank = 1;
  m->Ank1(1) = 10.0f, m->Ank2(1) = 15.0f;
  m->Ank3(1, 1) = 5.0f, m->Ank3(2, 1) = 7.0f;
  m->Ank5(1) = 0.0f;
  m->Ankint(1) = 2;
  prepared(*m);
  evaluate(20.0f, 20.0f, 13.0f, 2);
  ASSERT_EQ(kuvicm.Ifehl, 0);
  ASSERT_EQ(kuvikr.Nsm, 48);
  EXPECT_EQ(kuvikr.Blm, 0.5f);
  EXPECT_EQ(kuvikr.Xs(4), 9.75f);
  EXPECT_EQ(kuvikr.Hs(4), 5.0f);
  EXPECT_EQ(kuvikr.Vs(4), 7.0f);
  EXPECT_EQ(kuvikr.Hs(5), 0.0f);
  EXPECT_EQ(kuvikr.Vs(5), 0.0f);
}

}  // namespace

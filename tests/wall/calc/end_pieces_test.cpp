// The straight end pieces of the slip surface and their end zones, on
// level ground (terrain y = 15, lowest line y = 0) with one layer of
// gamma = 18, c = 0, phi = 30 and the circle (20, 20) of radius 13 (through
// the wall's corner (20, 7)); it leaves the terrain at x = 8 and 32.
//
// The resisting wedge's plane on level ground lies at 45 - phi/2 = 30
// degrees, the pushing wedge's at 45 + phi/2 = 60 degrees. The circle is
// walked down from its terrain ends in steps of half a degree, so each piece
// leaves it within half a degree below the wedge's inclination and runs
// straight at the circle's inclination there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/wall/calc/slip_fixture.h"

namespace {

using namespace slip_test;

constexpr double deg = 3.14159265358979 / 180.0;

// Level ground, one layer of friction angle phi, both pieces asked for.
void level_ground(Kuvicm& m, float phi) {
  gleitkreis(m, 0.0f, phi, 0.0f);
  earth_test::wall_polygon(m, 2, 3, {{20.0f, 15.0f}, {20.0f, 7.0f}, {19.0f, 15.0f}});
  m.Bi5 = 4;
}

// Inclination of the circle (20, 20, 13) at a point of it, from the
// horizontal.
double circle_inclination(double x, double y) { return std::atan(std::fabs(x - 20.0) / (20.0 - y)); }

// 1. Both pieces on level ground: the left one leaves where the circle's
//    inclination has come down to 30 degrees, the right one at 60 degrees;
//    each runs straight to the terrain at that inclination.
TEST(EndPieces, LevelGroundLeavesAtTheWedgeInclinations) {
  earth_test::EarthFolder f;
  auto m = std::make_unique<Kuvicm>();
  level_ground(*m, 30.0f);
  prepared(*m);
  evaluate(20.0f, 20.0f, 13.0f);
  ASSERT_EQ(kuvicm.Ifehl, 0);
  const Kuvikr& c = kuvikr;
  ASSERT_EQ(c.Ista, 2);
  ASSERT_EQ(c.Istb, 2);
  ASSERT_EQ(c.Npa, 2);
  ASSERT_EQ(c.Npb, 2);
  struct Side {
    float x1, y1, x2, y2;
    double wedge;
  };
  const Side sides[] = {{c.Xpa(1), c.Ypa(1), c.Xpa(2), c.Ypa(2), 30.0}, {c.Xpb(1), c.Ypb(1), c.Xpb(2), c.Ypb(2), 60.0}};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.wedge);
    // The departure point on the circle.
    EXPECT_NEAR(std::hypot(s.x1 - 20.0, s.y1 - 20.0), 13.0, 1e-4);
    const double beta = circle_inclination(s.x1, s.y1) / deg;
    EXPECT_LE(beta, s.wedge + 1e-4);
    EXPECT_GT(beta, s.wedge - 0.5);
    // Straight at that inclination up to the terrain.
    EXPECT_NEAR(std::atan(std::fabs(s.y2 - s.y1) / std::fabs(s.x2 - s.x1)) / deg, beta, 1e-3);
    EXPECT_NEAR(s.y2, 15.0f, 1e-4);
  }
  EXPECT_LT(c.Xpa(2), c.Xpa(1));
  EXPECT_LT(c.Xpa(2), 8.0f);
  EXPECT_GT(c.Xpb(2), 32.0f);
  // The end zones: 20 slices each; the middle zone between the departures.
  EXPECT_EQ(c.Nsa, 20);
  EXPECT_EQ(c.Nsb, 20);
  EXPECT_NEAR(c.Xs(c.Nsa + 1) - c.Blm / 2.0f, c.Xpa(1), 1e-4);
}

// 2. The end zones' horizontal forces from the wedges' equilibrium,
//    H = tan(phi + theta) N with theta the piece's inclination (rising
//    outwards on the left, negative on the right) and N the slices'
//    weights. The slices of a straight piece of length L in x and depth
//    h = L tan(theta) below the terrain weigh gamma L² tan(theta) / 2 in
//    all (the triangle, exactly for slice centres), and the forces act at
//    15 - (h / 20) 2665 / 400 (the mean of the mid-heights weighted by the
//    slices' depths (j - 1/2) h / 20, j = 1 .. 20), about h/3 below the
//    terrain.
TEST(EndPieces, EndZoneForcesFromTheWedges) {
  earth_test::EarthFolder f;
  auto m = std::make_unique<Kuvicm>();
  level_ground(*m, 30.0f);
  prepared(*m);
  evaluate(20.0f, 20.0f, 13.0f);
  ASSERT_EQ(kuvicm.Ifehl, 0);
  const Kuvikr& c = kuvikr;
  const double phi = 30.0 * 3.14159 / 180.0;  // the calculation's radians
  {
    const double L = c.Xpa(1) - c.Xpa(2), h = c.Ypa(2) - c.Ypa(1), theta = std::atan(h / L);
    const double N = 18.0 * L * L * std::tan(theta) / 2.0;
    EXPECT_NEAR(c.Ha, std::tan(phi + theta) * N, 0.001 * std::tan(phi + theta) * N);
    EXPECT_NEAR(c.Za, 15.0 - h / 20.0 * 2665.0 / 400.0, 0.002);
  }
  {
    const double L = c.Xpb(2) - c.Xpb(1), h = c.Ypb(2) - c.Ypb(1), theta = std::atan(h / L);
    const double N = 18.0 * L * L * std::tan(theta) / 2.0;
    EXPECT_NEAR(c.Hb, std::tan(phi - theta) * N, 0.001 * std::fabs(std::tan(phi - theta) * N));
    EXPECT_LT(c.Hb, 0.0f);
    EXPECT_NEAR(c.Zb, 15.0 - h / 20.0 * 2665.0 / 400.0, 0.002);
  }
}

// 3. No usable piece: a layer of more than 60 degrees of friction gives
//    none; a left piece that would run beyond the terrain line's first
//    point (the terrain begins at x = 5; the piece would reach y = 15 at
//    x = 2.5) is not usable (state 1) and makes no end zone.
TEST(EndPieces, NoPieceOrNotUsable) {
  struct Case {
    float phi;
    float terrain_start;
    int Ista, Istb;
    const char* why;
  };
  const Case cases[] = {
      {65.0f, 0.0f, 0, 0, "friction above 60 degrees"},
      {30.0f, 5.0f, 1, 2, "left piece beyond the terrain's first point"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    earth_test::EarthFolder f;
    auto m = std::make_unique<Kuvicm>();
    level_ground(*m, k.phi);
    m->Xl(0, 1) = k.terrain_start;
    prepared(*m);
    evaluate(20.0f, 20.0f, 13.0f);
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_EQ(kuvikr.Ista, k.Ista);
    EXPECT_EQ(kuvikr.Istb, k.Istb);
    EXPECT_EQ(kuvikr.Nsa, 0);
    EXPECT_EQ(kuvikr.Nsb, k.Istb == 2 ? 20 : 0);
  }
}

}  // namespace

namespace {

// 4. Two terrain ends within 0.01 R of each other: no right piece (the
//    circle of radius 5.00001 about (20, 20) dips 0.00001 m into the
//    terrain y = 15: its ends 0.02 m apart).
TEST(EndPieces, TerrainEndsCloseTogetherGiveNoRightPiece) {
  earth_test::EarthFolder f;
  auto m = std::make_unique<Kuvicm>();
  level_ground(*m, 30.0f);
  m->Bi5 = 3;
  prepared(*m);
  evaluate(20.0f, 20.0f, 5.00001f);
  ASSERT_EQ(kuvicm.Ifehl, 0);
  EXPECT_LT(kuvikr.Xe2 - kuvikr.Xe1, 0.01f * 5.0f);
  EXPECT_EQ(kuvikr.Istb, 0);
  EXPECT_EQ(kuvikr.Nsb, 0);
}

// 5. A varied anchor whose line crosses the right end piece: its pull acts
//    with the lever of its own line, A = sign(Fx) d |F|, and without a
//    friction term. Cohesive soil (c = 20, phi = 0: Mr does not depend on
//    F; the right piece alone, at 45 degrees; the strip load of 200 kN/m²
//    from x = 20 to 26.25 drives), the anchor along y = 14.5 pulling
//    30 kN/m towards the backfill from (30, 14.5) to its root (35, 14.5):
//    d = 20 - 14.5 = 5.5, so F = Mr / (Ms - 5.5 x 30) with Mr, Ms of the
//    circle without the anchor.
TEST(EndPieces, AnchorAcrossTheRightPieceActsWithItsOwnLever) {
  double Mr = 0.0, Ms = 0.0;
  for (const bool with_anchor : {false, true}) {
    SCOPED_TRACE(with_anchor);
    earth_test::EarthFolder f;
    auto m = std::make_unique<Kuvicm>();
    level_ground(*m, 0.0f);
    m->Kennw(1, 3) = 20.0f;
    m->Lbq(1) = 200.0f;
    m->Bi5 = 3;
    if (with_anchor) {
      m->Opt(8) = 1;
      m->Nank = 1;
      m->Ank1(1) = 30.0f, m->Ank2(1) = 14.5f;
      m->Ank3(1, 1) = -30.0f, m->Ank3(2, 1) = 0.0f;
      m->Ank5(1) = 5.0f;
      m->Ankint(1) = 1;
    }
    prepared(*m);
    evaluate(20.0f, 20.0f, 13.0f);
    ASSERT_EQ(kuvicm.Ifehl, 0);
    ASSERT_EQ(kuvikr.Istb, 2);
    // The line y = 14.5 crosses the right piece between its ends.
    ASSERT_LT(kuvikr.Ypb(1), 14.5f);
    ASSERT_GT(kuvikr.Ypb(kuvikr.Npb), 14.5f);
    if (!with_anchor) {
      Mr = kuvikr.Mr, Ms = kuvikr.Ms;
      continue;
    }
    EXPECT_NEAR(kuvikr.Mr, Mr, 1e-4 * Mr);
    EXPECT_NEAR(kuvikr.Fk, Mr / (Ms - 5.5 * 30.0), 1e-4 * kuvikr.Fk);
  }
}

}  // namespace

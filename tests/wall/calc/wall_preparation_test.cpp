// The preparation of the earth-pressure step against hand-worked cases:
// the driver's preparation, the wall weight, the layer and groundwater
// points on the back face, the tidying, the base check, the fictitious back
// plane with the soil resting on the heel, and the support routines.
// Tolerances: 1e-4 m and 1e-3 kN/m for values a float holds to seven
// digits; 1e-3 m (0.01 kN/m) where a point follows from a rounded angle.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/back_plane.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wall_points.h"
#include "wall/model/geometry.h"

namespace {

using namespace wall;
using earth_test::EarthFolder;

constexpr double length_tol = 1e-4;

// The steps of the first step window, as Kuvi21 runs them.
void first_window(int& warnings) {
  prepare_earth_pressure();
  Sa1600();
  if (kuvicm.Ifehl != 1) Sa1700();
  if (kuvicm.Ifehl != 1) Sa1900();
  if (kuvicm.Ifehl != 1) Sa2500(warnings);
}

TEST(EarthPreparation, AnglesSharesCopiesAndRepairedSegments) {
  EarthFolder f;
  earth_test::demo_118(kuvicm);
  kuvicm.Bv6 = 40.0f;
  // A vertical terrain segment (20, 11)-(20, 13) and load table A switched
  // off with a row in it.
  earth_test::terrain(kuvicm, {{0.0f, 11.0f}, {20.0f, 11.0f}, {20.0f, 13.0f}, {23.0f, 15.0f}, {50.0f, 15.0f}});
  kuvicm.Opt(3) = 2;
  kuvicm.Nla = 1;
  kuvicm.Laa(1) = 30.0f, kuvicm.Lab(1) = 20.0f;
  prepare_earth_pressure();
  EXPECT_FLOAT_EQ(kuvikr.Pi, 3.14159f);
  EXPECT_NEAR(kuvicm.Kennw(1, 4), 30.0 / 180.0 * 3.14159, 1e-6);
  EXPECT_NEAR(kuvicm.Kennw(1, 5), 20.0 / 180.0 * 3.14159, 1e-6);
  EXPECT_FLOAT_EQ(kuvicm.Bv5, 1.0f);
  EXPECT_FLOAT_EQ(kuvicm.Bv6, 0.4f);
  EXPECT_EQ(kuvicm.Nla, 0) << "load table A switched off for the run";
  EXPECT_EQ(kuvicm.Nwp0, 4);
  EXPECT_EQ(kuvikr.copy_Nwp, 4);
  EXPECT_EQ(kuvicm.Xw0(3), 20.0f);
  EXPECT_EQ(kuvikr.copy_Yw(4), 15.0f);
  EXPECT_EQ(kuvikr.Kmode, 1);
  EXPECT_EQ(kuvikr.redistribution_permit, 1);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(kuvikr.Tsf(k), 1.0f);
  // The vertical segment's end point moved 0.001 to the right, its slope
  // then (13 - 11) / 0.001.
  EXPECT_FLOAT_EQ(kuvicm.Xl(0, 3), 20.001f);
  EXPECT_NEAR(kuvikr.Bsl(0, 3), 2.0 / 0.001, 5.0);
  ASSERT_EQ(calculation_notes().size(), 1u);
  EXPECT_EQ(platform::oem_to_utf8(calculation_notes()[0]),
            "Grenzlinie 0, Punkt 3: senkrecht, um 0,001 m nach rechts verschoben.");
  EXPECT_EQ(kuvicm.Listschalter(40), 1) << "a regular base";
}

TEST(EarthPreparation, WallWeightOfDemo118) {
  EarthFolder f;
  earth_test::demo_118(kuvicm);
  prepare_earth_pressure();
  Sa1600();
  // Block 3 x 5 m of 24 kN/m³: 360 kN/m at x = 21.5.
  EXPECT_NEAR(kuvikr.Sumv, 360.0, 1e-3);
  EXPECT_NEAR(kuvikr.Sumvx / kuvikr.Sumv, 21.5, length_tol);
  const auto records = f.scratch_records();
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].size(), 2u);
  EXPECT_NEAR(records[0][0].r, -15.0, 1e-4) << "signed area of the clockwise polygon";
  EXPECT_NEAR(records[0][1].r, 360.0, 1e-3);
}

// A block wall with three layers: boundary lines given per case.
void layered_block(std::initializer_list<std::pair<float, float>> back_face) {
  Kuvicm& m = kuvicm;
  earth_test::demo_118(m);
  m.Nwp = 0;
  for (const auto& [x, y] : back_face) {
    ++m.Nwp;
    m.Xw(m.Nwp) = x, m.Yw(m.Nwp) = y;
  }
  m.Iwp1 = m.Nwp;
  m.Xw(m.Nwp + 1) = 20.0f, m.Yw(m.Nwp + 1) = 10.0f;
  m.Xw(m.Nwp + 2) = 20.0f, m.Yw(m.Nwp + 2) = 15.0f;
  m.Iwp2 = m.Nwp + 1;
  m.Nwp += 2;
  m.Nsch = 3;
  for (int i = 2; i <= 3; ++i)
    for (int k = 1; k <= 7; ++k) m.Kennw(i, k) = m.Kennw(1, k);
  m.Kennw(2, 5) = 15.0f;
  m.Kennw(3, 5) = 10.0f;
  for (int j = 1; j <= 3; ++j) {
    m.Nlp(j) = 2;
    m.Xl(j, 1) = 0.0f, m.Xl(j, 2) = 50.0f;
  }
  m.Yl(1, 1) = m.Yl(1, 2) = 12.0f;
  m.Yl(2, 1) = m.Yl(2, 2) = 11.0f;
  m.Yl(3, 1) = m.Yl(3, 2) = 0.0f;
}

TEST(LayerPointsOnTheBackFace, InsertedMergedOrderedAndFrictionAngles) {
  const double d1 = earth_test::radians(20), d2 = earth_test::radians(15), d3 = earth_test::radians(10);
  {
    // Line 1 at y = 12 and line 2 at y = 11 cross the back face: two
    // points, each with the wall friction of the layer below it.
    EarthFolder f;
    layered_block({{23.0f, 15.0f}, {23.0f, 10.0f}});
    prepare_earth_pressure();
    Sa1700();
    ASSERT_EQ(kuvicm.Nwp, 6);
    EXPECT_EQ(kuvicm.Iwp1, 4);
    EXPECT_EQ(kuvicm.Iwp2, 5);
    EXPECT_EQ(kuvicm.Yw(2), 12.0f);
    EXPECT_EQ(kuvicm.Yw(3), 11.0f);
    const int lwp[] = {0, 1, 2, -1};
    const double delw[] = {d1, d2, d3, d3};
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(kuvikr.Lwp(i), lwp[i - 1]) << "point " << i;
      EXPECT_NEAR(kuvikr.Delw(i), delw[i - 1], 1e-6) << "point " << i;
    }
  }
  {
    // Line 1 through the input wall point (23, 12): merged with it, the
    // boundary's code kept.
    EarthFolder f;
    layered_block({{23.0f, 15.0f}, {23.0f, 12.0f}, {23.0f, 10.0f}});
    kuvicm.Yl(2, 1) = kuvicm.Yl(2, 2) = 5.0f;  // line 2 below the wall
    prepare_earth_pressure();
    Sa1700();
    EXPECT_EQ(kuvicm.Nwp, 5) << "no point added";
    EXPECT_EQ(kuvicm.Iwp1, 3);
    EXPECT_EQ(kuvikr.Lwp(2), 1);
    EXPECT_NEAR(kuvikr.Delw(2), d2, 1e-6);
    EXPECT_NEAR(kuvikr.Delw(3), d2, 1e-6) << "the heel corner below line 1";
  }
  {
    // Lines 1 and 2 meet the back face within a millimetre, line 2 the
    // higher there: the merged pair is ordered by line number.
    EarthFolder f;
    layered_block({{23.0f, 15.0f}, {23.0f, 10.0f}});
    kuvicm.Nlp(1) = kuvicm.Nlp(2) = 3;
    kuvicm.Xl(1, 2) = kuvicm.Xl(2, 2) = 23.0f;
    kuvicm.Xl(1, 3) = kuvicm.Xl(2, 3) = 50.0f;
    kuvicm.Yl(1, 1) = 12.0f, kuvicm.Yl(1, 2) = 11.9998f, kuvicm.Yl(1, 3) = 12.0f;
    kuvicm.Yl(2, 1) = 11.0f, kuvicm.Yl(2, 2) = 12.0005f, kuvicm.Yl(2, 3) = 11.0f;
    prepare_earth_pressure();
    Sa1700();
    ASSERT_EQ(kuvicm.Nwp, 6);
    EXPECT_EQ(kuvikr.Lwp(2), 1);
    EXPECT_EQ(kuvikr.Lwp(3), 2);
    EXPECT_NEAR(kuvikr.Delw(2), d2, 1e-6);
    EXPECT_NEAR(kuvikr.Delw(3), d3, 1e-6);
  }
  {
    // A line that crosses the back face twice stops the calculation.
    EarthFolder f;
    layered_block({{23.0f, 15.0f}, {23.0f, 12.5f}, {23.0f, 10.0f}});
    kuvicm.Nlp(1) = 4;
    const float line[4][2] = {{0.0f, 13.5f}, {23.5f, 13.5f}, {22.5f, 11.0f}, {50.0f, 11.0f}};
    for (int k = 1; k <= 4; ++k) kuvicm.Xl(1, k) = line[k - 1][0], kuvicm.Yl(1, k) = line[k - 1][1];
    kuvicm.Yl(2, 1) = kuvicm.Yl(2, 2) = 5.0f;
    prepare_earth_pressure();
    kuvicm.Bi4 = 1;
    Sa1700();
    EXPECT_EQ(kuvicm.Ifehl, 1);
    EXPECT_EQ(kuvicm.Bi4, 0);
    EXPECT_TRUE(f.shown("Eine Schichtgrenze schneidet die Rückseite der Wand zweimal."));
    EXPECT_TRUE(f.shown("in der Eingabe berichtigen."));
  }
}

TEST(LayerPointsOnTheBackFace, FullWorkingPolygonStopsInOrder) {
  EarthFolder f;
  Kuvicm& m = kuvicm;
  earth_test::demo_118(m);
  prepare_earth_pressure();
  // 146 points down the back face, four more: 150, the working polygon is
  // full (as insertions of earlier steps may leave it).
  m.Nwp = 0;
  for (int i = 0; i < 146; ++i) {
    ++m.Nwp;
    m.Xw(m.Nwp) = 23.0f;
    m.Yw(m.Nwp) = 15.0f - 5.0f * static_cast<float>(i) / 145.0f;
  }
  m.Iwp1 = m.Nwp;
  for (const float y : {10.0f, 11.0f, 13.0f, 15.0f}) {
    ++m.Nwp;
    m.Xw(m.Nwp) = 20.0f, m.Yw(m.Nwp) = y;
  }
  m.Iwp2 = m.Iwp1 + 1;
  ASSERT_EQ(m.Nwp, 150);
  m.Nsch = 2;
  for (int k = 1; k <= 7; ++k) m.Kennw(2, k) = m.Kennw(1, k);  // already in radians
  m.Nlp(2) = 2;
  m.Xl(2, 1) = 0.0f, m.Xl(2, 2) = 50.0f;
  m.Yl(2, 1) = m.Yl(2, 2) = 0.0f;
  m.Yl(1, 1) = m.Yl(1, 2) = 12.0123f;
  Sa1700();
  EXPECT_EQ(m.Ifehl, 1);
  EXPECT_TRUE(f.shown("Zu viele Punkte in Wandpolygon (höchstens 150)."));
  EXPECT_EQ(m.Nwp, 150) << "nothing cut, nothing written past the end";
}

TEST(Tidying, MergeSwapAndTheEndAtTwoPointsOfOneLine) {
  struct Case {
    const char* what;
    std::vector<int> lwp;          // codes of points 1..n (all at the same place where marked)
    std::vector<bool> same_place;  // point i coincides with point i-1
    int Nwp;
    std::vector<int> lwp_after;
  };
  const Case cases[] = {
      {"an input point before a boundary point: merged, the code kept",
       {0, -1, 3, -1},
       {false, false, true, false},
       3,
       {0, 3, -1}},
      {"a boundary point before an input point: merged", {0, 3, -1, -1}, {false, false, true, false}, 3, {0, 3, -1}},
      {"two lines in the wrong order: swapped", {0, 2, 1, -1}, {false, false, true, false}, 4, {0, 1, 2, -1}},
      {"two points of one line: the tidying ends, the pair below stays",
       {0, 3, 3, -1, -1},
       {false, false, true, false, true},
       5,
       {0, 3, 3, -1, -1}},
  };
  for (const Case& c : cases) {
    EarthFolder f;
    Kuvicm& m = kuvicm;
    m.Nwp = static_cast<int>(c.lwp.size());
    m.Iwp1 = m.Nwp;
    m.Iwp2 = m.Nwp;
    float y = 15.0f;
    for (int i = 1; i <= m.Nwp; ++i) {
      if (!c.same_place[static_cast<std::size_t>(i - 1)]) y -= 1.0f;
      m.Xw(i) = 23.0f, m.Yw(i) = y;
      kuvikr.Lwp(i) = c.lwp[static_cast<std::size_t>(i - 1)];
    }
    Sa7500();
    ASSERT_EQ(m.Nwp, c.Nwp) << c.what;
    EXPECT_EQ(m.Iwp1, c.Nwp) << c.what;
    for (int i = 1; i <= m.Nwp; ++i) EXPECT_EQ(kuvikr.Lwp(i), c.lwp_after[static_cast<std::size_t>(i - 1)]) << c.what;
  }
}

void groundwater(std::initializer_list<std::pair<float, float>> points) {
  kuvicm.Opt(1) = 1;
  kuvicm.Ngw = 0;
  for (const auto& [x, y] : points) {
    ++kuvicm.Ngw;
    kuvicm.Xgw(kuvicm.Ngw) = x, kuvicm.Ygw(kuvicm.Ngw) = y;
  }
}

TEST(GroundwaterOnTheWall, CrossingsAtBothFacesNoneBelowTheBaseAndFailures) {
  {
    EarthFolder f;
    earth_test::demo_118(kuvicm);
    groundwater({{0.0f, 12.0f}, {50.0f, 12.0f}});
    prepare_earth_pressure();
    Sa1700();
    Sa1900();
    EXPECT_EQ(kuvicm.Opt(2), 1);
    ASSERT_EQ(kuvicm.Nwp, 6);
    EXPECT_EQ(kuvicm.Iwp1, 3);
    EXPECT_EQ(kuvicm.Iwp2, 4);
    EXPECT_EQ(kuvikr.Lwp(2), 21);
    EXPECT_EQ(kuvikr.Lwp(5), 21);
    EXPECT_FLOAT_EQ(kuvikr.Xgww(1), 23.0f) << "back face";
    EXPECT_FLOAT_EQ(kuvikr.Ygww(1), 12.0f);
    EXPECT_FLOAT_EQ(kuvikr.Xgww(2), 20.0f) << "front face";
    EXPECT_FLOAT_EQ(kuvicm.Yw(5), 12.0f);
  }
  {
    EarthFolder f;
    earth_test::demo_118(kuvicm);
    groundwater({{0.0f, 8.0f}, {50.0f, 8.0f}});
    prepare_earth_pressure();
    Sa1700();
    Sa1900();
    EXPECT_EQ(kuvicm.Opt(2), 2) << "below the base";
    EXPECT_EQ(kuvicm.Nwp, 4);
    EXPECT_EQ(kuvicm.Ifehl, 0);
  }
  {
    // Touching the heel corner from below: one crossing; after the shift of
    // the inner point 0.001 to the left still one, on the base.
    EarthFolder f;
    earth_test::demo_118(kuvicm);
    groundwater({{0.0f, 9.0f}, {23.0f, 10.0f}, {50.0f, 9.0f}});
    prepare_earth_pressure();
    Sa1700();
    Sa1900();
    EXPECT_EQ(kuvicm.Ifehl, 1);
    EXPECT_FLOAT_EQ(kuvicm.Xgw(2), 22.999f);
    EXPECT_TRUE(f.shown("genau zwei Punkten (vorn und hinten)."));
  }
  {
    // A groundwater line through the wall's body crosses it four times.
    EarthFolder f;
    earth_test::demo_118(kuvicm);
    groundwater({{0.0f, 12.0f}, {21.5f, 12.0f}, {22.0f, 9.0f}, {24.0f, 12.0f}, {50.0f, 12.0f}});
    prepare_earth_pressure();
    Sa1700();
    Sa1900();
    EXPECT_EQ(kuvicm.Ifehl, 1);
    EXPECT_TRUE(f.shown("Die Grundwasserlinie schneidet das Wandpolygon nicht in"));
  }
}

TEST(BaseCheck, IrregularOrHighBasesSwitchTheChecksOff) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> base;  // points Iwp1..Iwp2
    int Kmode;
    bool off;
  };
  const Case cases[] = {
      {"horizontal base", {{23, 10}, {20, 10}}, 1, false},
      {"inclined base, 1 in 3", {{23, 10}, {20, 11}}, 1, false},
      {"a step back towards the heel", {{23, 10}, {21, 10}, {22, 9}, {20, 9}}, 1, true},
      // Running from right to left, but 4 m lower at the toe than 3 m wide.
      {"corners differ more in height than in width", {{23, 10}, {20, 6}}, 1, true},
      {"the same in a design rerun: nothing switched", {{23, 10}, {20, 6}}, 2, false},
  };
  for (const Case& c : cases) {
    EarthFolder f;
    Kuvicm& m = kuvicm;
    earth_test::demo_118(m);
    m.Ibem = 2;
    for (const int k : {11, 12, 13, 14, 15}) m.Opt(k) = 1;
    m.Nwp = 1;
    m.Xw(1) = 23.0f, m.Yw(1) = 15.0f;
    for (const auto& [x, y] : c.base) {
      ++m.Nwp;
      m.Xw(m.Nwp) = x, m.Yw(m.Nwp) = y;
    }
    m.Iwp1 = 2;
    m.Iwp2 = m.Nwp;
    ++m.Nwp;
    m.Xw(m.Nwp) = 20.0f, m.Yw(m.Nwp) = 15.0f;
    kuvikr.Kmode = c.Kmode;
    Sa1800();
    EXPECT_EQ(m.Listschalter(40), c.off ? 2 : 1) << c.what;
    EXPECT_EQ(m.Opt(14), c.off ? 2 : 1) << c.what;
    EXPECT_EQ(m.Ibem, c.off ? 1 : 2) << c.what;
  }
}

TEST(FictitiousBackPlane, HeelOfDemo120) {
  EarthFolder f;
  earth_test::demo_120(kuvicm);
  int warnings = 0;
  first_window(warnings);
  ASSERT_EQ(kuvicm.Ifehl, 0);
  EXPECT_FLOAT_EQ(kuvikr.Pi, 3.1415925f);
  // theta = (90 + 30) / 2 = 60 degrees; the plane at 60.5 degrees from the
  // heel's end corner A (23.4, 10.5) meets the stem at
  // S = (21.4, 10.5 + 2.0 tan 60.5) = (21.4, 14.035).
  const double Sy = 10.5 + 2.0 * std::tan(60.5 / 180.0 * 3.14159);
  ASSERT_EQ(kuvicm.Nwp, 8);
  EXPECT_EQ(kuvicm.Iwp1, 4);
  EXPECT_EQ(kuvicm.Iwp2, 5);
  const double expected[4][2] = {{21.4, 15.5}, {21.4, Sy}, {23.4, 10.5}, {23.4, 10.0}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(kuvicm.Xw(i), expected[i - 1][0], 1e-3) << "point " << i;
    EXPECT_NEAR(kuvicm.Yw(i), expected[i - 1][1], 1e-3) << "point " << i;
  }
  EXPECT_NEAR(kuvicm.Yw(2), 14.035, 1e-3);
  // The plane takes the soil's friction angle as wall friction; the heel's
  // end face below A keeps the concrete's wall friction angle.
  EXPECT_NEAR(kuvikr.Delw(2), earth_test::radians(30), 1e-6);
  EXPECT_EQ(kuvikr.Fwp(2), 1);
  EXPECT_NEAR(kuvikr.Delw(3), earth_test::radians(20), 1e-6);
  // One soil body, the triangle S, A, (21.4, 10.5): 1/2 * 2.0 * 3.535 m²,
  // 18 kN/m³; its point set onto the heel's top.
  const double area = 0.5 * 2.0 * (Sy - 10.5);
  ASSERT_EQ(kuvikr.Nbody, 1);
  EXPECT_NEAR(kuvikr.Wbody(1), 18.0 * area, 0.01);
  EXPECT_NEAR(kuvikr.Wbody(1), 63.63, 0.01);
  EXPECT_NEAR(kuvikr.Xbody(1), (21.4 + 23.4 + 21.4) / 3.0, 1e-3);
  EXPECT_NEAR(kuvikr.Ybody(1), 10.5, 1e-5);
  // Wall 3.7 m² of 25 kN/m³ and the body.
  EXPECT_NEAR(kuvikr.Sumv, 92.5 + 18.0 * area, 0.01);
  // Records: A1, A2 (count 1 and the body: area of the clockwise outline,
  // weight), A3 (Nwp, Iwp1, Iwp2 and the points).
  const auto r = f.scratch_records();
  ASSERT_GE(r.size(), 4u + 8u);
  EXPECT_EQ(r[1][0].i, 1);
  EXPECT_NEAR(r[2][0].r, -area, 1e-3);
  EXPECT_NEAR(r[2][1].r, 63.63, 0.01);
  EXPECT_EQ(r[3][0].i, 8);
  EXPECT_EQ(r[3][1].i, 4);
  EXPECT_EQ(r[3][2].i, 5);
  EXPECT_NEAR(r[5][1].r, 14.035, 1e-3);
  EXPECT_EQ(kuvikr.Nwk, 8);
  EXPECT_NEAR(kuvikr.Ywk(2), 14.035, 1e-3);
}

TEST(FictitiousBackPlane, NoPlaneOnAVerticalBackFace) {
  EarthFolder f;
  earth_test::demo_118(kuvicm);
  int warnings = 0;
  first_window(warnings);
  EXPECT_EQ(kuvikr.Nbody, 0);
  EXPECT_EQ(kuvicm.Nwp, 4);
  const auto r = f.scratch_records();
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[1][0].i, 0) << "no soil body";
}

TEST(FictitiousBackPlane, PlaneReachingTheTerrainReplacesTheFirstWallPoint) {
  EarthFolder f;
  Kuvicm& m = kuvicm;
  earth_test::demo_120(m);
  // A stem only 0.5 m high and a heel to x = 25.4: the plane from
  // (25.4, 10.5) reaches the terrain y = 11 at x = 25.4 - 0.5 / tan 60.5.
  earth_test::wall_polygon(
      m, 4, 5, {{21.4f, 11.0f}, {21.4f, 10.5f}, {25.4f, 10.5f}, {25.4f, 10.0f}, {20.0f, 10.0f}, {20.0f, 11.0f}});
  earth_test::terrain(m, {{0.0f, 11.0f}, {50.0f, 11.0f}});
  int warnings = 0;
  first_window(warnings);
  ASSERT_EQ(m.Ifehl, 0);
  const double xB = 25.4 - 0.5 / std::tan(60.5 / 180.0 * 3.14159);
  ASSERT_EQ(m.Nwp, 5);
  EXPECT_NEAR(m.Xw(1), xB, 1e-3);
  EXPECT_NEAR(m.Yw(1), 11.0, 1e-4);
  EXPECT_EQ(kuvikr.Lwp(1), 0);
  EXPECT_EQ(m.Xw(2), 25.4f);
  EXPECT_EQ(m.Iwp1, 3);
  EXPECT_EQ(m.Iwp2, 4);
  // The body: the trapezoid under the terrain from the stem to the plane.
  const double area = (xB - 21.4 + 4.0) / 2.0 * 0.5;
  ASSERT_EQ(kuvikr.Nbody, 1);
  EXPECT_NEAR(kuvikr.Wbody(1), 18.0 * area, 0.01);
}

TEST(FictitiousBackPlane, SoilBodiesAboveAndBelowTheGroundwater) {
  const double Sy = 10.5 + 2.0 * std::tan(60.5 / 180.0 * 3.14159);
  const double area = 0.5 * 2.0 * (Sy - 10.5);
  {
    // Groundwater above everything: the body weighs 10 kN/m³.
    EarthFolder f;
    earth_test::demo_120(kuvicm);
    groundwater({{0.0f, 16.0f}, {50.0f, 16.0f}});
    int warnings = 0;
    first_window(warnings);
    ASSERT_EQ(kuvicm.Ifehl, 0);
    EXPECT_EQ(kuvicm.Opt(2), 2);
    ASSERT_EQ(kuvikr.Nbody, 1);
    EXPECT_NEAR(kuvikr.Wbody(1), 10.0 * area, 0.01);
  }
  {
    // Groundwater at y = 12 cuts the triangle: above it the triangle S,
    // (xc, 12), (21.4, 12) with xc on the plane; below the rest.
    EarthFolder f;
    earth_test::demo_120(kuvicm);
    groundwater({{0.0f, 12.0f}, {50.0f, 12.0f}});
    int warnings = 0;
    first_window(warnings);
    ASSERT_EQ(kuvicm.Ifehl, 0);
    const double t = (Sy - 12.0) / (Sy - 10.5);
    const double above = 0.5 * (2.0 * t) * (Sy - 12.0);
    ASSERT_EQ(kuvikr.Nbody, 2);
    EXPECT_NEAR(kuvikr.Wbody(1), 18.0 * above, 0.01);
    EXPECT_NEAR(kuvikr.Wbody(2), 10.0 * (area - above), 0.01);
  }
}

TEST(FictitiousBackPlane, GivenBaseForcesTakeThePlaceOfTheSums) {
  EarthFolder f;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(10) = 2;
  kuvicm.Bgr(2) = 100.0f, kuvicm.Bgr(3) = 400.0f;
  int warnings = 0;
  first_window(warnings);
  EXPECT_EQ(kuvikr.Sumh, 100.0f);
  EXPECT_EQ(kuvikr.Sumv, 400.0f);
  EXPECT_EQ(f.scratch_records().size(), 2u) << "A1 and the count of A2, no polygon";
}

TEST(CoulombSlidingAngle, ClosedFormAndDemoWall) {
  struct Case {
    double phi, alpha, beta, delta, theta;  // degrees
  };
  // alpha = beta = delta = 0: 45 + phi/2. Demo 1.18: phi 30, delta 20:
  // tan(theta - phi) = (sqrt(A B tan phi) - tan phi) / (A tan delta + 1)
  // = 0.4874, theta = 55.98.
  const Case cases[] = {{20, 0, 0, 0, 55}, {30, 0, 0, 0, 60}, {40, 0, 0, 0, 65}, {30, 0, 0, 20, 55.98}};
  for (const Case& c : cases) {
    const double rad = 3.14159265358979 / 180.0;
    EXPECT_NEAR(coulomb_sliding_angle(c.phi * rad, c.alpha * rad, c.beta * rad, c.delta * rad) / rad, c.theta, 0.01)
        << "phi " << c.phi << " delta " << c.delta;
  }
}

TEST(RESULT, CrossingParallelAndModes) {
  struct Case {
    const char* what;
    float x1, y1, H1, V1, x2, y2, H2, V2;
    int mode;
    float xo_in, yo_in;
    float xo, yo, Hr, Vr;
  };
  const Case cases[] = {
      // y = x and y = 4 - x cross at (2, 2).
      {"two lines crossing", 0, 0, 1, 1, 4, 0, 1, -1, 0, 0, 0, 2, 2, 2, 0},
      // The weight's vertical at x = 21.5 meets the pressure's line y = 10 + 0.5 (x - 23).
      {"second force vertical", 23, 10, 2, 1, 21.5f, 12, 0, 360, 0, 0, 0, 21.5f, 9.25f, 2, 361},
      {"first force vertical", 21.5f, 12, 0, 360, 23, 10, 2, 1, 0, 0, 0, 21.5f, 9.25f, 2, 361},
      {"two vertical forces of opposite sense, equal size", 1, 3, 0, 5, 2, 4, 0, -5, 0, 0, 0, 0, 0, 0, 0},
      {"two vertical forces: the weighted x", 1, 3, 0, 1, 4, 4, 0, 2, 0, 0, 0, 3, 0, 0, 3},
      {"two horizontal forces: the weighted y", 5, 1, 1, 0, 6, 4, 2, 0, 0, 0, 0, 0, 3, 3, 0},
      // Lines y = x and y = x + 2 at x = 0: weighted 2/3.
      {"parallel inclined forces", 0, 0, 1, 1, 0, 2, 2, 2, 0, 0, 0, 0, 2.0f * 2 / 3, 3, 3},
      // Antiparallel: F1 = 2 sqrt2 at y = x, F2 = -sqrt2 at y = x + 2: the
      // resultant sqrt2 lies at y = x - 2 (moment balance about the origin).
      {"antiparallel inclined forces", 0, 0, 2, 2, 0, 2, -1, -1, 0, 0, 0, 0, -2, 1, 1},
      {"mode 1: y at the given x", 0, 0, 1, 1, 4, 0, 1, -1, 1, 3, -7, 3, 2, 2, 0},
      {"mode 1 with Hr = 0: y unchanged", 0, 0, 1, 1, 4, 0, -1, 1, 1, 3, -7, 3, -7, 0, 2},
      // Equal forces along y = x and y = x - 5: the resultant along
      // y = x - 2.5, at y = 1 x = 3.5.
      {"mode 2: x at the given y", 0, 0, 1, 1, 5, 0, 1, 1, 2, 9, 1, 3.5f, 1, 2, 2},
  };
  for (const Case& c : cases) {
    float xo = c.xo_in, yo = c.yo_in, Hr = 0, Vr = 0;
    RESULT(c.x1, c.y1, c.H1, c.V1, c.x2, c.y2, c.H2, c.V2, c.mode, xo, yo, Hr, Vr);
    EXPECT_NEAR(xo, c.xo, 1e-5) << c.what;
    EXPECT_NEAR(yo, c.yo, 1e-5) << c.what;
    EXPECT_NEAR(Hr, c.Hr, 1e-5) << c.what;
    EXPECT_NEAR(Vr, c.Vr, 1e-5) << c.what;
  }
}

TEST(SupportRoutines, PassedLoadsWallLoadsAndWaterLevel) {
  EarthFolder f;
  Kuvicm& m = kuvicm;
  earth_test::demo_118(m);
  prepare_earth_pressure();
  m.Opt(3) = 1;
  m.Nla = 3;
  const float laa[] = {23.0f, 19.0f, 30.0f}, lab[] = {10.0f, 7.0f, 4.0f};
  for (int i = 1; i <= 3; ++i) {
    m.Laa(i) = laa[i - 1], m.Lab(i) = lab[i - 1], m.Lak(i) = 2;
    kuvikr.row_a(i).value = lab[i - 1];
  }
  m.Nlb = 1;
  m.Lbx(1, 1) = 24.0f, m.Lbx(2, 1) = 26.0f, m.Lbq(1) = 5.0f, m.Lbk(1) = 1;
  kuvikr.row_b(1).value = 5.0f;
  // Passed: the line loads up to x = 27 and the strip ending at 26; the
  // strip does not take part with Bi6 = 2.
  float sum = 12.0f;
  m.Bi6 = 2;
  Sa6400(sum, 27.0f);
  EXPECT_EQ(sum, 0.0f) << "12 - 10 - 7 is not negative";
  EXPECT_EQ(kuvikr.row_a(1).value, 0.0f);
  EXPECT_EQ(kuvikr.row_a(3).value, 4.0f) << "beyond x = 27";
  EXPECT_EQ(kuvikr.row_b(1).value, 5.0f) << "does not take part";
  m.Bi6 = 1;
  sum = 8.0f;
  Sa6400(sum, 27.0f);
  EXPECT_EQ(sum, 3.0f);
  EXPECT_EQ(kuvikr.row_b(1).value, 0.0f);

  // LMAULA: the load at the back edge x = 23 stands on the wall, the one
  // at 19 lies in front of the toe; Tsf(4) 1.35.
  kuvikr.Sumv = kuvikr.Sumvx = 0.0f;
  kuvikr.Tsf(4) = 1.35f;
  LMAULA();
  EXPECT_NEAR(kuvikr.Sumv, 13.5, 1e-4);
  EXPECT_NEAR(kuvikr.Sumvx, 13.5 * 23.0, 1e-3);

  groundwater({{0.0f, 11.0f}, {20.0f, 11.0f}, {30.0f, 13.0f}});
  float y = 0.0f;
  EXPECT_TRUE(Sa5850(25.0f, y));
  EXPECT_NEAR(y, 12.0, 1e-5);
  EXPECT_FALSE(Sa5850(31.0f, y));
  EXPECT_EQ(m.Ifehl, 1);
  EXPECT_TRUE(f.shown("Die Grundwasserlinie reicht nicht über diese Stelle."));
}

}  // namespace

// The water pressure on the wall against hand values (unit weight of water
// 10 kN/m³). Demo wall 1.19: the block 3 x 5 m of 1.18, groundwater behind
// at 13.0 and in front at 10.5 (the line through the wall from (20, 10.5)
// to (23, 13.0)), base from the heel (23, 10) to the toe (20, 10):
//   back face: ordinates 0 and 30 kN/m², 1/2 10 3² = 45.0 kN/m at y = 11.0;
//   base: 30 at the heel, 5 at the toe, uplift (30 + 5)/2 3 = 52.5 kN/m at
//         x = 23 - 3 (30 + 2 5) / (3 (30 + 5)) = 21.857;
//   front face: 1/2 10 0.5² = 1.25 kN/m at y = 10 + 0.5/3 = 10.167.
// The resultant of 1.19 on the base: Kah = 0.2794 (Coulomb, phi 30,
// delta 20), Eah = Kah (1/2 18 2² + 18 2 3 + 1/2 10 3²) = 52.80 from the
// soil and 10 5 Kah = 13.97 from the strip load, Eav = 66.77 tan 20 =
// 24.30; V = 360 + 24.30 - 52.5 = 331.8, H = 66.77 + 45.0 - 1.25 - 24.0
// (the passive resistance) = 86.52.
// Tolerances: 0.01 kN/m and 1 mm on the water (closed forms in single
// precision), 0.5 % on the resultant.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/file_open.h"
#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/wall_points.h"
#include "wall/calc/water_pressure.h"

namespace {

using namespace wall;
using earth_test::EarthFolder;
using earth_test::WallRun;

constexpr double force_tol = 0.01;
constexpr double level_tol = 0.001;

::testing::AssertionResult within(double value, double expected, double percent) {
  if (std::fabs(value - expected) <= std::fabs(expected) * percent / 100.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not within " << percent << " % of " << expected;
}

struct Segment {
  double p1, p2;  // ordinates at the first and the second point
  double Rx, Ry;  // resultant (H towards the front, V downwards)
  double x, y;    // its point of action
};

void expect_segment(const WaterSegment& w, const Segment& e) {
  EXPECT_NEAR(w.p_upper, e.p1, force_tol);
  EXPECT_NEAR(w.p_lower, e.p2, force_tol);
  EXPECT_NEAR(w.Rx, e.Rx, force_tol);
  EXPECT_NEAR(w.Ry, e.Ry, force_tol);
  EXPECT_NEAR(w.action.x, e.x, level_tol);
  EXPECT_NEAR(w.action.y, e.y, level_tol);
}

const Segment back_face{0.0, 30.0, 45.0, 0.0, 23.0, 11.0};
const Segment base{30.0, 5.0, 0.0, -52.5, 23.0 - 3.0 * 40.0 / 105.0, 10.0};
const Segment front_face{5.0, 0.0, -1.25, 0.0, 20.0, 10.0 + 0.5 / 3.0};

// Sa5500 alone after the steps it builds on: the preparation, the
// groundwater points on the wall, the working copy; its record A9 and the
// segments of "ARB4".
struct WaterRun : EarthFolder {
  EarthPressureBlock a;
  std::vector<WaterSegment> arb4;
  int records = 0;
  void go() {
    prepare_earth_pressure();
    Sa1900();
    take_working_copy();
    kuvikr.Sumvx = kuvikr.Sumhy = kuvikr.Sumv = kuvikr.Sumh = 0.0f;
    Sa5500();
    records = static_cast<int>(scratch_records().size());
    if (kuvicm.Ifehl == 1) return;
    int status = 0;
    const int unit = kuvicm.Unit3;
    if (records > 0) {
      framework::Openan(unit, status, 8, scratch_file_name, framework::open_old, framework::form_unformatted,
                        framework::access_sequential, 0, project_path_index);
      EXPECT_EQ(read_anchor_and_water_groups(unit, kuvicm, a), 0);
      platform::records().close(unit);
    }
    framework::Openan(kuvicm.Unit1, status, 4, "ARB4", framework::open_old, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    EXPECT_EQ(read_water_segments(kuvicm.Unit1, arb4), 0);
    platform::records().close(kuvicm.Unit1);
  }
};

void water_119(Kuvicm& m) {
  m.Opt(1) = 1;
  m.Ngw = m.Ngw2 = 4;
  const float gw[4][2] = {{0.0f, 10.5f}, {20.0f, 10.5f}, {23.0f, 13.0f}, {50.0f, 13.0f}};
  for (int i = 1; i <= 4; ++i) m.Xgw(i) = gw[i - 1][0], m.Ygw(i) = gw[i - 1][1];
}

TEST(WaterPressure, Demo119OnEveryFace) {
  WaterRun r;
  earth_test::demo_118(kuvicm);
  water_119(kuvicm);
  r.go();
  ASSERT_EQ(kuvicm.Ifehl, 0);
  EXPECT_EQ(r.a.Opt2, 1);
  ASSERT_EQ(r.a.water.size(), 3u);
  expect_segment(r.a.water[0], back_face);
  expect_segment(r.a.water[1], base);
  expect_segment(r.a.water[2], front_face);
  EXPECT_EQ(r.arb4, r.a.water) << "the same segments in the work file";
  // The sums of the wall: H 45.0 - 1.25, V -52.5 (uplift) with its moment.
  EXPECT_NEAR(kuvikr.Sumh, 43.75, force_tol);
  EXPECT_NEAR(kuvikr.Sumv, -52.5, force_tol);
  EXPECT_NEAR(kuvikr.Sumhy, 45.0 * 11.0 - 1.25 * (10.0 + 0.5 / 3.0), 0.05);
  EXPECT_NEAR(kuvikr.Sumvx, -52.5 * base.x, 0.05);
  EXPECT_NEAR(kuvikr.water_ordinate_max, 30.0, force_tol);
  // The working polygon is the earth-pressure step's again.
  EXPECT_EQ(kuvicm.Nwp, kuvikr.Nwk);
  EXPECT_EQ(kuvicm.Xw(2), kuvikr.Xwk(2));
}

// Table of walls: a face above the water gives no record; a base lying on
// the water line has zero ordinates and gives none (and there is nothing
// to draw); a wall wholly in the water (the groundwater line meets no face,
// Opt(2) = 2): every face takes the line's level, the horizontal pressures
// of the two faces (10 and 60 kN/m² from 15 down to 10, 175 kN/m each)
// cancel, the base carries the uplift 60 x 3 = 180.
TEST(WaterPressure, FacesAboveOnAndUnderTheWater) {
  struct Case {
    const char* what;
    void (*change)(Kuvicm&);
    std::vector<Segment> segments;
    double H, V;
  };
  const Case cases[] = {
      {"points above the water on both faces",
       [](Kuvicm& m) {
         water_119(m);
         earth_test::wall_polygon(m, 3, 4, {{23.0f, 15.0f}, {23.0f, 14.0f}, {23.0f, 10.0f}, {20.0f, 10.0f},
                                            {20.0f, 14.0f}, {20.0f, 15.0f}});
       },
       {back_face, base, front_face}, 43.75, -52.5},
      {"base on the water line",
       [](Kuvicm& m) {
         water_119(m);
         for (int i = 1; i <= 4; ++i) m.Ygw(i) = 10.0f;
       },
       {}, 0.0, 0.0},
      {"wall wholly in the water",
       [](Kuvicm& m) {
         water_119(m);
         for (int i = 1; i <= 4; ++i) m.Ygw(i) = 16.0f;
       },
       {{10.0, 60.0, 175.0, 0.0, 23.0, 15.0 - 5.0 * 130.0 / 210.0},
        {60.0, 60.0, 0.0, -180.0, 21.5, 10.0},
        {60.0, 10.0, -175.0, 0.0, 20.0, 10.0 + 5.0 * 80.0 / 210.0}},
       0.0, -180.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WaterRun r;
    earth_test::demo_118(kuvicm);
    k.change(kuvicm);
    r.go();
    ASSERT_EQ(kuvicm.Ifehl, 0);
    ASSERT_EQ(r.a.water.size(), k.segments.size());
    for (std::size_t i = 0; i < k.segments.size(); ++i) expect_segment(r.a.water[i], k.segments[i]);
    EXPECT_NEAR(kuvikr.Sumh, k.H, force_tol);
    EXPECT_NEAR(kuvikr.Sumv, k.V, force_tol);
    if (k.segments.empty()) {
      EXPECT_EQ(kuvikr.water_ordinate_max, 0.0f) << "nothing to draw";
    }
  }
}

// A groundwater line that does not reach the wall's back face: text 185,
// the calculation stopped.
TEST(WaterPressure, NoWaterLevelAtAWallPoint) {
  WaterRun r;
  earth_test::demo_118(kuvicm);
  water_119(kuvicm);
  prepare_earth_pressure();
  Sa1900();
  take_working_copy();
  kuvicm.Ngw = 3;
  kuvicm.Xgw(3) = 22.0f;
  Sa5500();
  EXPECT_EQ(kuvicm.Ifehl, 1);
  EXPECT_EQ(r.errors, std::vector<std::string>{"Die Grundwasserlinie reicht nicht über diese Stelle."});
}

// A design section of the base slab (Kmode 3): the walk ends at the
// section's lower point Btj (here the toe, point 3 of the polygon as read:
// back face and base), the forces go into the design list, nothing into
// kuvi.tmp or "ARB4".
TEST(WaterPressure, DesignSectionList) {
  WaterRun r;
  earth_test::demo_118(kuvicm);
  water_119(kuvicm);
  prepare_earth_pressure();
  Sa1900();
  take_working_copy();
  kuvikr.Kmode = 3;
  kuvikr.Ksec = 1;
  kuvicm.Btj(1) = 3;
  Sa5500();
  ASSERT_EQ(kuvicm.Ifehl, 0);
  EXPECT_TRUE(r.scratch_records().empty());
  EXPECT_FALSE(std::filesystem::exists(r.file("ARB4")));
  ASSERT_EQ(kuvikr.Nwf, 2);
  EXPECT_NEAR(kuvikr.Hwf(1), 45.0, force_tol);
  EXPECT_NEAR(kuvikr.Ywf(1), 11.0, level_tol);
  EXPECT_NEAR(kuvikr.Vwf(2), -52.5, force_tol);
  EXPECT_NEAR(kuvikr.Xwf(2), base.x, level_tol);
}

// A section of the heel of an angle wall (stem x 21.0..21.4, heel to 23.4,
// slab 10.0..10.5) at x = 22.4, cut as the design cuts it: the terrain
// point above the section, then the input points from the section's upper
// point 3 on (renumbered by 1), so that the lower point 6 of the design
// table is point 5 of the section polygon. Water at 12.0; the walk from
// point 2 covers the faces of the section polygon: the section's line
// through the soil above the slab (0 to 15 kN/m² over 1.5 m, H 11.25 at
// 11.0), the slab's top (15 kN/m² over 1 m, down), its end face (15 to 20
// kN/m² over 0.5 m, H 8.75 at 10.5 - 0.5 (15 + 40) / (3 35) = 10.238) and
// its underside up to the section (20 kN/m² over 1 m, up); the slab's net
// uplift 5 kN/m is the buoyancy of its 0.5 m² (Archimedes). Walking on to
// point 6 would add the underside from the section to the toe, 48 kN/m.
TEST(WaterPressure, DesignSectionOfTheHeelCutAtTheSection) {
  WaterRun r;
  earth_test::demo_120(kuvicm);
  earth_test::wall_polygon(kuvicm, 5, 7,
                           {{21.4f, 15.5f},
                            {21.4f, 10.5f},
                            {22.4f, 10.5f},
                            {23.4f, 10.5f},
                            {23.4f, 10.0f},
                            {22.4f, 10.0f},
                            {20.0f, 10.0f},
                            {20.0f, 10.5f},
                            {21.0f, 10.5f},
                            {21.0f, 15.5f}});
  kuvicm.Opt(1) = 1;
  kuvicm.Ngw = kuvicm.Ngw2 = 2;
  kuvicm.Xgw(1) = 0.0f, kuvicm.Ygw(1) = 12.0f;
  kuvicm.Xgw(2) = 50.0f, kuvicm.Ygw(2) = 12.0f;
  prepare_earth_pressure();
  Sa1900();
  take_working_copy();
  // The section polygon.
  const float cut[9][2] = {{22.4f, 15.5f}, {22.4f, 10.5f}, {23.4f, 10.5f}, {23.4f, 10.0f}, {22.4f, 10.0f},
                           {20.0f, 10.0f}, {20.0f, 10.5f}, {21.0f, 10.5f}, {21.0f, 15.5f}};
  kuvicm.Nwp0 = 9;
  for (int i = 1; i <= 9; ++i) kuvicm.Xw0(i) = cut[i - 1][0], kuvicm.Yw0(i) = cut[i - 1][1];
  kuvicm.Iwp10 = 5;
  kuvicm.Iwp20 = 8;
  kuvikr.Kmode = 3;
  kuvikr.Ksec = 1;
  kuvicm.Bta(1) = 22.4f;
  kuvicm.Bti(1) = 3;
  kuvicm.Btj(1) = 6;
  kuvikr.Sumh = kuvikr.Sumv = 0.0f;
  Sa5500();
  ASSERT_EQ(kuvicm.Ifehl, 0);
  ASSERT_EQ(kuvikr.Nwf, 4);
  EXPECT_NEAR(kuvikr.Hwf(1), 11.25, force_tol);
  EXPECT_NEAR(kuvikr.Ywf(1), 11.0, level_tol);
  EXPECT_NEAR(kuvikr.Vwf(2), 15.0, force_tol);
  EXPECT_NEAR(kuvikr.Xwf(2), 22.9, level_tol);
  EXPECT_NEAR(kuvikr.Hwf(3), 8.75, force_tol);
  EXPECT_NEAR(kuvikr.Ywf(3), 10.5 - 0.5 * 55.0 / 105.0, level_tol);
  EXPECT_NEAR(kuvikr.Vwf(4), -20.0, force_tol);
  EXPECT_NEAR(kuvikr.Xwf(4), 22.9, level_tol);
  EXPECT_NEAR(kuvikr.Sumv, -5.0, force_tol) << "the buoyancy of the slab beyond the section";
  EXPECT_NEAR(kuvikr.Sumh, 20.0, force_tol);
}

// "ARB4" and group A9 carry their count: a segment from (0, 0), whose x + y
// is 0, is a segment like any other.
TEST(WaterPressure, SegmentFromTheOriginIsRead) {
  EarthFolder f;
  const std::vector<WaterSegment> written = {
      {{0.0f, 0.0f}, {0.0f, -1.0f}, 1.0f, 0.0f, 10.0f, 20.0f, 15.0f, 0.0f, {0.0f, -0.5556f}},
      {{0.0f, -1.0f}, {-2.0f, -1.0f}, 0.0f, -1.0f, 20.0f, 20.0f, 0.0f, -40.0f, {-1.0f, -1.0f}}};
  int status = 0;
  framework::Openan(kuvicm.Unit1, status, 4, "ARB4", framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  ASSERT_EQ(write_water_segments(kuvicm.Unit1, written), 0);
  platform::records().close(kuvicm.Unit1);
  framework::Openan(kuvicm.Unit1, status, 4, "ARB4", framework::open_old, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  std::vector<WaterSegment> read;
  ASSERT_EQ(read_water_segments(kuvicm.Unit1, read), 0);
  EXPECT_EQ(read, written);
}

TEST(WaterPressure, ResultantOfDemo119) {
  WallRun r;
  earth_test::demo_119(kuvicm);
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  const double Kah = 0.2794;
  EXPECT_TRUE(within(r.Eah(), Kah * 189.0 + 10.0 * 5.0 * Kah, 0.5));
  EXPECT_TRUE(within(r.Eav(), 24.30, 0.5));
  EXPECT_TRUE(within(r.a.passive.force, 24.0, 0.5));
  ASSERT_EQ(r.a.water.size(), 3u);
  EXPECT_TRUE(within(r.b.V, 331.8, 0.5));
  EXPECT_TRUE(within(r.b.H, 86.52, 0.5));
  // Inside the kern: within b/6 = 0.5 m of the base's middle.
  EXPECT_EQ(r.b.on_base, 1);
  EXPECT_LT(std::fabs(r.b.x - 21.5), 0.5);
}

}  // namespace

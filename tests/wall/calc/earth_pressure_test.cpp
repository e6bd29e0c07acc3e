// The earth-pressure step as Kuvirk runs it, on demo wall 1.18 and its
// variants, against hand values: Coulomb's active pressure, the cohesive
// layer with the minimum earth pressure of DIN 4085, a strip load, a line
// load's band, the pressure at rest, the redistribution figure, the
// section forces with the step records and the export rows, the loads and
// anchors, the resultant through the base and the base pressure.
//
// Demo 1.18: vertical back face 5.0 m, level backfill, phi 30, delta 20,
// gamma 18 kN/m³, steps of 0.25 m (20). Coulomb:
//   Ka = cos²phi / (cos delta (1 + sqrt(sin(phi + delta) sin phi / cos delta))²)
//      = 0.2973, Kah = Ka cos delta = 0.2794.
// Tolerances: 0.2 % on forces (the float sums), 2 mm on levels, 0.5 % on
// the moment and the base pressures (their differences of large terms).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "framework/core/graphics_config.h"
#include "services/general/message_host.h"
#include "tests/wall/calc/earth_fixture.h"
#include "wall/calc/back_plane.h"
#include "wall/calc/base_pressure.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/loads_anchors.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/sliding_wedges.h"
#include "wall/calc/step_driver.h"
#include "wall/calc/wall_points.h"
#include "wall/model/name_check.h"

namespace {

using namespace wall;

constexpr double pi = 3.14159265358979;
const double phi = 30.0 * pi / 180.0, delta = 20.0 * pi / 180.0;
const double Ka =
    std::pow(std::cos(phi), 2) /
    (std::cos(delta) * std::pow(1.0 + std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta)), 2));
const double Kah = Ka * std::cos(delta);
const double Eah_118 = 0.5 * 18.0 * 25.0 * Kah;    // 62.86 kN/m
const double Eav_118 = Eah_118 * std::tan(delta);  // 22.88 kN/m

// Within `percent` per cent of `expected`.
::testing::AssertionResult within(double value, double expected, double percent) {
  if (std::fabs(value - expected) <= std::fabs(expected) * percent / 100.0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " is not within " << percent << " % of " << expected;
}

using earth_test::WallRun;

TEST(EarthPressure, Demo118CoulombSectionForcesResultantAndBasePressure) {
  WallRun r;
  earth_test::demo_118(kuvicm);
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  EXPECT_TRUE(within(Eah_118, 62.86, 0.01));
  EXPECT_TRUE(within(r.Eah(), Eah_118, 0.2));
  EXPECT_TRUE(within(r.Eav(), Eav_118, 0.2));
  // The step centres (1.669 m; 5/3 for the continuous triangle).
  EXPECT_NEAR(r.resultant_height(), 1.669, 0.002);
  ASSERT_EQ(r.a.steps.size(), 20u);
  // The sliding angle: the last step's line from y = 10.125 reaches the
  // terrain 4.875 / tan(theta) behind the wall, theta = 55.98 degrees.
  const double theta = std::atan(4.875 / (r.a.wedge.farthest_terrain.x - 23.0)) * 180.0 / pi;
  EXPECT_NEAR(theta, 55.98, 0.01);
  EXPECT_EQ(r.a.wedge.farthest_terrain.y, 15.0f);
  // Every increment in the direction alpha + delta = 20 degrees.
  EXPECT_NEAR(r.a.steps[0].direction, delta, 1e-5);
  // The last step: the section at the heel, centre x 21.5; H the earth
  // pressure, V the wall's weight and the earth pressure's vertical part,
  // M = Eah 1.669 - Eav (23.0 - 21.5) = 70.58 kNm/m.
  const EarthPressureStep& last = r.a.steps.back();
  EXPECT_NEAR(last.x_centre, 21.5, 1e-4);
  EXPECT_TRUE(within(last.H, Eah_118, 0.2));
  EXPECT_TRUE(within(last.V, 360.0 + Eav_118, 0.2));
  EXPECT_TRUE(within(last.M, 70.58, 0.5));
  // The resultant through the base: x = x0 - (y0 - 10) H / V with
  // x0 = (360 21.5 + 22.88 23) / 382.88 and y0 = 11.669.
  const double V = 360.0 + Eav_118, H = Eah_118;
  const double x0 = (360.0 * 21.5 + Eav_118 * 23.0) / V, y0 = 11.669;
  const double xR = x0 - (y0 - 10.0) * H / V;
  EXPECT_NEAR(xR, 21.316, 0.001);
  EXPECT_NEAR(r.b.x, xR, 0.002);
  EXPECT_EQ(r.b.y, 10.0f);
  EXPECT_TRUE(within(r.b.V, V, 0.2));
  EXPECT_TRUE(within(r.b.H, H, 0.2));
  EXPECT_EQ(r.b.on_base, 1);
  // e = 21.5 - 21.316 = 0.184 < b/6: toe V/b (1 + 6e/b), heel V/b (1 - 6e/b);
  // b' = 2 (21.316 - 20), mean V / b'.
  const double e = 21.5 - xR;
  EXPECT_TRUE(within(r.c.toe.normal, V / 3.0 * (1.0 + 6.0 * e / 3.0), 0.5));
  EXPECT_TRUE(within(r.c.toe.normal, 174.7, 0.5));
  EXPECT_TRUE(within(r.c.heel.normal, 80.6, 0.5));
  EXPECT_TRUE(within(r.c.mean, V / (2.0 * (xR - 20.0)), 0.5));
  EXPECT_TRUE(within(r.c.mean, 145.5, 0.5));
  EXPECT_EQ(r.c.toe.x, 20.0f);
  EXPECT_EQ(r.c.heel.x, 23.0f);
  // Kuvirk: the angles back in degrees, the listing switches completed.
  EXPECT_NEAR(kuvicm.Kennw(1, 4), 30.0, 1e-4);
  EXPECT_EQ(kuvicm.Listschalter(40), 1);
}

TEST(EarthPressure, CohesiveLayerWithAndWithoutTheMinimumEarthPressure) {
  // c = 5 kN/m², delta = 0: Ka = 1/3, e = gamma z Ka - 2 c sqrt(Ka); the
  // floor 0.2 gamma z governs above z = 2 c sqrt(Ka) / (gamma (Ka - 0.2)).
  const double ka = 1.0 / 3.0, c = 5.0;
  EXPECT_NEAR(2.0 * c * std::sqrt(ka) / (18.0 * (ka - 0.2)), 2.41, 0.005);
  // Sums over the 20 step centres z = 0.125 .. 4.875 (exact integrals
  // 53.08 and 48.91 kN/m).
  double with_floor = 0.0, without = 0.0;
  for (int i = 1; i <= 20; ++i) {
    const double z = 0.25 * i - 0.125;
    const double ea = 18.0 * z * ka - 2.0 * c * std::sqrt(ka);
    with_floor += std::max(ea, 0.2 * 18.0 * z) * 0.25;
    without += std::max(ea, 0.0) * 0.25;
  }
  EXPECT_NEAR(with_floor, 53.07, 0.01);
  EXPECT_NEAR(without, 48.91, 0.01);
  struct Case {
    int Bi3;
    double Eah;
    std::size_t written;
  };
  // Without the floor the top steps give negative increments, kept as
  // 1e-5: steps below 0.001 before the first written one are left out.
  const Case cases[] = {{1, with_floor, 20}, {2, without, 16}};
  for (const Case& k : cases) {
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Kennw(1, 3) = 5.0f;
    kuvicm.Kennw(1, 5) = 0.0f;
    kuvicm.Bi3 = k.Bi3;
    kuvicm.Iexport = 1;
    kuvicm.Exportname = platform::Text<40>("kohaes");
    r.go();
    ASSERT_EQ(r.Ifehl, 0) << k.Bi3;
    EXPECT_TRUE(within(r.Eah(), k.Eah, 0.2)) << k.Bi3;
    EXPECT_NEAR(r.Eav(), 0.0, 0.01) << k.Bi3;
    EXPECT_EQ(r.a.steps.size(), k.written) << "kuvi.tmp, Bi3 " << k.Bi3;
    std::ifstream in(r.file("kohaes.bem"));
    std::size_t rows = 0;
    for (std::string line; std::getline(in, line);) ++rows;
    EXPECT_EQ(rows, k.written) << "export rows, Bi3 " << k.Bi3;
  }
}

TEST(EarthPressure, StripLoadBehindTheWall) {
  // 10 kN/m² from the crown's back edge x = 23 to 50: the band over the
  // 4.9994 m below its projection point, Delta Eah = q Kah H.
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(4) = 1;
  kuvicm.Nlb = 1;
  kuvicm.Lbx(1, 1) = 23.0f, kuvicm.Lbx(2, 1) = 50.0f, kuvicm.Lbq(1) = 10.0f, kuvicm.Lbk(1) = 2;
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  // The projection point: from (23.001, 15) at 30 degrees down to the wall.
  const double reach = 15.0 - 0.001 * std::tan(phi);
  EXPECT_TRUE(within(r.Eah() - Eah_118, 10.0 * Kah * (reach - 10.0), 0.2));
  EXPECT_TRUE(within(r.Eah() - Eah_118, 13.97, 0.2));
  // The part over the wall, 0.005 m wide, stands on it.
  EXPECT_TRUE(within(r.b.V - (360.0 + Eav_118), 0.05 + 10.0 * Kah * (reach - 10.0) * std::tan(delta), 0.5));
}

TEST(EarthPressure, PreparatoryPassBandsOfALineAndAStripLoad) {
  for (int table : {2, 3}) {
    WallRun r;
    Kuvicm& m = kuvicm;
    earth_test::demo_118(m);
    int warnings = 0, angle_warnings = 0;
    if (table == 2) {
      // A 10 m back face; a line load of 20 kN/m at d = 2.5 / tan 30
      // behind it: its projection reaches the wall 2.5 m down (y 17.5); the
      // first step whose sliding line passes d ends 6.5 m down (6.25 /
      // tan 55.98 < d <= 6.5 / tan 55.98), 4 m below: band 20 / 4.
      earth_test::wall_polygon(m, 2, 3, {{23.0f, 20.0f}, {23.0f, 10.0f}, {20.0f, 10.0f}, {20.0f, 20.0f}});
      earth_test::terrain(m, {{0.0f, 11.0f}, {20.0f, 11.0f}, {23.0f, 20.0f}, {50.0f, 20.0f}});
      m.Opt(3) = 1;
      m.Nla = 1;
      m.Laa(1) = static_cast<float>(23.0 + 2.5 / std::tan(phi)), m.Lab(1) = 20.0f, m.Lak(1) = 2;
    } else {
      m.Opt(4) = 1;
      m.Nlb = 1;
      m.Lbx(1, 1) = 23.0f, m.Lbx(2, 1) = 50.0f, m.Lbq(1) = 10.0f, m.Lbk(1) = 2;
    }
    platform::records().close(m.Unit3);
    int status = 0;
    framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    prepare_earth_pressure();
    Sa1600();
    Sa1700();
    Sa2500(warnings);
    kuvikr.Kpass = 1;
    Sa4000();
    Sa4300(warnings, angle_warnings);
    ASSERT_EQ(m.Ifehl, 0);
    if (table == 2) {
      EXPECT_NEAR(kuvikr.row_a(1).reach, 17.5, 1e-4);
      EXPECT_TRUE(within(kuvikr.row_a(1).band, 5.0, 0.2)) << "20 kN/m over 4 m";
      // The edge inserted at the step's lower end y = 13.5.
      bool edge = false;
      for (int i = 1; i <= m.Iwp1; ++i)
        if (kuvikr.Lwp(i) == -201) edge = std::fabs(m.Yw(i) - 13.5f) < 1e-4f;
      EXPECT_TRUE(edge);
    } else {
      // The last step reached x_t; the band (x_t - 23) q / (reach - 10) and
      // the load factor 5 / (x_t - 23) turn it into q again.
      Sa6300();
      EXPECT_TRUE(within(kuvikr.row_b(1).band, 10.0 * 5.0 / (15.0 - 0.001 * std::tan(phi) - 10.0), 0.2));
      EXPECT_TRUE(within(kuvikr.row_b(1).band, 10.0, 0.2));
    }
  }
}

TEST(EarthPressure, PressureAtRestAndBothShares) {
  // At rest: E0h = 1/2 (1 - sin phi) gamma H² = 112.5 kN/m; the at-rest
  // inclination 0: no vertical part (the direction 0 counts as 5e-5).
  struct Case {
    float Bv5, Bv6;
    double H;
  };
  const Case cases[] = {{0.0f, 100.0f, 112.5}, {100.0f, 100.0f, 112.5 + Eah_118}};
  for (const Case& k : cases) {
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Bv5 = k.Bv5, kuvicm.Bv6 = k.Bv6;
    r.go();
    ASSERT_EQ(r.Ifehl, 0);
    EXPECT_TRUE(within(r.Eah(), k.H, 0.2)) << k.Bv5;
    if (k.Bv5 == 0.0f) {
      EXPECT_NEAR(r.Eav(), 0.0, 0.01);
      EXPECT_FLOAT_EQ(r.a.steps[0].direction, 5e-5f);
      // The at-rest lines (at phi) mark the farthest terrain point and
      // give the body's outline: the last step's line from y = 10.125.
      EXPECT_NEAR(r.a.wedge.farthest_terrain.x, 23.0 + 4.875 / std::tan(phi), 0.002);
      ASSERT_EQ(r.a.outline.size(), 2u);
      EXPECT_NEAR(r.a.outline[1].y, 10.125, 1e-4);
    }
  }
}

TEST(EarthPressure, RedistributionFigure) {
  // Rva (15, 10), Rvb (1, 2): H1 = 62.86 spread with q = H1 / A,
  // A = (1 + 2) / 2 * 5 = 7.5: 8.38 kN/m² at the top, 16.76 at the heel;
  // the resultant 5/3 (2 + 2 * 1) / (1 + 2) = 2.22 m above the heel.
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(17) = 1;
  kuvicm.Nrv = 2;
  kuvicm.Rva(1) = 15.0f, kuvicm.Rvb(1) = 1.0f;
  kuvicm.Rva(2) = 10.0f, kuvicm.Rvb(2) = 2.0f;
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  const double q = Eah_118 / 7.5;
  EXPECT_NEAR(q, 8.38, 0.005);
  ASSERT_EQ(r.a.steps.size(), 20u);
  const auto ordinate = [](const EarthPressureStep& s) { return s.magnitude * std::cos(s.direction) / 0.25; };
  // The step centres 0.125 m from the ends of the figure.
  EXPECT_TRUE(within(ordinate(r.a.steps.front()), q * (1.0 + 0.125 / 5.0), 0.2));
  EXPECT_TRUE(within(ordinate(r.a.steps.back()), q * (2.0 - 0.125 / 5.0), 0.2));
  EXPECT_TRUE(within(r.Eah(), Eah_118, 0.2));
  EXPECT_TRUE(within(r.Eav(), Eav_118, 0.2)) << "V = H tan delta, the ratio of the first walk";
  EXPECT_NEAR(r.resultant_height(), 5.0 / 3.0 * 4.0 / 3.0, 0.002);
}

TEST(EarthPressure, RedistributionFigureWithoutArea) {
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(17) = 1;
  kuvicm.Nrv = 2;
  kuvicm.Rva(1) = 15.0f, kuvicm.Rvb(1) = 0.0f;
  kuvicm.Rva(2) = 10.0f, kuvicm.Rvb(2) = 0.0f;
  r.go();
  EXPECT_EQ(r.Ifehl, 1);
  EXPECT_TRUE(r.shown("Die Umlagerungsfigur hat über der Wandrückseite die Fläche 0."));
}

TEST(EarthPressure, SegmentsOfTheBackFace) {
  // The back face with a step back towards the front: (23, 15) down to
  // 12.5, left to x = 22 (horizontal: more than 1 rad off the vertical, no
  // pressure), down to 10 with a last piece 0.1 m long (one step at its
  // middle).
  WallRun r;
  Kuvicm& m = kuvicm;
  earth_test::demo_118(m);
  earth_test::wall_polygon(
      m, 5, 6,
      {{23.0f, 15.0f}, {23.0f, 12.5f}, {22.0f, 12.5f}, {22.0f, 10.1f}, {22.0f, 10.0f}, {20.0f, 10.0f}, {20.0f, 15.0f}});
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  // 10 + 0 + round(2.4 / 0.25) = 10 steps + 1.
  ASSERT_EQ(r.a.steps.size(), 21u);
  for (const EarthPressureStep& s : r.a.steps) EXPECT_NE(s.dy, 0.0f) << "no step on the horizontal segment";
  EXPECT_NEAR(r.a.steps.back().y, 10.05, 1e-4);
  EXPECT_NEAR(r.a.steps.back().dy, -0.1, 1e-5);
}

TEST(EarthPressure, ExportFileNames) {
  struct Case {
    const char* name;
    std::string file;  // "" none
  };
  const Case cases[] = {{"wand18", "wand18.bem"},
                        {"  wand18  ", "wand18.bem"},
                        {"a.b", ""},
                        {"..\\wand", ""},
                        {"sub/wand", ""},
                        {"C:wand", ""},
                        {"", ""},
                        {"mit blank", "mit blank.bem"}};
  for (const Case& c : cases) EXPECT_EQ(export_file_name(c.name), c.file) << c.name;
  EXPECT_EQ(CHRCON("abc", 3), 0);
  EXPECT_EQ(CHRCON("ab'c", 4), 1);
  EXPECT_EQ(CHRCON(std::string("ab\0.c", 5), 5), 0) << "the text ends at NUL";
  EXPECT_EQ(CHRCON("ab.c", 2), 0) << "never beyond the length";
}

TEST(EarthPressure, ExportRowsAndARefusedName) {
  {
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Iexport = 1;
    kuvicm.Exportname = platform::Text<40>("wand18");
    r.go();
    ASSERT_EQ(r.Ifehl, 0);
    std::ifstream in(r.file("wand18.bem"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 20u);
    // "(8F10.3)": centre, section height, width, line of action, H, V,
    // eccentricity, moment of the last step.
    const std::string& last = rows.back();
    ASSERT_EQ(last.size(), 80u);
    const auto field = [&last](int k) { return std::stod(last.substr(static_cast<std::size_t>(10 * k), 10)); };
    EXPECT_NEAR(field(0), 21.5, 0.001);
    EXPECT_NEAR(field(1), 10.0, 0.002);
    EXPECT_NEAR(field(2), 3.0, 0.001);
    EXPECT_TRUE(within(field(4), Eah_118, 0.2));
    EXPECT_TRUE(within(field(5), 360.0 + Eav_118, 0.2));
    EXPECT_TRUE(within(field(7), 70.58, 0.5));
    EXPECT_NEAR(field(6), field(7) / field(5), 0.001);
    EXPECT_TRUE(calculation_notes().empty());
  }
  {
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Iexport = 1;
    kuvicm.Exportname = platform::Text<40>("..\\..\\wand");
    r.go();
    ASSERT_EQ(r.Ifehl, 0);
    EXPECT_FALSE(std::filesystem::exists(r.file("..\\..\\wand.bem")));
    EXPECT_FALSE(std::filesystem::exists(r.dir.path.parent_path().parent_path() / "wand.bem"));
    ASSERT_EQ(calculation_notes().size(), 1u);
    EXPECT_EQ(platform::oem_to_utf8(calculation_notes()[0]), "Exportdatei nicht geschrieben: unzulässiger Name");
  }
}

TEST(LoadsOnTheWall, LineLoadAtTheBackEdgeAndStripFromTheCrown) {
  {
    // 20 kN/m at x = 23 = Xw(1): once, as a load on the wall, and not
    // projected.
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Opt(3) = 1;
    kuvicm.Nla = 1;
    kuvicm.Laa(1) = 23.0f, kuvicm.Lab(1) = 20.0f, kuvicm.Lak(1) = 2;
    r.go();
    ASSERT_EQ(r.Ifehl, 0);
    EXPECT_TRUE(within(r.b.V, 360.0 + Eav_118 + 20.0, 0.2));
    EXPECT_EQ(r.a.polygon.Nwp, 4);
    EXPECT_TRUE(within(r.Eah(), Eah_118, 0.2)) << "no band from it";
  }
  {
    // 10 kN/m² from x = 22 (on the crown) to 30: the part up to
    // Xw(1) + 0.005 on the wall, the rest projected from Xw(1) + 0.001.
    earth_test::EarthFolder f;
    Kuvicm& m = kuvicm;
    earth_test::demo_118(m);
    m.Opt(4) = 1;
    m.Nlb = 1;
    m.Lbx(1, 1) = 22.0f, m.Lbx(2, 1) = 30.0f, m.Lbq(1) = 10.0f, m.Lbk(1) = 2;
    prepare_earth_pressure();
    Sa1700();
    kuvikr.Sumv = kuvikr.Sumvx = 0.0f;
    Sa4000();
    ASSERT_EQ(m.Ifehl, 0);
    EXPECT_NEAR(kuvikr.Sumv, 1.005 * 10.0, 1e-4);
    EXPECT_NEAR(kuvikr.Sumvx / kuvikr.Sumv, (22.0 + 23.005) / 2.0, 1e-4);
    EXPECT_EQ(kuvikr.row_b(1).value, 10.0f);
    EXPECT_NEAR(kuvikr.row_b(1).width, 30.0 - 23.0, 1e-5);
    ASSERT_EQ(m.Nwp, 5);
    EXPECT_EQ(kuvikr.Lwp(2), 301);
    EXPECT_NEAR(m.Yw(2), 15.0 - 0.001 * std::tan(phi), 1e-5);
    EXPECT_NEAR(kuvikr.row_b(1).reach, m.Yw(2), 1e-6);
  }
}

TEST(LoadsOnTheWall, LoadOutsideTheTerrainStops) {
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(3) = 1;
  kuvicm.Nla = 1;
  kuvicm.Laa(1) = 60.0f, kuvicm.Lab(1) = 20.0f, kuvicm.Lak(1) = 2;
  r.go();
  EXPECT_EQ(r.Ifehl, 1);
  EXPECT_TRUE(r.shown("Eine Last liegt außerhalb der Geländelinie."));
}

TEST(Anchors, IterationTowardsTheMiddleOfTheBase) {
  // One anchor at (23, 14), force (-10, -2), mode 1: the resultant meets
  // the base within b/100 = 0.03 m of its middle x = 21.5.
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(8) = 1;
  kuvicm.Opt(19) = 2;
  kuvicm.Nank = 1;
  kuvicm.Ank1(1) = 23.0f, kuvicm.Ank2(1) = 14.0f, kuvicm.Ankint(1) = 1;
  kuvicm.Ank3(1, 1) = -10.0f, kuvicm.Ank3(2, 1) = -2.0f;
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  EXPECT_TRUE(calculation_notes().empty()) << "the target was reached";
  EXPECT_NEAR(r.b.x, 21.5, 0.03);
  ASSERT_EQ(r.a.anchor_forces.size(), 1u);
  // The moment about the base's middle vanishes for t (-10, -2) with
  // 70.58 - 4 * 10 t + 1.5 * 2 t = 0 in the limit: t about 1.9.
  EXPECT_NEAR(r.a.anchor_forces[0].x / -10.0, r.a.anchor_forces[0].y / -2.0, 1e-3) << "along its direction";
  EXPECT_GT(-r.a.anchor_forces[0].x, 10.0);
  EXPECT_LT(-r.a.anchor_forces[0].x, 20.0);
  // The iterated force in the resultant on the base.
  EXPECT_TRUE(within(r.b.H, Eah_118 + r.a.anchor_forces[0].x, 0.3));
  EXPECT_EQ(kuvicm.Ank3(1, 1), -10.0f) << "Kuvirk restores the entered force";
}

TEST(Anchors, IterationThatDoesNotReachItsTargetSaysSo) {
  // An anchor whose direction (-0.01, 0) hardly moves the resultant: each
  // iteration shifts it by some 2e-5 m; after 100 the resultant is still
  // about 0.18 m off the middle. The forces of the last iteration stay, the
  // listing says that the target was not reached.
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(8) = 1;
  kuvicm.Opt(19) = 2;
  kuvicm.Nank = 1;
  kuvicm.Ank1(1) = 23.0f, kuvicm.Ank2(1) = 14.0f, kuvicm.Ankint(1) = 1;
  kuvicm.Ank3(1, 1) = -0.01f, kuvicm.Ank3(2, 1) = 0.0f;
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  EXPECT_GT(std::fabs(r.b.x - 21.5), 0.03);
  ASSERT_EQ(calculation_notes().size(), 1u);
  EXPECT_EQ(platform::oem_to_utf8(calculation_notes()[0]),
            "Ankerkraftiteration nach 100 Schritten beendet: Ziel nicht erreicht.");
  ASSERT_EQ(r.a.anchor_forces.size(), 1u);
  EXPECT_LT(r.a.anchor_forces[0].x, -0.01f) << "moved along its direction";
  EXPECT_EQ(r.a.anchor_forces[0].y, 0.0f);
}

TEST(BasePressure, GivenForcesMiddleKernEdgeAndOffTheBase) {
  struct Case {
    const char* what;
    float x, H, V;
    double toe, heel;  // normal pressures at the toe (x 20) and the heel (x 23)
    float zero_x;      // where the figure ends with 0 (the heel corner when inside the kern)
    int on_base;
  };
  const Case cases[] = {
      {"through the middle: N/b at both ends", 21.5f, 0.0f, 300.0f, 100.0, 100.0, 23.0f, 1},
      // e = b/6 = 0.5: the triangle 2N / (3 (b/2 - e)) over 3 b'/2 = 3 m,
      // zero at the far corner.
      {"at the kern edge: the triangle", 21.0f, 0.0f, 300.0f, 200.0, 0.0, 23.0f, 1},
      {"within the kern, inclined load: N = V", 21.25f, 50.0f, 300.0f, 150.0, 50.0, 23.0f, 1},
  };
  for (const Case& k : cases) {
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Opt(10) = 2;
    kuvicm.Bgr(1) = k.x, kuvicm.Bgr(2) = k.H, kuvicm.Bgr(3) = k.V;
    r.go();
    ASSERT_EQ(r.Ifehl, 0) << k.what;
    EXPECT_EQ(r.b.on_base, k.on_base) << k.what;
    EXPECT_NEAR(r.b.y, 10.0, 1e-5) << k.what;
    EXPECT_NEAR(r.c.toe.normal, k.toe, 0.01) << k.what;
    EXPECT_NEAR(r.c.heel.normal, k.heel, 0.01) << k.what;
    EXPECT_NEAR(r.c.heel.x, k.zero_x, 1e-4) << k.what;
    EXPECT_NEAR(r.c.toe.p2, k.H / 300.0 * k.toe, 0.01) << "tangential in proportion, " << k.what;
  }
  {
    WallRun r;
    earth_test::demo_118(kuvicm);
    kuvicm.Opt(10) = 2;
    kuvicm.Bgr(1) = 25.0f, kuvicm.Bgr(2) = 10.0f, kuvicm.Bgr(3) = 300.0f;
    r.go();
    ASSERT_EQ(r.Ifehl, 0) << "no error of the calculation";
    EXPECT_EQ(r.b.on_base, 0);
    EXPECT_TRUE(r.shown("Die Resultierende schneidet die Sohlfuge nicht."));
    EXPECT_EQ(kuvicm.Opt(11), 2);
    EXPECT_EQ(kuvicm.Listschalter(16), 2);
    EXPECT_EQ(kuvicm.Listschalter(25), 2);
  }
}

TEST(BasePressure, NoHorizontalAndNoVerticalForce) {
  {
    // H = 0: the line of action starts at the heel's height, Sumh 1e-8.
    WallRun f;
    earth_test::demo_118(kuvicm);
    prepare_earth_pressure();
    open_step_window(3, title_code::resultant, 0);
    kuvikr.Sumv = 300.0f, kuvikr.Sumvx = 300.0f * 21.2f, kuvikr.Sumh = 0.0f, kuvikr.Sumhy = 0.0f;
    Sa5900();
    EXPECT_EQ(kuvikr.Sumh, 1.0E-8f);
    EXPECT_NEAR(kuvicm.Bgr(1), 21.2, 1e-4);
    EXPECT_EQ(kuvicm.Bgry, 10.0f);
    EXPECT_EQ(kuvikr.resultant_on_base, 1);
  }
  {
    // No vertical force: no line of action through the base; treated as a
    // resultant that misses it, the base pressure not formed.
    WallRun f;
    earth_test::demo_118(kuvicm);
    prepare_earth_pressure();
    open_step_window(3, title_code::resultant, 0);
    kuvikr.Sumv = kuvikr.Sumvx = 0.0f, kuvikr.Sumh = 50.0f, kuvikr.Sumhy = 600.0f;
    Sa5900();
    Sa6500();
    EXPECT_EQ(kuvikr.resultant_on_base, 0);
    EXPECT_TRUE(f.shown("Die Resultierende schneidet die Sohlfuge nicht."));
    EXPECT_EQ(kuvicm.Listschalter(40), 2);
    EXPECT_EQ(kuvicm.Ifehl, 0);
    EXPECT_FALSE(std::isnan(kuvikr.base_pressure_mean));
    EXPECT_FALSE(std::isnan(kuvikr.base_pressure_toe.normal));
  }
}

TEST(EarthPressureDriver, GivenBaseForcesOnly) {
  // Opt(10) = 2: no earth-pressure step, the file starts with block B.
  WallRun r;
  earth_test::demo_118(kuvicm);
  kuvicm.Opt(10) = 2;
  kuvicm.Bgr(1) = 21.5f, kuvicm.Bgr(2) = 40.0f, kuvicm.Bgr(3) = 300.0f;
  r.go();
  ASSERT_EQ(r.Ifehl, 0);
  EXPECT_EQ(r.b.x, 21.5f);
  EXPECT_EQ(r.b.H, 40.0f);
  EXPECT_TRUE(within(r.c.mean, 100.0, 0.01));
}

}  // namespace

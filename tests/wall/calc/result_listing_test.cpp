// The result sections of wall weight, earth pressure, water pressure,
// anchors, resultant and base pressure.
//
// a) Demo walls 1.18 and 1.19 computed by Kuvirk and listed: the print
//    lists (with their drawing files) against golden files, and the values
//    of the lines against hand values (tolerance: the last printed digit,
//    0.5 % on forces that sum single-precision steps):
//    1.18: wall 3 x 5 m = 15.00 m², 15 x 24 = 360.00 kN/m; the sliding body
//    from wall point 1 (23, 15) to the farthest terrain point 23 + 4.875
//    cot 55.98 = 26.290 (the last step's centre 4.875 m deep, Coulomb's
//    angle for phi 30, delta 20); Coulomb Kah = 0.2794:
//    Eah = 1/2 18 5² Kah = 62.86 kN/m, Eav = Eah tan 20 = 22.88, its point
//    on the back face at 10 + 5/3 = 11.667 (the steps' midpoint rule gives
//    11.669); on the base H = 62.86, V = 360 + 22.88 = 382.88 at
//    x = 21.316 (moments about the toe), e = 21.5 - 21.316 = 0.184:
//    sigma = V/b (1 +- 6e/b) = 174.68 / 80.57 kN/m², their horizontal
//    parts H/V sigma = 28.68 / 13.23, mean V / (b - 2e) = 145.51.
//    1.19: water 45.00 at (23, 11), uplift -52.50 at 21.857, front -1.25
//    at 10.167; Eah = Kah (1/2 18 2² + 18 2 3 + 1/2 10 3²) + Kah 10 5 =
//    66.77 at 11.94, Eav 24.30; passive 24.00 at 10.333;
//    H = 66.77 + 45 - 1.25 - 24 = 86.52, V = 360 + 24.30 - 52.5 = 331.80
//    at x = 21.052 (x0 = 21.553, y0 = 11.922 from the moments), inside the
//    kern.
// b) The switches and options on the fixture scratch file "full" (values
//    exact in single precision, so the lines are worked out from the
//    formats and columns by hand): a table of settings with the lines that
//    must and must not be there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/print_list.h"
#include "incl/comdru.h"
#include "incl/compos.h"
#include "platform/system/codepage.h"
#include "tests/wall/calc/earth_fixture.h"
#include "tests/wall/calc/listing_fixture.h"
#include "tests/wall/calc/scratch_fixture.h"
#include "wall/calc/listing_driver.h"

namespace {

using namespace wall;
using namespace listing_test;
namespace fs = std::filesystem;

const fs::path goldens = fs::path(QUENDRA_TEST_DIR) / "fixtures" / "listing";

// Compares with the golden file (QUENDRA_WRITE_GOLDEN=1 writes it anew).
void expect_golden(const std::string& bytes, const std::string& name) {
  const fs::path file = goldens / name;
  if (std::getenv("QUENDRA_WRITE_GOLDEN") != nullptr) {
    fs::create_directories(goldens);
    std::ofstream(file, std::ios::binary) << bytes;
  }
  EXPECT_TRUE(bytes == bytes_of(file)) << name << " differs from the golden file";
}

struct Demo {
  const char* name;
  int position;  // its number in the plan list: the drawings are dat00nn.101 ...
  void (*make)(Kuvicm&);
  int drawings;  // system, earth pressure, (water,) resultant, base pressure
};

// The print list and drawing files of a computed demo wall.
struct ListedDemo {
  std::vector<std::string> lines;
  float Bgr2 = 0.0f, Bgr3 = 0.0f;
};

ListedDemo list_demo(const Demo& d) {
  earth_test::WallRun r;
  d.make(kuvicm);
  r.go();
  EXPECT_EQ(r.Ifehl, 0);
  int result = -1;
  std::string bytes;
  compos.position_number = d.position;
  compos.file_counter = 0;
  {
    const InFolder here(r.dir.path);
    bytes = listing(r, result);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(gracom.drawing_count, d.drawings);
  expect_golden(bytes, std::string(d.name) + ".003");
  // The drawing files beside the print list, in the order played.
  std::vector<fs::path> drawings;
  for (const auto& e : fs::directory_iterator(r.dir.path)) {
    const std::string ext = e.path().extension().string();
    if (ext.size() == 4 && ext[1] == '1' && e.path().stem() != "print") drawings.push_back(e.path());
  }
  std::sort(drawings.begin(), drawings.end());
  EXPECT_EQ(static_cast<int>(drawings.size()), d.drawings);
  for (std::size_t i = 0; i < drawings.size(); ++i)
    expect_golden(bytes_of(drawings[i]), std::string(d.name) + ".10" + std::to_string(i + 1));
  return {lines_of(bytes), kuvicm.Bgr(2), kuvicm.Bgr(3)};
}

TEST(ResultSections, Demo118AgainstHandValues) {
  const ListedDemo l = list_demo({"w18", 18, earth_test::demo_118, 4});
  const auto& lines = l.lines;
  const std::vector<std::string> weights = section(lines, "Wandgewicht und Bodenkörper");
  EXPECT_TRUE(near_all(numbers_after(weights, "Querschnittsfläche der Wand     [m²]"), {15.0}, {0.005}));
  EXPECT_TRUE(near_all(numbers_after(weights, "Eigengewicht der Wand         [kN/m]"), {360.0}, {0.005}));
  EXPECT_EQ(weights.size(), 2u) << "no soil bodies on the block wall";
  // One line per step of 0.25 m: 20 below the table head (3 lines and the
  // underline).
  const std::vector<std::string> steps = section(lines, "Erddruck aus Gleitkeilen");
  ASSERT_EQ(steps.size(), 4u + 20u);
  // The last step: at (23, 10.125), H and V of the whole back face.
  std::istringstream last(steps.back());
  double x = 0, y = 0, e = 0, delta = 0, H = 0, V = 0;
  last >> x >> y >> e >> delta >> H >> V;
  EXPECT_NEAR(x, 23.0, 0.005);
  EXPECT_NEAR(y, 10.13, 0.005);
  EXPECT_NEAR(delta, 20.0, 0.005);
  EXPECT_NEAR(H, 62.86, 0.005 * 62.86);
  EXPECT_NEAR(V, 382.88, 0.005 * 382.88);
  // The ordinate: the increment over the step divided by its height, at
  // the step's mid-depth 4.875 Kah gamma z / cos delta (the increment acts
  // at delta to the normal): 0.2794 18 4.875 / cos 20 = 26.09.
  EXPECT_NEAR(e, 0.2794 * 18.0 * 4.875 / std::cos(20.0 * std::acos(-1.0) / 180.0), 0.005 * 26.09);
  const std::vector<std::string> body = section(lines, "Gleitkörper");
  EXPECT_TRUE(near_all(numbers_after(body, "Punkt 1 (Wandpunkt 1)"), {23.0, 15.0}, {0.005, 0.005}));
  EXPECT_TRUE(
      near_all(numbers_after(body, "Punkt 2 (weitester Geländepunkt)"), {26.29, 15.0}, {0.005, 0.005}));
  const std::vector<std::string> earth = section(lines, "Resultierende des Erddrucks");
  EXPECT_TRUE(near_all(numbers_after(earth, "Angriffspunkt            x, y [m]"), {23.0, 11.669}, {0.005, 0.005}));
  EXPECT_TRUE(near_all(numbers_after(earth, "Kraft                 H, V [kN/m]"), {62.86, 22.88}, {0.32, 0.12}));
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "Erdwiderstand vor dem Wandfuß (ohne Faktor):") == lines.end())
      << "1.18 has no passive resistance (Opt(20) = 1)";
  const std::vector<std::string> base = section(lines, "Resultierende in der Sohlfuge");
  EXPECT_TRUE(near_all(numbers_after(base, "Angriffspunkt            x, y [m]"), {21.316, 10.0}, {0.002, 0.0005}));
  EXPECT_TRUE(near_all(numbers_after(base, "Kraft                 H, V [kN/m]"), {62.86, 382.88}, {0.32, 0.12}));
  EXPECT_NEAR(l.Bgr2, 62.86, 0.005 * 62.86) << "block B into Bgr(2), Bgr(3)";
  EXPECT_NEAR(l.Bgr3, 382.88, 0.005 * 382.88);
  const std::vector<std::string> pressure = section(lines, "Sohlpressungen");
  EXPECT_TRUE(near_all(numbers_after(pressure, "Vorderkante"), {20.0, 10.0, 28.68, 174.68, 174.68},
                       {0.005, 0.005, 0.3, 0.9, 0.9}));
  EXPECT_TRUE(near_all(numbers_after(pressure, "Hinterkante"), {23.0, 10.0, 13.23, 80.57, 80.57},
                       {0.005, 0.005, 0.3, 0.9, 0.9}));
  EXPECT_TRUE(
      near_all(numbers_after(pressure, "Mittlere Sohlpressung auf der wirksamen Breite   [kN/m²]"), {145.51}, {0.75}));
  // Without groundwater no water section.
  EXPECT_TRUE(section(lines, "Wasserdruck auf die Wand").empty());
}

TEST(ResultSections, Demo119AgainstHandValues) {
  const ListedDemo l = list_demo({"w19", 19, earth_test::demo_119, 5});
  const auto& lines = l.lines;
  const std::vector<std::string> earth = section(lines, "Resultierende des Erddrucks");
  // The earth pressure's point, then the passive resistance's (the toe at
  // its level) with its force before the factor.
  const double Kah = 0.2794;
  ASSERT_EQ(earth.size(), 6u);
  EXPECT_EQ(earth[2], "Erdwiderstand vor dem Wandfuß (ohne Faktor):");
  std::istringstream e1(earth[0].substr(34)), e2(earth[1].substr(34)), p1(earth[3].substr(34)),
      p2(earth[4].substr(34));
  double x = 0, y = 0, H = 0, V = 0;
  e1 >> x >> y;
  e2 >> H >> V;
  EXPECT_NEAR(x, 23.0, 0.005);
  EXPECT_NEAR(y, (36 * (15 - 4.0 / 3) + 108 * 11.5 + 45 * 11 + 50 * 12.5) / 239.0, 0.01);
  EXPECT_NEAR(H, Kah * 239.0, 0.005 * 66.77);
  EXPECT_NEAR(V, 24.30, 0.005 * 24.30);
  p1 >> x >> y;
  p2 >> H >> V;
  EXPECT_NEAR(x, 20.0, 0.005);
  EXPECT_NEAR(y, 10.333, 0.005);
  EXPECT_NEAR(H, 24.0, 0.005 * 24.0);
  EXPECT_EQ(V, 0.0);
  EXPECT_EQ(earth[5], "Höhe: Bodengewicht in 1/3, Auflast und Kohäsion in 1/2 der Schichthöhe");
  // The water: a line per loaded face with its point and components.
  const std::vector<std::string> water = section(lines, "Wasserdruck auf die Wand");
  ASSERT_EQ(water.size(), 3u + 3u);
  const std::vector<std::vector<double>> faces = {
      {23.0, 11.0, 45.0, 0.0}, {23.0 - 3.0 * 40.0 / 105.0, 10.0, 0.0, -52.5}, {20.0, 10.0 + 0.5 / 3, -1.25, 0.0}};
  for (std::size_t i = 0; i < faces.size(); ++i) {
    std::istringstream in(water[3 + i]);
    std::vector<double> v(4);
    in >> v[0] >> v[1] >> v[2] >> v[3];
    EXPECT_TRUE(near_all(v, faces[i], {0.005, 0.005, 0.005, 0.005})) << water[3 + i];
  }
  const std::vector<std::string> base = section(lines, "Resultierende in der Sohlfuge");
  EXPECT_TRUE(near_all(numbers_after(base, "Angriffspunkt            x, y [m]"), {21.052, 10.0}, {0.003, 0.0005}));
  EXPECT_TRUE(near_all(numbers_after(base, "Kraft                 H, V [kN/m]"), {86.52, 331.80},
                       {0.005 * 86.52, 0.005 * 331.8}));
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "Die Resultierende schneidet die Sohlfuge nicht:") ==
              lines.end());
  // Inside the kern: e = 0.448 < b/6, both ends pressed: V/b (1 +- 6e/b).
  const double e = 21.5 - 21.052, sigma = 331.8 / 3.0;
  const std::vector<std::string> pressure = section(lines, "Sohlpressungen");
  EXPECT_NEAR(numbers_after(pressure, "Vorderkante").at(4), sigma * (1 + 2 * e), 0.01 * sigma * (1 + 2 * e));
  EXPECT_NEAR(numbers_after(pressure, "Hinterkante").at(4), sigma * (1 - 2 * e), 0.6);
}

// --- b) switches and options on the fixture scratch file -----------------

// The fixture "full" written as kuvi.tmp (its model's conditions), the
// model in kuvicm with the calculation's units.
struct FixtureListing : calc_test::CalcFolder {
  scratch_test::Fixture x = scratch_test::fixtures()[0];
  std::vector<std::string> lines;
  void go(const std::function<void(scratch_test::Fixture&)>& change) {
    change(x);
    const Kuvicm units = kuvicm;
    kuvicm = x.model;
    kuvicm.Unit1 = units.Unit1;
    kuvicm.Unit2 = units.Unit2;
    kuvicm.Unit3 = units.Unit3;
    kuvicm.Unit4 = units.Unit4;
    // The polygon as read, as the calculation leaves it beside the working
    // polygon that block A brings back (the base checks' listing measures
    // the resultant's distance from the base's middle on it).
    kuvicm.Nwp0 = kuvicm.Nwp, kuvicm.Iwp10 = kuvicm.Iwp1, kuvicm.Iwp20 = kuvicm.Iwp2;
    for (int i = 1; i <= kuvicm.Nwp0; ++i) kuvicm.Xw0(i) = kuvicm.Xw(i), kuvicm.Yw0(i) = kuvicm.Yw(i);
    platform::records().open(70, file("kuvi.tmp").string(), platform::Status::Unknown, platform::Form::Unformatted,
                             platform::Access::Sequential);
    ASSERT_EQ(scratch_test::write_fixture(70, x), 0);
    platform::records().close(70);
    int result = -1;
    lines = lines_of(listing(*this, result));
    EXPECT_EQ(result, 0);
  }
  // A line that begins with the text.
  bool has(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&text](const std::string& l) { return l.rfind(text, 0) == 0; });
  }
};

// The lines of the fixture, worked out from its values by the formats and
// columns of the sections:
// - steps: x, y (F7.2) from columns 1 and 9, e = E/|dy| (F8.2) from 17,
//   the direction in degrees (F7.2) up to column 32, H, V (F8.2) from 33
//   and 42, x_R (F7.2) from 51 (the moment from 59 is left out here): the
//   first step E 1.25 over 0.25 m (e 5.00), the third E 3.75 (e 15.00),
//   both at 0.5 rad = 28.65 degrees;
// - the earth-pressure resultant of the three steps (E 1.25, 2.5, 3.75 at
//   (3, 5), (2, -2), (3, 4.5), all at 0.5 rad): Sh = 7.5 cos 0.5 = 6.58,
//   Sv = 7.5 sin 0.5 = 3.60, the line through (x0, y0) = (20 / 7.5,
//   18.125 / 7.5) = (2.667, 2.417) with the slope tan 0.5 meets the back
//   face x = 3 at y = 2.417 + 0.333 tan 0.5 = 2.60 (F8.2 from 40 and 50);
// - anchors: Ank1, Ank2 (F8.2) from 1 and 11, the force (F9.2) from 22 and
//   32, text 83 "ja" from 47, Ank5 (F8.2) from 55;
// - block B (F10.3, F10.2 from 35 and 50), block C (F8.2 from 18 and 27,
//   the second and the first component and the normal pressure F9.2 from
//   37, 47, 57), the water (F8.2 from 1, 11, 35, 52).
const std::string step_1 = "   3.00    5.00     5.00   28.65    1.00      .50    1.75";
const std::string step_3 = "   3.00    4.50    15.00   28.65    6.00     3.00    1.25";
const std::string resultant_point = "Angriffspunkt            x, y [m]          3.00      2.60";
const std::string resultant_force = "Kraft                 H, V [kN/m]          6.58      3.60";
const std::string passive_point = "Angriffspunkt            x, y [m]           .00       .75";
const std::string passive_force = "Kraft                 H, V [kN/m]         12.50       .00";
const std::string anchor_1 = "    3.00      3.00       40.00     -5.00      ja          6.00";
const std::string anchor_2 = "    3.00      2.00       80.00     -5.00      ja          6.00";
const std::string base_point = "Angriffspunkt            x, y [m]      1.500           .000";
const std::string base_force = "Kraft                 H, V [kN/m]     100.00         400.00";
const std::string toe_line = "Vorderkante           .00      .00     200.00     20.00    201.00";
const std::string heel_line = "Hinterkante          2.50      .00      50.00      5.00     50.25";
const std::string mean_line = "Mittlere Sohlpressung auf der wirksamen Breite   [kN/m²]   160.00";
const std::string water_1 = "    3.00      -.50                   15.00              .00";
const std::string water_2 = "    3.00       .50                   15.00              .00";
const std::string off_base = "Die Resultierende schneidet die Sohlfuge nicht:";
const std::string passive_heading = "Erdwiderstand vor dem Wandfuß (ohne Faktor):";
// The page heading of the anchor forces (control record 30 with the
// length of text 666); the slip circles' sections name anchor forces too.
const std::string anchors_heading = "\\  30   0  11Ankerkräfte";

TEST(ResultSections, SwitchesAndOptions) {
  using Change = std::function<void(scratch_test::Fixture&)>;
  struct Case {
    const char* what;
    Change change;
    std::vector<std::string> present, absent;
    float Bgr2 = 100.0f, Bgr3 = 400.0f;
  };
  const Case cases[] = {
      {"every switch on", [](scratch_test::Fixture&) {},
       {"Querschnittsfläche der Wand     [m²]        15.00", "Fläche der Bodenkörper          [m²]         1.75",
        "Gewicht der Bodenkörper       [kN/m]       -29.50", step_1, step_3, resultant_point, resultant_force,
        anchors_heading, anchor_1, anchor_2, base_point, base_force, toe_line, heel_line, mean_line, water_1, water_2},
       {off_base, passive_heading}},
      // With Opt(20) 2 the passive record (toe x, level, force) follows.
      {"Opt(20) = 2", [](scratch_test::Fixture& x) { x.model.Opt(20) = 2; },
       {passive_heading, passive_point, passive_force}, {}},
      // Switch 12 = 2 reads and sums the steps without printing them: the
      // resultant is the same.
      {"switch 12 = 2", [](scratch_test::Fixture& x) { x.model.Listschalter(12) = 2; },
       {resultant_point, resultant_force}, {step_1, step_3}},
      // A step of no height is summed (as by the calculation) but not
      // printed, under both settings of switch 12.
      {"a step with dy = 0", [](scratch_test::Fixture& x) { x.a.steps[0].dy = 0.0f; },
       {resultant_point, resultant_force, step_3}, {step_1}},
      {"a step with dy = 0, switch 12 = 2",
       [](scratch_test::Fixture& x) {
         x.a.steps[0].dy = 0.0f;
         x.model.Listschalter(12) = 2;
       },
       {resultant_point, resultant_force}, {step_1, step_3}},
      // Opt(10) = 2 (the fixture "given"): nothing of block A is read or
      // printed; block B is.
      {"Opt(10) = 2", [](scratch_test::Fixture& x) { x = scratch_test::fixtures()[2]; },
       {"Angriffspunkt            x, y [m]      1.500           .000",
        "Kraft                 H, V [kN/m]       -.50         250.00"},
       {"Wandgewicht und Bodenkörper", "Querschnittsfläche der Wand     [m²]        15.00", resultant_force,
        "Wasserdruck auf die Wand"},
       -0.5f, 250.0f},
      {"without anchors",
       [](scratch_test::Fixture& x) {
         x.model.Nank = 0;
         x.a.anchor_forces.clear();
       },
       {base_point}, {anchor_1, anchors_heading}},
      {"only anchors of Ankint 2",
       [](scratch_test::Fixture& x) { x.model.Ankint(1) = x.model.Ankint(2) = 2; }, {base_point},
       {anchor_1, anchors_heading}},
      {"one anchor of Ankint 2: the other listed", [](scratch_test::Fixture& x) { x.model.Ankint(2) = 2; },
       {anchor_1}, {anchor_2}},
      {"without the anchor iteration (Opt(19) = 1)", [](scratch_test::Fixture& x) { x.model.Opt(19) = 1; },
       {base_point}, {anchor_1}},
      {"an anchor at the smallest force",
       [](scratch_test::Fixture& x) { x.a.anchor_forces[1] = {-0.001f, 0.0001f}; },
       {"Eine Ankerkraft wäre eine Druckkraft geworden: sie wurde auf den",
        "kleinsten Wert (-0,001 kN/m) gesetzt.", anchor_1},
       {}},
      // Switch 40 = 2: neither section prints (nor the water lines), both
      // read their blocks, Bgr(2), Bgr(3) receive block B.
      {"switch 40 = 2", [](scratch_test::Fixture& x) { x.model.Listschalter(40) = 2; },
       {resultant_force},
       {anchor_1, base_point, base_force, toe_line, "Resultierende in der Sohlfuge", "Sohlpressungen",
        "Wasserdruck auf die Wand"}},
      {"a resultant beside the base", [](scratch_test::Fixture& x) { x.b.on_base = 0; },
       {off_base, "Sohlpressung, Grundbruch, Gleiten, Kippen und Setzung entfallen."}, {}},
      // The groundwater line not meeting the wall (Opt(2) = 2): no water
      // lines.
      {"Opt(2) = 2", [](scratch_test::Fixture& x) { x.a.Opt2 = 2; }, {base_point},
       {water_1, "Wasserdruck auf die Wand"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureListing f;
    f.go(c.change);
    for (const std::string& line : c.present) EXPECT_TRUE(f.has(line)) << "missing: " << line;
    for (const std::string& line : c.absent)
      EXPECT_TRUE(std::none_of(f.lines.begin(), f.lines.end(),
                               [&line](const std::string& l) { return l.find(line) != std::string::npos; }))
          << "present: " << line;
    EXPECT_EQ(kuvicm.Bgr(2), c.Bgr2);
    EXPECT_EQ(kuvicm.Bgr(3), c.Bgr3);
  }
}

}  // namespace

// The six result drawings in list mode on a fixture kuvi.tmp written
// through the group writers: the plot records they write against values
// worked out by hand (tolerance 1e-4 m; 5e-4 for text positions, which the
// records hold with three decimals).
//
// The fixture: the cantilever wall of the listing tests with a fictitious
// back plane at x = 4 as its working polygon (points (4, 5.6), (4, 0),
// (0, 0), (0, 0.6), (1, 0.6), (1, 5.6); base from point 2 to point 3), so
// hw = 5.6 and bw = 4. Earth-pressure steps along the plane in four steps
// of 1.4 m with forces 10, 30, 50, 70 kN/m at 20 degrees, a step of no
// length (99 kN/m, adds nothing) and a step whose point is (2, -2) (5 kN/m
// over 0.5 m, x + y = 0: an end record tested by the sum would end the list
// there). Water on the plane from 2.0 down (0 to 20 kN/m2) and under the
// base from (0, 0) (5 to 20 kN/m2). Base checks with a repeat pass.
#include "wall/calc/result_drawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "platform/system/codepage.h"
#include "tests/wall/calc/calc_fixture.h"
#include "tests/wall/calc/scratch_fixture.h"
#include "tests/wall/plot/wall_pictures_fixture.h"
#include "incl/comdru.h"
#include "wall/plot/list_conversion.h"
#include "wall/plot/plot_primitives.h"

namespace {

using namespace wall;
using calc_test::CalcFolder;
using pictures_test::of_kind;
using pictures_test::PlotRecord;

constexpr float tol = 1e-4f;
const float a20 = 0.34906585f;  // 20 degrees
const float c20 = std::cos(a20), s20 = std::sin(a20);

scratch_test::Fixture drawing_fixture() {
  scratch_test::Fixture x;
  Kuvicm& m = x.model;
  m = pictures_test::fixture_wall();
  // The position data as read: the input polygon kept in its copies.
  m.Nwp0 = m.Nwp, m.Iwp10 = m.Iwp1, m.Iwp20 = m.Iwp2;
  for (int i = 1; i <= m.Nwp; ++i) m.Xw0(i) = m.Xw(i), m.Yw0(i) = m.Yw(i);
  m.Opt(14) = 2, m.Opt(15) = 2;
  x.a.wall_area = 5.2f, x.a.wall_weight = 130;
  x.a.polygon = {6, 2, 3, {{4, 5.6f}, {4, 0}, {0, 0}, {0, 0.6f}, {1, 0.6f}, {1, 5.6f}}};
  const auto step = [](float x0, float y0, float dy, float force, float x_line) {
    EarthPressureStep s;
    s.x = x0, s.y = y0, s.dx = 0, s.dy = dy, s.direction = a20, s.magnitude = force, s.x_line_of_action = x_line;
    return s;
  };
  x.a.steps = {step(4, 4.9f, -1.4f, 10, 4.3f), step(4, 3.5f, -1.4f, 30, 4.5f), step(4, 3.0f, 0, 99, 9),
               step(2, -2, -0.5f, 5, 2.1f),    step(4, 2.1f, -1.4f, 50, 4.7f), step(4, 0.7f, -1.4f, 70, 4.9f)};
  x.a.wedge = {{4, 5.6f}, {8, 5.6f}};
  x.a.outline = {{4, 0}, {6, 3}, {8, 5.6f}};
  x.a.Opt2 = 1;
  WaterSegment back{{4, 2}, {4, 0}, 1, 0, 0, 20, 20, 0, {4, 0.667f}};
  WaterSegment under{{0, 0}, {4, 0}, 0, -1, 5, 20, 0, -50, {2.4f, 0}};
  x.a.water = {back, under};
  x.b = {1.7f, 0, 62.86f, 382.88f, 1};
  x.c.mean = 100;
  x.c.toe = {0, 0, 150, 20, 150};
  x.c.heel = {4, 0, 50, 10, 50};
  x.d1 = scratch_test::design_table(2, 2, 1.0f);
  Kuvikr& e = x.e;
  e.Igpass = 1;
  e.Xb2 = 0, e.Yb2 = 0, e.Xb1 = 3.4f, e.Yb1 = 0;  // A and B
  e.Xe = 1.7f, e.Ye = -1.2f;                       // C
  e.Neg = 2;
  e.Xeg(1) = -10, e.Yeg(1) = 0, e.Xeg(2) = 0, e.Yeg(2) = 0;
  e.Nsp = 3;
  const float spiral[3][2] = {{1.0f, -1.8f}, {0.2f, -2.0f}, {-0.8f, -1.6f}};
  for (int k = 1; k <= 3; ++k) e.Xsp(k) = spiral[k - 1][0], e.Ysp(k) = spiral[k - 1][1];
  e.Xp = -2.8f, e.Yp = 1.0f;  // D
  e.Eta = 2.35f;
  e.Nalt = 4;
  const float berm[4][2] = {{-10, 1}, {-2, 1}, {0, 1.8f}, {1, 2.5f}};
  for (int k = 1; k <= 4; ++k) e.Xalt(k) = berm[k - 1][0], e.Yalt(k) = berm[k - 1][1];
  e.repeat_Sigf = 300, e.repeat_Vb = 700, e.repeat_Eta = 2.3f;
  return x;
}

class ResultDrawings : public ::testing::Test {
 protected:
  CalcFolder f;
  scratch_test::Fixture x = drawing_fixture();

  void SetUp() override {
    f.graphics_configuration();
    gracom.picture_pens = {1, 2, 3, 4, 5, 6, 7, 8};
    gracom.device_code = 3;
    write_scratch(-1);
    take_model();
  }

  // The fixture's kuvi.tmp, cut to its first `records` records (all: -1).
  void write_scratch(int records) {
    platform::records().close(kuvicm.Unit3);
    platform::records().open(70, f.file("full.tmp").string(), platform::Status::Unknown,
                             platform::Form::Unformatted, platform::Access::Sequential);
    ASSERT_EQ(scratch_test::write_fixture(70, x), 0);
    platform::records().close(70);
    platform::records().open(70, f.file("full.tmp").string(), platform::Status::Old, platform::Form::Unformatted,
                             platform::Access::Sequential);
    platform::records().open(71, f.file("kuvi.tmp").string(), platform::Status::Unknown,
                             platform::Form::Unformatted, platform::Access::Sequential);
    std::string bytes;
    for (int n = 0; (records < 0 || n < records) && platform::records().read_record_bytes(70, bytes) == 0; ++n)
      platform::records().write_record_bytes(71, bytes);
    platform::records().close(70);
    platform::records().close(71);
  }

  // The model as the calculation leaves it, with its units.
  void take_model() {
    const Kuvicm units = kuvicm;
    kuvicm = x.model;
    kuvicm.Unit1 = units.Unit1, kuvicm.Unit2 = units.Unit2, kuvicm.Unit3 = units.Unit3, kuvicm.Unit4 = units.Unit4;
  }

  // The plot records of a drawing in its plot window.
  std::vector<PlotRecord> drawing(const std::function<void()>& draw) {
    gracom.plot_mode = 2;
    gracom.list_unit = kuvicm.Unit2;
    open_list_file();
    Grawin(23, 2);
    draw();
    Graclo(0, 0);
    platform::records().close(kuvicm.Unit2);
    std::vector<std::string> lines;
    std::ifstream in(f.file("ARB2"));
    for (std::string l; std::getline(in, l);) lines.push_back(platform::oem_to_utf8(l));
    return pictures_test::plot_records(lines);
  }
};

void expect_point(const PlotRecord& r, const std::string& key, float x, float y, const std::string& what) {
  EXPECT_EQ(r.key, key) << what;
  ASSERT_GE(r.v.size(), 2u) << what;
  const float t = key == "$TEXT" ? 5e-4f : tol;
  EXPECT_NEAR(r.v[0], x, t) << what;
  EXPECT_NEAR(r.v[1], y, t) << what;
}

// The index of the first record at (x, y) of a kind, from `from` on.
std::size_t find(const std::vector<PlotRecord>& r, const std::string& key, float x, float y, std::size_t from = 0) {
  for (std::size_t i = from; i < r.size(); ++i)
    if (r[i].key == key && r[i].v.size() >= 2 && std::fabs(r[i].v[0] - x) < tol && std::fabs(r[i].v[1] - y) < tol)
      return i;
  return r.size();
}

TEST_F(ResultDrawings, EarthPressure) {
  const std::vector<PlotRecord> r = drawing([] { EXPECT_EQ(Perdda(), 0); });
  // The marked points in the result slots behind the outline.
  EXPECT_EQ(kuvicm.result_line_count, 3);
  EXPECT_EQ(kuvicm.result_x(5), 8.0f);
  // The step of 1.4 m at 4.9 with 10 kN/m: e_max = 70 / 1.4 = 50, drawn
  // hw / 2 = 2.8, so its ordinate is 10 / 1.4 * 2.8 / 50 = 0.4 along 20
  // degrees from the step's upper end (4, 5.6).
  std::size_t i = find(r, "$PLOT", 4 + 0.4f * c20, 5.6f + 0.4f * s20);
  ASSERT_LT(i + 2, r.size());
  expect_point(r[i - 1], "$MOVE", 4, 5.6f, "the step's upper end");
  expect_point(r[i + 1], "$PLOT", 4 + 0.4f * c20, 4.2f + 0.4f * s20, "ordinate at the step's end");
  expect_point(r[i + 2], "$PLOT", 4, 4.2f, "back onto the wall");
  // The step at (2, -2) is drawn (5 / 0.5 = 10 over 0.5: ordinate 0.56),
  // and the steps after it too.
  i = find(r, "$MOVE", 2, -1.75f);
  ASSERT_LT(i + 1, r.size()) << "the step at (2, -2) ended the list";
  expect_point(r[i + 1], "$PLOT", 2 + 0.56f * c20, -1.75f + 0.56f * s20, "");
  EXPECT_LT(find(r, "$MOVE", 4, 1.4f), r.size()) << "the step after it";
  EXPECT_EQ(find(r, "$MOVE", 4, 3.0f), r.size()) << "the step of no length draws nothing";
  // The line of action: moved to the first step's T, then dashed on.
  EXPECT_LT(find(r, "$MOVE", 4.3f, 4.2f), r.size());
  EXPECT_LT(find(r, "$PLSS", 4.9f, 0.0f), r.size());

  // The resultant: R = 165 kN/m at 20 degrees (the step of no length not
  // counted); x0 = 650 / 165 = 3.939394, y0 = 298 / 165 = 1.806061, moved
  // along tan 20 onto the plane x = 4: y = 1.806061 + 0.060606 * 0.363970 =
  // 1.828120. Arrow Lr = 5.6 / 1.5 = 3.733333 long onto that point.
  const float y0 = 1.828120f, Lr = 5.6f / 1.5f;
  i = find(r, "$MOVE", 4, y0);
  ASSERT_LT(i + 1, r.size()) << "the resultant's point";
  expect_point(r[i + 1], "$PLOT", 4 + Lr * c20, y0 + Lr * s20, "the arrow's tail");
  const std::vector<PlotRecord> bars = of_kind(r, "$MBALK");
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_NEAR(bars[0].v[2], 50, tol) << "e_max";
  EXPECT_NEAR(bars[0].v[3], 2.8f, tol);
  EXPECT_NEAR(bars[1].v[2], 165, 1e-3) << "R";
  EXPECT_NEAR(bars[1].v[3], Lr, tol);
  // The marked points: a tick up at wall point 1, down at the farthest
  // terrain point, d = hw / 20 = 0.28; "1" and "2" beside them.
  EXPECT_LT(find(r, "$PLOT", 4, 5.88f), r.size());
  EXPECT_LT(find(r, "$PLOT", 8, 5.32f), r.size());
  const std::vector<PlotRecord> texts = of_kind(r, "$TEXT");
  std::size_t marks = 0;
  for (const PlotRecord& t : texts)
    if (t.text == "1" || t.text == "2") ++marks;
  EXPECT_EQ(marks, 2u);
  // The back face as read (1.5, 5.6) .. (4, 0) before the working polygon.
  EXPECT_LT(find(r, "$MOVE", 1.5f, 5.6f), find(r, "$MOVE", 4, 5.6f));
  // The file stays behind A7, where the section that called it was.
  EarthPressureBlock rest;
  EXPECT_EQ(read_anchor_and_water_groups(kuvicm.Unit3, kuvicm, rest), 0);
  EXPECT_EQ(rest.water.size(), 2u);
}

TEST_F(ResultDrawings, WaterPressure) {
  std::vector<PlotRecord> r = drawing([] { EXPECT_EQ(Pwassa(), 0); });
  // q_max = 20 drawn hw / 2 = 2.8: the back segment from 0 at 2.0 to 2.8
  // at the heel; the base segment 5 and 20 kN/m2 downwards.
  std::size_t i = find(r, "$MOVE", 4, 2);
  ASSERT_LT(i + 3, r.size());
  expect_point(r[i + 1], "$PLOT", 4, 2, "no pressure at the water level");
  expect_point(r[i + 2], "$PLOT", 6.8f, 0, "20 kN/m2 at the heel");
  i = find(r, "$MOVE", 0, 0);
  ASSERT_LT(i + 3, r.size()) << "the segment from (0, 0) ended the list";
  expect_point(r[i + 1], "$PLOT", 0, -0.7f, "");
  expect_point(r[i + 2], "$PLOT", 4, -2.8f, "");
  ASSERT_EQ(of_kind(r, "$MBALK").size(), 1u);
  EXPECT_EQ(of_kind(r, "$MBALK")[0].v[2], 20);
  EXPECT_EQ(kuvicm.Opt(2), 1);

  // Without pressure: the wall and the water line only.
  for (WaterSegment& s : x.a.water) s.p_upper = s.p_lower = 0;
  write_scratch(-1);
  r = drawing([] { EXPECT_EQ(Pwassa(), 0); });
  EXPECT_TRUE(of_kind(r, "$MBALK").empty());
  EXPECT_EQ(find(r, "$PLOT", 6.8f, 0), r.size());
  EXPECT_FALSE(of_kind(r, "$PLSS").empty()) << "the groundwater line";
}

TEST_F(ResultDrawings, BasePressure) {
  // vert_max = 150 drawn 2.8: the toe's point (0 - 20 2.8 / 150, -2.8), the
  // heel's (4 - 10 2.8 / 150, -50 2.8 / 150).
  std::vector<PlotRecord> r = drawing([] { Psohla(0, 0, 150, 20, 4, 0, 50, 10); });
  const std::vector<PlotRecord> bars = of_kind(r, "$MBALK");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].v[2], 150);
  EXPECT_NEAR(bars[0].v[3], 2.8f, tol);
  const std::size_t i = find(r, "$PLOT", -0.373333f, -2.8f);
  ASSERT_LT(i + 2, r.size());
  expect_point(r[i + 1], "$PLOT", 4 - 0.186667f, -0.933333f, "heel");
  expect_point(r[i + 2], "$PLOT", 4, 0, "");
  // Both pressures 0: no figure, no bar.
  r = drawing([] { Psohla(0, 0, 0, 0, 4, 0, 0, 0); });
  EXPECT_TRUE(of_kind(r, "$MBALK").empty());
  EXPECT_EQ(find(r, "$PLOT", 0, -2.8f), r.size());
}

TEST_F(ResultDrawings, Resultant) {
  // H 12.5, V -3.2 at (1.7, 0): R = 12.903100; Lr = 3.733333; the tail
  // P1 = (1.7 + Lr 12.5 / R, -Lr 3.2 / R) = (5.316713, -0.925878); the label
  // without blanks beside it.
  kuvicm.Bgr(1) = 1.7f, kuvicm.Bgry = 0, kuvicm.Bgr(2) = 12.5f, kuvicm.Bgr(3) = -3.2f;
  std::vector<PlotRecord> r = drawing(Presua);
  const std::size_t i = find(r, "$MOVE", 1.7f, 0);
  ASSERT_LT(i + 1, r.size());
  expect_point(r[i + 1], "$PLOT", 5.316713f, -0.925878f, "tail");
  const std::vector<PlotRecord> texts = of_kind(r, "$TEXT");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "12.50/-3.20");
  EXPECT_NEAR(texts.back().v[1], -0.925878f, 5e-4f);
  EXPECT_EQ(of_kind(r, "$MBALK").size(), 1u);
  // A resultant of no length: the label only, no arrow, no bar.
  kuvicm.Bgr(2) = 0, kuvicm.Bgr(3) = 0;
  r = drawing(Presua);
  EXPECT_TRUE(of_kind(r, "$MBALK").empty());
  EXPECT_EQ(of_kind(r, "$TEXT").back().text, ".00/.00");
  EXPECT_EQ(find(r, "$MOVE", 1.7f, 0), r.size());
}

TEST_F(ResultDrawings, SlipCircle) {
  // Centre (2, 8), radius 9: the left end at xc - r = -7 starts the arc at
  // -pi/2, the point level with the centre; the right end at 10 (s =
  // 8 / 9) at asin(8 / 9) = 1.094914; trunc((1.094914 + pi/2 + 0.05) /
  // 0.05) = 54 arc points.
  kuvicm.result_x(0) = -7, kuvicm.result_y(0) = 10;
  kuvicm.circle_line1_count = 2;
  kuvicm.result_x(1) = -7, kuvicm.result_y(1) = 1, kuvicm.result_x(2) = -9, kuvicm.result_y(2) = 1;
  const std::vector<PlotRecord> r = drawing([] { Pminea(2, 8, 9, 1.234f); });
  std::size_t i = find(r, "$MOVE", 2, 8);
  ASSERT_LT(i + 58, r.size());
  expect_point(r[i + 1], "$PLOT", -7, 1, "the left end on the terrain");
  expect_point(r[i + 2], "$PLOT", -7, 8, "the arc from -pi/2");
  expect_point(r[i + 3], "$PLOT", 2 + 9 * std::sin(-1.5707963f + 0.05f), 8 - 9 * std::cos(-1.5707963f + 0.05f),
               "");
  expect_point(r[i + 2 + 54], "$PLOT", 10, 5.6f, "the right end on the terrain");
  expect_point(r[i + 2 + 55], "$PLOT", 2, 8, "back to the centre");
  expect_point(r[i + 2 + 56], "$MOVE", -7, 1, "the first end piece");
  const std::vector<PlotRecord> texts = of_kind(r, "$TEXT");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "  9.00   1.234");
  EXPECT_EQ(kuvicm.result_x(99), 2.0f);
  EXPECT_EQ(kuvicm.result_y(100), 8.0f);
  EXPECT_EQ(kuvicm.result_x(100), 9.0f);
}

TEST_F(ResultDrawings, BearingCapacity) {
  std::vector<PlotRecord> r = drawing([] { EXPECT_EQ(Pgleia(), 0); });
  // The mechanism B (3.4, 0) - C (1.7, -1.2) - A (0, 0); C through the
  // spiral to A; the spiral's end (-0.8, -1.6) through D (-2.8, 1) to A.
  std::size_t i = find(r, "$MOVE", 3.4f, 0);
  ASSERT_LT(i + 2, r.size());
  expect_point(r[i + 1], "$PLOT", 1.7f, -1.2f, "C");
  expect_point(r[i + 2], "$PLOT", 0, 0, "A");
  i = find(r, "$MOVE", -0.8f, -1.6f);
  ASSERT_LT(i + 2, r.size());
  expect_point(r[i + 1], "$PLOT", -2.8f, 1, "D");
  // The DIN formulas: the line A-D continued dashed from D by half the way
  // to the terrain's first point: to x = -6.4, y = 1 + (1 / -2.8) (-3.6) =
  // 2.285714.
  EXPECT_LT(find(r, "$MOVE", -2.8f, 1), r.size());
  bool reached = false;
  for (const PlotRecord& p : r)
    if ((p.key == "$PLOT" || p.key == "$MOVE") && std::fabs(p.v[0] + 6.4f) < tol &&
        std::fabs(p.v[1] - 2.285714f) < tol)
      reached = true;
  EXPECT_TRUE(reached) << "the dashed continuation's end";
  // After the repeat pass: the ground with the berm solid up to the wall; its
  // point beyond the toe stays at the previous height and meets the front
  // face at (1, 1.8).
  EXPECT_LT(find(r, "$PLOT", 1, 1.8f), r.size());
  // The safety factor after text 526.
  std::size_t eta = 0;
  for (const PlotRecord& t : of_kind(r, "$TEXT"))
    if (t.text.rfind("Grundbruch", 0) == 0) {
      EXPECT_EQ(t.text, "Grundbruchsicherheit eta = 2.35");
      ++eta;
    }
  EXPECT_EQ(eta, 1u);

  // The bearing-capacity check switched off leaves the window empty.
  kuvicm.Opt(11) = 2;
  r = drawing([] { EXPECT_EQ(Pgleia(), 0); });
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].key, "$PLOTA");
  EXPECT_EQ(r[2].key, "$PLOTE");
}

TEST_F(ResultDrawings, AScratchFileCutShortEndsTheDrawingWithAMessage) {
  // Records 1 to 11 hold A1 to A4; the file ends inside the steps.
  write_scratch(12);
  for (const auto& draw : std::vector<std::function<int()>>{Perdda, Pwassa, Pgleia}) {
    const std::vector<PlotRecord> r = drawing([&draw] { EXPECT_EQ(draw(), scratch_incomplete); });
    const std::vector<PlotRecord> texts = of_kind(r, "$TEXTI");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].v[5], 960) << "Die Zwischenergebnisse sind unvollständig.";
    EXPECT_TRUE(of_kind(r, "$PLOT").empty());
  }
}

TEST_F(ResultDrawings, SixDrawingsConvertIntoThePrintList) {
  // The six drawings as the result sections place them, each in its plot
  // window, replayed by the list conversion into six drawing files.
  kuvicm.result_x(0) = -7, kuvicm.result_y(0) = 10;
  gracom.plot_mode = 2;
  gracom.list_unit = kuvicm.Unit2;
  open_list_file();
  const std::vector<std::function<void()>> drawings = {
      [] { Perdda(); },
      [] { Pwassa(); },
      [] {
        kuvicm.Bgr(1) = 1.7f, kuvicm.Bgry = 0, kuvicm.Bgr(2) = 62.86f, kuvicm.Bgr(3) = 382.88f;
        Presua();
      },
      [] { Psohla(0, 0, 150, 20, 4, 0, 50, 10); },
      [] { Pgleia(); },
      [] { Pminea(2, 8, 9, 1.234f); },
  };
  for (const auto& draw : drawings) {
    Grawin(23, 2);
    draw();
    Graclo(0, 0);
  }
  platform::records().close(kuvicm.Unit2);
  int status = 0;
  framework::Openan(kuvicm.Unit2, status, 4, "ARB2", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, comfilgr.group[work_file_group - 1]);
  ASSERT_EQ(status, 0);
  constexpr int print_unit = 44;
  comdru.record_unit = print_unit;
  platform::records().open(print_unit, f.file("print.003").string(), platform::Status::Unknown,
                           platform::Form::Formatted, platform::Access::Sequential);
  gracom.drawing_count = 0;
  Ausdru(2);
  platform::records().close(print_unit);
  platform::records().close(kuvicm.Unit2);
  EXPECT_EQ(gracom.drawing_count, 6);
}

}  // namespace

// The system picture, its elements, the value range, the frame's cut
// boundary lines and the design-section pictures in list mode: the plot
// records they write, against values worked out by hand. World window of
// the element tests: 0..10 by 0..5. Tolerance 1e-4 m (the records hold
// eight digits).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/wall/plot/plot_fixture.h"
#include "tests/wall/plot/wall_pictures_fixture.h"
#include "wall/plot/design_pictures.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/protocol.h"
#include "wall/plot/system_picture.h"

namespace {

using plot_test::PlotProject;
using pictures_test::of_kind;
using pictures_test::PlotRecord;
namespace fs = std::filesystem;

constexpr float tol = 1e-4f;
const std::string mark = "#";

class Pictures : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    std::ifstream in(fs::path(QUENDRA_SOURCE_DIR) / "data" / "texts" / "kuvi.txt");
    std::stringstream s;
    s << in.rdbuf();
    load_texts(s.str());
    gracom.picture_pens = {1, 2, 3, 4, 5, 6, 7, 8};
    gracom.device_code = 3;
    kuvicm = pictures_test::fixture_wall();
    wall::picture_notes().clear();
  }
  void TearDown() override {
    wall::picture_notes().clear();
    PlotProject::TearDown();
  }

  // The records that `draw` writes into a plot window with the world window
  // 0..10 by 0..5 (world false: the window as the drawing sets it).
  std::vector<PlotRecord> records(const std::function<void()>& draw, bool world = true) {
    open_list();
    wall::Grawin(23, 2);
    if (world) wall::Grascl(0, 10, 0, 5);
    wall::write_list_line(mark);
    draw();
    const std::vector<std::string> lines = list_lines();
    std::size_t first = 0;
    while (first < lines.size() && lines[first] != line72(mark)) ++first;
    return pictures_test::plot_records(lines, first + 1);
  }
};

// A point of a record; "$TEXT" records hold their point with three
// decimals ("(F10.3)").
void expect_point(const PlotRecord& r, const std::string& key, float x, float y, const std::string& what) {
  EXPECT_EQ(r.key, key) << what;
  ASSERT_GE(r.v.size(), 2u) << what;
  const float t = key == "$TEXT" ? 5e-4f : tol;
  EXPECT_NEAR(r.v[0], x, t) << what;
  EXPECT_NEAR(r.v[1], y, t) << what;
}

TEST_F(Pictures, WerberValueRanges) {
  struct Case {
    const char* what;
    int kind;
    float xmin, xmax, ymin, ymax;
  };
  // The fixture: wall x 0..4, y 0..5.6; boundary lines x -10..20, y -8..5.6;
  // slip-circle grid x 0..3, y 6..9.
  const Case cases[] = {
      {"all lines", -1, -10, 20, -8, 5.6f},
      {"room above: a quarter of the height times the kind", -2, -10, 20, -8, 5.6f + 13.6f / 4 * 2},
      {"with the slip-circle grid", -11, -10, 20, -8, 9},
      {"the wall alone", -12, 0, 4, 0, 5.6f},
      {"terrain end, half the wall's height above, lowest line", -13, 0, 20, -8, 5.6f + 5.6f / 2},
      {"the terrain's x range", -14, -10, 20, -8, 5.6f},
      {"room on the right", -15, 0, 10, 0, 5.6f},
  };
  for (const Case& c : cases) {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    wall::Werber(c.kind, xmin, xmax, ymin, ymax);
    EXPECT_NEAR(xmin, c.xmin, tol) << c.what;
    EXPECT_NEAR(xmax, c.xmax, tol) << c.what;
    EXPECT_NEAR(ymin, c.ymin, tol) << c.what;
    EXPECT_NEAR(ymax, c.ymax, tol) << c.what;
  }
}

TEST_F(Pictures, WerberOnOneWallPoint) {
  kuvicm.Nwp = 1;
  kuvicm.Xw(1) = 2, kuvicm.Yw(1) = 3;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  wall::Werber(-12, xmin, xmax, ymin, ymax);
  EXPECT_EQ(xmin, 1);
  EXPECT_EQ(xmax, 3);
  EXPECT_EQ(ymin, 2);
  EXPECT_EQ(ymax, 4);
  // With the aspect of a 600 x 300 window on the 640 x 350 screen, print
  // area 21.5 x 12.9: h = 300 0.6 / 350 640 / 600 = 0.548571; W0 h = 1.097
  // is below H0 = 2.2, so W = H0 / h = 4.010417, H = 2.2: x from
  // 3 - 1.1 W to 3 + 0.1 W, centred on 2 (width 1.2 W = 4.8125); y from
  // 2 - 0.22 = 1.78 to 1.78 + 1.2 H = 4.42.
  gracom.win_px_width = 600, gracom.win_px_height = 300;
  wall::Werber(12, xmin, xmax, ymin, ymax);
  EXPECT_NEAR(xmin, 2 - 2.40625f, tol);
  EXPECT_NEAR(xmax, 2 + 2.40625f, tol);
  EXPECT_NEAR(ymin, 1.78f, tol);
  EXPECT_NEAR(ymax, 4.42f, tol);
}

TEST_F(Pictures, TerrainOfOnePointDrawsNoLines) {
  kuvicm.Nlp(0) = 1;
  EXPECT_TRUE(records([] { wall::Ppschi(3, 2); }).empty());
}

TEST_F(Pictures, LayerNumbersAtTheThickestPlace) {
  // 21 places from x = -10 in steps of 1.5; layer 1 (terrain 5.6 over line 1
  // at 3.0) and layer 2 (line 1 over line 2 at -8) exist from x = 1.5 on and
  // are thickest first at x = 2.0: numbers at half their thickness, lowered
  // by half a fortieth of the window height.
  const std::vector<PlotRecord> r = records([] { wall::Ppschi(3, 2); });
  const std::vector<PlotRecord> texts = of_kind(r, "$TEXT");
  ASSERT_EQ(texts.size(), 2u);
  const float lowered = 5.0f / 40 / 2;
  expect_point(texts[0], "$TEXT", 2.0f, 4.3f - lowered, "layer 1");
  EXPECT_EQ(texts[0].text, " 1");
  expect_point(texts[1], "$TEXT", 2.0f, -2.5f - lowered, "layer 2");
  EXPECT_EQ(of_kind(r, "$PLOT").size(), 3u + 1 + 1) << "the three lines' segments";
}

TEST_F(Pictures, LoadsOnTheTerrain) {
  // All loads 0: the value scale is 0, the line load's arrow has no height.
  kuvicm.Lab(1) = 0, kuvicm.Lbq(1) = 0;
  std::vector<PlotRecord> r = records([] { wall::Ppober(6); });
  expect_point(r.at(0), "$MOVE", 6.0f, 5.6f, "arrow top of the line load on the terrain");

  // A strip starting where the terrain steps up (two points at x = 5): the
  // first segment that holds x = 5 gives its height, 5.
  Kuvicm& m = kuvicm;
  m.Nlp(0) = 4;
  const float terrain[4][2] = {{-10, 5}, {5, 5}, {5, 6}, {20, 6}};
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = terrain[k - 1][0], m.Yl(0, k) = terrain[k - 1][1];
  m.Opt(3) = 2;
  m.Lbx(1, 1) = 5, m.Lbx(2, 1) = 10, m.Lbq(1) = 10;
  r = records([] { wall::Ppober(6); });
  // The strip's base line is the last move and line before its label.
  const std::vector<PlotRecord> moves = of_kind(r, "$MOVE"), plots = of_kind(r, "$PLOT");
  ASSERT_FALSE(moves.empty());
  expect_point(moves.back(), "$MOVE", 5, 5, "strip start");
  expect_point(plots.back(), "$PLOT", 10, 6, "strip end");

  // Kind 1 with load mode 2 is left out.
  m.Bi6 = 2;
  EXPECT_TRUE(records([] { wall::Ppober(6); }).empty());
}

TEST_F(Pictures, AnchorArrowTendonAndGroutBody) {
  // |F| = |(-50, 15)| = 52.2015; scale 5 0.25 / |F| = 0.0239457;
  // E = H + scale F = (0.302715, 4.859186); head strokes from
  // H - d + (dy, -dx) / 2 and H - d - (dy, -dx) / 2 with d = (H - E) / 10 =
  // (0.1197285, -0.0359186); u = F / |F| = (-0.9578263, 0.2873479), tendon
  // end B = H - 6 u = (7.246958, 2.775913); grout strokes 0.5 long along u
  // from B + 0.125 (-uy, ux) and B + 0.125 (uy, -ux).
  const std::vector<PlotRecord> r = records([] { wall::Ppanke(6); });
  ASSERT_EQ(r.size(), 11u);
  expect_point(r[0], "$MOVE", 1.5f, 4.5f, "head");
  expect_point(r[1], "$PLOT", 0.302715f, 4.859186f, "arrow tail");
  expect_point(r[2], "$MOVE", 1.5f - 0.1197285f - 0.0179593f, 4.5f + 0.0359186f - 0.0598643f, "head stroke");
  expect_point(r[3], "$PLOT", 1.5f, 4.5f, "onto the head");
  expect_point(r[4], "$PLOT", 1.5f - 0.1197285f + 0.0179593f, 4.5f + 0.0359186f + 0.0598643f, "head stroke");
  expect_point(r[6], "$PLOT", 7.246958f, 2.775913f, "tendon end");
  expect_point(r[7], "$MOVE", 7.246958f - 0.0359185f, 2.775913f - 0.1197283f, "grout stroke");
  expect_point(r[8], "$PLOT", 7.246958f - 0.0359185f - 0.4789131f, 2.775913f - 0.1197283f + 0.1436740f, "");
  EXPECT_EQ(r[1].v[2], 6) << "the pen";
  EXPECT_EQ(kuvicm.previous_Ank3(1, 1), -50) << "the erase copy";

  // An anchor of kind 2 is the arrow alone.
  kuvicm.Ankint(1) = 2;
  EXPECT_EQ(records([] { wall::Ppanke(6); }).size(), 5u);
}

TEST_F(Pictures, ResultantAndGrid) {
  Kuvicm& m = kuvicm;
  m.Opt(10) = 2;
  // H 100, V 1000 at x = 2 on the base (y 0): scale 5 / 4 / |R| = 0.00124378;
  // the arrow from (2.124378, 1.243781) onto (2, 0), its head from
  // M = P0 + (P1 - P0) / 5 with d = (P1 - P0) / 10 across.
  std::vector<PlotRecord> r = records([] { wall::Pprera(7, 1); });
  ASSERT_EQ(r.size(), 5u) << "mode 1: the arrow only";
  expect_point(r[0], "$MOVE", 2, 0, "P0");
  expect_point(r[1], "$PLOT", 2.124378f, 1.243781f, "P1");
  expect_point(r[2], "$MOVE", 2.024876f - 0.1243781f, 0.248756f + 0.0124378f, "head");
  expect_point(r[3], "$PLOT", 2, 0, "head tip");
  EXPECT_EQ(m.previous_Bgr(2), 100) << "the erase copy";

  // A resultant of no length draws the grid even in mode 1: its rectangle
  // and 2 + 1 inner lines (x 1 and 2, y 7.5).
  m.Bgr(2) = 0, m.Bgr(3) = 0;
  r = records([] { wall::Pprera(7, 1); });
  ASSERT_EQ(r.size(), 5u + 2 * 3);
  expect_point(r[0], "$MOVE", 0, 6, "corner 1");
  expect_point(r[2], "$PLOT", 3, 9, "corner 2");
  expect_point(r[5], "$MOVE", 1, 6, "inner x line");
  expect_point(r[9], "$MOVE", 0, 7.5f, "inner y line");

  // Outside the base: nothing, the error flag, the protocol and a note.
  m.Bgr(1) = 5, m.Bgr(2) = 100;
  wall::clear_protocol();
  EXPECT_TRUE(records([] { wall::Pprera(7, 3); }).empty());
  EXPECT_EQ(m.Ifehl, 1);
  ASSERT_EQ(wall::picture_notes().size(), 1u);
  EXPECT_EQ(wall::picture_notes()[0], "Interner Fehler 80030 in PPRESU");
  ASSERT_EQ(wall::protocol_notes().size(), 1u);
}

TEST_F(Pictures, WallAndItsEraseCopy) {
  // Drawn with pen 2: the closed outline, then its fill; the points become
  // the erase copy, which the erase pen draws after the wall has changed.
  std::vector<PlotRecord> r = records([] { wall::Ppmaue(2, 2); });
  const std::vector<PlotRecord> plots = of_kind(r, "$PLOT");
  ASSERT_EQ(plots.size(), 9u) << "points 1..8 and back to 1";
  expect_point(plots[4], "$PLOT", 0, 0, "the toe");
  ASSERT_EQ(of_kind(r, "$POLYF").size(), 1u);
  EXPECT_EQ(of_kind(r, "$POLYF")[0].v[0], 8) << "fill of 8 points";
  kuvicm.Xw(5) = -1;
  r = records([] { wall::Ppmaue(gracom.default_pen, 0); });
  expect_point(of_kind(r, "$PLOT")[4], "$PLOT", 0, 0, "the toe as it was drawn");
  EXPECT_EQ(of_kind(r, "$PLOT")[4].v[2], 9);
}

TEST_F(Pictures, BoundaryLinesCutAtTheWall) {
  // The terrain stops at the front face (1, 1) and is drawn from its end
  // back to the wall's head (1.5, 5.6); lines 1 and 2 meet no face within
  // their segments and are drawn whole.
  const std::vector<PlotRecord> r = records([] { wall::Pschim(3, 1, 3, 2); }, false);
  std::vector<PlotRecord> lines;
  for (const PlotRecord& x : r)
    if (x.key == "$MOVE" || x.key == "$PLOT") lines.push_back(x);
  ASSERT_EQ(lines.size(), 8u);
  expect_point(lines[0], "$MOVE", -10, 1, "terrain start");
  expect_point(lines[1], "$PLOT", 1, 1, "front face");
  expect_point(lines[2], "$MOVE", 20, 5.6f, "terrain end");
  expect_point(lines[3], "$PLOT", 1.5f, 5.6f, "wall head");
  expect_point(lines[5], "$PLOT", 20, 3, "line 1");
  expect_point(lines[7], "$PLOT", 20, -8, "line 2");
}

TEST_F(Pictures, DesignSections) {
  // A wall of one point: the window cleared, nothing drawn.
  Kuvicm& m = kuvicm;
  m.Nwp = 1;
  EXPECT_TRUE(records(wall::PLSCHA, false).empty());

  // The section at 3.5 by its height and the one through points 2 and 7,
  // across the window less a fortieth of its width at each end.
  m = pictures_test::fixture_wall();
  std::vector<PlotRecord> r = records(wall::PLSCHN, false);
  const float w = gracom.world_xmax - gracom.world_xmin;
  const std::vector<PlotRecord> dashes = of_kind(r, "$PLSS");
  ASSERT_EQ(dashes.size(), 2u);
  expect_point(dashes[0], "$PLSS", gracom.world_xmax - w / 40, 0.6f, "through points 2 and 7");
  expect_point(dashes[1], "$PLSS", gracom.world_xmax - w / 40, 3.5f, "at 3.5");
  EXPECT_EQ(dashes[1].v[2], 2) << "line style 2";

  // Two vertical sections at x = 4: by position, and through points 3 and 4.
  // Highlighted, the second is the only one drawn, in pen 12 with circles
  // at its points; without a highlight both are drawn.
  m.Nbt = 2;
  m.Bta(1) = 4, m.Bti(1) = 0, m.Btj(1) = 0;
  m.Bta(2) = 4, m.Bti(2) = 3, m.Btj(2) = 4;
  gracom.highlight = 2;
  r = records(wall::PLSCHV, false);
  ASSERT_EQ(of_kind(r, "$PLSS").size(), 1u);
  EXPECT_EQ(of_kind(r, "$PLSS")[0].v[3], 12);
  EXPECT_EQ(of_kind(r, "$CIRCL").size(), 2u);
  gracom.highlight = -1;
  EXPECT_EQ(of_kind(records(wall::PLSCHV, false), "$PLSS").size(), 2u);

  // A horizontal section through two points of equal x has no line: not
  // drawn, and the note names it.
  m.Bsi(1) = 1, m.Bsj(1) = 2;
  r = records(wall::PLSCHN, false);
  EXPECT_EQ(of_kind(r, "$PLSS").size(), 1u);
  ASSERT_EQ(wall::picture_notes().size(), 1u);
  EXPECT_EQ(wall::picture_notes()[0], platform::utf8_to_oem("Horizontaler Bemessungsschnitt 1 nicht gezeichnet: "
                                                            "Wandpunkte mit gleichem x."));
}

TEST_F(Pictures, DashedLine) {
  // Dashes of four pixels: 4 * 10 / (the plot window's width in pixels);
  // n = trunc(0.3 / dash) equal steps, drawn and left open in turn.
  const std::vector<PlotRecord> r = records([] { wall::Strlrt(1, 1, 1.3f, 1, 3); });
  const float dash = 40.0f / static_cast<float>(gracom.win_px_width);
  const int n = static_cast<int>(0.3f / dash);
  ASSERT_GE(n, 2);
  ASSERT_EQ(r.size(), static_cast<std::size_t>(n + 1));
  expect_point(r[0], "$MOVE", 1, 1, "start");
  for (int k = 1; k <= n; ++k)
    expect_point(r[static_cast<std::size_t>(k)], k % 2 == 1 ? "$PLOT" : "$MOVE", 1 + 0.3f * static_cast<float>(k) / static_cast<float>(n), 1,
                 "step " + std::to_string(k));
}

}  // namespace

// The drawing branch of the plot primitives into a drawing file: clipping
// to the plot area, the 72-sided circle, the fills by scan lines (golden
// metafiles, and the counts of scan lines and dashes from the polygon's
// height and width), the equal scale of Gramst and the scale bar, all
// against values worked out by hand in plot units (a world unit is 23.7
// plot units across and 27.36 up; the lines' clip rectangle is x 0..237,
// y 37..171.7).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/plot_primitives.h"

namespace {

using plot_test::MetaRecord;
using plot_test::PlotProject;
using plot_test::Segment;

const std::filesystem::path fixtures = std::filesystem::path(QUENDRA_SOURCE_DIR) / "tests" / "wall" / "plot" / "fixtures";

class Drawing : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    load_texts("3 m\n4 Ma" "\xC3\x9F" "stab\n");
    start_file_drawing();
  }
  // The segments drawn after the start of the drawing.
  std::vector<Segment> segments() { return plot_test::segments_of(drawn()); }
  static void square(float x1, float y1, float x2, float y2) {
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (std::size_t i = 0; i < 4; ++i) gracom.fill_x[i] = xs[i], gracom.fill_y[i] = ys[i];
  }
};

TEST_F(Drawing, LinesAreClippedToThePlotArea) {
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
    bool drawn;
    Segment in;  // the part inside, plot units
  };
  const Case cases[] = {
      {"on the left edge", 0, 1, 0, 4, false, {}},
      {"above the top together", 1, 6, 9, 7, false, {}},
      {"inside", 1, 1, 9, 4, true, {23.7f, 63.36f, 213.3f, 145.44f}},
      {"horizontal to outside", 5, 2.5f, 20, 2.5f, true, {118.5f, 104.4f, 237, 104.4f}},
      {"vertical to below", 5, 2.5f, 5, -3, true, {118.5f, 104.4f, 118.5f, 37}},
      // x reaches 237 at t = 0.5, y reaches 171.7 at t = 67.3 / 136.8 = 0.49196.
      {"inside to outside", 5, 2.5f, 15, 7.5f, true, {118.5f, 104.4f, 235.095f, 171.7f}},
      {"outside to outside across", -5, 2.5f, 15, 2.5f, true, {0, 104.4f, 237, 104.4f}},
  };
  for (const Case& c : cases) {
    wall::Gramov(c.x0, c.y0);
    wall::Graplt(c.x1, c.y1, 4);
  }
  const std::vector<Segment> s = segments();
  std::size_t k = 0;
  for (const Case& c : cases) {
    if (!c.drawn) continue;
    ASSERT_LT(k, s.size()) << c.name;
    EXPECT_NEAR(s[k].x1, c.in.x1, 2e-3) << c.name;
    EXPECT_NEAR(s[k].y1, c.in.y1, 2e-3) << c.name;
    EXPECT_NEAR(s[k].x2, c.in.x2, 2e-3) << c.name;
    EXPECT_NEAR(s[k].y2, c.in.y2, 2e-3) << c.name;
    ++k;
  }
  EXPECT_EQ(s.size(), k);
  // The pen reaches the screen's colour role 15; the file records no colour.
  EXPECT_EQ(maske.colour_roles[14], 4);
  for (const MetaRecord& r : drawn()) EXPECT_NE(r.op, 140);
}

TEST_F(Drawing, StyledLinesAndPensInTheFile) {
  wall::Gramov(1, 1);
  wall::Grapss(9, 1, 2, 3);
  wall::Grapen(5);
  wall::Grapen(5);  // a pen record only when the pen changes
  std::vector<int> ops;
  for (const MetaRecord& r : drawn())
    if (r.op == 13 || r.op == 14 || r.op == 6) ops.push_back(r.op * 100 + (r.op == 6 ? 0 : static_cast<int>(r.values[0])));
  // Pen 1 and line type 1 of the drawing's start; line type 5 for style 2,
  // the line, line type 1 again; pen 5 once.
  EXPECT_EQ(ops, (std::vector<int>{1301, 1401, 1405, 600, 1401, 1305}));
}

TEST_F(Drawing, CircleOfSeventyTwoSides) {
  wall::Gracrc(5, 2.5f, 1, 1, 0, 0);
  const std::vector<Segment> s = segments();
  ASSERT_EQ(s.size(), 72u);
  const float pi = 3.14159f;
  auto X = [](float x) { return 23.7f * x; };
  auto Y = [](float y) { return 36 + 27.36f * y; };
  // The start (x + r, y) is the 360-degree vertex; the first vertex lies at 5 degrees.
  EXPECT_NEAR(s[0].x1, X(6), 1e-3);
  EXPECT_NEAR(s[0].y1, Y(2.5f), 1e-3);
  EXPECT_NEAR(s[0].x2, X(5 + std::cos(5 * pi / 180)), 1e-3);
  EXPECT_NEAR(s[0].y2, Y(2.5f + std::sin(5 * pi / 180)), 1e-3);
  EXPECT_NEAR(s[17].x2, X(5), 1e-3);  // 90 degrees
  EXPECT_NEAR(s[17].y2, Y(3.5f), 1e-3);
  EXPECT_NEAR(s[71].x2, X(6), 1e-3);
  EXPECT_NEAR(s[71].y2, Y(2.5f), 1e-3);
}

TEST_F(Drawing, FillModes) {
  // The square 2.1..4.1 by 1.1..3.1: plot x 49.77..97.17, height 54.72.
  // Scan lines s = f x 0.5142857 apart, trunc(54.72 / s) of them; hatch
  // dashes of h = 237 / 320 = 0.7406 at a pitch of 2 f h from x = 0: for
  // f = 2 (pitch 2.9625) dashes 17..32, for f = 3 (pitch 4.4437) dashes
  // 12..21 lie wholly in the square.
  struct Case {
    int mode;
    int outline_pen;
    int scan_lines;
    int dashes_per_line;  // 1: solid
  };
  const Case cases[] = {{0, 1, 0, 0},   {1, 1, 0, 0},  {2, 1, 53, 16}, {3, 1, 35, 10},
                        {11, 1, 106, 1}, {12, 1, 53, 1}, {10, 1, 0, 0},  {11, -1, 106, 1}};
  for (const Case& c : cases) {
    start_file_drawing();
    square(2.1f, 1.1f, 4.1f, 3.1f);
    wall::Grapfl(4, c.outline_pen, 7, c.mode);
    const std::vector<Segment> s = segments();
    const std::string bytes = fixture::read_bytes(program_dir / "bild.met");
    const std::size_t outline = c.outline_pen >= 0 ? 4 : 0;
    EXPECT_EQ(s.size(), static_cast<std::size_t>(c.scan_lines * c.dashes_per_line) + outline) << c.mode;
    if (c.dashes_per_line == 1 && !s.empty()) {
      // A solid line runs from edge to edge of the square.
      EXPECT_NEAR(s[0].x1, 49.77f, 1e-3) << c.mode;
      EXPECT_NEAR(s[0].x2, 97.17f, 1e-3) << c.mode;
    }
    if (c.outline_pen >= 0) {
      const std::string name = "fill_mode_" + std::to_string(c.mode) + ".met";
      // Byte for byte; a differing file is left in the build folder.
      const bool same = bytes == fixture::read_bytes(fixtures / name);
      EXPECT_TRUE(same) << name;
      if (!same) fixture::write_bytes(std::filesystem::path(QUENDRA_BINARY_DIR) / "wall_plot" / name, bytes);
    }
  }
  // No points: nothing at all.
  start_file_drawing();
  wall::Grapfl(0, 1, 7, 11);
  EXPECT_TRUE(segments().empty());
}

TEST_F(Drawing, EqualScaleWithATenthOnEverySide) {
  struct Case {
    int device_code;
    float x1, x2, y1, y2;
    float X1, X2, Y1, Y2;
  };
  // Screen ratio 8.9 / 14.43 = 0.616771; print ratio 12.9 / 21.5 = 0.6.
  const float r = 8.9f / 14.43f;
  const Case cases[] = {
      // Twice as wide as high: x kept, ymax raised to 10 r, then 10 per cent more.
      {0, 0, 10, 0, 5, -1, 11, -r, 11 * r},
      // Taller than the print ratio: xmin moved to 2 - 5 / 0.6, y kept.
      {3, 0, 2, 0, 5, -7.1666667f, 2.8333333f, -0.5f, 5.5f},
      // No width: widened by 1 on both sides first (2..4), then as above.
      {3, 3, 3, 0, 5, -5.1666667f, 4.8333333f, -0.5f, 5.5f},
  };
  for (const Case& c : cases) {
    gracom.device_code = c.device_code;
    float x1 = c.x1, x2 = c.x2, y1 = c.y1, y2 = c.y2;
    wall::Gramst(x1, x2, y1, y2);
    EXPECT_NEAR(x1, c.X1, 1e-5) << c.device_code;
    EXPECT_NEAR(x2, c.X2, 1e-5) << c.device_code;
    EXPECT_NEAR(y1, c.Y1, 1e-5) << c.device_code;
    EXPECT_NEAR(y2, c.Y2, 1e-5) << c.device_code;
    EXPECT_EQ(gracom.world_ymax, y2);
  }
  // The screen case keeps the height at 0.6168 times the width.
  float x1 = 0, x2 = 10, y1 = 0, y2 = 5;
  gracom.device_code = 0;
  wall::Gramst(x1, x2, y1, y2);
  EXPECT_NEAR((y2 - y1) / (x2 - x1), 0.6168f, 1e-4);
}

TEST_F(Drawing, ScaleBarOfAValue) {
  // The plot window is 630 pixels wide: the bar is at most 126. A world unit
  // is trunc(23.7 / 240 x 638 L) pixels: 2 units are 126.
  struct Case {
    float value, length;
    const char* text;  // the bar's value and unit
    float bar;         // the bar's length in world units
  };
  const Case cases[] = {
      {1, 2, "1.0 m", 2},       // exactly the target: m stays 1
      {1, 4, ".50 m", 2},       // halved once
      {1, 0.5f, "4.0 m", 2},    // doubled twice
      {20, 2, "20.0 m", 2},     // decade 10 is one unit long, doubled once
      {0, 2, nullptr, 0},       // no bar without a positive value
      {-3, 2, nullptr, 0},
  };
  for (const Case& c : cases) {
    start_file_drawing();
    wall::Grablk(20, 30, c.value, c.length, 3, 4, 1);
    const std::vector<MetaRecord> r = drawn();
    std::vector<std::string> texts;
    for (const MetaRecord& m : r)
      if (m.op == 8) texts.push_back(m.text);
    const std::vector<Segment> s = plot_test::segments_of(r);
    if (!c.text) {
      EXPECT_TRUE(texts.empty() && s.empty()) << c.value;
      continue;
    }
    ASSERT_EQ(s.size(), 3u) << c.value;
    EXPECT_NEAR(s[1].x2 - s[1].x1, 23.7f * c.bar, 1e-3) << c.value;
    EXPECT_EQ(texts, (std::vector<std::string>{c.text, platform::utf8_to_oem("Maßstab")})) << c.value;
  }
}

}  // namespace

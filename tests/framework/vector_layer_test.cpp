// The vector layer of direct drawing: the fit of the sheet into device
// windows, clipping of segments and texts, overprinting, pen widths, arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing_fixture.h"
#include "framework/core/vector_layer.h"
#include "incl/chvcom.h"
#include "incl/metcom.h"
#include "incl/ogracom.h"
#include "incl/olicom.h"

namespace {

using namespace framework;

class VectorLayer : public fixture::Drawing {
 protected:
  // A device window of w x h pixels from (0, 0), no y flip, pen 1, solid.
  void start(int w, int h) {
    metcom.screen = {0, 0, w - 1, h - 1};
    metcom.x_pixel_factor = 1;
    metcom.pen = 1;
    metcom.line_type = 1;
    Oinioli(0, w, 0, h);
    Oscale(0, 240, 0, 180);
    lines.clear();
  }
  bool inside(const fixture::DeviceLine& l, int w, int h) const {
    return l.x1 >= 0 && l.x2 >= 0 && l.x1 <= w && l.x2 <= w && l.y1 >= 0 && l.y2 >= 0 && l.y1 <= h && l.y2 <= h;
  }
};

TEST_F(VectorLayer, SheetFitsTheDeviceAspect) {
  start(640, 480);
  EXPECT_FLOAT_EQ(olicom.xmin, 0);
  EXPECT_FLOAT_EQ(olicom.xmax, 240);
  EXPECT_FLOAT_EQ(olicom.ymin, 0);
  EXPECT_FLOAT_EQ(olicom.ymax, 180);
  EXPECT_FLOAT_EQ(olicom.S, 640.0f / 240.0f);
  start(640, 350);
  const float A = 350.0f / 640.0f;
  EXPECT_NEAR(olicom.xmax - olicom.xmin, 180 / A, 1e-3);
  EXPECT_NEAR((olicom.xmax + olicom.xmin) / 2, 120, 1e-4);
  EXPECT_NEAR(olicom.S, 640 / (180 / A), 1e-5);
  EXPECT_FLOAT_EQ(olicom.ymin, 0);
  // A degenerate window keeps the fit.
  Oscale(0, 0, 0, 180);
  EXPECT_NEAR(olicom.S, 640 / (180 / A), 1e-5);
}

TEST_F(VectorLayer, SegmentsAreClippedToTheDeviceWindow) {
  start(640, 480);
  struct Case {
    float x1, y1, x2, y2;
    int visible;
    float cx1, cy1, cx2, cy2;  // clipped ends, as sorted by x
  };
  const Case cases[] = {
      // From inside to far right: ends on the right edge, y on the line.
      {320, 240, 1000, 300, 1, 320, 240, 640, 240 + 60 * 320.0f / 680},
      // Both ends outside, crossing the corner region at the bottom right.
      {600, -20, 700, 60, 1, 625, 0, 640, 12},
      // Wholly left; wholly above; passing below both edges.
      {-50, 10, -10, 400, -1, 0, 0, 0, 0},
      {10, 500, 300, 900, -1, 0, 0, 0, 0},
      {-100, -10, 800, -5, -1, 0, 0, 0, 0},
      // Nearly vertical and nearly horizontal lines are cut at the edges.
      {100, -50, 100, 600, 1, 100, 0, 100, 480},
      {-30, 200, 700, 200, 1, 0, 200, 640, 200},
  };
  for (const Case& c : cases) {
    float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(Ochkvec(x1, y1, x2, y2), c.visible) << c.x1 << " " << c.y1;
    if (c.visible < 0) continue;
    const bool swapped = x1 > x2 || (x1 == x2 && y1 > y2);
    if (swapped) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    EXPECT_NEAR(x1, c.cx1, 1e-3);
    EXPECT_NEAR(y1, c.cy1, 1e-3);
    EXPECT_NEAR(x2, c.cx2, 1e-3);
    EXPECT_NEAR(y2, c.cy2, 1e-3);
  }
}

// A clip to a part of the sheet: on 640 x 480 (8/3 pixels a unit) the part
// x 60..120, y 30..90 is the pixels 160..320 by 80..240. A line across it
// keeps the piece inside, one beside it is left out; Oclip_off clips to the
// device window again. Opixel gives back the sheet point of a pixel: on
// 640 x 350 (the sheet fitted by its height, centred) pixel (320, 175) is
// the sheet's centre (120, 90), and on a screen that turns y (its first
// row at the top) with a pixel factor of 1/2 the mapping runs backwards.
TEST_F(VectorLayer, ClipToAPartAndPixelsBackToTheSheet) {
  start(640, 480);
  Oclip(60, 120, 30, 90);
  Omove(0, 60);
  Oplot(240, 60);
  Omove(0, 150);
  Oplot(240, 150);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y1, 160);
  EXPECT_EQ(std::min(lines[0].x1, lines[0].x2), 160);
  EXPECT_EQ(std::max(lines[0].x1, lines[0].x2), 320);
  Oclip_off();
  lines.clear();
  Omove(0, 150);
  Oplot(240, 150);
  EXPECT_EQ(lines.size(), 1u);
  start(640, 350);
  const PlotPoint centre = Opixel(320, 175);
  EXPECT_NEAR(centre.x, 120, 0.6f);
  EXPECT_NEAR(centre.y, 90, 0.6f);
  // y turned: screen[3] < screen[1]; pixel x = device x / 2.
  metcom.screen = {0, 479, 639, 0};
  metcom.x_pixel_factor = 0.5f;
  Oinioli(0, 639, 0, 479);
  Oscale(0, 240, 0, 180);
  lines.clear();
  Omove(60, 30);
  Oplot(60, 31);
  ASSERT_EQ(lines.size(), 1u);
  const PlotPoint back = Opixel(lines[0].x1, lines[0].y1);
  EXPECT_NEAR(back.x, 60, 0.8f);
  EXPECT_NEAR(back.y, 30, 0.8f);
}

TEST_F(VectorLayer, TextsAreClippedOrLeftOut) {
  start(640, 480);
  Ocsize(10, 10, 0);  // 10 plot units = 26.7 pixels per character
  // "HH" ends 1 pixel beyond the right edge.
  const float width_px = 2 * 10 * olicom.S;
  Omove((640 + 1 - width_px) / olicom.S, 90);
  Ocplot(2, "HH");
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) EXPECT_TRUE(inside(l, 640, 480));
  // An underscore starting 1 pixel left of the window: its stroke is cut at the edge.
  lines.clear();
  Omove(-1 / olicom.S, 90);
  Ocplot(1, "_");
  ASSERT_FALSE(lines.empty());
  bool on_edge = false;
  for (const auto& l : lines) {
    EXPECT_GE(std::min(l.x1, l.x2), 0);
    on_edge = on_edge || std::min(l.x1, l.x2) == 0;
  }
  EXPECT_TRUE(on_edge);
  // Wholly beyond the right edge: nothing.
  lines.clear();
  Omove(250, 90);
  Ocplot(2, "HH");
  EXPECT_TRUE(lines.empty());
  // The current point does not move.
  EXPECT_FLOAT_EQ(olicom.x, 250);
}

TEST_F(VectorLayer, BackspaceOverprintsTheCharacterBefore) {
  start(640, 480);
  Ocsize(10, 10, 0);
  Omove(50, 90);
  Ocplot(3, "A\b_");
  const std::vector<fixture::DeviceLine> together = lines;
  lines.clear();
  Ocplot(1, "A");
  Ocplot(1, "_");
  EXPECT_EQ(together, lines);
}

TEST_F(VectorLayer, TextAtAnAngleTurnsAboutItsOrigin) {
  start(640, 480);
  Ocsize(10, 10, 1.5707963f);  // a quarter turn: the text runs up, its letters lean left
  Omove(120, 40);
  Ocplot(2, "HH");
  ASSERT_FALSE(lines.empty());
  const int ox = nint(120 * olicom.S), oy = nint(40 * olicom.S);
  int top = oy;
  for (const auto& l : lines) {
    EXPECT_LE(std::max(l.x1, l.x2), ox + 1);
    EXPECT_GE(std::min(l.y1, l.y2), oy - 1);
    top = std::max({top, l.y1, l.y2});
  }
  // Two letters run further up than one letter's width.
  EXPECT_GT(top - oy, nint(10 * olicom.S));
}

TEST_F(VectorLayer, PensDrawOneToThreeLines) {
  start(640, 480);
  metcom.pen = 3;
  Mdrwvec(0, 0, 100, 10);
  EXPECT_EQ(lines, (std::vector<fixture::DeviceLine>{{0, 0, 100, 10, 15, 0xFFFF}, {0, -1, 100, 9, 15, 0xFFFF}}));
  lines.clear();
  metcom.pen = 6;
  metcom.line_type = 2;
  Mdrwvec(0, 0, 10, 100);
  EXPECT_EQ(lines, (std::vector<fixture::DeviceLine>{
                       {0, 0, 10, 100, 15, 0xCCCC}, {-1, 0, 9, 100, 15, 0xCCCC}, {1, 0, 11, 100, 15, 0xCCCC}}));
  // A screen whose y axis points down draws y from its bottom slot.
  lines.clear();
  metcom.pen = 1;
  metcom.screen = {0, 349, 639, 0};
  Mdrwvec(0, 0, 10, 100);
  EXPECT_EQ(lines, (std::vector<fixture::DeviceLine>{{0, 349, 10, 249, 15, 0xCCCC}}));
}

TEST_F(VectorLayer, ArcSegmentsFollowStepAndSweep) {
  start(640, 480);
  struct Case {
    float step, sweep;
    std::size_t segments;
  };
  const float tau = 6.2831855f;
  const Case cases[] = {
      {60, tau, 6},                      // 360 / 60
      {60, 0.4f, 1},                     // below half a step: one chord
      {0, tau, 36},                      // no step: 10 degrees
      {-5, tau / 2, 18}, {60, -tau, 6},  // a negative sweep counts by its magnitude
  };
  for (const Case& c : cases) {
    lines.clear();
    Omove(130, 90);
    EXPECT_EQ(Okreis(c.step, 120, 90, 10, 10, 0, c.sweep, 0), 1);
    EXPECT_EQ(lines.size(), c.segments) << c.step << " " << c.sweep;
  }
  // The last point of a full circle is its start.
  EXPECT_NEAR(olicom.x, 130, 1e-3);
  EXPECT_NEAR(olicom.y, 90, 1e-3);
  // Centre outside and no window edge meeting the ellipse: not drawn.
  lines.clear();
  EXPECT_EQ(Okreis(60, 400, 90, 10, 10, 0, tau, 0), 0);
  EXPECT_TRUE(lines.empty());
  // Centre outside, but the circle reaches over the right edge: drawn.
  EXPECT_EQ(Okreis(60, 245, 90, 10, 10, 0, tau, 0), 1);
}

TEST_F(VectorLayer, LineThroughAnEllipse) {
  // Horizontal line y = 0 through a circle of radius 5 at (10, 0).
  const LineEllipse cut = Ozschn2(0, 0, 20, 0, 10, 0, 5, 5, 0);
  ASSERT_FALSE(cut.failed);
  EXPECT_NEAR(std::min(cut.x1, cut.x2), 5, 1e-4);
  EXPECT_NEAR(std::max(cut.x1, cut.x2), 15, 1e-4);
  // A vertical line x = 13 through an ellipse rx 5, ry 10: y = ±10 sqrt(1 - 9/25) = ±8.
  const LineEllipse v = Ozschn2(13, -50, 13, 50, 10, 0, 5, 10, 0);
  ASSERT_FALSE(v.failed);
  EXPECT_NEAR(std::max(v.y1, v.y2), 8, 1e-3);
  EXPECT_TRUE(Ozschn2(0, 20, 20, 20, 10, 0, 5, 5, 0).failed);
  const QuadraticRoots r = Ozquad(1, -3, 2);
  EXPECT_FALSE(r.failed);
  EXPECT_DOUBLE_EQ(r.t1, 2);
  EXPECT_DOUBLE_EQ(r.t2, 1);
  EXPECT_TRUE(Ozquad(1, 0, 1).failed);
}

TEST_F(VectorLayer, MissingFontShowsTheMessageAndDrawsNoText) {
  std::filesystem::remove(program_dir / "ZGRA.DAT");
  start(640, 480);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "DAVIV");
  EXPECT_NE(host.boxes[0].text.find("Characterfile kann nicht geoeffnet werden!"), std::string::npos);
  Ocsize(10, 10, 0);
  Omove(50, 90);
  Ocplot(2, "AB");
  EXPECT_TRUE(lines.empty());
  Oplot(100, 100);  // lines are still drawn
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace

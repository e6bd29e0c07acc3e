// Axes and load arrows in list mode: their ticks, lines and labels read back
// from the plot records, against the tick steps and arrow positions worked
// out by hand (labels in the classic edit formats, without a zero before the
// point).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/axes_loads.h"

namespace {

using plot_test::PlotProject;

struct Label {
  float x, y;
  int direction;
  std::string text;
};
struct Picture {
  std::vector<Label> labels;
  std::vector<std::vector<float>> lines;  // x0, y0, x1, y1 of each "$MOVE"/"$PLOT" pair and "$PLOT" chain
  int pen_records = 0;
};

class AxesAndLoads : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    open_list();
  }
  void world(float x1, float x2, float y1, float y2) {
    gracom.world_xmin = x1, gracom.world_xmax = x2, gracom.world_ymin = y1, gracom.world_ymax = y2;
  }
  // The records written, read back.
  Picture picture() {
    const std::vector<std::string> lines = list_lines();
    Picture p;
    float cx = 0, cy = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      const std::string key = l.substr(0, 6);
      if (key == "$TEXT ") {
        Label t{std::stof(l.substr(6, 10)), std::stof(l.substr(16, 10)), std::stoi(l.substr(56, 6)), ""};
        const int length = std::stoi(l.substr(62, 6));
        t.text = lines[++i].substr(0, static_cast<std::size_t>(length));
        p.labels.push_back(t);
      } else if (key == "$MOVE ") {
        cx = std::stof(l.substr(6, 15)), cy = std::stof(l.substr(21, 15));
      } else if (key == "$PLOT ") {
        const float x = std::stof(l.substr(6, 15)), y = std::stof(l.substr(21, 15));
        p.lines.push_back({cx, cy, x, y});
        cx = x, cy = y;
      } else if (key == "$PENNR") {
        ++p.pen_records;
      }
    }
    return p;
  }
  static std::vector<std::string> texts(const Picture& p) {
    std::vector<std::string> t;
    for (const Label& l : p.labels) t.push_back(l.text);
    return t;
  }
};

TEST_F(AxesAndLoads, TickStepsOfTheAxes) {
  struct Case {
    const char* name;
    int kind;
    float x1, x2, y1, y2;
    float wx1, wx2, wy1, wy2;  // world window
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      // ex = 0 (7.3 / 1 >= 3), step 1 (7.3 steps), last tick 7 (|7 - 7.3| <= 0.75).
      // The world window is 9.5 wide (ten steps of 1 would double the step)
      // and starts 1 left of 0 (kind 2 passes over ticks within 2/3 of a
      // step from its left edge).
      {"0..7.3", 2, 0, 7.3f, 0, 1, -1, 8.5f, -1, 5, {".0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0"}},
      // ex = -1 (2 / 1 < 3): step 0.1, doubled to 0.2 (20 steps) and to 0.4 (10 steps).
      {"0..2", 2, 0, 2, 0, 1, -0.5f, 3, -1, 5, {".0", ".4", ".8", "1.2", "1.6", "2.0"}},
      // -5.5..0: ticks -5 .. 0, labelled without sign.
      {"-5.5..0", 3, 0, 1, -5.5f, 0, -2, 8, -6, 1, {"5.0", "4.0", "3.0", "2.0", "1.0", ".0"}},
  };
  for (const Case& c : cases) {
    open_list();
    world(c.wx1, c.wx2, c.wy1, c.wy2);
    float x1 = c.x1, y1 = c.y1;
    wall::graaxe(c.kind, x1, c.x2, y1, c.y2, 0.1f, 0.1f, 3);
    const Picture p = picture();
    EXPECT_EQ(texts(p), c.labels) << c.name;
    EXPECT_EQ(p.pen_records, 1) << c.name;  // pen 1 first
    // Each tick: a line to the axis and one back, a label beside it.
    EXPECT_EQ(p.lines.size(), 2 * c.labels.size()) << c.name;
  }
}

TEST_F(AxesAndLoads, BothAxesReturnTheirPositions) {
  // 0..7.3 by 0..4 (ey = 0, step 1): the x axis at y0 - dy, the y axis at
  // x0 - dx; x labels written upwards, y labels horizontally.
  world(-1, 8.5f, -1, 5);
  float x1 = 0, y1 = 0;
  wall::graaxe(1, x1, 7.3f, y1, 4, 0.2f, 0.1f, 3);
  EXPECT_FLOAT_EQ(x1, -0.2f);
  EXPECT_FLOAT_EQ(y1, -0.1f);
  const Picture p = picture();
  ASSERT_EQ(p.labels.size(), 8u + 5u);
  EXPECT_EQ(p.labels[0].direction, 2);
  EXPECT_FLOAT_EQ(p.labels[0].x, 0.2f);   // v + dx
  EXPECT_FLOAT_EQ(p.labels[0].y, -0.9f);  // world_ymin + dy
  EXPECT_EQ(p.labels[8].direction, 1);
  // The y label of 0 (".0", L = 2) at xa - dx - L dx while picture_col < 25.
  EXPECT_EQ(p.labels[8].text, ".0");
  EXPECT_NEAR(p.labels[8].x, -0.2f - 0.2f - 2 * 0.2f, 1e-3);
  EXPECT_NEAR(p.labels[8].y, -0.1f, 1e-3);
}

TEST_F(AxesAndLoads, LoadArrows) {
  // World 0..10 by 0..5: label margins hx = 0.125, hy = 0.1.
  world(0, 10, 0, 5);
  // A strip load of 10 over 0..4 at 0.1 per unit: N = trunc(4 / 2 / 0.5) =
  // 4 arrows at 0, 4/3, 8/3, 4, each 1 long; one label "10.00" (5
  // characters) centred: x = 2 - trunc(5 / 2) 0.5 = 1, y = 1 + 0.25.
  wall::Gralas(1, 0, 0, 4, 0, 10, 10, 0, 0.5f, 0.1f, 2);
  Picture p = picture();
  ASSERT_EQ(p.lines.size(), 4u * 4u + 2u);
  for (int i = 0; i < 4; ++i) {
    const std::vector<float>& shaft = p.lines[static_cast<std::size_t>(4 * i)];
    const float x = 4.0f * static_cast<float>(i) / 3;
    EXPECT_NEAR(shaft[0], x, 1e-5) << i;
    EXPECT_NEAR(shaft[1], 1, 1e-5) << i;  // tail at the load's height
    EXPECT_NEAR(shaft[2], x, 1e-5) << i;
    EXPECT_NEAR(shaft[3], 0, 1e-5) << i;  // onto the line
    EXPECT_NEAR(p.lines[static_cast<std::size_t>(4 * i + 1)][3], 0.25f, 1e-5) << i;  // arrowhead s / 2 up
  }
  EXPECT_EQ(p.lines[16], (std::vector<float>{0, 1, 4, 1}));  // the tails joined
  EXPECT_EQ(p.lines[17], (std::vector<float>{0, 0, 4, 0}));  // the line itself
  ASSERT_EQ(p.labels.size(), 1u);
  EXPECT_EQ(p.labels[0].text, "10.00");
  EXPECT_FLOAT_EQ(p.labels[0].x, 1);
  EXPECT_FLOAT_EQ(p.labels[0].y, 1.25f);
  EXPECT_EQ(p.labels[0].direction, 1);

  struct Case {
    const char* name;
    int kind;
    float xa, ya, xb, yb, va, vb;
    std::size_t lines;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"without labels", -1, 0, 0, 4, 0, 10, 10, 18, {}},
      // A line load: one arrow of 1, its value written upwards.
      {"line load", 1, 2, 0, 2, 0, 10, 10, 4, {"10.00"}},
      // Values differing: two labels written upwards.
      {"trapezoid", 1, 0, 0, 4, 0, 10, 20, 18, {"10.00", "20.00"}},
      // Horizontal arrows along 1..3 in y, N = 2, two labels always.
      {"horizontal", 2, 5, 1, 5, 3, 10, 10, 2 * 4 + 2, {"10.00", "10.00"}},
      // A moment: the stroke, 36 steps of the half circle, the arrowhead.
      {"moment", 5, 5, 2, 5, 2, -2, 0, 1 + 36 + 3, {"-2.00"}},
  };
  for (const Case& c : cases) {
    open_list();
    wall::Gralas(c.kind, c.xa, c.ya, c.xb, c.yb, c.va, c.vb, 0, 0.5f, 0.1f, 2);
    p = picture();
    EXPECT_EQ(p.lines.size(), c.lines) << c.name;
    EXPECT_EQ(texts(p), c.labels) << c.name;
  }
}

TEST_F(AxesAndLoads, ArrowsRunFromTheLinesStartToItsEnd) {
  // A line given from right to left carries its arrows between its ends.
  world(0, 10, 0, 5);
  wall::Gralas(-1, 4, 0, 0, 0, 10, 10, 0, 0.5f, 0.1f, 2);
  const Picture p = picture();
  for (int i = 0; i < 4; ++i) {
    const float x = p.lines[static_cast<std::size_t>(4 * i)][2];
    EXPECT_GE(x, -1e-5) << i;
    EXPECT_LE(x, 4 + 1e-5) << i;
  }
}

}  // namespace

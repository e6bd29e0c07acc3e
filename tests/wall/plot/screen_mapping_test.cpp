// The coordinate conversions of the plot library, against values computed
// by hand from the window sizes.
#include <gtest/gtest.h>

#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/screen_mapping.h"

namespace {

TEST(ScreenMapping, VirtualScreenIntoPixels) {
  struct Case {
    int px, py;  // graphics window
    int x, y;    // virtual
    int X, Y;    // pixels
  };
  const Case cases[] = {
      {640, 350, 0, 0, 0, 0},        {640, 350, 5, 20, 5, 20},    {640, 350, 639, 349, 639, 349},
      {800, 600, 5, 350, 6, 600},    // 800 / 640 x 5 + 0.5 = 6.75
      {640, 351, 0, -20, 0, -19},    // 351 / 350 x -20 + 0.5 = -19.56, truncated toward zero
      {1024, 768, 320, 175, 512, 384},
  };
  for (const Case& c : cases) {
    gracom.screen_px_x = c.px;
    gracom.screen_px_y = c.py;
    EXPECT_EQ(wall::Grapix(c.x), c.X) << c.px << " " << c.x;
    EXPECT_EQ(wall::Grapiy(c.y), c.Y) << c.py << " " << c.y;
  }
  gracom = Gracom{};
}

TEST(ScreenMapping, PixelsWorldAndPlotUnits) {
  // World 0..10 by 0..5 in a plot window from pixel (1, 15), 100 x 50
  // pixels; plot area x 0..237, y 36..172.8.
  gracom = Gracom{};
  gracom.world_xmin = 0, gracom.world_xmax = 10, gracom.world_ymin = 0, gracom.world_ymax = 5;
  gracom.win_px_left = 1, gracom.win_px_top = 15, gracom.win_px_width = 100, gracom.win_px_height = 50;
  metcom.plot_xmin = 0, metcom.plot_xmax = 237, metcom.plot_ymin = 36, metcom.plot_ymax = 172.8f;
  EXPECT_FLOAT_EQ(wall::Grafix(1), 0);
  EXPECT_FLOAT_EQ(wall::Grafix(51), 5);
  EXPECT_FLOAT_EQ(wall::Grafix(101), 10);
  EXPECT_FLOAT_EQ(wall::Grafiy(65), 0);  // the window's bottom row
  EXPECT_FLOAT_EQ(wall::Grafiy(15), 5);  // its top row
  EXPECT_FLOAT_EQ(wall::Grafiy(40), 2.5f);
  EXPECT_FLOAT_EQ(wall::Grafbx(0), 0);
  EXPECT_FLOAT_EQ(wall::Grafbx(5), 118.5f);
  EXPECT_FLOAT_EQ(wall::Grafby(0), 36);
  EXPECT_FLOAT_EQ(wall::Grafby(5), 172.8f);
  EXPECT_NEAR(wall::Grafby(2.5f), 104.4f, 1e-4);
  // 237 / 240 x 638 = 630.03 pixels at the right edge of the plot area.
  EXPECT_EQ(wall::Grafnx(10), 630);
  EXPECT_EQ(wall::Grafnx(0), 0);
  metcom = Metcom{};
  gracom = Gracom{};
}

TEST(ScreenMapping, LocateSetsTheMessageColumnOfWindowEight) {
  paracm = Paracm{};
  wall::Locate(8, 0, 3);
  EXPECT_EQ(paracm.msg_col, 80 / 4 + 3 - 4);
  wall::Locate(5, 0, 10);
  EXPECT_EQ(paracm.msg_col, 19);
}

}  // namespace

// The dot record 11 of the metafile and its direct-draw step onto the
// vector layer's device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/vector_layer.h"
#include "incl/olicom.h"
#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/dot.h"

namespace {

using plot_test::PlotProject;

class Dot : public PlotProject {
 protected:
  void TearDown() override {
    framework::vector_device() = framework::VectorDevice{};
    olicom = Olicom{};
    PlotProject::TearDown();
  }
};

TEST_F(Dot, RecordElevenTurnedByTheDrawingAngle) {
  start_file_drawing();
  wall::Mdot(1, 0);
  metcom.angle = 1.5707963f;  // 90 degrees: (1, 0) becomes (0, 1)
  wall::Mdot(1, 0);
  metcom.angle = 0;
  std::vector<std::vector<float>> dots;
  for (const plot_test::MetaRecord& r : drawn())
    if (r.op == 11) dots.push_back(r.values);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0], (std::vector<float>{1, 0}));
  ASSERT_EQ(dots[1].size(), 2u);
  EXPECT_NEAR(dots[1][0], 0, 1e-6);
  EXPECT_NEAR(dots[1][1], 1, 1e-6);
  // The opcode stands on a line of its own, "(I2)".
  EXPECT_NE(fixture::read_bytes(program_dir / "bild.met").find("\r\n11\r\n1. 0\r\n"), std::string::npos);
}

TEST_F(Dot, DirectDotsInsideTheWindowEdgesIncluded) {
  // Device window x -10..10, y -10..10, one pixel per plot unit from the
  // window's corner (0, 0): X = x - 10.
  std::vector<std::pair<int, int>> painted;
  framework::vector_device().line = [&](int x1, int y1, int x2, int y2, int role, std::uint16_t) {
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
    EXPECT_EQ(role, 6);
    painted.emplace_back(x1, y1);
  };
  olicom = Olicom{};
  olicom.S = 1;
  olicom.device_x1 = -10, olicom.device_x2 = 10, olicom.device_y1 = -10, olicom.device_y2 = 10;
  metcom.direct = 1;
  metcom.colour = 6;
  metcom.x_pixel_factor = 1;
  struct Case {
    float x, y;
    bool painted;
    int X, Y;
  };
  const Case cases[] = {
      {20, 20, true, 10, 10},      // on the right and top edges
      {0, 0, true, -10, -10},      // on the left and bottom edges
      {20.5f, 10, false, 0, 0},    // half a pixel outside
      {7.5f, 12.5f, true, -3, 3},  // -2.5 rounds to -3, 2.5 to 3
  };
  for (const Case& c : cases) {
    painted.clear();
    wall::Mdot(c.x, c.y);
    EXPECT_EQ(painted.size(), c.painted ? 1u : 0u) << c.x;
    if (c.painted && !painted.empty()) {
      EXPECT_EQ(painted[0], std::make_pair(c.X, c.Y)) << c.x;
    }
    // The layer's current point moves to the dot either way.
    EXPECT_EQ(olicom.x, c.x);
    EXPECT_EQ(olicom.y, c.y);
  }
  metcom = Metcom{};
}

}  // namespace

// The design driver: how the section routines' codes and ratios are
// stored, and the first design of a column through the kernel.
#include "column/kernel/design_driver.h"
#include "column/kernel/entry.h"
#include "column/kernel/rectangular_design.h"
#include "column_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace orvastil {
namespace {

// Phase 1: a ratio below the section minimum is raised to it and a code 1
// becomes 0; codes 2 and 3 store code 2 with the maximum; codes 5 to 9 store
// code 3 with the maximum; code 4 keeps the ratio.
TEST(DesignDriver, StoringTheFirstDesign) {
  struct Case {
    float r;
    int d;
    float rho;
    int code;
  };
  const float rho_min = 0.8f, rho_max = 4.0f;
  const Case cases[] = {
      {1.5f, 0, 1.5f, 0}, {0.3f, 0, 0.8f, 0}, {0.3f, 1, 0.8f, 0}, {1.2f, 1, 1.2f, 1},
      {2.0f, 2, 4.0f, 2}, {5.0f, 3, 4.0f, 2}, {0.0f, 4, 0.8f, 4}, {0.0f, 5, 4.0f, 3},
      {0.0f, 6, 4.0f, 3}, {0.0f, 8, 4.0f, 3}, {0.0f, 9, 4.0f, 3},
  };
  for (const Case& c : cases) {
    const StoredDesign s = store_first_order(c.r, c.d, rho_min, rho_max);
    EXPECT_EQ(s.rho, c.rho) << c.r << " " << c.d;
    EXPECT_EQ(s.code, c.code) << c.r << " " << c.d;
  }
}

// Phase 2: never below the first-order ratio of the point; codes above 1
// store the maximum, 4 and above their own codes.
TEST(DesignDriver, StoringASecondOrderDesign) {
  struct Case {
    float r;
    int d;
    float first_order;
    float rho;
    int code;
  };
  const Case cases[] = {{1.5f, 0, 2.0f, 2.0f, 0}, {2.5f, 1, 2.0f, 2.5f, 1}, {0.1f, 0, 0.0f, 0.8f, 0},
                        {1.0f, 2, 1.0f, 4.0f, 2}, {1.0f, 3, 1.0f, 4.0f, 2}, {1.0f, 4, 1.0f, 1.0f, 4},
                        {1.0f, 6, 1.0f, 1.0f, 3}};
  for (const Case& c : cases) {
    const StoredDesign s = store_second_order(c.r, c.d, 0.8f, 4.0f, c.first_order);
    EXPECT_EQ(s.rho, c.rho) << c.r << " " << c.d;
    EXPECT_EQ(s.code, c.code) << c.r << " " << c.d;
  }
}

// The first design of the rectangle b 0.30 x d 0.50 cantilever (EC2, the
// hand case): at the foot Mx = 150 kNm with N = -500 kN needs 5.81 cm^2,
// that is 0.387 % of 0.15 m^2, raised to the section minimum where less;
// the head carries only N: no steel, the minimum and code 0. Points of a
// section of type "0" keep their ratio and code.
TEST(DesignDriver, FirstDesignOfAColumn) {
  stuedat r = testing::cantilever(3.0f, 2);
  r.sec_type[0] = 'R';
  r.sec_dim1[0] = 0.30f;
  r.sec_dim2[0] = 0.50f;
  r.sec_dim3[0] = 0.20f;
  r.sec_dim4[0] = 0.40f;
  r.sec_nx[0] = r.sec_ny[0] = 2;
  r.sec_rho_min[0] = 0.2f;
  r.sec_rho_max[0] = 8.0f;
  r.eps_s_design = 10.0f;
  // the moment about x comes from the y analysis: "H" with v2 = 50 kN over
  // 3 m gives 150 kNm at the foot
  r.load_v1[0] = 0.0f;
  r.load_v2[0] = 50.0f;
  r.n_loads = 2;
  testing::set_kind(r, 1, "V");
  r.load_first_part[1] = r.load_last_part[1] = 1;
  r.load_v2[1] = 500.0f;
  r.load_factor[1] = 1.0f;
  r.first_order_only = 0;
  orvstue(r);
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.n_points, 6);
  EXPECT_NEAR(std::fabs(r.pt_mx[2]), 150.0f, 0.15f);
  EXPECT_NEAR(r.pt_rho[2], 5.81f / 0.15f / 100.0f, 0.01f * 0.387f);
  EXPECT_EQ(r.pt_code[2], 0);
  EXPECT_EQ(r.pt_rho[0], 0.2f);  // no moment at the head: the minimum
  EXPECT_EQ(r.pt_code[0], 0);

  // the same column with a section of type "0": nothing designed
  stuedat g = testing::cantilever(3.0f, 2);
  g.first_order_only = 0;
  g.pt_rho.fill(-3.3e38f);
  orvstue(g);
  EXPECT_EQ(g.status, 0);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(g.pt_rho[k], -3.3e38f);
    EXPECT_EQ(g.pt_code[k], 0);
  }
}

// The first design of a library polygon through the driver: the square
// 0001 at the foot of the cantilever (My = 50 kN * 3 m = 150 kNm with
// N = -500 kN) gets the steel of the rectangle 0.4 x 0.4 with its four
// corner bars, and the polygon keeps the library's weights.
TEST(DesignDriver, LibraryPolygonThroughTheDriver) {
  testing::CurrentFolder folder("driver");
  std::filesystem::copy_file(std::string(QUENDRA_SOURCE_DIR) + "/data/column/ORVDAT.POL", "ORVDAT.POL");
  stuedat r = testing::cantilever(3.0f, 2);
  r.sec_type[0] = 'P';
  testing::set_key(r, 0, "0001");
  r.sec_rho_min[0] = 0.0f;
  r.sec_rho_max[0] = 8.0f;
  r.eps_s_design = r.eps_s_second_order = 10.0f;
  r.load_v1[0] = 50.0f;
  r.n_loads = 2;
  testing::set_kind(r, 1, "V");
  r.load_first_part[1] = r.load_last_part[1] = 1;
  r.load_v2[1] = 500.0f;
  r.load_factor[1] = 1.0f;
  r.first_order_only = 0;
  Work work;
  orvstue(r, work);
  ASSERT_EQ(r.n_points, 6) << r.status;
  const RectangleDesign square =
      rechtk(SectionMaterial{30.0f, 1.5f, 500.0f, 1.15f, 200000.0f}, Rectangle{0.4f, 0.4f, 0.3f, 0.3f, 2, 2}, 0.0f,
             150.0f, -500.0f, 0, DesignLimits{1.0f, 1.0f, 3.5f, 10.0f}, 0);
  EXPECT_NEAR(r.pt_rho[2], square.As / 0.16f / 100.0f, 0.01f * r.pt_rho[2]);
  for (int i = 0; i < work.polygon.n_bars; ++i) EXPECT_EQ(work.polygon.bar_w[i], 1.0f);
}

}  // namespace
}  // namespace orvastil

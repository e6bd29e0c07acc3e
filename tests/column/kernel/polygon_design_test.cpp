// Polygonal section design: the square of the library against the
// rectangular design of the same square, the geometry check, the EC2
// minimum rules and the distribution of the steel over the weighted bars.
#include "column/kernel/polygon_design.h"
#include "column/kernel/rectangular_design.h"
#include "column/kernel/section_values.h"
#include "column_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace orvastil {
namespace {

const SectionMaterial ec2{30.0f, 1.5f, 500.0f, 1.15f, 200000.0f};
const DesignLimits ec2_limits{1.0f, 1.0f, 3.5f, 10.0f};

// A polygon of the shipped library, moved to its centroid with its bars.
struct LibraryPolygon {
  PolygonData polygon;
  PartValues values;
  explicit LibraryPolygon(const char* key) {
    stuedat r = testing::blank_record();
    r.sec_type[0] = 'P';
    testing::set_key(r, 0, key);
    EXPECT_EQ(qwerte(0, r, 0, polygon, values), 0);
    PartValues again;
    EXPECT_EQ(qwerte(1, r, 0, polygon, again), 0);
  }
};

struct ShippedLibrary : ::testing::Test {
  testing::CurrentFolder folder{"polyp"};
  ShippedLibrary() {
    std::filesystem::copy_file(std::string(QUENDRA_SOURCE_DIR) + "/data/column/ORVDAT.POL", "ORVDAT.POL");
  }
};

// The square 0.4 m of the library with a bar of weight 1 in each corner
// designs as the rectangle 0.4 x 0.4 with two bars a row at 0.30 m:
// the same steel within 1 % for uniaxial and biaxial bending, with
// compression and with tension.
TEST_F(ShippedLibrary, SquareAsPolygonAndAsRectangle) {
  LibraryPolygon square("0001");
  const Rectangle rectangle{0.40f, 0.40f, 0.30f, 0.30f, 2, 2};
  struct Case {
    float N, Mx, My;
  };
  const Case cases[] = {{-500, 150, 0}, {-800, 200, 150}, {-200, -60, 90}, {100, 100, -40}, {-1500, 220, 80}};
  for (const Case& c : cases) {
    const RectangleDesign r = rechtk(ec2, rectangle, c.Mx, c.My, c.N, 0, ec2_limits, 0);
    const PolygonDesign p = polyp(ec2, square.polygon, square.values, c.Mx, c.My, c.N, 0, ec2_limits, 0);
    ASSERT_EQ(r.code, 0) << c.N << " " << c.Mx << " " << c.My << " " << r.As << " " << p.As;
    ASSERT_EQ(p.code, 0) << c.N << " " << c.Mx << " " << c.My;
    EXPECT_NEAR(p.As, r.As, 0.01 * r.As) << c.N << " " << c.Mx << " " << c.My;
  }
}

// The steel goes to the bars in proportion to their weights (the T section:
// 0.5 in the flange, 1.0 in the web) and the polygon keeps its weights.
TEST_F(ShippedLibrary, SteelInProportionToTheWeights) {
  LibraryPolygon t("0005");
  const PolygonDesign d = polyp(ec2, t.polygon, t.values, 300.0f, 0.0f, -800.0f, 0, ec2_limits, 0);
  ASSERT_EQ(d.code, 0);
  float sum = 0;
  for (int i = 0; i < t.polygon.n_bars; ++i) sum += d.bar_area[i];
  EXPECT_NEAR(sum, d.As, 1e-4f * d.As);
  EXPECT_NEAR(d.bar_area[4], 0.5f * d.bar_area[0], 1e-5f * d.bar_area[0]);  // flange and web
  EXPECT_EQ(t.polygon.bar_w[0], 1.0f);
  EXPECT_EQ(t.polygon.bar_w[4], 0.5f);
}

// EC2 minimum rules: option 3 on a design without steel gives every bar
// Amin/nB with Amin = max(0.3 % Ac, 0.15 |N|/fyd) = max(4.8, 3.45) cm^2;
// option 4 with xi below 0.0001 counts all steel as tension steel, d_eff =
// 0.95 h, bt = Ac/h: Amin = max(15 * 0.38 * 0.4, 6000 * 0.38 * 0.4/500) =
// 2.28 cm^2.
TEST_F(ShippedLibrary, MinimumRules) {
  LibraryPolygon square("0001");
  const PolygonDesign d = polyp(ec2, square.polygon, square.values, 0.0f, 0.0f, -1000.0f, 3, ec2_limits, 0);
  EXPECT_EQ(d.code, 1);
  EXPECT_NEAR(d.As, 4.8f, 1e-4f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.bar_area[i], 1.2f, 1e-5f);

  BarAreas areas{};
  areas.fill(0.0f);
  for (int i = 0; i < 4; ++i) areas[i] = 0.25f;
  float As = 1.0f;
  bool governs = false;
  ASSERT_TRUE(minbwp(4, square.polygon, square.values, 0.0f, 0.0f, 0.00005f, areas, As, ec2, governs));
  EXPECT_TRUE(governs);
  EXPECT_NEAR(As, 15 * 0.38 * 0.4, 1e-4);
  EXPECT_NEAR(areas[2], 15 * 0.38 * 0.4 / 4, 1e-5);
}

// The geometry check of the resistances: bars on the face of the outline
// that is compressed leave no lever (an error for that angle), while the
// same bars serve another angle.
TEST(PolygonDesign, BarsOnTheCompressedFace) {
  PolygonData p;
  const float xs[] = {-0.2f, 0.2f, 0.2f, -0.2f, -0.2f}, ys[] = {-0.2f, -0.2f, 0.2f, 0.2f, -0.2f};
  p.n_outline = 5;
  for (int i = 0; i < 5; ++i) p.vertices[i].x = xs[i], p.vertices[i].y = ys[i];
  p.n_bars = 2;
  p.bar_x[0] = -0.1f;
  p.bar_x[1] = 0.1f;
  p.bar_y[0] = p.bar_y[1] = -0.2f;  // on the lower face
  BarAreas areas{};
  areas[0] = areas[1] = 5.0f;
  PolygonMaterial m;
  m.strength = 30.0f;
  m.gamma_c = 1.5f;
  m.fyk = 500.0f;
  m.gamma_s = 1.15f;
  m.Es = 200000.0f;
  PlaneResistance out;
  float xi = 0.5f;
  EXPECT_FALSE(innsgr(m, p, areas, ec2_limits, 0.0f, xi, 1.0f, out));  // the lower face compressed
  xi = 0.5f;
  EXPECT_TRUE(innsgr(m, p, areas, ec2_limits, 90.0f, xi, 1.0f, out));
}

}  // namespace
}  // namespace orvastil

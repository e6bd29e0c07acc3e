// Section values of the four section types and the reader of the polygon
// library, on small fixture libraries and on the shipped ORVDAT.POL.
#include "column/kernel/section_values.h"
#include "column/kernel/entry.h"
#include "column/kernel/polygon_library.h"
#include "column_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvastil {
namespace {

using testing::blank_record;
using testing::CurrentFolder;

PolygonRecord polygon(int number, std::vector<std::pair<float, float>> outline,
                      std::vector<std::pair<float, float>> bars = {}) {
  PolygonRecord r;
  r.number = static_cast<std::int16_t>(number);
  outline.push_back(outline.front());
  r.nA = static_cast<std::int16_t>(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    r.x[i] = outline[i].first;
    r.y[i] = outline[i].second;
  }
  r.nB = static_cast<std::int16_t>(bars.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    r.bar_x[i] = bars[i].first;
    r.bar_y[i] = bars[i].second;
    r.bar_w[i] = 1.0f;
  }
  return r;
}

const std::vector<std::pair<float, float>> square_ccw = {{0, 0}, {0.4f, 0}, {0.4f, 0.4f}, {0, 0.4f}};
const std::vector<std::pair<float, float>> square_cw = {{0, 0}, {0, 0.4f}, {0.4f, 0.4f}, {0.4f, 0}};
const std::vector<std::pair<float, float>> corner_bars = {
    {0.05f, 0.05f}, {0.35f, 0.05f}, {0.35f, 0.35f}, {0.05f, 0.35f}};

int read_key(const char* key, PolygonData& p) {
  std::array<char, 4> k;
  std::memcpy(k.data(), key, 4);
  int nA = 0, nB = 0;
  const int status = polles(2, k, p.x, p.y, p.bar_x, p.bar_y, p.bar_w, nA, nB);
  p.n_outline = nA;
  p.n_bars = nB;
  return status;
}

// The reader: the key is the number written "%4.4d"; a library without
// records, a short record, a missing file give status 1; the name is found
// without regard to case.
TEST(PolygonLibrary, KeysAndUnreadableLibraries) {
  CurrentFolder folder("polles");
  PolygonData p;
  EXPECT_EQ(read_key("0001", p), 1);  // no library at all

  std::vector<PolygonRecord> records = {polygon(3, square_ccw), polygon(7, {{0, 0}, {1, 0}, {0, 2}}, corner_bars),
                                        polygon(12, square_ccw)};
  ASSERT_TRUE(write_polygon_library("orvdat.pol", records));  // lower case on disk
  EXPECT_EQ(read_key("0007", p), 0);
  EXPECT_EQ(p.n_outline, 4);
  EXPECT_EQ(p.y[2], 2.0f);
  EXPECT_EQ(p.n_bars, 4);
  EXPECT_EQ(p.bar_x[1], 0.35f);
  EXPECT_EQ(read_key("7   ", p), 1);
  EXPECT_EQ(read_key("0012", p), 0);
  EXPECT_EQ(read_key("0013", p), 1);
  std::filesystem::remove("orvdat.pol");

  ASSERT_TRUE(write_polygon_library("ORVDAT.POL", {}));  // R = 0
  EXPECT_EQ(read_key("0001", p), 1);

  // The last record cut short: its key cannot be read, the one before can.
  std::string bytes = encode_polygon_library({polygon(1, square_ccw), polygon(2, square_ccw)});
  bytes.resize(bytes.size() - 10);
  std::ofstream("ORVDAT.POL", std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(read_key("0002", p), 1);
  EXPECT_EQ(read_key("0001", p), 0);

  // A record whose vertex count exceeds its arrays is not taken.
  PolygonRecord wrong = polygon(5, square_ccw);
  wrong.nA = 52;
  ASSERT_TRUE(write_polygon_library("ORVDAT.POL", {wrong}));
  EXPECT_EQ(read_key("0005", p), 1);
}

// A short record makes the kernel's call end with status 9.
TEST(PolygonLibrary, ShortRecordEndsTheCall) {
  CurrentFolder folder("short");
  std::string bytes = encode_polygon_library({polygon(1, square_ccw)});
  bytes.resize(bytes.size() - 1);
  std::ofstream("ORVDAT.POL", std::ios::binary | std::ios::trunc) << bytes;
  stuedat r = testing::cantilever();
  r.sec_type[0] = 'P';
  testing::set_key(r, 0, "0001");
  orvstue(r);
  EXPECT_EQ(r.status, 9);
}

// A square of 0.4 m from the library: A = 0.16, Ix = Iy = 0.4^4/12, hx = hy =
// 0.4, the outline moved to the centroid; given clockwise the same values
// (the outline is reversed); mode 1 also moves the bars and keeps Ix, Iy.
TEST(SectionValues, LibrarySquareEitherWayRound) {
  CurrentFolder folder("square");
  ASSERT_TRUE(
      write_polygon_library("ORVDAT.POL", {polygon(1, square_ccw, corner_bars), polygon(2, square_cw, corner_bars)}));
  const float I = std::pow(0.4f, 4.0f) / 12.0f;  // 2.133e-3 m^4
  for (const char* key : {"0001", "0002"}) {
    stuedat r = blank_record();
    r.sec_type[0] = 'P';
    testing::set_key(r, 0, key);
    PolygonData p;
    PartValues v;
    ASSERT_EQ(qwerte(0, r, 0, p, v), 0) << key;
    EXPECT_NEAR(v.A, 0.16f, 1e-6f) << key;
    EXPECT_NEAR(v.Ix, I, 1e-7f) << key;
    EXPECT_NEAR(v.Iy, I, 1e-7f) << key;
    EXPECT_NEAR(v.hx, 0.4f, 1e-6f);
    EXPECT_NEAR(v.hy, 0.4f, 1e-6f);
    EXPECT_EQ(p.n_outline, 5);
    // the vertices moved by (-0.2, -0.2), counter-clockwise, closed
    float area2 = 0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(std::fabs(p.x[i]), 0.2f, 1e-6f);
      EXPECT_NEAR(std::fabs(p.y[i]), 0.2f, 1e-6f);
      EXPECT_EQ(p.vertices[i].x, p.x[i]);
      area2 += p.x[i] * p.y[i + 1] - p.x[i + 1] * p.y[i];
    }
    EXPECT_GT(area2, 0.0f);
    EXPECT_EQ(p.x[4], p.x[0]);
    EXPECT_NEAR(p.x[0], -0.2f, 1e-6f);

    PartValues m{0, 11.0f, 12.0f, 0, 0};
    ASSERT_EQ(qwerte(1, r, 0, p, m), 0);
    EXPECT_EQ(m.Ix, 11.0f);
    EXPECT_EQ(m.Iy, 12.0f);
    EXPECT_NEAR(m.A, 0.16f, 1e-6f);
    ASSERT_EQ(p.n_bars, 4);
    EXPECT_NEAR(p.bar_x[0], -0.15f, 1e-6f);  // 0.05 - 0.2
    EXPECT_NEAR(p.bar_y[2], 0.15f, 1e-6f);   // 0.35 - 0.2
  }
}

// Rectangle, ring and given values by the closed forms.
TEST(SectionValues, RectangleRingAndGivenValues) {
  stuedat r = blank_record();
  r.sec_type = {'R', 'K', '0'};
  r.sec_dim1 = {0.30f, 0.30f, 0.12f};
  r.sec_dim2 = {0.50f, 0.20f, 0.0f};
  r.sec_dim3 = {0.2f, 0.25f, 1.6e-3f};
  r.sec_dim4 = {0.4f, 0.0f, 9.0e-4f};
  r.sec_rho_min = {0.5f, 0.8f, 0.30f};
  r.sec_rho_max = {4.0f, 9.0f, 0.40f};
  PolygonData p;
  PartValues v;
  ASSERT_EQ(qwerte(0, r, 0, p, v), 0);
  EXPECT_NEAR(v.A, 0.15f, 1e-7f);
  EXPECT_NEAR(v.Ix, 0.30f * 0.125f / 12.0f, 1e-8f);  // b h^3/12
  EXPECT_NEAR(v.Iy, 0.50f * 0.027f / 12.0f, 1e-8f);  // h b^3/12
  EXPECT_EQ(v.hx, 0.30f);
  EXPECT_EQ(v.hy, 0.50f);
  ASSERT_EQ(qwerte(0, r, 1, p, v), 0);
  EXPECT_NEAR(v.A, 3.14159265f * 0.05f, 1e-6f);                        // pi (0.3^2 - 0.2^2)
  EXPECT_NEAR(v.Ix, 3.14159265f * (0.0081f - 0.0016f) / 4.0f, 1e-7f);  // pi (ro^4 - ri^4)/4
  EXPECT_EQ(v.Ix, v.Iy);
  EXPECT_NEAR(v.hx, 0.6f, 1e-7f);
  EXPECT_NEAR(v.hy, 0.6f, 1e-7f);
  ASSERT_EQ(qwerte(0, r, 2, p, v), 0);
  EXPECT_EQ(v.A, 0.12f);
  EXPECT_EQ(v.Ix, 1.6e-3f);
  EXPECT_EQ(v.Iy, 9.0e-4f);
  EXPECT_EQ(v.hx, 0.30f);  // from the ratio fields
  EXPECT_EQ(v.hy, 0.40f);
}

// The shipped library against the hand values of its five sections
// (coordinates of the octagon rounded to 0.1 mm).
TEST(SectionValues, ShippedLibrary) {
  CurrentFolder folder("shipped");
  std::filesystem::copy_file(std::string(QUENDRA_SOURCE_DIR) + "/data/column/ORVDAT.POL", "ORVDAT.POL");
  struct Case {
    const char* key;
    double A, Ix, Iy, hx, hy;
    int bars;
    double weights;
  };
  // T: flange 0.8 x 0.2 on a web 0.3 x 0.6; centroid from the bottom
  const double yT = (0.16 * 0.7 + 0.18 * 0.3) / 0.34;
  const double IxT =
      0.8 * 0.008 / 12 + 0.16 * (0.7 - yT) * (0.7 - yT) + 0.3 * 0.216 / 12 + 0.18 * (0.3 - yT) * (0.3 - yT);
  const double IyT = 0.2 * 0.512 / 12 + 0.6 * 0.027 / 12;
  // L: legs 0.6 x 0.25 (bottom) and 0.25 x 0.35 (upright), symmetric about
  // the diagonal
  const double AL = 0.15 + 0.0875;
  const double xL = (0.15 * 0.3 + 0.0875 * 0.125) / AL;
  const double IL =
      0.25 * 0.216 / 12 + 0.15 * (0.3 - xL) * (0.3 - xL) + 0.35 * 0.015625 / 12 + 0.0875 * (0.125 - xL) * (0.125 - xL);
  // regular octagon of circumradius R: A = 2 sqrt(2) R^2,
  // I = A R^2 (2 + cos 45)/12 (every centroidal axis)
  const double R = 0.25, A8 = 2 * std::sqrt(2.0) * R * R, I8 = A8 * R * R * (2 + std::cos(M_PI / 4)) / 12;
  const double h8 = 2 * R * std::cos(M_PI / 8);
  const Case cases[] = {
      {"0001", 0.16, 0.4 * 0.064 / 12, 0.4 * 0.064 / 12, 0.4, 0.4, 4, 4},
      {"0002", 0.15, 0.3 * 0.125 / 12, 0.5 * 0.027 / 12, 0.3, 0.5, 6, 6},
      {"0003", A8, I8, I8, h8, h8, 8, 8},
      {"0004", AL, IL, IL, 0.6, 0.6, 8, 8},
      {"0005", 0.34, IxT, IyT, 0.8, 0.8, 10, 7},
  };
  for (const Case& c : cases) {
    stuedat r = blank_record();
    r.sec_type[0] = 'P';
    testing::set_key(r, 0, c.key);
    PolygonData p;
    PartValues v;
    ASSERT_EQ(qwerte(0, r, 0, p, v), 0) << c.key;
    EXPECT_NEAR(v.A, c.A, 1e-3 * c.A) << c.key;
    EXPECT_NEAR(v.Ix, c.Ix, 2e-3 * c.Ix) << c.key;
    EXPECT_NEAR(v.Iy, c.Iy, 2e-3 * c.Iy) << c.key;
    EXPECT_NEAR(v.hx, c.hx, 1e-4) << c.key;
    EXPECT_NEAR(v.hy, c.hy, 1e-4) << c.key;
    ASSERT_EQ(qwerte(1, r, 0, p, v), 0);
    EXPECT_EQ(p.n_bars, c.bars) << c.key;
    double weights = 0;
    for (int i = 0; i < p.n_bars; ++i) weights += p.bar_w[i];
    EXPECT_NEAR(weights, c.weights, 1e-6) << c.key;
  }
}

}  // namespace
}  // namespace orvastil

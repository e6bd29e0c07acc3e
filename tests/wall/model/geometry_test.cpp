// The geometry routines of the retaining-structure calculation against
// hand-worked cases. Tolerances: 1e-5 m for values a float holds to seven
// digits, 1e-3 m where a nearly vertical line (slope 1e6) is intersected.
#include "wall/model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace wall;

constexpr float exact = 1e-5f;

// A polyline of points 1..n for the meeting-point routines.
struct Polyline {
  std::vector<float> x, y;
  float X(int i) const { return x.at(static_cast<std::size_t>(i - 1)); }
  float Y(int i) const { return y.at(static_cast<std::size_t>(i - 1)); }
};
struct Xs {
  const Polyline& p;
  float operator()(int i) const { return p.X(i); }
};
struct Ys {
  const Polyline& p;
  float operator()(int i) const { return p.Y(i); }
};

// The block wall of the fixtures: back face (3, 5)-(3, 0), base to (0, 0),
// front face up to (0, 5).
const Polyline block_wall{{3, 3, 0, 0}, {5, 0, 0, 5}};

TEST(Sa7000, MeetingPointOfLineAndSegment) {
  struct Case {
    const char* what;
    float x0, y0, m, x1, y1, x2, y2;
    int found;
    float xs, ys, tolerance;
  };
  const Case cases[] = {
      {"y = x against the falling diagonal", 0, 0, 1, 2, 0, 0, 2, 1, 1, 1, exact},
      {"horizontal line, vertical segment: the segment's x", 10, 0.5f, 0, 0, 0, 0, 1, 1, 0, 0.5f, exact},
      {"meeting point beyond the segment's end", 0, 0, 1, 2, 0, 3, -1, 0, 1, 1, exact},
      {"vertical line on a horizontal segment: exactly its height", 21.4f, 20, vertical_slope, 20, 10.5f, 25, 10.5f,
       1, 21.4f, 10.5f, 1e-3f},
      // x = 21.4 on y = x - 10: y = 11.4.
      {"vertical line on a sloped segment", 21.4f, 0, vertical_slope, 20, 10, 25, 15, 1, 21.4f, 11.4f, 1e-3f},
      {"meeting at a segment end counts", 0, 2, 0, 0, 2, 5, 7, 1, 0, 2, exact},
  };
  for (const Case& c : cases) {
    float xs = -99, ys = -99;
    EXPECT_EQ(Sa7000(c.x0, c.y0, c.m, c.x1, c.y1, c.x2, c.y2, xs, ys), c.found) << c.what;
    EXPECT_NEAR(xs, c.xs, c.tolerance) << c.what;
    EXPECT_NEAR(ys, c.ys, c.tolerance) << c.what;
  }
}

TEST(Sa7000, ParallelOrTooShortMeetsNothingAndKeepsThePoint) {
  struct Case {
    const char* what;
    float m, x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"slopes 1 and 1.00005 (within 0.0001)", 1.00005f, 0, 1, 4, 5},
      {"equal slopes", 0.5f, 0, 3, 4, 5},
      {"segment 0.00005 long", 1, 1, 0, 1.00005f, 0},
  };
  for (const Case& c : cases) {
    float xs = 7, ys = 8;
    EXPECT_EQ(Sa7000(0, 0, c.m, c.x1, c.y1, c.x2, c.y2, xs, ys), 0) << c.what;
    EXPECT_EQ(xs, 7) << c.what;
    EXPECT_EQ(ys, 8) << c.what;
  }
}

TEST(Sa7100, WalksThePolylineUpOrDown) {
  struct Case {
    const char* what;
    float y0, m;
    int i1, i2;
    int found, i1_out, i2_out;
    float xs, ys;
  };
  const Case cases[] = {
      {"upward: the back face is hit first", 2.5f, 0, 1, 4, 1, 1, 2, 3, 2.5f},
      {"downward: the front face is hit first", 2.5f, 0, 4, 1, 1, 4, 3, 0, 2.5f},
      {"above the wall: nothing, indices kept", 7, 0, 1, 4, 0, 1, 4, 0, 0},
      {"i1 = i2 searches no segment", 2.5f, 0, 2, 2, 0, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    int i1 = c.i1, i2 = c.i2;
    float xs = 0, ys = 0;
    EXPECT_EQ(Sa7100(10, c.y0, c.m, i1, i2, Xs{block_wall}, Ys{block_wall}, xs, ys), c.found) << c.what;
    EXPECT_EQ(i1, c.i1_out) << c.what;
    EXPECT_EQ(i2, c.i2_out) << c.what;
    if (c.found == 1) {
      EXPECT_NEAR(xs, c.xs, exact) << c.what;
      EXPECT_NEAR(ys, c.ys, exact) << c.what;
    }
  }
}

TEST(Sa7200, FirstMeetingPointOfTwoPolylines) {
  // Second polyline (-10, 2), (1, 2), (10, 4), with a repeated point in
  // front that is passed over. Searching the wall upward, the line of the
  // first segment (y = 2) meets the back face at (3, 2), beyond that
  // segment; the second segment's line y = 2 + 2/9 (x - 1) meets it at
  // (3, 2 + 4/9), on both. Searching downward, the front face meets y = 2
  // at (0, 2), on the first segment.
  const Polyline line{{-10, -10, 1, 10}, {2, 2, 2, 4}};
  struct Case {
    const char* what;
    int i1, i2;
    int i1_out, i2_out, j1_out, j2_out;
    float xs, ys;
  };
  const Case cases[] = {
      {"wall upward", 1, 4, 1, 2, 3, 4, 3, 2 + 4.0f / 9},
      {"wall downward", 4, 1, 4, 3, 2, 3, 0, 2},
  };
  for (const Case& c : cases) {
    int i1 = c.i1, i2 = c.i2, j1 = 1, j2 = 4;
    float xs = 0, ys = 0;
    EXPECT_EQ(Sa7200(i1, i2, Xs{block_wall}, Ys{block_wall}, j1, j2, Xs{line}, Ys{line}, xs, ys), 1) << c.what;
    EXPECT_EQ(i1, c.i1_out) << c.what;
    EXPECT_EQ(i2, c.i2_out) << c.what;
    EXPECT_EQ(j1, c.j1_out) << c.what;
    EXPECT_EQ(j2, c.j2_out) << c.what;
    EXPECT_NEAR(xs, c.xs, exact) << c.what;
    EXPECT_NEAR(ys, c.ys, exact) << c.what;
  }
  // A line above the wall: nothing, the indices as on entry.
  const Polyline above{{-10, 20}, {6, 6}};
  int i1 = 1, i2 = 4, j1 = 1, j2 = 2;
  float xs = 0, ys = 0;
  EXPECT_EQ(Sa7200(i1, i2, Xs{block_wall}, Ys{block_wall}, j1, j2, Xs{above}, Ys{above}, xs, ys), 0);
  EXPECT_EQ(i1, 1);
  EXPECT_EQ(i2, 4);
  EXPECT_EQ(j1, 1);
  EXPECT_EQ(j2, 2);
}

TEST(Linint, InterpolatesAndMarksAVerticalSegment) {
  EXPECT_NEAR(Linint(1, 3, 0, 2, 1), 2, exact);
  EXPECT_NEAR(Linint(1, 3, 0, 2, 4), 5, exact);  // beyond the ends: extrapolated
  EXPECT_EQ(Linint(1, 3, 2, 2, 2), -1.0E11f);
}

TEST(SegmentTables, SlopesInterceptsAndVerticalSegments) {
  Kuvicm m;
  Kuvikr c;
  m.Nsch = 1;
  const float terrain[4][2] = {{-10, 5}, {0, 5}, {0, 6}, {10, 6}};
  m.Nlp(0) = 4;
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = terrain[k - 1][0], m.Yl(0, k) = terrain[k - 1][1];
  m.Nlp(1) = 2;
  m.Xl(1, 1) = -10, m.Yl(1, 1) = 0, m.Xl(1, 2) = 20, m.Yl(1, 2) = 3;
  const std::vector<VerticalSegment> vertical = Sb1500(m, c);
  ASSERT_EQ(vertical.size(), 1u);
  EXPECT_EQ(vertical[0], (VerticalSegment{0, 3}));
  EXPECT_NEAR(c.Bsl(0, 2), 0, exact);
  EXPECT_NEAR(c.Bic(0, 2), 5, exact);
  EXPECT_EQ(c.Bsl(0, 3), vertical_slope);
  EXPECT_NEAR(c.Bic(0, 4), 6, exact);
  EXPECT_NEAR(c.Bsl(1, 2), 0.1f, exact);  // y = 0.1 x + 1
  EXPECT_NEAR(c.Bic(1, 2), 1, exact);

  // Groundwater: nothing with Opt(1) = 2; y = -0.1 x + 1 with Opt(1) = 1.
  m.Ngw = 2;
  m.Xgw(1) = -10, m.Ygw(1) = 2, m.Xgw(2) = 20, m.Ygw(2) = -1;
  m.Opt(1) = 2;
  EXPECT_TRUE(Sb1700(m, c).empty());
  EXPECT_EQ(c.Gsl(2), 0);
  m.Opt(1) = 1;
  EXPECT_TRUE(Sb1700(m, c).empty());
  EXPECT_NEAR(c.Gsl(2), -0.1f, exact);
  EXPECT_NEAR(c.Gic(2), 1, exact);
}

TEST(Areas, TriangleArcCosineAndPolygon) {
  EXPECT_NEAR(Fna(0, 4, 0, 0, 0, 3), 6, exact);   // counter-clockwise
  EXPECT_NEAR(Fna(0, 0, 4, 0, 3, 0), -6, exact);  // clockwise
  EXPECT_NEAR(Fnacs(0.5f), std::numbers::pi / 3, exact);
  EXPECT_NEAR(Fnacs(1), 0, exact);
  EXPECT_NEAR(Fnacs(0), std::numbers::pi / 2, exact);

  struct Case {
    const char* what;
    std::vector<float> x, y;
    int n_out;
    float area, xc, yc;
  };
  // L shape: [0,2] x [0,1] (area 2 at (1, 0.5)) and [0,1] x [1,2] (area 1
  // at (0.5, 1.5)): area 3, centroid (2.5/3, 2.5/3).
  const Case cases[] = {
      {"square with a repeated corner", {0, 1, 1, 1, 0, 0}, {0, 0, 0, 1, 1, 0}, 5, 1, 0.5f, 0.5f},
      {"L shape", {0, 2, 2, 1, 1, 0, 0}, {0, 0, 1, 1, 2, 2, 0}, 7, 3, 2.5f / 3, 2.5f / 3},
      {"all points equal: area 0, centroid kept", {1, 1, 1, 1}, {1, 1, 1, 1}, 1, 0, 7, 8},
  };
  for (const Case& k : cases) {
    Kuvikr c;
    int n = static_cast<int>(k.x.size());
    for (int i = 1; i <= n; ++i) c.Xsc(i) = k.x[static_cast<std::size_t>(i - 1)], c.Ysc(i) = k.y[static_cast<std::size_t>(i - 1)];
    float area = -1, xc = 7, yc = 8;
    Sa3550(n, area, xc, yc, c);
    EXPECT_EQ(n, k.n_out) << k.what;
    EXPECT_NEAR(area, k.area, exact) << k.what;
    EXPECT_NEAR(xc, k.xc, exact) << k.what;
    EXPECT_NEAR(yc, k.yc, exact) << k.what;
  }
}

TEST(WallPolygon, LayerCountAndSlot) {
  Kuvicm m;
  Kuvikr c;
  // Origins: first point, boundary 1, groundwater, boundary 2, input point.
  const int lwp[5] = {0, 1, 21, 2, -1};
  for (int i = 1; i <= 5; ++i) c.Lwp(i) = lwp[i - 1];
  EXPECT_EQ(Sa7300(5, c), 2);  // points 1..4: boundaries 1 and 2
  EXPECT_EQ(Sa7300(3, c), 1);
  EXPECT_EQ(Sa7300(1, c), 0);

  m.Nwp = 4, m.Iwp1 = 2, m.Iwp2 = 3;
  for (int i = 1; i <= 4; ++i) {
    m.Xw(i) = block_wall.X(i), m.Yw(i) = block_wall.Y(i);
    c.Lwp(i) = 10 * i;
    c.Delw(i) = 0.1f * static_cast<float>(i);
  }
  int k = 5;
  EXPECT_TRUE(Sa3900(4, k, m, c));  // k > m: nothing
  EXPECT_EQ(m.Nwp, 4);
  EXPECT_EQ(k, 5);
  k = 2;
  EXPECT_TRUE(Sa3900(4, k, m, c));
  EXPECT_EQ(k, 3);
  EXPECT_EQ(m.Nwp, 5);
  EXPECT_EQ(m.Iwp1, 3);
  EXPECT_EQ(m.Iwp2, 4);
  const float x_after[5] = {3, 3, 3, 0, 0}, y_after[5] = {5, 0, 0, 0, 5};  // slot 2 keeps its old point
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(m.Xw(i), x_after[i - 1]) << i;
    EXPECT_EQ(m.Yw(i), y_after[i - 1]) << i;
  }
  EXPECT_EQ(c.Lwp(3), 20);
  EXPECT_EQ(c.Lwp(5), 40);
  EXPECT_NEAR(c.Delw(5), 0.4f, exact);

  m.Nwp = kuvicm_capacity::working_wall_points;
  k = 2;
  EXPECT_FALSE(Sa3900(m.Nwp, k, m, c));
  EXPECT_EQ(k, 2);
  EXPECT_EQ(m.Iwp1, 3);
}

TEST(Inclinations, BoundaryLineAndBackFace) {
  Kuvicm m;
  Kuvikr c;
  m.Nlp(0) = 3;
  const float terrain[3][2] = {{-10, 5}, {0, 5}, {10, 10}};
  for (int k = 1; k <= 3; ++k) m.Xl(0, k) = terrain[k - 1][0], m.Yl(0, k) = terrain[k - 1][1];
  struct Case {
    float x, betl;
  };
  const float kept = 9;
  const Case cases[] = {{5, std::atan(0.5f)}, {0, std::atan(0.5f)}, {-3, 0}, {10, kept}, {-11, kept}};
  for (const Case& k : cases) {
    c.Betl(0) = kept;
    Sa4510(0, k.x, m, c);
    EXPECT_NEAR(c.Betl(0), k.betl, exact) << k.x;
  }

  // Inclined back face from (3, 5) down to (2, 0): slope 5.
  m.Nwp = 3;
  m.Xw(1) = 3, m.Yw(1) = 5, m.Xw(2) = 2, m.Yw(2) = 0, m.Xw(3) = 0, m.Yw(3) = 0;
  c.Betl(3) = kept;
  Sa4516(2, 3, 2.5f, m, c);
  EXPECT_NEAR(c.Betl(3), std::atan(5.0f), exact);
  c.Betl(3) = kept;
  Sa4516(2, 3, 3.5f, m, c);
  EXPECT_EQ(c.Betl(3), kept);
}

}  // namespace

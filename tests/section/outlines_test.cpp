// Outline polygons, the point-in-polygon test and the overlap test of two
// outlines, on plates and profiles whose corners are checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "section/outlines.h"

namespace {

using namespace section;

constexpr float pi = 3.1415927f;

// Values of a profile record with dimensions D1..D9 (m) and slopes (per cent)
// in values 11..21.
std::array<float, 28> profile(std::vector<float> dims) {
  std::array<float, 28> v{};
  for (std::size_t k = 0; k < dims.size(); ++k) v[10 + k] = dims[k];
  return v;
}

struct Outline {
  std::vector<float> xy = std::vector<float>(408);
  int n = 0;
  float y(int point) const { return xy[2 * point]; }
  float z(int point) const { return xy[2 * point + 1]; }
  int points() const { return n / 2; }
};

Outline outline(int kind, const std::array<float, 28>& v, float y0, float z0, float angle, float b = 0, float t = 0) {
  Outline o;
  EXPECT_EQ(Pr_koor(kind, v, y0, z0, angle, 408, o.xy, o.n, b, t), koor_ok);
  return o;
}

Outline plate(float b, float t, float y0, float z0, float angle = 0) { return outline(0, {}, y0, z0, angle, b, t); }

// IPE 200: h 200, b 100, tw 5.6, tf 8.5, r 12 (mm).
const std::array<float, 28> ipe200 = profile({0.05f, 0.1f, 0.1f, 0.2f, 0.0056f, 0.0085f, 0.012f});

TEST(Prmasse, DimensionsFromValuesElevenToTwentyOne) {
  const auto v = profile({0.011f, 0.012f, 0.13f, 0.14f, 0.015f, 0.016f, 0.017f, 0.018f, 0.019f, 8.0f, 2.0f});
  struct Case {
    int kind;
    float D1, D12, D13;
  };
  const Case cases[] = {
      {1, 0.011f, 0.13f, 0.012f},
      {6, 0.011f, 0.13f, 0.14f - 0.012f},                      // centroid above the stem's toe
      {7, 0.13f - 0.0075f, 2.0f * (0.13f - 0.0075f), 0.012f},  // web centre line to the flange tip
  };
  for (const Case& c : cases) {
    const Masse d = Prmasse(v, c.kind);
    EXPECT_FLOAT_EQ(d.D1, c.D1) << c.kind;
    EXPECT_FLOAT_EQ(d.D2, 0.012f);
    EXPECT_FLOAT_EQ(d.D3, 0.13f);
    EXPECT_FLOAT_EQ(d.D4, 0.14f);
    EXPECT_FLOAT_EQ(d.D5, 0.015f);
    EXPECT_FLOAT_EQ(d.D6, 0.016f);
    EXPECT_FLOAT_EQ(d.D7, 0.017f);
    EXPECT_FLOAT_EQ(d.D8, 0.018f);
    EXPECT_FLOAT_EQ(d.D9, 0.019f);
    EXPECT_FLOAT_EQ(d.D10, 0.08f);
    EXPECT_FLOAT_EQ(d.D11, 0.02f);
    EXPECT_FLOAT_EQ(d.D12, c.D12) << c.kind;
    EXPECT_FLOAT_EQ(d.D13, c.D13) << c.kind;
  }
}

TEST(PrKoor, PointCountsOfEveryKindAtEveryAngle) {
  // m points of the shape plus the closing point, each but the last followed
  // by an edge midpoint: 2 (m + 1) - 1 points; the tube without midpoints.
  struct Case {
    int kind;
    std::array<float, 28> v;
    int points;
  };
  const Case cases[] = {
      {0, {}, 9},
      {1, ipe200, 33},
      {2, profile({0.02f, 0.1f, 0.075f, 0.2f, 0.0085f, 0.0115f, 0.0115f, 0.006f, 0.0375f, 8.0f}), 17},
      {3, profile({0.0282f, 0.0282f, 0.1f, 0.1f, 0.01f, 0.01f, 0.012f, 0.006f}), 37},
      {4, profile({0.084f, 0.084f, 0.1683f, 0.1683f, 0.005f, 0.005f}), 51},
      {5, profile({0.05f, 0.05f, 0.1f, 0.1f, 0.005f, 0.005f, 0.005f, 0.0075f}), 21},
      {6, profile({0.05f, 0.03f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f, 0.005f, 0.0025f, 2.0f, 2.0f}), 17},
      {7, profile({0.0f, 0.05f, 0.06f, 0.1f, 0.006f, 0.008f, 0.008f, 0.004f}), 17},
  };
  for (const Case& c : cases) {
    for (float degrees : {0.0f, 30.0f, 90.0f}) {
      const Outline o = outline(c.kind, c.v, 0.3f, -0.2f, degrees * pi / 180.0f, 0.2f, 0.01f);
      ASSERT_EQ(o.points(), c.points) << "kind " << c.kind << " at " << degrees;
      EXPECT_EQ(o.y(o.points() - 1), o.y(0)) << c.kind;
      EXPECT_EQ(o.z(o.points() - 1), o.z(0)) << c.kind;
      for (float value : o.xy) EXPECT_TRUE(std::isfinite(value));
      if (c.kind == 4) continue;
      for (int k = 1; k + 1 < o.points(); k += 2) {
        EXPECT_NEAR(o.y(k), (o.y(k - 1) + o.y(k + 1)) / 2, 1e-6f) << c.kind << " midpoint " << k;
        EXPECT_NEAR(o.z(k), (o.z(k - 1) + o.z(k + 1)) / 2, 1e-6f) << c.kind << " midpoint " << k;
      }
    }
  }
}

TEST(PrKoor, PlateCornersTurnedAboutItsCentre) {
  // corner (-b/2, -t/2) of a plate 0.2 x 0.02 turned by 30 degrees:
  // (x cos a - y sin a, x sin a + y cos a) = (-0.081603, -0.058660)
  const Outline o = plate(0.2f, 0.02f, 1.0f, 2.0f, 30.0f * pi / 180.0f);
  EXPECT_NEAR(o.y(0), 1.0f - 0.0866025f + 0.005f, 1e-6f);
  EXPECT_NEAR(o.z(0), 2.0f - 0.05f - 0.0086603f, 1e-6f);
  // the second corner (-b/2, +t/2)
  EXPECT_NEAR(o.y(2), 1.0f - 0.0866025f - 0.005f, 1e-6f);
  EXPECT_NEAR(o.z(2), 2.0f - 0.05f + 0.0086603f, 1e-6f);
}

TEST(PrKoor, ISectionAtNinetyDegrees) {
  // point 1 (-b/2, -h/2) turned by 90 degrees lies at (h/2, -b/2); point 3,
  // the root chord's end on the flange (-tw/2 - r, -h/2 + tf), at
  // (h/2 - tf, -tw/2 - r)
  const Outline o = outline(1, ipe200, 0, 0, pi / 2);
  EXPECT_NEAR(o.y(0), 0.1f, 1e-6f);
  EXPECT_NEAR(o.z(0), -0.05f, 1e-6f);
  EXPECT_NEAR(o.y(4), 0.1f - 0.0085f, 1e-6f);
  EXPECT_NEAR(o.z(4), -0.0028f - 0.012f, 1e-6f);
}

TEST(PrKoor, CircularHollowSectionIsTheSameAtEveryAngle) {
  const auto chs = profile({0.084f, 0.084f, 0.1683f, 0.1683f, 0.005f, 0.005f});
  const Outline o0 = outline(4, chs, 0.1f, 0.2f, 0);
  const Outline o1 = outline(4, chs, 0.1f, 0.2f, 1.1f);
  EXPECT_EQ(o0.xy, o1.xy);
  EXPECT_NEAR(o0.y(0), 0.1f + 0.08415f, 1e-6f);   // outer circle at 0 degrees
  EXPECT_NEAR(o0.y(25), 0.1f + 0.07915f, 1e-6f);  // inner circle at 360 degrees
  EXPECT_NEAR(o0.z(6), 0.2f + 0.08415f, 1e-6f);   // outer circle at 90 degrees
}

TEST(PrKoor, TeeWithSlopedWebUnderAFlangeWithoutSlopeHasItsRootAtTheFlange) {
  // flange slope 0, web slope 2 %: the web face meets the flange face at the
  // flange thickness, where the half web is D5/2 + sin(atan 0.02)(D4/2 - D6)
  // = 0.005 + 0.019996 x 0.04 (before turning: (-wr, D6 - D2)); the root
  // point of a nearly flat flange (0.001 %) tends to it
  const auto tee = profile({0.05f, 0.03f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f, 0.005f, 0.0025f, 0.0f, 2.0f});
  const Outline o = outline(6, tee, 0, 0, 0);
  const float wr = 0.005f + std::sin(std::atan(0.02f)) * 0.04f;
  EXPECT_NEAR(o.y(4), -wr, 1e-6f);
  EXPECT_NEAR(o.z(4), 0.01f - 0.03f, 1e-6f);
  const auto nearly = profile({0.05f, 0.03f, 0.1f, 0.1f, 0.01f, 0.01f, 0.01f, 0.005f, 0.0025f, 0.002f, 2.0f});
  const Outline n = outline(6, nearly, 0, 0, 0);
  EXPECT_NEAR(n.y(4), -wr, 2e-5f);
  EXPECT_NEAR(n.z(4), 0.01f - 0.03f, 2e-5f);
  // the web face runs straight from the root point to the toe at the slope
  const float wt = 0.005f - 0.05f * 0.02f;
  EXPECT_NEAR(o.y(6), -wt, 1e-6f);
  EXPECT_NEAR((wr - wt) / (0.1f - 0.01f), 0.02f, 1e-4f);
}

TEST(PrKoor, OutlineLongerThanTheCapacityIsNotWritten) {
  std::vector<float> out(408, 7.0f);
  int n = -1;
  EXPECT_EQ(Pr_koor(1, ipe200, 0, 0, 0, 60, out, n, 0, 0), koor_capacity);  // 66 values
  EXPECT_EQ(n, 0);
  EXPECT_EQ(out[0], 7.0f);
  std::vector<float> small(20);
  EXPECT_EQ(Pr_koor(0, {}, 0, 0, 0, 408, small, n, 0.1f, 0.01f), koor_ok);  // 18 values fit
  EXPECT_EQ(n, 18);
  EXPECT_EQ(Pr_koor(4, profile({0, 0, 0.1f, 0.1f, 0.005f}), 0, 0, 0, 101, out, n, 0, 0), koor_capacity);
}

TEST(Prienik, RelationsOfTwoOutlines) {
  const auto chs = profile({0.1f, 0.1f, 0.2f, 0.2f, 0.01f, 0.01f});
  struct Case {
    const char* what;
    Outline a, b;
    int code;
  };
  const Case cases[] = {
      {"identical", plate(0.2f, 0.02f, 0, 0), plate(0.2f, 0.02f, 0, 0), 1},
      {"identical profiles", outline(1, ipe200, 0.1f, 0, 0.3f), outline(1, ipe200, 0.1f, 0, 0.3f), 1},
      {"sharing an edge", plate(0.2f, 0.02f, 0, 0), plate(0.2f, 0.02f, 0, 0.02f), 0},
      {"sharing a corner", plate(0.2f, 0.02f, 0, 0), plate(0.2f, 0.02f, 0.2f, 0.02f), 0},
      {"apart", plate(0.2f, 0.02f, 0, 0), plate(0.2f, 0.02f, 0, 0.05f), 0},
      {"plus sign", plate(0.2f, 0.02f, 0, 0), plate(0.2f, 0.02f, 0, 0, pi / 2), 1},
      {"inside", plate(0.4f, 0.2f, 0, 0), plate(0.1f, 0.02f, 0, 0), 3},
      {"inside touching", plate(0.4f, 0.2f, 0, 0), plate(0.1f, 0.02f, 0, -0.09f), 4},
      {"larger around the smaller", plate(0.1f, 0.02f, 0, -0.09f), plate(0.4f, 0.2f, 0, 0), 4},
      {"collinear half overlap", plate(0.2f, 0.02f, 0, 0), plate(0.2f, 0.02f, 0.1f, 0), 2},
      {"plate in the tube's hole", outline(4, chs, 0, 0, 0), plate(0.05f, 0.01f, 0, 0), 0},
      {"plate across the tube's wall", outline(4, chs, 0, 0, 0), plate(0.05f, 0.01f, 0.1f, 0.0f, 0.2f), 1},
      {"two I sections apart", outline(1, ipe200, 0, 0, 0), outline(1, ipe200, 0.2f, 0, 0), 0},
      {"two I sections crossing", outline(1, ipe200, 0, 0, 0), outline(1, ipe200, 0.05f, 0.05f, 0), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Prienik(c.a.xy, c.a.n, c.b.xy, c.b.n), c.code) << c.what;
}

TEST(Lkpoin, PointAgainstAPlateOutline) {
  // plate 0.2 x 0.02 at the origin: corners at (+-0.1, +-0.01), edge
  // midpoints (0, +-0.01) and (+-0.1, 0) are vertices of the outline
  const Outline o = plate(0.2f, 0.02f, 0, 0);
  struct Case {
    float x, y;
    int result;
  };
  const Case cases[] = {
      {0.5f, 0.0f, 0},        // beyond the box
      {0.0f, 0.0f, 1},        // inside
      {-0.1f, -0.01f, 3},     // a corner
      {0.0f, 0.01f, 3},       // an edge midpoint
      {0.05f, 0.01f, 2},      // on the top edge between two vertices
      {0.1f, 0.004f, 2},      // on the right edge
      {0.0f, 0.0100001f, 3},  // within the tolerance of the midpoint
  };
  for (const Case& c : cases) {
    int result = -1;
    Lkpoin(o.xy, o.n, c.x, c.y, 1e-5f, result);
    EXPECT_EQ(result, c.result) << c.x << ", " << c.y;
  }
}

TEST(Lkpoin, PointInTheBoxButOutsideAnAngle) {
  // angle L 100x100x10: the corner opposite the heel lies in the box but
  // outside the legs
  const auto angle = profile({0.0282f, 0.0282f, 0.1f, 0.1f, 0.01f, 0.01f, 0.012f, 0.006f});
  const Outline o = outline(3, angle, 0, 0, 0);
  int result = -1;
  Lkpoin(o.xy, o.n, 0.05f, -0.05f, 1e-5f, result);
  EXPECT_EQ(result, 0);
  Lkpoin(o.xy, o.n, -0.0232f, 0.0232f, 1e-5f, result);  // in the heel
  EXPECT_EQ(result, 1);
}

TEST(Lkwink, CodesOfAPointAndASegment) {
  struct Case {
    float x1, y1, xp, yp, x2, y2;
    int code;
    float angle;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 0, 2, 0},        // at the first end
      {0, 0, 0, 0, 0, 0, 5, 0},        // at the first end of a point segment
      {0, 0, 5, 5, 0, 0, 4, 0},        // a point segment
      {0, 0, 1, 0, 1, 0, 3, 0},        // at the second end
      {0, 0, 0.5f, 0, 1, 0, 1, pi},    // on the segment
      {0, 0, 2, 0, 1, 0, -1, 0},       // beyond it on its line
      {1, 0, 0, 0, 0, 1, 0, -pi / 2},  // seen under a right angle
  };
  for (const Case& c : cases) {
    float angle = 9;
    int code = 9;
    Lkwink(c.x1, c.y1, c.xp, c.yp, c.x2, c.y2, angle, code, 0);
    EXPECT_EQ(code, c.code) << c.xp << ", " << c.yp;
    EXPECT_NEAR(std::fabs(angle), std::fabs(c.angle), 1e-6f);
  }
}

TEST(Lotfuss, FootOfThePerpendicular) {
  float fx = 0, fy = 0;
  Lotfuss(fx, fy, 0, 0, 2, 2, 2, 0);  // onto the diagonal: (1, 1)
  EXPECT_NEAR(fx, 1.0f, 1e-6f);
  EXPECT_NEAR(fy, 1.0f, 1e-6f);
  Lotfuss(fx, fy, 1, 0, 1, 3, 5, 2);  // onto a vertical line
  EXPECT_EQ(fx, 1.0f);
  EXPECT_EQ(fy, 2.0f);
  Lotfuss(fx, fy, 0, 4, 3, 4, 2, 9);  // onto a horizontal line
  EXPECT_EQ(fx, 2.0f);
  EXPECT_EQ(fy, 4.0f);
}

TEST(Drehbox, ExtentsOfATurnedRectangle) {
  struct Case {
    float a, b, c1, c2, angle;
    float xmax, xmin, ymax, ymin;
  };
  const Case cases[] = {
      {0.3f, 0.2f, 0.1f, 0.05f, 0, 0.2f, -0.1f, 0.15f, -0.05f},       // a - c1, -c1, b - c2, -c2
      {0.3f, 0.2f, 0.1f, 0.05f, pi / 2, 0.05f, -0.15f, 0.2f, -0.1f},  // c2, c2 - b, a - c1, -c1
      {2.0f, 1.0f, -3.0f, 0.5f, 0, 5.0f, 3.0f, 0.5f, -0.5f},          // reference 3 left of the box
      {2.0f, 1.0f, -3.0f, 0.5f, pi / 2, 0.5f, -0.5f, 5.0f, 3.0f},
      {1.0f, 1.0f, 0.5f, 0.5f, pi / 4, 0.7071068f, -0.7071068f, 0.7071068f, -0.7071068f},
  };
  for (const Case& c : cases) {
    float xmax, xmin, ymax, ymin;
    Drehbox(c.a, c.b, c.c1, c.c2, c.angle, xmax, xmin, ymax, ymin);
    EXPECT_NEAR(xmax, c.xmax, 1e-6f) << c.c1 << " " << c.angle;
    EXPECT_NEAR(xmin, c.xmin, 1e-6f) << c.c1 << " " << c.angle;
    EXPECT_NEAR(ymax, c.ymax, 1e-6f) << c.c1 << " " << c.angle;
    EXPECT_NEAR(ymin, c.ymin, 1e-6f) << c.c1 << " " << c.angle;
  }
}

TEST(Pikonst, SinglePrecisionPi) { EXPECT_EQ(Pikonst(), 3.1415927f); }

}  // namespace

// The design cases, bar layouts and small checks and formulas of the
// model-column library, each case worked by hand.
#include "column/modelcolumn/tragola.h"
#include "model_column_case.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace modelcolumn {
namespace {

using column_case::half_disc_compression;

// The return value 1 stands for separate design per axis. Each eccentricity e = |M/N| is divided
// by its own dimension, e1 by dimension_1 and e2 by dimension_2, and the two quotients are
// compared both ways round; one ratio below 0.2 is enough.
TEST(ModelColumnChecks, SeparateDesignPerAxis) {
  struct Case {
    const char* what;
    // M2 stands before M1, here and in the call of sectors. The rows are filled by position and
    // the two are both floats, so swapping them would still compile.
    float N, M2, M1, dimension_1, dimension_2;
    int expected;
  };
  // Without M1 one ratio is 0, which passes the limit. With N = 0 there is no eccentricity, and
  // with a zero dimension no relative one; both rows expect 0, the answer for a joint design.
  const Case cases[] = {
      // e1 = 0.1, e2 = 0.01: 0.01/(0.1 x 0.5) x 0.3 = 0.06 < 0.2
      {"M2 small", -500, 5, 50, 0.3f, 0.5f, 1},
      // e1 = 0.01, e2 = 0.1: 0.01/(0.1 x 0.3) x 0.5 = 0.17 < 0.2
      {"M1 small", -500, 50, 5, 0.3f, 0.5f, 1},
      // e1 = e2 = 0.1: 0.6 and 1.67
      {"comparable eccentricities", -500, 50, 50, 0.3f, 0.5f, 0},
      {"no M1", -500, 50, 0, 0.3f, 0.5f, 1},
      {"no axial force", 0, 50, 50, 0.3f, 0.5f, 0},
      {"no section", -500, 50, 50, 0.0f, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sectors(c.N, c.M2, c.M1, c.dimension_1, c.dimension_2), c.expected);
  }
}

// The depth is cut when e = |M/N| exceeds 0.2 h, and |ea| is then added to e in the formula. Here
// 0.2 h = 0.1, and M = 300 with N = -1000 gives e = 0.3.
TEST(ModelColumnChecks, ReducedDepth) {
  struct Case {
    const char* what;
    int kind;
    float N, M;
    double h, ea, expected;
  };
  // The row at e = 0.2 h pins the limit as exclusive: the formula would give 0.5 (0.5/(12 x 0.12)
  // + 0.5) = 0.424, but the full 0.5 is expected. With N = 0 the eccentricity has no bound, the
  // first term vanishes and h/2 = 0.25 remains.
  const Case cases[] = {
      // e = 0.3 > 0.1: 0.5 (0.5/(12 x 0.32) + 0.5) = 0.315104
      {"large eccentricity", 1, -1000, 300, 0.5, 0.02, 0.5 * (0.5 / (12.0 * 0.32) + 0.5)},
      {"imperfection counted by its size", 1, -1000, 300, 0.5, -0.02, 0.5 * (0.5 / (12.0 * 0.32) + 0.5)},
      {"e = 0.2 h", 1, -1000, 100, 0.5, 0.02, 0.5},
      {"no axial force", 1, 0, 300, 0.5, 0.02, 0.25},
      {"not a rectangle", 2, -1000, 300, 0.5, 0.02, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(h_s(c.kind, c.N, c.M, c.h, c.ea), c.expected, 1e-6);
  }
}

// The limit is 25 (2 - e01/e02), where the end eccentricity of smaller size is divided by the
// larger one with their signs kept. Negative results are codes for cases without a limit, so a
// caller must test the sign before comparing slendernesses.
TEST(ModelColumnChecks, LimitSlendernessOfBracedMember) {
  struct Case {
    const char* what;
    int flag, end_case;
    double M01, N01, M02, N02, expected;
  };
  // Equal eccentricities give 25 (2 - 1) = 25; without end moments the ratio counts as 0 and gives
  // 50. In the last row the ratio would be 1/-1 and the limit 75, but such small forces at both
  // ends must give -4.
  const Case cases[] = {
      // e01 = 0.05, e02 = -0.1: 25 (2 + 0.5)
      {"double curvature", 1, 2, -50, -1000, 100, -1000, 62.5},
      {"ends in the other order", 1, 2, 100, -1000, -50, -1000, 62.5},
      {"equal eccentricities", 1, 2, 100, -1000, 100, -1000, 25.0},
      {"no end moments", 1, 2, 0, -1000, 0, -1000, 50.0},
      {"not asked", 0, 2, -50, -1000, 100, -1000, -1.0},
      {"end case 1", 1, 1, -50, -1000, 100, -1000, -2.0},
      {"an end without compression", 1, 2, -50, 0, 100, -1000, -3.0},
      {"both ends nearly without compression", 1, 2, -0.001, -0.001, 0.002, -0.002, -4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(lambda_crit(c.flag, c.end_case, c.M01, c.N01, c.M02, c.N02), c.expected);
  }
}

// The remainder g = (1 - beta) l is shared between the two ends: halved in case 2, given wholly to
// lb in case 3, and split in the proportion k_a : k_b in case 5.
TEST(ModelColumnChecks, EffectiveLengthRemainders) {
  struct Case {
    const char* what;
    double l, beta;
    int end_case;
    double k_a, k_b;
    int code;
    double la, lb;
  };
  // For cases 1 to 5 a refused input returns the number of its own end case; 6 reports an unknown
  // case. Case 5 with both restraints 0 falls back to halves, since k_a + k_b could not serve as a
  // divisor.
  const Case cases[] = {
      // g = (1 - 0.7) 5 = 1.5
      {"case 2", 5, 0.7, 2, 0, 0, 0, 0.75, 0.75},
      {"case 2, beta below 0.5", 5, 0.4, 2, 0, 0, 2, 0, 0},
      {"case 4, beta above 1", 5, 1.2, 4, 0, 0, 4, 0, 0},
      {"case 3", 5, 0.7, 3, 0, 0, 0, 0, 1.5},
      {"case 3, beta below 0.5", 5, 0.3, 3, 0, 0, 3, 0, 0},
      {"case 1", 5, 1.0, 1, 0, 0, 1, 0, 0},
      {"case 1, beta 2", 5, 2.0, 1, 0, 0, 0, 0, 0},
      {"case 5, no restraints", 5, 0.7, 5, 0, 0, 0, 0.75, 0.75},
      // g = 2: la = 1 x 2/4, lb = 3 x 2/4
      {"case 5, restraints 1 and 3", 5, 0.6, 5, 1, 3, 0, 0.5, 1.5},
      {"case 5, beta 1", 5, 1.0, 5, 1, 3, 0, 0, 0},
      {"case 5, negative restraint", 5, 0.7, 5, -1, 3, 5, 0, 0},
      {"unknown case", 5, 0.7, 7, 0, 0, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from -1 shows that la and lb are written on every path: the rows with an error code
    // expect 0, not the values the caller put in.
    double la = -1.0;
    double lb = -1.0;
    EXPECT_EQ(Calculation_la_lb(c.l, c.beta, c.end_case, c.k_a, c.k_b, &la, &lb), c.code);
    EXPECT_NEAR(la, c.la, 1e-12);
    EXPECT_NEAR(lb, c.lb, 1e-12);
  }
}

// 0.05 |N h| = 0.05 x 1000 x 0.4 = 20 kNm.
TEST(ModelColumnChecks, MinimumMoment) {
  struct Case {
    const char* what;
    int flag, flag2;
    double lambda_lim, lambda;
    float M, expected;
    int raised;
  };
  // The minimum applies when both flags are set and lambda does not exceed lambda_lim, equality
  // included. A raised moment keeps its sign, and a zero moment becomes positive.
  const Case cases[] = {
      {"no moment: raised, positive", 1, 1, 25, 20, 0.0f, 20.0f, 1},
      {"small negative moment", 1, 1, 25, 20, -5.0f, -20.0f, 1},
      {"larger moment stays", 1, 1, 25, 20, 30.0f, 30.0f, 0},
      {"lambda equal to the limit", 1, 1, 25, 25, 5.0f, 20.0f, 1},
      {"slender", 1, 1, 25, 26, 5.0f, 5.0f, 0},
      {"first flag 0", 0, 1, 25, 20, 5.0f, 5.0f, 0},
      {"second flag 0", 1, 0, 25, 20, 5.0f, 5.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // h_20 changes the moment in place, so each row works on a copy. The -1 in raised proves that
    // 0 is written too when the moment stays as it was.
    float M = c.M;
    std::int32_t raised = -1;
    h_20(c.flag, c.flag2, -1000.0f, 0.4, c.lambda_lim, c.lambda, &M, &raised);
    EXPECT_FLOAT_EQ(M, c.expected);
    EXPECT_EQ(raised, c.raised);
  }
}

// M + sign(M) (|N e2| + |N ea|): 100 + 2000 (0.0329 + 0.015) = 195.8.
TEST(ModelColumnChecks, TotalMoment) {
  EXPECT_NEAR(Calculation_M_tot(-2000, 100, 0.015, 0.0329), 195.8, 1e-9);
  EXPECT_NEAR(Calculation_M_tot(-2000, -100, -0.015, 0.0329), -195.8, 1e-9);
  // A zero moment counts as positive, and the sign of e2 has no effect: 0 + 2000 (0.0329 + 0.015)
  // = 95.8.
  EXPECT_NEAR(Calculation_M_tot(-2000, 0, 0.015, -0.0329), 95.8, 1e-9);
}

// The balanced axial force of a circle against the compression of the
// half-disc integrated numerically (relative tolerance 1e-6, the quadrature's
// error is about 1e-8), on both sides of g = 2 permille at the edge, and
// against the closed form f pi r²/2 of a fully plastic half-disc.
TEST(ModelColumnChecks, BalancedAxialForceOfCircle) {
  struct Case {
    double eps_yd, r, c, f;
  };
  const Case cases[] = {
      {2.174, 0.2, 0.05, 17.0},  // g = 2.899
      {1.0, 0.2, 0.05, 17.0},    // g = 1.333
      {1.5, 0.2, 0.05, 17.0},    // g = 2.0
      {2.174, 0.3, 0.04, 11.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "eps_yd " << c.eps_yd << " r " << c.r);
    // Strain grows linearly from the centre, so eps_yd at the bar radius r - c becomes g at the
    // edge: 0.2/0.15 x 2.174 = 2.899.
    const double g = c.r / (c.r - c.c) * c.eps_yd;
    const double expected = half_disc_compression(g, c.r, c.f);
    EXPECT_NEAR(ci_n_bal(c.eps_yd, c.r, c.c, c.f), expected, 1e-6 * expected);
  }
  // With eps_yd = 1e6 the strain passes 2 permille within 2/g x r, about 3e-7 m from the centre,
  // so practically the whole half-disc carries f.
  const double plastic = 17.0 * std::numbers::pi * 0.2 * 0.2 / 2.0;
  EXPECT_NEAR(ci_n_bal(1e6, 0.2, 0.05, 17.0), plastic, 1e-5 * plastic);
}

// Bars of a 0.3 x 0.5 rectangle, d_b = 0.05, d_h = 0.04: x = -0.1, 0, 0.1 on
// the faces y = -/+0.21; with n_h = 4 the inner bars at y = -/+0.07 on
// x = -/+0.1.
TEST(ModelColumnBars, Rectangle) {
  struct Bar {
    float x, y;
  };
  const std::vector<Bar> faces = {{-0.1f, -0.21f}, {-0.1f, 0.21f}, {0.0f, -0.21f},
                                  {0.0f, 0.21f},   {0.1f, -0.21f}, {0.1f, 0.21f}};
  std::vector<Bar> with_inner = faces;
  // Bars are compared index by index, so the order is part of the contract: the face bars come
  // first, in pairs for each x, then the inner bars row by row. The inner spacing is 0.42/3 =
  // 0.14.
  with_inner.insert(with_inner.end(), {{-0.1f, -0.07f}, {0.1f, -0.07f}, {-0.1f, 0.07f}, {0.1f, 0.07f}});
  struct Case {
    int n_b, n_h;
    std::vector<Bar> bars;
  };
  // The number of bars is 2 n_b + 2 (n_h - 2), here 6, 10 and 2. A single bar per face sits at x =
  // 0, where a spacing over n_b - 1 intervals would divide by zero.
  const Case cases[] = {{3, 2, faces}, {3, 4, with_inner}, {1, 2, {{0.0f, -0.21f}, {0.0f, 0.21f}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n_b " << c.n_b << " n_h " << c.n_h);
    const SectionRecord section{c.n_b, c.n_h, 0.3f, 0.5f, 0.05f, 0.04f};
    std::array<BarLayout, 12> bars{};
    // Kind -1 marks records not yet written. The array must stay longer than the largest layout,
    // 10 bars, because the check after the loop reads one record past the last bar.
    for (BarLayout& bar : bars) bar.kind = -1;
    GetBewehrDef_t(&section, bars.data());
    for (std::size_t k = 0; k < c.bars.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "bar " << k);
      EXPECT_EQ(bars[k].kind, bar_single);
      EXPECT_NEAR(bars[k].x, c.bars[k].x, 1e-6);
      EXPECT_NEAR(bars[k].y, c.bars[k].y, 1e-6);
      EXPECT_EQ(bars[k].weight, 1.0f);
      EXPECT_EQ(bars[k].unused_12 + bars[k].unused_16 + bars[k].unused_24, 0.0f);
    }
    EXPECT_EQ(bars[c.bars.size()].kind, -1) << "one record too many";
  }
}

TEST(ModelColumnBars, Circle) {
  // The bar counts and the width are 0 because the circle needs just the diameter 0.4 and the edge
  // distance 0.05. One record describes all its bars, with the radius 0.2 - 0.05 = 0.15 in x.
  const SectionRecord section{0, 0, 0.0f, 0.4f, 0.0f, 0.05f};
  std::array<BarLayout, 2> bars{};
  bars[1].kind = -1;
  EXPECT_EQ(GetBewehrDefCir_t(&section, bars.data()), 0);
  EXPECT_EQ(bars[0].kind, bar_on_circle);
  EXPECT_NEAR(bars[0].x, 0.15, 1e-7);
  EXPECT_EQ(bars[0].y, 0.0f);
  EXPECT_EQ(bars[0].weight, 1.0f);
  EXPECT_EQ(bars[1].kind, -1);
}

// Two design cases with their bar arrays, as the caller lays them out.
struct Cases {
  std::array<std::array<BarLayout, 16>, 2> bars{};
  std::array<DesignCase, 2> cases{};
  // Each case points into the bars of this same object. A copied Cases would still point into the
  // source's arrays, so the tests build it in place.
  Cases() {
    for (auto& array : bars)
      for (BarLayout& bar : array) bar.kind = -1;
    for (std::size_t k = 0; k < 2; ++k) {
      cases[k].N = column_case::unwritten;
      cases[k].bars = bars[k].data();
    }
  }
};

// All eight values differ, so a swapped group or field shows up in expect_group.
const EccentricityBlock block{{{0.1f, 0.02f, 0.03f, 0.004f}, {0.2f, 0.05f, 0.06f, 0.007f}}};

void expect_group(const EccentricityGroup& got, const EccentricityGroup& expected) {
  EXPECT_EQ(got.e0, expected.e0);
  EXPECT_EQ(got.ea, expected.ea);
  EXPECT_EQ(got.e2, expected.e2);
  EXPECT_EQ(got.ec, expected.ec);
}

// N and the moments are passed through and compared exactly; the dimensions may be reduced by
// calculation and get a tolerance.
void expect_case(const DesignCase& c, float N, float M_first, float M_second, double dimension_1, double dimension_2) {
  EXPECT_EQ(c.N, N);
  EXPECT_EQ(c.M_first, M_first);
  EXPECT_EQ(c.M_second, M_second);
  EXPECT_NEAR(c.dimension_1, dimension_1, 1e-6);
  EXPECT_NEAR(c.dimension_2, dimension_2, 1e-6);
}

TEST(ModelColumnDesignCases, NoFlagsGiveTwoUniaxialCases) {
  Cases c;
  const SectionRecord section{3, 2, 0.3f, 0.5f, 0.05f, 0.04f};
  // The eccentricities are equal, which sectors alone would answer with 0. The two cases therefore
  // follow from the flags, not from the ratio.
  const PointTriple first{-1000.0f, 50.0f, 50.0f};
  // A triple holds N, M1, M2. M_first takes M2 = 70 and goes with group 2 of the eccentricities;
  // M_second takes M1 = 80 and goes with group 1.
  const PointTriple design{-1000.0f, 80.0f, 70.0f};
  EXPECT_EQ(inputs_for_dimensioning(0, 0, 1, 0.3, 0.5, &first, &design, &block, &section, c.cases.data()), 1);
  expect_case(c.cases[0], -1000.0f, 70.0f, 0.0f, 0.3, 0.5);
  expect_group(c.cases[0].eccentricities.group[0], EccentricityGroup{});
  expect_group(c.cases[0].eccentricities.group[1], block.group[1]);
  expect_case(c.cases[1], -1000.0f, 0.0f, 80.0f, 0.3, 0.5);
  expect_group(c.cases[1].eccentricities.group[0], block.group[0]);
  expect_group(c.cases[1].eccentricities.group[1], EccentricityGroup{});
  for (const auto& bars : c.bars) {
    EXPECT_EQ(bars[5].kind, bar_single);
    EXPECT_EQ(bars[6].kind, -1);
  }
}

// First-order N = -1000, one eccentricity 0.3 m and the other 0.01 m: the
// axes are designed separately (sectors), the case about the smaller
// dimension with the reduced depth 0.5 (0.5/(12 (0.3 + ea)) + 0.5) and its
// bars laid out on that depth.
TEST(ModelColumnDesignCases, RectangleSeparateAxesWithReducedDepth) {
  const SectionRecord section{3, 2, 0.3f, 0.5f, 0.05f, 0.04f};
  const PointTriple design{-1000.0f, 80.0f, 70.0f};
  {
    SCOPED_TRACE("dimension 1 < dimension 2: case 2's depth, ea of group 2 = 0.05");
    Cases c;
    const PointTriple first{-1000.0f, 10.0f, 300.0f};
    EXPECT_EQ(inputs_for_dimensioning(1, 0, 1, 0.3, 0.5, &first, &design, &block, &section, c.cases.data()), 1);
    // The eccentricity 300/1000 = 0.3 plus ea = 0.05 gives 0.35 and a depth of 0.3095. The upper
    // bars of the second case then lie at 0.1548 - 0.04 = 0.1148 instead of 0.21.
    const double reduced = 0.5 * (0.5 / (12.0 * 0.35) + 0.5);
    expect_case(c.cases[0], -1000.0f, 70.0f, 0.0f, 0.3, 0.5);
    expect_case(c.cases[1], -1000.0f, 0.0f, 80.0f, 0.3, reduced);
    EXPECT_NEAR(c.bars[0][1].y, 0.21, 1e-6);
    EXPECT_NEAR(c.bars[1][1].y, reduced / 2.0 - 0.04, 1e-6);
    EXPECT_NEAR(c.bars[1][0].x, -0.1, 1e-6);
  }
  {
    SCOPED_TRACE("dimension 1 >= dimension 2: case 1's width, ea of group 1 = 0.02");
    Cases c;
    const PointTriple first{-1000.0f, 300.0f, 10.0f};
    EXPECT_EQ(inputs_for_dimensioning(0, 1, 1, 0.5, 0.3, &first, &design, &block, &section, c.cases.data()), 1);
    const double reduced = 0.5 * (0.5 / (12.0 * 0.32) + 0.5);
    expect_case(c.cases[0], -1000.0f, 70.0f, 0.0f, reduced, 0.3);
    expect_case(c.cases[1], -1000.0f, 0.0f, 80.0f, 0.5, 0.3);
    EXPECT_NEAR(c.bars[0][0].x, -reduced / 2.0 + 0.05, 1e-6);
    // The unreduced case takes its bars from the section record, whose width is 0.3: -0.15 + 0.05
    // = -0.1. The dimension 0.5 passed in the call does not enter here.
    EXPECT_NEAR(c.bars[1][0].x, -0.1, 1e-6);
  }
}

TEST(ModelColumnDesignCases, RectangleBiaxial) {
  const SectionRecord section{3, 2, 0.3f, 0.5f, 0.05f, 0.04f};
  const PointTriple design{-1000.0f, 80.0f, 70.0f};
  struct Case {
    const char* what;
    PointTriple first;
  };
  // In the second row the relative eccentricities have the ratio (0.1/0.3)/(3/0.5) = 0.056, well
  // below 0.2. The tensile N alone keeps the axes together.
  const Case cases[] = {{"comparable eccentricities", {-1000.0f, 50.0f, 50.0f}},
                        {"first-order point in tension", {100.0f, 10.0f, 300.0f}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Cases c;
    EXPECT_EQ(inputs_for_dimensioning(1, 1, 1, 0.3, 0.5, &k.first, &design, &block, &section, c.cases.data()), 0);
    expect_case(c.cases[0], -1000.0f, 70.0f, 80.0f, 0.3, 0.5);
    expect_group(c.cases[0].eccentricities.group[0], block.group[0]);
    expect_group(c.cases[0].eccentricities.group[1], block.group[1]);
    // The return value 0 announces a single case, and the second one must stay untouched.
    EXPECT_EQ(c.cases[1].N, column_case::unwritten);
  }
}

TEST(ModelColumnDesignCases, CircleAndUnknownKind) {
  const SectionRecord section{0, 0, 0.0f, 0.4f, 0.0f, 0.05f};
  const PointTriple first{-1000.0f, 50.0f, 50.0f};
  const PointTriple design{-1000.0f, 80.0f, 70.0f};
  {
    SCOPED_TRACE("one flag: two uniaxial cases, bars on a circle");
    Cases c;
    EXPECT_EQ(inputs_for_dimensioning(1, 0, 2, 0.4, 0.4, &first, &design, &block, &section, c.cases.data()), 1);
    expect_case(c.cases[0], -1000.0f, 70.0f, 0.0f, 0.4, 0.4);
    expect_case(c.cases[1], -1000.0f, 0.0f, 80.0f, 0.4, 0.4);
    for (const auto& bars : c.bars) {
      EXPECT_EQ(bars[0].kind, bar_on_circle);
      EXPECT_NEAR(bars[0].x, 0.15, 1e-7);
      EXPECT_EQ(bars[1].kind, -1);
    }
  }
  {
    SCOPED_TRACE("both flags: one case (N, M2', M2')");
    Cases c;
    EXPECT_EQ(inputs_for_dimensioning(1, 1, 2, 0.4, 0.4, &first, &design, &block, &section, c.cases.data()), 0);
    expect_case(c.cases[0], -1000.0f, 70.0f, 70.0f, 0.4, 0.4);
  }
  {
    SCOPED_TRACE("kind 3: nothing written");
    Cases c;
    EXPECT_EQ(inputs_for_dimensioning(0, 0, 3, 0.4, 0.4, &first, &design, &block, &section, c.cases.data()), -1);
    EXPECT_EQ(c.cases[0].N, column_case::unwritten);
    EXPECT_EQ(c.bars[0][0].kind, -1);
  }
}

// Members of three points each; flags F1, F2, F3 per member.
TEST(ModelColumnChecks, MemberFlags) {
  struct Case {
    const char* what;
    std::array<PointTriple, 3> points;
    std::array<int, 3> flags;
  };
  // F2 reports an M2 and F3 an M1 along a member in compression. The M1 = 9 at a free top does not
  // count. Tension at a point sets all three flags; a point nearly without compression sets F2 and
  // F3, and in the last row it prevails over the tension that follows it.
  const Case cases[] = {
      {"free top, M1 below", {{{0.0f, 0.0f, 0.0f}, {-100.0f, 5.0f, 0.0f}, {-100.0f, 5.0f, 0.0f}}}, {0, 0, 1}},
      {"free top in slight tension, M2 below",
       {{{0.001f, 9.0f, 0.0f}, {-100.0f, 0.0f, 5.0f}, {-100.0f, 0.0f, 0.0f}}},
       {0, 1, 0}},
      {"compression, M2 only", {{{-100.0f, 0.0f, 5.0f}, {-100.0f, 0.0f, 5.0f}, {-100.0f, 0.0f, 0.0f}}}, {0, 1, 0}},
      {"compression, no moments", {{{-100.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}}}, {0, 0, 0}},
      {"a point in tension", {{{-100.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}}}, {1, 1, 1}},
      {"a point nearly without compression",
       {{{-100.0f, 0.0f, 0.0f}, {-1e-6f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}}},
       {0, 1, 1}},
      {"tension and nearly none", {{{-100.0f, 0.0f, 0.0f}, {-1e-6f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}}, {0, 1, 1}},
  };
  // test_okolo reads one flat array in which member k owns the three points from index 3k, so all
  // members go through a single call.
  std::vector<PointTriple> points;
  for (const Case& c : cases) points.insert(points.end(), c.points.begin(), c.points.end());
  const int m = static_cast<int>(std::size(cases));
  std::vector<std::int32_t> F1(m, -1), F2(m, -1), F3(m, -1);
  test_okolo(points.data(), m, 3, F1.data(), F2.data(), F3.data());
  for (int k = 0; k < m; ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(F1[k], cases[k].flags[0]);
    EXPECT_EQ(F2[k], cases[k].flags[1]);
    EXPECT_EQ(F3[k], cases[k].flags[2]);
  }
}

}  // namespace
}  // namespace modelcolumn

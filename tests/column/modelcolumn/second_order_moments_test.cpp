// Second-order moments by the model-column method against the hand-computed
// column of model_column_case.h and hand variations of it.
#include "column/modelcolumn/tragola.h"
#include "model_column_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace modelcolumn {
namespace {

using column_case::Column;
using column_case::hand_e2;
using column_case::hand_K2;

// Relative tolerance of values carried through the hand chain with three to
// four digits.
constexpr double hand_tolerance = 0.005;

constexpr double I_rectangle = 0.4 * 0.4 * 0.4 * 0.4 / 12.0;  // 2.133e-3 m^4
const double i_rectangle = 0.4 / std::sqrt(12.0);

// ModKon of the hand case with the radius of gyration giving lambda' and the
// eccentricity e0.
double model_column(double lambda_prime, double e0, ErrorRecord& error, int small_eccentricity = 0, int K2_flag = 1,
                    double N = -2.0) {
  return ModKon(e0, 0.015, N, 6.0, 0.4, 0.05, 0.16, 6.0 / lambda_prime, I_rectangle, 20.0, 32000.0, 434.8, 200000.0,
                0.85, K2_flag, 0.0016, small_eccentricity, 1, &error);
}

// K1 = lambda'/20 - 0.75 between 15 and 35; e2 = K1 x 0.0329 m (e0/h = 0.125).
TEST(ModelColumnCurvature, SlendernessFactor) {
  struct Case {
    double lambda_prime, K1;
  };
  const Case cases[] = {{15.0, 0.0}, {25.0, 0.5}, {35.0, 1.0}, {6.0 / i_rectangle, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lambda' " << c.lambda_prime);
    ErrorRecord error{};
    EXPECT_NEAR(model_column(c.lambda_prime, -0.05, error), c.K1 * hand_e2(), 1e-9);
    EXPECT_EQ(error.group, error_group);
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(error.flag, 0);
  }
  // 1/r = 9.15e-3 1/m, e2 = 0.1 x 36 x 1/r = 0.0329 m
  ErrorRecord error{};
  EXPECT_NEAR(model_column(52.0, -0.05, error), 0.0329, 0.0329 * hand_tolerance);
  EXPECT_NEAR(hand_K2(), 0.663, 0.663 * hand_tolerance);
}

// Without the K2 flag K2 = 1: e2 = 0.1 x 36 x 2 x 2.174e-3/0.315 = 0.0497 m.
// Above N_ud = 3.416 MN the error (40, 3, 1) and 1.0; in tension 0.
TEST(ModelColumnCurvature, AxialForceFactorAndItsLimits) {
  ErrorRecord error{};
  EXPECT_NEAR(model_column(52.0, -0.05, error, 0, 0), 0.1 * 36.0 * 2.0 * 434.8 / 200000.0 / 0.315, 1e-9);
  EXPECT_NEAR(model_column(52.0, -0.05, error, 0, 1, -3.4), hand_e2() * (3.41568 - 3.4) / (3.41568 - 2.0) / 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(model_column(52.0, -0.05, error, 0, 1, -3.5), 1.0);
  EXPECT_EQ(error.group, error_group);
  EXPECT_EQ(error.code, error_overload);
  EXPECT_EQ(error.flag, 1);
  EXPECT_DOUBLE_EQ(model_column(52.0, 0.05, error, 0, 1, 0.5), 0.0);
  EXPECT_EQ(error.code, 0);
}

// Below e0/h = 0.1 the linear amplification B (|e0| + |ea|),
// B = 36 x 2/(10 x 32000 x 2.133e-3) = 0.1055, blended into e2 between 0.09
// and 0.1; the small-eccentricity flag takes e0/h as 0.11.
TEST(ModelColumnCurvature, SmallEccentricities) {
  const double B = 36.0 * 2.0 / (10.0 * 32000.0 * I_rectangle);
  const double e2_lin = B * (0.015 + 0.09 * 0.4);
  struct Case {
    const char* what;
    double e0;
    int flag;
    double expected;
  };
  const Case cases[] = {
      {"e0/h = 0.05", 0.02, 0, B * (0.02 + 0.015)},
      {"e0/h = 0.095, midway", 0.038, 0, e2_lin + (hand_e2() - e2_lin) * 0.5},
      {"e0/h = 0.09 meets the linear branch", 0.036, 0, e2_lin},
      {"e0/h = 0.1 meets the model column", 0.04, 0, hand_e2()},
      {"flag", 0.0, 1, hand_e2()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorRecord error{};
    EXPECT_NEAR(model_column(52.0, c.e0, error, c.flag), c.expected, 1e-6 * c.expected);
  }
}

// A circle takes N_bal of the half-disc: D = 0.4 m, d1 = 0.05 m, the
// half-disc at alpha fcd = 17 with 2.174 permille at the bars.
TEST(ModelColumnCurvature, CircleBalancedForce) {
  const double r = 0.2;
  const double Ac = std::numbers::pi * r * r;
  const double I = std::numbers::pi * std::pow(r, 4) / 4.0;
  const double N_ud = 0.85 * 20.0 * Ac + 0.0016 * 434.8;
  const double N_bal = column_case::half_disc_compression(r / (r - 0.05) * 1000.0 * 434.8 / 200000.0, r, 17.0);
  const double K2 = (N_ud - 2.0) / (N_ud - N_bal);
  ASSERT_LT(K2, 1.0);
  ErrorRecord error{};
  const double e2 = ModKon(-0.05, 0.015, -2.0, 6.0, 0.4, 0.05, Ac, r / 2.0, I, 20.0, 32000.0, 434.8, 200000.0, 0.85, 1,
                           0.0016, 0, 2, &error);
  EXPECT_NEAR(e2, 0.1 * 36.0 * 2.0 * K2 * (434.8 / 200000.0) / (0.9 * 0.35), 1e-6 * e2);
}

struct CreepCase {
  const char* what;
  double I, N_g;
  int kind;
  double b, e2;
  int environment, given_flag;
  double given, phi, ec;
  int state;
};

// N_E = 1000 pi² x 32000 x I/36 kN; e0g = 40/1200 + 0.015 = 0.04833 m.
TEST(ModelColumnCreep, Eccentricity) {
  const double e0g = 40.0 / 1200.0 + 0.015;
  const double I_twice = 2400.0 * 36.0 / (9869.604401 * 32000.0);         // N_E = 2 |N_g|
  const double I_euler = 0.95 * 1200.0 * 36.0 / (9869.604401 * 32000.0);  // N_E = 0.95 |N_g|
  const double I_near = 1.03 * 1200.0 * 36.0 / (9869.604401 * 32000.0);   // N_E = 1.03 |N_g|
  const double I_cap = 1.1 * 1200.0 * 36.0 / (9869.604401 * 32000.0);     // x = 0.8 x 10/0.1 = 80 > 48
  const double phi_dry = 2.5 - 50.0 / 450.0 * 0.5;
  // hand case: N_E = 18716 kN, x = 0.8 x 2.444/(18716/1200 - 1) = 0.134
  const double x_hand = 0.8 * phi_dry / (9869.604401 * 32000.0 * I_rectangle / 36.0 / 1200.0 - 1.0);
  const CreepCase cases[] = {
      {"hand case", I_rectangle, -1200, 1, 0.4, 0.0329, 0, 0, 0, phi_dry, (std::exp(x_hand) - 1.0) * e0g,
       creep_formula},
      {"humid", I_rectangle, -1200, 1, 0.4, 0.0329, 1, 0, 0, 1.7 - 50.0 / 450.0 * 0.2, -1.0, creep_formula},
      {"circle, h0 = h/2", I_rectangle, -1200, 2, 0.0, 0.0329, 0, 0, 0, phi_dry, (std::exp(x_hand) - 1.0) * e0g,
       creep_formula},
      {"N_E = 2 |N_g|, phi 2: x = 1.6", I_twice, -1200, 1, 0.4, 0.5, 0, 1, 2.0, 2.0, (std::exp(1.6) - 1.0) * e0g,
       creep_formula},
      {"the same capped at e2", I_twice, -1200, 1, 0.4, 0.1, 0, 1, 2.0, 2.0, 0.1, creep_capped},
      {"exponent held at 48", I_cap, -1200, 1, 0.4, 1e30, 0, 1, 10.0, 10.0, (std::exp(48.0) - 1.0) * e0g,
       creep_formula},
      {"Euler load exceeded", I_euler, -1200, 1, 0.4, 0.1, 0, 1, 2.0, 2.0, 0.1, creep_euler_reached},
      {"within 5 % of the Euler load", I_near, -1200, 1, 0.4, 0.1, 0, 1, 2.0, 2.0, 0.1, creep_capped},
      {"no compression", I_rectangle, 50, 1, 0.4, 0.1, 0, 1, 2.0, 2.0, 0.0, creep_no_compression},
      {"given as nil", I_rectangle, -1200, 1, 0.4, 0.1, 0, 1, 0.0, 0.0, 0.0, creep_formula},
  };
  for (const CreepCase& c : cases) {
    SCOPED_TRACE(c.what);
    double phi = -1.0;
    double ec = -1.0;
    std::int32_t state = -1;
    creep(32000.0, c.I, 6.0, c.N_g, 40.0, 0.4, c.b, c.kind, 0.015, c.e2, c.environment, c.given_flag, c.given, &phi,
          &ec, &state);
    EXPECT_NEAR(phi, c.phi, 1e-12);
    if (c.ec >= 0.0) {
      EXPECT_NEAR(ec, c.ec, 1e-9 * std::max(1.0, c.ec));
    }
    EXPECT_EQ(state, c.state);
  }
  // ec = (exp(0.134) - 1) x 0.0483 = 0.00692 m
  EXPECT_NEAR((std::exp(x_hand) - 1.0) * e0g, 0.00692, 0.00692 * hand_tolerance);
}

// The hand column: ea = 0.005 x 6/2 = 0.015 m, e2 = 0.0329 m,
// M_tot = 100 + 2000 (0.0329 + 0.015) = 195.9 kNm; with creep
// (phi 2.44, ec = 0.00692 m, |0.1 M| = 10 < |ec N| = 13.8) 209.7 kNm.
TEST(ModelColumnMoments, HandCase) {
  {
    SCOPED_TRACE("without creep");
    Column c;
    c.without_creep();
    c.run();
    EXPECT_EQ(c.error.group, error_group);
    EXPECT_EQ(c.error.code, 0);
    EXPECT_NEAR(c.moment(0), 195.9, 195.9 * hand_tolerance);
    EXPECT_EQ(c.design[0].N, -2000.0f);
    EXPECT_EQ(c.design[0].M2, column_case::unwritten);
    EXPECT_NEAR(c.group(0).e0, -0.05, 1e-7);
    EXPECT_NEAR(c.group(0).ea, -0.015, 1e-7);
    EXPECT_NEAR(c.group(0).e2, -0.0329, 0.0329 * hand_tolerance);
    EXPECT_EQ(c.group(0).ec, 0.0f);
    EXPECT_EQ(c.creep_state[0], creep_negligible);
    EXPECT_EQ(c.phi_used, 0.0);
    EXPECT_EQ(c.eccentricities[0].group[1].e0, column_case::unwritten);
  }
  {
    SCOPED_TRACE("with creep");
    Column c;
    c.run();
    EXPECT_NEAR(c.moment(0), 209.7, 209.7 * hand_tolerance);
    EXPECT_NEAR(c.phi_used, 2.44, 2.44 * hand_tolerance);
    EXPECT_NEAR(c.group(0).ec, -0.00692, 0.00692 * hand_tolerance);
    EXPECT_EQ(c.creep_state[0], creep_formula);
    EXPECT_EQ(c.minimum_first[0], 0);
    EXPECT_EQ(c.minimum_last[0], 0);
  }
  {
    SCOPED_TRACE("about axis 2");
    Column c;
    c.points = {{-2000.0f, 0.0f, 100.0f}};
    c.axis = 2;
    c.run();
    EXPECT_NEAR(c.design[0].M2, 209.7, 209.7 * hand_tolerance);
    EXPECT_EQ(c.design[0].M1, column_case::unwritten);
    EXPECT_EQ(c.eccentricities[0].group[0].ea, column_case::unwritten);
  }
}

// theta0 = max(1/(100 sqrt(l_i)), 1/200), theta = theta0 sqrt((1 + 1/m_a)/2)
// (m_a below 0.5 counts as 1); ea = theta l0/2 with l0 = 6 m.
TEST(ModelColumnMoments, Imperfection) {
  struct Case {
    double l_i, m_a, ea;
  };
  const Case cases[] = {
      {1.0, 1.0, 0.01 * 3.0},                     // 1/100
      {4.0, 1.0, 0.005 * 3.0},                    // 1/200
      {9.0, 1.0, 0.005 * 3.0},                    // 1/300 raised to 1/200
      {4.0, 2.0, 0.005 * std::sqrt(0.75) * 3.0},  // two members together
      {4.0, 0.3, 0.005 * 3.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "l_i " << k.l_i << " m_a " << k.m_a);
    Column c;
    c.without_creep();
    c.l_i = k.l_i;
    c.members_together = k.m_a;
    c.run();
    EXPECT_NEAR(c.group(0).ea, -k.ea, 1e-7);
    EXPECT_NEAR(c.moment(0), 100.0 + 2000.0 * (k.ea + hand_e2()), 1e-3);
  }
}

// lambda_crit = max(25, 15/sqrt(nu)), nu = |N|/(0.16 x 20 x 1000); a point in
// tension is never slender. Not slender: no eccentricities, M as given.
TEST(ModelColumnMoments, SlendernessLimitPerPoint) {
  struct Case {
    const char* what;
    float N;
    double lambda;
    bool slender;
  };
  const Case cases[] = {
      {"nu = 0.625: limit 25", -2000.0f, 26.0, true},
      {"nu = 0.625, lambda 24", -2000.0f, 24.0, false},
      {"nu = 0.25: limit 30, lambda 29", -800.0f, 29.0, false},
      {"nu = 0.25: limit 30, lambda 31", -800.0f, 31.0, true},
      {"tension", 100.0f, 200.0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Column c;
    c.without_creep();
    c.points = {{k.N, 100.0f, 0.0f}};
    c.lambda = k.lambda;
    c.run();
    EXPECT_EQ(c.error.code, 0);
    if (k.slender) {
      EXPECT_NEAR(std::abs(c.group(0).ea), 0.015, 1e-7);
      EXPECT_GT(std::abs(c.group(0).e2), 0.0f);
      EXPECT_GT(c.moment(0), 100.0f + std::abs(k.N) * 0.015f);
    } else {
      EXPECT_EQ(c.group(0).ea, 0.0f);
      EXPECT_EQ(c.group(0).e2, 0.0f);
      EXPECT_FLOAT_EQ(c.moment(0), 100.0f);
    }
  }
}

// Creep left out when |0.1 M| >= |ec N|: M = 400 kNm, ec N = 13.9 kNm.
TEST(ModelColumnMoments, NegligibleCreep) {
  Column c;
  c.points = {{-2000.0f, 400.0f, 0.0f}};
  c.run();
  EXPECT_EQ(c.creep_state[0], creep_negligible);
  EXPECT_EQ(c.group(0).ec, 0.0f);
  EXPECT_NEAR(c.moment(0), 400.0 + 2000.0 * (0.015 + hand_e2()), 1e-3);
}

// Braced member of three points, N = -2000 kN, M = 100, 150, 200 kNm:
// e_e = 0.6 x 0.1 + 0.4 x 0.05 = 0.08 m, V = 160 kNm; no e2 at the ends.
TEST(ModelColumnMoments, BracedMemberEquivalentMoment) {
  const std::vector<PointTriple> points = {
      {-2000.0f, 100.0f, 0.0f}, {-2000.0f, 150.0f, 0.0f}, {-2000.0f, 200.0f, 0.0f}};
  struct Case {
    const char* what;
    int no_equivalent;
    double ends[2], middle;
  };
  const Case cases[] = {
      {"equivalent moment", 0, {160.0 + 30.0, 160.0 + 30.0}, 160.0 + 30.0 + 2000.0 * hand_e2()},
      {"no equivalent moment", 1, {100.0 + 30.0, 200.0 + 30.0}, 150.0 + 30.0 + 2000.0 * hand_e2()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Column c;
    c.without_creep();
    c.lambda_limit = {40.0};
    c.members(1, points);
    c.braced = 1;
    c.no_equivalent_moment = {k.no_equivalent};
    c.run();
    EXPECT_NEAR(c.moment(0), k.ends[0], 1e-3);
    EXPECT_NEAR(c.moment(1), k.middle, 1e-3);
    EXPECT_NEAR(c.moment(2), k.ends[1], 1e-3);
    EXPECT_EQ(c.group(0).e2, 0.0f);
    EXPECT_EQ(c.group(2).e2, 0.0f);
    EXPECT_EQ(c.minimum_first[0], 0);
  }
}

// Braced member below its limit slenderness (62.5 > 52): first-order moments,
// the ends raised to 0.05 x 2000 x 0.4 = 40 kNm, e0 = -/+0.02 m there.
TEST(ModelColumnMoments, BracedMemberMinimumMoments) {
  Column c;
  c.lambda_limit = {62.5};
  c.members(1, {{-2000.0f, 0.0f, 0.0f}, {-2000.0f, 5.0f, 0.0f}, {-2000.0f, -50.0f, 0.0f}});
  c.braced = 1;
  c.run();
  EXPECT_FLOAT_EQ(c.moment(0), 40.0f);
  EXPECT_FLOAT_EQ(c.moment(1), 5.0f);
  EXPECT_FLOAT_EQ(c.moment(2), -50.0f);
  EXPECT_EQ(c.minimum_first[0], 1);
  EXPECT_EQ(c.minimum_last[0], 0);
  EXPECT_FLOAT_EQ(c.group(0).e0, -0.02f);  // M N < 0
  EXPECT_FLOAT_EQ(c.group(1).e0, 5.0f / -2000.0f);
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(c.group(p).ea, 0.0f);
    EXPECT_EQ(c.group(p).e2, 0.0f);
    EXPECT_EQ(c.group(p).ec, 0.0f);
    EXPECT_EQ(c.creep_state[p], creep_formula);
  }
  c.points[2].M1 = 10.0f;
  c.run();
  EXPECT_FLOAT_EQ(c.moment(2), 40.0f);
  EXPECT_EQ(c.minimum_last[0], 1);
}

// Without second order, a member not computed, an overload and a column
// without height.
TEST(ModelColumnMoments, PassThroughAndFailures) {
  {
    SCOPED_TRACE("no second order: first-order moments");
    Column c;
    c.second_order = 0;
    c.l_i = 0.0;
    c.run();
    EXPECT_EQ(c.error.code, 0);
    EXPECT_FLOAT_EQ(c.moment(0), 100.0f);
    EXPECT_FLOAT_EQ(c.group(0).e0, -0.05f);
    EXPECT_EQ(c.group(0).ea, 0.0f);
  }
  {
    SCOPED_TRACE("second member not computed: N = M = 0, the other moment left");
    Column c;
    c.without_creep();
    c.members(2, {{-2000.0f, 100.0f, 7.0f}});
    c.not_computed = {0, 1};
    c.run();
    EXPECT_NEAR(c.moment(0), 195.9, 195.9 * hand_tolerance);
    EXPECT_EQ(c.design[1].N, 0.0f);
    EXPECT_EQ(c.design[1].M1, 0.0f);
    EXPECT_EQ(c.design[1].M2, column_case::unwritten);
  }
  {
    SCOPED_TRACE("|N| > N_ud at the second point: (40, 3, 1), the call ends there");
    Column c;
    c.without_creep();
    c.members(1, {{-2000.0f, 100.0f, 0.0f}, {-3600.0f, 100.0f, 0.0f}, {-2000.0f, 100.0f, 0.0f}});
    c.run();
    EXPECT_EQ(c.error.group, error_group);
    EXPECT_EQ(c.error.code, error_overload);
    EXPECT_EQ(c.error.flag, 1);
    EXPECT_NEAR(c.moment(0), 195.9, 195.9 * hand_tolerance);
    EXPECT_EQ(c.moment(1), column_case::unwritten);
    EXPECT_EQ(c.moment(2), column_case::unwritten);
  }
  {
    SCOPED_TRACE("l_i = 0: (40, 4, 1), first-order moments");
    Column c;
    c.l_i = 0.0;
    c.run();
    EXPECT_EQ(c.error.group, error_group);
    EXPECT_EQ(c.error.code, error_no_height);
    EXPECT_EQ(c.error.flag, 1);
    EXPECT_FLOAT_EQ(c.moment(0), 100.0f);
    EXPECT_EQ(c.group(0).ea, 0.0f);
  }
}

}  // namespace
}  // namespace modelcolumn

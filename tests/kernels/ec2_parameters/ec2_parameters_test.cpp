// The national parameters against the tables and rules of ENV 1992-1-1 they
// come from, worked by hand.
#include "kernels/ec2_parameters/ec2_parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Ec2Parameters, InclinationLowerBoundIsOneIn200) { EXPECT_DOUBLE_EQ(Ni_min_with_2_ord(), 1.0 / 200.0); }

// Table values, the interpolation in h0 (linear) and in t0 (linear in ln t0),
// the extension below 50 mm and the hold above 600 mm, worked by hand.
// Exact arithmetic on the table: tolerance 1e-12.
TEST(Ec2Parameters, FinalCreepCoefficient) {
  struct Case {
    double h0;
    int t0;
    int environment;
    double phi;
  };
  const Case cases[] = {
      {50, 1, 0, 5.4},  // table corners
      {600, 365, 1, 1.0},
      {150, 7, 1, 2.1},
      {200, 28, 0, 2.5 - 50.0 / 450.0 * 0.5},  // 2.44, between 150 and 600
      {200, 28, 1, 1.7 - 50.0 / 450.0 * 0.2},  // 1.68
      {100, 90, 0, (2.6 + 2.1) / 2.0},         // midway 50..150
      {40, 28, 0, 3.2 + 10.0 * 0.7 / 100.0},   // 3.27, extended from 50..150
      {-10, 28, 0, 3.2 + 50.0 * 0.7 / 100.0},  // a negative size counts as 0
      {800, 28, 0, 2.0},                       // held at 600
      {150, 14, 0, 3.2 - 0.7 * 0.5},           // ln(14/7)/ln(28/7) = 1/2
      {150, 0, 0, 4.4},                        // before the first age: 1 day
      {150, 1000, 1, 1.0},                     // after the last age: 365 days
      {150, 28, 7, 2.5},                       // unknown environment: dry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h0 " << c.h0 << " t0 " << c.t0 << " env " << c.environment);
    EXPECT_NEAR(GetEndkriechzahl(c.h0, c.t0, c.environment), c.phi, 1e-12);
  }
}

// e_e = 0.6 e02 + 0.4 e01 >= 0.4 e02 with e = M/N at the ends, |e02| >= |e01|,
// the moment N e_e turning as the governing end moment. Tolerance 1e-9 kNm.
TEST(Ec2Parameters, EquivalentFirstOrderMoment) {
  struct Case {
    const char* what;
    double M, N;
    int mode;
    double M1, N1, M2, N2;
    double expected;
  };
  const Case cases[] = {
      {"single curvature", 75, -2000, 0, 50, -2000, 100, -2000, 80.0},  // e_e = 0.040 m
      {"ends in the other order", 75, -2000, 0, 100, -2000, 50, -2000, 80.0},
      {"double curvature", 25, -2000, 0, -50, -2000, 100, -2000, 40.0},            // 0.020 = 0.4 e02
      {"antisymmetric, lower bound", 0, -2000, 0, -100, -2000, 100, -2000, 40.0},  // 0.010 < 0.4 e02
      {"negative moments", -75, -2000, 0, -50, -2000, -100, -2000, -80.0},
      {"equal ends", 100, -2000, 0, 100, -2000, 100, -2000, 100.0},
      {"point with another axial force", 75, -1000, 0, 50, -2000, 100, -2000, 40.0},
      {"other mode: moment as given", 75, -2000, 1, 50, -2000, 100, -2000, 75.0},
      {"end without axial force", 75, -2000, 0, 50, 0, 100, -2000, 75.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(Calculation_M_1(c.M, c.N, c.mode, c.M1, c.N1, c.M2, c.N2), c.expected, 1e-9);
  }
}

}  // namespace

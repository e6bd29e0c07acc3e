// Results against hand values: the relative deviation of a computed value
// from the value of a hand calculation or a closed form, for the tests that
// state their tolerance as a fraction (e.g. EXPECT_LT(rel(Iy, 8356e-8), 1e-6)).
#pragma once

#include <cmath>

inline double rel(double value, double expected) { return std::fabs(value - expected) / std::fabs(expected); }

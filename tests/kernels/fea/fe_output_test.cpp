// The number text of the result file: ten significant digits in exponent
// form, exactly as printf "%.9e" writes them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "fe_output.h"

namespace {

std::string ours(double x) {
  char t[32];
  return std::string(t, kernels::write_exponent_form(t, x));
}

std::string printfText(double x) {
  char t[64];
  std::snprintf(t, sizeof t, "%.9e", x);
  return t;
}

TEST(write_exponent_form, EdgeCasesAsTheLibrary) {
  // Signed zero, ties of the eleventh digit (exactly representable, rounded
  // to even), values just below a power of ten that round up to it, the
  // powers of ten themselves, the ends of the range and values beyond the
  // scaling table, which the exact conversion of the library writes.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          12345678905.0,
                          12345678915.0,
                          0.5,
                          1.25,
                          9.9999999995,
                          9.99999999949999,
                          99999999995.0,
                          1e-5,
                          1e5,
                          1e22,
                          1e23,
                          1e-22,
                          1e-23,
                          9.9999999996e-5,
                          1.0000000005,
                          123456789012345678.0,
                          5e-324,
                          2.2250738585072014e-308,
                          1e-291,
                          1e-289,
                          1e289,
                          1e291,
                          1.7976931348623157e308,
                          -3.4e-14,
                          8e-14,
                          6.666670e-1,
                          1e-33,
                          9.9999999995e-34,
                          1.0000000005e-33,
                          1e50,
                          9.9999999995e49,
                          1e44,
                          1e-44};
  for (double x : cases) EXPECT_EQ(ours(x), printfText(x)) << printfText(x);
}

TEST(write_exponent_form, RandomNumbersOfAllMagnitudes) {
  // Random values over the magnitudes of beam results (1e-20 .. 1e12) and
  // random bit patterns over the whole range: every text as printf's.
  std::mt19937_64 rng(20261221);
  std::uniform_real_distribution<double> exponent(-20, 12);
  int mismatches = 0;
  for (int i = 0; i < 300000; ++i) {
    const double x = (rng() & 1 ? -1 : 1) * std::pow(10.0, exponent(rng));
    if (ours(x) != printfText(x) && ++mismatches < 5) ADD_FAILURE() << printfText(x) << " " << ours(x);
  }
  // Where the scaling takes two exact powers of ten, and at the ends of the
  // magnitudes scaled at all.
  for (const auto& [low, high] : {std::pair{-36.0, -20.0}, std::pair{12.0, 53.0}}) {
    std::uniform_real_distribution<double> far_exponent(low, high);
    for (int i = 0; i < 100000; ++i) {
      const double x = (rng() & 1 ? -1 : 1) * std::pow(10.0, far_exponent(rng));
      if (ours(x) != printfText(x) && ++mismatches < 5) ADD_FAILURE() << printfText(x) << " " << ours(x);
    }
  }
  for (int i = 0; i < 300000; ++i) {
    const double x = std::bit_cast<double>(rng());
    if (!std::isfinite(x)) continue;
    if (ours(x) != printfText(x) && ++mismatches < 5) ADD_FAILURE() << printfText(x) << " " << ours(x);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace

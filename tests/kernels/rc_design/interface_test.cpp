// The calling form of the library: the error record of a call that cannot
// start, and the torsion design that is not available.
#include <gtest/gtest.h>

#include "kernels/rc_design/rc_design.h"

namespace kernels {
namespace {

// A missing record is refused with code 2 and the function's number, the
// result words cleared.
TEST(RcDesignInterface, MissingRecords) {
  float result[13];
  std::int32_t error[3] = {7, 7, 7};
  for (float& w : result) w = 5.0f;
  EXPECT_EQ(Laengsbewehrung(nullptr, result, error), -1);
  EXPECT_EQ(error[0], 1);
  EXPECT_EQ(error[1], 0);
  EXPECT_EQ(error[2], 2);
  for (int w = 0; w < 8; ++w) EXPECT_EQ(result[w], 0.0f);

  SchubDinInput din;  // no section record
  din.beton = -17500, din.stahl = 500000, din.V = 100, din.z = 0.3f, din.alpha = 1.571f;
  EXPECT_EQ(Schubbewehrung_DIN(&din, result, error), -1);
  EXPECT_EQ(error[0], 2);
  EXPECT_EQ(error[2], 2);

  SchubOnormInput onorm;
  EXPECT_EQ(Schubbewehrung_ONORM(&onorm, result, error), -1);
  EXPECT_EQ(error[0], 3);
  EXPECT_EQ(error[2], 2);

  // Without an error record nothing can be reported, but nothing is written.
  float h = 0.4f;
  SectionRecord section;
  section.dims = &h;
  LaengsInput in;
  in.section = &section;
  EXPECT_EQ(Laengsbewehrung(&in, result, nullptr), -1);
}

TEST(RcDesignInterface, TorsionIsNotAvailable) {
  float result[4] = {1, 2, 3, 4};
  std::int32_t error[3] = {0, 0, 0};
  EXPECT_EQ(Torsionbemesung_D(nullptr, result, error), -3);
  EXPECT_EQ(error[1], 99);
  EXPECT_EQ(error[2], 0);
  EXPECT_EQ(result[0], 1.0f);  // untouched
}

}  // namespace
}  // namespace kernels

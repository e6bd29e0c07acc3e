// St_m4a: springs of a support from its columns, against hand values.
#include "beam/input/column_springs.h"

#include <gtest/gtest.h>

namespace {

using beam::St_m4a;

// HEB 200: A = 78.1 cm², Iy = 5696 cm⁴; S 235: E = 210 000 MN/m².
constexpr float E = 210000.0f;
constexpr float A = 78.1e-4f;
constexpr float I = 5696e-8f;

Lagersatz column_below(float L, int rigid) {
  Lagersatz c;
  c.below = 1;
  c.length_below = L;
  c.area_below = A;
  c.I_below = I;
  c.E_below = E;
  c.rigid_below = rigid;
  return c;
}

struct Case {
  const char* what;
  Lagersatz columns;
  int mode;
  double expected;  // by hand
};

Lagersatz both_columns() {
  // below 3.50 m rigid far end, above 3.00 m hinged far end
  Lagersatz c = column_below(3.5f, 1);
  c.above = 1;
  c.length_above = 3.0f;
  c.area_above = A;
  c.I_above = I;
  c.E_above = E;
  c.rigid_above = 0;
  return c;
}

Lagersatz with_section(Lagersatz c, bool above) {
  if (above) {
    c.above = 1;
    c.section_above = 2;
  } else {
    c.section_below = 1;
  }
  return c;
}

Lagersatz with_modulus(Lagersatz c, float E_below) {
  c.E_below = E_below;
  return c;
}

Lagersatz with_length_above(Lagersatz c, float L) {
  c.length_above = L;
  return c;
}

TEST(ColumnSprings, HandValues) {
  const Case cases[] = {
      // 4·210000·5696e-8 / 3.5 = 13.6704 MNm
      {"rigid far end, rotational", column_below(3.5f, 1), 1, 13.6704},
      // 3·210000·5696e-8 / 3.5 = 10.2528 MNm
      {"hinged far end, rotational", column_below(3.5f, 0), 1, 10.2528},
      // 210000·78.1e-4 / 3.5 = 468.6 MN/m, independent of the far end
      {"axial", column_below(3.5f, 0), 2, 468.6},
      // 13.6704 + 3·210000·5696e-8 / 3.0 = 13.6704 + 11.9616
      {"below and above, rotational", both_columns(), 1, 25.632},
      // 468.6 + 1640.1 / 3.0 = 468.6 + 546.7
      {"below and above, axial", both_columns(), 2, 1015.3},
      {"no column", Lagersatz{}, 1, 0.0},
      {"column below by a section", with_section(column_below(3.5f, 1), false), 2, -1.0},
      {"column above by a section", with_section(column_below(3.5f, 1), true), 1, -1.0},
      {"unknown mode", column_below(3.5f, 1), 3, -1.0},
      // a file may bring what the column window refuses: no division
      {"length 0", column_below(0.0f, 1), 1, -1.0},
      {"negative length", column_below(-3.5f, 1), 2, -1.0},
      {"modulus 0", with_modulus(column_below(3.5f, 1), 0.0f), 2, -1.0},
      {"above of length 0", with_length_above(both_columns(), 0.0f), 1, -1.0},
  };
  for (const Case& c : cases) {
    // float arithmetic of the stored record: 1e-5 relative
    EXPECT_NEAR(St_m4a(c.mode, c.columns), c.expected, 1e-5 * (1.0 + c.expected)) << c.what;
  }
}

// An absent column's values do not count, even when its words are filled.
TEST(ColumnSprings, AbsentColumnIgnored) {
  Lagersatz c = column_below(3.5f, 1);
  c.length_above = 1.0f;
  c.E_above = E;
  c.I_above = I;
  c.area_above = A;
  c.section_above = 3;
  EXPECT_NEAR(St_m4a(1, c), 13.6704, 1e-4);
}

}  // namespace

// The hole tests: a hole inside its plate of a rolled profile, and the
// overlap of two holes of a plate (tolerance 0.00001 m).
#include <gtest/gtest.h>

#include "incl/profil.h"
#include "section/plate_holes.h"
#include "section/rolled_section.h"

namespace {

// Each row gives two holes as centre and diameter, so a hole covers e - d/2 to e + d/2. The
// partial and enclosing rows also come with the holes swapped, because the answer must not depend
// on which hole is passed first.
TEST(Lochdeck, IntervalsOverlapByMoreThanTheTolerance) {
  struct Case {
    const char* name;
    float e1, d1, e2, d2;
    bool overlap;
  };
  // The last and the next to last row bracket the tolerance. With the second centre at 0.019995
  // its hole starts at 0.009995, 0.000005 before the first one ends at 0.01, which still counts as
  // contact; at 0.0199 it starts at 0.0099 and the 0.0001 overlap is reported.
  const Case cases[] = {
      {"same centre, different diameters", 0.02f, 0.01f, 0.02f, 0.03f, true},
      {"end to end: [-0.01, 0.01] and [0.01, 0.03]", 0.0f, 0.02f, 0.02f, 0.02f, false},
      {"partly: [-0.01, 0.01] and [0.005, 0.025]", 0.0f, 0.02f, 0.015f, 0.02f, true},
      {"partly from below", 0.015f, 0.02f, 0.0f, 0.02f, true},
      {"hole 2 encloses hole 1 with another centre", 0.0f, 0.01f, 0.001f, 0.03f, true},
      {"hole 1 encloses hole 2 with another centre", 0.001f, 0.03f, 0.0f, 0.01f, true},
      {"apart", 0.0f, 0.02f, 0.05f, 0.02f, false},
      {"overlap 0.000005, within the tolerance", 0.0f, 0.02f, 0.019995f, 0.02f, false},
      {"overlap 0.0001", 0.0f, 0.02f, 0.0199f, 0.02f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(section::Lochdeck(c.e1, c.d1, c.e2, c.d2), c.overlap);
  }
}

// Holes in different plates of a profile lie on different axes: a flange
// position and a web position are not comparable, so they never overlap.
TEST(Psk_wuelo, OnlyHolesOfTheSamePlateOverlap) {
  struct Case {
    const char* name;
    int side1;
    float p1, d1;
    int side2;
    float p2, d2;
    int result;
  };
  // The first row would overlap on numbers alone, 0.039 to 0.061 against 0.049 to 0.071, so only
  // the differing sides 1 and 3 make it 0. In the last row both holes meet at 0.06, and contact is
  // no overlap.
  const Case cases[] = {
      {"staggered holes in the two flanges", 1, 0.05f, 0.022f, 3, 0.06f, 0.022f, 0},
      {"same position, different sides", 1, 0.05f, 0.022f, 2, 0.05f, 0.022f, 0},
      {"same plate, same position", 2, 0.05f, 0.022f, 2, 0.05f, 0.013f, 1},
      {"same plate, overlapping ranges", 1, 0.05f, 0.022f, 1, 0.06f, 0.022f, 1},
      {"same plate, one encloses the other", 1, 0.05f, 0.01f, 1, 0.052f, 0.03f, 1},
      {"same plate, touching", 1, 0.05f, 0.02f, 1, 0.07f, 0.02f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(section::Psk_wuelo(c.side1, c.p1, c.d1, c.side2, c.p2, c.d2), c.result);
  }
}

// Bounds of the plates by shape kind, A = value 13 (width), B = value 14
// (height) of the profile in the buffer.
TEST(Psk_wtlo, HoleInsideItsPlateOfTheProfile) {
  // The result is 1 when the hole breaks the bounds of its plate and 0 when it is accepted.
  struct Case {
    const char* name;
    int kind, side;
    float position, diameter;
    int result;
  };
  const float A = 0.1f, B = 0.2f;
  const Case cases[] = {
      {"channel flange from the web back: 0.095 + 0.005 reaches the tip", 2, 1, 0.095f, 0.01f, 1},
      {"channel flange: 0.09 + 0.005 < 0.1", 2, 1, 0.09f, 0.01f, 0},
      {"channel flange below 0", 2, 3, 0.004f, 0.01f, 1},
      {"I web: 0.094 + 0.005 < B/2", 1, 2, 0.094f, 0.01f, 0},
      {"I web: 0.095 + 0.005 reaches B/2", 1, 2, 0.095f, 0.01f, 1},
      {"I web: 0.096 + 0.005 > B/2", 1, 2, 0.096f, 0.01f, 1},
      {"I flange: -0.046 - 0.005 < -A/2", 1, 1, -0.046f, 0.01f, 1},
      {"I, side 4 counts as a flange", 1, 4, 0.04f, 0.01f, 0},
      {"angle, vertical leg up to B", 3, 2, 0.18f, 0.02f, 0},
      {"angle, horizontal leg up to A", 3, 1, 0.095f, 0.02f, 1},
      {"CHS: no test", 4, 1, 5.0f, 0.03f, 0},
      {"RHS side wall", 5, 2, -0.09f, 0.01f, 0},
      {"T flange centred", 6, 1, -0.046f, 0.01f, 1},
      {"T web from the flange: below 0", 6, 3, 0.0f, 0.01f, 1},
      {"T, side 3 counts as the web", 6, 3, 0.15f, 0.01f, 0},
      {"Z flange from the web", 7, 1, 0.006f, 0.01f, 0},
      {"Z flange: the hole reaches the web face 0", 7, 1, 0.005f, 0.01f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Psk_wtlo takes no profile argument and reads kind and dimensions from this global buffer, so
    // it is cleared and filled before each call to keep rows independent.
    profil_com = Profilsatz{};
    profil_com.codes[2] = static_cast<std::int16_t>(c.kind);
    // Profile values are numbered from 1 in the comments, so value 13 sits at index 12.
    profil_com.values[12] = A;
    profil_com.values[13] = B;
    EXPECT_EQ(section::Psk_wtlo(c.side, c.position, c.diameter), c.result);
  }
}

}  // namespace

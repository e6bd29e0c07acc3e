// The extra segment lists: fitting the groups to the fields, moving the
// end of a group, and the positions and signs of the groups.
#include "beam/input/extra_segments.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "beam/input/defaults.h"

namespace {

using namespace beam;

int& istr(Strein& s, int k) { return s.Istr[static_cast<std::size_t>(k - 1)]; }
Zusatzsatz& z_group(Strein& s, int q) { return s.Zusatz[static_cast<std::size_t>(q - 1)][1]; }

// Z fields of the given lengths (m), no groups yet.
Strein fields(std::vector<float> lengths) {
  Strein s{};
  set_new_position_words(s);
  for (std::size_t i = 0; i < lengths.size(); ++i) s.Feld[i].length = lengths[i];
  istr(s, 49) = static_cast<int>(lengths.size());
  s.Richtung = 3;
  return s;
}

// The (first, last) fields of the Z groups.
std::vector<std::pair<int, int>> ranges(Strein& s) {
  std::vector<std::pair<int, int>> r;
  for (int q = 1; q <= istr(s, 44); ++q) r.emplace_back(z_group(s, q).first_field, z_group(s, q).last_field);
  return r;
}

TEST(ExtraSegments, NeverEditedListGetsOneGroupPerField) {
  Strein s = fields({3.0f, 6.0f, 1.5f});
  Zusanp(s);
  ASSERT_EQ(istr(s, 44), 3);
  EXPECT_EQ(ranges(s), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
  // f = L / 300; start and end from the field lengths; signs alternate.
  EXPECT_FLOAT_EQ(z_group(s, 2).value, 0.02f);
  EXPECT_FLOAT_EQ(z_group(s, 2).start, 3.0f);
  EXPECT_FLOAT_EQ(z_group(s, 2).end, 9.0f);
  EXPECT_FLOAT_EQ(z_group(s, 3).length, 1.5f);
  EXPECT_EQ(z_group(s, 1).sign, 1);
  EXPECT_EQ(z_group(s, 2).sign, -1);
  EXPECT_EQ(z_group(s, 3).sign, 1);
  EXPECT_EQ(istr(s, 43), 0);  // no Y segments, no Y groups
}

TEST(ExtraSegments, AddedAndRemovedFields) {
  Strein s = fields({3.0f, 6.0f, 1.5f});
  Zusanp(s);
  ASSERT_TRUE(Zusend(s, 1, 1, 3));  // one group over all fields
  istr(s, 49) = 5;
  s.Feld[3].length = s.Feld[4].length = 2.0f;
  Zusanp(s);
  EXPECT_EQ(ranges(s), (std::vector<std::pair<int, int>>{{1, 3}, {4, 4}, {5, 5}}));
  EXPECT_FLOAT_EQ(z_group(s, 2).value, 0.0f);
  ASSERT_TRUE(Zusend(s, 2, 4, 5));
  istr(s, 49) = 2;
  Zusanp(s);
  EXPECT_EQ(ranges(s), (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_FLOAT_EQ(z_group(s, 1).end, 9.0f);
  // No fields left: no group either.
  istr(s, 49) = 0;
  Zusanp(s);
  EXPECT_EQ(istr(s, 44), 0);
}

TEST(ExtraSegments, MovingTheEndOfAGroup) {
  struct Case {
    const char* what;
    int q, a, b;
    bool changed;
    std::vector<std::pair<int, int>> groups;
    std::vector<float> values;  // f of the groups after the move, m
  };
  // Start: five fields in the groups 1-1, 2-3, 4-4, 5-5 with f = 1, 2, 3, 4.
  const Case cases[] = {
      {"to the last field", 1, 1, 5, true, {{1, 5}}, {1}},
      {"into a group", 1, 1, 2, true, {{1, 2}, {3, 3}, {4, 4}, {5, 5}}, {1, 2, 3, 4}},
      {"over several groups", 1, 1, 4, true, {{1, 4}, {5, 5}}, {1, 4}},
      {"shrinking", 2, 3, 2, true, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {1, 2, 3, 3, 4}},
      {"unchanged", 2, 3, 3, false, {{1, 1}, {2, 3}, {4, 4}, {5, 5}}, {1, 2, 3, 4}},
      {"before the first field", 2, 3, 1, false, {{1, 1}, {2, 3}, {4, 4}, {5, 5}}, {1, 2, 3, 4}},
      {"beyond the field count", 3, 4, 6, false, {{1, 1}, {2, 3}, {4, 4}, {5, 5}}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Strein s = fields({1, 1, 1, 1, 1});
    const std::pair<int, int> start[] = {{1, 1}, {2, 3}, {4, 4}, {5, 5}};
    for (int q = 1; q <= 4; ++q) {
      z_group(s, q).first_field = start[q - 1].first;
      z_group(s, q).last_field = start[q - 1].second;
      z_group(s, q).value = static_cast<float>(q);
    }
    istr(s, 44) = 4;
    EXPECT_EQ(Zusend(s, c.q, c.a, c.b), c.changed) << c.what;
    EXPECT_EQ(ranges(s), c.groups) << c.what;
    for (std::size_t q = 0; q < c.values.size(); ++q)
      EXPECT_FLOAT_EQ(z_group(s, static_cast<int>(q + 1)).value, c.values[q]) << c.what << " group " << q + 1;
  }
}

}  // namespace

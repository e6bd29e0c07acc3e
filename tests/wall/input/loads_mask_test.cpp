// The loads mask of kuvi1: the strip's length along the terrain and its
// start off a vertical terrain step against hand calculations; and the two
// pages on the mask screen: a new position, the length shown, a strip that
// ends before it starts, deleting the only row, PgUp between the pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/wall/input/input_fixture.h"
#include "wall/input/loads_mask.h"

namespace {

using input_test::down;
using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::page_down;
using input_test::page_up;
using input_test::row_of;
using input_test::typed;

// A terrain of the given points (boundary line 0).
Kuvicm terrain(const std::vector<std::pair<float, float>>& points) {
  Kuvicm m = input_test::wall_118();
  m.Nlp(0) = static_cast<int>(points.size());
  for (int k = 1; k <= m.Nlp(0); ++k)
    m.Xl(0, k) = points[static_cast<std::size_t>(k - 1)].first,
            m.Yl(0, k) = points[static_cast<std::size_t>(k - 1)].second;
  return m;
}

// Lengths by Pythagoras from the terrain's heights at the strip's ends.
TEST(StripLoads, LengthAlongTheTerrain) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> terrain;
    float start, end, length;
  } cases[] = {
      {"one rising edge: a 3-4-5 triangle", {{0, 0}, {4, 3}, {10, 3}}, 0, 4, 5.0f},
      {"flat", {{0, 0}, {4, 3}, {10, 3}}, 4, 10, 6.0f},
      {"over the bend: heights 1.5 and 3", {{0, 0}, {4, 3}, {10, 3}}, 2, 7, std::sqrt(25.0f + 2.25f)},
      {"end at a vertical step: the later edge's height 2",
       {{0, 0}, {4, 0}, {4, 2}, {10, 2}},
       0,
       4,
       std::sqrt(16.0f + 4.0f)},
      {"end equal to start", {{0, 0}, {4, 3}}, 2, 2, 0.0f},
  };
  for (const Case& c : cases) {
    Kuvicm m = terrain(c.terrain);
    m.Lbx(1, 1) = c.start, m.Lbx(2, 1) = c.end;
    float y1 = -1, y2 = -1;
    EXPECT_NEAR(wall::strip_length(m, 1, y1, y2), c.length, 1e-5f) << c.name;
  }
}

TEST(StripLoads, StartAtAVerticalTerrainStepMovesRight) {
  struct Case {
    const char* name;
    float step_x2;  // the second point of the step (the first at x = 4)
    float start;
    float moved;
  } cases[] = {
      {"a vertical step at 4", 4.0f, 4.0f, 4.001f},
      {"a step within 0.002", 4.0015f, 4.0f, 4.001f},
      {"an edge 0.003 wide is no step", 4.003f, 4.0f, 4.0f},
      {"a start beside the step", 4.0f, 3.5f, 3.5f},
  };
  for (const Case& c : cases) {
    Kuvicm m = terrain({{0, 0}, {4, 0}, {c.step_x2, 2}, {10, 2}});
    m.Lbx(1, 1) = c.start;
    wall::off_terrain_step(m, 1);
    EXPECT_FLOAT_EQ(m.Lbx(1, 1), c.moved) << c.name;
  }
}

// Screen rows: the switches (engine row 10), page A's first row (header in
// row 15), page B's (header in rows 15 and 16).
constexpr int switch_row = 8;
constexpr int first_row_a = 18, first_row_b = 19;

class Loads : public InputScreen {
 protected:
  void run(const Kuvicm& m, bool first_visit) { run_mask(wall::Lasten, m, first_visit); }
  // The last screen that showed page B's title.
  std::string last_page_b() const {
    for (auto it = reads.rbegin(); it != reads.rend(); ++it)
      if (it->find("STREIFENLASTEN") != std::string::npos) return *it;
    return "";
  }
};

// A new position: both switches N with the rows inactive (Enter on page
// A's switch reaches the end button); row 1 of table A at the terrain's
// first x with load 0 and mark 2, row 1 of table B from the first x to the
// first x.
TEST_F(Loads, NewPositionShowsBothSwitchesOff) {
  keys({enter(), enter(), esc()});  // page A: the switch, the end button; page B: Esc
  run(terrain({{5, 11}, {20, 11}, {23, 15}, {50, 15}}), true);
  EXPECT_EQ(kuviex.Mret, 3);
  EXPECT_EQ(kuvicm.Opt(3), 2);
  EXPECT_EQ(kuvicm.Opt(4), 2);
  EXPECT_EQ(kuvicm.Laa(1), 5.0f);
  EXPECT_EQ(kuvicm.Lab(1), 0.0f);
  EXPECT_EQ(kuvicm.Lak(1), 2);
  EXPECT_EQ(kuvicm.Lbx(1, 1), 5.0f);
  EXPECT_EQ(kuvicm.Lbx(2, 1), 5.0f);
  EXPECT_EQ(kuvicm.Lbq(1), 0.0f);
  EXPECT_EQ(kuvicm.Lbk(1), 2);
  ASSERT_FALSE(reads.empty());
  const std::string& a = reads.front();
  EXPECT_EQ(row_of(a, switch_row).substr(30, 3), "A N") << a;
  // x and P "(F8.2)" from columns 15 and 43, the mark from 63.
  EXPECT_EQ(row_of(a, first_row_a).substr(14, 8), "    5.00") << a;
  EXPECT_EQ(row_of(a, first_row_a).substr(62, 1), "2") << a;
  const std::string b = last_page_b();
  EXPECT_EQ(row_of(b, switch_row).substr(30, 3), "A N") << b;
  // Start and end from columns 5 and 14, the length from 28.
  EXPECT_EQ(row_of(b, first_row_b).substr(4, 17), "    5.00     5.00") << b;
  EXPECT_EQ(row_of(b, first_row_b).substr(27, 8), "     .00") << b;
}

// Page B of a stored strip: the end typed; the length shown follows it,
// an end left of the start is refused with 101 and 102 three times.
TEST_F(Loads, StripEndAndItsLength) {
  struct Case {
    const char* name;
    const char* end;
    int entries;
    int messages;
    const char* length;  // shown in row 1 from column 28
  } cases[] = {
      {"the 3-4-5 strip", "4", 1, 0, "    5.00"},
      {"end equal to start", "0", 1, 0, "     .00"},
      {"end left of start", "0", 4, 3, "    2.50"},  // start 2: dx 2, heights 1.5 and 0
  };
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = terrain({{0, 0}, {4, 3}, {10, 3}});
    m.Opt(4) = 1;
    m.Nlb = 1;
    m.Lbx(1, 1) = std::string(c.name) == "end left of start" ? 2.0f : 0.0f;
    m.Lbx(2, 1) = 10, m.Lbq(1) = 10, m.Lbk(1) = 2;
    keys({page_down(), enter()});  // page A finished
    keys({down(), down()});        // page B: the switch, the start
    for (int k = 0; k < c.entries; ++k) {
      keys(typed(c.end));
      keys({enter()});
    }
    keys({esc()});
    run(m, false);
    EXPECT_EQ(kuvicm.Lbx(2, 1), std::stof(c.end)) << c.name;
    EXPECT_EQ(times_shown(wall::strip_reversed_first), c.messages) << c.name;
    EXPECT_EQ(times_shown(wall::strip_reversed_last), c.messages) << c.name;
    const std::string b = last_page_b();
    EXPECT_EQ(row_of(b, first_row_b).substr(27, 8), c.length) << c.name << "\n" << b;
  }
}

// " LOE " on the only row of table A: a row of zeros, the mark too.
TEST_F(Loads, DeletingTheOnlyRowLeavesZeros) {
  Kuvicm m = terrain({{0, 11}, {50, 15}});
  m.Opt(3) = 1;
  m.Nla = 1;
  m.Laa(1) = 30, m.Lab(1) = 20, m.Lak(1) = 1;
  // Table A from column 5 (labels from 7, less 2): " LOE " from 13 in
  // row 15 + 5 + 3.
  keys({down(), fixture::click(14, 23), esc()});
  run(m, false);
  EXPECT_EQ(kuvicm.Laa(1), 0.0f);
  EXPECT_EQ(kuvicm.Lab(1), 0.0f);
  EXPECT_EQ(kuvicm.Lak(1), 0);
}

// PgUp on page B goes back to page A, PgUp on page A leaves the mask (the
// pages' first-visit words become 0).
TEST_F(Loads, PageUpGoesBackAPage) {
  keys({page_down(), enter()});  // page A finished
  keys({page_up()});             // page B: back to A
  keys({page_up()});             // page A: the mask left
  run(terrain({{0, 11}, {50, 15}}), true);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_EQ(kuviex.Mstat[11], 0);
  EXPECT_EQ(kuviex.Mstat[12], 0);
  int pages_a = 0;
  for (const std::string& s : reads) pages_a += s.find("LINIENLASTEN") != std::string::npos ? 1 : 0;
  EXPECT_GE(pages_a, 2);
  EXPECT_TRUE(script.empty());
}

}  // namespace

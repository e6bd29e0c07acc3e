// The anchors mask of kuvi1 on the mask screen: the first row of a new
// position, the heads inside the wall's box, the varied anchor's force and
// its length field, deleting the only anchor, the switch that draws the page
// anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wall/input/input_fixture.h"
#include "wall/input/anchors_mask.h"

namespace {

using input_test::down;
using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::row_of;
using input_test::typed;

constexpr int switch_row = 8;           // engine row 10
constexpr int first_table_row = 19;     // header in rows 15 and 16
constexpr int button_row = 16 + 4 + 3;  // 25 - 16 - 5 = 4 rows shown

// The wall of demo 1.18 (x 20..23, y 10..15), or one moved by dx, under a
// flat terrain.
Kuvicm wall_118(float dx = 0) {
  Kuvicm m = input_test::wall_118(dx);
  m.Nlp(0) = 2;
  m.Xl(0, 1) = 0, m.Yl(0, 1) = 15, m.Xl(0, 2) = 50, m.Yl(0, 2) = 15;
  return m;
}

// One anchor at (23, 13), H -50, V 10, length 8, varied.
Kuvicm one_anchor(float dx = 0) {
  Kuvicm m = wall_118(dx);
  m.Opt(8) = 1;
  m.Nank = 1;
  m.Ank1(1) = 23 + dx, m.Ank2(1) = 13, m.Ank3(1, 1) = -50, m.Ank3(2, 1) = 10, m.Ank5(1) = 8, m.Ankint(1) = 1;
  return m;
}

class Anchors : public InputScreen {
 protected:
  void run(const Kuvicm& m, bool first_visit) { run_mask(wall::Ankerl, m, first_visit); }
};

TEST_F(Anchors, NewPositionPresetsRowOneAtTheLowerLeftCornerOfTheWall) {
  keys({esc()});
  run(wall_118(), true);
  EXPECT_EQ(kuvicm.Opt(8), 2);
  EXPECT_EQ(kuvicm.Ank1(1), 20.0f);
  EXPECT_EQ(kuvicm.Ank2(1), 10.0f);
  EXPECT_EQ(kuvicm.Ank3(1, 1), 0.0f);
  EXPECT_EQ(kuvicm.Ank3(2, 1), 0.0f);
  EXPECT_EQ(kuvicm.Ank5(1), 1.0f);
  EXPECT_EQ(kuvicm.Ankint(1), 1);
  ASSERT_FALSE(reads.empty());
  const std::string& s = reads.front();
  EXPECT_EQ(row_of(s, switch_row).substr(30, 3), "A N") << s;
  // x, y, H, V "(F8.2)" from columns 7, 18, 32, 46; the choice from 60; the
  // length from 66.
  const std::string r = row_of(s, first_table_row);
  EXPECT_EQ(r.substr(6, 8), "   20.00") << s;
  EXPECT_EQ(r.substr(17, 8), "   10.00") << s;
  EXPECT_EQ(r.substr(31, 8), "     .00") << s;
  EXPECT_EQ(r.substr(59, 1), "1") << s;
  EXPECT_EQ(r.substr(65, 8), "    1.00") << s;
}

// The anchor's head inside the wall's box: x 20..23 and y 10..15, x up to 0
// at least; a refused value is told three times, the fourth one stands.
TEST_F(Anchors, HeadsStayInsideTheWallsBox) {
  struct Case {
    const char* name;
    float dx;           // the wall moved by dx
    int downs;          // Down from the switch: 1 to x, 2 to y
    const char* typed;  // typed four times
    int message;        // 0: accepted at once
  } cases[] = {
      {"right of the rightmost point", 0, 1, "24", 3},
      {"left of the leftmost point", 0, 1, "19", 2},
      {"above the highest point", 0, 2, "16", 3},
      {"below the lowest point", 0, 2, "9", 2},
      {"on the box", 0, 1, "20", 0},
      {"wall left of 0: x = 0", -30, 1, "0", 0},
      {"wall left of 0: right of 0", -30, 1, "0.5", 3},
  };
  for (const Case& c : cases) {
    next_case();
    keys({down()});
    for (int k = 1; k < c.downs; ++k) keys({down()});
    for (int k = 0; k < (c.message == 0 ? 1 : 4); ++k) {
      keys(typed(c.typed));
      keys({enter()});
    }
    keys({esc()});
    run(one_anchor(c.dx), false);
    const float value = c.downs == 1 ? kuvicm.Ank1(1) : kuvicm.Ank2(1);
    EXPECT_EQ(value, std::stof(c.typed)) << c.name;
    EXPECT_EQ(times_shown(2), c.message == 2 ? 3 : 0) << c.name;
    EXPECT_EQ(times_shown(3), c.message == 3 ? 3 : 0) << c.name;
  }
}

// The varied anchor (1) needs a negative H, checked when the choice is
// left; a fixed one (2) takes any H and skips the length: Enter after the
// choice reaches the end button.
TEST_F(Anchors, AVariedAnchorNeedsANegativeHorizontalForce) {
  struct Case {
    const char* name;
    float h;
    const char* choice;
    bool refused;
  } cases[] = {
      {"varied, H 0", 0, "1", true},
      {"varied, H 5", 5, "1", true},
      {"varied, H -10", -10, "1", false},
      {"fixed, H 5", 5, "2", false},
  };
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = one_anchor();
    m.Ank3(1, 1) = c.h;
    for (int k = 0; k < 5; ++k) keys({down()});  // switch, x, y, H, V
    keys(typed(c.choice));
    keys({enter()});
    if (c.refused) {
      keys({esc()});
    } else if (std::string(c.choice) == "1") {
      keys({enter(), enter()});  // the length, the end button
    } else {
      keys({enter()});  // the end button
    }
    run(m, false);
    EXPECT_EQ(shown(wall::varied_anchor_text), c.refused) << c.name;
    EXPECT_EQ(kuviex.Mret, c.refused ? 3 : 0) << c.name;
    EXPECT_EQ(kuvicm.Ankint(1), std::stoi(c.choice)) << c.name;
    EXPECT_EQ(kuvicm.Ank5(1), 8.0f) << c.name;
  }
}

// " LOE " on the only anchor: one row of zeros, Ankint 0 as well.
TEST_F(Anchors, DeletingTheOnlyAnchorLeavesARowOfZeros) {
  // The table from column 5 (the labels from 7, less 2): " LOE " from 13.
  keys({down(), fixture::click(14, button_row), esc()});
  run(one_anchor(), false);
  EXPECT_EQ(kuvicm.Ank1(1), 0.0f);
  EXPECT_EQ(kuvicm.Ank2(1), 0.0f);
  EXPECT_EQ(kuvicm.Ank3(1, 1), 0.0f);
  EXPECT_EQ(kuvicm.Ank3(2, 1), 0.0f);
  EXPECT_EQ(kuvicm.Ank5(1), 0.0f);
  EXPECT_EQ(kuvicm.Ankint(1), 0);
}

// The switch turned off draws the page anew; the anchors stay in the model
// and the end finishes with the count kept.
TEST_F(Anchors, TheSwitchKeepsTheAnchors) {
  keys(typed("N"));
  keys({enter(), enter(), enter()});  // the switch, again on the new page, the end button
  run(one_anchor(), false);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_EQ(kuvicm.Opt(8), 2);
  EXPECT_EQ(kuvicm.Nank, 1);
  EXPECT_EQ(kuvicm.Ank1(1), 23.0f);
  EXPECT_EQ(kuvicm.Ank5(1), 8.0f);
  // The page was drawn twice: the switch shows N on the second.
  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(row_of(reads[1], switch_row).substr(30, 3), "A N") << reads[1];
}

}  // namespace

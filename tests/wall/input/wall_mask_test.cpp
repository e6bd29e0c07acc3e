// The wall polygon mask of kuvi1: insertion and deletion with the base
// points and design sections that follow them, the base that follows the
// lowest point, the checks on leaving; and the mask on the screen with a new
// position, typed points, the buttons and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/wall/input/input_fixture.h"
#include "wall/input/wall_mask.h"

namespace {

using input_test::down;
using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::row_of;
using input_test::typed;

// A polygon of the given points.
Kuvicm wall_of(const std::vector<std::pair<float, float>>& points, int heel, int toe, float friction = 30.0f) {
  Kuvicm m;
  m.Wandw1 = 24.0f;
  m.Wandw2 = friction;
  m.Nwp = static_cast<int>(points.size());
  m.Iwp1 = heel;
  m.Iwp2 = toe;
  for (int i = 1; i <= m.Nwp; ++i) {
    m.Xw(i) = points[static_cast<std::size_t>(i - 1)].first;
    m.Yw(i) = points[static_cast<std::size_t>(i - 1)].second;
    m.Iwpart(i) = 1;
  }
  return m;
}

// Demo wall 1.18: a block 3 x 5 m, heel at point 2, toe at point 3.
Kuvicm demo_118() { return wall_of({{23, 15}, {23, 10}, {20, 10}, {20, 15}}, 2, 3); }

// A wall of five points whose base runs from point 3 to point 4.
Kuvicm five_points() { return wall_of({{23, 15}, {23, 12}, {23, 10}, {20, 10}, {20, 15}}, 3, 4); }

TEST(WallPolygon, InsertionBeforePointThreeMovesBaseAndDesignPoints) {
  Kuvicm m = five_points();
  m.Ibem = 2;
  m.Nbs = 2;
  m.Bsi(1) = 2, m.Bsj(1) = 3, m.Bsi(2) = 3, m.Bsj(2) = 5;
  m.Nbt = 1;
  m.Bti(1) = 4, m.Btj(1) = 1;
  int rows = 5;
  const wall::PointChange c = wall::insert_point(m, 3, rows);
  EXPECT_TRUE(c.done);
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(m.Nwp, 6);
  EXPECT_EQ(m.Iwp1, 4);
  EXPECT_EQ(m.Iwp2, 5);
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 4);
  EXPECT_EQ(m.Bsi(2), 4);
  EXPECT_EQ(m.Bsj(2), 6);
  EXPECT_EQ(m.Bti(1), 5);
  EXPECT_EQ(m.Btj(1), 1);
  // The new point repeats point 2 (no offset: it is typed); the old point 3
  // is point 4 now.
  EXPECT_EQ(m.Xw(3), 23.0f);
  EXPECT_EQ(m.Yw(3), 12.0f);
  EXPECT_EQ(m.Yw(4), 10.0f);
  EXPECT_EQ(m.Xw(6), 20.0f);
  EXPECT_EQ(m.Yw(6), 15.0f);
  // Without a design code the sections' numbers stay.
  Kuvicm n = five_points();
  n.Ibem = 1;
  n.Nbs = 1;
  n.Bsi(1) = 3;
  rows = 5;
  wall::insert_point(n, 3, rows);
  EXPECT_EQ(n.Bsi(1), 3);
}

TEST(WallPolygon, FortyPointsTakeNoInsertion) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 40; ++i) points.emplace_back(static_cast<float>(i % 2), static_cast<float>(i));
  Kuvicm m = wall_of(points, 2, 3);
  const Kuvicm before = m;
  int rows = 40;
  EXPECT_FALSE(wall::insert_point(m, 3, rows).done);
  EXPECT_EQ(rows, 40);
  EXPECT_EQ(m, before);
}

TEST(WallPolygon, DeletionReportsBasePointsAndDesignSections) {
  struct Case {
    const char* name;
    int row;
    bool base_lost, section_lost;
    int heel, toe, section_i, section_j;
  } cases[] = {
      // Sections from point 3 to 5; base 3..4.
      {"the toe", 4, true, false, 3, 4, 3, 4},
      {"the heel", 3, true, true, 3, 3, 0, 4},
      {"a point above the base", 2, false, false, 2, 3, 2, 4},
      {"the last point", 5, false, true, 3, 4, 3, 0},
  };
  for (const Case& c : cases) {
    Kuvicm m = five_points();
    m.Ibem = 3;
    m.Nbs = 1;
    m.Bsi(1) = 3, m.Bsj(1) = 5;
    int rows = 5;
    const wall::PointChange change = wall::delete_point(m, c.row, rows);
    EXPECT_TRUE(change.done) << c.name;
    EXPECT_EQ(change.base_point_lost, c.base_lost) << c.name;
    EXPECT_EQ(change.design_section_lost, c.section_lost) << c.name;
    EXPECT_EQ(m.Nwp, 4) << c.name;
    EXPECT_EQ(rows, 4) << c.name;
    EXPECT_EQ(m.Iwp1, c.heel) << c.name;
    EXPECT_EQ(m.Iwp2, c.toe) << c.name;
    EXPECT_EQ(m.Bsi(1), c.section_i) << c.name;
    EXPECT_EQ(m.Bsj(1), c.section_j) << c.name;
    EXPECT_EQ(m.Xw(5), 0.0f) << c.name;
  }
  Kuvicm one = wall_of({{1, 1}}, 1, 1);
  int rows = 1;
  EXPECT_FALSE(wall::delete_point(one, 1, rows).done);
}

TEST(WallPolygon, BaseFollowsTheLowestPointFromPointTwoOn) {
  struct Case {
    const char* name;
    Kuvicm m;
    int count, heel, toe;
  } cases[] = {
      {"demo wall 1.18", wall_of({{23, 15}, {23, 10}, {20, 10}, {20, 15}}, 0, 0), 4, 2, 3},
      {"five points", wall_of({{23, 15}, {23, 12}, {23, 10}, {20, 10}, {20, 15}}, 0, 0), 5, 3, 4},
      {"while entering, up to the current row", wall_of({{23, 15}, {23, 12}, {23, 10}}, 0, 0), 2, 2, 3},
      // Point 1 as the lowest point sets nothing.
      {"point 1 lowest", wall_of({{0, 0}, {5, 3}, {1, 4}}, 7, 8), 3, 7, 8},
  };
  for (Case& c : cases) {
    wall::follow_lowest_point(c.m, c.count);
    EXPECT_EQ(c.m.Iwp1, c.heel) << c.name;
    EXPECT_EQ(c.m.Iwp2, c.toe) << c.name;
  }
}

// The base from (3, 0) to (0, h): inclination atan(h / 3).
TEST(WallPolygon, BaseCheck) {
  struct Case {
    const char* name;
    float toe_y;
    int heel, toe;
    float friction;
    bool valid;
  } cases[] = {
      {"level", 0.0f, 2, 3, 30.0f, true},           {"20.0 degrees, 3 tan 20 = 1.0919", 1.0919f, 2, 3, 30.0f, true},
      {"45 degrees", 3.0f, 2, 3, 30.0f, false},     {"45 degrees, friction 45.1", 3.0f, 2, 3, 45.1f, true},
      {"heel after toe", 0.0f, 3, 2, 30.0f, false},
  };
  for (const Case& c : cases) {
    const Kuvicm m = wall_of({{3, 5}, {3, 0}, {0, c.toe_y}, {0, 5}}, c.heel, c.toe, c.friction);
    EXPECT_EQ(wall::base_valid(m), c.valid) << c.name;
  }
  // The heel must lie right of the toe.
  EXPECT_FALSE(wall::base_valid(wall_of({{0, 5}, {0, 0}, {3, 0}, {3, 5}}, 2, 3)));
  EXPECT_EQ(wall::coinciding_point(demo_118(), 4), 0);
  EXPECT_EQ(wall::coinciding_point(wall_of({{1, 1}, {2, 2}, {2, 2}, {3, 1}}, 2, 3), 4), 2);
}

class WallMask : public InputScreen {
 protected:
  // Runs the mask on the model; the screen at its first wait.
  void run(const Kuvicm& m, bool new_position = false) {
    kuvicm = m;
    kuviex.Mstat.fill(new_position ? 1 : 0);
    kuviex.menu_mode = new_position ? 3 : 5;
    wall::Stuetz();
  }
  // From field 1 to row `row`'s first editable field of a stored polygon.
  void to_row(int row) {
    for (int k = 0; k < 4; ++k) keys({down()});            // the four fixed fields
    for (int k = 0; k < 4; ++k) keys({down()});            // row 1: x, y, dx, dy
    for (int r = 2; r < row; ++r) keys({down(), down()});  // dx, dy
  }
  // The point as entered: x, y, both offsets as proposed.
  void point(const char* x, const char* y) {
    keys(typed(x));
    keys({enter()});
    keys(typed(y));
    keys({enter(), enter(), enter()});
  }
};

TEST_F(WallMask, NewPositionOffersTheDefaultWall) {
  Kuvicm m;
  wall::Kuvini(m);
  keys({esc()});
  run(m, true);
  ASSERT_FALSE(reads.empty());
  const std::string& s = reads.front();
  // The values at column 27 (Wandw1, Wandw2) and 29 (base points).
  EXPECT_EQ(row_of(s, 5), std::string(15, ' ') + "in kN/m³" + std::string(3, ' ') + " 25.00");
  EXPECT_EQ(row_of(s, 8), std::string(15, ' ') + "in Grad" + std::string(4, ' ') + " 27.00");
  EXPECT_EQ(row_of(s, 10), "   Sohlfuge von Punkt" + std::string(7, ' ') + " 2");
  EXPECT_EQ(row_of(s, 11), std::string(14, ' ') + "bis Punkt" + std::string(5, ' ') + " 3");
  EXPECT_EQ(kuviex.Mret, 3);
}

// Typing the points: the base moves to the lowest point from point 2 on and
// its successor; the rows typed become the polygon.
TEST_F(WallMask, TypedPointsBecomeThePolygonAndTheBaseFollowsThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> points;
    int heel, toe;
  } cases[] = {
      {"demo wall 1.18", {{"23", "15"}, {"23", "10"}, {"20", "10"}, {"20", "15"}}, 2, 3},
      {"five points", {{"23", "15"}, {"23", "12"}, {"23", "10"}, {"20", "10"}, {"20", "15"}}, 3, 4},
  };
  for (const Case& c : cases) {
    script.clear();
    reads_after_script = 0;
    Kuvicm m;
    wall::Kuvini(m);
    keys(typed("24"));
    keys({enter()});
    keys(typed("30"));
    keys({enter(), enter(), enter()});
    for (const auto& [x, y] : c.points) point(x, y);
    keys({input_test::page_down(), enter()});
    run(m, true);
    EXPECT_EQ(kuviex.Mret, 0) << c.name;
    ASSERT_EQ(kuvicm.Nwp, static_cast<int>(c.points.size())) << c.name;
    for (int i = 1; i <= kuvicm.Nwp; ++i) {
      EXPECT_EQ(kuvicm.Xw(i), std::stof(c.points[static_cast<std::size_t>(i - 1)].first)) << c.name << " " << i;
      EXPECT_EQ(kuvicm.Yw(i), std::stof(c.points[static_cast<std::size_t>(i - 1)].second)) << c.name << " " << i;
      EXPECT_EQ(kuvicm.Iwpart(i), 1) << c.name << " " << i;
    }
    EXPECT_EQ(kuvicm.Iwp1, c.heel) << c.name;
    EXPECT_EQ(kuvicm.Iwp2, c.toe) << c.name;
    EXPECT_EQ(kuvicm.Wandw1, 24.0f) << c.name;
    EXPECT_EQ(kuvicm.Wandw2, 30.0f) << c.name;
    EXPECT_EQ(kuviex.Mstat[2], 0) << c.name;
  }
}

// A stored position whose mask was never completed keeps its wall (the
// first visit's defaults fill only what a new position leaves empty).
TEST_F(WallMask, FirstVisitOfAStoredPositionKeepsItsValues) {
  keys({esc()});
  run(demo_118(), true);
  const Kuvicm d = demo_118();
  EXPECT_EQ(kuvicm.Wandw1, d.Wandw1);
  EXPECT_EQ(kuvicm.Wandw2, d.Wandw2);
  EXPECT_EQ(kuvicm.Iwp1, d.Iwp1);
  EXPECT_EQ(kuvicm.Iwp2, d.Iwp2);
  EXPECT_EQ(kuvicm.Nwp, d.Nwp);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(kuvicm.Xw(i), d.Xw(i));
    EXPECT_EQ(kuvicm.Yw(i), d.Yw(i));
  }
}

// " EINFG " clicked: the walk from the field to the row's end finds the
// button; the point goes in before row 1 and the base points move.
TEST_F(WallMask, InsertButtonInsertsBeforeTheCurrentRow) {
  keys({fixture::click(5, 23), esc()});
  run(demo_118());
  EXPECT_EQ(kuvicm.Nwp, 5);
  EXPECT_EQ(kuvicm.Iwp1, 3);
  EXPECT_EQ(kuvicm.Iwp2, 4);
  EXPECT_EQ(kuvicm.Yw(2), 15.0f);
  EXPECT_EQ(kuvicm.Yw(3), 10.0f);
}

TEST_F(WallMask, InsertButtonWithFortyPointsAddsNothing) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 40; ++i) points.emplace_back(static_cast<float>(i % 2), static_cast<float>(i));
  const Kuvicm m = wall_of(points, 2, 3);
  keys({fixture::click(5, 23), esc()});
  run(m);
  EXPECT_EQ(kuvicm.Nwp, 40);
  EXPECT_EQ(kuvicm.Yw(40), 39.0f);
}

// " LOE " on the toe of 1.18 reports it (904, 905).
TEST_F(WallMask, DeletingTheToeReportsIt) {
  to_row(3);
  keys({fixture::click(11, 23), esc()});
  run(demo_118());
  EXPECT_EQ(kuvicm.Nwp, 3);
  EXPECT_TRUE(shown(904));
  EXPECT_TRUE(shown(905));
  EXPECT_EQ(kuvicm.Iwp2, 3);
  EXPECT_EQ(kuvicm.Xw(3), 20.0f);
  EXPECT_EQ(kuvicm.Yw(3), 15.0f);
}

// A base steeper than the friction angle (atan(2.5 / 3) = 39.8 > 30
// degrees) cannot be left: texts 46 to 51, the mask again.
TEST_F(WallMask, BaseSteeperThanTheFrictionAngleCannotBeLeft) {
  const Kuvicm m = wall_of({{23, 15}, {23, 10}, {20, 12.5f}, {20, 15}}, 2, 3);
  keys({input_test::page_down(), enter(), input_test::page_down(), enter(), esc()});
  run(m);
  EXPECT_EQ(kuviex.Mret, 3);
  EXPECT_EQ(times_shown(46), 2);
  EXPECT_TRUE(shown(51));
}

// Two consecutive points that coincide: text 908 with the row number.
TEST_F(WallMask, CoincidingPointsAreShownWithTheirRow) {
  const Kuvicm m = wall_of({{23, 15}, {23, 10}, {23, 10}, {20, 10}, {20, 15}}, 3, 4);
  keys({input_test::page_down(), enter(), esc()});
  run(m);
  EXPECT_EQ(kuviex.Mret, 3);
  bool found = false;
  for (const std::string& t : window_texts) found = found || t.find("zusammen: Punkt 2 und der folgende") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace

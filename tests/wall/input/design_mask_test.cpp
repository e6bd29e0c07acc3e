// The design sections of kuvi1: the section finder HSCHNI on small wall
// polygons (the sections of demo wall 1.20 worked out by hand from its
// points, points inserted by linear interpolation and removed with their
// section, anchors, the tolerance of the base, the full table and the full
// polygon), and the design mask on the mask screen (the design codes and
// their grades, the levels of table 1, the proposal after a new code).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/codepage.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/design_mask.h"

namespace {

using input_test::enter;
using input_test::InputScreen;
using input_test::page_down;
using input_test::typed;

Kuvicm polygon(int iwp1, int iwp2, std::initializer_list<std::pair<float, float>> points) {
  Kuvicm m;
  wall::Kuvini(m);
  m.Iwp1 = iwp1, m.Iwp2 = iwp2;
  for (const auto& [x, y] : points) {
    ++m.Nwp;
    m.Xw(m.Nwp) = x, m.Yw(m.Nwp) = y, m.Iwpart(m.Nwp) = 1;
  }
  return m;
}

// Demo wall 1.20: stem 0.4 m thick from y 10.5 to 15.5 (x 21.0 to 21.4) on a
// slab from x 20.0 (toe) to 23.4 (heel), y 10.0 to 10.5.
Kuvicm wall_120() {
  return polygon(4, 5,
                 {{21.4f, 15.5f}, {21.4f, 10.5f}, {23.4f, 10.5f}, {23.4f, 10.0f}, {20.0f, 10.0f}, {20.0f, 10.5f},
                  {21.0f, 10.5f}, {21.0f, 15.5f}});
}

struct Point {
  float x, y;
  int part;
};
std::vector<Point> points_of(const Kuvicm& m) {
  std::vector<Point> p;
  for (int k = 1; k <= m.Nwp; ++k) p.push_back({m.Xw(k), m.Yw(k), m.Iwpart(k)});
  return p;
}
void expect_points(const Kuvicm& m, const std::vector<Point>& expected, const std::string& name) {
  const std::vector<Point> p = points_of(m);
  ASSERT_EQ(p.size(), expected.size()) << name;
  for (std::size_t k = 0; k < p.size(); ++k) {
    EXPECT_NEAR(p[k].x, expected[k].x, 1e-5) << name << " point " << k + 1;
    EXPECT_NEAR(p[k].y, expected[k].y, 1e-5) << name << " point " << k + 1;
    EXPECT_EQ(p[k].part, expected[k].part) << name << " point " << k + 1;
  }
}

// 1.20: the stem foot at 10.5 from the heel side's point 2 to point 7 (the
// second of the two front points at 10.5, 6 and 7); the heel root at the
// start of the heel's top edge (point 2, x 21.4) and the toe root at the end
// of the toe's top edge (point 7, x 21.0), each tied to a point inserted on
// the base at its x; the stem foot's front point moves on to 9.
TEST(SectionFinder, DemoWall120) {
  Kuvicm m = wall_120();
  wall::SectionFinding found = wall::find_sections(m, 1, 0);
  EXPECT_FALSE(found.table_overflow || found.polygon_full);
  ASSERT_EQ(m.Nbs, 1);
  EXPECT_EQ(m.Bsa(1), 10.5f);
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 7);
  EXPECT_EQ(m.Nwp, 8);

  found = wall::find_sections(m, 3, 0);
  EXPECT_FALSE(found.table_overflow || found.polygon_full);
  expect_points(m,
                {{21.4f, 15.5f, 1},
                 {21.4f, 10.5f, 1},
                 {23.4f, 10.5f, 1},
                 {23.4f, 10.0f, 1},
                 {21.4f, 10.0f, 0},
                 {21.0f, 10.0f, 0},
                 {20.0f, 10.0f, 1},
                 {20.0f, 10.5f, 1},
                 {21.0f, 10.5f, 1},
                 {21.0f, 15.5f, 1}},
                "1.20");
  EXPECT_EQ(m.Iwp1, 4);
  EXPECT_EQ(m.Iwp2, 7);
  ASSERT_EQ(m.Nbt, 2);
  EXPECT_EQ(m.Bta(1), 21.4f);
  EXPECT_EQ(m.Bti(1), 2);
  EXPECT_EQ(m.Btj(1), 5);
  EXPECT_EQ(m.Bta(2), 21.0f);
  EXPECT_EQ(m.Bti(2), 9);
  EXPECT_EQ(m.Btj(2), 6);
  EXPECT_EQ(m.Bsj(1), 9);

  // Proposed again: the points on the base are found, nothing is inserted.
  found = wall::find_sections(m, 3, 0);
  EXPECT_EQ(m.Nwp, 10);
  EXPECT_EQ(m.Nbt, 2);
  EXPECT_EQ(m.Btj(1), 5);
  EXPECT_EQ(m.Btj(2), 6);
}

// A wall with a battered front face: back face x = 3 from y 6 down to the
// heel (3, 0), toe (0, 0), top of the front face (1, 6). A stem section at
// 3 meets no point: (3, 3) is inserted on the back face, (0.5, 3) on the
// front face (x = 0 + 3 / 6 * 1). Deleting the section removes both, and the
// polygon has its first numbers again.
TEST(SectionFinder, PointsInsertedForASectionLeaveWithIt) {
  const Kuvicm before = polygon(2, 3, {{3, 6}, {3, 0}, {0, 0}, {1, 6}});
  Kuvicm m = before;
  m.Nbs = 1, m.Bsa(1) = 3;
  wall::find_sections(m, 2, 1);
  expect_points(m, {{3, 6, 1}, {3, 3, 0}, {3, 0, 1}, {0, 0, 1}, {0.5f, 3, 0}, {1, 6, 1}}, "inserted");
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 5);
  EXPECT_EQ(m.Iwp1, 3);
  EXPECT_EQ(m.Iwp2, 4);

  wall::remove_section_points(m, 3);
  expect_points(m, {{3, 6, 1}, {3, 0, 1}, {0, 0, 1}, {1, 6, 1}}, "removed");
  EXPECT_EQ(m.Iwp1, 2);
  EXPECT_EQ(m.Iwp2, 3);
  // The numbers that named the removed points are 0.
  EXPECT_EQ(m.Bsi(1), 0);
  EXPECT_EQ(m.Bsj(1), 0);

  // A level at a point takes it; a level above the wall meets nothing and
  // leaves the numbers.
  m = before;
  m.Nbs = 2, m.Bsa(1) = 0, m.Bsa(2) = 8, m.Bsi(2) = 1, m.Bsj(2) = 4;
  wall::find_sections(m, 2, 1);
  wall::find_sections(m, 2, 2);
  EXPECT_EQ(m.Nwp, 4);
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 3);
  EXPECT_EQ(m.Bsi(2), 1);
  EXPECT_EQ(m.Bsj(2), 4);
}

// Two anchors at one height give one section at that height, tied when it
// is edited: (23, 13) on the back face and (20, 13) on the front face of
// wall 1.18.
TEST(SectionFinder, TwoAnchorsAtOneHeightGiveOneSection) {
  Kuvicm m = input_test::wall_118();
  m.Opt(8) = 1, m.Nank = 2;
  m.Ank1(1) = m.Ank1(2) = 23, m.Ank2(1) = m.Ank2(2) = 13;
  wall::find_sections(m, 1, 0);
  ASSERT_EQ(m.Nbs, 1);
  EXPECT_EQ(m.Bsa(1), 13.0f);
  EXPECT_EQ(m.Bsi(1), 0);
  EXPECT_EQ(m.Bsj(1), 0);
  wall::find_sections(m, 2, 1);
  expect_points(m, {{23, 15, 1}, {23, 13, 0}, {23, 10, 1}, {20, 10, 1}, {20, 13, 0}, {20, 15, 1}}, "1.18");
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 5);
}

// A point on the base 0.003 from the heel root's x is taken for it; one
// 0.006 away is not (a point is inserted at 21.4 beside it).
TEST(SectionFinder, BaseAbscissaWithinTheToleranceTakesThePoint) {
  struct Case {
    float on_base;
    int points;  // after the proposal
    int heel_root_point;
  } cases[] = {{21.403f, 10, 5}, {21.406f, 11, 6}};
  for (const Case& c : cases) {
    Kuvicm m = wall_120();
    wall::insert_wall_point(m, 5, c.on_base, 10.0f);
    m.Iwpart(5) = 1;
    wall::find_sections(m, 3, 0);
    EXPECT_EQ(m.Nwp, c.points) << c.on_base;
    EXPECT_EQ(m.Btj(1), c.heel_root_point) << c.on_base;
    EXPECT_NEAR(m.Xw(m.Btj(1)), 21.4f, 0.005f) << c.on_base;
  }
}

// Mode 4: the abscissa at its first point within 0.005, the second point
// found on the base or inserted there.
TEST(SectionFinder, BaseRowCheckedAndTied) {
  struct Case {
    const char* name;
    float x;
    int upper;
    int error, lower, points;
  } cases[] = {
      {"heel root, a point inserted on the base", 21.4f, 2, 0, 5, 9},
      {"heel root within 0.005 of its point", 21.404f, 2, 0, 5, 9},
      {"off its point", 21.5f, 2, 1, 0, 8},
      {"toe root from the front face", 21.0f, 7, 0, 5, 9},
      {"at the toe's point", 20.0f, 6, 0, 5, 8},
  };
  for (const Case& c : cases) {
    Kuvicm m = wall_120();
    m.Nbt = 1, m.Bta(1) = c.x, m.Bti(1) = c.upper, m.Btj(1) = -1;
    const wall::SectionFinding found = wall::find_sections(m, 4, 1);
    EXPECT_EQ(found.error, c.error) << c.name;
    EXPECT_EQ(m.Btj(1), c.error == 1 ? -1 : c.lower) << c.name;
    EXPECT_EQ(m.Nwp, c.points) << c.name;
  }
}

// Mends of the full table and the full polygon: the first 20 stem sections
// (10 base sections) stay and the finding says so; a point that would be
// the 41st is not inserted and the section's number is 0.
TEST(SectionFinder, FullTablesAndAFullPolygon) {
  // 20 anchors from 14.5 down by 0.2 and the batter break of the back face
  // at 12, the 21st row: dropped, and no point inserted for it.
  Kuvicm m = polygon(3, 4, {{23, 15}, {23, 12}, {24, 10}, {20, 10}, {20, 15}});
  m.Opt(8) = 1, m.Nank = 20;
  for (int i = 1; i <= 20; ++i) m.Ank1(i) = 23, m.Ank2(i) = 14.5f - 0.2f * static_cast<float>(i - 1);
  wall::SectionFinding found = wall::find_sections(m, 1, 0);
  EXPECT_TRUE(found.table_overflow);
  EXPECT_EQ(m.Nbs, 20);
  EXPECT_EQ(m.Nwp, 5);
  for (int r = 1; r <= 20; ++r) EXPECT_NE(m.Bsa(r), 12.0f) << r;
  // Without the anchors the break gives its row, tied to (20, 12).
  m.Opt(8) = 2;
  found = wall::find_sections(m, 1, 0);
  EXPECT_FALSE(found.table_overflow);
  ASSERT_EQ(m.Nbs, 1);
  EXPECT_EQ(m.Bsi(1), 2);
  EXPECT_EQ(m.Bsj(1), 5);
  EXPECT_EQ(m.Xw(5), 20.0f);
  EXPECT_EQ(m.Yw(5), 12.0f);

  // A front face of 11 steps 0.5 m wide and high: 11 base sections, the
  // first 10 kept (x 0.5 to 5.0, by rising point number from the toe),
  // each with its point on the base.
  Kuvicm steps = polygon(2, 3, {{10, 6}, {10, 0}, {0, 0}});
  for (int s = 1; s <= 11; ++s) {
    for (const float x : {0.5f * static_cast<float>(s - 1), 0.5f * static_cast<float>(s)}) {
      ++steps.Nwp;
      steps.Xw(steps.Nwp) = x, steps.Yw(steps.Nwp) = 0.5f * static_cast<float>(s), steps.Iwpart(steps.Nwp) = 1;
    }
  }
  found = wall::find_sections(steps, 3, 0);
  EXPECT_TRUE(found.table_overflow);
  ASSERT_EQ(steps.Nbt, 10);
  EXPECT_EQ(steps.Nwp, 25 + 10);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_FLOAT_EQ(steps.Bta(r), 0.5f * static_cast<float>(r)) << r;
    EXPECT_FLOAT_EQ(steps.Xw(steps.Btj(r)), steps.Bta(r)) << r;
    EXPECT_EQ(steps.Yw(steps.Btj(r)), 0.0f) << r;
  }

  // 40 points: wall 1.18 with 37 points up its front face; a section at
  // 12.5 finds room for neither point.
  Kuvicm full = polygon(2, 3, {{23, 15}, {23, 10}, {20, 10}});
  for (int k = 1; k <= 37; ++k) {
    ++full.Nwp;
    full.Xw(full.Nwp) = 20, full.Yw(full.Nwp) = 10.0f + 5.0f * static_cast<float>(k) / 37.0f;
    full.Iwpart(full.Nwp) = 1;
  }
  full.Nbs = 1, full.Bsa(1) = 12.5f, full.Bsi(1) = 7, full.Bsj(1) = 9;
  found = wall::find_sections(full, 2, 1);
  EXPECT_TRUE(found.polygon_full);
  EXPECT_EQ(full.Nwp, 40);
  EXPECT_EQ(full.Bsi(1), 0);
  EXPECT_EQ(full.Bsj(1), 0);
  EXPECT_FALSE(wall::insert_wall_point(full, 3, 21, 10));
}

}  // namespace

namespace {

class DesignMask : public InputScreen {
 protected:
  void run(const Kuvicm& m, bool first_visit) { run_mask(wall::BEMESE, m, first_visit); }
  bool on_a_screen(const std::string& utf8) const {
    const std::string t = platform::utf8_to_oem(utf8);
    for (const std::string& s : reads)
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
  // A stored position of wall 1.20 designed by DIN with its stem foot.
  static Kuvicm designed_120() {
    Kuvicm m = wall_120();
    m.Ibem = 2, m.Ibo(1) = 2, m.Ibo(2) = 3, m.Ibo(3) = 3;
    for (int k = 2; k <= 5; ++k) m.Bmat(k) = 5.0f;
    m.Bmat(6) = 2.0f;
    m.Nbs = 1, m.Bsa(1) = 10.5f, m.Bsb(1) = m.Bsc(1) = 5.0f, m.Bsi(1) = 2, m.Bsj(1) = 7;
    return m;
  }
};

// Code 1: every field after the first inactive; the mask ends after page 1
// (no table is shown).
TEST_F(DesignMask, NoDesignEndsAfterPageOne) {
  keys(typed("1"));
  keys({enter(), enter()});  // the code, the end button
  run(wall_120(), true);
  EXPECT_EQ(kuvicm.Ibem, 1);
  EXPECT_EQ(kuviex.Mret, 0);
  for (int n = 2; n <= 9; ++n) EXPECT_EQ(wall::field(n).active, 0) << n;
  EXPECT_FALSE(on_a_screen("BEMESSUNGSSCHNITTE"));
  EXPECT_EQ(kuvicm.Nbs, 0);
}

// A new position: DIN with B 15 and BSt 500, the distances 5.0 cm; on the
// first visit the next distance takes the one entered.
TEST_F(DesignMask, FirstVisitOfANewPosition) {
  keys({enter(), enter(), enter(), enter()});  // code, concrete, two steels
  keys(typed("4"));
  keys({enter()});
  keys({input_test::esc()});
  run(input_test::wall_118(), true);
  EXPECT_EQ(kuvicm.Ibem, 2);
  EXPECT_EQ(kuvicm.Ibo(1), 1);
  EXPECT_EQ(kuvicm.Ibo(2), 3);
  EXPECT_EQ(kuvicm.Ibo(3), 3);
  EXPECT_FLOAT_EQ(kuvicm.Bmat(2), 4.0f);
  EXPECT_FLOAT_EQ(kuvicm.Bmat(3), 4.0f);
  EXPECT_FLOAT_EQ(kuvicm.Bmat(4), 5.0f);
  EXPECT_FLOAT_EQ(kuvicm.Bmat(6), 1.7f);
}

// Code 2 to 3: the grades 3, 4, 4 and the safety 1.7; the stem sections are
// proposed again when table 1 comes (the stem foot in place of the row at
// 12 entered before).
TEST_F(DesignMask, ANewCodeTakesItsGradesAndProposesTheSectionsAgain) {
  Kuvicm m = designed_120();
  m.Bsa(1) = 12.0f, m.Bsi(1) = 0, m.Bsj(1) = 0;
  keys(typed("3"));
  keys({enter(), page_down(), enter()});  // the code; page 1's end button
  keys({input_test::esc()});              // in table 1
  run(m, false);
  EXPECT_EQ(kuvicm.Ibem, 3);
  EXPECT_EQ(kuvicm.Ibo(1), 3);
  EXPECT_EQ(kuvicm.Ibo(2), 4);
  EXPECT_EQ(kuvicm.Ibo(3), 4);
  EXPECT_FLOAT_EQ(kuvicm.Bmat(6), 1.7f);
  EXPECT_FLOAT_EQ(kuvicm.Bmat(1), 300.0f);  // B 300 of grade 3
  EXPECT_EQ(kuviex.Mstat[31], 1);           // table 2 proposed again too
  ASSERT_EQ(kuvicm.Nbs, 1);
  EXPECT_EQ(kuvicm.Bsa(1), 10.5f);
  EXPECT_EQ(kuvicm.Bsi(1), 2);
  EXPECT_EQ(kuvicm.Bsj(1), 7);
  EXPECT_TRUE(on_a_screen("HORIZONTALE BEMESSUNGSSCHNITTE DER WAND"));
}

// The own Austrian design takes the concrete's value from the grade; the
// seventh keeps the value stored.
TEST_F(DesignMask, TheAustrianConcreteValueFollowsItsGrade) {
  struct Case {
    int grade;
    float value;
  } cases[] = {{1, 160}, {2, 225}, {6, 600}, {7, 350}};
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = designed_120();
    m.Ibem = 3, m.Ibo(1) = c.grade, m.Ibo(2) = m.Ibo(3) = 2, m.Bmat(1) = 350;
    keys({page_down(), enter(), input_test::esc()});
    run(m, false);
    EXPECT_FLOAT_EQ(kuvicm.Bmat(1), c.value) << c.grade;
  }
}

// The levels of table 1 fall strictly from row to row: a level equal to or
// above the row before is refused (814, 815).
TEST_F(DesignMask, LevelsOfTheStemSectionsFall) {
  struct Case {
    const char* level;  // typed into row 2
    bool refused;
  } cases[] = {{"15.5", true}, {"16", true}, {"11", false}};
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = designed_120();
    m.Nbs = 2, m.Bsa(1) = 15.5f, m.Bsi(1) = 1, m.Bsj(1) = 8;
    m.Bsa(2) = 10.5f, m.Bsb(2) = m.Bsc(2) = 5.0f, m.Bsi(2) = 2, m.Bsj(2) = 7;
    keys({page_down(), enter()});  // page 1
    for (int k = 0; k < 5; ++k) keys({input_test::down()});
    keys(typed(c.level));
    keys({enter(), input_test::esc()});
    run(m, false);
    EXPECT_EQ(shown(wall::design_texts::levels_first) && shown(wall::design_texts::levels_last), c.refused)
        << c.level;
  }
}

// " LOE " on a section at 12.5 of wall 1.18 removes the two points inserted
// for it: the polygon of four points again.
TEST_F(DesignMask, DeletingASectionRemovesItsPoints) {
  Kuvicm m = input_test::wall_118();
  m.Ibem = 2, m.Ibo(1) = 2, m.Ibo(2) = m.Ibo(3) = 3;
  for (int k = 2; k <= 5; ++k) m.Bmat(k) = 5.0f;
  m.Nbs = 1, m.Bsa(1) = 12.5f, m.Bsb(1) = m.Bsc(1) = 5.0f;
  wall::find_sections(m, 2, 1);
  ASSERT_EQ(m.Nwp, 6);
  // Where " LOE " stands under the table.
  keys({page_down(), enter(), input_test::esc()});
  run(m, false);
  int row = 0, column = 0;
  for (int r = 1; r <= 25 && row == 0; ++r) {
    const std::size_t at = input_test::row_of(reads.back(), r).find(" LOE");
    if (at != std::string::npos) row = r, column = static_cast<int>(at) + 2;
  }
  ASSERT_GT(row, 0) << reads.size() << "\n" << reads.back();

  next_case();
  keys({page_down(), enter(), fixture::click(column, row), input_test::esc()});
  run(m, false);
  expect_points(kuvicm, {{23, 15, 1}, {23, 10, 1}, {20, 10, 1}, {20, 15, 1}}, "after the deletion");
  EXPECT_EQ(kuvicm.Iwp1, 2);
  EXPECT_EQ(kuvicm.Iwp2, 3);
  EXPECT_EQ(kuvicm.Bsa(1), 0.0f);
}

}  // namespace

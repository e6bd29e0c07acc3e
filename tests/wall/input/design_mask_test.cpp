// The design mask of kuvi1 on the mask screen: the design codes and their
// grades, the first visit of a new position, the levels of table 1, the
// proposal after a new code, the points of a deleted section (the section
// finder itself: section_finder_test.cpp).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/codepage.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/design_mask.h"
#include "wall/input/section_finder.h"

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
  kuvicm = m;
  int error = 0;
  wall::HSCHNI(2, 1, error);
  m = kuvicm;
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

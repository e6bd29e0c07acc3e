// The section finder of the design mask on small wall polygons: the
// sections it proposes for the stem and the base of demo wall 1.20, the
// points it inserts and removes again, anchors at one height, an abscissa
// within 0.005 of a point, and the capacities of the tables and of the
// polygon.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/wall/input/input_fixture.h"
#include "wall/input/section_finder.h"

namespace {

using input_test::InputScreen;

Kuvicm polygon(const std::vector<std::pair<float, float>>& points, int heel, int toe) {
  Kuvicm m;
  wall::Kuvini(m);
  m.Nwp = static_cast<int>(points.size());
  m.Iwp1 = heel, m.Iwp2 = toe;
  for (int i = 1; i <= m.Nwp; ++i) {
    m.Xw(i) = points[static_cast<std::size_t>(i - 1)].first;
    m.Yw(i) = points[static_cast<std::size_t>(i - 1)].second;
    m.Iwpart(i) = 1;
  }
  m.Ibem = 2;
  return m;
}

// Demo wall 1.20: a stem 0.4 m wide from y 15.5 down to the base slab
// 10.0 to 10.5, the heel at (23.4, 10.0) (point 4), the toe at (20.0, 10.0)
// (point 5).
Kuvicm wall_120() {
  return polygon({{21.4f, 15.5f},
                  {21.4f, 10.5f},
                  {23.4f, 10.5f},
                  {23.4f, 10.0f},
                  {20.0f, 10.0f},
                  {20.0f, 10.5f},
                  {21.0f, 10.5f},
                  {21.0f, 15.5f}},
                 4, 5);
}

class Sections : public InputScreen {
 protected:
  int hschni(int mode, int row = 0) {
    int error = -1;
    wall::HSCHNI(mode, row, error);
    return error;
  }
};

// 1.20: the stem's foot at 10.5 through points 2 and 7.
TEST_F(Sections, TheStemOfWall120) {
  kuvicm = wall_120();
  EXPECT_EQ(hschni(1), 0);
  ASSERT_EQ(kuvicm.Nbs, 1);
  EXPECT_EQ(kuvicm.Bsa(1), 10.5f);
  EXPECT_EQ(kuvicm.Bsi(1), 2);
  EXPECT_EQ(kuvicm.Bsj(1), 7);
  EXPECT_EQ(kuvicm.Nwp, 8);
}

// 1.20: the base sections at the heel's root (x 21.4, its point inserted at
// (21.4, 10.0) into the base) and at the toe's root (x 21.0, (21.0, 10.0));
// the base points follow the insertions.
TEST_F(Sections, TheBaseOfWall120) {
  kuvicm = wall_120();
  EXPECT_EQ(hschni(3), 0);
  ASSERT_EQ(kuvicm.Nbt, 2);
  ASSERT_EQ(kuvicm.Nwp, 10);
  EXPECT_EQ(kuvicm.Iwp1, 4);
  EXPECT_EQ(kuvicm.Iwp2, 7);
  // Points 5 and 6 are the inserted ones, between the heel and the toe.
  EXPECT_EQ(kuvicm.Xw(5), 21.4f);
  EXPECT_EQ(kuvicm.Yw(5), 10.0f);
  EXPECT_EQ(kuvicm.Iwpart(5), 0);
  EXPECT_EQ(kuvicm.Xw(6), 21.0f);
  EXPECT_EQ(kuvicm.Yw(6), 10.0f);
  EXPECT_EQ(kuvicm.Iwpart(6), 0);
  EXPECT_EQ(kuvicm.Bta(1), 21.4f);
  EXPECT_EQ(kuvicm.Bti(1), 2);
  EXPECT_EQ(kuvicm.Btj(1), 5);
  EXPECT_EQ(kuvicm.Bta(2), 21.0f);
  EXPECT_EQ(kuvicm.Bti(2), 9);  // (21.0, 10.5), moved up by both insertions
  EXPECT_EQ(kuvicm.Btj(2), 6);
  EXPECT_EQ(kuvicm.Xw(9), 21.0f);
  EXPECT_EQ(kuvicm.Yw(9), 10.5f);
}

// A block 0..3 by 0..5 (back face 1..2 at x 3, front face 3..4 at x 0): a
// section at 2.5 lies between the points on both faces and inserts two
// points marked 0; removing the section's points gives the polygon back.
TEST_F(Sections, AStemSectionBetweenPointsInsertsTwoAndTheyGoAgain) {
  const Kuvicm before = polygon({{3, 5}, {3, 0}, {0, 0}, {0, 5}}, 2, 3);
  kuvicm = before;
  kuvicm.Nbs = 1;
  kuvicm.Bsa(1) = 2.5f;
  hschni(2, 1);
  ASSERT_EQ(kuvicm.Nwp, 6);
  // Back face: (3, 2.5) at point 2; front face: (0, 2.5) between (0, 0) and
  // (0, 5), after the heel and the toe moved to 3 and 4: point 5.
  EXPECT_EQ(kuvicm.Bsi(1), 2);
  EXPECT_EQ(kuvicm.Xw(2), 3.0f);
  EXPECT_EQ(kuvicm.Yw(2), 2.5f);
  EXPECT_EQ(kuvicm.Bsj(1), 5);
  EXPECT_EQ(kuvicm.Xw(5), 0.0f);
  EXPECT_EQ(kuvicm.Yw(5), 2.5f);
  EXPECT_EQ(kuvicm.Iwpart(2), 0);
  EXPECT_EQ(kuvicm.Iwpart(5), 0);
  EXPECT_EQ(kuvicm.Iwp1, 3);
  EXPECT_EQ(kuvicm.Iwp2, 4);
  wall::remove_section_points(kuvicm, 2.5f);
  ASSERT_EQ(kuvicm.Nwp, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(kuvicm.Xw(i), before.Xw(i)) << i;
    EXPECT_EQ(kuvicm.Yw(i), before.Yw(i)) << i;
  }
  EXPECT_EQ(kuvicm.Iwp1, 2);
  EXPECT_EQ(kuvicm.Iwp2, 3);
}

// Two anchors with their heads at 4.0: one section at that level (its
// points come when the row is edited); the heel's level is no section (its
// edge to the toe is flat).
TEST_F(Sections, AnchorsAtOneHeightGiveOneSection) {
  kuvicm = polygon({{3, 5}, {3, 0}, {0, 0}, {0, 5}}, 2, 3);
  kuvicm.Opt(8) = 1;
  kuvicm.Nank = 2;
  kuvicm.Ank2(1) = kuvicm.Ank2(2) = 4.0f;
  hschni(1);
  ASSERT_EQ(kuvicm.Nbs, 1);
  EXPECT_EQ(kuvicm.Bsa(1), 4.0f);
  EXPECT_EQ(kuvicm.Bsi(1), 0);
  EXPECT_EQ(kuvicm.Bsj(1), 0);
}

// A base section within 0.005 of a wall point's x reuses the point; one
// farther than 0.005 off its first point is refused (657, 658). The base of
// 1.20 holds a point at (21.4, 10.0), point 5.
TEST_F(Sections, ABaseAbscissaNearAPointReusesIt) {
  struct Case {
    const char* name;
    float x;
    int error;
    int second;  // Btj afterwards
  } cases[] = {
      {"x 21.403: point 5 at 21.4", 21.403f, 0, 5},
      {"x 21.41: 0.01 off point 2", 21.41f, 1, -1},
  };
  for (const Case& c : cases) {
    next_case();
    kuvicm = wall_120();
    ASSERT_TRUE(wall::insert_wall_point(kuvicm, 5, 21.4f, 10.0f));
    kuvicm.Nbt = 1;
    kuvicm.Bta(1) = c.x, kuvicm.Bti(1) = 2, kuvicm.Btj(1) = -1;
    EXPECT_EQ(hschni(4, 1), c.error) << c.name;
    EXPECT_EQ(shown(wall::section_off_point_first), c.error == 1) << c.name;
    EXPECT_EQ(kuvicm.Nwp, 9) << c.name;
    EXPECT_EQ(kuvicm.Btj(1), c.second) << c.name;
  }
}

// More proposals than 20 rows: the first 20 stay and the message says so.
TEST_F(Sections, MoreProposalsThanRowsKeepTheFirst) {
  std::vector<std::pair<float, float>> points;
  // A stepped back face: 22 corners at falling levels, then the base.
  for (int k = 0; k < 22; ++k) points.emplace_back(3.0f + 0.1f * static_cast<float>(k % 2), 30.0f - k);
  points.emplace_back(3.1f, 0.0f);
  points.emplace_back(0.0f, 0.0f);
  points.emplace_back(0.0f, 30.0f);
  kuvicm = polygon(points, 23, 24);
  hschni(1);
  EXPECT_EQ(kuvicm.Nbs, 20);
  EXPECT_TRUE(shown(wall::too_many_sections_text));
  EXPECT_EQ(kuvicm.Bsa(1), 29.0f);  // the highest corner proposed (point 2)
}

// Proposed again, the base of 1.20 finds the points inserted the first
// time: nothing more is inserted.
TEST_F(Sections, TheBaseProposedAgainInsertsNothing) {
  kuvicm = wall_120();
  hschni(3);
  hschni(3);
  EXPECT_EQ(kuvicm.Nwp, 10);
  ASSERT_EQ(kuvicm.Nbt, 2);
  EXPECT_EQ(kuvicm.Btj(1), 5);
  EXPECT_EQ(kuvicm.Btj(2), 6);
}

// While table 1 is filled for the first time (its count still 0), a
// second section's points move the first section's points too: wall 1.18
// (back face x 23, front face x 20) with sections at 12.5 and then 11 ends
// with the first on (23, 12.5) and (20, 12.5).
TEST_F(Sections, RowsOfATableBeingFilledFollowAnInsertion) {
  kuvicm = polygon({{23, 15}, {23, 10}, {20, 10}, {20, 15}}, 2, 3);
  kuvicm.Nbs = 0;
  kuvicm.Bsa(1) = 12.5f, kuvicm.Bsa(2) = 11.0f;
  hschni(2, 1);
  hschni(2, 2);
  ASSERT_EQ(kuvicm.Nwp, 8);
  for (const int p : {kuvicm.Bsi(1), kuvicm.Bsj(1)}) EXPECT_EQ(kuvicm.Yw(p), 12.5f) << p;
  for (const int p : {kuvicm.Bsi(2), kuvicm.Bsj(2)}) EXPECT_EQ(kuvicm.Yw(p), 11.0f) << p;
  EXPECT_EQ(kuvicm.Xw(kuvicm.Bsi(1)), 23.0f);
  EXPECT_EQ(kuvicm.Xw(kuvicm.Bsj(1)), 20.0f);
}

// A front face of 11 steps 0.5 m wide and high gives 11 base sections: the
// first 10 stay (by rising point from the toe, x 0.5 to 5.0), each with
// its point inserted on the base; none is inserted for the 11th.
TEST_F(Sections, MoreBaseProposalsThanRowsKeepTheFirst) {
  std::vector<std::pair<float, float>> points = {{10, 6}, {10, 0}, {0, 0}};
  for (int s = 1; s <= 11; ++s) {
    points.emplace_back(0.5f * static_cast<float>(s - 1), 0.5f * static_cast<float>(s));
    points.emplace_back(0.5f * static_cast<float>(s), 0.5f * static_cast<float>(s));
  }
  kuvicm = polygon(points, 2, 3);
  hschni(3);
  EXPECT_TRUE(shown(wall::too_many_sections_text));
  ASSERT_EQ(kuvicm.Nbt, 10);
  EXPECT_EQ(kuvicm.Nwp, 25 + 10);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_FLOAT_EQ(kuvicm.Bta(r), 0.5f * static_cast<float>(r)) << r;
    EXPECT_FLOAT_EQ(kuvicm.Xw(kuvicm.Btj(r)), kuvicm.Bta(r)) << r;
    EXPECT_EQ(kuvicm.Yw(kuvicm.Btj(r)), 0.0f) << r;
  }
}

// A polygon of 40 points takes no further point: the section keeps point 0
// on that face and the message says why.
TEST_F(Sections, AFullPolygonTakesNoFurtherPoint) {
  std::vector<std::pair<float, float>> points;
  for (int k = 0; k < 38; ++k) points.emplace_back(3.0f, 38.0f - k);
  points.emplace_back(0.0f, 1.0f);
  points.emplace_back(0.0f, 38.0f);
  kuvicm = polygon(points, 38, 39);
  kuvicm.Nbs = 1;
  kuvicm.Bsa(1) = 20.5f;
  hschni(2, 1);
  EXPECT_EQ(kuvicm.Nwp, 40);  // the back face's point inserted; the front face's not
  EXPECT_EQ(kuvicm.Bsj(1), 0);
  EXPECT_TRUE(shown(wall::no_room_for_point_text));

  // A row that held the points of another level before: 0 on both faces,
  // not the points of that level.
  next_case();
  kuvicm = polygon(points, 38, 39);
  kuvicm.Nbs = 1;
  kuvicm.Bsa(1) = 20.5f, kuvicm.Bsi(1) = 5, kuvicm.Bsj(1) = 39;
  hschni(2, 1);
  EXPECT_EQ(kuvicm.Bsi(1), 0);
  EXPECT_EQ(kuvicm.Bsj(1), 0);
}

}  // namespace

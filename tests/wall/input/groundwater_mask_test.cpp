// The groundwater mask of kuvi1 on the mask screen: a new position, the
// line entered point by point, the order of the points, the end of the line
// at the terrain's last x (also for a line without a point), deleting the
// only point; and its picture, the only one with the groundwater's point
// numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/wall/input/input_fixture.h"
#include "tests/wall/plot/wall_pictures_fixture.h"
#include "wall/input/groundwater_mask.h"
#include "wall/input/previews.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/system_picture.h"

namespace {

using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::page_down;
using input_test::row_of;
using input_test::typed;

// Screen rows of the mask: the switch (engine row 9), the first table row
// (below the header in row 11 and the table's top line).
constexpr int switch_row = 7;
constexpr int first_table_row = 14;

// Demo 1.18: the wall 20..23 by 10..15, the terrain from x = 0 to x = 50,
// one layer down to y = 0.
Kuvicm terrain_0_to_50() {
  Kuvicm m = input_test::wall_118();
  m.Nsch = 1;
  m.Schname(1).assign("Sand");
  const float t[4][2] = {{0, 11}, {20, 11}, {23, 15}, {50, 15}};
  m.Nlp(0) = 4;
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = t[k - 1][0], m.Yl(0, k) = t[k - 1][1];
  m.Nlp(1) = 2;
  m.Xl(1, 1) = 0, m.Yl(1, 1) = 0, m.Xl(1, 2) = 50, m.Yl(1, 2) = 0;
  return m;
}

class Groundwater : public InputScreen {
 protected:
  void run(const Kuvicm& m, bool first_visit) { run_mask(wall::Grundw, m, first_visit); }
  // The switch to J on a first visit: the page is drawn anew and the
  // switch is edited once more.
  void switch_on() {
    keys(typed("J"));
    keys({enter(), enter()});
  }
  void point(const char* x, const char* y) {
    keys(typed(x));
    keys({enter()});
    keys(typed(y));
    keys({enter()});
  }
};

TEST_F(Groundwater, NewPositionShowsTheSwitchOffAndRowOneAtTheOrigin) {
  keys({esc()});
  run(terrain_0_to_50(), true);
  ASSERT_FALSE(reads.empty());
  const std::string& s = reads.front();
  // The button " N " from column 32, its hot key in column 31.
  EXPECT_EQ(row_of(s, switch_row).substr(30, 3), "A N") << s;
  // Point 1: "(I3)" from column 4, x and y "(F11.2)" from columns 11 and 24.
  const std::string r1 = row_of(s, first_table_row);
  EXPECT_EQ(r1.substr(3, 3), "  1") << s;
  EXPECT_EQ(r1.substr(10, 11), std::string(8, ' ') + ".00") << s;
  EXPECT_EQ(r1.substr(23, 11), std::string(8, ' ') + ".00") << s;
  EXPECT_EQ(kuvicm.Opt(1), 2);
  EXPECT_EQ(kuviex.Mret, 3);
}

// The line entered in append mode on a new position, then PgDn and the end
// button: the page finishes only when the last point lies at the terrain's
// last x, x = 50.
TEST_F(Groundwater, TheLineMustEndAtTheTerrainsLastX) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> points;
    bool finished;
  } cases[] = {
      {"ends at 50", {{"0", "5"}, {"20", "4"}, {"50", "4"}}, true},
      {"ends at 45", {{"0", "5"}, {"20", "4"}, {"45", "4"}}, false},
  };
  for (const Case& c : cases) {
    next_case();
    switch_on();
    for (const auto& [x, y] : c.points) point(x, y);
    keys({page_down(), enter()});
    if (!c.finished) keys({esc()});
    run(terrain_0_to_50(), true);
    EXPECT_EQ(kuvicm.Opt(1), 1) << c.name;
    ASSERT_EQ(kuvicm.Ngw, 3) << c.name;
    EXPECT_EQ(kuvicm.Xgw(1), 0.0f) << c.name;
    EXPECT_EQ(kuvicm.Ygw(1), 5.0f) << c.name;
    EXPECT_EQ(kuvicm.Xgw(2), 20.0f) << c.name;
    EXPECT_EQ(kuvicm.Ygw(3), 4.0f) << c.name;
    EXPECT_EQ(shown(91) && shown(92), !c.finished) << c.name;
    EXPECT_EQ(kuviex.Mret, c.finished ? 0 : 3) << c.name;
    EXPECT_EQ(kuviex.Mstat[9], 0) << c.name;
  }
}

// The switch on without a point: a line that does not reach the terrain's
// end; the page stays open (Esc still leaves).
TEST_F(Groundwater, SwitchOnWithoutAPointKeepsThePageOpen) {
  Kuvicm m = terrain_0_to_50();
  m.Opt(1) = 1;
  m.Ngw = 0;
  keys({page_down(), enter(), esc()});
  run(m, false);
  EXPECT_TRUE(shown(91));
  EXPECT_EQ(kuviex.Mret, 3);
}

// The order of the points, checked on Enter in x: a point left of the one
// before and a first point away from the terrain's first x are refused
// (87 to 90) three times, the fourth time the value stands. The terrain
// starts at x = 10 here; Down walks to point 2 without a check.
TEST_F(Groundwater, PointsOutOfOrderAreRefused) {
  struct Case {
    const char* name;
    float first_x;      // the stored line's first point
    const char* typed;  // x typed into point 2
    int entries;        // how often it is typed
    int messages;       // refusals shown
    float stands;       // point 2's x afterwards
  } cases[] = {
      {"second point left of the first", 10, "5", 4, 3, 5},
      {"second point at the first's x", 10, "10", 1, 0, 10},
      {"first point not at the terrain's first x", 12, "30", 4, 3, 30},
  };
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = terrain_0_to_50();
    m.Xl(0, 1) = 10;
    m.Opt(1) = 1;
    m.Ngw = 2;
    m.Xgw(1) = c.first_x, m.Ygw(1) = 5;
    m.Xgw(2) = 50, m.Ygw(2) = 4;
    keys({input_test::down(), input_test::down(), input_test::down()});
    for (int k = 0; k < c.entries; ++k) {
      keys(typed(c.typed));
      keys({enter()});
    }
    keys({esc()});
    run(m, false);
    EXPECT_EQ(kuvicm.Xgw(2), c.stands) << c.name;
    EXPECT_EQ(times_shown(87), c.messages) << c.name;
    EXPECT_EQ(times_shown(90), c.messages) << c.name;
  }
}

// " LOE " on the only point leaves one row at (0, 0).
TEST_F(Groundwater, DeletingTheOnlyPointLeavesTheOrigin) {
  Kuvicm m = terrain_0_to_50();
  m.Opt(1) = 1;
  m.Ngw = 1;
  m.Xgw(1) = 0, m.Ygw(1) = 7;
  // " LOE " under the table: header in screen row 11, 25 - 11 - 5 = 9 rows
  // shown, the buttons 3 rows below them (row 23); the table from column 1,
  // " EINFG " in columns 2 to 8, " LOE " from column 9.
  keys({enter(), fixture::click(10, 23), esc()});
  run(m, false);
  EXPECT_EQ(kuvicm.Xgw(1), 0.0f);
  EXPECT_EQ(kuvicm.Ygw(1), 0.0f);
}

}  // namespace

namespace {

// The pictures of the groundwater and loads masks in list mode: the texts
// they write at the groundwater's points. Only the groundwater mask's
// picture numbers them (the loads mask's shows the line without numbers).
TEST_F(Groundwater, OnlyItsPictureNumbersTheGroundwaterPoints) {
  kuvicm = terrain_0_to_50();
  kuvicm.Opt(1) = 1;
  kuvicm.Ngw = 3;
  const float points[3][2] = {{0, 5}, {20, 4}, {50, 4}};
  for (int i = 1; i <= 3; ++i) kuvicm.Xgw(i) = points[i - 1][0], kuvicm.Ygw(i) = points[i - 1][1];
  kuvicm.Opt(4) = 1;
  kuvicm.Nlb = 1;
  kuvicm.Lbx(1, 1) = 23, kuvicm.Lbx(2, 1) = 50, kuvicm.Lbq(1) = 10, kuvicm.Lbk(1) = 2;
  gracom.plot_mode = 2;
  gracom.device_code = 3;
  struct Case {
    const char* name;
    void (*picture)();
    int highlight;  // the shared picture word the mask sets
    bool numbered;
  } cases[] = {
      {"groundwater mask", wall::Plener, 1, true},
      {"loads mask", wall::Plober, 1, false},
  };
  for (const Case& c : cases) {
    open_list();
    gracom.highlight = c.highlight;
    wall::Grawin(14, 40);
    c.picture();
    wall::Graclo(0, 0);
    const auto texts = pictures_test::of_kind(pictures_test::plot_records(list_lines()), "$TEXT");
    for (int i = 1; i <= 3; ++i) {
      bool found = false;
      for (const auto& t : texts)
        found = found || (std::abs(t.v[0] - points[i - 1][0]) < 5e-4f && std::abs(t.v[1] - points[i - 1][1]) < 5e-4f &&
                          t.text.substr(0, 2) == " " + std::to_string(i));
      EXPECT_EQ(found, c.numbered) << c.name << " point " << i;
    }
  }
  gracom.plot_mode = 0;
  gracom.device_code = 0;
}

}  // namespace

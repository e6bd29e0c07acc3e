// The soil values mask of kuvi1 on the mask screen: the first values of a
// new position, the proposals for the next layer, the layer list of a first
// visit, the angle checks, PgUp ending the first visit, the end button
// walking through the layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/codepage.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/soil_values_mask.h"

namespace {

using input_test::down;
using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::page_down;
using input_test::page_up;
using input_test::row_of;
using input_test::typed;

// Columns first..first + width - 1 of screen row r of a dump (a cell a
// character).
std::string cells(const std::string& dump, int r, int first, int width) {
  const std::string row = platform::utf8_to_oem(row_of(dump, r));
  if (static_cast<int>(row.size()) < first) return "";
  return platform::oem_to_utf8(row.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width)));
}

// Three layers under the terrain of demo 1.18.
Kuvicm three_layers() {
  Kuvicm m = input_test::wall_118();
  m.Nsch = 3;
  const char* names[] = {"Auffüllung", "Sand", "Ton"};
  for (int i = 1; i <= 3; ++i) m.Schname(i).assign(platform::utf8_to_oem(names[i - 1]));
  m.Nlp(0) = 2;
  m.Xl(0, 1) = 0, m.Yl(0, 1) = 15, m.Xl(0, 2) = 50, m.Yl(0, 2) = 15;
  for (int j = 1; j <= 3; ++j) {
    m.Nlp(j) = 2;
    m.Xl(j, 1) = 0, m.Yl(j, 1) = 12.0f - 4 * j, m.Xl(j, 2) = 50, m.Yl(j, 2) = 12.0f - 4 * j;
  }
  return m;
}

// Layer 1 of a stored position: sand with phi 30.
Kuvicm stored() {
  Kuvicm m = three_layers();
  const float v[7] = {18, 10, 0, 30, 20, 0, 60000};
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 7; ++k) m.Kennw(i, k) = v[k - 1];
  return m;
}

class SoilValues : public InputScreen {
 protected:
  void run(const Kuvicm& m, bool first_visit) { run_mask(wall::Kennwt, m, first_visit); }
};

TEST_F(SoilValues, NewPositionShowsTheFirstValues) {
  keys({esc()});
  run(three_layers(), true);
  ASSERT_FALSE(reads.empty());
  const std::string& s = reads.front();
  // (screen row, first column, width, text): the fields of values 1 to 7.
  struct Cell {
    int row, column, width;
    const char* text;
  } expected[] = {{11, 30, 6, " 20.00"}, {12, 30, 6, " 10.00"}, {14, 29, 7, "    .00"},       {15, 30, 6, " 32.50"},
                  {17, 62, 6, " 27.00"}, {18, 62, 6, " 27.00"}, {20, 55, 13, "    150000.00"}};
  for (const Cell& c : expected) EXPECT_EQ(cells(s, c.row, c.column, c.width), c.text) << c.row << "\n" << s;
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(kuvicm.Kennw(1, k), wall::first_visit_soil_values[k - 1]) << k;
}

// 19 in value 1 with Enter: value 2 of layer 1 becomes 9 (shown when it is
// edited next), and layer 2 gets 19 as its value 1. (Enter leaves the
// layer field as it is; Down would walk its list.)
TEST_F(SoilValues, AConfirmedValueIsProposedForTheNextLayer) {
  keys({enter()});
  keys(typed("19"));
  keys({enter(), esc()});
  run(three_layers(), true);
  EXPECT_EQ(kuvicm.Kennw(1, 1), 19.0f);
  EXPECT_EQ(kuvicm.Kennw(1, 2), 9.0f);
  EXPECT_EQ(kuvicm.Kennw(2, 1), 19.0f);
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(cells(reads.back(), 12, 30, 6), "  9.00") << reads.back();
}

// The layer list: on a first visit layers 1 and 2 (3 is reached through
// the end button), later all three.
TEST_F(SoilValues, TheFirstVisitsListLeavesOutTheLastLayer) {
  struct Case {
    const char* name;
    bool first_visit;
    int beeps;
    int layer;  // the layer shown last
  } cases[] = {{"first visit", true, 1, 2}, {"stored position", false, 0, 3}};
  for (const Case& c : cases) {
    next_case();
    keys(typed("3"));
    keys({enter()});
    if (c.beeps > 0) {
      keys(typed("2"));
      keys({enter()});
    }
    keys({esc()});
    run(c.first_visit ? three_layers() : stored(), c.first_visit);
    EXPECT_EQ(framework::beep_count(), c.beeps) << c.name;
    EXPECT_EQ(cells(reads.back(), 9, 6, 2), " " + std::to_string(c.layer)) << c.name << "\n" << reads.back();
  }
}

// The angles: phi up to 89.9 (text 3 above), delta and delta0 at most phi
// (77, 78 and 79, 80); a refusal is told three times, the fourth value
// stands.
TEST_F(SoilValues, AnglesAreChecked) {
  struct Case {
    const char* name;
    int value;  // 4 phi, 5 delta, 6 delta0
    const char* typed;
    int first_message;  // 0: accepted
  } cases[] = {
      {"phi 90.0", 4, "90", 3},
      {"phi 89.9", 4, "89.9", 0},
      {"delta 35 with phi 30", 5, "35", wall::wall_friction_first},
      {"delta 30 with phi 30", 5, "30", 0},
      {"delta0 35 with phi 30", 6, "35", wall::rest_inclination_first},
      {"delta0 30 with phi 30", 6, "30", 0},
  };
  for (const Case& c : cases) {
    next_case();
    keys({enter()});  // the layer field
    for (int k = 1; k < c.value; ++k) keys({down()});
    const int entries = c.first_message == 0 ? 1 : 4;
    for (int k = 0; k < entries; ++k) {
      keys(typed(c.typed));
      keys({enter()});
    }
    keys({esc()});
    run(stored(), false);
    EXPECT_EQ(kuvicm.Kennw(1, c.value), std::stof(c.typed)) << c.name;
    if (c.first_message == 0) {
      EXPECT_TRUE(window_texts.empty()) << c.name;
    } else {
      EXPECT_EQ(times_shown(c.first_message), 3) << c.name;
    }
  }
}

// PgUp in a value of layer 2 ends the first visit and shows layer 2 again:
// its values stay as they were proposed.
TEST_F(SoilValues, PageUpEndsTheFirstVisit) {
  keys({page_down(), enter()});  // layer 1 to the end button: layer 2
  keys({page_up()});
  keys({esc()});
  run(three_layers(), true);
  EXPECT_EQ(kuviex.Mstat[7], 0);
  EXPECT_EQ(cells(reads.back(), 9, 6, 2), " 2") << reads.back();
}

// The end button walks through the layers; after the last one it finishes
// the mask.
TEST_F(SoilValues, TheEndButtonWalksThroughTheLayers) {
  for (int k = 0; k < 3; ++k) keys({page_down(), enter()});
  run(stored(), false);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_TRUE(script.empty());
}

}  // namespace

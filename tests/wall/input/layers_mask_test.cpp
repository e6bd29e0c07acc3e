// The soil layers mask of kuvi1 on the mask screen: the names of a new
// position in append mode up to 20 layers, insertion and deletion moving a
// layer's name, values and boundary line together, the line list with and
// without "beenden", the copy question, the checks of the points, the line
// that must end at the terrain's last x, PgUp back to the names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/codepage.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/layers_mask.h"

namespace {

using input_test::down;
using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::page_down;
using input_test::page_up;
using input_test::typed;

// Demo wall 1.18 (toe at (20, 10)), the terrain from 0 to 50, three layers
// with lines at y = 8, 4, 0 and values that tell them apart.
Kuvicm three_layers() {
  Kuvicm m = input_test::wall_118();
  m.Nsch = 3;
  const char* names[] = {"Auffüllung", "Sand", "Ton"};
  for (int i = 1; i <= 3; ++i) m.Schname(i).assign(platform::utf8_to_oem(names[i - 1]));
  const float t[4][2] = {{0, 11}, {20, 11}, {23, 15}, {50, 15}};
  m.Nlp(0) = 4;
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = t[k - 1][0], m.Yl(0, k) = t[k - 1][1];
  for (int j = 1; j <= 3; ++j) {
    m.Nlp(j) = 2 + (j == 1 ? 1 : 0);
    m.Xl(j, 1) = 0, m.Yl(j, 1) = 12.0f - 4 * j;
    m.Xl(j, 2) = 25, m.Yl(j, 2) = 12.0f - 4 * j;
    m.Xl(j, m.Nlp(j)) = 50, m.Yl(j, m.Nlp(j)) = 12.0f - 4 * j;
    for (int k = 1; k <= 7; ++k) m.Kennw(j, k) = static_cast<float>(10 * j + k);
  }
  return m;
}

std::string name(int i) {
  std::string n(kuvicm.Schname(i).view());
  n.resize(n.find_first_of(std::string("\0", 1)) == std::string::npos ? n.size() : n.find('\0'));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return platform::oem_to_utf8(n);
}

class Layers : public InputScreen {
 protected:
  void run(const Kuvicm& m, bool first_visit) { run_mask(wall::Schich, m, first_visit); }
  // A table left through its end button.
  void finish_table() { keys({page_down(), enter()}); }
  bool last_screen_shows(const std::string& text) const {
    return !reads.empty() && reads.back().find(text) != std::string::npos;
  }
};

// A new position: every confirmed name appends a row; the twentieth appends
// none and fixes the count at 20 (the end button follows).
TEST_F(Layers, TwentyNamesFillTheTable) {
  for (int i = 1; i <= 20; ++i) {
    keys(typed("Schicht " + std::to_string(i)));
    keys({enter()});
  }
  keys({enter(), esc()});  // the end button; the first line's page: Esc
  Kuvicm m;
  wall::Kuvini(m);
  run(m, true);
  EXPECT_EQ(kuvicm.Nsch, 20);
  EXPECT_EQ(name(1), "Schicht 1");
  EXPECT_EQ(name(20), "Schicht 20");
  EXPECT_EQ(kuviex.Mstat[5], 0);
  EXPECT_TRUE(last_screen_shows("GRENZLINIEN DER SCHICHTEN"));
  EXPECT_EQ(kuviex.Mret, 3);
}

// " EINFG " before a layer: the new layer repeats the one above it (before
// layer 1: layer 1) with its name, values and line; the layers from the
// current one on move down.
TEST_F(Layers, InsertionRepeatsTheLayerAbove) {
  struct Case {
    const char* name;
    int row;     // inserted before
    int source;  // the layer the new one repeats
  } cases[] = {{"before layer 3", 3, 2}, {"before layer 1", 1, 1}};
  for (const Case& c : cases) {
    next_case();
    for (int r = 1; r < c.row; ++r) keys({down()});
    // " EINFG " under the names: header in row 7, 13 rows shown, the buttons
    // in row 23 from column 24 (the table from column 23).
    keys({fixture::click(25, 23), esc()});
    const Kuvicm before = three_layers();
    run(before, false);
    ASSERT_EQ(kuvicm.Nsch, 4) << c.name;
    EXPECT_EQ(kuvicm.Schname(c.row), before.Schname(c.source)) << c.name;
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(kuvicm.Kennw(c.row, k), before.Kennw(c.source, k)) << c.name;
    EXPECT_EQ(kuvicm.Nlp(c.row), before.Nlp(c.source)) << c.name;
    EXPECT_EQ(kuvicm.Yl(c.row, 1), before.Yl(c.source, 1)) << c.name;
    // The layers from the row on, one further down.
    for (int i = c.row; i <= 3; ++i) {
      EXPECT_EQ(kuvicm.Schname(i + 1), before.Schname(i)) << c.name << " " << i;
      EXPECT_EQ(kuvicm.Kennw(i + 1, 7), before.Kennw(i, 7)) << c.name << " " << i;
      EXPECT_EQ(kuvicm.Nlp(i + 1), before.Nlp(i)) << c.name << " " << i;
    }
  }
}

// " LOE " on the only layer: an empty name, no values, no line.
TEST_F(Layers, DeletingTheOnlyLayerEmptiesIt) {
  Kuvicm m = three_layers();
  m.Nsch = 1;
  keys({fixture::click(32, 23), esc()});
  run(m, false);
  EXPECT_EQ(kuvicm.Nsch, 1);
  EXPECT_EQ(name(1), "");
  EXPECT_EQ(kuvicm.Kennw(1, 1), 0.0f);
  EXPECT_EQ(kuvicm.Nlp(1), 0);
}

// The list of lines: "GOK", the three layers and, after the first visit,
// "beenden" (entry 5), which ends the mask.
TEST_F(Layers, TheLineListOffersTheEndAfterTheFirstVisit) {
  struct Case {
    const char* name;
    bool first_visit;
    int beeps;
    int mret;
  } cases[] = {{"first visit", true, 1, 3}, {"stored position", false, 0, 0}};
  for (const Case& c : cases) {
    next_case();
    finish_table();  // the names
    keys(typed("5"));
    keys({enter()});
    if (c.first_visit) keys({esc()});
    run(three_layers(), c.first_visit);
    EXPECT_EQ(framework::beep_count(), c.beeps) << c.name;
    EXPECT_EQ(kuviex.Mret, c.mret) << c.name;
    EXPECT_TRUE(script.empty()) << c.name;
  }
}

// The copy question on line 2: its points and count become line 1's.
TEST_F(Layers, TheCopyQuestionTakesOverTheLineAbove) {
  finish_table();   // the names
  finish_table();   // line 0
  finish_table();   // line 1
  keys({enter()});  // line 2: the list as it is
  keys(typed("J"));
  keys({enter(), esc()});
  run(three_layers(), false);
  ASSERT_EQ(kuvicm.Nlp(2), 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(kuvicm.Xl(2, k), kuvicm.Xl(1, k)) << k;
    EXPECT_EQ(kuvicm.Yl(2, k), kuvicm.Yl(1, k)) << k;
  }
}

// The points' checks, on Enter in x: not negative, x never falling along a line, every
// line from the terrain's first x, the terrain not right of the toe (x 20);
// three refusals, then the value stands.
TEST_F(Layers, PointsAreChecked) {
  struct Case {
    const char* name;
    int line;           // 0 or 1
    int point;          // 1 or 2
    const char* typed;  // x, typed four times (once when accepted)
    int message;        // first text shown, 0 none
  } cases[] = {
      {"a negative x", 0, 2, "-1", 2},
      {"terrain point 2 at point 1's x", 0, 2, "0", 0},
      {"terrain point 3 left of point 2", 0, 3, "10", wall::line_order_first},
      {"line 1 away from the terrain's first x", 1, 1, "5", wall::line_order_first},
      {"terrain from the toe's x", 0, 1, "20", 0},
      {"terrain right of the toe", 0, 1, "21", wall::terrain_right_of_toe_first},
  };
  for (const Case& c : cases) {
    next_case();
    finish_table();                    // the names
    if (c.line == 1) finish_table();   // line 0
    keys({enter()});                   // the list
    if (c.line == 1) keys({enter()});  // the copy question
    for (int k = 1; k < c.point; ++k) keys({down(), down()});
    for (int k = 0; k < (c.message == 0 ? 1 : 4); ++k) {
      keys(typed(c.typed));
      keys({enter()});
    }
    keys({esc()});
    run(three_layers(), false);
    EXPECT_EQ(kuvicm.Xl(c.line, c.point), std::stof(c.typed)) << c.name;
    if (c.message == 0) {
      EXPECT_TRUE(window_texts.empty()) << c.name << ": " << (window_texts.empty() ? "" : window_texts[0]);
    } else {
      EXPECT_EQ(times_shown(c.message), 3) << c.name;
    }
  }
}

// A line below a layer that does not end at the terrain's last x (50) is
// entered again after texts 64 and 65.
TEST_F(Layers, ALineMustEndAtTheTerrainsLastX) {
  Kuvicm m = three_layers();
  m.Xl(1, 3) = 40;
  finish_table();  // the names
  finish_table();  // line 0
  finish_table();  // line 1: refused
  keys({esc()});
  run(m, false);
  EXPECT_TRUE(shown(wall::line_end_first));
  EXPECT_TRUE(shown(wall::line_end_last));
  EXPECT_EQ(kuviex.Mret, 3);
  EXPECT_TRUE(last_screen_shows("GRENZLINIEN DER SCHICHTEN"));
}

// PgUp at the first point goes back to the names; PgUp at the first name
// leaves the mask without the lines.
TEST_F(Layers, PageUpGoesBackToTheNames) {
  finish_table();     // the names
  keys({page_up()});  // line 0, the list: back to the names
  keys({page_up()});  // the names: the mask left
  run(three_layers(), true);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_TRUE(script.empty());
  int names_pages = 0;
  for (const std::string& s : reads) names_pages += s.find("BODENSCHICHTEN") != std::string::npos ? 1 : 0;
  EXPECT_GE(names_pages, 2);
  EXPECT_EQ(kuviex.Mstat[6], 0);  // the lines' first visit ended
}

}  // namespace

// The plausibility checks of kuvi1: one case per check on a model that
// passes them all, each showing its texts and, with "korrigieren", opening
// its mask (a double that records it and is left with Esc, which ends the
// checks); the repairs made without a message; the groups that are not
// switched on; "alle übergehen" and the closing notice; the row message
// without blanks; the point against the terrain.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "incl/txtvel.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/menu.h"
#include "wall/input/plausibility_checks.h"
#include "wall/plot/numbered_texts.h"

namespace {

using input_test::enter;
using input_test::esc;
using input_test::InputScreen;

// Demo wall 1.18 under the terrain (0, 11), (20, 11), (23, 15), (50, 15),
// one layer down to y = 0, groundwater at y = 5, a line load, a strip load,
// one varied anchor, the earth pressure computed with every check, a grid
// of slip-circle centres, a redistribution figure, a design by DIN with one
// section in each table: every check passes.
Kuvicm valid() {
  Kuvicm m = input_test::wall_118();
  m.Nsch = 1;
  m.Schname(1).assign("Sand");
  const float t[4][2] = {{0, 11}, {20, 11}, {23, 15}, {50, 15}};
  m.Nlp(0) = 4;
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = t[k - 1][0], m.Yl(0, k) = t[k - 1][1];
  m.Nlp(1) = 2;
  m.Xl(1, 1) = 0, m.Yl(1, 1) = 0, m.Xl(1, 2) = 50, m.Yl(1, 2) = 0;
  const float v[7] = {18, 10, 0, 30, 20, 10, 60000};
  for (int k = 1; k <= 7; ++k) m.Kennw(1, k) = v[k - 1];
  m.Opt(1) = 1, m.Ngw = 2;
  m.Xgw(1) = 0, m.Ygw(1) = 5, m.Xgw(2) = 50, m.Ygw(2) = 5;
  m.Opt(3) = 1, m.Nla = 1, m.Laa(1) = 30, m.Lab(1) = 10, m.Lak(1) = 2;
  m.Opt(4) = 1, m.Nlb = 1, m.Lbx(1, 1) = 25, m.Lbx(2, 1) = 40, m.Lbq(1) = 5, m.Lbk(1) = 2;
  m.Opt(8) = 1, m.Nank = 1;
  m.Ank1(1) = 23, m.Ank2(1) = 13, m.Ank3(1, 1) = -50, m.Ank3(2, 1) = 0, m.Ank5(1) = 5, m.Ankint(1) = 1;
  m.Bgr(1) = 21.5f, m.Bgr(2) = 100, m.Bgr(3) = 1000;
  m.Bva(1) = 20, m.Bvb(1) = 16.25f, m.Bva(3) = 23, m.Bvb(3) = 18.75f;
  m.Opt(17) = 1, m.Nrv = 2, m.Rva(1) = 15, m.Rvb(1) = 1, m.Rva(2) = 10, m.Rvb(2) = 1;
  m.Ibem = 2;
  m.Nbs = 1, m.Bsa(1) = 10.5f, m.Bsb(1) = 5, m.Bsc(1) = 5, m.Bsi(1) = 2, m.Bsj(1) = 3;
  m.Nbt = 1, m.Bta(1) = 21.5f, m.Btb(1) = 5, m.Btc(1) = 5, m.Bti(1) = 1, m.Btj(1) = 2;
  return m;
}

class Checks : public InputScreen {
 protected:
  void SetUp() override {
    InputScreen::SetUp();
    kept = wall::group_masks();
    for (int k = 1; k <= 9; ++k)
      wall::group_masks()[static_cast<std::size_t>(k - 1)] = [this, k] {
        opened.push_back(k);
        kuviex.Mret = 3;
      };
  }
  void TearDown() override {
    wall::group_masks() = kept;
    txtvel.choice_mode = 0;
    InputScreen::TearDown();
  }
  void run(const Kuvicm& m) {
    kuvicm = m;
    opened.clear();
    wall::Contrl();
  }
  // Whether the first error window began with text n.
  bool first_window_is(int n) const {
    const std::string t = wall::text_of(n);
    const std::string start = t.substr(0, std::min<std::size_t>(t.find('$'), 20));
    return !window_texts.empty() && window_texts.front().find(start) == 0;
  }
  std::array<std::function<void()>, 9> kept;
  std::vector<int> opened;
};

TEST_F(Checks, EveryCheckShowsItsTextsAndOpensItsMask) {
  enum { wall = 1, layers, soil, water, loads, anchors, design, calc };
  struct Case {
    int check;
    std::function<void(Kuvicm&)> fault;
    int text;  // the first text of the window
    int mask;  // the mask "korrigieren" opens first
  } cases[] = {
      {1, [](Kuvicm& m) { m.Wandw1 = -1; }, 257, wall},
      {2, [](Kuvicm& m) { m.Wandw2 = -1; }, 258, wall},
      {3, [](Kuvicm& m) { m.Nwp = 2; }, 260, wall},
      {4, [](Kuvicm& m) { m.Xw(3) = -1; }, 262, wall},
      {5, [](Kuvicm& m) { m.Xw(4) = 23; }, 264, wall},
      {6, [](Kuvicm& m) { m.Iwp1 = 3, m.Iwp2 = 2; }, 266, wall},
      {7, [](Kuvicm& m) { m.Yw(1) = 14; }, 737, wall},
      {8, [](Kuvicm& m) { m.Nsch = 0; }, 270, layers},
      {9, [](Kuvicm& m) { m.Nlp(1) = 1; }, 271, layers},
      {10, [](Kuvicm& m) { m.Xl(1, 2) = 45; }, 274, layers},
      {11,
       [](Kuvicm& m) {
         m.Nlp(1) = 4;
         const float x[4] = {0, 30, 25, 50};
         for (int k = 1; k <= 4; ++k) m.Xl(1, k) = x[k - 1], m.Yl(1, k) = 0;
       },
       276, layers},
      {12,
       [](Kuvicm& m) {
         m.Nlp(1) = 3;
         m.Xl(1, 2) = 10, m.Yl(1, 2) = 12, m.Xl(1, 3) = 50, m.Yl(1, 3) = 0;
       },
       278, layers},
      {13, [](Kuvicm& m) { m.Yl(1, 1) = m.Yl(1, 2) = 11.0005f; }, 280, layers},
      {14, [](Kuvicm& m) { m.Yl(1, 1) = m.Yl(1, 2) = 10.5f; }, 684, layers},
      {15, [](Kuvicm& m) { m.Kennw(1, 1) = -1; }, 282, soil},
      {16, [](Kuvicm& m) { m.Kennw(1, 3) = -1; }, 284, soil},
      {17, [](Kuvicm& m) { m.Kennw(1, 5) = 35; }, 286, soil},
      {18, [](Kuvicm& m) { m.Ngw = 1; }, 288, water},
      {19, [](Kuvicm& m) { m.Xgw(2) = 45; }, 290, water},
      {20,
       [](Kuvicm& m) {
         m.Ngw = 4;
         const float x[4] = {0, 30, 25, 50};
         for (int i = 1; i <= 4; ++i) m.Xgw(i) = x[i - 1], m.Ygw(i) = 5;
       },
       292, water},
      {21, [](Kuvicm& m) { m.Ygw(1) = -1; }, 294, water},
      {22, [](Kuvicm& m) { m.Nla = 0; }, 296, loads},
      {23, [](Kuvicm& m) { m.Laa(1) = 60; }, 299, loads},
      {24, [](Kuvicm& m) { m.Lab(1) = -1; }, 300, loads},
      {25, [](Kuvicm& m) { m.Nlb = 0; }, 301, loads},
      {26, [](Kuvicm& m) { m.Lbx(2, 1) = 60; }, 304, loads},
      {27, [](Kuvicm& m) { m.Lbx(1, 1) = 40, m.Lbx(2, 1) = 25; }, 305, loads},
      {28, [](Kuvicm& m) { m.Lbq(1) = -1; }, 307, loads},
      {29, [](Kuvicm& m) { m.Nank = 0; }, 308, anchors},
      {30, [](Kuvicm& m) { m.Ank1(1) = 30; }, 310, anchors},
      {31, [](Kuvicm& m) { m.Ank5(1) = -1; }, 312, anchors},
      {32, [](Kuvicm& m) { m.Ank3(1, 1) = 5; }, 108, anchors},
      {33, [](Kuvicm& m) { m.Opt(10) = 0; }, 314, calc},
      {34, [](Kuvicm& m) { m.Bv1 = -1; }, 315, calc},
      {35, [](Kuvicm& m) { m.Bv4 = 0; }, 317, calc},
      {36, [](Kuvicm& m) { m.Bv4 = 1.5f; }, 739, calc},
      {37, [](Kuvicm& m) { m.Bv5 = -1; }, 318, calc},
      {38, [](Kuvicm& m) { m.Bv5 = 0; }, 320, calc},
      {39, [](Kuvicm& m) { m.Kennw(1, 3) = 5, m.Bi3 = 0; }, 322, calc},
      {40, [](Kuvicm& m) { m.Opt(10) = 2, m.Bgr(1) = 30; }, 324, calc},
      {41, [](Kuvicm& m) { m.Opt(10) = 2, m.Bgr(3) = 0; }, 326, calc},
      {42, [](Kuvicm& m) { m.Opt(11) = 0; }, 328, calc},
      {43, [](Kuvicm& m) { m.Opt(12) = 0; }, 329, calc},
      {44, [](Kuvicm& m) { m.Opt(13) = 0; }, 330, calc},
      {45, [](Kuvicm& m) { m.Opt(14) = 0; }, 331, calc},
      {46, [](Kuvicm& m) { m.Opt(15) = 0; }, 333, calc},
      {47, [](Kuvicm& m) { m.Opt(6) = 0; }, 334, calc},
      {48, [](Kuvicm& m) { m.Bi5 = 0; }, 335, calc},
      {49, [](Kuvicm& m) { m.Bv2 = 0; }, 337, calc},
      {50, [](Kuvicm& m) { m.Opt(7) = 0; }, 339, calc},
      {51, [](Kuvicm& m) { m.Bva(1) = -1; }, 342, calc},
      {52, [](Kuvicm& m) { m.Bva(1) = 25; }, 344, calc},
      {53, [](Kuvicm& m) { m.Bvb(1) = 12; }, 346, calc},  // corner (23, 12) below the terrain at 15
      {54, [](Kuvicm& m) { m.Bi1 = -1; }, 348, calc},
      {55, [](Kuvicm& m) { m.Bv3 = 0; }, 349, calc},
      {56, [](Kuvicm& m) { m.Rva(1) = 14; }, 901, calc},
      {57, [](Kuvicm& m) { m.Bsb(1) = 0.3f; }, 909, design},
      {58, [](Kuvicm& m) { m.Btc(1) = 0.3f; }, 909, design},
  };
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = valid();
    c.fault(m);
    keys({enter()});  // "korrigieren"
    run(m);
    EXPECT_TRUE(first_window_is(c.text)) << "check " << c.check << ": "
                                         << (window_texts.empty() ? "no window" : window_texts.front());
    EXPECT_EQ(opened, std::vector<int>{c.mask}) << "check " << c.check;
  }
}

TEST_F(Checks, AValidModelShowsNoWindow) {
  run(valid());
  EXPECT_TRUE(window_texts.empty()) << window_texts.front();
  EXPECT_TRUE(opened.empty());
}

// Zeros that would divide become small values, points of the same x move
// apart: without a message.
TEST_F(Checks, RepairsAreMadeWithoutAMessage) {
  Kuvicm m = valid();
  m.Wandw1 = 0;
  m.Kennw(1, 6) = 0;
  m.Nlp(1) = 3;
  m.Xl(1, 2) = 0, m.Yl(1, 2) = 0, m.Xl(1, 3) = 50, m.Yl(1, 3) = 0;  // (0, 0) twice
  run(m);
  EXPECT_TRUE(window_texts.empty()) << window_texts.front();
  EXPECT_FLOAT_EQ(kuvicm.Wandw1, 0.001f);
  EXPECT_FLOAT_EQ(kuvicm.Kennw(1, 6), 0.0001f);
  EXPECT_FLOAT_EQ(kuvicm.Xl(1, 2), 0.001f);
}

// Groundwater, loads and anchors switched off: checks 18 to 32 do not look
// at their tables.
TEST_F(Checks, TablesSwitchedOffAreNotChecked) {
  Kuvicm m = valid();
  for (const int k : {1, 3, 4, 8}) m.Opt(k) = 2;
  m.Ngw = 0, m.Nla = 0, m.Nlb = 0, m.Nank = 0;
  m.Lab(1) = -1, m.Ank5(1) = -1;
  run(m);
  EXPECT_TRUE(window_texts.empty()) << window_texts.front();
}

// "alle übergehen" (Esc) at the first fault: no further check, the closing
// notice 713 to 715; "übergehen" goes on to the next fault.
TEST_F(Checks, SkippingAllEndsTheChecksWithTheNotice) {
  Kuvicm m = valid();
  m.Wandw1 = -1;
  m.Nsch = 0;
  keys({esc(), enter()});  // all skipped; the notice
  run(m);
  EXPECT_TRUE(shown(257));
  EXPECT_FALSE(shown(270));
  EXPECT_TRUE(shown(wall::unchecked_first));
  EXPECT_TRUE(shown(wall::unchecked_last));
  EXPECT_TRUE(opened.empty());

  // " übergehen " (its hot key Alt+B, then Enter) at the first fault: the
  // second one follows.
  next_case();
  keys({input_test::alt('B'), enter(), esc(), enter()});
  run(m);
  EXPECT_TRUE(shown(257));
  EXPECT_TRUE(shown(270));
  EXPECT_TRUE(shown(wall::unchecked_first));
  EXPECT_TRUE(opened.empty());
}

// Our check after 58: a design section whose wall points are 0 (deleted
// in the wall mask, or not inserted for want of room) is told with its row,
// table 1 and table 2 apart; the design mask corrects it. Its messages show
// without the buttons of the checks while it is open.
TEST_F(Checks, DesignSectionsWithoutTheirWallPoints) {
  struct Case {
    std::function<void(Kuvicm&)> fault;
    const char* line;
  } cases[] = {
      {[](Kuvicm& m) { m.Bsj(1) = 0; }, "Bemessungsschnitt 1 der Wand ist ohne Wandpunkte (Punkt 0)."},
      {[](Kuvicm& m) { m.Nbs = 2, m.Bsa(2) = 10.2f, m.Bsb(2) = m.Bsc(2) = 5, m.Bsi(2) = 0; },
       "Bemessungsschnitt 2 der Wand ist ohne Wandpunkte (Punkt 0)."},
      {[](Kuvicm& m) { m.Btj(1) = -1; }, "Bemessungsschnitt 1 der Sohle ist ohne Wandpunkte (Punkt 0)."},
  };
  int choice_in_mask = -1;
  wall::group_masks()[6] = [&choice_in_mask, this] {
    opened.push_back(7);
    choice_in_mask = txtvel.choice_mode;
    kuviex.Mret = 3;
  };
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = valid();
    c.fault(m);
    keys({enter()});
    run(m);
    ASSERT_FALSE(window_texts.empty()) << c.line;
    EXPECT_EQ(platform::oem_to_utf8(platform::trim_right_blanks(window_texts.front())), c.line);
    EXPECT_EQ(opened, std::vector<int>{7}) << c.line;
    EXPECT_EQ(choice_in_mask, 0) << c.line;
  }
  // Without a design the sections are not looked at.
  next_case();
  Kuvicm m = valid();
  m.Ibem = 1, m.Bsi(1) = 0;
  run(m);
  EXPECT_TRUE(window_texts.empty()) << window_texts.front();
}

// A row message shows the row without the blanks of its format.
TEST_F(Checks, RowMessagesShowTheRowWithoutBlanks) {
  keys({enter()});
  txtvel.choice_mode = 0;
  wall::Winern(271, 271, 12.0f);
  ASSERT_FALSE(window_texts.empty());
  EXPECT_EQ(window_texts.front().substr(0, 19), "Die Grenzlinie 12 h");
}

// A point against the terrain (0, 11) to (20, 11) to (23, 15) to (50, 15).
TEST(TerrainPosition, PkontsTellsAboveOnAndBelow) {
  kuvicm = valid();
  struct Case {
    float x, y;
    int result;
  } cases[] = {
      {60, 0, 0},          // beyond the line
      {10, 12, 0},         // above
      {10, 11.00005f, 1},  // within 0.0001
      {21.5f, 13, 1},      // on the rising edge: 11 + 4 / 3 * 1.5 = 13
      {10, 10.9f, 2},      // below
  };
  for (const Case& c : cases) EXPECT_EQ(wall::Pkonts(c.x, c.y), c.result) << c.x << " " << c.y;
}

}  // namespace

// The input-group menu of kuvi1 with doubles for the group masks: the
// guided order of a new position, the end entry, the proposal after a
// group and after a temporary save, the flag save areas, the groups not
// available yet, and the question before a changed input is thrown away.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "incl/compos.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/menu.h"

namespace {

using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::row_of;
using input_test::typed;

class Menu : public InputScreen {
 protected:
  void SetUp() override {
    InputScreen::SetUp();
    kept_masks = wall::group_masks();
    for (int k = 1; k <= 9; ++k)
      wall::group_masks()[static_cast<std::size_t>(k - 1)] = [this, k] {
        ran.push_back(k);
        kuviex.Mret = 1;  // left with PgDn
      };
    // The menu's entries offered each time it asks (the first wait of its
    // field, before a key was typed).
    framework::field_seams().read_event = [this](std::string&, int) {
      reads.push_back(input_test::Screen::text());
      if (mpull.kind != 0 && mpull.item_count == 10 && mskcom.edit_mode == 1) {
        menus.push_back(reads.back());
        std::set<int> entries;
        for (int k = 1; k <= 10; ++k)
          if (mpull.not_selectable[static_cast<std::size_t>(k - 1)] == 0) entries.insert(k);
        offered.push_back(entries);
      }
      if (script.empty() && ++reads_after_script > 3) throw input_test::ScriptEnd{};
      return fixture::next_scripted_event(script, 4);
    };
    compos = Compos{};
  }
  void TearDown() override {
    wall::group_masks() = kept_masks;
    compos = Compos{};
    InputScreen::TearDown();
  }
  void pick(int entry) {
    keys(typed(std::to_string(entry)));
    keys({enter()});
  }

  std::array<std::function<void()>, 9> kept_masks;
  std::vector<int> ran;
  std::vector<std::set<int>> offered;
  std::vector<std::string> menus;  // the screen each time the menu asks
};

// A new position offers the wall and the end; after the wall also the
// layers, after the layers the soil values, after those the groundwater,
// loads, anchors and design; entry 10 ends with Mret 0 and every row state
// not entered.
TEST_F(Menu, NewPositionIsLedThroughTheGroups) {
  pick(1);
  pick(2);
  pick(3);
  pick(10);
  kuviex.Zeilst.fill(0);
  wall::kuvi1w(1);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0], (std::set<int>{1, 10}));
  EXPECT_EQ(offered[1], (std::set<int>{1, 2, 10}));
  EXPECT_EQ(offered[2], (std::set<int>{1, 2, 3, 10}));
  EXPECT_EQ(offered[3], (std::set<int>{1, 2, 3, 4, 5, 6, 7, 10}));
  for (const std::int32_t s : kuviex.Zeilst) EXPECT_EQ(s, row_not_entered);
  // The new position: every mask state word 1, the defaults of a new position.
  for (const std::int32_t w : kuviex.Mstat) EXPECT_EQ(w, 1);
  EXPECT_EQ(kuvicm.Listschalter(19), 2);
  EXPECT_EQ(kuvicm.Bv9, 1.5f);
}

// An entry not offered is refused (a beep) and the menu asks again.
TEST_F(Menu, EntryNotOfferedIsRefused) {
  pick(4);
  pick(10);
  wall::kuvi1w(1);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(framework::beep_count(), 1);
  EXPECT_EQ(kuviex.Mret, 0);
}

TEST_F(Menu, EndEntryAtOnceEndsTheInput) {
  pick(10);
  wall::kuvi1w(1);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_TRUE(ran.empty());
}

// After entry 9 the proposal is entry 10: Enter takes it. A stored
// position offers every entry and changes no mask state word.
TEST_F(Menu, AfterTheListingSwitchesTheProposalIsTheEnd) {
  kuviex.Mstat.fill(0);
  pick(9);
  keys({enter()});
  wall::kuvi1w(3);
  EXPECT_EQ(ran, (std::vector<int>{9}));
  EXPECT_EQ(kuviex.Mret, 0);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0], (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(kuviex.menu_mode, 5);
  for (const std::int32_t w : kuviex.Mstat) EXPECT_EQ(w, 0);
  // The current-group word of the listing switches.
  EXPECT_EQ(que_mqw.input_step, 8);
}

// After a temporary save in group 5 the proposal is 5 and the groups after
// it are shown but not offered.
TEST_F(Menu, TemporarySaveResumesAtItsGroup) {
  compos.numbers[14] = 1;
  compos.numbers[13] = 5;
  keys({enter()});
  pick(10);
  wall::kuvi1w(3);
  EXPECT_EQ(ran, (std::vector<int>{5}));
  ASSERT_GE(offered.size(), 1u);
  EXPECT_EQ(offered[0], (std::set<int>{1, 2, 3, 4, 5, 10}));
  // After group 5 the current entry is 6: entries up to 6 are offered.
  ASSERT_GE(offered.size(), 2u);
  EXPECT_EQ(offered[1], (std::set<int>{1, 2, 3, 4, 5, 6, 10}));
}

TEST(MenuFlags, SaveAreasKeepTwentyFiveFlagsEach) {
  std::array<std::int32_t, 25> flags{};
  for (int k = 0; k < 25; ++k) flags[static_cast<std::size_t>(k)] = k + 1;
  EXPECT_EQ(wall::Menfwr(30, flags, 2), 25);
  for (const std::int32_t f : flags) EXPECT_EQ(f, 0);
  std::array<std::int32_t, 25> other{};
  other.fill(7);
  EXPECT_EQ(wall::Menfwr(30, other, 3), 25);
  wall::Menfrd(30, flags, 3);
  for (const std::int32_t f : flags) EXPECT_EQ(f, 7);
  wall::Menfrd(30, flags, 2);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(flags[static_cast<std::size_t>(k)], k + 1);
  // A count below 25 touches only its flags.
  std::array<std::int32_t, 25> few{};
  few.fill(1);
  EXPECT_EQ(wall::Menfwr(3, few, 1), 3);
  EXPECT_EQ(few[2], 0);
  EXPECT_EQ(few[3], 1);
  EXPECT_EQ(wall::Int4h(static_cast<std::int16_t>(-5)), -5);
}

// A group whose mask is not in this version says so in the menu's message
// line and counts as left with PgDn: a new position's guided order goes on.
TEST_F(Menu, GroupNotAvailableSaysSoAndTheGuidedOrderGoesOn) {
  wall::group_masks()[1] = [] { wall::group_not_available(2); };
  pick(1);
  pick(2);
  pick(10);
  wall::kuvi1w(1);
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[2], (std::set<int>{1, 2, 3, 10}));
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_NE(row_of(menus[2], 21).find("Bodenschichten: in dieser Ausgabe noch nicht verf"), std::string::npos)
      << row_of(menus[2], 21);
  EXPECT_EQ(row_of(menus[1], 21), "");
}

// Esc with an unchanged model leaves at once; with a changed model it asks
// first: N goes back to the menu, J abandons.
TEST_F(Menu, EscAsksBeforeAChangedInputIsThrownAway) {
  keys({esc()});
  wall::kuvi1w(3);
  EXPECT_EQ(kuviex.Mret, 3);
  EXPECT_EQ(offered.size(), 1u);

  offered.clear();
  reads.clear();
  wall::group_masks()[0] = [] {
    kuvicm.Wandw1 = 22.0f;
    kuviex.Mret = 1;
  };
  pick(1);
  keys({esc()});
  keys(typed("N"));
  keys({enter(), esc()});
  keys(typed("J"));
  keys({enter()});
  wall::kuvi1w(3);
  EXPECT_EQ(kuviex.Mret, 3);
  // The menu came three times: at first, after the wall, after the N.
  EXPECT_EQ(offered.size(), 3u);
  // Each question waited twice: for its letter and for Enter.
  int waits_of_questions = 0;
  for (const std::string& r : reads)
    if (row_of(r, 23).find("Eingabe verwerfen? (J/N)") != std::string::npos) ++waits_of_questions;
  EXPECT_EQ(waits_of_questions, 4);
}

}  // namespace

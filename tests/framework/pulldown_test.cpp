// Pull-down lists of the mask fields: definitions from the mask, matching
// while typing, picking by key and mouse, multiple-choice marks that survive
// scrolling, and the scroll arithmetic.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "incl/mskcom.h"
#include "incl/rdpull.h"
#include "mask_screen_fixture.h"
#include "scripted_events.h"

namespace {

using fixture::ch;
using fixture::click;
using fixture::down;
using fixture::enter;
using fixture::esc;
using fixture::Ev;
using fixture::sc;
using fixture::up;

class ListSession : public fixture::MaskScreen {
 protected:
  std::deque<Ev> script;
  std::vector<std::string> screens;  // the screen at every wait

  void SetUp() override {
    MaskScreen::SetUp();
    mskcom = Mskcom{};
    rdpull_com = RdpullCom{};
    framework::reset_beep_count();
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) { return read(); };
    framework::list_fill_hook() = nullptr;
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
  }
  void run(std::vector<Ev> events) { script.assign(events.begin(), events.end()); }

  int read() {
    screens.push_back(dump());
    return fixture::next_scripted_event(script, 4);
  }

  // List 1: four materials at row 8, column 40, buttons of 10 cells; the value
  // code 105 makes characters 1 to 5 the value part and, since they are no
  // number, the rest of each line after the button its value text.
  static void material_list() {
    rdpull_com.kind[0] = 1;
    rdpull_com.row[0] = 8;
    rdpull_com.column[0] = 40;
    rdpull_com.count[0] = 4;
    rdpull_com.width[0] = 10;
    rdpull_com.value_code[0] = 105;
    const char* lines[] = {"STAHL     ST", "STEIN     SN", "HOLZ      HO", "BETON     BE"};
    for (int k = 0; k < 4; ++k) rdpull_com.items[0][static_cast<std::size_t>(k)].assign(lines[k]);
  }
};

TEST_F(ListSession, DefinitionsFromTheMask) {
  rdpull_com.kind[1] = 2;
  rdpull_com.row[1] = 3;
  rdpull_com.column[1] = 5;
  rdpull_com.count[1] = 5;
  rdpull_com.width[1] = 8;
  rdpull_com.value_code[1] = 305;
  rdpull_com.shown[1] = 3;
  rdpull_com.items[1][0].assign("  12345 ");
  rdpull_com.items[1][1].assign("ABCDEFGH");
  rdpull_com.items[1][2].assign("ABCDEFGHrest");
  framework::rdpull(2);
  EXPECT_EQ(mpull.item_count, 3);  // p7 limits the items shown
  EXPECT_FLOAT_EQ(mpull.item_values[0], 12345.0f);
  EXPECT_EQ(mpull.item_codes[0], 305);
  EXPECT_FLOAT_EQ(mpull.item_values[1], 305.0f);  // CDEFG is no number: a text item
  EXPECT_EQ(mpull.value_texts[1].trimmed(), "CDEFG");
  EXPECT_EQ(mpull.value_texts[2].trimmed(), "rest");
  EXPECT_EQ(mpull.item_rows[2], 5);
  EXPECT_EQ(mpull.item_columns[2], 5);

  rdpull_com.value_code[1] = 0;
  framework::rdpull(2);
  EXPECT_FLOAT_EQ(mpull.item_values[0], 0.0f);
  EXPECT_EQ(mpull.item_codes[1], 0);

  const Mpull before = mpull;
  framework::rdpull(0);
  framework::rdpull(101);
  EXPECT_EQ(mpull.yes_no, 1);
  EXPECT_EQ(mpull.kind, before.kind);
  EXPECT_EQ(mpull.item_count, before.item_count);
}

TEST_F(ListSession, TextListMatchedWhileTypingAndPickedByEnter) {
  material_list();
  framework::rdpull(1);
  run({ch('S'), ch('T'), ch('E'), ch(enter)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 8, 5, "     ", "", iret, 2, buffer);
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(buffer, "SN   ");  // the value text of STEIN
  // While the field is edited the list stands beside it in its frame.
  EXPECT_EQ(screens[0], rows({{8, "                                       STAHL"},
                              {9, "                                       STEIN"},
                              {10, "                                       HOLZ"},
                              {11, "                                       BETON"}}));
  // After the list is closed the screen under it is back (the field's own
  // cells are the business of the field display).
  const std::string after = dump();
  EXPECT_EQ(after.find("STAHL"), std::string::npos);
  EXPECT_EQ(after.find("BETON"), std::string::npos);
}

TEST_F(ListSession, ArrowKeysMoveThroughTheList) {
  material_list();
  framework::rdpull(1);
  // The field's value HOLZ pre-selects item 3; Down goes to BETON, Up twice to
  // STEIN; Enter takes it.
  run({sc(down), sc(up), sc(up), ch(enter)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 8, 5, "HOLZ ", "", iret, 2, buffer);
  EXPECT_EQ(mpull.selected_line, 0);  // reset after the field
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(buffer, "SN   ");
}

TEST_F(ListSession, DownPastTheLastItemLeavesTheField) {
  material_list();
  framework::rdpull(1);
  run({sc(down), sc(down)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 8, 5, "HOLZ ", "", iret, 2, buffer);
  EXPECT_EQ(iret, 4);
  EXPECT_EQ(buffer, "HOLZ ");
}

TEST_F(ListSession, ClickOnAnItemPicksIt) {
  material_list();
  framework::rdpull(1);
  run({ch('H'), click(44, 8)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 8, 5, "     ", "", iret, 2, buffer);
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(buffer, "ST   ");
}

TEST_F(ListSession, ClosedListRefusesOtherTexts) {
  material_list();
  rdpull_com.kind[0] = 11;  // the text must be one of the items
  framework::rdpull(1);
  run({ch('X'), ch(enter), ch('B'), ch('E'), ch(enter)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 8, 2, "  ", "", iret, 2, buffer);
  EXPECT_EQ(iret, 0);
  EXPECT_EQ(buffer, "BE");
  EXPECT_EQ(framework::beep_count(), 1);
}

TEST_F(ListSession, NumericListFollowsTheTypedNumber) {
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 4;
  rdpull_com.column[0] = 50;
  rdpull_com.count[0] = 3;
  rdpull_com.width[0] = 12;
  rdpull_com.value_code[0] = 105;
  rdpull_com.items[0][0].assign("    1 Stufe");
  rdpull_com.items[0][1].assign("    2 Stufe");
  rdpull_com.items[0][2].assign("    3 Stufe");
  framework::rdpull(1);
  mpull.item_values[0] = 1.5f;  // a value the program set
  struct Case {
    std::vector<Ev> keys;
    float result;
    int matched_while_typing;
  };
  const Case cases[] = {
      {{ch('2'), ch(enter)}, 2.0f, 2},
      {{ch('1'), ch('.'), ch('5'), ch('0'), ch(enter)}, 1.5f, 1},
      {{ch('7'), ch(enter)}, 7.0f, 0},
  };
  const Mpull list = mpull;
  for (const Case& c : cases) {
    mpull = list;
    screens.clear();
    run(c.keys);
    int matched = -1;
    framework::field_seams().read_event = [&](std::string&, int) {
      matched = mpull.matched_item;
      return read();
    };
    int iret = 0;
    float result = 0;
    framework::Numein(10, 4, 4, "F6.2", 3.0f, 0.0f, iret, 2, result, -1e30f, 1e30f);
    EXPECT_EQ(matched, c.matched_while_typing);
    EXPECT_FLOAT_EQ(result, c.result);
  }
}

// The cursor cell left on a cell where the list of this field opens (by
// typing in an earlier field with a list there) is not a pick: the opening
// list moves it to the cell left of the field, and Enter keeps the field's
// value whether the item under the old cell is greyed or selectable.
TEST_F(ListSession, EnterKeepsTheValueWhenTheListOpensUnderTheCursor) {
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 4;
  rdpull_com.column[0] = 50;
  rdpull_com.count[0] = 3;
  rdpull_com.width[0] = 10;
  rdpull_com.value_code[0] = 105;
  rdpull_com.items[0][0].assign("    0 Grad");
  rdpull_com.items[0][1].assign("   90 Grad");
  rdpull_com.items[0][2].assign("  180 Grad");
  struct Case {
    int cursor_row;
    const char* item;
  };
  const Case cases[] = {{5, "greyed 90"}, {6, "selectable 180"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    framework::rdpull(1);
    framework::Pulloe("N", 0b010);
    maske.mouse_present = 1;
    maske.pointer_move_request = 0;
    maske.cursor_row = c.cursor_row;
    maske.cursor_column = 52;
    run({ch(enter)});
    int iret = -9;
    float result = -1;
    framework::Numein(10, 4, 3, "I3", 0.0f, 0.0f, iret, 2, result, -1e30f, 1e30f);
    EXPECT_EQ(iret, 0);
    EXPECT_FLOAT_EQ(result, 0.0f);
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(maske.cursor_row, 4);
    EXPECT_EQ(maske.cursor_column, 9);
    EXPECT_EQ(maske.pointer_move_request, 1);
  }
}

// A list of a numeric field opening with the item that matches the field's
// value: without a mouse the pointer goes to the item's bottom-right pixel
// (a pointer-move request; the cursor cell stays), with a mouse it stays
// where it is. Item 2 at row 5, column 50, 10 cells wide, on cells of 8 x
// 14 pixels: x = 49 * 8 + 80 - 1 = 471, y = 4 * 14 + 14 - 1 = 69.
TEST_F(ListSession, WithoutAMouseTheOpeningListPutsThePointerOnTheMatchedItem) {
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 4;
  rdpull_com.column[0] = 50;
  rdpull_com.count[0] = 3;
  rdpull_com.width[0] = 10;
  rdpull_com.value_code[0] = 105;
  rdpull_com.items[0][0].assign("    0 Grad");
  rdpull_com.items[0][1].assign("   90 Grad");
  rdpull_com.items[0][2].assign("  180 Grad");
  for (int mouse : {0, 1}) {
    SCOPED_TRACE(mouse);
    framework::rdpull(1);
    mpull.chosen_value = 90.0f;
    maske.mouse_present = mouse;
    maske.pointer_move_request = 0;
    maske.mouse_x = maske.mouse_y = 3;
    maske.cursor_row = 20;
    maske.cursor_column = 2;
    framework::Lmpula(1);
    EXPECT_EQ(mpull.matched_item, 2);
    EXPECT_EQ(maske.cursor_row, 20);
    EXPECT_EQ(maske.cursor_column, 2);
    if (mouse == 0) {
      EXPECT_EQ(maske.pointer_move_request, 1);
      EXPECT_EQ(maske.requested_x, 471);
      EXPECT_EQ(maske.requested_y, 69);
      EXPECT_EQ(maske.mouse_x, 471);
      EXPECT_EQ(maske.mouse_y, 69);
    } else {
      EXPECT_EQ(maske.pointer_move_request, 0);
      EXPECT_EQ(maske.mouse_x, 3);
    }
    framework::Lmpula(0);
    framework::Lmpull();
  }
}

TEST_F(ListSession, MarksOfAMultipleChoiceListSurviveScrolling) {
  // Ten positions, four shown; the program fills the window from its own list.
  rdpull_com.kind[0] = 4;
  rdpull_com.row[0] = 6;
  rdpull_com.column[0] = 30;
  rdpull_com.count[0] = 4;
  rdpull_com.width[0] = 8;
  framework::rdpull(1);
  const auto fill = [] {
    for (int i = 0; i < 4; ++i)
      mpull.item_texts[static_cast<std::size_t>(i)].assign(" POS " + std::to_string(mpull.first_shown + i));
  };
  framework::list_fill_hook() = fill;
  fill();
  mpull.total_count = 10;
  std::vector<int> marks(10, 0);
  marks[1] = marks[5] = 1;  // positions 2 and 6 are marked
  framework::Lmpged(1, 2, marks, 10);

  run({sc(down), sc(down), ch(enter),              // position 2 unmarked, on to 3
       sc(down), sc(down), sc(down),               // line 4, then two scrolls: 5 .. 6 at the bottom
       ch(enter),                                  // position 6 unmarked
       sc(up), sc(up), sc(up), sc(up), ch(enter),  // back up, one scroll: position 2 marked again
       ch(esc)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(20, 6, 1, " ", "", iret, 2, buffer);
  EXPECT_EQ(iret, 0);
  std::vector<int> after(10, 0);
  framework::Lmpged(2, 2, after, 10);
  EXPECT_EQ(after, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The window at the last wait shows positions 2 to 5.
  EXPECT_EQ(screens.back(), rows({{6, "                              POS 2"},
                                  {7, "                              POS 3"},
                                  {8, "                              POS 4"},
                                  {9, "                              POS 5"}}));
  // At the deepest scroll it showed 3 to 6.
  EXPECT_EQ(screens[6], rows({{6, "                              POS 3"},
                              {7, "                              POS 4"},
                              {8, "                              POS 5"},
                              {9, "                              POS 6"}}));
}

TEST_F(ListSession, ScrolledByTheMouseOnItsBarAndPickedByAClick) {
  // Ten values, four shown at rows 6 to 9; the bar stands in columns 38 and 39.
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 6;
  rdpull_com.column[0] = 30;
  rdpull_com.count[0] = 4;
  rdpull_com.width[0] = 8;
  framework::rdpull(1);
  const auto fill = [] {
    for (int i = 0; i < 4; ++i) {
      const int k = mpull.first_shown + i;
      mpull.item_texts[static_cast<std::size_t>(i)].assign(" WERT " + std::to_string(k));
      mpull.item_values[static_cast<std::size_t>(i)] = static_cast<float>(10 * k);
    }
  };
  framework::list_fill_hook() = fill;
  fill();
  mpull.total_count = 10;
  // Down arrow twice (one line each), the trough below the thumb (half a
  // window), then a click on the second item shown.
  run({click(38, 9), click(38, 9), click(38, 8), click(32, 7)});
  int iret = 0;
  float result = 0;
  framework::Numein(10, 6, 4, "F6.1", 0.0f, 0.0f, iret, 2, result, -1e30f, 1e30f);
  EXPECT_EQ(iret, 0);
  EXPECT_FLOAT_EQ(result, 60.0f);  // first shown 5: the second item is value 6
  // The field shows 0.0 as "    .0" (no zero before the point) beside the list.
  EXPECT_EQ(screens.back(), rows({{6, "             .0               WERT 5"},
                                  {7, "                              WERT 6"},
                                  {8, "                              WERT 7"},
                                  {9, "                              WERT 8"}}));
}

TEST_F(ListSession, ScrollArithmeticAtTheEnds) {
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 5;
  rdpull_com.column[0] = 30;
  rdpull_com.count[0] = 3;
  rdpull_com.width[0] = 6;
  framework::rdpull(1);
  mpull.total_count = 5;
  mskcom.text_field_flag = 1;
  framework::Lmpula(1);
  EXPECT_EQ(mpull.scroll_mode, 1);
  // Nothing above the first item: nothing is scrolled.
  EXPECT_EQ(framework::Lmpscr(-1), 0);
  EXPECT_EQ(mpull.scroll_state, 999);
  // Toward the end by at most what follows.
  EXPECT_EQ(framework::Lmpscr(5), 2);
  EXPECT_EQ(mpull.first_shown, 3);
  EXPECT_EQ(mpull.scroll_state, 0);
  EXPECT_EQ(framework::Lmpscr(1), 0);
  EXPECT_EQ(mpull.scroll_state, 999);
  // A click on the up arrow of the bar (row 5, the column right of the items).
  maske.cursor_row = 5;
  maske.cursor_column = 36;
  EXPECT_EQ(framework::Lmpscr(0), -1);
  EXPECT_EQ(mpull.first_shown, 2);
  // The thumb of a very short list stays inside its trough.
  const int trough_top = framework::Lmxypi(36, 2, 6).y1;
  const int trough_bottom = framework::Lmxypi(36, 2, 6).y2;
  EXPECT_GE(maske.thumb_top, trough_top);
  EXPECT_LE(maske.thumb_bottom, trough_bottom);
  framework::Lmpula(0);
}

TEST_F(ListSession, ThumbOfAListWithNoRowsDoesNotDivideByZero) {
  mpull.kind = 1;
  mpull.item_count = 6;
  mpull.list_row = 5;
  mpull.list_column = 30;
  mpull.width = 6;
  mpull.scroll_mode = 1;
  mpull.total_count = 0;
  mpull.first_shown = 1;
  framework::Lmscrb(0);
  EXPECT_GE(maske.thumb_bottom, maske.thumb_top);
}

TEST_F(ListSession, NotSelectableItemsAndMarkBits) {
  material_list();
  framework::rdpull(1);
  framework::Pulloe("S", 0b0101);
  EXPECT_EQ(mpull.not_selectable[0], 1);
  EXPECT_EQ(mpull.not_selectable[1], 0);
  EXPECT_EQ(mpull.not_selectable[2], 1);
  EXPECT_FLOAT_EQ(mpull.item_values[0], 0.0f);
  // Items 1 and 3 cannot be chosen: Down from nothing skips to 2, then to 4.
  mpull.signed_kind = 1;
  EXPECT_EQ(framework::Lmchkt(1, 0), 2);
  EXPECT_EQ(framework::Lmchkt(1, 2), 4);
  EXPECT_EQ(framework::Lmchkt(1, 4), 0);  // no further line

  // A fresh list state has no item marked.
  EXPECT_EQ(Mpull{}.marks.str(), std::string(125, '\0'));
  // The first item of a mark byte is its highest bit.
  mpull.list_state = 0;
  std::vector<int> flags(9, 0);
  flags[0] = flags[8] = 1;
  framework::Lmpged(1, 2, flags, 9);
  EXPECT_EQ(static_cast<unsigned char>(mpull.marks[0]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(mpull.marks[1]), 0x80);
  std::vector<int> none(9, 7);
  framework::Lmpged(1, 3, none, 9);  // another kind argument changes nothing
  EXPECT_EQ(static_cast<unsigned char>(mpull.marks[0]), 0x80);
}

}  // namespace

namespace {

TEST_F(ListSession, MouseReaderKeepsThePointerInsideTheMaskArea) {
  framework::mask_hooks().mouse_motion = [](int& dx, int& dy, int& button) {
    dx = 1000;
    dy = -5;
    button = 1;
  };
  maske.mouse_x = 100;
  maske.mouse_y = 3;
  int dx = 0, dy = 0, button = 0;
  framework::Lmmaus(dx, dy, button);
  EXPECT_EQ(button, 1);
  EXPECT_EQ(maske.mouse_x, maske.max_x);
  EXPECT_EQ(maske.mouse_y, maske.top_offset);
  // While a thumb is dragged only the vertical movement counts.
  mpull.thumb_drag = 1;
  maske.mouse_x = 100;
  maske.mouse_y = 100;
  framework::Lmmaus(dx, dy, button);
  EXPECT_EQ(maske.mouse_x, 100);
  EXPECT_EQ(maske.mouse_y, 95);
  // Without a mouse nothing is read: no movement, the button as passed in.
  maske.mouse_present = 0;
  button = 2;
  framework::Lmmaus(dx, dy, button);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(button, 2);
  // No button down: the repeat delay does not wait.
  maske.mouse_present = 1;
  framework::mask_hooks().mouse_motion = [](int& x, int& y, int& b) { x = y = b = 0; };
  EXPECT_EQ(framework::Lmtast(), 0);
  framework::mask_hooks() = framework::MaskHooks{};
}

}  // namespace

// The coded mask engine of kuvi1: formats and hot keys, the field kinds
// edited on the in-memory screen through the framework's field input, the
// choice lists with their scrolling, the texts a mask adds (with the area of
// their own for 22 texts), the row states of a table and the range check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/txtvel.h"
#include "incl/wincom.h"
#include "positions/bind_table.h"
#include "tests/wall/input/input_fixture.h"
#include "wall/input/mask_engine.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"

namespace {

using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::row_of;
using input_test::typed;

TEST(MaskFormats, WidthAndEditFormatFromTheFieldFormat) {
  struct Case {
    const char* format;
    int width;
    const char* edit;
  } cases[] = {
      {"(F6.2)", 6, "F6.2"},   {"(13A1)", 13, "13A1"},   {"(I3)", 3, "F3.0"}, {"(I2)", 2, "F2.0"},
      {"( F5.1)", 6, " F5.1"}, {"(E12.4)", 12, "E12.4"}, {"(8A1)", 8, "8A1"}, {"(I0)", 1, "F1.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wall::format_width(c.format), c.width) << c.format;
    EXPECT_EQ(wall::numeric_edit_format(c.format), c.edit) << c.format;
  }
}

// The n-th yes/no button's hot key: the counter passes over 5 (E) and 12
// (L); after Z the digits.
TEST(MaskFormats, HotKeysSkipFiveAndTwelve) {
  const std::string expected = "ABCDFGHIJKMNOPQRSTUVWXYZ12345";
  for (int n = 1; n <= static_cast<int>(expected.size()); ++n)
    EXPECT_EQ(wall::hot_key_of(n), expected[static_cast<std::size_t>(n - 1)]) << n;
}

TEST(MaskFormats, ChoiceTextsFromTheRealSlot) {
  struct Case {
    float value;
    int first, last;
  } cases[] = {{384386.0f, 384, 386}, {83084.0f, 83, 84}, {-1002.0f, 1001, 1002}, {-301321.0f, 1301, 1321}};
  for (const Case& c : cases) {
    int first = 0, last = 0;
    wall::choice_texts(c.value, first, last);
    EXPECT_EQ(first, c.first) << c.value;
    EXPECT_EQ(last, c.last) << c.value;
  }
}

// One field of a kind at text row 3 (engine row 5), column 10.
void one_field(int kind, const char* format) {
  wall::new_mask(1, 1);
  wall::label(1) = {4, 10, 41};
  MaskField& f = wall::field(1);
  f.row = 5;
  f.column = 10;
  f.order = 1;
  f.kind = kind;
  f.format = format;
  wall::Velm01(13);
  wall::Velm04();
}

TEST_F(InputScreen, IntegerFieldEditsAsRealWithoutDecimalsAndStoresAnInteger) {
  one_field(1, "(I3)");
  wall::field(1).ivalue = 12;
  keys(typed("-7"));
  keys({enter()});
  wall::Mskein(framework::Lmclbf, 0, 1, 0);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_EQ(wall::field(1).ivalue, -7);
  EXPECT_EQ(wall::field(1).entered, 0);
  EXPECT_EQ(wall::field(1).edit_count, 3);
  // Shown with the width of the format, no decimal point: " -7" in columns
  // 10 to 12 of row 3; the field was offered with its value 12.
  EXPECT_EQ(row_of(input_test::Screen::text(), 3).substr(9, 3), " -7");
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(row_of(reads.front(), 3).substr(9, 3), " 12");
}

// A choice whose real slot is -1002 offers texts 1001 and 1002 (texts of
// 1000 and above are encoded negative).
TEST_F(InputScreen, NegativeChoiceValueOffersTextsFromThousandOn) {
  load_texts("1001 erste Wahl\n1002 zweite Wahl\n", 1400, 9800);
  one_field(5, "(I2)");
  wall::field(1).rvalue = -1002.0f;
  wall::field(1).ivalue = 1;
  std::vector<std::string> items;
  framework::field_seams().read_event = [&](std::string&, int) {
    if (items.empty())
      for (int i = 0; i < mpull.item_count; ++i) items.push_back(mpull.item_texts[static_cast<std::size_t>(i)].str());
    return fixture::next_scripted_event(script, 4);
  };
  keys(typed("2"));
  keys({enter()});
  wall::Mskein(framework::Lmclbf, 0, 1, 0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].substr(0, 16), " erste Wahl   1 ");
  EXPECT_EQ(items[1].substr(0, 16), " zweite Wahl  2 ");
  EXPECT_EQ(wall::field(1).ivalue, 2);
}

// A list of 13 entries shows 12, the last marked with the arrow down; its
// value asks to scroll.
TEST_F(InputScreen, LongListShowsTwelveEntriesWithArrows) {
  std::string source;
  for (int n = 1; n <= 25; ++n) source += std::to_string(n) + " Eintrag " + std::to_string(n) + "\n";
  load_texts(source, 1400, 9800);
  const wall::ChoiceList measured = wall::Mentxt(1, 13, 2, 5, 20);
  EXPECT_EQ(measured.count, 13);
  ASSERT_EQ(mpull.item_count, 12);
  EXPECT_EQ(mpull.item_texts[0].str()[0], ' ');
  EXPECT_EQ(mpull.item_texts[11].str()[0], '\x19');
  EXPECT_EQ(mpull.item_texts[11].str().substr(1, 10), "Eintrag 12");
  EXPECT_EQ(mpull.item_values[11], static_cast<float>(wall::scroll_on));
  EXPECT_EQ(mpull.item_values[10], 11.0f);
  // From entry 2 on (the last window of 13): the first marked with the arrow up.
  wall::Mentxt(1, 13, 2, 5, 20, 2);
  EXPECT_EQ(mpull.item_texts[0].str()[0], '\x18');
  EXPECT_EQ(mpull.item_values[0], static_cast<float>(wall::scroll_back));
  EXPECT_EQ(mpull.item_texts[11].str()[0], ' ');
}

// Choosing the marked last entry of 25 moves the window by ten entries; the
// field is edited again on entries 11 to 22.
TEST_F(InputScreen, ChoosingAMarkedEntryScrollsTheListByTen) {
  std::string source;
  for (int n = 1; n <= 25; ++n) source += std::to_string(n) + " Eintrag " + std::to_string(n) + "\n";
  load_texts(source, 1400, 9800);
  one_field(5, "(I2)");
  wall::field(1).rvalue = 1025.0f;
  wall::field(1).ivalue = 1;
  std::vector<std::string> first_items;
  framework::field_seams().read_event = [&](std::string&, int) {
    if (mpull.item_count > 0) first_items.push_back(mpull.item_texts[0].str());
    return fixture::next_scripted_event(script, 4);
  };
  // Entry 1 is preselected: eleven lines down to entry 12.
  for (int k = 0; k < 11; ++k) keys({input_test::down()});
  keys({enter()});
  keys(typed("15"));
  keys({enter()});
  wall::Mskein(framework::Lmclbf, 0, 1, 0);
  EXPECT_EQ(wall::field(1).list_first, 11);
  ASSERT_FALSE(first_items.empty());
  EXPECT_EQ(first_items.back().substr(0, 11),
            "\x18"
            "Eintrag 11");
  EXPECT_EQ(wall::field(1).ivalue, 15);
}

TEST_F(InputScreen, AddedTextsOfASecondCallReplaceTheFirst) {
  const int count = txtvel.text_count;
  const wall::AddedTexts a = wall::ADDTXT({"Kies", "Sand"});
  EXPECT_EQ(a.first, count + 1);
  EXPECT_EQ(a.last, count + 3);
  const wall::AddedTexts b = wall::ADDTXT({"Ton"});
  EXPECT_EQ(b.first, count + 1);
  EXPECT_EQ(b.last, count + 2);
  const wall::ChoiceList list = wall::Mentxt(b.first, b.last, 1);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"Ton", "beenden"}));
  // Numbers of 1000 and above come back encoded negative.
  load_texts("999 letzter\n", 1400, 9800);
  const wall::AddedTexts c = wall::ADDTXT({"Kies"});
  EXPECT_EQ(c.first, 0);
  EXPECT_EQ(c.last, -1);
  // Texts that would run from 999 to 1001 start at 1001: a choice field's
  // value holds both ends on one side of 1000.
  load_texts("998 vorletzter\n", 1400, 9800);
  const wall::AddedTexts d = wall::ADDTXT({"Kies", "Sand"});
  EXPECT_EQ(d.first, -1);
  EXPECT_EQ(d.last, -3);
  int first = 0, last = 0;
  wall::choice_texts(wall::choice_value(wall::added_text_number(d.first), wall::added_text_number(d.last)), first,
                     last);
  EXPECT_EQ(wall::Mentxt(first, last, 1).entries, (std::vector<std::string>{"Kies", "Sand", "beenden"}));
}

// Twenty layer names of 19 characters and "beenden" need about 420
// characters: the added texts have an area of their own, so they are
// offered whole and nothing stops. More than the area holds is told in a
// message box; the program goes on with what fits.
TEST_F(InputScreen, TwentyLayerNamesAreOfferedWithoutAStop) {
  std::vector<std::string> names;
  for (int k = 1; k <= 20; ++k)
    names.push_back("Schicht Nummer " + std::string(k < 10 ? "000" : "00") + std::to_string(k));
  ASSERT_EQ(names[0].size(), 19u);
  const wall::AddedTexts a = wall::ADDTXT(names);
  const wall::ChoiceList list = wall::Mentxt(wall::added_text_number(a.first), wall::added_text_number(a.last), 1);
  ASSERT_EQ(list.count, 21);
  EXPECT_EQ(list.entries[19], names[19]);
  EXPECT_EQ(list.entries[20], "beenden");
  EXPECT_TRUE(host.boxes.empty());

  names.push_back("Schicht Nummer 0021");
  names.push_back("Schicht Nummer 0022");
  const wall::AddedTexts b = wall::ADDTXT(names);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("ZU VIELE ZEICHEN IN SUBROUTINE addtxt"), std::string::npos);
  const wall::ChoiceList cut = wall::Mentxt(wall::added_text_number(b.first), wall::added_text_number(b.last), 1);
  ASSERT_EQ(cut.count, wall::added_text_capacity);
  EXPECT_EQ(cut.entries[20], "Schicht Nummer 0021");
  EXPECT_EQ(cut.entries[21], "beenden");
}

TEST(RowStates, InsertionAndDeletion) {
  constexpr int n = row_not_entered;
  struct Case {
    const char* name;
    int entered;  // rows 1..entered are entered before
    int row, operation;
    int entered_after;
  } cases[] = {
      {"insertion into a full table changes no other row", 30, 5, 1, 30},
      {"insertion marks the row and one more after the entered ones", 3, 2, 1, 4},
      {"insertion into an empty table enters the row and the first one after it", 0, 1, 1, 2},
      {"deletion drops the last entered row", 3, 2, -1, 2},
      {"deletion without an entered row from the row on changes nothing", 3, 5, -1, 3},
      {"deletion in an empty table changes nothing", 0, 1, -1, 0},
  };
  for (const Case& c : cases) {
    kuviex.Zeilst.fill(n);
    for (int r = 1; r <= c.entered; ++r) kuviex.Zeilst[static_cast<std::size_t>(r - 1)] = 0;
    wall::Velm06(c.row, c.operation);
    for (int r = 1; r <= 30; ++r)
      EXPECT_EQ(kuviex.Zeilst[static_cast<std::size_t>(r - 1)], r <= c.entered_after ? 0 : n) << c.name << " row " << r;
  }
  kuviex = Kuviex{};
}

// A value below the limit is refused three times with the message; the
// fourth time it stands.
TEST_F(InputScreen, RangeCheckRefusesThreeTimesAndTheFourthValueStands) {
  one_field(2, "(F6.2)");
  wall::field(1).rvalue = 5.0f;
  for (int k = 0; k < 4; ++k) {
    keys(typed("-1"));
    keys({enter()});
  }
  int counter = 0, edits = 0;
  int mode = 1;
  do {
    wall::Mskein(framework::Lmclbf, 0, mode, 0);
    mode = 2;
    ++edits;
  } while (wall::Velm03(1, 0.0, 2, 2, 1, counter));
  EXPECT_EQ(edits, 4);
  EXPECT_EQ(times_shown(2), 3);
  EXPECT_EQ(wall::field(1).rvalue, -1.0f);
  // Within the limit nothing is counted.
  counter = 0;
  wall::field(1).rvalue = 3.0f;
  EXPECT_FALSE(wall::Velm03(1, 0.0, 2, 2, 1, counter));
  EXPECT_FALSE(wall::Velm03(2, 89.9, 3, 3, 1, counter));
  EXPECT_EQ(counter, 0);
}

// Two yes/no buttons (hot keys A and B) and a number: typing N in a button
// says no; Alt+B in the number field turns the second button over and the
// number field is edited again.
TEST_F(InputScreen, YesNoButtonsByLetterAndHotKey) {
  wall::new_mask(1, 3);
  wall::label(1) = {4, 10, 41};
  for (int k = 1; k <= 3; ++k) {
    MaskField& f = wall::field(k);
    f.row = 5 + k;
    f.column = 30;
    f.order = k;
    f.kind = k <= 2 ? 11 : 2;
    f.ivalue = 1;
  }
  wall::Velm01(89);
  wall::Velm04();
  keys(typed("N"));
  keys({enter()});
  kuviex.current_order = 1;
  wall::Mskein(framework::Lmclbf, 0, 1, 0);
  EXPECT_EQ(wall::field(1).ivalue, 2);
  EXPECT_EQ(wall::field(1).hot_key, 'A');
  EXPECT_EQ(wall::field(2).hot_key, 'B');
  keys({input_test::alt('B')});
  keys(typed("4.5"));
  keys({enter()});
  kuviex.current_order = 3;
  wall::Mskein(framework::Lmclbf, 0, 2, 0);
  EXPECT_EQ(wall::field(2).ivalue, 2);
  EXPECT_EQ(wall::field(3).rvalue, 4.5f);
  EXPECT_EQ(kuviex.Mret, 0);
  // The letter before the button and the button's face.
  EXPECT_EQ(row_of(input_test::Screen::text(), 5).substr(28, 3), "B N");
}

// Esc leaves only when the menu's question says so: the first time the
// field is edited again, the second time the mask is left.
TEST_F(InputScreen, EscWaitsForTheConfirmation) {
  one_field(2, "(F6.2)");
  int asked = 0;
  wall::esc_confirmation() = [&asked] { return ++asked == 2; };
  keys({esc(), esc()});
  wall::Mskein(framework::Lmclbf, 0, 1, 0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(kuviex.Mret, 3);
  EXPECT_EQ(reads.size(), 2u);
}

// The picture enlarged by its button: the window over the mask area in the
// picture's proportions (window rows 2..18 from column 41: r = 20 / 39;
// (80 - 2) r = 40 rows are more than 25, so 25 rows from column
// 80 - 25 / r = 31.25, truncated 31), until a key; then the picture's own
// window again and the field edited.
int picture_calls = 0;
int picture_left = 0;
bool picture_enlarged = false;
void counted_picture() {
  ++picture_calls;
  picture_left = wincom.win_left[5];
  picture_enlarged = gracom.picture_enlarged == 1;
}

TEST_F(InputScreen, PictureButtonEnlargesThePicture) {
  one_field(2, "(F6.2)");
  gracom.picture_row = 20;
  gracom.picture_col = 41;
  wall::Grawin(20, 41);
  picture_calls = 0;
  keys({fixture::click(78, 2)});
  keys(typed("1.5"));
  keys({enter()});
  wall::Mskein(counted_picture, 0, 2, 0);
  EXPECT_EQ(picture_calls, 1);
  EXPECT_TRUE(picture_enlarged);
  EXPECT_EQ(picture_left, 31);
  EXPECT_EQ(windows.size(), 1u);  // the wait for a key
  EXPECT_EQ(wincom.win_left[5], 41);
  EXPECT_EQ(gracom.picture_enlarged, 0);
  EXPECT_EQ(wall::field(1).rvalue, 1.5f);
  wall::Graclo(0, 0);
  gracom.picture_row = gracom.picture_col = 0;
}

// A real field with bind mode 1 on a bind-table cell that holds an own
// value: the field shows the cell's marker and takes the cell's value, own
// value x factor = 12.5 x 2.0 = 25.0, without a key.
TEST_F(InputScreen, BoundRealFieldTakesTheValueOfItsCell) {
  positions::Lwinit(0, 1, 1, 1);
  IBindStruct* cell = positions::bind_cell(1, 1, 1);
  ASSERT_NE(cell, nullptr);
  cell->marker = -1;
  cell->own_value = 12.5;
  cell->factor = 2.0;
  one_field(2, "(F8.2)");
  MaskField& f = wall::field(1);
  f.bind_mode = 1;
  f.cell = {1, 1, 1};
  wall::Mskein(framework::Lmclbf, 0, 1, 0);
  EXPECT_EQ(kuviex.Mret, 0);
  EXPECT_EQ(f.rvalue, 25.0f);
  EXPECT_TRUE(reads.empty());
  positions::Lwverwerfen();
}

}  // namespace

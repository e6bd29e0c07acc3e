// Hot-key items, integers in a text at a running position, menu greying and
// the shared image buffer.
#include <gtest/gtest.h>

#include <vector>

#include "framework/window/buttons_frames.h"
#include "mask_screen_fixture.h"

namespace {

class FieldDisplay : public fixture::MaskScreen {};

TEST_F(FieldDisplay, IntegersWrittenAndReadAtARunningPosition) {
  std::string text(20, ' ');
  int position = 1;
  framework::Lmwbco(text, position, 12);
  EXPECT_EQ(text.substr(0, 3), "12 ");
  EXPECT_EQ(position, 4);  // after the number and its separating blank
  framework::Lmwbco(text, position, -5);
  framework::Lmwbco(text, position, 4711);
  EXPECT_EQ(text, "12 -5 4711          ");
  EXPECT_EQ(position, 12);

  int read = 1;
  EXPECT_EQ(framework::Lmrbco(20, text, read), 12);
  EXPECT_EQ(read, 3);
  EXPECT_EQ(framework::Lmrbco(20, text, read), -5);
  EXPECT_EQ(read, 6);
  EXPECT_EQ(framework::Lmrbco(20, text, read), 4711);
  EXPECT_EQ(read, 11);
  // Nothing left within n: 0, position at n + 1.
  EXPECT_EQ(framework::Lmrbco(20, text, read), 0);
  EXPECT_EQ(read, 21);
  // n limits the number read.
  int p = 7;
  EXPECT_EQ(framework::Lmrbco(8, text, p), 47);
  EXPECT_EQ(p, 9);
  // A position before the text reads from its first character.
  for (int before : {0, -3}) {
    int q = before;
    EXPECT_EQ(framework::Lmrbco(20, text, q), 12) << before;
    EXPECT_EQ(q, 3) << before;
  }
}

TEST_F(FieldDisplay, AltKeyLetters) {
  struct Case {
    int k;
    char letter;
  };
  const Case cases[] = {{1, '1'},  {10, '0'}, {11, static_cast<char>(225)},
                        {12, '.'}, {16, 'Q'}, {25, 'P'},
                        {30, 'A'}, {38, 'L'}, {44, 'Z'},
                        {50, 'M'}, {51, '.'}};
  for (const Case& c : cases) EXPECT_EQ(framework::alt_key_letter(c.k), c.letter) << c.k;
}

TEST_F(FieldDisplay, HotKeyItems) {
  maske.field_row = 25;
  maske.field_column = 76;
  struct Case {
    int extended_key;
    std::string text;
    int hot;
    int expected_hit;
  };
  const Case cases[] = {
      {44, "Zeichnen", 1, 1},                    // Alt+Z (code 44 after the event layer's exchange)
      {44, "zeichnen", 1, 1},                    // lower case is upper-cased
      {130, std::string("Ma\xE1") + "e", 3, 1},  // Alt with the key right of 0: sharp s
      {120, "1. Feld", 1, 1},                    // Alt+1
      {45, "Zeichnen", 1, 0},                    // Alt+X does not match
      {1, "Zeichnen", 1, 0},                     // a special key, no hot key
  };
  for (const Case& c : cases) {
    maske.extended_key = c.extended_key;
    maske.event_state = 1;
    maske.cursor_row = 3;
    maske.cursor_column = 3;
    const framework::HotKey r = framework::Lmtein(10, 5, 8, c.text, c.hot, 0, 7);
    EXPECT_EQ(r.iret, 4);
    EXPECT_EQ(r.hit, c.expected_hit) << c.text << " " << c.extended_key;
    if (c.expected_hit == 1) {
      EXPECT_EQ(maske.extended_key, -1);
      EXPECT_EQ(maske.cursor_row, 25);
      EXPECT_EQ(maske.cursor_column, 76);
    } else {
      EXPECT_EQ(maske.extended_key, c.extended_key);
    }
  }
  // A click on the item gives the hit value; beside it nothing.
  maske.extended_key = 0;
  maske.event_state = 2;
  maske.cursor_row = 5;
  maske.cursor_column = 17;
  EXPECT_EQ(framework::Lmtein(10, 5, 8, "Zeichnen", 1, 0, 7).hit, 7);
  maske.cursor_column = 18;
  EXPECT_EQ(framework::Lmtein(10, 5, 8, "Zeichnen", 1, 0, 7).hit, 0);
}

TEST_F(FieldDisplay, HotKeyItemDisplayedAsPushButton) {
  framework::Lmtein(10, 5, 8, "Zeichnen", 1, 1, 1);
  EXPECT_EQ(dump(), rows({{5, "         Zeichnen"}}));
  EXPECT_EQ(platform::screen().cell(5, 10).text_index, fixture::test_roles[18]);
  // Hit value other than 1: nothing drawn.
  set_up(640, 350, 640, 350, 0);
  framework::Lmtein(10, 5, 8, "Zeichnen", 1, 1, 2);
  EXPECT_EQ(dump(), rows({}));
}

TEST_F(FieldDisplay, MenuGreying) {
  std::vector<std::pair<int, bool>> calls;
  framework::mask_hooks().menu_item = [&](int item, bool enabled) { calls.emplace_back(item, enabled); };
  framework::Menugr(0);
  framework::Menugr(1);
  framework::Menugr(2);  // changes nothing
  framework::Menugri(0, 111);
  framework::Menugri(-1, 111);
  const std::vector<std::pair<int, bool>> expected = {{118, false}, {118, true}, {111, false}};
  EXPECT_EQ(calls, expected);
}

TEST_F(FieldDisplay, ImageBufferMovesPixelsAndNothingAfterAFailedAllocation) {
  platform::Surface& s = platform::screen();
  s.set_color(14);
  s.set_pixel(20, 20);
  // Movbox passes corners one pixel right and down of the pixels it moves.
  framework::Movbox(21, 21, 101, 51, 1, 1, 0);
  EXPECT_EQ(pixel(100, 50), 14);
  EXPECT_FALSE(framework::text_cell_state().image_allocated);

  const auto before = s.get_image(0, 0, 639, 349);
  framework::Getbox(10, 10, 5, 5);  // an empty rectangle: no buffer
  EXPECT_EQ(framework::text_cell_state().image_status, 1);
  framework::Putbox(200, 200, 0);
  EXPECT_TRUE(s.get_image(0, 0, 639, 349) == before);

  // Exclusive OR of a rectangle with itself clears it to black.
  framework::eboxf(300, 100, 309, 109, 12);
  framework::Getbox(300, 100, 309, 109);
  framework::Putbox(300, 100, 3);
  EXPECT_EQ(pixel(305, 105), 0);
}

TEST_F(FieldDisplay, YesNoFieldsShowOneLetter) {
  mpull.yes_no = 1;
  framework::Lmseti(4, 10, "1", 1, 0, 7);
  framework::Lmseti(5, 10, "2", 1, 0, 7);
  EXPECT_EQ(dump(), rows({{4, "         J"}, {5, "         N"}}));
}

TEST_F(FieldDisplay, FieldTextIsNotWrittenWhereItsListDrawsItself) {
  // The status row, list kinds 3, 4 and above 5, and a list at the field being edited.
  framework::Lmseti(25, 10, "x", 1, 0, 7);
  framework::Lmseti(-25, 10, "x", 1, 0, 7);
  for (int kind : {3, 4, 6}) {
    mpull.kind = kind;
    framework::Lmseti(4, 10, "x", 1, 0, 7);
  }
  mpull.kind = 1;
  mpull.list_row = 6;
  mpull.list_column = 10;
  maske.field_row = 6;
  maske.field_column = 10;
  framework::Lmseti(6, 10, "x", 1, 0, 7);
  framework::Lmseti(7, 10, "y", 1, 0, 7);
  EXPECT_EQ(dump(), rows({{7, "         y"}}));
}

TEST_F(FieldDisplay, FieldBesideOrBelowItsListShowsItsText) {
  // The field being edited at row 6, column 10 with a list of kind 1 open:
  // only a list that stands at the field itself keeps its text off the screen.
  struct Case {
    const char* name;
    int list_row, list_column;
    const char* shown;
  };
  const Case cases[] = {
      {"list at the field", 6, 10, ""},
      {"list three columns right (yes/no)", 6, 13, "         J"},
      {"list below the field", 7, 10, "         J"},
      {"list elsewhere on the row", 6, 45, "         J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::screen().clear(platform::ega_color(fixture::clear_index));
    mpull.kind = 1;
    mpull.yes_no = 1;
    mpull.list_row = c.list_row;
    mpull.list_column = c.list_column;
    maske.field_row = 6;
    maske.field_column = 10;
    framework::Lmseti(6, 10, "1", 1, 0, 7);
    EXPECT_EQ(dump(), rows({{6, c.shown}}));
  }
  mpull.yes_no = 0;
}

}  // namespace

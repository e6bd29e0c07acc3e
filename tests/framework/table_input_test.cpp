// Table input: a table of more rows than its window shows, edited by a
// program loop, scrolled by line, page, scroll bar and mouse, with rows
// inserted and deleted.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/table_input.h"
#include "incl/mskcom.h"
#include "incl/rdmsk.h"
#include "incl/tabelle.h"
#include "mask_screen_fixture.h"
#include "scripted_events.h"

namespace {

using fixture::ch;
using fixture::click;
using fixture::down;
using fixture::enter;
using fixture::esc;
using fixture::Ev;
using fixture::pgup;
using fixture::sc;
using fixture::up;

std::string name(int i) {
  char b[32];
  std::snprintf(b, sizeof b, "ZEILE %02d", i);
  return b;
}

// The table of the mask header: top row 3, column 10, one header line, 30
// cells wide, 6 rows shown. Table lines are screen rows 6 to 11, the scroll
// bar stands in columns 38 and 39 from row 3 to row 12.
class TableSession : public fixture::MaskScreen {
 protected:
  std::deque<Ev> script;
  std::vector<std::string> data;

  void SetUp() override {
    MaskScreen::SetUp();
    mskcom = Mskcom{};
    rdmsk_com = RdmskCom{};
    tabelle_com = TabelleCom{};
    rdmsk_com.par[0] = 3;
    rdmsk_com.par[1] = 10;
    rdmsk_com.par[2] = 1;
    rdmsk_com.par[3] = 30;
    rdmsk_com.par[4] = 6;
    rdmsk_com.texts[0].assign("  Nr Bezeichnung");
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) { return read(); };
    data.clear();
    for (int i = 1; i <= 10; ++i) data.push_back(name(i));
  }
  void TearDown() override { framework::field_seams() = framework::FieldSeams{}; }

  int read() {
    return fixture::next_scripted_event(script, (maske.field_row == 25 && maske.field_column == 76) ? 5 : 4);
  }

  // The program's table loop: one text field per row. A row typed as "-" is
  // deleted, "+" inserts a new row before it, "*" on the last row appends one.
  int rows_edited = 0;
  int run_table(std::vector<Ev> events) {
    script.assign(events.begin(), events.end());
    int mode = 0, row = static_cast<int>(data.size()), line = 0, mode_word = 0, iret = 0;
    framework::tabelle(mode, row, line, mode_word, iret);
    for (int guard = 0; guard < 2000; ++guard) {
      int prepare = 3;
      framework::tabelle(prepare, row, line, mode_word, iret);
      const bool input = mode_word == 2;
      int field_iret = 0;
      std::string buffer;
      const std::string text = row <= static_cast<int>(data.size()) ? data[static_cast<std::size_t>(row - 1)] : "";
      framework::Alfein(12, line, 8, text, "", field_iret, input ? 2 : 1, buffer);
      int code = field_iret;
      if (input && field_iret == 0) {
        ++rows_edited;
        const std::string typed = buffer.substr(0, buffer.find(' '));
        if (typed == "-") {
          data.erase(data.begin() + (row - 1));
          int changed = 10, count = static_cast<int>(data.size());
          framework::tabelle(changed, count, line, mode_word, iret);
          row = count;
          continue;
        }
        if (typed == "+") {
          data.insert(data.begin() + (row - 1), "NEU");
          int changed = 12, count = static_cast<int>(data.size());
          framework::tabelle(changed, count, line, mode_word, iret);
          row = count;
          continue;
        }
        if (typed == "*") {
          int shown = 0;
          std::string unused;
          framework::Alfein(12, line, 8, text, "", shown, 1, unused);  // the command is no value of the row
          data.push_back("ANGEH");
          int changed = 11, count = static_cast<int>(data.size());
          framework::tabelle(changed, count, line, mode_word, iret);
          row = count;
          continue;
        }
        data[static_cast<std::size_t>(row - 1)] = buffer;
      }
      if (code == 3) return 3;  // Esc leaves the mask (mode 3 of tabelle is the preparation)
      framework::tabelle(code, row, line, mode_word, iret);
      if (iret == 1 || iret == 3) return iret;
    }
    return -1;
  }

  // The six table lines of the screen.
  std::string window() const {
    std::string out;
    const std::string d = dump();
    std::size_t pos = 0;
    for (int r = 1; r <= 11; ++r) {
      const std::size_t next = d.find('\n', pos);
      if (r >= 6) out += d.substr(pos, next - pos).substr(std::min<std::size_t>(11, next - pos)) + "|";
      pos = next + 1;
    }
    return out;
  }
  static std::string lines(int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) out += name(i) + "|";
    return out;
  }
};

TEST_F(TableSession, GeometryOfTheHeader) {
  const framework::TableGeometry g = framework::table_geometry();
  EXPECT_EQ(g.row_base, 5);
  EXPECT_EQ(g.visible_rows, 6);
  EXPECT_EQ(g.bar_column, 38);
  EXPECT_EQ(g.bar_top, 3);
  EXPECT_EQ(g.bar_bottom, 12);
  rdmsk_com.par[4] = 1106;  // line above the frame, rule under the rows, 6 rows
  const framework::TableGeometry h = framework::table_geometry();
  EXPECT_EQ(h.flag_a, 1);
  EXPECT_EQ(h.flag_b, 1);
  EXPECT_EQ(h.visible_rows, 6);
  EXPECT_EQ(h.bar_top, 2);
  EXPECT_EQ(h.bar_bottom, 13);
}

TEST_F(TableSession, ThumbAndClicksOnTheBar) {
  const framework::TableGeometry g = framework::table_geometry();
  // 10 rows, 6 shown: offsets 0..4 over the trough rows 4..11.
  struct Case {
    int offset, thumb;
  };
  const Case cases[] = {{0, 4}, {1, 6}, {2, 8}, {4, 11}};  // trunc(7 x offset / 4 + 4.5)
  for (const Case& c : cases) {
    EXPECT_EQ(framework::table_thumb_row(g, c.offset, 10), c.thumb) << c.offset;
    EXPECT_EQ(framework::table_offset_of_thumb(g, c.thumb, 10), c.offset) << c.offset;
  }
  // A table that fits its window, or one of no rows, keeps the thumb at the top.
  EXPECT_EQ(framework::table_thumb_row(g, 0, 6), 4);
  EXPECT_EQ(framework::table_thumb_row(g, 0, 0), 4);
  EXPECT_EQ(framework::table_offset_of_thumb(g, 9, 0), 0);
  EXPECT_EQ(framework::table_bar_click(g, 3, 38, 7), 2);
  EXPECT_EQ(framework::table_bar_click(g, 12, 39, 7), 4);
  EXPECT_EQ(framework::table_bar_click(g, 5, 38, 7), 5);
  EXPECT_EQ(framework::table_bar_click(g, 9, 38, 7), 1);
  EXPECT_EQ(framework::table_bar_click(g, 7, 38, 7), -1);
  EXPECT_EQ(framework::table_bar_click(g, 7, 37, 7), 0);
}

TEST_F(TableSession, SetUpWithoutDrawing) {
  int mode = -2, row = 10, line = 0, mode_word = 0, iret = 0;
  framework::tabelle(mode, row, line, mode_word, iret);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(mode_word, 1);
  EXPECT_EQ(iret, 4);
  EXPECT_EQ(tabelle_com.total_rows, 10);
  EXPECT_EQ(dump(), rows({}));
}

TEST_F(TableSession, DisplayPassShowsTheWindowThenInputStartsAtTheTop) {
  EXPECT_EQ(run_table({ch(esc)}), 3);
  EXPECT_EQ(window(), lines(1, 6));
  EXPECT_EQ(rows_edited, 0);
}

TEST_F(TableSession, ScrolledByLineWithTheArrowKeys) {
  // Seven times Down: row 8 on the last line, the window over rows 3 to 8;
  // then Up six times: row 2 on the first line.
  std::vector<Ev> keys(7, sc(down));
  EXPECT_EQ(run_table(keys), 3);
  EXPECT_EQ(tabelle_com.offset, 2);
  EXPECT_EQ(window(), lines(3, 8));
  EXPECT_EQ(framework::table_thumb_row(framework::table_geometry(), 2, 10), tabelle_com.thumb_row);

  SetUp();
  std::vector<Ev> back(7, sc(down));
  for (int i = 0; i < 7; ++i) back.push_back(sc(up));
  EXPECT_EQ(run_table(back), 3);
  EXPECT_EQ(tabelle_com.offset, 0);
  EXPECT_EQ(window(), lines(1, 6));
}

TEST_F(TableSession, EnterWalksToTheEndButtonAndConfirms) {
  std::vector<Ev> keys;
  for (int i = 0; i < 10; ++i) keys.push_back(ch(enter));
  keys.push_back(ch(enter));  // on the end button
  EXPECT_EQ(run_table(keys), 1);
  EXPECT_EQ(rows_edited, 10);
  EXPECT_EQ(window(), lines(5, 10));
}

TEST_F(TableSession, ScrolledByTheScrollBar) {
  struct Case {
    const char* what;
    std::vector<Ev> keys;
    int offset;
  };
  const Case cases[] = {
      {"down arrow", {click(38, 12)}, 1},
      {"down arrow twice", {click(38, 12), click(38, 12)}, 2},
      {"page down", {click(38, 10)}, 4},
      {"page down, then up arrow", {click(38, 10), click(38, 3)}, 3},
      {"page down, page up", {click(38, 10), click(38, 4)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_EQ(run_table(c.keys), 3);
    EXPECT_EQ(tabelle_com.offset, c.offset);
    EXPECT_EQ(window(), lines(c.offset + 1, c.offset + 6));
  }
}

TEST_F(TableSession, ClickOnARowEditsThatRow) {
  // From row 1 a click on screen row 9 (row 4) edits it; PgUp goes back to row 1.
  EXPECT_EQ(run_table({click(14, 9), ch('X'), ch(enter), ch('Y'), ch(enter)}), 3);
  EXPECT_EQ(data[3], "X       ");
  EXPECT_EQ(data[4], "Y       ");
  EXPECT_EQ(rows_edited, 2);
}

TEST_F(TableSession, RowsInsertedAndDeleted) {
  // Row 1 deleted; then on the new row 1 (ZEILE 02) a row is inserted.
  EXPECT_EQ(run_table({ch('-'), ch(enter), ch('+'), ch(enter)}), 3);
  ASSERT_EQ(data.size(), 10u);
  EXPECT_EQ(data[0], "NEU");
  EXPECT_EQ(data[1], name(2));
  EXPECT_EQ(tabelle_com.total_rows, 10);
  EXPECT_EQ(window(), "NEU|" + lines(2, 6));

  // Deleting rows until the table is shorter than its window leaves the
  // lines under the last row empty.
  SetUp();
  data.resize(7);
  EXPECT_EQ(run_table({ch('-'), ch(enter), ch('-'), ch(enter)}), 3);
  EXPECT_EQ(data.size(), 5u);
  EXPECT_EQ(window(), lines(3, 7) + "|");
}

TEST_F(TableSession, RowAppendedAtTheEnd) {
  data.resize(6);
  std::vector<Ev> keys(5, sc(down));
  keys.push_back(ch('*'));
  keys.push_back(ch(enter));
  EXPECT_EQ(run_table(keys), 3);
  ASSERT_EQ(data.size(), 7u);
  EXPECT_EQ(tabelle_com.total_rows, 7);
  EXPECT_EQ(tabelle_com.offset, 1);
  EXPECT_EQ(window(), lines(2, 6) + "ANGEH|");
}

TEST_F(TableSession, TableWithNoRows) {
  data.clear();
  int mode = 0, row = 0, line = 0, mode_word = 0, iret = 0;
  framework::tabelle(mode, row, line, mode_word, iret);
  int prepare = 3;
  framework::tabelle(prepare, row, line, mode_word, iret);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(line, 6);
  EXPECT_EQ(tabelle_com.thumb_row, 4);
}

}  // namespace

#include "framework/core/number_picture.h"

namespace {

TEST(NumberPicture, ValuesWrittenIntoPictures) {
  struct Case {
    std::string picture;
    float value;
    std::string expected;
  };
  const Case cases[] = {
      {"M = ##.## kNm", -0.5f, "M = -0.50 kNm"},
      {"M = ##.## kNm", 0.25f, "M =  0.25 kNm"},
      {"M = ###.# kNm", 12.34f, "M =  12.3 kNm"},
      {"n = ###", 12.9f, "n =  12"},
      {"n = ###", -12.9f, "n = -12"},
      {"ohne Stellen", 5.0f, "ohne Stellen"},
  };
  for (const Case& c : cases) {
    std::string p = c.picture;
    framework::using_picture(static_cast<int>(p.size()), p, c.value);
    EXPECT_EQ(p, c.expected) << c.picture << " " << c.value;
  }
  std::string picture;
  framework::Susing(picture, "F8.2");
  EXPECT_EQ(picture, "#####.##");
  picture.clear();
  framework::Susing(picture, "F5.0");
  EXPECT_EQ(picture, "#####");
}

}  // namespace

namespace {

class TableCalls : public TableSession {};

TEST_F(TableCalls, DownOnTheLastWindowLineMovesTheRowsUp) {
  int mode = -2, row = 10, line = 0, mode_word = 0, iret = 0;
  framework::tabelle(mode, row, line, mode_word, iret);
  mode_word = 2;
  row = 6;
  line = 11;  // the last window line
  int down_key = 4;
  framework::tabelle(down_key, row, line, mode_word, iret);
  EXPECT_EQ(tabelle_com.move_flag, 1);
  EXPECT_EQ(tabelle_com.offset, 1);
  EXPECT_EQ(row, 7);
  int prepare = 3;
  framework::tabelle(prepare, row, line, mode_word, iret);
  EXPECT_EQ(mode_word, 1);  // the new last line is shown first
  EXPECT_EQ(line, 11);
}

TEST_F(TableCalls, ResumeAtARow) {
  struct Case {
    int event_state, line, row, offset;
  };
  // Resumed at row 7 on screen row 8 (window line 3): offset 4; after a click
  // the row at the top of the same window is taken.
  const Case cases[] = {{1, 8, 7, 4}, {2, 6, 5, 4}};  // after a click: row 7 + 1 - 3, the window unchanged
  for (const Case& c : cases) {
    tabelle_com = TabelleCom{};
    maske.event_state = c.event_state;
    int mode = -1, row = 10, line = 8, mode_word = 7, iret = 0;
    framework::tabelle(mode, row, line, mode_word, iret);
    EXPECT_EQ(tabelle_com.total_rows, 10);
    EXPECT_EQ(mode_word, 2);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(tabelle_com.offset, c.offset);
  }
}

}  // namespace

// Field input, line editor and mask steps driven by scripted key and click
// events on the 640 x 350 mask screen.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/line_editor.h"
#include "framework/window/mask_steps.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/loadmenu.h"
#include "incl/mskcom.h"
#include "mask_screen_fixture.h"

namespace {

// One event of a scripted session, as the event reader hands it over.
struct Ev {
  // The kinds differ in where the code travels. A character is the reader's return value with scan
  // code 0; a special key returns 0 and leaves its code in maske.last_scan_code. That keeps 'H',
  // which is 72, apart from Up, whose scan code is 72 too.
  enum Kind { character, special, click, paste } kind = character;
  int code = 0;             // character or scan code
  int column = 0, row = 0;  // click
  std::string text;         // paste: the field text after the paste
};

// The cast keeps characters above 127 positive where char is signed.
Ev ch(char c) { return {Ev::character, static_cast<unsigned char>(c), 0, 0, {}}; }
Ev sc(int scan) { return {Ev::special, scan, 0, 0, {}}; }
Ev click(int column, int row) { return {Ev::click, 0, column, row, {}}; }
Ev paste(std::string text) { return {Ev::paste, 0, 0, 0, std::move(text)}; }
// Adds no Enter; a test that wants the text accepted appends ch(13) itself.
std::vector<Ev> typed(const std::string& s) {
  std::vector<Ev> out;
  for (char c : s) out.push_back(ch(c));
  return out;
}

// Stands at namespace scope because the event lambda that reads it captures nothing.
int load_transfer_sign_for_test = 0;

// esc is a character code, returned by the reader as a key. The others are scan codes and go
// through sc().
constexpr int esc = 27, tab = 9, up = 72, down = 80, left = 75, right = 77, pgup = 73, pgdn = 81, ins = 82,
              del = 83, home = 71, end = 79, f1 = 59;

// Runs the field routines without a keyboard. run stores the events, the routine under test asks
// for them through the read_event seam, and read hands over one per wait while noting the field's
// text. Results are then checked in the routine's arguments, the globals and the screen dump.
class FieldSession : public fixture::MaskScreen {
 protected:
  std::deque<Ev> script;
  std::vector<std::string> seen;  // the field text at every wait
  std::string screen_at_first_wait;

  // Many tests call this again for each case of a table to get fresh globals and a beep count of
  // 0. It does not clear script or seen, and so screen_at_first_wait stays that of the first case.
  void SetUp() override {
    MaskScreen::SetUp();
    mskcom = Mskcom{};
    framework::reset_beep_count();
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string& text, int n) { return read(text, n); };
    framework::list_fill_hook() = nullptr;
  }
  void TearDown() override {
    // The read_event lambda points to this fixture and must not stay behind in the global seams.
    framework::field_seams() = framework::FieldSeams{};
    framework::list_fill_hook() = nullptr;
  }

  void run(std::vector<Ev> events) { script.assign(events.begin(), events.end()); }

  // The event reader: keys as characters or scan codes, clicks with the cell
  // under the mouse; after the script the close box (Esc).
  int read(std::string& text, int n) {
    // The dump is taken before any event is handed over, so it shows what the routine drew by
    // itself.
    if (seen.empty()) screen_at_first_wait = dump();
    seen.push_back(text.substr(0, static_cast<std::size_t>(n)));
    maske.event_state = 1;
    maske.button_state = 0;
    // An exhausted script answers Esc for ever. A field or mask that waits more often than
    // expected then ends with the return code for Esc and fails its check, instead of hanging the
    // test run.
    if (script.empty()) {
      maske.last_scan_code = 1;
      return esc;
    }
    const Ev e = script.front();
    script.pop_front();
    switch (e.kind) {
      case Ev::character: maske.last_scan_code = 0; return e.code;
      case Ev::special: maske.last_scan_code = e.code; return 0;
      case Ev::paste:
        // Replaces the first n characters, and a longer paste is cut to n. A shorter one would
        // shorten the text, so the scripts pass exactly as many characters as the field has.
        text.replace(0, static_cast<std::size_t>(n), e.text.substr(0, static_cast<std::size_t>(n)));
        // Scan code 13 with key 0 ends the field like Enter, so a paste needs no ch(13) after it.
        maske.last_scan_code = 13;
        return 0;
      case Ev::click:
        maske.cursor_column = e.column;
        maske.cursor_row = e.row;
        maske.button_state = 1;
        // A click on columns 71 to 75 of row 25 is handed over as the PgUp key. It returns before
        // event_state is set to 2, so the field sees a key and not a click.
        if (e.row == 25 && e.column >= 71 && e.column <= 75) {
          maske.last_scan_code = 73;
          return 0;
        }
        maske.event_state = 2;
        // The reader stores the return code for a click itself: 1 on the end button, otherwise 4
        // from a field and 5 while the end button at row 25, column 76 takes the input.
        if (e.row == 25 && e.column >= 76) mskcom.iret = 1;
        else mskcom.iret = (maske.field_row == 25 && maske.field_column == 76) ? 5 : 4;
        return 0;
    }
    return 0;
  }
};

// ---------------------------------------------------------------------------
// Return codes of the keys.
// ---------------------------------------------------------------------------

TEST_F(FieldSession, EveryKeyOfTheReturnCodeTable) {
  struct Case {
    const char* what;
    int key, scan;
    int text_field, arrow_flag, cursor;
    int iret, cursor_after;
  };
  // A result of -1 means that the key was handled inside the field, -2 that help is wanted, and
  // 1000 that the character is left for the field to store. The arrow flag changes Up from 2 to 6
  // and Down from 4 to 7. Columns 10 to 14 make a field of five positions, so End goes to 5 and
  // Right leaves from there.
  const Case cases[] = {
      {"Enter", 13, 28, 1, 0, 2, 0, 2},
      {"paste (scan 13)", 0, 13, 1, 0, 2, 0, 2},
      {"PgDn", 0, 81, 1, 0, 2, 1, 2},
      {"Up", 0, 72, 1, 0, 2, 2, 2},
      {"Up, arrow codes", 0, 72, 1, 1, 2, 6, 2},
      {"Left at the first position", 0, 75, 1, 0, 1, 2, 1},
      {"Left inside", 0, 75, 1, 0, 3, -1, 2},
      {"Esc", 27, 1, 1, 0, 2, 3, 2},
      {"leave command (scan 27)", 0, 27, 1, 0, 2, 3, 2},
      {"Down", 0, 80, 1, 0, 2, 4, 2},
      {"Down, arrow codes", 0, 80, 1, 1, 2, 7, 2},
      {"Right at the last position", 0, 77, 1, 0, 5, 4, 5},
      {"Right inside", 0, 77, 1, 0, 2, -1, 3},
      {"PgUp", 0, 73, 1, 0, 2, 5, 2},
      {"Tab", 0, 9, 1, 0, 2, 999, 2},
      {"+ in a numeric field", '+', 0, 0, 0, 2, 999, 2},
      {"+ in a text field", '+', 0, 1, 0, 2, 1000, 2},
      {"a character", 'x', 0, 1, 0, 2, 1000, 2},
      {"H is a character, not Up", 'H', 0, 1, 0, 2, 1000, 2},
      {"Home", 0, 71, 1, 0, 4, -1, 1},
      {"End", 0, 79, 1, 0, 2, -1, 5},
      {"F1", 0, 59, 1, 0, 2, -2, 2},
      {"Ins", 0, 82, 1, 0, 2, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mskcom.key = c.key;
    maske.last_scan_code = c.scan;
    mskcom.text_field_flag = c.text_field;
    mskcom.arrow_code_flag = c.arrow_flag;
    mskcom.cursor_position = c.cursor;
    mskcom.first_column = 10;
    mskcom.last_column = 14;
    mskcom.field_row = 5;
    // Built anew for each case because keys such as Ins may change the text.
    std::string text = "ABC  ";
    framework::Lmchkz(text, 5);
    EXPECT_EQ(mskcom.iret, c.iret);
    EXPECT_EQ(mskcom.cursor_position, c.cursor_after);
  }
  // An Alt hot key is left to the mask loop: no return code, the scan code kept.
  mskcom.iret = 77;
  // 77 is a return code that appears nowhere in the table, so finding it again shows that Lmchkz
  // left the field alone.
  mskcom.key = 0;
  maske.last_scan_code = 30;
  std::string text = "ABC  ";
  framework::Lmchkz(text, 5);
  EXPECT_EQ(mskcom.iret, 77);
  EXPECT_EQ(maske.extended_key, 30);
}

// ---------------------------------------------------------------------------
// Numeric fields: a typed number is stored only on Enter (or the proposal on
// Tab and "+"); every other way out keeps the old value.
// ---------------------------------------------------------------------------

TEST_F(FieldSession, NumericFieldTakesTypedValueOnlyOnEnter) {
  struct Case {
    const char* what;
    Ev last;
    int iret;
    float result;
  };
  // The old value is 12.5, the proposal 3.25 and the typed number 75, so the result tells which of
  // the three was taken. Return code 0 goes with a new value; all other codes here go with the old
  // one.
  const Case cases[] = {
      {"Enter", ch(13), 0, 75.0f},
      {"Down", sc(down), 4, 12.5f},
      {"Up", sc(up), 2, 12.5f},
      {"PgUp", sc(pgup), 5, 12.5f},
      {"PgDn", sc(pgdn), 1, 12.5f},
      {"Esc", ch(27), 3, 12.5f},
      {"click elsewhere", click(40, 12), 4, 12.5f},
      {"Tab takes the proposal", sc(tab), 0, 3.25f},
      {"+ takes the proposal", ch('+'), 0, 3.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    run({ch('7'), ch('5'), c.last});
    int iret = -9;
    // Starts at a value that no case expects, because the old value must be written to result even
    // when the typing is dropped.
    float result = -1.0f;
    // The 4 is the length of the format text "F6.2", not the width of the field, which is the 6
    // inside it. The 2 selects input; with 1 a field is only displayed.
    framework::Numein(20, 6, 4, "F6.2", 12.5f, 3.25f, iret, 2, result, -1e30f, 1e30f);
    EXPECT_EQ(iret, c.iret);
    EXPECT_FLOAT_EQ(result, c.result);
  }
}

// The frame of a field: in the focus role 13 while it is edited, in role 11
// after it; drawing switch 3 of setalg leaves it out (a table row that
// frames itself), and set back to 0 the frame is drawn again.
TEST_F(FieldSession, DrawingSwitchThreeLeavesTheFieldFrameOut) {
  const framework::CellRect cell = framework::Lmxypi(20, 1, 6);
  const int x = cell.x1 - 1, y = (cell.y1 + cell.y2) / 2;  // the frame's left edge
  // The order 0, 1, 0 shows that the switch works in both directions.
  for (int frameless : {0, 1, 0}) {
    SCOPED_TRACE(frameless);
    SetUp();
    int frame_while_edited = -1;
    // Samples the frame before passing the wait on to read, as the focus frame exists only while
    // the field is being edited.
    framework::field_seams().read_event = [&](std::string& text, int n) {
      frame_while_edited = pixel(x, y);
      return read(text, n);
    };
    // setalg takes its value by reference, so it needs a variable.
    int value = frameless;
    framework::setalg(3, value);
    EXPECT_EQ(framework::field_frames_drawn(), frameless == 0);
    run({ch('1'), ch(13)});
    int iret = -9;
    float result = 0.0f;
    std::string buffer;
    framework::Fne(20, 6, 4, "f1.0", 0.0f, "N", 0.0f, "", iret, 2, result, buffer);
    EXPECT_EQ(iret, 0);
    EXPECT_FLOAT_EQ(result, 1.0f);
    // Role 13 is index 12 and role 11 is index 10. Without a frame the pixel keeps the clear
    // colour both during and after the input.
    EXPECT_EQ(frame_while_edited, frameless == 1 ? fixture::clear_index : fixture::test_roles[12]);
    EXPECT_EQ(pixel(x, y), frameless == 1 ? fixture::clear_index : fixture::test_roles[10]);
  }
  int fourth = -1;
  framework::setalg(4, fourth);
  // Called with 4, setalg writes to its argument: the -1 comes back as 0.
  EXPECT_EQ(fourth, 0);
}

TEST_F(FieldSession, CalculatorEntryOfANumber) {
  // 12.50 in a field of six: 7 replaces the field, 5 comes in from the right,
  // a blank takes it back; two Left from after the field put the cursor on
  // the 3 of 7346, and a blank right-aligns the 7 before it.
  run({ch('7'), ch('5'), ch(' '), ch('3'), ch('4'), ch('6'), sc(left), sc(left), ch(' '), ch(13)});
  int iret = 0;
  float result = 0;
  framework::Numein(20, 6, 4, "F6.2", 12.5f, 0.0f, iret, 2, result, -1e30f, 1e30f);
  // Entry k is the text before key k is handled, so ten keys give ten entries and the first is the
  // old value. "  7346" appears three times, once after the 6 and once after each Left, which
  // moves the cursor and leaves the text alone.
  const std::vector<std::string> expected = {" 12.50", "     7", "    75", "     7", "    73",
                                             "   734", "  7346", "  7346", "  7346", "     7"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(iret, 0);
  EXPECT_FLOAT_EQ(result, 7.0f);
  EXPECT_EQ(framework::beep_count(), 0);
  // After Enter the number is shown in its format, so the typed 7 becomes 7.00 and ends at column
  // 25.
  EXPECT_EQ(dump(), rows({{6, "                     7.00"}}));
}

TEST_F(FieldSession, FullNumericFieldBeepsAndReplacesItsLastCharacter) {
  // 1234 fills the four positions. The 5 beeps and replaces the 4, then the 6 beeps and replaces
  // the 5, which leaves 1236 and two beeps.
  run({ch('1'), ch('2'), ch('3'), ch('4'), ch('5'), ch('6'), ch(13)});
  int iret = 0;
  float result = 0;
  framework::Numein(20, 6, 2, "I4", 0.0f, 0.0f, iret, 2, result, -1e30f, 1e30f);
  EXPECT_EQ(seen.back(), "1236");
  EXPECT_EQ(framework::beep_count(), 2);
  EXPECT_FLOAT_EQ(result, 1236.0f);
}

TEST_F(FieldSession, NumericChecksLimitsAndRounding) {
  struct Case {
    const char* what;
    const char* format;
    std::string keys;
    float lower, upper;
    float result;
    int beeps;
    int integer_flag = 0;
  };
  // Some results need a trace. "1.23456" has seven characters for six positions, so the last one
  // beeps, and the value is then rounded to the two decimals shown. "1-2" is 1 times ten to the
  // power -2, hence 0.01. With the point refused, "2.5" is entered as 25. A value above the limit
  // or an unreadable one beeps and brings back the 5.
  const Case cases[] = {
      {"comma becomes a point", "F6.2", "1,5", -1e30f, 1e30f, 1.5f, 0},
      {"a letter is refused", "F6.2", "2x", -1e30f, 1e30f, 2.0f, 1},
      {"a point is refused while the integer flag is set", "I5", "2.5", -1e30f, 1e30f, 25.0f, 1, 1},
      {"integer rounds 2.5 up", "I5", "", -1e30f, 1e30f, 3.0f, 0},
      {"value above the upper limit restores the old value", "F6.2", "12", 0.0f, 10.0f, 5.0f, 1},
      {"value with more decimals than shown", "F6.2", "1.23456", -1e30f, 1e30f, 1.23f, 1},
      {"exponent without E, as the run time reads it", "F6.2", "1-2", -1e30f, 1e30f, 0.01f, 0},
      {"no number", "F6.2", "1.2.3", -1e30f, 1e30f, 5.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<Ev> keys = typed(c.keys);
    keys.push_back(ch(13));
    // In these cases the first Enter is refused and the field stays open with the old value.
    // Without a second Enter the script would run out and the field would end with Esc, return
    // code 3.
    if (std::string(c.what).find("restores") != std::string::npos || std::string(c.what) == "no number")
      keys.push_back(ch(13));  // Enter on the restored value
    run(keys);
    // Must come after SetUp, which clears mskcom.
    mskcom.integer_flag = c.integer_flag;
    int iret = 0;
    float result = 0;
    // The rounding case types nothing, so 2.5 has to be the start value; Enter alone turns it into
    // 3.
    const float start = std::string(c.what) == "integer rounds 2.5 up" ? 2.5f : 5.0f;
    framework::Numein(20, 6, static_cast<int>(std::string(c.format).size()), c.format, start, 0.0f, iret, 2, result,
                      c.lower, c.upper);
    EXPECT_EQ(iret, 0);
    EXPECT_NEAR(result, c.result, 1e-6f);
    EXPECT_EQ(framework::beep_count(), c.beeps);
  }
}

TEST_F(FieldSession, IntegerFieldRoundsHalfAwayFromZero) {
  struct Case {
    std::string keys;
    float result;
  };
  // A typed 2.5 arriving as 3 shows that the point was accepted and the rounding came last; a
  // refused point would have given 25.
  const Case cases[] = {{"2.5", 3.0f}, {"-2.5", -3.0f}, {"2.4", 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SetUp();
    std::vector<Ev> keys = typed(c.keys);
    keys.push_back(ch(13));
    run(keys);
    int iret = 0;
    float result = 0;
    // f5.0 is an integer field (I5); the typed text is read as a real first.
    std::string buffer;
    framework::Fne(20, 6, 4, "f5.0", 0.0f, "N", 0.0f, "", iret, 2, result, buffer);
    EXPECT_EQ(mskcom.edit_format, "(I5)");
    EXPECT_FLOAT_EQ(result, c.result);
  }
}

TEST_F(FieldSession, FormatsOfFne) {
  struct Case {
    const char* format;
    const char* edit;
  };
  const Case cases[] = {{"f5.0", "(I5)"}, {"f6.2", "(F6.2)"}, {"f10.3", "(F10.3)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    int iret = 0;
    float result = 0;
    std::string buffer;
    framework::Fne(20, 6, static_cast<int>(std::string(c.format).size()), c.format, 1.0f, "N", 0.0f, "", iret, 1,
                   result, buffer);
    // In display mode the field returns 4, the code for going on to the next step, and waits for
    // no event.
    EXPECT_EQ(iret, 4);
    EXPECT_EQ(mskcom.edit_format, c.edit);
  }
  // The three formats are drawn at the same place one after the other. What remains is the last
  // one, right-aligned in its ten columns 20 to 29.
  EXPECT_EQ(dump(), rows({{6, "                        1.000"}}));
}

TEST_F(FieldSession, PasteIntoANumericField) {
  run({paste("  1.50")});
  int iret = 0;
  float result = 0;
  framework::Numein(20, 6, 4, "F6.2", 12.5f, 0.0f, iret, 2, result, -1e30f, 1e30f);
  EXPECT_EQ(iret, 0);
  EXPECT_FLOAT_EQ(result, 1.5f);
  EXPECT_EQ(dump(), rows({{6, "                     1.50"}}));
}

TEST_F(FieldSession, BadFieldArgumentsStopTheProgram) {
  int iret = 0;
  float result = 0;
  std::string buffer;
  // The wrong arguments are a text length of 0, a negative column, a format I123, an unknown
  // format letter and a width of 20. Each must throw rather than draw or wait.
  EXPECT_THROW(framework::Alfein(1, 1, 0, "", "", iret, 2, buffer), framework::FieldArgumentError);
  EXPECT_THROW(framework::Alfein(-1, 1, 3, "abc", "", iret, 2, buffer), framework::FieldArgumentError);
  EXPECT_THROW(framework::Numein(1, 1, 4, "I123", 0, 0, iret, 2, result, 0, 1), framework::FieldArgumentError);
  EXPECT_THROW(framework::Numein(1, 1, 4, "G6.2", 0, 0, iret, 2, result, 0, 1), framework::FieldArgumentError);
  EXPECT_THROW(framework::Numein(1, 1, 5, "F20.2", 0, 0, iret, 2, result, 0, 1), framework::FieldArgumentError);
}

// ---------------------------------------------------------------------------
// Text fields and the line editor.
// ---------------------------------------------------------------------------

TEST_F(FieldSession, TextFieldTypedOverBeepsAtItsEnd) {
  std::vector<Ev> keys = typed("ABCDEFG");
  keys.push_back(ch(13));
  run(keys);
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 4, 5, "xyz", "", iret, 2, buffer);
  EXPECT_EQ(iret, 0);
  // ABCD take the first four positions. E, F and G are all typed at the fifth, where each replaces
  // the one before, which leaves G and accounts for the three beeps.
  EXPECT_EQ(buffer, "ABCDG");
  EXPECT_EQ(framework::beep_count(), 3);
  EXPECT_EQ(seen[1], "A    ");  // the first character clears the field
  EXPECT_EQ(dump(), rows({{4, "         ABCDG"}}));
}

TEST_F(FieldSession, TextFieldCursorInsertAndDelete) {
  struct Case {
    const char* what;
    std::vector<Ev> keys;
    std::string buffer;
  };
  // The cursor starts at position 1. Right and Ins open a blank at position 2, where X goes:
  // AXBCD. After two Rights the cursor is at 3 and Backspace removes the B before it. In these
  // cases a cursor key comes first, so the next character overwrites one position and does not
  // clear the field: Home and Z give ZBCD.
  const Case cases[] = {
      {"Ins at the cursor", {sc(right), sc(ins), ch('X'), ch(13)}, "AXBCD"},
      {"Del under the cursor", {sc(right), sc(del), ch(13)}, "ACD  "},
      {"Backspace deletes the character before the cursor", {sc(end), ch(8), ch(13)}, "ABC  "},
      {"Backspace inside", {sc(right), sc(right), ch(8), ch(13)}, "ACD  "},
      {"Backspace at the first position beeps", {ch(8), ch(13)}, "ABCD "},
      {"Home then type", {sc(right), sc(right), sc(home), ch('Z'), ch(13)}, "ZBCD "},
      {"Ins in a full field beeps", {sc(end), ch('E'), sc(home), sc(ins), ch(13)}, "ABCDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    run(c.keys);
    int iret = 0;
    std::string buffer;
    framework::Alfein(10, 4, 5, "ABCD", "", iret, 2, buffer);
    EXPECT_EQ(iret, 0);
    EXPECT_EQ(buffer, c.buffer);
  }
}

TEST_F(FieldSession, TextFieldShowsOldTextUnlessAccepted) {
  run({ch('Q'), sc(down)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 4, 5, "ABCD", "", iret, 2, buffer);
  EXPECT_EQ(iret, 4);
  // The buffer holds the edited text although the field was left with Down and the screen shows
  // the old one. Callers must look at iret before they take the buffer, as the steps of MaskRun
  // do.
  EXPECT_EQ(buffer, "Q    ");  // the buffer holds the edited text
  EXPECT_EQ(dump(), rows({{4, "         ABCD"}}));
}

TEST_F(FieldSession, ArrowsLeaveAtTheEndsOfTheField) {
  // Four Rights move the cursor from position 1 to 5; the fifth leaves the field with code 4.
  run({sc(right), sc(right), sc(right), sc(right), sc(right)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 4, 5, "ABCD", "", iret, 2, buffer);
  EXPECT_EQ(iret, 4);
  run({sc(left)});
  framework::Alfein(10, 4, 5, "ABCD", "", iret, 2, buffer);
  EXPECT_EQ(iret, 2);
  run({sc(tab)});
  framework::Alfein(10, 4, 5, "ABCD", "PROP", iret, 2, buffer);
  EXPECT_EQ(iret, 0);
  // The proposal has four characters and is filled with a blank to the field's length of five.
  EXPECT_EQ(buffer, "PROP ");
}

TEST_F(FieldSession, HelpKeyStaysInTheField) {
  int shown = 0;
  framework::field_seams().field_help = [&] { ++shown; };
  mpull.help_topic_1 = 12;
  run({sc(f1), ch('K'), ch(13)});
  int iret = 0;
  std::string buffer;
  framework::Alfein(10, 4, 3, "abc", "", iret, 2, buffer);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(iret, 0);
  // F1 does not count as an edit or a cursor move: the K after it is still the first character and
  // clears "abc".
  EXPECT_EQ(buffer, "K  ");
}

// ---------------------------------------------------------------------------
// Yes/no field.
// ---------------------------------------------------------------------------

TEST_F(FieldSession, YesNoField) {
  struct Case {
    const char* what;
    std::vector<Ev> keys;
    float result;
    int beeps;
  };
  // The start value is 1, shown as J. A 5 is refused with a beep and the field waits for another
  // key. Down moves from the first entry of the list to the second, NEIN, which Enter takes as 0.
  const Case cases[] = {
      {"J", {ch('J'), ch(13)}, 1.0f, 0},
      {"n", {ch('n'), ch(13)}, 0.0f, 0},
      {"a digit other than 0 or 1", {ch('5'), ch('1'), ch(13)}, 1.0f, 1},
      {"picked from its list by key", {sc(down), ch(13)}, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // seen is kept across the cases, so the screen compared after the loop is the first wait of
    // the case "J".
    SetUp();
    framework::rdpull(101);
    run(c.keys);
    int iret = 0;
    float result = -1;
    std::string buffer;
    framework::Fne(20, 6, 4, "f1.0", 1.0f, "N", 0.0f, "", iret, 2, result, buffer);
    EXPECT_EQ(iret, 0);
    EXPECT_FLOAT_EQ(result, c.result);
    EXPECT_EQ(framework::beep_count(), c.beeps);
  }
  // While it is edited the field shows one letter and its list of two, three
  // columns to the right.
  // The item buttons "  JA  " and " NEIN " start at column 23.
  EXPECT_EQ(screen_at_first_wait, rows({{6, "                   J    JA"}, {7, "                       NEIN"}}));
  // Shown again in the next display pass: one letter.
  int iret = 0;
  float result = 0;
  std::string buffer;
  framework::rdpull(101);
  framework::Fne(20, 6, 4, "f1.0", 0.0f, "N", 0.0f, "", iret, 1, result, buffer);
  EXPECT_EQ(dump(), rows({{6, "                   N"}}));
}

TEST_F(FieldSession, YesNoFieldFlipsOnAClickFromAnotherField) {
  framework::rdpull(101);
  maske.event_state = 2;
  // The flip depends on the click coming from another field: the last edited field is at row 3,
  // column 5, while the mouse is on this one. The value changes from 1 to 0 and is accepted at
  // once, without waiting for an event.
  maske.field_row = 3;  // the field edited before
  maske.field_column = 5;
  maske.cursor_row = 6;
  maske.cursor_column = 20;
  int iret = 0;
  float result = -1;
  std::string buffer;
  framework::Fne(20, 6, 4, "f1.0", 1.0f, "N", 0.0f, "", iret, 2, result, buffer);
  EXPECT_EQ(iret, 0);
  EXPECT_FLOAT_EQ(result, 0.0f);
  EXPECT_TRUE(seen.empty());
}

TEST_F(FieldSession, ConfirmedLoadTransferDialogBindsTheField) {
  struct Case {
    int sign;
    std::vector<int> cells;
    int marker;
    const char* shown;
  };
  // The cells use 1, 2 and -1, and 0 is an unbound cell. A positive sign takes the lowest free
  // positive number, 3; a negative one takes the lowest free negative number, -2, as -1 is in use.
  const Case cases[] = {
      {+1, {1, 2, -1, 0}, 3, "V3"},
      {-1,
       {1, 2, -1, 0},
       -2,
       "\xC3\x9C"
       "2"},  // U-umlaut before the number of an own value
  };
  for (const Case& c : cases) {
    SetUp();
    load_transfer_sign_for_test = c.sign;
    // Set after SetUp, which empties the seams.
    framework::field_seams().bind_table_cells = [&c] { return c.cells; };
    framework::field_seams().read_event = [](std::string&, int) {
      // The reader leaves the sign in a global and ends the field like Enter. The field must set
      // it back to 0, otherwise the next field would be bound as well.
      framework::load_transfer_sign() = load_transfer_sign_for_test;  // as the reader does for -88 / -89
      maske.last_scan_code = 13;
      return 0;
    };
    int iret = 9;
    float result = 0;
    framework::Numein(20, 6, 4, "F6.2", 2.5f, 0.0f, iret, 2, result, -1e30f, 1e30f);
    EXPECT_EQ(mskcom.transfer_marker, c.marker);
    EXPECT_EQ(framework::load_transfer_sign(), 0);
    EXPECT_EQ(iret, 0);
    EXPECT_FLOAT_EQ(result, 2.5f);
    EXPECT_NE(dump().find(c.shown), std::string::npos) << dump();
  }
}

// A bound field is its marker button: a click on it (the mask loop enters
// the field with the click's event state) opens the load-transfer dialog;
// a click elsewhere passes it by.
TEST_F(FieldSession, ClickOnTheMarkerOpensTheLoadTransferDialog) {
  struct Case {
    int column;
    int dialogs;
  };
  // The field is six wide and starts at column 20, so column 25 is its last position and 26 is
  // already outside.
  for (const Case c : {Case{20, 1}, Case{25, 1}, Case{26, 0}, Case{40, 0}}) {
    SetUp();
    int opened = 0;
    framework::field_seams().transfer_dialog = [&opened](int marker) {
      ++opened;
      // Returning the marker unchanged means that the dialog keeps the binding, so the 3 must
      // still be there afterwards.
      return marker;
    };
    mskcom.transfer_marker = 3;
    maske.event_state = 2;
    maske.cursor_row = 6;
    maske.cursor_column = c.column;
    int iret = 9;
    float result = 0;
    framework::Numein(20, 6, 4, "F6.2", 2.5f, 0.0f, iret, 2, result, -1e30f, 1e30f);
    EXPECT_EQ(opened, c.dialogs) << c.column;
    EXPECT_EQ(mskcom.transfer_marker, 3);
    EXPECT_FLOAT_EQ(result, 2.5f);
  }
}

// Tab and "+" take the proposal and tell the load-transfer parameters so,
// so that the field can take the proposal field's binding.
TEST_F(FieldSession, TakingTheProposalSetsTheTakeOverFlag) {
  for (const int key : {9, 43}) {
    SetUp();
    // Cleared by hand for each key, because a flag left by Tab would make the check for "+" pass
    // by itself.
    load_menu.take_over = 0;
    // Tab comes in here as character 9, while other tests send it as a scan code; the field must
    // accept both.
    run({ch(static_cast<char>(key))});
    int iret = 9;
    float result = 0;
    framework::Numein(20, 6, 4, "F6.2", 2.5f, 7.0f, iret, 2, result, -1e30f, 1e30f);
    EXPECT_FLOAT_EQ(result, 7.0f) << key;
    EXPECT_EQ(load_menu.take_over, 1) << key;
  }
  load_menu.take_over = 0;
}

// ---------------------------------------------------------------------------
// Small routines.
// ---------------------------------------------------------------------------

TEST(FieldRoutines, StepHelpersAndFreeMarkers) {
  // Goes one step back but not below 1.
  EXPECT_EQ(framework::Felvor(1), 1);
  EXPECT_EQ(framework::Felvor(7), 6);
  int code = 4, iret = 9;
  EXPECT_EQ(framework::Aktcod(code, iret), 0);
  EXPECT_EQ(iret, 9);
  // Code 4 gives 0 and leaves iret alone. Code 2 is handed on to iret and cleared, so the same
  // code is not acted on twice.
  code = 2;
  EXPECT_EQ(framework::Aktcod(code, iret), 2);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(iret, 2);

  // 77 and 88 are filler values that show that both outputs are written. In this list -1 and -3
  // are used, so the free negative number is 2; 1 and 2 are used, so the free positive one is 3.
  int fn = 77, fp = 88;
  const std::vector<int> some = {0, -1, 1, 2, -3, 0};
  framework::Lastfla(some, fn, fp);
  EXPECT_EQ(fn, 2);
  EXPECT_EQ(fp, 3);
  const std::vector<int> all = {-1, -2, 1, 2};
  fn = 77;
  fp = 88;
  framework::Lastfla(all, fn, fp);
  EXPECT_EQ(fn, 3);  // 3 and 4 of the four cells are free
  EXPECT_EQ(fp, 3);
  // Every positive number 1..3 in use (a cell being bound anew still holds
  // its old one): the lowest free number is 4, never one in use.
  const std::vector<int> full = {2, 1, 3};
  fn = 77;
  fp = 88;
  framework::Lastfla(full, fn, fp);
  EXPECT_EQ(fn, 1);
  EXPECT_EQ(fp, 4);

  EXPECT_EQ(framework::marker_text(12), " V12                 ");
  // Character 154 is the U-umlaut of the DOS code page. The screen dump gives the same letter in
  // UTF-8.
  EXPECT_EQ(framework::marker_text(-3), std::string(" ") + static_cast<char>(154) + "3                  ");
  // A number too long for the button leaves its digits out and shows just the letter.
  EXPECT_EQ(framework::marker_text(123456), " V                   ");
}

// ---------------------------------------------------------------------------
// The two passes of a mask and the end button.
// ---------------------------------------------------------------------------

class MaskRun : public FieldSession {
 protected:
  float a = 1.5f, b = 20.0f;
  std::string name = "TR1 ";
  // Three fields in rows 4 to 6 for run_mask. The position in the vector is the step number, 0 to
  // 2, and the end button follows as step 3. The steps are called with mode 1 to display and mode
  // 2 to edit. They work on the members a, b and name, so the fixture has to outlive the run.
  std::vector<framework::MaskStep> steps() {
    return {
        [this](int mode) {
          int iret = 0;
          float r = a;
          std::string buffer;
          framework::Fne(30, 4, 4, "f6.2", a, "N", 0.0f, "", iret, mode, r, buffer);
          // The member changes only on code 0, so Esc, arrows and clicks drop what was typed in
          // the field.
          if (iret == 0) a = r;
          return iret;
        },
        [this](int mode) {
          int iret = 0;
          float r = b;
          std::string buffer;
          framework::Fne(30, 5, 4, "f5.0", b, "N", 0.0f, "", iret, mode, r, buffer);
          if (iret == 0) b = r;
          return iret;
        },
        [this](int mode) {
          int iret = 0;
          float r = 0;
          std::string buffer;
          // For a field of kind "A" the parameter that holds the format of a number holds the text
          // itself, and the 4 is its length.
          framework::Fne(30, 6, 4, name, 0.0f, "A", 0.0f, "", iret, mode, r, buffer);
          if (iret == 0) name = buffer;
          return iret;
        },
    };
  }
};

TEST_F(MaskRun, DisplayPassThenInputPassToTheEndButton) {
  // 2 and Enter go to the first field, 7 and Enter to the second, B4 and Enter to the third. The
  // last Enter confirms the end button.
  run({ch('2'), ch(13), ch('7'), ch(13), ch('B'), ch('4'), ch(13), ch(13)});
  EXPECT_EQ(framework::run_mask(steps()), framework::MaskOutcome::done);
  EXPECT_FLOAT_EQ(a, 2.0f);
  EXPECT_FLOAT_EQ(b, 7.0f);
  EXPECT_EQ(name, "B4  ");
  // The first wait is in the first field: the display pass has shown all three.
  EXPECT_EQ(screen_at_first_wait, rows({{4, "                               1.50"},
                                        {5, "                                20"},
                                        {6, "                             TR1"}}));
  EXPECT_EQ(seen.size(), 8u);  // one wait per key: 2 + 2 + 3 in the fields, 1 on the end button
}

TEST_F(MaskRun, StepsFollowTheReturnCodes) {
  struct Case {
    const char* what;
    std::vector<Ev> keys;
    framework::MaskOutcome outcome;
    float a, b;
  };
  // With steps 0 to 3, the case starting with Down runs 0, 1, 0, takes the 3, goes on to 1, then
  // PgDn to 3 and Enter. In the case after it PgDn goes to 3 and two Ups to 1, where b becomes 8.
  // A click on the end button drops the 4 typed before it, because the field is left with code 1.
  const Case cases[] = {
      {"Esc leaves the mask", {ch('9'), ch(27)}, framework::MaskOutcome::left, 1.5f, 20.0f},
      {"PgUp in the first field goes back", {sc(pgup)}, framework::MaskOutcome::back, 1.5f, 20.0f},
      {"Down, Up, typed value, PgDn to the end button",
       {sc(down), sc(up), ch('3'), ch(13), sc(pgdn), ch(13)},
       framework::MaskOutcome::done,
       3.0f,
       20.0f},
      {"Up on the end button goes to the last field",
       {sc(pgdn), sc(up), sc(up), ch('8'), ch(13), ch(13), ch(13)},
       framework::MaskOutcome::done,
       1.5f,
       8.0f},
      {"click on the end button", {ch('4'), click(78, 25)}, framework::MaskOutcome::done, 1.5f, 20.0f},
      {"click on the second field",
       {click(31, 5), ch('6'), ch(13), ch(13), ch(13)},
       framework::MaskOutcome::done,
       1.5f,
       6.0f},
      {"click on nothing returns to the field",
       {click(60, 12), ch('5'), ch(13), ch(13), ch(13), ch(13)},
       framework::MaskOutcome::done,
       5.0f,
       20.0f},
      {"click on the end button while it takes input",
       {sc(pgdn), click(78, 25)},
       framework::MaskOutcome::done,
       1.5f,
       20.0f},
      {"PgDn on the end button confirms it", {sc(pgdn), sc(pgdn)}, framework::MaskOutcome::done, 1.5f, 20.0f},
      {"click on nothing from the end button comes back to it",
       {sc(pgdn), click(60, 12), ch(13)},
       framework::MaskOutcome::done,
       1.5f,
       20.0f},
      {"click on a field from the end button edits it",
       {sc(pgdn), click(31, 5), ch('6'), ch(13), sc(pgdn), ch(13)},
       framework::MaskOutcome::done,
       1.5f,
       6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // SetUp does not touch the fixture's values, so a and b are put back here; no case types into
    // name.
    a = 1.5f;
    b = 20.0f;
    run(c.keys);
    EXPECT_EQ(framework::run_mask(steps()), c.outcome);
    EXPECT_FLOAT_EQ(a, c.a);
    EXPECT_FLOAT_EQ(b, c.b);
  }
}

// A mask without fields: the end button takes the input from the start; only
// Enter, a click on the button, PgDn or Esc end it.
TEST_F(FieldSession, MaskWithoutFieldsEndsOnlyOnTheEndButton) {
  struct Case {
    const char* what;
    std::vector<Ev> keys;
    framework::MaskOutcome outcome;
    // Counts the calls of the reader, so a click that hits nothing shows up as one more wait. The
    // click at column 80, row 24 is in the button's columns but one row above it and must not end
    // the mask.
    std::size_t waits;
  };
  const Case cases[] = {
      {"Enter", {ch(13)}, framework::MaskOutcome::done, 1},
      {"click on the end button", {click(77, 25)}, framework::MaskOutcome::done, 1},
      {"PgDn", {sc(pgdn)}, framework::MaskOutcome::done, 1},
      {"Esc", {ch(27)}, framework::MaskOutcome::left, 1},
      {"click on the mask area, then Enter", {click(40, 12), ch(13)}, framework::MaskOutcome::done, 2},
      {"clicks on row 1 and row 24, then the end button",
       {click(1, 1), click(80, 24), click(76, 25)},
       framework::MaskOutcome::done,
       3},
      {"PgUp stays on the end button", {sc(pgup), ch(13)}, framework::MaskOutcome::done, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // SetUp keeps seen, and without this the waits of earlier cases would be counted too.
    seen.clear();
    run(c.keys);
    EXPECT_EQ(framework::run_mask({}), c.outcome);
    EXPECT_EQ(seen.size(), c.waits);
  }
}

TEST(MaskSteps, DispatchTable) {
  struct Case {
    // A negative next ends the mask: -1 is done, -3 left with Esc, -5 back to the mask before.
    // From a field, 0, 4, 7 and 999 go forward, 2 and 6 go back but not below step 0, 1 jumps to
    // the end button and 5 to step 0, or out with -5 when already there. On the end button 0, 1
    // and 999 finish, while 4 and 7 stay.
    int k, iret, next;
  };
  // Three steps; step 3 is the end button.
  const Case cases[] = {{0, 4, 1},  {1, 7, 2}, {2, 4, 3},  {1, 2, 0},  {0, 2, 0},   {2, 6, 1},  {1, 1, 3},
                        {1, 3, -3}, {1, 5, 0}, {0, 5, -5}, {1, 0, 2},  {1, 999, 2}, {3, 0, -1}, {3, 2, 2},
                        {3, 5, 0},  {3, 4, 3}, {3, 3, -3}, {3, 1, -1}, {3, 6, 2},   {3, 7, 3},  {3, 999, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.k << " iret " << c.iret);
    EXPECT_EQ(framework::next_mask_step(c.k, 3, c.iret), c.next);
  }
  // No steps: step 0 is the end button; 5 goes to the top, which is the end
  // button itself.
  const Case no_fields[] = {{0, 0, -1}, {0, 1, -1}, {0, 2, 0}, {0, 3, -3}, {0, 4, 0}, {0, 5, 0}, {0, 7, 0}};
  for (const Case& c : no_fields) {
    SCOPED_TRACE(testing::Message() << "no fields, iret " << c.iret);
    // With no fields, 5 at step 0 returns 0 and not -5, so PgUp cannot leave such a mask
    // backwards.
    EXPECT_EQ(framework::next_mask_step(c.k, 0, c.iret), c.next);
  }
}

}  // namespace

// Field help: help texts drawn into the mask cells where their topic says,
// help file names, the two failure texts, the help shortcuts; the help
// dialog's geometry and its picture player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "framework/core/graphics_config.h"
#include "framework/window/field_help.h"
#include "framework/window/field_seams.h"
#include "framework/window/help_dialog.h"
#include "framework/window/help_picture_player.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "incl/qwmeta.h"
#include "mask_screen_fixture.h"
#include "platform/screen/surface.h"

namespace {

using namespace framework;

// Holds what one call of the help_dialog_show hook was given. The geometry and the surface's text
// are copied inside the hook, because both arrive by reference and the tests look at them after
// the help routine has returned.
struct ShownDialog {
  int dialog;
  HelpDialogGeometry geometry;
  std::string dump;
};

// Gives the help routines a small set of topics on disk and catches the dialogs they open. A test
// sets a topic number or passes one in, calls a help routine, and then checks three places: the
// text of the mask screen, the values left in qwmeta.help, and the entries collected in shown.
class FieldHelp : public fixture::Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    // maske, mpull and the hooks are globals. Without this reset a test would start with the topic
    // numbers and hooks of the test that ran before it.
    maske = Maske{};
    mpull = Mpull{};
    // Roles are counted from 1 but stored from 0, so role 18, the fill of the help area, is
    // test_roles[17] in the checks below.
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = fixture::test_roles[i];
    que_mqw.font_1 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.font_2 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.current_font = 2;
    mask_hooks() = MaskHooks{};
    set_mask_geometry(640, 350, 640, 350, 0);
    Lmfont(2);
    platform::screen().clear(platform::ega_color(fixture::clear_index));
    reset_beep_count();
    // Takes the place of the dialog window and records the call. The lambda holds a pointer to
    // this fixture, so TearDown has to remove it before the fixture is destroyed.
    help_dialog_show() = [this](int dialog, const HelpDialogGeometry& g, const platform::Surface& s) {
      shown.push_back({dialog, g, s.text_dump()});
      return 1;
    };
    // Index: topic 3 = lines 10..14, area column 5, row 6, width 7, 3 lines;
    // topic 4 a broken record; topic 5 a picture at column 40, row 3, 30 x 8.
    std::string num;
    // The records follow each other without line breaks, and a topic's number is its place in this
    // order: the third record appended is topic 3. Inserting one in front renumbers the rest.
    num += record("   1   2", "", " 1 1 10 2");
    num += record("   3   4", "", " 1 1 10 2");
    num += record("  10  14", "", " 5 6 7 3");
    num += record("  ab  14", "", " 5 6 7 3");
    // The area is four numbers of two characters each, so "40 33008" reads as 40, 3, 30 and 8. The
    // line range 0 to 0 means that this topic has a picture but no text.
    num += record("   0   0", "bild.met", "40 33008");
    fixture::write_bytes(program_dir / "hilfe.num", num);
    std::string hlp;
    for (int k = 1; k <= 14; ++k) hlp += fixture::padded("Zeile " + std::to_string(k), 78);
    fixture::write_bytes(program_dir / "hilfe.hlp", hlp);
    mpull.mask_name = platform::Text<10>("hilfe");
  }
  void TearDown() override {
    help_dialog_show() = HelpDialogShow{};
    Drawing::TearDown();
  }
  // Builds one index record from its three fixed-width fields. The line range is two numbers of
  // four characters, "  10  14" being 10 and 14; the test data must keep these columns.
  static std::string record(const std::string& lines, const std::string& metafile, const std::string& area) {
    return fixture::padded(lines, 8) + fixture::padded(metafile, 12) + fixture::padded(area, 8);
  }
  static std::string row(int n) {
    std::istringstream in(platform::screen().text_dump());
    std::string line;
    for (int k = 1; k <= n; ++k) std::getline(in, line);
    return line;
  }
  std::string dialog_line(int n) const { return qwmeta.help.lines[static_cast<std::size_t>(n)].data(); }
  std::vector<ShownDialog> shown;
};

TEST_F(FieldHelp, PositiveTopicEndsAboveTheStatusLine) {
  mpull.help_topic_1 = 3;
  Lmhelp(1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(row(19 + k), " Zeile " + std::to_string(10 + k)) << k;
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(24), "");
  // The area is filled in role 18 over columns 2 to 79.
  const framework::CellRect middle = Lmxypi(40, 1, 21), right = Lmxypi(79, 1, 21), outside = Lmxypi(80, 1, 21);
  // "Zeile 12" ends at column 9, so the samples at columns 40 and 79 hit the fill and not a
  // letter.
  EXPECT_EQ(fixture::MaskScreen::pixel_of(middle.x1 + 4, (middle.y1 + middle.y2) / 2), fixture::test_roles[17]);
  EXPECT_EQ(fixture::MaskScreen::pixel_of(right.x1 + 2, (right.y1 + right.y2) / 2), fixture::test_roles[17]);
  EXPECT_EQ(fixture::MaskScreen::pixel_of(outside.x2 - 1, (outside.y1 + outside.y2) / 2), fixture::clear_index);
  EXPECT_TRUE(shown.empty());
}

TEST_F(FieldHelp, NegativeTopicUsesItsStoredArea) {
  // The sign selects the placement and the absolute value the topic: -3 is topic 3 again, now at
  // column 5, row 6 from its index record.
  mpull.help_topic_1 = -3;
  Lmhelp(1);
  EXPECT_EQ(row(6), "    Zeile 1");  // seven columns from column 5
  // The text "Zeile 14" is cut to seven characters as well. It is the fifth line and stands on row
  // 6 + 4 = 10, so the number of rows comes from the range 10 to 14 and not from the 3 in the
  // area.
  EXPECT_EQ(row(10), "    Zeile 1");
  EXPECT_EQ(row(19), "");
}

TEST_F(FieldHelp, HelpFileNamesFromTheMaskName) {
  // The result is 14 characters long: the name without its trailing blanks, the extension, then
  // blanks. A name of ten characters loses its last one, which gives 9 + 4 + 1.
  EXPECT_EQ(help_file_name("ABCDEFGH  ", ".num"), "ABCDEFGH.num  ");
  EXPECT_EQ(help_file_name("ABCDEFGHIJ", ".hlp"), "ABCDEFGHI.hlp ");
  EXPECT_EQ(help_file_name("proskein  ", ".hlp"), "proskein.hlp  ");
}

TEST_F(FieldHelp, FailuresShowTheirTextInADialog) {
  struct Case {
    const char* mask;
    int topic;
    const char* message;
  };
  // Three ways to fail: no index file for the mask, a topic number beyond the five records, and a
  // record whose line range is not a number. The message gives the topic without its sign, so -4
  // appears as 4.
  const Case cases[] = {
      {"fehlt", 3, "HILFEFILE \"fehlt.num     \" NICHT VORHANDEN"},
      {"hilfe", 9, "HILFENR.   9 FALSCH BZW. NICHT BESCHRIEBEN"},
      {"hilfe", -4, "HILFENR.   4 FALSCH BZW. NICHT BESCHRIEBEN"},
  };
  for (const Case& c : cases) {
    shown.clear();
    mpull.mask_name = platform::Text<10>(c.mask);
    mpull.help_topic_1 = c.topic;
    const std::string before = platform::screen().text_dump();
    Lmhelp(1);
    ASSERT_EQ(shown.size(), 1u) << c.message;
    EXPECT_EQ(std::string(c.message).size(), 42u);
    EXPECT_EQ(dialog_line(1), c.message);
    EXPECT_EQ(dialog_line(0), " ");
    EXPECT_EQ(qwmeta.help.text_column, 9);
    EXPECT_EQ(qwmeta.help.text_row, 17);
    EXPECT_EQ(qwmeta.help.text_width, 44);
    EXPECT_EQ(qwmeta.help.text_lines, 3);
    EXPECT_EQ(qwmeta.help.metafile, "");
    EXPECT_EQ(platform::screen().text_dump(), before);  // nothing drawn into the mask
  }
}

TEST_F(FieldHelp, MissingHelpTextFile) {
  // The index still exists and topic 3 is found in it, so the failure comes from the second file,
  // and the message must name that one.
  std::filesystem::remove(program_dir / "hilfe.hlp");
  mpull.help_topic_1 = 3;
  Lmhelp(0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(dialog_line(1), "HILFEFILE \"hilfe.hlp     \" NICHT VORHANDEN");
}

TEST_F(FieldHelp, PomocBeepsOnceAndShowsTheTopicInDialog116) {
  Pomoc(3);
  EXPECT_EQ(beep_count(), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].dialog, 116);
  // Pomoc gets its topic as an argument and leaves help_topic_1 at 0, so a later F1 does not find
  // this topic there.
  EXPECT_EQ(mpull.help_topic_1, 0);
  EXPECT_EQ(dialog_line(0).substr(0, 8), "Zeile 10");
  EXPECT_EQ(dialog_line(4).substr(0, 8), "Zeile 14");
  // Placed across the mask above the status line: column 2, row 19, 78 wide.
  EXPECT_EQ(qwmeta.help.text_column, 1);
  // Column and row in qwmeta.help count from 0: 1 and 18 are column 2 and row 19 of the mask.
  EXPECT_EQ(qwmeta.help.text_row, 18);
  // The dialog's lines in its cells.
  std::istringstream dump(shown[0].dump);
  std::string first;
  std::getline(dump, first);
  EXPECT_EQ(first, "Zeile 10");
  // F1 of a field gives dialog 109.
  install_field_help();
  // The recorder is set again so that it is the hook in place whatever install_field_help has put
  // there.
  help_dialog_show() = [this](int dialog, const HelpDialogGeometry& g, const platform::Surface& s) {
    shown.push_back({dialog, g, s.text_dump()});
    return 1;
  };
  mpull.help_topic_1 = -3;
  field_seams().field_help();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].dialog, 109);
  // FieldHelp's own TearDown clears only the dialog hook, so the seams filled by
  // install_field_help are emptied here.
  field_seams() = FieldSeams{};
  mask_hooks() = MaskHooks{};
}

TEST_F(FieldHelp, PictureTopicAloneBlanksTheTextAndStoresTheWindow) {
  fixture::write_bytes(program_dir / "bild.met", "ANFANG METAFILE\r\n0 0\r\n 1\r\n94.48819 70.86614\r\n");
  int status = 0;
  Lbconf(status, 111, 0);
  Pomoc2(0, 5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(mpull.help_topic_2, 5);
  EXPECT_EQ(qwmeta.help.metafile, "bild.met    ");
  EXPECT_EQ(qwmeta.help.picture_column, 39);
  EXPECT_EQ(qwmeta.help.text_column, 39);  // the text takes the picture's geometry
  EXPECT_EQ(dialog_line(0), "");
  // The picture window: left 40, bottom 3 + 8 - 1, right 40 + 30 - 1, top 3.
  EXPECT_EQ(qwmeta.slots[6], 40);
  EXPECT_EQ(qwmeta.slots[7], 10);
  EXPECT_EQ(qwmeta.slots[8], 69);
  EXPECT_EQ(qwmeta.slots[9], 3);
  // The window corners are also written to the file bconf, as the same four numbers in the order
  // of the slots 6 to 9.
  EXPECT_NE(fixture::read_bytes(program_dir / "bconf").find("40 10 69 3"), std::string::npos);
}

TEST_F(FieldHelp, PictureErrorsCloseTheDialogWithTheMessage) {
  struct Case {
    const char* records;
    bool shown;
  };
  const Case cases[] = {
      {"91\r\n 0\r\n 140\r\n   0\r\n 4\r\n0 0\r\n 6\r\n10. 10.\r\n", true},  // what the writer writes
      {" 8\r\n 0\r\nAB\r\n", false},                                         // a text of no characters
  };
  // Both cases share the start of the picture file and differ in the records after it. A playable
  // picture gives one dialog and no message box; a broken one gives the box and no dialog.
  for (const Case& c : cases) {
    shown.clear();
    host.boxes.clear();
    fixture::write_bytes(
        program_dir / "bild.met",
        std::string("ANFANG METAFILE\r\n0 0\r\n 1\r\n94.48819 70.86614\r\n 2\r\n0 240. 0 180.\r\n") + c.records);
    Pomoc2(3, 5);
    EXPECT_EQ(shown.size(), c.shown ? 1u : 0u) << c.records;
    if (c.shown) {
      EXPECT_TRUE(host.boxes.empty());
    } else {
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_EQ(host.boxes[0].title, "Fehler:");
      EXPECT_EQ(host.boxes[0].text, "Fehler beim Öffnen von Metafile!");
    }
  }
}

TEST_F(FieldHelp, PomocbWaitsAndPutsTheScreenBack) {
  const std::string before = platform::screen().text_dump();
  std::string during;
  // The screen is already restored when Pomocb returns, so its help text can be seen only from
  // inside the wait.
  mask_hooks().wait_key_or_click = [&] { during = platform::screen().text_dump(); };
  Pomocb(3, 5, 10, 30, "Bitte Wert pruefen");
  EXPECT_EQ(beep_count(), 1);
  EXPECT_NE(during.find("Zeile 12"), std::string::npos);
  EXPECT_NE(during.find("Bitte Wert pruefen"), std::string::npos);
  EXPECT_EQ(platform::screen().text_dump(), before);
  EXPECT_EQ(mpull.help_topic_1, 0);
}

TEST_F(FieldHelp, DialogGeometryOverTheTextCells) {
  // 3 lines of 44 columns at row 18, column 10 of a 640 x 480 window.
  const HelpDialogGeometry g = help_dialog_geometry(9, 17, 44, 3, 640, 480, 75, 23);
  // With these numbers the width is 353, left is 72 and top is 19 * 17 = 323, because 480 / 25 is
  // cut to 19. The height is 34 + 57 + 1 = 92 and the button starts at 176 - 37 = 139. The
  // divisions are integer ones; computing in floating point would shift these values.
  EXPECT_EQ(g.width, 8 * 44 + 1);
  EXPECT_EQ(g.left, 8 * 9);
  EXPECT_EQ(g.top, (480 / 25) * 17);
  EXPECT_EQ(g.height, (3 * 23) / 2 + 19 * 3 + 1);
  EXPECT_EQ(g.button_x, g.width / 2 - 75 / 2);
}

// The drawing calls of the dialog's player.
struct RecordingCanvas : GdiCanvas {
  struct Line {
    platform::Point from, to;
    GdiPen pen;
  };
  std::vector<Line> lines;
  std::vector<std::string> texts;
  void line(platform::Point from, platform::Point to, const GdiPen& pen) override { lines.push_back({from, to, pen}); }
  void arc(platform::Point, platform::Point, platform::Point, platform::Point, const GdiPen&) override {}
  // The string is copied because a string_view does not keep its characters alive after the call.
  void text(platform::Point, std::string_view oem, int, int, platform::Rgb) override { texts.emplace_back(oem); }
  // Returning the height itself keeps the text position independent of the fonts of the machine.
  int ascent(int height) override { return height; }
};

class HelpPicture : public FieldHelp {
 protected:
  // Puts the records behind a fixed start with a sheet and a plot area of 240 by 180, writes the
  // file anew and plays it. The canvas is not cleared, so a second call in one test adds to the
  // lines of the first.
  int play(const std::vector<std::string>& records) {
    std::string bytes = "ANFANG METAFILE\r\n0 0\r\n 1\r\n94.48819 70.86614\r\n 2\r\n0 240. 0 180.\r\n";
    for (const std::string& l : records) bytes += l + "\r\n";
    fixture::write_bytes(program_dir / "hilfe.met", bytes);
    // Picture 40 x 10 cells at the dialog's own corner, window 640 x 480.
    return Metgdi(canvas, 5, 3, 40, 10, "hilfe.met", 5, 3, 640, 480);
  }
  RecordingCanvas canvas;
};

TEST_F(HelpPicture, PlotAreaBottomOnThePicturesBottomRowYUp) {
  ASSERT_EQ(play({" 4", "0 0", " 6", "240. 0", " 4", "0 180.", " 6", "0 0"}), 0);
  // Four records give two lines: 4 moves to a point without drawing, 6 draws from the current
  // point to the new one.
  ASSERT_EQ(canvas.lines.size(), 2u);
  EXPECT_EQ(canvas.lines[0].from.y, 192);  // 10 rows of 19.2 pixels
  EXPECT_EQ(canvas.lines[0].to.y, 192);
  EXPECT_EQ(canvas.lines[1].from.y, 0);  // y = 180 at the top
  EXPECT_EQ(canvas.lines[1].to.y, 192);
  EXPECT_EQ(canvas.lines[0].from.x, canvas.lines[1].to.x);
  EXPECT_LT(canvas.lines[0].from.x, canvas.lines[0].to.x);
}

TEST_F(HelpPicture, WhatTheWriterProducesPlaysWithoutAnError) {
  // Mcmasz(0) gives a record 91 of 0, Msetfa(0) the colour 0 for black,
  // Msetfe a 67 without a value line.
  ASSERT_EQ(play({"91", " 0", " 140", "   0", " 4", "0 0", " 6", "10. 10.", "  67", " 140", "   7", " 6", "20. 10.",
                  " 8", " 2", "AB"}),
            0);
  ASSERT_EQ(canvas.lines.size(), 2u);
  EXPECT_EQ(canvas.lines[0].pen.colour, platform::ega_color(0));
  EXPECT_EQ(canvas.lines[1].pen.colour, platform::ega_color(7));  // light grey in the dialog
  EXPECT_EQ(canvas.texts, std::vector<std::string>{"AB"});
  // A text count of 0 and a value that is no number are errors; the rest is played.
  canvas.lines.clear();
  // Two records fail, and the line to 20, 10 is still drawn. The return value 1 therefore means
  // that something went wrong, not that nothing was played.
  EXPECT_EQ(play({" 8", " 0", "AB", " 6", "x 10.", " 6", "20. 10."}), 1);
  EXPECT_EQ(canvas.lines.size(), 1u);
  // A plot area before any sheet has nothing to fit: an error, no division.
  canvas.lines.clear();
  fixture::write_bytes(program_dir / "ohne.met", "ANFANG METAFILE\r\n0 0\r\n 2\r\n0 240. 0 180.\r\n 6\r\n10. 10.\r\n");
  EXPECT_EQ(Metgdi(canvas, 5, 3, 40, 10, "ohne.met", 5, 3, 640, 480), 1);
  // No name: nothing to play.
  EXPECT_EQ(Metgdi(canvas, 0, 0, 1, 1, "   ", 0, 0, 640, 480), 0);
  // A blank name returns 0, but a name whose file does not exist returns 1.
  EXPECT_EQ(Metgdi(canvas, 0, 0, 1, 1, "fehlt.met", 0, 0, 640, 480), 1);
}

}  // namespace

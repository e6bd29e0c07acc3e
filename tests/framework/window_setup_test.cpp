// Window and graphics set-up: the resolution fitted to the screen with the
// ini file and the graphics configuration rewritten, the window geometry and
// cell metrics, the mask state from the graphics configuration, the help
// files of the frame menu and the menu item states across a restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/window/events.h"
#include "framework/window/main_window.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_state.h"
#include "framework/window/window_setup.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "incl/qwmeta.h"
#include "platform/host/host.h"
#include "platform/screen/surface.h"
#include "platform/system/ini.h"
#include "start_fixture.h"

namespace {

namespace fs = std::filesystem;

// The graphics configuration kept with the tests. It is only read here: SetUp copies its bytes
// into the installation, and the tests change that copy.
const fs::path fixture_bconf = fs::path(QUENDRA_TEST_DIR) / "graphics" / "bconf";

// The window set-up works on process-wide records and on files in the program directory. SetUp and
// TearDown both clear the records, so a test neither inherits values from an earlier one nor
// leaves its own behind.
class WindowSetup : public fixture::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    // Must name the same file that graphic() writes through program_dir, since value() reads the
    // entries back through this path.
    ini = "C:\\QUENDRA\\P1W\\quendra.ini";  // program_dir on drive C
    bconf = fixture::read_bytes(fixture_bconf);
    fixture::write_bytes(program_dir / "bconf", bconf);
    que_mqw = QueMqw{};
    maske = Maske{};
    // display_info() hands out shared state whose functions screen_height() replaces; the copy
    // lets TearDown put the real ones back.
    saved_display = framework::display_info();
  }
  void TearDown() override {
    framework::display_info() = saved_display;
    que_mqw = QueMqw{};
    maske = Maske{};
    mskcom = Mskcom{};
    qwmeta = Qwmeta{};
    Installation::TearDown();
  }
  // Replaces the whole ini file, so entries that an earlier case or Resfit wrote are gone. The
  // helpRoot entry is there for the help file test.
  void graphic(int res, int xpixels, int ypixels, int x, int y) {
    fixture::write_bytes(program_dir / "quendra.ini",
                         "[Graphic]\r\nRes=" + std::to_string(res) + "\r\nxpixels=" + std::to_string(xpixels) +
                             "\r\nypixels=" + std::to_string(ypixels) + "\r\nx=" + std::to_string(x) + "\r\ny=" +
                             std::to_string(y) + "\r\n\r\n[pfade]\r\nhelpRoot=C:\\QUENDRA\\P1W\\HILFE\\\r\n");
  }
  // h is captured by value because the function is called long after this one has returned.
  void screen_height(int h) {
    framework::display_info().screen_height = [h] { return h; };
  }
  // The default -99 is no expected value of any test, so a missing entry fails the comparison
  // instead of passing as 0.
  int value(const char* key) { return platform::get_profile_int("Graphic", key, -99, ini); }
  // Line n of the graphics configuration file as it stands.
  std::string bconf_line(int n) {
    // Lines count from 1 and each ends in CR LF; n - 1 line ends are skipped. The file must hold
    // at least n lines: a failed find gives npos, and npos + 2 wraps round to 1.
    const std::string bytes = fixture::read_bytes(program_dir / "bconf");
    std::size_t at = 0;
    for (int k = 1; k < n; ++k) at = bytes.find("\r\n", at) + 2;
    return bytes.substr(at, bytes.find("\r\n", at) - at);
  }

  std::string ini;
  std::string bconf;
  framework::DisplayInfo saved_display;
};

TEST_F(WindowSetup, ResolutionFittedToTheScreenHeight) {
  struct Case {
    int res, screen, expected;
  };
  // The number only ever goes down: 2 stays 2 on a screen of 1200. Resolution 3 is 750 high, yet
  // 768 already takes it to 2. Heights of 350 and 0 leave the number as it is, even for 3.
  const Case cases[] = {
      {3, 768, 2},  {1, 1024, 1}, {2, 1200, 2}, {3, 480, 0}, {2, 600, 1}, {4, 864, 3},
      {4, 1024, 3}, {0, 350, 0},  {3, 350, 3},  {1, 600, 1}, {2, 0, 2},
  };
  // These four tables are indexed by the resolution expected after a change, which is at most 3 in
  // the cases above; a case changing to 4 would need a fifth entry in each.
  const int widths[] = {640, 640, 800, 960};
  const int heights[] = {350, 475, 600, 750};
  const char* windows[] = {"0 349 639 0", "0 474 639 0", "0 599 799 0", "0 749 959 0"};
  const char* scales[] = {"   0.729", "   0.989", "   1.000", "   1.042"};
  for (const Case& c : cases) {
    // Sizes that belong to no resolution, so a value written by Resfit can be told from one left
    // alone.
    graphic(c.res, 1111, 999, 1110, 998);
    fixture::write_bytes(program_dir / "bconf", bconf);
    screen_height(c.screen);
    framework::Resfit();
    EXPECT_EQ(value("Res"), c.expected) << c.res << " on " << c.screen;
    if (c.expected == c.res) {
      // Nothing changes.
      EXPECT_EQ(value("xpixels"), 1111);
      EXPECT_EQ(value("y"), 998);
      EXPECT_EQ(fixture::read_bytes(program_dir / "bconf"), bconf) << c.res << " on " << c.screen;
      continue;
    }
    const auto k = static_cast<std::size_t>(c.expected);
    EXPECT_EQ(value("xpixels"), widths[k]);
    // x and y receive the full width and height as well, so after a change the drawing area fills
    // the window and no offset remains.
    EXPECT_EQ(value("x"), widths[k]);
    EXPECT_EQ(value("ypixels"), heights[k]);
    EXPECT_EQ(value("y"), heights[k]);
    EXPECT_EQ(bconf_line(3), windows[k]);
    EXPECT_EQ(bconf_line(4), scales[k]);
    // Every other line stays as it was.
    for (int n : {1, 2, 5, 19, 32, 35}) {
      std::string original = bconf;
      std::size_t at = 0;
      for (int m = 1; m < n; ++m) at = original.find("\r\n", at) + 2;
      EXPECT_EQ(bconf_line(n), original.substr(at, original.find("\r\n", at) - at)) << "line " << n;
    }
  }
}

TEST_F(WindowSetup, ResfitOfTheDocumentedCaseWritesTheFullIniEntries) {
  graphic(3, 960, 750, 960, 750);
  screen_height(768);
  framework::Resfit();
  const std::string text = fixture::read_bytes(program_dir / "quendra.ini");
  EXPECT_NE(text.find("Res=2"), std::string::npos) << text;
  EXPECT_NE(text.find("xpixels=800"), std::string::npos) << text;
  EXPECT_NE(text.find("ypixels=600"), std::string::npos) << text;
  // Proves an entry of its own: "x=800" cannot match inside "xpixels=800", where an s stands
  // before the equals sign. The same holds for y.
  EXPECT_NE(text.find("x=800"), std::string::npos) << text;
  EXPECT_NE(text.find("y=600"), std::string::npos) << text;
  EXPECT_EQ(bconf_line(3), "0 599 799 0");
  EXPECT_EQ(bconf_line(4), "   1.000");
}

// One ini file per case, checked twice: through the single query functions and through the que_mqw
// record and the screen surface that iniqwwin fills.
TEST_F(WindowSetup, GeometryAndCellMetrics) {
  struct Case {
    int xpixels, ypixels, x, y;
    int cell_width, cell_height, left, top;
  };
  // The cell is x / 80 by y / 25, the offset half of what the window has beyond the drawing area.
  // For 1040 x 780 with 960 x 750: 960 / 80 = 12, 750 / 25 = 30, 80 / 2 = 40, 30 / 2 = 15. In the
  // last case 641 / 80 gives 8 and 9 / 2 gives 4.
  const Case cases[] = {
      {800, 600, 800, 600, 10, 24, 0, 0},    {810, 600, 800, 600, 10, 24, 5, 0}, {640, 350, 640, 350, 8, 14, 0, 0},
      {1040, 780, 960, 750, 12, 30, 40, 15}, {645, 360, 641, 351, 8, 14, 2, 4},  // divisions truncate
  };
  // A height of 0 leaves the resolution alone, as the row {2, 0, 2} of the fitting test shows, so
  // the sizes in the ini file stand whatever display the machine has.
  screen_height(0);
  for (const Case& c : cases) {
    graphic(2, c.xpixels, c.ypixels, c.x, c.y);
    EXPECT_EQ(framework::Pixbr(), c.xpixels);
    EXPECT_EQ(framework::Pixho(), c.ypixels);
    EXPECT_EQ(framework::Zelbr(), c.cell_width);
    EXPECT_EQ(framework::Zelho(), c.cell_height);
    EXPECT_EQ(framework::Linksr(), c.left);
    EXPECT_EQ(framework::Obenr(), c.top);
    // Mind the argument order: y_max comes before x_max, and y_min is last. The upper limits are x
    // - 1 and y - 1 without the offset, so 810 wide with x = 800 runs from 5 to 799.
    int x_min = 0, y_max = 0, x_max = 0, y_min = 0;
    framework::Mlimit(x_min, y_max, x_max, y_min);
    EXPECT_EQ(x_min, c.left);
    EXPECT_EQ(y_min, c.top);
    EXPECT_EQ(x_max, c.x - 1);
    EXPECT_EQ(y_max, c.y - 1);

    framework::iniqwwin("Testfenster", "K.418");
    EXPECT_EQ(que_mqw.resolution, 2);
    EXPECT_EQ(que_mqw.width, c.xpixels);
    EXPECT_EQ(que_mqw.height, c.ypixels);
    EXPECT_EQ(que_mqw.cell_width, c.cell_width);
    EXPECT_EQ(que_mqw.cell_height, c.cell_height);
    EXPECT_EQ(que_mqw.left_offset, c.left);
    EXPECT_EQ(que_mqw.top_offset, c.top);
    EXPECT_EQ(platform::screen().width(), c.xpixels);
    EXPECT_EQ(platform::screen().height(), c.ypixels);
    // The mask window is light grey before anything is drawn.
    EXPECT_EQ(platform::screen().get_pixel(c.xpixels / 2, c.ypixels / 2), (platform::Rgb{192, 192, 192}));
    // graphic() writes no font section, so this is the font used when the ini file names none.
    EXPECT_EQ(que_mqw.font_1.trimmed(), "t'Terminal'h8w8b");
  }
}

// The ini file offers Font_32 in two sections with different sizes. Height 28 and width 12 on the
// surface show that resolution 3 took the one from XRESFont.
TEST_F(WindowSetup, FontOfTheResolutionSection) {
  fixture::write_bytes(
      program_dir / "quendra.ini",
      "[Graphic]\r\nRes=3\r\nxpixels=960\r\nypixels=750\r\nx=960\r\ny=750\r\n"
      "[XRESFont]\r\nFont_32=t'Terminal'h28w12b plus a long tail\r\n[EGAFont]\r\nFont_32=t'Terminal'h12w8\r\n");
  screen_height(0);
  framework::iniqwwin("Testfenster", "K.418");
  // The text up to the b is 18 characters long and the blank after it is the 19th. The p of "plus"
  // would be the 20th, so a blank in that place shows the cut.
  EXPECT_EQ(que_mqw.font_1.str().substr(0, 20), "t'Terminal'h28w12b  ");  // at most 19 characters
  EXPECT_EQ(que_mqw.font_2.trimmed(), que_mqw.font_1.trimmed());
  EXPECT_EQ(platform::screen().font().height, 28);
  EXPECT_EQ(platform::screen().font().width, 12);
  EXPECT_EQ(framework::font_section_of(4), "ZRESFont");
  // Numbers outside the known resolutions, above or below, fall back to EGAFont.
  EXPECT_EQ(framework::font_section_of(7), "EGAFont");
  EXPECT_EQ(framework::font_section_of(-1), "EGAFont");
}

// Both starts end with resolution -1, the sign that no window was set up. A size of 0 also tells
// the user which file to look at, while a resolution of -1 in the ini file ends without a message.
TEST_F(WindowSetup, UnusableWindowSizeEndsTheStart) {
  graphic(2, 0, 0, 0, 0);
  screen_height(0);
  framework::iniqwwin("Testfenster", "K.418");
  EXPECT_EQ(que_mqw.resolution, -1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("quendra.ini"), std::string::npos);
  // Cleared so that the empty check below judges the second start alone.
  host.boxes.clear();
  graphic(-1, 800, 600, 800, 600);
  framework::iniqwwin("Testfenster", "K.418");
  EXPECT_EQ(que_mqw.resolution, -1);
  EXPECT_TRUE(host.boxes.empty());
}

// iniqwwin has to run before Inimsk: the offsets and limits checked below follow from the window
// it set up, while the colours and the mouse position come from the configuration file.
TEST_F(WindowSetup, MaskStateFromTheGraphicsConfiguration) {
  graphic(2, 800, 600, 800, 600);
  screen_height(0);
  framework::iniqwwin("Testfenster", "K.418");
  maske.button_state = 0;
  framework::Inimsk(1);
  // Line 19 of the fixture: 0 7 15 1 8 7 0 14 4 15 7 0 9 11 7 0 8 15 2.
  const std::array<std::int32_t, 19> roles = {0, 7, 15, 1, 8, 7, 0, 14, 4, 15, 7, 0, 9, 11, 7, 0, 8, 15, 2};
  EXPECT_EQ(maske.colour_roles, roles);
  EXPECT_EQ(maske.mouse_present, 1);
  EXPECT_FALSE(framework::mouse_flag_forced());
  EXPECT_EQ(maske.mouse_x, 320);  // line 32
  EXPECT_EQ(maske.mouse_y, 175);
  EXPECT_EQ(maske.left_offset, 0);
  EXPECT_EQ(maske.max_x, 799);
  EXPECT_EQ(maske.max_y, 599);
  EXPECT_EQ(maske.rows, 25);
  EXPECT_EQ(maske.button_state, 0);  // -1 for the status line, which then drew it
  EXPECT_EQ(maske.last_clock_value, 255);
  EXPECT_EQ(que_mqw.current_font, 2);
  EXPECT_EQ(mskcom.arrow_code_flag, 1);

  // A configuration without a mouse: the flag is forced to 1; a kept screen
  // (button state -2) stays.
  std::string no_mouse = bconf;
  // Both texts are 8 characters long, so no other line moves. If the fixture had no line with just
  // this 1, replace would throw and the test would fail instead of checking nothing.
  no_mouse.replace(no_mouse.find("\r\n   1\r\n"), 8, "\r\n   0\r\n");
  fixture::write_bytes(program_dir / "bconf", no_mouse);
  // Set before the call because -2 is the one state under test that Inimsk must hand back
  // unchanged.
  maske.button_state = -2;
  framework::Inimsk(0);
  EXPECT_EQ(maske.mouse_present, 1);
  EXPECT_TRUE(framework::mouse_flag_forced());
  EXPECT_EQ(maske.button_state, -2);
}

TEST_F(WindowSetup, MaskSetUpLeavesNoListItemMarked) {
  // Marks of a previous list and blank-filled mark bytes (a blank is bit 5:
  // item 3 of every eight) must both be gone after the mask set-up.
  graphic(2, 800, 600, 800, 600);
  screen_height(0);
  framework::iniqwwin("Testfenster", "K.418");
  mpull.marks.assign(std::string(125, ' '));
  // The 1000 marks lie eight to a byte in 125 bytes. Items 1 and 1000 sit in the first and the
  // last byte, so a clearing that starts late or stops early is noticed.
  framework::set_list_mark(1, 1);
  framework::set_list_mark(1000, 1);
  framework::Inimsk(1);
  for (int k = 1; k <= 1000; ++k) ASSERT_EQ(framework::list_mark(k), 0) << "item " << k;
  // Checks the bytes themselves too, so the result does not depend on how list_mark picks its bit.
  EXPECT_EQ(mpull.marks.view(), std::string(125, '\0'));
  EXPECT_EQ(mpull.kind, 0);
}

TEST_F(WindowSetup, ShortGraphicsConfigurationStopsWithAMessage) {
  fixture::write_bytes(program_dir / "bconf", "1\r\n2\r\n3\r\n");
  EXPECT_THROW(framework::Inimsk(0), fixture::Stopped);
  EXPECT_EQ(commands, (std::vector<std::string>{"ENDE "}));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("BCONF"), std::string::npos);
}

TEST_F(WindowSetup, HelpFilesOfTheFrameMenu) {
  graphic(2, 800, 600, 800, 600);
  // Stands in the directory that helpRoot names. Its sections are program codes, and name gives
  // the help file of that program.
  fixture::write_bytes(program_dir / "HILFE" / "helpquen.ini", "[K.418]\r\nname=kavo1.hlp\r\n");
  struct Case {
    int command;
    const char* code;
    const char* file;
  };
  // Commands 112, 124 and 126 have a fixed file. 115 looks up the program code and takes
  // onld0000.hlp when the code has no section, as K.419 shows. 113 and 127 belong to no help file
  // and give an empty name.
  const Case cases[] = {
      {112, "K.418", "C:\\QUENDRA\\P1W\\HILFE\\onld0012.hlp"},
      {115, "K.418", "C:\\QUENDRA\\P1W\\HILFE\\kavo1.hlp"},
      {115, "K.419", "C:\\QUENDRA\\P1W\\HILFE\\onld0000.hlp"},
      {124, "K.418", "C:\\QUENDRA\\P1W\\HILFE\\Onld0104.hlp"},
      {126, "K.418", "C:\\QUENDRA\\P1W\\HILFE\\onld0011.hlp"},
      {113, "K.418", ""},
      {127, "K.418", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(framework::help_file_name(c.command, c.code), c.file) << c.command;
  // Without a setting the help directory is the default word.
  fixture::write_bytes(program_dir / "quendra.ini", "[Graphic]\r\nRes=2\r\n");
  EXPECT_EQ(framework::help_file_name(112, "K.418"), "DeFaUlT\\onld0012.hlp");
}

TEST_F(WindowSetup, MenuItemStatesKeptAcrossARestore) {
  // Menu item states live outside the fixture's records, so all seven are put into a known state
  // first.
  for (int item : {118, 119, 109, 110, 120, 111, 121}) platform::set_menu_item_enabled(item, true);
  platform::set_menu_item_enabled(109, false);
  platform::set_menu_item_enabled(120, false);
  framework::MenuStates saved;
  framework::Menusv(saved);
  // A 1 stands for a disabled item, in the order of the list above: 109 is third and 120 fifth.
  EXPECT_EQ(saved.greyed, (std::vector<int>{0, 0, 1, 0, 1, 0, 0}));
  // Everything is enabled again, so the two disabled items below can only come from Menurs.
  for (int item : {118, 119, 109, 110, 120, 111, 121}) platform::set_menu_item_enabled(item, true);
  framework::Menurs(saved);
  for (int item : {118, 119, 110, 111, 121}) EXPECT_TRUE(platform::menu_item_enabled(item)) << item;
  EXPECT_FALSE(platform::menu_item_enabled(109));
  EXPECT_FALSE(platform::menu_item_enabled(120));
}

TEST_F(WindowSetup, ProjectDialogsOfTheFrameWorkOnThePathTable) {
  set_drive('D');
  make_project('C', 1, "Eins");
  make_project('C', 3, "Drei");
  make_project('D', 2, "Zwei");
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W3\\D1\\"});
  // The current project is set by hand to number 3 on drive C; its name "Drei" must then be found
  // from the project itself.
  qwmeta.project.current_directory = "C:\\QUENDRA\\W3\\D1\\";
  qwmeta.project.current_drive = platform::Text<2>("C:");
  qwmeta.project.current_number = 3;
  const framework::ProjectDialogHooks hooks = framework::project_dialog_hooks();

  framework::ProjectChoice current;
  ASSERT_TRUE(hooks.current(current));
  EXPECT_EQ(current.drive, 'C');
  EXPECT_EQ(current.name, "Drei");
  EXPECT_EQ(current.number, 3);
  EXPECT_EQ(hooks.drives(), (std::vector<char>{'C', 'D'}));
  const std::vector<framework::ProjectChoice> on_c = hooks.projects('C');
  ASSERT_EQ(on_c.size(), 2u);
  EXPECT_EQ(on_c[0].name, "Eins");
  EXPECT_EQ(on_c[1].number, 3);

  // Locked (as the window set-up leaves it): nothing changes.
  qwmeta.project.change_lock = 1;
  EXPECT_TRUE(hooks.locked());
  // The same choice is accepted further down once the lock is 0, so the lock alone is the reason
  // for the refusal.
  EXPECT_FALSE(hooks.change({'D', "Zwei", 2}));
  EXPECT_EQ(qwmeta.project.current_directory, "C:\\QUENDRA\\W3\\D1\\");
  // Unlocked by the position manager: the choice becomes current.
  qwmeta.project.change_lock = 0;
  EXPECT_FALSE(hooks.locked());
  // Choosing the project that is already current counts as no change, so false does not always
  // mean an error.
  EXPECT_FALSE(hooks.change({'C', "Drei", 3}));  // the current one
  EXPECT_TRUE(hooks.change({'D', "Zwei", 2}));
  EXPECT_EQ(qwmeta.project.current_directory, "D:\\QUENDRA\\W2\\D1\\");
  EXPECT_FALSE(hooks.change({'C', "Nie", 44}));  // not in the list
}

TEST(ClockField, TextsOfEveryMode) {
  struct Case {
    int mode;
    const char* text;
    int compare;
  };
  // Every text fills the ten columns of the field. The last number tells Lmtime whether to redraw:
  // the second for the time, the day for the date, otherwise 68 + mode, so 70 for mode 2 and 67
  // for mode -1.
  const Case cases[] = {
      {0, " 09:05:07 ", 7},  {1, "21.12.2026", 21}, {2, " LADE PRG ", 70}, {3, " BERECHNG ", 71},
      {4, " LESE DAT ", 72}, {5, " AUSDRUCK ", 73}, {6, "          ", 74}, {-1, "          ", 67},
  };
  for (const Case& c : cases) {
    int compare = 0;
    EXPECT_EQ(framework::clock_field_text(c.mode, 21, 12, 2026, 9, 5, 7, compare), c.text) << c.mode;
    EXPECT_EQ(compare, c.compare) << c.mode;
  }
}

// This test runs without the fixture, so it clears maske itself at the start and at the end.
TEST(ClockField, StatusWordShownOnceThenTheTime) {
  maske = Maske{};
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  maske.clock_mode = 2;
  // Differs from 70, the value of mode 2, so the first call has something new to draw.
  maske.last_clock_value = 0;
  framework::Lmtime();
  EXPECT_EQ(maske.clock_mode, 0);
  EXPECT_EQ(maske.last_clock_value, 70);
  EXPECT_EQ(framework::clock_text().str(), " LADE PRG ");
  std::string dump = platform::screen().text_dump();
  // The dump ends in a line feed; searching from size - 2 steps over it and finds the one before
  // the last row.
  const std::string last_row = dump.substr(dump.rfind('\n', dump.size() - 2) + 1);
  EXPECT_EQ(last_row.substr(1, 9), " LADE PRG") << dump;  // column 2, the blanks of the button after it
  // Drawn again only when the value changes: the time replaces the word.
  framework::Lmtime();
  EXPECT_EQ(framework::clock_text().str()[3], ':');
  // Seconds stay below 60 and the status word left 70, so the second call redraws whatever the
  // time is.
  EXPECT_LT(maske.last_clock_value, 60);
  maske = Maske{};
}

// The results are 1 when event_state is 1, 2 for an event outside the field and 3 for a hit. Both
// functions take the row or y first, then the column or x, then the height and the width.
TEST(MouseHitTests, CellsAndPixels) {
  maske = Maske{};
  maske.event_state = 2;
  maske.button_state = 1;
  maske.cursor_row = 5;
  maske.cursor_column = 10;
  maske.mouse_x = 76;
  maske.mouse_y = 63;
  EXPECT_EQ(framework::Mysclk(5, 10, 1, 1), 3);
  // Two rows from 4 and three columns from 8 cover rows 4 to 5 and columns 8 to 10, so the cursor
  // at 5, 10 is in the last cell.
  EXPECT_EQ(framework::Mysclk(4, 8, 2, 3), 3);
  EXPECT_EQ(framework::Mysclk(6, 10, 1, 1), 2);
  EXPECT_EQ(framework::Mysclk(5, 11, 3, 3), 2);
  EXPECT_EQ(framework::Mysxy(63, 76, 1, 1), 3);
  EXPECT_EQ(framework::Mysxy(50, 70, 13, 6), 2);  // y < 50 + 13 holds, x < 76 does not
  // 63 is below 50 + 14 = 64 and 76 below 70 + 7 = 77, so the point is just inside.
  EXPECT_EQ(framework::Mysxy(50, 70, 14, 7), 3);
  maske.button_state = 0;
  EXPECT_EQ(framework::Mysclk(5, 10, 1, 1), 2);
  EXPECT_EQ(framework::Mysxy(63, 76, 1, 1), 3);  // no button test in pixels
  maske.event_state = 1;
  EXPECT_EQ(framework::Mysclk(5, 10, 1, 1), 1);
  EXPECT_EQ(framework::Mysxy(63, 76, 1, 1), 1);
  maske = Maske{};
}

// A wait of three seconds (the amount of -3) or of the unsigned reading of
// -3 would show far above the bound; a busy machine stays far below it.
TEST(TimedWait, ZeroSecondsReturnsAtOnce) {
  // A steady clock is used because setting the system time during the test cannot move it.
  const auto start = std::chrono::steady_clock::now();
  framework::wdelay(0);
  framework::wdelay(-3);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace


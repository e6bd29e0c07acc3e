// The framework on the window host: a program of the suite opens its frame
// and mask window at every resolution code, scripted keys, clicks, clock
// ticks and menu commands reach the program thread with their codes, the
// event reader pastes into fields, calls the input program's save routine
// on the temporary-save event and turns clicks into return codes.
//
// Each run is a child process (window_child) that starts the window host
// headless from a script; the child writes what the program thread saw into
// a log file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/demo_installation.h"
#include "framework/window/events.h"
#include "framework/window/main_window.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_state.h"
#include "framework/window/window_start.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "incl/rdpull.h"
#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "platform/system/ini.h"
#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- parent side

struct ChildRun {
  int exit_code = -1;
  std::vector<std::string> log;
  fs::path shot, dump;
};

class WindowHost : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quendra-window-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  ChildRun run(const std::string& mode, const std::string& script, const std::string& name = "run") {
    ChildRun r;
    const fs::path script_file = dir / (name + ".txt");
    const fs::path log_file = dir / (name + ".log");
    r.shot = dir / (name + ".png");
    r.dump = dir / (name + ".dump");
    std::ofstream(script_file) << script;
    ::setenv("QUENDRA_CHILD", mode.c_str(), 1);
    ::setenv("QUENDRA_CHILD_SCRIPT", script_file.c_str(), 1);
    ::setenv("QUENDRA_CHILD_LOG", log_file.c_str(), 1);
    ::setenv("QUENDRA_CHILD_SHOT", r.shot.c_str(), 1);
    ::setenv("QUENDRA_CHILD_DUMP", r.dump.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const platform::ProcessResult p = platform::start_process(WINDOW_CHILD_PATH, {}, false);
    EXPECT_TRUE(p.started);
    if (!p.started) return r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(p.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, &status, 0);
        ADD_FAILURE() << "child did not end";
        return r;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log_file);
    for (std::string line; std::getline(in, line);) r.log.push_back(line);
    return r;
  }

  fs::path dir;
};

// Width and height from the header of a PNG file.
std::pair<int, int> png_size(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(24, '\0');
  in.read(bytes.data(), 24);
  if (!in || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(WindowHost, ProgramOpensItsWindowAtEveryResolutionCode) {
  struct Case {
    int code;
    int xpixels, ypixels, x, y;
  };
  const Case cases[] = {
      {0, 640, 350, 640, 350}, {1, 640, 475, 640, 475},  {2, 800, 600, 800, 600},
      {3, 960, 750, 960, 750}, {4, 1040, 780, 960, 750},  // code 4: the size of the ini file
  };
  const fs::path install = dir / "install";
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", install.string());
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  ::setenv("QUENDRA_DRIVE_C", (install / "C").c_str(), 1);
  // The drive stays named for this run only, also when a check fails.
  struct DriveGuard {
    ~DriveGuard() { ::unsetenv("QUENDRA_DRIVE_C"); }
  } drive_guard;
  const std::string ini = "C:\\QUENDRA\\P1W\\quendra.ini";  // on drive C of the installation
  for (const Case& c : cases) {
    const std::string section = c.code == 4 ? "ZRESFont"
                                            : std::vector<std::string>{"EGAFont", "VGAFont", "SVGAFont",
                                                                       "XRESFont"}[static_cast<std::size_t>(c.code)];
    ASSERT_TRUE(platform::write_profile_string("Graphic", "Res", std::to_string(c.code), ini));
    platform::write_profile_string("Graphic", "xpixels", std::to_string(c.xpixels), ini);
    platform::write_profile_string("Graphic", "ypixels", std::to_string(c.ypixels), ini);
    platform::write_profile_string("Graphic", "x", std::to_string(c.x), ini);
    platform::write_profile_string("Graphic", "y", std::to_string(c.y), ini);
    platform::write_profile_string(
        section, "Font_32", "t'Terminal'h" + std::to_string(c.y / 25 - 2) + "w" + std::to_string(c.x / 80) + "b", ini);
    const std::string name = "res" + std::to_string(c.code);
    const ChildRun r = run("start", "tick 2\nshot " + (dir / (name + "-open.png")).string() + "\n", name);
    EXPECT_EQ(r.exit_code, 0) << name;
    EXPECT_EQ(png_size(dir / (name + "-open.png")), std::make_pair(c.xpixels, c.ypixels)) << name;
    EXPECT_EQ(png_size(r.shot), std::make_pair(c.xpixels, c.ypixels)) << name;
    // The status line stands in row 25 of the cell dump, the loading notice
    // of the exit routine in its clock field.
    const std::string dump = read_file(r.dump);
    std::vector<std::string> rows;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u) << name << "\n" << dump;
    EXPECT_NE(rows[24].find("LADE PRG"), std::string::npos) << name << "\n" << dump;
  }
}

TEST_F(WindowHost, ResolutionFittedToTheHeightOfTheScreen) {
  // The headless host gives the screen height of QUENDRA_SCREEN_HEIGHT; the
  // start lowers "Res" to what that height allows (480: 0, 600: 1, 768: 2,
  // 864 and 1024: 3, any other height keeps the code) and opens the window at
  // the size of the lowered code.
  struct Case {
    const char* screen_height;  // nullptr: not set, the host's default
    int code;                   // "Res" in the ini file before the start
    int fitted;                 // "Res" after it
    int xpixels, ypixels;       // the window opened
  };
  const Case cases[] = {
      {"600", 3, 1, 640, 475},  {"480", 2, 0, 640, 350}, {"768", 3, 2, 800, 600},
      {"1024", 3, 3, 960, 750}, {"600", 1, 1, 640, 475}, {nullptr, 3, 3, 960, 750},
  };
  const int sizes[4][2] = {{640, 350}, {640, 475}, {800, 600}, {960, 750}};
  const char* sections[] = {"EGAFont", "VGAFont", "SVGAFont", "XRESFont"};
  const fs::path install = dir / "install";
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", install.string());
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  ::setenv("QUENDRA_DRIVE_C", (install / "C").c_str(), 1);
  struct EnvironmentGuard {
    ~EnvironmentGuard() {
      ::unsetenv("QUENDRA_DRIVE_C");
      ::unsetenv("QUENDRA_SCREEN_HEIGHT");
    }
  } environment_guard;
  const std::string ini = "C:\\QUENDRA\\P1W\\quendra.ini";  // on drive C of the installation
  for (int code = 0; code < 4; ++code) {
    const int w = sizes[code][0], h = sizes[code][1];
    platform::write_profile_string(sections[code], "Font_32",
                                   "t'Terminal'h" + std::to_string(h / 25 - 2) + "w" + std::to_string(w / 80) + "b",
                                   ini);
  }
  for (const Case& c : cases) {
    const std::string name =
        "fit" + std::string(c.screen_height ? c.screen_height : "default") + "-" + std::to_string(c.code);
    SCOPED_TRACE(name);
    const int w = sizes[c.code][0], h = sizes[c.code][1];
    ASSERT_TRUE(platform::write_profile_string("Graphic", "Res", std::to_string(c.code), ini));
    platform::write_profile_string("Graphic", "xpixels", std::to_string(w), ini);
    platform::write_profile_string("Graphic", "ypixels", std::to_string(h), ini);
    platform::write_profile_string("Graphic", "x", std::to_string(w), ini);
    platform::write_profile_string("Graphic", "y", std::to_string(h), ini);
    if (c.screen_height) ::setenv("QUENDRA_SCREEN_HEIGHT", c.screen_height, 1);
    else ::unsetenv("QUENDRA_SCREEN_HEIGHT");
    const ChildRun r = run("start", "tick 2\n", name);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(platform::get_profile_int("Graphic", "Res", -9, ini), c.fitted);
    EXPECT_EQ(platform::get_profile_int("Graphic", "xpixels", -9, ini), c.xpixels);
    EXPECT_EQ(platform::get_profile_int("Graphic", "ypixels", -9, ini), c.ypixels);
    EXPECT_EQ(platform::get_profile_int("Graphic", "x", -9, ini), c.xpixels);
    EXPECT_EQ(platform::get_profile_int("Graphic", "y", -9, ini), c.ypixels);
    EXPECT_EQ(png_size(r.shot), std::make_pair(c.xpixels, c.ypixels));
  }
}

TEST_F(WindowHost, KeysClicksTicksAndMenuCommandsReachTheProgramThread) {
  const ChildRun r = run("raw",
                         "key a\nkey Enter\nkey Esc\nkey Backspace\nkey KpEnter\nkey KpSlash\nkey F1\nkey Tab\n"
                         "key Up\nkey PgDn\nkey Alt+1\nkey Alt+Z\nkey Alt+Y\ntick 2\nclick 3 5\nrclick 3 5\n"
                         "menu 118\nkey F11\nmenu 111\nclip 12,5\nmenu 110\nmenu 108\n");
  EXPECT_EQ(r.exit_code, 0);
  const std::vector<std::string> expected = {
      "event 30 97 1",    // a
      "event 28 13 1",    // Enter
      "event 1 27 1",     // Esc
      "event 14 8 1",     // Backspace
      "event 28 13 1",    // keypad Enter
      "event 8 47 1",     // keypad "/"
      "event 59 112 3",   // F1
      "event 9 0 3",      // Tab
      "event 72 38 3",    // Up (virtual-key code 38)
      "event 81 34 3",    // PgDn (virtual-key code 34)
      "event 120 49 2",   // Alt+1
      "event 44 90 2",    // Alt+Z: scan codes 21 and 44 exchanged
      "event 21 89 2",    // Alt+Y
      "event 0 0 20111",  // two clock ticks
      "event 0 0 20111",
      "event 0 0 31300 button 1",    // left button down
      "event 0 0 31300 button 0",    // left button up
      "event 0 0 31300 button 0",    // right button down
      "event 0 0 31300 button 2",    // right button up
      "event 0 0 20113",             // menu 118, temporary save
      "event 0 0 20113",             // F11
      "event 59 112 3",              // menu 111, field help as F1
      "event 13 0 -99 text [12,5]",  // paste with the clipboard text
      "event 27 0 1",                // menu 108, leave
      "exit 0",
  };
  // Mouse moves that come with the clicks are no part of the comparison.
  std::vector<std::string> seen;
  for (const std::string& line : r.log) {
    if (line.find(" 31300 button -1") == std::string::npos) seen.push_back(line);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(WindowHost, ClipboardTakesSeventyNineCharactersAndGivesEighty) {
  std::string long_text;
  for (int k = 0; k < 10; ++k) long_text += "abcdefghij";
  const ChildRun r = run("raw", "menu 109\nmenu 110\nclip " + long_text + "\nmenu 110\nclip\nmenu 110\nmenu 108\n");
  EXPECT_EQ(r.exit_code, 0);
  std::string digits;
  for (int k = 0; k < 8; ++k) digits += "0123456789";
  const std::vector<std::string> expected = {
      // Copy puts the field text cut at 79 characters on the clipboard.
      "event 13 0 -99 text [" + digits.substr(0, 79) + "]",
      // Paste hands over at most 80 characters.
      "event 13 0 -99 text [" + long_text.substr(0, 80) + "]",
      // An empty clipboard gives no paste event.
      "event 27 0 1",
      "exit 0",
  };
  EXPECT_EQ(r.log, expected);
}

TEST_F(WindowHost, TemporarySaveCallsTheRegisteredSaveRoutineAndReadingGoesOn) {
  const ChildRun r = run("text",
                         "menu 118\nkey F11\nkey x\nclick 10 5\nrclick 20 7\nclick 5 25\nclick 72 25\n"
                         "click 78 25\nmenu 108\n");
  EXPECT_EQ(r.exit_code, 0);
  const std::vector<std::string> expected = {
      "ippa",
      "bind table 3",
      "ippa",
      "bind table 3",
      "key 120 scan 45 state 1 iret -1 cell 0 0 clock 0 text [      ]",
      // left click on a cell: next field (return code 4), event state 2
      "key 0 scan 45 state 2 iret 4 cell 5 10 clock 0 text [      ]",
      // right click: Enter
      "key 13 scan 45 state 1 iret -1 cell 7 20 clock 0 text [      ]",
      // the clock is toggled to the date, no return; PgUp from columns 71 to 75
      "key 0 scan 73 state 1 iret -1 cell 25 72 clock 1 text [      ]",
      // columns 76 and above: the end button's return code 1
      "key 0 scan 73 state 2 iret 1 cell 25 78 clock 1 text [      ]",
      "key 0 scan 27 state 1 iret -1 cell 25 78 clock 1 text [      ]",
      "exit 0",
  };
  EXPECT_EQ(r.log, expected);
}

TEST_F(WindowHost, HoverHighlightFollowsThePointerOverAShownList) {
  const ChildRun r = run("list", "move 42 10\nkey a\nmove 45 9\nclick 45 9\nmenu 108\n");
  EXPECT_EQ(r.exit_code, 0);
  const std::vector<std::string> expected = {
      // Moved onto item 3 (row 10): it is the highlighted line.
      "key 97 scan 30 state 1 button 0 cell 10 42 line 3 list 2",
      // Onto item 2, then a click on it: the field editor picks the item
      // under the cursor cell of the click.
      "key 0 scan 0 state 2 button 1 cell 9 45 line 2 list 2",
      "key 0 scan 27 state 1 button 0 cell 9 45 line 2 list 2",
      "exit 0",
  };
  EXPECT_EQ(r.log, expected);
}

TEST_F(WindowHost, DraggedThumbMovesTheListWhileTheButtonIsHeld) {
  // At 640 x 350 a cell is 8 x 14 pixels. The trough of the bar runs over
  // rows 9 and 10 (y 112 to 139, 28 pixels); the thumb of four of twelve
  // items would be 28 * 4 / 12 = 9 pixels, less than the 349 / 25 = 13 of a
  // cell, so it is 13 pixels: y 113 to 124 for the first item shown. Row 9
  // (349 * 9 / 25 = 125 within 113 .. 125) is on the thumb. The cell centre
  // of column 48, row 9 is the pixel (380, 119). Each pixel row moved
  // scrolls a line, at most the four shown, never beyond items 1 and 12.
  struct Step {
    const char* input;
    int first;  // first item shown afterwards
  };
  const Step steps[] = {
      {"press 48 9", 1},     {"dragpx 380 121", 3},  // 2 pixel rows down: 2 lines
      {"dragpx 300 131", 7},  // 10 down: at most 4 lines; the sideways motion is no part of the drag
      {"dragpx 380 128", 4},  // 3 up: 3 lines
      {"dragpx 380 300", 8},  // 172 down: 4 lines
      {"dragpx 380 345", 9},  // 45 down: only item 12 is left to show
      {"dragpx 380 349", 9},  // nothing more to show
      {"release", 9},        {"key Esc", 9},        {"move 42 9", 9},  // a mere move after the release scrolls nothing
  };
  std::string script;
  for (std::size_t i = 0; i < std::size(steps); ++i)
    script += std::string(steps[i].input) + "\ndump " + (dir / ("drag" + std::to_string(i) + ".dump")).string() + "\n";
  const ChildRun r = run("scrolled list", script);
  EXPECT_EQ(r.exit_code, 0);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].input);
    std::vector<std::string> rows;
    std::istringstream lines(read_file(dir / ("drag" + std::to_string(i) + ".dump")));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u);
    for (int line = 0; line < 4; ++line) {
      const std::string item = " WERT " + std::to_string(steps[i].first + line);
      const std::string& shown = rows[static_cast<std::size_t>(7 + line)];
      EXPECT_EQ(shown.substr(39, item.size()), item) << "row " << 8 + line;
    }
  }
  // The reader stayed in the field for the whole drag and first returned for
  // Esc: the drag ended at the release, the mouse x where the pointer stood
  // before the drag (380), the thumb at its place for item 9 of 12
  // (offset 28 * 8 / 12 = 18 less 9 div ((12 - 4 + 1) div (13 - 9)) = 4:
  // y 127 to 138) and the mouse y at its middle, 132. Then the move onto
  // (332, 119) and the close box.
  const std::vector<std::string> expected = {
      "key 27 first 9 drag 0 mouse 380 132 thumb 127 138",
      "key 0 first 9 drag 0 mouse 332 119 thumb 127 138",
      "exit 0",
  };
  EXPECT_EQ(r.log, expected);
}

TEST_F(WindowHost, PasteIntoFields) {
  struct Case {
    const char* field;
    const char* script;
    std::vector<std::string> texts;  // the field after each return
  };
  const Case cases[] = {
      {"(F6.2)",
       "clip 1.5\nmenu 110\nclip Meter\nmenu 110\nclip -0.125\nmenu 110\nmenu 108\n",
       {"  1.50", "  1.50", "  -.13", "  -.13"}},
      {"(I6)",
       "clip 2.5\nmenu 110\nclip -2.5\nmenu 110\nclip x\nmenu 110\nmenu 108\n",
       {"     3", "    -3", "    -3", "    -3"}},
      {"text", "clip Träger\tIPE 300 und mehr\nmenu 110\nclip \nmenu 110\nmenu 108\n", {"Tr\x84ger", "Tr\x84ger"}},
  };
  int k = 0;
  for (const Case& c : cases) {
    const ChildRun r = run(c.field, c.script, "paste" + std::to_string(k++));
    EXPECT_EQ(r.exit_code, 0) << c.field;
    std::vector<std::string> texts;
    for (const std::string& line : r.log) {
      const std::size_t at = line.find("text [");
      if (at != std::string::npos) texts.push_back(line.substr(at + 6, line.size() - at - 7));
    }
    EXPECT_EQ(texts, c.texts) << c.field;
    // A paste returns like Enter: key 0 with scan code 13.
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log[0].rfind("key 0 scan 13 ", 0), 0u) << r.log[0];
  }
}

}  // namespace

// The start job quendra-start on a freshly built demo installation. Run
// headless from a script, its start mask shows what the program start of
// the steel-beam input found in the fields of the shipped mask "qstart.msk"
// and ends on the end button, Enter or Esc; the whole 80 x 25 screen at exit
// is compared with a dump written by hand from the mask file and the demo's
// values. The start reads the start files of the demo (a damaged command file
// reported once).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/demo_installation.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "tests/captured_run.h"
#include "tests/framework/start_fixture.h"
#include "tests/test_folder.h"


namespace {

namespace fs = std::filesystem;
using fixture::Captured;
using fixture::lines_of;
using fixture::run_capturing;

// One screen row from texts at 1-based columns, in the order given.
std::string row_of(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    // Columns count characters; the texts hold umlauts as two UTF-8 bytes.
    std::size_t chars = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) ++chars;
    line.append(static_cast<std::size_t>(column - 1) - chars, ' ');
    line += text;
  }
  return line;
}

// The screen at exit: mask 1 of qstart.msk (labels at column 3, the path
// entries' labels at column 5, the value fields from column 24 with one blank
// before each value, the framed title at column 31 of row 2, the hint at
// column 44 of row 24) over the status line, whose first button shows the
// loading notice of the exit routine.
std::string expected_exit_screen() {
  std::vector<std::string> rows(25);
  rows[1] = row_of({{31, "   Programmstart"}});
  rows[3] = row_of({{3, "Programm"}, {24, " K.418  Stahlträger DIN 18800"}});
  rows[4] = row_of({{3, "Version"}, {24, " 4.50 vom 15.05.1997"}});
  rows[5] = row_of({{3, "Projekt"}, {24, " Nr. 1 auf C:  Demoprojekt Bürohaus Süd"}});
  rows[6] = row_of({{3, "Projektverzeichnis"}, {24, " C:\\QUENDRA\\W1\\D1\\"}});
  rows[8] = row_of({{3, "Pfadtabelle"}});
  // The demo's path table: entries 1, 4 and 8 the program directory on C,
  // 2 the project directory, 6 the program directory without its drive.
  const char* entries[10] = {"C:\\QUENDRA\\P1W\\",
                             "C:\\QUENDRA\\W1\\D1\\",
                             "",
                             "C:\\QUENDRA\\P1W\\",
                             "",
                             "\\quendra\\p1w\\",
                             "",
                             "C:\\QUENDRA\\P1W\\",
                             "",
                             ""};
  for (int k = 0; k < 10; ++k) {
    const std::string label = std::string("Eintrag ") + (k + 1 < 10 ? " " : "") + std::to_string(k + 1);
    const std::string value = entries[k];
    rows[static_cast<std::size_t>(9 + k)] =
        value.empty() ? row_of({{5, label}}) : row_of({{5, label}, {24, " " + value}});
  }
  // The footer lines of the office, without the blanks that centre them.
  rows[20] = row_of({{3, "Fußzeilen"}, {24, " Ingenieurbüro Muster & Partner, Tragwerksplanung"}});
  rows[21] = row_of({{24, " Beispielstraße 12, 10115 Berlin"}});
  rows[22] = row_of({{24, " Tel. 030 1234567"}});
  rows[23] = row_of({{44, "Ende mit Eingabetaste, Esc oder [»]"}});
  rows[24] = row_of({{3, "LADE PRG"}, {15, "Position :"}, {72, "[«]"}, {77, "[»]"}});
  std::string dump;
  for (const std::string& r : rows) dump += r + "\n";
  return dump;
}

struct StartRun {
  int exit_code = -1;
  std::string exit_dump;
  std::string first_dump;           // the screen at the first wait for input
  bool waited_after_input = false;  // the program waited for input once more
};

class StartMask : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quendra-startmask-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const framework::DemoResult demo =
        framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", (dir / "demo").string());
    demo_ok = demo.ok;
    if (!demo.errors.empty()) ADD_FAILURE() << demo.errors.front();
  }
  void TearDown() override { fs::remove_all(dir); }

  // quendra-start headless on the demo from the script; the screenshot at
  // exit goes to the build folder under shot_name when one is given.
  StartRun run(const std::string& name, const std::string& input, const std::string& shot_name = "") {
    StartRun r;
    const fs::path script = dir / (name + ".script");
    const fs::path first = dir / (name + "-first.txt");
    const fs::path dump = dir / (name + ".txt");
    const fs::path after = dir / (name + "-after.txt");
    // After the input: the answer to the exit routine's message that the
    // manager program is missing, then a dump, which the host takes at the
    // program's next wait for input only.
    std::ofstream(script) << "dump " << first.string() << "\n" << input << "answer ok\ndump " << after.string() << "\n";
    std::vector<std::string> arguments = {"quendra-start", "--script", script.string(), "--exit-dump", dump.string()};
    if (!shot_name.empty()) {
      arguments.push_back("--exit-shot");
      arguments.push_back(std::string(QUENDRA_BINARY_DIR) + "/" + shot_name);
    }
    ::setenv("QUENDRA_DRIVE_C", (dir / "demo" / "C").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const platform::ProcessResult p = platform::start_process(START_JOB_PATH, arguments, false);
    ::unsetenv("QUENDRA_DRIVE_C");
    EXPECT_TRUE(p.started) << START_JOB_PATH;
    if (!p.started) return r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(p.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, &status, 0);
        ADD_FAILURE() << name << ": the start job did not end";
        return r;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.exit_dump = fixture::read_bytes(dump);
    r.first_dump = fixture::read_bytes(first);
    r.waited_after_input = fs::exists(after);
    return r;
  }

  fs::path dir;
  bool demo_ok = false;
};

TEST_F(StartMask, ShowsWhatTheStartFoundAndEndsOnTheEndButton) {
  ASSERT_TRUE(demo_ok);
  // Enter and Esc on the end button end the mask at once: the program waits
  // for no further input. Without any input the close box after the
  // script's last step ends it. The program then ends through the exit
  // routine.
  struct Case {
    const char* name;
    const char* input;
    const char* shot;
    bool waits_after_input;
  };
  const Case cases[] = {
      {"enter", "wait 1\nkey Enter\n", "start_mask.png", false},
      {"esc", "key Esc\n", "", false},
      {"close", "", "", true},
  };
  const std::string expected = expected_exit_screen();
  for (const Case& c : cases) {
    const StartRun r = run(c.name, c.input, c.shot);
    EXPECT_EQ(r.exit_code, 0) << c.name;
    EXPECT_EQ(r.exit_dump, expected) << c.name;
    EXPECT_EQ(r.waited_after_input, c.waits_after_input) << c.name;
  }
}

TEST_F(StartMask, AClickOnTheEndButtonEndsTheMaskAClickElsewhereDoesNot) {
  ASSERT_TRUE(demo_ok);
  // The mask has no fields: the end button takes the input from the start.
  // A click on its cells (columns 76 to 80 of the status line) ends the mask
  // at once; a click on the mask area, where no field stands, leaves the
  // mask waiting on the end button, so the program waits once more (and the
  // close box after the script then ends it).
  struct Case {
    const char* name;
    const char* input;
    bool waits_after_input;
  };
  const Case cases[] = {
      {"end-button-76", "click 76 25\n", false}, {"end-button-77", "click 77 25\n", false},
      {"end-button-78", "click 78 25\n", false}, {"end-button-80", "click 80 25\n", false},
      {"mask-area", "click 40 12\n", true},      {"label", "click 4 4\n", true},
      {"hint-row", "click 50 24\n", true},       {"mask-area-then-enter", "click 40 12\nkey Enter\n", false},
  };
  const std::string expected = expected_exit_screen();
  for (const Case& c : cases) {
    const StartRun r = run(c.name, c.input);
    EXPECT_EQ(r.exit_code, 0) << c.name;
    EXPECT_EQ(r.exit_dump, expected) << c.name;
    EXPECT_EQ(r.waited_after_input, c.waits_after_input) << c.name;
  }
}

TEST_F(StartMask, TheMaskWaitsWithTheStatusLineOfTheStart) {
  ASSERT_TRUE(demo_ok);
  // At the first wait for input rows 1 to 24 stand as at exit, over the
  // status line of the start, whose first button shows the clock until the
  // exit routine writes its loading notice there.
  const StartRun r = run("first", "key Enter\n");
  const std::string expected = expected_exit_screen();
  const std::size_t mask_rows = expected.rfind('\n', expected.size() - 2) + 1;
  ASSERT_GE(r.first_dump.size(), mask_rows);
  EXPECT_EQ(r.first_dump.substr(0, mask_rows), expected.substr(0, mask_rows));
  const std::string status_row = r.first_dump.substr(mask_rows);
  EXPECT_EQ(status_row.find("LADE PRG"), std::string::npos) << status_row;
  EXPECT_NE(status_row.find("Position :"), std::string::npos) << status_row;
}


// A demo installation in a fresh folder of the test.
class StartFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const framework::DemoResult demo =
        framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", (dir / "demo").string());
    ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  }
  fs::path program_dir() const { return c / "QUENDRA" / "P1W"; }

  TestFolder folder;
  const fs::path dir = folder.path;
  const fs::path c = dir / "demo" / "C";
};

// The start ends by chaining to the manager, which writes to the same
// standard error a moment later: each run gets output files of its own (a
// manager of the first run would write into the second run's file at its
// own offset), and only the host's lines count.
TEST_F(StartFiles, ProgramStartReadsTheStartFiles) {
  const fs::path script = dir / "start.script";
  std::ofstream(script) << "key Enter\n";
  const std::vector<std::string> settings = {"QUENDRA_DRIVE_C=" + c.string(), "QT_QPA_PLATFORM=offscreen"};
  fs::create_directories(dir / "intact");
  fs::create_directories(dir / "damaged");
  const Captured run = run_capturing(START_JOB_PATH, {"--script", script.string()}, dir / "intact", settings);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::size_t notes = run.out.find("Nicht ausgeführte Startschritte");
  ASSERT_NE(notes, std::string::npos) << run.out;
  const std::string open_steps = run.out.substr(notes);
  for (const char* step : {"stapcom", "STEUERN", "LPOSN", "Planliste"})
    EXPECT_EQ(open_steps.find(step), std::string::npos) << step << "\n" << open_steps;
  EXPECT_EQ(run.err.find("Befehlsdatei"), std::string::npos) << run.err;

  // Line 22 of the command file damaged: one message naming the file and
  // the line.
  std::string stapcom = fixture::read_bytes(program_dir() / "stapcom");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < stapcom.size();) {
    const std::size_t end = stapcom.find("\r\n", at);
    lines.push_back(stapcom.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 43u);
  lines[21] = "**";
  stapcom.clear();
  for (const auto& l : lines) stapcom += l + "\r\n";
  fixture::write_bytes(program_dir() / "stapcom", stapcom);
  const Captured damaged = run_capturing(START_JOB_PATH, {"--script", script.string()}, dir / "damaged", settings);
  EXPECT_EQ(damaged.exit_code, 0) << damaged.err;
  int messages = 0;
  for (const std::string& line : lines_of(damaged.err)) {
    if (line.rfind("quendra-host: Meldung ", 0) != 0 || line.find("Befehlsdatei") == std::string::npos) continue;
    ++messages;
    EXPECT_NE(line.find("stapcom"), std::string::npos) << line;
    EXPECT_NE(line.find("Zeile 22"), std::string::npos) << line;
  }
  EXPECT_EQ(messages, 1) << damaged.err;
}

}  // namespace

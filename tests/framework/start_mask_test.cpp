// The start mask of the main job: quendra-start run headless from a script on
// a freshly built demo installation shows what the program start found in the
// fields of the shipped mask "qstart.msk" and ends on the end button, Enter
// or Esc; the whole 80 x 25 screen at exit is compared with a dump written
// by hand from the mask file and the demo's values. Every shipped mask file
// is read by the mask reader without a failure panel.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/demo_installation.h"
#include "framework/window/mask_reader.h"
#include "incl/rdmsk.h"
#include "incl/rdpull.h"
#include "mask_screen_fixture.h"
#include "platform/records/records.h"
#include "platform/system/process.h"
#include "start_fixture.h"

namespace {

namespace fs = std::filesystem;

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

// Every mask file shipped in data/masks, as mkdemo writes it into the program
// directory, and every mask in it: read and drawn without a failure panel,
// the header taken from the file.
class ShippedMasks : public fixture::MaskScreen {
 protected:
  void SetUp() override {
    fixture::MaskScreen::SetUp();
    dir = fs::temp_directory_path() / ("quendra-shipped-masks-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    previous = fs::current_path();
    framework::mask_hooks().wait_key_or_click = [this] { ++failure_panels; };
    framework::mask_hooks().play_metafile = [](const std::string&) {};
  }
  void TearDown() override {
    platform::records().close_all();
    platform::set_drive_root('C', "");
    fs::current_path(previous);
    fs::remove_all(dir);
    framework::mask_hooks() = framework::MaskHooks{};
  }
  fs::path dir, previous;
  int failure_panels = 0;
};

// The mask numbers of a mask file: the number line after each "#" line.
std::vector<int> mask_numbers(const fs::path& file) {
  std::vector<int> numbers;
  std::ifstream in(file, std::ios::binary);
  bool after_hash = false;
  for (std::string line; std::getline(in, line);) {
    if (after_hash) numbers.push_back(std::atoi(line.substr(0, 5).c_str()));
    after_hash = !line.empty() && line[0] == '#';
  }
  return numbers;
}

TEST_F(ShippedMasks, EveryMaskIsReadWithoutAFailurePanel) {
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", dir.string());
  ASSERT_TRUE(demo.ok) << (demo.errors.empty() ? "" : demo.errors.front());
  const fs::path program_dir = dir / "C" / "QUENDRA" / "P1W";
  fs::current_path(program_dir);
  // The manager's mask file is named one folder up, inside drive C.
  platform::set_drive_root('C', dir / "C");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks")) {
    const std::string name = entry.path().filename().string();
    ++files;
    // The manager's mask file and the print masks of the transferred loads
    // lie in the product root ("..\HOQF.MSK", "..\DRUQF.MSK").
    const bool product_root = name == "hoqf.msk" || name == "druqf.msk";
    const fs::path folder = product_root ? program_dir.parent_path() : program_dir;
    const std::string opened = product_root ? "..\\" + name : name;
    ASSERT_TRUE(fs::exists(folder / name)) << name << " not in its folder";
    EXPECT_LE(name.size(), 12u) << name << ": mask file names hold at most 12 characters";
    // The help files of a mask file are records: the index 28, the texts 78
    // bytes each.
    const std::string extension = entry.path().extension().string();
    if (extension == ".num" || extension == ".hlp") {
      EXPECT_EQ(fs::file_size(program_dir / name) % (extension == ".num" ? 28u : 78u), 0u) << name;
      EXPECT_TRUE(fs::exists(program_dir / (entry.path().stem().string() + ".msk"))) << name << " without its masks";
      continue;
    }
    // The help pictures beside them are metafiles.
    if (extension == ".met") {
      std::ifstream picture(folder / name, std::ios::binary);
      std::string first;
      std::getline(picture, first);
      EXPECT_EQ(first, "ANFANG METAFILE\r") << name;
      continue;
    }
    // Texts of the suite: no line longer than a record of 80 characters.
    std::ifstream in(folder / name, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 80u) << name << ": " << line;
    }
    const std::vector<int> numbers = mask_numbers(folder / name);
    EXPECT_FALSE(numbers.empty()) << name;
    for (const int n : numbers) {
      failure_panels = 0;
      rdmsk_com = RdmskCom{};
      framework::rdmsk(opened, n);
      EXPECT_EQ(failure_panels, 0) << name << " mask " << n << ": " << framework::msktxt(24);
    }
  }
  EXPECT_GE(files, 1);
}

TEST_F(ShippedMasks, StartMaskHeaderPlacesTheFieldsBesideTheLabels) {
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", dir.string());
  ASSERT_TRUE(demo.ok);
  fs::current_path(dir / "C" / "QUENDRA" / "P1W");
  framework::rdmsk("qstart.msk", 1);
  ASSERT_EQ(failure_panels, 0);
  // Value column and width; rows of program, version, project, project
  // directory; first rows of the path entries and the footer lines, and the
  // number of footer lines. The fields end at column 24 + 54 - 1 = 77.
  const int expected[] = {24, 54, 0, 4, 5, 6, 7, 10, 21, 3};
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(framework::mskpar(k), expected[k - 1]) << "p" << k;
  // No label reaches into the value column.
  const std::string screen = dump();
  std::size_t at = 0;
  for (int row = 1; row <= 23; ++row) {
    const std::size_t end = screen.find('\n', at);
    const std::string line = screen.substr(at, end - at);
    at = end + 1;
    if (row == 2) continue;  // the title
    std::size_t chars = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) ++chars;
    EXPECT_LE(chars, 23u) << "row " << row << ": " << line;
  }
}

}  // namespace

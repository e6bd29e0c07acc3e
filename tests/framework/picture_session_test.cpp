// Pictures and help on the window host, headless: the field probe with the
// help files and the picture mask of tests/framework/masks copied into a
// folder of its own. F1 in the first field shows its help in dialog 109, a
// mask picture is played into its window, and a picture whose configuration,
// font or metafile is missing shows the player's message while the mask goes
// on taking input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "framework/core/demo_installation.h"
#include "platform/system/process.h"

// After the headers of the suite: Qt defines a macro "slots".
#include <QColor>
#include <QImage>

namespace {

namespace fs = std::filesystem;

struct ProbeRun {
  int exit_code = -1;
  std::string log;     // the probe's outcome line
  std::string errors;  // standard error: the host's notes
};

class PictureSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quendra-pictures-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(fs::path(QUENDRA_TEST_DIR) / "masks"))
      fs::copy_file(e.path(), dir / e.path().filename());
    fs::copy_file(fs::path(QUENDRA_SOURCE_DIR) / "data" / "fonts" / "ZGRA.DAT", dir / "zgra.dat");
    fixture::write_bytes(dir / "bconf", framework::mask_grid_bconf());
  }
  void TearDown() override { fs::remove_all(dir); }

  // The probe in the folder with the script and the environment given.
  ProbeRun run(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env) {
    std::ofstream(dir / "script.txt") << script;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QUENDRA_SCRIPT", (dir / "script.txt").c_str(), 1);
    ::setenv("QUENDRA_PROBE_LOG", (dir / "log.txt").c_str(), 1);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    // Standard error of the probe into a file.
    const int saved = ::dup(2);
    const int file = ::open((dir / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(file, 2);
    const platform::ProcessResult r = platform::start_process(FIELD_PROBE_PATH, {FIELD_PROBE_PATH}, true);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    fs::current_path(previous);
    ::unsetenv("QUENDRA_SCRIPT");
    ::unsetenv("QUENDRA_PROBE_LOG");
    for (const auto& [k, v] : env) ::unsetenv(k.c_str());
    ProbeRun p;
    p.exit_code = r.exit_code;
    std::ifstream log(dir / "log.txt");
    std::getline(log, p.log);
    p.errors = fixture::read_bytes(dir / "errors.txt");
    return p;
  }
  std::vector<std::string> lines_of(const std::string& name) {
    std::istringstream in(fixture::read_bytes(dir / name));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  fs::path dir;
};

// The help dialog is up while the dump and the shot are taken; the typed
// value after it reaches the field.
const std::string help_script = "key F1\ndump dialog.txt\nshot dialog.png\nanswer ok\ntext 2,5\nkey Enter\nkey Esc\n";

TEST_F(PictureSession, F1ShowsTheHelpOfTheFirstFieldInDialog109) {
  struct Case {
    const char* topics;
    const char* note;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"-1 3",
       "quendra-host: Hilfe -1: Länge L des Trägers in m",
       {"Länge L des Trägers in m", "Stützweite zwischen den Auflagern,", "größer als 0,10 m."}},
      {"2 0", "quendra-host: Hilfe 2: Anzahl n der Felder", {"Anzahl n der Felder", "ganze Zahl von 1 bis 99"}},
      {"-4 0",
       "quendra-host: Hilfe: HILFENR.   4 FALSCH BZW. NICHT BESCHRIEBEN",
       {"", "HILFENR.   4 FALSCH BZW. NICHT BESCHRIEBEN", ""}},
  };
  for (const Case& c : cases) {
    const ProbeRun p = run(help_script, {{"QUENDRA_PROBE_HELP", c.topics}});
    EXPECT_EQ(p.exit_code, 0) << c.topics;
    EXPECT_EQ(p.log, "outcome 1 length 2.50 count 20 check 1 material [TR1 ]") << c.topics;
    EXPECT_NE(p.errors.find(c.note), std::string::npos) << p.errors;
    EXPECT_NE(p.errors.find("quendra-host: Dialog 109"), std::string::npos) << p.errors;
    const std::vector<std::string> dump = lines_of("dialog.txt");
    ASSERT_EQ(dump.size(), 24u) << c.topics;
    for (std::size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(dump[k], c.lines[k]) << c.topics << " " << k;
    EXPECT_TRUE(fs::exists(dir / "dialog.png"));
  }
  // The picture of topic 3 lies in the dialog: its frame's left edge at
  // column 45 of the mask, 43 cells of 8 pixels right of the dialog's column 2.
  run(help_script, {{"QUENDRA_PROBE_HELP", "-1 3"}});
  const QImage shot(QString::fromStdString((dir / "dialog.png").string()));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), 8 * 78 + 1);
  EXPECT_EQ(QColor(shot.pixel(344, 100)), QColor(0, 0, 0));
  EXPECT_NE(QColor(shot.pixel(340, 100)), QColor(0, 0, 0));
}

TEST_F(PictureSession, MaskPicturePlaysIntoItsWindow) {
  const ProbeRun p = run("shot mask.png\nkey Esc\n", {{"QUENDRA_PROBE_MASK", "1"}});
  EXPECT_EQ(p.exit_code, 0);
  EXPECT_EQ(p.errors.find("DAVIV"), std::string::npos) << p.errors;
  const QImage shot(QString::fromStdString((dir / "mask.png").string()));
  ASSERT_FALSE(shot.isNull());
  const QColor white(255, 255, 255);
  // The window: columns 41 to 70 (x 320 to 559), rows 3 to 12 (y 28 to 167).
  auto white_in_row = [&](int y, int& first, int& last) {
    first = last = -1;
    for (int x = 300; x < 600; ++x)
      if (QColor(shot.pixel(x, y)) == white) {
        if (first < 0) first = x;
        last = x;
      }
  };
  auto white_in_column = [&](int x, int& first, int& last) {
    first = last = -1;
    for (int y = 10; y < 190; ++y)
      if (QColor(shot.pixel(x, y)) == white) {
        if (first < 0) first = y;
        last = y;
      }
  };
  int left = 0, right = 0, top = 0, bottom = 0;
  white_in_row(97, left, right);
  white_in_column(440, top, bottom);
  // The sheet's frame fills the width (ratio 10.05 on 239 pixels of 23.9
  // units: 238.8 pixels) and is centred in the height.
  EXPECT_EQ(left, 320);
  EXPECT_GE(right, 557);
  EXPECT_LE(right, 559);
  EXPECT_GE(top, 28);
  EXPECT_LE(bottom, 167);
  EXPECT_LE(std::abs((top - 28) - (167 - bottom)), 1);
  EXPECT_GT(top, 28);  // 130.6 of 139 pixels: a margin above and below
}

TEST_F(PictureSession, MissingFilesShowTheMessageAndTheMaskGoesOn) {
  struct Case {
    const char* removed;
    const char* message;
  };
  const Case cases[] = {{"zgra.dat", "Characterfile kann nicht geoeffnet werden!"},
                        {"bconf", "Initialisierungsfile BCONF kann nicht geoeffnet werden!"},
                        {"rahmen.met", "Fehler beim Oeffnen von Metafile!"}};
  for (const Case& c : cases) {
    SetUp();
    fs::remove(dir / c.removed);
    const ProbeRun p = run("answer ok\ntext 2,5\nkey Enter\nkey Esc\n", {{"QUENDRA_PROBE_MASK", "1"}});
    EXPECT_EQ(p.exit_code, 0) << c.removed;
    EXPECT_NE(p.errors.find("Meldung \"DAVIV\""), std::string::npos) << p.errors;
    EXPECT_NE(p.errors.find(c.message), std::string::npos) << p.errors;
    EXPECT_EQ(p.log, "outcome 1 length 2.50 count 20 check 1 material [TR1 ]") << c.removed;
  }
}

TEST_F(PictureSession, PictureToolOnTheDemoInstallation) {
  const framework::DemoResult demo =
      framework::build_demo_installation(std::string(QUENDRA_SOURCE_DIR) + "/data/demo", (dir / "demo").string());
  ASSERT_TRUE(demo.ok);
  ASSERT_TRUE(fs::exists(dir / "demo" / "C" / "QUENDRA" / "P1W" / "ZGRA.DAT"));
  ::setenv("QUENDRA_DRIVE_C", (dir / "demo" / "C").c_str(), 1);
  auto tool = [&](const std::vector<std::string>& args) {
    return platform::start_process(META_TOOL_PATH, args, true).exit_code;
  };
  const std::string met = (dir / "probe.met").string();
  EXPECT_EQ(tool({"play", met, (dir / "play.png").string()}), 0);
  EXPECT_EQ(tool({"play", met, (dir / "part.png").string(), "41", "3", "70", "12"}), 0);
  EXPECT_EQ(tool({"dialog", met, (dir / "dialog.png").string()}), 0);
  EXPECT_EQ(tool({"font", (dir / "zgra.dat").string(), (dir / "font.png").string()}), 0);
  EXPECT_NE(tool({"play", (dir / "fehlt.met").string(), (dir / "none.png").string()}), 0);
  ::unsetenv("QUENDRA_DRIVE_C");
  // The demo's 800 x 600 screen; the sheet's black frame at the left edge of
  // the whole mask, and at column 41 (pixel 400) of the part window.
  // The sheet (ratio 10.05) is 796 of 799 pixels wide: one pixel in.
  auto first_black = [](const QImage& image, int y, int from) {
    for (int x = from; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)) == QColor(0, 0, 0)) return x;
    return -1;
  };
  const QImage play(QString::fromStdString((dir / "play.png").string()));
  ASSERT_EQ(play.width(), 800);
  EXPECT_EQ(first_black(play, 300, 0), 1);
  const QImage part(QString::fromStdString((dir / "part.png").string()));
  const int edge = first_black(part, 150, 0);
  EXPECT_GE(edge, 400);
  EXPECT_LE(edge, 403);
  const QImage font(QString::fromStdString((dir / "font.png").string()));
  EXPECT_EQ(font.width(), 16 * 48);
  EXPECT_EQ(font.height(), 7 * 48);  // 107 characters
}

}  // namespace

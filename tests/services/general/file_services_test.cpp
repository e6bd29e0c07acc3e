#include "services/general/file_services.h"

#include "platform/system/paths.h"
#include "services/general/message_host.h"
#include "services/general/messages.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace {

TEST(Copyf, CopiesOntoAnExistingTargetInOneStep) {
  TestFolder dir;
  std::string data;
  for (int i = 0; i < 70000; ++i) data += static_cast<char>(i % 251);
  dir.write("dat0012.001", data);
  dir.write("arb1", "alter Inhalt der Arbeitsdatei");
  EXPECT_EQ(services::copyf(dir.file("dat0012.001") + std::string(1, '\0'), dir.file("arb1")), services::copy_done);
  EXPECT_EQ(dir.read("arb1"), data);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"arb1", "dat0012.001"})) << "no temporary file left";
}

TEST(Copyf, FailuresLeaveTheOldTargetIntact) {
  TestFolder dir;
  dir.write("arb1", "alt");
  EXPECT_EQ(services::copyf(dir.file("fehlt"), dir.file("arb1")), services::copy_source_unreadable);
  EXPECT_EQ(dir.read("arb1"), "alt");
  dir.write("quelle", "neu");
  EXPECT_EQ(services::copyf(dir.file("quelle"), dir.file("fehlt/arb1")), services::copy_target_unwritable);

  // A write that breaks off half way (file size limit in a child process).
  dir.write("gross", std::string(50000, 'g'));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(services::copyf(dir.file("gross"), dir.file("arb1")));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), services::copy_target_unwritable);
  EXPECT_EQ(dir.read("arb1"), "alt");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"arb1", "gross", "quelle"}));
}

TEST(Copyf, WriteProtectedTargetIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user may write every file";
  TestFolder dir;
  dir.write("quelle", "neu");
  dir.write("ziel", "geschuetzt");
  ::chmod(dir.file("ziel").c_str(), 0444);
  EXPECT_EQ(services::copyf(dir.file("quelle"), dir.file("ziel")), services::copy_target_unwritable);
  EXPECT_EQ(dir.read("ziel"), "geschuetzt");
  EXPECT_EQ(services::Is_Projekt_Schreibgeschuzt(dir.file("ziel")), 1);
}

TEST(FileServices, WriteProtectionOfAProject) {
  TestFolder dir;
  dir.write("PLANN", "x");
  EXPECT_EQ(services::Is_Projekt_Schreibgeschuzt(dir.path.string() + "\\plann" + std::string(1, '\0')), 0);
  EXPECT_EQ(services::Is_Projekt_Schreibgeschuzt(dir.path.string() + "\\plann1"), 0);
}

TEST(FileServices, ChangeDateAsText) {
  const char* old_tz = std::getenv("TZ");
  const std::string saved = old_tz ? old_tz : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  TestFolder dir;
  dir.write("dat0012.001", "x");
  // 2026-12-21 10:30:05 UTC
  const timespec times[2] = {{1797849005, 0}, {1797849005, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("dat0012.001").c_str(), times, 0), 0);
  EXPECT_EQ(services::modify_date(dir.file("dat0012.001")), "21/12/2026 10:30:05      ");
  EXPECT_EQ(services::modify_date(dir.file("fehlt")), std::string(25, ' '));
  if (old_tz) ::setenv("TZ", saved.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

TEST(FileServices, UserNameBlankFilled) {
  const std::string name = services::get_name();
  ASSERT_EQ(name.size(), 50u);
  EXPECT_NE(name[0], ' ');
}

TEST(FileServices, DecimalSeparatorOfTheUserSettings) {
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(services::punkt_line(), '.');
  if (locale_t german = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
    ::freelocale(german);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(services::punkt_line(), ',');
  }
  if (old) ::setenv("LC_ALL", saved.c_str(), 1);
  else ::unsetenv("LC_ALL");
}

TEST(FileServices, PageSettingsKeptBetweenRuns) {
  // The user's settings file is a path of this machine: wherever drive C of
  // the installation lies (or when there is none), the page settings land in
  // $XDG_CONFIG_HOME/quendra/quendra-user.ini and come back from there.
  TestFolder dir;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  const std::filesystem::path drive_c = dir.path / "C";
  std::filesystem::create_directories(drive_c);
  const std::filesystem::path roots[] = {"/", drive_c, {}};
  int run = 0;
  for (const std::filesystem::path& root : roots) {
    SCOPED_TRACE("drive C: " + root.string());
    const std::filesystem::path config = dir.path / ("config" + std::to_string(++run));
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    platform::set_drive_root('C', root);
    int page_switch = 7, number = 7;
    EXPECT_EQ(services::RW_Page_dbs(1, page_switch, number), 0);
    EXPECT_EQ(page_switch, 0);
    EXPECT_EQ(number, 1);
    page_switch = 1;
    number = 36 + run;
    EXPECT_EQ(services::RW_Page_dbs(0, page_switch, number), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(config / "quendra" / "quendra-user.ini"));
    page_switch = number = 0;
    EXPECT_EQ(services::RW_Page_dbs(1, page_switch, number), 0);
    EXPECT_EQ(page_switch, 1);
    EXPECT_EQ(number, 36 + run);
    EXPECT_EQ(services::RW_Page_dbs(2, page_switch, number), -1);
  }
  EXPECT_FALSE(std::filesystem::exists(drive_c / std::filesystem::path(dir.path).relative_path()));
  platform::set_drive_root('C', "/");
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(TableFrames, FramesLieOnTheOuterCellEdgesAndRulesStopAtTheLastColumn) {
  // The box routine of the mask screen adds the offsets to the point
  // (w div 2, h div 2 - 1) of a cell of w x h pixels; pixel 0 is the cell's
  // left (top) edge, w - 1 (h - 1) its right (bottom) edge.
  struct Case {
    int resolution;
    int cell_width;
    int cell_height;
  };
  const Case cases[] = {{0, 8, 14}, {1, 8, 19}, {2, 10, 24}, {3, 12, 30}, {4, 10, 24}};
  for (const Case& c : cases) {
    const int hx = c.cell_width / 2;
    const int hy = c.cell_height / 2 - 1;
    const auto frame = services::TAB_N1(c.resolution);
    const auto rule = services::TAB_N2(c.resolution);
    const auto head = services::TAB_N3(c.resolution);
    const auto foot = services::TAB_N4(c.resolution);
    // Outer frame line on the outer edges of the corner cells.
    EXPECT_EQ(hx + frame.x1, 0) << c.resolution;
    EXPECT_EQ(hy + frame.y1, 0) << c.resolution;
    EXPECT_EQ(hx + frame.x2, c.cell_width - 1) << c.resolution;
    EXPECT_EQ(hy + frame.y2, c.cell_height - 1) << c.resolution;
    // Rules start on the frame's left line; with the pixel the callers take
    // off they end on the last pixel of the column before their last one.
    for (int x1 : {rule.x1, head.x1, foot.x1}) EXPECT_EQ(x1, frame.x1) << c.resolution;
    for (int x2 : {rule.x2, head.x2, foot.x2}) EXPECT_EQ(hx + x2 - 1, -1) << c.resolution;
    // The rules under the first row and above a title run level along the
    // last pixel row of their row.
    for (const auto& r : {head, foot}) {
      EXPECT_EQ(hy + r.y1, c.cell_height - 1) << c.resolution;
      EXPECT_EQ(r.y2, r.y1) << c.resolution;
    }
  }
  // The scroll bar's outline, whose offsets the screen layout fixes for the
  // resolutions 1 to 3 (-4, -8, 3, 10; -5, -11, 4, 12; -6, -14, 5, 15), lies
  // on the same edges: the bar closes the frame on its right.
  const int bar[3][4] = {{-4, -8, 3, 10}, {-5, -11, 4, 12}, {-6, -14, 5, 15}};
  for (int res = 1; res <= 3; ++res) {
    const auto frame = services::TAB_N1(res);
    const int* b = bar[res - 1];
    EXPECT_EQ((std::array<int, 4>{frame.x1, frame.y1, frame.x2, frame.y2}),
              (std::array<int, 4>{b[0], b[1], b[2], b[3]}))
        << res;
  }
}

TEST(Messages, LockMessageNamesTheHolderAndTextsAreConverted) {
  struct Host : services::MessageHost {
    std::vector<services::MessageRequest> shown;
    services::MessageAnswer message_box(const services::MessageRequest& r) override {
      shown.push_back(r);
      return services::MessageAnswer::ok;
    }
  } host;
  services::set_message_host(&host);
  services::mesbox("Tr\x84ger nicht gefunden" + std::string(1, '\0') + "Rest");  // OEM 850
  services::Error_Message_Openan("C:\\QUENDRA\\W1\\D1\\PLANN", 2);
  services::set_message_host(nullptr);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0].text, "Träger nicht gefunden");
  EXPECT_NE(host.shown[1].text.find("PLANN"), std::string::npos);
  EXPECT_NE(host.shown[1].text.find("2"), std::string::npos);
  EXPECT_EQ(host.shown[1].icon, services::MessageIcon::error);
}

}  // namespace

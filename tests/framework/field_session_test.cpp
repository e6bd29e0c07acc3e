// Scripted headless sessions of a fixture mask on the window host: keys,
// clicks and a paste reach the fields through the host's event reader; the
// stored values, the way the mask was left and the screen at exit are checked.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

struct Session {
  int exit_code = -1;
  std::string log;
  std::vector<std::string> screen;  // the 25 rows at exit
};

Session run_session(const std::string& name, const std::string& script) {
  const fs::path dir = fs::temp_directory_path() / ("quendra_fields_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QUENDRA_SCRIPT", (dir / "script.txt").c_str(), 1);
  setenv("QUENDRA_PROBE_LOG", (dir / "log.txt").c_str(), 1);
  setenv("QUENDRA_EXIT_DUMP", (dir / "dump.txt").c_str(), 1);
  const platform::ProcessResult r = platform::start_process(FIELD_PROBE_PATH, {FIELD_PROBE_PATH}, true);
  unsetenv("QUENDRA_SCRIPT");
  unsetenv("QUENDRA_PROBE_LOG");
  unsetenv("QUENDRA_EXIT_DUMP");
  Session s;
  s.exit_code = r.exit_code;
  std::ifstream log(dir / "log.txt");
  std::getline(log, s.log);
  std::ifstream dump(dir / "dump.txt");
  for (std::string line; std::getline(dump, line);) s.screen.push_back(line);
  fs::remove_all(dir);
  return s;
}

// Outcome: 0 end button, 1 left (Esc), 2 back (PgUp in the first field).
TEST(FieldSessionOnHost, KeysClicksAndPasteThroughTheEventReader) {
  // The field cells from column 30 as the screen shows them at exit: the
  // length in F6.2, the count in F5.0 without its point, the yes/no field as
  // one letter, the material's value text.
  struct Case {
    const char* name;
    const char* script;
    const char* log;
    std::array<const char*, 4> shown;
  };
  const Case cases[] = {
      {"keys",
       // 2,5 Enter; 7 then Up keeps 20; Down; 2.5 Enter rounds to 3; N; STE picks STEIN; end button.
       "text 2,5\nkey Enter\nkey 7\nkey Up\nkey Down\ntext 2.5\nkey Enter\nkey N\nkey Enter\n"
       "text STE\nkey Enter\nkey Enter\n",
       "outcome 0 length 2.50 count 3 check 0 material [SN  ]",
       {"  2.50", "    3", "N", "SN"}},
      {"clicks",
       "click 31 5\nkey 9\nkey Enter\nclick 78 25\n",
       "outcome 0 length 1.50 count 9 check 1 material [TR1 ]",
       {"  1.50", "    9", "J", "TR1"}},
      {"escape drops the typed digits",
       "text 55\nkey Esc\n",
       "outcome 1 length 1.50 count 20 check 1 material [TR1 ]",
       {"  1.50", "   20", "J", "TR1"}},
      {"tab takes the proposal",
       "key Down\nkey Tab\nkey Esc\n",
       "outcome 1 length 1.50 count 12 check 1 material [TR1 ]",
       {"  1.50", "   12", "J", "TR1"}},
      {"paste",
       "clip 3.75\nkey Ctrl+V\nkey Esc\n",
       "outcome 1 length 3.75 count 20 check 1 material [TR1 ]",
       {"  3.75", "   20", "J", "TR1"}},
      {"a number too wide for F6.2 is refused, the old value stays",
       "text 1e9\nkey Enter\nkey Enter\nkey Esc\n",
       "outcome 1 length 1.50 count 20 check 1 material [TR1 ]",
       {"  1.50", "   20", "J", "TR1"}},
      {"a full integer field replaces its last digit",
       "key Down\ntext 1234567\nkey Enter\nkey Esc\n",
       "outcome 1 length 1.50 count 12347 check 1 material [TR1 ]",
       {"  1.50", "12347", "J", "TR1"}},
      {"page up in the first field goes back",
       "key PgUp\n",
       "outcome 2 length 1.50 count 20 check 1 material [TR1 ]",
       {"  1.50", "   20", "J", "TR1"}},
      {"yes/no field answered by a click on NEIN in its list",
       "key Down\nkey Down\nclick 35 7\nkey Esc\n",
       "outcome 1 length 1.50 count 20 check 0 material [TR1 ]",
       {"  1.50", "   20", "N", "TR1"}},
      {"material picked by a click on BETON in its list",
       "key Down\nkey Down\nkey Enter\nclick 47 10\nkey Esc\n",
       "outcome 1 length 1.50 count 20 check 1 material [BE  ]",
       {"  1.50", "   20", "J", "BE"}},
  };
  const char* labels[] = {"Laenge L [m]", "Anzahl n", "Mit Nachweis", "Werkstoff"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Session s = run_session("case", c.script);
    EXPECT_EQ(s.exit_code, 0);
    EXPECT_EQ(s.log, c.log);
    ASSERT_EQ(s.screen.size(), 25u);
    for (std::size_t i = 0; i < 4; ++i) {
      // Label from column 5, the field from column 30.
      std::string row = "    " + std::string(labels[i]);
      row.resize(29, ' ');
      row += c.shown[i];
      EXPECT_EQ(s.screen[3 + i], row) << "row " << 4 + i;
    }
  }
}

TEST(FieldSessionOnHost, ScreenAfterTheMask) {
  const Session s = run_session("screen", "text 2,5\nkey Enter\ntext 17\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n");
  EXPECT_EQ(s.log, "outcome 0 length 2.50 count 17 check 1 material [TR1 ]");
  ASSERT_EQ(s.screen.size(), 25u);
  const std::vector<std::string> top(s.screen.begin(), s.screen.begin() + 8);
  EXPECT_EQ(top, (std::vector<std::string>{"", "    Fixture-Maske der Feldeingabe", "",
                                           "    Laenge L [m]               2.50", "    Anzahl n                    17",
                                           "    Mit Nachweis             J", "    Werkstoff                TR1", ""}));
  for (std::size_t r = 8; r < 24; ++r) EXPECT_EQ(s.screen[r], "") << r;
  // The status line: the clock at its left, the end button at its right.
  EXPECT_NE(s.screen[24].find("[\xC2\xBB]"), std::string::npos);
  EXPECT_EQ(s.screen[24].find("[\xC2\xBB]"), 76u);
}

}  // namespace

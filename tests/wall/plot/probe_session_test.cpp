// The plot library's windows in a program on the window host, driven by a
// headless script: the choice, the value window and the key prompt each wait
// for the script's events through the framework's event reader; the screens
// at the waits are the script's dumps.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(PlotProbe, ScriptedKeysAndClicksEndTheWindows) {
  const fs::path dir = fs::temp_directory_path() / ("quendra_plot_probe_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The choice window: its screen, a click on the second button, Enter; the
  // value window: its screen, Enter; the key prompt: Esc.
  std::ofstream(dir / "script.txt") << "dump " << (dir / "choice.txt").string() << "\n"
                                    << "click 40 22\nkey Enter\n"
                                    << "dump " << (dir / "value.txt").string() << "\n"
                                    << "key Enter\n"
                                    << "dump " << (dir / "prompt.txt").string() << "\n"
                                    << "key Esc\n";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QUENDRA_SCRIPT", (dir / "script.txt").c_str(), 1);
  setenv("QUENDRA_PROBE_DIR", dir.c_str(), 1);
  const platform::ProcessResult r = platform::start_process(PLOT_PROBE_PATH, {PLOT_PROBE_PATH}, true);
  unsetenv("QUENDRA_SCRIPT");
  unsetenv("QUENDRA_PROBE_DIR");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(lines_of(dir / "log.txt"), (std::vector<std::string>{"choice 2", "end"}));
  const std::vector<std::string> choice = lines_of(dir / "choice.txt");
  const std::vector<std::string> value = lines_of(dir / "value.txt");
  const std::vector<std::string> prompt = lines_of(dir / "prompt.txt");
  ASSERT_GE(choice.size(), 24u);
  ASSERT_GE(value.size(), 24u);
  ASSERT_GE(prompt.size(), 24u);
  EXPECT_NE(choice[18].find("Die Wandhöhe muß größer als 0 sein."), std::string::npos) << choice[18];
  EXPECT_NE(choice[21].find("FEHLER"), std::string::npos) << choice[21];
  EXPECT_NE(choice[21].find("übergehen"), std::string::npos) << choice[21];
  EXPECT_NE(value[19].find("Wert  12.50  m"), std::string::npos) << value[19];
  EXPECT_NE(value[21].find("Weiter mit einer Taste"), std::string::npos) << value[21];
  EXPECT_NE(prompt[23].find("Weiter mit einer Taste"), std::string::npos) << prompt[23];
  fs::remove_all(dir);
}

}  // namespace

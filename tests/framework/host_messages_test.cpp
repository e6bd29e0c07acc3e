// The general services' message boxes in a program run in its window: the
// window host shows them while the main routine runs and gives back the
// user's answer; after the run the services answer with the default (Yes) on
// standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "platform/system/process.h"

namespace {

namespace fs = std::filesystem;

TEST(HostMessages, ServicesBoxesGoThroughTheWindowWhileTheProgramRuns) {
  const fs::path dir = fs::temp_directory_path() / ("quendra_messages_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Questions of each kind of box answered at the window; a No after the run
  // would find no box to answer it.
  std::ofstream(dir / "script.txt") << "key s\nanswer no\nkey s\nanswer yes\nkey c\nanswer cancel\nkey c\nanswer no\n"
                                       "key o\nanswer cancel\nkey o\nanswer ok\nanswer no\n";
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QUENDRA_SCRIPT", (dir / "script.txt").c_str(), 1);
  setenv("QUENDRA_PROBE_LOG", (dir / "log.txt").c_str(), 1);
  const platform::ProcessResult r = platform::start_process(MESSAGE_PROBE_PATH, {MESSAGE_PROBE_PATH}, true);
  unsetenv("QUENDRA_SCRIPT");
  unsetenv("QUENDRA_PROBE_LOG");
  std::vector<std::string> log;
  std::ifstream in(dir / "log.txt");
  for (std::string line; std::getline(in, line);) log.push_back(line);
  fs::remove_all(dir);
  EXPECT_EQ(r.exit_code, 0);
  const std::vector<std::string> expected = {"services no",     "services yes", "services cancel", "services no",
                                             "services cancel", "services ok",  "after yes"};
  EXPECT_EQ(log, expected);
}

}  // namespace

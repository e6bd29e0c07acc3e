// The chain to the text output program with the real starters: "DUVO" in
// print mode starts Textavo32, which writes the PDF headless; in show mode
// a running viewer takes the position through its socket and no second
// program starts; without one the chain starts Textavo32 with the full line.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "framework/window/exit_chain.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "services/general/program_start.h"
#include "tests/test_folder.h"
#include "textavo_fixture.h"

namespace {

namespace fs = std::filesystem;

void set_entry(int k, const std::string& text) {
  allgpf.entries[static_cast<std::size_t>(k - 1)] = platform::Text<80>(text);
  allgpf.lengths[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(text.size());
}

bool wait_for(const std::function<bool()>& done, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The demo installation (with the layout fixture as the print list of
// position 1.01) and the path table of its project in memory, the
// programs of the build as the program directory.
class Chain : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> arguments = {QUENDRA_SOURCE_DIR "/data/demo", folder.path.string()};
    ASSERT_EQ(platform::start_process(MKDEMO_PATH, arguments, true).exit_code, 0);
    c = folder.path / "C";
    textavo_fixture::install_layout_fixture(c);
    // Drive C for this test and for the programs it starts.
    ::setenv("QUENDRA_DRIVE_C", c.c_str(), 1);
    platform::set_drive_root('C', c);
    platform::set_program_directory(fs::canonical(fs::path(TEXTAVO_PATH).parent_path()));
    allgpf = Allgpf{};
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    set_entry(4, "C:\\QUENDRA\\P1W\\");
    comfilgr.group[3] = 4;
    commal.program_code = platform::Text<5>("K.418");
    compos = Compos{};
    compos.position_name = platform::Text<16>("1.01");
    que_mqw = QueMqw{};
    framework::program_starter() = framework::general_services_starter();
  }
  void TearDown() override {
    platform::records().close_all();
    framework::program_starter() = framework::general_services_starter();
    platform::set_program_directory({});
    ::unsetenv("QUENDRA_DRIVE_C");
    platform::set_drive_root('C', "");
    comdru = Comdru{};
    commal = Commal{};
    compos = Compos{};
  }

  TestFolder folder;
  fs::path c;
};

TEST_F(Chain, PrintModeStartsTextavo32WhichWritesThePdf) {
  comdru.print_settings[3] = 0;
  framework::Chai30("DUVO");
  const fs::path pdf = c / "QUENDRA" / "W1" / "D1" / "PDF" / "1.01.pdf";
  ASSERT_TRUE(wait_for([&] { return fs::exists(pdf) && fs::file_size(pdf) > 1000; }, 60));
  // Written as a whole once the outline is in: wait until it ends.
  ASSERT_TRUE(wait_for(
      [&] {
        std::ifstream in(pdf, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.find("/Outlines") != std::string::npos;
      },
      30));
}

TEST_F(Chain, ShowModeHandsThePositionToARunningViewer) {
  comdru.print_settings[3] = 1;
  std::vector<std::vector<std::string>> started;
  framework::ProgramStarter starter = framework::general_services_starter();
  starter.run_next_windows_program = [&](const std::vector<std::string>& words) {
    started.push_back(words);
    return 0;
  };
  framework::program_starter() = starter;

  // Without a viewer: the chain starts Textavo32 with the full command.
  framework::Chai30("DUVO");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"Textavo32.exe", "/s", "KAVO", "/prj",
                                                  "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}));

  // A viewer runs (offscreen): it takes the position, nothing is started.
  const platform::ProcessResult viewer = platform::start_process(
      TEXTAVO_PATH, {"/s", "KAVO", "/prj", "C:\\Demoprojekt Bürohaus Süd", "/pos", "1.01"}, false);
  ASSERT_TRUE(viewer.started);
  const std::string socket = services::text_output_socket_path();
  ASSERT_TRUE(wait_for([&] { return fs::exists(socket); }, 30)) << socket;
  started.clear();
  framework::Chai30("DUVO");
  EXPECT_TRUE(started.empty()) << started.front().front();
  // A position the viewer cannot find is left to a new start.
  compos.position_name = platform::Text<16>("9.99");
  EXPECT_EQ(services::Run_MDI_Window("C:\\Demoprojekt Bürohaus Süd\\9.99"), 0);
  ::kill(viewer.pid, SIGTERM);
  platform::wait_process(viewer.pid);
}

// A project name with line ends in the catalogue, standing where the chain
// finds the name of project W1: before, the line split at its line ends and
// the text output program took "--pdf" and a path outside the installation
// as words of its own (a second entry of the same folder under the name up
// to the first line end let it find the project). Now the name is one
// argument: the text output program starts with the chain's words only,
// finds the project under that name and prints into its PDF folder; no
// file appears outside the installation.
TEST_F(Chain, ACatalogueNameWithLineEndsStartsTheTextOutputWithTheChainsWordsOnly) {
  TestFolder outside;  // a folder outside the installation
  platform::set_drive_root('C', c);
  const fs::path foreign = outside.path / "fremd.pdf";
  const std::string name = "Demo\r--pdf\r" + foreign.string();
  const fs::path catalogue = c / "QUENDRA" / "cpr00000.000";
  std::ifstream in(catalogue, std::ios::binary);
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  auto line = [](const std::string& key, const std::string& text) {
    std::string l = key;
    l.resize(19, ' ');
    return l + text + "\r\n";
  };
  std::ofstream(catalogue, std::ios::binary)
      << line("$NAME:", name) << line("$PFAD:", "W1\\") << line("$NAME:", "Demo") << line("$PFAD:", "W1\\") << old;

  std::vector<std::vector<std::string>> started;
  framework::ProgramStarter starter = framework::general_services_starter();
  starter.run_next_windows_program = [&](const std::vector<std::string>& words) {
    started.push_back(words);
    return services::Run_Next_Windows_Program(words);
  };
  framework::program_starter() = starter;
  comdru.print_settings[3] = 0;
  framework::Chai30("DUVO");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0],
            (std::vector<std::string>{"Textavo32.exe", "/p", "/s", "KAVO", "/prj", "C:\\" + name, "/pos", "1.01"}));
  const fs::path pdf = c / "QUENDRA" / "W1" / "D1" / "PDF" / "1.01.pdf";
  ASSERT_TRUE(wait_for(
      [&] {
        std::ifstream file(pdf, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return bytes.find("/Outlines") != std::string::npos;
      },
      60));
  EXPECT_FALSE(fs::exists(foreign));
  EXPECT_TRUE(fs::is_empty(outside.path));
}

}  // namespace

#include "services/general/program_start.h"

#include "platform/system/process.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "services/general/program_table.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Catches the boxes the services show.
struct RecordingHost : services::MessageHost {
  std::vector<services::MessageRequest> shown;
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    shown.push_back(request);
    return services::MessageAnswer::cancel;
  }
};

// A program directory with stand-ins for some suite programs; each records
// its arguments into "record" of the folder.
struct ProgramFolder {
  TestFolder dir;
  RecordingHost host;
  explicit ProgramFolder(const std::vector<std::string>& programs) {
    for (const std::string& p : programs) std::filesystem::copy_file(GENERAL_TEST_HELPER, dir.path / p);
    platform::set_program_directory(dir.path);
    ::setenv("QUENDRA_TEST_RECORD", dir.file("record").c_str(), 1);
    services::set_message_host(&host);
  }
  ~ProgramFolder() {
    services::set_message_host(nullptr);
    ::unsetenv("QUENDRA_TEST_RECORD");
    platform::set_program_directory({});
  }
  // The arguments the started program recorded; empty when none started.
  std::string recorded(int seconds = 10) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!std::filesystem::exists(dir.path / "record")) {
      if (std::chrono::steady_clock::now() > end) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return dir.read("record");
  }
};

TEST(ProgramTable, SuiteNamesWithoutRegardToCaseAndEnding) {
  struct Case {
    const char* name;
    const char* program;  // nullptr: not a program of the suite
  };
  const Case cases[] = {
      {"KAVO2.EXE", "kavo2"},
      {"kavo1.exe", "kavo1"},
      {"C:\\QUENDRA\\PRG\\Kavo3.Exe", "kavo3"},
      {"tarlo_n", "TARLO_N"},
      {"STAVRO", "STAVRO"},
      {"qfman.exe", "QFMAN"},
      {"TEXTAVO32.EXE", "Textavo32"},
      {"DRELWIK4", "drelwik4"},
      {"kuvi2", "kuvi2"},
      {"kavo", nullptr},
      {"kavo2.exe.exe", nullptr},
      {"/bin/sh", nullptr},
      {"rm", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto program = services::suite_program(c.name);
    if (c.program == nullptr)
      EXPECT_FALSE(program.has_value()) << c.name;
    else
      EXPECT_EQ(program.value_or("-"), c.program) << c.name;
  }
}

TEST(ProgramStart, SuiteProgramFromTheProgramDirectoryWithItsArguments) {
  ProgramFolder folder({"kavo2", "TARLO_N.EXE"});
  // "KAVO2.EXE" is the executable "kavo2"; the arguments go over as words.
  EXPECT_EQ(services::Run_Next_Windows_Program("KAVO2.EXE /pos 12 \"C:\\Mein Projekt\\\" $(id)"),
            services::start_done);
  EXPECT_EQ(folder.recorded(), "/pos\n12\nC:\\Mein Projekt\\\n$(id)\n");
  EXPECT_TRUE(folder.host.shown.empty());

  std::filesystem::remove(folder.dir.path / "record");
  // Found without regard to case and ".exe".
  EXPECT_EQ(services::Run_Next_Program(std::string_view("tarlo_n kavo1.exe\0rest", 22)), services::start_done);
  EXPECT_EQ(folder.recorded(), "kavo1.exe\n");
}

TEST(ProgramStart, ForeignAndMissingProgramsAreRefusedWithAMessage) {
  ProgramFolder folder({"kavo2", "rm"});
  struct Case {
    const char* command;
    int status;
    const char* message_part;
  };
  const Case cases[] = {
      {"rm -rf /", services::start_not_suite_program, "gehört nicht zum Programmpaket"},
      {"/bin/sh -c id", services::start_not_suite_program, "gehört nicht zum Programmpaket"},
      {"", services::start_not_suite_program, "kein Programm"},
      {"kavo3.exe", services::start_not_installed, "nicht vorhanden"},
  };
  for (const Case& c : cases) {
    folder.host.shown.clear();
    EXPECT_EQ(services::Run_Next_Program(c.command), c.status) << c.command;
    ASSERT_EQ(folder.host.shown.size(), 1u) << c.command;
    EXPECT_NE(folder.host.shown[0].text.find(c.message_part), std::string::npos) << folder.host.shown[0].text;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(folder.dir.path / "record")) << "nothing was started";
}

TEST(ProgramStart, NextProgramTakesOverThePositionsOfThisOne) {
  ProgramFolder folder({"kavo2"});
  TestFolder project;
  const std::string project_dir = project.path.string() + "\\";
  ASSERT_EQ(services::LockPosition(5, "Ing. Huber", project_dir), 0);
  ASSERT_EQ(services::Run_Next_Program("kavo2"), services::start_done);
  folder.recorded();
  // The started program (here: any other program) can take the position at once.
  ::unsetenv("QUENDRA_TEST_RECORD");
  const auto ready = project.path / "ready";
  const auto other = platform::start_process(GENERAL_TEST_HELPER, {"hold", project_dir, "5", "kavo2", ready.string()}, false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(project.read("ready"), "0");
  ::kill(other.pid, 9);
  platform::wait_process(other.pid);
}

TEST(ProgramStart, OutputWindowAndManagerNeedTheirPrograms) {
  {
    ProgramFolder folder({});
    EXPECT_EQ(services::Run_MDI_Window("C:\\QUENDRA\\W1\\D1\\dat0012.003"), 0);
    ASSERT_EQ(folder.host.shown.size(), 1u);
    EXPECT_NE(folder.host.shown[0].text.find("Textavo32"), std::string::npos);
    folder.host.shown.clear();
    services::SetForeground_QuendraQFManager();
    ASSERT_EQ(folder.host.shown.size(), 1u);
    EXPECT_NE(folder.host.shown[0].text.find("QFMAN"), std::string::npos);
    folder.host.shown.clear();
    services::Aktualisieren_QuendraQFManager();
    EXPECT_TRUE(folder.host.shown.empty()) << "a background refresh shows no box";
  }
  {
    ProgramFolder folder({"Textavo32.exe"});
    folder.dir.write("liste.003", "x");
    EXPECT_EQ(services::Run_MDI_Window(folder.dir.file("LISTE.003")), 1);
    EXPECT_EQ(folder.recorded(), folder.dir.file("liste.003") + "\n") << "the host path of the file";
  }
  {
    // A file on a drive without a folder of the installation: the viewer is
    // not started with an empty name, the box names the file.
    ProgramFolder folder({"Textavo32.exe"});
    EXPECT_EQ(services::Run_MDI_Window("Y:\\QUENDRA\\W1\\D1\\dat0012.003"), 0);
    EXPECT_EQ(folder.recorded(1), "");
    ASSERT_EQ(folder.host.shown.size(), 1u);
    EXPECT_NE(folder.host.shown[0].text.find("Y:\\QUENDRA\\W1\\D1\\dat0012.003"), std::string::npos);
  }
  {
    ProgramFolder folder({"qfman"});
    services::Aktualisieren_QuendraQFManager();
    EXPECT_EQ(folder.recorded(), "/aktualisieren\n");
  }
}

TEST(MessageHost, WithoutAHostTheDefaultAnswer) {
  services::set_message_host(nullptr);
  EXPECT_EQ(services::message_box({"T", "Text", services::MessageButtons::ok_cancel, {}, 0}),
            services::MessageAnswer::ok);
  EXPECT_EQ(services::message_box({"T", "Frage", services::MessageButtons::yes_no, {}, 0}),
            services::MessageAnswer::yes);
}

}  // namespace

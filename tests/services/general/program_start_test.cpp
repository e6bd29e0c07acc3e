#include "services/general/program_start.h"

#include "platform/system/process.h"
#include "services/general/instance_socket.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "services/general/program_table.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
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
    if (c.program == nullptr) EXPECT_FALSE(program.has_value()) << c.name;
    else EXPECT_EQ(program.value_or("-"), c.program) << c.name;
  }
}

// The end-plate kernel's program information file names the kernel.
TEST(ProgramTable, TheEndPlateKernelByItsPifName) {
  for (const char* name : {"trovix_k.pif", "TROVIX_K.PIF", "trovix_k", "C:\\QUENDRA\\trovix_k.pif"})
    EXPECT_EQ(services::suite_program(name).value_or("-"), "trovix_k") << name;
  EXPECT_FALSE(services::suite_program("trovix.pif").has_value());
}

TEST(ProgramStart, SuiteProgramFromTheProgramDirectoryWithItsArguments) {
  ProgramFolder folder({"kavo2", "TARLO_N.EXE"});
  // "KAVO2.EXE" is the executable "kavo2"; the arguments go over as words.
  EXPECT_EQ(services::Run_Next_Windows_Program("KAVO2.EXE /pos 12 \"C:\\Mein Projekt\\\" $(id)"), services::start_done);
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
      {"kavo3.exe", services::start_not_installed, "\"kavo3\" (Ergebnisausgabe der Stahlträger)"},
      {"kavo3.exe", services::start_not_installed, "Installation des Programmpakets ist unvollständig"},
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
  const auto other =
      platform::start_process(GENERAL_TEST_HELPER, {"hold", project_dir, "5", "kavo2", ready.string()}, false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(project.read("ready"), "0");
  ::kill(other.pid, 9);
  platform::wait_process(other.pid);
}

TEST(ProgramStart, ManagerNeedsItsProgram) {
  {
    ProgramFolder folder({});
    services::SetForeground_QuendraQFManager();
    ASSERT_EQ(folder.host.shown.size(), 1u);
    EXPECT_NE(folder.host.shown[0].text.find("QFMAN"), std::string::npos);
    folder.host.shown.clear();
    services::Aktualisieren_QuendraQFManager();
    EXPECT_TRUE(folder.host.shown.empty()) << "a background refresh shows no box";
  }
  {
    ProgramFolder folder({"qfman"});
    services::Aktualisieren_QuendraQFManager();
    EXPECT_EQ(folder.recorded(), "/aktualisieren\n");
  }
}

// A running manager is told on its socket, and the call returns after it has
// taken the request, so that it reads the plan list that the caller wrote;
// the foreground call, after which the caller ends, first hands the
// caller's positions back.
TEST(ProgramStart, TheRunningManagerIsToldAtOnce) {
  ProgramFolder folder({"qfman"});
  TestFolder project;
  const std::string project_dir = project.path.string() + "\\";
  std::mutex mutex;
  std::vector<std::string> taken;
  std::vector<std::string> holders;
  services::InstanceListener manager;
  ASSERT_TRUE(manager.listen(services::manager_socket_path(), [&](const std::string& request) {
    std::lock_guard lock(mutex);
    taken.push_back(request);
    return std::string("1");
  }));
  ASSERT_EQ(services::LockPosition(5, "Ing. Huber", project_dir), 0);
  services::Aktualisieren_QuendraQFManager();
  services::SetForeground_QuendraQFManager();
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(taken, (std::vector<std::string>{"/aktualisieren", "/vordergrund"}));
  }
  EXPECT_EQ(folder.recorded(1), "") << "no second manager is started";
  // Another program takes position 5 at once.
  ::unsetenv("QUENDRA_TEST_RECORD");
  const auto ready = project.path / "ready";
  const auto other =
      platform::start_process(GENERAL_TEST_HELPER, {"hold", project_dir, "5", "kavo2", ready.string()}, false);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(project.read("ready"), "0");
  ::kill(other.pid, 9);
  platform::wait_process(other.pid);
}

// A viewer of the text output program on the socket of this installation:
// it answers each offered file with the given answer and keeps what it got.
struct FakeViewer {
  int fd = -1;
  std::string path;
  std::string received;
  std::thread thread;
  FakeViewer(const std::string& socket_path, std::string answer) : path(socket_path) {
    fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) return;
    thread = std::thread([this, answer] {
      const int client = ::accept(fd, nullptr, nullptr);
      if (client < 0) return;
      char c = 0;
      while (::recv(client, &c, 1, 0) == 1 && c != '\n') received += c;
      const std::string line = answer + "\n";
      ::send(client, line.data(), line.size(), MSG_NOSIGNAL);
      ::close(client);
    });
  }
  ~FakeViewer() {
    if (thread.joinable()) thread.join();
    ::close(fd);
    ::unlink(path.c_str());
  }
};

// An output window takes a file only through the socket of a running
// viewer of this user and installation; without one nothing is started and
// the answer is 0, so that the chain starts the text output program itself.
TEST(ProgramStart, OutputWindowOnlyThroughARunningViewer) {
  ProgramFolder folder({"Textavo32"});
  const std::string socket = services::text_output_socket_path();
  ASSERT_FALSE(socket.empty());
  struct stat info {};
  ASSERT_EQ(::stat(std::filesystem::path(socket).parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u) << "the socket folder is the user's alone";

  EXPECT_EQ(services::Run_MDI_Window(std::string("C:\\Buerohaus\\12A") + '\0'), 0);
  EXPECT_EQ(folder.recorded(1), "") << "no program is started";
  EXPECT_TRUE(folder.host.shown.empty());
  {
    FakeViewer viewer(socket, "1");
    EXPECT_EQ(services::Run_MDI_Window(std::string("C:\\Haus Müller\\12A") + '\0'), 1);
    viewer.thread.join();
    EXPECT_EQ(viewer.received, "C:\\Haus Müller\\12A");
  }
  {
    FakeViewer viewer(socket, "0");
    EXPECT_EQ(services::Run_MDI_Window("druck.lst"), 0) << "the viewer could not find the file";
  }
  EXPECT_EQ(folder.recorded(1), "");
  // Another installation (program directory) has a socket of its own.
  TestFolder other;
  platform::set_program_directory(other.path);
  EXPECT_NE(services::text_output_socket_path(), socket);
}

TEST(MessageHost, WithoutAHostTheDefaultAnswer) {
  services::set_message_host(nullptr);
  EXPECT_EQ(services::message_box({"T", "Text", services::MessageButtons::ok_cancel, {}, 0}),
            services::MessageAnswer::ok);
  EXPECT_EQ(services::message_box({"T", "Frage", services::MessageButtons::yes_no, {}, 0}),
            services::MessageAnswer::yes);
}

}  // namespace

namespace {

void write_script(const std::filesystem::path& file, const std::string& body) {
  {
    std::ofstream out(file);
    out << "#!/bin/sh\n" << body;
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST(KernelStart, RunsTheKernelOfTheInformationFileAndGivesItsStatus) {
  ProgramFolder folder({});
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.dir.path);
  // No kernel in the program directory, or a name outside the suite.
  EXPECT_EQ(services::Run_Pif_Rechenkern("trovix_k.pif"), services::kernel_not_installed);
  ASSERT_EQ(folder.host.shown.size(), 1u);
  EXPECT_NE(folder.host.shown[0].text.find("\"trovix_k\" (Rechenkern des Stirnplattenstoßes) ist im Programm"),
            std::string::npos)
      << folder.host.shown[0].text;
  EXPECT_NE(folder.host.shown[0].text.find("unvollständig"), std::string::npos);
  EXPECT_EQ(services::Run_Pif_Rechenkern("sh.pif"), services::kernel_not_suite_program);

  // The kernel runs in the current directory without arguments (a word
  // after the name is none), and the call returns its exit status.
  write_script(folder.dir.path / "trovix_k", "echo \"$# $(pwd)\" > ran\nexit 7\n");
  EXPECT_EQ(services::Run_Pif_Rechenkern(std::string_view("TROVIX_K.PIF extra\0", 19)), 7);
  EXPECT_EQ(folder.dir.read("ran"), "0 " + folder.dir.path.string() + "\n");
  // In the folder given (relative to the current directory): the kernel
  // of the program directory runs there; a folder that is not there
  // starts nothing.
  std::filesystem::create_directory(folder.dir.path / "stp");
  EXPECT_EQ(services::Run_Pif_Rechenkern("trovix_k.pif", services::kernel_time_limit_ms, "stp"), 7);
  EXPECT_EQ(folder.dir.read("stp/ran"), "0 " + (folder.dir.path / "stp").string() + "\n");
  folder.host.shown.clear();
  EXPECT_EQ(services::Run_Pif_Rechenkern("trovix_k.pif", services::kernel_time_limit_ms, "fehlt"),
            services::kernel_start_failed);
  EXPECT_EQ(folder.host.shown.size(), 1u);

  // A kernel that does not end is killed after the limit, with a message
  // (well before the 30 s it would run; a busy machine adds far less).
  write_script(folder.dir.path / "trovix_k", "exec sleep 30\n");
  folder.host.shown.clear();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(services::Run_Pif_Rechenkern("trovix_k.pif", 300), services::kernel_timed_out);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ASSERT_EQ(folder.host.shown.size(), 1u);
  EXPECT_NE(folder.host.shown[0].text.find("abgebrochen"), std::string::npos);
  EXPECT_EQ(services::kernel_time_limit_ms, 60000);
  std::filesystem::current_path(before);
}

}  // namespace

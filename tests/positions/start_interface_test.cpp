// The start interface file "arbi": written and read back, the line rules
// of the reader, refused files, the position lock in this and in a second
// program, and the print parameters.

#include "positions/start_interface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "incl/comdru.h"
#include "platform/system/process.h"
#include "positions_fixture.h"
#include "services/general/file_services.h"
#include "services/general/position_lock.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;
using fixture::padded;
using fixture::Stopped;

constexpr int unit = 20;
constexpr const char* project_dir = "C:\\QUENDRA\\W1\\D1\\";

class StartInterfaceFile : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    fixture::write_bytes(project / "PLANN", std::string(400, ' '));
    fixture::write_bytes(program_dir / "arbi", "");
  }
  void TearDown() override {
    // Tests that read with locking on leave the position locked in this process, so the locks are
    // given back before the project is taken down.
    services::release_all_position_locks();
    Project::TearDown();
  }

  // The values differ from field to field, so two swapped lines show up in the comparison. The
  // bytes \x84 and \x8e are one character each, which keeps the fixed widths; as UTF-8 they would
  // take two.
  static StartInterface sample() {
    StartInterface s;
    s.position_name = Text<16>("1.12");
    s.position_number = 12;
    s.line_5 = 3;
    s.flags = {'1', '0', '1', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '1'};
    for (std::size_t k = 0; k < 15; ++k) s.numbers[k] = static_cast<std::int16_t>(k + 1);
    s.numbers[12] = 410;
    s.reals[0] = 1.0f;
    s.reals[14] = -2.5f;
    s.text_1 = Text<50>("Durchlauftr\x84ger");
    s.text_2 = Text<50>("Decke");
    s.text_3 = Text<34>("Dritter");
    s.position_file_name = Text<14>("dat0012.001");
    s.program_code = Text<5>("K.418");
    s.version = Text<5>("4.50c");
    s.program_title = Text<50>("STAHLTR\x8eGER");
    s.name_15 = Text<14>("fuenfzehn");
    s.name_16 = Text<14>("sechzehn");
    s.name_17 = Text<14>("siebzehn");
    s.program_index = 2;
    return s;
  }

  void write_sample(int path_index = 2) { Plsir(unit, sample(), path_index, 0, "", 1, " ", Text<14>("zwanzig")); }

  // Splits at CR LF and steps two bytes past each line, so the last line has to end in CR LF too.
  // An empty line stays in the result as an empty string, which keeps the index equal to the line
  // number less one.
  std::vector<std::string> arbi_lines() const {
    const std::string bytes = fixture::read_bytes(program_dir / "arbi");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = bytes.find("\r\n", at);
      lines.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  void write_arbi(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    fixture::write_bytes(program_dir / "arbi", bytes);
  }

  // Pllir ends the program when it refuses a file, and in the tests that end arrives as a Stopped
  // exception. If Pllir returns normally the result is -999, which no caller expects.
  int read_expecting_stop(StartInterface& start) {
    try {
      Pllir(unit, start);
    } catch (const Stopped& s) {
      return s.exit_code;
    }
    return -999;
  }
};

TEST_F(StartInterfaceFile, WrittenByteForByteAndReadBack) {
  write_sample();
  // Numbers take 5 columns each and reals 10 with three decimals and no zero before the point, so
  // 0 is written as ".000". The two string pieces of the reals join into one line, the third of
  // twenty.
  const std::vector<std::string> expected = {
      "10100000000000000001",
      "    1    2    3    4    5    6    7    8    9   10   11   12  410   14   15",
      "     1.000      .000      .000      .000      .000      .000      .000      .000      .000      .000      "
      ".000      .000      .000      .000    -2.500",
      "   12",
      "    3",
      padded("Durchlauftr\x84ger", 50),
      padded("Decke", 50),
      padded("Dritter", 34),
      padded("1.12", 16),
      padded("dat0012.001", 14),
      "K.418",
      "    2",
      "4.50c",
      padded("STAHLTR\x8eGER", 50),
      padded("fuenfzehn", 14),
      padded("sechzehn", 14),
      padded("siebzehn", 14),
      project_dir,  // the project directory with exactly its length
      " ",
      padded("zwanzig", 14),
  };
  EXPECT_EQ(arbi_lines(), expected);

  StartInterface read;
  read.reals[3] = 7.0f;
  Pllir(unit, read);
  EXPECT_FALSE(platform::records().inquire(unit).opened);
  const StartInterface s = sample();
  EXPECT_EQ(read.position_name, s.position_name);
  EXPECT_EQ(read.position_number, 12);
  EXPECT_EQ(read.line_5, 3);
  EXPECT_EQ(read.flags, s.flags);
  PositionNumbers numbers = s.numbers;
  numbers[12] = 4;  // number 13 is always 4 after reading
  EXPECT_EQ(read.numbers, numbers);
  EXPECT_EQ(read.reals[3], 7.0f);    // the reals are not read
  EXPECT_EQ(read.text_1, s.text_1);  // written with all 50 characters
  EXPECT_EQ(read.text_2, s.text_2);
  EXPECT_EQ(read.text_3, s.text_3);
  EXPECT_EQ(read.position_file_name, s.position_file_name);
  EXPECT_EQ(read.program_code, s.program_code);
  EXPECT_EQ(read.version, s.version);
  EXPECT_EQ(read.program_title, s.program_title);
  EXPECT_EQ(read.name_17, s.name_17);
  EXPECT_EQ(read.program_index, 2);
  EXPECT_EQ(read.line_18, project_dir);
  EXPECT_EQ(read.line_18_length, 17);
  EXPECT_EQ(read.line_19_length, 1);
  EXPECT_EQ(read.line_20.trimmed(), "zwanzig");
  EXPECT_EQ(read.line_20_length, 7);
}

TEST_F(StartInterfaceFile, LineRulesOfTheReader) {
  write_sample();
  std::vector<std::string> lines = arbi_lines();
  // Line 6 with a NUL in column 20, line 7 and 9 with control characters,
  // number 13 any text, line 20 missing.
  lines[1].replace(60, 5, "xy.zq");
  // The NUL is added as a character of its own, since a string built from a plain literal would
  // end at it. The 19 characters before it are what the reader keeps.
  lines[5] = std::string("Neunzehn Zeichen da") + '\0' + "danach";
  lines[6] = std::string("Zwei\tdanach");
  lines[8] = std::string(
      "Pos\x01"
      "Rest");
  lines[13] = "Titel\x1f";
  // Leaves 19 lines, the smallest number that Pllir accepts.
  lines.pop_back();
  write_arbi(lines);
  StartInterface read;
  read.line_20_length = 99;
  Pllir(unit, read);
  Text<50> text_1(std::string("Neunzehn Zeichen da"));
  // A text 1 that arrives shorter than its field gets a dot as character 50, with blanks between.
  // Text 2, the name and the title are cut at their control character without such a dot.
  text_1[49] = '.';
  EXPECT_EQ(read.text_1, text_1);
  EXPECT_EQ(read.text_2.trimmed(), "Zwei");
  EXPECT_EQ(read.position_name.trimmed(), "Pos");
  EXPECT_EQ(read.program_title.trimmed(), "Titel");
  EXPECT_EQ(read.numbers[12], 4);
  EXPECT_EQ(read.numbers[13], 14);
  EXPECT_EQ(read.line_20_length, 99);  // missing line 20: left as it was

  // A full 50-character text 1 arrives unchanged.
  lines[5] = std::string(50, 'A');
  write_arbi(lines);
  Pllir(unit, read);
  EXPECT_EQ(read.text_1.str(), std::string(50, 'A'));
}

TEST_F(StartInterfaceFile, LineEighteenFromTheTextOrBlank) {
  StartInterface s = sample();
  Plsir(unit, s, 0, 8, "D:\\ANDER\\REST", 3, "abcdef", Text<14>());
  EXPECT_EQ(arbi_lines()[17], "D:\\ANDER");
  EXPECT_EQ(arbi_lines()[18], "abc");
  Plsir(unit, s, 11, 1, "X", 0, "", Text<14>());
  EXPECT_EQ(arbi_lines()[17], " ");
  EXPECT_EQ(arbi_lines()[18], "");
}

TEST_F(StartInterfaceFile, ShortFileEndsLikeAFailedOpen) {
  write_sample();
  std::vector<std::string> lines = arbi_lines();
  lines.resize(18);
  write_arbi(lines);
  // Run with and without locking because the length has to be checked before the lock is taken: a
  // refused file must not leave a lock file in the project, whichever setting holds.
  for (const int locking : {0, 1}) {
    SCOPED_TRACE(locking);
    commal.position_locking = locking;
    host.boxes.clear();
    commands.clear();
    StartInterface read;
    EXPECT_EQ(read_expecting_stop(read), 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes[0].text.find("arbi"), std::string::npos);
    EXPECT_NE(host.boxes[0].text.find("18 von mindestens 19"), std::string::npos);
    EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
    EXPECT_FALSE(platform::records().inquire(unit).opened);
  }
  EXPECT_FALSE(fs::exists(project / services::lock_file_name(12)));
}

TEST_F(StartInterfaceFile, ProjectOfLineEighteenMustBeOneOfTheInstallation) {
  // WINDOWS and W81 get a plan list of their own, so they are refused for their path and not for a
  // missing file. W2 is the opposite case, a fitting path without a plan list.
  fs::create_directories(drive('C') / "WINDOWS");
  fixture::write_bytes(drive('C') / "WINDOWS" / "PLANN", "");
  fs::create_directories(drive('C') / "QUENDRA" / "W81" / "D1");
  fixture::write_bytes(drive('C') / "QUENDRA" / "W81" / "D1" / "PLANN", "");
  fs::create_directories(drive('C') / "QUENDRA" / "W2" / "D1");  // without a plan list
  struct Case {
    const char* directory;
    bool accepted;
  };
  const Case cases[] = {
      {"C:\\WINDOWS\\", false},
      {"C:\\QUENDRA\\W81\\D1\\", false},
      {"C:\\QUENDRA\\W2\\D1\\", false},
      {"Q:\\QUENDRA\\W1\\D1\\", false},
      {"C:\\QUENDRA\\W1\\D1\\..\\..\\..\\WINDOWS\\", false},
      {"C:\\QUENDRA\\W1\\", false},
      {"C:\\QUENDRA\\W1\\D1\\", true},
      {"c:\\quendra\\w1\\d1\\", true},
  };
  // Locking is on so that a wrongly accepted directory would betray itself by a lock file written
  // there.
  commal.position_locking = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    host.boxes.clear();
    commands.clear();
    // Index 0 passes the directory as text with its exact length, which lets the file name a
    // directory that no entry holds.
    Plsir(unit, sample(), 0, static_cast<int>(std::string(c.directory).size()), c.directory, 1, " ", Text<14>());
    // Set again for each case, as the refused reads are checked to leave entry 2 unchanged.
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    StartInterface read;
    if (c.accepted) {
      Pllir(unit, read);
      EXPECT_TRUE(host.boxes.empty());
      EXPECT_TRUE(fs::exists(project / services::lock_file_name(12)));
      // Frees the position so that the next case, the same directory in small letters, has to take
      // the lock itself.
      services::UnLockPosition(12, project_dir);
    } else {
      EXPECT_EQ(read_expecting_stop(read), 1);
      ASSERT_EQ(host.boxes.size(), 1u);
      EXPECT_NE(host.boxes[0].text.find("arbi"), std::string::npos);
      EXPECT_NE(host.boxes[0].text.find("Zeile 18"), std::string::npos);
      EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
      EXPECT_EQ(allgpf.entries[1].trimmed(), "C:\\QUENDRA\\W1\\D1\\");  // entry 2 untouched
    }
  }
  EXPECT_FALSE(fs::exists(drive('C') / "WINDOWS" / services::lock_file_name(12)));
  EXPECT_FALSE(fs::exists(drive('C') / "QUENDRA" / "W81" / "D1" / services::lock_file_name(12)));
}

// The lock spans the time between Pllir and the next Plsir: reading takes it, writing the start
// interface gives it back. The release is checked by asking for the lock and not by looking for
// the file.
TEST_F(StartInterfaceFile, ReadingTakesTheLockAndWritingReleasesIt) {
  commal.position_locking = 1;
  write_sample();
  StartInterface read;
  Pllir(unit, read);
  const auto lock_file = project / services::lock_file_name(12);
  ASSERT_TRUE(fs::exists(lock_file));
  EXPECT_NE(fixture::read_bytes(lock_file).find(services::get_name().substr(0, 3)), std::string::npos);
  write_sample();  // Plsir releases
  EXPECT_EQ(services::IsPositionLocked(12, project_dir), 0);
}

TEST_F(StartInterfaceFile, PositionThatCannotBeLockedEndsWithTheReason) {
  commal.position_locking = 1;
  StartInterface s = sample();
  s.position_number = 0;  // no position number: no lock file can stand for it
  Plsir(unit, s, 2, 0, "", 1, " ", Text<14>());
  std::vector<std::string> chained;
  // Stands in for ending the program and chaining to the next one. It has to throw, because Pllir
  // does not expect to get control back; code 0 tells this end from the 1 of a refused file.
  framework::end_hooks().end_and_chain = [&chained](const std::string& command) {
    chained.push_back(command);
    throw Stopped{0};
  };
  StartInterface read;
  EXPECT_EQ(read_expecting_stop(read), 0);
  EXPECT_EQ(chained, std::vector<std::string>{"STAVRO"});
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "Position gesperrt");
  EXPECT_NE(host.boxes[0].text.find("Sperrdatei"), std::string::npos);
  EXPECT_FALSE(platform::records().inquire(unit).opened);
}

// Looks every 2 ms and gives up with false after the time limit, so a probe that does not report
// fails the test instead of hanging it. The steady clock keeps the limit right when the system
// time is changed.
bool wait_for_file(const fs::path& file, int seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!fs::exists(file)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Adds what a second process needs to the fixture. The probes inherit the environment, so the
// variable that places drive C has to be set before the first of them starts, and it is removed
// again so that later tests do not see it. The start interface is written beforehand for the
// probes to read.
class StartInterfaceLock : public StartInterfaceFile {
 protected:
  void SetUp() override {
    StartInterfaceFile::SetUp();
    ::setenv("QUENDRA_DRIVE_C", drive('C').c_str(), 1);
    write_sample();
  }
  void TearDown() override {
    ::unsetenv("QUENDRA_DRIVE_C");
    StartInterfaceFile::TearDown();
  }
};

TEST_F(StartInterfaceLock, HeldPositionShowsTheHolderAndChainsToTheRecordingStarter) {
  const fs::path ready = root / "ready";
  // The last argument false returns at once with the process running, so the position is held
  // while the reader below tries it. The reader is started with true, which waits for its end and
  // gives its exit code.
  const auto holder = platform::start_process(POSITIONS_PROBE, {"hold", "12", "Ing. Meier", ready.string()}, false);
  ASSERT_TRUE(holder.started);
  ASSERT_TRUE(wait_for_file(ready));
  ASSERT_EQ(fixture::read_bytes(ready), "0");

  const fs::path result = root / "result";
  const auto reader = platform::start_process(POSITIONS_PROBE, {"pllir", result.string()}, true);
  EXPECT_EQ(reader.exit_code, 0);
  ::kill(holder.pid, SIGKILL);
  // Waits until the killed holder is really gone before the test goes on to its checks and its
  // teardown.
  platform::wait_process(holder.pid);
  ASSERT_TRUE(fs::exists(result));
  const std::string outcome = fixture::read_bytes(result);
  EXPECT_NE(outcome.find("box Position gesperrt"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("Ing. Meier"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("chain STAVRO\n"), std::string::npos) << outcome;
  EXPECT_EQ(outcome.find("taken"), std::string::npos) << outcome;
}

// Two programs of two program directories (two installations on one
// project) read the start interface of the same position at once.
TEST_F(StartInterfaceLock, OfTwoRacingProgramsExactlyOneTakesThePosition) {
  const fs::path second_dir = drive('C') / "QUENDRA" / "P2W";
  fs::create_directories(second_dir);
  fs::copy_file(program_dir / "arbi", second_dir / "arbi");
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // Each round has its own file names, since a file left from the round before would end the
    // waits too early.
    const fs::path start = root / ("start" + std::to_string(round));
    const fs::path release = root / ("release" + std::to_string(round));
    const fs::path a = root / ("a" + std::to_string(round));
    const fs::path b = root / ("b" + std::to_string(round));
    const auto first =
        platform::start_process(POSITIONS_PROBE, {"pllir", a.string(), start.string(), release.string()}, false);
    const auto second = platform::start_process(
        POSITIONS_PROBE, {"pllir", b.string(), start.string(), release.string(), "C:\\QUENDRA\\P2W\\"}, false);
    // Written after both probes have been launched, so that they go for the lock together. The
    // release file follows when both outcomes are there; otherwise the winner could let go while
    // the other is still trying, and both would take the position.
    fixture::write_bytes(start, "go");
    ASSERT_TRUE(wait_for_file(a));
    ASSERT_TRUE(wait_for_file(b));
    fixture::write_bytes(release, "go");
    platform::wait_process(first.pid);
    platform::wait_process(second.pid);
    const std::string oa = fixture::read_bytes(a);
    const std::string ob = fixture::read_bytes(b);
    // Each comparison counts as 0 or 1, so the sum 1 rules out two winners as well as none.
    EXPECT_EQ((oa == "taken\n") + (ob == "taken\n"), 1) << oa << ob;
    EXPECT_NE((oa == "taken\n" ? ob : oa).find("chain STAVRO"), std::string::npos);
  }
}

// Two programs of one program directory read its start interface file at
// once (two batch chains on its work files): the one that takes the batch
// lock goes on, the other says that a calculation of the position runs and
// ends without chaining (no "STAVRO": nothing of the other batch may be
// touched). Then, with the first one killed, its lock is taken over.
TEST_F(StartInterfaceLock, OfTwoBatchesOnOneProgramDirectoryExactlyOneRuns) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const fs::path start = root / ("start" + std::to_string(round));
    const fs::path release = root / ("release" + std::to_string(round));
    const fs::path a = root / ("a" + std::to_string(round));
    const fs::path b = root / ("b" + std::to_string(round));
    const auto first =
        platform::start_process(POSITIONS_PROBE, {"pllir", a.string(), start.string(), release.string()}, false);
    const auto second =
        platform::start_process(POSITIONS_PROBE, {"pllir", b.string(), start.string(), release.string()}, false);
    fixture::write_bytes(start, "go");
    ASSERT_TRUE(wait_for_file(a));
    ASSERT_TRUE(wait_for_file(b));
    const std::string oa = fixture::read_bytes(a);
    const std::string ob = fixture::read_bytes(b);
    ASSERT_EQ((oa == "taken\n") + (ob == "taken\n"), 1) << oa << ob;
    // Picks the outcome of the loser, whichever of the two it was.
    const std::string& refused = oa == "taken\n" ? ob : oa;
    EXPECT_NE(refused.find("box Berechnung"), std::string::npos) << refused;
    EXPECT_NE(refused.find("läuft bereits eine Berechnung der Position 1.12"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("chain STAVRO"), std::string::npos) << refused;
    EXPECT_NE(refused.find("stop 1"), std::string::npos) << refused;
    // The holder dies: the next program takes the batch over.
    const int holder = oa == "taken\n" ? first.pid : second.pid;
    const int other = oa == "taken\n" ? second.pid : first.pid;
    // The refused program ends by itself and is waited for first; the holder is killed after that,
    // so it has no chance to give the lock back.
    platform::wait_process(other);
    ::kill(holder, SIGKILL);
    // The third program may start when the holder has ended, since it is to find a lock whose
    // owner no longer exists.
    platform::wait_process(holder);
    const fs::path c = root / ("c" + std::to_string(round));
    fixture::write_bytes(release, "go");
    EXPECT_EQ(platform::start_process(POSITIONS_PROBE, {"pllir", c.string()}, true).exit_code, 0);
    EXPECT_EQ(fixture::read_bytes(c), "taken\n");
  }
}

// Kinds 1 to 8 store a value and the same kind plus 100 reads it back; answer 0 means done, 1
// refused. Kind 1 takes index 1 to 40 and kind 2 goes up to 50. The reads depend on what the first
// table stored.
TEST(PrintParameters, KindsAndBounds) {
  comdru = Comdru{};
  struct Case {
    int kind;
    int index;
    std::int32_t value;
    int answer;
  };
  const Case sets[] = {
      {1, 1, 11, 0}, {1, 40, 40, 0}, {1, 41, 9, 1},  {1, 0, 9, 1},   {2, 50, 50, 0}, {2, 51, 9, 1},
      {3, 0, 3, 0},  {4, 0, 4, 0},   {5, 0, 5, 0},   {6, 0, 6, 0},   {7, 0, 7, 0},   {8, 0, 8, 0},
      {9, 0, 9, 1},  {0, 0, 9, 1},   {103, 0, 9, 1}, {107, 0, 9, 1},
  };
  for (const Case& c : sets) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.index));
    std::int32_t v = c.value;
    EXPECT_EQ(Druparm(c.kind, c.index, v), c.answer);
  }
  const Case gets[] = {{101, 40, 40, 0}, {101, 1, 11, 0}, {101, 41, -1, 1}, {102, 50, 50, 0},
                       {105, 0, 5, 0},   {106, 0, 6, 0},  {108, 0, 8, 0}};
  for (const Case& c : gets) {
    SCOPED_TRACE(c.kind);
    // Starts at -1 so that a refused read shows: for index 41 the value must still be -1.
    std::int32_t v = -1;
    EXPECT_EQ(Druparm(c.kind, c.index, v), c.answer);
    EXPECT_EQ(v, c.value);
  }
  // Kinds 103 and 107 are refused, so these two values are checked in the common block itself.
  EXPECT_EQ(comdru.switch_3, 3);
  EXPECT_EQ(comdru.switch_7, 7);

  std::int32_t v = 0;
  // Reads the 40 that Druparm stored under kind 1, so both functions work on the same settings.
  Druslot(1, 40, v);
  EXPECT_EQ(v, 40);
  v = 77;
  Druslot(2, 2, v);
  Druslot(2, 41, v);
  // Kind 3 is neither reading nor writing here and must leave slot 3 at 0.
  Druslot(3, 3, v);
  EXPECT_EQ(comdru.print_settings[2], 77);
  EXPECT_EQ(comdru.print_settings[3], 0);
}

TEST(PrintParameters, PageHeadTexts) {
  comdru = Comdru{};
  // The length argument limits the text, here to the 20 characters up to "Zc". The title is then
  // filled with blanks to 49 and closed by a dot as character 50.
  Drucom(4, 20, "Titel von zwanzig Zc und mehr");
  std::string title = fixture::padded("Titel von zwanzig Zc", 49) + ".";
  EXPECT_EQ(comdru.page_head_title.str(), title);
  Drucom(2, 50, std::string(50, 'K'));
  // Of the 50 characters given, the first head text keeps 37 and leaves the last 13 columns blank.
  EXPECT_EQ(comdru.head_text_1.str(), std::string(37, 'K') + std::string(13, ' '));
  Drucom(3, 10, "zweiter Kopf");
  EXPECT_EQ(comdru.head_text_2.trimmed(), "zweiter Ko");
  Drucom(1, 16, "1.12 Unterzug ABCD");
  EXPECT_EQ(comdru.head_position_name.str(), "1.12 Unterzug AB");
  Drucom(5, 5, "4.61b");
  EXPECT_EQ(comdru.version_text.str(), "4.61b");
  const Comdru before = comdru;
  // An unknown kind is passed over without touching the texts compared here.
  Drucom(6, 5, "xxxxx");
  EXPECT_EQ(comdru.version_text, before.version_text);
  EXPECT_EQ(comdru.page_head_title, before.page_head_title);
}

}  // namespace

namespace {

// The result keeps its closing backslash, and each ".." takes away one folder: three of them lead
// from C:\QUENDRA\W1\D1 to the root, and WINDOWS follows from there. A name that climbs above the
// root or has no drive gives an empty string, which callers have to take as no folder.
TEST(ResolvedFolder, DotsOfANameResolved) {
  struct Case {
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\QUENDRA\\W1\\D1\\dat0001", "C:\\QUENDRA\\W1\\D1\\"},
      {"C:\\QUENDRA\\W1\\D1\\..\\..\\W2\\D1\\dat0001", "C:\\QUENDRA\\W2\\D1\\"},
      {"C:\\QUENDRA\\W1\\D1\\.\\dat0001", "C:\\QUENDRA\\W1\\D1\\"},
      {"C:\\QUENDRA\\W1\\D1\\..\\..\\..\\WINDOWS\\dat0001", "C:\\WINDOWS\\"},
      {"C:\\QUENDRA\\..\\..\\dat0001", ""},
      {"dat0001", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(positions::resolved_folder(c.name), c.folder) << c.name;
}

}  // namespace

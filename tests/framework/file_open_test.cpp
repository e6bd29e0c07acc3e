// The central file open: every open status, form and access code, the
// failure path (message of the general services, then "ENDE " and the stop),
// the last-position exception, the 70-character full name and Pofnz.

#include "framework/core/file_open.h"

#include <gtest/gtest.h>

#include "incl/allgpf.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "start_fixture.h"

namespace {

using fixture::Stopped;
using framework::Openan;
namespace fs = std::filesystem;

// Gives each test a project directory of its own on the simulated drive C and reaches it two ways:
// Openan goes through path entry 2, while the checks look at the same place through the host path
// in project. Boxes shown and commands issued are collected in host.boxes and commands, so a test
// can tell a quiet return from the failure path.
class FileOpen : public fixture::Installation {
 protected:
  void SetUp() override {
    Installation::SetUp();
    project = drive('C') / "QUENDRA" / "W1" / "D1";
    fs::create_directories(project);
    // Must name the same directory as project. The closing backslash is needed because the full
    // name is the entry followed directly by the file name.
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
  }

  // Runs an open that must end the program; returns the exit code.
  template <class F>
  int expect_stop(F&& open) {
    // The stop arrives here as a Stopped exception, so a test can go on after it and compare the
    // exit code.
    try {
      open();
    } catch (const Stopped& stopped) {
      return stopped.exit_code;
    }
    ADD_FAILURE() << "the program did not stop";
    // ADD_FAILURE does not leave the function. This value differs from the exit code 1 the callers
    // expect, so their comparison fails as well.
    return -999;
  }

  fs::path project;
};

TEST_F(FileOpen, StatusCodesOnExistingAndMissingFiles) {
  struct Case {
    const char* what;
    int open_status;
    bool file_exists;
    int entry_status;
    int expected_status;
    // Needed beside the status, since 0 comes back both for an opened file and for a test on a
    // missing one.
    bool opens;
  };
  // An entry status of -1 makes OLD on a missing file return 1 instead of ending the program. Open
  // status 5 only asks: 1 for a file that is there, 0 for one that is not, and the unit stays
  // closed either way.
  const Case cases[] = {
      {"NEW on a missing file", 1, false, 0, 0, true},
      {"OLD on an existing file", 2, true, 0, 0, true},
      {"OLD on a missing file, caller handles it", 2, false, -1, 1, false},
      {"UNKNOWN on a missing file", 3, false, 0, 0, true},
      {"UNKNOWN on an existing file", 3, true, 0, 0, true},
      {"test on an existing file", 5, true, 0, 1, false},
      {"test on a missing file", 5, false, 0, 0, false},
      {"test on a missing file, caller handles it", 5, false, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(project / "DATA");
    if (c.file_exists) fixture::write_bytes(project / "DATA", "x\n");
    int status = c.entry_status;
    Openan(20, status, 4, "DATA", c.open_status, 1, 2, 0, 2, 10);
    EXPECT_EQ(status, c.expected_status);
    EXPECT_EQ(platform::records().inquire(20).opened, c.opens);
    // NEW and UNKNOWN create the missing file; a test or a refused OLD must not leave one behind.
    EXPECT_EQ(fs::exists(project / "DATA"), c.file_exists || c.opens);
    // The unit is used again by the next row, which also removes DATA first.
    platform::records().close(20);
  }
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(commands.empty());
}

TEST_F(FileOpen, FailuresShowTheMessageAndEndTheProgram) {
  struct Case {
    const char* what;
    int open_status;
    bool file_exists;
    int access;
    int expected_code;  // in the message
    const char* reason;  // the line before the code
  };
  // Each row has one thing wrong. The last two use an existing file, so the refusal comes from the
  // code outside its table and not from the file.
  const Case cases[] = {
      {"OLD on a missing file", 2, false, 2, platform::ios::file_not_found, "Die Datei ist nicht vorhanden."},
      {"NEW on an existing file", 1, true, 2, platform::ios::file_exists, "schon vorhanden"},
      {"an access code outside the table", 3, true, 7, platform::ios::bad_argument, "ungültig"},
      {"an open status outside the table", 6, true, 2, platform::ios::bad_argument, "ungültig"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lists grow with each failure; without clearing them, the counts of exactly one box and
    // one command would fail from the second row on.
    host.boxes.clear();
    commands.clear();
    fs::remove(project / "DATA");
    if (c.file_exists) fixture::write_bytes(project / "DATA", "x\n");
    int status = 0;
    EXPECT_EQ(expect_stop([&] { Openan(20, status, 4, "DATA", c.open_status, 1, c.access, 0, 2, 10); }), 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes[0].text.find("C:\\QUENDRA\\W1\\D1\\DATA"), std::string::npos) << host.boxes[0].text;
    EXPECT_NE(host.boxes[0].text.find("Fehlercode: " + std::to_string(c.expected_code)), std::string::npos)
        << host.boxes[0].text;
    EXPECT_NE(host.boxes[0].text.find(c.reason), std::string::npos) << host.boxes[0].text;
    EXPECT_EQ(host.boxes[0].text.find("Fehlercode: 0"), std::string::npos) << host.boxes[0].text;
    EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
    EXPECT_FALSE(platform::records().inquire(20).opened);
  }
}

TEST_F(FileOpen, PathIndexOutsideTheTableEndsTheProgram) {
  fixture::write_bytes(program_dir / "DATA", "x\n");  // the bare name would find this one
  int status = 0;
  // Falling back to the bare name would open the file without a stop, and expect_stop would return
  // -999.
  EXPECT_EQ(expect_stop([&] { Openan(20, status, 4, "DATA", 2, 1, 2, 0, 11, 10); }), 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
  EXPECT_FALSE(platform::records().inquire(20).opened);
}

TEST_F(FileOpen, FormsAndAccessesReadBackWhatWasWritten) {
  int status = 0;
  // Formatted sequential, then append after the last record.
  Openan(20, status, 4, "TEXT", 3, 1, 2, 0, 2, 10);
  ASSERT_EQ(status, 0);
  platform::records().write(20, "(A)", {std::string("erste Zeile")});
  framework::Closan(20, status);
  Openan(20, status, 4, "TEXT", 2, 1, 3, 0, 2, 10);
  platform::records().write(20, "(A)", {std::string("zweite Zeile")});
  framework::Closan(20, status);
  EXPECT_EQ(fixture::read_bytes(project / "TEXT"), "erste Zeile\r\nzweite Zeile\r\n");

  // Unformatted direct with a record length of 8 bytes: record 2 at byte 8.
  Openan(21, status, 3, "BIN", 3, 2, 1, 8, 2, 10);
  ASSERT_EQ(status, 0);
  // Two 4-byte integers fill one record. Record 1 is never written, yet the file must be 2 * 8 =
  // 16 bytes long.
  platform::records().write_direct(21, 2, {std::int32_t{7}, std::int32_t{-1}});
  framework::Closan(21, status);
  const std::string bytes = fixture::read_bytes(project / "BIN");
  ASSERT_EQ(bytes.size(), 16u);
  // The length 8 is given because the literal contains zero bytes and would otherwise end after
  // the first one.
  EXPECT_EQ(bytes.substr(8), std::string("\x07\x00\x00\x00\xff\xff\xff\xff", 8));
  EXPECT_EQ(status, 0);
}

TEST_F(FileOpen, DeleteTakesTheNameAsPatternInTheEntryDirectory) {
  for (const char* name : {"A1.TMP", "A2.TMP", "A1.DAT"}) fixture::write_bytes(project / name, "x");
  // Matches the pattern but lies one directory above the entry, so it must survive.
  fixture::write_bytes(drive('C') / "QUENDRA" / "A3.TMP", "x");
  // A value that no open in these tests returns, so any write to the status shows.
  int status = 77;
  Openan(20, status, 6, "A*.TMP", 4, 1, 2, 0, 2, 10);
  EXPECT_EQ(status, 77);  // not changed
  EXPECT_FALSE(fs::exists(project / "A1.TMP"));
  EXPECT_FALSE(fs::exists(project / "A2.TMP"));
  EXPECT_TRUE(fs::exists(project / "A1.DAT"));
  EXPECT_TRUE(fs::exists(drive('C') / "QUENDRA" / "A3.TMP"));
  EXPECT_FALSE(platform::records().inquire(20).opened);
}

TEST_F(FileOpen, LastPositionFileRefusedReturns6414) {
  fs::create_directories(project / "LPOSN");  // exists, but cannot be opened as a file
  int status = 0;
  Openan(20, status, 5, "LPOSN", 3, 1, 2, 0, 2, 10);
  EXPECT_EQ(status, framework::last_position_refused);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(commands.empty());

  // Any other name refused the same way ends the program.
  fs::create_directories(project / "STEUERN");
  // The status goes in still holding the code from the first call; the program must stop all the
  // same.
  EXPECT_EQ(expect_stop([&] { Openan(20, status, 7, "STEUERN", 3, 1, 2, 0, 2, 10); }), 1);
  EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
}

TEST_F(FileOpen, FullNameIsCutAtSeventyCharacters) {
  const std::string entry = "C:\\" + std::string(56, 'P') + "\\";  // 60 characters
  set_entry(3, entry);
  // 60 + 14 = 74 characters: cut at 70.
  EXPECT_EQ(framework::full_file_name(3, 14, "dat0012.001   "), entry + "dat0012.00");
  // 56 + 14 = 70 characters: whole.
  set_entry(4, entry.substr(0, 56));
  // Cutting the entry to 56 characters also drops its backslash, and none is put in before the
  // name.
  EXPECT_EQ(framework::full_file_name(4, 14, "dat0012.001   "), entry.substr(0, 56) + "dat0012.001   ");
  // Only the first name-length characters of the name count; index 0 takes the name alone.
  EXPECT_EQ(framework::full_file_name(0, 5, "RECHNEN"), "RECHN");
}

TEST_F(FileOpen, PofnzCodesOfNumberedFiles) {
  struct Case {
    const char* what;
    int manager_state;
    int n;
    int counter;  // batch counter or the position's own counter
    const char* name;
    int counter_after;
  };
  // With n = 0 the counter rises by one and the extension is 100 plus the result: 5 becomes 6 and
  // gives .106, 898 becomes 899 and gives .999. A batch counter of 0 or 1000 comes out as 2, an
  // own counter of 0 as 1. With n above 0 the extension is 100 + n; the counter becomes 100 + n if
  // n exceeds it (3 over 0 gives 103) and otherwise stays (40).
  const Case cases[] = {
      {"batch, counter 0 is reset", 5, 0, 0, "dat0012.102", 2},
      {"batch, counter 1000 is reset", 5, 0, 1000, "dat0012.102", 2},
      {"batch, counter 5", 5, 0, 5, "dat0012.106", 6},
      {"batch, n = 3 above the counter", 5, 3, 0, "dat0012.103", 103},
      {"batch, n = 3 below the counter", 5, 3, 40, "dat0012.103", 40},
      {"own counter 0", 1, 0, 0, "dat0012.101", 1},
      {"own counter 1000 is not reset", 1, 0, 898, "dat0012.999", 899},
      {"own counter, n = 4", 1, 4, 2, "dat0012.104", 104},
  };
  compos.position_number = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    commal.manager_state = c.manager_state;
    // State 5 selects the batch counter, the other state used here the position's own. The one not
    // in use is set to 0.
    commal.batch_file_counter = c.manager_state == 5 ? c.counter : 0;
    compos.file_counter = static_cast<std::int16_t>(c.manager_state == 5 ? 0 : c.counter);
    platform::Text<14> name;
    platform::Text<80> path;
    // Starts at 9 so that the 0 expected below must have been written by Pofnz.
    int unit = 0, status = 9, length = 0;
    framework::Pofnz(c.n, name, 0, unit, status, path, length);
    EXPECT_EQ(name.str(), std::string(c.name) + "   ");
    EXPECT_EQ(unit, 11);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c.manager_state == 5 ? commal.batch_file_counter : compos.file_counter, c.counter_after);
    EXPECT_EQ(path.trimmed(), std::string("C:\\QUENDRA\\W1\\D1\\") + c.name);
    // 17 characters of directory and 11 of name, without the three blanks that fill the name to
    // 14.
    EXPECT_EQ(length, 17 + 11);
  }
  // These commons outlast the loop, so the state and the own counter go back to 0; the last row
  // has already zeroed the batch counter.
  commal.manager_state = 0;
  compos.file_counter = 0;
}

TEST_F(FileOpen, PofnzOpensTheFileInTheProjectDirectory) {
  commal.manager_state = 1;
  compos.position_number = 7;
  compos.file_counter = 0;
  platform::Text<14> name;
  platform::Text<80> path;
  int unit = 0, status = 0, length = 0;
  // The third argument is 1 here, and the file is opened as well as named. Position 7 and own
  // counter 0 give dat0007.101.
  framework::Pofnz(0, name, 1, unit, status, path, length);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(platform::records().inquire(11).opened);
  EXPECT_TRUE(fs::exists(project / "dat0007.101"));
  framework::Closan(unit, status);
  commal.manager_state = 0;
  compos.file_counter = 0;
}

}  // namespace

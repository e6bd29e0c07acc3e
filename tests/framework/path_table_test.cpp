// Path table and project location: the path-table file "rechnen" byte for
// byte, the project search over the drives, "nampr.txt", the name files and
// project numbers, the names of position files, the project dialogs.

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"

#include <gtest/gtest.h>

#include "incl/allgpf.h"
#include "incl/qwmeta.h"
#include "platform/system/codepage.h"
#include "start_fixture.h"

namespace {

using fixture::Stopped;
namespace fs = std::filesystem;

// Checks how the current project is found and kept, by preparing folders and files, calling the
// framework and comparing what it leaves behind. Tests that load the table write "rechnen" and the
// project folders first, since the loaders work from the disk. Results are then read from the
// global table allgpf, the raw bytes of "rechnen", "nampr.txt", and the message boxes that the
// fixture's host records. The dialog functions and Wrnampr share a further state, the global
// qwmeta.project. A program stop arrives as the exception Stopped, so a test can go on and look at
// the message.
class PathTable : public fixture::Installation {
 protected:
  // The project record is global and outlives a test, so it is cleared each time; otherwise a
  // project made current by one test would still be current in the next.
  void SetUp() override {
    Installation::SetUp();
    qwmeta.project = ProjectDialogRecord{};
  }
  // Takes the path table's own numbering from 1 and cuts the text to its stored length, so a wrong
  // entry in allgpf.lengths fails a comparison just as a wrong text does.
  std::string entry(int k) const {
    return std::string(allgpf.entries[static_cast<std::size_t>(k - 1)].view().substr(
        0, static_cast<std::size_t>(allgpf.lengths[static_cast<std::size_t>(k - 1)])));
  }
  // The status is dropped on purpose: these tests judge the load by the table, the files and the
  // stop.
  void run_pfadx() {
    int status = 0;
    framework::Pfadx(1, status, 7, "RECHNEN");
  }
};

TEST_F(PathTable, ProjectDirectoriesNameFilesAndNumbers) {
  struct Case {
    char drive;
    int n;
    const char* directory;
    const char* name_file;
  };
  const Case cases[] = {
      {'C', 7, "C:\\QUENDRA\\W7\\D1\\", "C:\\QUENDRA\\W7\\$.NAM"},
      {'D', 42, "D:\\QUENDRA\\W42\\D1\\", "D:\\QUENDRA\\W42\\$.NAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(framework::project_directory(c.drive, c.n), c.directory);
    EXPECT_EQ(framework::name_file_of(c.directory), c.name_file);
    EXPECT_EQ(framework::project_number_of(c.directory), c.n);
  }
  // The number is written without leading zeros, so the length varies: 17 characters for W7, 18
  // for W42. Stored lengths have to follow it.
  EXPECT_EQ(framework::project_directory('C', 7).size(), 17u);
  EXPECT_EQ(framework::project_directory('C', 42).size(), 18u);
}

TEST_F(PathTable, PositionFileNames) {
  struct Case {
    int position;
    int code;
    const char* name;
  };
  // The position is filled with zeros to four digits and the code to three; the 11 characters are
  // then padded with blanks to 14. Position 12 with code 1 gives "dat0012.001" and three blanks.
  const Case cases[] = {{12, 1, "dat0012.001   "}, {123, 17, "dat0123.017   "}, {1, 0, "dat0001.000   "}};
  for (const Case& c : cases) {
    platform::Text<14> name;
    framework::Posnsr(c.position, c.code, name);
    EXPECT_EQ(name.str(), c.name);
  }
}

TEST_F(PathTable, CurrentProjectPresentLoadsTheTableAndChangesNothing) {
  make_project('C', 1, "Erstes Projekt");
  // Entry 2 names an existing project, so no search is needed. Entry 6 holds a wrong path on
  // purpose, to show that the file's value for it is ignored.
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W1\\D1\\", "C:\\QUENDRA\\DREI\\", "C:\\QUENDRA\\P1W\\", "",
                   "C:\\FALSCH\\", "", "C:\\QUENDRA\\P1W\\", "", "C:\\ZEHN\\"});
  const std::string before = fixture::read_bytes(program_dir / "rechnen");
  run_pfadx();
  EXPECT_EQ(entry(1), "C:\\QUENDRA\\P1W\\");
  EXPECT_EQ(entry(2), "C:\\QUENDRA\\W1\\D1\\");
  EXPECT_EQ(entry(3), "C:\\QUENDRA\\DREI\\");
  EXPECT_EQ(entry(6), "\\quendra\\p1w\\");  // set at start, not read
  EXPECT_EQ(allgpf.lengths[5], 13);
  EXPECT_EQ(entry(10), "C:\\ZEHN\\");
  // With the project present the load only reads: "rechnen" keeps its bytes, no "nampr.txt"
  // appears and unit 1 is closed again.
  EXPECT_EQ(fixture::read_bytes(program_dir / "rechnen"), before);
  EXPECT_FALSE(fs::exists(program_dir / "nampr.txt"));
  EXPECT_FALSE(platform::records().inquire(1).opened);
}

TEST_F(PathTable, SearchFindsTheFirstProjectOnTheDriveOfEntry2) {
  // W1 and W3 on C, W2 on D; entry 2 names a removed project on D.
  set_drive('D');
  make_project('C', 1, "Eins");
  make_project('C', 3, "Drei");
  make_project('D', 2, "Zwei");
  write_path_file({"C:\\QUENDRA\\P1W\\", "D:\\QUENDRA\\W5\\D1\\"});
  fixture::write_bytes(program_dir / "nampr.txt", "D:\\QUENDRA\\W5\\D1\\\r\nZEILE2\r\nDritte Zeile\r\n");
  run_pfadx();
  // W2 wins although W1 on C has the lower number, because the drive named in entry 2 is searched
  // first.
  EXPECT_EQ(entry(2), "D:\\QUENDRA\\W2\\D1\\");
  EXPECT_EQ(allgpf.lengths[1], 17);
  // Record 6 at byte 260: the length, then the directory in 50 characters.
  const std::string bytes = fixture::read_bytes(program_dir / "rechnen");
  // The file is 14 records of 52 bytes. Entry 2 lies in record 6, so it starts at 5 * 52 = 260.
  ASSERT_EQ(bytes.size(), 14u * 52u);
  // The length is a two-byte number, low byte first: 17 is 11 00 in hex. The explicit count 2 is
  // needed because a plain literal would end at the zero byte.
  EXPECT_EQ(bytes.substr(260, 52), std::string("\x11\x00", 2) + fixture::padded("D:\\QUENDRA\\W2\\D1\\", 50));
  // Only the first line is replaced; the other two pass through unchanged.
  EXPECT_EQ(fixture::read_bytes(program_dir / "nampr.txt"), "D:\\QUENDRA\\W2\\D1\\\r\nZEILE2\r\nDritte Zeile\r\n");
}

TEST_F(PathTable, SearchGoesOverThePresentDrivesInOrder) {
  // Entry 2 on drive E, which holds nothing; W3 on D, W1 on F: D comes first.
  set_drive('D');
  set_drive('E');
  set_drive('F');
  make_project('F', 1, "Eins auf F");
  make_project('D', 3, "Drei auf D");
  write_path_file({"C:\\QUENDRA\\P1W\\", "E:\\QUENDRA\\W9\\D1\\"});
  run_pfadx();
  EXPECT_EQ(entry(2), "D:\\QUENDRA\\W3\\D1\\");
  // nampr.txt missing: written with the directory and two blank lines.
  EXPECT_EQ(fixture::read_bytes(program_dir / "nampr.txt"), "D:\\QUENDRA\\W3\\D1\\\r\n\r\n\r\n");
}

// W81 exists on the disk and is still passed over, so the search ends as if there were no project:
// one message, then a stop with exit code 0.
TEST_F(PathTable, ProjectNumbersAbove80AreNeverFound) {
  make_project('C', 81, "Einundachtzig");
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W5\\D1\\"});
  try {
    run_pfadx();
    FAIL() << "no stop";
  } catch (const Stopped& stopped) {
    EXPECT_EQ(stopped.exit_code, 0);
  }
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Kein Projekt vorhanden - Programmstop");
  EXPECT_EQ(host.boxes[0].title, "Bemerkung");
  EXPECT_EQ(host.boxes[0].icon, services::MessageIcon::error);
}

// Pfadww looks for the fixed folder WW instead of numbered ones. Entry 2 asks for C but the
// project lies on D, and entry 6 takes over the drive found.
TEST_F(PathTable, OlderSingleProjectLayout) {
  set_drive('D');
  fixture::write_bytes(drive('D') / "QUENDRA" / "WW" / "D1" / "PLAN.DAT", "x");
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\WW\\D1\\"});
  int status = 0;
  framework::Pfadww(1, status, 7, "RECHNEN");
  EXPECT_EQ(entry(2), "D:\\QUENDRA\\WW\\D1\\");
  EXPECT_EQ(entry(6), "D:\\QUENDRA\\p2w\\");
  EXPECT_EQ(allgpf.lengths[5], 15);
  EXPECT_EQ(fixture::read_bytes(program_dir / "rechnen").substr(260, 52),
            fixture::directory_record("D:\\QUENDRA\\WW\\D1\\"));
}

// No path file is written here. Unlike the stop for a missing project, this one has exit code 1.
TEST_F(PathTable, MissingPathFileNamesTheFileAndStops) {
  try {
    run_pfadx();
    FAIL() << "no stop";
  } catch (const Stopped& stopped) {
    EXPECT_EQ(stopped.exit_code, 1);
  }
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("RECHNEN"), std::string::npos);
  EXPECT_EQ(commands, std::vector<std::string>{"ENDE "});
}

TEST_F(PathTable, RecordsOfThePathFileByteForByte) {
  write_path_file({});
  int status = 0;
  // Pfadwr counts by entry and also updates the table in memory, while Pfadrsw and Pfadrsl count
  // by record: entry 3 is record 7, read back below.
  framework::Pfadwr(3, 12, platform::Text<80>("C:\\ARBEIT\\X\\"), 1, status, 1, 7, "RECHNEN");
  framework::Pfadrsw(2, 70, platform::Text<80>("K.418"), 1, status, 7, "RECHNEN");
  const std::string bytes = fixture::read_bytes(program_dir / "rechnen");
  // Entry 3 into record 7 (byte 312); record 2 with the length cut to 50.
  EXPECT_EQ(bytes.substr(312, 52), std::string("\x0c\x00", 2) + fixture::padded("C:\\ARBEIT\\X\\", 50));
  EXPECT_EQ(bytes.substr(52, 52), std::string("\x32\x00", 2) + fixture::padded("K.418", 50));
  EXPECT_EQ(entry(3), "C:\\ARBEIT\\X\\");
  int length = 0;
  platform::Text<80> text;
  framework::Pfadrsl(7, length, text, 1, status, 7, "RECHNEN");
  EXPECT_EQ(length, 12);
  EXPECT_EQ(text.trimmed(), "C:\\ARBEIT\\X\\");
}

TEST_F(PathTable, ProgramCodeSlotsOfRecords2And3) {
  std::string record_2;
  // Each slot takes 7 bytes, a two-byte number and a code of 5 characters. Seven slots fill 49
  // bytes and the rest of the 52 is padding, so slot 8 starts afresh in record 3.
  for (int k = 1; k <= 7; ++k) record_2 += fixture::le16(100 + k) + fixture::padded("K.4" + std::to_string(10 + k), 5);
  std::string record_3;
  for (int k = 8; k <= 14; ++k) record_3 += fixture::le16(100 + k) + fixture::padded("K.3" + std::to_string(10 + k), 5);
  std::string bytes = fixture::padded(fixture::le16(1), 52) + fixture::padded(record_2, 52) +
                      fixture::padded(record_3, 52) + std::string(52 * 11, ' ');
  fixture::write_bytes(program_dir / "rechnen", bytes);
  int status = 0;
  framework::Pfadcdl(1, status, 7, "RECHNEN");
  int number = 0;
  platform::Text<5> code;
  framework::Pfadcod(1, number, code);
  EXPECT_EQ(number, 101);
  EXPECT_EQ(code.str(), "K.411");
  // Slot 14 is the last one of record 3: number 100 + 14, code "K.3" followed by 10 + 14.
  framework::Pfadcod(14, number, code);
  EXPECT_EQ(number, 114);
  EXPECT_EQ(code.str(), "K.324");
}

TEST_F(PathTable, NameFilesAndTheCurrentProject) {
  // "$.NAM" holds OEM text; the first 37 characters count.
  make_project('C', 4, platform::utf8_to_oem("Bürohaus Süd, Erweiterung um zwei Geschosse"));
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W4\\D1\\"});
  platform::Text<2> drive;
  platform::Text<39> name;
  int number = 0;
  ASSERT_EQ(framework::Rdrechn(drive, name, number), 1);
  EXPECT_EQ(drive.str(), "C:");
  EXPECT_EQ(number, 4);
  // In OEM text an umlaut is one byte, so cutting at 37 bytes cuts at 37 characters; the
  // conversion to UTF-8 has to come after the cut.
  EXPECT_EQ(platform::oem_to_utf8(name.view().substr(0, 37)), "Bürohaus Süd, Erweiterung um zwei Ges");
  EXPECT_EQ(name[38], '\0');
  std::string window_name;
  ASSERT_EQ(framework::Rdnamn('C', 4, window_name), 1);
  EXPECT_EQ(window_name, "Bürohaus Süd, Erweiterung um zwei Ges");
  // W5 does not exist; both readers report that with 0 rather than stopping.
  EXPECT_EQ(framework::Rdnamn('C', 5, window_name), 0);
  EXPECT_EQ(framework::Rdnamf("C:\\QUENDRA\\W5\\D1\\", drive, name, number), 0);
}

TEST_F(PathTable, WrnamprMakesAProjectCurrent) {
  make_project('C', 1, "Eins");
  make_project('C', 12, "Zwoelf");
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W1\\D1\\"});
  fixture::write_bytes(program_dir / "nampr.txt",
                       "C:\\QUENDRA\\W1\\D1\\\r\nBENUTZER12345\r\n" + std::string(45, 'x') + "\r\n");
  // One call has to bring three places into step: record 6 of "rechnen", the first line of
  // "nampr.txt" and the project record in memory.
  ASSERT_EQ(framework::Wrnampr('C', "", 12), 1);
  const std::string bytes = fixture::read_bytes(program_dir / "rechnen");
  EXPECT_EQ(bytes.substr(260, 52), std::string("\x12\x00", 2) + fixture::padded("C:\\QUENDRA\\W12\\D1\\", 50));
  // Line 2 up to 9 characters, line 3 up to 39.
  EXPECT_EQ(fixture::read_bytes(program_dir / "nampr.txt"),
            "C:\\QUENDRA\\W12\\D1\\\r\nBENUTZER1\r\n" + std::string(39, 'x') + "\r\n");
  EXPECT_EQ(qwmeta.project.current_directory, "C:\\QUENDRA\\W12\\D1\\");
}

TEST_F(PathTable, ProjectSelectionListsDrivesAndProjects) {
  set_drive('D');
  set_drive('E');  // present, but no project
  make_project('C', 1, "Eins");
  make_project('C', 3, "Drei");
  make_project('C', 81, "Nie");
  make_project('D', 2, "Zwei");
  write_path_file({"C:\\QUENDRA\\P1W\\", "C:\\QUENDRA\\W3\\D1\\"});
  // The dialog functions take the current project from this record, so it is filled by hand to
  // match entry 2.
  qwmeta.project.current_directory = "C:\\QUENDRA\\W3\\D1\\";
  qwmeta.project.current_drive = platform::Text<2>("C:");
  qwmeta.project.current_number = 3;
  qwmeta.project.change_lock = 0;

  const framework::DriveList drives = framework::project_dialog_drives();
  // E is left out because it holds no project. The current values are positions counted from 0, so
  // W3, second in the list for C, gives 1, not 3.
  EXPECT_EQ(drives.items, (std::vector<std::string>{"[-C-]", "[-D-]"}));
  EXPECT_EQ(drives.current, 0);
  const framework::ProjectList projects = framework::project_dialog_projects('C');
  EXPECT_EQ(projects.names, (std::vector<std::string>{"Eins", "Drei"}));
  EXPECT_EQ(projects.numbers, (std::vector<int>{1, 3}));
  EXPECT_EQ(projects.current, 1);

  const framework::ProjectInfo info = framework::project_info_on_open();
  EXPECT_TRUE(info.found);
  EXPECT_EQ(info.drive, "C:");
  EXPECT_EQ(info.name, "Drei");
  EXPECT_TRUE(info.change_enabled);

  // Choosing the current project changes nothing.
  framework::project_dialog_ok("[-C-]", 1, projects);
  EXPECT_FALSE(framework::Project_change());
  // Choosing W2 on D makes it current.
  const framework::ProjectList on_d = framework::project_dialog_projects('D');
  // The dialog passes a list position, which is turned into a project number through the list:
  // position 0 on D is W2. OK only notes the choice; Project_change carries it out and tells
  // whether anything changed.
  framework::project_dialog_ok("[-D-]", 0, on_d);
  EXPECT_EQ(qwmeta.project.chosen_drive.str(), "D:");
  EXPECT_EQ(qwmeta.project.chosen_number, 2);
  EXPECT_TRUE(framework::Project_change());
  EXPECT_EQ(qwmeta.project.current_directory, "D:\\QUENDRA\\W2\\D1\\");
  // Locked: no change.
  qwmeta.project.change_lock = 1;
  // Position 0 on C is W1, which differs from the current W2 on D, so only the lock can be what
  // prevents the change.
  framework::project_dialog_ok("[-C-]", 0, projects);
  EXPECT_FALSE(framework::Project_change());
}

}  // namespace

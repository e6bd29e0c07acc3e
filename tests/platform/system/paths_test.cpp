// The programs' file names on this machine: drive roots, case-insensitive
// components, names that climb with "..", and names from damaged or planted
// data that must not lead out of the folders standing for the drives.
#include "platform/system/paths.h"

#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs a test in a folder as its current directory, every drive without a
// folder unless the test gives it one.
class HostPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    clear_drives();
  }
  void TearDown() override {
    fs::current_path(previous_);
    clear_drives();
  }
  static void clear_drives() {
    for (char d = 'A'; d <= 'Z'; ++d) {
      platform::set_drive_root(d, {});
      ::unsetenv((std::string("QUENDRA_DRIVE_") + d).c_str());
    }
  }
  // True when the path lies in or below one of the folders.
  static bool inside(const fs::path& path, const std::vector<fs::path>& folders) {
    const fs::path p = fs::absolute(path).lexically_normal();
    for (const fs::path& folder : folders) {
      const fs::path below = p.lexically_relative(fs::absolute(folder).lexically_normal());
      if (!below.empty() && *below.begin() != "..") return true;
    }
    return false;
  }
  TestFolder dir;
  fs::path previous_;
};

TEST_F(HostPathTest, NamesOfTheProgramsOnTheirDrive) {
  std::filesystem::create_directories(dir.path / "Quendra" / "W1");
  dir.write("Quendra/W1/Arb1", "x");
  platform::set_drive_root('Q', dir.path);
  struct Case {
    const char* name;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"Q:\\QUENDRA\\W1\\ARB1", dir.path / "Quendra" / "W1" / "Arb1"},          // existing spelling found
      {"q:\\quendra\\w1\\arb1   ", dir.path / "Quendra" / "W1" / "Arb1"},       // trailing blanks
      {"Q:\\QUENDRA\\W1\\NEU", dir.path / "Quendra" / "W1" / "NEU"},            // new file keeps its spelling
      {"Q:\\QUENDRA\\W2\\..\\W1\\ARB1", dir.path / "Quendra" / "W1" / "Arb1"},  // through a sibling folder
      {"Q:/Quendra\\W1//arb1", dir.path / "Quendra" / "W1" / "Arb1"},           // mixed separators
      // As on the drive itself, ".." at the top of a drive stays at its top:
      // no name of the programs leads out of the folder that stands for it.
      {"Q:\\..\\..\\QUENDRA\\W1\\ARB1", dir.path / "Quendra" / "W1" / "Arb1"},
      {"Q:\\QUENDRA\\..\\..\\..\\etc\\passwd", dir.path / "etc" / "passwd"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::host_path(c.name).lexically_normal(), c.expected.lexically_normal()) << c.name;

  // A rooted name without a drive lies on the current drive C, with "\" or "/".
  platform::set_drive_root('C', dir.path);
  EXPECT_EQ(platform::host_path("\\quendra\\w1\\arb1"), dir.path / "Quendra" / "W1" / "Arb1");
  EXPECT_EQ(platform::host_path("/quendra/w1/arb1"), dir.path / "Quendra" / "W1" / "Arb1");
  EXPECT_EQ(platform::host_path("/etc/passwd").lexically_normal(), (dir.path / "etc" / "passwd").lexically_normal());

  // A relative name climbs above the current directory up to the top of its
  // drive, and keeps its relative form.
  fs::current_path(dir.path / "Quendra" / "W1");
  EXPECT_EQ(platform::host_path("..\\HOQF.MSK"), fs::path("../HOQF.MSK"));
  EXPECT_EQ(platform::host_path("arb1"), fs::path("Arb1"));
  EXPECT_EQ(fs::absolute(platform::host_path("..\\..\\..\\..\\etc\\passwd")).lexically_normal(),
            (dir.path / "etc" / "passwd").lexically_normal());
}

// Folders and files found by another spelling are found again after they
// changed between two lookups of one process: renamed to another spelling,
// joined by one of the exact spelling, removed, a folder replaced by a file.
TEST_F(HostPathTest, EntriesFollowTheirChangesBetweenLookups) {
  platform::set_drive_root('Q', dir.path);
  fs::create_directories(dir.path / "Quendra" / "P1W");
  dir.write("Quendra/P1W/bconf", "1");
  const std::string name = "Q:\\quendra\\p1w\\BCONF";
  ASSERT_EQ(platform::host_path(name), dir.path / "Quendra" / "P1W" / "bconf");

  fs::rename(dir.path / "Quendra" / "P1W" / "bconf", dir.path / "Quendra" / "P1W" / "Bconf");
  EXPECT_EQ(platform::host_path(name), dir.path / "Quendra" / "P1W" / "Bconf");
  dir.write("Quendra/P1W/BCONF", "2");
  EXPECT_EQ(platform::host_path(name), dir.path / "Quendra" / "P1W" / "BCONF");
  fs::remove(dir.path / "Quendra" / "P1W" / "BCONF");
  fs::remove(dir.path / "Quendra" / "P1W" / "Bconf");
  EXPECT_EQ(platform::host_path(name), dir.path / "Quendra" / "P1W" / "BCONF") << "a new file keeps its spelling";

  fs::rename(dir.path / "Quendra", dir.path / "QuEnDrA");
  EXPECT_EQ(platform::host_path(name), dir.path / "QuEnDrA" / "P1W" / "BCONF");
  fs::create_directories(dir.path / "quendra" / "p1w");
  EXPECT_EQ(platform::host_path(name), dir.path / "quendra" / "p1w" / "BCONF");
  fs::remove_all(dir.path / "quendra");

  // The folder gone and a file of its name in its place: the name leads to
  // that entry as it now stands, not into the old folder.
  fs::remove_all(dir.path / "QuEnDrA");
  dir.write("QUENDRA", "kein Ordner");
  EXPECT_EQ(platform::host_path(name), dir.path / "QUENDRA" / "p1w" / "BCONF");
}

// Names as a damaged or planted file may hold them (path-table entries,
// project lines, references): through every drive letter, climbing with
// "..", with mixed separators, as absolute paths of this machine, with NULs
// and overlong. Each gives a path in a drive folder or no path at all.
TEST_F(HostPathTest, NoNameLeadsOutOfTheDriveFolders) {
  const fs::path q = dir.path / "q";
  const fs::path r = dir.path / "r";
  fs::create_directories(q / "QUENDRA" / "W1");
  fs::create_directories(r);
  fs::create_directories(dir.path / "outside");
  platform::set_drive_root('Q', q);
  ::setenv("QUENDRA_DRIVE_R", r.c_str(), 1);
  const std::vector<fs::path> drives = {q, r};
  const std::string outside = (dir.path / "outside" / "f").string();

  std::vector<std::string> names;
  for (char d = 'A'; d <= 'Z'; ++d) {
    for (char letter : {d, static_cast<char>(d - 'A' + 'a')}) {
      const std::string drive = std::string(1, letter) + ":";
      for (const char* rest : {"\\etc\\passwd", "..\\..\\etc\\passwd", "/../../../etc/passwd", "\\QUENDRA\\..\\..\\x",
                               "", "\\", "\\..", "\\QUENDRA\\W1\\..\\..\\..\\..\\..\\tmp\\x", "\\/\\/..//\\..\\x"})
        names.push_back(drive + rest);
      names.push_back(drive + "\\.." + outside);
      names.push_back(drive + outside);
    }
  }
  for (const char* name :
       {"/etc/passwd", "\\etc\\passwd", "//etc/passwd", "\\\\server\\share\\x", "/../../etc/passwd", "\\..\\..\\x"})
    names.push_back(name);
  names.push_back(outside);
  names.push_back(std::string("Q:\\QUENDRA\0/../../../../../etc/passwd", 38));
  names.push_back(std::string("\0/etc/passwd", 12));
  names.push_back(std::string("Q:\\x\0\0\0", 7));
  names.push_back("Q:\\" + std::string(5000, 'a'));
  names.push_back("Q:\\" + std::string(300, 'a') + "\\x");
  std::string climb = "Q:";
  while (climb.size() < 4000) climb += "\\..";
  names.push_back(climb + "\\etc\\passwd");

  auto check = [&](const std::string& where) {
    for (const std::string& name : names) {
      const fs::path path = platform::host_path(name);
      if (path.empty()) continue;  // names no file
      EXPECT_TRUE(inside(path, drives)) << where << ": " << name << " -> " << path;
    }
  };
  // The programs' current directory lies on a drive; the rooted names find
  // no drive C.
  fs::current_path(q / "QUENDRA" / "W1");
  check("in Q:\\QUENDRA\\W1");
  // With a drive C the rooted names lie on it.
  platform::set_drive_root('C', q);
  check("with drive C");
  platform::set_drive_root('C', {});
  // A current directory on no drive: relative names stay below it.
  fs::current_path(dir.path / "outside");
  for (const std::string& name : names) {
    const fs::path path = platform::host_path(name);
    if (path.empty()) continue;
    EXPECT_TRUE(inside(path, {q, r, dir.path / "outside"})) << "outside: " << name << " -> " << path;
  }

  // Drives without a folder and overlong names give no path.
  for (const char* name : {"D:\\etc\\passwd", "z:", "/etc/passwd", "\\x"})
    EXPECT_TRUE(platform::host_path(name).empty()) << name;
  EXPECT_TRUE(platform::host_path("Q:\\" + std::string(5000, 'a')).empty());
  EXPECT_TRUE(platform::host_path("Q:\\" + std::string(300, 'a')).empty());
  EXPECT_FALSE(platform::has_drive_root('D'));
  EXPECT_TRUE(platform::has_drive_root('R'));
}

}  // namespace

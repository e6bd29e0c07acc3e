// The programs' file names on this machine: drive roots, case-insensitive
// components, and names that climb with "..".
#include "platform/system/paths.h"

#include "tests/test_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(HostPath, NamesOfTheProgramsOnTheirDrive) {
  TestFolder dir;
  std::filesystem::create_directories(dir.path / "Quendra" / "W1");
  dir.write("Quendra/W1/Arb1", "x");
  platform::set_drive_root('Q', dir.path);
  struct Case {
    const char* name;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"Q:\\QUENDRA\\W1\\ARB1", dir.path / "Quendra" / "W1" / "Arb1"},         // existing spelling found
      {"q:\\quendra\\w1\\arb1   ", dir.path / "Quendra" / "W1" / "Arb1"},      // trailing blanks
      {"Q:\\QUENDRA\\W1\\NEU", dir.path / "Quendra" / "W1" / "NEU"},           // new file keeps its spelling
      {"Q:\\QUENDRA\\W2\\..\\W1\\ARB1", dir.path / "Quendra" / "W1" / "Arb1"}, // through a sibling folder
      // As on the drive itself, ".." at the top of a drive stays at its top:
      // no name of the programs leads out of the folder that stands for it.
      {"Q:\\..\\..\\QUENDRA\\W1\\ARB1", dir.path / "Quendra" / "W1" / "Arb1"},
      {"Q:\\QUENDRA\\..\\..\\..\\etc\\passwd", dir.path / "etc" / "passwd"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::host_path(c.name).lexically_normal(), c.expected.lexically_normal()) << c.name;
  // A relative name may climb above the current directory.
  EXPECT_EQ(platform::host_path("..\\HOQF.MSK"), std::filesystem::path("../HOQF.MSK"));
  platform::set_drive_root('Q', {});
}

}  // namespace

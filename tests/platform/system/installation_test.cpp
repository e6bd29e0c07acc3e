/*
 * Writes a settings file into a temporary folder, loads it from there and checks which drive
 * letters then resolve to a folder.
 */
#include "platform/system/installation.h"

#include "platform/system/paths.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(Installation, DriveRootsFromTheSettingsFileOfTheProgramDirectory) {
  TestFolder dir;
  std::filesystem::create_directories(dir.path / "laufwerk-q" / "QUENDRA");
  std::filesystem::create_directories(dir.path / "r-root");
  // Q is relative to the folder passed to the load, r is absolute and in lower case; both count
  // towards the 2 expected below, while S under the other heading does not.
  dir.write("quendra-host.ini", "; Laufwerke dieser Installation\r\n[Laufwerke]\r\nQ=laufwerk-q\r\nr=" +
                                    (dir.path / "r-root").string() + "\r\n[Sonstiges]\r\nS=/nicht/hier\r\n");
  EXPECT_EQ(platform::load_installation_settings(dir.path), 2);
  EXPECT_EQ(platform::host_path("Q:\\quendra\\W1"), dir.path / "laufwerk-q" / "QUENDRA" / "W1");
  EXPECT_EQ(platform::host_path("R:\\x"), dir.path / "r-root" / "x");
  EXPECT_FALSE(platform::has_drive_root('S'));
}

TEST(Installation, NoSettingsFileSetsNothing) {
  TestFolder dir;
  EXPECT_EQ(platform::load_installation_settings(dir.path), 0);
}

}  // namespace

/*
 * Checks how a source reference is resolved to a position file and how names are looked up for it.
 * Project builds a small project on a mapped drive X, and the tests pass Windows paths into it. On
 * success the functions return the length of the text they deliver, on failure a load status, so
 * the expected numbers are string lengths. Names are stored in OEM 850 but are given and returned
 * in the Windows character set.
 */
#include "services/loadtransfer/position_names.h"

#include "platform/system/paths.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace services;

// A PLANN record: position name in columns 346-361, program code 362-366,
// text 1 in 246-295.
std::string plan_record(const std::string& name, const std::string& code, const std::string& text1) {
  // The columns count from 1 and the offsets from 0, so column 346 is offset 345. Each replace
  // swaps equal lengths, which keeps the record at 400 characters; a longer or shorter one would
  // shift the records after it.
  std::string r(400, ' ');
  r.replace(245, text1.size(), text1);
  r.replace(345, name.size(), name);
  r.replace(361, code.size(), code);
  return r;
}

// Drive X with the product folder QUENDRA and project 7: positions 3
// ("Tr" a-umlaut "ger 3" in OEM 850) and 22 on plan 2.
struct Project {
  TestFolder root;
  Project() {
    std::filesystem::create_directories(root.path / "QUENDRA" / "W7" / "D1");
    // The first line is the project name; the second must not appear in it. 0x81 is u-umlaut in
    // OEM 850 and comes back as 0xFC.
    root.write("QUENDRA/W7/$.NAM", "B\x81rohaus Nord\r\nzweite Zeile\r\n");
    std::string plann;
    // The position number is the place in the list, so record n starts at offset (n - 1) * 400.
    // Free positions are blank records that keep the later ones in place.
    for (int n = 1; n <= 25; ++n) {
      if (n == 3) plann += plan_record("Tr\x84ger 3", "K.418", "Unterzug Achse B");
      else if (n == 22) plann += plan_record("Stuetze 22", "K.352", "");
      else plann += std::string(400, ' ');
    }
    root.write("QUENDRA/W7/D1/PLANN", plann);
    // Must come before the first lookup, since the tests name their files by paths on X.
    platform::set_drive_root('X', root.path);
  }
};

const std::string project_dir = "X:\\QUENDRA\\W7\\D1\\";

TEST(PositionNames, SourceReferenceToThePositionFile) {
  Project project;
  struct Case {
    std::string reference;
    std::string file;
  };
  const Case cases[] = {
      {"dat0003.017", project_dir + "dat0003"},
      {"dat0022", project_dir + "dat0022"},
      {"DAT0022.016", project_dir + "dat0022"},                 // the file name is written anew
      {"Tr\xE4ger 3", project_dir + "dat0003"},                 // by its name, given in the Windows set
      {"tr\xE4GER 3   ", project_dir + "dat0003"},              // case and trailing blanks
      {"..\\D1\\Stuetze 22", project_dir + "..\\D1\\dat0022"},  // through another folder
  };
  for (const Case& c : cases) {
    std::string file;
    // The reference is passed with a trailing NUL, which must not count as part of the name.
    EXPECT_EQ(Get_Position_File(project_dir + c.reference + std::string(1, '\0'), file),
              static_cast<LoadStatus>(c.file.size()))
        << c.reference;
    EXPECT_EQ(file, c.file) << c.reference;
  }
  std::string file;
  EXPECT_EQ(Get_Position_File(project_dir + "Gibt es nicht", file), load_cannot_open);
  EXPECT_EQ(Get_Position_File("X:\\QUENDRA\\W8\\D1\\Tr\xE4ger 3", file), load_cannot_open) << "no plan list";
  // A folder without a reference behind it is a wrong argument, not a failed search.
  EXPECT_EQ(Get_Position_File(project_dir, file), load_out_of_range);
}

TEST(PositionNames, NameNumberCodeAndProjectOfAPositionFile) {
  Project project;
  std::string name, code, text1;
  int number = 0;
  // The result 8 is the length of the converted name, one byte for each character.
  EXPECT_EQ(Get_Position_Name(project_dir + "dat0003.017", name, number, code, text1), 8);
  EXPECT_EQ(name, "Tr\xE4ger 3") << "in the Windows character set";
  EXPECT_EQ(number, 3);
  EXPECT_EQ(code, "K.418");
  EXPECT_EQ(text1, "Unterzug Achse B");
  EXPECT_EQ(Get_Position_Name(project_dir + "Stuetze 22", name, number, code, text1), 10);
  EXPECT_EQ(number, 22);
  EXPECT_EQ(Get_Position_Name(project_dir + "dat0005.017", name, number, code, text1), load_cannot_open)
      << "a free record";
  // The list ends at record 25, so 99 has no record at all.
  EXPECT_EQ(Get_Position_Name(project_dir + "dat0099", name, number, code, text1), load_cannot_open);
  // A bare reference without its folder stands for itself.
  EXPECT_EQ(Get_Position_Name("Tr\xE4ger 3", name, number, code, text1), 8);
  EXPECT_EQ(name, "Tr\xE4ger 3");
  // No plan list was consulted, so there is no number; the 0 also shows that the earlier 22 does
  // not linger.
  EXPECT_EQ(number, 0);

  // The name comes from $.NAM in W7, the folder above the one that holds the position.
  EXPECT_EQ(Get_Project_Name(project_dir + "dat0003", name), 13);
  EXPECT_EQ(name, "B\xFCrohaus Nord");
  EXPECT_EQ(Get_Volume_Name(project_dir + "dat0003", name), 10);
  EXPECT_EQ(name, "X:\\QUENDRA");
  EXPECT_EQ(Get_Gruppe_Name(project_dir + "dat0003", name), 6);
  EXPECT_EQ(name, "Plan 1");
  // The plan follows from the position number, not from the folder: both positions lie in D1.
  EXPECT_EQ(Get_Gruppe_Name(project_dir + "dat0022.017", name), 6);
  EXPECT_EQ(name, "Plan 2");
  EXPECT_EQ(Get_Project_Name("X:\\QUENDRA\\W9\\D1\\dat0003", name), load_cannot_open);
}

}  // namespace

// The profile library and the temporary profile file on small hand-made
// libraries: the family index and its end, the families that are not
// offered, the record layout of "pr_tmp.tmp" byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "incl/prnam.h"
#include "incl/profil.h"
#include "platform/records/records.h"
#include "section/profile_library.h"
#include "tests/test_folder.h"

namespace {

using namespace section;

// One family of a library to be written: its head record carries the name and ten codes, and its
// profiles follow in the records directly behind.
struct FixtureFamily {
  std::string name;
  std::int16_t kind;
  std::vector<std::string> profiles;  // each profile's values: k / 1000 for value k, value 1 = family number
};

// Writes a library: the index entries (head, count) as given, the families
// at their head records.
void write_library(const std::string& path, const std::vector<std::pair<int, int>>& index,
                   const std::vector<std::pair<int, FixtureFamily>>& families) {
  auto& files = platform::records();
  // The gtest ASSERT macros need a function that returns void and leave only this helper when they
  // fail; the calling test runs on. Status New is for a file that does not exist yet, so a library
  // is written once per folder.
  ASSERT_EQ(files.open_host(library_unit, path, platform::Status::New, platform::Form::Unformatted,
                            platform::Access::Direct, library_record_length),
            0);
  platform::OutItems first, second;
  // All 50 entries are written, 32 in record 1 and 18 in record 2. 32 pairs of two-byte numbers
  // take 128 bytes, as much as a profile record with its 16 characters and 28 floats. Entries
  // beyond the given index become 0/0, and a head of 0 ends the scan.
  for (int i = 0; i < 50; ++i) {
    const std::int16_t head = i < static_cast<int>(index.size()) ? static_cast<std::int16_t>(index[i].first) : 0;
    const std::int16_t count = i < static_cast<int>(index.size()) ? static_cast<std::int16_t>(index[i].second) : 0;
    (i < 32 ? first : second).emplace_back(head);
    (i < 32 ? first : second).emplace_back(count);
  }
  ASSERT_EQ(files.write_direct(library_unit, 1, first), 0);
  ASSERT_EQ(files.write_direct(library_unit, 2, second), 0);
  int number = 0;
  for (const auto& [head, family] : families) {
    // Counts the families in the order of the list, not by record or by what is offered: Z is
    // third, so value 1 of its profile is 3.
    ++number;
    const platform::Text<10> family_name(family.name);
    platform::OutItems items{platform::OutItem(family_name)};
    // Code k holds 10 * k, so a code read from the wrong place shows at once; only code 3 carries
    // the kind.
    for (int k = 1; k <= 10; ++k) items.emplace_back(static_cast<std::int16_t>(k == 3 ? family.kind : 10 * k));
    ASSERT_EQ(files.write_direct(library_unit, head, items), 0);
    for (std::size_t j = 0; j < family.profiles.size(); ++j) {
      const platform::Text<16> profile_name(family.profiles[j]);
      platform::OutItems p{platform::OutItem(profile_name)};
      for (int k = 1; k <= 28; ++k) p.emplace_back(k == 1 ? static_cast<float>(number) : k / 1000.0f);
      // Head 3 with two profiles fills records 4 and 5, so the next head can be 6 at the earliest.
      // Nothing here checks for overlap; the caller has to space the heads.
      ASSERT_EQ(files.write_direct(library_unit, head + 1 + static_cast<int>(j), p), 0);
    }
  }
  // Frees the unit, which open_library then connects again to the finished file.
  files.close(library_unit);
}

void open_library(const std::string& path) {
  ASSERT_EQ(platform::records().open_host(library_unit, path, platform::Status::Old, platform::Form::Unformatted,
                                          platform::Access::Direct, library_record_length),
            0);
}

void open_temporary(const std::string& path) {
  ASSERT_EQ(platform::records().open_host(temporary_unit, path, platform::Status::Unknown, platform::Form::Unformatted,
                                          platform::Access::Direct, temporary_record_length),
            0);
}

// Families at records 3 (kind 1, two profiles), 6 (kind 0), 8 (kind 7),
// 10 (kind 8); entry 5 has head record 0, entry 6 points at a kind-2
// family at record 12 that the scan never reaches.
struct LibraryFixture : ::testing::Test {
  TestFolder folder;
  // Built from folder, so it has to be declared after it: members are initialised in the order of
  // declaration.
  std::string library = folder.file("qwerte_n.bib");
  void SetUp() override {
    // The counts of the index are not derived from the families' lists; the two have to be kept in
    // step by hand.
    write_library(library, {{3, 2}, {6, 1}, {8, 1}, {10, 1}, {0, 0}, {12, 1}},
                  {{3, {"IPE", 1, {"IPE 80", "IPE 100"}}},
                   {6, {"PLATTE", 0, {"BL 10"}}},
                   {8, {"Z", 7, {"Z 100"}}},
                   {10, {"ACHT", 8, {"X 1"}}},
                   {12, {"UPN", 2, {"UPN 80"}}}});
    open_library(library);
  }
  // Runs before the folder member is destroyed, and also closes the temporary unit in tests that
  // leave it open.
  void TearDown() override { platform::records().close_all(); }
};

TEST_F(LibraryFixture, IndexEndsAtHeadRecordZeroAndOffersKindsOneToSeven) {
  Pr_lese(library_unit);
  ASSERT_EQ(prnam.count, 2);
  EXPECT_EQ(prnam.head[0], 3);
  EXPECT_EQ(prnam.profiles[0], 2);
  EXPECT_EQ(prnam.name[0].trimmed(), "IPE");
  // Offered families are stored without gaps: Z is the third index entry but takes slot 1, because
  // the kind 0 family before it is dropped.
  EXPECT_EQ(prnam.head[1], 8);
  EXPECT_EQ(prnam.name[1].trimmed(), "Z");
}

TEST_F(LibraryFixture, ProfilesOfFamiliesNotOfferedHaveNoFamily) {
  Pr_lese(library_unit);
  struct Case {
    int record;
    int kind;  // code 3, 0 without a family
    const char* family;
  };
  const Case cases[] = {
      {3, 0, ""},                                // a head record belongs to no family
      {4, 1, "IPE"}, {5, 1, "IPE"}, {7, 0, ""},  // kind 0
      {9, 7, "Z"},   {11, 0, ""},                // kind 8
      {13, 0, ""},                               // behind the end of the index
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Prcodeles(c.record, library_unit, 3), c.kind) << c.record;
    // Filled beforehand, so that an empty result proves the name was blanked and not merely left
    // alone.
    platform::Text<10> name("xxxxxxxxxx");
    Prfamnam(name, c.record, library_unit);
    EXPECT_EQ(name.trimmed(), c.family) << c.record;
  }
  EXPECT_EQ(Prcodeles(4, library_unit, 1), 10);
  EXPECT_EQ(Prcodeles(4, library_unit, 10), 100);
  // A head record has ten codes; number 11 lies outside and gives 0.
  EXPECT_EQ(Prcodeles(4, library_unit, 11), 0);
}

TEST_F(LibraryFixture, NameAndValuesOfARecord) {
  platform::Text<16> name;
  // No Pr_lese comes first here: names and values are fetched by record number alone.
  Prnamles(name, 5, library_unit);
  EXPECT_EQ(name.trimmed(), "IPE 100");
  std::array<float, 28> v{};
  Prwertles(9, library_unit, v);
  EXPECT_EQ(v[0], 3.0f);
  EXPECT_EQ(v[27], 0.028f);
}

// The bytes of a Profilsatz as the record holds them.
std::string profilsatz_bytes_of(const Profilsatz& p) {
  // 10 characters, 10 two-byte codes, 16 characters and 28 four-byte floats: 10 + 20 + 16 + 112 =
  // 158 bytes. Numbers go low byte first, by shifting, so the expected bytes do not depend on the
  // host's byte order.
  std::string bytes(p.family_name.view());
  for (std::int16_t c : p.codes) {
    bytes += static_cast<char>(c & 0xff);
    bytes += static_cast<char>((c >> 8) & 0xff);
  }
  bytes += p.profile_name.view();
  for (float v : p.values) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>((u >> (8 * k)) & 0xff);
  }
  return bytes;
}

TEST_F(LibraryFixture, ZSectionKeepsFlangeTipDistanceInTemporaryFileOnly) {
  Pr_lese(library_unit);
  const std::string library_before = folder.read("qwerte_n.bib");
  open_temporary(folder.file("pr_tmp.tmp"));
  Prtmpbib(9, library_unit, temporary_unit, 4);
  platform::records().close(temporary_unit);
  // value 11 = value 13 - value 15 / 2 = 0.013 - 0.0075
  EXPECT_FLOAT_EQ(profil_com.values[10], 0.013f - 0.015f / 2.0f);
  EXPECT_EQ(profil_com.family_name.trimmed(), "Z");
  EXPECT_EQ(profil_com.profile_name.trimmed(), "Z 100");
  EXPECT_EQ(profil_com.codes[2], 7);
  EXPECT_EQ(profil_com.codes[0], 10);
  const std::string tmp = folder.read("pr_tmp.tmp");
  // Writing record 4 into a new file makes it four records of 256 bytes long; the record itself
  // starts at offset 768.
  ASSERT_EQ(tmp.size(), 4u * 256u);
  EXPECT_EQ(tmp.substr(3 * 256, 158), profilsatz_bytes_of(profil_com));
  EXPECT_EQ(tmp.substr(3 * 256 + 158), std::string(256 - 158, '\0'));
  EXPECT_EQ(folder.read("qwerte_n.bib"), library_before);
  std::array<float, 28> v{};
  Prwertles(9, library_unit, v);
  // The library still gives the plain 0.011, while the buffer and the temporary record hold
  // 0.0055.
  EXPECT_EQ(v[10], 0.011f);
}

TEST_F(LibraryFixture, OtherShapesAreCopiedUnchanged) {
  Pr_lese(library_unit);
  open_temporary(folder.file("pr_tmp.tmp"));
  Prtmpbib(5, library_unit, temporary_unit, 1);
  EXPECT_EQ(profil_com.values[10], 0.011f);
  Profilsatz written = profil_com;
  // Cleared so that the match below can only come from record 1 of the file, which mode 2 reads
  // back.
  profil_com = Profilsatz{};
  Pr_tmp(temporary_unit, 2, 1);
  EXPECT_EQ(profilsatz_bytes_of(profil_com), profilsatz_bytes_of(written));
}

TEST_F(LibraryFixture, ModeThreeReadsAndWritesNothing) {
  Pr_lese(library_unit);
  open_temporary(folder.file("pr_tmp.tmp"));
  Prtmpbib(4, library_unit, temporary_unit, 2);
  const std::string before = folder.read("pr_tmp.tmp");
  const Profilsatz buffer = profil_com;
  // A marker that exposes both directions: a read would put the family number 1 back in its place,
  // a write would change the bytes of record 2. The call for record 5, which does not exist, would
  // lengthen the file if it wrote.
  profil_com.values[0] = 99.0f;
  Pr_tmp(temporary_unit, 3, 2);
  Pr_tmp(temporary_unit, 3, 5);
  platform::records().close(temporary_unit);
  EXPECT_EQ(folder.read("pr_tmp.tmp"), before);
  EXPECT_EQ(profil_com.values[0], 99.0f);
  EXPECT_EQ(profil_com.profile_name, buffer.profile_name);
}

TEST(ProfileLibraryIndex, SecondIndexRecordHoldsEntries33To50) {
  TestFolder folder;
  std::vector<std::pair<int, int>> index;
  std::vector<std::pair<int, FixtureFamily>> families;
  for (int i = 0; i < 34; ++i) {
    // Each family takes two records, its head and one profile: the last one, i = 33, has its head
    // at 69 and its profile at 70.
    const int head = 3 + 2 * i;
    index.push_back({head, 1});
    families.push_back({head, {"F" + std::to_string(i + 1), 1, {"P" + std::to_string(i + 1)}}});
  }
  write_library(folder.file("lib.bib"), index, families);
  open_library(folder.file("lib.bib"));
  Pr_lese(library_unit);
  EXPECT_EQ(prnam.count, 34);
  EXPECT_EQ(prnam.name[32].trimmed(), "F33");
  EXPECT_EQ(prnam.head[33], 3 + 2 * 33);
  platform::Text<10> name;
  Prfamnam(name, 3 + 2 * 33 + 1, library_unit);
  EXPECT_EQ(name.trimmed(), "F34");
  // This test has no fixture to close the units for it, so it does so itself before the folder
  // goes.
  platform::records().close_all();
}

}  // namespace

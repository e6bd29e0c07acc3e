/*
 * Checks the store that carries support reactions from one calculation to another through a file.
 * A data set lives behind a handle: it is allocated, its names, counts and reactions are filled
 * in, LoadSerializeData writes it (0) or reads one into a new handle (1), and LoadFreeData
 * releases it. The tests compare the file with a hand-made byte image, read sets back field by
 * field, and patch good files to show which ones are refused. Handle 0 stands for no data set.
 */
#include "services/loadtransfer/reaction_data.h"

#include "services/loadtransfer/byte_record.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace services;

// One expected reaction; the tests use the same values to fill a set and to check what was read.
struct Published {
  int kind;
  std::string name;
  double value;
};

// What a steel beam of two supports and three load cases publishes; names
// in the Windows character set (0xE4 = a-umlaut), values that test every
// bit: negative zero, the largest and the smallest doubles, a fraction.
const std::vector<std::string> supports = {"Auflager A", "St\xFCtze B 16 Zei"};
const std::vector<std::string> load_cases = {"Eigengewicht", "Schnee", ""};
// Gives the reactions of support s under load case l. Three of the six pairs have none, so empty
// lists are stored between filled ones. The kinds 32767 and -32768 are the limits of the two bytes
// a kind has in the file, and the last name has the full 16 characters.
std::vector<Published> reactions_of(int s, int l) {
  if (s == 0 && l == 0) return {{1, "Av", 12.345}, {2, "Ah", -0.0}, {-3, "M", 1e300}};
  if (s == 1 && l == 1) return {{32767, "Bv max", std::numeric_limits<double>::denorm_min()}};
  if (s == 1 && l == 2) return {{-32768, "", -1.0 / 3.0}, {0, "1234567890123456", 0.1}};
  return {};
}

// Compares the bytes because == takes -0.0 and 0.0 as equal and would miss a lost sign.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Writes the sample set of two supports and three load cases, then releases it. The handle is
// local, so a test has to read the file to see the data again.
LoadStatus publish(const std::string& path) {
  int handle = 0;
  LoadStatus s = LoadAllocData(2, 3, handle);
  if (s != load_done) return s;
  for (int i = 0; i < 2; ++i) LoadSetSupportName(i, supports[static_cast<std::size_t>(i)], handle);
  for (int l = 0; l < 3; ++l) LoadSetLoadName(l, load_cases[static_cast<std::size_t>(l)], handle);
  for (int i = 0; i < 2; ++i)
    for (int l = 0; l < 3; ++l) {
      const auto list = reactions_of(i, l);
      // The count comes before the reactions because it fixes which indices LoadSetReaction
      // accepts; for an empty list it is 0 and the inner loop does nothing.
      LoadSetReactionCount(i, l, static_cast<int>(list.size()), handle);
      for (std::size_t r = 0; r < list.size(); ++r)
        if ((s = LoadSetReaction(i, l, static_cast<int>(r), list[r].kind, list[r].name, list[r].value, handle)) !=
            load_done)
          return s;
    }
  // The path is passed with a trailing NUL, which must not become part of the file name.
  s = LoadSerializeData(0, path + std::string(1, '\0'), handle);
  LoadFreeData(handle);
  return s;
}

// The file of a small data set, byte by byte as the layout table of
// reaction_data.h gives it (the store's format is its own; no other
// description of it exists): one support "Lager Süd" (0xFC = u-umlaut in
// the Windows character set), load cases "G" and "Q", one reaction Az =
// 12.5 under G and two under Q (Az = 7.25 of kind 1, My = -3.0 of kind -2).
// The CRC-32 at the end was computed apart from this code (zlib's crc32 of
// the 77 bytes before it: 0x5E2DA60E).
const std::string small_file = std::string("QLRD", 4) +
                               std::string("\x02\x00" "\x01\x00", 4) +          // layout 2, with values
                               std::string("\x01\x00\x00\x00" "\x02\x00\x00\x00", 8) +  // 1 support, 2 load cases
                               std::string("\x09" "Lager S\xFC" "d", 10) +        // support 0
                               std::string("\x01" "G" "\x01" "Q", 4) +            // load cases 0 and 1
                               std::string("\x01\x00\x00\x00", 4) +             // support 0, G: 1 reaction
                               std::string("\x01\x00" "\x02" "Az", 5) +          //   kind 1, "Az"
                               std::string("\x00\x00\x00\x00\x00\x00\x29\x40", 8) +  //   12.5
                               std::string("\x02\x00\x00\x00", 4) +             // support 0, Q: 2 reactions
                               std::string("\x01\x00" "\x02" "Az", 5) +          //   kind 1, "Az"
                               std::string("\x00\x00\x00\x00\x00\x00\x1D\x40", 8) +  //   7.25
                               std::string("\xFE\xFF" "\x02" "My", 5) +          //   kind -2, "My"
                               std::string("\x00\x00\x00\x00\x00\x00\x08\xC0", 8) +  //   -3.0
                               std::string("\x0E\xA6\x2D\x5E", 4);              // CRC-32

TEST(ReactionData, TheFileHasTheBytesOfItsLayoutTable) {
  TestFolder dir;
  // Written by the store: the bytes of the table.
  int handle = 0;
  ASSERT_EQ(LoadAllocData(1, 2, handle), load_done);
  // The literal is split because "d" is a hex digit and would otherwise be read as part of the
  // \xFC escape.
  LoadSetSupportName(0, "Lager S\xFC" "d", handle);
  LoadSetLoadName(0, "G", handle);
  LoadSetLoadName(1, "Q", handle);
  LoadSetReactionCount(0, 0, 1, handle);
  LoadSetReaction(0, 0, 0, 1, "Az", 12.5, handle);
  LoadSetReactionCount(0, 1, 2, handle);
  LoadSetReaction(0, 1, 0, 1, "Az", 7.25, handle);
  LoadSetReaction(0, 1, 1, -2, "My", -3.0, handle);
  const std::string written = dir.file("dat0001.017");
  ASSERT_EQ(LoadSerializeData(0, written + std::string(1, '\0'), handle), load_done);
  LoadFreeData(handle);
  // 77 bytes of content and 4 of checksum. Checking the size first guards the image itself against
  // a miscounted literal.
  ASSERT_EQ(small_file.size(), 81u);
  EXPECT_EQ(dir.read("dat0001.017"), small_file);

  // Read by the store from the bytes of the table: every field back.
  dir.write("dat0002.017", small_file);
  ASSERT_EQ(LoadSerializeData(1, dir.file("dat0002.017"), handle), load_done);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(LoadGetValuesFlag(handle), 1);
  EXPECT_EQ(LoadGetSupportCount(handle), 1);
  EXPECT_EQ(LoadGetLoadCount(handle), 2);
  std::string name;
  // Name getters return the length of the name, here 9 characters.
  EXPECT_EQ(LoadGetSupportName(0, name, handle), 9);
  EXPECT_EQ(name, "Lager S\xFC" "d");
  EXPECT_EQ(LoadGetLoadName(1, name, handle), 1);
  EXPECT_EQ(name, "Q");
  EXPECT_EQ(LoadGetReactionCount(0, 0, handle), 1);
  EXPECT_EQ(LoadGetReactionCount(0, 1, handle), 2);
  int kind = 0;
  double value = 0;
  // The call delivers three things: the length as its result, and the kind and the name through
  // its arguments.
  EXPECT_EQ(LoadGetReactionName(0, 1, 1, kind, name, handle), 2);
  EXPECT_EQ(kind, -2);
  EXPECT_EQ(name, "My");
  EXPECT_EQ(LoadGetReactionValue(0, 1, 1, value, handle), load_done);
  EXPECT_EQ(value, -3.0);
  EXPECT_EQ(LoadGetReactionValue(0, 0, 0, value, handle), load_done);
  EXPECT_EQ(value, 12.5);
  LoadFreeData(handle);

  // One byte of the value changed under the same CRC: the file is refused.
  std::string damaged = small_file;
  // The 8 bytes of 12.5 start at offset 39, so 45 is the seventh of them. With 0x2A the value
  // would read 13.0, a believable number, so it is the checksum that gives the damage away.
  damaged[45] = '\x2A';  // the byte 0x29 of 12.5
  dir.write("dat0003.017", damaged);
  EXPECT_EQ(LoadSerializeData(1, dir.file("dat0003.017"), handle), -1);
  // A failed read must also clear the handle, which still has to be 0 for callers that test it
  // alone.
  EXPECT_EQ(handle, 0);
}

TEST(ReactionData, DataSetRoundTripGivesBackEveryField) {
  TestFolder dir;
  const std::string path = dir.file("dat0012.017");
  // From here on the data comes from the file alone, since publish has released its own set.
  ASSERT_EQ(publish(path), load_done);

  int handle = 0;
  ASSERT_EQ(LoadSerializeData(1, path, handle), load_done);
  ASSERT_NE(handle, 0);
  ASSERT_EQ(LoadGetSupportCount(handle), 2);
  ASSERT_EQ(LoadGetLoadCount(handle), 3);
  std::string name;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(LoadGetSupportName(i, name, handle),
              static_cast<LoadStatus>(supports[static_cast<std::size_t>(i)].size()));
    EXPECT_EQ(name, supports[static_cast<std::size_t>(i)]);
  }
  for (int l = 0; l < 3; ++l) {
    // The third load case has an empty name, so 0 is a valid length here and not an error.
    EXPECT_EQ(LoadGetLoadName(l, name, handle),
              static_cast<LoadStatus>(load_cases[static_cast<std::size_t>(l)].size()));
    EXPECT_EQ(name, load_cases[static_cast<std::size_t>(l)]);
  }
  for (int i = 0; i < 2; ++i)
    for (int l = 0; l < 3; ++l) {
      const auto list = reactions_of(i, l);
      // An ASSERT, because with a wrong count the loop below would ask for reactions that are not
      // there.
      ASSERT_EQ(LoadGetReactionCount(i, l, handle), static_cast<LoadStatus>(list.size()));
      for (std::size_t r = 0; r < list.size(); ++r) {
        int kind = 0;
        double value = 0;
        EXPECT_EQ(LoadGetReactionName(i, l, static_cast<int>(r), kind, name, handle),
                  static_cast<LoadStatus>(list[r].name.size()));
        EXPECT_EQ(kind, list[r].kind);
        EXPECT_EQ(name, list[r].name);
        EXPECT_EQ(LoadGetReactionValue(i, l, static_cast<int>(r), value, handle), load_done);
        EXPECT_TRUE(same_bits(value, list[r].value)) << i << "/" << l << "/" << r << ": " << value;
      }
    }
  EXPECT_EQ(LoadFreeData(handle), load_done);
  // LoadFreeData takes the handle by reference and sets it to 0, so the variable cannot be used
  // for the released set again.
  EXPECT_EQ(handle, 0);
}

TEST(ReactionData, NumbersOutOfRangeAndHandlesNotInUse) {
  TestFolder dir;
  ASSERT_EQ(publish(dir.file("d.017")), load_done);
  int handle = 0;
  ASSERT_EQ(LoadSerializeData(1, dir.file("d.017"), handle), load_done);
  std::string name;
  int kind = 0;
  double value = 0;
  struct Case {
    int support, load_case, reaction;
  };
  // The set has supports 0-1 and load cases 0-2, and the first pair has reactions 0-2. The cases
  // step just outside each range, and the last asks for reaction 0 of a pair that has none.
  const Case cases[] = {{-1, 0, 0}, {2, 0, 0}, {0, -1, 0}, {0, 3, 0}, {0, 0, -1}, {0, 0, 3}, {0, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LoadGetReactionValue(c.support, c.load_case, c.reaction, value, handle), load_out_of_range);
    EXPECT_EQ(LoadGetReactionName(c.support, c.load_case, c.reaction, kind, name, handle), load_out_of_range);
  }
  EXPECT_EQ(LoadGetSupportName(2, name, handle), load_out_of_range);
  EXPECT_EQ(LoadGetLoadName(-1, name, handle), load_out_of_range);
  EXPECT_EQ(LoadSetSupportName(0, "17 Zeichen lang!!", handle), load_out_of_range) << "names hold 16 characters";
  EXPECT_EQ(LoadSetReactionCount(0, 0, -1, handle), load_out_of_range);
  // The release clears the variable it is given. Releasing through a copy leaves the old number in
  // handle, so the following calls show that a stale handle is refused.
  int freed = handle;
  LoadFreeData(freed);
  EXPECT_EQ(LoadGetSupportName(0, name, handle), load_out_of_range) << "released";
  EXPECT_EQ(LoadGetSupportCount(0), load_out_of_range);
  EXPECT_EQ(LoadSerializeData(0, dir.file("x.017"), handle), load_out_of_range);
  EXPECT_EQ(LoadAllocData(-1, 2, handle), load_out_of_range);
  // One load case above the limit; the limit is taken from the header so that the test follows a
  // change of it.
  EXPECT_EQ(LoadAllocData(1, load_max_load_cases + 1, handle), load_out_of_range);
}

TEST(ReactionData, MissingFileIsNoDataSetUnreadableAndOtherVersionAreErrors) {
  TestFolder dir;
  // Starts at 77 so that the 0 below must have been set by the call.
  int handle = 77;
  // A missing file counts as success with handle 0, so a caller has to look at the handle as well
  // as the status before it uses the set.
  EXPECT_EQ(LoadSerializeData(1, dir.file("dat0099.017"), handle), load_done);
  EXPECT_EQ(handle, 0) << "the source has published nothing";
  // A folder under the file's name exists but cannot be read as a file, which separates this case
  // from a missing one.
  std::filesystem::create_directory(dir.path / "ordner.017");
  EXPECT_EQ(LoadSerializeData(1, dir.file("ordner.017"), handle), load_cannot_open);
  EXPECT_EQ(handle, 0);

  ASSERT_EQ(publish(dir.file("d.017")), load_done);
  std::string bytes = dir.read("d.017");
  // Byte 4 is the low byte of the layout version. The checksum is renewed below so that the
  // version is what the reader objects to.
  bytes[4] = 0;  // version 0
  loadtransfer_detail::ByteWriter w;
  w.raw(bytes.substr(0, bytes.size() - 4));
  w.seal();
  dir.write("alt.017", w.bytes());
  EXPECT_EQ(LoadSerializeData(1, dir.file("alt.017"), handle), load_old_version);
  EXPECT_EQ(handle, 0);
}

TEST(ReactionData, TruncatedAndDamagedFilesAreRejected) {
  TestFolder dir;
  ASSERT_EQ(publish(dir.file("gut.017")), load_done);
  const std::string good = dir.read("gut.017");
  int handle = 0;
  // Starts at 0: unlike a bind table, an empty reaction file is damaged and not a set without
  // content.
  for (std::size_t length = 0; length < good.size(); ++length) {
    dir.write("kurz.017", good.substr(0, length));
    EXPECT_EQ(LoadSerializeData(1, dir.file("kurz.017"), handle), load_memory_or_disk) << length;
    EXPECT_EQ(handle, 0);
  }
  // Leaves out the version in bytes 4-5, which has its own status. One flipped bit in any later
  // byte, the checksum included, must be noticed.
  for (std::size_t at = 6; at < good.size(); ++at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x10);
    dir.write("kaputt.017", bad);
    EXPECT_EQ(LoadSerializeData(1, dir.file("kaputt.017"), handle), load_memory_or_disk) << at;
  }
  // Counts that promise more than the file holds, with a fitting CRC.
  auto sealed = [](std::string body) {
    loadtransfer_detail::ByteWriter w;
    w.raw(body);
    w.seal();
    return w.bytes();
  };
  const std::string body = good.substr(0, good.size() - 4);
  struct Case {
    std::size_t at;
    unsigned char value;
    const char* what;
  };
  // Offsets follow the layout: support count at 8, load case count at 12, length of the first name
  // at 16. Setting byte 9 to 0x28 while byte 8 stays 2 gives 0x2802 = 10242 supports.
  const Case cases[] = {
      {8, 3, "three supports announced"},
      {9, 0x28, "more than 10 000 supports"},
      {12, 4, "four load cases announced"},
      {16, 17, "a name of 17 characters"},
  };
  for (const Case& c : cases) {
    std::string bad = body;
    bad[c.at] = static_cast<char>(c.value);
    dir.write("zahl.017", sealed(bad));
    EXPECT_EQ(LoadSerializeData(1, dir.file("zahl.017"), handle), load_memory_or_disk) << c.what;
  }
}

TEST(ReactionData, EmptyDataSetAndFailedWrite) {
  TestFolder dir;
  int handle = 0;
  // A set without supports and load cases is valid and can be stored.
  ASSERT_EQ(LoadAllocData(0, 0, handle), load_done);
  ASSERT_EQ(LoadSerializeData(0, dir.file("leer.017"), handle), load_done);
  EXPECT_EQ(LoadSerializeData(0, dir.file("fehlt/leer.017"), handle), load_memory_or_disk);
  LoadFreeData(handle);
  ASSERT_EQ(LoadSerializeData(1, dir.file("leer.017"), handle), load_done);
  // The handle tells an empty set, which was published, from a missing file, which gives 0.
  EXPECT_NE(handle, 0);
  EXPECT_EQ(LoadGetSupportCount(handle), 0);
  LoadFreeData(handle);
}

}  // namespace

namespace {

// A set written through the slot operations with the given values flag.
LoadStatus publish_slots(const std::string& path, int values) {
  int handle = 0;
  LoadStatus s = LoadAllocData(values, 1, 1, handle);
  if (s == load_done) s = LoadSetSupportName(0, std::string("Ri-Z Nr.1") + '\0', handle);
  if (s == load_done) s = LoadSetLoadName(0, "0 - Eigengewicht", handle);
  // Makes room for two reactions, which the calls below address as 0 and 1.
  if (s == load_done) s = LoadAllocReaction(0, 0, 2, handle);
  if (s == load_done) s = LoadSetReactionName(0, 0, 0, 3, "Az", handle);
  if (s == load_done) s = LoadSetReactionName(0, 0, 1, -5, "My", handle);
  // The value is set only if the set carries values, and only for reaction 1, the one the test
  // reads back.
  if (s == load_done && values != 0) s = LoadSetReactionValue(0, 0, 1, -12.5, handle);
  if (s == load_done) s = LoadSerializeData(0, path, handle);
  LoadFreeData(handle);
  return s;
}

}  // namespace

TEST(ReactionData, ValuesFlagTravelsWithTheSetAndVersionOneMeansValues) {
  TestFolder dir;
  struct Case {
    int values;
    LoadStatus flag;
  };
  // Any flag other than 0 is stored as 1, as the case with 7 shows.
  const Case cases[] = {{0, 0}, {1, 1}, {7, 1}};
  for (const Case& c : cases) {
    const std::string path = dir.file("v" + std::to_string(c.values) + ".017");
    ASSERT_EQ(publish_slots(path, c.values), load_done);
    const std::string bytes = dir.read("v" + std::to_string(c.values) + ".017");
    EXPECT_EQ(bytes[4], 2) << "layout version 2";
    EXPECT_EQ(bytes[6], c.flag);
    int handle = 0;
    ASSERT_EQ(LoadSerializeData(1, path, handle), load_done);
    EXPECT_EQ(LoadGetValuesFlag(handle), c.flag);
    int kind = 0;
    std::string name;
    // Starts at 1.0 so that the 0.0 expected from a set without values must come from the call.
    double value = 1.0;
    EXPECT_EQ(LoadGetReactionName(0, 0, 1, kind, name, handle), 2);
    EXPECT_EQ(kind, -5);
    EXPECT_EQ(name, "My");
    EXPECT_EQ(LoadGetReactionValue(0, 0, 1, value, handle), load_done);
    // Asking for a value in a set without values is not an error but gives 0.0, so the flag is
    // what tells a real zero from a missing value.
    EXPECT_EQ(value, c.values != 0 ? -12.5 : 0.0);
    LoadFreeData(handle);
  }
  // A file of layout version 1 knows no flag: its reactions carry values.
  std::string bytes = dir.read("v0.017");
  // Reuses the set written without values and labels it version 1. Its flag bytes stay 0, yet the
  // reader must report 1.
  bytes[4] = 1;
  bytes[6] = 0;
  loadtransfer_detail::ByteWriter w;
  w.raw(bytes.substr(0, bytes.size() - 4));
  w.seal();
  dir.write("alt.017", w.bytes());
  int handle = 0;
  ASSERT_EQ(LoadSerializeData(1, dir.file("alt.017"), handle), load_done);
  EXPECT_EQ(LoadGetValuesFlag(handle), 1);
  LoadFreeData(handle);
  // A flag other than 0 and 1 is a damaged file.
  bytes[4] = 2;
  bytes[6] = 2;
  loadtransfer_detail::ByteWriter bad;
  bad.raw(bytes.substr(0, bytes.size() - 4));
  bad.seal();
  dir.write("bad.017", bad.bytes());
  EXPECT_EQ(LoadSerializeData(1, dir.file("bad.017"), handle), load_memory_or_disk);
  EXPECT_EQ(LoadGetValuesFlag(0), load_out_of_range);
}

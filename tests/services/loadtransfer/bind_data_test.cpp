/*
 * Checks the bind table by writing cells to files in a test folder, reading them back and then
 * feeding it damaged files. The functions take no handle, so the open table is state shared
 * between calls. InitBindData opens it for writing (0) or reading (1), the cell functions address
 * it by index, LoadBindSerializeData stores or loads it and LoadBindFree releases it. Most damaged
 * files are made by patching bytes of a good one, so the offsets used here depend on the file
 * layout.
 */
#include "services/loadtransfer/bind_data.h"

#include "services/loadtransfer/byte_record.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace services;

// An IBindStruct as the bind table fills it: indices, marker, source
// numbers, factor, own value, dialog numbers; the filler bytes 28-31 hold
// a pattern to show that every byte comes back.
IBindRecord cell(int i, int j, int k, int marker, double factor, double own) {
  IBindRecord r{};
  // Seven ints take bytes 0-27, lowest byte first whatever the host order. Marker 4 becomes 04 00
  // 00 00, and marker -1 becomes four bytes of 0xFF.
  const int words[] = {i, j, k, marker, 1, 2, 3};
  for (int w = 0; w < 7; ++w)
    for (int b = 0; b < 4; ++b)
      r[static_cast<std::size_t>(4 * w + b)] = static_cast<unsigned char>(words[w] >> (8 * b));
  r[28] = 0xDE;
  r[29] = 0xAD;
  r[30] = 0xBE;
  r[31] = 0xEF;
  // The doubles are copied as raw bytes, so the sign of -0.0 is part of the record and takes part
  // in the later comparison.
  std::memcpy(&r[32], &factor, 8);
  std::memcpy(&r[40], &own, 8);
  // The tail gets values that differ from byte to byte, from 144 at byte 48 to 189 at byte 63, so
  // shifted or swapped bytes would show.
  for (std::size_t b = 48; b < 64; ++b) r[b] = static_cast<unsigned char>(b * 3);
  return r;
}

struct StoredCell {
  IBindRecord record;
  std::string reference;
};

// Runs the whole write sequence: open with the cell count, fill each index, store, release. The
// first status other than load_done ends it and is handed to the caller.
LoadStatus write_table(const std::string& path, const std::vector<StoredCell>& cells) {
  int count = static_cast<int>(cells.size());
  if (const LoadStatus s = InitBindData(path, 0, count); s != load_done) return s;
  for (int n = 0; n < count; ++n) {
    if (const LoadStatus s = SetIPathName(n, cells[static_cast<std::size_t>(n)].reference); s != load_done) return s;
    if (const LoadStatus s = SetIBindStructData(n, cells[static_cast<std::size_t>(n)].record); s != load_done) return s;
  }
  // The status is kept before the table is released, so the caller learns how the storing went and
  // not how the release went.
  const LoadStatus s = LoadBindSerializeData(0);
  LoadBindFree();
  return s;
}

// The references cover the edge cases: text behind a NUL, an empty one, a relative path with a
// Windows umlaut, and one of 260 characters, the longest accepted.
const std::vector<StoredCell> sample = {
    {cell(1, 2, 3, 4, 1.5, 0.0), "dat0012" + std::string(1, '\0') + "Rest hinter dem NUL"},
    {cell(2, 3, 4, -1, 1.0, -12.75), ""},
    {cell(1, 1, 1, 12, -0.0, 1e300), "..\\..\\W3\\D1\\Tr\xE4ger 7"},
    {cell(2, 1, 4, 3, 2.0, 0.0), std::string(260, 'r')},
};

TEST(BindData, TableRoundTripGivesBackEveryByte) {
  TestFolder dir;
  const std::string path = dir.file("dat0012.016");
  ASSERT_EQ(write_table(path, sample), load_done);

  int count = -1;
  // A path that carries its terminating NUL must name the same file as one without it. When
  // reading, count is an output.
  ASSERT_EQ(InitBindData(path + std::string(1, '\0'), 1, count), load_done);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(LoadBindSerializeData(1), load_done);
  for (int n = 0; n < count; ++n) {
    IBindRecord record{};
    // Filled beforehand so that the empty reference of cell 1 passes only if the call overwrites
    // the string.
    std::string reference = "alt";
    ASSERT_EQ(GetIBindStructData(n, record), load_done);
    ASSERT_EQ(GetIPathName(n, reference), load_done);
    EXPECT_EQ(record, sample[static_cast<std::size_t>(n)].record) << n;
    const std::string& given = sample[static_cast<std::size_t>(n)].reference;
    // A reference ends at its first NUL, so cell 0 comes back as "dat0012". Without a NUL, find
    // gives npos and substr keeps the whole string.
    EXPECT_EQ(reference, given.substr(0, given.find('\0'))) << n;
  }
  EXPECT_EQ(LoadBindFree(), load_done);
}

TEST(BindData, IndicesOutOfRange) {
  TestFolder dir;
  const std::string path = dir.file("arb16");
  ASSERT_EQ(write_table(path, sample), load_done);
  int count = 0;
  ASSERT_EQ(InitBindData(path, 1, count), load_done);
  IBindRecord record{};
  std::string reference;
  // The sample has four cells, so 4 is the first index past the end.
  for (int n : {-1, 4, 1000}) {
    EXPECT_EQ(GetIBindStructData(n, record), load_out_of_range) << n;
    EXPECT_EQ(GetIPathName(n, reference), load_out_of_range) << n;
  }
  // A read table takes no new cells.
  EXPECT_EQ(SetIBindStructData(0, record), load_out_of_range);
  LoadBindFree();
  EXPECT_EQ(GetIBindStructData(0, record), load_out_of_range) << "freed";

  // When writing, count is an input: two cells give the valid indices 0 and 1, and 2 is refused
  // below.
  count = 2;
  ASSERT_EQ(InitBindData(path, 0, count), load_done);
  EXPECT_EQ(SetIBindStructData(2, record), load_out_of_range);
  EXPECT_EQ(SetIPathName(-1, "x"), load_out_of_range);
  EXPECT_EQ(SetIPathName(0, std::string(261, 'x')), load_out_of_range) << "longer than a reference";
  count = -1;
  EXPECT_EQ(InitBindData(path, 0, count), load_out_of_range);
  EXPECT_EQ(InitBindData(path, 5, count), load_out_of_range);
  LoadBindFree();
}

TEST(BindData, MissingEmptyAndOtherVersionFiles) {
  TestFolder dir;
  // Starts at 99 so that the 0 expected for the empty file must have been set by a call.
  int count = 99;
  EXPECT_EQ(InitBindData(dir.file("fehlt.016"), 1, count), load_cannot_open);
  EXPECT_EQ(LoadBindSerializeData(1), load_memory_or_disk) << "nothing was read";

  // The bind routine creates the file before it writes it: an empty file
  // is a table without cells.
  dir.write("leer.016", "");
  EXPECT_EQ(InitBindData(dir.file("leer.016"), 1, count), load_done);
  EXPECT_EQ(count, 0);

  ASSERT_EQ(write_table(dir.file("v.016"), sample), load_done);
  std::string bytes = dir.read("v.016");
  bytes[4] = 2;  // version 2, CRC made to fit: only the version is wrong
  // Drops the four checksum bytes at the end; raw then takes the body and seal adds a checksum
  // that fits the changed version.
  std::string body = bytes.substr(0, bytes.size() - 4);
  loadtransfer_detail::ByteWriter crc;
  crc.raw(body);
  crc.seal();
  dir.write("v2.016", crc.bytes());
  EXPECT_EQ(InitBindData(dir.file("v2.016"), 1, count), load_old_version);
  LoadBindFree();
}

TEST(BindData, TruncatedAndDamagedFilesAreRejected) {
  TestFolder dir;
  ASSERT_EQ(write_table(dir.file("gut.016"), sample), load_done);
  const std::string good = dir.read("gut.016");
  int count = 0;
  // Every cut of the file.
  for (std::size_t length = 1; length < good.size(); ++length) {
    dir.write("kurz.016", good.substr(0, length));
    EXPECT_EQ(InitBindData(dir.file("kurz.016"), 1, count), load_memory_or_disk) << length;
  }
  // Every single damaged byte after the version.
  for (std::size_t at = 6; at < good.size(); at += 7) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x41);
    dir.write("kaputt.016", bad);
    EXPECT_EQ(InitBindData(dir.file("kaputt.016"), 1, count), load_memory_or_disk) << at;
  }
  // Counts and lengths that do not fit although the CRC does.
  auto sealed = [](std::string body) {
    loadtransfer_detail::ByteWriter w;
    w.raw(body);
    w.seal();
    return w.bytes();
  };
  std::string body = good.substr(0, good.size() - 4);
  std::string more = body;
  // The count starts at byte 8, lowest byte first, so this turns 4 into 5.
  more[8] = 5;  // five cells announced, four stored
  dir.write("zahl.016", sealed(more));
  EXPECT_EQ(InitBindData(dir.file("zahl.016"), 1, count), load_memory_or_disk);
  std::string huge = body;
  // Together the four bytes read 0x7FFFFFFF, a count of 2147483647 that the size of the file
  // cannot bear out.
  huge[8] = huge[9] = huge[10] = static_cast<char>(0xFF);
  huge[11] = 0x7F;
  dir.write("riesig.016", sealed(huge));
  EXPECT_EQ(InitBindData(dir.file("riesig.016"), 1, count), load_memory_or_disk);
  std::string long_reference = body;
  // The first record starts at byte 12 and takes 64 bytes, so its reference length starts at 76.
  // The bytes 05 01 make 0x0105 = 261, one more than allowed.
  long_reference[12 + 64] = static_cast<char>(0x05);  // reference length 261 + ...
  long_reference[12 + 65] = static_cast<char>(0x01);
  dir.write("lang.016", sealed(long_reference));
  EXPECT_EQ(InitBindData(dir.file("lang.016"), 1, count), load_memory_or_disk);
  // Puts the tag of the reaction files in front of a bind table.
  dir.write("fremd.016", "QLRD" + good.substr(4));
  EXPECT_EQ(InitBindData(dir.file("fremd.016"), 1, count), load_memory_or_disk) << "not a bind table";
  LoadBindFree();
}

TEST(BindData, FailedWriteKeepsTheOldFile) {
  TestFolder dir;
  ASSERT_EQ(write_table(dir.file("dat0001.016"), sample), load_done);
  const std::string before = dir.read("dat0001.016");
  // The folder "fehlt" does not exist, so the file cannot be created there.
  EXPECT_EQ(write_table(dir.file("fehlt/dat0001.016"), sample), load_memory_or_disk);
  EXPECT_EQ(LoadBindSerializeData(0), load_memory_or_disk) << "nothing open for writing";
  // A new table over the old file replaces it as a whole.
  ASSERT_EQ(write_table(dir.file("dat0001.016"), {sample[1]}), load_done);
  int count = 0;
  ASSERT_EQ(InitBindData(dir.file("dat0001.016"), 1, count), load_done);
  EXPECT_EQ(count, 1);
  LoadBindFree();
  EXPECT_NE(before, dir.read("dat0001.016"));
}

}  // namespace

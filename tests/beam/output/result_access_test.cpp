// The access layer on result files built byte by byte: values that cross
// the end of an 8-byte record, the typed readers at their offsets, the slot
// order of the check kinds, and the count of reads that failed.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "beam/calc/result_access.h"
#include "beam/calc/bilcom.h"
#include "platform/records/records.h"
#include "tests/beam/output/arb8_bytes.h"
#include "tests/test_folder.h"

namespace {

using namespace kavo3;
using arb8_test::Bytes;

// The bytes as a file opened on the layer's unit, closed afterwards.
struct OpenFile {
  TestFolder dir;
  explicit OpenFile(const std::string& bytes) {
    dir.write("arb8", bytes);
    bilcom.unit = 30;
    bilcom.failed_reads = 0;
    EXPECT_EQ(platform::records().open(30, dir.file("arb8"), platform::Status::Old, platform::Form::Unformatted,
                                       platform::Access::Direct, 8),
              platform::ios::ok);
  }
  ~OpenFile() { platform::records().close(30); }
};

// Byte k of the file holds k + 1, so every value names the bytes it came
// from: the 2-byte integer at 7 is bytes 8 and 9 of records 1 and 2.
TEST(Bilese, ValuesAcrossTheRecordEnd) {
  std::string bytes;
  for (int k = 0; k < 40; ++k) bytes.push_back(static_cast<char>(k + 1));
  OpenFile file(bytes);
  EXPECT_EQ(Bil_i2(7), 0x0908);                                             // last byte of record 1, first of record 2
  EXPECT_EQ(Bil_i4(4), 0x08070605);                                         // p = 5: record 1 alone
  EXPECT_EQ(Bil_i4(5), 0x09080706);                                         // p = 6: records 1 and 2
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Bil_r8(8)), 0x100F0E0D0C0B0A09u);  // record 2 alone
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Bil_r8(9)), 0x11100F0E0D0C0B0Au);  // records 2 and 3
  EXPECT_EQ(Bil_c1(15), static_cast<char>(16));
  EXPECT_EQ(bilcom.failed_reads, 0);
}

// Three words at position 8 fill a(1..3) from records 2 and 3; record 4,
// which the array reads as well, holds none of them, so a file that ends
// with record 3 is read without a failure, and the word after them is not
// touched.
TEST(F_l_r, ThreeWordsAtEight) {
  for (const int records_in_file : {3, 4}) {
    std::string bytes;
    for (int k = 0; k < 8 * records_in_file; ++k) bytes.push_back(static_cast<char>(k + 1));
    OpenFile file(bytes);
    std::uint32_t a[4] = {0, 0, 0, 0xDEADBEEF};
    F_l_r(8, a, 3);
    EXPECT_EQ(a[0], 0x0C0B0A09u) << records_in_file;
    EXPECT_EQ(a[1], 0x100F0E0Du) << records_in_file;
    EXPECT_EQ(a[2], 0x14131211u) << records_in_file;
    EXPECT_EQ(a[3], 0xDEADBEEFu) << records_in_file;
    EXPECT_EQ(bilcom.failed_reads, 0) << records_in_file;
  }
}

// Reads past the end: each value that is not whole in the file is 0 (a
// blank for a character) and counts once; so do the words of an array
// that the file no longer holds.
TEST(Bilese, ReadsPastTheEndCount) {
  std::string bytes(20, '\x01');  // 2.5 records
  OpenFile file(bytes);
  EXPECT_EQ(Bil_i4(16), 0x01010101);  // bytes 16-19, in the short last record
  EXPECT_EQ(bilcom.failed_reads, 0);
  EXPECT_EQ(Bil_i4(18), 0);  // bytes 20 and 21 missing
  EXPECT_EQ(bilcom.failed_reads, 1);
  EXPECT_EQ(Bil_r8(24), 0.0);  // record 4 missing
  EXPECT_EQ(Bil_c1(400), ' ');
  EXPECT_EQ(bilcom.failed_reads, 3);
  std::uint32_t a[3] = {7, 7, 7};
  F_l_r(12, a, 3);  // bytes 12-23: the third word is missing
  EXPECT_EQ(a[0], 0x01010101u);
  EXPECT_EQ(a[1], 0x01010101u);
  EXPECT_EQ(a[2], 7u);
  EXPECT_EQ(bilcom.failed_reads, 4);
  Fehlersatz f;
  Sl_fehl(f, 100);  // seven words, all missing
  EXPECT_EQ(f, Fehlersatz{});
  EXPECT_EQ(bilcom.failed_reads, 11);
}

// A station read with both flags 0 takes the section index and the
// position only; the value groups keep what the record held.
TEST(Sl_punkt, FlagsChooseTheGroups) {
  Bytes b;
  b.append(4);
  b.i16(4, 3);
  b.r8(6, 2.5);
  for (int k = 0; k < 7; ++k) b.f32(14 + 4 * k, 0.001f * static_cast<float>(k + 1));
  for (int k = 0; k < 9; ++k) b.f32(42 + 4 * k, 10.0f * static_cast<float>(k + 1));
  b.append(16);
  OpenFile file(b.data);
  StationRecord r;
  r.deformations.fill(-1.0f);
  r.forces.fill(-2.0f);
  Sl_punkt(r, 4, 0, 0);
  EXPECT_EQ(r.section, 3);
  EXPECT_EQ(r.x, 2.5);
  for (float v : r.deformations) EXPECT_EQ(v, -1.0f);
  for (float v : r.forces) EXPECT_EQ(v, -2.0f);
  Sl_punkt(r, 4, 0, 1);
  for (float v : r.deformations) EXPECT_EQ(v, -1.0f);
  EXPECT_EQ(r.forces[4], 50.0f);  // My
  Sl_punkt(r, 4, 1, 0);
  EXPECT_EQ(r.deformations[2], 0.003f);  // Wz
  EXPECT_EQ(bilcom.failed_reads, 0);
}

// The section record: the 27 reals from byte 2, the part count at 218
// beside the last real (210-217), which it leaves alone.
TEST(Sl_quers, PartCountAt218) {
  Bytes b;
  b.append(10);
  const std::int32_t s = b.append(224);
  b.i16(s, 20);
  for (int k = 0; k < 27; ++k) b.r8(s + 2 + 8 * k, 100.0 + k);
  b.i16(s + 218, 4);
  b.i32(s + 220, 4242);
  b.append(16);
  OpenFile file(b.data);
  SectionRecord r;
  Sl_quers(r, s);
  EXPECT_EQ(r.type, 20);
  EXPECT_EQ(r.values[value_Ax], 105.0);
  EXPECT_EQ(r.values[value_SigRd_raised], 126.0);
  EXPECT_EQ(r.part_count, 4);
  EXPECT_EQ(r.part_position, 4242);
  EXPECT_EQ(bilcom.failed_reads, 0);
}

// The general block: the counts and positions, and the check kinds in
// their memory slots (slot 2 the file's kind 3, " Tau"), each with its
// governing station record.
TEST(Sl_allg, CheckKindsInTheirSlots) {
  Bytes b;
  const std::int32_t g = b.append(320);
  b.i16(g, 2);
  b.i32(g + 6, 1000);
  b.i16(g + 16, 3);
  b.i32(g + 18, 2000);
  b.i16(g + 22, 5);
  b.i32(g + 24, 12);
  for (int k = 0; k < 7; ++k) {
    const std::int32_t at = g + 40 + 40 * k;
    b.i16(at, k == 3 ? 1 : 0);    // result
    b.i16(at + 2, 10 + k);        // combination index
    b.i16(at + 8, 100 + k);       // value code
    b.r8(at + 16 + 6, 0.5 * k);   // governing x
    b.i16(at + 16 + 16, 20 + k);  // governing section
  }
  b.append(16);
  OpenFile file(b.data);
  GeneralBlock r;
  Sl_allg(r, g);
  EXPECT_EQ(r.section_count, 2);
  EXPECT_EQ(r.section_position, 1000);
  EXPECT_EQ(r.load_cases.count, 3);
  EXPECT_EQ(r.load_cases.position, 2000);
  EXPECT_EQ(r.combinations.count, 5);
  EXPECT_EQ(r.combinations.position, 12);
  const int file_kind[8] = {0, 0, 3, 4, 5, 6, 1, 2};  // by slot 1..7
  for (int slot = 1; slot <= 7; ++slot) {
    const int k = file_kind[slot];
    EXPECT_EQ(r.slot(slot).combination, 10 + k) << slot;
    EXPECT_EQ(r.slot(slot).value_code, 100 + k) << slot;
    EXPECT_EQ(r.slot(slot).governing.x, 0.5 * k) << slot;
    EXPECT_EQ(r.slot(slot).governing.section, 20 + k) << slot;
  }
  EXPECT_EQ(r.slot(slot_tau).result, 1);
  EXPECT_EQ(bilcom.failed_reads, 0);
}

// The readers of the load-case record and of the reaction record follow
// the offsets of the file: head, the three reaction references, the
// stations.
TEST(Sl_einw, LoadCaseAndReaction) {
  Bytes b;
  const std::int32_t lc = b.append(62);
  b.c1(lc, 'Q');
  b.i16(lc + 1, 2);
  b.i16(lc + 3, 1);
  b.c1(lc + 5, 'Z');
  for (int k = 0; k < 4; ++k) b.r8(lc + 6 + 8 * k, 1.5 - 0.1 * k);
  for (int d = 0; d < 3; ++d) {
    b.i16(lc + 38 + 6 * d, d + 1);
    b.i32(lc + 40 + 6 * d, 500 + d);
  }
  b.i16(lc + 56, 21);
  b.i32(lc + 58, 900);
  const std::int32_t rx = b.append(20);
  b.r8(rx, 6.0);
  b.f32(rx + 8, 77.4f);
  b.f32(rx + 12, -3.5f);
  b.f32(rx + 16, 0.25f);
  b.append(16);
  OpenFile file(b.data);
  LoadCaseRecord r;
  Sl_einw(r, lc);
  EXPECT_EQ(r.head.kind, 'Q');
  EXPECT_EQ(r.head.action, 2);
  EXPECT_EQ(r.head.group, 1);
  EXPECT_EQ(r.head.direction, 'Z');
  EXPECT_EQ(r.head.factors[3], 1.5 - 0.3);
  EXPECT_EQ(r.reactions[2].count, 3);
  EXPECT_EQ(r.reactions[2].position, 502);
  EXPECT_EQ(r.station_count, 21);
  EXPECT_EQ(r.station_position, 900);
  ReactionRecord q;
  Sl_reak(q, rx);
  EXPECT_EQ(q.x, 6.0);
  EXPECT_EQ(q.values[0], 77.4f);
  EXPECT_EQ(q.values[1], -3.5f);
  EXPECT_EQ(q.values[2], 0.25f);
  EXPECT_EQ(bilcom.failed_reads, 0);
}

}  // namespace

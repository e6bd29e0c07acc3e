// The walk over a result file that kavo3 applies before it lists one: which
// files count as finished by the calculation program, and a file whose
// references lead into the same list again and again (a damaged file that
// would otherwise take the walk through every section times every part).
#include <gtest/gtest.h>

#include <string>

#include "beam/calc/result_file.h"
#include "beam/calc/result_layout.h"
#include "beam/calc/result_walk.h"

namespace {

using namespace kavo2;

std::string tail() { return std::string(arb8::Tail::size, '\0'); }

// Head, an error record at 12 and a general block at 40 without lists.
std::string minimal_file() {
  std::string b;
  put_i32(b, 12);
  put_i32(b, 0);
  put_i32(b, 40);
  b += error_record_bytes(Fehlersatz{});
  b += std::string(arb8::General::size, '\0');
  return b + tail();
}

// N sections whose part references all name one list of M parts.
std::string shared_parts(int N, int M) {
  std::string b;
  put_i32(b, 12);
  put_i32(b, 0);
  put_i32(b, 40);
  b += error_record_bytes(Fehlersatz{});
  std::string general(arb8::General::size, '\0');
  const std::size_t sections_at = 40 + arb8::General::size;
  const std::size_t parts_at = sections_at + static_cast<std::size_t>(N) * arb8::Section::size;
  std::string count;
  put_u16(count, static_cast<std::uint16_t>(N));
  general.replace(arb8::General::section_count.offset, 2, count);
  std::string position;
  put_i32(position, static_cast<std::int32_t>(sections_at));
  general.replace(arb8::General::sections.offset, 4, position);
  b += general;
  for (int i = 0; i < N; ++i) {
    std::string section(arb8::Section::size, '\0');
    std::string parts;
    put_u16(parts, static_cast<std::uint16_t>(M));
    put_i32(parts, static_cast<std::int32_t>(parts_at));
    section.replace(arb8::Section::part_count.offset, 6, parts);
    b += section;
  }
  b += std::string(static_cast<std::size_t>(M) * arb8::Part::size, '\0');
  return b + tail();
}

std::string disk_full_file() {
  std::string b;
  put_i32(b, 4);
  Fehlersatz full;
  set_error(full, step_files, error_disk_full);
  return b + error_record_bytes(full);
}

TEST(ResultWalk, FinishedFilesAndFaults) {
  std::string no_head_words(arb8::Head::size, '\0');
  no_head_words += tail();
  const std::string minimal = minimal_file();
  struct Case {
    const char* what;
    std::string bytes;
    bool whole;
    bool finished;
    const char* fault;  // part of the fault text, "" for none
  };
  const Case cases[] = {
      {"head, error record, general block, tail", minimal, true, true, ""},
      {"one byte short", minimal.substr(0, minimal.size() - 1), false, false, "Nullwörtern"},
      {"the tail alone behind a head without references", no_head_words, true, false, ""},
      {"the disk-full file", disk_full_file(), true, true, ""},
      {"the head cut", minimal.substr(0, 6), false, false, "Kopf"},
      {"one part list shared by 50 sections", shared_parts(50, 50), false, false, "überdecken"},
      {"one section with its own parts", shared_parts(1, 50), true, true, ""},
  };
  for (const Case& c : cases) {
    const arb8::Walk w = arb8::walk_result_file(c.bytes, false);
    EXPECT_EQ(w.whole, c.whole) << c.what << ": " << w.fault;
    EXPECT_EQ(w.finished(), c.finished) << c.what;
    if (*c.fault != '\0') {
      EXPECT_NE(w.fault.find(c.fault), std::string::npos) << c.what << ": " << w.fault;
    } else {
      EXPECT_EQ(w.fault, "") << c.what;
    }
  }
}

}  // namespace

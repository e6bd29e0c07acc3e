// arb8dump FILE: prints the records of a kavo2 result file, one line per
// record in the order of their byte positions: the position, the record's
// name and its fields as name=value.
//
// The walk over the records (result_walk.h) stands on its own: it decodes
// the bytes itself (little-endian, packed records) and starts at the three
// head words, following every stored list position with the count that the
// referring record gives; the two joint lists are the records between head
// word 4 and the general block. A position or count that leads outside the
// file, or a file that does not end in its four zero words behind every
// record reached, ends the dump with exit 1 and a message naming the byte
// position; kavo3 applies the same walk before it lists a file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "beam/calc/result_walk.h"
#include "platform/records/records.h"

namespace {

constexpr int dump_unit = 10;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: arb8dump DATEI\n");
    return 2;
  }
  const std::filesystem::path path = argv[1];
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > 0x7FFFFFFF) {
    std::fprintf(stderr, "arb8dump: %s ist keine lesbare Ergebnisdatei\n", path.string().c_str());
    return 1;
  }
  auto& records = platform::records();
  std::string bytes;
  if (records.open_host(dump_unit, path, platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct,
                        static_cast<int>(size)) != platform::ios::ok ||
      records.read_direct_bytes(dump_unit, 1, bytes) != platform::ios::ok) {
    std::fprintf(stderr, "arb8dump: %s nicht lesbar\n", path.string().c_str());
    return 1;
  }
  records.close(dump_unit);
  const kavo2::arb8::Walk walk = kavo2::arb8::walk_result_file(bytes, true);
  for (const kavo2::arb8::WalkLine& line : walk.lines) std::printf("%zu %s\n", line.at, line.text.c_str());
  if (!walk.whole) {
    std::fflush(stdout);
    std::fprintf(stderr, "arb8dump: %s\n", walk.fault.c_str());
    return 1;
  }
  return 0;
}

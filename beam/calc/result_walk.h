// The walk over the records of a result file "arb8.", as a reader that
// trusts nothing of the file makes it: from the three head words along every
// stored list position with the count that the referring record gives; the
// two joint lists are the records between head word 4 and the general
// block. Every record reached must lie inside the file, and the four zero
// words must close it behind the last of them. arb8dump prints the records
// the walk reaches; the output program kavo3 walks the file before it lists
// anything of it, so that a file cut short or half written is never read as
// a result.
//
// The walk decodes the bytes itself (little-endian, packed records) with
// the offsets of the layout table (result_layout.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavo2::arb8 {

struct WalkLine {
  std::size_t at = 0;  // byte position of the record
  std::string text;    // its name and its fields as name=value
};

struct Walk {
  // Every position and count inside the file and the tail in place (the
  // disk-full file, which has no tail, counts as whole).
  bool whole = false;
  // The disk-full file: head word 0 is 4 and its error record covers the
  // other two head words.
  bool disk_full = false;
  bool error_record = false;  // head word 0 names an error record
  bool general_block = false;  // head word 8 names the general block
  // Why the file is not whole, naming the byte position (German).
  std::string fault;
  // With lines asked for: one per record reached, in the order of their
  // positions (the records reached before a fault).
  std::vector<WalkLine> lines;

  // A file that the calculation program finished: whole, with its error
  // record and its general block, or the disk-full file.
  bool finished() const { return whole && (disk_full || (error_record && general_block)); }
};

Walk walk_result_file(std::string_view bytes, bool with_lines);

}  // namespace kavo2::arb8

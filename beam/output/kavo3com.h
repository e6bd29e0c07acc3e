// The state of the steel-beam output program kavo3 for one run: the three
// head words of the result file, the flag of the end-plate warning printed
// in the listing, and what the run did with the position's result files.
#pragma once

#include <array>
#include <cstdint>

struct Kavo3com {
  // Positions of the error record, the joint lists and the general block.
  std::array<std::int32_t, 3> head{};
  // 1 when the listing printed the warning text with code 2 (end plates).
  std::int32_t warning_2_printed = 0;
  // 1 when the named values (code 7) were written in this run.
  std::int32_t values_written = 0;
  // 1 when writing the named values, or the reactions for the load
  // transfer (code 17), failed: the position's file stays as it was.
  std::int32_t values_kept = 0;
  std::int32_t transfer_kept = 0;
  // 1 when the print list was closed with every write of it done.
  std::int32_t print_list_complete = 0;
  // governing[k]: the combination (from 1) of the governing value of check
  // kind k = 1..7 (memory slot), -1 when the kind selects none.
  std::array<std::int32_t, 8> governing{};
};

inline Kavo3com kavo3com;

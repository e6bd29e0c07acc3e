// The combination file "arb7." of a calculation pass: the load cases'
// heads, the table of load combinations with their factor lists, the
// expected size of the result file and the measured time of the stress
// step per combination (layout: result_layout.h, namespace arb7). The
// selection of the governing combinations (combination_selection.h) reads
// it back by byte positions, marks the combinations it drops with type 0
// and leaves its status in the header; Arb7schr then drops them from the
// kernel's table, so that the design checks run for the governing ones
// only. The file stays for the later candidates of the automatic profile
// choice, which take the marks over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// The scratch name of the time trial's result file: the trial never
// touches "arb8", whose writers tell a file of this pass by
// result_file_started.
inline constexpr const char* trial_result_file = "arb8.zeit";

// The selection's status in the header (size2 once size1 is 0).
inline constexpr std::int32_t selection_done = 0;
inline constexpr std::int32_t selection_no_space = 5;
inline constexpr std::int32_t selection_cancelled = 6;

// The expected size in bytes of the result file without its part for the
// combinations (size1) and of that part for one combination (size2),
// from the records the result file will hold.
std::int64_t result_size_without_combinations(const Rechkern& kern);
std::int64_t result_size_per_combination(const Rechkern& kern);

// The bytes of the combination file for the kernel's load cases and
// combination table, with the two sizes and the time per combination in
// seconds: header, heads, table entries with the positions of their factor
// lists, the factor lists, four zero words.
std::string combination_file_bytes(const Rechkern& kern, std::int64_t size1, std::int64_t size2,
                                   double seconds_per_combination);

// The time trial: the evaluation points and the stress step on a sample
// of the combinations (30, or half of them when there are fewer than 30)
// into the scratch result file, which goes again; the kernel's results
// and error record stay as they were. The seconds per combination; 0 when
// the stress step could not write its file (the pass's own stress step
// then reports the disk), -1 when memory failed (Auswpkt).
double time_trial(Rechkern& kern);

// Writes the combination file (or finds the one of an earlier candidate),
// runs the selection on it and drops the combinations that it marked from
// the kernel's table. 0 (also for fewer than two combinations: no file),
// or -1 with the error record: 20/0/5 a failed open, read, write or close
// of the file, or the selection found too little disk space; 20/0/6 the
// user cancelled the selection mask; 20/4/1 the time trial or the
// selection's memory failed. A status of 5 or 6 ends the automatic profile
// choice (Rechzustand::end_profile_choice): a later candidate would only
// find it again.
int Arb7schr(Rechkern& kern);

// Swaps two entries of the combination table; -1 when that cannot be done.
int Blocktausch(Lastkombination& a, Lastkombination& b);

// Writers by byte position into the file open on the unit of the access
// layer (bilcom.unit, direct records of 8 bytes): each reads the record
// that holds byte o (and the next one when the value runs into it),
// places the value's bytes little-endian and writes the record(s) back. A
// failing read or write counts one in bilcom.failed_writes.
void Bis_i2(const std::int32_t& o, std::int16_t value);
void Bis_i4(const std::int32_t& o, std::int32_t value);

}  // namespace kavo2

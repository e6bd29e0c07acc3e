// The end-plate report in the position's print list: the input echo from
// "ARB1", the kernel's error block and results from "ARB3" with a note
// after every check that is not met, the three drawings and, on request,
// the kernel's own listing "ARB3.TMP". Every text comes from the listing
// masks "DRELWIKA.MSK".
#pragma once

#include <string>
#include <string_view>

namespace joint {

inline constexpr const char* listing_mask_file = "DRELWIKA.MSK";

// Block 1900: why a calculation failed (its line 1 is the heading).
enum class FailureReason {
  none = 0,
  kernel_missing = 2,
  kernel_status = 3,  // with the kernel's exit status
  no_result_file = 4,
  damaged_result_file = 5,
  missing_result = 6,  // with the key
  load_transfer = 7,
  kernel_timed_out = 8,
  kernel_not_started = 9,
};

// The calculation as the main routine found it before the listing.
struct KernelOutcome {
  FailureReason reason = FailureReason::none;
  int exit_status = 0;
};

// Writes the report on the open print list. Status out: 0 the results are
// valid; 1 the calculation failed (the reason given, a fatal kernel code, a
// damaged result file or a result key missing), and |failure| (when given)
// the report's first words on why (OEM 850). In state 5 (output only) the
// input part alone is written and "ARB3" is not touched.
void Drelwika(int print_unit, int& status, const KernelOutcome& outcome = {}, std::string* failure = nullptr);

// The result part of a joint in another program's listing (the end-plate
// joints of a steel beam): the kernel's error block without the report's
// headings, then, unless a fatal code ends it, the results, the two
// drawings and the kernel's own listing, from "arb1" and "arb3" in |folder|
// (a name relative to the current directory). Status out: 1 when a fatal
// kernel code ended the block, else 0.
void Drelwika_results(int& status, std::string_view folder);

}  // namespace joint

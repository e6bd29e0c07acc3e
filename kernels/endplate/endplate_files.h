// The kernel's files: "arb1" in, "arb3" and "ARB3.TMP" out, all in the
// current directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernels/endplate/endplate_model.h"

namespace endplate {

// The heading line that the steel-beam calculation searches for; the fourth
// line after it carries the largest utilisation from column 11.
inline constexpr const char* bolt_heading = "Schrauben und Ausnutzung";

// The result file of a computed design: the empty error block, every result
// key, then the bolt block with the largest utilisation. Values wider than
// 8 columns keep 1 decimal in the columns they need. Nothing when a value is
// not finite.
std::optional<std::string> result_file(const Design& design);

// The result file of a joint that was not designed: the error lines, no
// result keys.
std::string fault_file(const std::vector<Fault>& faults);

// One error line: code right-aligned in columns 1 to 3, the second code in
// columns 4 to 6, the text from column 8.
std::string error_line(const Fault& f);

// The listing "ARB3.TMP": lines in code page 850, at most 80 columns.
std::string listing_file(const std::vector<std::string>& utf8_lines);

// Runs the kernel in the current directory: reads "arb1", writes "arb3" and,
// when Datei is 1, "ARB3.TMP". Exit status: 0 when "arb3" was written (with
// or without error codes), 1 when "arb1" could not be read (an "arb3" with
// code 23 is still written), 2 when "arb3" could not be written.
int run_kernel();

}  // namespace endplate

// How the calculation of a position ended, for the batch program. The
// start interface file "arbi" that a chain hands back says only that the
// chain came through to its end: a calculation that failed (a kernel
// error, an input the calculation refused, results it could not read)
// comes back the same way, with its report listing the errors. So the
// program that hands the position back at the end of a calculation notes
// the outcome in the small file "berechnung.txt" beside "arbi" (the
// work-file folder), before it writes "arbi"; the batch start removes it
// before it chains to the calculation program, so that a chain that does
// not note one leaves none.
//
// The file (UTF-8, written whole or not at all):
//   Nummer: 11
//   Name: 1.11
//   Ergebnis: berechnet | fehlgeschlagen
//   Grund: the reason of a failure, one line (may be empty)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace positions {

inline constexpr std::string_view calculation_outcome_file = "berechnung.txt";

struct CalculationOutcome {
  std::int32_t number = 0;  // the position number
  std::string name;         // the position name (OEM 850), trailing blanks removed
  bool computed = false;
  std::string reason;       // UTF-8, one line; empty when computed or not known
};

// Notes the outcome of the current position (compos): computed, or failed
// with the reason (UTF-8; line ends and runs of blanks become one blank).
// A file that cannot be written is let be: the batch program then counts
// the position as it would without a note.
void note_calculation_outcome(bool computed, std::string_view reason = {});

// The outcome noted last; nothing when there is none or it does not read.
std::optional<CalculationOutcome> read_calculation_outcome();

// Removes the note (the batch start, before the chain).
void clear_calculation_outcome();

}  // namespace positions

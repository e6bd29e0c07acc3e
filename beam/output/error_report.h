// The error and warning report of the result listing: the error record at
// the head of the result file decides whether the listing may go on, and
// its texts come from the message file "kavo.err" of the current
// directory.
//
// kavo.err, as read here by columns: columns 1-4 the integer 20; an error
// line holds the step in columns 5-7 and the detail in 8-10 (no " 0" in
// columns 5-6), a warning line 0 in 5-6, 0 in 7-8 and its bit value in
// 9-10 (not two blanks in 5-6); three blanks, the text from column 14. A
// line that does not read with its pattern is passed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "beam/calc/result_access.h"

namespace kavo3 {

inline constexpr const char* message_file = "kavo.err";
inline constexpr int message_unit = 25;

// Reads the error record at |position| and reports it (see below); returns
// the stop flag, 1 when the listing stops.
int Kavo_er(int mode, std::int32_t position);

// The report of an error record already read. An error is Code2, Code3 not
// both 0; warnings are the bits of Warnung.
//  mode 1: nothing printed, kavo.err not opened; 1 for an error.
//  mode 0: the error's text (or "Fehler 20/x/y (kein Text in kavo.err)"),
//          then the text of every warning line whose code shares a bit with
//          Warnung, in file order; 1 for an error.
//  mode -n: end plate n: its warning bit (8 shifted left by n) set: the
//          warning text with code 2, and 1; an error without warnings: its
//          text, and 1; else 0.
// A message file that is needed and missing prints "Die Meldungsdatei
// kavo.err fehlt." and stops the listing.
int report_error_record(int mode, const Fehlersatz& fehler);

// The text of the error of a record (its line of kavo.err, OEM 850, or
// the codes when kavo.err has none or is missing), for a note beside the
// listing.
std::string error_text(const Fehlersatz& fehler);

// Prints a message text of up to 150 characters in lines of at most 65,
// broken at the last blank in the first 66 columns (a word longer than 65
// characters is cut after its 65th).
void Erzeile(std::string_view text);

// 1 when some bit is set in both words, else 0.
int Bittest(std::int32_t a, std::int32_t b);

}  // namespace kavo3

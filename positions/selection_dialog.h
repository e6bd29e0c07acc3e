// The selection list on the screen: the positions of pos_dum as a
// pull-down list beside the manager's mask, single choice (one position) or
// multiple choice (marks written back into pos_dum), and the titled frame
// above such lists.
#pragma once

#include "platform/records/records.h"

namespace positions {

using platform::Text;

// Shows the count positions of pos_dum: choice kind 1 single choice, any
// other multiple choice. A single choice gives the chosen name and number
// (code 1, number 0 and a blank name when none was chosen); a confirmed
// multiple choice writes the marks into pos_dum. The last field return code
// is returned and left in commal.field_return_code.
int Posslist(int count, Text<16>& name, int& position_number, int choice_kind);

// Builds the list for the pattern (Posss) and shows it (Posslist); the
// rebuild word is the built flag of the build.
int Posswahl(int& count, Text<16>& name, int& position_number, int& rebuild, int choice_kind,
             const Text<5>& program_code);

// The titled frame of 2 rows and 34 columns at row and column: the title
// centred in a line of dashes, below it the first 11 characters of the
// label and the position name.
void Mask0(int column, int row, const Text<16>& name, const Text<50>& title, const Text<80>& label);

}  // namespace positions

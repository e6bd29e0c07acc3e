// The selection list of positions: the positions of the project whose names
// match a pattern with the wildcards "*" and "?", listed in the scratch file
// "pos_dum" (path-table entry 4, direct, 36 characters a record) and shown
// as a pull-down list of single or multiple choice.
//
// Record of pos_dum: 1-16 position name, 17-21 position number "(i5)",
// 22-26 program code, 27-28 mark "(i2)" (0 not marked), 29-36 date (eight
// NUL characters; not filled by this system).
#pragma once

#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace positions {

using platform::Text;

inline constexpr int pos_dum_record_length = 36;

// True when the name matches the pattern (both of the given length, blanks
// after their text). Case counts; the search goes left to right and does not
// go back: "*A?C" does not match "ABAXC".
bool wildcard(int length, std::string_view name, std::string_view pattern);

// Fills pos_dum with the positions of the program code whose names match
// the pattern and that the manager state allows (3: chosen positions of the
// program with a data file; 4 to 7: the positions a batch may compute,
// without a temporary save); count = number of records. With the built flag
// set and the same pattern as the last build nothing is done.
void Posss(const Text<5>& program_code, const Text<16>& pattern, int& built, int& count);

// One record of pos_dum; an unreadable record reads blank with number and
// mark 0.
void Possrec(int record, Text<5>& program_code, Text<16>& name, int& mark, int& position_number, Text<8>& date);
void Possput(int record, const Text<5>& program_code, const Text<16>& name, int mark, int position_number,
             const Text<8>& date);

// Forgets the pattern of the last build (a new project, a test).
void forget_selection_list();

}  // namespace positions

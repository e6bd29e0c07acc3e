// The readable description of a column record: one field of the record
// per line, "name = value", arrays as lists of values separated by blanks or
// commas (entry 1 first), texts as words ("sec_type = R K",
// "load_kind = H V LZ", "sec_key = 0001"); "#" starts a comment. Fields not
// named stay 0, texts blank. orvastil-lauf and the kernel's tests read it.
#pragma once

#include "column/kernel/stuedat.h"

#include <istream>
#include <string>

namespace orvastil {

// A record with every number 0 and every text blank.
stuedat blank_record();

// Reads the description into the record; an empty text when it was read,
// otherwise what is wrong and in which line.
std::string read_record(std::istream& in, stuedat& record);

}  // namespace orvastil

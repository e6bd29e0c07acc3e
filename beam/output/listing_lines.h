// The lines of the result listing: control records, heading records, lines
// written with a format line of the current mask and edited by columns,
// and the plain lines of the print list (the first 66 columns).
#pragma once

#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace kavo3 {

// A control record of the print list without text (" ").
void control(int code, int sub_code);
// A heading record (code 30) with the text up to its last non-blank.
void heading_record(std::string_view text);
void empty_line();
// A message of the listing (UTF-8) after an empty line, broken into lines
// of at most 65 characters.
void message(std::string_view utf8);

// An 80-character line written with text line n of the current mask as the
// format; blanks when the items do not fit it.
std::string formatted(int n, const platform::OutItems& items);
// |text| into |line| from column |column| on (1-based, up to column 80).
void place(std::string& line, int column, std::string_view text);
// Columns from .. to (1-based) of |line| blank.
void blank(std::string& line, int from, int to = 80);
// The first 66 columns of |line| into the print list.
void print(const std::string& line);

// The explanations switch of the check options (the third word): 1 prints
// the explanation texts and sketches of the sections.
bool explanations_wanted();

}  // namespace kavo3

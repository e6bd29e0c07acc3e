// Trimming texts, one function for each set of characters stripped. Texts of
// fixed-length records end in blanks, or in NULs where a C string was
// written into them; a name from a line of a file may end in the line end;
// the ini files strip all white space. Each function returns a view into its
// argument, valid as long as the argument's characters are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Blanks (' ') at both ends.
std::string_view trim_blanks(std::string_view text);
// Blanks at the start.
std::string_view trim_left_blanks(std::string_view text);
// Blanks at the end.
std::string_view trim_right_blanks(std::string_view text);
// Blanks and NULs at the end (a fixed-length text of a record).
std::string_view trim_right_blanks_and_nul(std::string_view text);
// Blanks, NULs, carriage returns and line feeds at the end.
std::string_view trim_right_blanks_nul_and_line_ends(std::string_view text);
// White space (blank, tab, line feed, vertical tab, form feed, carriage
// return) at both ends.
std::string_view trim_whitespace(std::string_view text);

// The first n characters of a text, padded with blanks to n (a text cell
// of a mask or a fixed-length field).
std::string first_chars(std::string_view text, std::size_t n);

}  // namespace platform

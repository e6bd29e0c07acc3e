// Positions along the beam and number texts of the system sketch.
#pragma once

#include <string>
#include <string_view>

namespace beam {

// The position in m of the end of the first n segments of segment list 1
// (Abschn1), 2 (Abschn2) or 3 (the fields): the sum of their lengths; 0
// when n is below 1 or above 10, or the list is another.
float Laengsum(int list, int n);

// Trims the number text text(1:length): leading blanks dropped, then the
// trailing zeros of its decimals; a lone "." becomes "0". trimmed receives
// the length left (0 for a blank text). The caller drops a final ".".
void Str_red(std::string& text, int length, int& trimmed);

// The value written with the edit descriptor ("f15.7"), in its full width.
std::string number_text(float value, std::string_view descriptor);

}  // namespace beam

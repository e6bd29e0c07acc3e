// Records of the printed output: the print list of a position holds plain
// lines of up to 80 characters and, between them, control records
// `Drucksatz` "('\',I4,I4,I4,A)" (backslash, code, sub-code, text length,
// text) that the text output program interprets. Zeilzn also answers the
// queries and switches that never reach the file.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// Writes a control record to the record unit of `comdru`, or carries out a
// query or switch (codes 5, 6 and 12); `result` receives the answers.
void Zeilzn(int code, int sub_code, int& result, int length, std::string_view text);

// text(1:n) as one plain line.
void Fnwz7(int n, std::string_view text);
// The first 66 characters of an 80-character text as one plain line.
void Wprint(std::string_view text);
// n = 0: a line of one blank; else text line n of the current mask.
void Txtsch(int n);
// Text lines n to m of the current mask.
void Txtschb(int n, int m);

// The position description block at the head of a listing. With switch 1
// the designation is the given text (at most 40 characters), otherwise the
// designation of the position's program.
void Potxa(int& status, int spare, int switch_, int length, std::string_view designation);

}  // namespace framework

// Text and number utilities shared by the framework and the programs:
// blank-separated numbers of a text line, substring copies, character
// positions, sign tests with a tolerance, integer comparison, bit tests, and
// the trimmed length of a text. Positions are counted from 1 as in the
// suite's texts; a text's length n travels with it. The trims of the
// platform layer, one for each set of characters stripped, are used from
// here by the framework and the programs.
#pragma once

#include <string>

#include "platform/system/text.h"

namespace framework {

using platform::trim_blanks;
using platform::trim_left_blanks;
using platform::trim_right_blanks;
using platform::trim_right_blanks_and_nul;
using platform::trim_right_blanks_nul_and_line_ends;
using platform::trim_whitespace;

// Length of text(1:n) without trailing blanks and NUL characters, at least
// 1. When only one character remains and it sorts below a blank, it is
// replaced by a blank in the caller's text.
int Lentri(int n, std::string& text);

// The integer value of token k of line(1:n); 0 when there is no token k (or
// it is no integer). A token is a run of non-blank characters followed by a
// blank.
int Idp13(int k, int n, const std::string& line);

// The real value of token k of line(1:n): read as a real when it holds a
// point followed by 1 to 7 characters, else as an integer; 0 when there is no
// token k or it cannot be read. Every character of line(1:n) at or below a
// blank becomes a blank in the caller's line.
float Idpwort(int k, int n, std::string& line);

// Writes value (0 to 99999) in place of token k of line(1:n) with as many
// digits as it needs; the rest of the line moves left or right and line(1:n)
// keeps its length n.
void Idpput(int value, int k, int n, std::string& line);

// target(i1..i2) receive source(j1), source(j1+1), ...; past j2 blanks.
void Substr(std::string& target, int i1, int i2, const std::string& source, int j1, int j2);

// Characters of text(1:n) before the first one below a blank; n when none.
int Lenvor(int n, const std::string& text);

// Position of the last character of text(1:n) that is not "."; 1 when all are
// points or n is 0.
int Lenpkt(int n, const std::string& text);

// Position of the first c in text(1:n); 0 when there is none.
int Indzei(int n, const std::string& text, char c);

// 1 when |a - b| < 0.0001, else 0.
int Rgleich(float a, float b);
// 1 when a equals b, else 0.
int Irr(int a, int b);
// Sign with a tolerance: 0 when |x| < 0.00001, else 1 for x >= 0, -1 below.
int Sgntol(float x);
// The same for doubles with the tolerance 0.000001.
int Sgntod(double x);

// Bit n of the word (0 = lowest; the low five bits of n count): 1 or 0.
int Bittst(int word, int n);
// 1 when bit n is clear, else 0.
int Bitnot(int word, int n);
// The word with bit n set (switch 1) or cleared (any other switch).
int Bitsetz(int word, int switch_, int n);

}  // namespace framework

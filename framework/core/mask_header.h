// The header of the current mask as the mask reader left it in rdmsk_com:
// the 15 parameters and 24 text lines of its "*" element. Reading them needs
// no window, so that the print list of a calculation program can take its
// texts from there.
#pragma once

#include <string>

namespace framework {

// Header parameter n (1..15), else 0.
int mskpar(int n);
// Header text line n (1..24, 80 characters), else 80 blanks.
std::string msktxt(int n);
// Sets header parameter n (1..15); other n change nothing.
void setpar(int n, int value);
// Header parameters 1, 2, 4 and 5.
void Mxxx(int& u1, int& u2, int& u3, int& u4);
// Table column and rows from the header: u1 = p2, u2 = p1 + p3 + 2,
// u3 = p1 + p3 + p5 + 3 - u4 without the table flags coded into p5.
void Tabpar(int& u1, int& u2, int& u3, int u4);

}  // namespace framework

// The mask file reader and the mask header: rdmsk finds mask n of a mask file,
// draws its static elements (texts, framed texts, picture, boxes, table
// frame), keeps its pull-down definitions and its header (the 15 parameters
// and 24 text lines of the "*" element) in rdmsk_com. The parameter shortcuts
// and the progress window of a computation.
//
// Mask file: a mask starts after a line beginning with "#"; the next line
// holds the mask number in columns 1 to 5. Each element: a type line
// ("(I5,A)": type in columns 1 to 5, "*" in column 6 ends the header), a
// parameter line of up to 15 blank-separated integers, p3 text lines (at most
// 24) and a separator line; a separator beginning with "#" ends the mask.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// Unit of the mask file.
inline constexpr int mask_unit = 31;

// Reads and draws mask |mask_number| of the file (name of at most 12
// characters, current directory). A negative number shows the framed texts
// as message boxes captioned "Fehler" instead of drawing them.
void rdmsk(std::string_view file_name, int mask_number);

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

// Progress window of a computation (line state 0 on the first call; 3 clears
// the second progress line).
void Listwin(std::string_view mask_file, int mask_number, std::string_view text, int& line_state);

// The table of a mask (element type 6) drawn from the mask header: triple
// frame, scroll bar unless p8 is 1, rule under the header lines, the flag
// rules, title and header lines.
void draw_mask_table();

}  // namespace framework

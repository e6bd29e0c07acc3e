// The mask file reader and the mask header: rdmsk finds mask n of a mask file,
// draws its static elements (texts, framed texts, picture, boxes, table
// frame), keeps its pull-down definitions and its header (the 15 parameters
// and 24 text lines of the "*" element) in rdmsk_com, read through the
// shortcuts of mask_header.h; and the progress window of a computation.
//
// Mask file: a mask starts after a line beginning with "#"; the next line
// holds the mask number in columns 1 to 5. Each element: a type line
// ("(I5,A)": type in columns 1 to 5, "*" in column 6 ends the header), a
// parameter line of up to 15 blank-separated integers, p3 text lines (at most
// 24) and a separator line; a separator beginning with "#" ends the mask.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/mask_header.h"

namespace framework {

// Unit of the mask file.
inline constexpr int mask_unit = 31;

// Reads and draws mask |mask_number| of the file (name of at most 12
// characters, current directory). A negative number shows the framed texts
// as message boxes captioned "Fehler" instead of drawing them.
void rdmsk(std::string_view file_name, int mask_number);

// Progress window of a computation (line state 0 on the first call; 3 clears
// the second progress line).
void Listwin(std::string_view mask_file, int mask_number, std::string_view text, int& line_state);

// The table of a mask (element type 6) drawn from the mask header: triple
// frame, scroll bar unless p8 is 1, rule under the header lines, the flag
// rules, title and header lines.
void draw_mask_table();

}  // namespace framework

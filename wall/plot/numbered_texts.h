// The numbered texts of the retaining-structure programs: every label,
// heading, message and progress text is text n of the pair "kuvi.sqn" (the
// number of texts, "(I5)") and "kuvi.rnn" (unformatted direct records of 80
// bytes, record n holding text n followed by a NUL or 0xFF, code page 850).
// Intxtn opens the pair at program start; Extvel hands out text n and keeps
// the texts it has read in a cache of `txtvel.pool_size` characters, which is
// emptied as a whole when a text no longer fits.
#pragma once

#include <string>
#include <string_view>

namespace wall {

// Unit of "kuvi.rnn" for the whole run.
inline constexpr int text_unit = 66;

// Opens the pair named after `txtvel.program_id` in the directory of file
// group 1, after the main routine has set `text_capacity` and `pool_size`;
// clears the progress text and sets the captions of the choice buttons. A
// missing file ends the program through the central open; more texts than
// the capacity (or an unreadable count) show the framework's message box
// and stop the program.
void Intxtn();

// Text n into `text`, whose size is the variable's length (made 80 when it
// is shorter): the characters, then a NUL where the variable has room for
// it; `len` the number of characters before the terminator, at most the
// variable's length. A number outside 1..text_count gives the empty text.
void Extvel(int n, std::string& text, int& len);
// The same with a leading argument that is not used (the input program's
// field routine calls this form).
void Extvel2(int spare, int n, std::string& text, int& len);

// Text n as a string of its characters (without terminator).
std::string text_of(int n);

// Characters before the first NUL or 0xFF, at most 255 and at most the
// text's own length.
int Strlen(std::string_view text);

}  // namespace wall

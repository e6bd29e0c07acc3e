// The list conversion: Ausdru reads the list file "Wandliste" line by line
// into the position's print list: plain lines pass through, the "$" control
// records become print-list control records (page heading 30, results 23,
// table head 13 / 14 / 15, lines kept together 9), and each drawing block
// goes to the record player Gramet, which replays its plot records through
// the drawing branch of the primitives into the next drawing file of the
// position and embeds that file in the print list (records 27, 27, 27, 24,
// 25). A record whose number fields cannot be read (asterisks of a value
// too wide for its field) is skipped with a note in the protocol.
#pragma once

#include <string_view>

namespace wall {

// Converts the list file, open on `gracom.list_unit` at its start, into the
// print list open for writing; mode 1 is the input program's conversion
// (progress text 708), any other the calculation program's (709).
void Ausdru(int mode);
// Plays one drawing block; called right after a "$GRAPH" line was read.
void Gramet();
// Opens the drawing output of the player: window 5 and the plot window as
// Grawin does, with the window one column narrower, and the metafile writer
// on the unit and the file (the first `length` characters of the name).
void Grawou(int length, std::string_view name, int unit, int row, int col);

}  // namespace wall

// Field help: the help text and picture of the current field, found by the
// help topics of `mpull` in the help files of the current mask file, shown in
// the mask cells or in the help dialog; the whole-window save around pop-ups,
// the beep, and the help shortcuts through which the programs' masks show
// their messages.
//
// Help files, named after the mask name of `mpull` (the stem up to its first
// blank, or its first nine characters) with ".num" and ".hlp", read as
// unformatted fixed-length records from the current directory:
//   .num, 28 characters a topic: first and last help line "(2I4)", the
//         picture's metafile (12), column, row, width, lines or height "(4I2)";
//   .hlp, 78 characters a help line.
// Topic 1 is the text topic (positive: placed above the status line;
// negative: where its index record says), topic 2 the picture topic.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// Mode 1 draws into the mask cells and plays the picture there; mode 0 shows
// help dialog 116, a negative mode help dialog 109.
void Lmhelp(int mode);
// 0 saves the whole window image (and has the clock drawn anew), any other
// value puts it back.
void Lmpaco(int mode);
// n beeps.
void Belmsk(int n);
// Help topic n in dialog 116 with one beep.
void Pomoc(int n);
// As Pomoc with picture topic m, which stays set.
void Pomoc2(int n, int m);
// Help topic n in the mask cells with a text of 50 characters at the column
// and row, until a key or a click; the screen is put back.
void Pomocb(int n, int column, int row, int width, std::string_view text);

// The 14-character name of a help file of the mask name (".num" or ".hlp").
std::string help_file_name(std::string_view mask_name, std::string_view extension);

// F1 in a field shows its help in dialog 109; pop-ups save the screen with
// Lmpaco; the help dialog is shown by the window host.
void install_field_help();

}  // namespace framework

// The lists of the "L" key in a numeric field: first the positions of the
// project with result values, then the named result values of the picked
// position; the picked value goes into the field.
//
// A program lets a field take the "L" key by setting, before the field's
// input routine, mpull.l_key_words[0] to 1, the line filter mpull.l_filter
// ("   " every value, "M  " the moments, "V  " ...) and, when not every
// program's positions are to be offered, the program bits with Lmslun; the
// end of the field (Lmpull) clears the word and selects every program
// again.
#pragma once

#include <string>

namespace positions {

// The "L" key's list for the field being edited (text of n characters,
// mskcom holding its row and columns): command "L  " in the L buffer
// prepares the position list, "LL" the value list of the picked position.
// Returns 1 when a list is ready to be shown (the field text is blanked),
// 2 when there is nothing to show (one beep, the field keeps its text),
// 0 when nothing was done.
int Lmlast(std::string& text, int n);

// Connects Lmlast to the line editor (field_seams().l_key_list).
void install_l_key_list();

}  // namespace positions

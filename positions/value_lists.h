// The lists of the "L" key in a numeric field: first the positions of the
// project with result values, then the named result values of the picked
// position; the picked value goes into the field.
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

// The choice mask: a mask with one pull-down list of numbered items and a
// one-digit field beside it (the input steps of a program).
#pragma once

#include <string_view>

namespace framework {

// Shows the mask and lets the user choose an item; returns the field return
// code of the last input in iret and the chosen item number in choice
// (codes 3 and 4 keep it). While the current position holds a temporary
// save, the items after max(step, choice) cannot be chosen, the step being
// the input step the save was made at (numbers 14 and 15 of its record).
void Ms0(int& iret, int& choice, std::string_view mask_file, int mask_number);

}  // namespace framework

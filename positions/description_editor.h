// The editor of the position description in the manager's masks 301
// (captions) and 300 (the table of 25 lines of 66 characters).
#pragma once

#include "positions/position_files.h"

namespace positions {

// The manager's mask file, with its leading blank as the programs keep it.
inline constexpr std::string_view manager_mask_file = " ..\\hoqf.msk";

// Lets the user edit the description; a line takes the typed text on Enter
// only (an arrow or page key, a click or Esc keep the stored line). Returns
// the last field return code for the manager.
int Dat0edit(int unit, Description& description);

}  // namespace positions

// The position manager's dialogs behind menu picks 1 and 2: a new
// position, and the opening or copying of an existing one. Both end with
// the description of the position.
#pragma once

#include "platform/records/records.h"

namespace positions {

using platform::Text;

enum class DialogEnd {
  menu,  // Esc or PgUp: back to the manager's menu
  done,  // the position is prepared; the state word is 1 or 3
};

// The new-position dialog (state word 1). With description_only the user
// paged back out of the program's first input mask: the description step
// of the current position again.
DialogEnd new_position_dialog(bool description_only);
// The new-position dialog of the single-position start: the name field
// starts with the given name.
DialogEnd new_position_dialog_named(const Text<16>& name);
// The open and copy dialog (state word 3), likewise.
DialogEnd open_position_dialog(bool description_only);

}  // namespace positions

// The field a mask is editing, remembered across a sub-mask: six slots of a
// row and a column.
#pragma once

namespace section {

inline constexpr int field_position_slots = 6;

// Mode 1 saves the row and column of the field being edited into the slot;
// mode 2 makes the next field input of the mask skip every field up to the
// saved one; other modes (or a slot outside 0..5) do nothing.
void Savepos(const int& mode, const int& slot);

}  // namespace section

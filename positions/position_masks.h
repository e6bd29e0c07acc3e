// The mask side of the position files: the seams through which the file
// routines and the field input reach the manager's masks and the bind
// table.
#pragma once

namespace positions {

// Registers the read-only message (mask -401 of the manager's mask file),
// the position name in the status row, the markers of the bind table for
// the field input and the bind-table write after a temporary save.
void install_position_mask_seams();

}  // namespace positions

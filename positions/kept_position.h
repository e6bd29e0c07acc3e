// The files and the plan-list record of the current position as they were
// before the first temporary save of an input pass. A temporary save writes
// the unfinished input into the position's data files; when the user then
// leaves the input without saving, the kept state goes back in their place,
// so that a temporary save the user does not want leaves nothing behind.
// The copies lie in the work directory as "zws" + the position number +
// the file code ("zws0001.001"), the record in memory.
#pragma once

namespace positions {

// Keeps the current position (compos) unless it is kept already; false
// (after a message) when a file could not be copied: then nothing is kept.
bool keep_position_before_temporary_save();
// True while a kept state of the current position is held.
bool position_kept();
// Puts the kept files and record back: the position's data files are those
// that were kept, byte for byte, and its record (temporary-save mark
// included) is the kept one. False (after a message) when a file could not
// be put back; the copies then stay in the work directory. Nothing
// happens without a kept state.
bool restore_kept_position();
// Removes the copies and the kept record (after a full save, and at the
// start of an input pass).
void forget_kept_position();

}  // namespace positions

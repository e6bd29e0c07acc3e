// Saving the position an input program works on: the work files go back
// into the position's data files, the description into its file of code
// 000, the files that are no longer valid are removed, and the position's
// record of the plan list is rewritten (flags, numbers, texts, dates,
// lock-holder column cleared).
#pragma once

namespace positions {

// Outcome of a save.
inline constexpr int save_done = 0;
inline constexpr int save_refused_lock = 1;  // held by another user or program: nothing changed
inline constexpr int save_file_failed = 2;   // a file could not be written or removed: record not rewritten

// Saves the current position (compos) from the work files. The status word
// is handed on to the file routines. Before anything is written: the
// record's lock-holder column must be free or name this user, no other
// program may hold the position's lock, every target file must be
// writable and every deletion pattern must fit the full-name limit;
// otherwise the user is told that the position was not saved and that the
// input stays in the work files, and nothing changes. A work file that does
// not exist is skipped. The first copy or deletion that fails stops the
// save with a message naming the file; the record is then not rewritten.
int Pabspr(int status_word);

}  // namespace positions

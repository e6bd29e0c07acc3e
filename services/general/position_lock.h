// Position locks: while a program works on a position, no other program on
// this machine (or on another one that shares the project folder) may take
// it.
//
// How a lock works: every position has a lock file "pos####.lck" (position
// number in four digits) in the project directory. Taking the lock takes an
// exclusive record lock of the whole file (an open-file-description lock of
// the kernel, F_OFD_SETLK) on a descriptor that this program keeps open
// until it releases the position; the holder then writes its user name and
// process number into the file. The lock is atomic (two programs racing for
// it: exactly one gets it) and the kernel drops it on every way a program
// ends, a crash or a kill included, so a lock is never left stale. Lock files
// stay in the project directory; an empty or old file without a lock on it
// holds nobody. The descriptor is not inherited by started programs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// The lock file name of a position: "pos0012.lck".
std::string lock_file_name(int position);

// 1 when the position is held by another program (of any user), 0 when it
// is free or held by this program; also 0 when the project directory or its
// lock file cannot be read. The project directory is a name of the programs
// ending with a backslash (e.g. "C:\QUENDRA\W1\D1\"); a NUL ends it.
int IsPositionLocked(int position, std::string_view project_dir);

// Takes the position for this program and records the user name in the
// lock file: 0 held by this program (also when it held it already), 1 held
// by another program (nothing changed), -1 the lock cannot be taken (no
// position number 1 to 9999, lock file cannot be created or opened for
// writing, e.g. a write-protected project).
int LockPosition(int position, std::string_view user_name, std::string_view project_dir);

// Releases the position if this program holds it.
void UnLockPosition(int position, std::string_view project_dir);

// Releases every position this program holds (a program that chains to
// the next one hands its positions on).
void release_all_position_locks();

struct LockHolder {
  std::string user;  // as the holder gave it, trailing blanks removed
  int pid = 0;
};

// The holder of a position held by another program; nothing when it is free.
std::optional<LockHolder> position_lock_holder(int position, std::string_view project_dir);

// The holder that the last IsPositionLocked or LockPosition found (for the
// lock message); nothing when the last answer was "free".
std::optional<LockHolder> last_lock_holder();

}  // namespace services

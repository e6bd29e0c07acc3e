// The stand-in of a test for a full disk or a program killed while it
// writes. Every write of file data in the system layer (the record files,
// the whole-file writer) asks write_fault first.
//
// The environment variable QUENDRA_WRITE_FAULT="NAME:N" makes the N-th
// write (counted from 1 in this program) to a file whose name holds NAME,
// without regard to case, and every later write to such a file fail as on
// a full disk (ENOSPC). "NAME:N:kill" instead writes the first half of the
// N-th write and ends the program with SIGKILL, as a kill in the middle of
// a write would. Without the variable nothing is ever refused. A temporary
// file beside a target carries the target's name in its own, so its writes
// count as writes to the target.
#pragma once

#include <string_view>

namespace platform {

enum class WriteFault {
  none,       // write
  disk_full,  // refuse the write with ENOSPC
  killed,     // write half of it, then kill_by_write_fault()
};

// What to do with a write of data to the file (a path of this machine).
WriteFault write_fault(std::string_view path);

// Ends the program at once with SIGKILL.
[[noreturn]] void kill_by_write_fault();

}  // namespace platform

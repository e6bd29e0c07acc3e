// Status words of the load-transfer store: every function returns one of
// these (or a length or count of 0 and more).
#pragma once

#include <cstdint>

namespace services {

using LoadStatus = std::int16_t;

inline constexpr LoadStatus load_done = 0;
inline constexpr LoadStatus load_memory_or_disk = -1;  // also: a damaged or truncated file, a failed write
inline constexpr LoadStatus load_out_of_range = -2;    // index, count, mode, handle or text length out of range
inline constexpr LoadStatus load_old_version = -3;     // a file of another version of the store
inline constexpr LoadStatus load_cannot_open = -4;     // the file cannot be opened (or does not exist)

}  // namespace services

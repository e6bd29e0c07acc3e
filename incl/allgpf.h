// The path table: the directories of the programs. Entry 2 is the current
// project directory, entry 6 the program directory.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct Allgpf {
  std::array<platform::Text<80>, 10> entries;       // each a directory ending in a backslash
  std::array<platform::Text<5>, 16> program_codes;  // slots 1 to 14 loadable from "rechnen"
  std::array<std::int16_t, 10> lengths{};           // significant length of entry k
  std::array<std::int16_t, 14> code_numbers{};
};

inline Allgpf allgpf;

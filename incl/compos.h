// The current position.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct Compos {
  platform::Text<50> position_text_1;
  platform::Text<16> position_name;
  platform::Text<14> data_file_name;     // "dat####.001"
  std::array<char, 20> program_flags{};  // '1' = data file of program code k present
  platform::Text<34> position_text_3;
  platform::Text<50> position_text_2;
  platform::Text<5> program_code;          // program that owns the position
  std::int32_t position_number = 0;        // record number in PLANN; 0 = none
  std::array<std::int16_t, 15> numbers{};  // number 15: temporary-save state
  std::array<float, 15> reals{};           // exchanged with "arbi"
  std::int32_t single_position = 0;        // 1 while one position named on the command line runs
  std::int16_t file_counter = 0;           // counter of the position's numbered files (Pofnz)
};

inline Compos compos;

// The position manager's list state: the plan list held in memory, the mode
// words and the batch progress words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/records/records.h"

struct QuePos {
  // Plan list PLANN held in memory.
  std::int64_t plan_file_size = 0;         // bytes; also the record length of the one-block open
  std::int32_t plan_record_count = 0;      // file size / 400
  std::string plan_buffer;                 // the whole file, a remainder beyond the last record included
  std::vector<std::uint8_t> plan_changed;  // 1 for each record written into the copy since it was read
  std::int32_t plan_loaded = 0;
  std::int32_t plan_user_1 = 0;
  std::int32_t plan_user_2 = 0;
  std::int32_t plan_manager_refresh = 0;  // a record was written into the copy
  platform::Text<80> plan_file_name;      // entry 2 followed by "plann"

  std::int32_t read_only_mode = 0;
  std::int32_t variant = 0;  // 1 in the series programs "K.352" and "K.353"

  // Batch progress.
  platform::Text<16> batch_position_name;
  platform::Text<16> batch_text;
  std::int32_t batch_counted = 0;  // stap counted in this run
  std::int32_t batch_entry_count = 0;
  std::int32_t batch_percentage = 0;
};

inline QuePos que_pos;

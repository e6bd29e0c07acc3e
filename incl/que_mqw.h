// The window state: frame and mask window, resolution, window size and
// text-cell metrics, the start flags and the program's save words.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct QueMqw {
  std::intptr_t frame_window = 0;
  std::intptr_t mask_window = 0;
  std::intptr_t resource_instance = 0;
  std::intptr_t menu = 0;
  std::int32_t resolution = 0;  // 0..4; -1: the window could not be set up
  std::int32_t width = 0;       // mask window in pixels
  std::int32_t height = 0;
  std::int16_t width_16 = 0;
  std::int16_t height_16 = 0;
  std::int32_t current_font = 0;
  std::int32_t cell_width = 0;
  std::int32_t cell_height = 0;
  std::int32_t left_offset = 0;
  std::int32_t top_offset = 0;
  std::uint8_t line_characters = 0;
  std::int16_t word_16 = 0;
  platform::Text<50> user_name;
  platform::Text<30> font_1;  // font option text, e.g. "t'Terminal'h8w8b"
  platform::Text<30> font_2;
  std::int32_t start_batch_run = 0;     // started for output in a batch run
  std::int32_t start_new_position = 0;  // started for a new position
  std::int32_t temporary_save = 0;      // 1 while the intermediate save runs
  std::int32_t input_step = 0;          // the program's current input step
  // 1 when the input program changed a value of the position in this pass
  // (the position manager asks for a temporary save only then).
  std::int32_t input_changed = 0;
  // Lock holder, creator and dates of the current position.
  platform::Text<50> lock_holder;
  platform::Text<50> creator;
  platform::Text<25> created;
  platform::Text<25> changed;
};

inline QueMqw que_mqw;

// The active pull-down list and the help topics of the current field.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/records/records.h"

struct Mpull {
  std::array<platform::Text<50>, 25> item_texts;
  std::array<platform::Text<50>, 25> value_texts;
  platform::Text<125> marks{
      std::string(125, '\0')};   // multiple-choice marks, 8 per byte (none set); also the "L" line buffer
  platform::Text<10> mask_name;  // current mask file (help files are found by it)
  platform::Text<3> l_buffer;
  platform::Text<3> l_filter;  // the "L" key's line filter of the value list, set by the program per field
  std::array<float, 25> item_values{};
  float chosen_value = 0.0f;
  std::int32_t signed_kind = 0;
  std::int32_t kind = 0;    // 0 none; 1..3 single choice; 4 multiple; 5 positions only
  std::int32_t yes_no = 0;  // 1: the field is a yes/no field
  std::int32_t save_mode = 0;
  std::int32_t width = 0;
  std::int32_t item_count = 0;
  std::int32_t list_column = 0, list_row = 0;
  std::array<std::int32_t, 25> item_columns{};
  std::array<std::int32_t, 25> item_rows{};
  std::array<std::int32_t, 25> not_selectable{};
  std::array<std::int32_t, 25> item_codes{};
  std::int32_t total_count = 0;
  std::int32_t scroll_mode = 0;
  std::int32_t scroll_state = 0;
  std::int32_t first_shown = 1;
  std::int32_t thumb_drag = 0, scroll_step = 0;
  std::int32_t list_state = 0;  // 0 closed, 1 shown, 2 highlighted, -1 chosen
  std::int32_t matched_item = 0;
  std::int32_t selected_line = 0;
  std::int32_t help_topic_1 = 0, help_topic_2 = 0;
  std::int32_t no_preselection = 0;  // 1: no item is pre-selected from the field's value
  // The "L" key: word 1 is 1 when the field accepts it, word 2 the number of
  // the position whose values the value list offers (0 none yet).
  std::array<std::int32_t, 3> l_key_words{};
  std::int32_t list_shown = 0;  // 1 while the list is drawn
};

inline Mpull mpull;

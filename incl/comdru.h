// Parameters of the printed output: output units, page values, page-head
// texts, print settings.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct Comdru {
  std::int32_t command_file_value = 0;  // first value of "stapcom"
  std::int32_t current_output_unit = 0;
  std::int32_t print_value_d = 0;
  // Setting 0 from program start, 1-40 the print slots; setting 3 is the
  // print mode: 0 print, 1 show, 2 no printing.
  std::array<std::int32_t, 41> print_settings{};
  std::int32_t page_value = 24;  // lines per page, graphics slot 10
  std::int32_t record_unit = 0;  // unit of the print list
  std::int32_t print_value_c = 0;
  std::int32_t print_value_a = 0;
  std::int32_t base_output_unit = 0;  // 10 in every program
  std::int32_t switch_3 = 1;
  std::int32_t switch_4 = 1;
  std::int32_t flag_a = 1;
  std::int32_t flag_b = 0;
  std::int32_t switch_5 = 0;
  std::int32_t switch_6 = 0;
  std::int32_t switch_7 = 0;
  std::int32_t switch_8 = 0;
  std::array<std::int32_t, 3> command_values{};  // "stapcom" lines 27 to 29
  std::array<float, 2> command_reals{};          // "stapcom" lines 31 and 33
  std::int32_t switch_w = 0;
  platform::Text<50> page_head_title;
  platform::Text<5> version_text;

  // Values of the graphics configuration taken at program start, in the
  // order of their slots 11, 14, 15, 16, 13, 59, 60 (slot 10 is the page
  // value, slots 70 and 71 are switches 3 and 4).
  std::array<std::int32_t, 7> page_values{};
  std::int32_t column_first = 7;  // slot 67, at least 2 (else 7)
  std::int32_t column_last = 77;  // slot 68, beyond the first column (else 77)
  std::int32_t columns_set = 0;   // 1 once the columns are fixed
  std::int32_t configuration_73 = 0;
  std::int32_t configuration_72 = 0;

  // The second table of 50 print values (print options 16 to 19 copied in).
  std::array<std::int32_t, 51> second_table{};

  // Page-head texts.
  platform::Text<16> head_position_name;
  platform::Text<50> head_text_1;
  platform::Text<50> head_text_2;
};

inline Comdru comdru;

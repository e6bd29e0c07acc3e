// The field-editing state shared by the field input and the line editor.
#pragma once

#include <cstdint>
#include <string>

struct Mskcom {
  std::int32_t key = 0;             // character of the event reader (0 for special keys)
  std::int32_t iret = 0;            // field return code
  std::int32_t cursor_position = 1; // 1..n in the field
  std::int32_t first_column = 0, last_column = 0, field_row = 0;
  std::int32_t arrow_code_flag = 0; // selects the codes of Up and Down
  std::int32_t text_field_flag = 0; // 1 while a text field is edited
  std::int32_t integer_flag = 0;    // 1 while an integer field is edited
  std::string edit_format = "        ";  // 8 characters: "(" + format + ")", e.g. "(F6.2)"
};

inline Mskcom mskcom;

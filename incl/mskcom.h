// The field-editing state shared by the field input and the line editor.
#pragma once

#include <cstdint>
#include <string>

struct Mskcom {
  std::int32_t key = 0;              // character of the event reader (0 for special keys)
  std::int32_t iret = 0;             // field return code
  std::int32_t cursor_position = 1;  // 1..n in the field
  std::int32_t first_column = 0, last_column = 0, field_row = 0;
  std::int32_t arrow_code_flag = 0;      // selects the codes of Up and Down
  std::int32_t text_field_flag = 0;      // 1 while a text field is edited
  std::int32_t integer_flag = 0;         // 1 while an integer field is edited
  std::string edit_format = "        ";  // 8 characters: "(" + format + ")", e.g. "(F6.2)"
  // The list value of the item that matches or is picked; the line editor's words.
  float chosen_list_value = 0.0f;
  std::int32_t proposal_taken = 0;  // 1 after Tab or "+" took the proposal
  std::int32_t edit_mode = 0;       // 1 field entered, 2 after an edit, 0 left by a key
  std::int32_t key_read = 0;        // 1 once the editor read an event
  std::int32_t list_redraw_mode = 1;
  std::int32_t transfer_marker = 0;  // load-transfer marker of the field: 0 none, > 0 bound, < 0 own value
  std::int32_t transfer_sign = 0;    // +1 / -1 after a confirmed load-transfer dialog
};

inline Mskcom mskcom;

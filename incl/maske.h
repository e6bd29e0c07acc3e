// The mask screen state: colour roles, mouse and cursor, the mask area, event
// words, clock and the program-selection words of the "L" key. One instance,
// shared by every mask routine.
#pragma once

#include <array>
#include <cstdint>

struct Maske {
  std::array<std::int32_t, 19> colour_roles{};  // roles 1..19: indices 0..15 of the 16-colour table
  std::int32_t spare_colour = 0;                // 0 throughout
  std::int32_t mouse_present = 1;               // from the graphics configuration; 0 is taken as 1
  std::int32_t button_state = -1;               // 0 none, 1 left, 2 right; -1 draw the status line, -2 keep the screen
  std::int32_t pointer_placed = 0;              // 0: the event reader places the pointer at mouse x, y
  std::int32_t rows = 25;                       // number of rows
  std::int32_t cursor_row = 0, cursor_column = 0;
  std::int32_t previous_cursor_row = 0, previous_cursor_column = 0;        // also the last thumb row of a drag
  std::int32_t field_column = 0, field_row = 0;                            // the field being edited
  std::int32_t mouse_x = 0, mouse_y = 0;                                   // pixels
  std::int32_t left_offset = 0, max_x = 639, top_offset = 0, max_y = 349;  // mask area and mouse limits
  std::int32_t previous_mouse_x = 0, previous_mouse_y = 0;
  std::int32_t thumb_top = 0, thumb_bottom = 0;  // pixel rows of the active list's thumb
  std::int32_t last_scan_code = 0;
  std::int32_t event_state = 1;    // 1 key, 2 mouse click
  std::int32_t held_button = 0;    // 1 once a held button outlasted the repeat delay
  std::int32_t editor_colour = 0;  // line editor
  std::int32_t pointer_move_request = 0, requested_x = 0, requested_y = 0;
  std::array<std::int32_t, 2> unused{};
  std::int32_t last_clock_value = 0, clock_mode = 0;
  std::int32_t extended_key = 0;  // 1 special key, Alt scan code, -1 consumed, 0 character
  std::array<std::int32_t, 4> program_selection{255, 255, 255, 255};  // 8 bits each
  std::int32_t editor_word = 0;                                       // line editor
};

inline Maske maske;

// The state of the one active table of a mask (mask element type 6): its
// rows, the window over them and the scroll bar.
#pragma once

#include <array>
#include <cstdint>

struct TabelleCom {
  std::int32_t total_rows = 0;    // rows of the table in use
  std::int32_t visible_rows = 0;  // rows shown in the window
  std::int32_t thumb_row = 0;     // cell row of the scroll-bar thumb
  std::int32_t bar_column = 0;
  std::int32_t row_base = 0;                       // first table line on screen minus 1
  std::int32_t active = 0;                         // 1 after set-up
  std::int32_t bar_top = 0, bar_bottom = 0;        // rows of the scroll-bar arrows
  std::int32_t block_column = 0, block_width = 0;  // cells moved when the window scrolls by a line
  std::int32_t offset = 0;                         // table rows above the window
  std::int32_t pending_row = 0;                    // row to go to at the next preparation
  std::int32_t move_flag = 0;                      // 0 none; 1 moved down a line; -1 up; 2 one line by a bar arrow
  std::array<std::int32_t, 2> directions{-1, 1};
  std::int32_t repeat_mode = 0;  // 1 line-up while the button is held, 2 line-down
  std::int32_t last_click = 0;   // result of the last scroll-bar click
  std::int32_t page_rest = 0;    // rows to add after a page move
  std::int32_t saved_line = 0;   // window line kept across a one-line move
  std::int32_t thumb_drawn = 0;  // the thumb row drawn last (0: to be drawn)
};

inline TabelleCom tabelle_com;

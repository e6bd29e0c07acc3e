// The text-screen parameters of the retaining-structure plot library: rows
// and columns of the text screen and the state of the one-line message
// window 8.
#pragma once

#include <cstdint>

struct Paracm {
  // Rows and columns of the text screen (graphics configuration settings 10
  // and 11, taken by the main routines at start).
  std::int32_t text_rows = 25, text_cols = 80;
  std::int32_t msg_row = 0;  // row of the message line whose frame is drawn, 0 when none is
  std::int32_t msg_col = 0;  // column at which Wrtext writes (Locate)
  // Left column of the last value box that Anzeig drew (mode 2); modes 3 and
  // 4 of the first variant write their values 32 columns right of it.
  std::int32_t value_box_col = 20;
};

inline Paracm paracm;

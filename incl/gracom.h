// The plot common of the retaining-structure plot library: what the plot
// primitives write to (list file or drawing), the picture pens, the graphics
// window and the plot window in pixels, the world window, the current pen
// position, the point buffer of filled polygons and the picture window that
// the input program's mask engine shows. One instance for the run.
#pragma once

#include <array>
#include <cstdint>

struct Gracom {
  // Output selection.
  std::int32_t plot_mode = 0;    // 2: the primitives write records to the list file; any other value: they draw
  std::int32_t device_code = 0;  // 0 the input program's screen masks, 3 drawings of the print list
  std::int32_t list_unit = 0;    // unit of the open list file "ARB2"
  std::array<std::int32_t, 8> picture_pens{};  // pens of the pictures (1..8)

  // Graphics window (graphics configuration settings 4 and 3, each plus 1)
  // and the plot window in pixels (set by Grawin and Grawou).
  std::int32_t screen_px_x = 640, screen_px_y = 350;
  std::int32_t win_px_left = 0, win_px_top = 0, win_px_width = 0, win_px_height = 0;

  // World window (Grascl, Gramst) and current pen position, world units.
  float world_xmin = 0, world_xmax = 1, world_ymin = 0, world_ymax = 1;
  float cur_x = 0, cur_y = 0;

  // Colour role with which Winclr fills cleared screen windows; the erase pen.
  std::int32_t default_pen = 9;

  // Point buffer of Grapfl (points 1..100 at index 0..99).
  std::array<float, 100> fill_x{}, fill_y{};

  // Width and height of the screen and of the printed drawing area; their
  // ratio is the equal-scale ratio of Gramst.
  std::array<float, 2> aspect_screen{14.43f, 8.9f};
  std::array<float, 2> aspect_print{21.5f, 12.9f};

  // The number that Gramtx draws.
  std::int32_t number_word = 0;

  // The picture window of the input program's mask engine: bottom row plus 2
  // and left column of the picture shown, and whether it is shown enlarged.
  std::int32_t picture_row = 0, picture_col = 0, picture_enlarged = 0;

  // The element a mask is editing (boundary line, design section), -1 none.
  std::int32_t highlight = -1;

  // Drawings replayed into drawing files in this run (the list conversion
  // counts them; the calculation's main routine clears the count at start).
  std::int32_t drawing_count = 0;
};

inline Gracom gracom;

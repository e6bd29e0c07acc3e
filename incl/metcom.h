// The drawing state of the metafile writer: unit, pen and line type, plot
// area, margins, world and plot windows with their scales, drawing angle,
// character size, direct-drawing flag and the screen window of direct
// drawing. One instance, kept from drawing to drawing for the whole run.
#pragma once

#include <array>
#include <cstdint>

struct Metcom {
  std::int32_t unit = 0;       // unit of the metafile
  std::int32_t pen = 0;        // current pen (0 before the first drawing)
  std::int32_t line_type = 0;  // current line type (0 before the first drawing)
  float plot_xmin = 0, plot_xmax = 240, plot_ymin = 0, plot_ymax = 180;          // plot area of the sheet
  float margin_left = 0, margin_right = 0, margin_bottom = 0, margin_top = 0;    // plot units
  float world_xmin = 0, world_xmax = 1, world_ymin = 0, world_ymax = 1;          // world window (Mwscal)
  float scale_x = 1, scale_y = 1;                                                // plot units per world unit
  float window_xmin = 0, window_xmax = 240, window_ymin = 0, window_ymax = 180;  // plot window (Mwscal)
  float angle = 0;                                                               // drawing angle, radians
  float char_width = 1, char_height = 1;  // last Mcsize values, before the character factor
  float char_factor = 1;                  // multiplier of all character sizes (Mcmasz)
  std::int32_t direct = 0;                // 1 direct drawing, 0 metafile
  std::array<std::int32_t, 4> screen{};   // direct drawing: slots 2 to 5 of the graphics configuration
  std::int32_t colour = 15;               // colour role of direct drawing
  float x_pixel_factor = 1;               // direct drawing: 1 / slot 66
  // A factor on the size of every text (Mcsize) of a direct drawing whose
  // texts must be read at the size of the mask's cells; the drawing scales
  // its text offsets by it too. 1 for every metafile; Metini sets 1.
  float text_scale = 1;
};

inline Metcom metcom;

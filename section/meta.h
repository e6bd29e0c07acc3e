// The picture-window record of the section pictures: the cell block of the
// mask window that a picture fills, in pixels and in cells, the kind of
// picture and the pixel offset of the world window inside the plot window.
#pragma once

#include <array>
#include <cstdint>

struct Meta {
  std::array<std::int32_t, 2> spare{};             // always 0
  std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;     // pixel corners of the area
  std::int32_t width = 0, height = 0;              // X2 - X1, Y2 - Y1
  float left = 0, right = 0, bottom = 0, top = 0;  // cell margins
  std::int32_t last_row = 0;                       // 26 - bottom
  std::int32_t last_column = 0;                    // 80 - right
  std::int32_t mode = 1;                           // 1 mask picture, 2 listing picture
  float offset_x = 0, offset_y = 0;                // pixel offset of the world window
};

inline Meta meta;

// The help dialog's picture player: a metafile drawn into the help dialog
// through a drawing interface with an anisotropic mapping (logical window
// and device viewport), pens of widths 0, 10 and 20, dotted and dashed
// styles, the platform's arcs and texts in a fixed-pitch font. Its records
// come from the one metafile reader; the mapping of each record is this
// player's own (colour 7 stays light grey here, the mask player draws it
// black).
#pragma once

#include <string_view>

#include "platform/screen/surface.h"

namespace framework {

enum class GdiStyle { solid, dotted, dashed, dash_dot };

struct GdiPen {
  int width = 1;  // device pixels
  GdiStyle style = GdiStyle::solid;
  platform::Rgb colour{};
};

// Where the player draws, in device pixels of the dialog's client area.
class GdiCanvas {
 public:
  virtual ~GdiCanvas() = default;
  virtual void line(platform::Point from, platform::Point to, const GdiPen& pen) = 0;
  // Counter-clockwise arc of the ellipse in the box from the radial through
  // `start` to the radial through `end`.
  virtual void arc(platform::Point box_min, platform::Point box_max, platform::Point start, platform::Point end,
                   const GdiPen& pen) = 0;
  // A text (OEM 850) with its top-left corner at the point, in a fixed-pitch
  // font of the pixel height, rotated by the escapement (tenths of a degree).
  virtual void text(platform::Point top_left, std::string_view oem, int height, int escapement,
                    platform::Rgb colour) = 0;
  // The ascent of the font of that pixel height.
  virtual int ascent(int height) = 0;
};

// Plays the metafile: a = picture column - 1, b = picture row - 1, c and d
// the picture's width and height in cells; text_column and text_row (from
// 0) place the dialog over the mask; window_width and window_height are the
// main window's. 0 played (or no name), 1 an error occurred (the file is
// played to its end all the same).
int Metgdi(GdiCanvas& canvas, int a, int b, int c, int d, std::string_view name, int text_column, int text_row,
           int window_width, int window_height);

}  // namespace framework

// The support-type selector of the supports step: one 3-D button per
// support type in cell rows 20 to 23, each with its symbol (plot units of
// the picture window) and its digit, and the click that moves the pressed
// button and shows the type's description.
#include <cmath>
#include <string>

#include "beam/input/system_sketch.h"
#include "beam/input/strein.h"
#include "framework/core/metafile_writer.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/text_cells.h"
#include "incl/metcom.h"

namespace beam {

namespace {

constexpr int first_row = 20, last_row = 23;
constexpr int colour_outline = 1;
constexpr int colour_face = 8, colour_shade = 9, colour_light = 10, colour_pressed_face = 13;
constexpr int ink_raised = 7, ink_pressed = 16;
constexpr float symbol_y = 28, digit_y = 33;
constexpr int description_row = 16, description_column = 4, description_width = 44;

// Layout 1 (the beam axis) when the shown direction is x, else layout 2.
int layout() { return strein.Richtung == 1 ? 1 : 2; }

void symbol(int type, float x) {
  if (layout() == 1) {
    switch (type) {
      case 0: case 1: case 8: Lagsym1a(x, symbol_y, 0, type, 0); break;
      case 2: case 3: Lagsym1b(x, symbol_y, 0, type, 0); break;
      case 4: case 5: case 7: Lagsym1c(x, symbol_y, 0, type, 0); break;
      case 6: Lagsym1d(x, symbol_y, 0, 0); break;
      default: break;
    }
    return;
  }
  switch (type) {
    case 0: case 1: case 8: Lagsym2a(x, symbol_y, 0, type, 0); break;
    case 2: case 3: case 7: Lagsym2b(x, symbol_y, 0, type, 0); break;
    case 4: case 5: case 6: Lagsym2c(x, symbol_y, 0, type, 0); break;
    case 9: Lagsym2d(x, symbol_y, 0, Lagersatz{}); break;
    default: break;
  }
}

// The text centred in width characters (cut when longer).
std::string centred(std::string_view text, int width) {
  std::string t(platform::trim_blanks(text));
  const auto w = static_cast<std::size_t>(width);
  if (t.size() >= w) return t.substr(0, w);
  const std::size_t left = (w - t.size()) / 2;
  return std::string(left, ' ') + t + std::string(w - t.size() - left, ' ');
}

}  // namespace

// The 3-D button over the cells left_column .. right_column of rows 20 to
// 23. Raised: light top and left edges, doubled dark right and bottom edges
// on the face colour; pressed: a dark inner outline on the pressed face,
// and the symbol's reference point x one unit to the right. Both get an
// outline around the cells and leave the drawing colour for the symbol.
void Auflagknopf(int pressed, int right_column, int button, int left_column, float& x) {
  (void)button;
  const int width = right_column - left_column + 1;
  const framework::CellRect top = framework::Lmxypi(left_column, width, first_row);
  const framework::CellRect bottom = framework::Lmxypi(left_column, width, last_row);
  const int x1 = top.x1, y1 = top.y1, x2 = top.x2, y2 = bottom.y2;
  if (pressed == 1) {
    framework::Lmfill(first_row, left_column, last_row - first_row + 1, width, colour_pressed_face);
    framework::Lmline(x1 + 1, y1 + 1, x2 - 1, y2 - 1, colour_shade, 2);
    framework::Msetco(ink_pressed);
    x += 1;
  } else {
    framework::Lmfill(first_row, left_column, last_row - first_row + 1, width, colour_face);
    framework::Lmline(x1 + 1, y1 + 1, x2 - 1, y1 + 1, colour_light, 1);
    framework::Lmline(x1 + 1, y1 + 1, x1 + 1, y2 - 1, colour_light, 1);
    for (int k = 1; k <= 2; ++k) {
      framework::Lmline(x1 + 1, y2 - k, x2 - 1, y2 - k, colour_shade, 1);
      framework::Lmline(x2 - k, y1 + 1, x2 - k, y2 - 1, colour_shade, 1);
    }
    framework::Msetco(ink_raised);
  }
  framework::Lmline(x1, y1, x2, y2, colour_outline, 2);
}

// The symbol point x of a button whose left column is left: the sheet's
// x (three units a column where the sheet fills the window's width), or,
// on a screen of another shape, where the sheet lies centred and the
// columns are wider or narrower in its units, the point at the same place
// within the button's cells.
float on_screen(float x, int left) {
  if (metcom.direct != 1) return x;
  const framework::CellRect cell = framework::Lmxypi(left, 1, first_row);
  const float columns_in = (x - 3.0f * static_cast<float>(left - 1)) / 3.0f;
  const float pixel = static_cast<float>(cell.x1) + columns_in * static_cast<float>(cell.x2 - cell.x1 + 1);
  const float placed = framework::Mpixel(static_cast<int>(std::lround(pixel)), 0).x;
  return std::abs(placed - x) > 1.0f ? placed : x;
}

// The button of support type button - 1 with its symbol (with_symbol 1)
// and its digit. Layout 1 offers the types 0 to 8, layout 2 also type 9
// (the columns), except when no_columns is 1 or the shown direction is y.
void Auflag(int button, int pressed, int with_symbol, int no_columns) {
  int left = 0, right = 0;
  float x = 0;
  if (layout() == 1) {
    if (button < 1 || button > 9) return;
    left = 8 * button - 4, right = 8 * button + 3;
    x = 24.0f * static_cast<float>(button) - 3;
  } else {
    if (button < 1 || button > 10) return;
    if (button == 10 && (no_columns == 1 || strein.Richtung == 2)) return;
    left = 7 * button - 2, right = 7 * button + 4;
    x = 21.0f * static_cast<float>(button) + 1.5f;
  }
  x = on_screen(x, left);
  Auflagknopf(pressed, right, button, left, x);
  if (with_symbol == 1) {
    framework::Mpen(1);
    symbol(button - 1, x);
  }
  const std::string digit = std::to_string(button - 1) + " ";
  framework::Mmove(x + 5, digit_y);
  framework::Mcplot(digit, 2, 0, "", 0);
}

// A click on the selector row: a key or another mouse event on the
// caller's cells changes nothing (the check is skipped when the mask's
// event state is 1 in mode 2). A new button is pressed, the former one
// released, and the type's description shown below the list.
void Auflagwahl(int column, int row, int width, int& current_button, int clicked_button, int mode, int direction,
                const std::array<platform::Text<60>, 19>& texts) {
  if (!(framework::screen_item(1) == 1 && mode == 2)) {
    const int answer = framework::Mysclk(row, column, 1, width);
    if (answer == 1 || answer == 2) return;
  }
  if (clicked_button == current_button) return;
  const int text_index = direction == 1 ? clicked_button : 9 + clicked_button;
  if (text_index < 1 || text_index > 19) return;
  Auflag(current_button, 0, 1, 0);
  Auflag(clicked_button, 1, 1, 0);
  current_button = clicked_button;
  const platform::Text<60>& text = texts[static_cast<std::size_t>(text_index - 1)];
  framework::Lmtief(description_row, description_column, description_width, centred(text.view(), description_width));
}

}  // namespace beam

/*
 * Keeps state shared by the mask code and derives its geometry from the window. set_mask_geometry
 * fills que_mqw and maske and then passes the same cell grid to the surface, so the three agree.
 * Hooks let a program supply its own configuration writing and screen saving.
 */
#include "framework/window/screen_state.h"

#include "incl/maske.h"
#include "incl/que_mqw.h"
#include "incl/qwmeta.h"

namespace framework {

TextCellState& text_cell_state() {
  static TextCellState state;
  return state;
}

void set_mask_geometry(int window_width, int window_height, int area_width, int area_height, int resolution_code) {
  que_mqw.width = window_width;
  que_mqw.height = window_height;
  que_mqw.width_16 = static_cast<std::int16_t>(window_width);
  que_mqw.height_16 = static_cast<std::int16_t>(window_height);
  // The area is centred: a window of 800 by 600 with an area of 640 by 400 gives cells of 8 by 16
  // and offsets of 80 and 100.
  que_mqw.cell_width = area_width / 80;
  que_mqw.cell_height = area_height / 25;
  que_mqw.left_offset = (window_width - area_width) / 2;
  que_mqw.top_offset = (window_height - area_height) / 2;
  que_mqw.resolution = resolution_code;

  maske.rows = 25;
  maske.left_offset = que_mqw.left_offset;
  maske.top_offset = que_mqw.top_offset;
  maske.max_x = area_width - 1;
  maske.max_y = area_height - 1;

  platform::Surface& s = platform::screen();
  if (s.width() != window_width || s.height() != window_height) s.resize(window_width, window_height);
  platform::CellGeometry g;
  g.left = que_mqw.left_offset;
  g.top = que_mqw.top_offset;
  g.cell_width = que_mqw.cell_width;
  g.cell_height = que_mqw.cell_height;
  g.resolution_code = resolution_code;
  s.set_cell_geometry(g);
}

MaskHooks& mask_hooks() {
  static MaskHooks hooks;
  return hooks;
}

void store_picture_window(const PictureWindow& w) {
  qwmeta.slots[6] = w.left;
  qwmeta.slots[7] = w.bottom;
  qwmeta.slots[8] = w.right;
  qwmeta.slots[9] = w.top;
  // Runs after the slots are filled, so the new values are in place when the hook is called.
  if (mask_hooks().write_configuration) mask_hooks().write_configuration();
}

void pop_up_screen(int mode) {
  if (mask_hooks().save_restore_screen) {
    mask_hooks().save_restore_screen(mode);
    return;
  }
  static platform::ImageBuffer saved;
  // One image is held: a second save replaces the first, and a restore clears the flag, so
  // restoring twice draws once.
  static bool held = false;
  platform::Surface& s = platform::screen();
  if (mode == 0) {
    saved = s.get_image(0, 0, s.width() - 1, s.height() - 1);
    held = true;
    maske.last_clock_value = -1;  // the clock is drawn anew after the pop-up
  } else if (held) {
    s.put_image(0, 0, saved, platform::RasterOp::pset);
    held = false;
  }
}

}  // namespace framework

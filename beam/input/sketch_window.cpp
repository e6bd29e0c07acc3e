// The sketch window of the input masks: a window over the mask with the
// picture area in three framed outlines, one panel per level with its
// caption, the system length and the inclination below, and the system
// sketch drawn straight onto the screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "beam/input/strein_words.h"
#include "beam/input/system_sketch.h"
#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "framework/window/window_setup.h"
#include "incl/que_mqw.h"
#include "section/field_position.h"
#include "services/general/file_services.h"

namespace beam {

namespace {

constexpr int mode_actions = 5;
constexpr int screen_slot = 2;
constexpr int cursor_slot = 2;
constexpr int colour_panel_light = 9, colour_panel_dark = 10;
constexpr int colour_frame_outer = 11, colour_frame_middle = 9;
constexpr int role_picture = 2;

// Text b written into a(first..last), 1-based columns, right-aligned.
void put(std::string& a, int first, int last, const std::string& b) {
  const std::size_t w = static_cast<std::size_t>(last - first + 1);
  std::string t = b.size() > w ? std::string(w, '*') : std::string(w - b.size(), ' ') + b;
  if (a.size() < static_cast<std::size_t>(last)) a.resize(static_cast<std::size_t>(last), ' ');
  a.replace(static_cast<std::size_t>(first - 1), w, t);
}

// A panel of height rows from (row, column): left and top edge light, bottom
// and right edge dark, just inside the cells; mode 2 fills its inside with
// the background of pictures.
void Ss_rahmen(int row, int column, int height, int width, int mode) {
  const framework::CellRect top = framework::Lmxypi(column, width, row);
  const framework::CellRect bottom = framework::Lmxypi(column, width, row + height - 1);
  if (mode == 2) {
    framework::Lmfill(row, column, height, width, role_picture);
    return;
  }
  framework::Lmline(top.x1, top.y1, top.x2, top.y1, colour_panel_light, 1);
  framework::Lmline(top.x1, top.y1, top.x1, bottom.y2, colour_panel_light, 1);
  framework::Lmline(top.x1, bottom.y2, top.x2, bottom.y2, colour_panel_dark, 1);
  framework::Lmline(top.x2, top.y1, top.x2, bottom.y2, colour_panel_dark, 1);
}

struct Window {
  int top = 0, left = 0, height = 0, width = 0;
};

// The system length in the chosen unit (the inclined length with scheme
// 2), and the inclination angle.
std::string length_label(const std::string& line) {
  std::string text = line.substr(0, std::min<std::size_t>(line.size(), 27));
  text.resize(27, ' ');
  // The system length as the sketch takes it: the longest of the lists.
  float L = std::max({Laengsum(1, word(strein, istr::segment_count_x)),
                      Laengsum(2, word(strein, istr::segment_count_y)), Laengsum(3, word(strein, istr::field_count))});
  L *= word(strein, rstr::length_factor);
  if (word(strein, istr::load_code_scheme) == 2) {
    const float c = std::cos(word(strein, rstr::angle) * 3.14159265f / 180);
    if (std::abs(c) > 1e-6f) L /= c;
  }
  const int unit = word(strein, istr::length_unit);
  const std::string number = number_text(L, unit == 1 ? "f6.0" : unit == 2 ? "f7.1" : "f7.3");
  put(text, unit == 1 ? 18 : 17, 23, number);
  text.replace(24, 2, strein.Einhl.str().substr(0, 2));
  return text;
}

std::string angle_label(const std::string& line) {
  std::string text = line.substr(0, std::min<std::size_t>(line.size(), 24));
  text.resize(24, ' ');
  put(text, 17, 22, number_text(word(strein, istr::load_code_scheme) == 2 ? word(strein, rstr::angle) : 0.0f, "f6.2"));
  return text;
}

// The pixels of each level's panel below its caption row: the panel's
// rows after the first, up to the row before the next panel's caption
// (the last panel up to the row before the label row), inside its left
// and right edge.
std::array<PixelBox, 3> panel_pixels(const std::array<int, 3>& rows, int label_row, int column, int width) {
  std::array<PixelBox, 3> boxes{};
  for (std::size_t k = 0; k < 3; ++k) {
    const int first = rows[k] + 1;
    const int last = (k + 1 < 3 ? rows[k + 1] : label_row) - 1;
    const framework::CellRect top = framework::Lmxypi(column, width, first);
    const framework::CellRect bottom = framework::Lmxypi(column, width, last);
    boxes[k] = {top.x1 + 1, top.y1, top.x2 - 1, bottom.y2};
  }
  return boxes;
}

// The shown action: a word below -1, or one that names no action, becomes
// the first action's number.
void check_shown_action() {
  const int n = std::clamp(word(strein, istr::action_count), 0, static_cast<int>(strein.Einw.size()));
  if (n == 0) return;
  int& shown = word(strein, istr::sketch_action);
  bool named = shown == -1;
  for (int i = 0; i < n; ++i) named = named || strein.Einw[static_cast<std::size_t>(i)].number == shown;
  if (shown < -1 || !named) shown = strein.Einw[0].number;
}

}  // namespace

// The sketch window (modes: 3 structural system, 4 supports, 5 actions,
// 6 extra segment lists):
// 1. saves the screen and the cursor, reads mask 140 and opens the window;
// 2. frames the picture area with three nested outlines;
// 3. the level captions of mask 141, the system length and the angle;
// 4. the blank field beside them and the three level panels;
// 5. the sketch (in mode 5 with the loads of the shown action, its label in
//    the caption rows);
// 6. the end control: 2 and 4 edit it again, 5 draws anew, any other code
//    restores the screen and the cursor; in mode 5 the action button beside
//    the length lets the user choose the shown action, and the sketch is
//    drawn anew with it.
void Ss_zeich(int mode) {
  framework::Sarewin(1, screen_slot);
  section::Savepos(1, cursor_slot);
  int state = 1;
  framework::Lmgpma(1, 1, state);
  framework::rdmsk("stahtr.msk", 140);
  const Window w{framework::mskpar(5), framework::mskpar(6), framework::mskpar(7), framework::mskpar(8)};
  framework::Lmfens(w.top, w.left, w.height, w.width);

  const int T = w.top + 1, B = w.top + w.height - 2, L = w.left + 1, R = w.left + w.width - 3;
  const services::FrameOffsets u = services::TAB_N1(que_mqw.resolution);
  framework::Lmumra(T, L, B, R, u.x1, u.y1 - 1, u.x2, u.y2 + 1, colour_frame_outer, 2);
  framework::Lmumra(T, L, B, R, u.x1 + 1, u.y1, u.x2 - 1, u.y2, colour_frame_middle, 2);
  framework::Lmumra(T, L, B, R, u.x1 + 2, u.y1 + 1, u.x2 - 2, u.y2 - 1, colour_frame_outer, 2);

  framework::rdmsk("stahtr.msk", 141);
  const std::array<int, 3> panel_rows{w.top + 1, w.top + 7, w.top + 13};
  const std::array<int, 3> panel_heights{7, 7, 8};
  for (std::size_t k = 0; k < 3; ++k)
    framework::Lmtief(panel_rows[k], w.left + 31, 12, framework::msktxt(static_cast<int>(k) + 1).substr(0, 12));
  const int label_row = w.top + w.height - 2;
  framework::Lmtief(label_row, w.left + 3, 27, length_label(framework::msktxt(4)));
  framework::Lmtief(label_row, w.left + 49, 24, angle_label(framework::msktxt(5)));
  // In the actions step the blank field beside the length holds the
  // button that chooses the shown action (mask 141 line 6).
  const int action_button = w.left + 42;
  const std::string action_caption = (framework::msktxt(6) + std::string(6, ' ')).substr(0, 6);
  if (mode == mode_actions) framework::Lmtief(label_row, action_button, 6, std::string(6, ' '));
  else framework::Lmtief(label_row, w.left + 31, 17, std::string(17, ' '));
  for (std::size_t k = 0; k < 3; ++k) Ss_rahmen(panel_rows[k], w.left + 3, panel_heights[k], w.width - 6, 1);

  if (mode == mode_actions) check_shown_action();
  // Each level inside its panel, its texts at the size of the cells.
  set_sketch_panels(panel_pixels(panel_rows, label_row, w.left + 3, w.width - 6), que_mqw.cell_height);
  // The end control's first call only prepares the mask's field state.
  int first = 1, iret = 0;
  framework::Endc(first, iret);
  for (;;) {
    if (mode == mode_actions) {
      const std::string label = Ss_ewtext().substr(0, 27);
      for (const int row : panel_rows) framework::Lmtief(row, w.left + 46, 27, label);
    }
    sketch_of_mode(mode);
    bool chosen = false;
    if (mode == mode_actions) framework::Lmtein(action_button, label_row, 6, action_caption, 1, 1, 1);
    do {
      // The action button: a click or its hot key lets the user choose
      // the shown action; the panels are cleared and the sketch drawn anew.
      if (mode == mode_actions &&
          framework::Lmtein(action_button, label_row, 6, action_caption, 1, 2, 1).hit != 0) {
        framework::Lmknop(action_button, label_row, 6, action_caption, 1, 1);
        St_lfal();
        framework::Lmknop(action_button, label_row, 6, action_caption, 1, 0);
        chosen = true;
        break;
      }
      framework::Endc(first, iret);
    } while (iret == framework::iret_code::previous_field || iret == framework::iret_code::next_field);
    if (chosen || iret == framework::iret_code::previous_page) {
      for (std::size_t k = 0; k < 3; ++k) Ss_rahmen(panel_rows[k], w.left + 3, panel_heights[k], w.width - 6, 2);
      continue;
    }
    break;
  }
  clear_sketch_panels();
  framework::Sarewin(2, screen_slot);
  section::Savepos(2, cursor_slot);
}

}  // namespace beam

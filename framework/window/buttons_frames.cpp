/*
 * Draws the screen widgets from filled pixel rectangles, lines and transparent text, placed by
 * turning character cells into pixels with Lmxypi. Raised and sunken looks use the same two line
 * roles, 9 and 10, on opposite edges. Larger widgets are built from simpler ones: the scroll bar
 * and the status line reuse the button routines. Drawing order matters, because later strokes
 * cover earlier ones. The scroll-bar drag also works on the shared mouse state in maske and calls
 * optional hooks for the clock and the mouse.
 */
#include "framework/window/buttons_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/window/field_display.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "incl/que_pos.h"
#include "platform/screen/surface.h"
#include "services/general/file_services.h"

namespace framework {

namespace {

using i16 = std::int16_t;

void hline(int x1, int x2, int y, int role) { Lmline(x1, y, x2, y, role, 1); }
void vline(int x, int y1, int y2, int role) { Lmline(x, y1, x, y2, role, 1); }

void fill_px(int x1, int y1, int x2, int y2, int role) {
  eboxf(static_cast<i16>(x1), static_cast<i16>(y1), static_cast<i16>(x2), static_cast<i16>(y2),
        static_cast<i16>(role_colour(role)));
}

// Text of a button or sunken field in the colour of `role`, transparent.
void caption(int x, int y, int role, std::string_view text) {
  platform::screen().set_text_role(role);
  tcolor(role_colour(role), 0);
  // outte68x takes the vertical coordinate first, the reverse of this helper's own order.
  outte68x(y, x, text, static_cast<int>(text.size()));
}

// Cuts to at most n characters; a shorter text stays as it is and a negative n gives an empty
// view.
std::string_view first(std::string_view text, int n) {
  return text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(n, 0))));
}

// The comparison is unsigned because a code such as 254 would be negative where char is signed. A
// text too short for position i gives false.
bool is_code(std::string_view t, std::size_t i, unsigned char code) {
  return t.size() > i && static_cast<unsigned char>(t[i]) == code;
}

// Rectangle of the cells (row .. row + height - 1, column .. column + width - 1).
CellRect block(int row, int column, int height, int width) {
  // Lmxypi covers a single row, so the lower edge is taken from the last row: height 3 at row 5
  // uses the y2 of row 7.
  CellRect r = Lmxypi(column, width, row);
  r.y2 = Lmxypi(column, width, row + height - 1).y2;
  return r;
}

int resolution() { return que_mqw.resolution; }

}  // namespace

// Draws a raised button. A negative column gives the place by its absolute value and asks for the
// face only: the fill stays inside the edge lines and these are not drawn again, which suits a
// changing text on a standing button. At width 2 the first character can select a special face: 24
// and 25 become arrows, 254 stays blank, and a character followed by a blank is moved 4 pixels
// right towards the middle of the two cells.
void Lmknoa(int row, int column, std::string_view text, int width) {
  const bool face_only = column < 0;
  const CellRect r = Lmxypi(std::abs(column), width, row);
  if (face_only) fill_px(r.x1 + 2, r.y1 + 2, r.x2 - 3, r.y2 - 3, 8);
  else fill_px(r.x1, r.y1, r.x2, r.y2, 8);

  const std::string_view t = first(text, width);
  if (width == 1) {
    caption(r.x1, r.y1 + 3, 7, first(t, 1));
  } else if (width == 2 && (is_code(t, 0, 24) || is_code(t, 0, 25))) {
    platform::screen().set_color(role_colour(7));
    Lmpfei(static_cast<i16>(is_code(t, 0, 24) ? 0 : 1), static_cast<i16>(r.x1), static_cast<i16>(r.y1));
  } else if (width == 2 && is_code(t, 0, 254)) {
    // the thumb of a scroll bar: a blank face
  } else if (width == 2 && t.size() >= 2 && t[1] == ' ') {
    caption(r.x1 + 4, r.y1 + 3, 7, first(t, 1));
  } else {
    caption(r.x1, r.y1 + 3, 7, t);
  }
  if (face_only) return;

  // The outline comes first, then role 10 along the left and top and a role 9 edge two pixels deep
  // along the bottom and right, which makes the face look raised.
  Lmline(r.x1, r.y1, r.x2, r.y2, 11, 2);
  vline(r.x1 + 1, r.y2 - 2, r.y1 + 1, 10);
  hline(r.x1 + 2, r.x2 - 2, r.y1 + 1, 10);
  hline(r.x1 + 1, r.x2 - 1, r.y2 - 1, 9);
  hline(r.x1 + 2, r.x2 - 2, r.y2 - 2, 9);
  vline(r.x2 - 1, r.y2 - 2, r.y1 + 1, 9);
  vline(r.x2 - 2, r.y2 - 3, r.y1 + 2, 9);
}

// The pressed form of the button, with other face and text roles. A single character at width 2
// sits one pixel further right and down than in Lmknoa, which gives the impression of movement.
// The sign of the column has no effect here: the edges are drawn in either case.
void Lmknoe(int row, int column, std::string_view text, int width) {
  const CellRect r = Lmxypi(std::abs(column), width, row);
  fill_px(r.x1, r.y1, r.x2, r.y2, 13);
  const std::string_view t = first(text, width);
  if (width == 2 && t.size() >= 2 && t[1] == ' ') caption(r.x1 + 5, r.y1 + 4, 12, first(t, 1));
  else if (!(width == 2 && is_code(t, 0, 254))) caption(r.x1 + 3, r.y1 + 4, 12, t);
  Lmline(r.x1, r.y1, r.x2, r.y2, 11, 2);
  Lmline(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1, 9, 2);
}

// Paints one hot character in role 19 over a caption already drawn, so its position must match
// that caption exactly. With offset 4 it lands at x + 4 on a raised button and at x + 3 + 2 = x +
// 5 on a pressed one, the same places that Lmknoa and Lmknoe use.
void Lmkns1(int row, int column, char character, int width, int pressed, int offset) {
  const CellRect r = Lmxypi(column, width, row);
  const std::string one(1, character);
  if (pressed == 0) caption(r.x1 + offset, r.y1 + 3, 19, one);
  else caption(r.x1 + 3 + offset / 2, r.y1 + 4, 19, one);
}

// Takes the column before the row, unlike the routines it calls. hot_position counts from 1; 0 or
// a value beyond the text means no hot character. Position 3 of a button at column 71 is painted
// in the cell at column 73.
void Lmknop(int column, int row, int width, std::string_view text, int hot_position, int selected) {
  if (selected != 0) Lmknoe(row, column, text, width);
  else Lmknoa(row, column, text, width);
  if (hot_position > 0 && hot_position <= static_cast<int>(text.size())) {
    // The same test as in the button routines: only a single character at width 2 was shifted, so
    // only then is an offset needed.
    const int offset = (width == 2 && text.size() >= 2 && text[1] == ' ') ? 4 : 0;
    Lmkns1(row, column + hot_position - 1, text[static_cast<std::size_t>(hot_position - 1)], 1, selected, offset);
  }
}

void Lmtief(int row, int column, int width, std::string_view text) {
  const CellRect r = Lmxypi(column, width, row);
  fill_px(r.x1, r.y1, r.x2, r.y2, 8);
  const std::string_view t = first(text, width);
  if (width == 2 && t.size() >= 2 && t[1] == ' ') caption(r.x1 + 4, r.y1 + 3, 7, first(t, 1));
  else caption(r.x1, r.y1 + 3, 7, t);
  // The roles are the reverse of a raised button, 9 at the left and top and 10 at the bottom and
  // right. The left line lies one pixel outside the field's own cells.
  vline(r.x1 - 1, r.y2 - 1, r.y1 + 1, 9);
  hline(r.x1, r.x2 - 1, r.y1 + 1, 9);
  hline(r.x1, r.x2 - 2, r.y2 - 1, 10);
  vline(r.x2 - 1, r.y2 - 1, r.y1 + 2, 10);
}

// Centres the first length characters in a blank field. The call draws nothing when the width is
// below 3 or above 80, the size of the buffer, or when the length exceeds the width. Width 20 and
// length 8 put the text after (20 - 8) / 2 = 6 blanks; an odd remainder leaves the extra blank on
// the right.
void Lmtext(int row, int column, int width, int length, std::string_view text) {
  if (!(length <= width && width <= 80 && width > 2)) return;
  std::string field(80, ' ');
  const std::string_view t = first(text, length);
  field.replace(static_cast<std::size_t>((width - length) / 2), t.size(), t);
  Lmtexf(6, column, row, width, std::string_view(field).substr(0, static_cast<std::size_t>(width)));
}

// With no_fill set only the edges are drawn, so a text already on the panel survives; Lmtueb
// relies on this for its second call. The last line lies one pixel outside the block on all sides.
void Lmphel(int row, int column, int height, int width, int no_fill) {
  if (no_fill == 0) Lmfill(row, column, height, width, 18);
  const CellRect r = block(row, column, height, width);
  hline(r.x1, r.x2, r.y2, 9);
  hline(r.x1, r.x2, r.y2 - 1, 9);
  vline(r.x2, r.y1, r.y2, 9);
  vline(r.x2 - 1, r.y1, r.y2, 9);
  hline(r.x1, r.x2, r.y1, 10);
  vline(r.x1, r.y1, r.y2, 10);
  Lmline(r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1, 2, 2);
}

void Lmfens(int row, int column, int height, int width) {
  const CellRect r = block(row, column, height, width);
  const int CW = que_mqw.cell_width;
  const int CH = que_mqw.cell_height;
  // Shadow: a strip one cell wide to the right, one 9 pixels high below.
  fill_px(r.x2 + 1, r.y1 + CH / 2, r.x2 + CW, r.y2 + 9, 9);
  // The shadow starts one cell in from the left, and the right strip half a cell below the top, so
  // that it seems to fall to the lower right.
  fill_px(r.x1 + CW, r.y2 + 1, r.x2 + CW, r.y2 + 9, 9);
  fill_px(r.x1, r.y1, r.x2, r.y2, 2);
  // Engraved double edge.
  Lmline(r.x1, r.y1, r.x2, r.y2, 10, 2);
  // Lmline drew all four sides in role 10, and the right and bottom are now covered with role 9.
  // The inner rectangle, 4 pixels in, does the same with the roles exchanged.
  vline(r.x2, r.y1, r.y2, 9);
  hline(r.x1, r.x2, r.y2, 9);
  Lmline(r.x1 + 4, r.y1 + 4, r.x2 - 4, r.y2 - 4, 9, 2);
  vline(r.x2 - 4, r.y1 + 4, r.y2 - 4, 10);
  hline(r.x1 + 4, r.x2 - 4, r.y2 - 4, 10);
}

// The sign of the row selects the style: a positive row puts the title on a raised panel, another
// value prints it without one. The area is two columns wider than the text, one on each side, and
// the scroll and the clearing below cover that same width.
void Lmtueb(int row, int column, int length, std::string_view text) {
  // Offsets (dx1, dy1, dx2, dy2) of the cleared lower half row by resolution code.
  static constexpr int clear[5][4] = {{-4, 7, 3, 1}, {-4, 11, 4, 1}, {-5, 13, 5, 1}, {-6, 16, 6, 1}, {-8, 21, 8, 1}};
  const int r = std::abs(row);
  if (row > 0) {
    Lmphel(r, column, 1, length + 2, 0);
    Lmprin(17, 18, column + 1, r, length, text, 1);
    Lmphel(r, column, 1, length + 2, 1);
  } else {
    Lmprin(1, 2, column + 1, r, length, text, 1);
  }
  // The title straddles the row above: moved up half a row, the lower half cleared.
  Lmscro(3, r, column, 1, length + 2, -1, 0);
  // The clamp keeps an unexpected resolution code inside the five rows of the table.
  const int res = std::clamp(resolution(), 0, 4);
  const int* o = clear[res];
  Lmumra(r, column, r, column + length + 1, o[0], o[1], o[2], o[3], 2, -4);
}

// Three frames, each one pixel further in than the last, form the table edge. The bar is two cells
// wide, so it starts at right_column - 1 to end in the right column. thumb_row is a copy here, and
// drawing mode 0 does not change it.
void Lmtumr(int top_row, int bottom_row, int left_column, int right_column, int no_bar, int thumb_row) {
  const services::FrameOffsets u = services::TAB_N1(resolution());
  Lmumra(top_row, left_column, bottom_row, right_column, u.x1, u.y1, u.x2, u.y2, 11, 2);
  Lmumra(top_row, left_column, bottom_row, right_column, u.x1 + 1, u.y1 + 1, u.x2 - 1, u.y2 - 1, 9, 2);
  Lmumra(top_row, left_column, bottom_row, right_column, u.x1 + 2, u.y1 + 2, u.x2 - 2, u.y2 - 2, 11, 2);
  if (no_bar == 0) Lmbalk(0, thumb_row, right_column - 1, top_row, bottom_row);
}

void Lmtum2(int& top_row, int bottom_row, int left_column, int right_column, int title_offset, std::string_view title) {
  // f is 1 when the rule is drawn and raises the upper side of all three frames by one pixel.
  const int f = top_row < 0 ? 1 : 0;
  if (top_row < 0) {
    top_row = -top_row;
    const services::FrameOffsets n3 = services::TAB_N3(resolution());
    Lmumra(top_row, left_column, top_row, right_column + 1, n3.x1, n3.y1, n3.x2 - 2, n3.y2, 11, 1);
  }
  const services::FrameOffsets u = services::TAB_N1(resolution());
  const int T = top_row, B = bottom_row, L = left_column, R = right_column;
  Lmumra(T, L, B, R, u.x1, u.y1 - f, u.x2 + 1, u.y2 + 1, 11, 2);
  Lmumra(T, L, B, R, u.x1 + 1, u.y1 + 1 - f, u.x2, u.y2, 9, 2);
  Lmumra(T, L, B, R, u.x1 + 2, u.y1 + 2 - f, u.x2 - 1, u.y2 - 1, 11, 2);
  if (title_offset > 0) {
    const services::FrameOffsets n4 = services::TAB_N4(resolution());
    Lmumra(B - 1, L, B - 1, R + 1, n4.x1, n4.y1, n4.x2 - 1, n4.y2, 10, 1);
    // The title field fills the bottom row up to the column before the right one: with L = 10, R =
    // 50 and offset 5 it starts at 15, is 35 wide and ends at 49.
    Lmtief(B, L + title_offset, R - L - title_offset, title);
  }
}

// Inset 1 draws the frame in every case. With other values it is left out in row 25, for list
// kinds other than 0, 1, 2 and 5, and on the list's own field while a list kind is set.
void Lmeumr(int row, int column, int width, int role, int inset) {
  if (inset != 1) {
    if (row == 25) return;
    const int kind = mpull.kind;
    if (!(kind == 0 || kind == 1 || kind == 2 || kind == 5)) return;
    if (kind != 0 && row == mpull.list_row && column == mpull.list_column) return;
  }
  const CellRect r = Lmxypi(column, width, row);
  // Only the left and right sides move outwards: inset 0 or 2 widens the frame by one pixel on
  // each side, inset 3 by two.
  const int d = std::abs(inset - 1);
  Lmline(r.x1 - d, r.y1, r.x2 + d, r.y2, role, 2);
}

namespace {

void bar_outline(int column, int top_row, int bottom_row) {
  // Offsets (dx1, dy1, dx2, dy2) of the bar outline by resolution code.
  static constexpr int o[5][4] = {
      {-4, -8, 3, 10}, {-4, -8, 3, 10}, {-5, -11, 4, 12}, {-6, -14, 5, 15}, {-8, -19, 7, 18}};
  const int* d = o[std::clamp(resolution(), 0, 4)];
  Lmumra(top_row, column, bottom_row, column + 1, d[0], d[1], d[2], d[3], 11, 2);
}

// The trailing blank fills the second cell of each button; Lmknoa picks the arrow or the blank
// thumb by the first character.
const std::string up_button = std::string(1, static_cast<char>(24)) + " ";
const std::string down_button = std::string(1, static_cast<char>(25)) + " ";
const std::string thumb_button = std::string(1, static_cast<char>(254)) + " ";

}  // namespace

// Drawing leaves thumb_row unchanged. Dragging runs its own loop until the button is released or
// the mouse is gone, and writes the new row back only at the end.
void Lmbalk(int mode, int& thumb_row, int column, int top_row, int bottom_row) {
  if (mode <= 0) {
    // The track covers only the rows between the two arrow buttons.
    Lmfill(top_row + 1, column, bottom_row - top_row - 1, 2, 9);
    if (mode != -2) {
      Lmknoa(top_row, column, up_button, 2);
      Lmknoa(bottom_row, column, down_button, 2);
    }
    if (mode != -1) Lmknoa(thumb_row, column, thumb_button, 2);
    bar_outline(column, top_row, bottom_row);
    return;
  }

  // Drag the thumb while the button is held.
  const int R = maske.rows > 0 ? maske.rows : 25;
  int shown = thumb_row;
  for (;;) {
    if (mask_hooks().redraw_clock) mask_hooks().redraw_clock();
    if (maske.mouse_present != 1) break;
    int dx = 0, dy = 0, button = 0;
    // Without this hook the button stays 0 and the drag ends in its first pass. Only dy is used,
    // so sideways motion does not matter.
    if (mask_hooks().mouse_motion) mask_hooks().mouse_motion(dx, dy, button);
    maske.mouse_y += dy;
    if (button == 0) break;
    maske.mouse_y = std::clamp(maske.mouse_y, maske.top_offset, maske.max_y);
    // Turns the pixel into a row counted from 1: with 25 rows, max_y 399 and mouse_y 200 the value
    // is 25 * 200 / 400 + 1 = 13.5, cut to row 13.
    int row = static_cast<int>(
        static_cast<float>(R) * static_cast<float>(maske.mouse_y) / static_cast<float>(maske.max_y + 1) + 1.0f);
    // Keeps the thumb off the arrow buttons in the top and bottom rows.
    row = std::clamp(row, top_row + 1, bottom_row - 1);
    maske.cursor_row = row;
    if (row != shown) {
      // The old thumb cell gets the track colour back before the new thumb is drawn; motion within
      // one row draws nothing.
      Lmfill(shown, column, 1, 2, 9);
      Lmknop(column, row, 2, thumb_button, 0, 0);
      bar_outline(column, top_row, bottom_row);
      shown = row;
      maske.previous_cursor_row = row;
    }
  }
  thumb_row = shown;
  // Places the mouse on the corner of the cursor cell and leaves a pointer-move request, which the
  // reader in events.cpp carries out before its next wait.
  const CellRect c = Lmxypi(maske.cursor_column, 1, maske.cursor_row);
  maske.mouse_x = c.x1;
  maske.mouse_y = c.y1;
  maske.pointer_move_request = 1;
  maske.requested_x = c.x1;
  maske.requested_y = c.y1;
}

// button_state acts as a request here: -2 keeps the mask area and draws only the separator lines,
// -1 also rebuilds the status line and is reset to 0, and other values just clear the mask area.
void Eas() {
  if (maske.button_state != -2) {
    const int H = maske.max_y + 1;
    const int R = maske.rows > 0 ? maske.rows : 25;
    // The cleared area ends above the last row: with H = 400, 25 rows and no offset, 400 * 24 / 25
    // - 1 = 383 leaves 16 pixels for the status line.
    const int bottom = maske.top_offset + static_cast<int>(std::lround(static_cast<double>(H) * (R - 1) / R)) - 1;
    fill_px(maske.left_offset, maske.top_offset, maske.left_offset + maske.max_x, bottom, 2);
    if (maske.button_state == -1) {
      maske.button_state = 0;
      Lmknoa(25, 1, std::string(12, ' '), 12);
      Lmtief(25, 14, 12, que_pos.variant == 1 ? " Plan Nr. : " : " Position : ");
      Lmtief(25, 27, 43, std::string(43, ' '));
      // Reakbd tests clicks by these same columns, 71 to 75 and from 76 on, so a moved button
      // needs a change there too.
      Lmknop(71, 25, 5, " [\xAE] ", 3, 0);
      Lmknop(76, 25, 5, " [\xAF] ", 3, 0);
      if (mask_hooks().redraw_clock) mask_hooks().redraw_clock();
    }
  }
  const bool keep = maske.button_state == -2;
  Easlin();
  if (keep && mask_hooks().redraw_clock) mask_hooks().redraw_clock();
}

void Easlin() {
  // Without the hook the version counts as 0 and the double line at the top is drawn; only version
  // 2 leaves it out.
  const int version = mask_hooks().windows_version ? mask_hooks().windows_version() : 0;
  if (version != 2) {
    hline(maske.left_offset, maske.max_x, maske.top_offset, 9);
    hline(maske.left_offset, maske.max_x, maske.top_offset + 1, 10);
  }
  // One cell height above the lower edge, which separates the mask area from the status line.
  hline(maske.left_offset, maske.max_x, maske.max_y - que_mqw.cell_height, 10);
}

}  // namespace framework

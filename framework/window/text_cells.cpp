/*
 * Turns rows and columns of mask cells into pixels and draws fills, lines, text and block moves
 * there on the platform surface. Lmxypi holds the cell-to-pixel rule behind Lmfill, Lmumra and
 * Lmscro, while ciarka places its strokes by the fixed cell size in `que_mqw`. Text goes from
 * Lmprin either straight to Lmseti or through Fnw, which splits it into text runs and stroked line
 * characters. Area size, offsets and colour roles are read from `maske` at each call, so both
 * states must be filled before drawing starts. Lmgpma gives callers numbered access to part of
 * `maske`.
 */
#include "framework/window/text_cells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/window/field_display.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/que_mqw.h"
#include "platform/screen/box_glyphs.h"
#include "platform/screen/surface.h"

namespace framework {

namespace {

// `max_x` is the last pixel index, not a size: 639 gives a width of 640.
int area_width() { return maske.max_x + 1; }
int area_height() { return maske.max_y + 1; }
// The fallback keeps the divisions by the row count from dividing by zero while `maske.rows` is
// not set.
int row_count() { return maske.rows > 0 ? maske.rows : 25; }

void use_role(int role) {
  platform::Surface& s = platform::screen();
  s.set_color(role_colour(role));
}

// Rounds half away from zero.
int nearest(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

int role_colour(int role) {
  // Roles count from 1 and the array from 0; the check keeps role 0 or 20 from indexing outside
  // it.
  if (role < 1 || role > 19) return 0;
  return maske.colour_roles[static_cast<std::size_t>(role - 1)];
}

// Start and width are truncated separately, so neighbouring cells need not touch. With W = 1000
// and no offset, column 2 starts at 12 (12.5 cut) and one cell is 12 wide, giving 12..23, but
// column 3 starts at 25. A span of 2 is 25 wide, giving 12..36.
CellRect Lmxypi(int column, int span, int row) {
  const int W = area_width();
  const int H = area_height();
  const int R = row_count();
  // The cell starts in single precision, truncated toward zero.
  const int cx = static_cast<int>(static_cast<float>(column - 1) * static_cast<float>(W) / 80.0f);
  const int cy = static_cast<int>(static_cast<float>(row - 1) * static_cast<float>(H) / static_cast<float>(R));
  CellRect r;
  r.x1 = maske.left_offset + cx;
  r.x2 = maske.left_offset + (W * span / 80) + cx - 1;
  r.y1 = maske.top_offset + cy;
  r.y2 = maske.top_offset + (H / R) + cy - 1;
  return r;
}

// In a window 800 wide, 3 becomes 3.75 and so 4.
int Dosqwx(int value) { return nearest(static_cast<double>(que_mqw.width) / 640.0 * value); }

int Dosqwy(int value) { return nearest(static_cast<double>(que_mqw.height) / 350.0 * value); }

// The corners may come in any order. The fill mask is set on each call because the surface keeps
// the one last used.
void eboxf(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t index) {
  platform::Surface& s = platform::screen();
  s.set_color(index);
  s.set_fill_mask(platform::fill_solid);
  s.rectangle(platform::Fill::interior, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void Lmline(int x1, int y1, int x2, int y2, int role, int mode) {
  platform::Surface& s = platform::screen();
  use_role(role);
  s.set_line_style(platform::line_solid);
  if (mode == 1) {
    s.line(x1, y1, x2, y2);
  } else {
    s.rectangle(platform::Fill::border, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  }
}

void Lmfill(int row, int column, int height, int width, int role) {
  const CellRect top = Lmxypi(column, width, row);
  // The bottom edge comes from the last row's own cell, not from height times cell height, so
  // truncation does not add up over the rows.
  const CellRect bottom = Lmxypi(column, width, row + height - 1);
  int x1 = top.x1 < 1 ? 0 : top.x1;
  int y1 = top.y1 < 1 ? 0 : top.y1;
  int x2 = std::min(top.x2, maske.max_x);
  int y2 = std::min(bottom.y2, maske.max_y);
  // An empty area must stop here: eboxf sorts its corners and would paint a reversed rectangle. A
  // height or width of 0 ends this way.
  if (x2 < x1 || y2 < y1) return;
  eboxf(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
        static_cast<std::int16_t>(y2), static_cast<std::int16_t>(role_colour(role)));
}

void Lmumra(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int role, int mode) {
  // Offsets from a cell's top-left pixel to its centre.
  const int HX = (area_width() / 80) / 2;
  // With an area 480 high and 25 rows, a cell is 19 pixels high, and 19 / 2 - 1 gives an offset of
  // 8.
  const int HY = (area_height() / row_count()) / 2 - 1;
  const CellRect a = Lmxypi(col1, 1, row1);
  const CellRect b = Lmxypi(col2, 1, row2);
  const int x1 = a.x1 + HX + dx1, y1 = a.y1 + HY + dy1;
  const int x2 = b.x1 + HX + dx2, y2 = b.y1 + HY + dy2;
  if (mode > 0) {
    Lmline(x1, y1, x2, y2, role, mode);
  } else {
    eboxf(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2), static_cast<std::int16_t>(role_colour(role)));
  }
}

void Lmprin(int text_role, int background_role, int column, int row, int length, std::string_view text, int mode) {
  // One negative argument turns both into colour indices, so -4 with 7 means indices 4 and 7, not
  // role 7.
  const bool indices = text_role < 0 || background_role < 0;
  const int fg = indices ? std::abs(text_role) : role_colour(text_role);
  const int bg = indices ? std::abs(background_role) : role_colour(background_role);
  platform::Surface& s = platform::screen();
  if (mode == 0 || mode == 2) {
    // Through Fnw: roles 1 and 2 carry the chosen colours for the call.
    const int saved1 = maske.colour_roles[0];
    const int saved2 = maske.colour_roles[1];
    // Fnw takes its colours only from roles 1 and 2, so they are lent to it and put back
    // afterwards. Both colours were looked up before this point, so text role 2 on background role
    // 1 also works.
    maske.colour_roles[0] = fg;
    maske.colour_roles[1] = bg;
    Fnw(column, row, length, text);
    maske.colour_roles[0] = saved1;
    maske.colour_roles[1] = saved2;
    return;
  }
  s.set_text_role(indices ? 0 : text_role);
  if (mode == 4) Lmfont(3);
  Lmseti(row, column, text, length, fg, bg);
  if (mode == 4) Lmfont(2);
}

// The text is cut to `length` but not padded, and a negative length counts as 0. Lmfont(2) is
// called at the end whatever font was current before.
void Fnw(int column, int row, int length, std::string_view text) {
  platform::Surface& s = platform::screen();
  const std::string t(
      text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(length, 0)))));
  Lmfont(1);
  s.set_text_role(1);
  if (que_mqw.line_characters == 0) {
    Lmseti(-row, column, t, static_cast<int>(t.size()), role_colour(1), role_colour(2));
  } else {
    std::size_t start = 0;
    // The loop runs one step past the text so that the last run is written too. For "ab", code 196
    // and "c" at column 5, "ab" goes to column 5, the stroke to 7 and "c" to 8.
    for (std::size_t i = 0; i <= t.size(); ++i) {
      const bool at_end = i == t.size();
      // The cast matters where char is signed: codes from 179 up would otherwise be negative and
      // miss the range test.
      const auto code = at_end ? 0 : static_cast<unsigned char>(t[i]);
      const bool line_char = !at_end && code >= 179 && code <= 218;
      if (at_end || line_char) {
        if (i > start) {
          s.set_text_role(1);
          Lmseti(-row, column + static_cast<int>(start), t.substr(start, i - start), static_cast<int>(i - start),
                 role_colour(1), role_colour(2));
        }
        if (line_char) ciarka(row, column + static_cast<int>(i), code);
        start = i + 1;
      }
    }
  }
  Lmfont(2);
}

namespace {

using Glyph = platform::Stroke (*)(int, int, int);

// The strokes that make up each line character, from the glyph family.
std::vector<Glyph> strokes_of(int code) {
  using namespace platform;
  // Codes inside 179..218 without a case, such as 181, give an empty list, and ciarka then draws
  // nothing. Some characters share strokes: 217 is built from those of 191 and 192.
  switch (code) {
    case 179: return {N179_1};
    case 180: return {N179_1, N180_1};
    case 182: return {N186_1, N186_2, N182_1};
    case 186: return {N186_1, N186_2};
    case 187: return {N187_1, N187_3, N187_2, N187_4};
    case 188: return {N188_1, N188_3, N188_2, N188_4};
    case 191: return {N191_1, N191_2};
    case 192: return {N192_1, N192_2};
    case 193: return {N196_1, N193_1};
    case 194: return {N196_1, N194_1};
    case 195: return {N179_1, N195_1};
    case 196: return {N196_1};
    case 197: return {N179_1, N197_1};
    case 199: return {N186_1, N186_2, N199_1};
    case 200: return {N200_1, N200_3, N200_2, N200_4};
    case 201: return {N201_1, N201_3, N201_2, N201_4};
    case 205: return {N205_1, N205_2};
    case 207: return {N205_1, N205_2, N207_1};
    case 209: return {N205_1, N205_2, N209_1};
    case 216: return {N205_1, N205_2, N207_1, N216_1};
    case 217: return {N191_1, N192_2};
    case 218: return {N192_1, N191_2};
    default: return {};
  }
}

}  // namespace

void ciarka(int row, int column, int code) {
  const int x = (column - 1) * que_mqw.cell_width + que_mqw.left_offset;
  const int y = (row - 1) * que_mqw.cell_height + que_mqw.top_offset;
  platform::Surface& s = platform::screen();
  // Role 1 is the text colour Lmprin has lent for the call when the text came through it.
  use_role(1);
  s.set_line_style(platform::line_solid);
  for (Glyph g : strokes_of(code)) {
    const platform::Stroke k = g(que_mqw.resolution, x, y);
    s.line(k.x1, k.y1, k.x2, k.y2);
  }
}

// `y` comes before `x` here. Font and colour are whatever was set last, for instance by tcolor.
void outte68x(int y, int x, std::string_view text, int count) {
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(count, 0)));
  // Pixel shift of the font baseline by resolution code.
  static constexpr int shift[] = {0, 0, -2, 4, 1};
  const int res = que_mqw.resolution;
  // Resolution code 3 draws text meant for y = 100 at 104; codes outside the table shift nothing.
  const int k = (res >= 0 && res <= 4) ? shift[res] : 0;
  // The surface takes the OEM bytes as they stand and draws them in the font.
  platform::screen().out_text(x, y + k, text.substr(0, n));
}

void tcolor(int text_index, int /*background_index*/) { platform::screen().set_color(text_index); }

void Lmscro(int mode, int row, int column, int height, int width, int row_shift, int column_shift) {
  if (mode == 0 || mode == 1) {
    Lmline(maske.left_offset, maske.top_offset, maske.max_x, 1, 2, 2);
    return;
  }
  if (mode != 2 && mode != 3) return;
  const CellRect src = Lmxypi(column, 1, row);
  const CellRect dst = Lmxypi(column + column_shift, 1, row + row_shift);
  // Width and height are measured to the start of the cell beyond the block, so pixels lost to
  // truncation between cells move along with it.
  const CellRect beyond = Lmxypi(column + width, 1, row + height);
  int sx = src.x1, sy = src.y1, dx = dst.x1, dy = dst.y1;
  int w = beyond.x1 - src.x1;
  int h = beyond.y1 - src.y1;
  // This is the case the table uses to move its rows by one line. The block starts one pixel row
  // lower and is one row shorter, so its bottom edge stays the same.
  if (mode == 2 && column_shift == 0) {
    ++sx;
    ++sy;
    ++dx;
    ++dy;
    --h;
  }
  if (mode == 3) dy += que_mqw.cell_height / 2;
  Movbox(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), static_cast<std::int16_t>(dx),
         static_cast<std::int16_t>(dy), static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), 0);
}

// On a read, an unknown item leaves `value` untouched; on a write it is ignored.
void Lmgpma(int mode, int item, int& value) {
  const bool put = mode == 1;
  int* word = nullptr;
  switch (item) {
    case 1: word = &maske.event_state; break;
    case 2:
      // Item 2 has no storage: it reads as 0 and writes are dropped.
      if (!put) value = 0;
      return;
    case 3: word = &maske.cursor_row; break;
    case 4: word = &maske.cursor_column; break;
    case 5:
      word = &maske.clock_mode;
      if (put) {
        *word = value;
        // The new mode is stored first so that the redraw can see it. The test is needed because
        // calling an empty std::function throws.
        if (mask_hooks().redraw_clock) mask_hooks().redraw_clock();
        return;
      }
      break;
    case 6: word = &maske.field_row; break;
    case 7: word = &maske.field_column; break;
    case 8: word = &maske.button_state; break;
    case 9: word = &maske.mouse_x; break;
    case 10: word = &maske.mouse_y; break;
    default:
      // Colour roles can only be read here: item 103 gives the colour of role 3.
      if (!put && item >= 101 && item <= 119) value = role_colour(item - 100);
      return;
  }
  if (put) *word = value;
  else value = *word;
}

int screen_item(int item) {
  // Starting from 0 makes an unknown item read as 0, since Lmgpma does not set it.
  int value = 0;
  Lmgpma(0, item, value);
  return value;
}

void set_screen_item(int item, int value) { Lmgpma(1, item, value); }

void set_event_state(int state) { Lmgpma(1, 1, state); }

void Lmclbf() {}

}  // namespace framework

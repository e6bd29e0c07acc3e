/*
 * Paints field text, buttons' arrows and framed cells on the screen surface, turning cell
 * positions into pixel rectangles through Lmxypi. Lmfont records the font kind in que_mqw, and
 * Lmseti later reads it to place the text vertically, so the font has to be chosen before fields
 * are drawn. Hot-key tests work on the key and cursor state in maske and use up a key that
 * matched. Getbox and Putbox share a single image buffer in the text cell state: each Getbox
 * replaces its content and a Putbox that draws empties it.
 */
#include "framework/window/field_display.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "framework/window/buttons_frames.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "platform/screen/surface.h"

namespace framework {

namespace {

// Vertical shift of the text in its cell by font kind and resolution code.
int text_shift(int font, int res) {
  // Pixels added downwards, so a negative value moves the text up. Font 2 at resolution code 3
  // gives 4; font 3 gives -2 at code 0 and nothing at the others. Codes outside 0 to 4 fall back
  // to 0, which also keeps the table index in range.
  switch (font) {
    case 1: {
      static constexpr int s[] = {0, 2, 2, 3, 4};
      return (res >= 0 && res <= 4) ? s[res] : 0;
    }
    case 2: {
      static constexpr int s[] = {2, 2, 3, 4, 5};
      return (res >= 0 && res <= 4) ? s[res] : 0;
    }
    case 3: return res == 0 ? -2 : 0;
    default: return 0;
  }
}

// The drawing switches of setalg.
std::array<int, 4> drawing_switches{};

}  // namespace

// Numbers 1 to 3 store value, number 4 overwrites the caller's variable instead, which is why
// value is a reference. Other numbers change nothing.
void setalg(int which, int& value) {
  if (which >= 1 && which <= 3) drawing_switches[static_cast<std::size_t>(which - 1)] = value;
  else if (which == 4) value = drawing_switches[3];
}

// Only the exact value 1 suppresses the frame; the switches start at zero, so frames are drawn
// until setalg(3, ...) says otherwise.
bool field_frames_drawn() { return drawing_switches[2] != 1; }

void Lmseti(int row, int column, std::string_view text, int n, int text_colour, int background_colour) {
  const int r = std::abs(row);
  if (r == maske.rows) return;  // the status row is drawn by its own routines
  // While mpull.kind is 3, 4 or above 5, no field text is drawn at all.
  if (mpull.kind == 3 || mpull.kind == 4 || mpull.kind > 5) return;
  // A list that stands at the field being edited covers it and draws itself;
  // a list beside or below the field leaves the field's text to be drawn.
  if (mpull.kind != 0 && mpull.list_row == maske.field_row && mpull.list_column == maske.field_column &&
      r == maske.field_row && column == maske.field_column)
    return;
  if (n <= 0) return;

  const CellRect c = Lmxypi(column, n, r);
  if (!text_cell_state().no_background) {
    // The sign of the row selects the fill: a positive row spares one pixel line at the top and
    // bottom of the cell, a negative one fills up to the edges. The position itself always comes
    // from the absolute value r.
    if (row > 0)
      eboxf(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1 + 1), static_cast<std::int16_t>(c.x2),
            static_cast<std::int16_t>(c.y2 - 1), static_cast<std::int16_t>(std::abs(background_colour)));
    else
      eboxf(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
            static_cast<std::int16_t>(c.y2), static_cast<std::int16_t>(std::abs(background_colour)));
  }
  tcolor(std::abs(text_colour), 0);
  std::string shown(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(n))));
  // In a yes/no field the stored text is replaced by one letter: a leading '1' shows J, anything
  // else, an empty text included, shows N.
  if (mpull.yes_no == 1) shown = (!shown.empty() && shown[0] == '1') ? "J" : "N";
  const int y = c.y1 + 1 + text_shift(que_mqw.current_font, que_mqw.resolution);
  outte68x(y, c.x1, shown, static_cast<int>(shown.size()));
}

char alt_key_letter(int k) {
  // Letters of the Alt keys by key code: digits, sharp s, and the three letter rows.
  static const std::string table =
      std::string("1234567890") + static_cast<char>(225) + "....QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
  if (k < 1 || k > static_cast<int>(table.size())) return '.';
  return table[static_cast<std::size_t>(k - 1)];
}

// The key test runs before the click test and reports hit 1, while a click reports the caller's
// hit_value. iret keeps its default of 4 on every path.
HotKey Lmtein(int column, int row, int n, std::string_view text, int hot_position, int mode, int hit_value) {
  HotKey r;
  if (mode == 1) {
    if (hit_value == 1) Lmknop(column, row, n, text, hot_position, 0);
    return r;
  }
  bool consumed = false;
  if (maske.extended_key >= 2 && hot_position >= 1 && hot_position <= static_cast<int>(text.size())) {
    char letter = text[static_cast<std::size_t>(hot_position - 1)];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    const int s = maske.extended_key;
    // Codes 120 to 130 are folded onto the first eleven table places, so 120 becomes 1 and finds
    // '1'. Letter codes pass unchanged: 31 finds 'S'.
    const int k = (s >= 120 && s <= 130) ? s - 119 : s;
    if (letter == alt_key_letter(k)) {
      r.hit = 1;
      maske.cursor_row = maske.field_row;
      maske.cursor_column = maske.field_column;
      // Clearing the key keeps the next item tested from matching it too; the cursor goes back to
      // the field being edited.
      maske.extended_key = -1;
      consumed = true;
    }
  }
  if (!consumed && maske.event_state >= 2 && maske.cursor_row == row && maske.cursor_column >= column &&
      maske.cursor_column <= column + n - 1)
    r.hit = hit_value;
  return r;
}

void Menugri(int flag, int item) {
  // Flags other than 0 and 1 leave the menu as it is, and without a registered hook the call does
  // nothing.
  if (flag != 0 && flag != 1) return;
  if (mask_hooks().menu_item) mask_hooks().menu_item(item, flag == 1);
}

void Menugr(int flag) { Menugri(flag, 118); }

// Value 42 at position 5 puts '4' and '2' at 5 and 6 and leaves position at 8. Values outside -999
// to 9999 do not fit four characters and appear as "****".
void Lmwbco(std::string& text, int& position, int value) {
  char buf[16];
  if (value > 9999 || value < -999) std::snprintf(buf, sizeof buf, "****");
  else std::snprintf(buf, sizeof buf, "%4d", value);
  for (const char* p = buf; *p; ++p) {
    if (*p == ' ') continue;
    if (position >= 1) {
      // The text grows, blank-filled, only when a character falls beyond its end; the separating
      // place is stepped over, not written.
      if (text.size() < static_cast<std::size_t>(position)) text.resize(static_cast<std::size_t>(position), ' ');
      text[static_cast<std::size_t>(position - 1)] = *p;
    }
    ++position;
  }
  ++position;  // the separating blank
}

// For "  12 -7" from position 1 the first call returns 12 and leaves position 5, the next returns
// -7 and leaves 8. Position moves past the word even when it is no valid number, so a 0 may mean
// zero, no word or an unreadable one.
int Lmrbco(int n, std::string_view text, int& position) {
  const int limit = std::min(n, static_cast<int>(text.size()));
  auto at = [&](int p) { return text[static_cast<std::size_t>(p - 1)]; };
  // Text positions count from 1; a position before the text starts at its first character.
  if (position < 1) position = 1;
  while (position <= limit && at(position) == ' ') ++position;
  const int start = position;
  while (position <= limit && at(position) != ' ') ++position;
  const int count = position - start;
  // Nine characters at most always fit an int.
  if (count <= 0 || count > 9) return 0;
  const std::string_view digits = text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  // std::from_chars accepts a minus sign but no plus sign, so the plus is skipped first.
  if (*first == '+') ++first;
  int value = 0;
  const auto res = std::from_chars(first, last, value);
  // Requiring the whole word to be used rejects mixtures such as "12a".
  if (res.ec != std::errc() || res.ptr != last) return 0;
  return value;
}

std::string Lmtx80(int, int, int n, std::string_view text) {
  std::string buffer(80, ' ');
  const std::size_t k = std::min<std::size_t>({text.size(), static_cast<std::size_t>(std::max(n, 0)), 80});
  buffer.replace(0, k, text.substr(0, k));
  return buffer;
}

void Lmfont(int kind) {
  const int index = (kind == 2 || kind == 3) ? kind : 1;
  // Recorded even when no font description is set yet, because Lmseti takes its vertical shift
  // from it.
  que_mqw.current_font = index;
  const std::string option = index == 1   ? que_mqw.font_1.trimmed()
                             : index == 2 ? que_mqw.font_2.trimmed()
                                          : text_cell_state().font_3;
  // Before the window set-up has named a font the surface keeps its own.
  if (!option.empty()) platform::screen().set_font(option);
}

void Getbox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  TextCellState& m = text_cell_state();
  m.image_allocated = false;
  m.image = {};
  const platform::Surface& s = platform::screen();
  // Reversed rectangles and those entirely off the surface are refused; the previous image is
  // already gone by then, so a following Putbox draws nothing.
  if (x2 < x1 || y2 < y1 || x2 < 0 || y2 < 0 || x1 >= s.width() || y1 >= s.height()) {
    m.image_status = 1;  // no buffer for this rectangle
    return;
  }
  m.image = s.get_image(x1, y1, x2, y2);
  m.image_allocated = true;
  m.image_status = 0;
}

void Putbox(std::int16_t x, std::int16_t y, std::int16_t action) {
  TextCellState& m = text_cell_state();
  if (!m.image_allocated) return;
  platform::RasterOp op = platform::RasterOp::pset;
  switch (action) {
    case 1: op = platform::RasterOp::and_op; break;
    case 2: op = platform::RasterOp::or_op; break;
    case 3: op = platform::RasterOp::xor_op; break;
    default: op = platform::RasterOp::pset; break;
  }
  platform::screen().put_image(x, y, m.image, op);
  m.image = {};
  m.image_allocated = false;
}

// Positions here are one higher than the pixel positions of Getbox and Putbox, hence the
// subtractions. The source area is not cleared.
void Movbox(std::int16_t x, std::int16_t y, std::int16_t x2, std::int16_t y2, std::int16_t width, std::int16_t height,
            std::int16_t action) {
  Getbox(static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y - 1), static_cast<std::int16_t>(x + width - 1),
         static_cast<std::int16_t>(y + height - 1));
  Putbox(static_cast<std::int16_t>(x2 - 1), static_cast<std::int16_t>(y2 - 1), action);
}

void Nulset(int& word) { word = 0; }

void Lmleer() {}

void Lmpfei(std::int16_t direction, std::int16_t x, std::int16_t y) {
  // Half width of the arrow head in pixels by resolution code.
  static constexpr int half[] = {3, 4, 4, 5, 6};
  const int res = que_mqw.resolution;
  const int a = (res >= 0 && res <= 4) ? half[res] : 3;
  const int left_centre = x + que_mqw.cell_width - 1;  // the two middle columns of a two-cell button
  const int top = y + (que_mqw.cell_height - a) / 2;
  platform::Surface& s = platform::screen();
  s.set_line_style(platform::line_solid);
  for (int i = 0; i < a; ++i) {
    // Each line reaches w pixels beyond the two middle columns. With a = 3 the up arrow uses 0, 1,
    // 2 from top to bottom, and any nonzero direction uses 2, 1, 0.
    const int w = direction == 0 ? i : a - 1 - i;
    s.line(left_centre - w, top + i, left_centre + 1 + w, top + i);
  }
}

// The frame comes last because its top, bottom and right edges lie inside the rectangle filled
// first; only the left edge stands one pixel outside it.
void Lmtexf(int role, int column, int row, int n, std::string_view text) {
  const CellRect c = Lmxypi(column, n, row);
  eboxf(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
        static_cast<std::int16_t>(c.y2), static_cast<std::int16_t>(role_colour(8)));
  platform::screen().set_text_role(role);
  tcolor(role_colour(role), 0);
  const int down = que_mqw.height > 470 ? 2 : 0;
  outte68x(c.y1 + 3 + down, c.x1, text, std::min(n, static_cast<int>(text.size())));
  // The sunken frame: dark edges left and top, light edges bottom and right.
  Lmline(c.x1 - 1, c.y2 - 1, c.x1 - 1, c.y1 + 1, 9, 1);
  Lmline(c.x1, c.y1 + 1, c.x2 - 1, c.y1 + 1, 9, 1);
  Lmline(c.x1, c.y2 - 1, c.x2 - 2, c.y2 - 1, 10, 1);
  Lmline(c.x2 - 1, c.y2 - 1, c.x2 - 1, c.y1 + 2, 10, 1);
}

}  // namespace framework

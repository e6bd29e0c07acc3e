#include "wall/plot/plot_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/core/metafile_writer.h"
#include "incl/commal.h"
#include "incl/gracom.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/paracm.h"
#include "incl/txtvel.h"
#include "incl/wincom.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/protocol.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/screen_seam.h"

namespace wall {

namespace {

constexpr std::string_view key_prompt = "Weiter mit einer Taste";
constexpr std::string_view choice_heading = "FEHLER";
// Colour roles of the error windows' texts and of the progress boxes.
constexpr int text_role = 17;
constexpr int error_background = 19;
constexpr int box_background = 18;
constexpr int frame_mode = 3;
// Rows of the screen the windows use: the key prompt and the choice
// buttons stand in row 22, the bottom of every error box in row 23.
constexpr int prompt_row = 22;
constexpr int prompt_column = 29;
constexpr int last_window_row = 24;
constexpr std::size_t progress_width = 25;

// The seam's routines; an empty one does nothing.
void eas() {
  if (plot_screen().Eas) plot_screen().Eas();
}
void lmfill(int row, int column, int height, int width, int role) {
  if (plot_screen().Lmfill) plot_screen().Lmfill(row, column, height, width, role);
}
void lmumra(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int role) {
  if (plot_screen().Lmumra) plot_screen().Lmumra(row1, col1, row2, col2, dx1, dy1, dx2, dy2, role, 1);
}
void lmknop(int column, int row, int width, std::string_view text, int hot_position, int selected) {
  if (plot_screen().Lmknop) plot_screen().Lmknop(column, row, width, text, hot_position, selected);
}
void lmphel(int row, int column, int height, int width, int no_fill) {
  if (plot_screen().Lmphel) plot_screen().Lmphel(row, column, height, width, no_fill);
}
void lmprin(int role_1, int role_2, int column, int row, std::string_view text) {
  if (plot_screen().Lmprin)
    plot_screen().Lmprin(role_1, role_2, column, row, static_cast<int>(text.size()), text, frame_mode);
}
void berwin(std::string_view text_1, std::string_view text_2) {
  if (plot_screen().Berwin) plot_screen().Berwin(text_1, text_2);
}
void berwin0(std::string_view text_1, std::string_view text_2) {
  if (plot_screen().Berwin0) plot_screen().Berwin0(text_1, text_2);
}

bool batch_run() { return commal.manager_state == 5; }
bool progress_window() { return txtvel.progress_text[0] != ' '; }

std::string padded(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, std::min(text.size(), n)));
  s.resize(n, ' ');
  return s;
}

// The characters of an edited number without its blanks; an integer
// format ("(I2)", a point or row number) takes the value rounded.
std::string formatted(std::string_view format, float value) {
  std::string field(10, ' ');
  const std::size_t letter = format.find_first_not_of("( ");
  const bool integer = letter != std::string_view::npos && (format[letter] == 'I' || format[letter] == 'i');
  const int status = integer ? platform::write_internal(field, format, {static_cast<std::int32_t>(std::lround(value))})
                             : platform::write_internal(field, format, {value});
  if (status != platform::ios::ok) field.assign(10, '*');
  field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
  return field;
}

// Window 5 of the window table, or a window the mask engine set: rows top
// to bottom, columns from left, width right - left.
struct CellWindow {
  int row = 0, column = 0, height = 0, width = 0;
};
CellWindow table_window(int window) {
  const auto w = static_cast<std::size_t>(window);
  return {wincom.win_top[w], wincom.win_left[w], wincom.win_bottom[w] - wincom.win_top[w] + 1,
          wincom.win_right[w] - wincom.win_left[w]};
}

// The 3-D frame of the picture window, two lines on each side, and its
// enlarge button.
void picture_frame(const CellWindow& c) {
  int dx = gracom.screen_px_x / 160;
  int dy = gracom.screen_px_y / 50;
  if (gracom.screen_px_y == 475) ++dy;
  const int top = c.row, bottom = c.row + c.height - 1;
  const int left = c.column, right = c.column + c.width - 1;
  for (int inset = 0; inset <= 1; ++inset) {
    const int x = dx - inset, y = dy - inset;
    const int light = inset == 0 ? 9 : 11;
    const int dark = inset == 0 ? 10 : 8;
    lmumra(top, left, bottom, left, -x, -y, -x, y, light);   // left
    lmumra(top, left, top, right, -x, -y, x, -y, light);     // top
    lmumra(top, right, bottom, right, x, -y, x, y, dark);    // right
    lmumra(bottom, left, bottom, right, -x, y, x, y, dark);  // bottom
  }
  if (gracom.picture_enlarged != 0) lmknop(paracm.text_cols - 3, 2, 3, " > ", 2, 1);
  else if (gracom.picture_row < 25) lmknop(paracm.text_cols - 3, 2, 3, " < ", 2, 0);
}

// Text n in an 80-character buffer and its length.
std::string numbered(int n) { return text_of(n); }

// The error box of texts first..last: top row, height, left column, width.
struct ErrorBox {
  int first = 0, last = 0;
  int top = 0, height = 0, left = 0, width = 0;
};

ErrorBox error_box(int first, int last) {
  ErrorBox b;
  b.first = first;
  b.last = last;
  const bool choice = txtvel.choice_mode != 0;
  if (first == 0) {
    b.top = 24, b.height = 1, b.left = 27, b.width = 26;
  } else {
    b.top = first - last + 19;
    b.height = last - first + 5;
  }
  if (choice) {
    // One row higher and one row taller.
    b.top -= 1;
    b.height += 1;
  }
  if (first != 0) {
    // The box ends in row 23 whatever the number of texts; more texts than
    // there are rows above it are cut, the box starting in row 1.
    if (b.top < 1) {
      b.last -= 1 - b.top;
      b.height -= 1 - b.top;
      b.top = 1;
    }
    int longest = 0;
    for (int k = b.first; k <= b.last; ++k) longest = std::max(longest, static_cast<int>(numbered(k).size()));
    b.width = longest + 2;
    b.left = (paracm.text_cols - b.width) / 2 + 2;
  }
  if (choice) {
    // No further right than column 16 and at least 52 columns wide.
    b.left = std::min(b.left, 16);
    b.width = std::max(b.width, 52);
  }
  return b;
}

// The box with its background: role 18, the fill of the frame, takes the
// colour of role 19 for this one call.
void draw_error_box(const ErrorBox& b) {
  const std::int32_t own = maske.colour_roles[17];
  maske.colour_roles[17] = maske.colour_roles[18];
  lmphel(b.top, b.left, b.height, b.width, 0);
  maske.colour_roles[17] = own;
}

// The three choice buttons in row 22 until a key ends the window; the
// choice is left in txtvel.choice_mode.
void choice_loop() {
  struct Button {
    int column, width, hot;
    std::string_view caption;
  };
  const Button buttons[3] = {{24, 13, 2, txtvel.choice_word_1.view()},
                             {38, 11, 3, txtvel.choice_word_2.view()},
                             {50, 16, 2, txtvel.choice_word_3.view()}};
  // The first button starts selected, and that is the choice until another
  // is selected.
  int selected = 1;
  txtvel.choice_mode = 1;
  if (!plot_screen().Endc) return;
  int first = 1;
  for (;;) {
    for (int b = 0; b < 3; ++b)
      lmknop(buttons[b].column, prompt_row, buttons[b].width, buttons[b].caption, buttons[b].hot,
             selected == b + 1 ? 1 : 0);
    bool redraw = false;
    for (int b = 0; b < 3 && !redraw && plot_screen().Lmtein; ++b) {
      if (plot_screen().Lmtein(buttons[b].column, prompt_row, buttons[b].width, buttons[b].caption, buttons[b].hot) ==
              1 &&
          selected != b + 1) {
        selected = b + 1;
        txtvel.choice_mode = selected;
        redraw = true;
      }
    }
    if (redraw) continue;
    int iret = 0;
    plot_screen().Endc(first, iret);
    if (iret == 3) txtvel.choice_mode = 3;
    if (iret == 0 || iret == 1 || iret == 3 || iret == 4) return;
  }
}

// Texts of an error window that waits for nobody, into the protocol.
void error_to_protocol(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) protocol_note("Fehlerfenster: " + platform::oem_to_utf8(t));
}

void error_window(int first, int last, const float* value, bool without_blanks = false) {
  const ErrorBox b = error_box(first, last);
  std::vector<std::string> texts;
  if (first != 0)
    for (int k = b.first; k <= b.last; ++k)
      texts.push_back(value ? value_in_text(numbered(k), *value, without_blanks) : numbered(k));
  if (error_window_observer())
    for (const std::string& t : texts) error_window_observer()(t);
  if (batch_run()) {
    error_to_protocol(texts);
    return;
  }
  if (plot_screen().Belmsk) plot_screen().Belmsk(1);
  if (plot_screen().Lmpaco) plot_screen().Lmpaco(0);
  draw_error_box(b);
  if (first != 0) {
    for (int k = b.first; k <= b.last; ++k)
      lmprin(text_role, error_background, b.left + 1, b.top + k - b.first + 1,
             texts[static_cast<std::size_t>(k - b.first)]);
    if (!value) lmphel(b.top, b.left, b.height, b.width, 1);
  }
  if (txtvel.choice_mode == 0) {
    if (first == 0) {
      lmprin(text_role, error_background, prompt_column, last_window_row, key_prompt);
      lmphel(b.top, b.left, b.height, b.width, 1);
    } else {
      lmprin(text_role, error_background, prompt_column, prompt_row, key_prompt);
    }
    if (plot_screen().Lmtama) plot_screen().Lmtama();
  } else {
    lmprin(text_role, error_background, 17, prompt_row, choice_heading);
    choice_loop();
  }
  if (plot_screen().Lmpaco) plot_screen().Lmpaco(1);
}

// Modes 5 and 6: the text followed by the value, centred in the message
// line (variant 1) or in a framed line in row 23 (variant 2).
void value_line(int variant, int text, const std::string& value) {
  const std::string t = numbered(text);
  const int L = static_cast<int>(t.size());
  if (variant == 1) {
    eas();
    Winclr(8, 0);
    Locate(8, 1, (35 - L) / 2);
    Wrtext(8, t + value + '\0');
    return;
  }
  const int column = (73 - L) / 2;
  lmphel(23, column - 1, 1, L + 9, 0);
  lmprin(text_role, box_background, column, 23, t + " " + value);
}

}  // namespace

PlotScreen& plot_screen() {
  static PlotScreen seam;
  return seam;
}

void Winclr(int window, int row) {
  CellWindow cells;
  if (window == 0) {
    if (row == 4) {
      eas();
      return;
    }
    cells = {row, 1, last_window_row - row + 1, 79};
  } else if (window == 8) {
    cells = {paracm.text_rows / 2, paracm.text_cols / 4 - 4, 1, paracm.text_cols / 2 + 8};
    paracm.msg_row = 0;
    if (progress_window()) {
      berwin(txtvel.progress_text.view(), std::string(progress_width, ' '));
      return;
    }
  } else if (window >= 1 && window <= 10) {
    cells = table_window(window);
  } else {
    return;
  }
  if (gracom.device_code == 0) {
    lmfill(cells.row, cells.column, cells.height, cells.width, gracom.default_pen);
    if (window == 5) picture_frame(cells);
  } else if (window == 5 && gracom.plot_mode != 2) {
    // The frame of the lines' clip rectangle into the drawing file.
    framework::Mbox(metcom.plot_xmin, metcom.plot_ymin + 1, metcom.plot_xmax - metcom.plot_xmin,
                    metcom.plot_ymax - metcom.plot_ymin - 1.1f, 0);
  }
}

void Wrtext(int window, std::string_view text) {
  const int L = std::min(Strlen(text), 80);
  if (L == 0 || window != 8) return;
  const std::string_view chars = text.substr(0, static_cast<std::size_t>(L));
  if (progress_window()) {
    berwin0(txtvel.progress_text.view(), padded(chars, progress_width));
    return;
  }
  const int r = paracm.text_rows / 2;
  const int c = paracm.text_cols / 4 - 4;
  const int w = paracm.text_cols / 2 + 9;
  if (paracm.msg_row == 0) {
    lmphel(r, c, 1, w, 0);
    paracm.msg_row = r;
  }
  lmprin(text_role, box_background, paracm.msg_col, r, chars);
  lmphel(r, c, 1, w, 1);
}

void Wrtxti(int window, int n) { Wrtext(window, numbered(n)); }

std::function<void(const std::string& text)>& error_window_observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

void Winerr(int first, int last) { error_window(first, last, nullptr); }

void Winerz(int first, int last, float value) {
  if (first == 0) return;
  error_window(first, last, &value);
}

void Winerz(int first, int last, float value, bool without_blanks) {
  if (first == 0) return;
  error_window(first, last, &value, without_blanks);
}

std::string value_in_text(std::string_view text, float value, bool without_blanks) {
  std::string t(text);
  const std::size_t dollar = t.find('$');
  if (dollar == std::string::npos) return t;
  t[dollar] = ' ';
  // The format: the characters after the "$" up to and including the first
  // ")", at most 10; they become blanks.
  std::size_t end = t.find(')', dollar + 1);
  const std::size_t limit = std::min(t.size(), dollar + 1 + 10);
  end = end == std::string::npos || end + 1 > limit ? limit : end + 1;
  const std::string format = t.substr(dollar + 1, end - dollar - 1);
  std::fill(t.begin() + static_cast<std::ptrdiff_t>(dollar + 1), t.begin() + static_cast<std::ptrdiff_t>(end), ' ');
  const std::string digits = formatted(format, value);
  if (without_blanks) {
    // The value without its blanks in place of the "$" and its format.
    std::string shown;
    for (const char c : digits)
      if (c != ' ') shown += c;
    return std::string(text.substr(0, dollar)) + shown + std::string(text.substr(end));
  }
  if (t.size() < dollar + 1 + digits.size()) t.resize(dollar + 1 + digits.size(), ' ');
  t.replace(dollar + 1, digits.size(), digits);
  return t;
}

void Anzeig(int mode, int variant, int text, int first, int last, int ivalue, float rvalue) {
  switch (mode) {
    case 1: {
      eas();
      Winclr(8, 0);
      if (variant != 1) return;
      const int L = static_cast<int>(numbered(text).size());
      Locate(8, 1, (40 - L) / 2);
      Wrtxti(8, text);
      return;
    }
    case 2: {
      eas();
      if (variant == 1) {
        const int row = 11 - (last - first + 1) / 2;
        paracm.value_box_col = 20;
        lmphel(row, 20, last - first + 3, 40, 0);
        for (int k = first; k <= last; ++k) lmprin(text_role, box_background, 23, row + 1 + k - first, numbered(k));
      } else {
        const int a = (last - first + 2) / 2;
        paracm.value_box_col = 2;
        lmphel(22 - a, 2, a + 2, 78, 0);
        for (int k = first; k <= last; ++k) {
          const int i = k - first;
          if (i < a) lmprin(text_role, box_background, 5, 22 - a + 1 + i, numbered(k));
          else lmprin(text_role, box_background, 41, 22 - a + 1 + i - a, numbered(k));
        }
      }
      return;
    }
    case 3:
    case 4: {
      std::string field(5, ' ');
      if (mode == 3) platform::write_internal(field, "(I5)", {static_cast<std::int32_t>(ivalue)});
      else platform::write_internal(field, "(F5.2)", {rvalue});
      if (variant == 1) {
        lmprin(text_role, box_background, paracm.value_box_col + 32, 12, field);
      } else {
        const int n = first, k = last;
        const int a = (n + 1) / 2;
        if (a < k) lmprin(text_role, box_background, 72, k - 2 * a + 22, field);
        else lmprin(text_role, box_background, 33, k - a + 22, field);
      }
      return;
    }
    case 5:
    case 6: {
      const bool integer = mode == 6 && variant == 1;
      std::string value(5, ' ');
      if (integer) platform::write_internal(value, "(I5)", {static_cast<std::int32_t>(ivalue)});
      else platform::write_internal(value, "(F5.2)", {rvalue});
      value_line(variant, text, value);
      return;
    }
    default: return;
  }
}

}  // namespace wall

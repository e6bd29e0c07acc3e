/*
 * Turns the formatted list file into print-list lines and control records in one forward pass.
 * Ausdru sorts one line at a time and hands a drawing block to Gramet, which opens a drawing file
 * and its window, lets play_block draw, and then writes the records that embed the picture. They
 * all read through read_line, so the shared line buffer and the file position mark where the pass
 * stands, and a handler has to stop right behind its own records. Whether a table is open is kept
 * in txtvel from line to line.
 */
#include "wall/plot/list_conversion.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/print_list.h"
#include "incl/gracom.h"
#include "incl/paracm.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "wall/plot/picture_window.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/protocol.h"

namespace wall {

namespace {

using std::int32_t;

// Control records of the print list.
constexpr int code_lines_together = 9;
constexpr int code_table_head = 13;
constexpr int code_table_head_end = 14;
constexpr int code_table_end = 15;
constexpr int code_results = 23;
constexpr int code_picture_lines = 24;
constexpr int code_picture_file = 25;
constexpr int code_picture_window = 27;
constexpr int code_heading = 30;
// Progress texts of the conversion: input listing, result listing.
constexpr int progress_input = 708;
constexpr int progress_results = 709;
// A drawing block counts as this many lines.
constexpr int lines_per_block = 100;

// The next line of the list file into the line buffer; false at the end of
// the file or on a read error.
bool read_line() {
  std::string line;
  // A failed read leaves the previous line in the buffer, so a caller has to test the result
  // before it looks at line() again.
  if (platform::records().read(gracom.list_unit, "(A72)", {line}) != platform::ios::ok) return false;
  txtvel.line_buffer = line;
  txtvel.line_buffer.resize(80, ' ');
  return true;
}

// A view into the shared buffer, valid only until the next read_line; text needed longer must be
// copied.
std::string_view line() { return std::string_view(txtvel.line_buffer).substr(0, 72); }
bool starts(std::string_view keyword) { return line().substr(0, keyword.size()) == keyword; }

// Length without trailing blanks, at least 1.
int trimmed_length(std::string_view text) {
  // A blank line gives 1, so it still reaches the print list as one blank and not as a text of
  // length 0.
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 1 : static_cast<int>(last) + 1;
}

void control(int code, int sub_code, std::string_view text = " ") {
  int unused = 0;
  framework::Zeilzn(code, sub_code, unused, static_cast<int>(text.size()), text);
}

// The values after the keyword; false (with a protocol note) when a field
// cannot be read.
bool values(std::string_view format, const platform::InItems& items) {
  if (platform::read_internal(line(), format, items) == platform::ios::ok) return true;
  protocol_note("Liste: Satz nicht lesbar, übergangen: " + std::string(platform::trim_right_blanks(line())));
  return false;
}

// The three-character numbers of a picture record, "(6I3)".
std::string numbers(std::initializer_list<int> values) {
  platform::OutItems items;
  for (int v : values) items.emplace_back(int32_t{v});
  std::string text;
  platform::write_internal(text, "(6I3)", items);
  return text;
}

// Plays the records of a block up to "$PLOTE" or the end of the file.
void play_block() {
  for (;;) {
    if (!read_line()) return;
    // Six characters, blank included, tell "$TEXT " from "$TEXTI" and "$PLOT " from "$PLOTE". A
    // keyword that matches no branch is read over.
    const std::string keyword(line().substr(0, 6));
    if (keyword == "$PLOTE") {
      Graclo(0, 0);
      return;
    }
    float x = 0, y = 0, z = 0, w = 0;
    int32_t i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0;
    if (keyword == "$SCALE") {
      if (values("(6X,4E15.8)", {x, y, z, w})) Grascl(x, y, z, w);
    } else if (keyword == "$MSTAB") {
      if (values("(6X,4E15.8)", {x, y, z, w})) Gramst(x, y, z, w);
    } else if (keyword == "$MBALK") {
      if (values("(6X,2I5,2F12.5,3I5)", {i1, i2, x, y, i3, i4, i5})) Grablk(i1, i2, x, y, i3, i4, i5);
    } else if (keyword == "$POINT") {
      if (values("(6X,2E15.8,2I6)", {x, y, i1, i2})) Grapst(x, y, i1);
    } else if (keyword == "$MOVE ") {
      if (values("(6X,2E15.8)", {x, y})) Gramov(x, y);
    } else if (keyword == "$PLOT ") {
      if (values("(6X,2E15.8,2I6)", {x, y, i1, i2})) Graplt(x, y, i1);
    } else if (keyword == "$PLSS ") {
      if (values("(6X,2E15.8,2I6)", {x, y, i1, i2})) Grapss(x, y, i1, i2);
    } else if (keyword == "$CIRCL") {
      if (values("(6X,3E15.8,3I6)", {x, y, z, i1, i2, i3})) Gracrc(x, y, z, i1, i2, i3);
    } else if (keyword == "$POLYF") {
      // With an unreadable head the number of points is unknown, so n is 0; the point lines that
      // follow then match no keyword and drop out one by one.
      const bool head = values("(6X,4I6)", {i1, i2, i3, i4});
      const int n = std::max(head ? i1 : 0, 0);
      // The point buffer holds 100 points: a larger polygon is read over.
      const bool fits = n <= fill_points;
      if (head && !fits)
        protocol_note("Liste: Vieleck mit " + std::to_string(n) + " Punkten (höchstens 100) übergangen");
      bool readable = head && fits;
      for (int i = 0; i < n; ++i) {
        // All n point lines are consumed even when the polygon is given up, so that the next
        // record read is again a keyword. The buffer is written only while readable holds, which
        // also keeps i below fill_points.
        if (!read_line()) return;
        float px = 0, py = 0;
        if (!readable) continue;
        if (!values("(2E15.8)", {px, py})) readable = false;
        gracom.fill_x[static_cast<std::size_t>(i)] = px;
        gracom.fill_y[static_cast<std::size_t>(i)] = py;
      }
      if (readable) Grapfl(n, i2, i3, i4);
    } else if (keyword == "$TEXT ") {
      const bool head = values("(6X,2F10.3,7I6)", {x, y, i1, i2, i3, i4, i5, i6, i7});
      // The text stands on the line after the head and is taken even if the head was unreadable;
      // otherwise it would be examined as a record of its own.
      if (!read_line()) return;
      if (head) {
        std::string text(line());
        text.resize(80, ' ');
        // The NUL ends the text at its stated length, trailing blanks included. The clamp keeps
        // the index inside the 80 characters: a length of 90 is cut to 72, the width of a list
        // line.
        text[static_cast<std::size_t>(std::clamp<int32_t>(i7, 0, 72))] = '\0';
        Gratxt(i1, i2, x, y, i3, text, i4, i5, i6);
      }
    } else if (keyword == "$TEXTI") {
      if (values("(6X,2F10.3,7I6)", {x, y, i1, i2, i3, i4, i5, i6, i7})) Gratxi(i1, i2, x, y, i3, i4, i5, i6, i7);
    } else if (keyword == "$MTEXT") {
      if (values("(6X,5I6)", {i1, i2, i3, i4, i5})) Gramtx(i1, i2, i3, i4, i5);
    } else if (keyword == "$PENNR") {
      if (values("(6X,I6)", {i1})) Grapen(i1);
    }
  }
}

}  // namespace

void Grawou(int length, std::string_view name, int unit, int row, int col) {
  set_picture_window(row, col, paracm.text_cols - 1);
  start_picture_drawing(unit, name, length, row, col);
}

void Gramet() {
  // Selects the drawing branch of the primitives, so that the replayed calls draw instead of
  // writing records to the list file again. The mode is not set back here.
  gracom.plot_mode = 0;
  framework::Fnwz7(2, "  ");
  platform::Text<14> short_name;
  platform::Text<80> full_name;
  int unit = 0, status = 0, length = 0;
  framework::Pofnz(0, short_name, 1, unit, status, full_name, length);

  // The window row and column from the "$PLOTA" line after the "$GRAPH" lines.
  bool more = read_line();
  while (more && starts("$GRAPH")) more = read_line();
  int32_t row = 0, col = 0;
  if (!more || !values("(6X,2I6)", {row, col})) {
    // Without its window the block cannot be drawn: read over it, remove
    // the drawing file and leave the print list without the picture.
    while (more && !starts("$PLOTE")) more = read_line();
    platform::records().close(unit, platform::Disposition::Delete);
    return;
  }
  // The output must be open before the first record is played, and Metend closes the drawing
  // before the print list refers to it.
  Grawou(length, full_name.view(), unit, row, col);
  ++gracom.drawing_count;
  Winclr(5, 0);
  play_block();
  framework::Metend();

  control(code_picture_window, 15, numbers({80, 10, 10, row - 2, 0}));
  control(code_picture_window, 5, numbers({col, row, 79, 3, 25, 80}));
  control(code_picture_window, 99);
  control(code_picture_lines, row - 2);
  control(code_picture_file, 0, short_name.view().substr(0, 11));
}

void Ausdru(int mode) {
  // Starting at 1 makes the 100th counted line the first to exceed 100. The count then falls back
  // to 1, so progress moves on every 100 lines.
  int counted = 1;
  int hundreds = 0;
  for (;;) {
    if (!read_line()) return;
    if (starts("$UEBER")) {
      if (!read_line()) return;
      control(code_heading, 0, line().substr(0, static_cast<std::size_t>(trimmed_length(line()))));
      continue;
    }
    if (starts("$AUSO")) {
      control(code_results, 2);
      continue;
    }
    if (starts("$GRAPH")) {
      Gramet();
      // Blocks can push the count far above 100, and the progress catches up one step per line.
      // After three blocks at the start it is 301; the next three lines lower it to 202, 103 and
      // 4.
      counted += lines_per_block;
      continue;
    }
    if (++counted > 100) {
      ++hundreds;
      Anzeig(6, 1, mode == 1 ? progress_input : progress_results, 0, 0, hundreds, 0);
      counted -= 100;
    }
    const char second = line()[1];
    // Only these second characters mark a count, which keeps keywords such as "$TBON" out of the
    // number read. A "$" line that no branch knows goes on as plain text.
    if (line()[0] == '$' && (second == ' ' || second == '-' || second == '1' || second == '2')) {
      int32_t n = 0;
      if (!values("(1X,I2)", {n})) continue;
      // A negative count such as "$-4" keeps lines together inside a table without ending it,
      // while "$ 4" ends the table first.
      if (n > 0 && txtvel.table_open != 0) {
        control(code_table_end, 0);
        txtvel.table_open = 0;
      }
      // A count of 1 binds nothing together, so "$ 1" has no effect except to end an open table.
      if (std::abs(n) >= 2) control(code_lines_together, std::abs(n));
      continue;
    }
    if (starts("$TBON")) {
      control(code_table_head, 0);
      txtvel.table_open = 1;
      continue;
    }
    if (starts("$TBOF")) {
      control(code_table_head_end, 0);
      txtvel.table_open = 1;
      continue;
    }
    framework::Fnwz7(trimmed_length(line()), line());
  }
}

}  // namespace wall

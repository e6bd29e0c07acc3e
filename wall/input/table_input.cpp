#include "wall/input/table_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "incl/kuviex.h"
#include "incl/paracm.h"
#include "incl/rdmsk.h"
#include "wall/input/mask_engine.h"

namespace wall {

namespace {

constexpr int screen_columns = 80;

int screen_rows() { return paracm.text_rows > 0 ? paracm.text_rows : 25; }

// A label of dashes and blanks only: the rule under a header, no text.
bool separator(std::string_view text) {
  bool dash = false;
  for (const char c : text) {
    if (c == '-') dash = true;
    else if (c != ' ') return false;
  }
  return dash;
}

// The text of a label as it stands (up to its terminator).
std::string label_text(const MaskLabel& l) {
  const std::string t = mask_text(l.text);
  std::size_t n = 0;
  while (n < t.size() && t[n] != '\0' && static_cast<unsigned char>(t[n]) != 0xFF) ++n;
  return t.substr(0, n);
}

int shown_length(const std::string& text) {
  int n = static_cast<int>(text.size());
  while (n > 0 && text[static_cast<std::size_t>(n - 1)] == ' ') --n;
  return n;
}

}  // namespace

void Tabtxt(int n, std::string_view text) {
  if (n < 1 || n > 24) return;
  rdmsk_com.texts[static_cast<std::size_t>(n - 1)].assign(text);
}

// Veltbi:
//  1. the screen rows of the labels marked;
//  2. the header: the run of marked rows that ends with the lowest one;
//  3. a label of dashes in its last row is no text (the row drops out);
//  4. the columns from the leftmost to the rightmost character of the header
//     labels and the table's columns, widened by 2 on the left and 3 on the
//     right;
//  5. header parameters 1 first header row, 2 first column, 3 header rows,
//     4 width, 5 visible rows, 6 and 7 zero;
//  6. each header row as a header line, its labels no longer drawn by the
//     engine;
//  7. the buttons under the table; the row flags cleared.
void Veltbi(int& insert_column, int& delete_column, int& button_row, int& first_data_row) {
  std::array<bool, mask_table_capacity + 1> marked{};
  for (const MaskLabel& l : kuviex.labels) {
    const int row = std::abs(l.row) - 2;
    if (l.text != 0 && row >= 1 && row <= mask_table_capacity) marked[static_cast<std::size_t>(row)] = true;
  }
  int last = 0;
  for (int r = mask_table_capacity; r >= 1 && last == 0; --r)
    if (marked[static_cast<std::size_t>(r)]) last = r;
  int first = last;
  while (first > 1 && marked[static_cast<std::size_t>(first - 1)]) --first;

  for (MaskLabel& l : kuviex.labels) {
    if (l.text == 0 || std::abs(l.row) - 2 != last || !separator(label_text(l))) continue;
    l.text = 0;
    if (last > first) --last;
  }

  int left = screen_columns, right = 1;
  for (const MaskLabel& l : kuviex.labels) {
    const int row = std::abs(l.row) - 2;
    if (l.text == 0 || row < first || row > last) continue;
    const int n = shown_length(label_text(l));
    left = std::min(left, l.column);
    right = std::max(right, l.column + std::max(n, 1) - 1);
  }
  for (const MaskField& f : kuviex.fields) {
    if (f.kind < 1 || f.kind > 20) continue;
    left = std::min(left, f.column);
    int end = f.column + f.width - 1;
    if (f.kind == 5 || f.kind == 11) {
      int first_text = 0, last_text = 0;
      choice_texts(f.rvalue, first_text, last_text);
      int longest = 0;
      if (f.kind == 5)
        for (const std::string& e : Mentxt(first_text, last_text, 1).entries)
          longest = std::max(longest, static_cast<int>(e.size()));
      else longest = 1;
      end = f.column + longest + 3;
    }
    right = std::max(right, end);
  }
  left = std::max(left - 2, 1);
  right = std::min(right + 3, screen_columns - 1);
  const int rows = last - first + 1;
  const int width = right - left + 1;
  const int visible = screen_rows() - last - 5;
  framework::setpar(1, first);
  framework::setpar(2, left);
  framework::setpar(3, rows);
  framework::setpar(4, width);
  framework::setpar(5, visible);
  framework::setpar(6, 0);
  framework::setpar(7, 0);

  // The header lines: the framework writes line j from column p2 + 1.
  for (int r = first; r <= last; ++r) {
    std::string line(80, ' ');
    for (MaskLabel& l : kuviex.labels) {
      if (l.text == 0 || std::abs(l.row) - 2 != r) continue;
      const std::string text = label_text(l);
      const int at = l.column - (left + 1);
      for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const int c = at + i;
        if (c >= 0 && c < width - 3) line[static_cast<std::size_t>(c)] = text[static_cast<std::size_t>(i)];
      }
      l.text = 0;
    }
    const int end = std::clamp(shown_length(line), 0, 79);
    line[static_cast<std::size_t>(end)] = '\0';
    Tabtxt(r - first + 1, line);
  }

  button_row = last + visible + 3;
  if (insert_column != -1 || delete_column != -1) {
    if (insert_column != -1) insert_column = left + 1;
    if (delete_column != -1) delete_column = (insert_column != -1 ? insert_column : left + 1) + 7;
    if (insert_column != -1) framework::Lmknop(insert_column, button_row, insert_width, insert_caption, 0, 0);
    if (delete_column != -1) framework::Lmknop(delete_column, button_row, delete_width, delete_caption, 0, 0);
  }
  kuviex.row_flags.fill(0);
  first_data_row = last + 3;
}

}  // namespace wall

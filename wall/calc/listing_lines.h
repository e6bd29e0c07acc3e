// The lines and drawings the result sections of kuvi2 share: a listing
// switch, text lines, a text with one or two values in number windows, and
// a drawing in the listing's plot window.
#pragma once

#include <type_traits>
#include <utility>

#include "incl/kuvicm.h"
#include "platform/records/records.h"
#include "wall/plot/list_file.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

// Listing switch k is on (1).
inline bool listing_switch_on(int k) { return kuvicm.Listschalter(k) == 1; }

// Numbered text n as a line of its own.
inline void listing_text_line(int n) {
  ListLine l;
  l.write(l.text(n, 1) - 1);
}
inline void listing_text_lines(int first, int last) {
  for (int n = first; n <= last; ++n) listing_text_line(n);
}

// Text n and one value with its format from column col, the line written
// up to length.
inline void listing_value_line(int n, const platform::OutItem& v, const char* format, int col, int length) {
  ListLine l;
  l.text(n, 1);
  l.window(v, format, col);
  l.write(length);
}

// Text n and two values, from columns col1 and col2.
inline void listing_values_line(int n, float v1, float v2, const char* format, int col1, int col2, int length) {
  ListLine l;
  l.text(n, 1);
  l.window(v1, format, col1);
  l.window(v2, format, col2);
  l.write(length);
}

// A drawing of the listing in its plot window (text rows 2 to 21 from
// column 2), two blank lines after it; what the picture returned (0 for a
// picture that returns nothing).
template <class Picture>
int listing_drawing(Picture&& picture) {
  constexpr int drawing_row = 23, drawing_column = 2;
  Grawin(drawing_row, drawing_column);
  int status = 0;
  if constexpr (std::is_void_v<decltype(std::forward<Picture>(picture)())>) {
    std::forward<Picture>(picture)();
  } else {
    status = std::forward<Picture>(picture)();
  }
  Graclo(0, 0);
  DRLEER();
  DRLEER();
  return status;
}

}  // namespace wall

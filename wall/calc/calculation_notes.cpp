/*
 * Fills numbered texts with integers and appends them to one process-wide list, which callers can
 * change through the returned reference.
 */
#include "wall/calc/calculation_notes.h"

#include "platform/system/text.h"
#include "wall/plot/numbered_texts.h"

namespace wall {

std::vector<std::string>& calculation_notes() {
  static std::vector<std::string> notes;
  return notes;
}

void add_calculation_note(int n, const std::vector<int>& values) {
  std::string text = text_of(n);
  std::size_t next = 0;
  for (const int v : values) {
    const std::size_t at = text.find('%', next);
    // Surplus values are dropped here; with too few values, the remaining % marks stay in the
    // note.
    if (at == std::string::npos) break;
    const std::string number = std::to_string(v);
    text.replace(at, 1, number);
    next = at + number.size();
  }
  calculation_notes().push_back(std::string(platform::trim_right_blanks(text)));
}

}  // namespace wall

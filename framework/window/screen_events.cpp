/*
 * Reduces the raw input that Qwwait delivers to single events, and maintains a scrolling
 * selection. next_screen_event loops until something concerns the caller; mouse input passes a
 * press detector whose memory, last_button, lasts between calls, and then cell_of_mouse. The
 * caller hands scan codes to ScreenList::move or cells to click and then draws again, since
 * neither paints.
 */
#include "framework/window/screen_events.h"

#include <algorithm>
#include <cstdint>

#include "framework/window/events.h"
#include "framework/window/main_window.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "platform/host/event_record.h"

namespace framework {
namespace {

int last_button = 0;

// The text cell under the mouse, as the field editor's reader finds it.
void cell_of_mouse(int x, int y, int& row, int& column) {
  x = std::clamp(x, maske.left_offset, std::max(maske.left_offset, maske.max_x));
  y = std::clamp(y, maske.top_offset, std::max(maske.top_offset, maske.max_y));
  row = maske.rows * y / (maske.max_y + 1) + 1;
  // Dividing by max_x + 1 keeps the last pixel inside the grid: with max_x 639, x 639 gives 80 *
  // 639 / 640 + 1 = 80, not 81.
  column = 80 * x / (maske.max_x + 1) + 1;
}

}  // namespace

ScreenEvent next_screen_event() {
  for (;;) {
    Lmtime();
    std::int32_t scan_code = 0, character = 0, kind = 0;
    std::string text;
    if (Qwwait(scan_code, character, kind, text) == 0) continue;
    // Kind starts as close, so returning this untouched reports the close box.
    ScreenEvent e;
    switch (kind) {
      case platform::kind_clock:
      case platform::kind_temporary_save:
      case platform::kind_paste: continue;
      case platform::kind_project_changed: e.kind = ScreenEvent::Kind::project_changed; return e;
      case platform::kind_outside: e.kind = ScreenEvent::Kind::outside; return e;
      case platform::kind_mouse: {
        int x = 0, y = 0, button = 0;
        Mausls(x, y, button);
        const bool pressed = button == 1 && last_button != 1;
        // Stored before the early continue so that a release is remembered; otherwise the next
        // press would look like the same held button.
        last_button = button == 1 ? 1 : 0;
        if (!pressed) continue;
        maske.mouse_x = x;
        maske.mouse_y = y;
        e.kind = ScreenEvent::Kind::click;
        cell_of_mouse(x, y, e.row, e.column);
        return e;
      }
      case platform::kind_character:
        // The close box arrives as Esc without its character.
        if (character == 0 && scan_code == 27) return e;
        e.kind = ScreenEvent::Kind::key;
        e.character = character;
        e.scan = scan_code;
        return e;
      case platform::kind_alt:
        e.kind = ScreenEvent::Kind::alt;
        e.character = character;
        e.scan = scan_code;
        return e;
      case platform::kind_special:
        e.kind = ScreenEvent::Kind::special;
        e.scan = scan_code;
        return e;
      default: continue;
    }
  }
}

void ScreenList::draw(const std::vector<std::string>& lines) const {
  for (int r = 0; r < height; ++r) {
    const int index = first + r;
    std::string line = index < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(index)] : "";
    line.resize(static_cast<std::size_t>(width), ' ');
    // The size test keeps an empty list, where chosen is 0, from showing a highlighted blank row.
    const bool highlighted = index == chosen && index < static_cast<int>(lines.size());
    Lmprin(highlighted ? 3 : 1, highlighted ? 4 : 2, left, top + r, width, line, 1);
  }
}

bool ScreenList::move(int scan_code, int count) {
  const int before = chosen;
  switch (scan_code) {
    case scan::up: --chosen; break;
    case scan::down: ++chosen; break;
    case scan::page_up: chosen -= height; break;
    case scan::page_down: chosen += height; break;
    case scan::home: chosen = 0; break;
    case scan::end: chosen = count - 1; break;
    default: return false;
  }
  keep_visible(count);
  return chosen != before;
}

bool ScreenList::click(int row, int column, int count) {
  if (row < top || row >= top + height || column < left || column >= left + width) return false;
  const int index = first + row - top;
  if (index >= count) return false;
  chosen = index;
  return true;
}

// Chosen is clamped first because first is derived from it: height 10, first 0 and chosen 14 give
// first 5. The last clamp pulls the window back when the list has shrunk, and an empty list ends
// with both at 0.
void ScreenList::keep_visible(int count) {
  chosen = std::clamp(chosen, 0, std::max(count - 1, 0));
  if (chosen < first) first = chosen;
  if (chosen >= first + height) first = chosen - height + 1;
  first = std::clamp(first, 0, std::max(count - height, 0));
}

}  // namespace framework

// A scripted event reader for the field and list tests: keys as characters
// or scan codes and clicks on a cell, handed over one per wait the way the
// event reader leaves them in the mask state; after the script the close
// box (Esc).
#pragma once

#include <deque>

#include "incl/maske.h"
#include "incl/mskcom.h"

namespace fixture {

struct Ev {
  bool click = false;
  int code = 0;  // character (> 0) or scan code (< 0)
  int column = 0, row = 0;
};
inline Ev ch(char c) { return {false, static_cast<unsigned char>(c), 0, 0}; }
inline Ev sc(int scan) { return {false, -scan, 0, 0}; }
inline Ev click(int column, int row) { return {true, 0, column, row}; }

inline constexpr int enter = 13, esc = 27, up = 72, down = 80, pgup = 73;

// The next event of the script: the key's character (0 for a scan code, which
// goes to the last scan code), or 0 for a click with the cell under the mouse
// and the given return code.
inline int next_scripted_event(std::deque<Ev>& script, int click_iret) {
  maske.event_state = 1;
  maske.button_state = 0;
  if (script.empty()) return esc;
  const Ev e = script.front();
  script.pop_front();
  if (e.click) {
    maske.cursor_column = e.column;
    maske.cursor_row = e.row;
    maske.button_state = 1;
    maske.event_state = 2;
    mskcom.iret = click_iret;
    return 0;
  }
  maske.last_scan_code = e.code < 0 ? -e.code : 0;
  return e.code > 0 ? e.code : 0;
}

}  // namespace fixture

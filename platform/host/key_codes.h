// The translation of keys of the window system into the codes of the captured
// event record, from one table (key_codes.cpp). Scan codes are those of the
// German 102-key keyboard; Alt combinations exchange 21 and 44 (Z and Y) so
// that the programs see the letter positions they were written for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// One key press as the window reports it.
struct KeyStroke {
  int key = 0;             // Qt::Key value
  char32_t character = 0;  // the character the key produced (0 for none)
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool keypad = false;  // the key lies on the numeric keypad
  bool autorepeat = false;
};

// What becomes of a key: an event for the program, a frame command, or nothing.
struct KeyCapture {
  enum class What { ignored, event, command };
  What what = What::ignored;
  std::int32_t scan_code = 0;
  std::int32_t character_code = 0;
  std::int32_t kind = 0;
  std::int32_t flag = 0;  // captured-flag value (the window message)
  int command = 0;        // frame command for What::command
};

// Ctrl+C 109, Ctrl+V 110, Ctrl+L 120, Ctrl+I 124, F11 118, F12 119 become
// frame commands (the host checks whether 118, 120 and 124 are enabled); F2 to
// F10 and other control characters are not captured.
KeyCapture translate_key(const KeyStroke& stroke);

// Scan code of a key in the table (0 when the key has none).
std::int32_t scan_code_of(int qt_key, bool keypad);

// A key named in a script: "F1", "Enter", "KpEnter", "Alt+X", "Ctrl+C",
// "Shift+Tab", "a", "Ä", "Space", ... ; nothing for an unknown name.
std::optional<KeyStroke> key_from_name(const std::string& name);

// A key stroke that types one character (for script "text").
std::optional<KeyStroke> key_for_character(char32_t c);

}  // namespace platform

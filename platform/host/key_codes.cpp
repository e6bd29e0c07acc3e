/*
 * Turns Qt key presses into captured events or frame commands, and builds such key presses from
 * names and single characters. One constant table serves both directions: the row found for a key
 * carries a class, and that class decides whether the codes of the event come from the row, from
 * the stroke or from fixed numbers. The name parser strips modifier prefixes, then tries the named
 * keys, the keypad digits and at last a single character, and its result has the form that the
 * translation takes. No state is kept between calls.
 */
#include "platform/host/key_codes.h"

#include <QtCore/qnamespace.h>

#include <array>
#include <cctype>

#include "platform/host/event_record.h"
#include "platform/system/codepage.h"

namespace platform {
namespace {

// How a key of the table is delivered.
enum class KeyClass {
  // The character comes from the stroke, so the code column of these rows is 0 and is not read.
  printable,  // kind 1 with its character (Alt: kind 2)
  character,  // kind 1 with a fixed character (Enter, Esc, Backspace, keypad Enter, keypad "/")
  cursor,     // kind 3 with the virtual-key code; also captured on autorepeat
  tab,        // kind 3, scan code 9, character 0
  // Like tab, delivered with numbers fixed in translate_key; the scan and code columns of the row
  // do not reach the event.
  help,       // F1: kind 3, 59, 112
  command,    // F11, F12: frame commands
  ignored,    // F2 to F10: not captured
};

// The first matching row wins, so the order of the table is part of its meaning. Several rows may
// share a scan code, because Qt reports the shifted and AltGr characters of one physical key as
// different keys: 7, "/" and "{" all have scan code 8.
struct KeyRow {
  int key;      // Qt::Key
  bool keypad;  // only with (true) / regardless of (false) the keypad modifier
  std::int32_t scan;
  // Read by translate_key for the classes cursor, character and command only.
  std::int32_t code;  // virtual-key code (cursor), character (character), command (command)
  KeyClass cls;
};

// The one table of keys: scan codes of the German 102-key keyboard. Rows with
// keypad = true come first so that a keypad key finds its own row.
constexpr KeyRow key_table[] = {
    // Keypad keys.
    {Qt::Key_Enter, true, 28, 13, KeyClass::character},
    {Qt::Key_Slash, true, 8, 47, KeyClass::character},
    {Qt::Key_7, true, 71, 0, KeyClass::printable},
    {Qt::Key_8, true, 72, 0, KeyClass::printable},
    {Qt::Key_9, true, 73, 0, KeyClass::printable},
    {Qt::Key_4, true, 75, 0, KeyClass::printable},
    {Qt::Key_5, true, 76, 0, KeyClass::printable},
    {Qt::Key_6, true, 77, 0, KeyClass::printable},
    {Qt::Key_1, true, 79, 0, KeyClass::printable},
    {Qt::Key_2, true, 80, 0, KeyClass::printable},
    {Qt::Key_3, true, 81, 0, KeyClass::printable},
    {Qt::Key_0, true, 82, 0, KeyClass::printable},
    {Qt::Key_Comma, true, 83, 0, KeyClass::printable},
    {Qt::Key_Period, true, 83, 0, KeyClass::printable},
    {Qt::Key_Asterisk, true, 55, 0, KeyClass::printable},
    {Qt::Key_Minus, true, 74, 0, KeyClass::printable},
    {Qt::Key_Plus, true, 78, 0, KeyClass::printable},
    {Qt::Key_Enter, false, 28, 13, KeyClass::character},
    // Keys with fixed codes.
    {Qt::Key_Escape, false, 1, 27, KeyClass::character},
    {Qt::Key_Backspace, false, 14, 8, KeyClass::character},
    {Qt::Key_Return, false, 28, 13, KeyClass::character},
    {Qt::Key_Tab, false, 15, 9, KeyClass::tab},
    {Qt::Key_Backtab, false, 15, 9, KeyClass::tab},
    {Qt::Key_F1, false, 59, 112, KeyClass::help},
    {Qt::Key_F2, false, 60, 113, KeyClass::ignored},
    {Qt::Key_F3, false, 61, 114, KeyClass::ignored},
    {Qt::Key_F4, false, 62, 115, KeyClass::ignored},
    {Qt::Key_F5, false, 63, 116, KeyClass::ignored},
    {Qt::Key_F6, false, 64, 117, KeyClass::ignored},
    {Qt::Key_F7, false, 65, 118, KeyClass::ignored},
    {Qt::Key_F8, false, 66, 119, KeyClass::ignored},
    {Qt::Key_F9, false, 67, 120, KeyClass::ignored},
    {Qt::Key_F10, false, 68, 121, KeyClass::ignored},
    {Qt::Key_F11, false, 87, 118, KeyClass::command},
    {Qt::Key_F12, false, 88, 119, KeyClass::command},
    // Cursor block (separate block or keypad with NumLock off).
    {Qt::Key_Home, false, 71, 0x24, KeyClass::cursor},
    {Qt::Key_Up, false, 72, 0x26, KeyClass::cursor},
    {Qt::Key_PageUp, false, 73, 0x21, KeyClass::cursor},
    {Qt::Key_Left, false, 75, 0x25, KeyClass::cursor},
    {Qt::Key_Right, false, 77, 0x27, KeyClass::cursor},
    {Qt::Key_End, false, 79, 0x23, KeyClass::cursor},
    {Qt::Key_Down, false, 80, 0x28, KeyClass::cursor},
    {Qt::Key_PageDown, false, 81, 0x22, KeyClass::cursor},
    {Qt::Key_Insert, false, 82, 0x2D, KeyClass::cursor},
    {Qt::Key_Delete, false, 83, 0x2E, KeyClass::cursor},
    // Main block, digit row (shifted and AltGr characters on the same key).
    {Qt::Key_1, false, 2, 0, KeyClass::printable},
    {Qt::Key_Exclam, false, 2, 0, KeyClass::printable},
    {Qt::Key_2, false, 3, 0, KeyClass::printable},
    {Qt::Key_QuoteDbl, false, 3, 0, KeyClass::printable},
    {Qt::Key_twosuperior, false, 3, 0, KeyClass::printable},
    {Qt::Key_3, false, 4, 0, KeyClass::printable},
    {Qt::Key_section, false, 4, 0, KeyClass::printable},
    {Qt::Key_threesuperior, false, 4, 0, KeyClass::printable},
    {Qt::Key_4, false, 5, 0, KeyClass::printable},
    {Qt::Key_Dollar, false, 5, 0, KeyClass::printable},
    {Qt::Key_5, false, 6, 0, KeyClass::printable},
    {Qt::Key_Percent, false, 6, 0, KeyClass::printable},
    {Qt::Key_6, false, 7, 0, KeyClass::printable},
    {Qt::Key_Ampersand, false, 7, 0, KeyClass::printable},
    {Qt::Key_7, false, 8, 0, KeyClass::printable},
    {Qt::Key_Slash, false, 8, 0, KeyClass::printable},
    {Qt::Key_BraceLeft, false, 8, 0, KeyClass::printable},
    {Qt::Key_8, false, 9, 0, KeyClass::printable},
    {Qt::Key_ParenLeft, false, 9, 0, KeyClass::printable},
    {Qt::Key_BracketLeft, false, 9, 0, KeyClass::printable},
    {Qt::Key_9, false, 10, 0, KeyClass::printable},
    {Qt::Key_ParenRight, false, 10, 0, KeyClass::printable},
    {Qt::Key_BracketRight, false, 10, 0, KeyClass::printable},
    {Qt::Key_0, false, 11, 0, KeyClass::printable},
    {Qt::Key_Equal, false, 11, 0, KeyClass::printable},
    {Qt::Key_BraceRight, false, 11, 0, KeyClass::printable},
    {Qt::Key_ssharp, false, 12, 0, KeyClass::printable},
    {Qt::Key_Question, false, 12, 0, KeyClass::printable},
    {Qt::Key_Backslash, false, 12, 0, KeyClass::printable},
    {Qt::Key_acute, false, 13, 0, KeyClass::printable},
    {Qt::Key_QuoteLeft, false, 13, 0, KeyClass::printable},
    // Upper letter row.
    {Qt::Key_Q, false, 16, 0, KeyClass::printable},
    {Qt::Key_At, false, 16, 0, KeyClass::printable},
    {Qt::Key_W, false, 17, 0, KeyClass::printable},
    {Qt::Key_E, false, 18, 0, KeyClass::printable},
    {0x20AC, false, 18, 0, KeyClass::printable},  // euro sign (AltGr+E)
    {Qt::Key_R, false, 19, 0, KeyClass::printable},
    {Qt::Key_T, false, 20, 0, KeyClass::printable},
    {Qt::Key_Z, false, 21, 0, KeyClass::printable},
    {Qt::Key_U, false, 22, 0, KeyClass::printable},
    {Qt::Key_I, false, 23, 0, KeyClass::printable},
    {Qt::Key_O, false, 24, 0, KeyClass::printable},
    {Qt::Key_P, false, 25, 0, KeyClass::printable},
    {Qt::Key_Udiaeresis, false, 26, 0, KeyClass::printable},
    {Qt::Key_Plus, false, 27, 0, KeyClass::printable},
    {Qt::Key_Asterisk, false, 27, 0, KeyClass::printable},
    {Qt::Key_AsciiTilde, false, 27, 0, KeyClass::printable},
    // Middle letter row.
    {Qt::Key_A, false, 30, 0, KeyClass::printable},
    {Qt::Key_S, false, 31, 0, KeyClass::printable},
    {Qt::Key_D, false, 32, 0, KeyClass::printable},
    {Qt::Key_F, false, 33, 0, KeyClass::printable},
    {Qt::Key_G, false, 34, 0, KeyClass::printable},
    {Qt::Key_H, false, 35, 0, KeyClass::printable},
    {Qt::Key_J, false, 36, 0, KeyClass::printable},
    {Qt::Key_K, false, 37, 0, KeyClass::printable},
    {Qt::Key_L, false, 38, 0, KeyClass::printable},
    {Qt::Key_Odiaeresis, false, 39, 0, KeyClass::printable},
    {Qt::Key_Adiaeresis, false, 40, 0, KeyClass::printable},
    {Qt::Key_AsciiCircum, false, 41, 0, KeyClass::printable},
    {Qt::Key_degree, false, 41, 0, KeyClass::printable},
    {Qt::Key_NumberSign, false, 43, 0, KeyClass::printable},
    {Qt::Key_Apostrophe, false, 43, 0, KeyClass::printable},
    // Lower letter row.
    {Qt::Key_Less, false, 86, 0, KeyClass::printable},
    {Qt::Key_Greater, false, 86, 0, KeyClass::printable},
    {Qt::Key_Bar, false, 86, 0, KeyClass::printable},
    {Qt::Key_Y, false, 44, 0, KeyClass::printable},
    {Qt::Key_X, false, 45, 0, KeyClass::printable},
    {Qt::Key_C, false, 46, 0, KeyClass::printable},
    {Qt::Key_V, false, 47, 0, KeyClass::printable},
    {Qt::Key_B, false, 48, 0, KeyClass::printable},
    {Qt::Key_N, false, 49, 0, KeyClass::printable},
    {Qt::Key_M, false, 50, 0, KeyClass::printable},
    {Qt::Key_mu, false, 50, 0, KeyClass::printable},
    {Qt::Key_Comma, false, 51, 0, KeyClass::printable},
    {Qt::Key_Semicolon, false, 51, 0, KeyClass::printable},
    {Qt::Key_Period, false, 52, 0, KeyClass::printable},
    {Qt::Key_Colon, false, 52, 0, KeyClass::printable},
    {Qt::Key_Minus, false, 53, 0, KeyClass::printable},
    {Qt::Key_Underscore, false, 53, 0, KeyClass::printable},
    {Qt::Key_Space, false, 57, 0, KeyClass::printable},
};

// Linear search that returns the first match, or null for a key without a row. A keypad key also
// matches the rows with keypad = false: that is how Home on the keypad finds the cursor row, and
// why the keypad rows must stay in front. Key_7 with the modifier gives scan code 71; behind the
// main block it would give 8. Without the modifier the keypad rows are skipped and Key_7 gives 8.
// The pointer refers to the constant table and stays valid.
const KeyRow* find_row(int key, bool keypad) {
  for (const KeyRow& row : key_table) {
    if (row.key == key && (!row.keypad || keypad)) return &row;
  }
  return nullptr;
}

// Builds the captured form of a key; the command field keeps its default 0.
KeyCapture event(std::int32_t scan, std::int32_t character, std::int32_t kind, std::int32_t flag) {
  KeyCapture c;
  c.what = KeyCapture::What::event;
  c.scan_code = scan;
  c.character_code = character;
  c.kind = kind;
  c.flag = flag;
  return c;
}

// Builds a frame command; the event fields stay 0, so a caller has to look at what before it reads
// them.
KeyCapture command(int id) {
  KeyCapture c;
  c.what = KeyCapture::What::command;
  c.command = id;
  return c;
}

// Alt + key: digits 1..0 and the key right of 0 (scan codes 2..12) and the
// keypad digits become 120..130; other keys keep their scan code with the
// positions of Z and Y exchanged.
std::int32_t alt_scan_code(const KeyRow& row) {
  // Keypad digits are computed from the key, since their scan codes are not consecutive: 1 gives
  // 120, 9 gives 128 and 0 gives 129, the same values as the digit row. The other keypad keys
  // return here with their own scan code, for example 78 for plus.
  if (row.keypad) {
    if (row.key >= Qt::Key_1 && row.key <= Qt::Key_9) return 120 + (row.key - Qt::Key_1);
    if (row.key == Qt::Key_0) return 129;
    return row.scan;
  }
  // Scan code 2 (digit 1) becomes 120, 11 (digit 0) becomes 129 and 12 (the key right of 0)
  // becomes 130.
  if (row.scan >= 2 && row.scan <= 12) return row.scan + 118;
  if (row.scan == 21) return 44;
  if (row.scan == 44) return 21;
  return row.scan;
}

}  // namespace

// Gives the plain scan code of the table, without the changes translate_key makes for an event:
// Tab gives 15 here but 9 in its event, and Z gives 21 even though Alt+Z is delivered with 44.
std::int32_t scan_code_of(int qt_key, bool keypad) {
  const KeyRow* row = find_row(qt_key, keypad);
  return row ? row->scan : 0;
}

// Works in three steps: sort out the modifiers, take the Ctrl commands, then let the class of the
// table row decide. A default KeyCapture means that the key is not captured. The shift field is
// not read, because its effect is already in the key and the character.
KeyCapture translate_key(const KeyStroke& s) {
  const bool altgr = s.alt && s.ctrl;  // AltGr arrives as Ctrl+Alt on some systems
  // With Ctrl and Alt both down, both flags are cleared and the key counts as plain typing:
  // AltGr+Q with the character "@" becomes scan code 16 of kind_character, neither a control
  // character nor an Alt combination.
  const bool ctrl = s.ctrl && !altgr;
  const bool alt = s.alt && !altgr;

  if (ctrl && !s.alt) {
    switch (s.key) {
      case Qt::Key_C: return command(109);
      case Qt::Key_V: return command(110);
      case Qt::Key_L: return command(120);
      case Qt::Key_I: return command(124);
      default: break;
    }
  }
  const KeyRow* row = find_row(s.key, s.keypad);
  if (!row) return {};

  switch (row->cls) {
    case KeyClass::ignored: return {};
    // Modifiers and autorepeat are not looked at, so Alt+F11 gives the same command as F11.
    case KeyClass::command: return command(row->code);
    case KeyClass::help: return alt ? KeyCapture{} : event(59, 112, kind_special, flag_key_down);
    // The 9 stands in the scan code field here and the character is 0; Tab and Backtab give the
    // same event.
    case KeyClass::tab: return alt ? KeyCapture{} : event(9, 0, kind_special, flag_key_down);
    case KeyClass::cursor: return alt ? KeyCapture{} : event(row->scan, row->code, kind_special, flag_key_down);
    case KeyClass::character:
      // Keypad Enter and keypad "/" are extended keys: not captured on autorepeat.
      if (row->keypad && s.autorepeat) return {};
      // Alt with Enter, Esc or Backspace is dropped, as it is for the cursor, tab and help keys;
      // Alt reaches the program only with printable keys.
      if (alt) return {};
      return event(row->scan, row->code, kind_character, flag_key_down);
    case KeyClass::printable: {
      if (ctrl) return {};  // other control characters are not captured
      const char32_t c = s.character;
      // Also catches character 0, the value for a key that produced none, as well as the control
      // characters below the space and Delete (0x7F).
      if (c < 0x20 || c == 0x7F) return {};
      // The event carries the character in the OEM code page, not in Unicode.
      const std::int32_t oem = unicode_to_oem(c);
      if (alt) {
        // A held Alt combination is delivered once, while a held plain character repeats.
        if (s.autorepeat) return {};
        // The scan code is the altered one: Alt+Y has 44 in the table and is delivered with 21,
        // Alt+1 has 2 and is delivered with 120.
        return event(alt_scan_code(*row), oem, kind_alt, flag_system_key_down);
      }
      return event(row->scan, oem, kind_character, flag_key_down);
    }
  }
  // Each class above returns by itself; this line only covers a value outside the enumeration.
  return {};
}

// Relies on Qt numbering the keys of Latin-1 characters by the code of the character, in upper
// case for letters. So "a" (0x61) becomes key 0x41, which is Key_A, while the character stays "a".
// Characters without a row in the table, among them the control characters, give nothing.
std::optional<KeyStroke> key_for_character(char32_t c) {
  KeyStroke s;
  s.character = c;
  char32_t upper = c;
  if (c >= U'a' && c <= U'z') upper = c - U'a' + U'A';
  // The lower-case umlauts lie 0x20 above the upper-case ones, as in ASCII: "ä" is 0xE4 and "Ä" is
  // 0xC4.
  if (c == U'ä' || c == U'ö' || c == U'ü') upper = c - 0x20;
  // Shift is derived for capital letters only; for signs such as "!" the flag stays false, which
  // translate_key does not notice.
  if ((c >= U'A' && c <= U'Z') || c == U'Ä' || c == U'Ö' || c == U'Ü') s.shift = true;
  s.key = static_cast<int>(upper);
  // Searched without the keypad modifier, so "7" and "+" are found as keys of the main block.
  if (!find_row(s.key, false)) return std::nullopt;
  return s;
}

namespace {

// One script name with the stroke it stands for. The character matters to translate_key for
// printable keys such as KpPlus and Space; the other classes take their codes elsewhere, so 0 is
// enough for cursor and function keys.
struct NamedKey {
  const char* name;
  int key;
  bool keypad;
  char32_t character;
};

// Names are compared exactly, including case: "Esc" is known, "esc" is not.
constexpr NamedKey named_keys[] = {
    {"Esc", Qt::Key_Escape, false, 27},
    {"Escape", Qt::Key_Escape, false, 27},
    {"Enter", Qt::Key_Return, false, 13},
    {"Return", Qt::Key_Return, false, 13},
    {"KpEnter", Qt::Key_Enter, true, 13},
    {"KpSlash", Qt::Key_Slash, true, '/'},
    {"KpPlus", Qt::Key_Plus, true, '+'},
    {"KpMinus", Qt::Key_Minus, true, '-'},
    {"KpStar", Qt::Key_Asterisk, true, '*'},
    {"KpComma", Qt::Key_Comma, true, ','},
    {"Tab", Qt::Key_Tab, false, 9},
    {"Backtab", Qt::Key_Backtab, false, 9},
    {"Backspace", Qt::Key_Backspace, false, 8},
    {"Space", Qt::Key_Space, false, ' '},
    {"Home", Qt::Key_Home, false, 0},
    {"End", Qt::Key_End, false, 0},
    {"PgUp", Qt::Key_PageUp, false, 0},
    {"PgDn", Qt::Key_PageDown, false, 0},
    {"Up", Qt::Key_Up, false, 0},
    {"Down", Qt::Key_Down, false, 0},
    {"Left", Qt::Key_Left, false, 0},
    {"Right", Qt::Key_Right, false, 0},
    {"Ins", Qt::Key_Insert, false, 0},
    {"Del", Qt::Key_Delete, false, 0},
    {"F1", Qt::Key_F1, false, 0},
    {"F2", Qt::Key_F2, false, 0},
    {"F3", Qt::Key_F3, false, 0},
    {"F4", Qt::Key_F4, false, 0},
    {"F5", Qt::Key_F5, false, 0},
    {"F6", Qt::Key_F6, false, 0},
    {"F7", Qt::Key_F7, false, 0},
    {"F8", Qt::Key_F8, false, 0},
    {"F9", Qt::Key_F9, false, 0},
    {"F10", Qt::Key_F10, false, 0},
    {"F11", Qt::Key_F11, false, 0},
    {"F12", Qt::Key_F12, false, 0},
};

// Decodes a UTF-8 text of exactly one character; 0 otherwise.
char32_t single_character(const std::string& text) {
  // The length is measured after the conversion, because an umlaut takes two bytes in UTF-8 but
  // one in the OEM code page.
  const std::string oem = utf8_to_oem(text);
  if (oem.size() != 1) return 0;
  // The cast keeps a byte from 0x80 up positive where char is signed; the umlauts lie in that
  // range.
  return oem_to_unicode(static_cast<unsigned char>(oem[0]));
}

}  // namespace

// Prefixes may come in any order and number. What remains is tried as a named key, then as a
// keypad digit, then as a single character; the modifiers are put on the stroke at the end.
std::optional<KeyStroke> key_from_name(const std::string& full) {
  std::string name = full;
  bool alt = false, ctrl = false, shift = false;
  for (;;) {
    // The length test leaves a prefix with nothing behind it unstripped: "Alt+" alone stays whole,
    // is no single character and gives nothing. "Ctrl++" loses its first five characters and
    // leaves the plus key.
    if (name.rfind("Alt+", 0) == 0 && name.size() > 4) {
      alt = true;
      name = name.substr(4);
      continue;
    }
    if (name.rfind("Ctrl+", 0) == 0 && name.size() > 5) {
      ctrl = true;
      name = name.substr(5);
      continue;
    }
    if (name.rfind("Shift+", 0) == 0 && name.size() > 6) {
      shift = true;
      name = name.substr(6);
      continue;
    }
    break;
  }
  std::optional<KeyStroke> stroke;
  for (const NamedKey& k : named_keys) {
    if (name == k.name) {
      KeyStroke s;
      s.key = k.key;
      s.keypad = k.keypad;
      s.character = k.character;
      stroke = s;
      break;
    }
  }
  // Kp0 to Kp9 are computed instead of listed: "Kp7" gives Key_0 + 7, which is Key_7, with the
  // keypad flag, and so scan code 71. The cast is needed because isdigit is undefined for negative
  // char values.
  if (!stroke && name.size() == 3 && name.rfind("Kp", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[2]))) {
    KeyStroke s;
    s.key = Qt::Key_0 + (name[2] - '0');
    s.keypad = true;
    s.character = static_cast<char32_t>(name[2]);
    stroke = s;
  }
  if (!stroke) {
    const char32_t c = single_character(name);
    if (c == 0) return std::nullopt;
    stroke = key_for_character(c);
    if (!stroke) return std::nullopt;
  }
  stroke->alt = alt;
  stroke->ctrl = ctrl;
  // Keeps the shift that key_for_character set for a capital letter, even without a "Shift+"
  // prefix.
  stroke->shift = stroke->shift || shift;
  // Qt reports Shift+Tab as a key of its own, and the scripted stroke has to look the same.
  if (shift && stroke->key == Qt::Key_Tab) stroke->key = Qt::Key_Backtab;
  // Ctrl with a lower-case letter produces a control character, as on a keyboard: "c" (0x63)
  // becomes 3. The key stays Key_C, and translate_key finds the copy command by the key.
  if (ctrl && stroke->character >= U'a' && stroke->character <= U'z') {
    stroke->character = stroke->character - U'a' + 1;  // the control character
  }
  return stroke;
}

}  // namespace platform

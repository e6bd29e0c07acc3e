// Key translation cases that a script cannot produce: autorepeat, AltGr and
// the keys that become frame commands.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include "platform/host/key_codes.h"

namespace {

using platform::KeyCapture;
using platform::KeyStroke;

// Checks platform::translate_key against a table of key strokes and the outcomes wanted for them.
// Small helpers build the strokes: each takes a KeyStroke by value and returns a changed copy, so
// they nest, as in repeat(keypad(key(...))). One loop then translates every row and compares the
// result, using the row's text to name a mismatch.
struct Case {
  const char* what;
  KeyStroke stroke;
  KeyCapture::What result;
  // Compared only where they apply: the first three for W::event rows, command for W::command
  // rows. Elsewhere they are 0 and unchecked.
  int scan, character, kind, command;
};

KeyStroke key(int k, char32_t c = 0) {
  KeyStroke s;
  s.key = k;
  s.character = c;
  return s;
}
KeyStroke repeat(KeyStroke s) {
  s.autorepeat = true;
  return s;
}
KeyStroke keypad(KeyStroke s) {
  s.keypad = true;
  return s;
}
KeyStroke ctrl(KeyStroke s) {
  s.ctrl = true;
  return s;
}
KeyStroke alt(KeyStroke s) {
  s.alt = true;
  return s;
}

using W = KeyCapture::What;

const Case cases[] = {
    {"keypad Enter on autorepeat", repeat(keypad(key(Qt::Key_Enter, 13))), W::ignored, 0, 0, 0, 0},
    {"keypad / on autorepeat", repeat(keypad(key(Qt::Key_Slash, '/'))), W::ignored, 0, 0, 0, 0},
    {"main Enter on autorepeat", repeat(key(Qt::Key_Return, 13)), W::event, 28, 13, 1, 0},
    {"cursor key on autorepeat", repeat(key(Qt::Key_Down)), W::event, 80, 0x28, 3, 0},
    {"keypad Home (NumLock off)", keypad(key(Qt::Key_Home)), W::event, 71, 0x24, 3, 0},
    {"Ctrl+Right", ctrl(key(Qt::Key_Right)), W::event, 77, 0x27, 3, 0},
    {"AltGr+Q gives @", alt(ctrl(key(Qt::Key_At, '@'))), W::event, 16, '@', 1, 0},
    {"Ctrl+C copy", ctrl(key(Qt::Key_C, 3)), W::command, 0, 0, 0, 109},
    {"Ctrl+V paste", ctrl(key(Qt::Key_V, 22)), W::command, 0, 0, 0, 110},
    {"Ctrl+L load transfer", ctrl(key(Qt::Key_L, 12)), W::command, 0, 0, 0, 120},
    {"Ctrl+I input help", ctrl(key(Qt::Key_I, 9)), W::command, 0, 0, 0, 124},
    {"Tab is no Ctrl+I", key(Qt::Key_Tab, 9), W::event, 9, 0, 3, 0},
    {"F11 temporary save", key(Qt::Key_F11), W::command, 0, 0, 0, 118},
    {"F12 project dialog", key(Qt::Key_F12), W::command, 0, 0, 0, 119},
    {"Alt+F4 not captured", alt(key(Qt::Key_F4)), W::ignored, 0, 0, 0, 0},
    {"Alt+Left not captured", alt(key(Qt::Key_Left)), W::ignored, 0, 0, 0, 0},
    {"Alt key repeat not captured", repeat(alt(key(Qt::Key_A, 'a'))), W::ignored, 0, 0, 0, 0},
    {"Ctrl+X not captured", ctrl(key(Qt::Key_X, 24)), W::ignored, 0, 0, 0, 0},
    {"euro sign in OEM 850 has no code", key(0x20AC, 0x20AC), W::event, 18, '?', 1, 0},
    {"shifted 7 is /", key(Qt::Key_Slash, '/'), W::event, 8, '/', 1, 0},
};

TEST(KeyCodes, TranslationTable) {
  for (const Case& c : cases) {
    const KeyCapture k = platform::translate_key(c.stroke);
    EXPECT_EQ(k.what, c.result) << c.what;
    // Branches on the expected outcome, not on k.what, so a wrongly classified key also reports
    // its codes.
    if (c.result == W::event) {
      EXPECT_EQ(k.scan_code, c.scan) << c.what;
      EXPECT_EQ(k.character_code, c.character) << c.what;
      EXPECT_EQ(k.kind, c.kind) << c.what;
    }
    if (c.result == W::command) {
      EXPECT_EQ(k.command, c.command) << c.what;
    }
  }
}

}  // namespace

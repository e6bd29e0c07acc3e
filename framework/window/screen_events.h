// The input of a program that draws its own screen in the mask window
// instead of running masks of a mask file (the manager, the help viewer, the
// profile-library editor of the suite): keys, clicks on text cells, the
// close box, a changed project and commands another program handed over,
// one at a time; and a scrolling list of lines with a chosen one.
#pragma once

#include <string>
#include <vector>

namespace framework {

// Scan codes of the special keys.
namespace scan {
inline constexpr int tab = 9;
inline constexpr int f1 = 59;
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int page_up = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int page_down = 81;
inline constexpr int del = 83;
}  // namespace scan

struct ScreenEvent {
  enum class Kind {
    key,              // a character (OEM 850): Enter 13, Esc 27, Backspace 8, Space 32
    alt,              // Alt with a character
    special,          // a key without a character: its scan code
    click,            // left button pressed on a text cell
    close,            // the close box or menu command 108
    project_changed,  // the project dialog changed the current project
    outside,          // another program handed over a command
  };
  Kind kind = Kind::close;
  int character = 0;
  int scan = 0;
  int row = 0, column = 0;  // of a click, 1-based
};

// Waits for the next event; the clock of the status line goes on meanwhile.
// A temporary save and a paste are no events here.
ScreenEvent next_screen_event();

// A list of lines shown in rows top .. top + height - 1 from column left,
// width columns wide; the chosen line in the highlight colours.
struct ScreenList {
  int top = 1, left = 1, height = 1, width = 78;
  int first = 0;   // index of the first line shown
  int chosen = 0;  // index of the chosen line

  // Draws the lines (OEM 850, cut or padded to the width).
  void draw(const std::vector<std::string>& lines) const;
  // Up, Down, PgUp, PgDn, Home, End move the chosen line; true when it moved.
  bool move(int scan_code, int count);
  // A click on a shown line chooses it; true when the click lay on one.
  bool click(int row, int column, int count);
  // Keeps the chosen line inside 0 .. count - 1 and shown.
  void keep_visible(int count);
};

}  // namespace framework

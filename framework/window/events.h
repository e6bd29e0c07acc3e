// Keyboard, mouse and clock events of the mask screen on the program thread:
// the event reader of the field editor, the plain wait for a key or click,
// the clock of the status line, the timed wait and the mouse hit tests. The
// reader also carries out what arrives as an event while a field is edited:
// a paste into the field, the temporary save through the input program's
// save routine, a changed project and the return of the load-transfer dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/records/records.h"

namespace framework {

// What the framework needs of the input program that runs it: its
// intermediate save (writes the work file and saves the position) and the
// write-back of the bind table (mode 3 keeps it loaded). A program that has
// none leaves them empty; the temporary-save event then does nothing.
struct InputProgram {
  std::function<void()> ippa;
  std::function<void(int mode)> write_bind_table;
};
InputProgram& input_program();

// The intermediate save of the registered input program (nothing without one).
void Ippa();

// The clock text of the status line (10 characters) and the note that the
// graphics configuration said "no mouse" and the flag was forced to 1.
platform::Text<10>& clock_text();
bool& mouse_flag_forced();

// The project-changed flag left by event 20112, and the load-transfer sign
// (+1 bound, -1 own value, 0 none) left by events -88 and -89.
bool& project_changed();
int& load_transfer_sign();

// Waits for one input event; the character comes back in `key` (0 for Alt
// combinations, special keys and most commands), the scan code in `maske`.
// text(1:n) is the field text: it goes to the window side as the exchange
// text and receives a paste. Mouse clicks set the event state, the cursor
// cell and the field return code.
void Reakbd(std::int32_t& key, std::string& text, int n);

// Waits until a key arrives or a mouse button is pressed (the key is consumed).
void Lmtama();
// Draws the clock field of the status line when its value changed.
void Lmtime();
// The clock field's text for a clock mode at a moment, and the value
// compared with the one last drawn.
std::string clock_field_text(int mode, int day, int month, int year, int hour, int minute, int second,
                             int& compare_value);
// Waits n seconds.
void wdelay(std::int16_t n);
// 3 a mouse click on the cells (row .. row+rows-1, column .. column+columns-1),
// 2 another mouse event, 1 a key.
int Mysclk(int row, int column, int rows, int columns);
// The same in pixels of the mouse (no button test).
int Mysxy(int y, int x, int height, int width);

}  // namespace framework

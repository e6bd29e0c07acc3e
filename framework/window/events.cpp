/*
 * Waits for keys, mouse input and messages and turns them into a key or a return code for the
 * field being edited. Reakbd is the central loop: it refreshes the clock, carries out a pending
 * pointer move, waits in Qwwait and then returns a key or works through a mouse reading. Position,
 * button and event state go into the shared maske record, where Mysclk and Mysxy test them
 * afterwards. The reader state keeps the previous reading, which tells a new press from a held
 * button.
 */
#include "framework/window/events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/main_window.h"
#include "framework/window/pulldown.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "platform/host/event_record.h"
#include "platform/system/clock.h"
#include "services/general/file_services.h"

namespace framework {
namespace {

// Clock modes of the status line.
constexpr int clock_time = 0;
constexpr int clock_date = 1;

// The mouse of the previous pass of the reader.
struct ReaderState {
  int last_button = -1;
  bool same_button = false;
  int previous_x = -1;
  int previous_y = -1;
};
ReaderState reader;

// Each word is exactly ten characters, the width Lmtime draws; an unknown mode gives ten blanks.
std::string status_word(int mode) {
  switch (mode) {
    case 2: return " LADE PRG ";
    case 3: return " BERECHNG ";
    case 4: return " LESE DAT ";
    case 5: return " AUSDRUCK ";
    default: return std::string(10, ' ');
  }
}

// The field text after a paste; false when a numeric field cannot take it.
bool pasted_text(const std::string& clipboard, std::string& text, int n) {
  // Takes the text up to the first zero byte and at most 80 characters; without a zero byte, find
  // returns a huge value and the 80 applies.
  std::string received = clipboard.substr(0, std::min<std::size_t>(clipboard.find('\0'), 80));
  std::string field(static_cast<std::size_t>(n), ' ');
  if (mskcom.text_field_flag == 0) {
    const char separator = services::punkt_line();
    // The list read expects a decimal point, so with a comma as separator "3,5" becomes "3.5"
    // first.
    if (separator != '.') std::replace(received.begin(), received.end(), separator, '.');
    float value = 0.0f;
    if (platform::read_list_internal(received, {value}) != platform::ios::ok) return false;
    const std::string format(trim_right_blanks(mskcom.edit_format));
    std::string buffer(80, ' ');
    const bool integer = format.size() > 1 && (format[1] == 'I' || format[1] == 'i');
    const int code = integer ? platform::write_internal(buffer, format, {static_cast<std::int32_t>(std::round(value))})
                             : platform::write_internal(buffer, format, {value});
    if (code != platform::ios::ok) return false;
    received = buffer.substr(0, static_cast<std::size_t>(n));
  }
  // The field starts out blank, so a short paste also clears the rest of the old text. Control
  // characters such as line ends become blanks.
  for (std::size_t i = 0; i < field.size() && i < received.size(); ++i) {
    const auto c = static_cast<unsigned char>(received[i]);
    field[i] = c <= ' ' ? ' ' : received[i];
  }
  text.replace(0, static_cast<std::size_t>(n), field);
  return true;
}

void clamp_mouse() {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  maske.mouse_x = std::clamp(maske.mouse_x, maske.left_offset, std::max(maske.left_offset, maske.max_x));
  maske.mouse_y = std::clamp(maske.mouse_y, maske.top_offset, std::max(maske.top_offset, maske.max_y));
}

// A pointer-move request of the list and bar routines carried out before
// the next wait: the pointer stands where the mask state says the mouse is.
void carry_out_pointer_request() {
  if (maske.pointer_move_request != 1) return;
  maske.pointer_move_request = 0;
  platform::move_pointer(maske.requested_x, maske.requested_y);
}

void cursor_cell_of_mouse() {
  // Cells count from 1, and dividing by the size rather than the last pixel keeps that pixel in
  // the last cell: with max_x 639, x = 320 gives column 41 and x = 639 gives column 80.
  maske.cursor_row = maske.rows * maske.mouse_y / (maske.max_y + 1) + 1;
  maske.cursor_column = 80 * maske.mouse_x / (maske.max_x + 1) + 1;
}

}  // namespace

InputProgram& input_program() {
  static InputProgram program;
  return program;
}

void Ippa() {
  if (input_program().ippa) input_program().ippa();
}

platform::Text<10>& clock_text() {
  static platform::Text<10> text;
  return text;
}

bool& mouse_flag_forced() {
  static bool forced = false;
  return forced;
}

bool& project_changed() {
  static bool changed = false;
  return changed;
}

int& load_transfer_sign() {
  static int sign = 0;
  return sign;
}

// Builds a text of ten characters and a number by which Lmtime sees a change. Time uses the second
// and date the day, while a status word uses mode + 68, so mode 3 gives 71, which no second or day
// can equal.
std::string clock_field_text(int mode, int day, int month, int year, int hour, int minute, int second,
                             int& compare_value) {
  char buffer[32];
  if (mode == clock_time) {
    std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d ", hour % 100, minute % 100, second % 100);
    compare_value = second;
    return buffer;
  }
  if (mode == clock_date) {
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", day % 100, month % 100, year % 10000);
    compare_value = day;
    return buffer;
  }
  compare_value = mode + 68;
  return status_word(mode);
}

void Lmtime() {
  const platform::DateTime now = platform::current_date_time();
  int compare = 0;
  const std::string text =
      clock_field_text(maske.clock_mode, now.day, now.month, now.year, now.hour, now.minute, now.second, compare);
  // Reakbd calls this in each pass of its loop, so an unchanged value must return before any
  // drawing.
  if (compare == maske.last_clock_value) return;
  clock_text().assign(text);
  // The whole button of the status line first: the face-only redraw of the
  // text leaves the edge rows of the cells, where the glyphs of the earlier
  // text reach at the larger fonts.
  Lmknoa(maske.rows, 1, std::string(12, ' '), 12);
  Lmknoa(maske.rows, -2, text, 10);
  maske.last_clock_value = compare;
  // A status word is drawn once: the mode falls back to the time, and the next call replaces the
  // word.
  if (maske.clock_mode != clock_time && maske.clock_mode != clock_date) maske.clock_mode = clock_time;
}

// Waits until a key, a message or a click ends the input. key returns a character code, 13 for
// mouse button 2, or 0 when last_scan_code or mskcom.iret carries the meaning. text is padded with
// blanks to at least n characters, with n held between 0 and 80.
void Reakbd(std::int32_t& key, std::string& text, int n) {
  n = std::clamp(n, 0, 80);
  if (static_cast<int>(text.size()) < n) text.resize(static_cast<std::size_t>(n), ' ');
  maske.event_state = 1;
  reader.same_button = false;
  // No button matches -1, so one still held from before this call counts as newly pressed.
  reader.last_button = -1;
  // The first mouse reading counts as a move, unless a thumb is being dragged.
  if (mpull.thumb_drag != 1) reader.previous_y = -1;
  maske.field_row = mskcom.field_row;
  maske.field_column = mskcom.first_column;

  for (;;) {
    Lmtime();
    carry_out_pointer_request();
    std::int32_t scan = 0, character = 0, kind = 0;
    std::string exchange = text.substr(0, static_cast<std::size_t>(n));
    const int result = Qwwait(scan, character, kind, exchange);
    // Without a result there is no message, and the pass goes on to the mouse reading below.
    if (result == 0) kind = 0;
    bool mouse_event = false;
    switch (kind) {
      // The clock needs no work here, since the next pass begins with Lmtime.
      case platform::kind_clock: continue;
      case platform::kind_project_changed:
        kind = 1;
        project_changed() = true;
        break;
      // The save runs inside the wait and does not end the input of the field.
      case platform::kind_temporary_save:
        Ippa();
        if (input_program().write_bind_table) input_program().write_bind_table(3);
        continue;
      case platform::kind_mouse: mouse_event = true; break;
      case platform::kind_paste: {
        kind = 1;
        const std::string old = text;
        if (!pasted_text(exchange, text, n)) text = old;
        break;
      }
      case platform::kind_transfer_bound:
        kind = 1;
        load_transfer_sign() = 1;
        break;
      case platform::kind_transfer_own:
        kind = 1;
        load_transfer_sign() = -1;
        break;
      default: break;
    }
    key = kind;

    // Keyboard return.
    if (key > 0 && !mouse_event) {
      reader.same_button = false;
      maske.last_scan_code = scan;
      key = character;
      // A kind above 1 returns no character; the caller has the scan code stored just above.
      if (kind > 1) key = 0;
      return;
    }

    // Mouse reading.
    int x = 0, y = 0, button = 0;
    Mausls(x, y, button);
    if (maske.mouse_present == 0) button = 0;
    if (mpull.thumb_drag == 1) x = maske.mouse_x;  // a dragged thumb moves only up and down
    const bool pressed = button == 1 || button == 2;
    maske.button_state = pressed ? button : 0;
    bool moved = x != maske.mouse_x || y != maske.mouse_y || reader.previous_y < 0;
    maske.mouse_x = x;
    maske.mouse_y = y;
    // This must come before last_button is overwritten: a press is new only if the previous pass
    // saw another button or none.
    const bool newly_pressed = pressed && !(reader.last_button == button);
    reader.same_button = reader.last_button == button;
    reader.last_button = pressed ? button : 0;
    if (!pressed && mpull.thumb_drag == 1) {
      end_thumb_drag();  // the button was released: the thumb stays where the list stands
      moved = true;
    }
    clamp_mouse();
    if (!pressed) {
      if (!moved) continue;
    }
    cursor_cell_of_mouse();
    if (pressed && mpull.thumb_drag == 1) {
      // The held thumb: the list follows each vertical motion, a line per
      // pixel row moved (at most the items shown).
      if (reader.previous_y >= 0 && maske.mouse_y != reader.previous_y)
        drag_list_thumb(maske.mouse_y - reader.previous_y);
      reader.previous_x = maske.mouse_x;
      reader.previous_y = maske.mouse_y;
      continue;
    }
    reader.previous_x = maske.mouse_x;
    reader.previous_y = maske.mouse_y;
    // Tested before the ordinary click handling, so taking hold of the thumb does not end the
    // field input.
    if (newly_pressed && button == 1 && mpull.list_shown == 1 && mpull.kind >= 1 && mpull.kind <= 4 &&
        cursor_on_list_thumb()) {
      start_thumb_drag();  // the list moves with the mouse until the button is released
      continue;
    }
    if (!pressed) {
      // A mere move: the hover highlight of a shown list follows the pointer.
      if (mpull.list_shown == 1 && mpull.kind != 0) Lmpulb();
      continue;
    }
    if (!newly_pressed) continue;  // the same button still held

    // A click on the status line.
    if (maske.cursor_row == maske.rows) {
      // The columns follow the buttons drawn by Eas: up to 10 switches between time and date, 11
      // to 70 does nothing, 71 to 75 pages up and the rest sets return code 1.
      if (maske.cursor_column <= 10) {
        maske.clock_mode = maske.clock_mode == clock_time ? clock_date : clock_time;
        Lmtime();
        continue;
      }
      if (maske.cursor_column <= 70) continue;
      if (maske.cursor_column <= 75) {
        maske.last_scan_code = 73;  // PgUp
        key = 0;
        return;
      }
      mskcom.iret = 1;
      maske.event_state = 2;
      key = 0;
      return;
    }
    if (button == 2) {
      key = 13;
      return;
    }
    maske.event_state = 2;
    // A click while the field itself is the button at column 76 of the status line returns 5; from
    // other fields it returns 4.
    const bool end_button = maske.field_row == maske.rows && maske.field_column == 76;
    mskcom.iret = end_button ? 5 : 4;
    key = 0;
    return;
  }
}

void Lmtama() {
  // Waits for the release first, so that the click that led here does not end the pause at once.
  for (;;) {
    int x = 0, y = 0, button = 0;
    Mausls(x, y, button);
    if (button != 1 && button != 2) break;
    platform::sleep_milliseconds(20);
  }
  for (;;) {
    Lmtime();
    std::int32_t scan = 0, character = 0, kind = 0;
    std::string text;
    Qwwait(scan, character, kind, text);
    // These messages do not end the pause; only another kind above 0, or a mouse button, does.
    if (kind == platform::kind_mouse || kind == platform::kind_clock || kind == platform::kind_project_changed ||
        kind == platform::kind_temporary_save)
      kind = 0;
    if (kind > 0) return;
    if (maske.mouse_present != 0) {
      int x = 0, y = 0, button = 0;
      Mausls(x, y, button);
      maske.mouse_x = x;
      maske.mouse_y = y;
      clamp_mouse();
      if (button == 1 || button == 2) return;
    }
  }
}

// Waits n seconds by the wall clock, using only minutes and seconds. A start at 59:58 is 3598;
// with n = 5 the wait ends at 00:03, as 3 + 3600 = 3603. n must stay below 3600, because the
// corrected value does not go beyond one hour after the start.
void wdelay(std::int16_t n) {
  const auto seconds_now = [] {
    const platform::DateTime t = platform::current_date_time();
    return t.minute * 60 + t.second;
  };
  const int start = seconds_now();
  for (;;) {
    int now = seconds_now();
    if (now < start) now += 3600;  // the hour wrapped
    if (now >= start + n) return;
    platform::sleep_milliseconds(50);
  }
}

// Returns 1 when the last event was no click, 3 for a click inside the block of cells and 2 for
// one outside it. The row and column after the block are already outside.
int Mysclk(int row, int column, int rows, int columns) {
  if (maske.event_state != 2) return 1;
  if (maske.button_state != 0 && maske.cursor_row >= row && maske.cursor_row < row + rows &&
      maske.cursor_column >= column && maske.cursor_column < column + columns)
    return 3;
  return 2;
}

// The same codes as Mysclk, but measured in pixels and without a test of the button state. The
// vertical values come first in each pair.
int Mysxy(int y, int x, int height, int width) {
  if (maske.event_state != 2) return 1;
  if (y <= maske.mouse_y && maske.mouse_y < y + height && x <= maske.mouse_x && maske.mouse_x < x + width) return 3;
  return 2;
}

}  // namespace framework

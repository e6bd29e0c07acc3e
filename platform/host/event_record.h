// The captured event record: the window thread stores each key, mouse message,
// clock tick and captured menu command here, the program thread waits for it
// and reads it. One instance for the program (captured_events()).
//
// Ordering: the window side writes every field before it sets the captured flag
// (or the pending timer) with release ordering; the program side reads the
// fields only after it has seen the flag set with acquire ordering. The
// exchange text has its own small lock because both sides read and write it.
//
// Codes (scan code, character code, kind) are the ones the mask engine expects:
//   kind 1 character key (Enter 28/13, Esc 1/27, Backspace 14/8), 2 Alt
//   combination, 3 special key (cursor block, F1, Tab), 20111 clock tick,
//   20112 project changed, 20113 temporary save, 31300 mouse message,
//   -99 paste, -88 / -89 load-transfer dialog confirmed (bound / own value),
//   20114 a command handed over by another program (post_outside_event).
// Character codes and the exchange text are OEM 850: a paste hands over the
// clipboard text already converted to OEM 850 (cut to 80 characters).
//
// The event wait of the mask engine is wait_event(), its mouse reader
// read_mouse(); both run on the program thread only.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// Event kinds.
inline constexpr std::int32_t kind_character = 1;
inline constexpr std::int32_t kind_alt = 2;
inline constexpr std::int32_t kind_special = 3;
inline constexpr std::int32_t kind_clock = 20111;
inline constexpr std::int32_t kind_project_changed = 20112;
inline constexpr std::int32_t kind_temporary_save = 20113;
inline constexpr std::int32_t kind_outside = 20114;
inline constexpr std::int32_t kind_mouse = 31300;
inline constexpr std::int32_t kind_paste = -99;
inline constexpr std::int32_t kind_transfer_bound = -88;
inline constexpr std::int32_t kind_transfer_own = -89;

// The clock timer of the mask window (identifier and pending-timer value).
inline constexpr std::int32_t clock_timer_id = 20111;
inline constexpr int clock_period_ms = 500;

// Mouse messages as the record holds them; 31200 = none pending.
inline constexpr std::int32_t no_mouse_message = 31200;
inline constexpr std::int32_t msg_mouse_move = 0x0200;
inline constexpr std::int32_t msg_left_down = 0x0201;
inline constexpr std::int32_t msg_left_up = 0x0202;
inline constexpr std::int32_t msg_right_down = 0x0204;
inline constexpr std::int32_t msg_right_up = 0x0205;
// Button flags of the mouse button word.
inline constexpr std::int32_t button_flag_left = 0x0001;
inline constexpr std::int32_t button_flag_right = 0x0002;

// Captured-flag values: the message or command that produced the event.
inline constexpr std::int32_t flag_key_down = 0x0100;
inline constexpr std::int32_t flag_system_key_down = 0x0104;
inline constexpr std::int32_t flag_close_box = 61536;

inline constexpr std::size_t exchange_length = 80;

// Mouse position word: x in the low 16 bits, y in the high 16 bits (pixels of
// the mask window).
constexpr std::int32_t pack_mouse_position(int x, int y) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                   static_cast<std::uint32_t>(x & 0xFFFF));
}
constexpr int mouse_x_of(std::int32_t position) { return static_cast<std::int16_t>(position & 0xFFFF); }
constexpr int mouse_y_of(std::int32_t position) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(position) >> 16) & 0xFFFF);
}

struct EventRecord {
  std::atomic<std::int32_t> scan_code{0};
  std::atomic<std::int32_t> character_code{0};
  std::atomic<std::int32_t> kind{0};
  std::atomic<std::int32_t> captured{0};       // nonzero once an input event is stored
  std::atomic<std::int32_t> pending_timer{0};  // 20111 after a clock tick
  std::atomic<std::int32_t> mouse_message{no_mouse_message};
  std::atomic<std::int32_t> mouse_buttons{0};
  std::atomic<std::int32_t> mouse_position{0};

  // Exchange text: 80 OEM characters and a NUL.
  std::string exchange_text() const;
  void set_exchange_text(std::string_view oem);

 private:
  mutable std::mutex exchange_mutex_;
  std::array<char, exchange_length + 1> exchange_{};
};

// The record of this program.
EventRecord& captured_events();

// One event as the program thread receives it.
struct WaitedEvent {
  int result = 0;  // 1 an event, 0 none (woken without one)
  std::int32_t scan_code = 0;
  std::int32_t character_code = 0;
  std::int32_t kind = 0;
  std::string text;  // the exchange text after the wait (the clipboard text after a paste)
};

// The event wait of the program thread: clears the record, hands the text to
// the window side as the exchange text, sets the mouse message to "none" and
// waits until an input event is captured (result 1 with its codes) or a clock
// tick arrives (result 1, kind 20111). Returns result 0 when the wait ends
// without either (the host is shutting down, or `timeout` passed).
WaitedEvent wait_event(std::string_view text, std::chrono::milliseconds timeout = std::chrono::milliseconds::max());

// The mouse as the program reads it after an event.
struct MouseReading {
  int x = 0, y = 0;  // pixels of the mask window
  int button = 0;
};

// Reads the pending mouse message and clears it: move gives button 1 while the
// left button is held, else -1; left down 1; left up 0; right down 0; right up
// 2. Without a pending message: the current pointer position, button 0, 1
// while the left button is down, 2 while the right one is down.
MouseReading read_mouse();

// The program moves the mouse pointer to a pixel of the mask window (the
// list item that typing matched, the cell of a dropped thumb): a reading
// without a pending mouse message gives that position from now on, so that
// a later mouse message where the pointer stands is no move away from it.
// In a window the screen pointer follows where the window system lets a
// program move it.
void move_pointer(int x, int y);

}  // namespace platform

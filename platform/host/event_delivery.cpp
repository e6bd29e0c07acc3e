// The event delivery of the host: the window side (GUI thread) queues each
// input and hands it to the program thread when it waits; the program
// thread waits for the next event and reads the mouse.
#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <mutex>

#include "platform/host/event_record.h"
#include "platform/host/host_state.h"
#include "platform/host/host_windows.h"

namespace platform {

// ---------------------------------------------------------------------------
// Event record

std::string EventRecord::exchange_text() const {
  std::lock_guard lock(exchange_mutex_);
  // The buffer holds one byte more than the longest text, so a NUL always ends the copy, even
  // after 80 characters.
  return std::string(exchange_.data());
}

void EventRecord::set_exchange_text(std::string_view oem) {
  std::lock_guard lock(exchange_mutex_);
  // Clearing first removes the tail of a longer earlier text: "AB" after "WXYZ" must not read back
  // as "ABYZ".
  exchange_.fill('\0');
  const std::size_t n = std::min(oem.size(), exchange_length);
  for (std::size_t i = 0; i < n; ++i) exchange_[i] = oem[i];
}

EventRecord& captured_events() {
  static EventRecord record;
  return record;
}

namespace window_host {

// The flag ends up in the record's captured field, where zero means no event. A key delivery
// therefore needs a nonzero flag to end the wait.
Delivery key_delivery(std::int32_t scan, std::int32_t character, std::int32_t kind, std::int32_t flag) {
  Delivery d;
  d.scan_code = scan;
  d.character_code = character;
  d.kind = kind;
  d.flag = flag;
  return d;
}

// The kind serves as the flag too, which keeps captured nonzero. The position is one word: x 10, y
// 2 gives 2 * 65536 + 10 = 131082.
Delivery mouse_delivery(std::int32_t message, std::int32_t buttons, int x, int y) {
  Delivery d;
  d.kind = kind_mouse;
  d.flag = kind_mouse;
  d.mouse_message = message;
  d.mouse_buttons = buttons;
  d.mouse_position = pack_mouse_position(x, y);
  return d;
}

// --- delivery to the program thread (GUI thread, state mutex held) ----------

namespace {

void deliver_locked(const Delivery& d) {
  EventRecord& r = captured_events();
  // Without a text of its own the delivery leaves the one wait_event stored, and the program gets
  // that back.
  if (d.exchange) r.set_exchange_text(*d.exchange);
  r.scan_code.store(d.scan_code, std::memory_order_relaxed);
  r.character_code.store(d.character_code, std::memory_order_relaxed);
  r.kind.store(d.kind, std::memory_order_relaxed);
  r.mouse_message.store(d.mouse_message, std::memory_order_relaxed);
  r.mouse_buttons.store(d.mouse_buttons, std::memory_order_relaxed);
  r.mouse_position.store(d.mouse_position, std::memory_order_relaxed);
  // Must stay the last store into the record: its release ordering publishes the relaxed stores
  // above to the thread that sees the flag.
  r.captured.store(d.flag, std::memory_order_release);
  host().waiting = false;
  host().wake.notify_all();
}

bool record_busy() {
  const EventRecord& r = captured_events();
  return r.captured.load(std::memory_order_acquire) != 0 || r.pending_timer.load(std::memory_order_acquire) != 0;
}

// A tick sets neither captured nor kind; wait_event fills in kind_clock when it finds only the
// timer pending.
void deliver_tick_locked() {
  captured_events().pending_timer.store(clock_timer_id, std::memory_order_release);
  host().waiting = false;
  host().wake.notify_all();
}

}  // namespace

// Hands over at most one delivery per wait: delivering clears waiting, and the rest stays queued
// until the program waits again.
void feed() {
  HostState& h = host();
  std::unique_lock lock(h.mutex);
  while (h.waiting && !record_busy() && !h.shutting_down) {
    if (!h.queue.empty()) {
      Delivery d = h.queue.front();
      h.queue.pop_front();
      if (d.kind == kind_clock && d.flag == 0) {
        deliver_tick_locked();
      } else {
        deliver_locked(d);
      }
      return;
    }
    // With an empty queue a window run has nothing more to do; a headless one goes on with its
    // script unless that is awaiting something.
    if (!h.headless || h.awaiting) return;
    // capture() and feed() take this mutex themselves, so a script step that enters input needs it
    // free. The state may change meanwhile and is tested again after locking.
    lock.unlock();
    const bool more = run_script_step();
    lock.lock();
    if (!more && h.queue.empty() && h.waiting && !record_busy()) {
      // Script done: the program sees the close box at every further wait.
      if (++h.close_events_after_end > 1000) {
        // The first 1000 waits after the script's end get a close event; the 1001st ends the
        // process.
        note("Skript zu Ende, das Programm endet nicht: Abbruch mit Code 125");
        lock.unlock();
        exit_program(125);
      }
      deliver_locked(key_delivery(27, 0, kind_character, flag_close_box));
      return;
    }
  }
}

void post_feed() {
  if (!host().gui_running || !host().app) return;
  QMetaObject::invokeMethod(
      host().app, [] { feed(); }, Qt::QueuedConnection);
}

void capture(const Delivery& d) {
  HostState& h = host();
  {
    std::lock_guard lock(h.mutex);
    // Successive moves collapse into the newest one. A click between two moves keeps both, so the
    // order of positions and buttons survives.
    if (d.is_move() && !h.queue.empty() && h.queue.back().is_move()) {
      h.queue.back() = d;
    } else if (h.queue.size() < 256) {
      h.queue.push_back(d);
    }
  }
  feed();
}

// A tick is never queued: it is lost while the program is busy or input is pending, so ticks can't
// pile up.
void clock_tick() {
  HostState& h = host();
  std::lock_guard lock(h.mutex);
  if (h.waiting && h.queue.empty() && !record_busy()) deliver_tick_locked();
}

}  // namespace window_host

using namespace window_host;

// ---------------------------------------------------------------------------
// Program-thread side of the event record

WaitedEvent wait_event(std::string_view text, std::chrono::milliseconds timeout) {
  HostState& h = host();
  if (on_gui_thread()) return {};  // the window side never waits for itself
  EventRecord& r = captured_events();
  // The record can be cleared without the mutex because feed() and clock_tick() write to it only
  // while waiting is set, which happens further down.
  r.scan_code.store(0, std::memory_order_relaxed);
  r.character_code.store(0, std::memory_order_relaxed);
  r.kind.store(0, std::memory_order_relaxed);
  r.mouse_message.store(no_mouse_message, std::memory_order_relaxed);
  r.captured.store(0, std::memory_order_relaxed);
  r.pending_timer.store(0, std::memory_order_relaxed);
  r.set_exchange_text(text);
  {
    std::unique_lock lock(h.mutex);
    if (h.shutting_down) {
      lock.unlock();
      if (!on_gui_thread()) throw ProgramEnd{h.exit_code};
      return {};
    }
    h.waiting = true;
  }
  post_feed();
  std::unique_lock lock(h.mutex);
  // Also covers a delivery made before the wait below begins, whose notification would otherwise
  // be missed.
  const auto arrived = [&] { return record_busy() || h.shutting_down; };
  // wait_for adds the timeout to the current time, which would overflow with the maximum value.
  if (timeout == std::chrono::milliseconds::max()) {
    h.wake.wait(lock, arrived);
  } else {
    h.wake.wait_for(lock, timeout, arrived);
  }
  // After a timeout the flag is still set; clearing it under the lock keeps later input in the
  // queue for the next wait.
  h.waiting = false;
  const bool ending = h.shutting_down;
  lock.unlock();

  WaitedEvent e;
  // An event that has arrived is still returned during shutdown; ProgramEnd is thrown only when
  // there is none.
  if (r.captured.load(std::memory_order_acquire) != 0) {
    e.result = 1;
    e.scan_code = r.scan_code.load(std::memory_order_relaxed);
    e.character_code = r.character_code.load(std::memory_order_relaxed);
    e.kind = r.kind.load(std::memory_order_relaxed);
    e.text = r.exchange_text();
  } else if (r.pending_timer.load(std::memory_order_acquire) != 0) {
    e.result = 1;
    e.kind = kind_clock;
    e.text = r.exchange_text();
  } else if (ending && !on_gui_thread()) {
    throw ProgramEnd{h.exit_code};
  }
  return e;
}

MouseReading read_mouse() {
  HostState& h = host();
  EventRecord& r = captured_events();
  // Taking the message and resetting it in one step means a second reading falls through to the
  // current pointer state.
  const std::int32_t message = r.mouse_message.exchange(no_mouse_message, std::memory_order_acq_rel);
  MouseReading m;
  if (message != no_mouse_message) {
    const std::int32_t position = r.mouse_position.load(std::memory_order_relaxed);
    m.x = mouse_x_of(position);
    m.y = mouse_y_of(position);
    switch (message) {
      case msg_mouse_move:
        m.button = (r.mouse_buttons.load(std::memory_order_relaxed) & button_flag_left) ? 1 : -1;
        return m;
      case msg_left_down: m.button = 1; return m;
      case msg_left_up: m.button = 0; return m;
      case msg_right_down: m.button = 0; return m;
      case msg_right_up: m.button = 2; return m;
      default: break;
    }
  }
  m.x = h.pointer_x;
  m.y = h.pointer_y;
  m.button = 0;
  if (h.left_down) m.button = 1;
  // right_pressed is used up here, so holding the button down reports 2 once per press; it takes
  // precedence over the left button.
  if (h.right_down && h.right_pressed.exchange(false)) m.button = 2;
  return m;
}

void move_pointer(int x, int y) {
  HostState& h = host();
  // Stored before the headless return, so that read_mouse() reports the new position in a run
  // without a window too.
  h.pointer_x = x;
  h.pointer_y = y;
  if (h.headless || h.mask == nullptr) return;
  on_gui_or_now([x, y] {
    HostState& state = host();
    if (state.mask != nullptr) QCursor::setPos(state.mask->mapToGlobal(QPoint(x, y)));
  });
}

}  // namespace platform

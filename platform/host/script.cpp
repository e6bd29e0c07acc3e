// The headless script of the host (GUI thread): its steps are read from the
// script file and carried out when the program thread waits for its next
// event (see host.h for the commands).
#include <QApplication>
#include <QClipboard>
#include <QPoint>
#include <QTimer>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "platform/host/host_state.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"

namespace platform {
namespace window_host {

// Carries out a parsed script one step after another, with h.next_step marking the next step in
// h.script. Mouse and tick steps become Delivery records in the host queue, added under h.mutex;
// keys and menu commands go through handle_key and frame_command. run_script_step takes whatever
// comes next, while run_steps_until stops short of the input verbs listed here. next_script_reply
// uses the latter to fetch a dialog's reply without sending input too early.
bool is_input_step(const std::string& verb) {
  return verb == "key" || verb == "text" || verb == "click" || verb == "rclick" || verb == "move" ||
         verb == "clickpx" || verb == "press" || verb == "drag" || verb == "dragpx" || verb == "release" ||
         verb == "menu" || verb == "tick" || verb == "wait" || verb == "await";
}

// A file that cannot be opened gives a note and an empty list, the same result as a script without
// steps.
std::vector<Step> read_script(const std::string& path) {
  std::vector<Step> steps;
  std::ifstream in(path);
  if (!in) {
    note("Skript nicht lesbar: " + path);
    return steps;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so that the numbers in the notes match
    // the file.
    ++number;
    // Files with CR LF line ends may keep the CR here; it would otherwise become part of the last
    // argument, such as a file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t end = line.find(' ', start);
    Step s;
    s.line = number;
    s.verb = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only the one space after the verb is dropped. "text  ab" with two spaces keeps " ab", so
    // leading and trailing blanks can be typed.
    s.rest = end == std::string::npos ? std::string() : line.substr(end + 1);
    steps.push_back(s);
  }
  return steps;
}

namespace {

// The reply steps of the dialogs above the host, kept for them by their verb.
bool is_reply_step(const std::string& verb) { return verb == "button" || verb == "transfer"; }

// Pixel position of the middle of a text cell (column, row 1-based).
QPoint cell_centre(int column, int row) {
  // With left 0 and cell width 8, column 3 gives 0 + 2 * 8 + 4 = 20.
  const CellGeometry g = screen().cell_geometry();
  return {g.left + (column - 1) * g.cell_width + g.cell_width / 2,
          g.top + (row - 1) * g.cell_height + g.cell_height / 2};
}

// Takes no lock itself: the caller must hold h.mutex.
void queue_locked(const Delivery& d) { host().queue.push_back(d); }

void script_mouse(QPoint p, bool move_only, bool right) {
  HostState& h = host();
  h.pointer_x = p.x();
  h.pointer_y = p.y();
  std::lock_guard lock(h.mutex);
  // The move goes first so that the pointer has arrived before a button goes down. One lock covers
  // the whole sequence, which keeps it together in the queue.
  queue_locked(mouse_delivery(msg_mouse_move, 0, p.x(), p.y()));
  if (move_only) return;
  if (right) {
    queue_locked(mouse_delivery(msg_right_down, button_flag_right, p.x(), p.y()));
    queue_locked(mouse_delivery(msg_right_up, 0, p.x(), p.y()));
  } else {
    queue_locked(mouse_delivery(msg_left_down, button_flag_left, p.x(), p.y()));
    queue_locked(mouse_delivery(msg_left_up, 0, p.x(), p.y()));
  }
}

// The left button held over a scripted drag: pressed, moved with the button
// down, released where the pointer stands.
void script_left_button(QPoint p, std::int32_t message) {
  HostState& h = host();
  h.pointer_x = p.x();
  h.pointer_y = p.y();
  // True for the press and for each drag move, false only for the release.
  h.left_down = message != msg_left_up;
  std::lock_guard lock(h.mutex);
  if (message == msg_left_down) {
    queue_locked(mouse_delivery(msg_mouse_move, 0, p.x(), p.y()));
    queue_locked(mouse_delivery(msg_left_down, button_flag_left, p.x(), p.y()));
  } else if (message == msg_mouse_move) {
    queue_locked(mouse_delivery(msg_mouse_move, button_flag_left, p.x(), p.y()));
  } else {
    queue_locked(mouse_delivery(msg_left_up, 0, p.x(), p.y()));
  }
}

// A count of zero or less queues nothing.
void script_ticks(int n) {
  // Each tick is one wait of the program: queued as a record with kind 0 that
  // feed() turns into the pending timer.
  HostState& h = host();
  std::lock_guard lock(h.mutex);
  for (int i = 0; i < n; ++i) {
    Delivery d;
    d.kind = kind_clock;
    d.flag = 0;
    queue_locked(d);
  }
}

void bad_step(const Step& s) {
  note("Skriptzeile " + std::to_string(s.line) + " nicht verstanden: " + s.verb + " " + s.rest);
}

}  // namespace

// A step that cannot be understood is noted and passed over; the script goes on with the next one.
void run_step(const Step& s) {
  HostState& h = host();
  std::istringstream args(s.rest);
  if (s.verb == "key") {
    const std::optional<KeyStroke> k = key_from_name(s.rest);
    if (!k) return bad_step(s);
    handle_key(*k);
  } else if (s.verb == "text") {
    // Converted first so that the loop gets one byte per character; an umlaut in UTF-8 would be
    // split in two. A character without a key is noted and the rest is still typed.
    const std::string oem = utf8_to_oem(s.rest);
    for (unsigned char c : oem) {
      const std::optional<KeyStroke> k = key_for_character(oem_to_unicode(c));
      if (k) handle_key(*k);
      else note("Zeichen ohne Taste im Skript, Zeile " + std::to_string(s.line));
    }
  } else if (s.verb == "click" || s.verb == "rclick" || s.verb == "move") {
    int column = 0, row = 0;
    if (!(args >> column >> row)) return bad_step(s);
    script_mouse(cell_centre(column, row), s.verb == "move", s.verb == "rclick");
  } else if (s.verb == "press" || s.verb == "drag") {
    int column = 0, row = 0;
    if (!(args >> column >> row)) return bad_step(s);
    script_left_button(cell_centre(column, row), s.verb == "press" ? msg_left_down : msg_mouse_move);
  } else if (s.verb == "dragpx") {
    int x = 0, y = 0;
    if (!(args >> x >> y)) return bad_step(s);
    script_left_button(QPoint(x, y), msg_mouse_move);
  } else if (s.verb == "release") {
    // Releases at the last stored pointer position, so after "drag 20 5" the button comes up in
    // the middle of that cell.
    script_left_button(QPoint(h.pointer_x, h.pointer_y), msg_left_up);
  } else if (s.verb == "clickpx") {
    int x = 0, y = 0;
    if (!(args >> x >> y)) return bad_step(s);
    script_mouse(QPoint(x, y), false, false);
  } else if (s.verb == "menu") {
    // The greyed check applies only to the frame's own range: 109 is dropped while disabled, but
    // 200 is passed on either way.
    int id = 0;
    if (!(args >> id)) return bad_step(s);
    // A greyed item cannot be chosen.
    if (menu_item_enabled(id) || id < first_command || id > last_command) frame_command(id);
  } else if (s.verb == "tick") {
    // A bare "tick" leaves n at 1, while a word that is not a number sets it to 0 and queues
    // nothing.
    int n = 1;
    args >> n;
    script_ticks(n);
  } else if (s.verb == "wait") {
    int seconds = 0;
    if (!(args >> seconds)) return bad_step(s);
    // Two ticks per second: "wait 3" queues 6.
    script_ticks(2 * seconds);
  } else if (s.verb == "await") {
    // "await", "await 5", "await WORD", "await WORD 5"
    std::vector<std::string> words;
    for (std::string w; args >> w;) words.push_back(w);
    int seconds = 60;
    // The limit of five digits keeps std::stoi and the later milliseconds within int. A longer
    // number counts as the awaited word.
    if (!words.empty() && words.back().size() <= 5 &&
        words.back().find_first_not_of("0123456789") == std::string::npos) {
      seconds = std::stoi(words.back());
      words.pop_back();
    }
    if (words.size() > 1) return bad_step(s);
    const std::string word = words.empty() ? std::string() : words.front();
    // Looking for the event and setting awaiting happen under one lock, so an event posted under
    // the same mutex cannot slip in between.
    std::lock_guard lock(h.mutex);
    if (take_outside_event_locked(h, word)) return;  // it came before the step
    h.awaiting = true;
    h.await_word = word;
    // The timer is never cancelled. One left over from an earlier await finds another serial and
    // returns without effect.
    const int serial = ++h.await_serial;
    const int line = s.line;
    // Values are captured by copy because the step may be gone when the timer fires. "await 0"
    // still waits one second.
    QTimer::singleShot(std::max(seconds, 1) * 1000, h.app, [serial, seconds, line] {
      HostState& state = host();
      {
        // The inner block releases the mutex before note and feed are called.
        std::lock_guard relock(state.mutex);
        if (!state.awaiting || state.await_serial != serial) return;
        state.awaiting = false;
      }
      note("Skriptzeile " + std::to_string(line) + ": in " + std::to_string(seconds) +
           " s kein Ereignis von außen (await)");
      feed();
    });
  } else if (s.verb == "answer") {
    const std::optional<MessageAnswer> a = parse_answer(s.rest);
    if (!a) return bad_step(s);
    h.answers.push_back(*a);
  } else if (is_reply_step(s.verb)) {
    h.replies[s.verb].push_back(s);
  } else if (s.verb == "clip") {
    put_on_clipboard(s.rest);
  } else if (s.verb == "shot") {
    write_shot_and_dump(s.rest, "");
  } else if (s.verb == "dump") {
    write_shot_and_dump("", s.rest);
  } else {
    bad_step(s);
  }
}

// The caller holds h.mutex. Searches the posted events not yet awaited; an empty word matches the
// first of them. Events before the match are used up too: with outside_awaited 1 and a match at
// index 2, two records are queued and outside_awaited becomes 3.
bool take_outside_event_locked(HostState& h, const std::string& word) {
  for (std::size_t i = h.outside_awaited; i < h.outside_posted.size(); ++i) {
    if (h.outside_posted[i].find(word) == std::string::npos) continue;
    for (; h.outside_awaited <= i; ++h.outside_awaited)
      h.queue.push_back(key_delivery(0, 0, kind_outside, kind_outside));
    return true;
  }
  return false;
}

bool run_script_step() {
  HostState& h = host();
  if (h.next_step >= h.script.size()) return false;
  // The index advances before the step runs, so a nested call made during the step goes on with
  // the following one instead of repeating it.
  run_step(h.script[h.next_step++]);
  return true;
}

// The condition is tested before each step, so nothing runs if it already holds. An input step is
// left in place for run_script_step.
void run_steps_until(const std::function<bool()>& arrived) {
  HostState& h = host();
  while (!arrived() && h.next_step < h.script.size() && !is_input_step(h.script[h.next_step].verb)) {
    run_step(h.script[h.next_step++]);
  }
}

}  // namespace window_host

using namespace window_host;

// Replies of another verb met on the way stay in their own queue for a later call. Returns nothing
// when the next input step or the end of the script comes first.
std::optional<ScriptReply> next_script_reply(const std::string& verb) {
  HostState& h = host();
  std::deque<Step>& replies = h.replies[verb];
  run_steps_until([&replies] { return !replies.empty(); });
  if (replies.empty()) return std::nullopt;
  // Copied, since pop_front destroys the element.
  const Step s = replies.front();
  replies.pop_front();
  return ScriptReply{s.rest, s.line};
}

}  // namespace platform

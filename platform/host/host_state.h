// The window host's own state and the functions its parts share: the event
// delivery, the mask and frame windows, the message boxes, the frame
// commands, the headless script and the host interface (each in its own
// file of platform/host). Internal to the window host: programs and the
// layers above use host.h.
#pragma once

#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "platform/host/key_codes.h"
#include "platform/host/resources.h"

class QCoreApplication;
class QTimer;

namespace platform {

class Surface;

namespace window_host {

// One input as the window side hands it to the record.
struct Delivery {
  std::int32_t scan_code = 0;
  std::int32_t character_code = 0;
  std::int32_t kind = 0;
  std::int32_t flag = 0;
  std::int32_t mouse_message = no_mouse_message;
  std::int32_t mouse_buttons = 0;
  std::int32_t mouse_position = 0;
  std::optional<std::string> exchange;  // paste: the clipboard text (OEM)
  bool is_move() const { return mouse_message == msg_mouse_move; }
};

Delivery key_delivery(std::int32_t scan, std::int32_t character, std::int32_t kind, std::int32_t flag);
Delivery mouse_delivery(std::int32_t message, std::int32_t buttons, int x, int y);

// A script step.
struct Step {
  std::string verb;
  std::string rest;  // the rest of the line after one blank
  int line = 0;
};

class MaskWidget;
class FrameWindow;

// Everything the host shares between the GUI thread and the program thread.
struct HostState {
  std::mutex mutex;
  std::condition_variable wake;
  bool waiting = false;  // the program thread waits for an event
  bool shutting_down = false;
  std::deque<Delivery> queue;  // inputs not yet delivered (GUI side)

  bool headless = false;
  std::vector<Step> script;
  std::size_t next_step = 0;
  int close_events_after_end = 0;
  std::deque<MessageAnswer> answers;
  std::map<std::string, std::deque<Step>> replies;  // reply steps for the dialogs above, by verb
  // The texts of the outside events posted; those before outside_awaited
  // are taken by "await" steps. While awaiting, the script waits for one
  // whose text holds await_word. A headless run hands them to the program
  // only when an await takes them (in their order), so that the same
  // script gives the same screen.
  std::vector<std::string> outside_posted;
  std::size_t outside_awaited = 0;
  bool awaiting = false;
  std::string await_word;
  int await_serial = 0;  // which await a deadline belongs to

  std::string exit_shot, exit_dump;
  const Surface* dialog_surface = nullptr;  // a picture dialog is up (GUI thread)
  std::atomic<int> exit_code{0};
  std::atomic<bool> exit_requested{false};
  std::atomic<bool> program_finished{false};

  std::array<std::atomic<bool>, last_command - first_command + 1> enabled{};

  std::atomic<int> pointer_x{0}, pointer_y{0};
  std::atomic<bool> left_down{false}, right_down{false}, right_pressed{false};

  // The primary screen, taken at start (0 height: no host ran).
  std::atomic<int> screen_height{0};
  std::atomic<int> screen_depth{0};

  std::function<bool()> project_dialog_hook;
  std::function<void()> about_hook;
  std::function<std::string(int)> help_hook;
  std::function<int()> load_transfer_hook;
  std::string configured_calculator;
  std::string title = resource_string(string_frame_title);
  std::string caption;

  // The application object: a GUI application in a window, a core one in a
  // headless run, which shows nothing (no frame, no mask window).
  QCoreApplication* app = nullptr;
  FrameWindow* frame = nullptr;
  MaskWidget* mask = nullptr;
  QTimer* clock = nullptr;
  std::thread::id gui_thread;
  std::atomic<bool> gui_running{false};
  std::atomic<bool> repaint_pending{false};
  // The clipboard of a headless run (UTF-8): it has no desktop to share one
  // with, so the program keeps its own.
  std::string clipboard;
};

HostState& host();
// The clipboard's text (UTF-8, GUI thread): the desktop's in a window, the
// program's own in a headless run; none when the desktop gives no clipboard.
std::optional<std::string> clipboard_contents();
// Puts the text on it; false when the desktop gives no clipboard.
bool put_on_clipboard(const std::string& utf8);
bool on_gui_thread();
QString qs(const std::string& utf8);
// A line on standard error after "quendra-host: ".
void note(const std::string& text);
// Settings shared with the window side change on the GUI thread once it runs.
void on_gui_or_now(const std::function<void()>& fn);

// --- event delivery (event_delivery.cpp) ---------------------------------------
// Hands the next input to a waiting program thread (GUI thread).
void feed();
void post_feed();
// Queues an input of the window (GUI thread); consecutive mouse moves merge.
void capture(const Delivery& d);
void clock_tick();

// --- screen output (screen_output.cpp) -----------------------------------------
// The screenshot and the text-cell dump (of a picture dialog while one is up).
void write_shot_and_dump(const std::string& shot, const std::string& dump);

// --- the windows (host_windows.h) ----------------------------------------------
// Turns a key into an event or a frame command (GUI thread).
void handle_key(const KeyStroke& stroke);

// --- message boxes (message_boxes.cpp, GUI thread) -----------------------------
std::optional<MessageAnswer> parse_answer(const std::string& word);
MessageAnswer message_box_on_gui(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon, std::optional<MessageAnswer> default_answer = std::nullopt);

// --- frame commands (frame_commands.cpp, GUI thread) ---------------------------
void frame_command(int command);

// --- the headless script (script.cpp, GUI thread) ------------------------------
// Takes the outside events up to the first not yet taken whose text holds
// the word and queues them for the program: true when there is one (state
// mutex held).
bool take_outside_event_locked(HostState& h, const std::string& word);
bool is_input_step(const std::string& verb);
std::vector<Step> read_script(const std::string& path);
void run_step(const Step& step);
// Carries out the next step; false when the script has ended.
bool run_script_step();
// Carries out the steps that are no input until `arrived` holds; an input
// step is left for the program's next wait.
void run_steps_until(const std::function<bool()>& arrived);

}  // namespace window_host
}  // namespace platform

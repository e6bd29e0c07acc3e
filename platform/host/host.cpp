// Window host: the host interface (settings shared with the window side,
// the hooks of the layers above, the clipboard), the end of the program and
// the start of the GUI with the frame window and the program thread. The
// host's other parts: event_delivery.cpp, host_windows.cpp, screen_output.cpp,
// message_boxes.cpp, frame_commands.cpp, script.cpp.
#include "platform/host/host.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/host/host_state.h"
#include "platform/host/host_windows.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"

namespace platform {
namespace window_host {

HostState& host() {
  static HostState state;
  return state;
}

bool on_gui_thread() { return std::this_thread::get_id() == host().gui_thread; }

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

// One write per note: a program chained from this one shares its standard
// error, and a line written in pieces could be cut by the other's lines.
void note(const std::string& text) { std::cerr << ("quendra-host: " + text + "\n") << std::flush; }

void on_gui_or_now(const std::function<void()>& fn) {
  if (host().gui_running && !on_gui_thread()) {
    run_on_gui(fn);
  } else {
    fn();
  }
}

}  // namespace window_host

using namespace window_host;

// ---------------------------------------------------------------------------
// Host interface

bool headless() { return host().headless; }

ScreenInfo primary_screen() {
  const HostState& h = host();
  return {h.screen_height.load(), h.screen_depth.load()};
}

void run_on_gui(const std::function<void()>& fn) {
  HostState& h = host();
  if (on_gui_thread()) {
    fn();
    return;
  }
  if (!h.gui_running || !h.app) throw ProgramEnd{h.exit_code};
  QMetaObject::invokeMethod(
      h.app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

void set_frame_title(const std::string& title) {
  on_gui_or_now([&title] {
    host().title = title;
    if (host().frame) host().frame->update_title();
  });
}

void set_mask_caption(const std::string& caption) {
  on_gui_or_now([&caption] {
    host().caption = caption;
    if (host().frame) host().frame->update_title();
  });
}

std::string frame_title() { return host().title; }
std::string mask_caption() { return host().caption; }

QWidget* frame_window() { return host().frame; }

void set_menu_item_enabled(int command, bool enabled) {
  if (command < first_command || command > last_command) return;
  host().enabled[static_cast<std::size_t>(command - first_command)] = enabled;
  if (host().frame && host().gui_running) {
    QMetaObject::invokeMethod(
        host().app, [command, enabled] { host().frame->apply_enabled(command, enabled); }, Qt::QueuedConnection);
  }
}

bool menu_item_enabled(int command) {
  if (command < first_command || command > last_command) return false;
  return host().enabled[static_cast<std::size_t>(command - first_command)];
}

void kill_clock_timer() {
  if (!host().clock) return;
  run_on_gui([] {
    if (host().clock) host().clock->stop();
  });
}

namespace window_host {

std::optional<std::string> clipboard_contents() {
  if (host().headless) return host().clipboard;
  if (QClipboard* clip = QGuiApplication::clipboard()) return clip->text().toStdString();
  return std::nullopt;
}

bool put_on_clipboard(const std::string& utf8) {
  if (host().headless) {
    host().clipboard = utf8;
    return true;
  }
  QClipboard* clip = QGuiApplication::clipboard();
  if (clip == nullptr) return false;
  clip->setText(qs(utf8));
  return true;
}

}  // namespace window_host

std::string clipboard_text() {
  std::string text;
  run_on_gui([&text] {
    if (const std::optional<std::string> utf8 = clipboard_contents()) text = utf8_to_oem(*utf8);
  });
  return text;
}

void set_clipboard_text(const std::string& oem) {
  run_on_gui([&oem] { put_on_clipboard(oem_to_utf8(oem)); });
}

void set_project_dialog_hook(std::function<bool()> hook) {
  on_gui_or_now([&hook] { host().project_dialog_hook = std::move(hook); });
}
void set_about_hook(std::function<void()> hook) {
  on_gui_or_now([&hook] { host().about_hook = std::move(hook); });
}
void set_help_file_hook(std::function<std::string(int)> hook) {
  on_gui_or_now([&hook] { host().help_hook = std::move(hook); });
}
void set_load_transfer_hook(std::function<int()> hook) {
  on_gui_or_now([&hook] { host().load_transfer_hook = std::move(hook); });
}
void set_configured_calculator(const std::string& program) {
  on_gui_or_now([&program] { host().configured_calculator = program; });
}

void bring_to_front() {
  if (!host().gui_running || !host().app) return;
  QMetaObject::invokeMethod(
      host().app,
      [] {
        if (QWidget* frame = host().frame) {
          if (frame->isMinimized()) frame->showNormal();
          frame->raise();
          frame->activateWindow();
        }
      },
      Qt::QueuedConnection);
}

void run_frame_command(int command) {
  if (command < first_command || command > last_command || !host().gui_running) return;
  run_on_gui([command] { frame_command(command); });
}

void post_outside_event(const std::string& text) {
  HostState& h = host();
  {
    std::lock_guard lock(h.mutex);
    if (!h.headless) {
      if (h.queue.size() < 256) h.queue.push_back(key_delivery(0, 0, kind_outside, kind_outside));
    } else {
      h.outside_posted.push_back(text);
      if (h.awaiting && take_outside_event_locked(h, h.await_word)) h.awaiting = false;
    }
  }
  post_feed();
}

namespace {

std::string take_option(std::vector<std::string>& args, const std::string& option) {
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == option) {
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return value;
    }
  }
  return {};
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

[[noreturn]] void exit_program(int code) {
  HostState& h = host();
  if (!h.exit_requested.exchange(true)) {
    h.exit_code = code;
    write_shot_and_dump(h.exit_shot, h.exit_dump);
  }
  if (on_gui_thread()) {
    // Ended from a window handler: nothing to unwind on this thread.
    std::fflush(nullptr);
    std::_Exit(h.exit_code);
  }
  if (h.gui_running && h.app) {
    const int final_code = h.exit_code;
    QMetaObject::invokeMethod(
        h.app, [final_code] { QCoreApplication::exit(final_code); }, Qt::QueuedConnection);
  }
  throw ProgramEnd{h.exit_code};
}

namespace {

// The base name of a program file in capitals, without its extension:
// "/opt/quendra/bin/qprobe2" and "QPROBE2.EXE" give "QPROBE2".
std::string chain_name(const std::string& program) {
  std::string name = std::filesystem::path(program).stem().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A positive whole number from the environment, or the default.
int environment_number(const char* name, int default_value) {
  const std::string text = environment(name);
  if (text.empty()) return default_value;
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size() && value > 0) return value;
  } catch (const std::exception&) {
  }
  note(std::string(name) + " ist keine positive ganze Zahl: " + text);
  return default_value;
}

// Height and colour depth of the primary screen; a headless run takes them
// from QUENDRA_SCREEN_HEIGHT and QUENDRA_SCREEN_DEPTH.
void take_screen_info(HostState& h) {
  if (h.headless) {
    h.screen_height = environment_number("QUENDRA_SCREEN_HEIGHT", headless_screen_height);
    h.screen_depth = environment_number("QUENDRA_SCREEN_DEPTH", headless_screen_depth);
    return;
  }
  if (const QScreen* display = QGuiApplication::primaryScreen()) {
    h.screen_height = display->geometry().height();
    h.screen_depth = display->depth();
  }
}

// Whether the run will be headless, from its arguments and environment as
// run_program reads them below (before the application object, which it
// decides).
bool headless_start(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (!take_option(args, "--script").empty()) return true;
  if (!environment(headless_chain_variable).empty()) return true;
  return !environment("QUENDRA_SCRIPT").empty();
}

}  // namespace

int run_program(int argc, char** argv, std::function<void()> main_routine) {
  HostState& h = host();
  for (auto& e : h.enabled) e = true;
  int qt_argc = argc;
  // A headless run shows nothing: the event loop of a core application
  // serves it, without the window system, its fonts and styles.
  std::unique_ptr<QCoreApplication> application;
  const bool headless_application = headless_start(argc, argv);
  if (headless_application) application = std::make_unique<QCoreApplication>(qt_argc, argv);
  else application = std::make_unique<QApplication>(qt_argc, argv);
  QCoreApplication& app = *application;
  h.app = &app;
  h.gui_thread = std::this_thread::get_id();

  std::vector<std::string> args(argv, argv + qt_argc);
  std::string script = take_option(args, "--script");
  h.exit_shot = take_option(args, "--exit-shot");
  h.exit_dump = take_option(args, "--exit-dump");
  // A program started by a headless program runs headless too, with the
  // script and exit files named for it (QUENDRA_SCRIPT_QPROBE2 for
  // "qprobe2"); without a script of its own it answers every box with its
  // default and ends at its first wait for input. The parent's script is
  // never replayed.
  const bool chained = !environment(headless_chain_variable).empty();
  const std::string suffix = chained ? "_" + chain_name(args.empty() ? std::string() : args[0]) : std::string();
  if (script.empty()) script = environment(("QUENDRA_SCRIPT" + suffix).c_str());
  if (h.exit_shot.empty()) h.exit_shot = environment(("QUENDRA_EXIT_SHOT" + suffix).c_str());
  if (h.exit_dump.empty()) h.exit_dump = environment(("QUENDRA_EXIT_DUMP" + suffix).c_str());
  {
    std::vector<const char*> kept;
    for (const std::string& a : args) kept.push_back(a.c_str());
    set_program_arguments(static_cast<int>(kept.size()), kept.data());
  }
  if (!script.empty()) {
    h.headless = true;
    h.script = read_script(script);
  } else if (chained || headless_application) {
    h.headless = true;
  }
  set_headless_children(h.headless);
  take_screen_info(h);
  // A headless run that writes no screen file, neither at its end nor as a
  // step of its script (a program of a batch chain, a batch started from a
  // script), shows its pixels to nobody: its screen keeps the texts only
  // (its keys and clicks go by cells and positions, never by what the
  // pixels show).
  const bool writes_screen_files =
      !h.exit_shot.empty() || !h.exit_dump.empty() ||
      std::any_of(h.script.begin(), h.script.end(), [](const Step& step) {
        return step.verb == "shot" || step.verb == "dump";
      });
  if (h.headless && !writes_screen_files) screen().set_pixels_seen(false);

  // A headless run has no window: its screenshots and dumps are taken from
  // the screen surface itself.
  std::optional<FrameWindow> frame_window;
  if (!h.headless) {
    FrameWindow& frame = frame_window.emplace();
    h.frame = &frame;
    h.mask = frame.mask();
    screen().set_observer([] {
      HostState& s = host();
      if (!s.gui_running || s.repaint_pending.exchange(true)) return;
      QMetaObject::invokeMethod(
          s.app,
          [] {
            host().repaint_pending = false;
            if (host().mask) host().mask->refresh();
          },
          Qt::QueuedConnection);
    });
    frame.adjustSize();
    if (const QScreen* display = frame.screen()) {
      // Centred on the screen, never beyond its top left corner.
      const QRect free = display->availableGeometry();
      frame.move(free.left() + std::max(0, (free.width() - frame.width()) / 2),
                 free.top() + std::max(0, (free.height() - frame.height()) / 2));
    }
    frame.show();
    h.mask->setFocus();
  }

  QTimer clock;
  h.clock = &clock;
  if (!h.headless) {
    QObject::connect(&clock, &QTimer::timeout, [] { clock_tick(); });
    clock.start(clock_period_ms);
  }

  h.gui_running = true;
  std::mutex finished_mutex;
  std::condition_variable finished;
  std::thread program([&] {
    try {
      main_routine();
      // The main routine is to end through exit_program; returning ends with 0.
      exit_program(0);
    } catch (const ProgramEnd&) {
    } catch (const std::exception& e) {
      note(std::string("Programmfehler: ") + e.what());
      try {
        if (!h.headless) {
          message_box(std::string("Das Programm wurde wegen eines Fehlers beendet:\n") + e.what(), "Programmfehler",
                      MessageButtons::ok, MessageIcon::error);
        }
        exit_program(70);
      } catch (const ProgramEnd&) {
      }
    }
    std::lock_guard lock(finished_mutex);
    h.program_finished = true;
    finished.notify_all();
  });

  const int loop_code = app.exec();
  clock.stop();
  {
    std::lock_guard lock(h.mutex);
    h.shutting_down = true;
    h.gui_running = false;
    h.wake.notify_all();
  }
  screen().set_observer(nullptr);
  const int code = h.exit_requested ? h.exit_code.load() : loop_code;
  {
    std::unique_lock lock(finished_mutex);
    finished.wait_for(lock, std::chrono::seconds(5), [&] { return h.program_finished.load(); });
  }
  if (!h.program_finished) {
    note("Programm-Thread endet nicht: Prozess wird beendet");
    std::fflush(nullptr);
    std::_Exit(code);
  }
  program.join();
  h.clock = nullptr;
  h.mask = nullptr;
  h.frame = nullptr;
  h.app = nullptr;
  return code;
}

}  // namespace platform

// A small program on the window host for the host tests: draws a screen,
// reports every event it receives to the log file named in QUENDRA_PROBE_LOG
// and ends with the code in QUENDRA_PROBE_CODE when the close box (Esc from
// the frame) arrives.
// QUENDRA_PROBE_HELP names the help file of the help commands (115: a missing one).
//   key "m": a yes/no message box, logs "answer N"
//   key "c": clipboard round trip through the program side, logs "clip TEXT"
//   key "l": the field text becomes 80 characters "x"
//   key "X": an exception escapes the main routine
//   key "k": starts the kernel /bin/sh -c "exit 4" and waits, logs "kernel N"
//   keys "d", "e": grey and enable the temporary-save item (118)
//   key "o": another thread posts an outside event "auftrag" a moment later
//            (a command handed over by another program)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"

namespace {

std::ofstream& log_file() {
  static std::ofstream out(std::getenv("QUENDRA_PROBE_LOG") ? std::getenv("QUENDRA_PROBE_LOG") : "/dev/null");
  return out;
}

void log(const std::string& line) { log_file() << line << std::endl; }

void draw(int events) {
  platform::Surface& s = platform::screen();
  s.set_color(7);
  s.rectangle(platform::Fill::interior, 0, 0, s.width() - 1, s.height() - 1);
  s.set_color(0);
  s.out_text(0, 0, platform::utf8_to_oem("Quendra Prüfprogramm"));
  s.out_text(0, 2 * 14, "Ereignisse: " + std::to_string(events));
}

void main_routine() {
  const char* code_text = std::getenv("QUENDRA_PROBE_CODE");
  const int exit_code = code_text ? std::atoi(code_text) : 0;
  std::string field = platform::utf8_to_oem("Stütze Ä1");
  if (const char* help = std::getenv("QUENDRA_PROBE_HELP")) {
    const std::string existing = help;
    platform::set_help_file_hook(
        [existing](int command) { return command == 115 ? std::string("/nonexistent/onld0099.hlp") : existing; });
  }
  int events = 0;
  const std::vector<std::string>& args = platform::program_arguments();
  for (std::size_t i = 1; i < args.size(); ++i) log("arg " + args[i]);
  draw(events);
  for (;;) {
    const platform::WaitedEvent e = platform::wait_event(field);
    if (e.result == 0) continue;
    ++events;
    draw(events);
    log("event " + std::to_string(e.scan_code) + " " + std::to_string(e.character_code) + " " + std::to_string(e.kind));
    if (e.kind == platform::kind_mouse) {
      const platform::MouseReading m = platform::read_mouse();
      log("mouse " + std::to_string(m.x) + " " + std::to_string(m.y) + " " + std::to_string(m.button));
    }
    if (e.kind == platform::kind_paste) log("paste " + platform::oem_to_utf8(e.text));
    if (e.kind == platform::kind_character && e.scan_code == 27 && e.character_code == 0) {
      log("exit");
      platform::exit_program(exit_code);
    }
    if (e.kind != platform::kind_character) continue;
    switch (e.character_code) {
      case 'm': {
        const auto a = platform::message_box("Weiter rechnen?", "Frage", platform::MessageButtons::yes_no,
                                             platform::MessageIcon::question);
        log("answer " + std::to_string(static_cast<int>(a)));
        break;
      }
      case 'c':
        platform::set_clipboard_text(platform::utf8_to_oem("Träger ÄÖÜß µ"));
        log("clip " + platform::oem_to_utf8(platform::clipboard_text()));
        break;
      case 'd': platform::set_menu_item_enabled(118, false); break;
      case 'e': platform::set_menu_item_enabled(118, true); break;
      case 'k': {
        const platform::ProcessResult kernel = platform::start_process("/bin/sh", {"-c", "exit 4"}, true);
        log("kernel " + std::to_string(kernel.exit_code));
        break;
      }
      case 'o':
        std::thread([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          platform::post_outside_event("auftrag");
        }).detach();
        break;
      case 'X': throw std::runtime_error("Prüffehler");
      case 'l': field = std::string(80, 'x'); break;
      default: break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::run_program(argc, argv, main_routine); }

#include "services/general/program_start.h"

#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "services/general/program_table.h"

#include <cstdio>
#include <cstring>
#include <thread>

namespace services {
namespace {

void start_message(const std::string& text) {
  message_box({"Programmstart", text, MessageButtons::ok, MessageIcon::error, 0});
}

// Finds the program of the command line; the message says why not.
struct Resolved {
  int status = start_done;
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::string shown_name;
  std::string message;
};

Resolved resolve(std::string_view command_line) {
  Resolved r;
  std::vector<std::string> words = platform::split_command_line(command_line);
  if (words.empty()) {
    r.status = start_not_suite_program;
    r.message = "Es ist kein Programm zum Starten angegeben.";
    return r;
  }
  r.shown_name = platform::oem_to_utf8(words.front());
  if (!suite_program(words.front())) {
    r.status = start_not_suite_program;
    r.message = "Das Programm \"" + r.shown_name +
                "\" gehört nicht zum Programmpaket und wird nicht gestartet.";
    return r;
  }
  const auto program = find_suite_program(words.front());
  if (!program) {
    r.status = start_not_installed;
    r.message = "Das Programm \"" + r.shown_name + "\" ist im Programmverzeichnis " +
                platform::program_directory().string() + " nicht vorhanden.";
    return r;
  }
  r.program = *program;
  r.arguments.assign(words.begin() + 1, words.end());
  return r;
}

int start(Resolved r, bool show_message) {
  if (r.status != start_done) {
    if (show_message) start_message(r.message);
    return r.status;
  }
  const platform::ProcessResult started = platform::start_process(r.program, r.arguments, false);
  if (!started.started) {
    if (show_message)
      start_message("Das Programm \"" + r.shown_name + "\" kann nicht gestartet werden (" +
                    std::strerror(started.error) + ").");
    return start_failed;
  }
  // Nobody waits for a started program; a thread of its own collects its
  // end, so that no finished program is left behind as a zombie.
  std::thread([pid = started.pid] { platform::wait_process(pid); }).detach();
  return start_done;
}

}  // namespace

int Run_Next_Program(std::string_view command_line) {
  Resolved r = resolve(command_line);
  if (r.status == start_done) release_all_position_locks();
  return start(std::move(r), true);
}

int Run_Next_Windows_Program(std::string_view command_line) { return start(resolve(command_line), true); }

int Run_MDI_Window(std::string_view file_path) {
  if (const std::size_t nul = file_path.find('\0'); nul != std::string_view::npos) file_path = file_path.substr(0, nul);
  Resolved r = resolve("Textavo32");
  if (r.status != start_done) {
    start_message("Die Datei kann nicht angezeigt werden:\n" + r.message);
    return 0;
  }
  const std::filesystem::path file = platform::host_path(file_path);
  if (file.empty()) {  // a name that names no file here
    start_message("Die Datei kann nicht angezeigt werden:\n" + std::string(file_path));
    return 0;
  }
  r.arguments = {file.string()};
  return start(std::move(r), true) == start_done ? 1 : 0;
}

void SetForeground_QuendraQFManager() { Run_Next_Windows_Program("QFMAN /vordergrund"); }

void Aktualisieren_QuendraQFManager() {
  Resolved r = resolve("QFMAN /aktualisieren");
  if (r.status == start_not_installed) {
    std::fprintf(stderr, "Hinweis: %s Die Planliste wird dort nicht aktualisiert.\n", r.message.c_str());
    return;
  }
  start(std::move(r), true);
}

}  // namespace services

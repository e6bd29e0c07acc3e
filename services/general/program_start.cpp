#include "services/general/program_start.h"

#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "services/general/batch_lock.h"
#include "services/general/instance_socket.h"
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

// A program of the suite that the program directory does not hold: which
// program it is, and that the installation lacks it.
std::string missing_program_message(std::string_view name) {
  const std::string program(*suite_program(name));
  return "Das Programm \"" + program + "\" (" + std::string(suite_program_title(name)) +
         ") ist im Programmverzeichnis " + platform::program_directory().string() +
         " nicht vorhanden.\nDie Installation des Programmpakets ist unvollständig; bitte das Programmpaket "
         "vollständig installieren.";
}

// Finds the program of the command line; the message says why not.
struct Resolved {
  int status = start_done;
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::string shown_name;
  std::string message;
};

Resolved resolve(const std::vector<std::string>& words) {
  Resolved r;
  if (words.empty() || words.front().empty()) {
    r.status = start_not_suite_program;
    r.message = "Es ist kein Programm zum Starten angegeben.";
    return r;
  }
  r.shown_name = platform::oem_to_utf8(words.front());
  if (!suite_program(words.front())) {
    r.status = start_not_suite_program;
    r.message = "Das Programm \"" + r.shown_name + "\" gehört nicht zum Programmpaket und wird nicht gestartet.";
    return r;
  }
  const auto program = find_suite_program(words.front());
  if (!program) {
    r.status = start_not_installed;
    r.message = missing_program_message(words.front());
    return r;
  }
  r.program = *program;
  r.arguments.assign(words.begin() + 1, words.end());
  return r;
}

Resolved resolve(std::string_view command_line) { return resolve(platform::split_command_line(command_line)); }

// hand_on: the program is the next one of this program's chain, which
// takes over the batch lock this program holds.
int start(Resolved r, bool show_message, bool hand_on = false) {
  if (r.status != start_done) {
    if (show_message) start_message(r.message);
    return r.status;
  }
  const platform::ProcessResult started =
      platform::start_process(r.program, r.arguments, false, hand_on ? batch_lock_to_hand_on() : -1);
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

int Check_Next_Program(std::string_view command_line) {
  const Resolved r = resolve(command_line);
  if (r.status != start_done) start_message(r.message);
  return r.status;
}

int Run_Next_Program(std::string_view command_line) {
  Resolved r = resolve(command_line);
  if (r.status == start_done) release_all_position_locks();
  return start(std::move(r), true, true);
}

int Run_Pif_Rechenkern(std::string_view pif_file, int limit_ms, const std::filesystem::path& folder) {
  if (const std::size_t nul = pif_file.find('\0'); nul != std::string_view::npos) pif_file = pif_file.substr(0, nul);
  // The information file names the kernel; only its name counts, no word
  // after it becomes an argument.
  const std::vector<std::string> words = platform::split_command_line(pif_file);
  Resolved r = resolve(words.empty() ? std::vector<std::string>{} : std::vector<std::string>{words.front()});
  if (r.status != start_done) {
    start_message(r.message);
    return r.status == start_not_suite_program ? kernel_not_suite_program : kernel_not_installed;
  }
  const platform::ProcessResult started = platform::start_process(r.program, {}, false, -1, folder);
  if (!started.started) {
    start_message("Der Rechenkern \"" + r.shown_name + "\" kann nicht gestartet werden (" +
                  std::strerror(started.error) + ").");
    return kernel_start_failed;
  }
  const platform::TimedWait waited = platform::wait_process_for(started.pid, limit_ms);
  if (waited.timed_out) {
    start_message("Der Rechenkern \"" + r.shown_name + "\" hat nach " + std::to_string(limit_ms / 1000) +
                  " s nicht geendet und wurde abgebrochen.");
    return kernel_timed_out;
  }
  return waited.exit_code;
}

int Run_Next_Windows_Program(std::string_view command_line) { return start(resolve(command_line), true); }

int Run_Next_Windows_Program(const std::vector<std::string>& words) { return start(resolve(words), true, true); }

int Run_MDI_Window(std::string_view file_path) {
  if (const std::size_t nul = file_path.find('\0'); nul != std::string_view::npos) file_path = file_path.substr(0, nul);
  if (file_path.empty() || file_path.find('\n') != std::string_view::npos) return 0;
  // The viewer answers after it has found and laid out the print list, so
  // the wait is generous.
  constexpr int answer_wait_ms = 20000;
  return ask_running_instance(text_output_socket_path(), file_path, answer_wait_ms) == "1" ? 1 : 0;
}

std::string text_output_socket_path() { return instance_socket_path("textavo"); }

std::string manager_socket_path() { return instance_socket_path("qfman"); }

namespace {

// The running manager takes the request (it answers once it has queued it).
bool told_running_manager(std::string_view request) {
  constexpr int answer_wait_ms = 5000;
  return ask_running_instance(manager_socket_path(), request, answer_wait_ms) == "1";
}

}  // namespace

void SetForeground_QuendraQFManager() {
  release_all_position_locks();
  if (told_running_manager("/vordergrund")) return;
  Run_Next_Windows_Program("QFMAN /vordergrund");
}

void Aktualisieren_QuendraQFManager() {
  if (told_running_manager("/aktualisieren")) return;
  Resolved r = resolve("QFMAN /aktualisieren");
  if (r.status == start_not_installed) {
    std::fprintf(stderr, "Hinweis: %s Die Planliste wird dort nicht aktualisiert.\n", r.message.c_str());
    return;
  }
  start(std::move(r), true);
}

}  // namespace services

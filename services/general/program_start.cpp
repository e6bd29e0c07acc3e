#include "services/general/program_start.h"

#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "services/general/program_table.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

Resolved resolve(const std::vector<std::string>& words) {
  Resolved r;
  if (words.empty()) {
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
    r.message = "Das Programm \"" + r.shown_name + "\" ist im Programmverzeichnis " +
                platform::program_directory().string() + " nicht vorhanden.";
    return r;
  }
  r.program = *program;
  r.arguments.assign(words.begin() + 1, words.end());
  return r;
}

Resolved resolve(std::string_view command_line) { return resolve(platform::split_command_line(command_line)); }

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

// A folder that only the user can enter: a real folder (no link) owned by
// the user, with no rights for group and others.
bool private_folder(const std::string& folder, uid_t uid) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
         (info.st_mode & 077) == 0;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The viewer's answer line; it answers after it has found and laid out the
// print list, so the wait is generous. Empty after the wait or a close.
std::string read_answer(int fd) {
  constexpr int answer_wait_ms = 20000;
  std::string answer;
  char c = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, answer_wait_ms) <= 0) return {};
    if (::recv(fd, &c, 1, 0) != 1) return {};
    if (c == '\n') return answer;
    if (answer.size() > 16) return {};
    answer += c;
  }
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
  return start(std::move(r), true);
}

int Run_Pif_Rechenkern(std::string_view pif_file, int limit_ms) {
  if (const std::size_t nul = pif_file.find('\0'); nul != std::string_view::npos) pif_file = pif_file.substr(0, nul);
  // The information file names the kernel; only its name counts, no word
  // after it becomes an argument.
  const std::vector<std::string> words = platform::split_command_line(pif_file);
  Resolved r = resolve(words.empty() ? std::vector<std::string>{} : std::vector<std::string>{words.front()});
  if (r.status != start_done) {
    start_message(r.message);
    return r.status == start_not_suite_program ? kernel_not_suite_program : kernel_not_installed;
  }
  const platform::ProcessResult started = platform::start_process(r.program, {}, false);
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

int Run_Next_Windows_Program(const std::vector<std::string>& words) { return start(resolve(words), true); }

int Run_MDI_Window(std::string_view file_path) {
  if (const std::size_t nul = file_path.find('\0'); nul != std::string_view::npos) file_path = file_path.substr(0, nul);
  if (file_path.empty() || file_path.find('\n') != std::string_view::npos) return 0;
  const std::string path = text_output_socket_path();
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return 0;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  int taken = 0;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = std::string(file_path) + "\n";
    if (send_all(fd, request)) taken = read_answer(fd) == "1" ? 1 : 0;
  }
  ::close(fd);
  return taken;
}

std::string text_output_socket_path() {
  const uid_t uid = ::getuid();
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/' && private_folder(runtime, uid)) {
    folder = runtime;
  } else {
    folder = "/tmp/quendra-" + std::to_string(uid);
    ::mkdir(folder.c_str(), 0700);
    if (!private_folder(folder, uid)) return {};
  }
  // One viewer per installation: the program directory and drive C.
  std::error_code ec;
  const std::string installation = std::filesystem::weakly_canonical(platform::program_directory(), ec).string() +
                                   "\n" + std::filesystem::weakly_canonical(platform::host_path("C:\\"), ec).string();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (const unsigned char c : installation) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "/textavo-%016llx.sock", static_cast<unsigned long long>(hash));
  return folder + name;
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

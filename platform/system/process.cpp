/*
 * Splits and quotes command lines, starts child programs, collects their exit codes and keeps what
 * the program knows of its own start. start_process assembles the argument vector, the descriptor
 * actions and the environment, spawns the file and then either waits or hands back the pid, which
 * the caller passes on to wait_process or wait_process_for. The arguments and the program folder
 * share one state behind a mutex. The headless setting is a flag of its own, read whenever the
 * environment of a child is built.
 */
#include "platform/system/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {

struct StartState {
  std::mutex lock;
  std::vector<std::string> arguments;
  std::filesystem::path program_dir;
};

// A static inside the function is built on the first call, so the state is ready even for a caller
// that runs before main.
StartState& start_state() {
  static StartState state;
  return state;
}

// Exit code 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137. A status that is neither
// an exit nor a signal gives -1.
int exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// A closing quote does not end the word, so a "b c"d gives the two words a and b cd. in_word is
// kept apart from the text because "" must yield an empty word, while a run of blanks must yield
// none. A quote left open takes the rest of the line into its word.
std::vector<std::string> split_command_line(std::string_view line) {
  if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else if (c == '"') {
      quoted = true;
      in_word = true;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

std::optional<std::string> command_line_word(std::string_view word) {
  if (word.find('\0') != std::string_view::npos) return std::nullopt;
  // The bytes are compared as unsigned: a letter above 0x7F would be negative where char is
  // signed, and would pass for a control character.
  const bool plain = !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == ' ' || c == '"';
  });
  if (plain) return std::string(word);
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

namespace {

bool& headless_children() {
  static bool headless = false;
  return headless;
}

// The environment of a child: this program's, for a headless program
// without the variables of its own script run and with the chain marker.
std::vector<std::string> child_environment(bool handed) {
  std::vector<std::string> entries;
  const std::string marker = std::string(headless_chain_variable) + "=";
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string entry(*e);
    // Dropped in every case: an inherited entry speaks of the descriptor this program was given,
    // not of one the child gets. The entry is added anew below when a descriptor is handed on.
    if (entry.substr(0, entry.find('=')) == handed_lock_variable) continue;
    if (headless_children()) {
      const std::string name = entry.substr(0, entry.find('='));
      // The old chain marker goes too, otherwise the one appended after the loop would stand in
      // the environment twice.
      if (name == "QUENDRA_SCRIPT" || name == "QUENDRA_EXIT_DUMP" || name == "QUENDRA_EXIT_SHOT" ||
          name == headless_chain_variable)
        continue;
    }
    entries.push_back(entry);
  }
  if (headless_children()) entries.push_back(marker + "1");
  if (handed) entries.push_back(std::string(handed_lock_variable) + "=" + std::to_string(handed_lock_descriptor));
  return entries;
}

}  // namespace

void set_headless_children(bool headless) { headless_children() = headless; }

ProcessResult start_process(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            bool wait, int handed, const std::filesystem::path& directory) {
  ProcessResult result;
  std::error_code absolute_error;
  // The child changes its directory before it loads the file, so a relative name must be made
  // absolute here, against the directory of this program.
  const std::string file =
      directory.empty() ? program.string() : std::filesystem::absolute(program, absolute_error).string();
  std::vector<std::string> words;
  words.push_back(file);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must stay unchanged until the spawn call
  // has returned.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The child keeps standard input, output and error and nothing else: a
  // descriptor that some library opened without close-on-exec (a file stream
  // of a calculation kernel, the window system's) does not reach it either.
  posix_spawn_file_actions_t actions;
  if (const int rc = ::posix_spawn_file_actions_init(&actions); rc != 0) {
    result.error = rc;
    return result;
  }
  // A handed descriptor becomes the child's descriptor 3 (without
  // close-on-exec); a handed descriptor of 3 itself cannot be meant (the
  // holder keeps it above the standard ones).
  const bool hand_on = handed > handed_lock_descriptor;
  // The actions run in the order they are added, so the copy must precede the closing. With handed
  // = 7, descriptor 7 is copied to 3 and then closed with everything from 4 upward.
  if (hand_on) ::posix_spawn_file_actions_adddup2(&actions, handed, handed_lock_descriptor);
  ::posix_spawn_file_actions_addclosefrom_np(&actions, hand_on ? handed_lock_descriptor + 1 : 3);
  if (!directory.empty()) {
    if (const int rc = ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str()); rc != 0) {
      ::posix_spawn_file_actions_destroy(&actions);
      result.error = rc;
      return result;
    }
  }
  // Takes hand_on rather than handed, so the variable is set only when descriptor 3 really is
  // passed.
  std::vector<std::string> environment = child_environment(hand_on);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn takes the file as a path and does not search PATH. It returns the error number
  // itself instead of setting errno.
  const int rc = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.error = rc;
    return result;
  }
  result.started = true;
  result.pid = pid;
  // Without wait the exit code stays -1, and the ended child remains in the process table until
  // the caller collects it by its pid.
  if (wait) result.exit_code = wait_process(pid);
  return result;
}

// A signal that interrupts the wait only repeats it. Any other failure, such as a pid that was
// already collected, gives -1.
int wait_process(int pid) {
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) >= 0) return exit_code_of(status);
    if (errno != EINTR) return -1;
  }
}

// waitpid knows no time limit, so the child is polled. The pause doubles from 200 microseconds up
// to 20 milliseconds: a short program is noticed quickly, a long one costs little. The limit is
// tested after the poll, so even a limit of 0 looks once.
TimedWait wait_process_for(int pid, int limit_ms) {
  TimedWait result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.exit_code = exit_code_of(status);
      return result;
    }
    // No such child to wait for: exit code -1 with timed_out false, which tells this case from a
    // timeout.
    if (done < 0 && errno != EINTR) return result;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
  ::kill(pid, SIGKILL);
  // The kill alone does not remove the child from the process table; this wait collects it.
  result.exit_code = wait_process(pid);
  result.timed_out = true;
  return result;
}

void set_program_arguments(int argc, const char* const* argv) {
  auto& state = start_state();
  std::lock_guard guard(state.lock);
  state.arguments.clear();
  // A std::string cannot be built from a null pointer, so a null entry is kept as an empty text
  // and the later positions do not shift.
  for (int i = 0; i < argc; ++i) state.arguments.emplace_back(argv[i] ? argv[i] : "");
}

const std::vector<std::string>& program_arguments() {
  auto& state = start_state();
  std::lock_guard guard(state.lock);
  return state.arguments;
}

// The sources are tried in order: the folder set by set_program_directory, the link to the running
// file, argument 0 made absolute, and last the current directory.
std::filesystem::path program_directory() {
  auto& state = start_state();
  {
    // The block releases the lock before the fallback below takes it again; std::mutex cannot be
    // locked twice by one thread.
    std::lock_guard guard(state.lock);
    if (!state.program_dir.empty()) return state.program_dir;
  }
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  std::lock_guard guard(state.lock);
  if (!state.arguments.empty()) return std::filesystem::absolute(state.arguments.front(), ec).parent_path();
  return std::filesystem::current_path(ec);
}

void set_program_directory(const std::filesystem::path& dir) {
  auto& state = start_state();
  std::lock_guard guard(state.lock);
  state.program_dir = dir;
}

}  // namespace platform

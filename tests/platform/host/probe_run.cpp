// Runs a probe program on the window host headless with a script and
// collects what it logged (see probe_run.h).
#include "tests/platform/host/probe_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a probe as a child process and gathers its results from files in a scratch folder. The
// script goes in through a file, the settings through the environment or the arguments, and the
// log and standard error come back as files read after the child has ended. The exit code stays -1
// if the child cannot be started, overruns the time limit or is ended by a signal.
extern char** environ;

namespace fs = std::filesystem;

ProbeRun run_probe_program(const std::string& program, const std::string& name, const std::string& script,
                           int exit_code, const std::vector<std::string>& extra_env,
                           const std::vector<std::string>& arguments) {
  ProbeRun run;
  // The process id keeps test processes running at the same time apart; a repeated name within one
  // process gets the folder emptied first.
  const fs::path dir = fs::temp_directory_path() / ("quendra_host_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  run.dir = dir.string();
  const fs::path script_file = dir / "script.txt";
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the child starts.
  std::ofstream(script_file) << script;

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // rfind at position 0 is a prefix test. Inherited settings are dropped so that the caller's
    // environment cannot change the run.
    if (entry.rfind("QUENDRA_", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  if (arguments.empty()) env.push_back("QUENDRA_SCRIPT=" + script_file.string());
  env.push_back("QUENDRA_PROBE_LOG=" + (dir / "log.txt").string());
  env.push_back("QUENDRA_PROBE_CODE=" + std::to_string(exit_code));
  for (const std::string& e : extra_env) env.push_back(e);
  std::vector<char*> envp;
  // These pointers refer into env, so env must not change or go away before the spawn; words and
  // argv follow the same rule.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<std::string> words = {program};
  if (!arguments.empty()) {
    words.push_back("--script");
    words.push_back(script_file.string());
    words.insert(words.end(), arguments.begin(), arguments.end());
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string err = (dir / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    // With WNOHANG the call returns 0 while the child still runs.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Waits for the killed child so that no zombie remains.
      waitpid(pid, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  std::ifstream in(dir / "log.txt");
  for (std::string line; std::getline(in, line);) run.log.push_back(line);
  std::ifstream errors(err);
  std::stringstream all;
  all << errors.rdbuf();
  run.errors = all.str();
  fs::remove_all(dir);
  return run;
}

// Drops every line that is exactly "exit", wherever it stands, and keeps the order of the others.
std::vector<std::string> without_exit(const ProbeRun& run) {
  std::vector<std::string> lines;
  for (const std::string& l : run.log) {
    if (l != "exit") lines.push_back(l);
  }
  return lines;
}

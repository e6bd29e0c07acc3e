// Runs a probe program on the window host headless with a script and
// collects what it logged: the host probe (tests/platform/host) and the
// dialog probe of the framework (tests/framework).
#pragma once

#include <string>
#include <vector>

struct ProbeRun {
  int exit_code = -1;            // -1: did not end in time
  std::vector<std::string> log;  // the probe's log lines
  std::string dir;               // scratch folder of the run (shot and dump files)
  std::string errors;            // what the host wrote to standard error
};

// Writes the script into a fresh scratch folder and runs the probe with
// QT_QPA_PLATFORM=offscreen; extra_env entries are "NAME=value". With
// arguments, the script is named by "--script" before them instead of
// QUENDRA_SCRIPT.
ProbeRun run_probe_program(const std::string& program, const std::string& name, const std::string& script,
                           int exit_code = 0, const std::vector<std::string>& extra_env = {},
                           const std::vector<std::string>& arguments = {});
// The host probe.
ProbeRun run_probe(const std::string& name, const std::string& script, int exit_code = 0,
                   const std::vector<std::string>& extra_env = {}, const std::vector<std::string>& arguments = {});

// Only the event lines of a run (and what the probe logs beside them), without "exit".
std::vector<std::string> without_exit(const ProbeRun& run);

// The close box that ends every run: Esc from the frame (27, 0, kind 1).
inline constexpr const char* close_box = "event 27 0 1";

// Runs the host probe headless with a script and collects what it logged.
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
ProbeRun run_probe(const std::string& name, const std::string& script, int exit_code = 0,
                   const std::vector<std::string>& extra_env = {}, const std::vector<std::string>& arguments = {});

// The start job: runs the program start of an input program, whose identity
// the caller gives, on an installation and reports what it found (current
// project, path table, version from "versv", designation from "pronamew",
// footer lines, caption), then ends. The installation's drive C is the
// folder named by the environment variable QUENDRA_DRIVE_C (or by
// "quendra-host.ini").
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "framework/core/program_start.h"

namespace framework {

// What the program start found, in readable texts (UTF-8).
struct StartReport {
  std::string program_code;       // "K.418"
  std::string title;              // program title after the start
  std::string caption;            // caption of the frame window
  std::string project_directory;  // path-table entry 2
  bool project_named = false;     // the project folder has its name file
  int project_number = 0;
  std::string project_drive;  // "C:"
  std::string project_name;
  std::array<std::string, 10> path_entries;  // entry k as its length gives it
  std::array<int, 10> path_lengths{};
  bool version_read = false;  // "versv" holds a record of the program
  std::string file_version;   // version and date from "versv"
  std::string file_version_date;
  std::string program_version;              // version the program carries
  std::string designation;                  // from "pronamew"
  std::array<std::string, 3> footer_lines;  // 80 characters each
  std::vector<std::string> open_steps;      // start steps not yet connected
};

// Runs the program start of the program into the report; failures are
// written to out. Returns the exit code (0 when the start ran).
int run_program_start(const ProgramIdentity& program, StartReport& report, std::ostream& out);

// The report as the start job prints it.
void print_start_report(const StartReport& report, std::ostream& out);

// The start job without a window: the start of the program and its report;
// returns the exit code.
int start_job_main(const ProgramIdentity& program, std::ostream& out);

}  // namespace framework

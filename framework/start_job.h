// The start job: runs the program start of the steel-beam input program on
// an installation and reports what it found (current project, path table,
// version from "versv", designation from "pronamew", footer lines, caption),
// then ends. The installation's drive C is the folder named by the
// environment variable QUENDRA_DRIVE_C (or by "quendra-host.ini").
#pragma once

#include <iosfwd>

namespace framework {

// The main routine of "quendra-start"; returns the exit code.
int start_job_main(std::ostream& out);

}  // namespace framework

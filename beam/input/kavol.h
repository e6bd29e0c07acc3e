// Kavol: the reader of the beam work file in the program.
#pragma once

#include "beam/input/work_file.h"

namespace beam {

// Reads the work file from the open unit; a file read whole becomes the
// input (strein, the section table, "pr_tmp.tmp") and sets the section
// formats (Qs_abmes with Rstr(5)). A damaged file changes nothing and
// gives its status and reason.
ReadResult Kavol(int unit);

}  // namespace beam

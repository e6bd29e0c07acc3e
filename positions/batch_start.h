// The start of a calculation from the batch list: the named position of
// the program becomes the batch position; the batch list "STAP", the start
// interface file "arbi", the work files, the command file "stapcom" and the
// last position "LPOSN" are written, and the program chains to the
// calculation program of the program table.
#pragma once

#include "platform/records/records.h"

namespace positions {

using platform::Text;

// Why a start was refused (the batch-list mask tells the user).
enum class BatchRefusal {
  not_found,         // no position of the program's code, or one that holds a temporary save
  no_input,          // the position has no data file of code 1
  temporary_save,    // the record is marked as a temporary save
  work_file_failed,  // a file of the position could not be copied to its work file (message shown)
  batch_running,     // another batch runs on the work files (message shown)
};

// Print options of the batch list: 0 print, 1 show (page switch and number
// stored in the user's settings), 2 no printing.
struct BatchPrint {
  int option = 2;
  int page_switch = 0;
  int page_number = 1;
};

// Starts the batch for the position name. On success the program ends by
// chaining and the routine does not return, handing the batch lock on to
// the calculation program; otherwise nothing is chained and the reason is
// returned. A batch that runs already (the batch lock of the work files is
// held) refuses the start before any file is written. The plan list must
// be loaded (user 1).
BatchRefusal start_batch(const Text<16>& name, const BatchPrint& print);

}  // namespace positions

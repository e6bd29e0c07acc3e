// The start of a calculation from the batch list: the named position of
// the program becomes the batch position; the batch list "STAP", the start
// interface file "arbi", the work files, the command file "stapcom" and the
// last position "LPOSN" are written, and the program chains to the
// calculation program of the program table. The batch program prepares
// each further position of a batch with the same steps.
#pragma once

#include <optional>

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

// Print options of the batch list: 0 no printing, 1 print (page switch and
// number stored in the user's settings), 2 show.
struct BatchPrint {
  int option = 2;
  int page_switch = 0;
  int page_number = 1;
};

// The print slots of a print option (slot 3 and slots 16 to 19 of comdru;
// line 27 of "stapcom" cleared for options 0 and 2).
void set_print_slots(int option);

// The two batch counters of "stapcom" (the batch list writes 1 and 1).
struct BatchCounters {
  int first = 1;
  int second = 1;
};

// Prepares the position of plan-list record `slot` as the batch position,
// for the program whose identity commal holds (code slot 1, program table
// slots 1 and 2, title) with its further file codes in COMZUS: the record
// checked (input data, no temporary save), the batch lock taken or kept and
// the position recorded in it, the print slots of `print` (none: the
// settings of the running batch stay), "arbi", the work files, the
// calculation program in commal.command_program_file, "stapcom" (action 4,
// the counters) and "LPOSN". Nothing when the position is ready: the caller
// writes the batch list and chains to the calculation program. A refusal
// changes no file of the batch before the lock is taken; after a failed
// copy the lock stays taken (the caller decides). The plan list must be
// loaded.
std::optional<BatchRefusal> prepare_batch_position(int slot, const BatchPrint* print, BatchCounters counters);

// Starts the batch for the position name. On success the program ends by
// chaining and the routine does not return, handing the batch lock on to
// the calculation program; otherwise nothing is chained and the reason is
// returned. A batch that runs already (the batch lock of the work files is
// held) refuses the start before any file is written. The plan list must
// be loaded (user 1).
BatchRefusal start_batch(const Text<16>& name, const BatchPrint& print);

}  // namespace positions

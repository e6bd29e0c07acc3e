/*
 * Turns one position of the plan list into the running batch position and chains to the
 * calculation program. The record is checked first, then the batch lock is taken, and only after
 * that are the shared start, work and command files written. Much of the data travels through the
 * common blocks: the plan record goes into compos, and the file writers are given their values
 * from compos, commal and comdru. start_batch finds the position by name, has it prepared, writes
 * the batch list and ends the program; the preparation can also be used alone for a further
 * position.
 */
#include "positions/batch_start.h"

#include <string>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "framework/core/start_hooks.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "positions/batch_list.h"
#include "positions/batch_lock.h"
#include "positions/calculation_outcome.h"
#include "positions/control_files.h"
#include "positions/plan_file.h"
#include "positions/position_files.h"
#include "positions/start_files.h"
#include "positions/start_interface.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"

namespace positions {
namespace {

// Both file names are derived from the code and compos.position_number, so the position number
// must be set before a copy is tried.
void tell_copy_failure(int code) {
  Text<14> name;
  framework::Posnsr(compos.position_number, code, name);
  services::Error_Message("Die Positionsdatei \"" + framework::full_file_name(2, 11, name.view()) +
                          "\" konnte nicht in die Arbeitsdatei \"" + work_file_name(code) +
                          "\" kopiert werden.\nDie Berechnung wird nicht gestartet.");
}

// The position's files into the work files. Code 1 must be copied; a
// further code whose file the position does not have is no error (its
// stale work file is gone).
bool copy_work_files() {
  int status = 0;
  Ldatena(status);
  if (status != 0) {
    tell_copy_failure(1);
    return false;
  }
  // The count is cut to 20 in COMZUS itself, so the loop and later readers of the count stay
  // within the first 20 codes.
  if (COMZUS.count > 20) COMZUS.count = 20;
  for (int i = 0; i < COMZUS.count; ++i) {
    const int code = COMZUS.codes[static_cast<std::size_t>(i)];
    // Codes count from 1 and flags from 0: code 16 sets program_flags[15].
    if (code >= 1 && code <= 20) compos.program_flags[static_cast<std::size_t>(code - 1)] = '1';
    // The work files of these two codes are deleted before the copy; if the position has no such
    // file, the one left by an earlier position would otherwise be taken for its own.
    if (code == 16 || code == 17) platform::delete_matching(work_file_name(code));
    Datu(compos.position_number, code, 1, status);
    // An unreadable source counts as a file the position does not have; any other failure stops
    // the start.
    if (status != 0 && status != services::copy_source_unreadable) {
      tell_copy_failure(code);
      return false;
    }
  }
  return true;
}

}  // namespace

// Option 0 and option 1 have their own branches, and every other value is treated as show. Option
// 1 leaves command_values[0] as it is, while the other two clear it.
void set_print_slots(int option) {
  auto& slots = comdru.print_settings;
  if (option == 0) {
    slots[3] = 2;
    for (int k = 16; k <= 19; ++k) slots[static_cast<std::size_t>(k)] = 0;
    comdru.command_values[0] = 0;
  } else if (option == 1) {
    slots[3] = 0;
    for (int k = 16; k <= 19; ++k) slots[static_cast<std::size_t>(k)] = 1;
  } else {
    slots[3] = 1;
    for (int k = 16; k <= 19; ++k) slots[static_cast<std::size_t>(k)] = 1;
    comdru.command_values[0] = 0;
  }
}

std::optional<BatchRefusal> prepare_batch_position(int slot, const BatchPrint* print, BatchCounters counters) {
  Text<16> record_name;
  Text<5> record_code;
  // The record is read straight into compos, so its flags, numbers and texts are replaced even if
  // the position is refused just below. Name and code go into locals and reach compos only once
  // the lock is held.
  Plrr(slot, commal.unit_manager_a, compos.program_flags, compos.numbers, compos.reals, compos.position_text_1,
       compos.position_text_2, compos.position_text_3, record_name, record_code);
  // Both checks come before the lock, so a refusal here leaves no lock behind that the caller
  // would have to release.
  if (compos.program_flags[0] != '1') return BatchRefusal::no_input;
  if (compos.numbers[14] == 1) return BatchRefusal::temporary_save;
  // The work files are this batch's from here to the end of its chain.
  if (!take_batch_lock(slot, record_name)) return BatchRefusal::batch_running;
  // An outcome noted by an earlier chain is none of this position's.
  clear_calculation_outcome();

  if (print != nullptr) {
    set_print_slots(print->option);
    // Page switch and page number matter only when printing, so showing or not printing leaves the
    // stored page settings alone.
    if (print->option == 1) {
      int page_switch = print->page_switch;
      int page_number = print->page_number;
      services::RW_Page_dbs(0, page_switch, page_number);
    }
  }

  // These must be set before the work files are copied, because copy_work_files and its error
  // message use the position number.
  compos.position_name = record_name;
  compos.position_number = slot;
  compos.program_code = record_code;

  Text<14> name_1;
  framework::Posnsr(slot, 1, name_1);
  compos.data_file_name = name_1;
  commal.program_slot = 1;
  const StartInterface start = start_interface_of_position(compos.program_code);
  create_start_interface_file(commal.unit_work_files);
  Plsir(commal.unit_work_files, start, 2, 0, "", 12, std::string(commal.program_table[0].view()), Text<14>());

  if (!copy_work_files()) return BatchRefusal::work_file_failed;

  // The calculation program computes positions of code slot 1: program
  // table slot 2.
  commal.command_program_file = commal.program_table[1];

  int status = 0;
  framework::Openan(commal.unit_framework, status, 7, "STAPCOM", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, 1);
  // Action and counters are put into commal before the command record is fetched and written.
  commal.manager_state = 4;
  commal.batch_counter_1 = counters.first;
  commal.batch_counter_2 = counters.second;
  CommandFile file = current_command_file();
  file.position_text_2 = Text<50>(commal.program_title.view());
  file.program_file = commal.program_table[0];
  // The writer blanks lines 38 and 39 in what it is given: copies of the
  // footer lines, so that the menu's footer stays.
  file.text_38 = comnam.footer_lines[0];
  file.text_39 = comnam.footer_lines[1];
  Sstapcom(file, commal.unit_framework);
  // The index shifts by one between the two arrays: slot 7 of the command record goes to slot 8 of
  // comdru, taken after the writer has had the record.
  comdru.print_settings[8] = file.print_slots[7];

  Slposn(commal.unit_framework, status, slot, compos.position_name, compos.position_text_1, compos.position_text_2,
         compos.program_code);
  return std::nullopt;
}

BatchRefusal start_batch(const Text<16>& name, const BatchPrint& print) {
  ProgramTable codes;
  // Each entry of the table gets the program's own code, so the search has no other program's code
  // to match.
  codes.fill(commal.program_codes[0]);
  int count = 0, result = 0, slot = 0, program_index = 0;
  Text<5> program_code;
  Possr(commal.unit_manager_a, commal.number_of_plans, 4, count, result, slot, program_code, name, program_index,
        codes);
  if (result != 0 || slot < 1) return BatchRefusal::not_found;

  if (const auto refused = prepare_batch_position(slot, &print, BatchCounters{})) {
    // Only a failed copy happens with the lock already taken. The other refusals come before it is
    // held, and releasing then could end a batch handled elsewhere.
    if (*refused == BatchRefusal::work_file_failed) release_batch_lock();
    return *refused;
  }
  // Written after the preparation, because name and code in compos belong to this position only
  // from then on.
  write_batch_list(commal.unit_batch_list, compos.position_name, compos.program_code, slot);
  const std::string command(commal.command_program_file.view());
  framework::Plnzu(1);
  framework::end_and_chain(command);
}

}  // namespace positions

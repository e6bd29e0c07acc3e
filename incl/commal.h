// Program identity, the state words of the position manager and the unit
// numbers of the framework's files.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct Commal {
  platform::Text<50> program_title;
  platform::Text<5> program_code;                   // catalogue number, e.g. "K.418"
  std::array<platform::Text<12>, 5> program_table;  // slot 1 the program itself
  platform::Text<12> command_program_file;          // program file named by "stapcom"
  platform::Text<5> version;                        // without the print-version letter unless asked for
  std::array<platform::Text<5>, 5> program_codes;   // position kinds this program handles
  std::int32_t manager_state = 0;                   // 1 new, 3 chosen, 4 batch, 5 output position
  std::int32_t batch_counter_1 = 0;
  std::int32_t batch_counter_2 = 0;
  std::int32_t manager_field = 0;
  std::int32_t number_of_plans = 10;

  // Unit numbers of the framework's file kinds, in their fixed order.
  std::int32_t unit_manager_a = 2;
  std::int32_t manager_word = 0;  // a word of the position manager between the units
  std::int32_t unit_manager_b = 3;
  std::int32_t unit_manager_c = 4;
  std::int32_t unit_manager_d = 14;
  std::int32_t unit_framework = 1;  // path table, versv, stapcom, STEUERN, LPOSN, pronamew, bconf
  std::int32_t unit_batch_list = 13;
  std::int32_t unit_work_files = 7;  // "arb" work files of a position
  std::int32_t unit_selection_scratch = 8;
  std::int32_t unit_manager_e = 9;
  std::int32_t flag = 1;
  std::int32_t unit_numbered_files = 11;  // numbered files of the current position (Pofnz)
  std::int32_t unit_manager_f = 12;
  std::int32_t batch_file_counter = 0;  // file-code counter of a batch run (Pofnz)

  // State words that the position manager writes.
  std::int32_t field_return_code = 0;
  std::int32_t field_state = 0;   // 1 first display, 2 value confirmed
  std::int32_t copy_switch = 0;   // 0 open, 1 copy
  std::int32_t sub_choice = 0;    // 1 or 2
  std::int32_t program_slot = 0;  // 1..5: program-table code the position matched
  std::int32_t slot_list_unit = 0;

  // 1 when the program takes its version from "versv" and so locks the
  // position it works on while it runs.
  std::int32_t position_locking = 0;
};

inline Commal commal;

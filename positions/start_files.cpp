/*
 * Carries the values of the start files into the global blocks comdru, commal and compos. Each
 * reader hands the present values to a file reader as starting values and stores what comes back,
 * so what the file does not supply can stay as it was. install_position_start_hooks puts the
 * readers into the hook table, through which the program start calls them with an open unit.
 */
#include "positions/start_files.h"

#include "framework/core/file_open.h"
#include "framework/core/plan_list.h"
#include "framework/core/start_hooks.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/system/codepage.h"
#include "positions/control_files.h"

namespace positions {

// read_command_file copies the same fields back one by one; a field added here needs its
// counterpart there, or the value read for it is lost.
CommandFile current_command_file() {
  CommandFile command;
  command.print_mode = comdru.command_file_value;
  // The file's 20 print slots are print settings 1 to 20; entry 0 and the settings above 20 are
  // not part of it.
  for (std::size_t k = 0; k < 20; ++k) command.print_slots[k] = comdru.print_settings[k + 1];
  command.action = commal.manager_state;
  command.counter_1 = commal.batch_counter_1;
  command.counter_2 = commal.batch_counter_2;
  command.position_number = compos.position_number;
  command.value_27 = comdru.command_values[0];
  command.value_28 = comdru.command_values[1];
  command.value_29 = comdru.command_values[2];
  command.real_31 = comdru.command_reals[0];
  command.real_33 = comdru.command_reals[1];
  command.position_name = compos.position_name;
  command.program_file = commal.command_program_file;
  command.position_text_1 = compos.position_text_1;
  command.position_text_2 = compos.position_text_2;
  command.switch_5 = comdru.switch_5;
  command.switch_6 = comdru.switch_6;
  command.switch_7 = comdru.switch_7;
  command.switch_8 = comdru.switch_8;
  return command;
}

void read_command_file(int unit) {
  CommandFile command = current_command_file();

  const CommandFileStatus status = Lstapcom(command, unit);

  // Copied back before the status is looked at, so the lines read ahead of a damaged one take
  // effect.
  comdru.command_file_value = command.print_mode;
  for (std::size_t k = 0; k < 20; ++k) comdru.print_settings[k + 1] = command.print_slots[k];
  commal.manager_state = command.action;
  commal.batch_counter_1 = command.counter_1;
  commal.batch_counter_2 = command.counter_2;
  compos.position_number = command.position_number;
  comdru.command_values = {command.value_27, command.value_28, command.value_29};
  comdru.command_reals = {command.real_31, command.real_33};
  compos.position_name = command.position_name;
  commal.command_program_file = command.program_file;
  compos.position_text_1 = command.position_text_1;
  compos.position_text_2 = command.position_text_2;
  comdru.switch_5 = command.switch_5;
  comdru.switch_6 = command.switch_6;
  comdru.switch_7 = command.switch_7;
  comdru.switch_8 = command.switch_8;

  // A bad file is only reported; the start goes on with the values stored above.
  if (!status.ok()) {
    const std::string file = framework::full_file_name(comfilgr.group[0], 7, "stapcom");
    framework::show_error_box("Die Befehlsdatei \"" + platform::oem_to_utf8(file) +
                                  "\" ist unvollständig oder "
                                  "beschädigt: Zeile " +
                                  std::to_string(status.failed_line) +
                                  " fehlt oder enthält keinen gültigen Wert.\nDie Werte dieser Zeile und der "
                                  "folgenden fehlenden Zeilen bleiben unverändert.",
                              "Fehler");
  }
}

void read_control_file(int unit) {
  std::int32_t plans = commal.number_of_plans;
  std::int32_t line_2 = 0, line_3 = 0, line_4 = 0;
  std::int32_t line_5 = comdru.switch_3;
  Lsteun(plans, line_2, line_5, line_3, line_4, unit);
  commal.number_of_plans = plans;
  comdru.switch_3 = line_5;
}

void read_last_position(int unit) {
  int u = unit;
  int status = 0;
  std::int32_t number = compos.position_number;
  Llposn(u, status, number, compos.position_name, compos.position_text_1, compos.position_text_2, compos.program_code);
  compos.position_number = number;
}

// Must run before the program start uses the hooks; a second call sets the same functions again.
void install_position_start_hooks() {
  auto& hooks = framework::start_hooks();
  hooks.read_command_file = read_command_file;
  hooks.read_control_file = read_control_file;
  hooks.read_last_position = read_last_position;
  hooks.prepare_plan_list = [] { framework::Plnini(); };
}

}  // namespace positions

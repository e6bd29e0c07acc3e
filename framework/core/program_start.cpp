/*
 * Brings a program from its identity to a running state. start_program passes a ProgramIdentity to
 * Inialr, which fills the shared records commal, comdru, compos, que_mqw and comnam step by step
 * and hands window, menu and file reading to the start hooks. The order matters: store_identity
 * sets the file groups that later opens pass to Openan, and the version has to be settled before
 * the caption is built. The version and designation helpers turn the program code into a number
 * and read or write the direct-access record numbered 64 below it.
 */
#include "framework/core/program_start.h"

#include <algorithm>
#include <cctype>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/que_inc.h"
#include "incl/que_mqw.h"
#include "incl/que_pos.h"
#include "incl/qwmeta.h"
#include "platform/system/codepage.h"
#include "platform/system/ini.h"

namespace framework {
namespace {

using platform::records;
using platform::Text;

// The framework's own unit: path table, versv, stapcom, STEUERN, LPOSN,
// pronamew, bconf.
constexpr int framework_unit = 1;
// Record numbers of versv and pronamew count from program number 65.
constexpr int first_program_number = 65;

void note(const std::string& step) { start_notes().push_back(step); }

// The font option text of the window state names the Terminal font.
bool terminal_font() { return que_mqw.font_1[2] == 'T'; }

// k counts from 1; store_identity has to fill the groups before the first open.
int group(int k) { return comfilgr.group[static_cast<std::size_t>(k - 1)]; }

// Step 1 of Inialr: identity, units, printed-output parameters, file groups.
void store_identity(int print_value_a, int base_output_unit, int print_value_c, int print_value_d, int print_setting_0,
                    const Text<5>& program_code, const Text<50>& program_title, const Text<5>& work_version,
                    const std::array<Text<5>, 5>& program_codes) {
  que_pos.variant = (program_code == Text<5>("K.352") || program_code == Text<5>("K.353")) ? 1 : 0;

  que_pos.batch_position_name.assign("");
  que_pos.batch_text.assign("");
  que_pos.batch_counted = 0;
  que_pos.batch_entry_count = 0;
  que_pos.batch_percentage = 0;
  compos.single_position = 0;

  commal.program_title = program_title;
  commal.program_code = program_code;
  commal.version = work_version;
  commal.manager_field = 0;
  commal.flag = 1;
  commal.program_codes = program_codes;

  commal.number_of_plans = 10;
  commal.unit_manager_a = 2;
  commal.unit_manager_b = 3;
  commal.unit_manager_c = 4;
  commal.unit_manager_d = 14;
  commal.unit_framework = 1;
  commal.unit_batch_list = 13;
  commal.unit_work_files = 7;
  commal.unit_selection_scratch = 8;
  commal.unit_manager_e = 9;
  commal.unit_numbered_files = 11;
  commal.unit_manager_f = 12;

  // Resets the whole record to its defaults first, so every print value has to be set after this
  // line to survive.
  comdru = Comdru{};
  comdru.page_head_title = program_title;
  comdru.version_text = work_version;
  comdru.print_value_a = print_value_a;
  comdru.base_output_unit = base_output_unit;
  comdru.print_value_c = print_value_c;
  comdru.print_value_d = print_value_d;
  comdru.print_settings[0] = print_setting_0;

  for (int k = 1; k <= 10; ++k) comfilgr.group[static_cast<std::size_t>(k - 1)] = k;
}

// Step 4 of Inialr: the program registers its version, or takes it from versv.
void register_or_read_version(const Text<5>& program_code, Text<5>& work_version, Text<10>& version_date) {
  int number = 0;
  if (!program_number_of(program_code, number) || number < first_program_number) {
    note("versv: Programmcode " + program_code.str() + " ohne Programmnummer");
    return;
  }
  int status = 0;
  Openan(framework_unit, status, 5, "versv", open_old, form_unformatted, access_direct, versv_record_length, group(1),
         10);
  // A version carried by the program is registered; a blank one is fetched instead, which also
  // turns on position locking and so keeps Inialr from greying the three menu items.
  if (!work_version.trimmed().empty()) {
    write_version_record(framework_unit, number, work_version, version_date);
  } else {
    read_version_record(framework_unit, number, work_version, version_date);
    commal.version = work_version;
    comdru.version_text = work_version;
    commal.position_locking = 1;
  }
  Closan(framework_unit, status);
}

// Step 5 of Inialr: command file, control file and last position.
void read_start_files(int start_mode, const std::vector<Text<12>>& program_table) {
  int status = 0;
  Openan(framework_unit, status, 7, "stapcom", open_old, form_formatted, access_sequential, 0, group(1), 10);
  if (start_hooks().read_command_file) {
    start_hooks().read_command_file(framework_unit);
  } else {
    note("stapcom: kein Leser angemeldet");
    // A registered reader closes the unit itself, so it is closed here only when there is none.
    Closan(framework_unit, status);
  }
  // Tested after the command file, whose reader can set the manager state.
  if (commal.manager_state == 5) que_mqw.start_batch_run = 1;
  if (commal.manager_state == 1) que_mqw.start_new_position = 1;

  if (start_mode != 2) {
    status = 0;
    Openan(framework_unit, status, 7, "steuern", open_old, form_formatted, access_sequential, 0, group(2), 10);
    if (start_hooks().read_control_file) {
      start_hooks().read_control_file(framework_unit);
    } else {
      note("STEUERN: kein Leser angemeldet");
    }
    Closan(framework_unit, status);
    if (start_hooks().read_last_position) {
      start_hooks().read_last_position(framework_unit);
    } else {
      note("LPOSN: kein Leser angemeldet");
    }
    compos.position_number = 0;
    Closan(framework_unit, status);
  }
  // commal takes five entries: a sixth in the table is not copied, and a shorter table leaves the
  // rest blank.
  for (std::size_t k = 0; k < 5; ++k)
    commal.program_table[k] = k < program_table.size() ? program_table[k] : Text<12>();
}

// Step 9 of Inialr: the page values of the graphics configuration into comdru.
void take_configuration_values() {
  const auto slot = [](int k) { return static_cast<std::int32_t>(qwmeta.slots[static_cast<std::size_t>(k)]); };
  comdru.page_value = slot(10);
  const std::array<int, 7> page_slots = {11, 14, 15, 16, 13, 59, 60};
  for (std::size_t i = 0; i < page_slots.size(); ++i) comdru.page_values[i] = slot(page_slots[i]);
  comdru.column_first = slot(67);
  comdru.column_last = slot(68);
  comdru.configuration_73 = slot(73);
  comdru.configuration_72 = slot(72);
  comdru.switch_3 = slot(70);
  comdru.switch_4 = slot(71);
  // The first column is settled before the last is compared with it: 0 and 5 become 7 and then, as
  // 7 is not below 5, 77.
  if (comdru.column_first <= 1) comdru.column_first = 7;
  if (comdru.column_first >= comdru.column_last) comdru.column_last = 77;
  comdru.columns_set = 1;
  for (std::size_t k = 16; k <= 19; ++k) comdru.second_table[k] = comdru.print_settings[k];
}

}  // namespace

bool program_number_of(const Text<5>& program_code, int& number) {
  const std::string digits(program_code.view().substr(2, 3));
  // A single digit is enough to go on, since this only refuses fields with no digit at all; the
  // read decides on the rest.
  if (std::none_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  std::int32_t value = 0;
  if (platform::read_internal(digits, "(i3.3)", {value}) != platform::ios::ok) return false;
  number = value;
  return true;
}

void que_inc() {
  for (std::size_t k = 0; k < que_inc_constants.value.size(); ++k)
    que_inc_constants.value[k] = static_cast<std::int32_t>(k);
}

void Pronl(int unit, int& status, const Text<5>& program_code, Text<30>& designation) {
  int number = 0;
  if (!program_number_of(program_code, number) || number < first_program_number) {
    status = 1;
    return;
  }
  Text<12> first_name;
  Text<12> second_name;
  Text<30> text;
  // Program number 65 is record 1, so 418 reads record 354. Reading into locals keeps the
  // designation unchanged when the read fails.
  const int code = records().read_direct(unit, number - 64, {first_name, second_name, text});
  if (code != platform::ios::ok) {
    status = code;
    return;
  }
  designation = text;
  status = 0;
}

void Pronsl(int unit, int& status, const Text<5>& program_code, Text<50>& title) {
  status = 0;
  Openan(unit, status, 8, "pronamew", open_old, form_unformatted, access_direct, pronamew_record_length, group(4), 10);
  Text<30> designation;
  // Seeds the lookup with the title's own first 30 characters, so a code without a record writes
  // them back unchanged; characters 31 to 50 are never touched.
  std::copy_n(title.chars.begin(), 30, designation.chars.begin());
  Pronl(unit, status, program_code, designation);
  std::copy_n(designation.chars.begin(), 30, title.chars.begin());
  // The close has its own status so that the result of Pronl reaches the caller.
  int close_status = 0;
  Closan(unit, close_status);
}

void Prbezl(int unit, const Text<5>& program_code, Text<30>& designation, int& status, int /*extra*/) {
  Openan(unit, status, 8, "pronamew", open_old, form_unformatted, access_direct, pronamew_record_length, group(4), 10);
  if (status != 0) {
    designation.assign("");
    return;
  }
  int number = 0;
  // From here on a code without a usable number or a failed read leaves the designation as the
  // caller passed it, and status stays 0.
  if (program_number_of(program_code, number) && number >= first_program_number) {
    Text<12> first_name;
    Text<12> second_name;
    Text<30> text;
    if (records().read_direct(unit, number - 64, {first_name, second_name, text}) == platform::ios::ok)
      designation = text;
  }
  int close_status = 0;
  Closan(unit, close_status);
}

int write_version_record(int unit, int program_number, const Text<5>& version, const Text<10>& version_date) {
  return records().write_direct(unit, program_number - 64, {version, version_date});
}

int read_version_record(int unit, int program_number, Text<5>& version, Text<10>& version_date) {
  // Locals keep the caller's version and date intact unless the read succeeds.
  Text<5> v;
  Text<10> d;
  const int code = records().read_direct(unit, program_number - 64, {v, d});
  if (code == platform::ios::ok) {
    version = v;
    version_date = d;
  }
  return code;
}

void apply_print_version_letter(Text<5>& version, std::string_view setting) {
  if (setting.substr(0, 4) == "NEIN") version[4] = ' ';
}

Text<80> centre_footer(std::string_view text) {
  const std::string t(trim_right_blanks_and_nul(text));
  const int n = static_cast<int>(t.size());
  // A 31-character text starts at (76 - 31) / 2 + 1 = 23; 80 characters give -1, which is raised
  // to 1.
  const int column = std::max((76 - n) / 2 + 1, 1);
  Text<80> line;
  for (int i = 0; i < n && column - 1 + i < 80; ++i)
    line[static_cast<std::size_t>(column - 1 + i)] = t[static_cast<std::size_t>(i)];
  return line;
}

std::string window_caption(const Text<50>& title, const Text<5>& version, bool terminal) {
  std::string version_text;
  platform::write_internal(version_text, "('  V',A5)", {version});
  std::string title_text = title.str();
  const int n = Lentri(50, title_text);
  std::string caption =
      title_text.substr(0, static_cast<std::size_t>(n)) + std::string(trim_right_blanks_and_nul(version_text));
  // Cut before the conversion: an OEM character is one byte, but its UTF-8 form can take more, and
  // a later cut could split it.
  if (caption.size() > 40) caption.resize(40);
  return terminal ? caption : platform::oem_to_utf8(caption);
}

void read_footer_lines(bool terminal) {
  const std::array<std::string_view, 3> keys = {"Fuss1", "Fuss2", "Fuss3"};
  for (std::size_t k = 0; k < 3; ++k) {
    // Only the first line has a default text; the other two fall back to one blank, which centres
    // to an empty line.
    const std::string_view fallback = k == 0 ? default_footer_1 : std::string_view(" ");
    std::string value = platform::get_profile_string(office_section, keys[k], fallback, office_ini_file);
    if (value.size() > 80) value.resize(80);
    // The ini file is in the window character set; the footer line in the
    // suite's own, unless the screen font shows the window set.
    const Text<80> oem_line = centre_footer(platform::utf8_to_oem(value));
    comnam.footer_lines[k] = terminal ? oem_line : Text<80>(platform::oem_to_utf8(oem_line.view()));
  }
}

void Inialr(int print_value_a, int base_output_unit, int print_value_c, int print_value_d, int print_setting_0,
            const Text<5>& program_code, const std::vector<Text<12>>& program_table, Text<50>& program_title,
            int path_name_length, std::string_view path_name, const Text<5>& version, Text<10>& version_date,
            const std::array<Text<5>, 5>& program_codes, int start_mode, int designation_switch) {
  start_notes().clear();
  // The letter rule and versv change this copy; the caller's version stays as it is.
  Text<5> work_version = version;
  store_identity(print_value_a, base_output_unit, print_value_c, print_value_d, print_setting_0, program_code,
                 program_title, work_version, program_codes);

  int status = 0;
  Pfadx(framework_unit, status, path_name_length, path_name);

  commal.position_locking = 0;
  // Without an entry the setting is NEIN, so the letter is dropped. This runs before versv is
  // opened: a registered version is stored without the letter, while one read from versv is not
  // put through the rule.
  const std::string letter_setting =
      platform::get_profile_string(office_section, "PrintVersionsBuchstabe", "NEIN", office_ini_file);
  apply_print_version_letter(work_version, letter_setting.substr(0, 80));

  if (start_mode != 1 && !program_code.trimmed().empty())
    register_or_read_version(program_code, work_version, version_date);

  // store_identity saved the version before the letter rule ran, so both records get the settled
  // one.
  commal.version = work_version;
  comdru.version_text = work_version;
  // Cleared before the start files, which may set one of them from the manager state.
  que_mqw.start_batch_run = 0;
  que_mqw.start_new_position = 0;

  if (start_mode != 1) read_start_files(start_mode, program_table);

  if (designation_switch > 0) {
    // The work title starts blank, so the designation replaces the whole title and not just its
    // first 30 characters. The copies that store_identity made are not changed here.
    Text<50> work_title;
    int pronamew_status = 0;
    Pronsl(framework_unit, pronamew_status, program_code, work_title);
    program_title = work_title;
  }

  const std::string caption = window_caption(program_title, work_version, terminal_font());
  if (start_hooks().set_up_window) {
    start_hooks().set_up_window(caption, program_code.str());
  } else {
    note("Fenster: keine Einrichtung angemeldet");
  }
  // A resolution of -1 marks a window that could not be set up. stop_program does not return, so
  // none of the later steps runs.
  if (que_mqw.resolution == -1) {
    if (start_hooks().end_mask) start_hooks().end_mask();
    stop_program(0);
  }

  if (start_hooks().prepare_plan_list) {
    start_hooks().prepare_plan_list();
  } else {
    note("Planliste: keine Vorbereitung angemeldet");
  }

  if (start_hooks().init_mask) {
    start_hooks().init_mask();
  } else {
    note("Maskenzustand: keine Einrichtung angemeldet");
  }
  if (start_hooks().load_graphics_configuration) {
    start_hooks().load_graphics_configuration(framework_unit);
    // The slots are taken over only after the hook has loaded them; without it comdru is left as
    // it stands.
    take_configuration_values();
  } else {
    note("bconf: kein Leser angemeldet, Seitenwerte bleiben voreingestellt");
  }

  read_footer_lines(terminal_font());

  for (auto& text : comnam.entry_texts) text.assign("");
  for (std::size_t k = 0; k < 5; ++k) comnam.registration[k] = 0;
  comnam.registration[10] = 1;

  if (start_hooks().draw_status_line) {
    start_hooks().draw_status_line();
  } else {
    note("Statuszeile: keine Ausgabe angemeldet");
  }

  // register_or_read_version sets locking when the version comes from versv; a start in mode 1
  // skips that step, so the items are greyed there too.
  if (commal.position_locking == 0) {
    if (start_hooks().grey_menu_item) {
      for (const int item : {111, 109, 110}) start_hooks().grey_menu_item(item, 0);
    } else {
      note("Menü: Punkte 111, 109, 110 nicht gesperrt (kein Menü angemeldet)");
    }
  }

  // Leaves no current output unit until Zeilzn sets one through code 6 or 12, and overrides the
  // print_value_d stored at the beginning.
  comdru.current_output_unit = 0;
  comdru.print_value_d = 0;
}

StartedProgram start_program(const ProgramIdentity& identity, int start_mode) {
  // Inialr changes title and date, so it works on copies and the identity stays as it was.
  StartedProgram started{identity.title, identity.version_date};
  Inialr(16, 10, 0, 0, 16, identity.program_code, identity.program_table, started.title, 7, "RECHNEN",
         identity.version, started.version_date, identity.program_codes, start_mode, 2);
  que_inc();
  return started;
}

}  // namespace framework

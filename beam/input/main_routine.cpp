#include "beam/input/main_routine.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "beam/input/beam_listing.h"
#include "beam/input/cross_sections.h"
#include "beam/input/extra_segments_step.h"
#include "beam/input/general_data.h"
#include "beam/input/input_listing.h"
#include "beam/input/kavol.h"
#include "beam/input/loads.h"
#include "beam/input/loads_step.h"
#include "beam/input/new_position.h"
#include "beam/input/numeric_step.h"
#include "beam/input/options_step.h"
#include "beam/input/program_identity.h"
#include "beam/input/reaction_export.h"
#include "beam/input/screen_settings.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/supports_step.h"
#include "beam/input/system_division.h"
#include "beam/input/system_step.h"
#include "beam/input/work_file.h"
#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/choice_mask.h"
#include "framework/window/events.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/text_cells.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/text.h"
#include "positions/bind_table.h"
#include "positions/kept_position.h"
#include "positions/position_manager.h"
#include "positions/save_position.h"
#include "services/general/file_services.h"
#include "services/general/program_start.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;
using platform::Text;

// Messages of the input mask file.
constexpr int message_damaged_work_file = -125;
constexpr int message_work_file_not_written = -124;
constexpr int message_step_not_available = -150;

constexpr std::string_view work_file = "arb1";
// The work file is written beside it first and takes its place only when
// it is complete.
constexpr std::string_view new_work_file = "arb1.neu";
constexpr std::string_view profile_editor = "TARLO_N.EXE kavo1.exe";

constexpr std::array<InputStep, 9> steps{{
    {"Allgemeine Daten", 1},
    {"Querschnitte", 2},
    {"System", 3},
    {"Auflager und Stützen", 4},
    {"Zusatzabschnittslisten", 4},
    {"Einwirkungen und Lasten", 5},
    {"Numerische Parameter", 6},
    {"Nachweisoptionen", 7},
    {"Ende der Eingabe", 0},
}};

bool goes_back(int code) { return code == rc::previous_field || code == rc::previous_page; }

// A message of the input mask file in its line of the mask.
void message_line(int n) {
  mpull.help_topic_1 = n;
  mpull.help_topic_2 = 0;
  framework::Lmhelp(1);
  mpull.help_topic_1 = 0;
}

// A step whose input is not part of this program version: its title, the
// message line, and the end button. Esc leaves the input, a key back
// (cursor up, PgUp) goes back and one forward (cursor down, PgDn) goes on;
// Enter passes on in the direction the step was entered.
int step_not_available(int item, int entered_code) {
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  framework::Fnw(3, 5, 40, platform::utf8_to_oem(steps[static_cast<std::size_t>(item - 1)].title));
  message_line(message_step_not_available);
  int first = 1, iret = 0;
  framework::Endc(first, iret);
  framework::Endc(first, iret);
  if (iret == rc::leave_mask || goes_back(iret) || iret == rc::next_page || iret == rc::next_field) return iret;
  return entered_code;
}

int run_step(int item, int entered_code) {
  que_mqw.input_step = steps[static_cast<std::size_t>(item - 1)].step_word;
  int code = 0;
  switch (item) {
    case 1: code = St_m1(); break;
    case 2: code = St_m2(); break;
    case 3: St_m3(code); break;
    case 4: code = St_m4(); break;
    case 5: St_m3_1(code); break;
    case 6:
      code = entered_code;
      St_m5(code);
      break;
    case 7: code = St_m60(); break;
    case 8:
      if (word(strein, istr::calculation_variant) == 1) St_m6(code);
      else St_m6a(code);
      break;
    default: code = step_not_available(item, entered_code); break;
  }
  // A step puts back on every way out what it set for its own screens.
  screen_settings().end();
  return code;
}

// The step menu (mask 199 without, 198 with the extra segment lists): the
// chosen item and the field return code (Esc, cursor down or Enter).
int step_menu(int& choice) {
  int iret = 0;
  framework::Ms0(iret, choice, st_bd.input_mask_file, 199 - word(strein, istr::extra_lists));
  framework::rdmsk(st_bd.input_mask_file, 99);
  return iret;
}

// The work file "arb1" of the input in memory (Kavos, its two halves
// around the copy); false (after the message) when it could not be
// written whole: "arb1" is as it was, the temporary profile file stays.
bool write_work_file() {
  const int unit = commal.unit_work_files;
  // Any failure of the open is this routine's to report (the central open
  // would end the program and lose the input).
  int status = platform::records().open(unit, new_work_file, platform::Status::Unknown, platform::Form::Unformatted,
                                        platform::Access::Sequential);
  bool written = status == 0;
  if (written) {
    written = write_input(unit) == 0;
    framework::Closan(unit, status);
  }
  if (written) written = services::copyf(new_work_file, work_file) == services::copy_done;
  platform::delete_matching(new_work_file);
  if (!written) {
    framework::Pomoc(message_work_file_not_written);
    return false;
  }
  finish_temporary_profiles();
  return true;
}

// The work file of a chosen position read over the defaults; false when it
// is damaged (the message names why; nothing of it was taken).
bool read_work_file() {
  const int unit = commal.unit_work_files;
  int status = framework::caller_handles_missing;
  framework::Openan(unit, status, static_cast<int>(work_file.size()), work_file, framework::open_old,
                    framework::form_unformatted, framework::access_sequential, 0, 0);
  ReadResult result{status, "arb1"};
  if (status == 0) {
    result = Kavol(unit);
    framework::Closan(unit, status);
  }
  if (result.status == 0) return true;
  platform::headless_note(damaged_file_text(result.status, result.reason));
  framework::Pomoc(message_damaged_work_file);
  return false;
}

int finish(int code) {
  commal.field_return_code = code;
  return code;
}

// The input as it was last saved (when the pass began, or at its last
// temporary save): the work file Kavos would write and the bind table.
// Leaving the input compares against it.
struct InputState {
  std::string work_file;
  std::string bind_table;
  bool operator==(const InputState&) const = default;
};

// The input as Kavos would write it now, as bytes (written through the
// work-file unit into a scratch file beside the work file and read back),
// compared as the steps leave the input: the factors, formats and unit
// texts that the general data derive from the unit words, and the lists X
// and Y of one common division as copies of the fields, are renewed by
// their steps on the way out only; a value typed just before is then no
// difference of its own, and a step passed without a change leaves none.
// Empty when the input cannot be written. The temporary profile file stays
// open for the input going on.
std::string input_bytes() {
  constexpr std::string_view scratch = "arb1.vgl";
  const int unit = commal.unit_work_files;
  std::string bytes;
  if (platform::records().open(unit, scratch, platform::Status::Unknown, platform::Form::Unformatted,
                               platform::Access::Sequential) == platform::ios::ok) {
    const auto input = std::make_unique<Strein>(screen_settings().user_input());
    derive_units(*input);
    Feldxy(*input);
    const bool written = write_input(unit, *input) == 0;
    int status = 0;
    framework::Closan(unit, status);
    if (written) {
      platform::FileBytes file = platform::read_file_bytes(scratch);
      if (file.status == platform::ReadStatus::ok) bytes = std::move(file.bytes);
    }
  }
  platform::delete_matching(scratch);
  reopen_temporary_profiles();
  return bytes;
}

InputState current_input() { return {input_bytes(), positions::bind_table_bytes()}; }

InputState& input_last_saved() {
  static InputState state;
  return state;
}

// Set by a temporary save of this pass (its files are in the position).
bool& saved_temporarily() {
  static bool saved = false;
  return saved;
}

enum class Leaving { stay, save, discard, unchanged };

// Leaving the input (Esc, "Datei - Beenden", the close box): when the
// input changed since it was last saved, the question whether to save.
// "Ja" saves as the end of the input does, "Nein" leaves without saving
// (a temporary save of this pass is dropped as well), "Abbrechen", the
// default, goes back to the input. Unchanged input leaves without a
// question (a temporary save stays as it is).
Leaving leave_input() {
  if (current_input() == input_last_saved()) return Leaving::unchanged;
  que_mqw.input_changed = 1;
  const std::string name(platform::trim_right_blanks(platform::oem_to_utf8(compos.position_name.str())));
  const platform::MessageAnswer answer = platform::message_box(
      "Die Eingabe der Position " + name + " wurde geändert. Änderungen speichern?", "Eingabe beenden",
      platform::MessageButtons::yes_no_cancel, platform::MessageIcon::question, platform::MessageAnswer::cancel);
  if (answer == platform::MessageAnswer::yes) return Leaving::save;
  if (answer == platform::MessageAnswer::no) return Leaving::discard;
  return Leaving::stay;
}

// The step menu until the user picks an item or leaves: Esc asks the
// question of leave_input; "Abbrechen" shows the menu again, "Ja" sets
// save (the end of the input follows); leaving gives back how.
struct MenuResult {
  int code = 0;
  Leaving leaving = Leaving::stay;  // stay: an item was picked
};
MenuResult menu_or_leave(int& choice) {
  for (;;) {
    const int code = step_menu(choice);
    if (code != rc::leave_mask) return {code, Leaving::stay};
    const Leaving leaving = leave_input();
    if (leaving != Leaving::stay) return {rc::accepted, leaving};
  }
}

// Leaving without saving. "Nein" drops a temporary save of this pass (the
// position's files and record as before it); unchanged input keeps it.
// The manager then asks nothing more.
int leave_without_saving(Leaving leaving) {
  if (leaving == Leaving::discard && saved_temporarily()) positions::restore_kept_position();
  positions::forget_kept_position();
  saved_temporarily() = false;
  que_mqw.input_changed = 0;
  return finish(rc::leave_mask);
}

// Output of a position without a print list: the input listing of the
// work file into "dat" + position number + ".003", its sketches as drawing
// files of the position. False (after the message) when the work file is
// damaged: no print list is written then.
bool write_input_listing() {
  mpull.mask_name = Text<10>("stahtr");
  Kavoini();
  if (!read_work_file()) return false;
  int unused = 0;
  framework::Zeilzn(12, 1, unused, 1, " ");
  int unit = 0;
  framework::Zeilzn(5, -1, unit, 1, " ");
  comdru.record_unit = unit;
  commal.batch_file_counter = 0;  // the sketches numbered afresh
  Text<14> name;
  framework::Posnsr(compos.position_number, 3, name);
  int status = 0;
  framework::Openan(unit, status, 11, name.view().substr(0, 11), framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, comfilgr.group[1]);
  // The version of the program, for the page head of the report.
  framework::Zeilzn(21, 0, unused, 5, commal.version.view());
  const SupportValues values_1{}, values_2{};
  status = 0;
  Kavoi(status, 1, values_1, values_2);
  framework::Zeilzn(2, 0, unused, 1, " ");
  int close_status = 0;
  framework::Closen(unit, close_status, 0);
  return true;
}

}  // namespace

const InputStep& input_step(int item) { return steps[static_cast<std::size_t>(std::clamp(item, 1, 9) - 1)]; }

// Kavoe:
//  1. help of the input masks; the bind table from its work file;
//  2. defaults, and for a chosen position its work file and the step menu;
//  3. the steps from the chosen one, forward and back; after the last one
//     a chosen position sees the step menu again;
//  4. the end: the work file, the bind table, the load-transfer data set.
int Kavoe(int& /*status*/) {
  mpull.mask_name = Text<10>("stahtr");
  int choice = 1;
  positions::Lwinit(0, 1, 50, 3);
  que_mqw.input_step = 0;
  que_mqw.input_changed = 0;
  positions::forget_kept_position();
  saved_temporarily() = false;
  const int state = commal.manager_state;
  Kavoini();
  if (state == 3) {
    if (!read_work_file()) return finish(rc::leave_mask);
    input_last_saved() = current_input();
    if (step_menu(choice) == rc::leave_mask) return finish(rc::leave_mask);
  } else {
    input_last_saved() = current_input();
  }
  int code = rc::next_page;
  bool save_now = false;
  for (;;) {
    int item = choice;
    if (word(strein, istr::extra_lists) == 0 && item > 4) ++item;
    if (item < 1 || item > 9) item = 1;
    while (item <= 8 && !save_now) {
      const int entered = code;
      if (item == 5 && word(strein, istr::extra_lists) != 1) {
        // No extra segment lists: passed in the direction it was entered.
      } else {
        code = run_step(item, entered);
      }
      if (code == rc::leave_mask) {
        const Leaving leaving = leave_input();
        if (leaving == Leaving::stay) {
          code = entered;  // the same step again
          continue;
        }
        if (leaving != Leaving::save) return leave_without_saving(leaving);
        save_now = true;
        break;
      }
      item = goes_back(code) ? std::max(item - 1, 1) : item + 1;
    }
    if (!save_now && state == 3 && choice != word(strein, istr::extra_lists) + 8) {
      choice = word(strein, istr::extra_lists) + 8;
      int event_state = 1;
      framework::Lmgpma(1, 1, event_state);
      const MenuResult menu = menu_or_leave(choice);
      code = menu.code;
      if (menu.leaving == Leaving::save) save_now = true;
      else if (menu.leaving != Leaving::stay) return leave_without_saving(menu.leaving);
      else if (choice != word(strein, istr::extra_lists) + 8) continue;
    }
    // End of input.
    save_now = false;
    if (!write_work_file()) {
      // The input stays in memory; the step menu again.
      const MenuResult menu = menu_or_leave(choice);
      if (menu.leaving == Leaving::save) save_now = true;
      else if (menu.leaving != Leaving::stay) return leave_without_saving(menu.leaving);
      continue;
    }
    int event_state = 1;
    framework::Lmgpma(1, 1, event_state);
    // Rows beyond the loads hold no binding that a later load could inherit.
    clear_cells_beyond_loads();
    positions::Lwsichern(0);
    Reakexport(0, 0);
    // The position is saved whole now (the caller's save follows): a kept
    // state from a temporary save has served its turn.
    positions::forget_kept_position();
    saved_temporarily() = false;
    que_mqw.input_changed = 0;
    return finish(code == rc::leave_mask ? rc::accepted : code);
  }
}

void Ippa() {
  que_mqw.temporary_save = 1;
  // While the general data are shown, the unit buttons may have changed
  // since the factors and formats were derived: the work file must not
  // hold a unit word with the factors of another unit.
  if (general_data_shown()) derive_units();
  // The position as it was before the first temporary save of this pass,
  // so that leaving without saving can drop the temporary save again.
  if (write_work_file() && positions::keep_position_before_temporary_save()) {
    const int saved = positions::Pabspr(0);
    if (saved == positions::save_done) {
      saved_temporarily() = true;
      input_last_saved() = current_input();
    } else if (saved == positions::save_file_failed && !saved_temporarily()) {
      // Half a save is none: the position as it was.
      positions::restore_kept_position();
    }
  }
  que_mqw.temporary_save = 0;
}

void Kavo1main() {
  framework::install_window_start();
  framework::input_program().ippa = Ippa;
  framework::input_program().write_bind_table = [](int mode) {
    clear_cells_beyond_loads();
    positions::Lbpos(mode);
  };

  // The position name of the command line: a longer one only when the rest
  // is blank, never cut to the name of another position.
  const std::vector<std::string>& arguments = platform::program_arguments();
  const bool single = arguments.size() == 2;
  Text<16> name;
  if (single && !positions::name_from_argument(platform::trim_right_blanks(arguments[1]), name)) {
    positions::not_found_message(arguments[1]);
    framework::Endmsk();
    platform::exit_program(0);
  }

  commal.manager_state = 0;
  framework::start_program(input_program_identity());
  commal.field_return_code = 0;
  comnam.registration[0] = 9;
  comnam.entry_texts[0] = Text<50>(" Profilbibliothek          9 ");
  COMZUS.count = 2;
  COMZUS.codes[0] = 16;
  COMZUS.codes[1] = 17;

  for (;;) {
    if (single) {
      commal.manager_state = 3;
      positions::Modifi(name);
    } else {
      positions::Mask();
    }
    int status = 0;
    switch (commal.manager_state) {
      case 1:
        if (Kavoe(status) != rc::leave_mask) positions::Pabspr(0);
        break;
      case 3:
        if (Kavoe(status) == rc::leave_mask) break;
        positions::Pabspr(0);
        if (single) {
          framework::Endmsk();
          framework::Chaend(" ");
        }
        break;
      case 5:
        commal.field_return_code = 0;
        if (write_input_listing()) {
          framework::Endmsk();
          framework::Chaend("DUVO.EXE");
        }
        // A damaged work file: the message is out, no print list, no
        // text output.
        if (single) {
          framework::Endmsk();
          framework::Chaend(" ");
        }
        break;
      case 9:
        // The profile-library editor lies outside the suite; without it the
        // manager goes on.
        commal.field_return_code = 0;
        if (services::Check_Next_Program(profile_editor) != services::start_done) break;
        framework::Endmsk();
        framework::Chaend(profile_editor);
      default: commal.field_return_code = 0; break;
    }
  }
}

}  // namespace beam

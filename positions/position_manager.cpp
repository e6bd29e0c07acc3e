// The position manager's menu, the hand-back of a position, the output
// dialog and the end of the program. The new, open and copy dialogs are in
// position_dialogs.cpp, the batch list in batch_dialog.cpp.
#include "positions/position_manager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "framework/core/program_start.h"
#include "framework/core/start_hooks.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "positions/batch_dialog.h"
#include "positions/control_files.h"
#include "positions/manager_steps.h"
#include "positions/position_dialogs.h"
#include "positions/selection_dialog.h"
#include "positions/start_files.h"
#include "positions/temporary_save.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"

namespace positions {
namespace {

namespace rc = framework::iret_code;

// The chaining command of the exit tail (30 characters count).
std::string& chaining_command() {
  // Static, because the command is set in one place and used in another: leave_program, the batch
  // branch of Mask and output_dialog set it, exit_tail chains with it.
  static std::string command = "ENDE ";
  return command;
}

// A name length of 0 makes full_file_name give the bare project directory; the file name is then
// appended here.
bool project_write_protected(std::string_view file) {
  return services::Is_Projekt_Schreibgeschuzt(framework::full_file_name(2, 0, "") + std::string(file) + '\0') != 0;
}

// The drive letter and the name of the current project on the menu; the
// name stays as last read when "$.NAM" cannot be read.
void draw_project_line() {
  static Text<39> name;
  Text<2> drive;
  Text<39> read_name;
  int number = 0;
  const std::string directory = framework::full_file_name(2, 0, "");
  // Rdnamf answers nonzero when it has read a name.
  if (framework::Rdnamf(directory + '\0', drive, read_name, number) != 0) name = read_name;
  // Without a drive letter from the name file, the first character of the directory path stands
  // in: "C" for a path beginning "C:".
  if (drive.view().substr(0, 1) == " " && !directory.empty()) drive = Text<2>(directory.substr(0, 1));
  const int row = framework::mskpar(1);
  const int column = framework::mskpar(2);
  framework::Fnw(column + 10, row, 1, drive.view().substr(0, 1));
  framework::Fnw(column + 31, row, 37, name.view().substr(0, 37));
}

// The items of the menu list: the registered entries after the four picks
// of the manager, numbered from 5.
void build_menu_list() {
  framework::Lmclbf();
  framework::rdpull(1);
  // Kept because the row is moved up further down, once the final count is known; that shift must
  // start from the row rdpull left.
  const int remembered_row = mpull.list_row;
  int count = mpull.item_count;
  for (int k = 0; k < 5; ++k) {
    const int n = comnam.registration[static_cast<std::size_t>(k)];
    // A registration holds a state word, and its item number is 4 less: state 9 is item 5. The
    // highest one sets the length of the list, capped at 24 items, and 0 marks a free
    // registration.
    if (n != 0) count = std::max(count, std::min(n - 4, 24));
  }
  mpull.item_count = count;
  if (count > 9) mpull.kind = -11;
  for (int i = 5; i <= count; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    mpull.item_values[at] = static_cast<float>(i);
    mpull.item_codes[at] = i > 9 ? 2702 : 2801;
  }
  for (int k = 0; k < 5; ++k) {
    const int n = comnam.registration[static_cast<std::size_t>(k)];
    // Skips free registrations and those that the cap of 24 leaves without an item. Item n - 4
    // sits at index n - 5, so state 9 fills index 4.
    if (n < 5 || n - 4 > count) continue;
    const auto at = static_cast<std::size_t>(n - 5);
    std::string text = comnam.entry_texts[static_cast<std::size_t>(k)].str();
    std::int32_t number = 0;
    // Characters 27 and 28 of the entry text carry the state word. They are rewritten as the
    // number the user has to type: " 9" becomes " 5".
    platform::read_internal(text.substr(26, 2), "(i2)", {number});
    std::string digits;
    platform::write_internal(digits, "(i2)", {static_cast<std::int32_t>(number - 4)});
    text.replace(26, 2, digits.substr(0, 2));
    mpull.item_texts[at] = Text<50>(text);
  }
  // A longer list starts higher up, by half of what exceeds six items: 12 items move it up 3 rows,
  // and up to 7 items it stays where it was.
  mpull.list_row = remembered_row - std::max((count - 6) / 2, 0);
  for (int i = 1; i <= count; ++i) {
    mpull.item_columns[static_cast<std::size_t>(i - 1)] = mpull.list_column;
    mpull.item_rows[static_cast<std::size_t>(i - 1)] = mpull.list_row + i - 1;
  }
  const std::string_view code = commal.program_codes[0].view();
  // These two programs have their own wording for item 3. The text is padded to 50 characters
  // first, so that the item number can be put at the same place as in the other entries.
  if (count >= 3 && (code == "K.352" || code == "K.353")) {
    std::string text = code == "K.352" ? " Querschnittsreihen" : " Mattenreihen      ";
    text.resize(50, ' ');
    text.replace(26, 2, " 3");
    mpull.item_texts[2] = Text<50>(text);
  }
}

// Writes "STAPCOM" (the current command file with the position's file
// name, the program file and the menu's footer) and "LPOSN" of the
// position for the next program; the status of writing "LPOSN".
int write_command_files() {
  int status = 0;
  framework::Openan(commal.unit_framework, status, 7, "STAPCOM", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, 1);
  CommandFile file = current_command_file();
  file.real_32 = 0.0f;
  file.flag_30 = 0;
  file.position_file_name = compos.data_file_name;
  file.program_file = commal.program_table[0];
  // The writer blanks lines 38 and 39 in what it is given: copies, so that
  // the menu's footer stays.
  file.text_38 = comnam.footer_lines[0];
  file.text_39 = comnam.footer_lines[1];
  Sstapcom(file, commal.unit_framework);
  // Overwrites the status of the "STAPCOM" open, so what the caller gets concerns "LPOSN" only.
  Slposn(commal.unit_framework, status, compos.position_number, compos.position_name, compos.position_text_1,
         compos.position_text_2, compos.program_code);
  return status;
}

// Writes "STAPCOM" and "LPOSN" for the next program and, unless the
// program writes the listing itself, ends it with the chaining command.
void exit_tail() {
  write_command_files();
  // State 5 is the output of a position without a print list: the program goes on running and
  // writes the listing itself, so control returns to the caller. Only leaving the mask chains in
  // that state too.
  if (commal.manager_state == 5 && commal.field_return_code != rc::leave_mask) return;
  framework::end_and_chain(chaining_command());
}

[[noreturn]] void leave_program() {
  chaining_command() = "ENDE ";
  // With a write-protected "plann1" the program ends at once, without writing the command files.
  if (project_write_protected("plann1")) {
    framework::end_and_chain(chaining_command());
  }
  commal.manager_state = 1;
  exit_tail();
  // The state word is 1 here: the exit tail always chains.
  framework::end_and_chain(chaining_command());
}

// The menu: returns the state word of the pick; Esc ends the program.
int run_menu() {
  for (;;) {
    framework::Eas();
    commal.manager_state = 1;
    commal.field_state = 2;
    read_manager_mask(manager_mask(19));
    draw_project_line();
    framework::Lmtief(25, 27, 43, " ");
    for (int k = 0; k < 3; ++k)
      framework::Fnw(3, 21 + k, 76, comnam.footer_lines[static_cast<std::size_t>(k)].view().substr(0, 76));
    for (;;) {
      // The list is rebuilt before every input, also after a pick that was not accepted.
      build_menu_list();
      framework::project_changed() = false;
      Tempsflag(0);
      int iret = 0;
      float value = 1.0f;
      framework::Numein(mpull.list_column, mpull.list_row, 2, "I2", 1.0f, 1.0f, iret, 2, value, 1.0f, 99.0f);
      // The project was switched while the input was waiting. The new project's data is read and
      // the mask drawn again, and iret is set to a paging code so that the value in the field is
      // not taken as a pick.
      if (framework::project_changed()) {
        framework::project_changed() = false;
        framework::Plnflu();
        Text<2> drive;
        Text<39> name;
        int number = 0;
        framework::Rdrechn(drive, name, number);
        read_manager_mask(manager_mask(19));
        draw_project_line();
        iret = rc::next_field;
      }
      Tempsflag(1);
      if (iret == rc::next_page || iret == rc::previous_field || iret == rc::next_field || iret == rc::previous_page)
        continue;
      if (iret == rc::leave_mask) leave_program();
      const int pick = static_cast<int>(std::lround(value));
      // In a write-protected project a pick has no effect and the menu asks again. Esc is handled
      // above, so the program can still be left.
      if (project_write_protected("plann")) continue;
      switch (pick) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 4;
        case 4: return 7;
        // The reverse of the numbering in build_menu_list: pick 5 gives state 9, the first one
        // open to registered entries.
        default: return pick + 4;
      }
    }
  }
}

bool registered(int state) {
  // 0 marks a free registration and must not match.
  if (state == 0) return false;
  for (int k = 0; k < 5; ++k)
    if (comnam.registration[static_cast<std::size_t>(k)] == state) return true;
  return false;
}

enum class OutputEnd { menu, listing };

// The output dialog: a position with a print list goes to the text output
// (the program ends), one without comes back as state 5 with its files.
OutputEnd output_dialog() {
  // A name typed, proposed or picked from the list is looked up with Possr, and its slot is the
  // position number. Plrr then reads the record: flags, numbers, reals and the third text go
  // straight into compos, while name, texts and code wait in locals until the user accepts. A
  // rejected step goes back to the name field.
  framework::Eas();
  read_manager_mask(70);
  // The matching Plnzu(2) is called in here on the ways out; for the new and open dialogs Mask
  // calls it.
  framework::Plnauf(2);
  read_manager_mask(manager_mask(5));
  const int row = framework::mskpar(1);
  const int column = framework::mskpar(2) + framework::mskpar(4);
  framework::Lmknop(column + 17, row, 3, " * ", 0, 0);
  int iret = rc::previous_field;
  commal.field_state = 2;
  const Text<5> own_code = commal.program_code;
  Text<16> name;
  int number = 0;
  // The current position is proposed only if it belongs to this program, and the look-up below
  // clears the proposal if the plan list no longer has it.
  if (compos.program_code == own_code) {
    name = compos.position_name;
    number = compos.position_number;
  }
  const ProgramTable codes = program_code_table();
  int count = 0, result = 0, slot = 0, index = 0;
  Text<5> code;
  if (!blank_name(name)) {
    Possr(commal.unit_manager_a, commal.number_of_plans, 4, count, result, slot, code, name, index, codes);
    if (result != 0 || slot < 1) {
      name = Text<16>();
      number = 0;
    }
  }
  Text<50> text_1, text_2;
  for (;;) {
    std::string typed;
    framework::Alfein(column, row, 16, name.view(), Text<16>().view(), iret, 2, typed);
    if (iret == rc::previous_field) continue;
    if (iret == rc::leave_mask || iret == rc::previous_page) {
      framework::Plnzu(2);
      return OutputEnd::menu;
    }
    // The two forward codes keep the proposed name; other codes bring a newly typed one.
    if (iret != rc::next_page && iret != rc::next_field) {
      name = Text<16>(typed);
      framework::Lmfill(row, 37, 1, 35, 2);
    }
    if (framework::Lmtein(column + 17, row, 3, " * ", 1, 0, 1).hit == 1) {
      framework::Lmfill(row, 37, 1, 35, 2);
      // The button acts as if "*" had been typed, so the wildcard branch below opens the selection
      // list.
      name = Text<16>("*");
      int one = 1;
      framework::Lmgpma(1, 1, one);
      // The call that shows the "*" in the field returns a code of its own, which must not replace
      // the one from the user's input.
      const int kept_iret = iret;
      int shown = 0;
      std::string unused;
      framework::Alfein(column, row, 16, name.view(), Text<16>().view(), shown, 1, unused);
      iret = kept_iret;
    }
    if (blank_name(name)) continue;
    if (wildcard_name(name)) {
      int rebuild = 0, picked = 0;
      const int code_of_list = Posswahl(count, name, picked, rebuild, 1, own_code);
      if (code_of_list == rc::leave_mask) {
        framework::Plnzu(2);
        return OutputEnd::menu;
      }
      if (code_of_list == 1 || code_of_list == 2 || code_of_list == 4 || code_of_list == 5) continue;
    }
    Possr(commal.unit_manager_a, commal.number_of_plans, 4, count, result, slot, code, name, index, codes);
    if (result != 0 || slot < 1) {
      show_manager_message(manager_mask(-100));
      continue;
    }
    number = slot;
    framework::Plnauf(1);
    Text<16> record_name;
    Text<5> record_code;
    Plrr(number, commal.unit_manager_a, compos.program_flags, compos.numbers, compos.reals, text_1, text_2,
         compos.position_text_3, record_name, record_code);
    framework::Plnzu(1);
    // Such a position is only saved temporarily and cannot be output; after the message another
    // name is asked for.
    if (compos.numbers[14] == 1) {
      services::Message_Temporary_Speichern(static_cast<services::FrameWindow>(que_mqw.frame_window));
      continue;
    }
    // Flag '1' at index 2 means there is a print list: state 7 leads to the text output, state 5
    // to a listing by the program itself.
    commal.manager_state = compos.program_flags[2] != '1' ? 5 : 7;
    int event_state = 0;
    framework::Lmgpma(2, 1, event_state);
    bool accepted = event_state == 1;
    int first = 2;
    while (!accepted) {
      // Going back breaks out unaccepted and returns to the name field, next_field asks again, Esc
      // leaves for the menu, and other codes accept.
      framework::Endc(first, iret);
      if (iret == rc::next_field) continue;
      if (iret == rc::leave_mask) {
        framework::Plnzu(2);
        return OutputEnd::menu;
      }
      if (iret == rc::previous_field || iret == rc::previous_page) break;
      accepted = true;
    }
    if (!accepted) continue;

    // Accept: the position, its files and the command file for the output.
    framework::Easlin();
    compos.position_name = record_name;
    compos.position_number = number;
    compos.position_text_1 = text_1;
    compos.position_text_2 = text_2;
    compos.program_code = record_code;
    set_data_file_names();
    int status = 0;
    framework::Pronsl(commal.unit_framework, status, compos.program_code, commal.program_title);
    if (Posuz(compos.position_text_3.view(), 34) != 0) compos.position_text_3 = Text<34>();
    if (Posuz(compos.position_text_2.view(), 37) != 0) compos.position_text_2 = Text<50>();
    // Only state 5 works on the position's files, so only it takes the position, and it must do so
    // before they are copied. If that fails, the state word goes back to 1 and the name is asked
    // for again.
    if (commal.manager_state == 5 && !take_position(number)) {
      commal.manager_state = 1;
      continue;
    }
    write_start_interface(compos.program_code, true);
    framework::Plnzu(2);
    if (commal.manager_state == 5 && !copy_position_to_work_files()) {
      release_opened_position();
      commal.manager_state = 1;
      continue;
    }
    comdru.print_settings[3] = 1;
    for (int k = 16; k <= 19; ++k) comdru.print_settings[static_cast<std::size_t>(k)] = 1;
    comdru.command_values[0] = 0;
    commal.batch_counter_1 = 1;
    commal.batch_counter_2 = 1;
    status = write_command_files();
    if (status != 0) {
      release_opened_position();
      commal.manager_state = 1;
      return OutputEnd::menu;
    }
    // Set last, so that a dialog given up earlier leaves the command as it was.
    chaining_command() = "DUVO";
    return OutputEnd::listing;
  }
}

void finish_call() {
  que_mqw.input_changed = 0;
  const int state = commal.manager_state;
  framework::Menugr(state == 1 || state == 2 || state == 3 ? 1 : 0);
}

}  // namespace

// First settles the position the program worked on, then shows the menu until a pick yields
// something for the program to do. Returning through finish_call hands control back with the state
// word in commal.manager_state; Esc in the menu ends the program instead.
void Mask() {
  framework::Menugr(0);
  const int code = commal.field_return_code;
  // Leaving the mask hands the position back, PgUp keeps it open because the dialog below resumes
  // with it, and any other code releases it.
  if (code == rc::leave_mask) hand_back_position();
  else if (code != rc::previous_page) release_opened_position();
  framework::Eas();

  if (code == rc::previous_page && (commal.manager_state == 1 || commal.manager_state == 3)) {
    const DialogEnd end = commal.manager_state == 1 ? new_position_dialog(true) : open_position_dialog(true);
    if (end == DialogEnd::done) return finish_call();
    framework::Plnzu(2);
  }

  for (;;) {
    const int state = run_menu();
    commal.manager_state = state;
    // Asked before the switch, so a registered state goes to the program even if the manager has a
    // case for it.
    if (registered(state)) return finish_call();
    switch (state) {
      case 1:
        if (new_position_dialog(false) == DialogEnd::done) return finish_call();
        framework::Plnzu(2);
        break;
      case 3:
        if (open_position_dialog(false) == DialogEnd::done) return finish_call();
        framework::Plnzu(2);
        break;
      case 4: {
        for (int k = 16; k <= 18; ++k) comdru.print_settings[static_cast<std::size_t>(k)] = 1;
        int status = 0;
        Stapeiqw(status);
        // Both must be 0 for the batch run to start; otherwise the menu comes up again.
        if (commal.field_return_code == 0 && status == 0) {
          chaining_command() = commal.command_program_file.str();
          exit_tail();
        }
        break;
      }
      case 7:
        if (output_dialog() == OutputEnd::listing) {
          // For state 7 this ends the program with "DUVO". For state 5 it normally returns, and
          // finish_call passes the prepared position on.
          exit_tail();
          return finish_call();
        }
        break;
      default:
        // A number typed beyond the registered entries also reaches the program: pick 30 arrives
        // as state 34.
        if (state >= 9) return finish_call();
        break;
    }
  }
}

}  // namespace positions

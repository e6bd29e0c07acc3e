#include "positions/position_dialogs.h"

#include <cmath>
#include <cstdlib>

#include "framework/core/mask_header.h"
#include "framework/core/plan_list.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/mpull.h"
#include "positions/description_editor.h"
#include "positions/manager_steps.h"
#include "positions/selection_dialog.h"

namespace positions {
namespace {

namespace rc = framework::iret_code;

// The values the dialogs keep between calls of the manager.
struct Work {
  Text<16> name;
  int number = 0;
  Text<50> text_1, text_2;
  Text<5> program_code;
  framework::Description description;
  Text<16> field_text;
  int test_flag = 1;  // 1 while the typed name is not yet tested
  Text<16> target_name;
  int target_number = 0;
  Text<50> target_text_1, target_text_2;
  Text<16> target_field;
  int step_word = 0;
};

Work& work() {
  static Work w;
  return w;
}

struct NameField {
  int row = 0;
  int column = 0;
};

// Row and column of the 16-character name field from mask 5.
NameField read_name_line() {
  read_manager_mask(manager_mask(5));
  return {framework::mskpar(1), framework::mskpar(2) + framework::mskpar(4)};
}

bool is_series_program(const Text<5>& code) { return code.view() == "K.352" || code.view() == "K.353"; }

int search(int mode, const Text<16>& name, int& slot, Text<5>& code) {
  int count = 0, result = 0, index = 0;
  Possr(commal.unit_manager_a, commal.number_of_plans, mode, count, result, slot, code, name, index,
        program_code_table());
  if (result == 0 && (mode == 3 || mode == 4 || mode == 5)) commal.program_slot = index;
  return result;
}

// The sub-choice of programs that ask one (comnam word 11 = 2): list 1 of
// mask 12. Without it the step keeps the return code it was given.
void sub_choice_field(const NameField& f, int& iret, bool& taken) {
  taken = false;
  if (comnam.registration[10] != 2) return;
  framework::rdpull(1);
  float value = static_cast<float>(commal.sub_choice);
  framework::Numein(f.column, mpull.list_row, 2, "I1", value, 2.0f, iret, commal.field_state, value, 1.0f, 2.0f);
  if (iret != rc::next_page && iret != rc::previous_field && iret != rc::leave_mask && iret != rc::next_field &&
      iret != rc::previous_page) {
    commal.sub_choice = static_cast<int>(std::lround(value));
    taken = true;
  }
}

bool is_move(int iret) {
  return iret == rc::next_page || iret == rc::previous_field || iret == rc::leave_mask || iret == rc::next_field ||
         iret == rc::previous_page;
}

// The description step of a prepared position: edited, or for the series
// programs blank with the name in the status row. 3 back to the menu, 5
// back to the dialog's name screen, anything else goes on.
int description_step(const Text<5>& program_code) {
  auto& w = work();
  if (is_series_program(program_code)) {
    for (auto& line : w.description) line = Text<66>();
    framework::Lmtief(25, 27, 43, " " + compos.position_name.str());
    return 0;
  }
  return Dat0edit(commal.unit_work_files, w.description);
}

void clear_position_values() {
  compos.program_flags.fill('0');
  compos.numbers.fill(0);
  compos.reals.fill(0.0f);
}

// Draws the " * " button beside the name field, or with the field-state 2
// tests whether it was hit: the field then holds "*" for the selection
// list.
void star_button(const NameField& f, Text<16>& text, int& iret) {
  if (commal.field_state == 1) {
    framework::Lmknop(f.column + 17, f.row, 3, " * ", 0, 0);
    return;
  }
  if (framework::Lmtein(f.column + 17, f.row, 3, " * ", 1, 0, 1).hit != 1) return;
  framework::Lmfill(f.row, 37, 1, 35, 2);
  text = Text<16>("*");
  int one = 1;
  framework::Lmgpma(1, 1, one);
  const int kept_iret = iret, kept_state = commal.field_state;
  int shown = 0;
  std::string unused;
  framework::Alfein(f.column, f.row, 16, text.view(), Text<16>().view(), shown, 1, unused);
  iret = kept_iret;
  commal.field_state = kept_state;
}

}  // namespace

namespace {
DialogEnd run_new_position_dialog(bool description_only, const Text<16>* name);
}

DialogEnd new_position_dialog(bool description_only) { return run_new_position_dialog(description_only, nullptr); }

DialogEnd new_position_dialog_named(const Text<16>& name) { return run_new_position_dialog(false, &name); }

namespace {
DialogEnd run_new_position_dialog(bool description_only, const Text<16>* name) {
  auto& w = work();
  if (description_only) {
    w.name = compos.position_name;
    w.number = compos.position_number;
    w.text_1 = compos.position_text_1;
    w.text_2 = compos.position_text_2;
  } else {
    for (auto& line : w.description) line = Text<66>();
    w.number = 0;
    w.name = name != nullptr ? *name : Text<16>();
  }
  enum Step { screen, n1, n2, n3, n4, n5, n6, accept, description };
  Step step = description_only ? description : screen;
  NameField f;
  int iret = 0;
  for (;;) {
    switch (step) {
      case screen:
        framework::Eas();
        read_manager_mask(manager_mask(13));
        framework::Plnauf(2);
        f = read_name_line();
        if (comnam.registration[10] == 2) read_manager_mask(12);
        commal.field_state = 1;
        w.field_text = w.name;
        w.test_flag = 1;
        w.program_code = commal.program_codes[0];
        w.text_1 = compos.position_text_1;
        w.text_2 = compos.position_text_2;
        commal.program_slot = 1;
        step = n1;
        break;
      case n1: {
        std::string typed;
        framework::Alfein(f.column, f.row, 16, w.field_text.view(), Text<16>().view(), iret, commal.field_state, typed);
        if (iret == rc::next_page || iret == rc::next_field) step = n2;
        else if (iret == rc::previous_field) step = n1;
        else if (iret == rc::leave_mask || iret == rc::previous_page) return DialogEnd::menu;
        else {
          w.field_text = Text<16>(typed);
          framework::Lmfill(f.row, 35, 1, 35, 2);
          step = n2;
        }
        break;
      }
      case n2:
        step = n3;
        if (commal.field_state != 2) break;
        if (wildcard_name(w.field_text) || blank_name(w.field_text)) {
          step = n1;
          break;
        }
        w.name = w.field_text;
        {
          Text<5> code;
          w.test_flag = search(1, w.name, w.number, code);
        }
        if (w.test_flag != 0) {
          show_manager_message(manager_mask(-101));
          step = n1;
        }
        break;
      case n3: {
        bool taken = false;
        sub_choice_field(f, iret, taken);
        if (taken) step = n4;
        else if (iret == rc::next_page) step = n6;
        else if (iret == rc::previous_field || iret == rc::previous_page) step = n1;
        else if (iret == rc::leave_mask) return DialogEnd::menu;
        else step = n4;
        break;
      }
      case n4:
        if (iret == rc::next_page) step = n6;
        else if (iret == rc::previous_field) step = n2;
        else if (iret == rc::leave_mask) return DialogEnd::menu;
        else if (iret == rc::previous_page) step = n1;
        else {
          if (!is_move(iret)) w.text_1 = Text<50>();
          step = n5;
        }
        break;
      case n5:
        if (iret == rc::next_page) step = n6;
        else if (iret == rc::previous_field) step = n4;
        else if (iret == rc::leave_mask) return DialogEnd::menu;
        else if (iret == rc::previous_page) step = n1;
        else {
          if (!is_move(iret)) w.text_2 = Text<50>();
          step = n6;
        }
        break;
      case n6:
        framework::Endc(commal.field_state, iret);
        if (iret == rc::previous_field) step = n5;
        else if (iret == rc::leave_mask) return DialogEnd::menu;
        else if (iret == rc::next_field) step = n6;
        else if (iret == rc::previous_page) step = n1;
        else step = accept;
        break;
      case accept:
        clear_position_values();
        if (blank_name(w.name) || w.test_flag != 0 || w.number == 0) {
          step = n1;
          break;
        }
        framework::Plnzu(2);
        compos.position_number = w.number;
        compos.position_name = w.name;
        compos.position_text_1 = w.text_1;
        compos.position_text_2 = w.text_2;
        compos.program_code = w.program_code;
        compos.program_flags[0] = COMZUS.no_code_1_file == 1 ? '0' : '1';
        set_data_file_names();
        write_start_interface(w.program_code, false);
        step = description;
        break;
      case description: {
        const int code = description_step(w.program_code);
        if (code == rc::leave_mask) return DialogEnd::menu;
        if (code == rc::previous_page) {
          step = screen;
          break;
        }
        write_description_work_file(w.description);
        remove_bind_work_files();
        commal.manager_state = 1;
        return DialogEnd::done;
      }
    }
  }
}
}  // namespace

namespace {

// The open dialog as a state machine: each state is one screen field or one
// step of the dialog, carried out by the member function of its name, which
// returns the state that follows. The return codes of the fields lead on: to
// the next field, back one, to the end button (next page), back to the name
// field (previous page) or out to the menu (leave).
class OpenDialog {
 public:
  enum class State {
    new_screen,        // the dialog drawn anew, its values taken from the position
    first_field,       // back to the name field, or on to the sub-choice
    name_field,        // the name of the position to open
    name_test,         // the " * " button, the selection list, the name looked up
    sub_choice,        // the sub-choice of programs that ask one
    text_1,            // position text 1 (kept only for a copy)
    text_2,            // position text 2 (kept only for a copy)
    copy_switch,       // open (0) or copy (1)
    copy_target_mask,  // the copy-target part of the screen
    target_name,       // the name of the copy
    target_text_1,     // text 1 of the copy
    target_text_2,     // text 2 of the copy
    end_button,        // the end button of the dialog
    accept,            // the position opened or copied into the work files
    description,       // the description step
    menu,              // ends: back to the manager's menu
    done,              // ends: the position prepared, state word 3
  };

  explicit OpenDialog(Work& work) : w(work) {}

  DialogEnd run(State state) {
    for (;;) {
      switch (state) {
        case State::new_screen: state = new_screen(); break;
        case State::first_field: state = first_field(); break;
        case State::name_field: state = name_field(); break;
        case State::name_test: state = name_test(); break;
        case State::sub_choice: state = sub_choice(); break;
        case State::text_1: state = text_1(); break;
        case State::text_2: state = text_2(); break;
        case State::copy_switch: state = copy_switch(); break;
        case State::copy_target_mask: state = copy_target_mask(); break;
        case State::target_name: state = target_name(); break;
        case State::target_text_1: state = target_text_1(); break;
        case State::target_text_2: state = target_text_2(); break;
        case State::end_button: state = end_button(); break;
        case State::accept: state = accept(); break;
        case State::description: state = description(); break;
        case State::menu: return DialogEnd::menu;
        case State::done: return DialogEnd::done;
      }
    }
  }

 private:
  // The common moves of a field's return code: the end button (next page),
  // back (previous field), out (leave), the name field (previous page).
  // Returns false when the code is none of them.
  bool moved(State back, State& state) const {
    if (iret == rc::next_page) state = State::end_button;
    else if (iret == rc::previous_field) state = back;
    else if (iret == rc::leave_mask) state = State::menu;
    else if (iret == rc::previous_page) state = State::first_field;
    else return false;
    return true;
  }

  State new_screen() {
    commal.copy_switch = 0;
    framework::Plnauf(2);
    framework::Plnauf(1);
    if (!blank_name(w.name)) {
      int slot = 0;
      if (search(3, w.name, slot, matched_code) != 0 || slot < 1) {
        w.name = Text<16>();
        w.number = 0;
      }
    }
    framework::Eas();
    read_manager_mask(manager_mask(32));
    f = read_name_line();
    commal.field_state = 1;
    w.test_flag = 1;
    w.program_code = commal.program_code;
    w.field_text = w.name;
    w.step_word = 0;
    return State::first_field;
  }

  State first_field() {
    w.step_word = std::abs(w.step_word);
    iret = rc::next_field;
    if (w.step_word > 0) commal.field_state = 1;
    return w.step_word >= 2 ? State::sub_choice : State::name_field;
  }

  State name_field() {
    std::string typed;
    framework::Alfein(f.column, f.row, 16, w.field_text.view(), Text<16>().view(), iret, commal.field_state, typed);
    if (iret == rc::next_page || iret == rc::next_field) return State::name_test;
    if (iret == rc::previous_field) return State::first_field;
    if (iret == rc::leave_mask || iret == rc::previous_page) return State::menu;
    w.field_text = Text<16>(typed);
    w.step_word = -2;
    framework::Lmfill(f.row, 37, 1, 35, 2);
    return State::name_test;
  }

  State name_test() {
    star_button(f, w.field_text, iret);
    if (commal.field_state != 2) return State::sub_choice;
    if (blank_name(w.field_text)) {
      w.step_word = 0;
      return State::first_field;
    }
    if (wildcard_name(w.field_text)) {
      w.step_word = 0;
      int count = 0, picked = 0, rebuild = 0;
      Text<16> name = w.field_text;
      const int code = Posswahl(count, name, picked, rebuild, 1, commal.program_code);
      if (code == 1 || code == 2 || code == 4) return State::first_field;
      if (code == rc::leave_mask || code == rc::previous_page) return State::menu;
      w.step_word = -1;
      w.field_text = name;
    }
    w.name = w.field_text;
    int slot = 0;
    if (search(3, w.name, slot, matched_code) != 0 || slot < 1) {
      show_manager_message(manager_mask(-100));
      w.step_word = 0;
      return State::first_field;
    }
    w.number = slot;
    w.test_flag = 0;
    framework::Plnauf(1);
    Text<16> record_name;
    Text<5> record_code;
    Plrr(w.number, commal.unit_manager_a, compos.program_flags, compos.numbers, compos.reals, w.text_1, w.text_2,
         compos.position_text_3, record_name, record_code);
    if (iret == rc::next_page) return State::end_button;
    if (iret == rc::previous_field) return State::first_field;
    if (iret == rc::leave_mask || iret == rc::previous_page) return State::menu;
    if (iret != rc::next_field) {
      commal.field_state = 1;
      iret = rc::next_field;
    }
    return State::sub_choice;
  }

  State sub_choice() {
    bool taken = false;
    sub_choice_field(f, iret, taken);
    if (taken) return State::text_1;
    if (iret == rc::next_page) return State::end_button;
    if (iret == rc::previous_field || iret == rc::previous_page) return State::first_field;
    if (iret == rc::leave_mask) return State::menu;
    return State::text_1;
  }

  State text_1() {
    if (w.step_word == 1 || w.step_word == 2) {
      if (commal.copy_switch == 0) {
        commal.field_state = 2;
        w.step_word = 0;
      } else {
        w.step_word = 6;
      }
    }
    if (commal.copy_switch == 0) w.text_1 = Text<50>();
    if (iret == rc::next_page) return State::end_button;
    if (iret == rc::previous_field || iret == rc::previous_page) return State::first_field;
    if (iret == rc::leave_mask) return State::menu;
    return State::text_2;
  }

  State text_2() {
    if (commal.copy_switch == 0) w.text_2 = Text<50>();
    State state = State::copy_switch;
    moved(State::text_1, state);
    return state;
  }

  State copy_switch() {
    framework::rdpull(101);
    float value = static_cast<float>(commal.copy_switch);
    framework::Numein(38, 16, 2, "I1", value, 1.0f, iret, commal.field_state, value, 0.0f, 1.0f);
    State state = State::copy_target_mask;
    if (moved(State::text_2, state) || iret == rc::next_field) return state;
    const int chosen = static_cast<int>(std::lround(value));
    if (chosen == commal.copy_switch) {
      iret = rc::next_field;
    } else {
      commal.copy_switch = chosen;
      commal.field_state = 1;
      w.step_word = chosen == 1 ? -6 : -10;
    }
    return State::copy_target_mask;
  }

  State copy_target_mask() {
    if (w.step_word == 6) {
      w.step_word = 0;
      commal.field_state = 2;
    }
    if (commal.copy_switch == 1 && commal.field_state == 1) {
      read_manager_mask(manager_mask(33));
      const Text<50> title(framework::msktxt(1).substr(0, 50));
      Mask0(5, 11, w.name, title, Text<80>(framework::msktxt(2)));
      w.target_field = w.name;
      w.target_name = w.name;
      w.target_text_1 = w.text_1;
      w.target_text_2 = w.text_2;
    }
    return State::target_name;
  }

  State target_name() {
    std::string typed;
    if (commal.copy_switch == 1) {
      framework::Alfein(27, 18, 16, w.target_field.view(), w.name.view(), iret, commal.field_state, typed);
    } else {
      framework::Lmfill(18, 2, 6, 78, 2);
    }
    State state = State::target_text_1;
    if (moved(State::copy_switch, state) || iret == rc::next_field) return state;
    if (commal.copy_switch != 1) return State::target_text_1;
    w.target_field = Text<16>(typed);
    framework::Lmfill(18, 45, 1, 35, 2);
    if (commal.field_state != 2) return State::target_text_1;
    if (blank_name(w.target_field) || wildcard_name(w.target_field)) return State::target_name;
    w.target_name = w.target_field;
    Text<5> code;
    if (search(1, w.target_name, w.target_number, code) != 0) {
      show_manager_message(manager_mask(-104));
      return State::target_name;
    }
    return State::target_text_1;
  }

  State target_text_1() {
    if (commal.copy_switch == 1) w.target_text_1 = Text<50>();
    State state = State::target_text_2;
    moved(State::target_name, state);
    return state;
  }

  State target_text_2() {
    if (commal.copy_switch == 1) w.target_text_2 = Text<50>();
    State state = State::end_button;
    moved(State::target_text_1, state);
    return state;
  }

  State end_button() {
    if (w.step_word == 10) {
      w.step_word = 0;
      commal.field_state = 2;
    }
    framework::Endc(commal.field_state, iret);
    if (iret == rc::previous_field) return State::target_text_2;
    if (iret == rc::leave_mask) return State::menu;
    if (iret == rc::next_field) return State::end_button;
    if (iret == rc::previous_page) return State::first_field;
    return State::accept;
  }

  // Back to the name field with the dialog's field state 2 (the value shown
  // is tested on the next pass).
  State again() {
    w.step_word = 0;
    commal.field_state = 2;
    return State::first_field;
  }

  State accept() {
    if (blank_name(w.name) || w.number < 1 || w.test_flag != 0) return again();
    if (commal.copy_switch == 1) {
      // The copy target once more: it may have been taken meanwhile.
      Text<5> code;
      if (blank_name(w.target_name) || wildcard_name(w.target_name) ||
          search(1, w.target_name, w.target_number, code) != 0) {
        if (!blank_name(w.target_name) && !wildcard_name(w.target_name)) show_manager_message(manager_mask(-104));
        commal.field_state = 2;
        return State::target_name;
      }
    } else if (!take_position(w.number)) {
      return again();
    }
    compos.position_name = w.name;
    compos.position_number = w.number;
    compos.position_text_1 = w.text_1;
    compos.position_text_2 = w.text_2;
    compos.program_code = matched_code;
    set_data_file_names();
    if (!copy_position_to_work_files()) {
      if (commal.copy_switch == 0) release_opened_position();
      return again();
    }
    if (!is_series_program(w.program_code)) {
      read_description(w.description);
      write_description_work_file(w.description);
    }
    compos.program_flags[2] = '0';
    compos.program_flags[6] = '0';
    if (commal.copy_switch == 0) {
      framework::Plnzu(2);
      framework::Plnzu(1);
    } else {
      compos.program_flags[0] = COMZUS.no_code_1_file == 1 ? '0' : '1';
      compos.position_number = w.target_number;
      compos.position_name = w.target_name;
      compos.position_text_1 = w.target_text_1;
      compos.position_text_2 = w.target_text_2;
      compos.program_code = w.program_code;
      framework::Plnzu(2);
    }
    set_data_file_names();
    write_start_interface(compos.program_code, false);
    return State::description;
  }

  State description() {
    const int code = description_step(w.program_code);
    if (code == rc::leave_mask) {
      release_opened_position();
      return State::menu;
    }
    if (code == rc::previous_page) {
      release_opened_position();
      return State::new_screen;
    }
    write_description_work_file(w.description);
    commal.manager_state = 3;
    return State::done;
  }

  Work& w;
  NameField f;
  int iret = 0;
  Text<5> matched_code = commal.program_code;
};

}  // namespace

DialogEnd open_position_dialog(bool description_only) {
  auto& w = work();
  if (description_only) {
    w.name = compos.position_name;
    w.number = compos.position_number;
    w.text_1 = compos.position_text_1;
    w.text_2 = compos.position_text_2;
    return OpenDialog(w).run(OpenDialog::State::description);
  }
  w.target_name = Text<16>();
  w.target_number = 0;
  w.target_text_1 = w.target_text_2 = Text<50>();
  commal.copy_switch = 0;
  if (compos.program_code == commal.program_code) {
    w.name = compos.position_name;
    w.number = compos.position_number;
  } else {
    w.name = Text<16>();
    w.number = 0;
  }
  w.text_1 = compos.position_text_1;
  w.text_2 = compos.position_text_2;
  return OpenDialog(w).run(OpenDialog::State::new_screen);
}

}  // namespace positions

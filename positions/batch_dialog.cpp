/*
 * Runs the mask in which the user names a position, chooses one of three print options and starts
 * the batch for it. Stapeiqw walks through steps: the name field and its check, the buttons, two
 * page fields, the end of the mask and the start. While commal.field_state is 1 the steps draw
 * their parts; the name is checked in b2 only at 2. The scratch file stays open during the dialog
 * except around start_batch, which returns only when it refuses.
 */
#include "positions/batch_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/plan_list.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"
#include "positions/batch_start.h"
#include "positions/manager_steps.h"
#include "positions/selection_dialog.h"
#include "positions/selection_list.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"

namespace positions {
namespace {

namespace rc = framework::iret_code;

constexpr int name_column = 15;

// These codes move between fields or out of the mask; the page number field keeps its former
// number on them.
bool is_move_code(int iret) {
  return iret == rc::next_page || iret == rc::previous_field || iret == rc::leave_mask || iret == rc::next_field ||
         iret == rc::previous_page;
}

constexpr int name_row = 6;

struct BatchMask {
  std::array<std::string, 6> labels;  // 25 characters each
  int width = 22;                     // W: width of the buttons
  std::string not_found;              // message text A
  std::string no_input;               // message text B
};

BatchMask read_batch_mask() {
  read_manager_mask(manager_mask(44));
  BatchMask m;
  for (int k = 1; k <= 6; ++k) m.labels[static_cast<std::size_t>(k - 1)] = framework::msktxt(k).substr(0, 25);
  // The limits keep the index width - 3 of the arrow between 1 and 22, inside a label of 25
  // characters. A width of 22 puts the arrow at index 19.
  m.width = std::clamp(framework::mskpar(4), 4, 25);
  m.not_found = framework::msktxt(7).substr(0, 26);
  m.no_input = framework::msktxt(8).substr(0, 32);
  // The start button shows the arrow of the end button.
  m.labels[3][static_cast<std::size_t>(m.width - 3)] = static_cast<char>(175);
  return m;
}

// The mask texts have a fixed length, so their trailing blanks are cut before the text is shown.
void error_box(const std::string& oem_text) {
  std::string text = oem_text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  platform::message_box(platform::oem_to_utf8(text), "Fehler", platform::MessageButtons::ok,
                        platform::MessageIcon::error);
}

// The buttons lie in rows 11 to 13, and the last argument is 1 for the chosen one. The hit test in
// step b3 counts from 1 and uses 10 + k for the same rows, so both must change together.
void draw_options(const BatchMask& m, int option) {
  for (int k = 0; k < 3; ++k)
    framework::Lmknop(name_column, 11 + k, m.width, m.labels[static_cast<std::size_t>(k)], m.width - 1,
                      option == k ? 1 : 0);
}

// The position of the name for the batch: found among the positions of the
// program's first code without a temporary save, with input data. Tells
// the user why not.
bool batch_position(const BatchMask& m, const Text<16>& name) {
  ProgramTable codes;
  // Every entry gets the first program code, which leaves the search no other code to match.
  codes.fill(commal.program_codes[0]);
  int count = 0, result = 0, slot = 0, index = 0;
  Text<5> code;
  Possr(commal.unit_manager_a, commal.number_of_plans, 4, count, result, slot, code, name, index, codes);
  if (result != 0 || slot < 1) {
    error_box(m.not_found);
    return false;
  }
  Text<16> record_name;
  Text<5> record_code;
  Text<50> text_1, text_2;
  // The record is read into the shared compos fields, and the two tests below look at them there.
  // Its name and code go into locals.
  Plrr(slot, commal.unit_manager_a, compos.program_flags, compos.numbers, compos.reals, text_1, text_2,
       compos.position_text_3, record_name, record_code);
  if (compos.program_flags[0] != '1') {
    error_box(m.no_input);
    return false;
  }
  if (compos.numbers[14] == 1) {
    services::Message_Temporary_Speichern(static_cast<services::FrameWindow>(que_mqw.frame_window));
    return false;
  }
  return true;
}

}  // namespace

void Stapeiqw(int& status) {
  status = 0;
  int open_status = 0;
  framework::Openan(commal.unit_selection_scratch, open_status, 7, "POS_DUM", framework::open_unknown,
                    framework::form_unformatted, framework::access_direct, 36, 4);
  framework::Plnauf(1);
  // Every way out of the dialog goes through here, so that Openan and Plnauf each get their
  // counterpart and the caller finds the last code in commal.field_return_code.
  auto leave = [&](int iret) {
    int s = 0;
    framework::Closan(commal.unit_selection_scratch, s);
    framework::Plnzu(1);
    commal.field_return_code = iret;
  };

  int pending = 0;
  commal.field_state = 1;
  framework::Eas();
  const BatchMask m = read_batch_mask();

  BatchPrint print;
  // Options count from 0, so the third button is chosen at first.
  print.option = 2;
  services::RW_Page_dbs(1, print.page_switch, print.page_number);

  Text<16> name;
  // The current position is offered only if it belongs to this program. The search below clears a
  // name that no longer exists, so the field then starts empty.
  if (compos.program_code == commal.program_code) name = compos.position_name;
  if (!blank_name(name)) {
    ProgramTable codes;
    codes.fill(commal.program_codes[0]);
    int count = 0, result = 0, slot = 0, index = 0;
    Text<5> code;
    Possr(commal.unit_manager_a, commal.number_of_plans, 4, count, result, slot, code, name, index, codes);
    if (result != 0 || slot < 1) name = Text<16>();
  }

  enum Step { b1, b2, b3, b5, b6, b7, start };
  Step step = b1;
  int iret = 0;
  for (;;) {
    switch (step) {
      case b1: {
        std::string typed;
        framework::Alfein(name_column, name_row, 16, name.view(), Text<16>().view(), iret, commal.field_state, typed);
        const int action = framework::Aktcod(pending, iret);
        if (action == 1) step = b5;
        else if (action == 2) step = b1;
        else if (action == 3) step = b2;
        else if (iret == rc::next_page) step = b7;
        else if (iret == rc::previous_field) step = b1;
        else if (iret == rc::leave_mask || iret == rc::previous_page) return leave(iret);
        else if (iret == rc::next_field) step = b3;
        else {
          // Only a plain entry replaces the name; the move codes above leave it as it was.
          name = Text<16>(typed);
          step = b2;
        }
        if (action != 0) commal.field_state = 2;
        break;
      }
      case b2:
        step = b3;
        // In the drawing pass the name is not checked, otherwise an empty field would raise an
        // error box before the user has typed anything.
        if (commal.field_state != 2) break;
        // A name with wildcards first opens the selection list. Going back from it returns to the
        // name field and leaving it ends the dialog; after any other code, what now stands in name
        // must still pass batch_position.
        if (wildcard_name(name)) {
          int count = 0, picked = 0, rebuild = 0;
          const int code = Posswahl(count, name, picked, rebuild, 1, commal.program_codes[0]);
          if (code == rc::previous_field) {
            step = b1;
            break;
          }
          if (code == rc::leave_mask || code == rc::previous_page) return leave(code);
        }
        if (!batch_position(m, name)) {
          step = b1;
          break;
        }
        framework::Lmprin(6, 5, name_column, name_row, 16, name.view(), 1);
        break;
      case b3: {
        // The drawing pass only shows the buttons and goes on; clicks are tested in the later
        // passes.
        if (commal.field_state == 1) {
          framework::Lmknop(34, name_row, 3, " * ", 1, 0);
          framework::Lmknop(name_column, 8, m.width, m.labels[3], m.width - 2, 0);
          draw_options(m, print.option);
          step = b5;
          break;
        }
        if (framework::Lmtein(34, name_row, 3, " * ", 1, 0, 1).hit == 1) {
          int one = 1;
          framework::Lmgpma(1, 1, one);
          // The button acts as if "*" had been typed. When Aktcod answers 3 in step b1, the state
          // becomes 2 and b2 follows, where the wildcard opens the selection list.
          name = Text<16>("*");
          pending = 3;
          commal.field_state = 1;
          step = b1;
          break;
        }
        if (framework::Lmtein(name_column, 8, m.width, m.labels[3], m.width - 2, 0, 1).hit == 1) {
          int one = 1;
          framework::Lmgpma(1, 1, one);
          step = start;
          break;
        }
        int hit = 0;
        for (int k = 1; k <= 3 && hit == 0; ++k)
          if (framework::Lmtein(name_column, 10 + k, m.width, m.labels[static_cast<std::size_t>(k - 1)], m.width - 1, 0,
                                1)
                  .hit == 1)
            hit = k;
        if (hit != 0) {
          // True when the page fields appear or vanish, as they belong to option 1 alone. From
          // option 2, hit 2 gives true != false, so they are drawn anew; from option 0, hit 3
          // gives false != false, and only the buttons change. This needs the old option, so it
          // stands before the assignment.
          const bool changes_show = (hit == 2) != (print.option == 1);
          if (changes_show) {
            int one = 1, field_row = 0;
            framework::Lmgpma(1, 1, one);
            framework::Lmgpma(2, 6, field_row);
            commal.field_state = 1;
            pending = hit == 2 ? 2 : 1;
            if (field_row == 25) pending = 3;
          }
          print.option = hit - 1;
          draw_options(m, print.option);
        }
        step = b5;
        break;
      }
      case b5:
        // Without option 1 there is no page switch: its row is cleared, and b6 does the same for
        // the page number.
        if (print.option != 1) {
          framework::Lmfill(16, 15, 1, 25, 2);
          step = b6;
          break;
        }
        {
          if (commal.field_state == 1) framework::Fnw(15, 16, 15, m.labels[4].substr(0, 15));
          float value = static_cast<float>(print.page_switch);
          std::string buffer;
          framework::Fne(36, 16, 4, "f1.0", value, "N", 1.0f, "", iret, commal.field_state, value, buffer);
          if (iret == rc::next_page) step = b7;
          else if (iret == rc::previous_field) step = b1;
          else if (iret == rc::leave_mask || iret == rc::previous_page) return leave(iret);
          else if (iret == rc::next_field) step = b6;
          else {
            // The field works on a float, so the value is rounded back; whatever is not 1 counts
            // as 0.
            const int chosen = static_cast<int>(std::lround(value)) == 1 ? 1 : 0;
            // Step b6 draws this label only in the drawing pass, so it must be drawn here when the
            // switch goes from 0 to 1.
            if (chosen == 1 && print.page_switch == 0) framework::Fnw(15, 18, 15, m.labels[5].substr(0, 15));
            print.page_switch = chosen;
            step = b6;
          }
        }
        break;
      case b6: {
        if (print.option != 1 || print.page_switch != 1) {
          framework::Lmfill(18, 15, 1, 25, 2);
        } else {
          if (commal.field_state == 1) framework::Fnw(15, 18, 15, m.labels[5].substr(0, 15));
          float value = static_cast<float>(print.page_number);
          std::string buffer;
          framework::Fne(33, 18, 4, "f4.0", value, "N", 1.0f, "", iret, commal.field_state, value, buffer);
          if (!is_move_code(iret)) print.page_number = static_cast<int>(std::lround(value));
        }
        // The answer decides before the return code does: 1 goes to the page switch, 2 to the
        // name, 3 to the end of the mask. In step b1 the answer 3 leads to the check of the name
        // instead.
        const int action = framework::Aktcod(pending, iret);
        if (action == 1) step = b5;
        else if (action == 2) step = b1;
        else if (action == 3) step = b7;
        else if (iret == rc::next_page || iret == rc::next_field) step = b7;
        else if (iret == rc::previous_field) step = b5;
        else if (iret == rc::leave_mask || iret == rc::previous_page) return leave(iret);
        else step = b7;
        if (action != 0) commal.field_state = 2;
        break;
      }
      case b7:
        framework::Endc(commal.field_state, iret);
        // Going back leads to the page number, previous_page to the name; a code not named here
        // starts the batch.
        if (iret == rc::previous_field) step = b6;
        else if (iret == rc::leave_mask) return leave(iret);
        else if (iret == rc::next_field) step = b7;
        else if (iret == rc::previous_page) step = b1;
        else step = start;
        break;
      case start: {
        framework::Lmknop(name_column, 8, m.width, m.labels[3], m.width - 2, 1);
        // Shows the start button released again and returns to the name field, with state 2 so
        // that the next entry is checked.
        const auto refusal = [&] {
          framework::Lmknop(name_column, 8, m.width, m.labels[3], m.width - 2, 0);
          commal.field_state = 2;
          step = b1;
        };
        // Checked here again because a name can arrive without passing b2: the one offered at the
        // beginning was only looked up, not tested for input data or a temporary save.
        if (!batch_position(m, name)) {
          refusal();
          break;
        }
        int s = 0;
        // Closed beforehand, since a successful start does not come back to do it. After a refusal
        // the file is opened again, because the dialog goes on and leave closes it.
        framework::Closan(commal.unit_selection_scratch, s);
        // Returns only when the start is refused; the reason was told.
        const BatchRefusal why = start_batch(name, print);
        framework::Openan(commal.unit_selection_scratch, open_status, 7, "POS_DUM", framework::open_unknown,
                          framework::form_unformatted, framework::access_direct, 36, 4);
        if (why == BatchRefusal::not_found) error_box(m.not_found);
        else if (why == BatchRefusal::no_input) error_box(m.no_input);
        else if (why == BatchRefusal::temporary_save)
          services::Message_Temporary_Speichern(static_cast<services::FrameWindow>(que_mqw.frame_window));
        refusal();
        break;
      }
    }
  }
}

}  // namespace positions

// The single-position start: an input program started with a position name
// works on that position alone and ends after it.
#include <string>

#include "framework/core/plan_list.h"
#include "framework/core/start_hooks.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"
#include "platform/system/windows_codepage.h"
#include "positions/bind_table.h"
#include "positions/manager_steps.h"
#include "positions/position_dialogs.h"
#include "positions/position_manager.h"
#include "services/general/messages.h"

namespace positions {
namespace {

namespace rc = framework::iret_code;

constexpr std::string_view no_name = "XXXXXXXXXXXXXXXX";
// Modifi leaves this in the name when it starts a new position; a later call that is handed it
// back ends the program instead of starting another one.
constexpr std::string_view sentinel = "3918462057";

[[noreturn]] void end_program() {
  framework::Endmsk();
  framework::stop_program(0);
}

// Expects OEM text. Padding goes up to 16 characters, but a longer text stays whole.
void tell_not_found(const std::string& oem_name) {
  std::string text = oem_name;
  if (text.size() < 16) text.resize(16, ' ');
  services::mesbox(text + " POSITION NICHT VORHANDEN");
}

}  // namespace

// The argument is UTF-8. A character the OEM code page lacks does not survive the way there and
// back, so the name is refused rather than altered. The length limit counts OEM bytes, and the
// accepted name is stored in the Windows code page; on refusal the name is blank.
bool name_from_argument(std::string_view argument, Text<16>& name) {
  name = Text<16>();
  const std::string oem = platform::utf8_to_oem(argument);
  if (platform::oem_to_utf8(oem) != argument || oem.size() > 16) return false;
  name = Text<16>(platform::oem_to_windows(oem));
  return true;
}

void not_found_message(std::string_view argument) {
  // The argument as given: cut to 16 characters it could name another
  // position.
  tell_not_found(platform::utf8_to_oem(argument));
}

// Starts a new position or opens the named one, depending on que_mqw.start_new_position; a left
// mask hands the position back and ends the program. It returns only when the new or named
// position has been set up, as the failing ways lead to end_program.
void Modifi(Text<16>& name) {
  compos.single_position = 1;
  if (commal.field_return_code == rc::leave_mask) {
    hand_back_position();
    end_program();
  }
  if (que_mqw.start_batch_run == 1) commal.manager_state = 5;

  if (que_mqw.start_new_position == 1) {
    commal.manager_state = 1;
    if (name.view().substr(0, sentinel.size()) == sentinel) {
      Lbpos(2);
      end_program();
    }
    const Text<16> work_name = name.view() == no_name ? Text<16>() : name;
    // The copy in work_name is taken first, because the sentinel overwrites the name before the
    // dialog runs.
    name = Text<16>(sentinel);
    framework::Menugr(0);
    if (new_position_dialog_named(work_name) != DialogEnd::done) {
      Lbpos(2);
      end_program();
    }
    framework::Menugr(1);
    que_mqw.input_changed = 0;
    return;
  }

  // Open the named position.
  framework::Menugr(0);
  framework::Plnauf(1);
  // The name comes in the Windows code page; from here on the lookup, the display and compos use
  // the OEM form.
  const Text<16> work_name(platform::windows_to_oem(name.view()));
  const int mode = commal.manager_state == 5 ? 5 : 3;
  int count = 0, result = 0, slot = 0, index = 0;
  Text<5> code;
  Possr(commal.unit_manager_a, commal.number_of_plans, mode, count, result, slot, code, work_name, index,
        program_code_table());
  if (result != 0 || slot < 1) {
    tell_not_found(work_name.str());
    end_program();
  }
  commal.program_slot = index;
  framework::Lmtief(25, 27, 43, " " + work_name.str());
  Text<16> record_name;
  Text<5> record_code;
  Text<50> text_1, text_2;
  Plrr(slot, commal.unit_manager_a, compos.program_flags, compos.numbers, compos.reals, text_1, text_2,
       compos.position_text_3, record_name, record_code);
  compos.position_name = work_name;
  compos.position_number = slot;
  compos.position_text_1 = text_1;
  compos.position_text_2 = text_2;
  compos.program_code = code;
  // Held by another program: told by take_position; the program ends, the
  // position is not opened.
  if (!take_position(slot)) end_program();
  set_data_file_names();
  // The position is already taken here, so a failed copy has to release it before the program
  // ends.
  if (!copy_position_to_work_files()) {
    release_opened_position();
    end_program();
  }
  framework::Description description;
  read_description(description);
  write_description_work_file(description);
  compos.program_flags[2] = '0';
  compos.program_flags[6] = '0';
  framework::Plnzu(1);
  write_start_interface(compos.program_code, false);
  framework::Menugr(1);
  que_mqw.input_changed = 0;
}

}  // namespace positions

#include "wall/input/main_routine.h"

#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/print_list.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_input.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "incl/mpull.h"
#include "incl/paracm.h"
#include "incl/que_mqw.h"
#include "incl/txtvel.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/system/text.h"
#include "positions/position_manager.h"
#include "positions/save_position.h"
#include "services/general/file_services.h"
#include "services/general/message_host.h"
#include "wall/input/mask_engine.h"
#include "wall/input/menu.h"
#include "wall/input/plausibility_checks.h"
#include "wall/model/position_data.h"
#include "wall/plot/input_listing.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

using platform::Text;

constexpr std::string_view work_file = "arb1";
// The position data are written beside the work file first and take its
// place only when they are complete.
constexpr std::string_view new_work_file = "arb1.neu";
constexpr int damaged_text = 957;

// The units of the retaining-structure programs: the position data, the
// list file "ARB2" (the plot library's list mode expects it on the
// framework's work-file unit) and two more.
void take_units() {
  kuvicm.Unit1 = commal.unit_selection_scratch;
  kuvicm.Unit2 = commal.unit_work_files;
  kuvicm.Unit3 = commal.unit_manager_e;
  kuvicm.Unit4 = commal.unit_manager_f;
}

void tell(const std::string& utf8) {
  services::MessageRequest request;
  request.title = "Fehler";
  request.text = utf8;
  request.icon = services::MessageIcon::error;
  services::message_box(request);
}

std::string text_without_terminator(int n) {
  std::string t = text_of(n);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The model into "arb1" with or without the plausibility checks; false
// (after the message) when it could not be written whole: "arb1" is as it
// was.
bool write_work_file(int no_check) {
  const int unit = kuvicm.Unit1;
  int status = platform::records().open(unit, new_work_file, platform::Status::Unknown, platform::Form::Unformatted,
                                        platform::Access::Sequential);
  bool written = status == 0;
  if (written) {
    written = Datout(unit, no_check) == 0;
    framework::Closan(unit, status);
  }
  if (written) written = services::copyf(new_work_file, work_file) == services::copy_done;
  platform::delete_matching(new_work_file);
  if (!written) tell("Die Positionsdaten konnten nicht geschrieben werden; die Eingabe bleibt im Programm.");
  return written;
}

// "ARB1" into the model; false (after the message) when it is damaged.
bool read_work_file() {
  const int unit = kuvicm.Unit1;
  int status = 0;
  framework::Openan(unit, status, static_cast<int>(work_file.size()), work_file, framework::open_old,
                    framework::form_unformatted, framework::access_sequential, 0, 0);
  const PositionDataRead read = Datinp(unit, status);
  framework::Closan(unit, status);
  if (read.ok()) return true;
  std::string message = text_without_terminator(damaged_text);
  const std::size_t at = message.find('%');
  const std::string record = read.record.size() > 1 ? read.record.substr(1) : read.record;
  if (at != std::string::npos) message.replace(at, 1, record);
  tell(platform::oem_to_utf8(message));
  return false;
}

void close_texts() {
  int status = 0;
  framework::Closan(text_unit, status);
}

[[noreturn]] void chain(std::string_view command) {
  framework::Endmsk();
  framework::Chaend(command);
}

// The start values of the plot library and of the masks.
void set_start_values() {
  txtvel.text_capacity = 1400;
  txtvel.pool_size = 9800;
  gracom.aspect_screen = {18.0f, 13.7f};
  gracom.aspect_print = {21.5f, 12.9f};
  paracm.text_rows = static_cast<int>(framework::Bcfget(10));
  paracm.text_cols = static_cast<int>(framework::Bcfget(11));
  gracom.screen_px_x = static_cast<int>(framework::Bcfget(4)) + 1;
  gracom.screen_px_y = static_cast<int>(framework::Bcfget(3)) + 1;
  gracom.picture_pens = {15, 14, 10, 9, 15, 13, 14, 15};
  gracom.default_pen = 9;
  kuviex.Zeilst.fill(row_not_entered);
  take_units();
  kuvicm.Schname(0).assign(std::string("GOK") + '\0');
  mpull.mask_name = Text<10>("kuvi");
  position_data_seams().mask_state = &kuviex.Mstat;
  position_data_seams().plausibility_checks = Contrl;
}

}  // namespace

framework::ProgramIdentity kuvi1_identity() {
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.731");
  program.program_table = {
      Text<12>("kuvi1.EXE"), Text<12>("kuvi2.EXE"), Text<12>(), Text<12>(), Text<12>(), Text<12>()};
  program.title = Text<50>(platform::utf8_to_oem("STÜTZBAUWERKE"));
  program.version = Text<5>("6.22a");
  program.version_date = Text<10>(" xx.xx.93 ");
  program.program_codes.fill(program.program_code);
  return program;
}

// Kuvie:
//  1. the plot library draws on the screen;
//  2. a new position runs the menu with the defaults (mode 0) or on the
//     model as it is (1); a stored one reads "ARB1" first (2);
//  3. an abandoned input writes nothing;
//  4. otherwise the model goes into "ARB1" after the plausibility checks;
//     when it cannot be written the menu comes again on the model as it is.
int Kuvie(int mode, int& status) {
  status = 0;
  gracom.plot_mode = 0;
  gracom.device_code = 0;
  int menu_mode = mode == 0 ? 1 : mode == 1 ? 2 : 3;
  if (mode == 2 && !read_work_file()) return framework::iret_code::leave_mask;
  for (;;) {
    kuvi1w(menu_mode);
    if (kuviex.Mret == framework::iret_code::leave_mask) {
      // Thrown away on purpose: no temporary save is offered for it.
      que_mqw.input_changed = 0;
      return framework::iret_code::leave_mask;
    }
    if (write_work_file(0)) return 0;
    menu_mode = 3;
  }
}

// Kuvil:
//  1. the plot library writes into the list file;
//  2. "ARB1" read;
//  3. the position description, the progress line, the input listing and
//     the closing record.
bool Kuvil(int unit, int& status) {
  gracom.plot_mode = 2;
  gracom.device_code = 3;
  gracom.list_unit = kuvicm.Unit2;
  if (!read_work_file()) return false;
  comdru.record_unit = unit;
  framework::Potxa(status, 10, 0, 1, " ");
  Anzeig(1, 1, 708, 0, 0, 0, 0.0f);
  Geninp(1);
  int unused = 0;
  framework::Zeilzn(2, 0, unused, 1, " ");
  gracom.plot_mode = 0;
  gracom.device_code = 0;
  return true;
}

// Ippa: the temporary-save marker set while "arb1" is written without the
// plausibility checks and the position is saved.
void Ippa() {
  que_mqw.temporary_save = 1;
  if (write_work_file(1)) positions::Pabspr(0);
  que_mqw.temporary_save = 0;
}

// kuvimw:
//  1. one argument: the position of that name alone;
//  2. the identity and the framework's start;
//  3. the start values of the plot library and the masks;
//  4. the positions of the manager (or the one named) until a chain ends
//     the program: a new or stored position is entered and saved, the
//     input of a position without a print list is printed.
void kuvimw() {
  framework::install_window_start();
  framework::input_program().ippa = Ippa;
  framework::input_program().write_bind_table = nullptr;

  const std::vector<std::string>& arguments = platform::program_arguments();
  const bool single = arguments.size() == 2;
  Text<16> name;
  if (single && !positions::name_from_argument(platform::trim_right_blanks(arguments[1]), name)) {
    positions::not_found_message(arguments[1]);
    framework::Endmsk();
    platform::exit_program(0);
  }

  txtvel.program_id.assign("kuvi");
  framework::Qwhand();
  commal.manager_state = 0;
  framework::start_program(kuvi1_identity());
  set_start_values();
  commal.field_return_code = 0;

  for (;;) {
    if (single) {
      commal.manager_state = 3;
      positions::Modifi(name);
    } else {
      positions::Mask();
    }
    Intxtn();
    int status = 0;
    switch (commal.manager_state) {
      case 0: chain("START");
      case 1:
      case 2: {
        const int result = Kuvie(commal.manager_state == 1 ? 0 : 1, status);
        close_texts();
        commal.field_return_code = result;
        if (result != framework::iret_code::leave_mask) positions::Pabspr(0);
        break;
      }
      case 3: {
        const int result = Kuvie(2, status);
        close_texts();
        commal.field_return_code = result;
        if (result == framework::iret_code::leave_mask) break;
        positions::Pabspr(0);
        if (single) chain(" ");
        break;
      }
      case 5: {
        commal.field_return_code = 0;
        // A damaged "ARB1" gets its message and no print list.
        if (!read_work_file()) {
          close_texts();
          if (single) chain(" ");
          break;
        }
        int unused = 0;
        framework::Zeilzn(12, 1, unused, 1, " ");
        int unit = 0;
        framework::Zeilzn(5, -1, unit, 1, " ");
        Text<14> list_name;
        framework::Posnsr(compos.position_number, 3, list_name);
        framework::Openan(unit, status, 11, list_name.view().substr(0, 11), framework::open_unknown,
                          framework::form_formatted, framework::access_sequential, 0, comfilgr.group[1]);
        Kuvil(unit, status);
        close_texts();
        framework::Closen(unit, status, 0);
        chain("DUVO.EXE");
      }
      default: commal.field_return_code = 0; break;
    }
  }
}

}  // namespace wall

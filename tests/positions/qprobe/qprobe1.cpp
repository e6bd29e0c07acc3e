// qprobe1: the test input program of the position manager (code "K.990",
// program-table slot 1). It is no program of the suite for users: it exists
// so that the road from the position manager through an input pass, the
// save of a position and the batch start to the calculation qprobe2 can be
// run and checked before the steel-beam programs exist.
//
// Its input is a simply supported beam under a uniform load: one mask
// ("qprobe1.msk", mask 1) of two text and two numeric fields, shown once
// and then edited (two passes). The data file of code 1 ("dat####.001",
// work file "arb1") holds two lines "(A30,F10.3)": the member's designation
// and the span L in m, the load's designation and the load q in kN/m. The
// program registers the bind table and the load-transfer data (codes 16 and
// 17) as files of the position.
//
// Started with one argument, a position name, it works on that position
// alone (Modifi).
#include <cmath>
#include <string>
#include <vector>

#include "framework/buttons_frames.h"
#include "framework/events.h"
#include "framework/exit_chain.h"
#include "framework/field_input.h"
#include "framework/file_open.h"
#include "framework/host_messages.h"
#include "framework/mask_reader.h"
#include "framework/path_table.h"
#include "framework/print_list.h"
#include "framework/program_start.h"
#include "framework/start_hooks.h"
#include "framework/window_setup.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/que_mqw.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"
#include "positions/bind_table.h"
#include "positions/position_files.h"
#include "positions/position_manager.h"
#include "positions/position_masks.h"
#include "positions/save_position.h"
#include "positions/start_files.h"
#include "services/general/messages.h"

namespace {

using platform::Text;
namespace rc = framework::iret_code;

constexpr std::string_view mask_file = "qprobe1.msk";
constexpr int field_column = 25;
constexpr int first_row = 6;

// The input of the position.
struct BeamInput {
  Text<30> member;  // designation of the member
  float L = 0.0f;   // span, m
  Text<30> load;    // designation of the load
  float q = 0.0f;   // uniform load, kN/m
};

BeamInput& input() {
  static BeamInput in;
  return in;
}

int& input_step() {
  static int step = 1;
  return step;
}

// The work file "arb1"; false when it is missing or cannot be read (a new
// position starts empty).
bool read_work_file(BeamInput& in) {
  const int unit = commal.unit_work_files;
  int status = framework::caller_handles_missing;
  framework::Openan(unit, status, 4, "arb1", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, 0);
  if (status != 0) return false;
  std::string member, load;
  double L = 0.0, q = 0.0;
  const bool read = platform::records().read(unit, "(A30,F10.3)", {member, L}) == platform::ios::ok &&
                    platform::records().read(unit, "(A30,F10.3)", {load, q}) == platform::ios::ok;
  framework::Closan(unit, status);
  if (!read) return false;
  in.member = Text<30>(member);
  in.L = static_cast<float>(L);
  in.load = Text<30>(load);
  in.q = static_cast<float>(q);
  return true;
}

bool write_work_file(const BeamInput& in) {
  const int unit = commal.unit_work_files;
  platform::delete_matching("arb1");
  int status = 0;
  framework::Openan(unit, status, 4, "arb1", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 0);
  if (status != 0) return false;
  const bool written =
      platform::records().write(unit, "(A30,F10.3)", {in.member.str(), static_cast<double>(in.L)}) ==
          platform::ios::ok &&
      platform::records().write(unit, "(A30,F10.3)", {in.load.str(), static_cast<double>(in.q)}) == platform::ios::ok;
  framework::Closan(unit, status);
  return written;
}

// The intermediate save (menu item 118 while the mask waits, or a kept
// temporary save when the user leaves the input): the input as it stands,
// marked with the current field.
void intermediate_save() {
  if (!write_work_file(input())) return;
  que_mqw.temporary_save = 1;
  que_mqw.input_step = input_step();
  positions::Pabspr(0);
  que_mqw.temporary_save = 0;
}

void tell(const std::string& utf8) { services::Error_Message(platform::utf8_to_oem(utf8)); }

// One field of the mask: k 1 member, 2 L, 3 load, 4 q.
void field(int k, int mode, int& iret) {
  BeamInput& in = input();
  const int row = first_row + k - 1;
  std::string buffer;
  if (k == 1 || k == 3) {
    Text<30>& text = k == 1 ? in.member : in.load;
    framework::Alfein(field_column, row, 30, text.view(), text.view(), iret, mode, buffer);
    if (mode == 2 && iret == rc::accepted) {
      const Text<30> typed(buffer);
      if (!(typed == text)) que_mqw.input_changed = 1;
      text = typed;
    }
    return;
  }
  float& value = k == 2 ? in.L : in.q;
  float result = value;
  framework::Numein(field_column, row, 5, "F10.3", value, value, iret, mode, result, k == 2 ? 0.0f : -1.0e6f, 1.0e6f);
  if (mode == 2 && iret == rc::accepted) {
    if (result != value) que_mqw.input_changed = 1;
    value = result;
  }
}

// The input pass: the mask shown, then edited. Leaves the field return
// code for the manager: 3 Esc, 5 paged back out of the first field, 0 after
// the position was saved.
void input_pass() {
  BeamInput& in = input();
  in = BeamInput{};
  if (commal.manager_state == 3) read_work_file(in);
  que_mqw.input_changed = 0;

  framework::Eas();
  framework::rdmsk(mask_file, 1);
  int mode = 1;
  int k = 1;
  for (;;) {
    input_step() = k;
    int iret = 0;
    if (k <= 4) {
      field(k, mode, iret);
    } else {
      framework::Endc(mode, iret);
    }
    if (iret == rc::leave_mask) {
      commal.field_return_code = rc::leave_mask;
      return;
    }
    if (k <= 4) {
      if (iret == rc::previous_page && k == 1 && mode == 2) {
        commal.field_return_code = rc::previous_page;
        return;
      }
      if (iret == rc::next_page) k = 5;
      else if (iret == rc::previous_field || iret == rc::previous_field_arrow) k = std::max(k - 1, 1);
      else if (iret == rc::previous_page) k = 1;
      else ++k;
      continue;
    }
    // The end button.
    if (iret == rc::previous_page || iret == rc::previous_field) {
      k = iret == rc::previous_page ? 1 : 4;
      continue;
    }
    if (iret == rc::next_field) continue;
    if (!(std::isfinite(in.L) && in.L > 0.0f)) {
      tell("Die Stützweite L muss größer als 0 sein.");
      k = 2;
      continue;
    }
    if (!write_work_file(in)) {
      tell("Die Arbeitsdatei arb1 konnte nicht geschrieben werden; die Position wurde nicht gesichert.");
      continue;
    }
    if (positions::Pabspr(0) != positions::save_done) continue;  // told; the input stays in the mask
    commal.field_return_code = 0;
    return;
  }
}

// Output of a position without a print list: the input as the print list
// "dat####.003", then the text output.
void write_listing() {
  BeamInput in;
  read_work_file(in);
  Text<14> name;
  framework::Posnsr(compos.position_number, 3, name);
  const std::string file(name.view().substr(0, 11));
  platform::delete_matching(framework::full_file_name(2, 11, file));
  comdru.record_unit = comdru.base_output_unit;
  int status = 0;
  framework::Openan(comdru.record_unit, status, 11, file, framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 2);
  int unused = 0;
  framework::Potxa(status, 0, 0, 0, "");
  const std::string heading = platform::utf8_to_oem("Eingabe Einfeldträger unter Gleichlast");
  framework::Zeilzn(30, 0, unused, static_cast<int>(heading.size()), heading);
  auto line = [](const std::string& oem) { framework::Fnwz7(static_cast<int>(oem.size()), oem); };
  std::string number;
  line(" ");
  line(platform::utf8_to_oem("  Bauteil            ") + in.member.str());
  platform::write_internal(number, "(F10.3)", {static_cast<double>(in.L)});
  line(platform::utf8_to_oem("  Stützweite     L = ") + number + " m");
  line(platform::utf8_to_oem("  Last               ") + in.load.str());
  platform::write_internal(number, "(F10.3)", {static_cast<double>(in.q)});
  line(platform::utf8_to_oem("  Gleichlast     q = ") + number + " kN/m");
  framework::Closan(comdru.record_unit, status);
  framework::end_and_chain("DUVO");
}

void main_routine() {
  framework::install_window_start();
  const Text<5> program_code("K.990");
  const std::vector<Text<12>> program_table = {
      Text<12>("qprobe1.EXE"), Text<12>("qprobe2.EXE"), Text<12>(), Text<12>(), Text<12>(), Text<12>()};
  Text<50> title(platform::utf8_to_oem("TESTEINGABE EINFELDTRÄGER"));
  Text<10> version_date("23.12.2026");
  const std::array<Text<5>, 5> program_codes = {program_code, program_code, program_code, program_code, program_code};
  framework::Inialr(16, 10, 0, 0, 16, program_code, program_table, title, 7, "RECHNEN", Text<5>("1.00"), version_date,
                    program_codes, 0, 2);
  framework::que_inc();

  COMZUS.count = 2;
  COMZUS.codes[0] = 16;
  COMZUS.codes[1] = 17;
  COMZUS.no_code_1_file = 0;
  comnam.registration[10] = 1;
  framework::input_program().ippa = intermediate_save;
  framework::input_program().write_bind_table = [](int mode) { positions::Lbpos(mode); };

  const std::vector<std::string>& arguments = platform::program_arguments();
  const bool single = arguments.size() == 2;
  Text<16> name;
  if (single && !positions::name_from_argument(arguments[1], name)) {
    positions::not_found_message(arguments[1]);
    framework::Endmsk();
    platform::exit_program(0);
  }

  commal.field_return_code = 0;
  for (;;) {
    if (single) {
      commal.manager_state = 3;
      positions::Modifi(name);
    } else {
      positions::Mask();
    }
    switch (commal.manager_state) {
      case 1:
      case 3: input_pass(); break;
      case 5: write_listing(); break;
      default: commal.field_return_code = 0; break;  // no entry of its own
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
  return framework::run_in_window(argc, argv, main_routine);
}

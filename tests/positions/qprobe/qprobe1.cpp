// qprobe1: the test input program of the position manager (code "K.990",
// program-table slot 1). It is no program of the suite for users: it exists
// so that the road from the position manager through an input pass, the
// save of a position and the batch start to the calculation qprobe2 can be
// run and checked before the steel-beam programs exist.
//
// Its input is a simply supported beam under a uniform load and two point
// loads: one mask ("qprobe1.msk", mask 1) of two text and four numeric
// fields, shown once and then edited (two passes). The data file of code 1
// ("dat####.001", work file "arb1") holds four lines "(A30,F10.3)": the
// member's designation and the span L in m, the load's designation and the
// load q in kN/m, then the point loads F1 at L/3 and F2 at 2L/3 in kN.
// The point loads are load-transfer fields (unit kind 1, kN): each may take
// a support force that another position published, or an own value with a
// factor, through bind-table cells (1, 1, 1) and (1, 2, 1); F2 proposes the
// binding of F1 (Tab) and takes values of other positions with the "L" key
// (the support forces, type "V  "). The program registers the bind table and
// the load-transfer data (codes 16 and 17) as files of the position.
//
// Started with one argument, a position name, it works on that position
// alone (Modifi).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/core/start_hooks.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_input.h"
#include "framework/window/host_messages.h"
#include "framework/window/mask_reader.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "positions/loadbind.h"
#include "incl/loadmenu.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"
#include "positions/bind_table.h"
#include "positions/load_menu.h"
#include "positions/load_transfer_fields.h"
#include "positions/load_transfer_window.h"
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
  float F1 = 0.0f;  // point load at L/3, kN (typed; a bound cell gives it in the calculation)
  float F2 = 0.0f;  // point load at 2L/3, kN
};

// The bind table of the input: one row of two cells, the point loads.
constexpr int bind_columns = 2;
constexpr std::string_view point_load_labels[2] = {"Einzellast F1 bei L/3", "Einzellast F2 bei 2L/3"};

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
  std::string member, load, label;
  double L = 0.0, q = 0.0;
  const bool read = platform::records().read(unit, "(A30,F10.3)", {member, L}) == platform::ios::ok &&
                    platform::records().read(unit, "(A30,F10.3)", {load, q}) == platform::ios::ok;
  // The point loads: a data file of two lines (written before they
  // existed) has none.
  double F[2] = {0.0, 0.0};
  for (double& value : F) {
    if (!read || platform::records().read(unit, "(A30,F10.3)", {label, value}) != platform::ios::ok) break;
  }
  framework::Closan(unit, status);
  if (!read) return false;
  in.member = Text<30>(member);
  in.L = static_cast<float>(L);
  in.load = Text<30>(load);
  in.q = static_cast<float>(q);
  in.F1 = static_cast<float>(F[0]);
  in.F2 = static_cast<float>(F[1]);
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
      platform::records().write(unit, "(A30,F10.3)", {in.load.str(), static_cast<double>(in.q)}) == platform::ios::ok &&
      platform::records().write(unit, "(A30,F10.3)",
                                {Text<30>(point_load_labels[0]).str(), static_cast<double>(in.F1)}) ==
          platform::ios::ok &&
      platform::records().write(
          unit, "(A30,F10.3)", {Text<30>(point_load_labels[1]).str(), static_cast<double>(in.F2)}) == platform::ios::ok;
  framework::Closan(unit, status);
  return written;
}

// The bind table's work file "Arb16", which the save copies to the
// position's file of code 16. Written when a cell is bound or when the
// position had a table (so that removed bindings are removed there too); a
// position without bindings gets no bind file.
void write_bind_work_file(int mode) {
  const bool bound =
      std::any_of(load_bind.cells.begin(), load_bind.cells.end(), [](const IBindStruct& c) { return c.marker != 0; });
  const bool existed = platform::records().inquire(framework::full_file_name(4, 5, positions::bind_work_file)).exists;
  if (bound || existed) positions::Loadbind(mode, std::string(positions::bind_work_file));
  else if (mode == 0) positions::Lwverwerfen();
}

// The intermediate save (menu item 118 while the mask waits, or a kept
// temporary save when the user leaves the input): the input as it stands,
// marked with the current field.
void intermediate_save() {
  if (!write_work_file(input())) return;
  write_bind_work_file(3);
  que_mqw.temporary_save = 1;
  que_mqw.input_step = input_step();
  positions::Pabspr(0);
  que_mqw.temporary_save = 0;
}

void tell(const std::string& utf8) { services::Error_Message(platform::utf8_to_oem(utf8)); }

// A point load, field 5 (F1, cell (1, 1, 1)) or 6 (F2, cell (1, 2, 1),
// proposing the binding of F1 and taking the "L" key): a bound cell shows
// its marker, the load-transfer dialog binds or frees it.
void point_load_field(int k, int mode, int& iret) {
  BeamInput& in = input();
  const int row = first_row + k - 1;
  const int j = k - 4;
  const int proposal = k == 6 ? 1 : 0;
  float& value = k == 5 ? in.F1 : in.F2;
  float result = value;
  load_menu.unit_kind = 1;
  if (mode == 2) {
    positions::Loadmenu(1, 1, j, 1, proposal, proposal, proposal);
    if (k == 6) {
      mpull.l_key_words[0] = 1;
      mpull.l_filter.assign("V  ");
    }
  }
  mskcom.transfer_marker = positions::Lwflag(1, j, 1);
  framework::Numein(field_column, row, 5, "F10.3", value, k == 6 ? in.F1 : value, iret, mode, result, -1.0e6f, 1.0e6f);
  if (mode == 2) {
    const int marker_before = positions::Lwflag(1, j, 1);
    if (iret == rc::accepted && result != value) {
      que_mqw.input_changed = 1;
      value = result;
    }
    // A choice to be stored takes the number the field shows (the old one
    // of a field just freed and bound again, else the lowest free one).
    LoadMenu& chosen = positions::saved_load_menu();
    if (chosen.copy != 0 && mskcom.transfer_marker != 0 && (chosen.marker > 0) == (mskcom.transfer_marker > 0))
      chosen.marker = mskcom.transfer_marker;
    positions::Loadmenu(0, 1, j, 1, proposal, proposal, proposal);
    if (positions::Lwflag(1, j, 1) != marker_before || mskcom.transfer_marker != marker_before) {
      que_mqw.input_changed = 1;
      // The field shows what its cell holds now: the marker, or the value.
      mskcom.transfer_marker = positions::Lwflag(1, j, 1);
      int shown = 0;
      framework::Numein(field_column, row, 5, "F10.3", value, value, shown, 1, result, -1.0e6f, 1.0e6f);
    }
  }
  // A bound field shows its marker ending at the field's last column.
  if (positions::Lwflag(1, j, 1) != 0) {
    std::string marker(10, ' ');
    positions::Lwmarke(marker, 10, 10, 1, j, 1);
    framework::Lmknoa(row, field_column, marker, 10);
  }
  mskcom.transfer_marker = 0;
  load_menu.unit_kind = 0;
}

// One field of the mask: k 1 member, 2 L, 3 load, 4 q, 5 F1, 6 F2.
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
  if (k == 5 || k == 6) {
    point_load_field(k, mode, iret);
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
  // The bindings of the position (its file of code 16 copied to "Arb16").
  positions::Lwinit(0, 1, bind_columns, 1);

  framework::Eas();
  framework::rdmsk(mask_file, 1);
  int mode = 1;
  int k = 1;
  for (;;) {
    input_step() = k;
    int iret = 0;
    if (k <= 6) {
      field(k, mode, iret);
    } else {
      framework::Endc(mode, iret);
    }
    // Leaving without a save: the table stays for the manager's hand-back
    // (a kept temporary save writes it, else it is freed there).
    if (iret == rc::leave_mask) {
      commal.field_return_code = rc::leave_mask;
      return;
    }
    if (k <= 6) {
      if (iret == rc::previous_page && k == 1 && mode == 2) {
        commal.field_return_code = rc::previous_page;
        return;
      }
      if (iret == rc::next_page) k = 7;
      else if (iret == rc::previous_field || iret == rc::previous_field_arrow) k = std::max(k - 1, 1);
      else if (iret == rc::previous_page) k = 1;
      else ++k;
      continue;
    }
    // The end button.
    if (iret == rc::previous_page || iret == rc::previous_field) {
      k = iret == rc::previous_page ? 1 : 6;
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
    write_bind_work_file(3);
    if (positions::Pabspr(0) != positions::save_done) continue;  // told; the input stays in the mask
    positions::Lwverwerfen();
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
  platform::write_internal(number, "(F10.3)", {static_cast<double>(in.F1)});
  line(platform::utf8_to_oem("  Einzellast    F1 = ") + number + " kN bei L/3");
  platform::write_internal(number, "(F10.3)", {static_cast<double>(in.F2)});
  line(platform::utf8_to_oem("  Einzellast    F2 = ") + number + " kN bei 2L/3");
  framework::Closan(comdru.record_unit, status);
  framework::end_and_chain("DUVO");
}

void main_routine() {
  framework::install_window_start();
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.990");
  program.program_table = {Text<12>("qprobe1.EXE"), Text<12>("qprobe2.EXE"), Text<12>(),
                           Text<12>(),              Text<12>(),              Text<12>()};
  program.title = Text<50>(platform::utf8_to_oem("TESTEINGABE EINFELDTRÄGER"));
  program.version = Text<5>("1.00");
  program.version_date = Text<10>("23.12.2026");
  program.program_codes.fill(program.program_code);
  framework::start_program(program);

  COMZUS.count = 2;
  COMZUS.codes[0] = 16;
  COMZUS.codes[1] = 17;
  COMZUS.no_code_1_file = 0;
  comnam.registration[10] = 1;
  framework::input_program().ippa = intermediate_save;
  // The intermediate save writes the bind table to its work file before
  // the save copies it; nothing to write after it.
  framework::input_program().write_bind_table = nullptr;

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
  positions::install_input_program_load_transfer();
  return framework::run_in_window(argc, argv, main_routine);
}

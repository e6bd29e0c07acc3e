// qprobe2: the test calculation program of the position manager (code
// "K.990", program-table slot 2). It is no program of the suite for users:
// it exists so that the road from the batch start to the text output can be
// run and checked before the steel-beam programs exist.
//
// It computes a simply supported beam under a uniform load and two point
// loads from the position's data file (code 1, "dat####.001", lines
// "(A30,F10.3)": span L in m, load q in kN/m, point loads F1 at L/3 and F2
// at 2L/3 in kN), with the calculation and the file writers of
// positions/probe_beam.h. A point load whose bind-table cell (1, 1, 1) or
// (1, 2, 1) is occupied takes the value of the cell (the support force of
// another position x factor, or an own value x factor) in place of the
// typed one; the print list lists these transferred loads.
// It takes its version from "versv" (and so locks the position), reads the
// command file and "arbi", shows the batch progress window, writes the
// print list "dat####.003" with one sketch "dat####.101", the named result
// values "DAT####.007" and the load-transfer data set "dat####.017", writes
// "arbi" back (releasing the lock) and chains to the text output ("DUVO"),
// or ends when printing is off.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/path_table.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/window/exit_chain.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "positions/batch_window.h"
#include "positions/bind_table.h"
#include "positions/load_printout.h"
#include "positions/position_masks.h"
#include "positions/probe_beam.h"
#include "positions/start_files.h"
#include "positions/start_interface.h"
#include "services/general/message_host.h"

namespace {

using platform::Text;

using positions::BeamInput;
using positions::BeamResults;

std::string position_file_name(int code) {
  Text<14> name;
  framework::Posnsr(compos.position_number, code, name);
  return std::string(name.view().substr(0, 11));
}

void tell(const std::string& text) {
  services::MessageRequest request;
  request.title = "Fehler";
  request.text = text;
  request.icon = services::MessageIcon::error;
  services::message_box(request);
}

// The two values of the data file; false when it is missing, short, or
// holds no span above zero or no finite load.
bool read_input(BeamInput& in) {
  const std::string name = position_file_name(1);
  const int unit = commal.unit_numbered_files;
  int status = framework::caller_handles_missing;
  framework::Openan(unit, status, 11, name, framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, 2);
  if (status != 0) return false;
  const bool read = positions::read_beam_input(unit, in);
  framework::Closan(unit, status);
  return read;
}

// The point loads of occupied bind-table cells from their cells: false (and
// told) when a bound source has published no value or cannot be read, so
// that no load is taken as 0 in its place.
bool take_transferred_loads(BeamInput& in) {
  double* loads[2] = {&in.F1, &in.F2};
  for (int j = 1; j <= 2; ++j) {
    if (positions::Lwflag(1, j, 1) == 0) continue;
    double value = 0.0;
    const std::int16_t status = positions::Lwholwert(value, 1, j, 1);
    if (status < 0 || positions::is_no_load_value(value) || !std::isfinite(value)) {
      tell("Die übernommene Einzellast F" + std::to_string(j) +
           " ist nicht vorhanden: die Quellposition hat keine Lasten weitergeleitet.");
      return false;
    }
    *loads[j - 1] = value;
  }
  return true;
}

std::string formatted(std::string_view format, double value) {
  std::string text;
  platform::write_internal(text, format, {value});
  return text;
}

// A plain line of the print list, given in UTF-8, written in the suite's
// character set.
void line(const std::string& utf8) {
  const std::string text = platform::utf8_to_oem(utf8);
  framework::Fnwz7(static_cast<int>(text.size()), text);
}

// The sketch: the beam between its two supports, the uniform load above it
// as a band of arrows. Plot units of the 240 x 180 sheet.
void draw_sketch(const std::string& full_path) {
  framework::Metini(commal.unit_numbered_files, full_path, static_cast<int>(full_path.size()), 1, 1, 1, 1);
  const float x0 = 40.0f, x1 = 200.0f, y = 70.0f;
  framework::Mpen(1);
  framework::Mmove(x0, y);
  framework::Mplot(x1, y);
  for (const float x : {x0, x1}) {  // the two supports as triangles
    framework::Mmove(x, y);
    framework::Mplot(x - 8.0f, y - 14.0f);
    framework::Mplot(x + 8.0f, y - 14.0f);
    framework::Mplot(x, y);
  }
  framework::Mpen(2);
  framework::Mmove(x0, y + 30.0f);
  framework::Mplot(x1, y + 30.0f);
  for (int k = 0; k <= 8; ++k) {  // the load's arrows
    const float x = x0 + (x1 - x0) * static_cast<float>(k) / 8.0f;
    framework::Mmove(x, y + 30.0f);
    framework::Mplot(x, y + 2.0f);
    framework::Mplot(x - 2.0f, y + 7.0f);
    framework::Mmove(x, y + 2.0f);
    framework::Mplot(x + 2.0f, y + 7.0f);
  }
  framework::Metend();
}

void write_print_list(const BeamInput& in, const BeamResults& r) {
  const std::string name = position_file_name(3);
  platform::delete_matching(framework::full_file_name(2, 11, name));
  comdru.record_unit = comdru.base_output_unit;
  int status = 0;
  framework::Openan(comdru.record_unit, status, 11, name, framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 2);
  int unused = 0;
  framework::Potxa(status, 0, 0, 0, "");
  framework::Zeilzn(21, 0, unused, 5, commal.version.view());
  const std::string heading = platform::utf8_to_oem("Einfeldträger unter Gleichlast");
  framework::Zeilzn(30, 0, unused, static_cast<int>(heading.size()), heading);
  line(" ");
  line("  Stützweite        L =" + formatted("(F10.3)", in.L) + " m");
  line("  Gleichlast        q =" + formatted("(F10.3)", in.q) + " kN/m");
  line("  Einzellast bei L/3  F1 =" + formatted("(F10.3)", in.F1) + " kN");
  line("  Einzellast bei 2L/3 F2 =" + formatted("(F10.3)", in.F2) + " kN");
  line(" ");
  line("  max M               =" + formatted("(F10.3)", r.M_max) + " kNm");
  line("  Auflager A          =" + formatted("(F10.3)", r.A) + " kN");
  line("  Auflager B          =" + formatted("(F10.3)", r.B) + " kN");
  line(" ");
  // The transferred loads of the position, under the heading of each
  // source's volume, group and project.
  int count = 0;
  positions::lw_ausg(count, 0);

  Text<14> sketch_name;
  Text<80> full_path;
  int unit = 0;
  int path_length = 0;
  framework::Pofnz(1, sketch_name, 0, unit, status, full_path, path_length);
  framework::Zeilzn(30, 0, unused, 12, "Systemskizze");
  framework::Zeilzn(24, 12, unused, 1, " ");
  framework::Zeilzn(25, 0, unused, 11, sketch_name.view().substr(0, 11));
  framework::Zeilzn(2, 0, unused, 1, " ");
  framework::Closan(comdru.record_unit, status);
  draw_sketch(std::string(full_path.view().substr(0, static_cast<std::size_t>(path_length))));
}

void write_result_values(const BeamResults& r) {
  std::string name;
  platform::write_internal(name, "('DAT',I4.4,'.007')", {static_cast<std::int32_t>(compos.position_number)});
  const int unit = commal.unit_numbered_files;
  platform::delete_matching(framework::full_file_name(2, 11, name));
  int status = 0;
  framework::Openan(unit, status, 11, name, framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 2);
  positions::write_beam_result_values(unit, r);
  framework::Closan(unit, status);
}

// The support reactions as the loads the supported members receive.
void write_load_transfer(const BeamResults& r) {
  const std::string file = framework::full_file_name(2, 11, position_file_name(17));
  if (!positions::write_beam_load_transfer(file, r))
    tell("Die Lastweiterleitung " + platform::oem_to_utf8(file) + " konnte nicht geschrieben werden.");
}

void hand_back(const positions::StartInterface& start) {
  positions::Plsir(commal.unit_work_files, start, 2, 0, "", 1, " ", Text<14>());
}

void main_routine() {
  framework::install_window_start();
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.990");
  program.program_table = {Text<12>("qprobe1.EXE"), Text<12>("qprobe2.EXE"), Text<12>(),
                           Text<12>(),              Text<12>(),              Text<12>()};
  program.title = Text<50>(platform::utf8_to_oem("TESTRECHNUNG EINFELDTRÄGER"));
  program.program_codes.fill(program.program_code);
  framework::start_program(program, 2);

  positions::StartInterface start;
  positions::Pllir(commal.unit_work_files, start);
  positions::take_position(start);
  positions::Berwin(platform::utf8_to_oem("Einfeldträger"), platform::utf8_to_oem("Schnittgrößen"));

  BeamInput in;
  if (!read_input(in)) {
    tell("Die Eingabe " + position_file_name(1) + " der Position fehlt oder ist unvollständig (Stützweite > 0).");
    hand_back(start);
    framework::Endmsk();
    framework::Chaend("ENDE ");
  }
  positions::Lwinit(1, 1, 2, 1);
  if (!take_transferred_loads(in)) {
    positions::Lbpos(2);
    hand_back(start);
    framework::Endmsk();
    framework::Chaend("ENDE ");
  }
  const BeamResults r = positions::simply_supported_beam(in);
  write_print_list(in, r);
  write_result_values(r);
  write_load_transfer(r);
  positions::Lbpos(2);
  start.flags[2] = '1';   // code 3: the print list exists
  start.flags[6] = '1';   // code 7: result values
  start.flags[16] = '1';  // code 17: the load-transfer data set (kept by the next save)
  hand_back(start);
  framework::Endmsk();
  framework::Chaend(comdru.print_settings[3] == 2 ? "ENDE " : "DUVO");
}

}  // namespace

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
  return framework::run_in_window(argc, argv, main_routine);
}

#include "wall/calc/main_routine.h"

#include <exception>
#include <new>
#include <string>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/window/exit_chain.h"
#include "framework/window/text_cells.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "incl/paracm.h"
#include "incl/txtvel.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/text.h"
#include "positions/calculation_outcome.h"
#include "positions/position_files.h"
#include "positions/start_interface.h"
#include "services/general/message_host.h"
#include "wall/calc/listing_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/step_driver.h"
#include "wall/model/position_data.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/protocol.h"

namespace wall {

using platform::Text;

namespace {

constexpr int clock_item = 5;
constexpr int print_mode_none = 2;
// Numbered texts of the frame.
constexpr int damaged_text = 957;
constexpr int earlier_version_text_number = 958;
constexpr int aborted_heading = 959;

// The four file units of the calculation: any four distinct units of the
// record run time; the list file on the framework's work-file unit, as the
// plot library's list mode expects it.
void take_units() {
  kuvicm.Unit1 = commal.unit_selection_scratch;  // "ARB4", the position data
  kuvicm.Unit2 = commal.unit_work_files;         // the list file "ARB2"
  kuvicm.Unit3 = commal.unit_manager_e;          // kuvi.tmp
  kuvicm.Unit4 = commal.unit_manager_f;          // the export file
}

bool batch_run() { return commal.manager_state == 5; }

// A message of the frame itself (not a numbered text of a window): a box,
// or in a batch, which waits for nobody, the protocol; kept for the print
// list.
void tell(const std::string& oem_text) {
  run_failure_texts().push_back(oem_text);
  const std::string text = platform::oem_to_utf8(oem_text);
  if (batch_run()) {
    protocol_note("Meldung: " + text);
    return;
  }
  services::MessageRequest request;
  request.title = "Fehler";
  request.text = text;
  request.icon = services::MessageIcon::error;
  services::message_box(request);
}

// A plain line of the print list.
void print_line(const std::string& oem_text) {
  const std::string text = oem_text.empty() ? std::string(" ") : oem_text;
  framework::Fnwz7(static_cast<int>(std::min<std::size_t>(text.size(), 80)), text);
}

// Steps 5 and 6: the print list named in the start interface, opened anew
// and begun with control record 26.
void start_print_list(const positions::StartInterface& start) {
  int unused = 0;
  framework::Zeilzn(12, 1, unused, 1, " ");
  int print_unit = 0;
  framework::Zeilzn(5, -1, print_unit, 1, " ");
  comdru.record_unit = print_unit;
  const std::string name(start.name_15.view().substr(0, 11));
  platform::delete_matching(framework::full_file_name(project_path_index, 11, name));
  int status = 0;
  framework::Openan(print_unit, status, 11, name, framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, project_path_index);
  framework::Zeilzn(26, 0, unused, 1, " ");
}

// Step 7: the model from "ARB1"; false for damaged position data.
bool read_model(bool& earlier_version) {
  int status = 0;
  framework::Openan(kuvicm.Unit1, status, 4, "ARB1", framework::open_old, framework::form_unformatted,
                    framework::access_sequential, 0, 0);
  const PositionDataRead read = Datinp(kuvicm.Unit1, status);
  framework::Closan(kuvicm.Unit1, status);
  earlier_version = read.end == PositionDataEnd::earlier_version;
  if (read.ok()) return true;
  std::string message = text_of(damaged_text);
  const std::size_t at = message.find('%');
  const std::string number = read.record.size() > 1 ? read.record.substr(1) : read.record;
  if (at != std::string::npos) message.replace(at, 1, number);
  tell(message);
  return false;
}

// The print list of a failed calculation: its heading and what the run's
// windows said.
void failed_run_listing() {
  int unused = 0;
  const std::string heading = text_of(aborted_heading);
  framework::Zeilzn(30, 0, unused, static_cast<int>(heading.size()), heading);
  print_line(" ");
  for (const std::string& text : run_failure_texts()) print_line(std::string(platform::trim_right_blanks(text)));
  print_line(" ");
  framework::Zeilzn(2, 0, unused, 1, " ");
}

// Step 9: the input listing and the result listing through the list file;
// true when the listing is complete.
bool listings(positions::StartInterface& start) {
  gracom.plot_mode = 2;
  gracom.list_unit = kuvicm.Unit2;
  gracom.device_code = 3;
  txtvel.progress_text.assign(platform::utf8_to_oem("Berechnung läuft ..."));
  open_list_file();
  listing_steps().Geninp(2);
  return GENOUT(start) == 0;
}

// Why the run failed, for the batch program: the first sentence of the
// run's messages (a window's text runs over several lines), or the
// listing cut short.
std::string failure_reason() {
  std::string reason;
  for (const std::string& line : run_failure_texts()) {
    const std::string_view text = platform::trim_blanks(line);
    reason += (reason.empty() ? "" : " ") + std::string(text);
    if (!text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?')) break;
  }
  if (reason.empty() && kuvicm.Ifehl != 1) reason = text_of(listing_texts::incomplete);
  return platform::oem_to_utf8(reason);
}

}  // namespace

std::vector<std::string>& run_failure_texts() {
  static std::vector<std::string> texts;
  return texts;
}

void kuvi2mw() {
  framework::install_window_start();
  // Step 1: the identity.
  txtvel.program_id.assign("kuvi");
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.731");
  program.title = Text<50>(platform::utf8_to_oem("STÜTZBAUWERKE"));
  program.version_date = Text<10>("24.09.1991");
  // Step 2: the handles (none to fetch on this platform) and the start.
  framework::Qwhand();
  framework::start_program(program);
  // Step 3: texts, pens, units.
  txtvel.pool_size = 9800;
  txtvel.text_capacity = 1300;
  gracom.picture_pens = {15, 14, 10, 9, 15, 13, 14, 15};
  gracom.default_pen = 9;
  gracom.drawing_count = 0;
  take_units();
  Intxtn();
  error_window_observer() = [](const std::string& text) { run_failure_texts().push_back(text); };
  // Step 4: the drawing frames and the screen.
  gracom.aspect_screen = {14.43f, 8.9f};
  gracom.aspect_print = {21.5f, 12.9f};
  paracm.text_rows = static_cast<int>(framework::Bcfget(10));
  paracm.text_cols = static_cast<int>(framework::Bcfget(11));
  gracom.screen_px_x = static_cast<int>(framework::Bcfget(4)) + 1;
  gracom.screen_px_y = static_cast<int>(framework::Bcfget(3)) + 1;

  // Step 5: the position, locked, and its data file as "ARB1".
  positions::StartInterface start;
  positions::Pllir(commal.unit_work_files, start);
  positions::take_position(start);
  int status = 0;
  positions::Ldatena(status);
  // Step 6.
  start_print_list(start);
  int clock = 1;
  framework::Lmgpma(1, clock_item, clock);

  // Steps 7 to 9 under one guard: whatever fails ends in the print list of
  // a failed run and the chain; the host's end of the program passes.
  bool computed = false;
  try {
    bool earlier_version = false;
    const bool read = status == 0 && read_model(earlier_version);
    if (status != 0) tell(platform::utf8_to_oem("Die Positionsdaten der Position fehlen."));
    framework::Potxa(status, 0, 0, 1, " ");
    platform::set_mask_caption("Pos. " + platform::oem_to_utf8(compos.position_name.trimmed()));
    if (earlier_version) print_line(text_of(earlier_version_text_number));
    if (read) {
      // Step 8.
      Kuvirk();
      // Step 9.
      if (kuvicm.Ifehl != 1) computed = listings(start);
    } else {
      kuvicm.Ifehl = 1;
    }
  } catch (const platform::ProgramEnd&) {
    throw;
  } catch (const std::bad_alloc&) {
    kuvicm.Ifehl = 1;
    tell(platform::utf8_to_oem("Interner Fehler: zu wenig Speicher."));
  } catch (const std::exception& e) {
    kuvicm.Ifehl = 1;
    tell(platform::utf8_to_oem(std::string("Interner Fehler: ") + e.what()));
  }
  if (kuvicm.Ifehl == 1) {
    failed_run_listing();
    mark_position(start, false);
  }
  // Step 10.
  clock = 0;
  framework::Lmgpma(1, clock_item, clock);
  framework::Closen(comdru.record_unit, status, 0);
  // Step 11: the plan record is written by the listing (or above).
  int print_mode = print_mode_none;
  if (kuvicm.Ifehl != 1) framework::Zeilzn(6, -1, print_mode, 1, " ");
  // Step 12.
  start.flags[2] = computed ? '1' : '0';
  start.numbers[0] = static_cast<std::int16_t>(gracom.drawing_count);
  positions::note_calculation_outcome(computed, computed ? std::string() : failure_reason());
  positions::Plsir(commal.unit_work_files, start, 2, 0, "", 10, "STAVRO.EXE", Text<14>());
  // Step 13.
  framework::Endmsk();
  framework::Chaend(print_mode == print_mode_none ? "STAVRO" : "DUVO");
}

}  // namespace wall

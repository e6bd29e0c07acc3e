#include "beam/calc/main_routine.h"

#include <array>
#include <string>
#include <vector>

#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_driver.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_input_writer.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/selection_mask.h"
#include "beam/input/kavol.h"
#include "beam/input/strein.h"
#include "beam/input/work_file_values.h"
#include "framework/core/file_open.h"
#include "framework/core/program_start.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/text_cells.h"
#include "framework/window/window_setup.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "positions/batch_window.h"
#include "positions/position_files.h"
#include "positions/project_test.h"
#include "positions/start_interface.h"

namespace kavo2 {

using platform::Text;

namespace {

constexpr std::string_view work_file = "ARB1";
constexpr int clock_item = 5;

// The error record on the developer console of a headless run.
void note_record(const Fehlersatz& f) {
  platform::headless_note("kavo2 Fehlersatz: " + std::to_string(f.Code1) + " " + std::to_string(f.Code2) + " " +
                          std::to_string(f.Code3) + " " + std::to_string(f.Code4) + " " + std::to_string(f.word5) +
                          " " + std::to_string(f.Warnung) + " " + std::to_string(f.word7));
}

// A failure before the kernel ran: the error record goes to the output
// program the way a kernel error does, and no kernel step runs.
void hand_over(const Fehlersatz& fehler, const KernelOutput& output) {
  note_record(fehler);
  hand_over_failure(fehler, output);
}

Fehlersatz file_failure() {
  Fehlersatz f;
  set_error(f, step_files, error_file_open);
  return f;
}

// The beam work file into the beam commons: status 0 when it was read
// whole, else the open's or the reader's status (damaged_file with its
// reason).
beam::ReadResult read_beam() {
  const int unit = commal.unit_work_files;
  int status = framework::caller_handles_missing;
  framework::Openan(unit, status, static_cast<int>(work_file.size()), work_file, framework::open_unknown,
                    framework::form_unformatted, framework::access_sequential, 0, 0);
  if (status != 0) return {status, ""};
  const beam::ReadResult read = beam::Kavol(unit);
  framework::Closan(unit, status);
  return read;
}

// A value of the work file that the input would not have taken: the
// calculation's input-check error naming it.
Fehlersatz value_failure(const beam::BeamValueCheck& check) {
  Fehlersatz f;
  set_error(f, step_input_checks, error_work_file_value);
  f.Code4 = static_cast<std::int32_t>(check.what);
  f.word5 = check.number;
  f.word7 = check.factor;
  return f;
}

// The calculation of the position: the work file, the project test, the
// beam, the kernel input files and the kernel. A failure of a file ends
// here with its error record; the chain follows in every case.
void calculate(const KernelOutput& output) {
  int status = 0;
  positions::Ldatena(status);
  if (status != 0) {
    // "ARB1" may still hold the beam of the last position computed
    hand_over(file_failure(), output);
    return;
  }
  positions::Projtest("kavo2.exe", positions::project_test_before_calculation);
  const beam::ReadResult read = read_beam();
  if (read.status == beam::damaged_file) {
    // a value that no input gives (not a number, a count out of bounds)
    platform::headless_note("kavo2: Arbeitsdatei beschädigt: " + read.reason);
    hand_over(value_failure({}), output);
    return;
  }
  if (read.status != 0) {
    hand_over(file_failure(), output);
    return;
  }
  // Every value the input checks, by the input's own rules, before
  // anything is computed.
  if (const beam::BeamValueCheck check = beam::check_beam_values(strein); check.failed()) {
    platform::headless_note("kavo2: " + beam::beam_value_text(strein, check));
    hand_over(value_failure(check), output);
    return;
  }
  const WriterResult written = Kavodat();
  if (!written.ok()) {
    hand_over(written.fehler, output);
    return;
  }
  positions::Berwin0(platform::utf8_to_oem("Berechnung läuft"), " ");
  note_record(Kernlauf(built_steps(), output).fehler);
}

}  // namespace

void Kavo4(std::string_view text) {
  constexpr std::size_t limit = 25;
  const std::size_t nul = text.substr(0, std::min(limit, text.size())).find('\0');
  if (nul == std::string_view::npos) return;
  std::string shown = " " + std::string(text.substr(0, nul));
  shown.resize(27, ' ');
  framework::Lmtief(11, 32, 27, shown);
}

// Steps:
//  1. the program identity and the section commons;
//  2. the position of the start interface, locked; the clock running;
//  3. the calculation (calculate), any failure handed over as an error
//     record to the result file and the protocol;
//  4. the clock stopped, the masks ended, the chain to the output program.
void Kavo2main() {
  framework::install_window_start();
  // 1. The program identity.
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.418");
  program.title = Text<50>(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"));
  program.version_date = Text<10>("18.10.1995");
  framework::start_program(program);
  // 2. The position, locked.
  positions::StartInterface start;
  positions::Pllir(commal.unit_work_files, start);
  platform::records().close(commal.unit_work_files);
  positions::take_position(start);
  int clock = 1;
  framework::Lmgpma(1, clock_item, clock);
  positions::Berwin(platform::utf8_to_oem("Lesen Eingabedaten"), " ");
  set_status_display([](const char* text) { Kavo4(std::string_view(text, std::char_traits<char>::length(text) + 1)); });
  install_selection_mask();

  // 3. Every failure from here on ends in the result file and the
  // protocol with its error record, and in the chain to the output program.
  const KernelOutput output = built_output();
  const Fehlersatz thrown = run_handing_over([&output] { calculate(output); }, output);
  if (thrown.Code1 != 0) note_record(thrown);
  // 4. The end.
  clock = 2;
  framework::Lmgpma(1, clock_item, clock);
  framework::Endmsk();
  framework::Chaend("kavo3.exe");
}

}  // namespace kavo2

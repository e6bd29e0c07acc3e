// drelwik4: the calculation and report step of an end-plate splice joint.
// The batch list starts it for a position whose data file with code 1 holds
// the kernel input (a keyword file). It takes and locks the position, copies
// the input to the work file "arb1", runs the end-plate kernel trovix_k in
// the program directory, writes the report into the position's print list,
// marks the print list in the plan list, hands the position back and chains
// to the batch program ("STAVRO") or to the text output ("DUVO").
//
// A calculation counts as failed, and its report shows the input with the
// reason, when the kernel cannot be run, ends with a status other than 0 or
// leaves no result file, or when a design force bound to load transfer
// cannot be taken over; results left by an earlier run are removed before
// the kernel starts, so that they are never listed as this position's.
// Before anything else the project test brings the positions that the
// joint takes loads from up to date (it may hand over to their programs,
// which come back here), and the bound design forces go into "arb1".
#include <array>
#include <string>
#include <vector>

#include "endplate/design_forces.h"
#include "endplate/listing.h"
#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/print_list.h"
#include "framework/core/program_start.h"
#include "framework/window/exit_chain.h"
#include "framework/window/host_messages.h"
#include "framework/window/text_cells.h"
#include "framework/window/window_setup.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "positions/batch_window.h"
#include "positions/calculation_outcome.h"
#include "positions/plan_file.h"
#include "positions/position_files.h"
#include "positions/position_masks.h"
#include "positions/start_files.h"
#include "positions/start_interface.h"
#include "services/general/message_host.h"
#include "services/general/position_lock.h"
#include "services/general/program_start.h"

namespace {

using platform::Text;

constexpr int state_output_only = 5;
constexpr int print_mode_none = 2;

// Results of an earlier run are no results of this one.
void remove_stale_results() {
  platform::delete_matching("ARB3");
  platform::delete_matching("ARB3.TMP");
}

// The kernel run and what it left.
joint::KernelOutcome run_kernel() {
  joint::KernelOutcome outcome;
  const int rc = services::Run_Pif_Rechenkern("trovix_k.pif");
  using joint::FailureReason;
  switch (rc) {
    case services::kernel_not_suite_program:
    case services::kernel_not_installed: outcome.reason = FailureReason::kernel_missing; return outcome;
    case services::kernel_start_failed: outcome.reason = FailureReason::kernel_not_started; return outcome;
    case services::kernel_timed_out: outcome.reason = FailureReason::kernel_timed_out; return outcome;
    default: break;
  }
  if (rc != 0) {
    outcome.reason = FailureReason::kernel_status;
    outcome.exit_status = rc;
    return outcome;
  }
  if (platform::count_matching("ARB3") == 0) outcome.reason = FailureReason::no_result_file;
  return outcome;
}

// Flag 3 (the print list) of the position's record in "PLANN".
void mark_print_list() {
  positions::change_plan_record(compos.position_number, [](positions::PlanRecordFields& r) {
    r.flags[2] = '1';
    r.numbers[0] = compos.file_counter;  // the drawings of the report
  });
}

}  // namespace

namespace joint {

// Never returns: the program ends through the chaining.
void Drelwik4main() {
  framework::install_window_start();
  framework::ProgramIdentity program;
  program.program_code = Text<5>("K.206");
  program.program_table = {Text<12>("DRELWIK1"), Text<12>("DRELWIK4"), Text<12>(),
                           Text<12>(),           Text<12>(),           Text<12>()};
  program.title = Text<50>("STIRNPLATTENSTOSS");
  program.version_date = Text<10>("24.09.1991");
  program.program_codes[0] = program.program_code;
  framework::start_program(program);
  int clock = 3;
  framework::Lmgpma(1, 5, clock);

  positions::StartInterface start;
  positions::Pllir(commal.unit_work_files, start);
  positions::take_position(start);

  int status = 0;
  positions::Ldatena(status);

  const bool output_only = commal.manager_state == state_output_only;
  // The design forces from load transfer, before anything of the report is
  // touched: the project test may hand over to another program or end this
  // one, and the joint's earlier report must then stay as it was.
  int design_forces = 0;
  if (!output_only) joint::Arb1_vor(design_forces);

  int unused = 0;
  framework::Zeilzn(12, 1, unused, 1, " ");
  int print_unit = 0;
  framework::Zeilzn(5, -1, print_unit, 1, " ");
  compos.file_counter = 0;  // the drawings of this report from number 101 on

  Text<14> list_name = start.name_15;
  if (output_only) framework::Posnsr(compos.position_number, 3, list_name);
  comdru.record_unit = print_unit;
  status = 0;
  framework::Openan(print_unit, status, 11, list_name.view().substr(0, 11), framework::open_unknown,
                    framework::form_formatted, framework::access_sequential, 0, 2);
  framework::Zeilzn(21, 0, unused, 5, start.version.view());

  status = 0;
  std::string failure;
  if (output_only) {
    joint::Drelwika(print_unit, status);
  } else {
    joint::KernelOutcome outcome;
    remove_stale_results();
    if (design_forces != 0) {
      // A bound design force could not be taken over (the message is out):
      // the joint is not computed.
      outcome.reason = joint::FailureReason::load_transfer;
    } else {
      outcome = run_kernel();
    }
    positions::Berwin(platform::utf8_to_oem("Ausgabe formatieren"), " ");
    joint::Drelwika(print_unit, status, outcome, &failure);
  }

  framework::Zeilzn(2, 0, unused, 1, " ");
  int close_status = 0;
  framework::Closan(print_unit, close_status);

  int print_mode = 0;
  if (!output_only) {
    // A failed joint of a batch without printing goes on to the batch
    // program as well, whose protocol names the failure: the text output
    // would show its report and end the batch there.
    framework::Zeilzn(6, -1, print_mode, 1, " ");
    if (status == 0) {
      mark_print_list();
      start.flags[2] = '1';
    }
    start.numbers[0] = compos.file_counter;
    positions::note_calculation_outcome(status == 0, platform::oem_to_utf8(failure));
    positions::Plsir(commal.unit_work_files, start, 2, 0, "", 10, "STAVRO.EXE", Text<14>());
  } else {
    // Output only: "arbi" stays as it is, the position is let go.
    services::release_all_position_locks();
  }
  framework::Endmsk();
  framework::Chaend(print_mode == print_mode_none ? "STAVRO" : "DUVO");
}

}  // namespace joint

int main(int argc, char** argv) {
  positions::install_position_start_hooks();
  positions::install_position_mask_seams();
  return framework::run_in_window(argc, argv, joint::Drelwik4main);
}

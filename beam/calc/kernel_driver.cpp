#include "beam/calc/kernel_driver.h"

#include <new>

#include "beam/calc/check_step.h"
#include "beam/calc/combination_file.h"
#include "beam/calc/combination_selection.h"
#include "beam/calc/combinations.h"
#include "beam/calc/end_plate_step.h"
#include "beam/calc/fe_step.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/result_file.h"
#include "beam/calc/section_step.h"
#include "platform/host/host.h"
#include "platform/records/records.h"

namespace kavo2 {

using platform::records;

namespace {

// The protocol's head of the steps' scratch output.
void write_pass_header() {
  constexpr int unit = echo_unit;
  if (records().open(unit, scratch_file, platform::Status::Unknown, platform::Form::Formatted,
                     platform::Access::Append) != platform::ios::ok)
    return;  // the header only serves the protocol; the steps do not need it
  records().write(unit, "(A)", {""});
  records().write(unit, "(A)", {"ZWISCHENAUSGABE : "});
  records().write(unit, "(A)", {""});
  records().close(unit);
}

void delete_file(const char* name) {
  records().open(98, name, platform::Status::Delete, platform::Form::Formatted, platform::Access::Sequential);
}

// What a run that was stopped while it wrote leaves: the working copy of
// the result file and the temporary files of the atomic writer beside the
// result file and the protocol (".arb8.*", ".arb9.*").
void delete_stopped_writes() {
  delete_file(working_copy_name(result_file).c_str());
  for (const char* file : {result_file, protocol_file}) delete_file(("." + std::string(file) + ".*").c_str());
}

}  // namespace

KernelSteps built_steps() {
  return KernelSteps{Qsgang,
                     Eingpruef,
                     [](Rechkern& kern) { return Femgang(kern); },
                     Kombgang,
                     Nachwgang,
                     Stirngang};
}

KernelOutput built_output() {
  return KernelOutput{
      [](Rechkern& kern, std::string_view result) { kern.Arb8schr(result); },
      [](Rechkern& kern, std::string_view protocol, std::string_view messages) { kern.Arb9prot(protocol, messages); }};
}

int Rechgang(Rechkern& kern, const KernelSteps& steps) {
  write_pass_header();
  bool not_fulfilled = false;
  for (const KernelStep* step :
       {&steps.Qsgang, &steps.Eingpruef, &steps.Femgang, &steps.Kombgang, &steps.Nachwgang, &steps.Stirngang}) {
    const int result = (*step)(kern);
    if (result == -1) return -1;
    if (result == 1) not_fulfilled = true;
  }
  return not_fulfilled ? 1 : 0;
}

// Steps:
//  1. delete the combination and result files of an earlier run (with
//     the working copy of a run that was stopped);
//  2. k = 0, n = 1;
//  3. per candidate: a fresh kernel reads the input and candidate k (which
//     sets n), runs the steps; f counts a failed pass and every check kind
//     whose flag is exactly 1; with f > 0 the next candidate follows unless
//     this was the last or the combination file's selection ended the
//     choice (no disk space, cancelled); else (or for the last) the
//     results are written.
KernelTrace Kernlauf(const KernelSteps& steps, const KernelOutput& output) {
  delete_file(combination_file);
  delete_file(selection_file);
  delete_file(trial_result_file);
  delete_file(result_file);
  delete_stopped_writes();
  KernelTrace trace;
  std::uint16_t k = 0;
  std::uint16_t n = 1;
  while (k < n) {
    Rechkern kern;
    CandidateTrace candidate;
    candidate.k = k;
    int f = 0;
    if (kern.Arb2les(kernel_input_file) == 0 && kern.Arb4les(candidate_file, k, n) == 0) {
      candidate.computed = true;
      if (Rechgang(kern, steps) == -1) ++f;
    }
    for (std::size_t kind = 0; kind < kern.ergebnis.nachweise.size(); ++kind) {
      if (kern.ergebnis.nachweise[kind].nicht_erfuellt == 1) {
        ++f;
        candidate.failed_kinds.push_back(static_cast<int>(kind));
      }
    }
    // an end-plate joint that the kernel could not design, or that does
    // not hold, fails the candidate like a check kind
    for (std::size_t j = 0; j < kern.ergebnis.stirnplatten.size(); ++j) {
      if (end_plate_not_fulfilled(kern.ergebnis.stirnplatten[j])) {
        ++f;
        candidate.failed_joints.push_back(static_cast<int>(j));
      }
    }
    candidate.n = n;
    candidate.fehler = kern.fehler;
    trace.candidates.push_back(candidate);
    if (f > 0) {
      ++k;
      if (k != n && !kern.rechzustand.end_profile_choice) continue;
    }
    if (output.Arb8schr) output.Arb8schr(kern, result_file);
    if (output.Arb9prot) output.Arb9prot(kern, protocol_file, message_file);
    trace.chosen = static_cast<int>(trace.candidates.size()) - 1;
    trace.fehler = kern.fehler;
    trace.solver_status = kern.ergebnis.solver_status;
    trace.solver_text = kern.ergebnis.solver_text;
    break;
  }
  return trace;
}

void hand_over_failure(const Fehlersatz& fehler, const KernelOutput& output) {
  for (const char* name :
       {kernel_input_file, candidate_file, combination_file, result_file, protocol_file, scratch_file})
    delete_file(name);
  delete_stopped_writes();
  Rechkern kern;
  kern.fehler = fehler;
  if (output.Arb8schr) output.Arb8schr(kern, result_file);
  if (output.Arb9prot) output.Arb9prot(kern, protocol_file, message_file);
}

Fehlersatz run_handing_over(const std::function<void()>& calculation, const KernelOutput& output) {
  Fehlersatz f;
  try {
    calculation();
    return Fehlersatz{};
  } catch (const platform::ProgramEnd&) {
    // The end of the program (the framework's stop) passes to the host.
    throw;
  } catch (const std::bad_alloc&) {
    set_error(f, step_files, error_no_memory);
  } catch (...) {
    set_error(f, step_files, error_file_open);
  }
  hand_over_failure(f, output);
  return f;
}

}  // namespace kavo2

// Kernlauf: the kernel driver with the automatic profile choice, and
// Rechgang: the step sequence of one candidate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// The steps of one pass, in their order; each returns -1 (failed, error
// record set), 0, or 1 (a check not fulfilled).
using KernelStep = std::function<int(Rechkern&)>;
struct KernelSteps {
  KernelStep Qsgang;     // cross-section values
  KernelStep Eingpruef;  // input checks
  KernelStep Femgang;    // finite-element analysis
  KernelStep Kombgang;   // actions and combinations
  KernelStep Nachwgang;  // design checks
  KernelStep Stirngang;  // end plates
};

// The steps of this build.
KernelSteps built_steps();

// The writers of the result file and of the protocol (result file name;
// protocol name and message file name).
struct KernelOutput {
  std::function<void(Rechkern&, std::string_view result)> Arb8schr;
  std::function<void(Rechkern&, std::string_view protocol, std::string_view messages)> Arb9prot;
};

// The result file and the protocol of this build (Rechkern::Arb8schr and
// Rechkern::Arb9prot).
KernelOutput built_output();

// What the driver did with one candidate (for the developer front and the
// tests): its number k (0-based) of n, the error record after the pass, the
// check kinds not fulfilled and the end-plate joints that fail.
struct CandidateTrace {
  int k = 0;
  int n = 1;
  bool computed = false;  // the input was read and the steps ran
  Fehlersatz fehler;
  std::vector<int> failed_kinds;   // indexes into check_kind_names
  std::vector<int> failed_joints;  // end-plate joints (0-based) not designed by the kernel or not holding
};
struct KernelTrace {
  std::vector<CandidateTrace> candidates;
  int chosen = -1;  // index into candidates of the one written
  Fehlersatz fehler;
  // The solver's status number and message when its run failed (20/3/6).
  int solver_status = 0;
  std::string solver_text;
};

// The step sequence of one candidate: -1 when a step failed, 1 when a step
// reported a check not fulfilled, else 0.
int Rechgang(Rechkern& kern, const KernelSteps& steps);

// Computes candidate after candidate until one runs through without an
// error and with every check kind fulfilled (or the last one), and writes
// its results. An error in reading the input files ends the loop at once.
KernelTrace Kernlauf(const KernelSteps& steps, const KernelOutput& output);

// A failure outside a finished kernel run (a work file, the writer of the
// input files, an exception): the kernel files of earlier runs are removed,
// so that none can pass for a result of this position, and |fehler| goes
// to the result file and the protocol the way a kernel error does.
void hand_over_failure(const Fehlersatz& fehler, const KernelOutput& output);

// Runs |calculation| so that no exception from it (a step, a reader, the
// writer) leaves without its error record: 20/0/4 for a lack of memory,
// else 20/0/1, handed over. Returns the record handed over for an
// exception, an empty record otherwise.
Fehlersatz run_handing_over(const std::function<void()>& calculation, const KernelOutput& output);

}  // namespace kavo2

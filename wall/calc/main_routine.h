// kuvi2mw: the main routine of the retaining-structure calculation kuvi2,
// which the batch list starts on a position: it takes and locks the
// position, reads its position data, runs the step driver, writes the
// print list (position description, input listing, result listing) and the
// plan record, hands the position back and chains to the text output
// ("DUVO") or, after a failed calculation or with printing off for the
// batch, to the batch program ("STAVRO").
#pragma once

#include <string>
#include <vector>

namespace wall {

// Never returns: the program ends through the chaining.
[[noreturn]] void kuvi2mw();

// What a run leaves for the print list of a failed calculation: the texts
// of every error window and message of the run (code page 850), in order.
std::vector<std::string>& run_failure_texts();

}  // namespace wall

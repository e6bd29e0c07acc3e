// What the output driver decides before and while it walks through the
// combinations: the output switches of the check options, the governing
// combination of each check kind, the rule that an automatically chosen
// profile always lists its section values, and the progress shown per
// combination.
#pragma once

#include <array>
#include <cstdint>

#include "beam/calc/result_access.h"

namespace kavo3 {

// The output switches A1-A15 (text sections) and B1-B15 (pictures): A[k] is
// Nopt1(k + 1), B[k] Nopt2(k + 1); index 0 unused.
struct OutputSwitches {
  std::array<int, 16> A{};
  std::array<int, 16> B{};
};
// The switches of the beam work file; A1 forced on when a field uses a
// section whose profile is chosen automatically; A7, A8 and A9 (governing
// combinations only) off for second order, which has one combination.
OutputSwitches output_switches();

// gov[k], k = 1..7 by memory slot: the combination number (from 1) of the
// governing value of check kind k, or -1 when the kind selects nothing (the
// deflection kinds without the deflection check, or with value code 0; the
// local stress kinds always).
using GoverningTable = std::array<std::int32_t, 8>;
GoverningTable governing_combinations(const GeneralBlock& general);

// The progress of the combination loop: with at most 30 combinations every
// combination is shown, with more every tenth (1, 11, 21, ...). counter
// starts at 9 and is carried from call to call.
bool combination_progress_shown(int& counter, int combinations);

}  // namespace kavo3

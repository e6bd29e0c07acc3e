// What the output driver decides before and while it walks through the
// combinations: the output switches of the check options, the governing
// combination of each check kind, the rule that an automatically chosen
// profile always lists its section values, and the progress shown per
// combination.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "beam/output/result_access.h"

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

// Umhuelle, the envelope of the nine internal forces over the combinations
// at the n stations of the first combination: W(1, j, i) the largest and
// W(2, j, i) the smallest value of force j (1..9: Nx, Vy, Vz, Mx, My, Mz,
// Bx, Mp, Ms) at station i (1..n), W(3, j, i) the station's x.
class Envelope {
 public:
  // Room for n stations with the start values -1e35, +1e35 and 0; false
  // when the memory cannot be had (the envelope then holds nothing).
  bool allocate(int n);
  void release();
  int stations() const { return n_; }
  float& W(int k, int j, int i) { return values_[index(k, j, i)]; }
  float W(int k, int j, int i) const { return values_[index(k, j, i)]; }
  // Station i (1-based) of combination c into the envelope (x for c = 1);
  // stations beyond n are not kept.
  void take(const StationRecord& station, int i, int c);

 private:
  std::size_t index(int k, int j, int i) const {
    return static_cast<std::size_t>(((i - 1) * 9 + (j - 1)) * 3 + (k - 1));
  }
  int n_ = 0;
  std::vector<float> values_;
};

// The progress of the combination loop: with at most 30 combinations every
// combination is shown, with more every tenth (1, 11, 21, ...). counter
// starts at 9 and is carried from call to call.
bool combination_progress_shown(int& counter, int combinations);

}  // namespace kavo3

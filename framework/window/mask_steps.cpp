#include "framework/window/mask_steps.h"

#include <algorithm>

#include "framework/window/field_input.h"

namespace framework {

int next_mask_step(int k, int count, int iret) {
  const int end_button = count;
  if (k >= end_button) {
    // On the end button 1 confirms it like 0: a click on its own cells
    // while it takes input, or PgDn. 5 (a click on the mask area, PgUp)
    // goes to the top, which is the end button itself when the mask has no
    // fields: a click where no field stands never leaves the mask.
    switch (iret) {
      case 2:
      case 6: return count > 0 ? count - 1 : end_button;
      case 3: return -3;
      case 4:
      case 7: return end_button;
      case 5: return 0;
      default: return -1;
    }
  }
  switch (iret) {
    case 1: return end_button;
    case 2:
    case 6: return std::max(k - 1, 0);
    case 3: return -3;
    case 5: return k == 0 ? -5 : 0;
    default: return k + 1;
  }
}

MaskOutcome run_mask(const std::vector<MaskStep>& steps) {
  const int count = static_cast<int>(steps.size());
  // Display pass: every field shows its value.
  for (const MaskStep& step : steps) step(1);
  int first = 1;
  int iret = 0;
  Endc(first, iret);  // first call: 5, the input pass begins at the top
  int k = 0;
  for (;;) {
    if (k < count) {
      iret = steps[static_cast<std::size_t>(k)](2);
    } else {
      Endc(first, iret);
    }
    const int next = next_mask_step(k, count, iret);
    if (next == -1) return MaskOutcome::done;
    if (next == -3) return MaskOutcome::left;
    if (next == -5) return MaskOutcome::back;
    k = next;
  }
}

}  // namespace framework

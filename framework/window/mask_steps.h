// The two passes and the step dispatch of a mask, one mechanism for every
// program's masks.
//
// A mask is a sequence of steps, one per field, followed by the end button in
// the last screen row. The display pass calls every step with mode 1 (each
// field only shows its value and returns 4); the end button's first call
// returns 5, which starts the input pass at the first step with mode 2. Each
// step then dispatches on the field return code of its field routine:
//   1        to the end button
//   2, 6     to the previous step (the first step stays)
//   3        out of the mask
//   4, 7     to the next step (after the last step: the end button)
//   5        to the first step, or out of the mask (back) from the first step
//   other    the value is taken and the next step follows
// On the end button: 0 (Enter, or a click on it from a field) and 1 (a click
// on it while it takes input, PgDn) end the mask, 2 / 6 go to the last step,
// 4 / 7 stay, 5 goes to the first step (a click on the mask area, PgUp); a
// mask without fields stays on the end button, so a click where no field
// stands never leaves it.
#pragma once

#include <functional>
#include <vector>

namespace framework {

// One step: runs its field routine in the given mode (1 display, 2 input) and
// returns the field return code.
using MaskStep = std::function<int(int mode)>;

// How a mask was left.
enum class MaskOutcome {
  done,  // the end button was confirmed (Enter, a click on it, PgDn on it)
  left,  // return code 3: leave the mask
  back,  // return code 5 at the first field: the previous mask or page
};

// Runs the display pass and the input pass over the steps and the end button.
MaskOutcome run_mask(const std::vector<MaskStep>& steps);

// The step that follows step k (0-based, steps.size() is the end button)
// after return code iret in the input pass; -1 leaves the mask done, -3
// left, -5 back.
int next_mask_step(int k, int count, int iret);

}  // namespace framework

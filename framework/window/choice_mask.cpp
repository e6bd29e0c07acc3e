/*
 * Lets the user pick a list item by number and repeats until the input is settled. Each pass reads
 * the list again, bars items after a saved step and then asks for the number through Fne, so the
 * barring must follow rdpull and precede the display. Paging codes start a new pass.
 */
#include "framework/window/choice_mask.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/compos.h"
#include "incl/mpull.h"

namespace framework {
namespace {

// Items after the step of a temporary save cannot be chosen: the input
// behind them was not saved.
void grey_items_after_saved_step(int choice) {
  if (compos.numbers[14] != 1) return;
  // With a save at step 3 and choice 2 the items from 4 on are barred; the current choice itself
  // stays selectable.
  const int last = std::max<int>(compos.numbers[13], choice);
  for (int k = std::max(last + 1, 1); k <= mpull.item_count && k <= 25; ++k) {
    mpull.not_selectable[static_cast<std::size_t>(k - 1)] = 1;
    mpull.item_codes[static_cast<std::size_t>(k - 1)] = 0;
  }
}

}  // namespace

void Ms0(int& iret, int& choice, std::string_view mask_file, int mask_number) {
  Eas();
  rdmsk(mask_file, mask_number);
  for (;;) {
    rdpull(1);
    grey_items_after_saved_step(choice);
    Menugr(0);
    float result = 0.0f;
    std::string buffer;
    Fne(mpull.list_column, mpull.list_row, 4, "f1.0", static_cast<float>(choice), "N", static_cast<float>(choice), "",
        iret, 2, result, buffer);
    Menugr(1);
    if (iret == iret_code::next_page || iret == iret_code::previous_field || iret == iret_code::previous_page) continue;
    if (iret != iret_code::leave_mask && iret != iret_code::next_field) choice = static_cast<int>(std::lround(result));
    int event_state = 0;
    Lmgpma(0, 1, event_state);
    // A state of 2 or more keeps the mask open for another pass.
    if (event_state < 2) {
      Eas();
      return;
    }
  }
}

}  // namespace framework

/*
 * Runs the line editor for a position description on top of the window framework. The captions
 * come from one mask, the table column from another; after that a loop alternates between the
 * table control, which chooses the row, and a text field, which edits it. The field's return code
 * goes back to the table control, whose answer decides whether the loop continues.
 */
#include "positions/description_editor.h"

#include <algorithm>

#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/table_input.h"
#include "incl/compos.h"

namespace positions {
namespace {

namespace iret_code = framework::iret_code;

// The captions of mask 301: text line 2i-1 holds row, column and width
// (each kept from the caption before when not above 0), line 2i the text.
void draw_captions() {
  // Mask 301 has to be used up before the caller reads mask 300, since the mask calls name no mask
  // themselves.
  framework::rdmsk(manager_mask_file, 301);
  const int count = std::clamp(framework::mskpar(1), 0, 12);
  int row = 1, column = 1, width = 1;
  for (int i = 1; i <= count; ++i) {
    const std::string place = framework::msktxt(2 * i - 1);
    const int r = framework::Idp13(1, 80, place);
    const int c = framework::Idp13(2, 80, place);
    const int w = framework::Idp13(3, 80, place);
    if (r > 0) row = r;
    if (c > 0) column = c;
    if (w > 0) width = w;
    framework::Lmtief(row, column, width, framework::msktxt(2 * i).substr(0, static_cast<std::size_t>(width)));
  }
}

}  // namespace

int Dat0edit(int /*unit*/, Description& description) {
  framework::Eas();
  framework::Lmtief(25, 27, 43, " " + compos.position_name.str());
  draw_captions();
  framework::rdmsk(manager_mask_file, 300);
  const int column = framework::mskpar(2) + 3;

  // Mode 0 sets up the table, with row carrying the number of lines in.
  int mode = 0, row = static_cast<int>(description.size()), line = 0, mode_word = 0, iret = 0;
  framework::tabelle(mode, row, line, mode_word, iret);
  int code = 0;
  // The bound keeps the loop finite even if the table control never reports an end.
  for (int guard = 0; guard < 100000; ++guard) {
    int prepare = 3;
    framework::tabelle(prepare, row, line, mode_word, iret);
    const auto current = static_cast<std::size_t>(std::clamp(row, 1, 25) - 1);
    // The line above serves as the proposal: row 5 is index 4 and is offered index 3. Row 1 has
    // none above and is offered its own text.
    const auto& proposal = description[current == 0 ? 0 : current - 1];
    std::string buffer;
    int field_iret = 0;
    framework::Alfein(column, line, 66, description[current].view(), proposal.view(), field_iret,
                      mode_word == 2 ? 2 : 1, buffer);
    code = field_iret;
    if (code == iret_code::leave_mask) return code;
    const bool moves = code == iret_code::next_page || code == iret_code::previous_field ||
                       code == iret_code::next_field || code == iret_code::previous_page ||
                       code == iret_code::previous_field_arrow || code == iret_code::next_field_arrow;
    if (!moves && mode_word == 2 && code == iret_code::accepted) description[current] = platform::Text<66>(buffer);
    framework::tabelle(code, row, line, mode_word, iret);
    // These three answers mean another pass; any other one ends the edit and becomes the return
    // code.
    if (iret != iret_code::previous_field && iret != iret_code::next_field && iret != iret_code::previous_page) {
      code = iret;
      break;
    }
  }
  return code;
}

}  // namespace positions

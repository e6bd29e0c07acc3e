/*
 * Reduces the framework's answer to 1 for a nonzero result, else 0.
 */
#include "positions/temporary_save.h"

#include "framework/window/frame_dialogs.h"

namespace positions {

int Tempsdlg() { return framework::temporary_save_question() != 0 ? 1 : 0; }

}  // namespace positions

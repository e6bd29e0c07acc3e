/*
 * Fills the hooks of the file routines and the field input with functions of the mask reader and
 * the bind table. The lambdas capture nothing, so they depend on no object's lifetime, and a
 * second call merely assigns them again.
 */
#include "positions/position_masks.h"

#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_seams.h"
#include "framework/window/mask_reader.h"
#include "positions/bind_table.h"
#include "positions/description_editor.h"
#include "positions/position_files.h"

namespace positions {

void install_position_mask_seams() {
  position_file_seams().read_only_position_message = [] { framework::rdmsk(manager_mask_file, -401); };
  position_file_seams().show_position_in_status_row = [](const Text<16>& name) {
    framework::Lmtief(25, 27, 43, " " + name.str());
  };
  framework::field_seams().bind_table_cells = [] { return bind_table_markers(); };
  framework::input_program().write_bind_table = [](int mode) { Lbpos(mode); };
}

}  // namespace positions

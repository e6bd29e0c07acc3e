/*
 * Links the input field of a bind-table cell with the load-transfer dialog through the shared
 * load_menu record. A call with mode 1 loads the cell into that record; a call with mode 0 takes
 * the dialog's result back, clears the cell, or copies the proposal cell into it. The result is 1
 * when the proposal was copied, otherwise 0.
 */
#include "positions/load_menu.h"

#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "incl/compos.h"
#include "positions/loadbind.h"
#include "incl/loadmenu.h"
#include "positions/bind_table.h"
#include "positions/load_transfer_fields.h"
#include "services/loadtransfer/bind_data.h"

namespace positions {
namespace {

// Keeps the three indices, which identify the cell, and resets the rest. The reference keeps its
// fixed length but starts with NUL.
void clear_cell(IBindStruct& cell, std::string& reference) {
  const int i = cell.i, j = cell.j, k = cell.k;
  cell = IBindStruct{};
  cell.i = i;
  cell.j = j;
  cell.k = k;
  reference.assign(services::bind_reference_length, ' ');
  reference[0] = '\0';
}

}  // namespace

int Loadmenu(int mode, int i, int j, int k, int pi, int pj, int pk) {
  LoadMenu& p = load_menu;
  if (p.unit_kind == 0) {
    p.take_over = 0;
    return 0;
  }
  // May be null when the table has no such cell; the transfers below are then skipped.
  IBindStruct* cell = bind_cell(i, j, k);
  std::string* reference = bind_cell_reference(i, j, k);
  if (mode == 1 && cell != nullptr) {
    p.marker = cell->marker;
    p.support = cell->support;
    p.load_case = cell->load_case;
    p.reaction = cell->reaction;
    p.factor = cell->factor;
    p.own_value = cell->own_value;
    p.number_1 = cell->dialog_1;
    p.number_2 = cell->dialog_2;
    p.number_3 = cell->dialog_3;
    p.source_path = framework::full_file_name(2, 0, "") + reference_text(*reference);
    p.position_name = compos.position_name.trimmed();
  }
  Ltdlgpar(mode, p);
  framework::Menugri(mode == 1 && p.marker == 0 ? 1 : 0, 120);
  framework::Menugri(mode == 1 && p.marker == 0 ? 1 : 0, 121);
  if (mode == 0 && cell != nullptr) {
    if (p.copy != 0) {
      cell->marker = p.marker;
      cell->support = p.support;
      cell->load_case = p.load_case;
      cell->reaction = p.reaction;
      cell->factor = p.factor;
      cell->own_value = p.own_value;
      cell->dialog_1 = p.number_1;
      cell->dialog_2 = p.number_2;
      cell->dialog_3 = p.number_3;
      // References have a fixed length, so longer paths are cut and shorter ones filled with
      // blanks.
      std::string r = p.source_path.substr(0, services::bind_reference_length);
      r.resize(services::bind_reference_length, ' ');
      *reference = r;
      p.copy = 0;
    }
    // A marker other than 0 is used up here and the cell stays; with marker 0 the cell is emptied,
    // even if it was filled just above.
    if (p.marker != 0) p.marker = 0;
    else clear_cell(*cell, *reference);

    const IBindStruct* proposal = bind_cell(pi, pj, pk);
    if (p.take_over != 0 && pi > 0 && pj > 0 && pk > 0 && proposal != nullptr && proposal->marker != 0 &&
        bind_cell_kind(pi, pj, pk) == bind_cell_kind(i, j, k)) {
      // The assignment would also bring the proposal's indices, so the cell's own are put back
      // afterwards.
      const int ci = cell->i, cj = cell->j, ck = cell->k;
      *cell = *proposal;
      cell->i = ci;
      cell->j = cj;
      cell->k = ck;
      *reference = *bind_cell_reference(pi, pj, pk);
      int free_negative = 1, free_positive = 1;
      const std::vector<int> markers = bind_table_markers();
      framework::Lastfla(markers, free_negative, free_positive);
      // The copy gets a marker of its own but keeps the sign: with 8 and 3 free, proposal 5 gives
      // 8 and proposal -2 gives -3.
      cell->marker = proposal->marker > 0 ? free_positive : -free_negative;
      p.take_over = 0;
      return 1;
    }
  }
  // Cleared in both modes, so a request not fulfilled here does not act on a later cell.
  p.take_over = 0;
  return 0;
}

}  // namespace positions

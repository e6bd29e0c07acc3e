/*
 * Renumbers one occupied cell of the bind table: the markers of the whole table, the cell's own
 * included, are searched for free numbers and the sign is kept.
 */
#include "positions/bind_markers.h"

#include "framework/window/field_input.h"
#include "positions/bind_table.h"

namespace positions {

void Lwneunr(int i, int j, int k) {
  IBindStruct* cell = bind_cell(i, j, k);
  if (cell == nullptr || cell->marker == 0) return;
  int free_negative = 1, free_positive = 1;
  const std::vector<int> markers = bind_table_markers();
  framework::Lastfla(markers, free_negative, free_positive);
  cell->marker = cell->marker < 0 ? -free_negative : free_positive;
}

}  // namespace positions

// The hand-over of a numeric field's bind-table cell to the load-transfer
// parameters when the program enters the field, and back when it leaves it.
#pragma once

namespace positions {

// Mode 1 on entering field (i, j, k), 0 on leaving it. Returns 1 when the
// field took over the binding of the proposal cell (pi, pj, pk), else 0.
int Loadmenu(int mode, int i, int j, int k, int pi, int pj, int pk);

}  // namespace positions

#include "beam/input/column_springs.h"

namespace beam {

namespace {

struct ColumnSprings {
  double rotational = 0.0;  // MNm/rad
  double axial = 0.0;       // MN/m
};

// One column: 4EI/L over a rigid far end (the near end turning against a
// clamped far end), 3EI/L over a hinged one; EA/L along its axis.
void add_column(double E, double A, double I, double L, int rigid_far_end, ColumnSprings& springs) {
  const double c = rigid_far_end != 0 ? 4.0 : 3.0;
  springs.rotational += c * E * I / L;
  springs.axial += E * A / L;
}

// A column of its own values whose length or modulus is not positive (a
// file can bring one; the column window refuses it) has no stiffness.
bool computable(double E, double L) { return E > 0.0 && L > 0.0; }

}  // namespace

float St_m4a(int mode, const Lagersatz& columns) {
  ColumnSprings springs;
  if (columns.below != 0) {
    if (columns.section_below != 0) return -1.0f;
    if (!computable(columns.E_below, columns.length_below)) return -1.0f;
    add_column(columns.E_below, columns.area_below, columns.I_below, columns.length_below, columns.rigid_below,
               springs);
  }
  if (columns.above != 0) {
    if (columns.section_above != 0) return -1.0f;
    if (!computable(columns.E_above, columns.length_above)) return -1.0f;
    add_column(columns.E_above, columns.area_above, columns.I_above, columns.length_above, columns.rigid_above,
               springs);
  }
  if (mode == 1) return static_cast<float>(springs.rotational);
  if (mode == 2) return static_cast<float>(springs.axial);
  return -1.0f;
}

}  // namespace beam

// The end-plate window of the structural system step: at most one end
// plate per field, placed along the field with its bolt layout, a sketch
// of the beam with its plates and a front view of the plate with its bolts;
// every plate is checked before the window closes.
#pragma once

#include <string_view>

namespace beam {

// The window; the screen and the mask cursor are restored afterwards.
void Stirn();
// The end-plate sketch of the beam in the mask's sketch rows.
void Stirnz();
// The bolts of the plate's front view for Ueberst = layout and Sreihe = rows.
void Schrbild(int layout, int rows);
// One bolt symbol at (x, y) of the picture space.
void Schrsym(float x, float y);
// The hint of a field when it takes the focus (mode 2), in row 22.
void Feldhin(int column, int row, int width, int mode, std::string_view hint);

}  // namespace beam

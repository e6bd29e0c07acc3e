// Section values of the column's parts (qwerte) and the polygon working data
// that the polygon design and the polygon stiffness routines share.
#pragma once

#include "column/kernel/polygon_library.h"
#include "column/kernel/stuedat.h"

#include <array>

namespace orvastil {

// Per-part section values: area (m^2), second moments about the centroidal x
// and y axes (m^4), overall dimensions in x and y (m).
struct PartValues {
  float A = 0, Ix = 0, Iy = 0, hx = 0, hy = 0;
};

struct PolygonVertex {
  float x = 0, y = 0;  // relative to the centroid
  float u = 0, v = 0;  // rotated coordinates (written by the polygon design)
};

// The outline and the bars of the library polygon read last, moved to the
// centroid of the outline.
struct PolygonData {
  std::array<float, polygon_max_outline> x{}, y{};
  std::array<PolygonVertex, polygon_max_outline> vertices{};
  int n_outline = 0;  // vertices including the closing one
  std::array<float, polygon_max_bars> bar_x{}, bar_y{}, bar_w{};
  int n_bars = 0;
};

// The section values of section s (0-based) of the record. Mode 0 forms A,
// Ix, Iy, hx and hy; mode 1 (library polygons) reads the outline and the bars,
// forms A, hx, hy and the centroid, moves outline and bars to it and leaves Ix
// and Iy as they are. Types: "R" rectangle b x h, "K" circle or ring,
// "0" values given (area, Ix, Iy in sec_dim1, 3, 4; hx and hy in the ratio
// fields), any other letter a polygon of ORVDAT.POL by its key.
// A clockwise library outline is reversed, so that its values are positive.
// Returns 0, or 1 when the polygon could not be read or encloses no area.
int qwerte(int mode, const stuedat& record, int s, PolygonData& polygon, PartValues& values);

}  // namespace orvastil

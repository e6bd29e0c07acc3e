// The extents of one cross-section for the section pictures of the input
// echo, and two metafile primitives of the stress and utilisation pictures.
#pragma once

#include <vector>

namespace kavo3 {

// Extents of section s (0 or more) as the cross-section module computes
// them; status on entry the section type (1, 2, 3), -1 on return for a
// degenerate extent. A negative s visits no section: status -1 and the box
// -10 .. 10 in y and z.
void Qsgrenz3(const int& s, float& ymax, float& zmax, float& ymin, float& zmin, int& status);

// A polyline through n world points with the given pen and line type.
void Mwpoly(int pen, int line_type, const std::vector<float>& xs, const std::vector<float>& ys, int n);

// One line between two points in plot units, with the current pen, line
// type and colour.
void Mbline(float x1, float y1, float x2, float y2);

}  // namespace kavo3

/*
 * Supplies a fixed box when no section is given, and draws world-coordinate polylines point by
 * point through Mwtran, while single lines go straight out in plot units.
 */
#include "beam/output/drawing_primitives.h"

#include <cstddef>

#include "framework/core/metafile_writer.h"
#include "section/section_drawing.h"

namespace kavo3 {

void Qsgrenz3(const int& s, float& ymax, float& zmax, float& ymin, float& zmin, int& status) {
  if (s >= 0) {
    section::Qsgrenz(s, ymax, zmax, ymin, zmin, status);
    return;
  }
  // Overwrites the section type the caller passed in, so status must be set again before another
  // call.
  status = -1;
  ymax = zmax = 10.0f;
  ymin = zmin = -10.0f;
}

void Mwpoly(int pen, int line_type, const std::vector<float>& xs, const std::vector<float>& ys, int n) {
  framework::Mpen(pen);
  framework::Mltype(line_type);
  for (int i = 0; i < n; ++i) {
    const framework::PlotPoint q = framework::Mwtran(xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)]);
    // The first point only positions the pen; a closed outline must repeat it at the end.
    if (i == 0) framework::Mmove(q.x, q.y);
    else framework::Mplot(q.x, q.y);
  }
}

void Mbline(float x1, float y1, float x2, float y2) { framework::Mline({x1, x2}, {y1, y2}, 2); }

}  // namespace kavo3

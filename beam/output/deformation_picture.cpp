#include "beam/output/deformation_picture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "framework/core/metafile_writer.h"
#include "incl/metcom.h"
#include "section/help_files.h"

namespace kavo3 {

namespace {

using section::picture_arrow;
using section::picture_label;

constexpr float pi = std::numbers::pi_v<float>;

// An arc of a rotation from |start| through |sweep| (radians, counter-
// clockwise positive) with its arrow head at the end.
void rotation(float x, float y, float r, float start, float sweep) {
  framework::Mcirc(5, x, y, r, r, start, sweep, 0);
  const float end = start + sweep;
  const float ex = x + r * std::cos(end), ey = y + r * std::sin(end);
  const float turn = sweep > 0 ? 1.0f : -1.0f;
  // the tangent at the end, in the direction of the sweep
  const float tx = -std::sin(end) * turn, ty = std::cos(end) * turn;
  picture_arrow(ex - 4 * tx, ey - 4 * ty, ex, ey);
}

// An axis pointing at the viewer (a dot in a circle) or away from him (a
// cross in a circle).
void axis_end_on(float x, float y, bool towards_viewer) {
  framework::Mcirc(10, x, y, 3, 3, 0, 2 * pi, 0);
  if (towards_viewer) {
    framework::Mcirc(45, x, y, 0.6f, 0.6f, 0, 2 * pi, 0);
  } else {
    framework::Mmove(x - 2.1f, y - 2.1f);
    framework::Mplot(x + 2.1f, y + 2.1f);
    framework::Mmove(x - 2.1f, y + 2.1f);
    framework::Mplot(x + 2.1f, y - 2.1f);
  }
}

}  // namespace

// The side view (left): x to the right, z downward, y towards the viewer;
// the section (right) seen along x, which points away from the viewer: y
// to the right, z downward. Plot units: 237 x 86.
void draw_deformation_picture() {
  framework::Mcsize(3, 3, 0);
  // the plot area's bottom: the picture lies in the upper 12 rows
  const float base = metcom.plot_ymin;
  // Side view: the beam axis with x, z and y.
  const float ax = 30, ay = base + 55;
  framework::Mmove(ax - 8, ay);
  framework::Mplot(ax + 70, ay);
  picture_arrow(ax + 70, ay, ax + 90, ay);
  picture_label(ax + 93, ay - 1, "x");
  picture_arrow(ax, ay, ax, ay - 35);
  picture_label(ax + 3, ay - 35, "z");
  axis_end_on(ax, ay, true);
  picture_label(ax - 9, ay + 4, "y");
  // Wx along x, Wz along z, Fiy about y
  picture_arrow(ax + 40, ay + 6, ax + 60, ay + 6);
  picture_label(ax + 45, ay + 9, "Wx");
  picture_arrow(ax + 55, ay - 5, ax + 55, ay - 25);
  picture_label(ax + 58, ay - 20, "Wz");
  rotation(ax, ay, 12, 0.15f * pi, 0.6f * pi);
  picture_label(ax + 6, ay + 13, "Fiy");
  // The section: an I with its centroid S, y, z and x.
  const float sx = 170, sy = base + 50;
  framework::Mbox(sx - 15, sy + 20, 30, 3, 0);
  framework::Mbox(sx - 1.5f, sy - 20, 3, 40, 0);
  framework::Mbox(sx - 15, sy - 23, 30, 3, 0);
  picture_arrow(sx, sy, sx + 45, sy);
  picture_label(sx + 48, sy - 1, "y");
  picture_arrow(sx, sy, sx, sy - 33);
  picture_label(sx + 3, sy - 33, "z");
  axis_end_on(sx, sy, false);
  picture_label(sx - 8, sy + 4, "S");
  axis_end_on(sx - 40, sy + 22, false);
  picture_label(sx - 36, sy + 21, "x");
  // Wy along y, Wz along z, Fix about x (away from the viewer: clockwise
  // as seen), Fiz about z
  picture_arrow(sx + 20, sy + 5, sx + 38, sy + 5);
  picture_label(sx + 24, sy + 8, "Wy");
  picture_arrow(sx + 24, sy - 8, sx + 24, sy - 26);
  picture_label(sx + 27, sy - 22, "Wz");
  rotation(sx, sy, 28, 0.85f * pi, -0.4f * pi);
  picture_label(sx - 34, sy + 9, "Fix");
  picture_label(sx - 60, sy - 30, "Fiz um z");
  picture_label(ax - 20, base + 3, "Positive Verschiebungen W des Schwerpunkts S und Drehungen Fi");
}

int mkverfbild_main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: mkverfbild VERZEICHNIS\n");
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  if (!section::write_help_pictures(argv[1], {{"verf.101", draw_deformation_picture}}, {0, 1, 13, 0})) {
    std::fprintf(stderr, "mkverfbild: verf.101 nicht geschrieben\n");
    return 1;
  }
  return 0;
}

}  // namespace kavo3

#include "beam/input/load_scheme_pictures.h"

#include <cmath>
#include <cstdio>

#include "framework/core/metafile_writer.h"
#include "section/help_files.h"

namespace beam {
namespace {

constexpr float degree = 3.14159265f / 180.0f;

// Scheme 2: a beam inclined by the angle, its plan length below, the
// loads in the global directions Y and Z.
void draw_inclined_system() {
  framework::Mcsize(6, 6, 0);
  const float x0 = 20, y0 = 40, length = 170, angle = 25 * degree;
  const float x1 = x0 + length * std::cos(angle), y1 = y0 + length * std::sin(angle);
  framework::Mmove(x0, y0);
  framework::Mplot(x1, y1);
  framework::Mmove(x0, y0);
  framework::Mplot(x1 + 15, y0);
  framework::Mcirc(2, x0, y0, 50, 50, 0, angle, 0);
  section::picture_label(x0 + 55, y0 + 8, "a");
  section::picture_arrow(x0, 15, x1, 15);
  section::picture_arrow(x1, 15, x0, 15);
  section::picture_label((x0 + x1) / 2 - 20, 2, "Grundriß");
  section::picture_arrow(x1 - 40, y1 + 50, x1 - 40, y1 + 10);
  section::picture_label(x1 - 36, y1 + 40, "Z");
}

// Schemes 3 and 4: a section with its axes y, z and the load directions
// Y, Z turned by the angle about the beam axis.
void draw_turned_loads() {
  framework::Mcsize(6, 6, 0);
  framework::Mbox(70, 140, 80, 8, 0);
  framework::Mbox(106, 48, 8, 92, 0);
  framework::Mbox(70, 40, 80, 8, 0);
  const float xc = 110, yc = 94, angle = 20 * degree;
  section::picture_arrow(xc, yc, xc + 90, yc);
  section::picture_label(xc + 93, yc - 4, "y");
  section::picture_arrow(xc, yc, xc, 5);
  section::picture_label(xc + 4, 2, "z");
  section::picture_arrow(xc, yc, xc + 80 * std::cos(angle), yc - 80 * std::sin(angle));
  section::picture_label(xc + 84 * std::cos(angle), yc - 84 * std::sin(angle) - 4, "Y");
  section::picture_arrow(xc, yc, xc - 80 * std::sin(angle), yc - 80 * std::cos(angle));
  section::picture_label(xc - 84 * std::sin(angle) - 10, yc - 84 * std::cos(angle), "Z");
  framework::Mcirc(2, xc, yc, 40, 40, -angle, angle, 0);
  section::picture_label(xc + 44, yc - 12, "a");
}

}  // namespace

int mkstahtrbild_main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: mkstahtrbild VERZEICHNIS\n");
    return 1;
  }
  const bool ok = section::write_help_pictures(argv[1], {{"stahtr16.met", draw_inclined_system},
                                                         {"stahtr17.met", draw_turned_loads},
                                                         {"stahtr18.met", draw_turned_loads}});
  if (!ok) {
    std::fprintf(stderr, "mkstahtrbild: Bilder nicht geschrieben\n");
    return 1;
  }
  return 0;
}

}  // namespace beam

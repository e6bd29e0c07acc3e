// The support symbols of the ten support types: the elements (plate,
// springs, coil, spiral, ground line), the symbols of layout 1 (segment list
// 1, the beam axis) and layout 2 (segment list 2 and the fields), and the
// supports of every node in the sketch. Plot units about the reference
// point (x, y) of the symbol.
#include <algorithm>
#include <cmath>

#include "beam/input/strein_words.h"
#include "beam/input/system_sketch.h"
#include "framework/core/metafile_writer.h"
#include "section/section_drawing.h"

namespace beam {

namespace {

// The pen position, kept for the ground line that starts where the last
// stroke ended.
float pen_x = 0, pen_y = 0;

void mv(float x, float y) {
  framework::Mmove(x, y);
  pen_x = x, pen_y = y;
}
void ln(float x, float y) {
  framework::Mplot(x, y);
  pen_x = x, pen_y = y;
}
void stroke(float x1, float y1, float x2, float y2) {
  mv(x1, y1);
  ln(x2, y2);
}
// A polyline through the points (x, y) + (dx, dy).
void polyline(float x, float y, std::initializer_list<std::pair<float, float>> points) {
  bool first = true;
  for (const auto& [dx, dy] : points) {
    if (first) mv(x + dx, y + dy);
    else ln(x + dx, y + dy);
    first = false;
  }
}
// Four hatch strokes, each (dx, dy), 2 units apart along x from (x, y)
// towards -x (step -2) or +x (step 2).
void hatch(float x, float y, float step, float dx, float dy) {
  for (int k = 0; k < 4; ++k)
    stroke(x + step * static_cast<float>(k), y, x + step * static_cast<float>(k) + dx, y + dy);
}
void circle(float x, float y) { framework::Mcirc(30, x, y, 1, 1, 0, 6.2831855f, 0); }
void post(float x, float y) { stroke(x, y, x, y - 4); }

// The plate's diagonals and its wall hatching (clamped plate of layout 1).
void plate_diagonals(float x, float y) {
  stroke(x - 2, y + 2, x + 2, y - 2);
  stroke(x + 2, y + 5, x - 2, y - 5);
}
void plate_hatching(float x, float y) {
  for (int k = 0; k < 4; ++k) {
    const float yk = y - 5 + 7.0f * static_cast<float>(k) / 3;
    stroke(x - 2, yk, x - 5, yk + 1);
  }
  mv(x - 2, y + 2);
  for (int k = 0; k < 4; ++k) {
    const float xk = x - 2 + 4.0f * static_cast<float>(k) / 3;
    stroke(xk, y + 2 + 0.75f * (xk - (x - 2)), xk - 2, y + 4 + 0.75f * (xk - (x - 2)));
  }
  mv(x + 2, y + 5);
}

}  // namespace

// ---- elements ---------------------------------------------------------------

void Lagplatte(float x, float y) { polyline(x, y, {{-2, 2}, {-2, -5}, {2, -2}, {2, 5}, {-2, 2}}); }

void Lagfeder(float x, float y) {
  polyline(x, y, {{0, 0}, {0, -1}, {2, -1.5f}, {-2, -2.5f}, {2, -3.5f}, {-2, -4.5f}, {0, -5}, {0, -6}});
  stroke(x - 2, y - 6, x + 2, y - 6);
}

void Lagdrehf(float x, float y) {
  polyline(x, y,
           {{0, 0},
            {0.75f, -1.5f},
            {1.75f, -1.5f},
            {2.5f, 0},
            {2.5f, 3},
            {1.5f, 4},
            {-0.5f, 4},
            {-1.5f, 3},
            {-1.5f, 0},
            {-2.5f, -1},
            {-3.5f, -1}});
  stroke(x - 3.5f, y + 1, x - 3.5f, y - 3);
}

void Lagfederh(float x, float y) {
  for (const auto& [sx, sy] : {std::pair{x + 2, y + 5}, std::pair{x - 2, y + 2}, std::pair{x - 2, y - 5}}) {
    mv(sx, sy);
    for (const auto& [dx, dy] : {std::pair{-1.0f, 0.0f}, {-0.5f, 1.0f}, {-1.0f, -2.0f}, {-0.5f, 1.0f}, {-1.0f, 0.0f}})
      ln(pen_x + dx, pen_y + dy);
  }
}

void Lagspirale(float x, float y) {
  polyline(x, y,
           {{2.5f, 0},
            {3.25f, 1.5f},
            {4.25f, 1.5f},
            {5, 0},
            {4, -1.5f},
            {2, -1.5f},
            {1, 0},
            {1, 2},
            {2, 3},
            {3, 3},
            {5, 4}});
}

void Lagboden(int code) {
  const float px = pen_x, py = pen_y;
  stroke(px - 3, py, px + 3, py);
  float lowest = py;
  if (code == 1) {
    stroke(px - 3, py - 1, px + 3, py - 1);
    lowest = py - 1;
  }
  hatch(px + 3, lowest, -2, -1, -2);
}

// ---- layout 1: the beam axis -----------------------------------------------

void Lagsym1a(float x, float y, int stub, int type, int ground) {
  if (stub == 0) stroke(x, y, x + 6, y);
  if (type == 8) stroke(x + 4, y + 5, x + 6, y + 3);
  framework::Mpen(1);
  Lagplatte(x, y);
  if (type == 0) plate_diagonals(x, y);
  plate_hatching(x, y);
  if (ground != 0) {
    post(x, y - 3.5f);
    Lagboden(ground);
  }
  if (type == 8) Lagspirale(x, y);
}

void Lagsym1b(float x, float y, int stub, int type, int ground) {
  if (stub == 0) stroke(x - 4, y, x + 6, y);
  framework::Mpen(1);
  if (type == 2) {
    polyline(x, y, {{-2, 2}, {-2, -5}, {2, -2}, {2, 5}});
    mv(x, y - 3.5f);
  } else {
    mv(x, y);
  }
  if (type == 2 || ground == -1) post(pen_x, pen_y);
  if (ground != 0 && !(type == 3 && ground == 1)) Lagboden(ground);
}

void Lagsym1c(float x, float y, int stub, int type, int ground) {
  if (stub == 0) stroke(x, y, x + 6, y);
  stroke(x - 6, y - 6, x - 6, y - 4);
  stroke(x - 6, y + 1, x - 6, y + 3);
  stroke(x - 2, y + 4, x - 2, y + 6);
  if (type == 4) stroke(x + 4, y + 5, x + 6, y + 3);
  framework::Mpen(1);
  Lagplatte(x, y);
  if (type == 7) plate_diagonals(x, y);
  Lagfederh(x, y);
  if (type == 4) Lagspirale(x, y);
  if (ground != 0) {
    post(x, y - 3.5f);
    Lagboden(ground);
  }
}

void Lagsym1d(float x, float y, int stub, int ground) {
  if (stub == 0) stroke(x, y, x + 6, y);
  stroke(x + 0.75f, y + 5, x + 2.75f, y + 3);
  framework::Mpen(1);
  Lagspirale(x - 3.25f, y);
  if (ground != 0) {
    post(x, y);
    Lagboden(ground);
  }
}

// ---- layout 2: segment list 2 and the fields -------------------------------

void Lagsym2a(float x, float y, int stub, int type, int ground) {
  if (stub == 0) stroke(x + 5, y, x, y);
  framework::Mpen(1);
  stroke(x, y + 3.5f, x, y - 3.5f);
  const bool rollers = type == 1 || type == 8;
  if (rollers) stroke(x - 2, y - 3.5f, x - 2, y + 3.5f);
  const float x0 = type == 0 ? x : x - 2;
  if (ground == 0) {
    // The wall hatch; at the last node of a level the fixed wall faces right.
    const float side = type == 0 && stub == 2 ? 2.0f : -2.0f;
    mv(x0, y + 3.5f);
    for (int k = 0; k < 4; ++k) {
      ln(pen_x + side, pen_y - 1);
      mv(pen_x - side, pen_y - 1);
    }
  }
  if (rollers) {
    circle(x - 1, y - 2);
    circle(x - 1, y + 2);
  }
  if (type == 8) Lagfeder(x + 2, y);
  if (ground != 0) {
    stroke(x0, y - 3.5f, x0, y - 6);
    stroke(x0, y - 6, x0 + 6, y - 6);
    stroke(x0, y - 7, x0 + 6, y - 7);
    hatch(x0 + 6, y - 7, -2, -1, -2);
  }
}

void Lagsym2b(float x, float y, int stub, int type, int ground) {
  if (stub == 0) stroke(x - 5, y, x + 5, y);
  framework::Mpen(1);
  if (type == 3) return;
  polyline(x, y, {{0, 0}, {-3, -4}, {3, -4}, {0, 0}});
  float lowest = y - 4;
  if (ground != 0) {
    stroke(x - 3, y - 5, x + 3, y - 5);
    lowest = y - 5;
  }
  hatch(x + 3, lowest, -2, -1, -2);
  if (type == 7) Lagdrehf(x, y);
}

void Lagsym2c(float x, float y, int stub, int type, int ground) {
  if (stub == 0) stroke(x - 5, y, x + 5, y);
  framework::Mpen(1);
  if (type == 4 || type == 6) Lagfeder(x, y);
  if (type == 4 || type == 5) Lagdrehf(x, y);
  if (ground == 0) return;
  if (type == 5) {
    stroke(x - 3.5f, y - 3, x + 2.5f, y - 3);
    stroke(x - 3.5f, y - 4, x + 2.5f, y - 4);
    hatch(x + 2.5f, y - 4, -2, -1, -2);
  } else {
    stroke(x - 3, y - 7, x + 3, y - 7);
    hatch(x + 3, y - 7, -2, -1, -2);
  }
}

void Lagsym2d(float x, float y, int stub, const Lagersatz& columns) {
  // A column from the node: to its far end 6 away, rigid, or hinged with a
  // circle one unit before it; the ground line there with its hatching.
  const auto column = [x, y](float side, bool rigid) {
    if (rigid) {
      stroke(x, y, x, y + 6 * side);
    } else {
      stroke(x, y, x, y + 4 * side);
      circle(x, y + 5 * side);
    }
    stroke(x - 3, y + 6 * side, x + 3, y + 6 * side);
    if (side < 0) hatch(x + 3, y - 6, -2, -1, -2);
    else hatch(x - 3, y + 6, 2, 1, 2);
  };
  if (stub == 0) {
    stroke(x - 5, y, x + 5, y);
    framework::Mpen(1);
    column(1, true);
    column(-1, false);
    return;
  }
  if (columns.below == 1) column(-1, columns.rigid_below == 1);
  if (columns.above == 1) column(1, columns.rigid_above == 1);
}

// ---- the sketch ---------------------------------------------------------------

int Lagerbeix(float x) {
  const int n = std::clamp(word(strein, istr::segment_count_x), 0, 10);
  for (int i = 1; i <= n + 1; ++i)
    if (std::abs(Laengsum(1, i - 1) - x) < 1e-5f && strein.Knoten1[static_cast<std::size_t>(i - 1)].ground_code == 1)
      return 1;
  return 0;
}

// The support symbols of one segment list at the world height y: segment
// list 1 in layout 1 with each node's own ground code, segment list 2 and
// the fields (3) in layout 2 with the ground code of the beam axis at that
// place.
void support_symbols_of_list(int list, float y) {
  if (list < 1 || list > 3) return;
  const int n = std::clamp(word(strein, istr::segment_count(list)), 0, 10);
  if (list == 1) {
    for (int i = 1; i <= n + 1; ++i) {
      const Knotsatz& k = strein.Knoten1[static_cast<std::size_t>(i - 1)];
      const framework::PlotPoint p = framework::Mwtran(Laengsum(1, i - 1), y);
      switch (k.support_type) {
        case 0:
        case 1:
        case 8: Lagsym1a(p.x, p.y, 1, k.support_type, k.ground_code); break;
        case 2:
        case 3: Lagsym1b(p.x, p.y, 1, k.support_type, k.ground_code); break;
        case 4:
        case 5:
        case 7: Lagsym1c(p.x, p.y, 1, k.support_type, k.ground_code); break;
        case 6: Lagsym1d(p.x, p.y, 1, k.ground_code); break;
        default: break;
      }
    }
    return;
  }
  const auto& nodes = list == 2 ? strein.Knoten2 : strein.Knoten3;
  const auto& columns = list == 2 ? strein.Lager2 : strein.Lager3;
  for (int i = 1; i <= n + 1; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const float x = Laengsum(list, i - 1);
    const framework::PlotPoint p = framework::Mwtran(x, y);
    const int ground = Lagerbeix(x);
    const int type = nodes[k].support_type;
    switch (type) {
      case 0:
      case 1:
      case 8: Lagsym2a(p.x, p.y, i == n + 1 ? 2 : 1, type, ground); break;
      case 2:
      case 7: Lagsym2b(p.x, p.y, 1, type, ground); break;
      case 4:
      case 5:
      case 6: Lagsym2c(p.x, p.y, 1, type, ground); break;
      case 9: Lagsym2d(p.x, p.y, 1, columns[k]); break;
      default: break;
    }
  }
}

// The supports of every node, each level at its middle line.
void Str_la() {
  section::Qsstift(1);
  const SketchLevels& lv = sketch_levels();
  for (int list = 1; list <= 3; ++list) {
    clip_to_level(list - 1);
    support_symbols_of_list(list, lv.middle[static_cast<std::size_t>(list - 1)]);
  }
  clip_off();
}

}  // namespace beam

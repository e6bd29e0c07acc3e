// The geometric tests of holes: a hole inside its plate of a rolled
// profile, and the overlap of two holes, for the hole masks and the section
// checks. Comparisons with the tolerance of Sgntol (0.00001).
#include <algorithm>

#include "framework/core/text_utils.h"
#include "incl/profil.h"
#include "section/plate_holes.h"
#include "section/rolled_section.h"

namespace section {

namespace {

struct Bounds {
  bool tested = true;
  float lower = 0, upper = 0;
};

// The range across plate `side` of a profile of shape kind `kind` with the
// width A (value 13) and the height B (value 14): the flanges run across
// the width, the web across the height; for a channel, an angle and a Z the
// flanges (and legs) are measured from the back of the web, for a T the web
// from the flange.
Bounds plate_bounds(int kind, int side, float A, float B) {
  const bool web = side == 2;
  switch (kind) {
    case 1:
    case 5: return web ? Bounds{true, -B / 2, B / 2} : Bounds{true, -A / 2, A / 2};
    case 2:
    case 7: return web ? Bounds{true, -B / 2, B / 2} : Bounds{true, 0, A};
    case 3: return web ? Bounds{true, 0, B} : Bounds{true, 0, A};
    case 6: return side == 1 ? Bounds{true, -A / 2, A / 2} : Bounds{true, 0, B};
    default: return Bounds{false, 0, 0};  // circular hollow section: no test
  }
}

}  // namespace

// Psk_wtlo: shape kind and dimensions from the profile buffer; the hole
// from position - d/2 to position + d/2 must lie within the plate's range
// and keep material at both edges: a hole that reaches an edge (within the
// tolerance) would open the plate and is refused.
int Psk_wtlo(const int& side, const float& position, const float& diameter) {
  const int kind = profil_com.codes[2];
  const Bounds b = plate_bounds(kind, side, profil_com.values[12], profil_com.values[13]);
  if (!b.tested) return 0;
  if (framework::Sgntol(position + diameter / 2 - b.upper) != -1) return 1;
  if (framework::Sgntol(position - diameter / 2 - b.lower) != 1) return 1;
  return 0;
}

// Lochdeck: the two intervals [e - d/2, e + d/2] overlap by more than the
// tolerance, which also catches a hole enclosing another with a different
// centre; two holes with the same centre always overlap. Holes that only
// touch end to end do not.
bool Lochdeck(const float& e1, const float& d1, const float& e2, const float& d2) {
  if (framework::Sgntol(e1 - e2) == 0) return true;
  const float overlap = std::min(e1 + d1 / 2, e2 + d2 / 2) - std::max(e1 - d1 / 2, e2 - d2 / 2);
  return framework::Sgntol(overlap) == 1;
}

// Psk_wuelo: a flange position and a web position lie on different axes,
// so holes of different plates of the profile never overlap.
int Psk_wuelo(const int& side1, const float& position1, const float& diameter1, const int& side2,
              const float& position2, const float& diameter2) {
  if (side1 != side2) return 0;
  return Lochdeck(position1, diameter1, position2, diameter2) ? 1 : 0;
}

}  // namespace section

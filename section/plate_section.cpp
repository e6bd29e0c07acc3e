// Sections of plates: the rectangle tests of two plates, the checks of a
// section, the moves of plates with their holes and the input mask.
#include "section/plate_section.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/field_help.h"
#include "framework/text_utils.h"
#include "incl/quer_psk.h"
#include "section/value_check.h"

namespace section {

namespace {

using framework::Sgntol;

constexpr int max_plates = 12;

// A plate's rectangle: lower and upper ends in y and in z.
struct Ranges {
  float L = 0, U = 0;  // y
  float l = 0, u = 0;  // z
};

Ranges ranges_of(float y, float z, float b, float t, float angle) {
  std::array<float, 2> yr{}, zr{};
  Blechbox(y, z, b, t, angle, yr, zr);
  return {yr[1], yr[0], zr[0], zr[1]};
}

// x within [lo, hi], the ends included within the tolerance.
bool within(float x, float lo, float hi) { return Sgntol(x - lo) != -1 && Sgntol(x - hi) != 1; }

// The two ranges [lo1, hi1] and [lo2, hi2] meet (an end of one within the
// other).
bool ranges_meet(float lo1, float hi1, float lo2, float hi2) {
  return within(lo1, lo2, hi2) || within(hi1, lo2, hi2) || within(lo2, lo1, hi1) || within(hi2, lo1, hi1);
}

// An end of plate 2's range [lo2, hi2] lies inside plate 1's [lo1, hi1]
// by more than the tolerance.
bool end_inside(float lo1, float hi1, float lo2, float hi2) {
  return (Sgntol(lo2 - lo1) != -1 && Sgntol(lo2 - hi1) == -1) || (Sgntol(hi2 - lo1) == 1 && Sgntol(hi2 - hi1) != 1);
}

// Plate 2 reaches into plate 1 with an end in z and an end in y.
bool reaches_into(const Ranges& p1, const Ranges& p2) {
  return end_inside(p1.l, p1.u, p2.l, p2.u) && end_inside(p1.L, p1.U, p2.L, p2.U);
}

// Plate 2's z range holds plate 1's and the y ranges cross.
bool spans_across(const Ranges& p1, const Ranges& p2) {
  return Sgntol(p2.l - p1.l) != 1 && Sgntol(p2.u - p1.u) != -1 && Sgntol(p1.U - p2.L) == 1 && Sgntol(p1.L - p2.U) == -1;
}

bool same_end(float a1, float b1, float a2, float b2) {
  return Sgntol(a1 - a2) == 0 || Sgntol(a1 - b2) == 0 || Sgntol(b1 - a2) == 0 || Sgntol(b1 - b2) == 0;
}

const Qsteil& plate(const Qseintrag& e, int k) { return e.parts[static_cast<std::size_t>(k)]; }

bool plates_overlap(const Qsteil& a, const Qsteil& b) {
  return Blechdeck(a.values[2], a.values[3], a.values[0], a.values[1], a.values[4], b.values[2], b.values[3],
                   b.values[0], b.values[1], b.values[4]);
}

bool plates_touch(const Qsteil& a, const Qsteil& b) {
  return Blechkont(a.values[2], a.values[3], a.values[0], a.values[1], a.values[4], b.values[2], b.values[3],
                   b.values[0], b.values[1], b.values[4]);
}

float hole_diameter_sum(const Qsteil& p) {
  float sum = 0;
  const int holes = std::clamp(p.hole_count, 0, 6);
  for (int j = 0; j < holes; ++j) sum += p.holes[static_cast<std::size_t>(j)].diameter;
  return sum;
}

}  // namespace

void Blechbox(const float& y, const float& z, const float& b, const float& t, const float& angle,
              std::array<float, 2>& yr, std::array<float, 2>& zr) {
  const bool flat = std::lround(angle) == 0;
  const float wy = flat ? b : t;
  const float wz = flat ? t : b;
  yr[0] = y + wy / 2.0f;
  yr[1] = y - wy / 2.0f;
  zr[0] = z - wz / 2.0f;
  zr[1] = z + wz / 2.0f;
}

// Blechdeck: built from end-inside tests so that every comparison carries
// the tolerance; a plate crossing another like a plus sign has no end
// inside it and is caught by the spanning test.
bool Blechdeck(const float& y1, const float& z1, const float& b1, const float& t1, const float& angle1, const float& y2,
               const float& z2, const float& b2, const float& t2, const float& angle2) {
  const Ranges p1 = ranges_of(y1, z1, b1, t1, angle1);
  const Ranges p2 = ranges_of(y2, z2, b2, t2, angle2);
  return reaches_into(p1, p2) || reaches_into(p2, p1) || spans_across(p1, p2) || spans_across(p2, p1);
}

// Blechkont:
//  1. a y edge of one plate on a y edge of the other and the z ranges meet;
//  2. else a z edge on a z edge and the y ranges meet;
//  3. else no contact.
bool Blechkont(const float& y1, const float& z1, const float& b1, const float& t1, const float& angle1, const float& y2,
               const float& z2, const float& b2, const float& t2, const float& angle2) {
  const Ranges p1 = ranges_of(y1, z1, b1, t1, angle1);
  const Ranges p2 = ranges_of(y2, z2, b2, t2, angle2);
  if (same_end(p1.L, p1.U, p2.L, p2.U) && ranges_meet(p1.l, p1.u, p2.l, p2.u)) return true;
  return same_end(p1.l, p1.u, p2.l, p2.u) && ranges_meet(p1.L, p1.U, p2.L, p2.U);
}

// Psk_stes: the checks in the order of the header; the first failure shows
// its message and returns. The table is not changed.
int Psk_stes(const int& s, int& i) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return plate_check_passed;
  const Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const int n = std::clamp(e.plate_count, 0, max_plates);
  // 1. Sizes (plate k is part slot k + 1, parts[k]).
  for (int k = 1; k <= n; ++k) {
    const Qsteil& p = plate(e, k);
    i = k - 1;
    if (Sterrl(p.values[0], -11) || Sterrl(p.values[1], -11)) return plate_check_resume_row;
    if (Sgntol(p.values[1] - p.values[0]) != -1) {
      framework::Pomoc(-28);
      return plate_check_resume_row;
    }
  }
  // 2. Count.
  if (n < 2) {
    framework::Pomoc(-29);
    i = 1;
    return plate_check_resume_row;
  }
  // 3. Directions: -30 all flat, -31 all upright. The row after the last
  //    plate is offered only while fewer than 12 plates exist.
  const bool first_flat = std::lround(plate(e, 1).values[4]) == 0;
  bool mixed = false;
  for (int k = 2; k <= n && !mixed; ++k) mixed = (std::lround(plate(e, k).values[4]) == 0) != first_flat;
  if (!mixed) {
    framework::Pomoc(first_flat ? -30 : -31);
    i = std::min(n, max_plates - 1);
    return plate_check_resume_row;
  }
  // 4. Overlaps.
  for (int k = 1; k < n; ++k)
    for (int m = k + 1; m <= n; ++m)
      if (plates_overlap(plate(e, k), plate(e, m))) {
        framework::Pomoc(-18);
        i = m - 1;
        return plate_check_resume_row;
      }
  // 5. Contact: every plate touches at least one other.
  std::vector<bool> touching(static_cast<std::size_t>(n + 1), false);
  for (int k = 1; k <= n; ++k) {
    if (touching[static_cast<std::size_t>(k)]) continue;
    for (int m = 1; m <= n; ++m)
      if (m != k && plates_touch(plate(e, k), plate(e, m))) {
        touching[static_cast<std::size_t>(k)] = true;
        touching[static_cast<std::size_t>(m)] = true;
      }
  }
  for (int k = 1; k <= n; ++k)
    if (!touching[static_cast<std::size_t>(k)]) {
      framework::Pomoc(-19);
      i = k - 1;
      return plate_check_end_button;
    }
  // 6. Holes taking up the whole width.
  for (int k = 1; k <= n; ++k) {
    const Qsteil& p = plate(e, k);
    if (p.hole_count > 0 && Sgntol(hole_diameter_sum(p) - p.values[0]) == 0) {
      framework::Pomoc(-37);
      i = k - 1;
      return plate_check_resume_row;
    }
  }
  return plate_check_passed;
}

// Plate items that move with a plate: y, z, b, t, angle, the number of
// holes and the position and diameter of each hole.
namespace {

void take_plate(Qsteil& to, const Qsteil& from) {
  to.values = from.values;
  to.hole_count = from.hole_count;
  for (std::size_t j = 0; j < to.holes.size(); ++j) {
    to.holes[j].position = from.holes[j].position;
    to.holes[j].diameter = from.holes[j].diameter;
  }
}

void clear_plate(Qsteil& p) {
  p.values = {};
  p.hole_count = 0;
  for (QsLoch& h : p.holes) {
    h.position = 0;
    h.diameter = 0;
  }
}

}  // namespace

void remove_plate(int s, int i) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return;
  Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const int n = std::clamp(e.plate_count, 0, max_plates);
  if (i < 1 || i > n) return;
  for (int k = i; k < n; ++k)
    take_plate(e.parts[static_cast<std::size_t>(k)], e.parts[static_cast<std::size_t>(k + 1)]);
  clear_plate(e.parts[static_cast<std::size_t>(n)]);
  e.plate_count = n - 1;
}

void insert_plate(int s, int i) {
  if (s < 1 || s > static_cast<int>(quer_psk.sections.size())) return;
  Qseintrag& e = quer_psk.sections[static_cast<std::size_t>(s - 1)];
  const int n = std::clamp(e.plate_count, 0, max_plates);
  if (i < 1 || i > n || n >= max_plates) return;
  e.plate_count = n + 1;
  for (int k = n + 1; k > i; --k)
    take_plate(e.parts[static_cast<std::size_t>(k)], e.parts[static_cast<std::size_t>(k - 1)]);
  clear_plate(e.parts[static_cast<std::size_t>(i)]);
}

}  // namespace section

/*
 * Tests the entered model, held in the global kuvicm, group by group, and lets the user correct a
 * fault, pass over it or stop. Contrl runs the group checks in a fixed order with one shared
 * Checks object; a group returns false once the run is to end, which stops the chain. A fault
 * shows its message, reads the answer from txtvel.choice_mode and may open input masks through
 * group_masks(). The checks also write to the model: some zeros become small values, points of
 * equal x are moved apart and two rectangle corners are filled in.
 */
#include "wall/input/plausibility_checks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "incl/txtvel.h"
#include "wall/input/menu.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

// The masks by their entries in the menu.
enum Mask : int {
  // The values must stay equal to the menu's entry numbers, since fault() takes value - 1 as the
  // index into group_masks().
  wall_mask = 1,
  layers = 2,
  soil_values = 3,
  groundwater = 4,
  loads = 5,
  anchors = 6,
  design = 7,
  calculation_type = 8
};

// One run of the checks: the handling of a fault and the end.
class Checks {
 public:
  bool ended = false;    // all further checks are skipped
  bool skipped = false;  // a fault was passed over

  // A fault: its texts (a row message with the row), then the choice.
  // False when the checks end.
  bool fault(int first, int last, std::initializer_list<int> masks, int row = -1) {
    if (ended) return false;
    Winclr(0, 4);
    // Row 0 is a real row, the terrain line, so only a negative row means a message without one.
    if (row >= 0) Winern(first, last, static_cast<float>(row));
    else Winerr(first, last);
    const int choice = txtvel.choice_mode;
    if (choice == 2) {
      skipped = true;
    } else if (choice == 3) {
      // Stopping also counts as passing over, so Contrl still shows the end notice.
      ended = true;
      skipped = true;
    } else {
      // The masks open one after the other in the listed order. The failed check is not repeated
      // afterwards; the run goes on with the next one.
      for (const int k : masks) {
        // The mask's own messages show without the buttons of the checks.
        txtvel.choice_mode = 0;
        group_masks()[static_cast<std::size_t>(k - 1)]();
        // Esc in a mask leaves the remaining masks unopened and ends the run, but does not set
        // skipped, so by itself it brings no end notice.
        if (kuviex.Mret == 3) {
          ended = true;
          break;
        }
      }
    }
    // The answer, or the 0 set for a mask, still stands in the word; the next fault needs 1 there
    // again.
    txtvel.choice_mode = 1;
    return !ended;
  }
  // A fault shown when `condition` holds; false when the checks end.
  bool check(bool condition, int first, int last, std::initializer_list<int> masks, int row = -1) {
    // The condition is worked out before the call, so a change to the model made inside it, as by
    // falling_point, happens whether or not a fault follows.
    return !condition || fault(first, last, masks, row);
  }
};

Kuvicm& m = kuvicm;

float terrain_first_x() { return m.Xl(0, 1); }
float terrain_last_x() { return m.Xl(0, std::max<int>(m.Nlp(0), 1)); }

// A zero that would divide later becomes a small value.
void nonzero(float& v, float small) {
  if (v == 0.0f) v = small;
}

// Points of the same x as the one before move right by 0.001; the first
// point whose x is less than the one before, 0 none.
template <typename X>
int falling_point(X&& x, int n) {
  // x(k) refers to the model itself, so the shift stays in the input: 0, 5, 5, 8 becomes 0, 5,
  // 5.001, 8 and the result is 0. Shifting comes first so that the second loop judges the moved
  // points.
  for (int k = 2; k <= n; ++k)
    if (x(k) == x(k - 1)) x(k) += 0.001f;
  for (int k = 2; k <= n; ++k)
    if (x(k) < x(k - 1)) return k;
  return 0;
}

bool check_wall(Checks& c) {
  nonzero(m.Wandw1, 0.001f);
  nonzero(m.Wandw2, 0.001f);
  if (!c.check(m.Wandw1 < 0, 257, 257, {wall_mask})) return false;
  if (!c.check(m.Wandw2 < 0, 258, 259, {wall_mask})) return false;
  if (!c.check(m.Nwp < 3 || m.Nwp > 40, 260, 261, {wall_mask})) return false;
  // A wrong count may have been passed over, so the loop stops at the capacity of the arrays.
  for (int i = 1; i <= std::min<int>(m.Nwp, kuvicm_capacity::wall_points); ++i)
    if (!c.check(m.Xw(i) < 0 || m.Yw(i) < 0, 262, 263, {wall_mask})) return false;
  // The polygon closes by itself: a last point equal to the first is a fault.
  if (m.Nwp >= 2 && !c.check(m.Xw(m.Nwp) == m.Xw(1) && m.Yw(m.Nwp) == m.Yw(1), 264, 265, {wall_mask})) return false;
  if (m.Iwp1 >= m.Iwp2) {
    if (!c.fault(266, 268, {wall_mask})) return false;
    // The base once more.
    txtvel.choice_mode = 0;
    group_masks()[wall_mask - 1]();
    txtvel.choice_mode = 1;
    // The assignment inside the return marks the run as ended and yields false.
    if (kuviex.Mret == 3) return !(c.ended = true);
  }
  float y = 0;
  // The wall's first point must lie on the terrain within 0.001. Where the terrain does not reach
  // its x, line_y returns false and nothing is reported.
  if (m.Nwp >= 1 && line_y(0, m.Xw(1), y) && !c.check(std::fabs(y - m.Yw(1)) > 0.001f, 737, 738, {wall_mask, layers}))
    return false;
  return true;
}

bool check_layers(Checks& c) {
  // Text 269 belongs to the calculation (a line of more than 30 points);
  // the count of the layers has 270 alone.
  if (!c.check(m.Nsch < 1 || m.Nsch > 20, 270, 270, {layers})) return false;
  // A passed-over layer count is held to the capacity here, because the loops below use it as an
  // index.
  const int lines = std::clamp<int>(m.Nsch, 0, kuvicm_capacity::layers);
  for (int j = 0; j <= lines; ++j)
    if (!c.check(m.Nlp(j) <= 1 || m.Nlp(j) >= 31, 271, 273, {layers}, j)) return false;
  for (int j = 1; j <= lines; ++j) {
    // Compared exactly: a layer line must start and end at the very x values of the terrain.
    const bool ends = m.Xl(j, 1) != terrain_first_x() || m.Xl(j, m.Nlp(j)) != terrain_last_x();
    if (!c.check(ends, 274, 275, {layers}, j)) return false;
  }
  for (int j = 0; j <= lines; ++j) {
    const int n = std::clamp<int>(m.Nlp(j), 0, kuvicm_capacity::line_points);
    if (!c.check(falling_point([j](int k) -> float& { return m.Xl(j, k); }, n) != 0, 276, 277, {layers}, j))
      return false;
  }
  // At every point of every line (at most 200 places): no line more than
  // 0.001 above the line over it; a line that does not reach the place
  // counts with y 0.
  std::vector<float> places;
  // The lines are straight between neighbouring places, so comparing them at the collected points
  // also covers the stretches between, as long as the limit of 200 is not reached.
  for (int j = 0; j <= lines; ++j)
    for (int k = 1; k <= std::min<int>(m.Nlp(j), kuvicm_capacity::line_points); ++k)
      if (places.size() < 200 && std::find(places.begin(), places.end(), m.Xl(j, k)) == places.end())
        places.push_back(m.Xl(j, k));
  auto y_at = [](int j, float x) {
    float y = 0;
    return line_y(j, x, y) ? y : 0.0f;
  };
  for (int j = 1; j <= lines; ++j) {
    bool above = false;
    for (const float x : places) above = above || y_at(j, x) > y_at(j - 1, x) + 0.001f;
    if (!c.check(above, 278, 279, {layers}, j)) return false;
  }
  const float x0 = terrain_first_x() + 0.01f;
  for (int j = 1; j <= lines; ++j)
    if (!c.check(y_at(j, x0) > y_at(j - 1, x0), 280, 281, {layers}, j)) return false;
  float y1 = 0, y2 = 0;
  // Either of the wall points Iwp1 and Iwp2 below the lowest line is a fault; an index below 1
  // skips the test, so point 0 is never read.
  const bool below = m.Iwp1 >= 1 && m.Iwp2 >= 1 &&
                     ((line_y(lines, m.Xw(m.Iwp1), y1) && m.Yw(m.Iwp1) < y1) ||
                      (line_y(lines, m.Xw(m.Iwp2), y2) && m.Yw(m.Iwp2) < y2));
  return c.check(below, 684, 684, {layers});
}

bool check_soil_values(Checks& c) {
  for (int i = 1; i <= std::clamp<int>(m.Nsch, 0, kuvicm_capacity::layers); ++i) {
    for (const int k : {1, 2, 7}) nonzero(m.Kennw(i, k), 0.001f);
    if (!c.check(m.Kennw(i, 1) < 0 || m.Kennw(i, 2) < 0 || m.Kennw(i, 7) < 0, 282, 283, {soil_values})) return false;
    // Raising zeros before the comparison keeps a row of three zeros valid: all become 0.0001, and
    // neither value 5 nor value 6 exceeds value 4. Value 3 may stay 0.
    for (const int k : {4, 5, 6}) nonzero(m.Kennw(i, k), 0.0001f);
    bool negative = false;
    for (int k = 3; k <= 6; ++k) negative = negative || m.Kennw(i, k) < 0;
    if (!c.check(negative, 284, 285, {soil_values})) return false;
    const bool steep = m.Kennw(i, 5) > m.Kennw(i, 4) || m.Kennw(i, 6) > m.Kennw(i, 4);
    if (!c.check(steep, 286, 287, {soil_values})) return false;
  }
  return true;
}

bool check_groundwater(Checks& c) {
  if (m.Opt(1) != 1) return true;
  if (!c.check(m.Ngw < 2 || m.Ngw > 30, 288, 289, {groundwater})) return false;
  const int n = std::clamp<int>(m.Ngw, 0, 30);
  // Without a point, Xgw(n) below would read index 0.
  if (n < 1) return true;
  if (!c.check(m.Xgw(1) != terrain_first_x() || m.Xgw(n) != terrain_last_x(), 290, 291, {groundwater})) return false;
  if (!c.check(falling_point([](int k) -> float& { return m.Xgw(k); }, n) != 0, 292, 293, {groundwater})) return false;
  const int lowest = std::clamp<int>(m.Nsch, 0, kuvicm_capacity::layers);
  bool below = false;
  for (int i = 1; i <= n; ++i) {
    float y = 0;
    // A place the lowest line does not reach counts as no fault.
    below = below || (line_y(lowest, m.Xgw(i), y) && m.Ygw(i) < y);
  }
  return c.check(below, 294, 295, {groundwater});
}

bool check_loads(Checks& c) {
  // The two load tables have their own switches, Opt(3) and Opt(4); a table switched off is not
  // checked, whatever it holds.
  if (m.Opt(3) == 1) {
    if (!c.check(m.Nla < 1 || m.Nla > 20, 296, 298, {loads})) return false;
    for (int i = 1; i <= std::clamp<int>(m.Nla, 0, 20); ++i) {
      if (!c.check(m.Laa(i) < terrain_first_x() || m.Laa(i) > terrain_last_x(), 299, 299, {loads}, i)) return false;
      if (!c.check(m.Lab(i) < 0, 300, 300, {loads}, i)) return false;
    }
  }
  if (m.Opt(4) == 1) {
    if (!c.check(m.Nlb < 1 || m.Nlb > 20, 301, 303, {loads})) return false;
    for (int i = 1; i <= std::clamp<int>(m.Nlb, 0, 20); ++i) {
      if (!c.check(m.Lbx(1, i) < terrain_first_x() || m.Lbx(2, i) > terrain_last_x(), 304, 304, {loads}, i))
        return false;
      if (!c.check(m.Lbx(1, i) >= m.Lbx(2, i), 305, 306, {loads}, i)) return false;
      if (!c.check(m.Lbq(i) < 0, 307, 307, {loads}, i)) return false;
    }
  }
  return true;
}

bool check_anchors(Checks& c) {
  if (m.Opt(8) != 1) return true;
  if (!c.check(m.Nank < 1 || m.Nank > 20, 308, 309, {anchors})) return false;
  // The test uses the rectangle around the wall polygon, not its outline, so a point in a recess
  // of the wall passes. Points on the edge pass too.
  float xmin = 1.0e11f, ymin = 1.0e11f, xmax = 0, ymax = 0;
  for (int k = 1; k <= std::min<int>(m.Nwp, kuvicm_capacity::wall_points); ++k) {
    xmin = std::min(xmin, m.Xw(k)), xmax = std::max(xmax, m.Xw(k));
    ymin = std::min(ymin, m.Yw(k)), ymax = std::max(ymax, m.Yw(k));
  }
  for (int i = 1; i <= std::clamp<int>(m.Nank, 0, 20); ++i) {
    const bool outside = m.Ank1(i) < xmin || m.Ank1(i) > xmax || m.Ank2(i) < ymin || m.Ank2(i) > ymax;
    if (!c.check(outside, 310, 311, {anchors}, i)) return false;
    if (!c.check(m.Ank5(i) < 0, 312, 313, {anchors}, i)) return false;
    if (!c.check(m.Ank3(1, i) >= 0 && m.Ankint(i) == 1, 108, 108, {anchors}, i)) return false;
  }
  return true;
}

bool check_calculation_type(Checks& c) {
  const std::initializer_list<int> mask = {calculation_type};
  if (!c.check(m.Opt(10) == 0, 314, 314, mask)) return false;
  // The two blocks exclude only one value each: 1 runs the first, 2 the second, and any other
  // value, such as a passed-over 0, runs both.
  if (m.Opt(10) != 2) {
    if (!c.check(m.Bv1 < 0, 315, 316, mask)) return false;
    if (!c.check(m.Bv4 <= 0, 317, 317, mask)) return false;
    if (!c.check(m.Bv4 > 1.25f || m.Bv4 < 0.75f, 739, 741, mask)) return false;
    if (!c.check(m.Bv5 < 0 || m.Bv6 < 0, 318, 319, mask)) return false;
    // Neither may be negative, so a sum of 0 means both are 0; one of them alone may be.
    if (!c.check(m.Bv5 + m.Bv6 == 0, 320, 321, mask)) return false;
    for (int i = 1; i <= std::clamp<int>(m.Nsch, 0, kuvicm_capacity::layers); ++i)
      if (!c.check(m.Kennw(i, 3) != 0 && m.Bi3 == 0, 322, 323, mask)) return false;
  }
  if (m.Opt(10) != 1) {
    // Bgr(1) must lie from the x of point Iwp2 to that of point Iwp1, ends included. The index
    // tests come first and count as the fault themselves.
    const bool off_base = m.Iwp1 < 1 || m.Iwp2 < 1 || m.Bgr(1) < m.Xw(m.Iwp2) || m.Bgr(1) > m.Xw(m.Iwp1);
    if (!c.check(off_base, 324, 325, mask)) return false;
    if (!c.check(m.Bgr(3) <= 0, 326, 327, mask)) return false;
  }
  if (!c.check(m.Opt(11) == 0, 328, 328, mask)) return false;
  if (!c.check(m.Opt(12) == 0, 329, 329, mask)) return false;
  if (!c.check(m.Opt(13) == 0, 330, 330, mask)) return false;
  if (!c.check(m.Opt(14) == 0, 331, 332, mask)) return false;
  if (!c.check(m.Opt(15) == 0, 333, 333, mask)) return false;
  if (!c.check(m.Opt(11) == 1 && m.Opt(6) == 0, 334, 334, mask)) return false;
  if (!c.check(m.Opt(14) == 1 && m.Bi5 == 0, 335, 336, mask)) return false;
  if (!c.check(m.Opt(14) == 1 && m.Bv2 <= 0, 337, 338, mask)) return false;
  if (!c.check(m.Opt(14) == 1 && m.Opt(7) == 0, 339, 341, mask)) return false;
  if (m.Opt(14) == 1 && m.Opt(7) == 1) {
    // The rectangle's other corners.
    m.Bva(2) = m.Bva(3), m.Bva(4) = m.Bva(1), m.Bvb(2) = m.Bvb(1), m.Bvb(4) = m.Bvb(3);
    if (!c.check(m.Bva(1) < terrain_first_x() || m.Bva(3) > terrain_last_x(), 342, 343, mask)) return false;
    if (!c.check(m.Bva(1) >= m.Bva(3) || m.Bvb(1) >= m.Bvb(3), 344, 345, mask)) return false;
    bool below = false;
    // Needs all four corners, hence the filling above: corners 1 (2, 1) and 3 (6, 3) give 2 (6, 1)
    // and 4 (2, 3). A corner exactly on the terrain passes.
    for (int k = 1; k <= 4; ++k) below = below || Pkonts(m.Bva(k), m.Bvb(k)) == 2;
    if (!c.check(below, 346, 347, mask)) return false;
    if (!c.check(m.Bi1 < 0 || m.Bi2 < 0, 348, 348, mask)) return false;
  }
  if (!c.check(m.Opt(15) == 1 && m.Bv3 <= 0, 349, 350, mask)) return false;
  // The redistribution figure from the wall's top down to the heel.
  if (m.Opt(17) == 1 && m.Nrv > 0) {
    const int n = std::min<int>(m.Nrv, 10);
    if (!c.check(m.Rva(1) != m.Yw(1) || (m.Iwp1 >= 1 && m.Rva(n) != m.Yw(m.Iwp1)), 901, 901, mask)) return false;
  }
  return true;
}

bool check_design(Checks& c) {
  if (m.Ibem <= 1) return true;
  bool narrow = false;
  // One narrow section is enough; the message appears once for the whole table, without a row.
  for (int i = 1; i <= std::min<int>(m.Nbs, 20); ++i) narrow = narrow || m.Bsb(i) < 0.5f || m.Bsc(i) < 0.5f;
  if (!c.check(m.Nbs > 0 && narrow, 909, 909, {design})) return false;
  narrow = false;
  for (int i = 1; i <= std::min<int>(m.Nbt, 10); ++i) narrow = narrow || m.Btb(i) < 0.5f || m.Btc(i) < 0.5f;
  if (!c.check(m.Nbt > 0 && narrow, 909, 909, {design})) return false;
  // A section at wall point 0 (its point deleted in the wall mask, or not
  // inserted for want of room in the polygon) would cut the polygon at no
  // point: each such section is told with its row.
  for (int i = 1; i <= std::min<int>(m.Nbs, 20); ++i)
    if (!c.check(m.Bsi(i) <= 0 || m.Bsj(i) <= 0, stem_section_without_points, stem_section_without_points, {design},
                 i))
      return false;
  for (int i = 1; i <= std::min<int>(m.Nbt, 10); ++i)
    if (!c.check(m.Bti(i) <= 0 || m.Btj(i) <= 0, base_section_without_points, base_section_without_points, {design},
                 i))
      return false;
  return true;
}

}  // namespace

// Returns the y of line j at x from the first segment that contains x; y is left untouched when
// none does, as with fewer than two points.
bool line_y(int j, float x, float& y) {
  for (int k = 2; k <= std::min<int>(m.Nlp(j), kuvicm_capacity::line_points); ++k) {
    const float xa = m.Xl(j, k - 1), xb = m.Xl(j, k);
    if (xa <= x && x <= xb) {
      // A vertical segment gives the y of its first point, which avoids dividing by zero. From (0,
      // 10) to (4, 12), x = 1 gives 10 + 2 / 4 * 1 = 10.5.
      y = xa == xb ? m.Yl(j, k - 1) : m.Yl(j, k - 1) + (m.Yl(j, k) - m.Yl(j, k - 1)) / (xb - xa) * (x - xa);
      return true;
    }
  }
  return false;
}

// Places a point against the terrain: 2 below, 1 on it within 0.0001, 0 above it or beyond its
// ends.
int Pkonts(float x, float y) {
  float terrain = 0;
  if (!line_y(0, x, terrain)) return 0;
  if (std::fabs(y - terrain) <= 0.0001f) return 1;
  return y < terrain ? 2 : 0;
}

void Winern(int first, int last, float value) { Winerz(first, last, value, true); }

// Contrl: the groups in the order of the menu; the end notice when a fault
// was passed over.
void Contrl() {
  Checks c;
  txtvel.choice_mode = 1;
  // The && chain skips the remaining groups after the first false. Later groups rely on values
  // tested earlier, such as the terrain's ends and the wall's points.
  const bool complete = check_wall(c) && check_layers(c) && check_soil_values(c) && check_groundwater(c) &&
                        check_loads(c) && check_anchors(c) && check_calculation_type(c) && check_design(c);
  (void)complete;
  // Reset before the end notice, so that it shows without the choice and later messages elsewhere
  // are not affected.
  txtvel.choice_mode = 0;
  if (c.skipped) Winerr(unchecked_first, unchecked_last);
}

}  // namespace wall

#include "wall/calc/listing_weights.h"

#include <cmath>
#include <string>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/listing_lines.h"
#include "wall/calc/passive_resistance.h"
#include "wall/calc/result_drawings.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/geometry.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

namespace t = listing_weight_texts;

constexpr float radians_to_degrees = 180.0f / 3.1415925f;

// Text n followed by x and y ("(F8.2)"), four and fourteen columns after
// the text.
void point_line(int n, ScratchPoint p) {
  ListLine l;
  const int end = l.text(n, 1) - 1;
  l.window(p.x, "(F8.2)", end + 4);
  l.write(l.window(p.y, "(F8.2)", end + 14) - 1);
}

}  // namespace

// 1. The wall: area (as |A|: the signed area of the clockwise polygon is
//    negative) and weight.
// 2. The soil bodies resting on the wall, summed; the working polygon into
//    the model.
// 3. Their sums, when there are any.
int OMAGEW() {
  Kuvicm& m = kuvicm;
  if (!earth_pressure_block_present(m)) return 0;
  EarthPressureBlock a;
  if (load_wall_groups(m.Unit3, m, a) != 0) return scratch_incomplete;
  if (!listing_switch_on(11)) return 0;
  DRUEBE(t::wall_heading, 10);
  listing_value_line(t::wall_area, std::fabs(a.wall_area), "(F10.2)", 40, 49);
  listing_value_line(t::wall_weight, a.wall_weight, "(F10.2)", 40, 49);
  DRLEER();
  double area = 0.0, weight = 0.0;
  for (const SoilBody& b : a.soil_bodies) {
    area += std::fabs(b.area);
    weight += b.weight;
  }
  if (area == 0.0) return 0;
  DRUEBE(t::bodies_heading, 5);
  listing_value_line(t::bodies_area, static_cast<float>(area), "(F10.2)", 40, 49);
  listing_value_line(t::bodies_weight, static_cast<float>(weight), "(F10.2)", 40, 49);
  DRLEER();
  return 0;
}

// 1. The sums cleared.
// 2. The steps (switch 12): per step, with E its increment and d its
//    direction from the horizontal, the sums of sin d x E, cos d y E,
//    sin d E and cos d E; a line with the step point, the ordinate
//    e = E / |dy|, the direction, the section forces H, V above the step,
//    the x of their line of action and the moment (0 for a section without
//    a centre). Every step is summed whether it is printed or not, so the
//    resultant below does not depend on the switch; a step of no height
//    (dy = 0) has no ordinate and is not printed.
// 3. The sliding body (switch 22) with the drawing.
// 4. The point of application: the line through (sum sin d x E / Sv,
//    sum cos d y E / Sh) with the slope Sv / Sh cut with the back face.
// 5. The resultant (switch 13) and the passive resistance with its level.
int OERDDR() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (!earth_pressure_block_present(m)) return 0;
  EarthPressureBlock a;
  if (load_earth_pressure_groups(m.Unit3, m, c, a) != 0) return scratch_incomplete;
  double Svx = 0.0, Shy = 0.0, Sv = 0.0, Sh = 0.0;
  // 2.
  if (listing_switch_on(12)) {
    DRUEBE(t::steps_heading, 10);
    DRTBUE(t::steps_table, 3);
  }
  for (const EarthPressureStep& s : a.steps) {
    const double E = s.magnitude, d = s.direction;
    Svx += std::sin(d) * s.x * E;
    Shy += std::cos(d) * s.y * E;
    Sv += std::sin(d) * E;
    Sh += std::cos(d) * E;
    if (!listing_switch_on(12) || s.dy == 0.0f) continue;
    ListLine l;
    l.window(s.x, "(F7.2)", 1);
    l.window(s.y, "(F7.2)", 9);
    l.window(static_cast<float>(E / std::fabs(s.dy)), "(F8.2)", 17);
    // The direction (F7.2) in columns 26 to 32: the window of H begins in
    // column 33, so that an eight-column field from 26 would lose its
    // last digit under it (55.98 printed as 55.9).
    l.window(s.direction * radians_to_degrees, "(F7.2)", 26);
    l.window(s.H, "(F8.2)", 33);
    l.window(s.V, "(F8.2)", 42);
    l.window(s.x_line_of_action, "(F7.2)", 51);
    l.window(s.x_centre == 0.0f ? 0.0f : s.M, "(F8.2)", 59);
    l.write(66);
  }
  if (listing_switch_on(12)) DRLEER();
  // 3.
  if (listing_switch_on(22)) {
    DRUEBE(t::body_heading, 10);
    listing_text_line(t::body_outline);
    point_line(t::body_wall_point, a.wedge.wall_top);
    point_line(t::body_terrain_point, a.wedge.farthest_terrain);
    DRLEER();
    if (listing_drawing(Perdda) != 0) return scratch_incomplete;
  }
  // 4.
  float x0 = m.Xw(1), y0 = m.Yw(1);
  if (Sv != 0.0 || Sh != 0.0) {
    if (Sv != 0.0) x0 = static_cast<float>(Svx / Sv);
    if (Sh != 0.0) y0 = static_cast<float>(Shy / Sh);
    const float slope = Sh != 0.0 ? static_cast<float>(Sv / Sh) : vertical_slope;
    int i1 = 1, i2 = m.Iwp1;
    float xs = 0.0f, ys = 0.0f;
    if (Sa7100(x0, y0, slope, i1, i2, m.Xw, m.Yw, xs, ys) == 1) x0 = xs, y0 = ys;
  }
  // 5.
  if (listing_switch_on(13)) {
    DRUEBE(t::resultant_heading, 5);
    listing_values_line(t::point_of_action, x0, y0, "(F8.2)", 40, 50, 57);
    listing_values_line(t::components, static_cast<float>(Sh), static_cast<float>(Sv), "(F8.2)", 40, 50, 57);
    DRLEER();
    if (m.Opt(20) >= 2) {
      listing_text_line(t::passive);
      listing_values_line(t::point_of_action, a.passive.toe_x, a.passive.level, "(F8.2)", 40, 50, 57);
      listing_values_line(t::components, a.passive.force, 0.0f, "(F8.2)", 40, 50, 57);
      if (a.passive.force != 0.0f) listing_text_line(passive_texts::level_rule);
      DRLEER();
    }
  }
  return 0;
}

// 1. The anchor forces of the calculation, 2. Opt(2) into the model.
// 3. The water records (switch 14): a line per segment with the point of
//    action and the two components of its resultant, printed while the
//    groundwater line meets the wall and switch 40 is 1.
// 4. The drawing (switch 23).
int OWASDR() {
  Kuvicm& m = kuvicm;
  if (!earth_pressure_block_present(m)) return 0;
  EarthPressureBlock a;
  if (load_anchor_and_water_groups(m.Unit3, m, a) != 0) return scratch_incomplete;
  if (m.Opt(1) != 1) return 0;
  const bool shown = m.Opt(2) == 1 && listing_switch_on(40);
  if (listing_switch_on(14) && shown) {
    DRUEBE(t::water_heading, 10);
    DRTBUE(t::water_table, 2);
    for (const WaterSegment& w : a.water) {
      ListLine l;
      l.window(w.action.x, "(F8.2)", 1);
      l.window(w.action.y, "(F8.2)", 11);
      l.window(w.Rx, "(F8.2)", 35);
      l.window(w.Ry, "(F8.2)", 52);
      l.write(59);
    }
    DRLEER();
  }
  if (listing_switch_on(23) && shown) {
    DRUEBE(t::water_heading, 28);
    if (listing_drawing(Pwassa) != 0) return scratch_incomplete;
  }
  return 0;
}

}  // namespace wall

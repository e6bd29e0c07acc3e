#include "wall/calc/listing_base.h"

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/listing_lines.h"
#include "wall/calc/result_drawings.h"
#include "wall/calc/scratch_file.h"
#include "wall/plot/list_file.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

namespace t = listing_base_texts;

// The force Sa3200 gives an anchor whose force would turn into pressure.
constexpr float clipped_Fx = -0.001f, clipped_Fy = 0.0001f;

// A line of one end of the base-pressure figure.
void pressure_end(int n, const BasePressureEnd& e) {
  ListLine l;
  l.text(n, 1);
  l.window(e.x, "(F8.2)", 18);
  l.window(e.y, "(F8.2)", 27);
  l.window(e.p2, "(F9.2)", 37);
  l.window(e.p1, "(F9.2)", 47);
  l.window(e.normal, "(F9.2)", 57);
  l.write(65);
}

}  // namespace

// 1. The anchors whose force the iteration varies (Ankint not 2), and
//    whether one of them was set to the smallest force.
// 2. Their table (switch 15, with the iteration and switch 40).
// 3. Block B: the resultant's point on the base, H and V (into Bgr).
// 4. A resultant beside the base says so.
// 5. The drawing (switch 24).
int ORESKR() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  bool anchors = false, clipped = false;
  for (int i = 1; i <= m.Nank; ++i) {
    if (m.Ankint(i) == 2) continue;
    anchors = true;
    if (m.anchor_force(1, i) == clipped_Fx && m.anchor_force(2, i) == clipped_Fy) clipped = true;
  }
  const bool listed = listing_switch_on(40);
  if (listing_switch_on(15) && m.Opt(8) == 1 && m.Opt(19) > 1 && listed && anchors) {
    DRUEBE(t::anchors_heading, 10);
    if (clipped) {
      listing_text_lines(t::anchors_clipped_first, t::anchors_clipped_last);
      DRLEER();
    }
    DRTBUE(t::anchors_table, 2);
    for (int i = 1; i <= m.Nank; ++i) {
      if (m.Ankint(i) == 2) continue;
      ListLine l;
      l.window(m.Ank1(i), "(F8.2)", 1);
      l.window(m.Ank2(i), "(F8.2)", 11);
      l.window(m.anchor_force(1, i), "(F9.2)", 22);
      l.window(m.anchor_force(2, i), "(F9.2)", 32);
      l.clear_from(47);
      l.text(t::yes_no_base + m.Ankint(i), 47);
      l.window(m.Ank5(i), "(F8.2)", 55);
      l.write(62);
    }
    DRLEER();
  }
  if (listing_switch_on(15) && listed) DRUEBE(t::resultant_heading, 6);
  if (RDERGE(2) != 0) return scratch_incomplete;
  if (listing_switch_on(15) && listed) {
    listing_values_line(t::point_of_action, m.Bgr(1), m.Bgry, "(F10.3)", 35, 50, 59);
    listing_values_line(t::components, m.Bgr(2), m.Bgr(3), "(F10.2)", 35, 50, 59);
    DRLEER();
  }
  if (c.resultant_on_base == 0 && listed) {
    listing_text_lines(t::off_base_first, t::off_base_last);
    DRLEER();
  }
  if (listing_switch_on(24) && listed) {
    DRUEBE(t::resultant_heading, 10);
    listing_drawing(Presua);
  }
  return 0;
}

// 1. Block C; its table (switch 16 with switch 40): x, y, the horizontal
//    and vertical component and the normal pressure at the toe-side and
//    the heel-side end, then the mean pressure on the effective width.
// 2. The drawing (switch 25).
int OSOHLD() {
  const Kuvikr& c = kuvikr;
  if (RDERGE(3) != 0) return scratch_incomplete;
  const bool listed = listing_switch_on(40);
  if (listing_switch_on(16) && listed) {
    DRUEBE(t::pressure_heading, 6);
    listing_text_lines(t::pressure_table_first, t::pressure_table_last);
    pressure_end(t::toe_end, c.base_pressure_toe);
    pressure_end(t::heel_end, c.base_pressure_heel);
    DRLEER();
    ListLine l;
    l.text(t::mean, 1);
    l.window(c.base_pressure_mean, "(F9.2)", 57);
    l.write(65);
    DRLEER();
  }
  if (listing_switch_on(25) && listed) {
    DRUEBE(t::pressure_heading, 28);
    const BasePressureEnd& a = c.base_pressure_toe;
    const BasePressureEnd& b = c.base_pressure_heel;
    listing_drawing([&] { Psohla(a.x, a.y, a.p1, a.p2, b.x, b.y, b.p1, b.p2); });
  }
  return 0;
}

}  // namespace wall

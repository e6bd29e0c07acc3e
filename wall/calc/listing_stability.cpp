#include "wall/calc/listing_stability.h"

#include <cmath>
#include <string>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/listing_lines.h"
#include "wall/calc/result_drawings.h"
#include "wall/calc/scratch_file.h"
#include "wall/plot/list_file.h"

namespace wall {

namespace {

namespace t = listing_stability_texts;

constexpr double degrees_per_radian = 180.0 / 3.1415925;
// The right end piece's points in the result lines start at this slot.
constexpr int second_end_piece = 51;

// The label of a circle: the states of its left and its right end piece,
// usable ("P" passive, "A" active), built but not usable ("-"), none.
std::string label(int code) {
  const auto mark = [](int state, char usable) { return state == 2 ? usable : state == 1 ? '-' : ' '; };
  return {mark(code / 10, 'P'), mark(code % 10, 'A')};
}

// A line of the circle table: the centre (left out for a circle with the
// centre of the one before), the driving and the resisting moment sum by
// the radius (a negative resistance as 0), the radius, the factor, the
// label; the governing circle after text 535.
void circle_line(const CircleRecord& c, bool with_centre, bool governing) {
  ListLine l;
  if (governing) l.text(t::governing, 1);
  if (with_centre) {
    l.window(c.Xm, "(F8.2)", 9);
    l.window(c.Ym, "(F8.2)", 17);
  }
  l.window(c.Ms_by_R, "(E10.4)", 27);
  l.window(c.Mr_by_R < 0.0f ? 0.0f : c.Mr_by_R, "(E10.4)", 39);
  l.window(c.Rk, "(F7.2)", 50);
  l.window(c.Fk, "(F6.3)", 58);
  l.clear_from(65);
  l.chars(label(c.code), 65);
  l.write(66);
}

// The governing circle's terrain ends and end pieces into the result
// lines of the model, for the drawing.
void circle_into_result_lines(const SlipCircles& s) {
  Kuvicm& m = kuvicm;
  m.result_x(0) = s.ends.x_left;
  m.result_y(0) = s.ends.x_right;
  m.circle_line1_count = static_cast<Kuvicm::Int>(s.ends.left_piece.size());
  m.circle_line2_count = static_cast<Kuvicm::Int>(s.ends.right_piece.size());
  for (int k = 1; k <= m.circle_line1_count; ++k) {
    m.result_x(k) = s.ends.left_piece[static_cast<std::size_t>(k - 1)].x;
    m.result_y(k) = s.ends.left_piece[static_cast<std::size_t>(k - 1)].y;
  }
  for (int k = 1; k <= m.circle_line2_count; ++k) {
    m.result_x(second_end_piece + k - 1) = s.ends.right_piece[static_cast<std::size_t>(k - 1)].x;
    m.result_y(second_end_piece + k - 1) = s.ends.right_piece[static_cast<std::size_t>(k - 1)].y;
  }
}

// The outcome of the anchor-force iteration.
void anchor_messages(const SlipCircles& s) {
  const Kuvicm& m = kuvicm;
  const int k = s.anchor_iteration_run ? s.anchor_iteration.k : 0;
  if (m.Opt(18) == 3) {
    listing_text_lines(t::roots_inside_first, t::roots_inside_last);
    DRLEER();
    return;
  }
  if (m.Opt(18) != 1) return;
  if (k == -2) {
    listing_text_lines(t::anchors_short_first, t::anchors_short_last);
    DRLEER();
  } else if (k == -1) {
    listing_text_lines(t::anchors_least_first, t::anchors_least_last);
    DRLEER();
  } else if (k > 0) {
    DRUEBE(t::iteration_heading, 5);
    listing_value_line(t::iteration_factor, s.anchor_iteration.Fk, "(F6.3)", 30, 35);
    DRLEER();
    DRTBUE(t::anchor_table, 2);
    for (int i = 1; i <= m.Nank && i <= k; ++i) {
      if (m.Ankint(i) == 2) continue;
      const ScratchPoint& F = s.anchor_iteration.forces[static_cast<std::size_t>(i - 1)];
      ListLine l;
      l.window(m.Ank1(i), "(F8.2)", 1);
      l.window(m.Ank2(i), "(F8.2)", 11);
      l.window(F.x, "(F7.2)", 22);
      l.window(F.y, "(F7.2)", 32);
      l.clear_from(47);
      l.text(t::yes_no_base + m.Ankint(i), 47);
      l.window(m.Ank5(i), "(F8.2)", 55);
      l.write(62);
    }
    DRLEER();
  }
}

}  // namespace

// 1. Heading and table head (switch 19 < 3); with the anchor forces of
//    the resultant's iteration the note that the circles use them.
// 2. kuvi.tmp read up to block F.
// 3. The circles of the search (switch 19 = 1), the governing circle
//    (switch 19 < 3); its ends and end pieces into the result lines.
// 4. The anchor iteration's record.
// 5. The drawing (switch 27).
// 6. The outcome of the anchor iteration (switch 19 < 3).
int OGLEIT() {
  const Kuvicm& m = kuvicm;
  if (m.Opt(14) != 1) return 0;
  const int switch19 = m.Listschalter(19);
  const bool listed = switch19 < 3;
  if (listed) {
    DRUEBE(t::circles_heading, 10);
    if (m.Opt(8) == 1 && m.Opt(19) > 1) {
      listing_text_lines(t::anchors_iterated_first, t::anchors_iterated_last);
      DRLEER();
    }
    DRTBUE(t::circle_table, 1);
  }
  if (reposition_before_slip_circles() != 0) return scratch_incomplete;
  SlipCircles s;
  if (read_slip_circle_list(m.Unit3, m.Opt(8) == 1 && m.Opt(18) == 1, s) != 0) return scratch_incomplete;
  float previous_x = -1.0f, previous_y = -1.0f;
  for (const CircleRecord& c : s.search) {
    const bool same_centre = c.Xm == previous_x && c.Ym == previous_y;
    previous_x = c.Xm, previous_y = c.Ym;
    if (switch19 == 1) circle_line(c, !same_centre, false);
  }
  if (listed) circle_line(s.governing, true, true);
  circle_into_result_lines(s);
  if (listed) DRLEER();
  if (listing_switch_on(27)) {
    DRUEBE(t::drawing_heading, 28);
    listing_drawing([&] { Pminea(s.governing.Xm, s.governing.Ym, s.governing.Rk, s.governing.Fk); });
  }
  if (listed && m.Opt(8) == 1) anchor_messages(s);
  return 0;
}

// 1., 2. Heading (switch 20); the final pass read.
// 3. Centre and slice width; the lateral water forces with their levels;
//    the end-zone forces with their levels.
// 4. The slices: centre, lever of the weight about the centre (x - Xm),
//    weight, free water, pore water, base inclination; the slices with a
//    horizontal force or a vertical load.
int OLAMEL() {
  const Kuvicm& m = kuvicm;
  if (m.Opt(14) != 1) return 0;
  const bool listed = listing_switch_on(20);
  if (listed) DRUEBE(t::slices_heading, 10);
  FinalPass f;
  if (read_final_pass(m.Unit3, f) != 0) return scratch_incomplete;
  if (!listed) return 0;
  {
    ListLine l;
    // The centre's fields exactly, so that the text's label of the slice
    // width after them stands.
    l.text(t::centre_line, 1);
    l.value(f.Xm, "(F7.2)", 20);
    l.value(f.Ym, "(F7.2)", 28);
    l.window(f.Blm, "(F6.3)", 57);
    l.write(62);
  }
  DRLEER();
  const auto force_line = [](int n, float force, float level) {
    ListLine l;
    l.text(n, 1);
    l.window(force, "(F9.2)", 36);
    l.window(level, "(F8.2)", 50);
    l.write(57);
  };
  if (f.Wl != 0.0f || f.Wr != 0.0f) {
    listing_text_line(t::water_heading);
    force_line(t::water_left, f.Wl, f.Ym - f.Zl);
    force_line(t::water_right, f.Wr, f.Ym - f.Zr);
    DRLEER();
  }
  if (m.circle_line1_count != 0 || m.circle_line2_count != 0) {
    listing_text_line(t::zone_heading);
    force_line(t::zone_left, std::fabs(f.Ha), f.Za);
    force_line(t::zone_right, std::fabs(f.Hb), f.Zb);
    DRLEER();
  }
  DRTBUE(t::slice_table, 2);
  bool loaded = false;
  for (std::size_t i = 0; i < f.slices.size(); ++i) {
    const SliceRecord& s = f.slices[i];
    ListLine l;
    l.window(static_cast<std::int32_t>(i + 1), "(I3)", 1);
    l.window(s.Xs, "(F8.2)", 5);
    l.window(s.Xs - f.Xm, "(F8.2)", 14);
    l.window(s.Gs, "(E9.3)", 24);
    l.window(s.Ws, "(E9.3)", 35);
    l.window(s.Us, "(E9.3)", 46);
    l.window(static_cast<float>(s.Als * degrees_per_radian), "(F6.2)", 57);
    l.write(62);
    if (s.Hs != 0.0f || s.Vs != 0.0f) loaded = true;
  }
  DRLEER();
  if (loaded) {
    DRTBUE(t::load_table, 2);
    for (std::size_t i = 0; i < f.slices.size(); ++i) {
      const SliceRecord& s = f.slices[i];
      if (s.Hs == 0.0f && s.Vs == 0.0f) continue;
      ListLine l;
      l.window(static_cast<std::int32_t>(i + 1), "(I3)", 1);
      l.window(s.Hs, "(E9.3)", 7);
      l.window(s.Vs, "(E9.3)", 19);
      l.write(28);
    }
    DRLEER();
  }
  return 0;
}

// 1. Heading; the two settlements in cm and their mean.
// 2. Their lines.
// 3. The tilt over the base length, 1 : n, when they differ by more than
//    0.001 cm.
// 4. A blank line.
int OSETZU() {
  const Kuvicm& m = kuvicm;
  if (m.Opt(15) != 1) return 0;
  float s1 = 0.0f, s2 = 0.0f;
  if (read_settlement(m.Unit3, s1, s2) != 0) return scratch_incomplete;
  if (!listing_switch_on(21)) return 0;
  DRUEBE(t::settlement_heading, 7);
  s1 *= 100.0f;
  s2 *= 100.0f;
  listing_value_line(t::toe, s1, "(F8.2)", 30, 37);
  listing_value_line(t::heel, s2, "(F8.2)", 30, 37);
  listing_value_line(t::mean, (s1 + s2) / 2.0f, "(F8.2)", 30, 37);
  if (std::fabs(s1 - s2) > 0.001f) {
    const float tilt = (s1 - s2) / 100.0f / (m.Xw0(m.Iwp10) - m.Xw0(m.Iwp20));
    listing_value_line(t::tilt, static_cast<std::int32_t>(1.0f / tilt), "(I15)", 19, 33);
  }
  DRLEER();
  return 0;
}

}  // namespace wall

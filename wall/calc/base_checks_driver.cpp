// The driver of the base checks with its passes, the preparation of a
// pass, the ground surface in front of the base and its substitute
// through the front base edge, the repeat pass of the DIN rule for a
// terrain that dips into the failure body, the step window's drawings and
// the records of the step in kuvi.tmp.
#include <algorithm>
#include <cmath>

#include "framework/core/file_open.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/base_checks.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/geometry.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace t = base_texts;

namespace {

// The pen of the failure body in the step window.
constexpr int failure_body_pen = 12;
// Title code of the step window (the bearing-capacity picture).
constexpr int title_bearing_capacity = 14;
// Length of the resultant's arrow and of its head strokes (m), the head's
// half angle.
constexpr float arrow_length = 5.0f;
constexpr float head_length = 0.4f;
constexpr float head_angle = base_pi / 12.0f;

struct SavedX {
  const Kuvicm& m;
  float operator()(int k) const { return m.Xw0(k); }
};
struct SavedY {
  const Kuvicm& m;
  float operator()(int k) const { return m.Yw0(k); }
};

// Removes every point of the polyline whose x equals the next point's x
// (the later one stays).
template <class ArrayX, class ArrayY>
void remove_equal_x(Kuvikr::Int& n, ArrayX& X, ArrayY& Y) {
  int k = 1;
  for (int i = 1; i <= n; ++i) {
    if (i < n && X(i) == X(i + 1)) continue;
    X(k) = X(i);
    Y(k) = Y(i);
    ++k;
  }
  n = k - 1;
}

// A point appended to the substitute ground; false after the failure of
// the step when it is full.
bool append_substitute(float x, float y) {
  Kuvikr& c = kuvikr;
  if (c.Neg >= kuvikr_capacity::substitute_ground_points) {
    step_failure(t::substitute_full, t::substitute_full);
    return false;
  }
  ++c.Neg;
  c.Xeg(c.Neg) = x;
  c.Yeg(c.Neg) = y;
  return true;
}

bool append_ground(float x, float y) {
  Kuvikr& c = kuvikr;
  if (c.Nglp >= kuvikr_capacity::ground_polyline_points) {
    step_failure(t::ground_full, t::ground_full);
    return false;
  }
  ++c.Nglp;
  c.Xglp(c.Nglp) = x;
  c.Yglp(c.Nglp) = y;
  return true;
}

// The substitute ground from the ground-surface polyline: its points left
// of the front base edge (or at it, with at_edge) lowered by `lowering`,
// then the front edge itself; points of equal x removed.
bool substitute_from_polyline(float lowering, bool at_edge) {
  Kuvikr& c = kuvikr;
  c.Neg = 0;
  for (int i = 1; i <= c.Nglp; ++i) {
    const bool in_front = at_edge ? c.Xglp(i) <= c.Xb2 : c.Xglp(i) < c.Xb2;
    if (in_front && !append_substitute(c.Xglp(i), c.Yglp(i) - lowering)) return false;
  }
  if (!at_edge && !append_substitute(c.Xb2, c.Yb2)) return false;
  remove_equal_x(c.Neg, c.Xeg, c.Yeg);
  return true;
}

void draw_polyline(int pen) {
  const Kuvikr& c = kuvikr;
  if (c.Nglp < 1) return;
  Gramov(c.Xglp(1), c.Yglp(1));
  for (int i = 2; i <= c.Nglp; ++i) Graplt(c.Xglp(i), c.Yglp(i), pen);
}

void draw_substitute_dashed(int pen) {
  const Kuvikr& c = kuvikr;
  for (int i = 2; i <= c.Neg; ++i) Strlrt(c.Xeg(i - 1), c.Yeg(i - 1), c.Xeg(i), c.Yeg(i), pen);
}

// The terrain over the front base edge: Ytb2 and the embedment Hf.
bool embedment() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  float y = 0.0f;
  if (!line_height(0, c.Xb2, false, y)) {
    step_failure(t::no_terrain_toe, t::no_terrain_toe);
    return false;
  }
  c.Ytb2 = y;
  c.Hf = c.Ytb2 - c.Yb2;
  const float xR = m.Bgr(1);
  if (m.Opt(6) == 2 && c.Hf > 4.0f * std::min(std::abs(xR - c.Xb1), std::abs(xR - c.Xb2))) {
    step_failure(t::embedment, t::embedment);
    return false;
  }
  return true;
}

// Where the line through (x0, y0) with slope s meets boundary line j to
// the right of x0 (a meeting point at x0 itself is the start point).
bool upper_cut(float x0, float y0, float s, int j, float& x, float& y) {
  const Kuvicm& m = kuvicm;
  for (int k = 2; k <= m.Nlp(j); ++k) {
    if (m.Xl(j, k) <= x0 + static_cast<float>(geometry_tolerance)) continue;
    int i1 = k - 1, i2 = k;
    float xs = 0.0f, ys = 0.0f;
    if (Sa7100(x0, y0, s, i1, i2, LineX{m, j}, LineY{m, j}, xs, ys) == 1 &&
        xs > x0 + static_cast<float>(geometry_tolerance)) {
      x = xs;
      y = ys;
      return true;
    }
  }
  return false;
}

// The number of distinct non-zero slopes of the terrain segments that end
// right of the exit point xP and start left of the front base edge (not
// those starting right of the toe).
int terrain_slopes_in_front(float xP) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  std::vector<float> slopes;
  for (int k = 2; k <= m.Nlp(0); ++k) {
    const float xs = m.Xl(0, k - 1), xe = m.Xl(0, k);
    if (!(xe > xP && xs < c.Xb2) || xs > m.Xw(m.Iwp2)) continue;
    const float s = segment_slope(xs, m.Yl(0, k - 1), xe, m.Yl(0, k));
    if (std::abs(s) <= geometry_tolerance) continue;
    const bool known = std::any_of(slopes.begin(), slopes.end(),
                                   [s](float o) { return std::abs(o - s) <= geometry_tolerance; });
    if (!known) slopes.push_back(s);
  }
  return static_cast<int>(slopes.size());
}

// The walk of Ersgok mode 1 along the terrain in front of the base: the
// points of the ground-surface polyline up to the exit point, where a
// slope steeper than the soil's friction angle is left along lines at the
// friction angles of the layers up to the terrain.
bool walk_terrain(float xP) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Nglp = 0;
  bool resumed = false;
  float rx = 0.0f, ry = 0.0f;  // the point the walk resumes from
  for (int k = 2; k <= m.Nlp(0); ++k) {
    float xs = m.Xl(0, k - 1), ys = m.Yl(0, k - 1);
    const float xe = m.Xl(0, k), ye = m.Yl(0, k);
    // The segment the walk resumes in starts at the point last reached.
    const bool resume_here = resumed;
    if (resumed) xs = rx, ys = ry, resumed = false;
    const auto start = [&]() { return resume_here || append_ground(xs, ys); };
    if (xs >= c.Xb2) continue;
    if (xs > m.Xw(m.Iwp2) && m.Xw(m.Iwp2) < c.Xb2) {
      if (!append_ground(c.Xb2, ys)) return false;
      continue;
    }
    if (xe < xP) {
      if (!start()) return false;
      continue;
    }
    const float s = segment_slope(xs, ys, xe, ye);
    if (std::abs(s) <= geometry_tolerance) {
      if (!start()) return false;
      continue;
    }
    if (s < 0.0f) {
      step_failure(t::falling_terrain_first, t::falling_terrain_last);
      return false;
    }
    int layer = Getsch((xs + xe) / 2.0f, (ys + ye) / 2.0f - 0.001f);
    if (m.Ifehl == 1) return false;
    const float phi = m.Kennw(layer, 4);
    const float psi = std::atan(s);
    if (phi <= 1.0e-4f) {
      step_failure(t::frictionless_slope_first, t::frictionless_slope_last);
      return false;
    }
    if (phi >= psi) {
      if (!start()) return false;
      continue;
    }
    if (m.Opt(6) == 2) {
      step_failure(t::steep_slope_first, t::steep_slope_last);
      return false;
    }
    // The substitute surface leaves the terrain at the segment's start, or
    // where the failure line comes out inside the segment.
    float x = xs, y = ys;
    if (xs < xP && xP < xe) x = xP, y = Linint(ys, ye, xs, xe, xP);
    if ((x != xs || !resume_here) && !append_ground(x, y)) return false;
    // Up through the layers, each crossed at its own friction angle.
    for (int j = layer; j >= 1; --j) {
      float xi = 0.0f, yi = 0.0f;
      if (!upper_cut(x, y, std::tan(m.Kennw(j, 4)), j - 1, xi, yi)) {
        step_failure(t::no_upper_cut_first, t::no_upper_cut_last);
        return false;
      }
      if (xi > c.Xb2) {
        step_failure(t::cut_behind_first, t::cut_behind_last);
        return false;
      }
      if (!append_ground(xi, yi)) return false;
      x = xi, y = yi;
    }
    xP = x;
    // On at the first terrain segment that ends right of the point reached.
    int next = k + 1;
    while (next <= m.Nlp(0) && m.Xl(0, next) <= x) ++next;
    k = next - 1;
    resumed = true;
    rx = x, ry = y;
  }
  // Every terrain point right of the last polyline point.
  const float last_x = c.Nglp > 0 ? c.Xglp(c.Nglp) : -1.0e30f;
  for (int k = 1; k <= m.Nlp(0); ++k)
    if (m.Xl(0, k) > last_x && !append_ground(m.Xl(0, k), m.Yl(0, k))) return false;
  return true;
}

void copy_terrain_to_polyline() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Nglp = std::min(m.Nlp(0), kuvikr_capacity::ground_polyline_points);
  for (int k = 1; k <= c.Nglp; ++k) {
    c.Xglp(k) = m.Xl(0, k);
    c.Yglp(k) = m.Yl(0, k);
  }
}

void save_terrain() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.saved_terrain_count = m.Nlp(0);
  for (int k = 1; k <= m.Nlp(0); ++k) {
    c.saved_terrain_x(k) = m.Xl(0, k);
    c.saved_terrain_y(k) = m.Yl(0, k);
  }
}

// The resultant through the base as an arrow onto its point.
void resultant_arrow(int pen) {
  const Kuvicm& m = kuvicm;
  const float H = m.Bgr(2), V = m.Bgr(3);
  if (H == 0.0f && V == 0.0f) return;
  const float x = m.Bgr(1), y = m.Bgry;
  const float a = std::atan2(V, H);
  Gramov(x, y);
  Graplt(x + arrow_length * std::cos(a), y + arrow_length * std::sin(a), pen);
  for (const float side : {-1.0f, 1.0f}) {
    Gramov(x, y);
    Graplt(x + head_length * std::cos(a + side * head_angle), y + head_length * std::sin(a + side * head_angle), pen);
  }
}

}  // namespace

void base_failure(int first, int last) { step_failure(first, last); }

void base_failure_value(int first, int last, float value) {
  Winerz(first, last, value);
  Graclo(0, 0);
  Winclr(0, 4);
  kuvicm.Bi4 = 0;
  kuvicm.Ifehl = 1;
}

// 1. Nothing with all three checks off.
// 2. Pass word 0.
// 3. The passes: preparation; with the bearing-capacity check the segment
//    tables, the step window, the ground surface and its substitute, the
//    DIN rule's dip test and the ground of the pass; the failure body;
//    the factors; bearing capacity, sliding, eccentricity; the records.
//    Without the bearing-capacity check the step ends here. Otherwise the
//    terrain is restored, the failure body drawn, and the repeat pass runs
//    when the dip test asked for it.
// 4. The step window closed.
void Kuvi22() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(11) == 2 && m.Opt(12) == 2 && m.Opt(13) == 2) return;
  // The pass word also without the bearing-capacity check, so that a run
  // before cannot leave a repeat pass's word behind.
  c.Igpass = 0;
  if (!(m.Bgr(3) > 0.0f)) {
    base_failure(t::no_vertical_force, t::no_vertical_force);
    return;
  }
  for (;;) {
    Sb500();
    if (m.Ifehl == 1) return;
    if (m.Opt(11) != 2) {
      Sb1500();
      Sb1700();
      if (c.Igpass <= 1) Sb1900();
      Ersgok(c.Igpass == 0 ? 1 : 0);
      if (m.Ifehl == 1) return;
      Dinber();
      if (m.Ifehl == 1) return;
      Gokneu();
      if (m.Ifehl == 1) return;
      if (c.Igpass > 0) {
        Winclr(5, 0);
        Graclo(0, 0);
        Sb1900();
      }
    }
    Sb2000();
    if (m.Ifehl == 1) return;
    if (m.Opt(11) != 2) {
      Sb4100();
      if (m.Ifehl == 1) return;
    }
    Sb4700();
    if (m.Ifehl == 1) return;
    Sb4900();
    if (m.Opt(11) == 2) return;
    Gokalt();
    Sb3300(failure_body_pen, gracom.default_pen);
    Sb3630(failure_body_pen);
    Sb3750(failure_body_pen);
    ++c.Igpass;
    if (c.Igpass != 2) break;
    close_step_window();
  }
  close_step_window();
}

// 1. Brackets, corner coefficients, the work pair (H, V), the nine
//    inclination factors 1, the previous bearing pressure and the
//    repetitions of the factor iteration.
// 2. Where the terrain meets the front face of the wall as read.
// 3. Without the bearing-capacity check the substitute ground directly:
//    the terrain up to the toe lowered by the embedment there (a point at
//    or behind the front face at the toe's height), then the toe.
// 4. The base edges at the base points of the working polygon (rule 1: a
//    horizontal base at the lower edge).
void Sb500() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Abr.fill(0.0f);
  c.Bbr.fill(0.0f);
  c.Dbr.fill(0.0f);
  c.Pbr.fill(0.0f);
  for (int p = 1; p <= 2; ++p)
    for (int q = 1; q <= 2; ++q)
      for (int r = 1; r <= 2; ++r)
        for (int s = 1; s <= 2; ++s) c.corners(p)(q)(r)(s) = {};
  c.Tw = m.Bgr(2);
  c.Nv = m.Bgr(3);
  c.Kab = c.Kac = c.Kad = 1.0f;
  c.Lmb = c.Lmc = c.Lmd = 1.0f;
  c.Xib = c.Xic = c.Xid = 1.0f;
  c.Deltak = 0.0f;
  c.Sigf = 0.0f;
  c.factor_repetitions = 0;

  // The terrain's meeting point with the front face (none: far beyond the
  // toe, so that nothing is taken from it).
  c.front_x = 1.0e10f;
  c.front_y = 0.0f;
  {
    int i1 = 1, i2 = m.Nlp(0), j1 = m.Iwp20, j2 = m.Nwp0;
    float xs = 0.0f, ys = 0.0f;
    if (m.Nlp(0) >= 2 && m.Nwp0 > m.Iwp20 &&
        Sa7200(i1, i2, LineX{m, 0}, LineY{m, 0}, j1, j2, SavedX{m}, SavedY{m}, xs, ys) == 1) {
      c.front_x = xs;
      c.front_y = ys;
    }
  }

  if (m.Opt(11) == 2) {
    const float x_toe = m.Xw0(m.Iwp20), y_toe = m.Yw0(m.Iwp20);
    int i = 0;
    for (int k = 2; k <= m.Nlp(0) && i == 0; ++k)
      if (m.Xl(0, k - 1) <= x_toe && x_toe <= m.Xl(0, k)) i = k;
    if (i == 0) {
      base_failure(t::no_terrain_toe, t::no_terrain_toe);
      return;
    }
    c.Ytb2 = Linint(m.Yl(0, i - 1), m.Yl(0, i), m.Xl(0, i - 1), m.Xl(0, i), x_toe);
    if (m.Xl(0, i - 1) == m.Xl(0, i)) c.Ytb2 = m.Yl(0, i);
    if (x_toe >= c.front_x) c.Ytb2 = c.front_y;
    const float shift = c.Ytb2 - y_toe;
    c.Neg = 0;
    for (int j = 1; j <= i - 1; ++j) {
      const float x = m.Xl(0, j);
      if (!append_substitute(x, x >= c.front_x ? y_toe : m.Yl(0, j) - shift)) return;
    }
    if (!append_substitute(x_toe, y_toe)) return;
    remove_equal_x(c.Neg, c.Xeg, c.Yeg);
    while (c.Neg > 1 && c.Xeg(c.Neg) == 0.0f && c.Yeg(c.Neg) == 0.0f) --c.Neg;
  }

  c.Xb2 = m.Xw(m.Iwp2);
  c.Yb2 = m.Yw(m.Iwp2);
  c.Xb1 = m.Xw(m.Iwp1);
  c.Yb1 = m.Yw(m.Iwp1);
  if (m.Opt(6) == 1) c.Yb1 = c.Yb2 = std::min(c.Yb1, c.Yb2);
}

// 1. The embedment of the front base edge (too deep for the DIN rule:
//    texts 640).
// 2. Mode 0: the polyline is the terrain.
// 3. Mode 1: a first substitute ground and one run of the failure body for
//    the exit point; the DIN rule on broken terrain switched to rule 3;
//    the walk along the terrain; the terrain behind it.
// 4. Every mode: the substitute ground from the polyline.
void Ersgok(int mode) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (!embedment()) return;
  if (mode == 0) copy_terrain_to_polyline();
  if (mode == 1) {
    copy_terrain_to_polyline();
    if (!substitute_from_polyline(c.Hf, false)) return;
    Sb2000();
    if (m.Ifehl == 1) return;
    const float xP = c.Xp;
    if (m.Opt(6) == 2 && terrain_slopes_in_front(xP) > 1) {
      // Rule 2 is given up for broken terrain; rule 3 takes over only
      // where its coefficients are installed.
      if (!bearing_rule_installed(3)) {
        base_failure(t::rule_3_needed_first, t::rule_3_needed_last);
        return;
      }
      m.Opt(6) = 3;
      step_warning(t::rule_3_switched_first, t::rule_3_switched_last);
    }
    if (!walk_terrain(xP)) return;
    draw_polyline(gracom.default_pen);
  }
  if (!substitute_from_polyline(c.Hf, false)) return;
  draw_substitute_dashed(gracom.default_pen);
}

// The substitute ground walked back from the front base edge to its first
// point lower than the edge (by more than the geometry tolerance); when
// that is not the point before the edge, the dip rises again at the point
// after it (X0). A dip that begins inside the failure body asks for the
// repeat (Igpass = 1).
void Dinber() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(6) != 2 || c.Igpass == 2 || c.Neg < 2) return;
  const float edge_y = c.Yeg(c.Neg);
  int lower = 0;
  for (int i = c.Neg - 1; i >= 1 && lower == 0; --i)
    if (c.Yeg(i) < edge_y - static_cast<float>(geometry_tolerance)) lower = i;
  if (lower == 0 || lower + 1 == c.Neg) return;
  c.dip_point = lower + 1;
  c.X0 = c.Xeg(c.dip_point);
  Sb2000();
  if (m.Ifehl == 1) return;
  if (c.X0 > c.Xp) c.Igpass = 1;
}

// Pass word 1 (the berm of DIN 4017 before a falling slope): the slope psi
// of the dip's rising segment, at most the friction angle of its layer;
// the berm height t = 0.8 a tan(psi) + Hf over the berm width a = Xb2 - X0
// (at most 2 b'); the terrain raised to the front edge from X0 + 0.2 a on;
// the substitute ground from the polyline lowered by t.
// Pass word 2: the terrain in front levelled at its height over the front
// edge, the substitute ground horizontal at the base level.
void Gokneu() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(6) != 2 || c.Igpass == 0) return;
  save_terrain();
  if (c.Igpass == 1) {
    const float a = c.Xb2 - c.X0;
    c.Hf = c.Ytb2 - c.Yb2;
    const int k = c.dip_point;
    const float x1 = c.Xeg(k - 1), y1 = c.Yeg(k - 1), x2 = c.Xeg(k), y2 = c.Yeg(k);
    const int layer = Getsch((x1 + x2) / 2.0f, (y1 + y2) / 2.0f);
    if (m.Ifehl == 1) return;
    const float psi = std::min(std::atan(segment_slope(x1, y1, x2, y2)), m.Kennw(layer, 4) - 1.0e-5f);
    const float berm = 0.8f * a * std::tan(psi) + c.Hf;
    if (berm > 2.0f * c.Bw) {
      base_failure(t::berm_first, t::berm_last);
      return;
    }
    c.berm_slope = psi;
    const float xa = c.X0 + 0.2f * a, ya = c.Ytb2;
    const float xb = c.Xb2, yb = c.Yb2 + berm;
    insert_ground_point(xa, ya);
    if (m.Ifehl == 1) return;
    insert_ground_point(xb, yb);
    if (m.Ifehl == 1) return;
    Neupkt(0, xa, ya);
    if (m.Ifehl == 1) return;
    Neupkt(0, xb, yb);
    if (m.Ifehl == 1) return;
    c.Nalt = m.Nlp(0);
    for (int i = 1; i <= m.Nlp(0); ++i) {
      c.Xalt(i) = m.Xl(0, i);
      c.Yalt(i) = m.Yl(0, i);
    }
    if (!substitute_from_polyline(berm, true)) return;
  } else {
    float h = 0.0f;
    if (!line_height(0, c.Xb2, false, h)) {
      base_failure(t::no_terrain_toe, t::no_terrain_toe);
      return;
    }
    for (int i = 1; i <= m.Nlp(0); ++i)
      if (m.Xl(0, i) <= c.Xb2) m.Yl(0, i) = h;
    Sb1500();
    copy_terrain_to_polyline();
    for (int i = 1; i <= c.Neg; ++i) c.Yeg(i) = c.Yb2;
  }
  draw_polyline(gracom.default_pen);
  draw_substitute_dashed(gracom.default_pen);
}

void Gokalt() {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  if (m.Opt(6) != 2 || c.Igpass == 0) return;
  m.Nlp(0) = c.saved_terrain_count;
  for (int k = 1; k <= c.saved_terrain_count; ++k) {
    m.Xl(0, k) = c.saved_terrain_x(k);
    m.Yl(0, k) = c.saved_terrain_y(k);
  }
  Sb1500();
}

// A point at x takes the new y; otherwise (x, y) goes between the points
// around x (an x outside the line changes nothing).
void Neupkt(int line, float x, float y) {
  Kuvicm& m = kuvicm;
  const int n = m.Nlp(line);
  for (int i = 1; i <= n; ++i)
    if (m.Xl(line, i) == x) {
      m.Yl(line, i) = y;
      return;
    }
  int at = 0;
  for (int i = 2; i <= n && at == 0; ++i)
    if (m.Xl(line, i - 1) < x && x < m.Xl(line, i)) at = i;
  if (at == 0) return;
  if (n + 1 > kuvicm_capacity::line_points) {
    base_failure(t::line_full, t::line_full);
    return;
  }
  for (int k = n; k >= at; --k) {
    m.Xl(line, k + 1) = m.Xl(line, k);
    m.Yl(line, k + 1) = m.Yl(line, k);
  }
  m.Xl(line, at) = x;
  m.Yl(line, at) = y;
  m.Nlp(line) = n + 1;
}

void insert_ground_point(float x, float y) {
  Kuvikr& c = kuvikr;
  int n = c.Nglp;
  for (int i = 1; i <= n; ++i)
    if (c.Xglp(i) == x) {
      c.Yglp(i) = y;
      return;
    }
  int at = 0;
  for (int i = 2; i <= n && at == 0; ++i)
    if (c.Xglp(i - 1) < x && x < c.Xglp(i)) at = i;
  if (at == 0) return;
  if (n >= kuvikr_capacity::ground_polyline_points) {
    base_failure(t::ground_full, t::ground_full);
    return;
  }
  for (int k = n; k >= at; --k) {
    c.Xglp(k + 1) = c.Xglp(k);
    c.Yglp(k + 1) = c.Yglp(k);
  }
  c.Xglp(at) = x;
  c.Yglp(at) = y;
  c.Nglp = n + 1;
}

int Getsch(float x, float y) {
  const Kuvicm& m = kuvicm;
  for (int j = m.Nsch; j >= 0; --j) {
    float h = 0.0f;
    if (line_height(j, x, false, h) && h > y) return j + 1;
  }
  base_failure(t::no_layer, t::no_layer);
  return 0;
}

// The step window with the structure, the groundwater line dashed and the
// resultant through the base as an arrow onto its point.
void Sb1900() {
  const Kuvicm& m = kuvicm;
  open_step_window(1, title_bearing_capacity, 0);
  const int pen = gracom.picture_pens[1];
  if (m.Opt(1) == 1)
    for (int k = 2; k <= m.Ngw; ++k) Strlrt(m.Xgw(k - 1), m.Ygw(k - 1), m.Xgw(k), m.Ygw(k), pen);
  resultant_arrow(gracom.picture_pens[0]);
}

void Sb3300(int wedge_pen, int ground_pen) {
  const Kuvikr& c = kuvikr;
  if (c.Neg >= 1) {
    Gramov(c.Xeg(1), c.Yeg(1));
    for (int i = 2; i <= c.Neg; ++i) Graplt(c.Xeg(i), c.Yeg(i), ground_pen);
  }
  Gramov(c.Xb1, c.Yb1);
  Graplt(c.Xe, c.Ye, wedge_pen);
  Graplt(c.Xb2, c.Yb2, wedge_pen);
}

// The spiral from the wedge tip through its points to the front edge; the
// depth of the failure body below the front edge at the spiral's lowest
// point.
void Sb3630(int pen) {
  Kuvikr& c = kuvikr;
  Gramov(c.Xe, c.Ye);
  float lowest = c.Ye;
  for (int i = 1; i <= c.Nsp; ++i) {
    Graplt(c.Xsp(i), c.Ysp(i), pen);
    lowest = std::min(lowest, c.Ysp(i));
  }
  Graplt(c.Xb2, c.Yb2, pen);
  c.Dmax = c.Yb2 - lowest;
}

void Sb3750(int pen) {
  const Kuvikr& c = kuvikr;
  if (c.Nsp >= 1) Gramov(c.Xsp(c.Nsp), c.Ysp(c.Nsp));
  Graplt(c.Xp, c.Yp, pen);
  Graplt(c.Xb2, c.Yb2, pen);
}

// Pass word 0 or 1: the full record set (with a negative Phim when a layer
// cut by the failure line deviates by more than 5 degrees from the mean,
// which the listing reads as that warning; pass word 1 with the ground
// surface before the berm). Pass word 2: the repeat's bearing pressure,
// failure load and safety.
void Sb4900() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (c.Igpass <= 1) {
    Kuvikr written = c;
    if (c.Fphid == 1) {
      written.Phim = -c.Phim;
      step_warning(t::deviation_first, t::deviation_last);
    }
    write_base_checks(m.Unit3, written, m.Iexz);
    return;
  }
  c.repeat_Sigf = c.Sigf;
  c.repeat_Vb = c.Vb;
  c.repeat_Eta = c.Eta;
  write_base_checks_repeat(m.Unit3, c);
}

}  // namespace wall

// The slip-circle step: the driver Kuvi23, the grid of centres and the
// automatic descent search, the keeping of the minimum, the pass over the
// governing circle, the iteration of the anchor forces towards a required
// safety factor and the final pass, with their pictures and the records of
// block F in kuvi.tmp.
#include <cmath>
#include <vector>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "incl/paracm.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/slip_circles.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr float no_factor = 1e11f;
// Picture kinds of Werber: the slip-circle pictures, the automatic search.
constexpr int picture_slip = 11;
constexpr int picture_search = 3;
// Two centres closer than this in x and y are one visited centre.
constexpr float same_centre = 0.001f;
// The anchor-force iteration ends within this of the required factor.
constexpr float close_enough = 0.01f;

// The per-circle records of the search, written as one list when the
// search has ended.
std::vector<CircleRecord>& search_records() {
  static std::vector<CircleRecord> records;
  return records;
}

bool picture_open = false;

// A picture of the step: the window over the screen's text rows, cleared;
// the value range of the picture kind widened to the left by an eighth and
// downwards by a quarter (a sixteenth and an eighth in a large window); the
// first label at (10, 25).
void open_picture(int kind, bool clear_screen) {
  Kuvikr& c = kuvikr;
  if (clear_screen) Winclr(0, 4);
  Grawin(paracm.text_rows - 2, 2);
  Winclr(5, 0);
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  Werber(-kind, xmin, xmax, ymin, ymax);
  const bool large = static_cast<float>(gracom.win_px_width) > 0.75f * static_cast<float>(gracom.screen_px_x) ||
                     static_cast<float>(gracom.win_px_height) > 0.75f * static_cast<float>(gracom.screen_px_y);
  xmin -= (xmax - xmin) / (large ? 16.0f : 8.0f);
  ymin -= (ymax - ymin) / (large ? 8.0f : 4.0f);
  Grascl(xmin, xmax, ymin, ymax);
  c.Ipx = Grapix(10);
  c.Ipy = Grapiy(25);
  picture_open = true;
}

// Closing: with Bi4 = 1 after a key, or at once.
void close_picture(bool wait) {
  if (!picture_open) return;
  Graclo(wait ? kuvicm.Bi4 : 0, wait ? 1 : 0);
  picture_open = false;
}

// The error of a search or a pass: its texts, the picture closed at once,
// window 0 cleared, Ifehl = 1.
void search_failure(int first, int last) {
  Winerr(first, last);
  close_picture(false);
  Winclr(0, 4);
  kuvicm.Ifehl = 1;
}

// The largest distance from the centre to a point of the wall polygon as
// read: the circle holds the whole wall.
float radius_around_wall() {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  double r = 0.0;
  for (int i = 1; i <= m.Nwp0; ++i) r = std::max(r, std::hypot(double{m.Xw0(i)} - c.Xm, double{m.Yw0(i)} - c.Ym));
  return static_cast<float>(r);
}

// The radius enlarged to the farthest root of an anchor that takes part
// (Ankint not 2), the root at the free length from the head along the
// anchor's direction; true when an anchor enlarged it.
bool radius_to_anchor_roots() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(8) != 1) return false;
  constexpr double half_pi = 3.14159265358979 / 2.0;
  bool enlarged = false;
  for (int i = 1; i <= m.Nank; ++i) {
    if (m.Ankint(i) == 2) continue;
    const double Fx = m.Ank3(1, i), Fy = m.Ank3(2, i);
    const double alpha = Fx == 0.0 ? -half_pi : std::atan(Fy / Fx);
    const double xr = m.Ank1(i) + m.Ank5(i) * std::cos(alpha), yr = m.Ank2(i) + m.Ank5(i) * std::sin(alpha);
    const double d = std::hypot(xr - c.Xm, yr - c.Ym);
    if (d > c.Rk) {
      c.Rk = static_cast<float>(d);
      enlarged = true;
    }
  }
  return enlarged;
}

// Terrain height at x on the terrain segments (linear interpolation on the
// first segment that holds x).
float terrain_at(float x) {
  const Kuvicm& m = kuvicm;
  for (int k = 2; k <= m.Nlp(0); ++k)
    if (m.Xl(0, k - 1) <= x && x <= m.Xl(0, k)) return Linint(m.Yl(0, k - 1), m.Yl(0, k), m.Xl(0, k - 1), m.Xl(0, k), x);
  return m.Yl(0, m.Nlp(0));
}

bool visited(float x, float y) {
  const Kuvikr& c = kuvikr;
  for (int i = 1; i <= c.Nsuch; ++i)
    if (std::fabs(x - std::fabs(c.Xsu(i))) < same_centre && std::fabs(y - std::fabs(c.Ysu(i))) < same_centre)
      return true;
  return false;
}

void remember_visit(float x, float y) {
  Kuvikr& c = kuvikr;
  ++c.Nsuch;
  if (c.Nsuch > kuvikr_capacity::visited_centres) c.Nsuch = 2;
  c.Xsu(c.Nsuch) = x;
  c.Ysu(c.Nsuch) = y;
}

// The centre of an improving round marked: its visited entries negated, a
// circle of five pixels drawn with a given resultant.
void mark_best_centre() {
  Kuvikr& c = kuvikr;
  for (int i = 1; i <= c.Nsuch; ++i)
    if (c.Xsu(i) == c.Xm) c.Xsu(i) = -c.Xsu(i);
  if (kuvicm.Opt(10) == 1)
    Gracrc(c.Xm, c.Ym, Grafix(gracom.win_px_left + 5) - Grafix(gracom.win_px_left), picture_pen(7), picture_pen(7), 0);
}

}  // namespace

void slip_failure(int first, int last, bool window_first) {
  if (window_first) Winerr(first, last);
  Graclo(0, 0);
  picture_open = false;
  Winclr(0, 4);
  kuvicm.Bi4 = 0;
  kuvicm.Ifehl = 1;
  if (!window_first) Winerr(first, last);
}

SlipCircleCounts& slip_circle_counts() {
  static SlipCircleCounts counts;
  return counts;
}

std::function<void(float, float, float, int)>& circle_observer() {
  static std::function<void(float, float, float, int)> observer;
  return observer;
}

void Kuvi23() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(14) == 2) return;
  search_records().clear();
  picture_open = false;
  c.Bsl.fill(0.0f), c.Bic.fill(0.0f), c.Gsl.fill(0.0f), c.Gic.fill(0.0f);
  c.Fmin = no_factor;
  c.Xmb = c.Ymb = c.Rkb = 0.0f;
  c.Mrb = c.Msb = 0.0f;
  c.Kindb = 0;
  Sb1500(m, c);
  Sb1700(m, c);
  if (m.Opt(7) == 1) Sc2000();
  else if (m.Opt(7) == 2) Sc2100();
  if (m.Ifehl == 1) return;
  Sc5000();
  if (m.Ifehl == 1) return;
  if (m.Opt(18) == 1 && m.Opt(8) != 2) {
    Sc6000();
    if (m.Ifehl == 1) return;
  }
  Sc5300();
}

// 1. The picture; the steps of the grid.
// 2. Every centre of the grid, columns outer, rows inner; the radius holds
//    the whole wall.
// 3. Evaluated (a radius of 0 is no circle).
// 4. Evaluated again with the radius enlarged to the anchor roots.
// 5. The picture closed.
void Sc2000() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  open_picture(picture_slip, false);
  const float dx = (m.Bva(3) - m.Bva(1)) / static_cast<float>(m.Bi1 + 1);
  const float dy = (m.Bvb(3) - m.Bvb(1)) / static_cast<float>(m.Bi2 + 1);
  for (int i = 0; i <= m.Bi1 + 1; ++i) {
    for (int k = 0; k <= m.Bi2 + 1; ++k) {
      c.Xm = m.Bva(1) + static_cast<float>(i) * dx;
      c.Ym = m.Bvb(1) + static_cast<float>(k) * dy;
      c.Rk = radius_around_wall();
      if (c.Rk != 0.0f) {
        Sc2500(1);
        if (m.Ifehl == 1) return;
      }
      if (radius_to_anchor_roots()) {
        Sc2500(1);
        if (m.Ifehl == 1) return;
      }
    }
  }
  close_picture(true);
}

// The automatic search: a descent over centres in steps u and v = u turned
// by 90 degrees, from a start centre above the steepest terrain secant of
// half the terrain's width.
//   1. The picture (kind 3), no centre visited.
//   2. The steepest rising secant; none: texts 601-602.
//   3. Start centre on the secant's normal through its midpoint, half the
//      chord above it; u a tenth of the half chord (or of length Bv7).
//   4., 5. Rounds over the nine centres 0, u, u+v, v, v-u, -u, -u-v, -v,
//      u-v around the current one, a visited centre skipped; each
//      evaluated (again with the radius to the anchor roots).
//   6. An improving round moves to its best centre.
//   7. The first round without improvement halves the step.
//   8. The next one ends the search.
//   9. No circle at all since the start: restart from a secant nearer the
//      wall, twice; then texts 599-600.
void Sc2100() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Nsuch = 0;
  open_picture(picture_search, false);
  const int n = m.Nlp(0);
  const float x1 = m.Xl(0, 1), xn = m.Xl(0, n);
  const float h = (xn - x1) / 2.0f, s = (xn - x1) / 50.0f;
  float a = 0.0f, b = 0.0f, ya = 0.0f, yb = 0.0f;
  float best_slope = 0.0f;
  bool found = false;
  // (h - s)/s = 24 steps; the small addition keeps the last one from being
  // lost to the rounding of the quotient.
  const int steps = s > 0.0f ? static_cast<int>((h - s) / s + 1e-4f) : 0;
  for (int k = 1; k <= steps; ++k) {
    const float ta = x1 + s * static_cast<float>(k), tb = ta + h;
    const float tya = terrain_at(ta), tyb = terrain_at(tb);
    const float slope = (tyb - tya) / (tb - ta);
    if (slope > best_slope + 0.000001f) {
      best_slope = slope;
      a = ta, b = tb, ya = tya, yb = tyb;
      found = true;
    }
  }
  if (!found) {
    search_failure(slip_texts::no_rising_secant_first, slip_texts::no_rising_secant_last);
    return;
  }
  bool halved = false;
  int restarts = 0;
  for (;;) {
    // 3. Start centre and steps.
    const float xc = (a + b) / 2.0f, yc = (ya + yb) / 2.0f;
    const float dx = xc - a, dy = yc - ya;
    c.Xm = xc - dy;
    c.Ym = yc + dx;
    float ux = dx / 10.0f, uy = dy / 10.0f;
    if (m.Bv7 != 0.0f) {
      const float len = std::hypot(dx, dy);
      ux = m.Bv7 * dx / len, uy = m.Bv7 * dy / len;
    }
    // 4.
    float Fbest = no_factor;
    float best_x = c.Xm, best_y = c.Ym;
    for (;;) {
      // 5. One round around (x0, y0).
      const float x0 = c.Xm, y0 = c.Ym;
      const float vx = -uy, vy = ux;
      const float offsets[9][2] = {{0, 0},           {ux, uy},           {ux + vx, uy + vy},
                                   {vx, vy},         {vx - ux, vy - uy}, {-ux, -uy},
                                   {-ux - vx, -uy - vy}, {-vx, -vy},     {ux - vx, uy - vy}};
      bool improved = false;
      for (const auto& o : offsets) {
        c.Xm = x0 + o[0];
        c.Ym = y0 + o[1];
        if (visited(c.Xm, c.Ym)) continue;
        remember_visit(c.Xm, c.Ym);
        c.Rk = radius_around_wall();
        Sc2500(1);
        if (m.Ifehl == 1) return;
        const auto keep = [&] {
          if (c.Fmin < Fbest) {
            Fbest = c.Fmin;
            best_x = c.Xm, best_y = c.Ym;
            improved = true;
          }
        };
        keep();
        if (radius_to_anchor_roots()) {
          Sc2500(1);
          if (m.Ifehl == 1) return;
          keep();
        }
      }
      if (improved) {
        // 6.
        c.Xm = best_x, c.Ym = best_y;
        mark_best_centre();
        continue;
      }
      if (Fbest < no_factor && !halved) {
        // 7.
        ux /= 2.0f, uy /= 2.0f;
        halved = true;
        c.Xm = best_x, c.Ym = best_y;
        mark_best_centre();
        continue;
      }
      if (Fbest < no_factor) {
        // 8.
        close_picture(true);
        return;
      }
      break;
    }
    // 9. No circle since the start: a secant nearer the wall.
    const float xw = (m.Xw(m.Iwp1) + m.Xw(m.Iwp2)) / 2.0f, yw = m.Yw(1), w = (xn - x1) / 8.0f;
    ++restarts;
    if (restarts == 1) {
      a = (xw + a - w) / 2.0f;
      b = (w + b + xw) / 2.0f;
      ya = (yw + ya) / 2.0f;
      yb = (yw + yb) / 2.0f;
    } else if (restarts == 2) {
      a = xw - w;
      b = xw + w;
      ya = yb = yw;
    } else {
      search_failure(slip_texts::no_circle_first, slip_texts::no_circle_last);
      return;
    }
  }
}

// 1. The factor clamped to 0.0001 .. 100 into the circle's slot.
// 2. A smaller factor than the smallest so far makes this circle the
//    governing one (ties keep the earlier circle).
// 3. In a search the circle's record (not in a silent rerun).
void Sc4800(int kind, int mode) {
  Kuvikr& c = kuvikr;
  c.Fk = std::clamp(c.Fk, 0.0001f, 100.0f);
  c.circle_factor(1) = c.Fk;
  const float Mr_by_R = c.Rk != 0.0f ? c.Mr / c.Rk : 0.0f, Ms_by_R = c.Rk != 0.0f ? c.Ms / c.Rk : 0.0f;
  const int code = 10 * c.Ista + c.Istb;
  if (c.Fmin > c.Fk) {
    c.Fmin = c.Fk;
    c.Xmb = c.Xm, c.Ymb = c.Ym, c.Rkb = c.Rk;
    c.Mrb = Mr_by_R, c.Msb = Ms_by_R;
    c.Kindb = code;
    Anzeig(5, 2, slip_texts::progress, 1, 1, 0, c.Fmin);
  }
  if (mode == 1 && c.Kpass != 2) search_records().push_back({kind, c.Xm, c.Ym, c.Rk, c.Fk, Mr_by_R, Ms_by_R, code});
}

// 1. The list of the search's circles.
// 2. The picture; the governing circle and its record.
// 3. It is evaluated (its ends and end pieces are recorded).
// 4. With no anchor root outside the governing circle (or no anchor), the
//    anchor forces need no iteration: Opt(18) = 3 in memory.
// 5. The picture closed.
void Sc5000() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (c.Kpass != 2) write_circle_search(m.Unit3, search_records());
  search_records().clear();
  open_picture(picture_slip, true);
  c.Xm = c.Xmb, c.Ym = c.Ymb, c.Rk = c.Rkb;
  if (c.Kpass != 2) write_governing_circle(m.Unit3, {6, c.Xmb, c.Ymb, c.Rkb, c.Fmin, c.Mrb, c.Msb, c.Kindb});
  Sc2500(0);
  if (m.Ifehl == 1) return;
  bool outside = false;
  if (m.Opt(8) == 1) {
    for (int i = 1; i <= m.Nank; ++i) {
      if (m.Ankint(i) == 2) continue;
      const double Fx = m.Ank3(1, i), Fy = m.Ank3(2, i), L = std::hypot(Fx, Fy);
      const double xr = L > 0.0 ? m.Ank1(i) - m.Ank5(i) * Fx / L : m.Ank1(i);
      const double yr = L > 0.0 ? m.Ank2(i) - m.Ank5(i) * Fy / L : m.Ank2(i);
      if (std::hypot(xr - c.Xm, yr - c.Ym) > c.Rk + 0.001) outside = true;
    }
  }
  if (!outside) m.Opt(18) = 3;
  close_picture(true);
}

// The anchor forces of the anchors that the calculation varies (Ankint not
// 2) changed in steps of a third of their input values until the governing
// circle's factor comes within 0.01 of Bv9: the direction reverses once
// when the first step leads away, the step shrinks to -0.8 of itself when
// the factor passes Bv9; at most 50 rounds. An anchor whose force would
// turn into pressure is held at its least pull (and counted exhausted); all
// exhausted: k = -1, or -2 when the factor stays below Bv9. The best state
// is kept; a round farther from Bv9 than the start ends with it. The record
// (k, F) and k anchor forces; the input forces restored, Fmin cleared for
// the final pass.
void Sc6000() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  int k = m.Nank;
  float Fprev = c.Fmin;
  c.Fk = c.Fmin;
  float d = 1.0f, s = 1.0f;
  bool reversed = false;
  const float start_deviation = std::fabs(m.Bv9 - c.Fmin);
  float best_deviation = start_deviation;
  c.Kpass = 2;
  const auto saved = m.Ank3;
  auto best_forces = m.Ank3;
  float best_F = c.Fmin;
  if (start_deviation >= close_enough) {
    open_picture(picture_slip, true);
    for (int round = 1; round <= 50; ++round) {
      int exhausted = 0;
      for (int i = 1; i <= m.Nank; ++i) {
        if (m.Ankint(i) == 2) continue;
        const float Fx0 = saved(1, i), Fy0 = saved(2, i);
        m.Ank3(1, i) += Fx0 / 3.0f * s * d;
        m.Ank3(2, i) += Fy0 / 3.0f * s * d;
        if (m.Ank3(1, i) == 0.0f) m.Ank3(1, i) = -0.001f;
        if (m.Ank3(2, i) == 0.0f) m.Ank3(2, i) = 0.0001f;
        if (m.Ank3(1, i) > 0.0f) {
          m.Ank3(1, i) = -0.001f;
          m.Ank3(2, i) = Fx0 == 0.0f ? 0.0001f : -(Fy0 * 0.001f / Fx0);
          ++exhausted;
        }
      }
      if (exhausted == m.Nank) {
        k = c.Fk < m.Bv9 ? -2 : -1;
        break;
      }
      c.Xm = c.Xmb, c.Ym = c.Ymb, c.Rk = c.Rkb;
      Sc2500(0);
      if (m.Ifehl == 1) return;
      const float deviation = std::fabs(m.Bv9 - c.Fk);
      if (deviation > std::fabs(m.Bv9 - Fprev) && !reversed) {
        d = -d;
        reversed = true;
        continue;
      }
      if ((m.Bv9 - Fprev >= 0.0f) != (m.Bv9 - c.Fk >= 0.0f)) s = -0.8f * s;
      if (deviation < best_deviation) {
        best_deviation = deviation;
        best_F = c.Fk;
        best_forces = m.Ank3;
      }
      if (deviation > start_deviation || deviation < close_enough) {
        c.Fk = best_F;
        m.Ank3 = best_forces;
        break;
      }
      Fprev = c.Fk;
    }
  }
  AnchorIteration record;
  record.k = k;
  record.Fk = c.Fk;
  for (int i = 1; i <= k; ++i) record.forces.push_back({m.Ank3(1, i), m.Ank3(2, i)});
  write_anchor_iteration(m.Unit3, record);
  close_picture(false);
  c.Fmin = no_factor;
  c.Kpass = 0;
  m.Ank3 = saved;
}

// 1. The governing circle.
// 2. A grid that gave no valid circle leaves its centre at (0, 0): texts
//    653-654.
// 3. The picture; the circle evaluated with all its records.
void Sc5300() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Xm = c.Xmb, c.Ym = c.Ymb, c.Rk = c.Rkb;
  if (c.Xm == 0.0f && c.Ym == 0.0f && m.Opt(7) == 1) {
    Winerr(slip_texts::grid_no_circle_first, slip_texts::grid_no_circle_last);
    Winclr(0, 4);
    m.Ifehl = 1;
    return;
  }
  open_picture(picture_slip, true);
  Sc2500(2);
  if (m.Ifehl == 1) return;
  close_picture(false);
}

}  // namespace wall

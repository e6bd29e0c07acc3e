// Evaluation of one slip circle: the system picture, the validity of the
// slip surface against the terrain and the lowest boundary line, the
// straight end pieces, the slices and the safety factor, the minimum, and
// the records of the governing circle in kuvi.tmp.
#include <algorithm>
#include <cmath>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/slip_circles.h"
#include "wall/calc/wall_points.h"
#include "wall/model/geometry.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr int pixel_position = 1;  // Gratxt: at pixel offsets from the window's top left
constexpr int world_position = 2;  // Gratxt: at a world point

// Two meeting points closer than this in x and y are one.
constexpr double same_point = 0.001;
// A segment at least this steep is written x = m' y + c' (the vertical
// rising segment included).
constexpr float steep_slope = 1000.0f;

// The system picture of an evaluation: title, soil layers, in modes 0 and 2
// the axes, the wall, the groundwater, the surface loads and the anchors.
void system_picture(int mode) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  int title = mode == 0 ? slip_texts::title_governing : mode == 1 ? slip_texts::title_search : slip_texts::title_final;
  if (c.Kpass == 2 && mode != 2) title = slip_texts::title_rerun;
  Gratxi(Grapix(10), Grapiy(15), 0.0f, 0.0f, pixel_position, title, picture_pen(1), 1, 1);
  Gratxi(Grapix(10), Grapiy(25), 0.0f, 0.0f, pixel_position, slip_texts::label_head, picture_pen(1), 1, 1);
  Ppschi(picture_pen(4), mode == 0 ? picture_pen(2) : picture_pen(3));
  if (mode != 1) {
    const float xmin = gracom.world_xmin, xmax = gracom.world_xmax;
    const float ymin = gracom.world_ymin, ymax = gracom.world_ymax;
    const float dx = (xmax - xmin) / 80.0f, dy = (ymax - ymin) / 40.0f;
    float x1 = xmin, y1 = ymin;
    graaxe(2, x1, xmax, y1, ymax, dx, dy, picture_pen(2));
    x1 = xmin, y1 = ymin;
    graaxe(3, x1, xmax, y1, ymax - (ymax - ymin) / 4.0f, dx, dy, picture_pen(2));
    Gratxt(0, 0, xmin + (xmax - xmin) / 160.0f, ymin + (ymax - ymin) / 40.0f, world_position,
           text_of(slip_texts::axis_unit), picture_pen(2), 1, 1);
  }
  Ppmaue(picture_pen(2), 12);
  if (m.Opt(1) == 1) Ppener(picture_pen(5));
  if (m.Opt(3) == 1 || m.Opt(4) == 1) Ppober(picture_pen(6));
  if (m.Opt(8) == 1) Ppanke(picture_pen(6));
}

// Steps 1 and 2 of the evaluation: the results of the previous circle
// cleared, the working wall polygon as read.
void clear_circle() {
  Kuvikr& c = kuvikr;
  c.Nsa = c.Nsm = c.Nsb = 0;
  c.Bla = c.Blm = c.Blb = 0.0f;
  c.Wl = c.Zl = c.Wr = c.Zr = 0.0f;
  c.Xe1 = c.Xe2 = 0.0f;
  c.Npk = 0;
  c.Pkx.fill(0.0f);
  c.Pky.fill(0.0f);
  // Npb too: every use of a piece asks for its state first, so a count left
  // over from the previous circle could only mislead a reader of the common.
  c.Npa = c.Npb = 0;
  c.Xpa.fill(0.0f), c.Ypa.fill(0.0f), c.Xpb.fill(0.0f), c.Ypb.fill(0.0f);
  c.Ista = c.Istb = 0;
  c.circle_count = 0;
  take_polygon_as_read();
}

// Mode 2: the head forces of the anchors whose force is applied (Ankint not
// 1) as loads of the middle slice under the head, for the listing (the
// factor is already computed; the left edge of a slice is excluded, the
// right one included).
void anchors_into_slices() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(8) != 1 || m.Nank <= 0) return;
  for (int i = 1; i <= m.Nank; ++i) {
    if (m.Ankint(i) == 1) continue;
    for (int j = c.Nsa + 1; j <= c.Nsa + c.Nsm; ++j) {
      if (c.Xs(j) - c.Blm / 2.0f < m.Ank1(i) && m.Ank1(i) <= c.Xs(j) + c.Blm / 2.0f) {
        c.Vs(j) += m.Ank3(2, i);
        c.Hs(j) += m.Ank3(1, i);
      }
    }
  }
}

// Step 10: the records of modes 0 and 2.
void write_records(int mode) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (c.Kpass == 2) return;
  if (mode == 0) {
    CircleEnds ends;
    ends.x_left = c.Xe1;
    ends.x_right = c.Xe2;
    if (c.Ista == 2)
      for (int i = 1; i <= c.Npa; ++i) ends.left_piece.push_back({c.Xpa(i), c.Ypa(i)});
    if (c.Istb == 2)
      for (int i = 1; i <= c.Npb; ++i) ends.right_piece.push_back({c.Xpb(i), c.Ypb(i)});
    write_circle_ends(m.Unit3, 10 * c.Ista + c.Istb, ends);
    return;
  }
  if (mode != 2) return;
  anchors_into_slices();
  FinalPass f;
  f.Blm = c.Blm;
  f.Xm = f.circle_Xm = c.Xm;
  f.Ym = f.circle_Ym = c.Ym;
  f.Wl = c.Wl, f.Zl = c.Zl, f.Wr = c.Wr, f.Zr = c.Zr;
  f.Za = c.Za, f.Ha = c.Ha, f.Zb = c.Zb, f.Hb = c.Hb;
  for (int j = c.Nsa + 1; j <= c.Nsa + c.Nsm; ++j)
    f.slices.push_back({c.Gs(j), c.Ws(j), c.Whs(j), c.Us(j), c.Als(j), c.Hs(j), c.Vs(j), c.Xs(j),
                        c.Ym - c.Rhs(j) * c.Cosa(j)});
  f.Rk = c.Rk, f.Fk = c.Fk, f.Mr = c.Mr, f.Ms = c.Ms;
  write_final_pass(m.Unit3, f);
}

// Height of boundary line `line` at x on the first segment that holds x
// (ends included); false when none does.
bool height_at(int line, float x, float& y) {
  const Kuvicm& m = kuvicm;
  for (int k = 2; k <= m.Nlp(line); ++k) {
    if (m.Xl(line, k - 1) <= x && x <= m.Xl(line, k)) {
      y = kuvikr.Bsl(line, k) * x + kuvikr.Bic(line, k);
      return true;
    }
  }
  return false;
}

}  // namespace

// 1., 2. Clear; the working polygon as read.
// 3. The system picture once per search (every evaluation of a search
//    after the first of the run draws over it), always in modes 0 and 2.
// 4., 5. The picture; the grid of centres in every evaluation of a grid.
// 6. The slice arrays cleared.
// 7. Validity; a rejected circle gets no factor and no minimum.
// 8. The straight end pieces (Bi5 2 left, 3 right, 4 both).
// 9. Slices, their loads, the driving moment, the factor, the minimum;
//    every step that fails ends the evaluation without records.
// 10. The records of modes 0 and 2 (also for a rejected circle, with the
//    values in memory), not in a silent rerun.
void Sc2500(int mode) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  clear_circle();
  ++c.circle_calls;
  ++slip_circle_counts().evaluations;
  if (circle_observer()) circle_observer()(c.Xm, c.Ym, c.Rk, mode);
  const int pen = mode == 1 ? picture_pen(7) : picture_pen(8);
  if (mode != 1 || c.circle_calls <= 1) system_picture(mode);
  if (m.Opt(7) == 1) Pprera(picture_pen(3), 2);
  Sc3000();
  const int result = Sc3100(pen);
  if (result == 2 || result == 4) {
    if (m.Bi5 == 2 || m.Bi5 == 4) {
      Sc5400(2, pen);
      if (m.Ifehl == 1) return;
    }
    if (m.Bi5 == 3 || m.Bi5 == 4) {
      Sc5800(2, pen);
      if (m.Ifehl == 1) return;
    }
    for (const auto step : {Sc3200, Sc3300, Sc3400, Sc3500, Sc3600, Sc3700, Sc4100, Sc4600}) {
      step();
      if (m.Ifehl == 1) return;
    }
    Sc4700(pen);
    Sc4800(1, mode);
  } else {
    ++slip_circle_counts().rejected;
  }
  write_records(mode);
}

// 1. The terrain segment under the centre (the first with x(k-1) <= Xm <=
//    x(k)); none, or the centre below the terrain: rejected.
// 2. Any meeting point with the lowest boundary line: rejected.
// 3. The meeting points with the terrain; only 2 and 4 go on.
// 4. The centre marked.
// 5. The ends of the slip surface: of two points their x; of four the pair
//    of the steeper chord (points 3 and 4 when their slope is greater).
// 6. The slip arc.
int Sc3100(int pen) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  float y = 0.0f;
  if (!height_at(0, c.Xm, y) || c.Ym < y) return 3;
  if (Sc2900(m.Nsch) > 0) return 3;
  const int count = Sc2900(0);
  if (count != 2 && count != 4) return count;
  const float r = m.Opt(7) == 2 ? two_pixels() / 2.0f : two_pixels();
  Gracrc(c.Xm, c.Ym, r, pen, pen, m.Opt(7) == 2 ? 0 : 1);
  int first = 1;
  if (count == 4) {
    const auto slope = [&](int a, int b) {
      return c.Pkx(b) == c.Pkx(a) ? vertical_slope : (c.Pky(b) - c.Pky(a)) / (c.Pkx(b) - c.Pkx(a));
    };
    if (slope(3, 4) > slope(1, 2)) first = 3;
  }
  c.Xe1 = c.Pkx(first);
  c.Xe2 = c.Pkx(first + 1);
  Sc3160(pen);
  return count;
}

// For every segment of the line: the two meeting points of its straight
// line with the circle (a steep segment, slope 1000 or more, solved for y
// on x = m'y + c'), left one first; each that lies on the segment is kept
// unless an earlier point lies within 0.001 in x and y. A point above the
// centre is replaced by the end of the horizontal diameter on its side, and
// dropped when that end lies beyond the line's first (left point) or last
// (right point) point; a left point so dropped ends the segment.
int Sc2900(int line) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.Npk = 0;
  c.Pkx.fill(0.0f);
  c.Pky.fill(0.0f);
  int count = 0;
  const double xm = c.Xm, ym = c.Ym, r = c.Rk;
  const int n = m.Nlp(line);
  for (int k = 2; k <= n; ++k) {
    const double x1 = m.Xl(line, k - 1), y1 = m.Yl(line, k - 1);
    const double x2 = m.Xl(line, k), y2 = m.Yl(line, k);
    double px[2] = {0, 0}, py[2] = {0, 0};
    bool on[2] = {false, false};
    if (c.Bsl(line, k) >= steep_slope) {
      // x = p y + q; (p y + q - xm)^2 + (y - ym)^2 = r^2.
      const double p = (x2 - x1) / (y2 - y1), q = x1 - p * y1;
      const double A = p * p + 1.0, B = p * (q - xm) - ym, C = (q - xm) * (q - xm) + ym * ym - r * r;
      const double D = (B * B / A - C) / A;
      if (D <= 0.0) continue;
      const double ya = -B / A - std::sqrt(D), yb = -B / A + std::sqrt(D);
      // Left point first: x grows with y on a rising segment.
      py[0] = ya, py[1] = yb;
      for (int s = 0; s < 2; ++s) {
        px[s] = p * py[s] + q;
        // On the segment: its y range (where x, nearly constant, cannot tell).
        on[s] = std::min(y1, y2) <= py[s] && py[s] <= std::max(y1, y2);
      }
    } else {
      const double mm = c.Bsl(line, k), cc = c.Bic(line, k);
      const double A = mm * mm + 1.0, B = mm * (cc - ym) - xm, C = xm * xm + (cc - ym) * (cc - ym) - r * r;
      const double D = (B * B / A - C) / A;
      if (D <= 0.0) continue;
      px[0] = -B / A - std::sqrt(D), px[1] = -B / A + std::sqrt(D);
      for (int s = 0; s < 2; ++s) {
        py[s] = mm * px[s] + cc;
        on[s] = std::min(x1, x2) <= px[s] && px[s] <= std::max(x1, x2);
      }
    }
    for (int s = 0; s < 2; ++s) {
      if (!on[s]) continue;
      bool repeated = false;
      for (int i = 1; i <= std::min(count, kuvikr_capacity::circle_points); ++i)
        if (std::fabs(px[s] - c.Pkx(i)) < same_point && std::fabs(py[s] - c.Pky(i)) < same_point) repeated = true;
      if (repeated) continue;
      double x = px[s], y = py[s];
      if (y > ym) {
        x = s == 0 ? xm - r : xm + r;
        y = ym;
        const bool beyond = s == 0 ? x < m.Xl(line, 1) : x > m.Xl(line, n);
        if (beyond) {
          if (s == 0) break;
          continue;
        }
      }
      ++count;
      if (count <= kuvikr_capacity::circle_points) {
        c.Pkx(count) = static_cast<float>(x);
        c.Pky(count) = static_cast<float>(y);
      }
    }
  }
  c.Npk = std::min(count, kuvikr_capacity::circle_points);
  return count;
}

// 1. The circle count of the evaluation becomes 1.
// 2. The angles of the two ends from the lowest point of the circle,
//    arcsin of (x - Xm)/Rk (an end within 0.0001 of the horizontal diameter
//    is at -pi/2 or +pi/2).
// 3. The arc in steps of 0.05 rad from the left to the right end; the ends
//    kept in the circle table.
// 4. A right end below a terrain that lies above the centre: the vertical
//    line up to the terrain.
void Sc3160(int pen) {
  Kuvikr& c = kuvikr;
  c.circle_count = 1;
  const auto angle = [&](float x, double side) {
    const double s = (x - c.Xm) / c.Rk;
    if (std::fabs(std::fabs(s) - 1.0) < 0.0001 || std::fabs(s) > 1.0) return side * 3.14159265358979 / 2.0;
    return std::atan(s / std::sqrt(1.0 - s * s));
  };
  const double a1 = angle(c.Xe1, -1.0), a2 = angle(c.Xe2, 1.0);
  const float y1 = static_cast<float>(c.Ym - c.Rk * std::cos(a1));
  const float y2 = static_cast<float>(c.Ym - c.Rk * std::cos(a2));
  Gramov(c.Xe1, y1);
  c.circle_x1(1) = c.Xe1;
  c.circle_y1(1) = y1;
  const int points = static_cast<int>((a2 - a1 + 0.05) / 0.05);
  for (int k = 0; k < points; ++k) {
    const double a = a1 + 0.05 * k;
    Graplt(static_cast<float>(c.Xm + c.Rk * std::sin(a)), static_cast<float>(c.Ym - c.Rk * std::cos(a)), pen);
  }
  Graplt(c.Xe2, y2, pen);
  c.circle_x2(1) = c.Xe2;
  c.circle_y2(1) = y2;
  c.circle_mark(1) = 0.0f;
  float terrain = 0.0f;
  if (height_at(0, c.Xe2, terrain) && terrain > c.Ym) Graplt(c.Xe2, terrain, pen);
}

}  // namespace wall

#include "wall/calc/loads_anchors.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/file_open.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/sliding_wedges.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wall_points.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

constexpr int max_iterations = 100;

}  // namespace

// Table A: a line load between the input's back edge and the working
// polygon's first point stands on the soil resting on the wall (into the
// resultant sums); one behind it is projected (value Lab / Laa). The line
// load exactly at the wall's back edge is taken by LMAULA alone, as a load
// on the wall (it would otherwise count twice). Table B: the part of a
// strip over the wall into the sums, its start behind the wall projected
// (value Lbq).
void Sa4000() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Nla + m.Nlb == 0) return;
  for (int i = 1; i <= m.Nla; ++i) {
    c.row_a(i).value = 0.0f;
    if (m.Lab(i) == 0.0f || !row_a_takes_part(i)) continue;
    if (m.Xw0(1) < m.Laa(i) && m.Laa(i) <= m.Xw(1)) {
      c.Sumvx += m.Lab(i) * m.Laa(i);
      c.Sumv += m.Lab(i);
    } else if (m.Laa(i) > m.Xw(1)) {
      keep_with_copy(c.row_a(i).value, c.row_a(i).value_copy, m.Lab(i) / m.Laa(i));
      Sa4100(i, 2, m.Laa(i));
      if (m.Ifehl == 1) return;
    }
  }
  for (int i = 1; i <= m.Nlb; ++i) {
    c.row_b(i).value = 0.0f;
    if (m.Lbq(i) == 0.0f || !row_b_takes_part(i) || m.Lbx(2, i) < m.Xw0(1)) continue;
    if (m.Lbx(1, i) <= m.Xw(1)) Sa4280(i);
    if (m.Lbx(2, i) <= m.Xw(1)) continue;
    const float x = std::max(m.Lbx(1, i), m.Xw(1) + 0.001f);
    keep_with_copy(c.row_b(i).value, c.row_b(i).value_copy, m.Lbq(i));
    Sa4100(i, 3, x);
    if (m.Ifehl == 1) return;
  }
}

// 1. The terrain height at x.
// 2. From there a line descends towards the wall at the friction angle of
//    layer 1; where it meets a boundary line before the wall (on its way
//    towards the wall), it goes on at the friction angle of the layer
//    below.
// 3. Its meeting point with the back face becomes a wall point with the
//    row's code; the row's reach level.
// 4. Table B: the loaded width behind the wall.
void Sa4100(int i, int t, float x) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const int code = 100 * t + i;
  float y0 = 0.0f;
  bool on_terrain = false;
  for (int j = 2; j <= m.Nlp(0); ++j) {
    if (m.Xl(0, j - 1) <= x && x <= m.Xl(0, j)) {
      const float y = Linint(m.Yl(0, j - 1), m.Yl(0, j), m.Xl(0, j - 1), m.Xl(0, j), x);
      y0 = y == not_computable ? std::max(m.Yl(0, j - 1), m.Yl(0, j)) : y;
      on_terrain = true;
      break;
    }
  }
  if (!on_terrain) {
    step_failure(earth_texts::load_outside_terrain, earth_texts::load_outside_terrain);
    return;
  }
  float sx = x, sy = y0;
  float slope = static_cast<float>(std::tan(m.Kennw(1, 4)));
  bool wall = false;
  int wall_end = 0;
  float wx = 0.0f, wy = 0.0f;
  for (int j = 1;; ++j) {
    int i1 = 1, i2 = m.Iwp1;
    wall = Sa7100(sx, sy, slope, i1, i2, m.Xw, m.Yw, wx, wy) == 1;
    wall_end = i2;
    if (j > m.Nsch || m.Nlp(j) < 2) break;
    int j1 = 1, j2 = m.Nlp(j);
    float bx = 0.0f, by = 0.0f;
    const bool boundary = Sa7100(sx, sy, slope, j1, j2, LineX{m, j}, LineY{m, j}, bx, by) == 1;
    if (boundary && bx <= sx && (!wall || bx >= wx)) {
      sx = bx, sy = by;
      slope = static_cast<float>(std::tan(m.Kennw(j + 1, 4)));
      continue;
    }
    break;
  }
  if (!wall) return;
  if (!insert_wall_point(wall_end, wx, wy, code, c.Delw(wall_end - 1), 0)) {
    capacity_failure(earth_texts::full_wall_polygon);
    return;
  }
  if (t == 2) c.row_a(i).reach = wy;
  else c.row_b(i).reach = wy;
  if (t == 3) {
    const bool over_wall = m.Lbx(1, i) <= m.Xw(1) && m.Lbx(2, i) > m.Xw(1);
    c.row_b(i).width = over_wall ? m.Lbx(2, i) - m.Xw(1) : m.Lbx(2, i) - m.Lbx(1, i);
  }
}

void Sa4280(int i) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  float F = 0.0f, xm = 0.0f;
  if (m.Xw0(1) <= m.Lbx(1, i) && m.Lbx(2, i) <= m.Xw(1)) {
    F = (m.Lbx(2, i) - m.Lbx(1, i)) * m.Lbq(i);
    xm = (m.Lbx(1, i) + m.Lbx(2, i)) / 2.0f;
  } else {
    const float end = m.Xw(1) + 0.005f;
    F = (end - m.Lbx(1, i)) * m.Lbq(i);
    xm = (m.Lbx(1, i) + end) / 2.0f;
  }
  c.Sumvx += F * xm;
  c.Sumv += F;
}

void Sa6300() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  for (int i = 1; i <= m.Nla; ++i) {
    Kuvikr::LoadRow& r = c.row_a(i);
    keep_with_copy(r.band, r.band_copy, m.Laa(i) > c.farthest_x ? 0.0f : r.band * c.load_factor);
  }
  for (int i = 1; i <= m.Nlb; ++i) {
    Kuvikr::LoadRow& r = c.row_b(i);
    float x = m.Lbx(1, i);
    if (m.Lbx(1, i) <= m.Xw(1)) x = std::max(x, m.Xw(1) + 0.001f);
    keep_with_copy(r.band, r.band_copy, x > c.farthest_x ? 0.0f : r.band * c.load_factor);
  }
}

// 1. The working polygon: the input's, then the working copy over it; the
//    wall drawn.
// 2. "ARB4" and the earth-pressure sums.
// 3. The drawing scale: the largest increment 3 x Bv1 long.
// 4. Each step record: its increment into the resultant sums and the
//    earth-pressure sums; its pressure strip normal to the back face.
void Sa5200() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  take_polygon_as_read();
  restore_working_copy();
  const int pen = gracom.picture_pens[1];
  if (m.Nwp >= 1) {
    Gramov(m.Xw(1), m.Yw(1));
    for (int i = 2; i <= m.Nwp; ++i) Graplt(m.Xw(i), m.Yw(i), pen);
    Graplt(m.Xw(1), m.Yw(1), pen);
  }
  int status = 0;
  framework::Openan(m.Unit1, status, 4, "ARB4", framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  c.Eah_vx = c.Eah_hy = c.Eah_v = c.Eah_h = 0.0f;
  const double s = c.largest_increment != 0.0f ? 3.0 / c.largest_increment * m.Bv1 : 0.0;
  std::vector<EarthPressureStep> steps;
  read_earth_pressure_steps(m.Unit1, steps);
  for (const EarthPressureStep& r : steps) {
    if (r.x + r.y == 0.0f) break;
    const double d = r.direction, E = r.magnitude;
    const double Ev = std::sin(d) * E, Eh = std::cos(d) * E;
    c.Sumvx += static_cast<float>(Ev * r.x);
    c.Sumhy += static_cast<float>(Eh * r.y);
    c.Sumv += static_cast<float>(Ev);
    c.Sumh += static_cast<float>(Eh);
    c.Eah_vx += static_cast<float>(Ev * r.x);
    c.Eah_hy += static_cast<float>(Eh * r.y);
    c.Eah_v += static_cast<float>(Ev);
    c.Eah_h += static_cast<float>(Eh);
    const double Lp = std::cos(d - std::atan2(r.dx, std::fabs(r.dy))) * std::hypot(r.dx, r.dy);
    if (Lp == 0.0 || s == 0.0) continue;
    const double ox = Eh * s / Lp, oy = Ev * s / Lp;
    const double xa = r.x - r.dx / 2.0, ya = r.y - r.dy / 2.0;
    Gramov(static_cast<float>(xa), static_cast<float>(ya));
    Graplt(static_cast<float>(xa + ox), static_cast<float>(ya + oy), pen);
    Graplt(static_cast<float>(xa + ox + r.dx), static_cast<float>(ya + oy + r.dy), pen);
    Graplt(static_cast<float>(xa + r.dx), static_cast<float>(ya + r.dy), pen);
  }
  framework::Closan(m.Unit1, status);
}

void Sa8500() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(8) == 2 || m.Nwp0 < 1) return;
  float xmin = m.Xw0(1), xmax = m.Xw0(1);
  for (int i = 2; i <= m.Nwp0; ++i) {
    xmin = std::min(xmin, m.Xw0(i));
    xmax = std::max(xmax, m.Xw0(i));
  }
  for (int i = 1; i <= m.Nank; ++i) {
    if (m.Ank1(i) < xmin || m.Ank1(i) > xmax) continue;
    c.Sumvx += m.Ank3(2, i) * m.Ank1(i);
    c.Sumhy += m.Ank3(1, i) * m.Ank2(i);
    c.Sumh += m.Ank3(1, i);
    c.Sumv += m.Ank3(2, i);
  }
}

// 1. Directions D(i) the entered forces; the target x on the base.
// 2. Each iteration restores the polygon and the loads, runs the load
//    projection, the preparatory pass (with loads) and the silent pass.
// 3. d = target - xR, xR where the resultant crosses the base; a change of
//    sign damps the step by 0.8.
// 4. Stop at the target (mode 1), or on to the other kern edge (modes 2,
//    3); at most 100 iterations.
// 5. Modes 2, 3: inside the kern, the set with the least total force.
// 6. The variable anchors moved by d D f; a horizontal component that is
//    not negative (the anchor would push) is clipped.
// 7. xR marked; stop when it stays where it was.
// The resultant sums that the passes add to (line loads on the wall, the
// strip over it) are those of before the iteration afterwards: the passes
// of the iteration are trial runs.
void Sa3200(int& terrain_warnings, int& angle_warnings) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(8) == 2 || m.Opt(19) == 1) return;
  const int mode = m.Opt(19) - 1;
  std::vector<std::pair<double, double>> D(static_cast<std::size_t>(m.Nank) + 1);
  for (int i = 1; i <= m.Nank; ++i) D[static_cast<std::size_t>(i)] = {m.Ank3(1, i), m.Ank3(2, i)};
  const double x1 = m.Xw0(m.Iwp10), x2 = m.Xw0(m.Iwp20);
  const double b = x1 - x2, mid = (x1 + x2) / 2.0;
  double target = mode == 1 ? mid : mode == 2 ? mid - b / 6.0 : mid - b / 3.0;
  double f = 1.0, best_total = 1.0E11;
  std::vector<std::pair<float, float>> best;
  const float sums[4] = {c.Sumvx, c.Sumhy, c.Sumv, c.Sumh};
  const double y_mid = (m.Yw0(m.Iwp10) + m.Yw0(m.Iwp20)) / 2.0;
  const double stroke = (m.Yw0(1) - m.Yw0(m.Iwp10)) / 10.0;

  const auto restore_state = [&] {
    c.row_a.fill({});
    c.row_b.fill({});
    restore_working_copy();
    for (int i = 1; i <= m.Nla; ++i) m.Lab(i) = c.saved_Lab2(i);
    for (int i = 1; i <= m.Nlb; ++i) m.Lbq(i) = c.saved_Lbq2(i);
  };
  open_step_window(3, title_code::rerun, 2);
  double previous_d = 0.0, previous_xR = 0.0;
  bool have_previous = false, clipped = false, reached_limit = false;
  int count = 0;
  for (;;) {
    restore_state();
    Sa1500(3, title_code::rerun, 2);
    c.Kpass = 1;
    Sa4000();
    if (m.Ifehl == 1) break;
    if (m.Nla + m.Nlb > 0 && m.Bv5 != 0.0f) {
      Sa4300(terrain_warnings, angle_warnings);
      if (m.Ifehl == 1) break;
      Sa6300();
    }
    c.Kpass = 2;
    Sa4300(terrain_warnings, angle_warnings);
    if (m.Ifehl == 1) break;
    const double xR = c.line_of_action_x;
    const double d = target - xR;
    if (have_previous && (d > 0.0) != (previous_d > 0.0)) f *= 0.8;
    previous_d = d;
    if (mode == 1 && d == 0.0) break;
    ++count;
    if (mode == 1 && std::fabs(d) < b / 100.0) break;
    if (mode >= 2 && std::fabs(d) < b / 100.0) {
      const double edge = mode == 2 ? b / 6.0 : b / 3.0;
      if (target > mid) break;
      target = mid + edge;
      f = 1.0;
    }
    if (count > max_iterations) {
      reached_limit = true;
      break;
    }
    if (mode >= 2 && std::fabs(xR - mid) < (mode == 2 ? b / 6.0 : b / 3.0)) {
      double total = 0.0;
      for (int i = 1; i <= m.Nank; ++i)
        if (m.Ankint(i) != 2) total += std::hypot(m.Ank3(1, i), m.Ank3(2, i));
      if (total < best_total && total > 0.0) {
        best_total = total;
        best.assign(static_cast<std::size_t>(m.Nank) + 1, {0.0f, 0.0f});
        for (int i = 1; i <= m.Nank; ++i) best[static_cast<std::size_t>(i)] = {m.Ank3(1, i), m.Ank3(2, i)};
      }
    }
    clipped = false;
    for (int i = 1; i <= m.Nank; ++i) {
      if (m.Ankint(i) == 2) continue;
      const auto [D1, D2] = D[static_cast<std::size_t>(i)];
      m.Ank3(1, i) += static_cast<float>(d * D1 * f);
      m.Ank3(2, i) += static_cast<float>(d * D2 * f);
      if (m.Ank3(1, i) >= 0.0f) {
        m.Ank3(1, i) = -0.001f;
        m.Ank3(2, i) = D1 != 0.0 ? static_cast<float>(-0.001 * D2 / D1) : 1.0E-4f;
        clipped = true;
      }
    }
    if (have_previous) {
      Gramov(static_cast<float>(previous_xR), static_cast<float>(y_mid - stroke));
      Graplt(static_cast<float>(previous_xR), static_cast<float>(y_mid + stroke), gracom.picture_pens[2]);
    }
    Gramov(static_cast<float>(xR), static_cast<float>(y_mid - stroke));
    Graplt(static_cast<float>(xR), static_cast<float>(y_mid + stroke), gracom.picture_pens[3]);
    if (have_previous && xR == previous_xR) break;
    previous_xR = xR;
    have_previous = true;
  }
  Graclo(0, 0);
  Winclr(0, 4);
  if (m.Ifehl == 1) return;
  restore_state();
  c.Sumvx = sums[0], c.Sumhy = sums[1], c.Sumv = sums[2], c.Sumh = sums[3];
  c.Kpass = 0;
  if (mode >= 2 && count > 1 && !clipped && !best.empty())
    for (int i = 1; i <= m.Nank; ++i) {
      m.Ank3(1, i) = best[static_cast<std::size_t>(i)].first;
      m.Ank3(2, i) = best[static_cast<std::size_t>(i)].second;
    }
  if (reached_limit) add_calculation_note(earth_texts::anchor_iteration_open);
}

}  // namespace wall

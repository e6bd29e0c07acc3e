// The section forces of the wall in the sliding-wedge pass: at every step
// the running resultant of everything that acts on the part of the wall
// above the step (the earth pressure summed so far, the wall's weight,
// loads on the wall and on the soil resting on it, soil bodies, anchors,
// passive resistance, water on both faces) and the moment about the
// section's centre; the step records for kuvi.tmp, "ARB4" and the export
// file; the section forces of the design sections; the records that close
// the pass.
#include <algorithm>
#include <cmath>

#include "framework/core/file_open.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/calculation_notes.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/sliding_wedges.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/water_pressure.h"
#include "wall/calc/wedge_pass.h"
#include "wall/model/geometry.h"

namespace wall {

namespace {

constexpr float water_unit_weight = 10.0f;  // kN/m³

// A cut of the horizontal at height h with the closed input polygon:
// searched from its first segment forwards (back face) or from its last
// backwards (front face); the first hit counts. seg is the index (0-based)
// of the segment's first point.
bool cut_polygon(const std::vector<WedgePoint>& P, double h, bool forwards, WedgePoint& cut, int& seg) {
  const int n = static_cast<int>(P.size()) - 1;  // segments
  for (int k = 0; k < n; ++k) {
    const int s = forwards ? k : n - 1 - k;
    const WedgePoint& a = P[static_cast<std::size_t>(s)];
    const WedgePoint& b = P[static_cast<std::size_t>(s + 1)];
    float xs = 0.0f, ys = 0.0f;
    if (Sa7000(static_cast<float>(a.x), static_cast<float>(h), 0.0f, static_cast<float>(a.x), static_cast<float>(a.y),
               static_cast<float>(b.x), static_cast<float>(b.y), xs, ys) == 1) {
      cut = {xs, ys};
      seg = s;
      return true;
    }
  }
  return false;
}

// Area and centroid x of a polygon by a fan of triangles from its first
// point.
void fan(const std::vector<WedgePoint>& P, double& area, double& xc) {
  area = 0.0;
  double sx = 0.0;
  for (std::size_t j = 1; j + 1 < P.size(); ++j) {
    const double a = Fna(static_cast<float>(P[0].x), static_cast<float>(P[j].x), static_cast<float>(P[j + 1].x),
                         static_cast<float>(P[0].y), static_cast<float>(P[j].y), static_cast<float>(P[j + 1].y));
    area += a;
    sx += a * (P[0].x + P[j].x + P[j + 1].x) / 3.0;
  }
  xc = area != 0.0 ? sx / area : (P.empty() ? 0.0 : P[0].x);
}

// The highest point of the input polygon's segments at x, each segment
// taken with both its ends (so that a load at the wall's back edge, the
// larger x of the crown, finds the crown; a vertical segment there gives
// its upper end); false when no segment holds x.
bool wall_top(const std::vector<WedgePoint>& P, double x, double& top) {
  bool found = false;
  for (std::size_t k = 0; k + 1 < P.size(); ++k) {
    const WedgePoint& a = P[k];
    const WedgePoint& b = P[k + 1];
    const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    if (!(lo <= x && x <= hi)) continue;
    const double y = hi == lo ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    if (!found || y > top) top = y;
    found = true;
  }
  return found;
}

// Adds the force (H2, V2) at (x2, y2) to the running resultant.
void add_force(WedgePass& p, double x2, double y2, double H2, double V2) {
  float xo = 0.0f, yo = 0.0f, Hr = 0.0f, Vr = 0.0f;
  RESULT(static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.H), static_cast<float>(p.V),
         static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(H2), static_cast<float>(V2), 0, xo, yo, Hr,
         Vr);
  p.x0 = xo, p.y0 = yo, p.H = Hr, p.V = Vr;
}

// The water level over a strip of a face: at the wall's groundwater point
// where the strip lies under the soil on its side of it, else the
// groundwater line's (false where it has no segment).
bool face_level(bool back, double xm, double& level) {
  const Kuvikr& c = kuvikr;
  if (back && c.Xgww(1) >= xm) {
    level = c.Ygww(1);
    return true;
  }
  if (!back && c.Xgww(2) <= xm) {
    level = c.Ygww(2);
    return true;
  }
  return groundwater_level_at(xm, level);
}

// 6. The water on one face between its previous and its current cut, into
//    the face's sums over the pass; the face's resultant combined with the
//    running resultant (with RESULT, which handles parallel and vertical
//    forces where a crossing of the two lines is not defined).
void water_on_face(WedgePass& p, bool back, const WedgePoint& from, const WedgePoint& to) {
  const Kuvikr& c = kuvikr;
  WedgePass::WaterSums& w = back ? p.water_back : p.water_front;
  const double xm = (from.x + to.x) / 2.0, ym = (from.y + to.y) / 2.0;
  const double ddx = to.x - from.x, ddy = to.y - from.y;
  const double Ls = std::hypot(ddx, ddy);
  double level = 0.0;
  if (face_level(back, xm, level) && level > ym) {
    const double F = (level - ym) * Ls * c.Tsf(3) * water_unit_weight;
    const double g = ddy != 0.0 ? std::atan(ddx / ddy) : 0.0;
    const double Fx = (back ? 1.0 : -1.0) * std::cos(g) * F;
    const double Fy = ddy != 0.0 ? (back ? -1.0 : 1.0) * std::sin(g) * F : 0.0;
    w.Sx += Fx;
    w.Sy += Fy;
    w.xm_Fy += xm * Fy;
    w.ym_Fx += ym * Fx;
  }
  if (std::fabs(w.Sx) >= 1e-5) {
    const double yw = w.ym_Fx / w.Sx;
    const double xw = w.Sy != 0.0 ? w.xm_Fy / w.Sy : p.x0;
    add_force(p, xw, yw, w.Sx, w.Sy);
  }
}

void write_export_rows(const std::vector<std::vector<float>>& rows) {
  const Kuvicm& m = kuvicm;
  const std::string name = export_file_name(m.Exportname.view());
  if (name.empty()) {
    add_calculation_note(earth_texts::export_name_refused);
    return;
  }
  int status = 0;
  framework::Openan(m.Unit4, status, static_cast<int>(name.size()), name, framework::open_unknown,
                    framework::form_formatted, framework::access_sequential, 0, project_path_index);
  for (const std::vector<float>& row : rows) {
    platform::OutItems items;
    for (const float v : row) items.emplace_back(v);
    platform::records().write(m.Unit4, "(8F10.3)", items);
  }
  framework::Closan(m.Unit4, status);
}

}  // namespace

// At the step's lower end h = y + dy/2:
// 1. the cuts of the back and the front face slightly above h, the
//    section's centre, width and height;
// 2. the weight of the wall above the section;
// 3. strip loads on the soil resting on the wall, with the weight one
//    vertical force;
// 4. that force with the earth pressure summed so far;
// 5. line and strip loads on the wall, soil bodies, anchors, passive
//    resistance above the section;
// 6. the water on both faces;
// 7. the line of action at h and the moment about the section's centre.
// Then the step's outputs (main pass, not the first redistribution walk,
// from the first step whose increment reaches 0.001 on).
bool section_forces(WedgePass& p) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const bool counts = c.Kpass == 0 && (p.magnitude >= 0.001 || p.written > 0);
  if (p.redistribution == 1) {
    if (counts) ++p.written;
    c.largest_increment = std::max(c.largest_increment, static_cast<float>(p.magnitude));
    return true;
  }
  const std::vector<WedgePoint>& P = p.input_polygon;
  double top = -1.0E10;
  for (const WedgePoint& q : P) top = std::max(top, q.y);
  const double h = p.y + p.dy / 2.0;
  double hb = h - p.dy / 500.0, hf = h - p.dy / 1000.0;
  if (hb > top) hb = top - std::fabs(p.dy) / 500.0;
  if (hf > top) hf = top - std::fabs(p.dy) / 1000.0;
  WedgePoint back = p.back_cut, front = p.front_cut;
  int seg_b = 0, seg_f = static_cast<int>(P.size()) - 2;
  const bool have_back = cut_polygon(P, hb, true, back, seg_b);
  const bool have_front = cut_polygon(P, hf, false, front, seg_f);
  const double xc = (back.x + front.x) / 2.0;
  const double width = std::fabs(back.x - front.x);
  const double ys = front.y;
  // 2. The wall above the section: point 1 down the back face to the back
  //    cut, the front cut, up the front face to the last point.
  double W = 0.0, xW = xc;
  if (have_back && have_front) {
    std::vector<WedgePoint> part(P.begin(), P.begin() + seg_b + 1);
    part.push_back(back);
    part.push_back(front);
    for (std::size_t k = static_cast<std::size_t>(seg_f) + 1; k + 1 < P.size(); ++k) part.push_back(P[k]);
    double area = 0.0;
    fan(part, area, xW);
    W = c.Kmode >= 3 ? 0.0 : std::fabs(m.Wandw1 * area) * c.Tsf(1);
  }
  // 3. Strip loads on the soil resting on the wall.
  double loads = 0.0, loads_x = 0.0;
  if (m.Opt(4) == 1 && m.Nlb > 0 && m.Xw(1) > m.Xw0(1)) {
    for (int i = 1; i <= m.Nlb; ++i) {
      if (!row_b_takes_part(i)) continue;
      double F = 0.0, x = 0.0;
      if (m.Lbx(1, i) >= m.Xw0(1) && m.Lbx(2, i) <= m.Xw(1)) {
        F = (m.Lbx(2, i) - m.Lbx(1, i)) * m.Lbq(i);
        x = (m.Lbx(1, i) + m.Lbx(2, i)) / 2.0;
      } else if (m.Lbx(1, i) <= m.Xw(1) && m.Xw(1) <= m.Lbx(2, i)) {
        F = (m.Xw(1) - m.Lbx(1, i)) * m.Lbq(i);
        x = (m.Lbx(1, i) + m.Xw(1)) / 2.0;
      }
      F *= c.Tsf(4);
      loads += F;
      loads_x += F * x;
    }
  }
  const double vertical = W + loads;
  const double x_vertical = vertical != 0.0 ? (W * xW + loads_x) / vertical : xW;
  // 4. The earth pressure so far with the vertical force.
  {
    float xo = 0.0f, yo = 0.0f, Hr = 0.0f, Vr = 0.0f;
    RESULT(c.Ep_x, c.Ep_y, c.Ep_h, c.Ep_v, static_cast<float>(x_vertical), static_cast<float>(ys), 0.0f,
           static_cast<float>(vertical), 0, xo, yo, Hr, Vr);
    p.x0 = xo, p.y0 = yo, p.H = Hr, p.V = Vr;
  }
  // 5. Further forces above the section.
  if (c.Kmode < 3 && m.Opt(3) == 1) {
    for (int i = 1; i <= m.Nla; ++i) {
      if (!row_a_takes_part(i) || !(m.Xw0(m.Iwp20) <= m.Laa(i) && m.Laa(i) <= m.Xw(1))) continue;
      double t = 0.0;
      if (!wall_top(P, m.Laa(i), t)) {
        step_failure(earth_texts::no_wall_top_a, earth_texts::no_wall_top_a);
        return false;
      }
      if (p.y <= t) add_force(p, m.Laa(i), t, 0.0, m.Lab(i) * c.Tsf(4));
    }
  }
  if (c.Kmode < 3 && m.Opt(4) == 1) {
    for (int i = 1; i <= m.Nlb; ++i) {
      if (!row_b_takes_part(i) || !(m.Xw0(m.Iwp20) <= m.Lbx(2, i) && m.Lbx(2, i) <= m.Xw0(1))) continue;
      const double a = std::max(m.Lbx(1, i), m.Xw0(m.Iwp20));
      const double middle = (a + m.Lbx(2, i)) / 2.0;
      double t = 0.0;
      if (!wall_top(P, middle, t)) {
        step_failure(earth_texts::no_wall_top_b, earth_texts::no_wall_top_b);
        return false;
      }
      if (p.y <= t) add_force(p, middle, t, 0.0, (m.Lbx(2, i) - a) * m.Lbq(i) * c.Tsf(4));
    }
  }
  for (int b = 1; b <= c.Nbody; ++b)
    if (c.Ybody(b) >= p.y) add_force(p, c.Xbody(b), c.Ybody(b), 0.0, c.Wbody(b) * c.Tsf(2));
  if (c.Kmode < 3 && m.Opt(8) != 2) {
    for (int i = 1; i <= m.Nank; ++i) {
      if (m.Ank2(i) < p.y) continue;
      add_force(p, m.Ank1(i), m.Ank2(i), m.Ank3(1, i) * c.Tsf(4), m.Ank3(2, i) * c.Tsf(4));
      if (m.Ankint(i) == 1) c.redistribution_permit = 0;
    }
  }
  if (c.Kmode != 3 && m.Opt(20) > 1 && c.Ewst == 2 && c.Epas != 0.0f && c.Zpas >= p.y)
    add_force(p, m.Xw(m.Iwp2), c.Zpas, -c.Epas * c.Tsf(6), 0.0);
  // 6. Water on the back face, then on the front face.
  if (c.Kmode < 3 && m.Opt(1) != 2) {
    water_on_face(p, true, p.back_cut, back);
    water_on_face(p, false, p.front_cut, front);
  }
  p.back_cut = back;
  p.front_cut = front;
  // 7. The line of action at h and the moment about the section's centre.
  if (std::fabs(p.H) > 1e-5 && p.V != 0.0) p.x_line = (h - p.y0) / (p.V / p.H) + p.x0;
  if (c.Kmode <= 2) p.M = (xc - p.x_line) * p.V;
  p.x_centre = xc;

  // The step's outputs.
  if (counts) {
    ++p.written;
    const EarthPressureStep record{
        static_cast<float>(p.x),      static_cast<float>(p.y),         static_cast<float>(p.dx),
        static_cast<float>(p.dy),     static_cast<float>(p.direction), static_cast<float>(p.magnitude),
        static_cast<float>(p.H),      static_cast<float>(p.V),         static_cast<float>(xc),
        static_cast<float>(p.x_line), static_cast<float>(p.M)};
    if (c.Kmode <= 1) p.records.push_back(record);
    if (c.Kmode == 1 && m.Iexport == 1)
      p.export_rows.push_back({static_cast<float>(xc), static_cast<float>(ys), static_cast<float>(width),
                               static_cast<float>(p.x_line), static_cast<float>(p.H), static_cast<float>(p.V),
                               static_cast<float>(xc - p.x_line), static_cast<float>(p.M)});
    if (c.Kmode == 2 && c.Ksec >= 1 && c.Ksec <= kuvikr_capacity::design_sections) {
      const int k = c.Ksec;
      c.Sfh(1, k) = std::fabs(m.Xw0(m.Bsi(k)) - m.Xw0(m.Bsj(k)));
      c.Sfm(1, k) = static_cast<float>(p.M);
      c.Sfv(1, k) = static_cast<float>(p.H);
      c.Sfn(1, k) = static_cast<float>(p.V);
    }
  }
  if (p.redistribution != 2) c.largest_increment = std::max(c.largest_increment, static_cast<float>(p.magnitude));
  return true;
}

// The section of design table 2 (Kmode 3): from the running resultant of
// the last step, each force added at the section's mid-height ym: the
// force the design driver hands over (reversed), the weight of the slab
// beyond the section, the water on the faces of the section's polygon, the
// anchors on it, the base pressure under it; the
// moment about the section's centre.
void design_table2_section(WedgePass& p) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const int k = c.Ksec;
  if (k < 1 || k > kuvicm_capacity::base_sections || k > kuvikr_capacity::design_sections) return;
  const int P = m.Bti(k), Q = m.Btj(k);
  if (P < 1 || Q < 1 || P > c.copy_Nwp || Q > c.copy_Nwp) return;
  const auto xd = [&](int i) { return static_cast<double>(c.copy_Xw(i)); };
  const auto yd = [&](int i) { return static_cast<double>(c.copy_Yw(i)); };
  const double ym = (yd(P) + yd(Q)) / 2.0;
  const auto add = [&](double x2, double y2, double H2, double V2) {
    float xo = 0.0f, yo = static_cast<float>(ym), Hr = 0.0f, Vr = 0.0f;
    RESULT(static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.H), static_cast<float>(p.V),
           static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(H2), static_cast<float>(V2), 2, xo, yo,
           Hr, Vr);
    p.x0 = xo, p.y0 = ym, p.H = Hr, p.V = Vr;
  };
  add(c.design_force_x, c.design_force_y, -c.design_force_H, -c.design_force_V);
  // The slab from P to Q, closed by the section.
  {
    std::vector<WedgePoint> part;
    const int step = P <= Q ? 1 : -1;
    for (int i = P; i != Q + step; i += step) part.push_back({xd(i), yd(i)});
    part.push_back(part.front());
    double area = 0.0, xW = 0.0;
    fan(part, area, xW);
    add(xW, ym, 0.0, std::fabs(m.Wandw1 * area) * c.Tsf(1));
  }
  // The water on the faces of the section's polygon.
  if (m.Opt(1) == 1) {
    Sa5500();
    if (m.Ifehl == 1) return;
    for (int i = 1; i <= c.Nwf; ++i) add(c.Xwf(i), c.Ywf(i), c.Hwf(i) * c.Tsf(3), c.Vwf(i) * c.Tsf(3));
  }
  if (m.Opt(8) == 1)
    for (int i = 1; i <= m.Nank; ++i)
      if (m.Ank1(i) >= m.Bta(k) && yd(Q) <= m.Ank2(i) && m.Ank2(i) <= yd(P))
        add(m.Ank1(i), m.Ank2(i), m.Ank3(1, i) * c.Tsf(4), m.Ank3(2, i) * c.Tsf(4));
  // The base pressure beyond the cut, when Q lies strictly between the
  // base corners: a rectangle of the smaller end's values and a triangle
  // of the differences, upwards and against the horizontal force.
  const double x1 = xd(c.copy_Iwp1), x2 = xd(c.copy_Iwp2);
  const double xq = xd(Q);
  if (std::min(x1, x2) < xq && xq < std::max(x1, x2)) {
    const BasePressureEnd& toe = c.base_pressure_toe;
    const BasePressureEnd& heel = c.base_pressure_heel;
    double cx = std::max(xq, static_cast<double>(toe.x));
    if (cx <= heel.x && heel.x != toe.x) {
      const double t = (cx - toe.x) / (heel.x - toe.x);
      const double pv = toe.p1 + t * (heel.p1 - toe.p1), ph = toe.p2 + t * (heel.p2 - toe.p2);
      const double w = heel.x - cx;
      const auto y_on = [&](double x) { return toe.y + (heel.y - toe.y) * (x - toe.x) / (heel.x - toe.x); };
      // The smaller end (by the vertical component) gives the rectangle,
      // the differences the triangle at the third nearer the larger end.
      const bool cut_smaller = pv <= heel.p1;
      const double rv = cut_smaller ? pv : heel.p1, rh = cut_smaller ? ph : heel.p2;
      const double dv = cut_smaller ? heel.p1 - pv : pv - heel.p1;
      const double dh = cut_smaller ? heel.p2 - ph : ph - heel.p2;
      const double xr = cx + w / 2.0;
      add(xr, y_on(xr), -w * rh * c.Tsf(7), -w * rv * c.Tsf(7));
      const double xt = cut_smaller ? heel.x - w / 3.0 : cx + w / 3.0;
      add(xt, y_on(xt), -w * dh / 2.0 * c.Tsf(7), -w * dv / 2.0 * c.Tsf(7));
    }
  }
  double xl = p.x0;
  if (p.V != 0.0 && p.H != 0.0) xl = (ym - p.y0) * p.H / p.V + p.x0;
  const double M = ((xd(P) + xd(Q)) / 2.0 - xl) * p.V;
  c.Sfh(2, k) = static_cast<float>(std::fabs(yd(P) - yd(Q)));
  c.Sfm(2, k) = static_cast<float>(M);
  c.Sfv(2, k) = static_cast<float>(p.V);
  c.Sfn(2, k) = static_cast<float>(p.H);
}

// End of the main pass: the step list (kuvi.tmp in Kmode 1, "ARB4" in
// Kmode 0 and 1), the farthest terrain point (the at-rest one when the
// at-rest share is the larger), the wedge outline, the outline of the
// sliding body (the at-rest outline or the envelope), the anchor forces;
// the export rows.
void end_of_main_pass(WedgePass& p) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.line_of_action_x = static_cast<float>(p.x_line);
  if (c.Kpass != 0) return;
  if (c.Kmode <= 1) {
    int status = 0;
    framework::Openan(m.Unit1, status, 4, "ARB4", framework::open_unknown, framework::form_unformatted,
                      framework::access_sequential, 0, project_path_index);
    write_earth_pressure_steps(m.Unit1, p.records);
    framework::Closan(m.Unit1, status);
  }
  if (m.Bv6 > m.Bv5 && c.Kmode <= 1) {
    c.farthest_x = c.rest_farthest_x;
    c.farthest_y = c.rest_farthest_y;
  }
  if (c.Kmode == 1) {
    write_earth_pressure_steps(m.Unit3, p.records);
    write_wedge_outline(m.Unit3, {{m.Xw(1), m.Yw(1)}, {c.farthest_x, c.farthest_y}});
    std::vector<ScratchPoint> outline;
    if (m.Bv6 > m.Bv5) {
      m.envelope_count = c.rest_count;
      for (int k = 1; k <= c.rest_count; ++k) {
        m.envelope_x(k) = c.rest_x(k);
        m.envelope_y(k) = c.rest_y(k);
      }
    }
    for (int k = 1; k <= m.envelope_count; ++k) outline.push_back({m.envelope_x(k), m.envelope_y(k)});
    write_body_outline(m.Unit3, outline);
    if (anchor_forces_present(m)) {
      std::vector<ScratchPoint> forces;
      for (int i = 1; i <= m.Nank; ++i) forces.push_back({m.Ank3(1, i), m.Ank3(2, i)});
      write_anchor_forces(m.Unit3, forces);
    }
    if (m.Iexport == 1) write_export_rows(p.export_rows);
  }
}

}  // namespace wall

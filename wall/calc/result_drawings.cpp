#include "wall/calc/result_drawings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/file_open.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/records/records.h"
#include "wall/calc/listing_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/model/geometry.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr int pixel_position = 1;  // Gratxt: at pixel offsets from the window's top left
constexpr int world_position = 2;
constexpr float pi = 3.1415927f;
// Texts of the scale bars: units and titles.
constexpr int pressure_unit = 559;  // kN/m2
constexpr int force_unit = 560;     // kN/m
constexpr int earth_pressure_title = 558;
constexpr int water_pressure_title = 561;
constexpr int resultant_title = 562;
constexpr int base_pressure_title = 356;
constexpr int earth_pressure_resultant_title = 375;
constexpr int slip_circle_label = 243;
constexpr int bearing_capacity_label = 526;
// Slots of the second straight end piece of the slip circle.
constexpr int second_end_piece = 51;

// kuvi.tmp opened anew on its unit, at its start.
void reopen_scratch_file() {
  int status = 0;
  framework::Closan(kuvicm.Unit3, status);
  framework::Openan(kuvicm.Unit3, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
}

// The drawing cannot go on: its window shows why.
int incomplete() {
  Winclr(5, 0);
  Gratxi(Grapix(10), Grapiy(15), 0, 0, pixel_position, listing_texts::incomplete, picture_pen(1), 1, 1);
  return scratch_incomplete;
}

// A line from P0 to P1 with an arrow head at P0: the head's strokes start
// at P0 + (P1 - P0) / along and lie (P1 - P0) / across to either side.
void arrow_onto(float x0, float y0, float x1, float y1, float along, float across, int pen) {
  Gramov(x0, y0);
  Graplt(x1, y1, pen);
  const float mx = x0 + (x1 - x0) / along, my = y0 + (y1 - y0) / along;
  const float dx = (x1 - x0) / across, dy = (y1 - y0) / across;
  Gramov(mx - dy, my + dx);
  Graplt(x0, y0, pen);
  Graplt(mx + dy, my - dx, pen);
}

// The numbers of a label: a Fortran format's output with every blank
// removed, followed by the text terminator.
std::string label(std::string_view format, const platform::OutItems& values) {
  std::string field;
  platform::write_internal(field, format, values);
  std::erase(field, ' ');
  return field + '\0';
}

// The working polygon of the scratch file into the model.
void load_polygon(const WorkingPolygon& p) {
  Kuvicm& m = kuvicm;
  m.Nwp = p.Nwp;
  m.Iwp1 = p.Iwp1;
  m.Iwp2 = p.Iwp2;
  for (int i = 1; i <= p.Nwp; ++i) {
    m.Xw(i) = p.points[static_cast<std::size_t>(i - 1)].x;
    m.Yw(i) = p.points[static_cast<std::size_t>(i - 1)].y;
  }
}

// The back face of the wall as read from the position data (from its head
// down to the heel), which the fictitious back plane of the working polygon
// may hide.
void input_back_face(int pen) {
  Kuvicm& m = kuvicm;
  const int Nwp = m.Nwp, Iwp1 = m.Iwp1, Iwp2 = m.Iwp2;
  const auto Xw = m.Xw, Yw = m.Yw;
  m.Nwp = m.Iwp10;
  m.Iwp1 = m.Iwp10;
  for (int i = 1; i <= m.Iwp10; ++i) {
    m.Xw(i) = m.Xw0(i);
    m.Yw(i) = m.Yw0(i);
  }
  Ppmaue(pen, 0);
  m.Nwp = Nwp, m.Iwp1 = Iwp1, m.Iwp2 = Iwp2;
  m.Xw = Xw, m.Yw = Yw;
}

}  // namespace

// 1. Centre and radius into the result slots. 2. Frame (f = 1/6), text 243
//    and radius and safety factor below it. 3. The angles of the circle's
//    two ends on the terrain, measured from straight below the centre
//    (-pi/2 and pi/2 at the centre's height). 4. Centre, left end, the arc
//    in steps of 0.05 rad, right end, centre. 5. The straight end pieces.
//    6. The centre as a small circle.
void Pminea(float xc, float yc, float r, float eta) {
  Kuvicm& m = kuvicm;
  m.result_x(99) = xc;
  m.result_y(100) = yc;
  m.result_x(100) = r;
  result_frame(picture_kind::slip_circle, 1.0f / 6);
  result_frame_system(2, m.Opt(1) == 1);
  const int p2 = picture_pen(2), p7 = picture_pen(7);
  Grapen(2);
  Gratxi(Grapix(10), Grapiy(30), 0, 0, pixel_position, slip_circle_label, p2, 1, 1);
  Grapen(1);
  Gratxt(Grapix(10), Grapiy(30) + Grapiy(10), 0, 0, pixel_position,
         [&] {
           std::string t;
           platform::write_internal(t, "(F6.2,1X,F7.3)", {r, eta});
           return t + '\0';
         }(),
         p2, 1, 1);
  const float x1 = m.result_x(0), x2 = m.result_y(0);
  // The end's angle; |s| a rounding beyond 1 is the end level with the centre.
  const auto angle = [&](float x, float side) {
    const float s = r != 0 ? (x - xc) / r : side;
    if (std::fabs(std::fabs(s) - 1) < 0.0001f || std::fabs(s) > 1) return side * pi / 2;
    return std::asin(s);
  };
  const float a1 = angle(x1, -1), a2 = angle(x2, 1);
  float y1 = yc - r * std::cos(a1), y2 = yc - r * std::cos(a2);
  line_height(0, x1, true, y1);
  line_height(0, x2, true, y2);
  Gramov(xc, yc);
  Graplt(x1, y1, p7);
  const int points = static_cast<int>((a2 - a1 + 0.05f) / 0.05f);
  for (int k = 0; k < points; ++k) {
    const float a = a1 + 0.05f * static_cast<float>(k);
    Graplt(xc + r * std::sin(a), yc - r * std::cos(a), p7);
  }
  Graplt(x2, y2, p7);
  Graplt(xc, yc, p7);
  const auto end_piece = [&](int first, int count) {
    if (count <= 0) return;
    Gramov(m.result_x(first), m.result_y(first));
    for (int k = first; k < first + count; ++k) Graplt(m.result_x(k), m.result_y(k), p7);
  };
  end_piece(1, m.circle_line1_count);
  end_piece(second_end_piece, m.circle_line2_count);
  Gracrc(xc, yc, two_pixels(), p7, p7, 1);
}

// 1. Block A read anew; the largest pressure ordinate q_max of the water
//    records. 2. Frame (f = 1/5) with the wall and the groundwater; per
//    record the figure from the upper to the lower point, its ordinates
//    normal to the wall, q_max drawn half the wall's height. 3. Its scale
//    bar. Without any pressure (q_max = 0) the figures and the bar are left
//    out: they would have no scale.
int Pwassa() {
  Kuvicm& m = kuvicm;
  reopen_scratch_file();
  EarthPressureBlock a;
  if (read_earth_pressure(m.Unit3, m, a) != 0) return incomplete();
  load_polygon(a.polygon);
  if (m.Opt(1) == 1) m.Opt(2) = a.Opt2;
  float q_max = 0;
  for (const WaterSegment& s : a.water) q_max = std::max({q_max, s.p_upper, s.p_lower});
  const FrameSizes f = result_frame(picture_kind::water_pressure, 1.0f / 5);
  result_frame_system(2, true);
  if (q_max == 0) return 0;
  const float h = f.hw / 2;
  const int p4 = picture_pen(4);
  for (const WaterSegment& s : a.water) {
    Gramov(s.upper.x, s.upper.y);
    Graplt(s.upper.x + s.p_upper * s.nx * h / q_max, s.upper.y + s.p_upper * s.ny * h / q_max, p4);
    Graplt(s.lower.x + s.p_lower * s.nx * h / q_max, s.lower.y + s.p_lower * s.ny * h / q_max, p4);
    Graplt(s.lower.x, s.lower.y, p4);
  }
  Grapen(2);
  Grablk(10, -20, q_max, h, pressure_unit, water_pressure_title, p4);
  return 0;
}

// 1. Frame (f = 1/5) with the wall, loads and anchors. 2. The figure from
//    the toe-side edge through the two pressure points (horizontal and
//    vertical pressure scaled alike, the larger vertical one half the wall's
//    height) to the heel-side edge. 3. Its scale bar.
void Psohla(float x1, float y1, float vert1, float hor1, float x2, float y2, float vert2, float hor2) {
  const FrameSizes f = result_frame(picture_kind::base_pressure, 1.0f / 5);
  result_frame_system(2, false);
  const float h = f.hw / 2, vert_max = std::max(vert1, vert2);
  if (vert_max == 0) return;
  const int p8 = picture_pen(8);
  Grapen(2);
  Gramov(x1, y1);
  Graplt(x1 - hor1 * h / vert_max, y1 - vert1 * h / vert_max, p8);
  Graplt(x2 - hor2 * h / vert_max, y2 - vert2 * h / vert_max, p8);
  Graplt(x2, y2, p8);
  Grapen(2);
  Grablk(10, -20, vert_max, h, pressure_unit, base_pressure_title, p8);
}

// 1. kuvi.tmp read anew up to block E (RDERGE 1, 2, 3, 5, 4): the
//    resultant, the base pressure and the base checks in memory.
// 2. Frame (title 155, f = 1/5) with the safety factor.
// 3. After a repeat pass with a berm: the terrain in front of the heel
//    dashed, the ground surface with the berm solid, both ending at the
//    wall.
// 4. The wall, groundwater, loads, anchors.
// 5. The substitute ground surface dashed (with the DIN formulas the line
//    from the base edge A through the exit point D continued beyond D).
// 6. The mechanism: active wedge B-C-A, the spiral zone C..A, the passive
//    wedge from the spiral's end through D to A.
int Pgleia() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(11) == 2) return 0;
  reopen_scratch_file();
  if (earth_pressure_block_present(m) && RDERGE(1) != 0) return incomplete();
  if (RDERGE(2) != 0 || RDERGE(3) != 0 || RDERGE(5) != 0) return incomplete();
  if (!base_checks_block_present(m) || RDERGE(4) != 0) return incomplete();

  result_frame(picture_kind::bearing_capacity, 1.0f / 5);
  {
    std::string t;
    int len = 0;
    Extvel(bearing_capacity_label, t, len);
    std::string value;
    platform::write_internal(value, "(F5.2)", {c.Eta});
    Gratxt(Grapix(10), Grapiy(30), 0, 0, pixel_position, t.substr(0, static_cast<std::size_t>(len)) + value + '\0',
           picture_pen(1), 1, 1);
  }
  const int p3 = picture_pen(3), p7 = picture_pen(7);
  const float heel_x = m.Xw(m.Iwp1), toe_x = m.Xw(m.Iwp2);
  // Where the straight line through (xa, ya) along the segment to (xb, yb)
  // meets the working polygon from the heel to its last point, within the
  // segment's x range.
  const auto cut = [&](float xa, float ya, float xb, float yb, float& x, float& y) {
    int i1 = m.Iwp1, i2 = m.Nwp;
    float xs = 0, ys = 0;
    if (Sa7100(xa, ya, segment_slope(xa, ya, xb, yb), i1, i2, m.Xw, m.Yw, xs, ys) == 1 &&
        std::min(xa, xb) <= xs && xs <= std::max(xa, xb)) {
      x = xs, y = ys;
      return true;
    }
    return false;
  };
  if (c.Igpass == 1) {
    for (int k = 2; k <= m.Nlp(0); ++k) {
      const float xa = m.Xl(0, k - 1), ya = m.Yl(0, k - 1);
      float xb = m.Xl(0, k), yb = m.Yl(0, k);
      if (!(xb < heel_x)) continue;
      cut(xa, ya, xb, yb, xb, yb);
      Strlrt(xa, ya, xb, yb, p3);
    }
    if (c.Nalt >= 1) {
      Gramov(c.Xalt(1), c.Yalt(1));
      for (int k = 2; k <= c.Nalt; ++k) {
        float xb = c.Xalt(k), yb = c.Yalt(k);
        if (!(xb < heel_x)) continue;
        // A point beyond the toe lies under the wall: the line stays level.
        if (toe_x < xb) yb = c.Yalt(k - 1);
        cut(c.Xalt(k - 1), c.Yalt(k - 1), xb, yb, xb, yb);
        Graplt(xb, yb, p3);
      }
    }
  }
  result_frame_system(2, m.Opt(1) == 1);
  if (m.Opt(6) == 2) {
    if (c.Xp != c.Xb2 && m.Nlp(0) >= 1) {
      const float x = c.Xp - (c.Xp - m.Xl(0, 1)) / 2;
      const float y = c.Yp + (c.Yp - c.Yb2) / (c.Xp - c.Xb2) * (x - c.Xp);
      Strlrt(c.Xp, c.Yp, x, y, p7);
    }
  } else {
    for (int k = 2; k <= c.Neg; ++k) Strlrt(c.Xeg(k - 1), c.Yeg(k - 1), c.Xeg(k), c.Yeg(k), p7);
  }
  Gramov(c.Xb1, c.Yb1);
  Graplt(c.Xe, c.Ye, p7);
  Graplt(c.Xb2, c.Yb2, p7);
  Gramov(c.Xe, c.Ye);
  for (int k = 1; k <= c.Nsp; ++k) Graplt(c.Xsp(k), c.Ysp(k), p7);
  Graplt(c.Xb2, c.Yb2, p7);
  if (c.Nsp >= 1) Gramov(c.Xsp(c.Nsp), c.Ysp(c.Nsp));
  Graplt(c.Xp, c.Yp, p7);
  Graplt(c.Xb2, c.Yb2, p7);
  return 0;
}

// 1. The sliding-wedge groups of block A read anew (A1 to A7): the working
//    polygon, the steps, the wedge outline with its two marked points into
//    the result slots. Frame (f = 1/3); the back face as read, the working
//    polygon, loads and anchors.
// 2. The outline of the sliding body; a tick up at marked point 1 (wall
//    point 1) labelled "1", a tick down at marked point 2 (the farthest
//    terrain point) labelled "2" when it lies right of point 1.
// 3. e_max, the largest pressure ordinate force / step length (1 when
//    there is none).
// 4. Per step of non-zero length its pressure figure along the step, the
//    ordinate in the direction of the pressure and e_max drawn half the
//    wall's height; the line of action dashed; the sums of the components
//    and their moments.
// 5. The point of the resultant: from the moments, moved along its line of
//    action onto the back face (wall point 1 without any pressure).
// 6. The resultant as an arrow onto that point, two thirds of the wall's
//    height long; the two scale bars.
int Perdda() {
  Kuvicm& m = kuvicm;
  reopen_scratch_file();
  EarthPressureBlock a;
  if (read_wall_groups(m.Unit3, a) != 0 || read_earth_pressure_groups(m.Unit3, a) != 0) return incomplete();
  load_polygon(a.polygon);
  const int n = static_cast<int>(a.outline.size());
  m.result_line_count = n;
  for (int i = 1; i <= n; ++i) {
    m.result_x(i) = a.outline[static_cast<std::size_t>(i - 1)].x;
    m.result_y(i) = a.outline[static_cast<std::size_t>(i - 1)].y;
  }
  m.result_x(n + 1) = a.wedge.wall_top.x, m.result_y(n + 1) = a.wedge.wall_top.y;
  m.result_x(n + 2) = a.wedge.farthest_terrain.x, m.result_y(n + 2) = a.wedge.farthest_terrain.y;

  const FrameSizes f = result_frame(picture_kind::earth_pressure, 1.0f / 3);
  const int p2 = picture_pen(2), p6 = picture_pen(6), p7 = picture_pen(7), p8 = picture_pen(8);
  input_back_face(p2);
  result_frame_system(0, false);

  Grapen(1);
  if (n >= 1) {
    Gramov(m.result_x(1), m.result_y(1));
    for (int i = 1; i <= n; ++i) Graplt(m.result_x(i), m.result_y(i), p6);
  }
  const float d = f.hw / 20;
  const float x1 = m.result_x(n + 1), y1 = m.result_y(n + 1), x2 = m.result_x(n + 2), y2 = m.result_y(n + 2);
  Gramov(x1, y1);
  Graplt(x1, y1 + d, p6);
  Gramov(x2, y2);
  Graplt(x2, y2 - d, p6);
  Gratxt(0, 0, x1 - d / 2, y1 + 1.5f * d, world_position, std::string("1") + '\0', p6, 1, 1);
  if (x2 >= x1) Gratxt(0, 0, x2, y2 - 2.3f * d, world_position, std::string("2") + '\0', p6, 1, 1);

  float e_max = 0;
  for (const EarthPressureStep& s : a.steps) {
    const float L = std::hypot(s.dx, s.dy);
    if (L != 0) e_max = std::max(e_max, s.magnitude / L);
  }
  if (e_max == 0) e_max = 1;

  const float h = f.hw / 2;
  double Ex = 0, Ey = 0, Mx = 0, My = 0;
  bool first = true;
  for (const EarthPressureStep& s : a.steps) {
    const float L = std::hypot(s.dx, s.dy);
    if (L == 0) continue;
    const float ox = std::cos(s.direction) * s.magnitude * h / L / e_max;
    const float oy = std::sin(s.direction) * s.magnitude * h / L / e_max;
    const float sx = s.x - s.dx / 2, sy = s.y - s.dy / 2;
    Gramov(sx, sy);
    Graplt(sx + ox, sy + oy, p8);
    Graplt(sx + s.dx + ox, sy + s.dy + oy, p8);
    Graplt(sx + s.dx, sy + s.dy, p8);
    const float tx = s.x_line_of_action, ty = s.y + s.dy / 2;
    if (first)
      Gramov(tx, ty);
    else
      Grapss(tx, ty, 2, p6);
    first = false;
    Ex += s.magnitude * std::cos(s.direction);
    Ey += s.magnitude * std::sin(s.direction);
    Mx += s.magnitude * std::sin(s.direction) * s.x;
    My += s.magnitude * std::cos(s.direction) * s.y;
  }

  float x0 = m.Xw(1), y0 = m.Yw(1);
  if (Ex != 0 || Ey != 0 || m.Opt(10) != 1) {
    if (Ey != 0) x0 = static_cast<float>(Mx / Ey);
    if (Ex != 0) y0 = static_cast<float>(My / Ex);
    const float slope = Ex != 0 ? static_cast<float>(Ey / Ex) : vertical_slope;
    int i1 = 1, i2 = m.Iwp1;
    float xs = 0, ys = 0;
    if (Sa7100(x0, y0, slope, i1, i2, m.Xw, m.Yw, xs, ys) == 1) x0 = xs, y0 = ys;
  }
  const float R = static_cast<float>(std::hypot(Ex, Ey));
  if (R != 0) {
    const float Lr = f.hw / 1.5f;
    Grapen(2);
    arrow_onto(x0, y0, x0 + Lr * static_cast<float>(Ex) / R, y0 + Lr * static_cast<float>(Ey) / R, 10, 20, p7);
    Grapen(2);
    Grablk(10, -20, e_max, h, pressure_unit, earth_pressure_title, p8);
    Grablk(10, -55, R, Lr, force_unit, earth_pressure_resultant_title, p7);
  }
  return 0;
}

// 1. The arrow two thirds of the wall's height long. 2. Onto the point of
//    the resultant on the base. 3. The label "H/V" without blanks beside
//    its tail. 4. The scale bar.
void Presua() {
  const Kuvicm& m = kuvicm;
  const FrameSizes f = result_frame(picture_kind::resultant, 1.0f / 5);
  result_frame_system(0, true);
  const int p7 = picture_pen(7);
  const float Lr = f.hw / 1.5f;
  const float h = m.Bgr(2), v = m.Bgr(3);
  const float R = std::hypot(h, v);
  const float x0 = m.Bgr(1), y0 = m.Bgry;
  float x1 = x0, y1 = y0;
  if (R != 0) {
    x1 = x0 + Lr * h / R;
    y1 = y0 + Lr * v / R;
    Grapen(2);
    arrow_onto(x0, y0, x1, y1, 10, 20, p7);
  }
  Gratxt(0, 0, x1 + f.dx / 2, y1, world_position, label("(F10.2,'/',F10.2)", {h, v}), p7, 1, 1);
  if (R != 0) {
    Grapen(2);
    Grablk(10, -20, R, Lr, force_unit, resultant_title, p7);
  }
}

}  // namespace wall

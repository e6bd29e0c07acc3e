#include "wall/calc/water_pressure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/file_open.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/scratch_file.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wall_points.h"
#include "wall/model/geometry.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr float water_unit_weight = 10.0f;  // kN/m³
constexpr int water_pen = 4;               // the pen of the groundwater in the drawings

void open_work_file() {
  int status = 0;
  framework::Openan(kuvicm.Unit1, status, 4, "ARB4", framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
}
void close_work_file() {
  int status = 0;
  framework::Closan(kuvicm.Unit1, status);
}

// The groundwater line as the first polyline of Sa7200.
struct GroundwaterPolyline {
  float operator()(int k) const { return kuvicm.Xgw(k); }
};
struct GroundwaterPolylineY {
  float operator()(int k) const { return kuvicm.Ygw(k); }
};

// The working polygon for the walk: the polygon as read, or in a design
// section's pass the section's polygon up to its lower point.
//
// The design's section polygon of the base slab is the input polygon cut at
// the section: the terrain point above the section, then the input points
// from the section's upper point Bti on, so renumbered by Bti - 2. The
// lower point Btj of the design table numbers the input polygon; in the cut
// polygon it is the point with its coordinates. Ending the walk at the
// index Btj itself would walk on past the section, along the base towards
// the toe, and give the section the uplift of slab that is not part of it.
void take_walk_polygon() {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  take_polygon_as_read();
  if (c.Kmode < 3 || c.Ksec < 1 || c.Ksec > kuvicm_capacity::base_sections) return;
  const int lower = m.Btj(c.Ksec);
  m.Nwp = std::clamp(lower, 1, m.Nwp0);
  if (lower < 1 || lower > c.copy_Nwp) return;
  for (int p = 2; p <= m.Nwp0; ++p) {
    if (m.Xw0(p) == c.copy_Xw(lower) && m.Yw0(p) == c.copy_Yw(lower)) {
      m.Nwp = p;
      return;
    }
  }
}

// The figure of every segment normal to the wall, the largest ordinate one
// length unit long, from the records of "ARB4".
void draw_water_pressure() {
  const Kuvikr& c = kuvikr;
  open_work_file();
  std::vector<WaterSegment> segments;
  read_water_segments(kuvicm.Unit1, segments);
  close_work_file();
  const float s = 1.0f / c.water_ordinate_max;
  const int pen = picture_pen(water_pen);
  for (const WaterSegment& w : segments) {
    Gramov(w.upper.x, w.upper.y);
    Graplt(w.upper.x + w.p_upper * s * w.nx, w.upper.y + w.p_upper * s * w.ny, pen);
    Graplt(w.lower.x + w.p_lower * s * w.nx, w.lower.y + w.p_lower * s * w.ny, pen);
    Graplt(w.lower.x, w.lower.y, pen);
  }
}

}  // namespace

// 1. The walk polygon; the largest ordinate and the design list cleared.
// 2. Per segment p-1 .. p: the water levels at its two ends; a segment
//    wholly at or above the water gives nothing; one partly above is cut
//    at the groundwater line, the upper point moved to the cut. Where the
//    groundwater line meets both faces (Opt(2) = 1), the points under the
//    wall take the level at their face: on the back face up to the x of
//    its crossing, on the front face from the x of its crossing on. The
//    ordinates 10 (h - y), the resultant (p1 + p2)/2 L along the normal
//    (-dy, dx)/L, which points away from the wall body on every face of the
//    clockwise polygon and so is the force on the wall in the sense of the
//    sums (H towards the front, V downwards); it acts at the trapezoid's
//    centroid, L (p1 + 2 p2) / (3 (p1 + p2)) from point p-1.
// 3. The records: kuvi.tmp (Kmode 1, with Opt(2) first), "ARB4" (Kmode up
//    to 2); in a design section's pass the design list.
// 4. The groundwater line drawn; the working polygon restored from the
//    working copy.
// 5. The figure drawn from "ARB4".
void Sa5500() {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (m.Opt(1) == 2) {
    if (c.Kmode <= 2) {
      open_work_file();
      close_work_file();
    }
    return;
  }
  c.water_ordinate_max = 0.0f;
  c.Nwf = 0;
  take_walk_polygon();
  std::vector<WaterSegment> segments;
  for (int p = 2; p <= m.Nwp; ++p) {
    float h1 = 0.0f, h2 = 0.0f;
    if (!Sa5850(m.Xw(p - 1), h1) || !Sa5850(m.Xw(p), h2)) return;
    const bool above1 = m.Yw(p - 1) >= h1, above2 = m.Yw(p) >= h2;
    if (above1 && above2) continue;
    if (above1 || above2) {
      int i1 = 1, i2 = m.Ngw, j1 = p - 1, j2 = p;
      float xs = 0.0f, ys = 0.0f;
      if (Sa7200(i1, i2, GroundwaterPolyline{}, GroundwaterPolylineY{}, j1, j2, m.Xw, m.Yw, xs, ys) != 1) {
        step_failure(water_texts::no_water_crossing, water_texts::no_water_crossing);
        return;
      }
      if (!above2) {
        m.Xw(p - 1) = xs, m.Yw(p - 1) = ys;
        h1 = ys;
      } else {
        m.Xw(p) = xs, m.Yw(p) = ys;
        h2 = ys;
      }
    }
    // The levels under the wall. Where the groundwater line does not meet
    // the wall (a wall wholly in the water), its own level holds on every
    // face: the points under the wall would otherwise take the level of a
    // crossing that does not exist.
    if (m.Opt(2) == 1) {
      if (p <= m.Iwp1) {
        if (m.Xw(p - 1) <= c.Xgww(1)) h1 = c.Ygww(1);
        if (m.Xw(p) <= c.Xgww(1)) h2 = c.Ygww(1);
      }
      if (p - 1 >= m.Iwp2) {
        if (m.Xw(p - 1) >= c.Xgww(2)) h1 = c.Ygww(2);
        if (m.Xw(p) >= c.Xgww(2)) h2 = c.Ygww(2);
      }
    }
    const float x1 = m.Xw(p - 1), y1 = m.Yw(p - 1), x2 = m.Xw(p), y2 = m.Yw(p);
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double L = std::hypot(dx, dy);
    if (L == 0.0) continue;
    const double nx = -dy / L, ny = dx / L;
    const double p1 = std::max(0.0, (static_cast<double>(h1) - y1) * water_unit_weight);
    const double p2 = std::max(0.0, (static_cast<double>(h2) - y2) * water_unit_weight);
    const double R = (p1 + p2) / 2.0 * L;
    if (R == 0.0) continue;
    const double t = (p1 + 2.0 * p2) / (3.0 * (p1 + p2));
    const double xa = x1 + t * dx, ya = y1 + t * dy;
    const double Rx = R * nx, Ry = R * ny;
    c.Sumvx += static_cast<float>(xa * Ry);
    c.Sumhy += static_cast<float>(ya * Rx);
    c.Sumv += static_cast<float>(Ry);
    c.Sumh += static_cast<float>(Rx);
    c.water_ordinate_max = std::max({c.water_ordinate_max, static_cast<float>(p1), static_cast<float>(p2)});
    if (c.Kmode <= 2) {
      segments.push_back({{x1, y1},
                          {x2, y2},
                          static_cast<float>(nx),
                          static_cast<float>(ny),
                          static_cast<float>(p1),
                          static_cast<float>(p2),
                          static_cast<float>(Rx),
                          static_cast<float>(Ry),
                          {static_cast<float>(xa), static_cast<float>(ya)}});
    } else if (c.Nwf < kuvikr_capacity::working_wall_points) {
      ++c.Nwf;
      c.Xwf(c.Nwf) = static_cast<float>(xa);
      c.Ywf(c.Nwf) = static_cast<float>(ya);
      c.Hwf(c.Nwf) = static_cast<float>(Rx);
      c.Vwf(c.Nwf) = static_cast<float>(Ry);
    }
  }
  if (c.Kmode == 1) write_water_pressure(m.Unit3, m.Opt(2), segments);
  if (c.Kmode <= 2) {
    open_work_file();
    write_water_segments(m.Unit1, segments);
    close_work_file();
    Ppener(picture_pen(water_pen));
  }
  restore_working_copy();
  if (c.Kmode <= 2 && c.water_ordinate_max != 0.0f) draw_water_pressure();
}

}  // namespace wall

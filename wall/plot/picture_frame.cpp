#include "wall/plot/picture_frame.h"

#include <algorithm>
#include <cmath>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "wall/model/geometry.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr int title_position = 1;  // Gratxi: at pixel offsets from the window's top left
constexpr int world_position = 2;
constexpr int axis_unit_text = 712;
constexpr int system_title = 373;
constexpr int bearing_capacity_title = 155;

// The x axis over the world window and the y axis with its top lowered by
// `lowered`, with tick steps dx, dy; the unit text in the lower left corner.
void axes(float lowered, float dx, float dy, int pen) {
  float x1 = gracom.world_xmin, y1 = gracom.world_ymin;
  graaxe(2, x1, gracom.world_xmax, y1, gracom.world_ymax, dx, dy, pen);
  x1 = gracom.world_xmin, y1 = gracom.world_ymin;
  graaxe(3, x1, gracom.world_xmax, y1, gracom.world_ymax - lowered, dx, dy, pen);
  Gratxt(0, 0, gracom.world_xmin + dx / 2, gracom.world_ymin + dy, world_position, text_of(axis_unit_text), pen, 1,
         1);
}

bool equals_wall_point(float x, float y, int first, int last) {
  for (int i = std::max(first, 1); i <= last; ++i)
    if (kuvicm.Xw(i) == x && kuvicm.Yw(i) == y) return true;
  return false;
}

// Where the straight line through point `from` of boundary line l along its
// segment to point `to` meets the wall polygon between points i1 and i2,
// when that lies within the segment's x range.
bool meets_wall(int l, int from, int to, int i1, int i2, float& xs, float& ys) {
  const Kuvicm& m = kuvicm;
  const float xa = m.Xl(l, from), ya = m.Yl(l, from), xb = m.Xl(l, to), yb = m.Yl(l, to);
  if (Sa7100(xa, ya, segment_slope(xa, ya, xb, yb), i1, i2, m.Xw, m.Yw, xs, ys) != 1) return false;
  return std::min(xa, xb) <= xs && xs <= std::max(xa, xb);
}

// Boundary line l, cut off at the wall: from its first point until it meets
// the base or the front face; when it did, from its last point back until it
// meets the back face.
void cut_line(int l, int pen) {
  const Kuvicm& m = kuvicm;
  const int n = m.Nlp(l);
  bool stopped = false;
  for (int j = 2; j <= n && !stopped; ++j) {
    Gramov(m.Xl(l, j - 1), m.Yl(l, j - 1));
    float xs = 0, ys = 0;
    if (equals_wall_point(m.Xl(l, j), m.Yl(l, j), m.Iwp1, m.Nwp)) {
      Graplt(m.Xl(l, j), m.Yl(l, j), pen);
      stopped = true;
    } else if (meets_wall(l, j - 1, j, m.Iwp1, m.Nwp, xs, ys)) {
      Graplt(xs, ys, pen);
      stopped = true;
    } else {
      Graplt(m.Xl(l, j), m.Yl(l, j), pen);
    }
  }
  if (!stopped) return;
  for (int j = n; j >= 2; --j) {
    Gramov(m.Xl(l, j), m.Yl(l, j));
    float xs = 0, ys = 0;
    if (equals_wall_point(m.Xl(l, j - 1), m.Yl(l, j - 1), 1, m.Iwp1)) {
      Graplt(m.Xl(l, j - 1), m.Yl(l, j - 1), pen);
      return;
    }
    if (meets_wall(l, j - 1, j, 1, m.Iwp1, xs, ys)) {
      Graplt(xs, ys, pen);
      return;
    }
    Graplt(m.Xl(l, j - 1), m.Yl(l, j - 1), pen);
  }
}

float wall_height() {
  const Kuvicm& m = kuvicm;
  return m.Nwp >= 1 && m.Iwp1 >= 1 ? m.Yw(1) - m.Yw(m.Iwp1) : 0.0f;
}
float base_width() {
  const Kuvicm& m = kuvicm;
  return m.Iwp1 >= 1 && m.Iwp2 >= 1 ? m.Xw(m.Iwp1) - m.Xw(m.Iwp2) : 0.0f;
}

}  // namespace

bool large_plot_window() {
  return static_cast<float>(gracom.win_px_width) / static_cast<float>(gracom.screen_px_x) > 0.75f ||
         static_cast<float>(gracom.win_px_height) / static_cast<float>(gracom.screen_px_y) > 0.75f;
}

// 1. Raw value range: Werber -11 (kinds 1, 2), -12 (3 to 8), -1 otherwise.
// 2. Widened by kind, from the wall's height hw and base width bw.
// 3. Margins; equal scale.
// 4. Title of kinds 1, 2 (373) and 7 (155).
// 5. Kind 1: the layer picture, the axes, text 712.
// 6. Other kinds: the boundary lines cut at the working polygon.
void Pschim(int kind, int pen_a, int pen_b, int pen_c) {
  const Kuvicm& m = kuvicm;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  Werber(kind == 1 || kind == 2 ? -11 : kind >= 3 && kind <= 8 ? -12 : -1, xmin, xmax, ymin, ymax);
  const float hw = wall_height(), bw = base_width();
  const float xc = m.result_x(99), yc = m.result_y(100), r = m.result_x(100);
  switch (kind) {
    case picture_kind::slip_circle:
      xmin = xc - 2 * r, xmax = xc + 2 * r;
      ymin = yc - 2 * r, ymax = yc;
      break;
    case picture_kind::earth_pressure: {
      const int marked = m.result_line_count + 2;
      xmax = std::max(xmax, m.result_x(marked));
      ymax = std::max(ymax, m.result_y(marked));
      ymax += hw / 3;
      const float width = xmax - xmin, height = ymax - ymin;
      if (width < 2 * height) xmin -= width / 2;
      break;
    }
    case picture_kind::water_pressure:
      xmax += hw, xmin -= hw, ymin -= hw;
      break;
    case picture_kind::resultant:
      xmax += bw / 2, ymin -= hw / 3, ymax += hw / 3;
      break;
    case picture_kind::base_pressure:
      xmax += bw / 2, xmin -= bw, ymin -= hw;
      break;
    case picture_kind::bearing_capacity:
      if (m.Iwp2 >= 1) xmin = m.Xw(m.Iwp2) - 5 * bw, ymin = m.Yw(m.Iwp2) - 2 * bw;
      break;
    case picture_kind::slip_circle_ends:
      xmin = m.result_x(0), xmax = m.result_y(0);
      ymin = yc - r, ymax = yc;
      break;
    default:
      break;
  }
  const float divisor_x = large_plot_window() ? 16.0f : 8.0f, divisor_y = large_plot_window() ? 8.0f : 4.0f;
  xmin -= (xmax - xmin) / divisor_x;
  ymin -= (ymax - ymin) / divisor_y;
  Gramst(xmin, xmax, ymin, ymax);
  if (kind == picture_kind::system || kind == picture_kind::slip_circle || kind == picture_kind::bearing_capacity) {
    Grapen(2);
    const int title = kind == picture_kind::bearing_capacity ? bearing_capacity_title : system_title;
    Gratxi(Grapix(10), Grapiy(15), 0, 0, title_position, title, pen_a, 1, 1);
  }
  Grapen(2);
  const float dx = (gracom.world_xmax - gracom.world_xmin) / 80, dy = (gracom.world_ymax - gracom.world_ymin) / 40;
  if (kind == picture_kind::system) {
    gracom.highlight = -1;
    Ppschi(pen_b, pen_c);
    axes((gracom.world_ymax - gracom.world_ymin) / 5, dx, dy, pen_c);
    return;
  }
  for (int l = 0; l <= m.Nsch; ++l) cut_line(l, pen_b);
}

void Strlrt(float x1, float y1, float x2, float y2, int pen) {
  Gramov(x1, y1);
  const float length = std::hypot(x2 - x1, y2 - y1);
  const float dash = gracom.win_px_width > 0
                         ? 4 * (gracom.world_xmax - gracom.world_xmin) / static_cast<float>(gracom.win_px_width)
                         : 0.0f;
  const int n = dash > 0 ? std::max(1, static_cast<int>(length / dash)) : 1;
  for (int k = 1; k <= n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    const float x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
    if (k % 2 == 1)
      Graplt(x, y, pen);
    else
      Gramov(x, y);
  }
}

FrameSizes result_frame(int kind, float f) {
  Winclr(5, 0);
  Pschim(kind, picture_pen(1), picture_pen(3), picture_pen(2));
  FrameSizes s;
  s.dx = (gracom.world_xmax - gracom.world_xmin) / 80;
  s.dy = (gracom.world_ymax - gracom.world_ymin) / 40;
  axes(f * (gracom.world_ymax - gracom.world_ymin), s.dx, s.dy, picture_pen(2));
  s.hw = wall_height();
  s.bw = base_width();
  return s;
}

void result_frame_system(int fill, bool groundwater) {
  const Kuvicm& m = kuvicm;
  Ppmaue(picture_pen(2), fill);
  if (groundwater) Ppener(picture_pen(4));
  if (m.Opt(3) == 1 || m.Opt(4) == 1) Ppober(picture_pen(6));
  if (m.Opt(8) == 1) Ppanke(picture_pen(6));
}

}  // namespace wall

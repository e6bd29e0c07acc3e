#include "wall/plot/system_picture.h"

#include <algorithm>
#include <cmath>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "platform/records/records.h"
#include "wall/model/geometry.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/list_file.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/protocol.h"
#include "wall/plot/screen_mapping.h"

namespace wall {

namespace {

constexpr int world_position = 2;  // Gratxt: the text at a world point
constexpr int highlight_pen = 12;  // the element a mask is editing
// The plotter pens: 2 the outlines of the pictures, 1 everything else.
constexpr int outline_plotter_pen = 2;
constexpr int thin_plotter_pen = 1;

bool erasing(int pen) { return pen == gracom.default_pen; }
bool list_mode() { return gracom.plot_mode == 2; }

void number_at(float x, float y, int n, int pen) {
  Gratxt(0, 0, x, y, world_position, point_number(n), pen, 1, 1);
}

// The range widened by every point of the boundary lines.
void widen_by_lines(const Kuvicm& m, float& xmin, float& xmax, float& ymin, float& ymax) {
  for (int l = 0; l <= m.Nsch; ++l)
    for (int j = 1; j <= m.Nlp(l); ++j) {
      xmin = std::min(xmin, m.Xl(l, j));
      xmax = std::max(xmax, m.Xl(l, j));
      ymin = std::min(ymin, m.Yl(l, j));
      ymax = std::max(ymax, m.Yl(l, j));
    }
}

}  // namespace

float two_pixels() { return Grafix(gracom.win_px_left + 2) - Grafix(gracom.win_px_left); }

int picture_pen(int k) { return gracom.picture_pens[static_cast<std::size_t>(k - 1)]; }

std::string point_number(int n) {
  std::string field;
  platform::write_internal(field, "(I2)", {std::int32_t{n}});
  return field + '\0';
}

bool line_height(int l, float x, bool last, float& y) {
  bool found = false;
  for (int k = 2; k <= kuvicm.Nlp(l); ++k) {
    const float x1 = kuvicm.Xl(l, k - 1), x2 = kuvicm.Xl(l, k);
    if (x1 <= x && x <= x2) {
      y = x1 == x2 ? kuvicm.Yl(l, k) : Linint(kuvicm.Yl(l, k - 1), kuvicm.Yl(l, k), x1, x2, x);
      found = true;
      if (!last) return true;
    }
  }
  return found;
}

std::vector<std::string>& picture_notes() {
  static std::vector<std::string> notes;
  return notes;
}

void write_picture_notes() {
  for (std::string line : picture_notes()) {
    const int n = static_cast<int>(line.size());
    DRZEIL(line, n);
  }
  picture_notes().clear();
}

// 1. The wall points; 2. by kind the terrain, the boundary lines or the
// slip-circle grid; 3. room above for kinds 2..9; 4. a range of no width or
// height widened by 1; 5. the raw range (a negative kind ends here);
// 6. the aspect of the plot window with a margin of a tenth (a fifth on
// top); 7. kinds 12 and 18 centred in x.
void Werber(int kind, float& xmin, float& xmax, float& ymin, float& ymax, int /*spare*/) {
  const Kuvicm& m = kuvicm;
  xmin = ymin = 1e11f;
  xmax = ymax = -1e11f;
  for (int i = 1; i <= m.Nwp; ++i) {
    xmin = std::min(xmin, m.Xw(i));
    xmax = std::max(xmax, m.Xw(i));
    ymin = std::min(ymin, m.Yw(i));
    ymax = std::max(ymax, m.Yw(i));
  }
  const int k = std::abs(kind);
  const int terrain_points = m.Nlp(0);
  const int lowest = m.Nsch;
  switch (k) {
    case 12:
    case 18:
      break;
    case 13:
      if (terrain_points >= 1) xmax = m.Xl(0, terrain_points);
      if (m.Nwp >= 1 && m.Iwp1 >= 1) ymax = m.Yw(1) + (m.Yw(1) - m.Yw(m.Iwp1)) / 2;
      if (m.Nlp(lowest) >= 1) ymin = m.Yl(lowest, 1);
      break;
    case 14:
      if (terrain_points >= 1) xmin = m.Xl(0, 1), xmax = m.Xl(0, terrain_points);
      if (m.Nlp(lowest) >= 1) ymin = m.Yl(lowest, 1);
      break;
    case 15:
      xmax = xmax + 1.5f * (xmax - xmin);
      break;
    default:
      widen_by_lines(m, xmin, xmax, ymin, ymax);
      if (k == 11 && m.Opt(14) == 1 && m.Opt(7) == 1) {
        xmin = std::min(xmin, m.Bva(1));
        xmax = std::max(xmax, m.Bva(3));
        ymax = std::max(ymax, m.Bvb(3));
      }
      break;
  }
  if (k > 1 && k < 10) ymax = ymax + (ymax - ymin) / 4 * static_cast<float>(k);
  if (xmax - xmin == 0) xmin -= 1, xmax += 1;
  if (ymax - ymin == 0) ymin -= 1, ymax += 1;
  const float raw_xmin = xmin, raw_xmax = xmax;
  if (kind < 0) return;

  const auto& area = gracom.device_code == 3 ? gracom.aspect_print : gracom.aspect_screen;
  const float r = area[1] / area[0];
  // World height per world width of an equal scale in the plot window (the
  // screen's own when no window is open).
  float h = r;
  if (gracom.win_px_width > 0 && gracom.win_px_height > 0 && gracom.screen_px_y > 0)
    h = static_cast<float>(gracom.win_px_height) * r / static_cast<float>(gracom.screen_px_y) *
        static_cast<float>(gracom.screen_px_x) / static_cast<float>(gracom.win_px_width);
  const float W0 = xmax - xmin, H0 = 1.1f * (ymax - ymin);
  float W = 0, H = 0;
  if (W0 * h > H0) {
    W = W0;
    H = W0 * h;
  } else {
    W = H0 / h;
    H = H0;
  }
  xmin = xmax - 1.1f * W;
  xmax = xmax + 0.1f * W;
  ymin = ymin - 0.1f * H;
  ymax = ymin + 1.2f * H;
  if (k == 12 || k == 18) {
    const float width = xmax - xmin, centre = (raw_xmin + raw_xmax) / 2;
    xmin = centre - width / 2;
    xmax = centre + width / 2;
  }
}

void Ppmaue(int pen, int fill) {
  Kuvicm& m = kuvicm;
  const bool erase = erasing(pen);
  const int n = erase ? m.previous_Nwp : m.Nwp;
  const auto& X = erase ? m.previous_Xw : m.Xw;
  const auto& Y = erase ? m.previous_Yw : m.Yw;
  const bool closed = m.Iwp1 < n;
  Grapen(outline_plotter_pen);
  if (n >= 1) {
    Gramov(X(1), Y(1));
    for (int i = 1; i <= n; ++i) Graplt(X(i), Y(i), pen);
    if (closed) Graplt(X(1), Y(1), pen);
  }
  Grapen(thin_plotter_pen);
  // The fill buffer holds 100 points; a longer polygon (a working polygon
  // of the calculation) keeps its outline unfilled.
  if (closed && n <= fill_points) {
    for (int i = 1; i <= n; ++i) {
      gracom.fill_x[static_cast<std::size_t>(i - 1)] = X(i);
      gracom.fill_y[static_cast<std::size_t>(i - 1)] = Y(i);
    }
    Grapfl(n, pen, pen, fill);
  }
  if (!erase) {
    m.previous_Nwp = m.Nwp;
    for (int i = 1; i <= m.Nwp; ++i) {
      m.previous_Xw(i) = m.Xw(i);
      m.previous_Yw(i) = m.Yw(i);
    }
  }
}

void Ppsohl(int pen1, int pen2) {
  const Kuvicm& m = kuvicm;
  Grapen(thin_plotter_pen);
  if (m.Nwp < 1) return;
  Gramov(m.Xw(1), m.Yw(1));
  for (int i = 2; i <= m.Nwp; ++i) Graplt(m.Xw(i), m.Yw(i), pen2);
  Graplt(m.Xw(1), m.Yw(1), pen2);
  const float r = two_pixels();
  for (const int p : {m.Iwp1, m.Iwp2})
    if (p >= 1 && p <= m.Nwp) Gracrc(m.Xw(p), m.Yw(p), r, pen1, pen1, 1);
}

void Ppener(int pen) {
  const Kuvicm& m = kuvicm;
  if (m.Opt(1) == 2 || m.Ngw < 1) return;
  const bool numbers = gracom.highlight != -1;
  if (numbers) number_at(m.Xgw(1), m.Ygw(1), 1, pen);
  Gramov(m.Xgw(1), m.Ygw(1));
  for (int i = 2; i <= m.Ngw; ++i) {
    Grapss(m.Xgw(i), m.Ygw(i), 1, pen);
    if (numbers) number_at(m.Xgw(i), m.Ygw(i), i, pen);
  }
}

// 1. Arrow spacing a sixtieth of the window width; the value scale puts the
//    largest load an eighth of the window high (0 when no load is positive).
// 2. Line loads at the terrain height of the first segment that holds them.
// 3. Strip loads between the terrain heights at their two ends.
void Ppober(int pen) {
  const Kuvicm& m = kuvicm;
  const bool line_loads = m.Opt(3) != 2, strip_loads = m.Opt(4) != 2;
  if (!line_loads && !strip_loads) return;
  const float spacing = (gracom.world_xmax - gracom.world_xmin) / 60;
  float q_max = 0;
  if (m.Opt(3) == 1)
    for (int i = 1; i <= m.Nla; ++i) q_max = std::max(q_max, m.Lab(i));
  if (m.Opt(4) == 1)
    for (int i = 1; i <= m.Nlb; ++i) q_max = std::max(q_max, m.Lbq(i));
  const float scale = q_max > 0 ? (gracom.world_ymax - gracom.world_ymin) / 8 / q_max : 0.0f;
  const auto left_out = [&](int kind) { return m.Bi6 == 2 && kind == 1; };
  if (line_loads)
    for (int i = 1; i <= m.Nla; ++i) {
      if (left_out(m.Lak(i))) continue;
      float y = 0;
      if (!line_height(0, m.Laa(i), false, y)) continue;
      Gralas(1, m.Laa(i), y, m.Laa(i), y, m.Lab(i), m.Lab(i), 0, spacing, scale, pen);
    }
  if (strip_loads)
    for (int i = 1; i <= m.Nlb; ++i) {
      if (left_out(m.Lbk(i))) continue;
      float y1 = 0, y2 = 0;
      if (!line_height(0, m.Lbx(1, i), false, y1) || !line_height(0, m.Lbx(2, i), false, y2)) continue;
      Gralas(1, m.Lbx(1, i), y1, m.Lbx(2, i), y2, m.Lbq(i), m.Lbq(i), 0, spacing, scale, pen);
    }
}

// 1. The force scale: the largest force a quarter of the window high.
// 2. Per anchor the force as a line from the head H to E = H + scale F with
//    an arrow head at H.
// 3. An anchor with a body: the tendon from H against the force's direction
//    to its end B and, for a body longer than 0.1 m, the grout body at B as
//    two strokes 0.5 long, 0.125 to either side.
// 4. With a drawing pen, the anchors become the erase copies.
void Ppanke(int pen) {
  Kuvicm& m = kuvicm;
  if (m.Opt(8) == 2) return;
  const bool erase = erasing(pen);
  const auto& X = erase ? m.previous_Ank1 : m.Ank1;
  const auto& Y = erase ? m.previous_Ank2 : m.Ank2;
  const auto& F = erase ? m.previous_Ank3 : m.Ank3;
  const auto& L = erase ? m.previous_Ank5 : m.Ank5;
  float F_max = 0;
  for (int i = 1; i <= m.Nank; ++i) F_max = std::max(F_max, std::hypot(F(1, i), F(2, i)));
  const float scale = F_max > 0 ? (gracom.world_ymax - gracom.world_ymin) * 0.25f / F_max : 0.0f;
  for (int i = 1; i <= m.Nank; ++i) {
    const float hx = X(i), hy = Y(i);
    const float fx = F(1, i), fy = F(2, i);
    const float ex = hx + scale * fx, ey = hy + scale * fy;
    if (std::hypot(ex - hx, ey - hy) != 0) {
      Gramov(hx, hy);
      Graplt(ex, ey, pen);
      const float dx = (hx - ex) / 10, dy = (hy - ey) / 10;
      Gramov(hx - dx + dy / 2, hy - dy - dx / 2);
      Graplt(hx, hy, pen);
      Graplt(hx - dx - dy / 2, hy - dy + dx / 2, pen);
    }
    const float f = std::hypot(fx, fy);
    if (m.Ankint(i) == 2 || f == 0) continue;
    const float ux = fx / f, uy = fy / f;
    const float bx = hx - L(i) * ux, by = hy - L(i) * uy;
    Gramov(hx, hy);
    Graplt(bx, by, pen);
    if (L(i) > 0.1f) {
      for (const float side : {1.0f, -1.0f}) {
        const float sx = bx - side * 0.125f * uy, sy = by + side * 0.125f * ux;
        Gramov(sx, sy);
        Graplt(sx + 0.5f * ux, sy + 0.5f * uy, pen);
      }
    }
  }
  if (!erase)
    for (int i = 1; i <= kuvicm_capacity::table_rows; ++i) {
      m.previous_Ank1(i) = m.Ank1(i);
      m.previous_Ank2(i) = m.Ank2(i);
      m.previous_Ank3(1, i) = m.Ank3(1, i);
      m.previous_Ank3(2, i) = m.Ank3(2, i);
      m.previous_Ank5(i) = m.Ank5(i);
    }
}

// 1. Bounding box of the lines and the wall's base and head.
// 2. The boundary lines.
// 3. The highlighted line again in pen 12 with its point numbers.
// 4. Per layer its number at the first of 21 places along the terrain where
//    it is thickest, half-way down and a text height lowered by half.
void Ppschi(int pen, int pen2) {
  const Kuvicm& m = kuvicm;
  if (m.Nlp(0) <= 1) return;
  float xmin = 1e11f, ymin = 1e11f, xmax = 0, ymax = 0;
  widen_by_lines(m, xmin, xmax, ymin, ymax);
  if (m.Iwp1 >= 1 && m.Iwp2 >= 1 && m.Nwp >= 1) {
    xmin = std::min(xmin, m.Xw(m.Iwp2));
    xmax = std::max(xmax, m.Xw(m.Iwp1));
    ymin = std::min({ymin, m.Yw(m.Iwp1), m.Yw(m.Iwp2)});
    ymax = std::max(ymax, m.Yw(1));
  }
  Grapen(outline_plotter_pen);
  const auto polyline = [&](int l, int p) {
    if (m.Nlp(l) < 1) return;
    Gramov(m.Xl(l, 1), m.Yl(l, 1));
    for (int j = 2; j <= m.Nlp(l); ++j) Graplt(m.Xl(l, j), m.Yl(l, j), p);
  };
  for (int l = 0; l <= m.Nsch; ++l) polyline(l, pen);
  const int h = gracom.highlight;
  if (h >= 0 && h <= m.Nsch) {
    polyline(h, highlight_pen);
    for (int j = 1; j <= m.Nlp(h); ++j) number_at(m.Xl(h, j), m.Yl(h, j), j, highlight_pen);
  }
  if (!(xmax - xmin > 0 && ymax - ymin > 0)) return;
  const float first = m.Xl(0, 1), last = m.Xl(0, m.Nlp(0));
  const float step = (last - first) / 20;
  const int places = step > 0 ? static_cast<int>((last - first + step) / step) : 1;
  const float text_height = (gracom.world_ymax - gracom.world_ymin) / 40;
  for (int s = 1; s <= m.Nsch; ++s) {
    if (m.Nlp(s) <= 1) continue;
    float best = -1, best_x = 0, best_bottom = 0;
    for (int k = 0; k < places; ++k) {
      const float x = first + static_cast<float>(k) * step;
      float top = 0, bottom = 0;
      if (!line_height(s - 1, x, true, top) || !line_height(s, x, true, bottom)) continue;
      if (top - bottom > best) {
        best = top - bottom;
        best_x = x;
        best_bottom = bottom;
      }
    }
    if (best > -1) number_at(best_x, best_bottom + best / 2 - text_height / 2, s, pen2);
  }
}

// 1. The given resultant (not with mode 2 nor with computed earth pressure):
//    scale a quarter of the window height per its length; its point on the
//    base segment that holds its x; the arrow onto that point. A resultant
//    of no length draws nothing and goes on with the grid, whatever the
//    mode. Mode 1 ends after the arrow.
// 2. The grid of slip-circle centres (not without slip circles nor with the
//    automatic search): its rectangle and its inner lines at equal spacing.
void Pprera(int pen, int mode) {
  Kuvicm& m = kuvicm;
  const bool erase = erasing(pen);
  if (mode != 2 && m.Opt(10) != 1) {
    const auto& B = erase ? m.previous_Bgr : m.Bgr;
    const float h = B(2), v = B(3);
    const float F = std::hypot(h, v);
    if (F != 0) {
      const float scale = (gracom.world_ymax - gracom.world_ymin) / 4 / F;
      const float x0 = B(1);
      int segment = 0;
      for (int i = m.Iwp1; i >= 1 && i <= m.Iwp2 - 1 && i + 1 <= m.Nwp; ++i)
        if (m.Xw(i) >= x0 && x0 >= m.Xw(i + 1)) {
          segment = i;
          break;
        }
      if (segment == 0) {
        const std::string message = "Interner Fehler 80030 in PPRESU";
        protocol_note(message);
        if (list_mode()) picture_notes().push_back(message);
        m.Ifehl = 1;
        return;
      }
      const int i = segment;
      const float y0 = m.Xw(i) == m.Xw(i + 1) ? m.Yw(i) : Linint(m.Yw(i), m.Yw(i + 1), m.Xw(i), m.Xw(i + 1), x0);
      const float x1 = x0 + scale * h, y1 = y0 + scale * v;
      Gramov(x0, y0);
      Graplt(x1, y1, pen);
      const float Mx = x0 + (x1 - x0) / 5, My = y0 + (y1 - y0) / 5;
      const float dx = (x1 - x0) / 10, dy = (y1 - y0) / 10;
      Gramov(Mx - dy, My + dx);
      Graplt(x0, y0, pen);
      Graplt(Mx + dy, My - dx, pen);
      if (!erase) m.previous_Bgr = m.Bgr;
      if (mode == 1) return;
    }
  }
  if (m.Opt(14) == 2 || m.Opt(7) == 2) return;
  const auto& A = erase ? m.previous_Bva : m.Bva;
  const auto& B = erase ? m.previous_Bvb : m.Bvb;
  const int nx = erase ? m.previous_Bi1 : m.Bi1, ny = erase ? m.previous_Bi2 : m.Bi2;
  const float x1 = A(1), y1 = B(1), x2 = A(3), y2 = B(3);
  Gramov(x1, y1);
  Graplt(x1, y2, pen);
  Graplt(x2, y2, pen);
  Graplt(x2, y1, pen);
  Graplt(x1, y1, pen);
  for (int k = 1; k <= nx; ++k) {
    const float x = x1 + static_cast<float>(k) * (x2 - x1) / static_cast<float>(nx + 1);
    Gramov(x, y1);
    Graplt(x, y2, pen);
  }
  for (int k = 1; k <= ny; ++k) {
    const float y = y1 + static_cast<float>(k) * (y2 - y1) / static_cast<float>(ny + 1);
    Gramov(x1, y);
    Graplt(x2, y, pen);
  }
  if (!erase) {
    m.previous_Bva = m.Bva;
    m.previous_Bvb = m.Bvb;
    m.previous_Bi1 = m.Bi1;
    m.previous_Bi2 = m.Bi2;
  }
}

void Pgeoma() {
  const Kuvicm& m = kuvicm;
  const int p1 = picture_pen(1), p2 = picture_pen(2), p3 = picture_pen(3), p4 = picture_pen(4);
  const int p6 = picture_pen(6), p7 = picture_pen(7);
  Winclr(5, 0);
  Pschim(1, p1, p3, p2);
  Ppmaue(p2, 2);
  Ppsohl(p1, p2);
  if (m.Opt(1) == 1) Ppener(p4);
  if (m.Opt(3) == 1 || m.Opt(4) == 1) Ppober(p6);
  if (m.Opt(8) == 1) Ppanke(p6);
  Pprera(p7, 3);
}

}  // namespace wall

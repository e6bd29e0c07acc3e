#include "section/rolled_drawing.h"

#include <cmath>
#include <vector>

#include "framework/core/text_utils.h"
#include "incl/metcom.h"

namespace section {

using framework::Sgntol;

namespace {

constexpr float pi = 3.1415927f;
constexpr float half_pi = 1.5707964f;
constexpr float arc_step = 4.0f;  // degrees per chord of a profile's arcs

struct Local {
  float u, v;
};

using Polyline = std::vector<Local>;

struct Arc {
  Local centre;
  float radius, start, sweep;
};

// The straight edges: from the centroid, every polyline reached by a move
// where it does not start at the current point, drawn as relative lines in
// world units under the drawing angle -a.
void draw_edges(const std::vector<Polyline>& edges, PlotPoint P, float a) {
  framework::Mmove(P.x, P.y);
  framework::Msetwi(-a);
  Local at{0, 0};
  for (const Polyline& line : edges) {
    if (line.empty()) continue;
    if (line[0].u != at.u || line[0].v != at.v) framework::Mwimove(line[0].u - at.u, line[0].v - at.v);
    for (std::size_t k = 1; k < line.size(); ++k)
      framework::Mwiplot(line[k].u - line[k - 1].u, line[k].v - line[k - 1].v);
    at = line.back();
  }
  framework::Msetwi(0);
}

// The arcs in plot units: the local centre turned by -a about P at the world
// x scale, the start turned with it.
void draw_arcs(const std::vector<Arc>& arcs, PlotPoint P, float a) {
  const float SX = metcom.scale_x;
  const float c = std::cos(-a), s = std::sin(-a);
  for (const Arc& arc : arcs) {
    const float x = P.x + SX * (arc.centre.u * c - arc.centre.v * s);
    const float y = P.y + SX * (arc.centre.u * s + arc.centre.v * c);
    framework::Mcirc(arc_step, x, y, SX * arc.radius, SX * arc.radius, arc.start - a, arc.sweep, 0.0f);
  }
}

// Root point of the sloped faces of a T section (as in its outline): dt
// below the flange thickness, dx beyond the half web. Parallel faces give 0;
// a sloped web under a flange without slope meets the flange face at t,
// sin(aw) (h/2 - t) beyond the half web (the limit of the sloped-flange
// formula, which divides by sin af = 0 there).
void tee_root(float b, float h, float s, float t, float D10, float D11, float& dt, float& dx) {
  dt = dx = 0.0f;
  if (Sgntol(D11) != 1) return;
  const float aw = std::atan(D11);
  if (Sgntol(D10) == 0) {
    dx = std::sin(aw) * (h / 2 - t);
    return;
  }
  const float af = std::atan(D10);
  const float g = b / 4 - s / 2;
  dt = (std::sin(aw) * (h / 2 - t) - g) / (std::sin(aw) - 1.0f / std::sin(af));
  dx = g - dt / std::sin(af);
}

}  // namespace

// Kind 1: tf the flange thickness at the tip; H, E the heights of the root
// arcs' ends on the web and on the flange, B and T those of the toe arcs'
// ends on the flange and on the tip (sloped flanges; with parallel flanges
// the tip is a sharp corner, B = T = tf).
void Pr_1_typ(float D3, float D4, float D5, float D6, float D7, float D8, float D10, PlotPoint P, float a) {
  const float b = D3, h = D4, s = D5, t = D6, r1 = D7, r2 = D8;
  const float alpha = std::atan(D10), beta = half_pi - alpha;
  const float tf = t - b / 4 * D10;
  const float o = (b - s) / 2;
  const float g = o - (1 - std::sin(alpha)) * r1;
  const float S = Sgntol(D10) == 1 ? 1.0f : 0.0f;
  const float T = tf - S * std::tan(beta / 2) * r2;
  const float rr = S * (1 - std::sin(alpha)) * r2;
  const float B = S * std::cos(alpha) * r2 + T;
  const float E = std::tan(alpha) * g + tf;
  const float H = std::cos(alpha) * r1 + E;
  const float m = s / 2 + (1 - std::sin(alpha)) * r1;
  draw_edges({{{-s / 2, -h / 2 + H}, {-s / 2, h / 2 - H}},
              {{-m, h / 2 - E}, {-b / 2 + rr, h / 2 - B}},
              {{-b / 2, h / 2 - T}, {-b / 2, h / 2}, {b / 2, h / 2}, {b / 2, h / 2 - T}},
              {{b / 2 - rr, h / 2 - B}, {m, h / 2 - E}},
              {{s / 2, h / 2 - H}, {s / 2, -h / 2 + H}},
              {{m, -h / 2 + E}, {b / 2 - rr, -h / 2 + B}},
              {{b / 2, -h / 2 + T}, {b / 2, -h / 2}, {-b / 2, -h / 2}, {-b / 2, -h / 2 + T}},
              {{-b / 2 + rr, -h / 2 + B}, {-m, -h / 2 + E}}},
             P, a);
  std::vector<Arc> arcs{{{s / 2 + r1, h / 2 - H}, r1, pi - beta, beta},
                        {{-(s / 2 + r1), h / 2 - H}, r1, 0.0f, beta},
                        {{-(s / 2 + r1), -(h / 2 - H)}, r1, 2 * pi - beta, beta},
                        {{s / 2 + r1, -(h / 2 - H)}, r1, pi, beta}};
  if (S == 1.0f) {
    arcs.push_back({{b / 2 - r2, h / 2 - T}, r2, 2 * pi - beta, beta});
    arcs.push_back({{-(b / 2 - r2), h / 2 - T}, r2, pi, beta});
    arcs.push_back({{-(b / 2 - r2), -(h / 2 - T)}, r2, pi - beta, beta});
    arcs.push_back({{b / 2 - r2, -(h / 2 - T)}, r2, 0.0f, beta});
  }
  draw_arcs(arcs, P, a);
}

// Kind 2: the back of the web at -e, the tips at b - e; the toe arcs are
// drawn also with parallel flanges (then beta = pi/2 and T = tf - r2).
void Pr_2_typ(float D1, float D3, float D4, float D5, float D6, float D7, float D8, float D9, float D10, PlotPoint P,
              float a) {
  const float e = D1, b = D3, h = D4, s = D5, t = D6, r1 = D7, r2 = D8;
  const float alpha = std::atan(D10), beta = half_pi - alpha;
  const float tf = t - D10 * D9;
  const float o = b - s;
  const float g = o - (1 - std::sin(alpha)) * r1;
  const float T = tf - std::tan(beta / 2) * r2;
  const float rr = (1 - std::sin(alpha)) * r2;
  const float B = std::cos(alpha) * r2 + T;
  const float E = std::tan(alpha) * g + tf;
  const float H = std::cos(alpha) * r1 + E;
  draw_edges({{{b - e, h / 2}, {-e, h / 2}, {-e, -h / 2}, {b - e, -h / 2}, {b - e, -h / 2 + T}},
              {{b - e - rr, -h / 2 + B}, {b - e - g, -h / 2 + E}},
              {{s - e, -h / 2 + H}, {s - e, h / 2 - H}},
              {{b - e - g, h / 2 - E}, {b - e - rr, h / 2 - B}},
              {{b - e, h / 2 - T}, {b - e, h / 2}}},
             P, a);
  draw_arcs({{{b - e - r2, h / 2 - T}, r2, 2 * pi - beta, beta},
             {{b - e - r2, -(h / 2 - T)}, r2, 0.0f, beta},
             {{s - e + r1, h / 2 - H}, r1, pi - beta, beta},
             {{s - e + r1, -(h / 2 - H)}, r1, pi, beta}},
            P, a);
}

// Kind 3: the vertical leg on the left, the horizontal leg at the bottom,
// both t thick.
void Pr_3_typ(float D1, float D2, float D3, float D4, float D5, float D7, float D8, PlotPoint P, float a) {
  const float e1 = D1, e2 = D2, b = D3, h = D4, t = D5, r1 = D7, r2 = D8;
  draw_edges({{{-e1, -e2}, {-e1, h - e2}, {t - r2 - e1, h - e2}},
              {{t - e1, h - e2 - r2}, {t - e1, t + r1 - e2}},
              {{t + r1 - e1, t - e2}, {b - r2 - e1, t - e2}},
              {{b - e1, t - r2 - e2}, {b - e1, -e2}, {-e1, -e2}}},
             P, a);
  draw_arcs({{{t - r2 - e1, h - e2 - r2}, r2, 0.0f, half_pi},
             {{t + r1 - e1, t + r1 - e2}, r1, pi, half_pi},
             {{b - r2 - e1, t - r2 - e2}, r2, 0.0f, half_pi}},
            P, a);
}

// Kind 4: two full circles about P, not turned.
void Pr_4_typ(float D3, float D5, PlotPoint P) {
  const float SX = metcom.scale_x;
  framework::Mcirc(arc_step, P.x, P.y, SX * D3 / 2, SX * D3 / 2, 0.0f, 6.2831855f, 0.0f);
  framework::Mcirc(arc_step, P.x, P.y, SX * (D3 / 2 - D5), SX * (D3 / 2 - D5), 0.0f, 6.2831855f, 0.0f);
}

// Kind 5: the outer edges and corner arcs of radius ro about the corners'
// centres (b/2 - ro, h/2 - ro); the inner edges the walls' thickness inside
// them, each inner arc of radius ri about its own centre
// (b/2 - tw - ri, h/2 - tf - ri). Hot-finished sections have corner radii
// that are not concentric (1.5 t outside, 1.0 t inside), so that a wall
// drawn as ro - ri about one centre would show half its thickness.
void Pr_5_typ(float D3, float D4, float D5, float D6, float D7, float D8, PlotPoint P, float a) {
  const float b = D3, h = D4, tw = D5, tf = D6, ri = D7, ro = D8;
  const float bi = b / 2 - tw, hi = h / 2 - tf;  // half the inner width and height
  draw_edges({{{ro - b / 2, h / 2}, {b / 2 - ro, h / 2}},
              {{b / 2, h / 2 - ro}, {b / 2, ro - h / 2}},
              {{b / 2 - ro, -h / 2}, {ro - b / 2, -h / 2}},
              {{-b / 2, ro - h / 2}, {-b / 2, h / 2 - ro}},
              {{ri - bi, hi}, {bi - ri, hi}},
              {{bi, hi - ri}, {bi, ri - hi}},
              {{bi - ri, -hi}, {ri - bi, -hi}},
              {{-bi, ri - hi}, {-bi, hi - ri}}},
             P, a);
  std::vector<Arc> arcs;
  const float su[4] = {1, -1, -1, 1}, sv[4] = {1, 1, -1, -1};
  for (int n = 0; n < 4; ++n) {
    arcs.push_back({{su[n] * (b / 2 - ro), sv[n] * (h / 2 - ro)}, ro, n * half_pi, half_pi});
    arcs.push_back({{su[n] * (bi - ri), sv[n] * (hi - ri)}, ri, n * half_pi, half_pi});
  }
  draw_arcs(arcs, P, a);
}

// Kind 6: the flange at the top with its outer face at e; the sloped flange
// and web faces meet at the root point (tee_root), rounded with r1; the
// flange tips (sloped flange) and the web toe rounded with r2 and r3.
void Pr_6_typ(float D2, float D3, float D4, float D5, float D6, float D7, float D8, float D9, float D10, float D11,
              PlotPoint P, float a) {
  const float e = D2, b = D3, h = D4, s = D5, t = D6, r1 = D7, r2 = D8, r3 = D9;
  const float af = std::atan(D10), aw = std::atan(D11);
  const float gf = (half_pi - af) / 2, gw = (half_pi - aw) / 2, gr = (half_pi - af - aw) / 2;
  const float tf = t - b / 4 * D10;
  const bool sloped_flange = Sgntol(D10) == 1;
  const float S = sloped_flange ? 1.0f : 0.0f;
  const float T = tf - S * std::tan(gf) * r2;
  const float rr = S * (1 - std::sin(af)) * r2;
  const float Bf = S * std::cos(af) * r2 + T;
  float dt, dx;
  tee_root(b, h, s, t, D10, D11, dt, dx);
  const float u = b / 2 - s / 2 - dx - std::cos(af) * std::tan(gr) * r1;
  const float v = u * D10 + tf;
  const float w = b / 2 - (s / 2 + dx - std::sin(aw) * std::tan(gr) * r1);
  const float z = sloped_flange && Sgntol(D11) == 0 ? std::cos(af) * r1 + v : std::cos(aw) * std::tan(gr) * r1 + t + dt;
  const float k = s / 2 - h / 2 * D11 - std::tan(gw) * r3;
  const float q1 = (1 - std::sin(aw)) * r3;
  const float q2 = std::cos(aw) * r3 + k;
  draw_edges({{{-b / 2, e}, {b / 2, e}, {b / 2, e - T}},
              {{b / 2 - rr, e - Bf}, {b / 2 - u, e - v}},
              {{b / 2 - w, e - z}, {q2, e - h + q1}},
              {{k, e - h}, {-k, e - h}},
              {{-q2, e - h + q1}, {w - b / 2, e - z}},
              {{u - b / 2, e - v}, {rr - b / 2, e - Bf}},
              {{-b / 2, e - T}, {-b / 2, e}}},
             P, a);
  std::vector<Arc> arcs{{{-k, e - h + r3}, r3, pi + aw, half_pi - aw}, {{k, e - h + r3}, r3, 4.712389f, half_pi - aw}};
  if (sloped_flange) {
    arcs.push_back({{-(b / 2 - r2), e - T}, r2, pi, half_pi - af});
    arcs.push_back({{b / 2 - r2, e - T}, r2, 4.712389f + af, half_pi - af});
  }
  const float cu = b / 2 - u + std::sin(af) * r1, cv = e - v - std::cos(af) * r1;
  arcs.push_back({{-cu, cv}, r1, aw, half_pi - af - aw});
  arcs.push_back({{cu, cv}, r1, half_pi + af, half_pi - af - aw});
  draw_arcs(arcs, P, a);
}

// Kind 7: the upper flange to the left, the lower one to the right.
void Pr_7_typ(float D3, float D4, float D5, float D6, float D7, float D8, PlotPoint P, float a) {
  const float b = D3, h = D4, s = D5, t = D6, r1 = D7, r2 = D8;
  draw_edges({{{-s / 2, -h / 2}, {-s / 2, h / 2 - t - r1}},
              {{-s / 2 - r1, h / 2 - t}, {s / 2 - b + r2, h / 2 - t}},
              {{s / 2 - b, h / 2 - t + r2}, {s / 2 - b, h / 2}, {s / 2, h / 2}, {s / 2, -h / 2 + t + r1}},
              {{s / 2 + r1, -h / 2 + t}, {b - s / 2 - r2, -h / 2 + t}},
              {{b - s / 2, -h / 2 + t - r2}, {b - s / 2, -h / 2}, {-s / 2, -h / 2}}},
             P, a);
  draw_arcs({{{-(s / 2 + r1), h / 2 - t - r1}, r1, 0.0f, half_pi},
             {{s / 2 + r1, -(h / 2 - t - r1)}, r1, pi, half_pi},
             {{-(b - s / 2 - r2), h / 2 - t + r2}, r2, pi, half_pi},
             {{b - s / 2 - r2, -(h / 2 - t + r2)}, r2, 0.0f, half_pi}},
            P, a);
}

// Lochbox: the centre and size of the hole's rectangle by kind and side
// number (th the thickness of a sloped flange at the hole, tw that of a
// sloped web); the corner is the centre less half the size.
int Lochbox(int kind, float D1, float D3, float D4, float D5, float D6, float D9, float D10, float D11, float D12,
            int side, float position, float diameter, HoleBox& box) {
  const float p = position, d = diameter;
  float cu = 0, cv = 0, w = 0, hgt = 0;
  const auto set = [&](float u, float v, float width, float height) {
    cu = u;
    cv = v;
    w = width;
    hgt = height;
    return true;
  };
  bool listed = false;
  switch (kind) {
    case 1: {
      const float th = (D3 / 4 - std::fabs(p)) * D10 + D6;
      if (side == 1) listed = set(D3 / 2 + p, D4 - th / 2, d, th);
      if (side == 2) listed = set(D3 / 2, D4 / 2 - p, D5, d);
      if (side == 3) listed = set(D3 / 2 + p, th / 2, d, th);
      break;
    }
    case 2: {
      const float th = (D9 - std::fabs(p)) * D10 + D6;
      if (side == 1) listed = set(p, D4 - th / 2, d, th);
      if (side == 2) listed = set(D5 / 2, D4 / 2 - p, D5, d);
      if (side == 3) listed = set(p, th / 2, d, th);
      break;
    }
    case 3:
      if (side == 1) listed = set(p, D6 / 2, d, D6);
      if (side == 2) listed = set(D5 / 2, D4 - p, D5, d);
      break;
    case 5:
      if (side == 1) listed = set(D3 / 2 + p, D4 - D6 / 2, d, D6);
      if (side == 2) listed = set(D5 / 2, D4 / 2 - p, D5, d);
      if (side == 3) listed = set(D3 / 2 + p, D6 / 2, d, D6);
      if (side == 4) listed = set(D3 - D5 / 2, D4 / 2 - p, D5, d);
      break;
    case 6: {
      const float th = (D3 / 4 - std::fabs(p)) * D10 + D6;
      const float tw = (D4 / 2 - std::fabs(p)) * D11 + D5;
      if (side == 1) listed = set(D3 / 2 + p, D4 - th / 2, d, th);
      if (side == 2) listed = set(D3 / 2, D4 - p, tw, d);
      break;
    }
    case 7:
      if (side == 1) listed = set(p, D4 - D6 / 2, d, D6);
      if (side == 2) listed = set(D1, D4 / 2 - p, D5, d);
      if (side == 3) listed = set(D12 - D3 + p, D6 / 2, d, D6);
      break;
    default: break;
  }
  if (!listed) return hole_box_unknown;
  box = {cu - w / 2, cv - hgt / 2, w, hgt};
  return hole_box_ok;
}

// Lochrohr: the sector of the wall between the angles p -+ a about the
// tube's centre, a = d / (D3 - D5) the angle that half the diameter subtends
// at the mean radius, so that the sector is as wide as the hole: its two
// radial edges across the wall and its inner and outer arcs. Angles from the
// y axis towards z, which points down: v = vc - r sin.
void Lochrohr(float D3, float D5, float position, float diameter, float yc, float vc) {
  if (!(D3 > D5)) return;  // no wall to pierce
  const float a = diameter / (D3 - D5);
  const float p = position * pi / 180.0f;
  const float ri = D3 / 2 - D5, ro = D3 / 2;
  for (float th : {p + a, p - a})
    framework::Mwline(1, 1, yc + ri * std::cos(th), vc - ri * std::sin(th), yc + ro * std::cos(th),
                      vc - ro * std::sin(th));
  for (float r : {ri, ro}) framework::Mwcirc(1, 1, 5.625f, yc, vc, r, r, -p - a, 2 * a, 0.0f);
}

}  // namespace section

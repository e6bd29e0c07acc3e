#include "wall/calc/sliding_wedges.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "platform/system/text.h"
#include "wall/calc/earth_pressure_driver.h"
#include "wall/calc/polylines.h"
#include "wall/calc/support_routines.h"
#include "wall/calc/wall_points.h"
#include "wall/calc/wedge_pass.h"
#include "wall/model/geometry.h"
#include "wall/model/name_check.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

constexpr double none = 1.0E10;
constexpr double exists_below = 1.0E8;
constexpr int sliding_line_points = 21;

int line_pen() { return gracom.picture_pens[2]; }

// The load row of a code 100 t + k: table A (t = 2) or B (t = 3).
Kuvikr::LoadRow* load_row(int code) {
  const int t = code / 100, k = code % 100;
  if (k < 1 || k > kuvikr_capacity::load_rows) return nullptr;
  if (t == 2) return &kuvikr.row_a(k);
  if (t == 3) return &kuvikr.row_b(k);
  return nullptr;
}

bool row_marked(int code) {
  const int t = code / 100, k = code % 100;
  return t == 2 ? kuvicm.Lak(k) == 1 : kuvicm.Lbk(k) == 1;
}

// The cuts of the straight line from `start` at angle theta.
struct Cuts {
  bool wall = false, groundwater = false, envelope = false;
  WedgePoint W, G, E;  // wall, groundwater and envelope cut
  WedgePoint far;      // the far end of the envelope segment hit
};

// 3. The cuts: the working polygon above the segment (points i-1 up to 1),
//    boundary line k (from its first segment, searching on while the cut
//    lies left of the start), the groundwater line (from its last segment)
//    and the envelope (from its last segment, unless redirected), then
//    Sa6200 after a redirection.
Cuts make_cuts(const WedgePoint& start, double theta, int k, int i, bool redirected) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  Cuts cuts;
  const float x0 = static_cast<float>(start.x), y0 = static_cast<float>(start.y);
  const float slope = static_cast<float>(std::tan(theta));
  if (i - 1 > 1) {
    int i1 = i - 1, i2 = 1;
    float xs = 0.0f, ys = 0.0f;
    if (Sa7100(x0, y0, slope, i1, i2, m.Xw, m.Yw, xs, ys) == 1 && xs > x0) {
      cuts.wall = true;
      cuts.W = {xs, ys};
    }
  }
  c.Xfb(k) = c.Yfb(k) = static_cast<float>(none);
  for (int j = 1; j < m.Nlp(k);) {
    int j1 = j, j2 = m.Nlp(k);
    float xs = 0.0f, ys = 0.0f;
    if (Sa7100(x0, y0, slope, j1, j2, LineX{m, k}, LineY{m, k}, xs, ys) != 1) break;
    if (xs < x0) {
      j = j1 + 1;
      continue;
    }
    c.Xfb(k) = xs;
    c.Yfb(k) = ys;
    break;
  }
  if (m.Opt(1) != 2 && m.Ngw >= 2) {
    int g1 = m.Ngw, g2 = 1;
    float xs = 0.0f, ys = 0.0f;
    if (Sa7100(x0, y0, slope, g1, g2, GroundwaterX{m}, GroundwaterY{m}, xs, ys) == 1) {
      cuts.groundwater = true;
      cuts.G = {xs, ys};
    }
  }
  if (!redirected && m.envelope_count >= 2) {
    // The first envelope segment hit beyond the start, searched from the
    // envelope's far end.
    for (int e = m.envelope_count; e > 1;) {
      int e1 = e, e2 = 1;
      float xs = 0.0f, ys = 0.0f;
      if (Sa7100(x0, y0, slope, e1, e2, EnvelopeX{m}, EnvelopeY{m}, xs, ys) != 1) break;
      if (xs > x0) {
        if (cuts.wall && std::fabs(xs - cuts.W.x) < 0.001) xs = static_cast<float>(cuts.W.x);
        cuts.envelope = true;
        cuts.E = {xs, ys};
        cuts.far = {m.envelope_x(e1), m.envelope_y(e1)};
        break;
      }
      e = e1 - 1;
    }
  }
  if (redirected) Sa6200(k);
  return cuts;
}

// The increment terms of one step's wedge.
struct Terms {
  double weight = 0.0, surcharge = 0.0, cohesion = 0.0, overburden = 0.0, minimum = 0.0;
};

// What one step's walk through the layers leaves.
struct Walk {
  bool failed = false;
  bool leave_segment = false;
  bool reached_terrain = false;  // the end flag f: the line ended on the terrain
  std::vector<WedgePoint> line;
  Terms terms;
};

// The layer factors of the step's own layer (Part of the increment terms).
struct OwnLayer {
  double phi = 0.0, beta = 0.0, theta = 0.0;
  double Fw = 0.0, Fc = 0.0, Fg = 0.0;
};

// Each step: the broken sliding line from the step point up through the
// layers (2. angles, 3. cuts, 4. choice of the end, 6. slope check, 7. the
// farthest terrain point) and, outside the preparatory pass, the increment
// terms (5.) as the derivatives in depth of Coulomb's wedge forces:
//   weight:     gamma |dy| s Fw T, Fw = sin(theta - phi) / cos(theta - phi - delta - alpha),
//               T the transfer of the width through the layers above;
//   surcharge:  f |dy| Fw q S, S = cos beta0 T / sin(theta0 - beta0);
//   cohesion:   c |dy| Fc Fg, Fc = cos phi / cos(theta - phi - delta - alpha),
//               Fg = cos(alpha - beta) / cos alpha / sin(theta - beta)
// (for uniform soil the sum over the step centres is exact, the increment
// being linear in depth). The cohesion term is taken on the sliding plane
// of the cohesionless case, also where delta is not 0, as DIN 4085 does.
Walk walk_layers(WedgePass& p, int& angle_warnings, std::vector<double>& theta_k) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const double pi = c.Pi;
  const bool preparatory = c.Kpass == 1;
  Walk w;
  w.line.push_back({p.x, p.y});
  for (int k = 0; k <= m.Nsch; ++k) c.Xfb(k) = c.Yfb(k) = static_cast<float>(none);
  bool redirected = false, repeated = false;
  double T = 1.0;
  OwnLayer own;
  WedgePoint start{p.x, p.y};
  const double ady = std::fabs(p.dy);
  for (int k = p.layer; k >= 0;) {
    // 2. The layer's angles and its critical sliding angle.
    const double phi_k = m.Kennw(k + 1, 4);
    double beta_k = c.Betl(k);
    if (beta_k > phi_k) beta_k = phi_k - phi_k / 20.0;
    if (beta_k < -phi_k) beta_k = -phi_k;
    if (std::fabs(p.alpha) >= phi_k || beta_k >= phi_k) {
      if (angle_warnings == 0) {
        step_warning(earth_texts::angle_warning_first, earth_texts::angle_warning_last);
        ++angle_warnings;
      }
      if (std::fabs(p.alpha) >= phi_k) p.alpha = std::copysign(phi_k - 0.001, p.alpha);
    }
    if (std::fabs(beta_k) >= phi_k) beta_k = std::copysign(phi_k - 0.001, beta_k);
    double theta = coulomb_sliding_angle(phi_k, p.alpha, beta_k, p.delta) * m.Bv4;
    if (theta - p.alpha > pi / 2.0) {
      step_failure(earth_texts::sliding_angle_first, earth_texts::sliding_angle_last);
      w.failed = true;
      return w;
    }
    if (theta < -p.alpha && k == p.layer) {
      w.leave_segment = true;
      return w;
    }
    // 3., 4. The cuts and the end of the line in this layer.
    Cuts cuts = make_cuts(start, theta, k, p.segment, redirected);
    bool boundary = c.Xfb(k) < exists_below && c.Yfb(k) < exists_below;
    WedgePoint B{c.Xfb(k), c.Yfb(k)};
    int choice = 0;  // 1 boundary, 2 wall, 3 envelope
    for (;;) {
      if (boundary && (!cuts.wall || B.x <= cuts.W.x) && (!cuts.envelope || B.x <= cuts.E.x)) choice = 1;
      else if (cuts.wall && (!cuts.envelope || cuts.W.x <= cuts.E.x)) choice = 2;
      else if (cuts.envelope) choice = 3;
      else choice = 0;
      if (choice != 3) break;
      theta = std::atan2(cuts.far.y - start.y, cuts.far.x - start.x);
      redirected = true;
      cuts = make_cuts(start, theta, k, p.segment, true);
      boundary = c.Xfb(k) < exists_below && c.Yfb(k) < exists_below;
      B = {c.Xfb(k), c.Yfb(k)};
    }
    theta_k[static_cast<std::size_t>(k)] = theta;
    if (choice == 0) {
      if (k == 0) {
        step_failure(earth_texts::no_line_end_first, earth_texts::no_line_end_last);
        w.failed = true;
        return w;
      }
      --k;  // on with the layer above, without a new point
      continue;
    }
    const WedgePoint end = choice == 1 ? B : cuts.W;
    if (static_cast<int>(w.line.size()) >= sliding_line_points) {
      capacity_failure(earth_texts::full_sliding_line);
      w.failed = true;
      return w;
    }
    w.line.push_back(end);
    // 6. Slope check: the inclination at the end point against the value
    //    kept for the line; one repeat of the layer per step.
    const float kept = c.Betl(k);
    if (choice == 1) Sa4510(k, static_cast<float>(end.x), m, c);
    else Sa4516(p.segment, k, static_cast<float>(end.x), m, c);
    if (std::fabs(c.Betl(k) - kept) > 0.001f && !repeated) {
      repeated = true;
      w.line.pop_back();
      continue;  // layer k once more, with the new inclination
    }
    // 7. The farthest terrain point of the sliding lines.
    if (choice == 1 && c.Kmode <= 1 && end.x > c.farthest_x) {
      c.farthest_x = static_cast<float>(end.x);
      c.farthest_y = static_cast<float>(end.y);
    }
    // 5. The increment terms of this layer.
    if (!preparatory) {
      if (k == p.layer) {
        own.phi = phi_k;
        own.beta = beta_k;
        own.theta = theta;
        const double d = std::cos(theta - phi_k - p.delta - p.alpha);
        own.Fw = std::sin(theta - phi_k) / d;
        own.Fc = std::cos(phi_k) / d;
        own.Fg = std::cos(p.alpha - beta_k) / std::cos(p.alpha) / std::sin(theta - beta_k);
        T = std::cos(theta - p.alpha) / std::cos(p.alpha);
      } else {
        const double b = c.Betl(k + 1);
        const double below = theta_k[static_cast<std::size_t>(k + 1)];
        T *= std::sin(b - theta) / std::sin(b - below);
      }
      const double s = std::hypot(end.x - start.x, end.y - start.y);
      const double rise = end.y - start.y;
      const double g1 = m.Kennw(k + 1, 1), g2 = m.Kennw(k + 1, 2);
      double weighted_length = g1 * s, column = g1 * rise;
      if (cuts.groundwater && start.x <= cuts.G.x && cuts.G.x <= end.x) {
        const double s_below = std::hypot(cuts.G.x - start.x, cuts.G.y - start.y);
        const double rise_below = cuts.G.y - start.y;
        weighted_length = g2 * s_below + g1 * (s - s_below);
        column = g2 * rise_below + g1 * (rise - rise_below);
      } else if (cuts.groundwater && cuts.G.x > end.x) {
        weighted_length = g2 * s;
        column = g2 * rise;
      }
      w.terms.weight += weighted_length * ady * own.Fw * T;
      w.terms.overburden += column;
      if (k == 0 && choice == 1) {
        w.reached_terrain = true;
        const double q = std::max(0.0, static_cast<double>(p.surcharge));
        const double S = std::cos(beta_k) * T / std::sin(theta - beta_k);
        w.terms.surcharge = ady * own.Fw * q * S;
        w.terms.overburden += q;
      }
    } else if (k == 0 && choice == 1) {
      w.reached_terrain = true;
    }
    if (choice == 2) break;  // the line ends on the wall
    start = end;
    --k;
  }
  if (!preparatory && w.line.size() >= 1) {
    const double cohesion = m.Kennw(p.layer + 1, 3);
    w.terms.cohesion = cohesion * ady * own.Fc * own.Fg;
    w.terms.minimum = cohesion != 0.0 ? 0.2 * w.terms.overburden * p.dl : 0.0;
  }
  return w;
}

void draw_line(const std::vector<WedgePoint>& line) {
  if (line.empty()) return;
  Gramov(static_cast<float>(line.front().x), static_cast<float>(line.front().y));
  for (std::size_t k = 1; k < line.size(); ++k)
    Graplt(static_cast<float>(line[k].x), static_cast<float>(line[k].y), line_pen());
}

// The envelope: the step's sliding line followed by the points of the old
// envelope that lie farther out. False when it would hold more than 50
// points (failure shown).
bool update_envelope(const std::vector<WedgePoint>& line) {
  Kuvicm& m = kuvicm;
  std::vector<WedgePoint> old;
  for (int k = 1; k <= m.envelope_count; ++k) old.push_back({m.envelope_x(k), m.envelope_y(k)});
  std::vector<WedgePoint> fresh = line;
  for (const WedgePoint& q : old)
    if (q.x > fresh.back().x) fresh.push_back(q);
  if (static_cast<int>(fresh.size()) > kuvicm_capacity::outline_points) {
    capacity_failure(earth_texts::full_envelope);
    return false;
  }
  m.envelope_count = static_cast<int>(fresh.size());
  for (int k = 1; k <= m.envelope_count; ++k) {
    m.envelope_x(k) = static_cast<float>(fresh[static_cast<std::size_t>(k - 1)].x);
    m.envelope_y(k) = static_cast<float>(fresh[static_cast<std::size_t>(k - 1)].y);
  }
  return true;
}

// Load edges of the preparatory pass after a step whose sliding line
// reached the terrain at xt: the first load row whose x lies between the
// previous step's terrain x and xt gets its edge at the step point (Lwp
// -(100 t + row)) and its band pressure, load over the height between its
// reach level and the step. Returns 1 when a point was inserted, 0 when
// none, -1 after a failure.
int place_load_edge(WedgePass& p, double& bd, double xt) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const auto passes = [&](double x) { return (bd <= x && x < xt) || (xt <= x && x <= bd); };
  for (int t = 2; t <= 3; ++t) {
    const int n = t == 2 ? m.Nla : m.Nlb;
    for (int row = 1; row <= n; ++row) {
      Kuvikr::LoadRow& r = t == 2 ? c.row_a(row) : c.row_b(row);
      if (r.value == 0.0f) continue;  // not projected: on the wall, not taking part or no load
      const double x = t == 2 ? m.Laa(row) : m.Lbx(2, row);
      if (!passes(x)) continue;
      const int i = p.segment;
      if (!insert_wall_point(i, static_cast<float>(p.x), static_cast<float>(p.y), -(100 * t + row), c.Delw(i - 1), 0)) {
        capacity_failure(earth_texts::full_wall_polygon);
        return -1;
      }
      const double load = t == 2 ? m.Lab(row) : m.Lbq(row) * r.width;
      const double height = r.reach - p.y;
      keep_with_copy(r.band, r.band_copy, height > 0.0 ? static_cast<float>(load / height) : 0.0f);
      c.redistribution_permit = 0;
      bd = xt;
      return 1;
    }
  }
  bd = xt;
  return 0;
}

// End of the preparatory pass: a strip load whose far end lies beyond the
// last sliding line gets the band of the part the pass reached, spread
// over the height from its reach level to the heel.
void strip_bands_of_last_step(double xt) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  if (xt >= exists_below) return;
  for (int row = 1; row <= m.Nlb; ++row) {
    Kuvikr::LoadRow& r = c.row_b(row);
    if (r.value == 0.0f) continue;
    double a = m.Lbx(1, row);
    if (m.Xw(1) > a && m.Lbx(2, row) > m.Xw(1)) a = m.Xw(1) + 0.001;
    if (xt > a && m.Lbx(2, row) >= xt) {
      const double height = r.reach - m.Yw(m.Iwp1);
      keep_with_copy(r.band, r.band_copy, height > 0.0 ? static_cast<float>((xt - a) * m.Lbq(row) / height) : 0.0f);
    }
  }
}

// The load factor of the pass: the height of the input back face over the
// reach of the sliding lines behind the wall's top (1 when they reached
// no farther).
void load_factor() {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  c.load_factor = c.farthest_x > m.Xw(1) ? (m.Yw0(1) - m.Yw0(m.Iwp10)) / (c.farthest_x - m.Xw(1)) : 1.0f;
}

// The inclination of the segment ending at point i from the vertical.
double segment_inclination(int i) {
  const Kuvicm& m = kuvicm;
  const double dx = static_cast<double>(m.Xw(i)) - m.Xw(i - 1);
  if (dx == 0.0) return 0.0;
  const double a = std::atan((static_cast<double>(m.Yw(i)) - m.Yw(i - 1)) / dx);
  return a <= 0.0 ? a + kuvikr.Pi / 2.0 : a - kuvikr.Pi / 2.0;
}

// The band of a row whose edge lies at the lower point of the segment ends
// there.
void end_of_segment(WedgePass& p, int i) {
  const int code = kuvikr.Lwp(i);
  if (code > -2) return;
  Kuvikr::LoadRow* r = load_row(-code);
  if (r == nullptr) return;
  p.surcharge -= r->band;
  r->band = 0.0f;
}

// The active increment of the step from its wedge: E = weight + surcharge
// - cohesion (a negative E becomes 1e-5, 0 stays 0), in the direction
// alpha + delta; with Bi3 = 1 the horizontal component raised to the
// minimum earth pressure of cohesive soil, 0.2 gamma z (DIN 4085).
void active_increment(WedgePass& p, const Terms& t) {
  double E = t.weight + t.surcharge - t.cohesion;
  if (E < 0.0) E = 1e-5;
  double d = p.alpha + p.delta;
  if (kuvicm.Bi3 == 1) {
    double Eh = E * std::cos(d);
    if (Eh < t.minimum) {
      Eh = t.minimum;
      const double Ev = std::tan(d) * Eh;
      E = std::hypot(Eh, Ev);
      if (E > 0.0) d = std::atan2(Ev, Eh);
    }
  }
  p.E = E;
  p.E_direction = d;
}

}  // namespace

std::string export_file_name(std::string_view Exportname) {
  std::string name(platform::trim_right_blanks(Exportname));
  const std::size_t first = name.find_first_not_of(' ');
  name = first == std::string::npos ? std::string() : name.substr(first);
  if (name.empty()) return {};
  if (CHRCON(name, static_cast<int>(name.size())) != 0) return {};
  for (const char ch : name)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) == 0xFF) return {};
  return name + ".bem";
}

// Set-up: the pass's counters and results cleared (the farthest points
// start at the wall's top in Kmode 0 and 1), the inclinations and angles of
// the layers, the surcharges and the envelope; the terrain x of the
// previous step at the wall's top; the redistribution state; the sums of
// the design increments (each pass sums its own); the closed input
// polygon; the line loads on the wall into the resultant sums.
// Segment loop i = 2..Iwp1 (segment from point i-1 to point i):
// 1. load codes at the upper point start their band and at-rest load;
// 2. the segment's layer and inclination (more than 1 rad off the
//    vertical: no pressure);
// 3. friction angles; 4. the terrain inclination at the first segment;
// 5. the segment's Coulomb angle; 6. a segment beyond the vertical is
//    skipped with active pressure only; 7. the steps.
void Sa4300(int& terrain_warnings, int& angle_warnings) {
  Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  const double pi = c.Pi;
  const bool preparatory = c.Kpass == 1;
  WedgePass p;
  c.largest_increment = 0.0f;
  if (c.Kmode <= 1) {
    c.farthest_x = c.rest_farthest_x = m.Xw(1);
    c.farthest_y = c.rest_farthest_y = m.Yw(1);
  }
  for (int k = 0; k <= m.Nsch; ++k) c.Betl(k) = 0.0f;
  std::vector<double> theta_k(static_cast<std::size_t>(m.Nsch + 1), 0.0);
  m.envelope_count = 0;
  double bd = m.Xw(1);
  double last_terrain_x = none;
  p.redistribution = !preparatory && m.Opt(17) == 1 ? 1 : 0;
  if (!preparatory) {
    c.Ep_vx = c.Ep_hy = c.Ep_v = c.Ep_h = 0.0f;
    c.Ep_x = c.Ep_y = 0.0f;
  }
  for (int i = 1; i <= m.Nwp0; ++i) p.input_polygon.push_back({m.Xw0(i), m.Yw0(i)});
  if (m.Nwp0 >= 1) p.input_polygon.push_back(p.input_polygon.front());
  if (!p.input_polygon.empty()) p.back_cut = p.front_cut = p.input_polygon.front();
  if (!preparatory && c.Kmode < 3) LMAULA();

  for (;;) {
    p.surcharge = p.rest_surcharge = 0.0f;
    for (int i = 2; i <= m.Iwp1; ++i) {
      p.segment = i;
      if (p.redistribution != 2 && c.Lwp(i - 1) >= 100) {
        const int code = c.Lwp(i - 1);
        if (Kuvikr::LoadRow* r = load_row(code)) {
          p.surcharge += r->band;
          p.rest_surcharge += r->value;
          if (c.Kmode >= 2 && m.Bi6 == 1 && row_marked(code) && m.Ibem == 4) {
            c.Tsf(4) = 1.5f;
            c.Tsf(5) = 1.35f;
          }
        }
      }
      const bool segment_end = !preparatory && p.redistribution != 2;
      p.layer = Sa7300(i, c);
      p.alpha = segment_inclination(i);
      if (std::fabs(p.alpha) > 1.0) {
        if (segment_end) end_of_segment(p, i);
        continue;
      }
      const double phi = m.Kennw(p.layer + 1, 4);
      p.delta = c.Delw(i - 1);
      const double alpha_c = std::fabs(p.alpha) >= phi ? std::copysign(phi - 0.001, p.alpha) : p.alpha;
      if (i == 2) Sa4510(p.layer, std::max(m.Xw(i), m.Xw(1)), m, c);
      double beta = c.Betl(p.layer);
      if (beta > phi) {
        if (preparatory && terrain_warnings == 0) {
          step_warning(earth_texts::terrain_slope_first, earth_texts::terrain_slope_last);
          Graclo(0, 0);
          m.Ifehl = 2;
        }
        beta = phi - pi / 720.0;
        ++terrain_warnings;
      }
      const double theta = coulomb_sliding_angle(phi, alpha_c, beta, p.delta) * m.Bv4;
      const double a0 = p.alpha < -phi ? p.alpha : 0.0;
      if (theta > pi / 2.0 + a0 && m.Bv6 == 0.0f) {
        if (segment_end) end_of_segment(p, i);
        continue;
      }
      const double sdx = static_cast<double>(m.Xw(i)) - m.Xw(i - 1);
      const double sdy = static_cast<double>(m.Yw(i)) - m.Yw(i - 1);
      const double L = std::hypot(sdx, sdy);
      if (L < 0.001) {
        if (segment_end) end_of_segment(p, i);
        continue;
      }
      const int n = m.Bv1 > 0.0f ? std::max(1, static_cast<int>(L / m.Bv1 + 0.5)) : 1;
      p.dx = sdx / n;
      p.dy = sdy / n;
      p.dl = L / n;
      const bool lower_ends = preparatory && p.redistribution != 2;
      p.x = m.Xw(i - 1) - (lower_ends ? 0.0 : p.dx / 2.0);
      p.y = m.Yw(i - 1) - (lower_ends ? 0.0 : p.dy / 2.0);
      bool inserted = false;
      for (double along = p.dl;; along += p.dl) {
        if (along > L + p.dl / 4.0) break;
        p.x += p.dx;
        p.y += p.dy;
        if (p.redistribution == 2) {
          if (!design_increment(p) || !section_forces(p)) return;
          continue;
        }
        Walk w = walk_layers(p, angle_warnings, theta_k);
        if (w.failed) return;
        if (w.leave_segment) break;
        last_terrain_x = w.reached_terrain ? c.Xfb(0) : none;
        if (preparatory) {
          if (w.reached_terrain && m.Nla + m.Nlb > 0) {
            const int placed = place_load_edge(p, bd, c.Xfb(0));
            if (placed < 0) return;
            if (placed == 1) {
              inserted = true;
              break;
            }
          }
          draw_line(w.line);
          if (!update_envelope(w.line)) return;
          continue;
        }
        active_increment(p, w.terms);
        if (m.Bv6 <= m.Bv5) draw_line(w.line);
        if (!design_increment(p)) return;
        if (!section_forces(p)) return;
        if (!update_envelope(w.line)) return;
      }
      if (inserted) continue;  // the next segment starts at the inserted point
      if (segment_end) end_of_segment(p, i);
    }
    if (p.redistribution == 1) {
      if (!start_redistribution(p)) return;
      continue;
    }
    break;
  }

  if (preparatory) {
    strip_bands_of_last_step(last_terrain_x);
    load_factor();
    return;
  }
  load_factor();
  if (c.Kmode == 3 && c.Kpass == 0) design_table2_section(p);
  end_of_main_pass(p);
  for (int row = 1; row <= kuvikr_capacity::load_rows; ++row) {
    c.row_a(row).band = c.row_a(row).value = 0.0f;
    c.row_b(row).band = c.row_b(row).value = 0.0f;
  }
}

}  // namespace wall

// Rectangular section design (see rectangular_design.h).
#include "column/kernel/rectangular_design.h"

#include "column/kernel/material_laws.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvastil {

namespace {

float degrees_to_radians() { return std::atan(1.0f) / 45.0f; }

struct Corner {
  float x, y, u, v;
};

// Depth across the neutral axis, edge distance of the bars and effective
// depth for the angle alpha.
struct RotatedDepths {
  float h, dc, d_eff;
};

RotatedDepths rotated_depths(const Rectangle& r, float cos_a, float sin_a) {
  RotatedDepths g;
  g.h = std::fabs(r.d * cos_a) + std::fabs(r.b * sin_a);
  g.dc = (std::fabs((r.d - r.sy) * cos_a) + std::fabs((r.b - r.sx) * sin_a)) / 2.0f;
  g.d_eff = g.h - g.dc;
  return g;
}

// The bars in the order of the resultants: the two rows (for each x from
// -sx/2: y = +sy/2, then -sy/2), then the two columns between the rows (for
// each intermediate y: x = +sx/2, then -sx/2).
template <typename Visit>
void for_each_bar(const Rectangle& r, Visit visit) {
  for (int i = 0; i < r.nx; ++i) {
    const float x = -r.sx / 2.0f + i * r.sx / static_cast<float>(r.nx - 1);
    visit(x, r.sy / 2.0f);
    visit(x, -r.sy / 2.0f);
  }
  for (int k = 1; k <= r.ny - 2; ++k) {
    const float y = -r.sy / 2.0f + k * r.sy / static_cast<float>(r.ny - 1);
    visit(r.sx / 2.0f, y);
    visit(-r.sx / 2.0f, y);
  }
}

}  // namespace

void innsch(const SectionMaterial& m, const Rectangle& r, const DesignLimits& lim, float alpha, float& xi,
            float bar_area, float s, PlaneResistance& out) {
  // 1. Design stress and the direction of the neutral axis.
  const float f = m.strength / m.gamma_c * 0.85f * 1000.0f;
  const float rad = degrees_to_radians();
  const float cos_a = std::cos(alpha * rad);
  const float sin_a = std::sin(alpha * rad);
  // 2. Depths across the neutral axis.
  const RotatedDepths g = rotated_depths(r, cos_a, sin_a);
  // 3. Lower end of xi: the bar row nearest the compressed edge at the yield
  //    strain in tension (below it every bar yields and nothing changes).
  out.xi_low = -1e20f;
  const float eps_yd = m.fyk / m.gamma_s / m.Es;
  const float eps_su = lim.eps_su * s;
  if (1000.0f * eps_yd < eps_su) {
    out.xi_low = std::min(0.0f, (eps_su * g.dc / g.d_eff - 1000.0f * eps_yd) / (eps_su - 1000.0f * eps_yd));
  }
  if (out.xi_low >= xi) {
    out.xi_low_pending = false;
    xi = out.xi_low;
  }
  // 4. Strain plane (gradient kappa, permille per m) and safety factor.
  float kappa;
  float gamma;
  if (xi > g.h / g.d_eff) {  // whole section compressed: pivot -2 permille
    kappa = 2.0f / (xi * g.d_eff - (lim.eps_cu - 2.0f) / lim.eps_cu * g.h);
    gamma = lim.gamma2;
  } else if (xi > lim.eps_cu / (lim.eps_su + lim.eps_cu)) {  // concrete edge at -eps_cu
    kappa = lim.eps_cu / (xi * g.d_eff);
    const float eps_s = lim.eps_cu * (1.0f - xi) / xi;
    gamma = std::clamp(lim.gamma2 - (lim.gamma2 - lim.gamma1) * eps_s / 3.0f, std::min(lim.gamma1, lim.gamma2),
                       std::max(lim.gamma1, lim.gamma2));
  } else {  // bars at eps_su
    kappa = lim.eps_su / ((1.0f - xi) * g.d_eff);
    gamma = lim.gamma1;
  }
  kappa *= s;
  auto strain = [&](float v) { return kappa * (v + g.h / 2.0f - xi * g.d_eff); };
  // 5. Corners in the rotated system.
  const float hb = r.b / 2.0f, hd = r.d / 2.0f;
  std::array<Corner, 5> corners = {Corner{hb, -hd, 0, 0}, Corner{hb, hd, 0, 0}, Corner{-hb, hd, 0, 0},
                                   Corner{-hb, -hd, 0, 0}, Corner{hb, -hd, 0, 0}};
  for (Corner& c : corners) {
    c.u = c.x * cos_a + c.y * sin_a;
    c.v = c.y * cos_a - c.x * sin_a;
  }
  // 6. The parabolic (-2..0) and the constant (< -2) zones, edge by edge.
  //    A corner exactly at -2 lies on the boundary of both zones and goes
  //    to both, unless no corner lies beyond -2 (then the constant zone is
  //    empty; with a uniform -2 it would count the section twice).
  EdgeSums sums;
  clear_edge_sums(sums);
  out.eps_conc_min = 0.0f;
  bool beyond_two = false;
  for (int i = 0; i < 4; ++i) beyond_two = beyond_two || strain(corners[i].v) < -2.0f;
  for (int i = 0; i < 4; ++i) {
    const Corner& a = corners[i];
    const Corner& b = corners[i + 1];
    const float e1 = strain(a.v);
    const float e2 = strain(b.v);
    out.eps_conc_min = std::min(out.eps_conc_min, e1);
    if (e1 > 0.0f && e2 > 0.0f) continue;
    if (e1 <= 0.0f && e1 >= -2.0f) schbe1(sums, a.u, a.v);
    if (e1 < -2.0f || (e1 == -2.0f && beyond_two)) schbe2(sums, a.u, a.v);
    if (std::fabs(e1 - e2) < 1e-8f) continue;
    // Crossings along the edge in the order met from a to b.
    auto at = [&](float level, float& u, float& v) {
      const float t = (level - e1) / (e2 - e1);
      u = a.u + t * (b.u - a.u);
      v = a.v + t * (b.v - a.v);
    };
    // (a vertex exactly at 0 or -2 is the crossing itself and fed as a vertex)
    const bool cross0 = (e1 < 0.0f && e2 > 0.0f) || (e1 > 0.0f && e2 < 0.0f);
    const bool cross2 = (e1 < -2.0f && e2 > -2.0f) || (e1 > -2.0f && e2 < -2.0f);
    float u, v;
    if (e1 > e2) {  // towards compression: 0 first, then -2
      if (cross0) {
        at(0.0f, u, v);
        schbe1(sums, u, v);
      }
      if (cross2) {
        at(-2.0f, u, v);
        schbe1(sums, u, v);
        schbe2(sums, u, v);
      }
    } else {  // towards tension: -2 first, then 0
      if (cross2) {
        at(-2.0f, u, v);
        schbe1(sums, u, v);
        schbe2(sums, u, v);
      }
      if (cross0) {
        at(0.0f, u, v);
        schbe1(sums, u, v);
      }
    }
  }
  if (sums.parabolic.started) schbe1(sums, sums.parabolic.u_first, sums.parabolic.v_first);
  if (sums.constant.started) schbe2(sums, sums.constant.u_first, sums.constant.v_first);
  // 7. Concrete resultants, moments back into the section axes.
  const float e0 = (g.h / 2.0f - xi * g.d_eff) * kappa;
  const ZoneResultants c = law_p_resultants(sums, f, e0, kappa);
  float N = c.N;
  float Mx = c.M_v * cos_a - c.M_u * sin_a;
  float My = c.M_u * cos_a + c.M_v * sin_a;
  // 8. Bars.
  out.eps_bar_min = lim.eps_su;
  out.eps_bar_max = -lim.eps_su;
  for_each_bar(r, [&](float x, float y) {
    schsta(m.fyk, m.gamma_s, m.Es, out.eps_bar_min, out.eps_bar_max, kappa, y, x, cos_a, sin_a, xi, g.d_eff, g.h,
           bar_area, N, Mx, My);
  });
  // 9. Design resistances.
  out.NR = N / gamma;
  out.MxR = Mx / gamma;
  out.MyR = My / gamma;
  out.MR = std::sqrt(out.MxR * out.MxR + out.MyR * out.MyR);
  out.dir = fnatan(out.MyR, out.MxR);
  // 10. The values at xi_low.
  if (std::fabs(xi - out.xi_low) < 1e-8f) {
    out.NR_low = out.NR;
    out.MR_low = out.MR;
    out.dir_low = out.dir;
  }
}

int zugdr(float x, float y, float x0, float y0, float alpha) {
  if (x0 >= 9999.0f && y0 >= 9999.0f) return -1;
  auto near = [&](float angle) { return std::fabs(alpha - angle) <= 0.05f; };
  if (near(90.0f)) return x0 > x ? 1 : 0;
  if (near(-90.0f)) return x0 < x ? 1 : 0;
  if (near(180.0f)) return y0 > y ? 1 : 0;
  if (near(0.0f)) return y0 < y ? 1 : 0;
  const float line = (1.0f - x / x0) * y0;
  if (alpha >= -90.0f && alpha <= 90.0f) return y > line ? 1 : 0;
  return y < line ? 1 : 0;
}

namespace {

// The search of rechtk: the strain parameter xi for the axial force (or, in
// the reduced-section mode, for the eccentricity), the neutral-axis angle for
// the direction of the moment, and the steel area for its size.
class RectangleSearch {
 public:
  RectangleSearch(const SectionMaterial& m, const Rectangle& r, float Mx, float My, float N, int option,
                  const DesignLimits& lim, int design_code)
      : m_(m), r_(r), Mx_(Mx), My_(My), N_(N), option_(option), lim_(lim), design_code_(design_code) {}

  RectangleDesign run();

 private:
  enum class Outcome { found, next, failed };

  bool evaluate();
  Outcome force_step();
  Outcome eccentricity_step();
  Outcome direction_step();
  bool steel_step(bool& finished);
  void reset_xi_bracket();
  void changed_plane() {
    reuse_slope_ = true;
    plane_.xi_low_pending = true;
  }
  RectangleDesign fail();
  bool moment_negligible() const { return M_ < 0.005f * std::fabs(N_) || M_ < 0.01f; }

  const SectionMaterial m_;
  const Rectangle r_;
  const float Mx_, My_, N_;
  const int option_;
  const DesignLimits lim_;
  const int design_code_;

  RectangleDesign result_;
  float M_ = 0, f_ = 0, fyd_ = 0, Amax_ = 0, As0_ = 0, tolN_ = 0, tolA_ = 0.05f;
  float xi_lo_ = 0, xi_hi_ = 1e20f, alpha_lo_ = -180.0f, alpha_hi_ = 180.0f, alpha_M_ = 0;
  int nb_ = 0, mode_ = 0, evaluations_ = 0, angle_steps_ = 0;
  float As_ = 0, xi_ = 1e10f, alpha_ = 0;
  PlaneResistance plane_;
  bool from_evaluation_ = true;
  // force secant
  float xi_anchor_ = 0, N_anchor_ = 0, slope_ = 0;
  bool reuse_slope_ = false;
  // angle secant
  bool angle_memory_ = false, angle_stale_ = false;
  float alpha_anchor_ = 0, dir_anchor_ = 0, angle_slope_ = 0, dir_previous_ = 0;
  // steel secant
  bool steel_memory_ = false;
  float As_anchor_ = 0, MR_anchor_ = 0;
  // eccentricity secant of the reduced-section mode
  float e_target_ = 0, xi_e_anchor_ = 0, eR_anchor_ = 0, eR_previous_ = 0, ecc_slope_ = 0;
  bool ecc_slope_known_ = false;
  float Amin_col_ = 0;
};

bool RectangleSearch::evaluate() {
  ++evaluations_;
  if (evaluations_ > 400) {
    result_.code = 9;
    return false;
  }
  innsch(m_, r_, lim_, alpha_, xi_, As_ / nb_, 1.0f, plane_);
  from_evaluation_ = true;
  return true;
}

void RectangleSearch::reset_xi_bracket() {
  xi_lo_ = (N_ > 0.0f && mode_ == 0) ? -1e20f : 0.0f;
  xi_hi_ = 1e20f;
}

RectangleDesign RectangleSearch::fail() {
  RectangleDesign d = result_;
  d.As = d.x0 = d.y0 = d.eps_bar_min = d.eps_bar_max = d.eps_conc_min = 0.0f;
  d.alpha = alpha_;
  d.xi = xi_;
  return d;
}

// One step of the axial-force search after an evaluation (or after the
// values at xi_low took the place of one).
RectangleSearch::Outcome RectangleSearch::force_step() {
  const float NR = plane_.NR;
  if (from_evaluation_) {
    if (NR > N_) xi_lo_ = xi_;
    if (NR < N_) xi_hi_ = xi_;
  }
  if (reuse_slope_) {  // after a change of the angle or the steel
    reuse_slope_ = false;
    xi_anchor_ = xi_;
    N_anchor_ = NR;
  } else {
    if (std::fabs(NR - N_anchor_) < 1e-8f) {
      result_.code = 8;
      if (std::fabs(NR - N_) <= 0.00001f * r_.b * r_.d * f_) return Outcome::found;
      return Outcome::failed;
    }
    slope_ = (xi_ - xi_anchor_) / (NR - N_anchor_);
  }
  float xi_new = xi_ + (N_ - NR) * slope_;
  if (std::fabs(NR - N_) <= std::fabs(N_anchor_ - N_)) {
    xi_anchor_ = xi_;
    N_anchor_ = NR;
  }
  if (xi_new < xi_lo_ || xi_new > xi_hi_) xi_new = (xi_lo_ + xi_hi_) / 2.0f;
  if (std::fabs(NR - N_) < tolN_) return Outcome::found;
  if (xi_new <= plane_.xi_low && !plane_.xi_low_pending) {
    // The values at xi_low stand for the point: no evaluation (it is counted
    // all the same, so that a search stuck below xi_low ends).
    if (++evaluations_ > 400) {
      result_.code = 9;
      return Outcome::failed;
    }
    xi_ = plane_.xi_low;
    plane_.NR = plane_.NR_low;
    plane_.MR = plane_.MR_low;
    plane_.dir = plane_.dir_low;
    from_evaluation_ = false;
    return Outcome::next;
  }
  xi_ = xi_new;
  if (!evaluate()) return Outcome::failed;
  return Outcome::next;
}

// Reduced-section mode: xi for the eccentricity e = M/N with the minimum
// steel fixed. The secant dxi/deR is kept across a change of the angle, as
// the slope of the force search is.
RectangleSearch::Outcome RectangleSearch::eccentricity_step() {
  const float NR = plane_.NR;
  const float MR = plane_.MR;
  const float eR = NR != 0.0f ? MR / NR : 0.0f;
  if (mode_ == 1) {
    mode_ = 2;
    xi_e_anchor_ = xi_;
    eR_anchor_ = eR;
    eR_previous_ = eR;
    ecc_slope_known_ = false;
    reuse_slope_ = false;
    float factor = std::clamp(1.0f + (N_ - NR) / N_, 0.5f, 2.0f);
    if (std::fabs(NR - N_) < 1e-8f) factor *= 1.0001f;
    xi_ *= factor;
    return evaluate() ? Outcome::next : Outcome::failed;
  }
  float step;
  if (MR <= 0.0001f) {
    step = -0.05f * xi_;
  } else if (NR >= N_) {  // the section cannot carry N at this plane
    xi_lo_ = std::max(xi_lo_, xi_);
    step = 0.5f / evaluations_;
  } else if (std::fabs(eR - e_target_) < 0.0005f * (r_.b + r_.d)) {
    reuse_slope_ = false;
    return Outcome::found;
  } else {
    result_.code = 6;
    if (reuse_slope_) {  // after a change of the angle
      reuse_slope_ = false;
      xi_e_anchor_ = xi_;
      eR_anchor_ = eR;
    } else {
      if (std::fabs(eR - eR_previous_) < 1e-8f) return Outcome::failed;
      if (std::fabs(eR - eR_anchor_) > 1e-12f && xi_ != xi_e_anchor_) {
        ecc_slope_ = (xi_ - xi_e_anchor_) / (eR - eR_anchor_);
        ecc_slope_known_ = true;
      }
    }
    // without a slope yet: more compression (a larger xi) lowers |eR|
    step = ecc_slope_known_ ? (e_target_ - eR) * ecc_slope_
                            : (std::fabs(eR) > std::fabs(e_target_) ? 0.5f : -0.5f) / evaluations_;
    if (evaluations_ > 200) step /= 2.0f;
  }
  float xi_new = xi_ + step;
  if (xi_new < xi_lo_) xi_new = xi_lo_ + 0.001f / evaluations_;
  const bool keep_anchor = xi_e_anchor_ > xi_lo_ && std::fabs(eR_anchor_ - e_target_) < std::fabs(eR - e_target_);
  if (!keep_anchor) {
    xi_e_anchor_ = xi_;
    eR_anchor_ = eR;
  }
  eR_previous_ = eR;
  xi_ = xi_new;
  return evaluate() ? Outcome::next : Outcome::failed;
}

// One step of the direction search once the force (or the eccentricity) is
// matched: found when the resistance moment points in the direction of the
// load moment.
RectangleSearch::Outcome RectangleSearch::direction_step() {
  reset_xi_bracket();
  // Uniaxial bending (the load direction a multiple of 90 degrees): no search.
  const float turns = std::fabs(alpha_M_ + 180.01f) / 90.0f;
  if (turns - std::floor(turns) < 0.001f) return Outcome::found;
  const float dir = plane_.dir;
  auto agrees = [&](float tolerance) {
    const float diff = std::fabs(dir - alpha_M_);
    return diff < tolerance || std::fabs(360.0f - diff) < tolerance;
  };
  auto relax = [&]() {
    tolN_ *= 0.1f;
    angle_steps_ = 0;
    alpha_lo_ = -180.0f;
    alpha_hi_ = 180.0f;
    tolA_ = 1.0f;
    angle_stale_ = true;
    dir_previous_ = 1e30f;  // the next visit steps on with the old slope
  };
  if (!angle_memory_) {  // first correction
    angle_memory_ = true;
    alpha_anchor_ = alpha_;
    dir_anchor_ = dir;
    dir_previous_ = dir;
    const float d2 = r_.d * r_.d, b2 = r_.b * r_.b;
    alpha_ = fnatan(std::fabs(My_ * plane_.MxR) * My_ * d2, std::fabs(Mx_ * plane_.MyR) * Mx_ * b2);
    changed_plane();
    return evaluate() ? Outcome::next : Outcome::failed;
  }
  if (std::fabs(dir - dir_previous_) < 1e-8f) {
    if (!agrees(2.0f * tolA_)) {
      relax();
      changed_plane();
      return evaluate() ? Outcome::next : Outcome::failed;
    }
    return Outcome::found;
  }
  if (dir < alpha_M_) alpha_lo_ = 0.9999f * alpha_;
  if (dir > alpha_M_) alpha_hi_ = 1.0001f * alpha_;
  if (!angle_stale_ && std::fabs(dir - dir_anchor_) > 1e-12f)
    angle_slope_ = (alpha_ - alpha_anchor_) / (dir - dir_anchor_);
  if (agrees(tolA_)) return Outcome::found;
  float alpha_new = alpha_ + (alpha_M_ - dir) * angle_slope_;
  if (std::fabs(dir - alpha_M_) <= std::fabs(dir_anchor_ - alpha_M_) || angle_stale_) {
    alpha_anchor_ = alpha_;
    dir_anchor_ = dir;
  }
  angle_stale_ = false;
  if (alpha_new < 1.0001f * alpha_lo_ || alpha_new > 0.9999f * alpha_hi_) alpha_new = (alpha_lo_ + alpha_hi_) / 2.0f;
  ++angle_steps_;
  dir_previous_ = dir;
  alpha_ = alpha_new;
  if (angle_steps_ == 20 && std::fabs(N_) <= 10.0f * tolN_) relax();
  changed_plane();
  return evaluate() ? Outcome::next : Outcome::failed;
}

// The steel check once force and direction agree. Returns false when the
// design failed; finished tells whether the steel is found (otherwise the
// area was changed and the plane evaluated again).
bool RectangleSearch::steel_step(bool& finished) {
  finished = false;
  const float MR = plane_.MR;
  result_.code = 1;
  if (As_ < 0.01f && MR > M_ - 0.01f) {
    finished = true;
    return true;
  }
  result_.code = 3;
  if (As_ > Amax_ - 0.01f && MR < M_ + 0.01f) return false;  // the maximum is not enough
  if (std::fabs(MR - M_) < 0.1f || (M_ >= 0.1f && M_ >= 0.005f * std::fabs(N_) && std::fabs(1.0f - MR / M_) < 0.01f)) {
    finished = true;
    return true;
  }
  float As_new;
  if (!steel_memory_) {
    steel_memory_ = true;
    As_new = std::fabs(MR) < 1e-8f ? 0.9f * As_ : As_ + (M_ - MR) * (As_ - As0_) / MR;
    As_anchor_ = As_;
    MR_anchor_ = MR;
  } else {
    const float dM = MR - MR_anchor_;
    As_new = std::fabs(dM) > 1e-12f ? As_ + (M_ - MR) * (As_ - As_anchor_) / dM
                                    : (std::fabs(MR) < 1e-8f ? 0.9f * As_ : As_ + (M_ - MR) * (As_ - As0_) / MR);
    if (std::fabs(MR - M_) <= std::fabs(MR_anchor_ - M_)) {
      As_anchor_ = As_;
      MR_anchor_ = MR;
    }
  }
  // A compression member carries N only with more steel than the centric
  // estimate As0 (the whole section at -2 permille): the secant must not step
  // below it.
  if (As0_ > 0.0f && As_new <= As0_) As_new = (As_ + As0_) / 2.0f;
  As_ = std::min(std::max(As_new, 0.0f), Amax_);
  // The bracket and the secant of the angle hold for one steel area: the
  // next angle step takes the last slope and starts a new secant.
  alpha_lo_ = -180.0f;
  alpha_hi_ = 180.0f;
  angle_stale_ = true;
  changed_plane();
  return evaluate();
}

RectangleDesign RectangleSearch::run() {
  // 1. No load.
  nb_ = 2 * r_.nx + 2 * r_.ny - 4;
  M_ = std::sqrt(My_ * My_ + Mx_ * Mx_);
  result_.code = 4;
  if (std::fabs(N_) < 0.01f && M_ < 0.01f) return fail();
  f_ = m_.strength / m_.gamma_c * 0.85f * 1000.0f;
  fyd_ = m_.fyk / m_.gamma_s;
  Amax_ = (design_code_ == 0 ? 800.0f : 900.0f) * r_.b * r_.d;
  tolN_ = 0.000005f * r_.b * r_.d * f_;
  reset_xi_bracket();
  // 2. Start angle: the elastic neutral-axis direction; the load direction.
  alpha_ = fnatan(My_ * r_.d * r_.d, Mx_ * r_.b * r_.b);
  alpha_M_ = fnatan(My_, Mx_);
  xi_ = 1e10f;
  // 3. Centric estimate of the steel.
  if (N_ >= 0.0f) {
    As0_ = lim_.gamma1 * N_ * 10.0f / fyd_;
  } else {
    const float sigma_s = std::min(fyd_, 0.002f * m_.Es);
    As0_ = -(r_.b * r_.d * f_ + lim_.gamma2 * N_) * 10.0f / sigma_s;
  }
  // 4. A centric demand above the maximum.
  result_.code = 2;
  if (As0_ > Amax_) return fail();

  bool finished = false;
  if (moment_negligible()) {
    // 5. The moment is negligible: the centric estimate is the design.
    As_ = As0_;
    plane_.MR = M_;
    if (!steel_step(finished)) return fail();
  } else {
    // 6. Start value from the bar forces of each moment.
    auto n_eff = [](int n1, int n2) {
      return static_cast<float>(n1) +
             std::pow(static_cast<float>(n2 - 2), 3.0f) / (3.0f * std::pow(static_cast<float>(n2 - 1), 2.0f));
    };
    const float Fx = std::fabs(Mx_) / (n_eff(r_.nx, r_.ny) * r_.sy);
    const float Fy = std::fabs(My_) / (n_eff(r_.ny, r_.nx) * r_.sx);
    As_ = std::min(1.1f * std::max(As0_, 0.0f) + (Fx + Fy) * nb_ * 10.0f / fyd_, Amax_);
    // 7. The first two planes, xi = 0 and 1.
    xi_ = 0.0f;
    if (!evaluate()) return fail();
    if (plane_.NR > N_) xi_lo_ = xi_;
    if (plane_.NR < N_) xi_hi_ = xi_;
    xi_anchor_ = xi_;
    N_anchor_ = plane_.NR;
    xi_ = 1.0f;
    if (!evaluate()) return fail();
    // 8.-10. Force, direction and steel until all three agree.
    while (!finished) {
      const Outcome force = force_step();
      if (force == Outcome::failed) return fail();
      if (force == Outcome::next) continue;
      const Outcome direction = direction_step();
      if (direction == Outcome::failed) return fail();
      if (direction == Outcome::next) continue;
      if (!steel_step(finished)) return fail();
    }
  }

  // 11. DIN column minimum on the reduced section (DIN 1045 (1988) 25.2.2.1):
  //     a compression member with small eccentricity below 0.8 % (option 1:
  //     0.5 %) of b d.
  As_ = std::max(As_, 0.0f);
  const float p = design_code_ == 0 ? 0.0f : (option_ == 1 ? 50.0f : 80.0f);
  Amin_col_ = r_.b * r_.d * p;
  const bool small_eccentricity = N_ < 0.0f && std::fabs(Mx_ / N_) <= 3.5f * r_.d && std::fabs(My_ / N_) <= 3.5f * r_.b;
  if (N_ < 0.0f && option_ != 0 && small_eccentricity && As_ < Amin_col_) {
    // 12. Reduced-section mode: the minimum steel fixed, the plane with the
    //     load's eccentricity sought; the section needed is the part N/NR.
    if (As_ > 0.0f) xi_ = std::min(xi_ * Amin_col_ / As_, 1.0f);
    As_ = Amin_col_;
    xi_lo_ = 0.0f;
    float NR;
    if (moment_negligible()) {
      NR = -(fyd_ * As_ * 0.1f + r_.b * r_.d * f_) / lim_.gamma2;
    } else {
      mode_ = 1;
      e_target_ = M_ / N_;
      angle_memory_ = false;
      changed_plane();
      if (!evaluate()) return fail();
      for (;;) {
        const Outcome ecc = eccentricity_step();
        if (ecc == Outcome::failed) return fail();
        if (ecc == Outcome::next) continue;
        const Outcome direction = direction_step();
        if (direction == Outcome::failed) return fail();
        if (direction == Outcome::found) break;
      }
      NR = plane_.NR;
    }
    // 13. Reduced-section result.
    result_.code = 1;
    result_.As = Amin_col_ * N_ / NR;
    result_.alpha = alpha_;
    result_.xi = xi_;
    result_.eps_bar_min = plane_.eps_bar_min;
    result_.eps_bar_max = plane_.eps_bar_max;
    result_.eps_conc_min = plane_.eps_conc_min;
    return result_;
  }

  // 14. Intercepts of the neutral axis.
  const float rad = degrees_to_radians();
  const float cos_a = std::cos(alpha_ * rad), sin_a = std::sin(alpha_ * rad);
  const RotatedDepths g = rotated_depths(r_, cos_a, sin_a);
  const float offset = xi_ * g.d_eff - g.h / 2.0f;
  auto intercept = [](float value, float divisor) {
    if (std::fabs(divisor) < 1e-8f) return 9999.99f;
    const float v = value / divisor;
    return std::fabs(v) >= 9999.99f ? 9999.99f : v;
  };
  result_.x0 = intercept(-offset, sin_a);
  result_.y0 = intercept(offset, cos_a);
  result_.code = 0;
  // 15. EC2 minimum rules.
  if (design_code_ == 0) {
    if (option_ == 3) {  // columns, ENV 1992-1-1 5.4.1.2.1
      const float Amin = std::max(30.0f * r_.b * r_.d, -1.5f * lim_.gamma1 * N_ / fyd_);
      if (Amin > As_) {
        As_ = Amin;
        result_.code = 1;
      }
    } else if (option_ == 4) {  // flexural members, ENV 1992-1-1 5.4.2.1.1
      int sum = 0;
      for_each_bar(r_, [&](float x, float y) { sum += zugdr(x, y, result_.x0, result_.y0, alpha_); });
      int count = 0;
      if (sum > 0) count = sum;
      if (sum < 0 && N_ >= 0.0f) count = nb_;
      if (count > 0) {
        const float At = As_ * count / nb_;
        const float bt = std::min(r_.b, r_.d);
        const float Amin = std::max(15.0f * g.d_eff * bt, 6000.0f * g.d_eff * bt / m_.fyk);
        if (Amin > At) {
          As_ = Amin * nb_ / count;
          result_.code = 1;
        }
      }
    }
  }
  // 16. No steel needed.
  if (As_ < 0.001f) result_.code = -2;
  result_.As = As_;
  result_.alpha = alpha_;
  result_.xi = xi_;
  result_.eps_bar_min = plane_.eps_bar_min;
  result_.eps_bar_max = plane_.eps_bar_max;
  result_.eps_conc_min = plane_.eps_conc_min;
  return result_;
}

}  // namespace

RectangleDesign rechtk(const SectionMaterial& m, const Rectangle& r, float Mx, float My, float N, int option,
                       const DesignLimits& lim, int design_code) {
  RectangleSearch search(m, r, Mx, My, N, option, lim, design_code);
  return search.run();
}

}  // namespace orvastil

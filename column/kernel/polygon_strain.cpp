// The strain state of a polygonal section (see polygon_strain.h).
#include "column/kernel/polygon_strain.h"

#include "column/kernel/material_laws.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvastil {

namespace {

// Finds the strain plane of a polygon by three nested searches run as a state machine. run() moves
// the polygon to its centroid, settles pure axial loads in closed form and otherwise loops over
// the steps: force() varies xi_ until the axial force fits, direction() then turns alpha_, and
// moment() last scales s_. A change of alpha_ or s_ sends control back to force(), since the force
// balance is lost. The steps share plane_, which evaluate() refreshes, and each search keeps its
// own bracket and secant memory.
class StrainSearch {
 public:
  StrainSearch(const PolygonMaterial& m, PolygonData& p, const BarAreas& areas, float Mx, float My, float N,
               bool centroid_correction, bool moment_search, const DesignLimits& lim)
      : m_(m),
        p_(p),
        areas_(areas),
        Mx_(Mx),
        My_(My),
        N_(N),
        correction_(centroid_correction),
        moment_search_(moment_search),
        lim_(lim) {}
  PolygonStrainState run();

 private:
  // moment_after_bracket enters the moment test when force() has already raised s_lo_ itself;
  // final still computes the lever height and intercepts, end skips them.
  enum class Step { force, direction, moment, moment_after_bracket, final, end };

  bool evaluate();
  Step force();
  Step direction();
  Step moment(bool update_bracket);
  void final_values();
  void reset_xi_bracket() {
    // Bounds on xi hold for one angle and one s, so they are dropped when either is about to
    // change. Without tension xi stays at or above 0.
    xi_lo_ = N_ <= 0.0f ? 0.0f : -1e20f;
    xi_hi_ = 1e20f;
  }
  // After a change of the angle or of s: the force secant keeps its slope,
  // the values at xi_low are stale.
  void changed() {
    changed_ = true;
    plane_.xi_low_pending = true;
  }
  void relax();

  const PolygonMaterial m_;
  // The caller's polygon is worked on in place: run() shifts it to the centroid and back.
  PolygonData& p_;
  const BarAreas& areas_;
  float Mx_, My_;
  const float N_;
  const bool correction_, moment_search_;
  const DesignLimits lim_;

  PolygonStrainState out_;
  float A_ = 0, hx_ = 0, hy_ = 0, f_ = 0, fyd_ = 0, sum_As_ = 0, eps_c2_ = 2.0f;
  float s_ = 1, s_lo_ = 0, s_hi_ = 1, s0_ = 0;
  float xi_ = 0, xi_lo_ = 0, xi_hi_ = 1e20f;
  float alpha_ = 0, alpha_lo_ = -360, alpha_hi_ = 360, alpha_M_ = 0, tol_alpha_ = 0.05f, tol_N_ = 0;
  int evaluations_ = 0, angle_steps_ = 0;
  PlaneResistance plane_;
  bool from_evaluation_ = true;
  // force secant
  float xi_anchor_ = 0, N_anchor_ = 0, slope_ = 0;
  bool changed_ = false;
  // angle memory
  bool angle_memory_ = false, angle_stale_ = false, stepped_since_relax_ = false;
  // The slope is degrees of axis angle per degree of moment direction; 0.1 serves until two usable
  // points replace it.
  float alpha_mem_ = 0, dir_mem_ = 0, angle_slope_ = 0.1f;
  // s secant
  bool s_memory_ = false;
  float s_anchor_ = 0, MR_anchor_ = 0, s_slope_ = 0;
};

bool StrainSearch::evaluate() {
  if (++evaluations_ > 400) {
    out_.code = 9;
    return false;
  }
  if (!innsgr(m_, p_, areas_, lim_, alpha_, xi_, s_, plane_)) {
    out_.code = 4;
    return false;
  }
  out_.eps_bar_min = plane_.eps_bar_min;
  out_.eps_bar_max = plane_.eps_bar_max;
  out_.eps_conc_min = plane_.eps_conc_min;
  from_evaluation_ = true;
  // The bracket relies on NR falling as xi grows. With N = -500 and NR = -800 the section is too
  // compressed, so xi_ becomes the upper bound.
  if (N_ > plane_.NR) xi_hi_ = xi_;
  if (N_ < plane_.NR) xi_lo_ = xi_;
  if (N_ <= 0.0f && xi_lo_ < 0.0f) xi_lo_ = 0.0f;
  return true;
}

// 7. The axial-force search.
StrainSearch::Step StrainSearch::force() {
  const float NR = plane_.NR;
  // The old anchor belongs to another angle or s, so comparing it with the new NR would give a
  // false slope or a false stall.
  if (changed_) {  // the previous slope stays, the anchor moves without comparison
    changed_ = false;
    xi_anchor_ = xi_;
    N_anchor_ = NR;
  } else {
    // A stalled force is accepted within twice the starting tolerance: for A_ * f_ = 3200 that is
    // 0.032 against 0.016. Otherwise a stall at an ordinary xi ends with code 8, while one at the
    // far ends of the range makes the present s a lower bound and asks moment() for a larger one.
    if (std::fabs(NR - N_anchor_) < 1e-8f) {  // stalled
      if (std::fabs(NR - N_) < 1e-5f * A_ * f_) return Step::direction;
      if (xi_ > 0.0f && xi_ < 1e10f) {
        out_.code = 8;
        return Step::end;
      }
      s_lo_ = s_;
      reset_xi_bracket();
      return Step::moment_after_bracket;
    }
    slope_ = (xi_ - xi_anchor_) / (NR - N_anchor_);
  }
  // Secant step: with NR = 100 at xi 0 and -700 at xi 1 the slope is -0.00125, and N = -500 leads
  // to 1 + 200 * -0.00125 = 0.75.
  float xi_new = xi_ + (N_ - NR) * slope_;
  // The anchor moves only to a point at least as near to N_, so the better of the two points is
  // kept for the next slope.
  if (std::fabs(N_anchor_ - N_) >= std::fabs(NR - N_)) {
    xi_anchor_ = xi_;
    N_anchor_ = NR;
  }
  if (xi_new < xi_lo_ || xi_new > xi_hi_) xi_new = (xi_lo_ + xi_hi_) / 2.0f;
  // Tested after the slope update, so a search resumed at another angle or s starts with the
  // latest slope.
  if (std::fabs(NR - N_) < tol_N_) return Step::direction;
  if (xi_new <= plane_.xi_low && !plane_.xi_low_pending) {
    // the values at xi_low stand for the point (counted as an evaluation)
    if (++evaluations_ > 400) {
      out_.code = 9;
      return Step::end;
    }
    // This replaces a run of evaluate(), so the xi bracket is not narrowed here.
    take_xi_low(xi_, plane_);
    from_evaluation_ = false;
    return Step::force;
  }
  xi_ = xi_new;
  return evaluate() ? Step::force : Step::end;
}

void StrainSearch::relax() {
  // Marks the angle memory as unfit for a slope and reopens the bracket. The angle tolerance grows
  // by 5 percent (0.05 to 0.0525) until it reaches 1.5, while the force tolerance shrinks to a
  // tenth.
  angle_stale_ = true;
  alpha_lo_ = -360.0f;
  alpha_hi_ = 360.0f;
  if (tol_alpha_ < 1.5f) tol_alpha_ *= 1.05f;
  angle_steps_ = 0;
  if (tol_N_ > 1e-18f) tol_N_ *= 0.1f;
}

// 8. The direction search once the force is found.
StrainSearch::Step StrainSearch::direction() {
  reset_xi_bracket();
  const float dir = plane_.dir;
  // 1. Accepted.
  const float diff = std::fabs(dir - alpha_M_);
  // The second test covers the seam at 180 degrees: 179.98 against -179.98 differs by 359.96,
  // which is really 0.04.
  if (diff < tol_alpha_ || std::fabs(360.0f - diff) < tol_alpha_) return Step::moment;
  // 2. First correction.
  if (!angle_memory_) {
    angle_memory_ = true;
    alpha_mem_ = alpha_;
    dir_mem_ = dir;
    // The ratio of the starting angle is multiplied by the ratio of load to resistance direction.
    // With hx_ = hy_, Mx_ = My_ = 100, MxR = 100 and MyR = 80 it rises from 1 to 1.25.
    float alpha_new =
        fnatan(std::fabs(My_ * plane_.MxR) * My_ * hy_ * hy_, std::fabs(Mx_ * plane_.MyR) * Mx_ * hx_ * hx_);
    // An unchanged angle would leave the later secant without a second point, hence the step of
    // one degree.
    if (std::fabs(alpha_new - alpha_mem_) < 1e-8f) alpha_new = alpha_mem_ + 1.0f;
    alpha_ = alpha_new;
    changed();
    return evaluate() ? Step::force : Step::end;
  }
  // 3. Later corrections: the direction brought within 180 of the target.
  float dir_t = dir;
  // For a direction of 170 and a target of -170 this gives -190, which is 20 from the target
  // instead of 340.
  if (std::fabs(dir - alpha_M_) >= 180.0f) dir_t += dir > 0.0f ? -360.0f : 360.0f;
  if (dir_t < alpha_M_) alpha_lo_ = 0.9999f * alpha_;
  if (dir_t > alpha_M_) alpha_hi_ = 1.0001f * alpha_;
  float delta = dir - dir_mem_;
  // The change is also taken the short way round: from 175 to -175 it is -350 + 360 = 10.
  if (std::fabs(delta) >= 180.0f) delta += dir_mem_ > 0.0f ? 360.0f : -360.0f;
  if (!angle_stale_ && delta != 0.0f) angle_slope_ = (alpha_ - alpha_mem_) / delta;
  // 4. The direction did not move: accepted when near enough, else the
  //    tolerances relax (once: the next visit steps on with the old slope).
  if ((dir == dir_mem_ || delta == 0.0f) && !stepped_since_relax_) {
    if (xi_ >= 0.0f) {
      if (std::fabs(dir_t - alpha_M_) > 2.0f * tol_alpha_) {
        relax();
        stepped_since_relax_ = true;
        changed();
        return evaluate() ? Step::force : Step::end;
      }
      return Step::moment;
    }
  }
  stepped_since_relax_ = false;
  // 5. The secant step.
  if (std::fabs(dir_t - alpha_M_) < tol_alpha_) return Step::moment;
  float alpha_new = alpha_ + (alpha_M_ - dir_t) * angle_slope_;
  float mem_t = dir_mem_;
  if (std::fabs(mem_t - alpha_M_) >= 180.0f) mem_t += mem_t > 0.0f ? -360.0f : 360.0f;
  // A stale memory is replaced outright; otherwise the point nearer to the target is kept.
  if (angle_stale_ || std::fabs(mem_t - alpha_M_) >= std::fabs(dir_t - alpha_M_)) {
    alpha_mem_ = alpha_;
    dir_mem_ = dir;
  }
  if (alpha_new < 1.0001f * alpha_lo_ || alpha_new > 0.9999f * alpha_hi_) alpha_new = (alpha_lo_ + alpha_hi_) / 2.0f;
  if (alpha_new < -180.0f || alpha_new > 180.0f) {
    // Angle, bracket and memory turn together so that their differences survive: 190 with a memory
    // of 170 becomes -170 with -190.
    const float turn = alpha_new < -180.0f ? 360.0f : -360.0f;
    alpha_new += turn;
    alpha_lo_ += turn;
    alpha_hi_ += turn;
    alpha_mem_ += turn;
  }
  alpha_ = alpha_new;
  // 6. The memory is fresh; after 20 angle steps the tolerances relax.
  angle_stale_ = false;
  // This must follow the reset of angle_stale_, because relax() sets the flag again.
  if (++angle_steps_ >= 20) relax();
  changed();
  return evaluate() ? Step::force : Step::end;
}

// 9. The moment test once the direction is accepted.
StrainSearch::Step StrainSearch::moment(bool update_bracket) {
  const float M = out_.M, MR = plane_.MR;
  if (update_bracket) {
    // Resistance is taken to grow with s, so too much of it makes s_ the upper bound.
    if (M < MR) s_hi_ = s_;
    if (M > MR) s_lo_ = s_;
  }
  angle_steps_ = 0;
  alpha_lo_ = -360.0f;
  alpha_hi_ = 360.0f;
  // 1. The ultimate state.
  if (s_ >= 0.9999f) {
    out_.M_Ru = MR;
    if (M - MR > 0.01f * M) {
      out_.code = 2;
      return Step::final;
    }
    if (!moment_search_) return Step::final;
  }
  // 2. Converged.
  if (std::fabs(MR - M) < 2.5e-5f * (hx_ + hy_) * A_ * f_) return Step::final;
  // s0_ is the smallest factor that carries the axial force alone. If the resistance there still
  // exceeds M, no smaller s is open and the state stands.
  if (std::fabs(s_ - s0_) < 1e-6f && M < MR) return Step::final;
  // The 1 percent test is barred for small moments, where it would mean little: with N_ = -1000, M
  // must be at least 5.
  if (M >= 0.005f * std::fabs(N_) && M >= 0.1f && std::fabs(1.0f - MR / M) < 0.01f) return Step::final;
  // 3. The next strain factor.
  float s_new;
  // The first step is proportional: s = 1, M = 60 and MR = 100 give 0.6. If MR is then 70, the
  // slope is 0.4 / 30 and the secant step leads to about 0.467.
  if (!s_memory_) {
    s_memory_ = true;
    s_new = MR == 0.0f ? 0.9f * s_ : s_ * M / MR;
    s_anchor_ = s_;
    MR_anchor_ = MR;
  } else {
    if (MR != MR_anchor_) s_slope_ = (s_ - s_anchor_) / (MR - MR_anchor_);
    s_new = s_ + (M - MR) * s_slope_;
    if (std::fabs(MR - M) <= std::fabs(MR_anchor_ - M)) {
      s_anchor_ = s_;
      MR_anchor_ = MR;
    }
  }
  s_new = std::clamp(s_new, 0.0f, 1.0f);
  // A step on or outside the bracket is replaced by its midpoint, and after 40 evaluations
  // bisection takes over entirely.
  if (!(s_new > s_lo_ && s_new < s_hi_) || evaluations_ > 40) s_new = (s_lo_ + s_hi_) / 2.0f;
  s_ = s_new;
  // The remembered direction was found at the former s and must not enter the next angle slope.
  angle_stale_ = true;
  changed();
  return evaluate() ? Step::force : Step::end;
}

// 10. The lever height and the intercepts of the neutral axis.
void StrainSearch::final_values() {
  const float rad = std::atan(1.0f) / 45.0f;
  const float ca = std::cos(alpha_ * rad), sa = std::sin(alpha_ * rad);
  float v_min = 1e10f, v_max = -1e10f;
  // y cos - x sin measures the distance across the neutral axis. At angle 0, an edge at -0.25 and
  // a bar at 0.20 give a lever height of 0.45; xi = 0.4 puts the axis at -0.07.
  for (int i = 0; i + 1 < p_.n_outline; ++i) v_min = std::min(v_min, p_.vertices[i].y * ca - p_.vertices[i].x * sa);
  for (int i = 0; i < p_.n_bars; ++i) v_max = std::max(v_max, p_.bar_y[i] * ca - p_.bar_x[i] * sa);
  out_.d_eff = v_max - v_min;
  const float axis = v_min + xi_ * out_.d_eff;
  auto bounded = [](float v) { return std::fabs(v) >= 999.99f ? 999.99f : v; };
  // Vertices are still relative to the centroid here, so xs and ys bring the intercepts into the
  // caller's coordinates. An axis parallel to the coordinate axis, or a very distant intercept,
  // gives 999.99.
  out_.x0 = std::fabs(sa) >= 1e-8f ? bounded(out_.xs - (axis + out_.ys * ca) / sa) : 999.99f;
  out_.y0 = std::fabs(ca) >= 1e-8f ? bounded(out_.ys + (axis - out_.xs * sa) / ca) : 999.99f;
}

PolygonStrainState StrainSearch::run() {
  // 1. Geometry of the outline.
  const int nA = p_.n_outline, n = nA - 1;
  auto& q = p_.vertices;
  q[nA - 1] = q[0];
  float A = 0, Sx = 0, Sy = 0, x_min = 1e38f, x_max = -1e38f, y_min = 1e38f, y_max = -1e38f;
  for (int i = 0; i < n; ++i) {
    // Each edge adds a signed cross product. A counter-clockwise unit square at the origin gives A
    // = 1 and Sx = 3, hence xs = 3 / 6 = 0.5.
    const float c = q[i].x * q[i + 1].y - q[i + 1].x * q[i].y;
    A += c / 2.0f;
    Sx += (q[i].x + q[i + 1].x) * c;
    Sy += (q[i].y + q[i + 1].y) * c;
    x_min = std::min(x_min, q[i].x);
    x_max = std::max(x_max, q[i].x);
    y_min = std::min(y_min, q[i].y);
    y_max = std::max(y_max, q[i].y);
  }
  hx_ = x_max - x_min;
  hy_ = y_max - y_min;
  // 2. Zero area; a clockwise outline reversed; everything moved to the
  //    centroid.
  if (A == 0.0f) {
    out_.code = 4;
    out_.error = true;
    return out_;
  }
  if (A < 0.0f) {
    // Vertex 0 stays in place and the rest are mirrored: with nA = 5, vertices 1 and 3 swap. The
    // new order remains in the caller's polygon.
    for (int k = 1; nA - 1 - k > k; ++k) std::swap(q[k], q[nA - 1 - k]);
    q[nA - 1] = q[0];
    out_.code = 5;
  }
  // The signed A is needed here: for a clockwise outline Sx and Sy are negative too, and the signs
  // cancel.
  out_.xs = Sx / (6.0f * A);
  out_.ys = Sy / (6.0f * A);
  A_ = std::fabs(A);
  auto shift = [&](float dx, float dy) {
    for (int i = 0; i < nA; ++i) {
      q[i].x += dx;
      q[i].y += dy;
    }
    for (int i = 0; i < p_.n_bars; ++i) {
      p_.bar_x[i] += dx;
      p_.bar_y[i] += dy;
    }
  };
  shift(-out_.xs, -out_.ys);
  if (correction_) {
    // Must precede the computation of M, which is meant about the centroid: N_ = -500 and ys = 0.1
    // add 50 to Mx_.
    Mx_ -= N_ * out_.ys;
    My_ += N_ * out_.xs;
  }
  f_ = m_.strength / m_.gamma_c * m_.factor * 1000.0f;
  fyd_ = m_.fyk / m_.gamma_s;
  eps_c2_ = m_.law == 0 ? 2.0f : 2.2f;
  for (int i = 0; i < p_.n_bars; ++i) sum_As_ += areas_[i];
  // 3. The strain factor and the load moment.
  s_ = 1.0f;
  s_hi_ = 1.0f;
  s_lo_ = 0.0f;
  out_.M = std::sqrt(Mx_ * Mx_ + My_ * My_);
  const float M = out_.M;
  Step step = Step::end;
  bool searched = false;
  // 4. Pure axial states.
  if (N_ > 0.001f) {
    // In tension the bars carry everything. For fyd_ = 435 and a bar area of 20, T is 870; a
    // factored force of 435 then gives s_lo_ = 0.5.
    const float T = 0.1f * fyd_ * sum_As_;
    if (lim_.gamma1 * N_ >= T) {
      out_.code = 1;
    } else {
      s_lo_ = lim_.gamma1 * N_ / T;
      if (std::fabs(M) < 0.001f) {
        out_.eps_bar_min = out_.eps_bar_max = 1000.0f * s_lo_ * fyd_ / m_.Es;
        out_.eps_conc_min = 0.0f;
        xi_ = -1e10f;
        step = Step::final;
      } else {
        searched = true;
      }
    }
  } else if (N_ < -0.001f) {
    const float gN = lim_.gamma2 * N_;
    if (-gN >= A_ * f_ + 0.1f * fyd_ * sum_As_) {
      out_.code = 1;
    } else {
      // the uniform compressive strain e eps_c2 that carries gamma N with
      // elastic bars
      float e;
      bool feasible = true;
      if (m_.law == 0) {
        // Without bars b is 1, and a force of 0.75 A_ f_ gives e = 1 - sqrt(0.25) = 0.5, matching
        // the parabola 2e - e * e = 0.75.
        const float b = 1.0f + m_.Es * sum_As_ * 1e-7f / (0.001f * f_ * A_);
        e = b - std::sqrt(b * b + gN / (A_ * f_));
      } else {
        const float k = 1.1f * 2.2f * m_.Ec / f_;
        const float a = 100.0f * (10000.0f * A_ * f_ / 2.2f - m_.Es * (k - 2.0f) * sum_As_) / 2.2f;
        const float b = (1000.0f * (gN * (k - 2.0f) + A_ * f_ * k) / 2.2f + 0.1f * m_.Es * sum_As_) / (2.0f * a);
        const float D = gN / a + b * b;
        // No real root means that no uniform strain carries the force, which is reported as code
        // 1. Otherwise a root between 0 and 1 is preferred, the smaller if both qualify.
        if (D < 0.0f) {
          feasible = false;
          e = 1.0f;
        } else {
          const float r1 = 1000.0f * (b - std::sqrt(D)) / 2.2f, r2 = 1000.0f * (b + std::sqrt(D)) / 2.2f;
          if (r2 < 0.0f || r2 > 1.0f) {
            e = r1;
          } else if (r1 <= 0.0f || r1 >= 1.0f) {
            e = r2;
          } else {
            e = std::min(r1, r2);
          }
        }
      }
      if (!feasible) {
        out_.code = 1;
      } else {
        if (e < 0.0f || e > 1.0f) e = 1.0f;
        s_lo_ = e;
        if (std::fabs(M) < 0.01f) {
          out_.eps_bar_min = out_.eps_bar_max = out_.eps_conc_min = -e * eps_c2_;
          xi_ = 1e10f;
          step = Step::final;
        } else {
          searched = true;
        }
      }
    }
  } else {
    searched = true;
  }
  // Saved now because s_lo_ rises during the search, while moment() needs the original floor.
  s0_ = s_lo_;
  if (searched) {
    // 5. The start of the search.
    if (std::fabs(N_) < 0.001f && std::fabs(M) < 0.001f) {
      out_.code = 3;
    } else {
      // The starting angle weights the moments with the squared extents of the outline; the target
      // alpha_M_ is the plain direction of the load moment.
      alpha_ = fnatan(hy_ * hy_ * My_, hx_ * hx_ * Mx_);
      alpha_M_ = fnatan(My_, Mx_);
      tol_alpha_ = 0.05f;
      tol_N_ = 5e-6f * A_ * f_;
      reset_xi_bracket();
      // 6. The first two planes at xi = 0 and 1; xi = 0 the first anchor.
      xi_ = 0.0f;
      // Two planes are needed before the loop, since force() opens with a secant between the
      // anchor and the current point.
      if (evaluate()) {
        xi_anchor_ = xi_;
        N_anchor_ = plane_.NR;
        xi_ = 1.0f;
        if (evaluate()) step = Step::force;
      }
    }
  }
  while (step != Step::end && step != Step::final) {
    switch (step) {
      case Step::force: step = force(); break;
      case Step::direction: step = direction(); break;
      case Step::moment: step = moment(true); break;
      case Step::moment_after_bracket: step = moment(false); break;
      default: break;
    }
  }
  // Runs before the shift back, because it expects centroid coordinates.
  if (step == Step::final) final_values();
  // 11. Back to the caller's coordinates.
  shift(out_.xs, out_.ys);
  out_.alpha = alpha_;
  // Codes 2 and 5 still deliver a state. A later code replaces 5, so a reversed outline is not
  // reported beside another condition.
  out_.error = out_.code > 0 && out_.code != 2 && out_.code != 5;
  return out_;
}

}  // namespace

PolygonStrainState denwpo(const PolygonMaterial& m, PolygonData& polygon, const BarAreas& areas, float Mx, float My,
                          float N, bool centroid_correction, bool moment_search, const DesignLimits& lim) {
  StrainSearch search(m, polygon, areas, Mx, My, N, centroid_correction, moment_search, lim);
  return search.run();
}

}  // namespace orvastil

// The search of the rectangle and polygon designs (see design_search.h).
//
// Rules of the polygon search that differ from the rectangle's: no shortcut
// for uniaxial bending; the first angle correction takes the direction of
// the resistance moment itself (and accepts the direction when that is the
// angle already); the angle bracket spans -360..360 and the angle is brought
// back into -180..180 after each step; the steel check's relative moment
// tolerance is 0.1 % (the rectangle's 1 %); the reduced-section search does
// not halve its steps after 200 evaluations.
#include "column/kernel/design_search.h"

#include "column/kernel/material_laws.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

namespace {

class DesignSearch {
 public:
  DesignSearch(SectionResistance& section, const SearchSection& shape, const SectionMaterial& m, float Mx, float My,
               float N, int option, const DesignLimits& lim, int design_code)
      : section_(section),
        shape_(shape),
        m_(m),
        Mx_(Mx),
        My_(My),
        N_(N),
        option_(option),
        lim_(lim),
        design_code_(design_code) {}

  SearchResult run();

 private:
  enum class Outcome { found, next, failed };

  bool evaluate();
  Outcome force_step();
  Outcome eccentricity_step();
  Outcome direction_step();
  bool steel_step(bool& finished);
  void reset_xi_bracket() {
    xi_lo_ = (N_ > 0.0f && mode_ == 0) ? -1e20f : 0.0f;
    xi_hi_ = 1e20f;
  }
  // After a change of the angle or of the steel: the force secant keeps its
  // slope, the values at xi_low are no longer those of the plane.
  void changed_plane() {
    reuse_slope_ = true;
    plane_.xi_low_pending = true;
  }
  float angle_bracket() const { return shape_.polygon ? 360.0f : 180.0f; }
  bool moment_negligible() const { return M_ < 0.005f * std::fabs(N_) || M_ < 0.01f; }
  SearchResult end(SearchResult::End how) const {
    SearchResult r;
    r.end = how;
    r.As = As_;
    r.alpha = alpha_;
    r.xi = xi_;
    r.code = code_;
    r.plane = plane_;
    return r;
  }

  SectionResistance& section_;
  const SearchSection shape_;
  const SectionMaterial m_;
  const float Mx_, My_, N_;
  const int option_;
  const DesignLimits lim_;
  const int design_code_;

  int code_ = 4;
  float M_ = 0, f_ = 0, fyd_ = 0, Amax_ = 0, As0_ = 0, tolN_ = 0, tolA_ = 0.05f;
  float xi_lo_ = 0, xi_hi_ = 1e20f, alpha_lo_ = -180.0f, alpha_hi_ = 180.0f, alpha_M_ = 0;
  int mode_ = 0, evaluations_ = 0, angle_steps_ = 0;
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
  // eccentricity secant of the reduced section
  float e_target_ = 0, xi_e_anchor_ = 0, eR_anchor_ = 0, eR_previous_ = 0, ecc_slope_ = 0;
  bool ecc_slope_known_ = false;
  float Amin_col_ = 0;
};

bool DesignSearch::evaluate() {
  ++evaluations_;
  if (evaluations_ > 400) {
    code_ = 9;
    return false;
  }
  // A geometry error leaves the plane's resistances as they were; the
  // search ends through its own limits.
  section_.plane(alpha_, xi_, As_, plane_);
  from_evaluation_ = true;
  return true;
}

// One step of the axial-force search after an evaluation (or after the
// values at xi_low took the place of one).
DesignSearch::Outcome DesignSearch::force_step() {
  const float NR = plane_.NR;
  if (from_evaluation_) {
    if (NR > N_) xi_lo_ = xi_;
    if (NR < N_) xi_hi_ = xi_;
  }
  if (reuse_slope_) {
    reuse_slope_ = false;
    xi_anchor_ = xi_;
    N_anchor_ = NR;
  } else {
    if (std::fabs(NR - N_anchor_) < 1e-8f) {  // stalled
      code_ = 8;
      if (std::fabs(NR - N_) <= 0.00001f * shape_.Ac * f_) return Outcome::found;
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
    // The values at xi_low stand for the point without an evaluation; it
    // counts as one all the same, so that a search stuck below xi_low ends.
    if (++evaluations_ > 400) {
      code_ = 9;
      return Outcome::failed;
    }
    take_xi_low(xi_, plane_);
    from_evaluation_ = false;
    return Outcome::next;
  }
  xi_ = xi_new;
  return evaluate() ? Outcome::next : Outcome::failed;
}

// Reduced-section mode: xi for the eccentricity e = M/N with the minimum
// steel fixed. The secant dxi/deR is kept across a change of the angle, as
// the slope of the force search is.
DesignSearch::Outcome DesignSearch::eccentricity_step() {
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
  } else if (std::fabs(eR - e_target_) < 0.0005f * (shape_.hx + shape_.hy)) {
    reuse_slope_ = false;
    return Outcome::found;
  } else {
    code_ = 6;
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
    if (evaluations_ > 200 && !shape_.polygon) step /= 2.0f;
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
DesignSearch::Outcome DesignSearch::direction_step() {
  reset_xi_bracket();
  if (!shape_.polygon) {
    // Uniaxial bending (the load direction a multiple of 90 degrees): no
    // search.
    const float turns = std::fabs(alpha_M_ + 180.01f) / 90.0f;
    if (turns - std::floor(turns) < 0.001f) return Outcome::found;
  }
  // The direction brought within 180 degrees of the load's.
  float dir = plane_.dir;
  if (dir - alpha_M_ >= 180.0f) dir -= 360.0f;
  if (dir - alpha_M_ <= -180.0f) dir += 360.0f;
  auto agrees = [&](float tolerance) { return std::fabs(dir - alpha_M_) < tolerance; };
  auto relax = [&]() {
    tolN_ *= 0.1f;
    angle_steps_ = 0;
    alpha_lo_ = -angle_bracket();
    alpha_hi_ = angle_bracket();
    tolA_ = 1.0f;
    angle_stale_ = true;
    dir_previous_ = 1e30f;  // the next visit steps on with the old slope
  };
  if (shape_.polygon && agrees(tolA_)) return Outcome::found;
  if (!angle_memory_) {  // first correction
    angle_memory_ = true;
    alpha_anchor_ = alpha_;
    dir_anchor_ = dir;
    dir_previous_ = dir;
    float alpha_new;
    if (shape_.polygon) {
      alpha_new = fnatan(plane_.MyR, plane_.MxR);
      if (alpha_new == alpha_) return Outcome::found;
    } else {
      const float d2 = shape_.hy * shape_.hy, b2 = shape_.hx * shape_.hx;
      alpha_new = fnatan(std::fabs(My_ * plane_.MxR) * My_ * d2, std::fabs(Mx_ * plane_.MyR) * Mx_ * b2);
    }
    alpha_ = alpha_new;
    changed_plane();
    return evaluate() ? Outcome::next : Outcome::failed;
  }
  if (std::fabs(dir - dir_previous_) < 1e-8f) {  // the direction did not move
    if (!agrees(2.0f * tolA_)) {
      relax();
      changed_plane();
      return evaluate() ? Outcome::next : Outcome::failed;
    }
    return Outcome::found;
  }
  if (dir < alpha_M_) alpha_lo_ = 0.9999f * alpha_;
  if (dir > alpha_M_) alpha_hi_ = 1.0001f * alpha_;
  if (!angle_stale_ && std::fabs(dir - dir_anchor_) > 1e-12f) {
    angle_slope_ = (alpha_ - alpha_anchor_) / (dir - dir_anchor_);
  }
  if (agrees(tolA_)) return Outcome::found;
  float alpha_new = alpha_ + (alpha_M_ - dir) * angle_slope_;
  if (std::fabs(dir - alpha_M_) <= std::fabs(dir_anchor_ - alpha_M_) || angle_stale_) {
    alpha_anchor_ = alpha_;
    dir_anchor_ = dir;
  }
  angle_stale_ = false;
  if (alpha_new < 1.0001f * alpha_lo_ || alpha_new > 0.9999f * alpha_hi_) alpha_new = (alpha_lo_ + alpha_hi_) / 2.0f;
  if (shape_.polygon) {  // back into -180..180, the bracket and the anchor with it
    const float turn = alpha_new < -180.0f ? 360.0f : (alpha_new > 180.0f ? -360.0f : 0.0f);
    alpha_new += turn;
    alpha_lo_ += turn;
    alpha_hi_ += turn;
    alpha_anchor_ += turn;
  }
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
bool DesignSearch::steel_step(bool& finished) {
  finished = false;
  const float MR = plane_.MR;
  code_ = 1;
  if (As_ < 0.01f && MR > M_ - 0.01f) {
    finished = true;
    return true;
  }
  code_ = 3;
  if (As_ > Amax_ - 0.01f && MR < M_ + 0.01f) return false;  // the maximum is not enough
  const float relative = shape_.polygon ? 0.001f : 0.01f;
  if (std::fabs(MR - M_) < 0.1f ||
      (M_ >= 0.1f && M_ >= 0.005f * std::fabs(N_) && std::fabs(1.0f - MR / M_) < relative)) {
    finished = true;
    return true;
  }
  const bool no_moment = shape_.polygon ? MR == 0.0f : std::fabs(MR) < 1e-8f;
  auto proportional = [&]() { return no_moment ? 0.9f * As_ : As_ + (M_ - MR) * (As_ - As0_) / MR; };
  float As_new;
  if (!steel_memory_) {
    steel_memory_ = true;
    As_new = proportional();
    As_anchor_ = As_;
    MR_anchor_ = MR;
  } else {
    const float dM = MR - MR_anchor_;
    As_new = std::fabs(dM) > 1e-12f ? As_ + (M_ - MR) * (As_ - As_anchor_) / dM : proportional();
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
  alpha_lo_ = -angle_bracket();
  alpha_hi_ = angle_bracket();
  angle_stale_ = true;
  changed_plane();
  return evaluate();
}

SearchResult DesignSearch::run() {
  // 1. No load.
  M_ = std::sqrt(My_ * My_ + Mx_ * Mx_);
  code_ = 4;
  if (std::fabs(N_) < 0.01f && M_ < 0.01f) return end(SearchResult::End::failed);
  f_ = m_.strength / m_.gamma_c * 0.85f * 1000.0f;
  fyd_ = m_.fyk / m_.gamma_s;
  Amax_ = (design_code_ == 0 ? 800.0f : 900.0f) * shape_.Ac;
  tolN_ = 0.000005f * shape_.Ac * f_;
  alpha_lo_ = -angle_bracket();
  alpha_hi_ = angle_bracket();
  reset_xi_bracket();
  // 2. Start angle: the elastic neutral-axis direction; the load direction.
  alpha_ = fnatan(My_ * shape_.hy * shape_.hy, Mx_ * shape_.hx * shape_.hx);
  alpha_M_ = fnatan(My_, Mx_);
  xi_ = 1e10f;
  // 3. Centric estimate of the steel.
  if (N_ >= 0.0f) {
    As0_ = lim_.gamma1 * N_ * 10.0f / fyd_;
  } else {
    const float sigma_s = std::min(fyd_, 0.002f * m_.Es);
    As0_ = -(shape_.Ac * f_ + lim_.gamma2 * N_) * 10.0f / sigma_s;
  }
  // 4. A centric demand above the maximum.
  code_ = 2;
  if (As0_ > Amax_) return end(SearchResult::End::failed);

  bool finished = false;
  if (moment_negligible()) {
    // 5. The moment is negligible: the centric estimate is the design.
    As_ = As0_;
    plane_.MR = M_;
    if (!steel_step(finished)) return end(SearchResult::End::failed);
  } else {
    // 6. Start value of the steel.
    As_ = std::min(section_.start_steel(As0_, Mx_, My_, fyd_), Amax_);
    // 7. The first two planes, xi = 0 and 1.
    xi_ = 0.0f;
    if (!evaluate()) return end(SearchResult::End::failed);
    if (plane_.NR > N_) xi_lo_ = xi_;
    if (plane_.NR < N_) xi_hi_ = xi_;
    xi_anchor_ = xi_;
    N_anchor_ = plane_.NR;
    xi_ = 1.0f;
    if (!evaluate()) return end(SearchResult::End::failed);
    // 8.-10. Force, direction and steel until all three agree.
    while (!finished) {
      const Outcome force = force_step();
      if (force == Outcome::failed) return end(SearchResult::End::failed);
      if (force == Outcome::next) continue;
      const Outcome direction = direction_step();
      if (direction == Outcome::failed) return end(SearchResult::End::failed);
      if (direction == Outcome::next) continue;
      if (!steel_step(finished)) return end(SearchResult::End::failed);
    }
  }

  // 11. DIN column minimum on the reduced section (DIN 1045 (1988) 25.2.2.1):
  //     a compression member with small eccentricity below 0.8 % (option 1:
  //     0.5 %) of the section.
  As_ = std::max(As_, 0.0f);
  const float p = design_code_ == 0 ? 0.0f : (option_ == 1 ? 50.0f : 80.0f);
  Amin_col_ = shape_.Ac * p;
  const bool small_eccentricity =
      N_ < 0.0f && std::fabs(Mx_ / N_) <= shape_.ex_limit && std::fabs(My_ / N_) <= shape_.ey_limit;
  if (N_ < 0.0f && option_ != 0 && small_eccentricity && As_ < Amin_col_) {
    // 12. Reduced-section mode: the minimum steel fixed, the plane with the
    //     load's eccentricity sought; the section needed is the part N/NR.
    if (As_ > 0.0f) xi_ = std::min(xi_ * Amin_col_ / As_, 1.0f);
    As_ = Amin_col_;
    xi_lo_ = 0.0f;
    float NR;
    if (moment_negligible()) {
      NR = -(fyd_ * As_ * 0.1f + shape_.Ac * f_) / lim_.gamma2;
    } else {
      mode_ = 1;
      e_target_ = M_ / N_;
      angle_memory_ = false;
      changed_plane();
      if (!evaluate()) return end(SearchResult::End::failed);
      for (;;) {
        const Outcome ecc = eccentricity_step();
        if (ecc == Outcome::failed) return end(SearchResult::End::failed);
        if (ecc == Outcome::next) continue;
        const Outcome direction = direction_step();
        if (direction == Outcome::failed) return end(SearchResult::End::failed);
        if (direction == Outcome::found) break;
      }
      NR = plane_.NR;
    }
    // 13. Reduced-section result.
    code_ = 1;
    As_ = Amin_col_ * N_ / NR;
    return end(SearchResult::End::reduced);
  }
  return end(SearchResult::End::designed);
}

}  // namespace

SearchResult design_search(SectionResistance& section, const SearchSection& shape, const SectionMaterial& m, float Mx,
                           float My, float N, int option, const DesignLimits& lim, int design_code) {
  DesignSearch search(section, shape, m, Mx, My, N, option, lim, design_code);
  return search.run();
}

}  // namespace orvastil

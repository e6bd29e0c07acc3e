// Circular section design (see circular_design.h).
#include "column/kernel/circular_design.h"

#include "column/kernel/material_laws.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

RingState betsta(float Ra, float Ri, float Rs, float eps1, float eps2, float eps_yd, float Es, float& a, float Np,
                 float Mp, float f, float amax, int mode) {
  RingState r;
  // 1. Gradient (growing towards the far side), strain at the inner face on
  //    the compressed side, neutral-axis depth.
  const float kappa = (eps2 - eps1) / (Ra + Rs);
  const float eps_inner = eps2 - kappa * (Ri + Rs);
  r.x = std::fabs(kappa) <= 1e-9f ? 1e7f : -eps1 / kappa;
  // 2. Mode 0: the ring is evaluated with the maximum steel and scaled.
  if (mode == 0) a = amax;
  // 3. Steel ring.
  float Ns, Ms;
  stahl(Ra - r.x, Rs, kappa, Es, eps2, eps_yd, a, pi_f, Ns, Ms);
  // 4. Concrete: the circle less the hole.
  float Nc = 0.0f, Mc = 0.0f;
  if (r.x > 0.0f || eps1 < 0.0f) {
    betkr(Ra, r.x, eps1, -0.002f, f, Nc, Mc);
    if (eps_inner < 0.0f && Ri > 0.0f) {
      float Nh, Mh;
      betkr(Ri, r.x - (Ra - Ri), eps_inner, -0.002f, f, Nh, Mh);
      Nc -= Nh;
      Mc -= Mh;
    }
  }
  // 5. Mode 1: the resistances of the given steel.
  if (mode == 1) {
    r.NR = Nc + Ns;
    r.MR = Mc + Ms;
    return r;
  }
  // 6. Mode 0: the steel from the moment, or where the moment cannot serve
  //    (too small a steel moment, or one against M') from the force.
  const bool moment_usable = std::fabs(Ms) >= 1e-10f && std::fabs(Ms) >= 1e-8f * Mp;
  bool from_moment = false;
  if (moment_usable) {
    a = (Mp - Mc) / Ms * amax;
    if (a < -0.001f * amax && Ms < 0.0f) {  // no solution
      a = 1e10f;
      r.NR = -1e10f;
      return r;
    }
    from_moment = Ms > 0.0f;
  }
  if (!from_moment && std::fabs(Ns) > 1e-10f) a = (Np - Nc) / Ns * amax;
  if (a < 0.0f) a = -1e-10f;
  r.NR = Nc + Ns * a / amax;
  r.MR = from_moment ? Mp : Mc + Ms * a / amax;
  return r;
}

namespace {

class CircleSearch {
 public:
  explicit CircleSearch(const CircleDesignInput& in) : in_(in) {}
  CircleDesign run();

 private:
  enum class Step { force_check, minimum, reduced, centric, finish, stop };

  // The safety factor for the governing steel strain and the targets with it.
  void targets(float eps_s) {
    gamma_ = eps_s >= 0.003f ? in_.gamma1
                             : std::min(in_.gamma1 + (in_.gamma2 - in_.gamma1) * (0.003f - eps_s) / 0.003f, in_.gamma2);
    set_targets();
  }
  void set_targets() {
    Np_ = gamma_ * in_.Nd + in_.Ns;
    Mp_ = std::fabs(gamma_ * in_.Md + in_.Ms);
    e_ = Np_ != 0.0f ? Mp_ / Np_ : 1e30f;
  }
  void evaluate(float eps1, float eps2) {
    ++states_;
    eps1_ = eps1;
    eps2_ = eps2;
    const RingState s = betsta(in_.Ra, in_.Ri, in_.Rs, eps1, eps2, eps_yd_, in_.Es, a_, Np_, Mp_, f_, amax_, mode_);
    NR_ = s.NR;
    MR_ = s.MR;
    x_ = s.x;
  }
  float eR() const { return NR_ != 0.0f ? MR_ / NR_ : 0.0f; }
  Step steel_limit();
  Step concrete_limit();
  Step force_check();
  Step minimum();
  Step centric();

  const CircleDesignInput in_;
  float f_ = 0, fyd_ = 0, eps_yd_ = 0, Ac_ = 0, L_ = 0, amax_ = 0, Amin_ = 0, tolN_ = 0, tolE_ = 0;
  float gamma_ = 1, Np_ = 0, Mp_ = 0, e_ = 0;
  float a_ = 0, eps1_ = 0, eps2_ = 0, NR_ = 0, MR_ = 0, x_ = 0;
  int mode_ = 0, states_ = 0, code_ = 0;
};

// Steel-limit search: the ring at eps_su, the edge strain bisected between
// the tension end t1 and the compression end t2.
CircleSearch::Step CircleSearch::steel_limit() {
  float t2 = in_.eps_cu;
  float t1 = Np_ > 0.0f ? -in_.eps_cu : 0.0f;  // an edge in tension when N' pulls
  while (states_ <= 200) {
    float eps1 = (t1 + t2) / 2.0f;
    // An edge in tension no further than the strain at which the ring point
    // nearest the edge reaches the yield strain.
    const float eps_l = eps_yd_ - (in_.Ra - in_.Rs) * (in_.eps_su - eps_yd_) / (2.0f * in_.Rs);
    if (eps1 > 0.0f && eps_l <= eps1) eps1 = eps_l * (states_ + 100) / (states_ + 101);
    evaluate(eps1, in_.eps_su);
    if (mode_ == 1) {
      if (NR_ > Np_) {
        t1 = eps1;
      } else {
        if (std::fabs(eR() - e_) < tolE_) return Step::reduced;
        if (e_ > eR()) {
          t1 = eps1;
        } else {
          t2 = eps1;
        }
      }
      continue;
    }
    if (std::fabs(NR_ - Np_) <= tolN_) {
      if (std::fabs(Mp_ - MR_) <= in_.Ra * tolN_ || (a_ <= 0.0f && MR_ > Mp_)) return Step::force_check;
      if (MR_ < Mp_) {
        t1 = eps1;
        if (std::fabs(t2 - eps1) < 1e-10f) {
          a_ = 100.0f * amax_;
          return Step::force_check;
        }
      } else {
        t2 = eps1;
      }
    } else if (NR_ > Np_) {
      t1 = eps1;
    } else {
      t2 = eps1;
      if (states_ >= 199) {
        code_ = 6;
        return Step::stop;
      }
    }
  }
  code_ = 9;
  return Step::stop;
}

// Concrete-limit search: the ring strain bisected between -2 permille and
// its upper value, the edge at the limit of the strain domains.
CircleSearch::Step CircleSearch::concrete_limit() {
  // 1. The uniform strain first.
  const float uniform = std::max(in_.eps_cu, -0.002f);
  gamma_ = in_.gamma2;
  set_targets();
  evaluate(uniform, uniform);
  if (mode_ == 0) {
    if (a_ > amax_ && a_ != 1e10f && std::fabs(Mp_ - MR_) > 0.00001f) {
      code_ = 2;
      return Step::finish;
    }
    if (std::fabs(NR_ - Np_) < tolN_ && std::fabs(Mp_ - MR_) <= in_.Ra * tolN_) return Step::force_check;
    if (NR_ > Np_) {
      code_ = 2;
      return Step::finish;
    }
  } else if (NR_ > Np_) {
    code_ = 2;
    return Step::finish;
  }
  // 2. Bisection of the ring strain.
  float lower = -0.002f, upper = in_.eps_su;
  // pivot of -2 permille at (2 * 0.002/|eps_cu| - 1) Ra from the centre
  const float y_pivot = (2.0f * 0.002f / std::fabs(in_.eps_cu) - 1.0f) * in_.Ra;
  const float y_mid = (in_.Ra + in_.Ri) / 2.0f;  // middle of the wall
  while (states_ <= 200) {
    const float eps2 = (upper + lower) / 2.0f;
    const float on_pivot = eps2 + (-0.002f - eps2) * (in_.Ra + in_.Rs) / (y_pivot + in_.Rs);
    const float on_mid = eps2 + (in_.eps_cu - eps2) * (in_.Ra + in_.Rs) / (y_mid + in_.Rs);
    const float eps1 = std::max({in_.eps_cu, on_pivot, on_mid});
    targets(eps2);
    evaluate(eps1, eps2);
    const bool closed = std::fabs(upper - lower) < 1e-10f;
    if (mode_ == 1) {
      if (NR_ > Np_) {
        upper = eps2;
      } else {
        if (std::fabs(eR() - e_) < tolE_) return Step::reduced;
        if (e_ > eR()) {
          upper = eps2;
        } else {
          lower = eps2;
        }
      }
      continue;
    }
    if (std::fabs(eps1 - eps2) <= 2e-7f) return Step::centric;
    const bool matched = std::fabs(NR_ - Np_) < tolN_;
    if (NR_ > Np_ || matched) {
      upper = eps2;
      if (closed && NR_ > Np_) {
        a_ = 100.0f * amax_;
        return Step::force_check;
      }
      if (matched) {
        if (std::fabs(Mp_ - MR_) <= in_.Ra * tolN_ || (a_ <= 0.0f && MR_ > Mp_)) return Step::force_check;
        if (MR_ < Mp_) {
          lower = eps2;
          if (closed) {
            a_ = 100.0f * amax_;
            return Step::force_check;
          }
        }
      }
    } else {
      lower = eps2;
    }
  }
  code_ = 9;
  return Step::stop;
}

// Force and moment reached; the limits of the steel; the minimum of a
// compression member with small eccentricity.
CircleSearch::Step CircleSearch::force_check() {
  if (std::fabs(Np_ - NR_) > 10.0f * tolN_) {
    code_ = 8;
    return Step::finish;
  }
  if (std::fabs(Mp_ - MR_) > in_.Ra * tolN_) {
    code_ = 8;
    if (a_ >= 0.0f && a_ <= amax_) return Step::finish;
  }
  if (a_ < 0.0f) {
    a_ = 0.0f;
    code_ = 4;
  } else if (a_ > amax_) {
    code_ = 3;
  }
  if (Np_ < 0.0f && std::fabs(e_) / (2.0f * in_.Ra) < 3.5f && a_ * L_ < 0.995f * Amin_) {
    code_ = 1;
    return Step::minimum;
  }
  return Step::finish;
}

// Minimum mode (the reduced section of DIN 1045 (1988) 25.2.2.1): the
// minimum steel fixed, the strain state with the load's eccentricity sought.
CircleSearch::Step CircleSearch::minimum() {
  a_ = Amin_ / L_;
  mode_ = 1;
  targets(in_.eps_su);
  evaluate(in_.eps_cu, in_.eps_su);
  if (std::fabs(eR() - e_) < tolE_) return Step::reduced;
  if (NR_ > Np_ || e_ > eR()) return concrete_limit();
  return steel_limit();
}

// Centric case: the ring force of unit steel at -2 permille (compression) or
// at the steel limit (tension).
CircleSearch::Step CircleSearch::centric() {
  float unit = 1.0f;
  float Nc = 0.0f, Mc = 0.0f, Ns_unit, Ms_unit;
  if (Np_ > 0.0f) {
    targets(in_.eps_su);
    stahl(0.0f, in_.Rs, 0.0f, in_.Es, in_.eps_su, eps_yd_, unit, pi_f, Ns_unit, Ms_unit);
  } else {
    targets(-0.002f);
    betkr(in_.Ra, 1e7f, -0.002f, -0.002f, f_, Nc, Mc);
    if (in_.Ri > 0.0f) {
      float Nh, Mh;
      betkr(in_.Ri, 1e7f, -0.002f, -0.002f, f_, Nh, Mh);
      Nc -= Nh;
    }
    stahl(0.0f, in_.Rs, 0.0f, in_.Es, -0.002f, eps_yd_, unit, pi_f, Ns_unit, Ms_unit);
  }
  NR_ = Np_;
  MR_ = Mp_;
  a_ = (Np_ - Nc) / Ns_unit;
  if (a_ * L_ > Amin_ || in_.option == 2 || Np_ >= 0.0f) {
    if (a_ < 0.0f) {
      a_ = 0.0f;
      code_ = 4;
    } else if (a_ > amax_) {
      code_ = 3;
    }
    return Step::finish;
  }
  // The minimum on the reduced section.
  const float NR_min = Nc + Ns_unit * Amin_ / L_;
  a_ = Amin_ / L_ * Np_ / NR_min;
  if (a_ <= 0.0f) {
    a_ = 0.0f;
    code_ = 4;
  } else {
    code_ = 1;
  }
  return Step::finish;
}

CircleDesign CircleSearch::run() {
  // 1. Values of the call.
  f_ = in_.strength / in_.gamma_c * 0.85f;
  fyd_ = in_.fyk / in_.gamma_s;
  eps_yd_ = fyd_ / in_.Es;
  Ac_ = pi_f * (in_.Ra * in_.Ra - in_.Ri * in_.Ri);
  L_ = 2.0f * pi_f * in_.Rs;
  const float rho_max = in_.design_code == 0 ? 0.08f : 0.09f;
  amax_ = Ac_ * rho_max * 1e4f / L_;
  const float rho_min = in_.option == 0 ? 0.008f : (in_.option == 1 ? 0.005f : 0.0f);
  Amin_ = Ac_ * rho_min * 1e4f;
  tolN_ = 0.0005f * Ac_ * f_;
  tolE_ = 0.0001f * in_.Ra;
  targets(in_.eps_su);
  Step step;
  if (amax_ < 0.0f) {
    code_ = 5;
    step = Step::finish;
  } else if (std::fabs(Np_) >= 1e-8f && std::fabs(Mp_ / (in_.Ra * Np_)) < 0.001f) {
    // 2. Centric.
    step = Step::centric;
  } else {
    // 3. The balanced state.
    evaluate(in_.eps_cu, in_.eps_su);
    if (std::fabs(NR_ - Np_) < tolN_) {
      step = Step::force_check;
    } else if (NR_ > Np_) {
      step = concrete_limit();
    } else {
      step = steel_limit();
    }
  }
  for (;;) {
    switch (step) {
      case Step::force_check: step = force_check(); break;
      case Step::minimum: step = minimum(); break;
      case Step::centric: step = centric(); break;
      case Step::reduced: {
        // 8. The reduced section.
        CircleDesign d{a_ * L_ * Np_ / NR_, x_, eps2_, eps1_, code_};
        if (d.As < 0.0f) {
          d.As = 0.0f;
          d.code = 4;
        }
        return d;
      }
      case Step::finish: return CircleDesign{a_ * L_, x_, eps2_, eps1_, code_};
      case Step::stop: return CircleDesign{0.0f, x_, eps2_, eps1_, code_};  // no total steel to report
    }
  }
}

}  // namespace

CircleDesign kreisr(const CircleDesignInput& input) {
  CircleSearch search(input);
  return search.run();
}

}  // namespace orvastil

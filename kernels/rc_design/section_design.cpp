// Two-layer design of a rectangular section for bending with normal force.
#include "kernels/rc_design/section_design.h"

#include <algorithm>
#include <cmath>

#include "kernels/rc_design/rc_design.h"
#include "kernels/rc_design/root_finding.h"

namespace kernels::rc {

double steel_stress(const SteelLaw& steel, double eps) { return std::clamp(steel.E_s * eps, -steel.f_y, steel.f_y); }

double load_factor(Safety safety, double eps_t) {
  if (safety == Safety::none) return 1.0;
  // DIN 1045 (1988) 17.2.2: gamma = 1.75 while the strain of the tension
  // reinforcement is at least 3 per mille, 2.10 at 0 and below (compression),
  // linear in between. The caller has applied 1.75 already.
  constexpr double gamma_tension = 1.75, gamma_compression = 2.10, eps_full = 0.003;
  double gamma = gamma_tension;
  if (eps_t <= 0.0) {
    gamma = gamma_compression;
  } else if (eps_t < eps_full) {
    gamma = gamma_compression - (gamma_compression - gamma_tension) * eps_t / eps_full;
  }
  return gamma / gamma_tension;
}

namespace {

// Concrete resultant with the edge y = 0 the more compressed one.
ConcreteForce concrete_force_top(const ConcreteLaw& law, double eps_top, double eps_bottom, double h) {
  if (eps_top >= 0.0) return {};
  if (law.block) {
    // Rectangular block: depth 0.8 x at f_c, x the depth of the neutral axis
    // (no neutral axis inside the section: x > h; uniform strain: x infinite);
    // the block ends at the far edge.
    const double kappa = (eps_bottom - eps_top) / h;
    const double x = kappa > 0.0 ? -eps_top / kappa : HUGE_VAL;
    const double a = std::min(0.8 * x, h);
    return {law.f_c * a, 0.5 * a};
  }
  // Parabola-rectangle: with u = eps/eps_c2 (u >= 0 in compression) the
  // stress is f_c (2u - u^2) for u <= 1 and f_c for u >= 1; u is linear in y.
  const double u0 = eps_top / law.eps_c2;
  const double uh = eps_bottom / law.eps_c2;
  const double y0 = uh >= 0.0 ? h : u0 / (u0 - uh) * h;  // end of the compression zone
  double y1 = 0.0;                                       // end of the plateau
  if (u0 > 1.0) y1 = uh >= 1.0 ? h : (u0 - 1.0) / (u0 - uh) * h;
  double C = law.f_c * y1;
  double moment = law.f_c * y1 * y1 / 2.0;  // about y = 0
  const double L = y0 - y1;
  if (L > 0.0) {
    // On [y1, y0], t = y - y1: u = u1 + g t, stress/f_c = b0 + b1 t + b2 t^2.
    const double g = (uh - u0) / h;
    const double u1 = u0 + g * y1;
    const double b0 = 2.0 * u1 - u1 * u1, b1 = 2.0 * g * (1.0 - u1), b2 = -g * g;
    const double L2 = L * L, L3 = L2 * L, L4 = L3 * L;
    const double force = law.f_c * (b0 * L + b1 * L2 / 2.0 + b2 * L3 / 3.0);
    const double first = law.f_c * (b0 * L2 / 2.0 + b1 * L3 / 3.0 + b2 * L4 / 4.0);  // about y1
    C += force;
    moment += first + y1 * force;
  }
  if (C <= 0.0) return {};
  return {C, moment / C};
}

struct Resistance {
  double N = 0.0;  // tension positive
  double M = 0.0;  // about h/2, positive compressing the edge y = 0
};

Resistance resistance(const BendingRule& rule, const Layers& layers, const StrainState& state, double As_t,
                      double As_c) {
  const double h = layers.h, hm = 0.5 * h;
  const ConcreteForce c = concrete_force(rule.concrete, state, h);
  const double sigma_t = steel_stress(rule.steel, state.at(layers.d, h));
  const double sigma_c = steel_stress(rule.steel, state.at(layers.a_c, h));
  return {-c.C + As_t * sigma_t + As_c * sigma_c,
          c.C * (hm - c.y) + As_t * sigma_t * (layers.d - hm) - As_c * sigma_c * (hm - layers.a_c)};
}

// Path parameter in [2, 3] of the state with the compressed edge at eps_cu
// and the tension layer at eps_t (0 <= eps_t <= eps_su).
double path_at_tension_strain(const BendingRule& rule, const Layers& layers, double eps_t) {
  const double ecu = -rule.concrete.eps_cu, esu = rule.steel.eps_su;
  const double x2 = ecu / (ecu + esu) * layers.d;
  const double x = ecu / (ecu + eps_t) * layers.d;
  return 2.0 + (x - x2) / (layers.h - x2);
}

constexpr double path_tolerance = 1e-13;
constexpr double area_tolerance = 1e-11;  // m2 (1e-7 cm2)

// The smallest equal area A in both layers that carries the forces, by the
// ultimate state on the line of the load: for an area A the state whose
// resistance points in the direction of (N, M) is found on the boundary of
// the resistance (the path with the edge y = 0 compressed, or its mirror
// next to the uniform compression when the layers lie unsymmetrically); A is
// carried when that resistance reaches lambda times the load, lambda from the
// strain of the more tensioned layer. Used only where the moment about the
// tension layer is positive (tension with small eccentricity has its own
// closed form).
class SymmetricDesign {
 public:
  SymmetricDesign(const BendingRule& rule, const Layers& layers, double M, double N)
      : rule_(rule), layers_(layers), mirrored_{layers.h, layers.h - layers.a_c, layers.h - layers.d}, M_(M), N_(N) {}

  // Capacity margin of the area A: >= 0 when carried; ok = false when no
  // state was found. The states are followed by the angle of their
  // resistance (N_R, M_R): on the path with the edge y = 0 compressed it grows
  // from below that of the load at s = 1 (the moment about the tension layer
  // of the load is positive, that of the resistance at s = 1 is not) to about
  // pi at the uniform compression; a load beyond that angle (nearly centric
  // compression with unsymmetric layers) is met on the mirrored path, whose
  // angle grows on from there as s runs back from 4.
  Root margin(double A) const {
    constexpr double pi = 3.14159265358979323846;
    const double phi_F = std::atan2(M_, N_);  // in [0, pi] since M >= 0
    auto top = [&](double s) { return strain_state(rule_, layers_, s); };
    auto mirror = [&](double s) {
      const StrainState e = strain_state(rule_, mirrored_, s);
      return StrainState{e.eps_bottom, e.eps_top};
    };
    auto angle = [&](const StrainState& e, double lowest) {
      const Resistance r = resistance(rule_, layers_, e, A, A);
      double phi = std::atan2(r.M, r.N);
      if (phi < lowest) phi += 2.0 * pi;
      return phi - phi_F;
    };
    auto H_top = [&](double s) { return angle(top(s), -0.5 * pi); };
    auto H_mirror = [&](double s) { return angle(mirror(s), 0.0); };
    const double H1 = H_top(1.0), H4 = H_top(4.0);
    Root r;
    StrainState state;
    if (H1 < 0.0 && H4 >= 0.0) {
      r = brent_root(H_top, 1.0, 4.0, H1, H4, path_tolerance);
      state = top(r.x);
    } else if (H1 < 0.0) {
      double a = 4.0, Ha = H_mirror(4.0);
      constexpr int steps = 12;
      for (int k = 1; k <= steps && !r.ok; ++k) {
        const double b = 4.0 - 3.0 * k / steps;
        const double Hb = H_mirror(b);
        if (Hb >= 0.0) {
          r = brent_root(H_mirror, a, b, Ha, Hb, path_tolerance);
          if (!r.ok) return {};
        }
        a = b, Ha = Hb;
      }
      state = mirror(r.x);
    }
    if (!r.ok) return {};
    const Resistance res = resistance(rule_, layers_, state, A, A);
    const double h = layers_.h;
    const double eps_t = std::max(state.at(layers_.d, h), state.at(layers_.a_c, h));
    const double lambda = load_factor(rule_.safety, eps_t);
    const double FF = N_ * N_ + M_ * M_;
    return {true, (res.N * N_ + res.M * M_) / (lambda * FF) - 1.0};
  }

  // The area, given the margin of the plain section (A = 0) and a first
  // guess.
  Root area(double margin_plain, double guess) const {
    double A_hi = std::max(guess, 1e-6);
    Root m_hi = margin(A_hi);
    for (int k = 0; k < 60 && m_hi.ok && m_hi.x < 0.0; ++k) {
      A_hi *= 2.0;
      m_hi = margin(A_hi);
    }
    if (!m_hi.ok || m_hi.x < 0.0) return {};
    bool ok = true;
    auto f = [&](double A) {
      const Root m = margin(A);
      if (!m.ok) ok = false;
      return m.ok ? m.x : 0.0;
    };
    const Root r = brent_root(f, 0.0, A_hi, margin_plain, m_hi.x, area_tolerance);
    if (!r.ok || !ok) return {};
    return r;
  }

 private:
  const BendingRule& rule_;
  Layers layers_;
  Layers mirrored_;
  double M_, N_;
};

}  // namespace

ConcreteForce concrete_force(const ConcreteLaw& concrete, const StrainState& state, double h) {
  if (state.eps_top <= state.eps_bottom) return concrete_force_top(concrete, state.eps_top, state.eps_bottom, h);
  const ConcreteForce c = concrete_force_top(concrete, state.eps_bottom, state.eps_top, h);
  return {c.C, h - c.y};
}

StrainState strain_state(const BendingRule& rule, const Layers& layers, double s) {
  const double h = layers.h, d = layers.d;
  const double esu = rule.steel.eps_su, ecu = rule.concrete.eps_cu, ec2 = rule.concrete.eps_c2;
  s = std::clamp(s, 0.0, 4.0);
  if (s <= 2.0) {
    // Tension layer at eps_su; the compressed edge from eps_su through 0 to eps_cu.
    const double top = s <= 1.0 ? esu * (1.0 - s) : ecu * (s - 1.0);
    return {top, top + (esu - top) * h / d};
  }
  if (s <= 3.0) {
    // Compressed edge at eps_cu; the neutral axis from x2 down to the far edge.
    const double x2 = -ecu / (-ecu + esu) * d;
    const double x = x2 + (s - 2.0) * (h - x2);
    return {ecu, ecu * (1.0 - h / x)};
  }
  // The whole section compressed: eps_c2 at the depth (1 - eps_c2/eps_cu) h,
  // the far edge from 0 to eps_c2.
  const double bottom = ec2 * (s - 3.0);
  return {ec2 - (bottom - ec2) * (ecu / ec2 - 1.0), bottom};
}

// Design of the two layers (M >= 0, the edge y = 0 compressed):
//  1. N not carried even by the maximum of steel: code 1.
//  2. Tension with small eccentricity (the moment Ms of the load about the
//     tension layer <= 0): both layers in tension at eps_su, by the lever
//     rule.
//  3. A compressive load whose line lies inside the section: no steel when
//     the plain section carries it (the state whose concrete resultant lies
//     on that line reaches lambda |N|).
//  4. The tension layer alone while a state with the tension layer at least
//     at eps_single carries Ms with the concrete.
//  5. Beyond, the tension layer at eps_single with the edge at eps_cu; the
//     compressed-side layer takes the rest of Ms. The concrete that this
//     layer displaces is not deducted.
//  6. When 4 or 5 leave no steel for the tension layer (compression governs):
//     the compressed-side layer alone, from equilibrium of N and M with
//     lambda of the state; when even the uniform eps_c2 does not balance the
//     moment about that layer, both layers compressed at the uniform eps_c2.
//  7. The smallest symmetric pair (SymmetricDesign).
//  8. More steel than the maximum in As1 + As2: code 4 (the areas stand).
BendingDesign design_section(const BendingRule& rule, const Layers& layers, double M, double N) {
  BendingDesign out;
  const double h = layers.h, d = layers.d, a_c = layers.a_c, hm = 0.5 * h;
  const double zs = d - hm, zc = hm - a_c, dd = d - a_c;
  const double A_max = rule.max_ratio * h;  // b = 1 m
  const SteelLaw& steel = rule.steel;
  const ConcreteLaw& concrete = rule.concrete;
  auto state_at = [&](double s) { return strain_state(rule, layers, s); };
  auto force_of = [&](const StrainState& e) { return concrete_force(concrete, e, h); };
  auto lambda_of = [&](const StrainState& e) { return load_factor(rule.safety, e.at(d, h)); };
  auto report = [&](const StrainState& e) {
    const ConcreteForce c = force_of(e);
    out.eps_t = e.at(d, h);
    out.eps_edge = e.eps_top;
    out.z = c.C > 0.0 ? d - c.y : 0.9 * d;
    out.Fc = -c.C;
  };
  auto fail = [](int code) {
    BendingDesign failed;
    failed.code = code;
    return failed;
  };
  auto finish = [&]() {
    if (out.As_t + out.As_c > A_max) out.code = rc_over_maximum;
    return out;
  };

  if (M == 0.0 && N == 0.0) {
    out.z = 0.9 * d;
    return out;
  }

  // 1. The axial capacity with the maximum of steel: tension at f_y; centric
  // compression at the uniform eps_c2 (concrete f_c over h, the steel at its
  // stress for eps_c2, lambda of that state).
  const StrainState uniform_c2{concrete.eps_c2, concrete.eps_c2};
  const double sigma_c2 = steel_stress(steel, concrete.eps_c2);
  if (N > 0.0 && N > A_max * steel.f_y) return fail(rc_no_capacity);
  if (N < 0.0 && lambda_of(uniform_c2) * -N > h * concrete.f_c + A_max * -sigma_c2) return fail(rc_no_capacity);

  const double Ms = M - N * zs;  // about the tension layer
  const double Mc = M + N * zc;  // about the compressed-side layer

  // 2. The resultant between the layers: both in tension at eps_su.
  if (Ms <= 0.0) {
    out.As_t = (M + N * zc) / (dd * steel.f_y);
    out.As_c = (N * zs - M) / (dd * steel.f_y);
    out.As_sym = std::max(out.As_t, out.As_c);
    out.eps_t = steel.eps_su;
    out.eps_edge = steel.eps_su;
    out.z = 0.9 * d;
    out.Fc = 0.0;
    return finish();
  }

  // 3. The plain section (its margin also starts the symmetric design).
  double margin_plain = -1.0;  // no tension without steel
  if (N < 0.0 && M / -N < hm) {
    const double e = M / -N;
    auto line = [&](double s) { return force_of(state_at(s)).y - (hm - e); };
    const Root r = brent_root(line, 1.0, 4.0, -(hm - e), e, path_tolerance);
    if (!r.ok) return fail(rc_no_convergence);
    const StrainState es = state_at(r.x);
    margin_plain = force_of(es).C / (lambda_of(es) * -N) - 1.0;
    if (margin_plain >= 0.0) {
      report(es);
      return finish();
    }
  }

  const double s_single = path_at_tension_strain(rule, layers, rule.eps_single);
  const StrainState e_single = state_at(s_single);
  const ConcreteForce c_single = force_of(e_single);
  const double M_lim = c_single.C * (d - c_single.y);
  double s_start = s_single;
  if (Ms <= M_lim) {
    // 4. Concrete moment about the tension layer = Ms.
    auto g = [&](double s) {
      const ConcreteForce c = force_of(state_at(s));
      return c.C * (d - c.y) - Ms;
    };
    const Root r = brent_root(g, 1.0, s_single, -Ms, M_lim - Ms, path_tolerance);
    if (!r.ok) return fail(rc_no_convergence);
    const StrainState e = state_at(r.x);
    out.As_t = (force_of(e).C + N) / steel_stress(steel, e.at(d, h));
    out.As_c = 0.0;
    report(e);
    s_start = r.x;
  } else {
    // 5. Tension layer at eps_single, edge at eps_cu, and the compressed-side
    // layer. A layer that this state does not compress (it lies deeper than
    // the neutral axis) cannot serve, unless compression governs anyway.
    const double eps_ac = e_single.at(a_c, h);
    const double F_c = (Ms - M_lim) / dd;
    out.As_t = (c_single.C + F_c + N) / steel_stress(steel, rule.eps_single);
    if (eps_ac >= 0.0 && out.As_t >= 0.0) return fail(rc_input);
    out.As_c = eps_ac < 0.0 ? F_c / -steel_stress(steel, eps_ac) : 0.0;
    report(e_single);
  }

  if (out.As_t < 0.0) {
    // 6. Compression governs: the compressed-side layer alone, where the
    // concrete balances lambda times the moment about that layer.
    auto f = [&](double s) {
      const StrainState e = state_at(s);
      const ConcreteForce c = force_of(e);
      return c.C * (a_c - c.y) - lambda_of(e) * Mc;
    };
    const double f4 = f(4.0);
    if (f4 <= 0.0) {
      Root r;
      double a = s_start, fa = f(a);
      if (fa <= 0.0) r = {true, a};
      constexpr int steps = 8;
      for (int k = 1; k <= steps && !r.ok; ++k) {
        const double b = s_start + (4.0 - s_start) * k / steps;
        const double fb = k == steps ? f4 : f(b);
        if (fb <= 0.0) {
          r = brent_root(f, a, b, fa, fb, path_tolerance);
          if (!r.ok) return fail(rc_no_convergence);
        }
        a = b, fa = fb;
      }
      if (!r.ok) return fail(rc_no_convergence);
      const StrainState e = state_at(r.x);
      const double sigma_c = steel_stress(steel, e.at(a_c, h));
      const double As_c = sigma_c < 0.0 ? (lambda_of(e) * N + force_of(e).C) / sigma_c : -1.0;
      if (As_c < 0.0) return fail(rc_no_convergence);
      out.As_t = 0.0;
      out.As_c = As_c;
      report(e);
    } else {
      // Both layers compressed at the uniform eps_c2: the tension-side layer
      // from the moment about the compressed-side layer, the compressed-side
      // layer from N.
      const double lambda = lambda_of(uniform_c2);
      const double C4 = h * concrete.f_c;
      const double F_t = (-C4 * zc - lambda * Mc) / dd;
      const double F_c = lambda * -N - C4 - F_t;
      if (F_t < 0.0 || F_c < 0.0) return fail(rc_no_convergence);
      out.As_t = F_t / -sigma_c2;
      out.As_c = F_c / -sigma_c2;
      report(uniform_c2);
    }
  }

  // 7. The symmetric pair.
  const SymmetricDesign symmetric(rule, layers, M, N);
  const Root A = symmetric.area(margin_plain, std::max(out.As_t, out.As_c));
  if (!A.ok) return fail(rc_no_convergence);
  out.As_sym = A.x;
  return finish();
}

}  // namespace kernels::rc

// Bending stiffness of circular sections (see circle_stiffness.h).
#include "column/kernel/circle_stiffness.h"

#include "column/kernel/material_laws.h"

#include <algorithm>
#include <cmath>

namespace orvastil {

namespace {

// The ring section and its materials as the strain iterations use them:
// stresses and moduli in kN/m^2 (E of the concrete law in MN/m^2), strains
// absolute.
struct Ring {
  float ro, ri, rs;
  float fcd;       // concrete strength of the law
  int law;         // 0 parabola-rectangle, 1 EC2
  float E;         // MN/m^2 (law E)
  float Es;        // kN/m^2
  float eps_yd;    // design yield strain
  float a;         // steel per metre of the bar ring, cm^2/m
  float eps_peak;  // strain of the stress peak (negative)
  float eps_lim;   // steel strain limit
};

struct PlaneValues {
  float N = 0, M = 0, d = 0, eps_ring = 0, eps_edge = 0;
};

// The strain plane with the strain difference x between the bar ring and the
// compressed edge and the strain eps_m at the centre: its resultants.
PlaneValues resultants(const Ring& c, float x, float eps_m) {
  PlaneValues r;
  const float t = c.ro * x / (c.rs + c.ro);
  const float g = x / (c.rs + c.ro);
  r.eps_edge = eps_m - t;
  r.eps_ring = eps_m + (x - t);
  const float eps_inner = r.eps_edge + (r.eps_ring - r.eps_edge) * (c.ro - c.ri) / (c.rs + c.ro);
  if (std::fabs(g) > 1e-12f) {
    r.d = -r.eps_edge / g;
  } else {
    r.d = r.eps_edge <= 0.0f ? 1e10f : -1e10f;
  }
  const float d_inner = r.d - (c.ro - c.ri);
  stahl(c.ro - r.d, c.rs, g, c.Es, r.eps_ring, c.eps_yd, c.a, pi_f, r.N, r.M);
  if (r.d > 0.0f) {
    float Nc, Mc;
    if (c.law == 0) {
      betkr(c.ro, r.d, r.eps_edge, -0.002f, c.fcd, Nc, Mc);
    } else {
      betec2(c.ro, c.ro - r.d, g, c.E, c.fcd, Nc, Mc);
    }
    if (eps_inner < 0.0f && c.ri > 0.0f) {
      float Nh, Mh;
      if (c.law == 0) {
        betkr(c.ri, d_inner, eps_inner, -0.002f, c.fcd, Nh, Mh);
      } else {
        betec2(c.ri, c.ro - r.d, g, c.E, c.fcd, Nh, Mh);
      }
      Nc -= Nh;
      Mc -= Mh;
    }
    r.N += Nc;
    r.M += Mc;
  }
  return r;
}

struct NormitResult {
  PlaneValues plane;
  int code = 0;  // 0 found, 1 the force lies beyond the lowest plane, 2 no convergence
};

// normit: for the strain difference x, the plane (its centre strain eps_m
// by secants) whose axial resultant is N.
NormitResult normit(const Ring& c, float N, float x) {
  NormitResult out;
  const float t = c.ro * x / (c.rs + c.ro);
  // compressed edge not in tension, ring not beyond the steel limit; the
  // edge not beyond the peak strain
  float upper = std::min(t, c.eps_lim - (x - t));
  float lower = std::max(c.eps_peak + t, std::min(-(c.eps_yd + t), -0.002f - x / 2.0f));
  float tol = std::max(0.001f * std::fabs(N), 0.01f);
  struct Point {
    float eps, N;
    PlaneValues values;
  };
  auto evaluate = [&](float eps_m, Point& p) {
    p.eps = eps_m;
    p.values = resultants(c, x, eps_m);
    p.N = p.values.N;
    if (eps_m == lower && p.N > N) return false;  // even the lowest plane pulls more than N
    if (p.N > N) upper = eps_m;
    if (p.N < N) lower = eps_m;
    return true;
  };
  Point p1, p2, p3;
  if (!evaluate(upper, p1) || !evaluate(lower, p2)) {
    out.code = 1;
    out.plane = p2.values;
    return out;
  }
  int steps = 0;
  for (;;) {
    float eps_m;
    if (p1.N == 0.0f && p2.N == 0.0f) {
      eps_m = steps == 0 ? (lower + upper) / 2.0f : -0.001f / steps;
    } else if (p1.N == p2.N) {
      out.code = 2;
      out.plane = p2.values;
      return out;
    } else {
      eps_m = p1.eps + (p2.eps - p1.eps) * (N - p1.N) / (p2.N - p1.N);
    }
    if (eps_m < lower || eps_m > upper) eps_m = (lower + upper) / 2.0f;
    if (!evaluate(eps_m, p3)) {
      out.code = 1;
      out.plane = p3.values;
      return out;
    }
    out.plane = p3.values;
    if (std::fabs(N - p3.N) < tol) return out;
    ++steps;
    if (steps > 40) tol *= 1.2f;
    if (steps > 50) {
      out.code = 2;
      return out;
    }
    if (std::fabs(p1.N - N) >= std::fabs(p2.N - N)) p1 = p2;
    p2 = p3;
  }
}

}  // namespace

RingStrainState dehnnw(float ro, float ri, float rs, float fc, float conc_divisor, int conc_law, float E, float Es,
                       float sigma_cap, float gamma_s, float N, float M, float rho, float eps_peak, float eps_lim) {
  RingStrainState out;
  // 1. The ring and its steel per metre.
  Ring c;
  c.ro = ro;
  c.ri = ri;
  c.rs = rs;
  c.fcd = fc / conc_divisor;
  c.law = conc_law;
  c.E = E;
  c.Es = Es;
  c.eps_yd = sigma_cap / (gamma_s * Es);
  const float Ac = pi_f * (ro * ro - ri * ri);
  c.a = rho * Ac * 100.0f / (2.0f * pi_f * rs);
  c.eps_peak = eps_peak;
  c.eps_lim = eps_lim;
  // 2. The strain difference x between ring and edge (proportional to the
  //    curvature), from 0 to the limits of both strains.
  float tol = std::max(0.001f * std::fabs(M), 0.01f);
  float lower = 0.0f, upper = eps_lim - eps_peak;
  float x = 0.25f * (eps_lim - eps_peak);
  float xa = 0.0f, Ma = 0.0f, xb = 0.0f, Mb = 0.0f;  // the secant points
  bool second = false;
  int steps = 0;
  auto state = [&](const NormitResult& r, int code) {
    out.eps_s = r.plane.eps_ring;
    out.eps_c = r.plane.eps_edge;
    out.eps_mid = r.plane.eps_edge + (r.plane.eps_ring - r.plane.eps_edge) * (ro - ri) / (2.0f * (ro + rs));
    out.M_reached = r.plane.M;
    out.code = code;
    return out;
  };
  for (;;) {
    // 3. The plane of the axial force at x.
    const NormitResult r = normit(c, N, x);
    if (r.code == 2) return state(r, 1);
    const float upper_before = upper;
    if (r.code == 1) {
      upper = x;
      if (++steps > 50) return state(r, 2);
      x = (lower + upper) / 2.0f;
      continue;
    }
    const float Mx = r.plane.M;
    if (Mx >= M) {
      upper = x;
    } else {
      lower = x;
    }
    // 4. Convergence; the moment beyond the limit states.
    if (second) {
      if (std::fabs(Mx - M) < tol) return state(r, 0);
      if (x >= upper_before * (1.0f - 1e-6f) && Mx < M) return state(r, 3);
      ++steps;
      if (steps > 40) tol *= 1.2f;
      if (steps > 50) return state(r, 2);
      if (std::fabs(Ma - M) > std::fabs(Mb - M)) {
        xa = x;
        Ma = Mx;
      } else {
        xb = x;
        Mb = Mx;
      }
    } else {
      xb = x;
      Mb = Mx;
      second = true;
    }
    // 5. The next trial by the secant.
    if (Ma == Mb) {
      Mb = 0.99999f * Ma * xa / xb;
      if (Ma == Mb) return state(r, 2);
    }
    float x_next = xa + (xb - xa) / (Mb - Ma) * (M - Ma);
    if (x_next < lower || x_next > upper) x_next = (lower + upper) / 2.0f;
    x = x_next;
  }
}

SectionStiffness steikr(const StiffnessMaterial& m, float ro, float ri, float rs, float Mx, float My, float N,
                        float lambda, float rho) {
  SectionStiffness out;
  const float fc = 1000.0f * m.f_ck;
  const float Es = 1000.0f * m.e_s;
  const float E = m.conc_law == 0 ? 1000.0f * m.f_ck / m.conc_divisor : m.Ec_law_e;  // MN/m^2
  const float eps_peak = -m.eps_c1 / 1000.0f;
  const float eps_lim = std::fabs(lambda) / 1000.0f;
  const float sigma_cap = lambda < 0.0f ? 1000.0f * m.f_yk : 1e10f;
  const float M = std::sqrt(Mx * Mx + My * My);
  // 1. The uncracked ideal section, with (n - 1) times the ring's steel.
  const float Ac = pi_f * (ro * ro - ri * ri);
  const float I_concrete = pi_f * (ro * ro * ro * ro - ri * ri * ri * ri) / 4.0f;
  float I_i = I_concrete, A_i = Ac;
  if (m.f_ct > 0.0f) {
    const float n1 = m.e_s / E - 1.0f;
    I_i = rho * rs * rs * n1 * Ac * 0.005f + I_concrete;
    A_i = (1.0f + 0.01f * rho * n1) * Ac;
  }
  out.EI_x = out.EI_y = 1000.0f * E * I_i;
  float eps_s = 0.0f, eps_c = 0.0f, kappa = 0.0f;
  bool cracked = true;
  // 2. The uncracked check: the largest edge stress (MN/m^2, tension
  //    positive) against f_ct.
  float sigma = 0.0f;
  if (m.f_ct > 0.0f) {
    sigma = ro * M * E / out.EI_x + N / (1000.0f * A_i);
    if (sigma <= m.f_ct) {
      cracked = false;
      eps_s = sigma / E;
      eps_c = (N / (1000.0f * A_i) - ro * M * E / out.EI_x) / E;
    }
  }
  if (cracked) {
    // 3. The state at first cracking: the steel stress sigma_sr.
    float sigma_sr = 0.0f;
    if (m.f_ct > 0.0f) {
      const RingStrainState r = dehnnw(ro, ri, rs, fc, m.conc_divisor, m.conc_law, E, Es, sigma_cap, m.gamma_s,
                                       N * m.f_ct / sigma, M * m.f_ct / sigma, rho, eps_peak, eps_lim);
      if (r.code != 0) out.flag = 2;
      sigma_sr = std::min(Es * r.eps_s, sigma_cap);
    }
    // 4. The state under the full N and M.
    const RingStrainState r =
        dehnnw(ro, ri, rs, fc, m.conc_divisor, m.conc_law, E, Es, sigma_cap, m.gamma_s, N, M, rho, eps_peak, eps_lim);
    eps_s = r.eps_s;
    eps_c = r.eps_c;
    bool have_curvature = true;
    if (r.code == 1 || r.code == 2) {
      out.flag = 2;  // the stiffness of the uncracked section stays
      have_curvature = false;
    } else if (r.code == 3) {
      // The moment exceeds what the section carries within the strain
      // limits. The strains of the limit state always lie within the limits
      // (the plane search keeps them there), so they cannot tell; as for the
      // rectangles, a moment more than 3 % above the moment reached raises
      // the flag and is scaled to it (unscaled, M over the curvature of the
      // limit state would overstate the stiffness).
      out.flag = M > 1.03f * r.M_reached ? 1 : 0;
      eps_s = std::min(eps_s, eps_lim);
      eps_c = std::max(eps_c, eps_peak - 1e-5f);
      if (out.flag == 1) {  // the moments scaled to the moment reached
        const float Mp = std::max(M, 1e-8f);
        Mx = Mx / Mp * r.M_reached;
        My = My / Mp * r.M_reached;
      }
    }
    if (have_curvature) {
      // 5. Beyond the steel limit.
      if (eps_s > 1.1f * eps_lim) {
        out.flag = 1;
        eps_s = 1.1f * eps_lim;
      }
      // 6. Tension stiffening, eps_m = eps_s (1 - (sigma_sr/sigma_s)^2) +
      //    f_ct/E (the mean steel strain between the cracks with beta = 1,
      //    CEB-FIP Model Code 1990 7.4.3, DAfStb Heft 400).
      if (m.f_ct > 0.0f && Es * eps_s < sigma_cap) {
        const float ratio = sigma_sr / (Es * eps_s);
        const float eps_m = eps_s * (1.0f - ratio * ratio) + m.f_ct / E;
        if (eps_m > 0.0f && eps_m < eps_s) eps_s = eps_m;
      }
      kappa = (eps_s - eps_c) / (rs + ro);
    }
  }
  // 7. The secant stiffness about each axis in the direction of the moment.
  const float theta = std::fabs(Mx) + std::fabs(My) < 0.01f ? 0.0f : std::atan2(My, Mx);
  const float kappa_y = kappa * std::cos(theta);
  const float kappa_x = kappa * std::sin(theta);
  if (std::fabs(kappa_y) > 1e-8f && std::fabs(Mx) > 0.05f) out.EI_y = std::fabs(Mx / kappa_y);
  if (std::fabs(kappa_x) > 1e-8f && std::fabs(My) > 0.05f) out.EI_x = std::fabs(My / kappa_x);
  out.stiff_a = 1000.0f * eps_s;
  out.stiff_b = 1000.0f * eps_c;
  out.stiff_c = theta * 57.29578f;
  out.Mx = Mx;
  out.My = My;
  return out;
}

}  // namespace orvastil

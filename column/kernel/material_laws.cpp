// Stress-strain laws and section integrals (see material_laws.h).
#include "column/kernel/material_laws.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvastil {

namespace {

constexpr double pi_d = 3.14159265358979323846;

// Law E: the strain of the stress peak as a magnitude (ENV 1992-1-1 4.2.1.3.3:
// eps_c1 = -0.0022).
constexpr double eps_c1_law_e = 0.0022;

}  // namespace

float law_p_stress(float eps, float f) {
  if (eps >= 0.0f) return 0.0f;
  if (eps >= -2.0f) return f * (eps + eps * eps / 4.0f);
  return -f;
}

double law_e_ratio(double eta, double k) {
  if (eta <= 0.0) return 0.0;
  return (k * eta - eta * eta) / (1.0 + (k - 2.0) * eta);
}

void clear_edge_sums(EdgeSums& sums) { sums = EdgeSums{}; }

namespace {

// The first vertex of a traversal only starts it; true when an edge follows.
bool next_vertex(EdgeTraversal& t, float u, float v, float& u1, float& v1) {
  if (!t.started) {
    t.started = true;
    t.u_first = t.u_prev = u;
    t.v_first = t.v_prev = v;
    return false;
  }
  u1 = t.u_prev;
  v1 = t.v_prev;
  t.u_prev = u;
  t.v_prev = v;
  return true;
}

}  // namespace

// With du = u1 - u2 the edge from (u1, v1) to (u2, v2) adds
// -integral(v^(n+1)/(n+1) du) or -integral(u v^(n+1)/(n+1) du) along it, so
// that a counter-clockwise traversal sums the area integrals (Green's
// theorem). The area, the first moment about the u axis and the one about the
// v axis serve both zones.
namespace {

float edge_area(float du, float dv, float v2) { return du * (v2 + dv / 2.0f); }
float edge_moment_v(float du, float dv, float v2) { return du * (v2 * (v2 + dv) + dv * dv / 3.0f) / 2.0f; }
float edge_moment_u(float du, float dv, float u2, float v2) {
  return du * (u2 * (v2 + dv / 2.0f) + du * (v2 / 2.0f + dv / 3.0f));
}

}  // namespace

void schbe1(EdgeSums& s, float u2, float v2) {
  float u1, v1;
  if (!next_vertex(s.parabolic, u2, v2, u1, v1)) return;
  const float du = u1 - u2;
  const float dv = v1 - v2;
  s.I0 += edge_area(du, dv, v2);
  s.I1 += edge_moment_v(du, dv, v2);
  s.I2 += du * (v2 * (dv * dv + v2 * (v2 + 1.5f * dv)) + dv * dv * dv / 4.0f) / 3.0f;
  s.I3 += du * (v2 * (dv * dv * dv + v2 * (v2 * (v2 + 2.0f * dv) + 2.0f * dv * dv)) + dv * dv * dv * dv / 5.0f) / 4.0f;
  s.J0 += edge_moment_u(du, dv, u2, v2);
  s.J1 += du * (u2 * (v2 * (v2 + dv) + dv * dv / 3.0f) + du * (v2 * (v2 / 2.0f + 2.0f * dv / 3.0f) + dv * dv / 4.0f)) /
          2.0f;
  s.J2 += du *
          (u2 * (v2 * (dv * dv + v2 * (v2 + 1.5f * dv)) + dv * dv * dv / 4.0f) +
           du * (v2 * (0.75f * dv * dv + v2 * (v2 / 2.0f + dv)) + dv * dv * dv / 5.0f)) /
          3.0f;
}

void schbe2(EdgeSums& s, float u2, float v2) {
  float u1, v1;
  if (!next_vertex(s.constant, u2, v2, u1, v1)) return;
  const float du = u1 - u2;
  const float dv = v1 - v2;
  s.K0 += edge_area(du, dv, v2);
  s.K1 += edge_moment_v(du, dv, v2);
  s.K2 += edge_moment_u(du, dv, u2, v2);
}

float law_p_zone_sums(const float* u, const float* v, const float* eps, int edges, EdgeSums& sums) {
  clear_edge_sums(sums);
  float eps_min = 0.0f;
  bool beyond_two = false;
  for (int i = 0; i < edges; ++i) beyond_two = beyond_two || eps[i] < -2.0f;
  for (int i = 0; i < edges; ++i) {
    const float e1 = eps[i], e2 = eps[i + 1];
    eps_min = std::min(eps_min, e1);
    if (e1 > 0.0f && e2 > 0.0f) continue;
    if (e1 <= 0.0f && e1 >= -2.0f) schbe1(sums, u[i], v[i]);
    if (e1 < -2.0f || (e1 == -2.0f && beyond_two)) schbe2(sums, u[i], v[i]);
    if (std::fabs(e1 - e2) < 1e-8f) continue;
    // Crossings along the edge in the order met (a vertex exactly at 0 or
    // -2 is the crossing itself and was fed as a vertex).
    auto cross = [&](float level, bool parabolic, bool constant) {
      const float t = (level - e1) / (e2 - e1);
      const float uc = u[i] + t * (u[i + 1] - u[i]);
      const float vc = v[i] + t * (v[i + 1] - v[i]);
      if (parabolic) schbe1(sums, uc, vc);
      if (constant) schbe2(sums, uc, vc);
    };
    const bool cross0 = (e1 < 0.0f && e2 > 0.0f) || (e1 > 0.0f && e2 < 0.0f);
    const bool cross2 = (e1 < -2.0f && e2 > -2.0f) || (e1 > -2.0f && e2 < -2.0f);
    if (e1 > e2) {  // towards compression: 0 first, then -2
      if (cross0) cross(0.0f, true, false);
      if (cross2) cross(-2.0f, true, true);
    } else {  // towards tension: -2 first, then 0
      if (cross2) cross(-2.0f, true, true);
      if (cross0) cross(0.0f, true, false);
    }
  }
  if (sums.parabolic.started) schbe1(sums, sums.parabolic.u_first, sums.parabolic.v_first);
  if (sums.constant.started) schbe2(sums, sums.constant.u_first, sums.constant.v_first);
  return eps_min;
}

ZoneResultants law_p_resultants(const EdgeSums& s, float f, float e0, float kappa) {
  // sigma/f = (e0 + e0^2/4) + kappa (1 + e0/2) v + kappa^2/4 v^2 in the
  // parabolic zone, -1 in the constant zone.
  const float a0 = e0 + e0 * e0 / 4.0f;
  const float a1 = kappa * (1.0f + e0 / 2.0f);
  const float a2 = kappa * kappa / 4.0f;
  ZoneResultants r;
  r.N = f * (a0 * s.I0 + a1 * s.I1 + a2 * s.I2 - s.K0);
  r.M_v = f * (a0 * s.I1 + a1 * s.I2 + a2 * s.I3 - s.K1);
  r.M_u = -f * (a0 * s.J0 + a1 * s.J1 + a2 * s.J2 - s.K2);
  return r;
}

// ---------------------------------------------------------------------------
// Law E over a polygon (schbe3).
//
// Over the region D between the edges and the neutral axis, Green's theorem in
// the coordinates (u, w) (a clockwise traversal there, since w = -(v + offset)
// reverses the orientation of (u, v)) gives
//   integral F dA   = sum over the edges of integral G0(w) du,
//   integral F w dA = sum of integral G1(w) du,
//   integral F u dA = sum of integral u G0(w) du,
// with any antiderivatives G0' = F, G1' = F w: a constant added to them
// integrates to zero around the closed outline. They are anchored at the
// traversal's first vertex (tau = w - w_ref = v_ref - v), so that nothing of
// the size of the neutral axis's distance enters the sums: with the axis far
// outside the section (a nearly uniform strain) the values stay of the size
// of the section's own integrals.
//
// With eta = eta_r + p tau and D_r = 1 + c eta_r, c = k - 2, law E reads
//   F = k eta - (1 + k c) eta^2/(1 + c eta)
//     = a + b tau - q (e0 + e1 tau + e2 tau^2)/(1 + c' tau),
// a = k eta_r, b = k p, q = (1 + k c)/D_r, c' = c p/D_r, e0 = eta_r^2,
// e1 = 2 eta_r p, e2 = p^2. Its repeated integrals reduce to
// T_j(tau) = integral_0^tau s^j/(1 + c' s) ds, taken from the power series for
// |c' tau| < 0.5 and from the logarithm and the recursion
// T_j = (tau^j/j - T_(j-1))/c' otherwise: both exact to double precision.

struct RationalMoments {
  std::array<double, 5> T{};  // T_0 .. T_4
};

RationalMoments rational_moments(double tau, double c) {
  RationalMoments m;
  const double z = c * tau;
  if (std::fabs(z) < 0.5) {
    for (int j = 0; j < 5; ++j) {
      double term = std::pow(tau, j + 1);
      double sum = 0.0;
      for (int i = 0; i < 80; ++i) {
        const double add = term / (i + j + 1);
        sum += add;
        if (std::fabs(add) <= 1e-18 * std::fabs(sum)) break;
        term *= -z;
      }
      m.T[j] = sum;
    }
  } else {
    m.T[0] = std::log1p(z) / c;
    double power = 1.0;
    for (int j = 1; j < 5; ++j) {
      power *= tau;
      m.T[j] = (power / j - m.T[j - 1]) / c;
    }
  }
  return m;
}

struct LawEAntiderivatives {
  double G0 = 0, H0 = 0, H00 = 0;  // integral F, its integral, and the next
  double G1 = 0, H1 = 0;           // integral F tau, and its integral
};

struct LawELocal {
  double a, b, q, c, e0, e1, e2;
};

LawEAntiderivatives law_e_antiderivatives(const LawELocal& L, double tau) {
  const RationalMoments m = rational_moments(tau, L.c);
  const auto& T = m.T;
  const double e[3] = {L.e0, L.e1, L.e2};
  double sG0 = 0, sH0 = 0, sH00 = 0, sG1 = 0, sH1 = 0;
  for (int j = 0; j < 3; ++j) {
    sG0 += e[j] * T[j];
    sH0 += e[j] * (tau * T[j] - T[j + 1]);
    sH00 += e[j] * (tau * tau * T[j] - 2.0 * tau * T[j + 1] + T[j + 2]) / 2.0;
    sG1 += e[j] * T[j + 1];
    sH1 += e[j] * (tau * T[j + 1] - T[j + 2]);
  }
  const double t2 = tau * tau, t3 = t2 * tau, t4 = t3 * tau;
  LawEAntiderivatives r;
  r.G0 = L.a * tau + L.b * t2 / 2.0 - L.q * sG0;
  r.H0 = L.a * t2 / 2.0 + L.b * t3 / 6.0 - L.q * sH0;
  r.H00 = L.a * t3 / 6.0 + L.b * t4 / 24.0 - L.q * sH00;
  r.G1 = L.a * t2 / 2.0 + L.b * t3 / 3.0 - L.q * sG1;
  r.H1 = L.a * t3 / 6.0 + L.b * t4 / 12.0 - L.q * sH1;
  return r;
}

void schbe3(EdgeSums& s, float u2f, float v2f, float offset, float k, float p, std::int16_t& error) {
  float u1f, v1f;
  const bool first = !s.parabolic.started;
  if (!next_vertex(s.parabolic, u2f, v2f, u1f, v1f)) {
    if (first) s.v_ref = v2f;
    return;
  }
  s.I0 = s.I1 = s.I2 = 0.0f;
  const double u1 = u1f, u2 = u2f;
  if (std::fabs(u2 - u1) < 0.00001) return;
  const double w1 = -(static_cast<double>(v1f) + offset);
  const double w2 = -(static_cast<double>(v2f) + offset);
  double cp = (static_cast<double>(k) - 2.0) * p;
  if (std::fabs(cp) < 1e-20) cp = 1e-20;
  if (1.0 + cp * w1 <= 0.0 || 1.0 + cp * w2 <= 0.0) {
    error = 1;
    return;
  }
  // Local variable tau = w - w_ref = v_ref - v.
  const double eta_r = -static_cast<double>(p) * (s.v_ref + offset);
  const double c = static_cast<double>(k) - 2.0;
  const double D_r = 1.0 + c * eta_r;
  LawELocal L;
  L.a = k * eta_r;
  L.b = static_cast<double>(k) * p;
  L.q = (1.0 + k * c) / D_r;
  L.c = cp / D_r;
  L.e0 = eta_r * eta_r;
  L.e1 = 2.0 * eta_r * p;
  L.e2 = static_cast<double>(p) * p;
  const double tau1 = s.v_ref - v1f;
  const double tau2 = s.v_ref - v2f;
  double force, moment_tau, moment_u;
  if (std::fabs(w2 - w1) < 0.00001) {
    const LawEAntiderivatives m = law_e_antiderivatives(L, (tau1 + tau2) / 2.0);
    force = m.G0 * (u2 - u1);
    moment_tau = m.G1 * (u2 - u1);
    moment_u = m.G0 * (u2 * u2 - u1 * u1) / 2.0;
  } else {
    const double slope = (tau2 - tau1) / (u2 - u1);  // dtau/du along the edge
    const LawEAntiderivatives a1 = law_e_antiderivatives(L, tau1);
    const LawEAntiderivatives a2 = law_e_antiderivatives(L, tau2);
    const double dH0 = a2.H0 - a1.H0;
    force = dH0 / slope;
    moment_tau = (a2.H1 - a1.H1) / slope;
    // integral u G0 du with u = u1 + (tau - tau1)/slope
    moment_u = (u1 * dH0 + ((tau2 - tau1) * a2.H0 - (a2.H00 - a1.H00)) / slope) / slope;
  }
  // F v = F (v_ref - tau)
  const double moment_v = s.v_ref * force - moment_tau;
  s.I0 = static_cast<float>(force);
  s.I1 = static_cast<float>(moment_v);
  s.I2 = static_cast<float>(moment_u);
  s.K0 += s.I0;
  s.K1 += s.I1;
  s.K2 += s.I2;
}

// ---------------------------------------------------------------------------
// Circle, law P (betkr). y is measured from the centre towards the compressed
// edge, y = R cos(phi); the strip between the chords at phi_a and phi_b has
// dA = 2 R^2 sin^2(phi) dphi.

namespace {

// integral of cos^n(phi) sin^2(phi) dphi, n = 0..3, antiderivatives.
float strip_c0(float p) { return p / 2.0f - std::sin(2.0f * p) / 4.0f; }
float strip_c1(float p) { return std::pow(std::sin(p), 3.0f) / 3.0f; }
float strip_c2(float p) { return p / 8.0f - std::sin(4.0f * p) / 32.0f; }
float strip_c3(float p) {
  const float s = std::sin(p);
  return s * s * s / 3.0f - s * s * s * s * s / 5.0f;
}

}  // namespace

void betkr(float R, float x, float eps_t, float eps0, float f, float& N, float& M) {
  N = 0.0f;
  M = 0.0f;
  if (eps_t > 0.0f || x == 0.0f) return;
  const float eps_far = eps_t * (1.0f - 2.0f * R / x);
  float phi0 = 0.0f;
  if (eps_t < eps0) {
    if (eps_far <= eps0) {  // the whole circle at -f
      N = -f * pi_f * R * R;
      M = 0.0f;
      return;
    }
    // Constant zone: the segment beyond the chord where eps = eps0.
    phi0 = arko(((eps0 / eps_t - 1.0f) * x + R) / R);
    N = -f * R * R * (phi0 - std::sin(2.0f * phi0) / 2.0f);
    const float s0 = std::sin(phi0);
    M = 2.0f / 3.0f * f * R * R * R * s0 * s0 * s0;
  }
  const float phi1 = eps_far > 0.0f ? arko((R - x) / R) : pi_f;
  if (phi1 <= phi0) return;
  // Parabolic zone: sigma = -f (2 eta - eta^2), eta = eps/eps0 = A + B y.
  const float A = eps_t * (1.0f - R / x) / eps0;
  const float B = eps_t / (x * eps0);
  const float p0 = 2.0f * A - A * A;
  const float p1 = 2.0f * B - 2.0f * A * B;
  const float p2 = -B * B;
  const float J0 = strip_c0(phi1) - strip_c0(phi0);
  const float J1 = strip_c1(phi1) - strip_c1(phi0);
  const float J2 = strip_c2(phi1) - strip_c2(phi0);
  const float J3 = strip_c3(phi1) - strip_c3(phi0);
  const float R2 = R * R, R3 = R2 * R, R4 = R3 * R, R5 = R4 * R;
  N += -f * (p0 * 2.0f * R2 * J0 + p1 * 2.0f * R3 * J1 + p2 * 2.0f * R4 * J2);
  M += f * (p0 * 2.0f * R3 * J1 + p1 * 2.0f * R4 * J2 + p2 * 2.0f * R5 * J3);
}

// ---------------------------------------------------------------------------
// Circle, law E (betec2), in double precision. With y = R cos(theta) from the
// centre towards the compressed edge, the compressed segment is
// 0 <= theta <= phi, cos(phi) = x/R, dA = 2 R^2 sin^2(theta) dtheta, and
// eta = p (R cos(theta) - x) = a0 + a1 cos(theta), p = g/0.0022. Law E written
// as F = k eta - (1 + k c) eta^2/(1 + c eta) (c = k - 2) needs
//   C_m = integral_0^phi cos^m sin^2                         (polynomial part)
//   K_n = integral_0^phi cos^n sin^2/(A + B cos), A = 1 + c a0, B = c a1.
// For |B| < |A|/2, 1/(A + B cos) is expanded in powers of (B/A) cos; otherwise
// the quotient is divided out and the remainder integrated in closed form.

namespace {

// C_0..C_n by C_m = (cos^(m-1) sin^3 + (m - 1) C_(m-2))/(m + 2).
void sin2_cos_powers(double phi, int n, double* C) {
  const double s = std::sin(phi), c = std::cos(phi);
  C[0] = phi / 2.0 - std::sin(2.0 * phi) / 4.0;
  if (n >= 1) C[1] = s * s * s / 3.0;
  double cos_power = 1.0;  // cos^(m-1)
  for (int m = 2; m <= n; ++m) {
    cos_power *= c;
    C[m] = (cos_power * s * s * s + (m - 1) * C[m - 2]) / (m + 2);
  }
}

// P_0..P_n, P_m = integral_0^phi cos^m = cos^(m-1) sin/m + (m-1)/m P_(m-2).
void cos_powers(double phi, int n, double* P) {
  const double s = std::sin(phi), c = std::cos(phi);
  P[0] = phi;
  if (n >= 1) P[1] = s;
  double cos_power = 1.0;
  for (int m = 2; m <= n; ++m) {
    cos_power *= c;
    P[m] = cos_power * s / m + (m - 1.0) / m * P[m - 2];
  }
}

// integral_0^phi dtheta/(A + B cos(theta)), A + B cos > 0 on the range.
double reciprocal_integral(double A, double B, double phi) {
  const double D = A * A - B * B;
  if (std::fabs(D) <= 1e-14 * A * A) return std::tan(phi / 2.0) / A;
  if (D > 0.0)
    return 2.0 / std::sqrt(D) *
           std::atan2(std::sqrt(A - B) * std::sin(phi / 2.0), std::sqrt(A + B) * std::cos(phi / 2.0));
  const double t = std::tan(phi / 2.0);
  const double sp = std::sqrt(B + A), sm = std::sqrt(B - A);
  return std::log((sp + sm * t) / (sp - sm * t)) / std::sqrt(-D);
}

// K_0..K_3.
void rational_segment_integrals(double A, double B, double phi, double* K) {
  if (std::fabs(B) < 0.5 * std::fabs(A)) {
    constexpr int terms = 80;
    double C[terms + 4];
    sin2_cos_powers(phi, terms + 3, C);
    const double r = -B / A;
    for (int n = 0; n < 4; ++n) {
      double sum = 0.0, factor = 1.0;
      for (int j = 0; j < terms; ++j) {
        const double add = factor * C[n + j];
        sum += add;
        if (std::fabs(add) <= 1e-18 * std::fabs(sum) && j > 2) break;
        factor *= r;
      }
      K[n] = sum / A;
    }
    return;
  }
  double P[6];
  cos_powers(phi, 5, P);
  const double L = reciprocal_integral(A, B, phi);
  const double s = -A / B;
  for (int n = 0; n < 4; ++n) {
    // g(z) = z^n (1 - z^2), divided by (z - s): g = (z - s) Q + rem, and
    // g/(A + B z) = Q/B + rem/(A + B z).
    double g[6] = {0, 0, 0, 0, 0, 0};
    g[n] = 1.0;
    g[n + 2] = -1.0;
    const int degree = n + 2;
    double Q[6] = {0, 0, 0, 0, 0, 0};
    Q[degree - 1] = g[degree];
    for (int i = degree - 1; i >= 1; --i) Q[i - 1] = g[i] + s * Q[i];
    const double rem = g[0] + s * Q[0];
    double poly = 0.0;
    for (int i = 0; i < degree; ++i) poly += Q[i] * P[i];
    K[n] = poly / B + rem * L;
  }
}

}  // namespace

void betec2(float Rf, float xf, float gf, float Ec, float fc, float& N, float& M) {
  N = 0.0f;
  M = 0.0f;
  const double R = Rf, x = xf, g = gf;
  const double eps_edge = (R - x) * g;
  if (eps_edge <= 1e-7) return;
  const double k = 1.1 * Ec * 2.2 / fc;
  const double c = k - 2.0;
  const double circle = pi_d * R * R;
  if (x / R < -50.0) {  // the strain is taken as uniform over the circle
    const double eta = eps_edge / eps_c1_law_e;
    N = static_cast<float>(-circle * fc * (k - eta) * eta / (1.0 + c * eta));
    return;
  }
  const double p = g / eps_c1_law_e;
  const double eta_edge = p * (R - x);
  if (1.0 + c * eta_edge <= 0.0) {  // beyond the pole of the law: capped
    N = static_cast<float>(-circle * fc);
    return;
  }
  const double phi = std::acos(std::clamp(x / R, -1.0, 1.0));
  const double a0 = -p * x, a1 = p * R;
  const double A = 1.0 + c * a0, B = c * a1;
  double C[4];
  sin2_cos_powers(phi, 3, C);
  double K[4];
  rational_segment_integrals(A, B, phi, K);
  const double q = 1.0 + k * c;
  const double force =
      2.0 * R * R * (k * (a0 * C[0] + a1 * C[1]) - q * (a0 * a0 * K[0] + 2.0 * a0 * a1 * K[1] + a1 * a1 * K[2]));
  const double moment =
      2.0 * R * R * R * (k * (a0 * C[1] + a1 * C[2]) - q * (a0 * a0 * K[1] + 2.0 * a0 * a1 * K[2] + a1 * a1 * K[3]));
  N = static_cast<float>(-std::min(force * fc, fc * circle));
  M = static_cast<float>(std::max(moment * fc, 0.0));
}

// ---------------------------------------------------------------------------
// Steel.

void schsta(float fyk, float gamma_s, float Es, float& eps_min, float& eps_max, float kappa, float y, float x,
            float cos_a, float sin_a, float xi, float d_eff, float h, float area, float& N, float& M1, float& M2) {
  float eps = kappa * (y * cos_a - x * sin_a - xi * d_eff + h / 2.0f);
  eps_min = std::min(eps_min, eps);
  eps_max = std::max(eps_max, eps);
  const float eps_yd = 1000.0f * fyk / gamma_s / Es;  // permille
  if (std::fabs(eps) >= eps_yd) {
    const float sign = std::fabs(eps) < 1e-8f ? 0.0f : (eps > 0.0f ? 1.0f : -1.0f);
    eps = sign * eps_yd;
  }
  const float F = Es * area * eps * 0.0001f;
  N += F;
  M1 += y * F;
  M2 -= x * F;
}

void stahl(float c, float r, float kappa, float Es, float eps_f, float eps_yd, float a, float phi, float& N, float& M) {
  if (std::fabs(kappa) <= 1e-9f) {  // uniform strain
    float sigma = Es * eps_f;
    if (std::fabs(eps_f) > eps_yd) sigma = eps_f <= 0.0f ? -Es * eps_yd : Es * eps_yd;
    N = 2.0f * r * phi * a * sigma * 0.0001f;
    // the whole ring carries no moment (sin pi is not 0 in single precision)
    M = std::fabs(phi - pi_f) < 1e-6f ? 0.0f : 2.0f * r * r * std::sin(phi) * a * sigma * 0.0001f;
    return;
  }
  const float eps_n = eps_f - 2.0f * r * kappa;  // strain at the near point
  // Far plastic zone 0..theta1, near plastic zone theta2..pi.
  const float sigma1 = eps_f <= 0.0f ? -Es * eps_yd : Es * eps_yd;
  const float theta1 = std::fabs(eps_f) >= eps_yd ? arko(1.0f - (eps_f - eps_yd) / (kappa * r)) : 0.0f;
  const float sigma2 = -Es * eps_yd;
  const float theta2 = eps_n < -eps_yd ? pi_f - arko(1.0f + (eps_yd + eps_n) / (kappa * r)) : pi_f;
  float int_N = 0.0f, int_M = 0.0f;
  // far plastic zone
  const float t = std::min(phi, theta1);
  int_N += sigma1 * t;
  int_M += sigma1 * std::sin(t);
  // elastic zone
  if (phi > theta1 && theta2 > theta1) {
    const float u = std::min(phi, theta2);
    int_N += Es * kappa * (r * (std::sin(u) - std::sin(theta1)) + c * (u - theta1));
    int_M += Es * kappa *
             (c * (std::sin(u) - std::sin(theta1)) +
              r * ((u - theta1) / 2.0f + (std::sin(2.0f * u) - std::sin(2.0f * theta1)) / 4.0f));
  }
  // near plastic zone
  if (phi > theta2) {
    int_N += sigma2 * (phi - theta2);
    int_M += sigma2 * (std::sin(phi) - std::sin(theta2));
  }
  N = 2.0f * 0.0001f * a * r * int_N;
  M = 2.0f * 0.0001f * a * r * r * int_M;
  if (phi <= theta1 && std::fabs(phi - pi_f) < 1e-8f) M = 0.0f;
}

// ---------------------------------------------------------------------------
// Angle helpers.

float fnatan(float a, float b) {
  constexpr float degrees_per_radian = 57.29578f;
  if (std::fabs(b) < 1e-8f) {
    if (a > 0.0f) return 90.0f;
    if (a < 0.0f) return -90.0f;
    return 0.0f;
  }
  float angle = std::atan(a / b) * degrees_per_radian;
  if (b < 0.0f) angle += a >= 0.0f ? 180.0f : -180.0f;
  return angle;
}

float arko(float value) { return std::acos(std::clamp(value, -1.0f, 1.0f)); }

}  // namespace orvastil

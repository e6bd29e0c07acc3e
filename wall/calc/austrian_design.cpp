// The program's own section design by the Austrian standard: bending
// with a global safety factor gamma on the moment, the steel strain fixed
// at 4 per mille (BIEGEB), and the shear design against the stress limit
// tau_1 (SCHUBB). The normal force is not used. b = 1.0 m.
//
// Concrete: beta_c = 0.075 times the grade value Bmat(1) (MN/m²). Steel:
// the code c of the grade switch, sigma_s = 10 c (MN/m²), with the steel
// law SB7770 and the minimum ratio SB7730.
#include <cmath>
#include <utility>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/rc_section_design.h"

namespace wall {

namespace {

constexpr float not_computable = 1.0e11f;
constexpr float mu_0 = 0.19444445f;  // limit of the singly reinforced section

// The rows of the steel law: code, t1, t2, t3. Every row gives r = 1.0
// at the fixed 4 per mille.
struct SteelRow {
  int c;
  float t1, t2, t3;
};
constexpr SteelRow steel_law[] = {
    {24, 1.03f, 0.709233f, 3.8181818f},    {42, 1.05f, 0.7763933f, 2.0f},  {50, 1.076f, 0.77266765f, 1.68f},
    {55, 1.1165f, 0.7521547f, 1.5272727f}, {60, 1.11f, 0.79023886f, 1.4f}, {70, 1.2f, 0.8f, 1.2f},
};

// The row of code c. The codes 22 and 52 (switches 1 and 3) have no row
// of their own; rows 24 and 50, which no other code uses, are theirs (with
// the fallback stress 1.0 the tension steel came out 220 or 520 times too
// large).
const SteelRow* steel_row(int c) {
  const int row = c == 22 ? 24 : c == 52 ? 50 : c;
  for (const SteelRow& r : steel_law)
    if (r.c == row) return &r;
  return nullptr;
}

}  // namespace

int steel_code(int Ibo) {
  constexpr int codes[6] = {22, 42, 52, 55, 60, 70};
  return Ibo >= 1 && Ibo <= 6 ? codes[Ibo - 1] : 0;
}

float SB7730(int c, float Bmat1) {
  const bool high = std::trunc(Bmat1) >= 226.0f;
  switch (c) {
    case 22: return high ? 2.3f : 1.7f;
    case 42: return high ? 1.9f : 1.4f;
    // 52 (switch 3) takes the row of 50, 55 and 60.
    case 50:
    case 52:
    case 55:
    case 60: return high ? 1.4f : 1.0f;
    case 70: return high ? 1.2f : 0.9f;
    default: return 10.0f;
  }
}

// r = eps t3 / 4, above t2 r := t1 - (t1 - t2)² / (t1 - 2 t2 + r); the
// stress r sigma_s. A code without a row gives 1.0.
float SB7770(int c, float eps, float sigma_s) {
  const SteelRow* row = steel_row(c);
  if (row == nullptr) return 1.0f;
  double r = eps * row->t3 / 4.0;
  const double t1 = row->t1, t2 = row->t2;
  if (r > t2) r = t1 - (t1 - t2) * (t1 - t2) / (t1 - 2.0 * t2 + r);
  return static_cast<float>(r * sigma_s);
}

void SB7600(float mu, float& eps_c, float& eps_s) {
  eps_c = -3.154f * std::sqrt(mu) - mu * mu * (19.516f - 17.522f * mu);
  eps_s = 4.0f;
}

// 1. A section too thin for its distance: nothing computed.
// 2. Steel code, sigma_s, beta_c, rho_min.
// 3. d, mu.
// 4. mu <= mu_0: the singly reinforced strain state (SB7600).
// 5. mu > mu_0 (SB7685): eps_c -2, eps_s 4, the moment share dmu beyond
//    mu_0 to the compression layer.
// 6. The common step (SB7620): zeta, the ratio, the tension and minimum
//    reinforcement; then the compression layer at its strain.
// 7. M < 0: tension and compression reinforcement change places.
// 8. z = d zeta.
AustrianSection BIEGEB(float gamma, float Bmat1, int Ibo2, float b, float h, float a1, float a2, float M) {
  AustrianSection s;
  if (3.0f * a2 > h - a2) {
    s.d = s.ratio = not_computable;
    s.eps_c = s.eps_s = s.As_min = s.As1 = s.As2 = not_computable;
    s.z = 0.0f;
    return s;
  }
  const int c = steel_code(Ibo2);
  const float sigma_s = 10.0f * static_cast<float>(c);
  const float beta_c = 0.075f * Bmat1;
  const float rho_min = SB7730(c, Bmat1);
  const float d = h - a2;
  s.d = d;
  const float mu = std::fabs(M) * gamma / (b * d * d * beta_c * 1000.0f);
  float eps_c = 0.0f, eps_s = 0.0f, dmu = 0.0f;
  const bool doubly = mu > mu_0;
  if (!doubly) {
    SB7600(mu, eps_c, eps_s);
  } else {
    eps_c = -2.0f;
    eps_s = 4.0f;
    dmu = (mu_0 - mu) / (1.0f - a1 / d);
  }
  const float zeta = (eps_s - eps_c * (3.0f * eps_c + 16.0f) / (4.0f * eps_c + 24.0f)) / (eps_s - eps_c);
  const float x = -((1.0f - a1 / d) * dmu + mu) / zeta;
  const float sigma = SB7770(c, eps_s, sigma_s);
  const float m1 = -dmu - x;
  s.ratio = m1 * beta_c / sigma;
  s.As1 = s.ratio * b * d * 10000.0f;
  s.As_min = rho_min * b * d * 10.0f;
  s.As2 = 0.0f;
  if (doubly) {
    const float eps_2 = -2.0f * (1.0f - 3.0f * a1 / d);
    const float sigma_2 = SB7770(c, eps_2, sigma_s);
    s.As2 = beta_c * dmu / sigma_2 * d * b * 10194.0f;
  }
  if (M < 0.0f) std::swap(s.As1, s.As2);
  s.eps_c = eps_c;
  s.eps_s = eps_s;
  s.z = d * zeta;
  return s;
}

// 1. A section too thin for its distance: nothing computed.
// 2. tau_1 from the grade value.
// 3. tau_0 = |V| / (b z).
// 4. The reference reinforcement q4 and the minimum q5.
// 5. The shear reinforcement for the part of V beyond tau_1 (99999.99
//    above 10 tau_1, 0 when negative).
AustrianShear SCHUBB(float Bmat1, int Ibo3, float b, float h, float a2, float z, float V) {
  AustrianShear q{};
  if (3.0f * a2 > h - a2) {
    q.fill(not_computable);
    return q;
  }
  const float sigma_s = 10.0f * static_cast<float>(steel_code(Ibo3));
  const float tau_1 = std::trunc(Bmat1 / 100.0f + 1.0f) / 10.0f;
  const float tau_0 = std::fabs(V) / (b * z * 1000.0f);
  q[0] = tau_1;
  q[1] = tau_0;
  q[3] = b * tau_1 * 17000.0f / sigma_s;
  q[4] = 2.0f * tau_1 >= tau_0 ? tau_0 * q[3] * 0.5f / tau_1 : q[3];
  float steel = (std::fabs(V) - b * tau_1 * z * 1000.0f) * 17.0f / (z * sigma_s);
  if (tau_0 > 10.0f * tau_1) steel = 99999.99f;
  if (steel < 0.0f) steel = 0.0f;
  q[2] = steel;
  return q;
}

AustrianBending OENBIE(int k, float /*N*/, float M, float /*V*/, float h, float a1, float a2) {
  const Kuvicm& m = kuvicm;
  const AustrianSection s = BIEGEB(m.Bmat(6), m.Bmat(1), m.Ibo(2), 1.0f, h, a1, a2, M);
  if (k >= 1 && k <= kuvikr_capacity::design_sections) kuvikr.Zsec(k) = s.z;
  return {s.d, s.eps_c, s.eps_s, s.ratio, s.As_min, s.As1, s.As2};
}

AustrianShear OENSCH(int k, float /*N*/, float /*M*/, float V, float& z, float h, float /*a1*/, float a2) {
  const Kuvicm& m = kuvicm;
  z = k >= 1 && k <= kuvikr_capacity::design_sections ? kuvikr.Zsec(k) : 0.0f;
  if (z == 0.0f) {
    AustrianShear q{};
    q.fill(not_computable);
    return q;
  }
  return SCHUBB(m.Bmat(1), m.Ibo(3), 1.0f, h, a2, z, V);
}

}  // namespace wall

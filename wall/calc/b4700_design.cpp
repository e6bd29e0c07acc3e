// Section design by the Austrian standard B 4700 through the
// reinforced-concrete section design library: bending with normal force
// (O47BIE) and shear (O47SCH). The section forces already hold the partial
// factors of B 4700, so no further factor is applied. The options of the
// B 4700 page of the design mask go straight into the library's records:
// Ib47(1) the concrete law, Ib47(2) the reinforcement reported
// (1 unsymmetric, 2 symmetric, 3 unsymmetric with the symmetric one for
// comparison), Ib47(3) the strut-angle method, Ib47(4) beam or slab,
// Bv47(1) the stirrup angle and Bv47(2) the given strut angle (degrees).
#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/rc_section_design.h"

namespace wall {

namespace {

constexpr float cm2_per_m2 = 10000.0f;
constexpr float radians_per_degree = 0.017453292f;  // the library gives degrees
constexpr float concrete_limit_strain = -0.0035f;
constexpr float steel_limit_strain = 0.01f;
constexpr std::int32_t b4700_rule = 3;

kernels::LaengsInput bending_input(const kernels::SectionRecord& section, float N, float M, float a1, float a2) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  kernels::LaengsInput in;
  in.regel = b4700_rule;
  in.option = m.Ib47(1) - 1;
  in.beton = c.Fcw1;
  in.stahl = c.Fyb;
  in.eps_c = concrete_limit_strain;
  in.eps_s = steel_limit_strain;
  in.section = &section;
  in.a1 = a1;
  in.a2 = a2;
  in.M = M;
  in.N = N;
  return in;
}

}  // namespace

int Oenext(const kernels::LaengsInput& input, float (&w)[8]) {
  std::int32_t e[3] = {0, 0, 0};
  const std::int32_t ret = kernels::Laengsbewehrung(&input, w, e);
  return design_library_code(ret, e, LibraryCall::bending);
}

int Oenext(const kernels::SchubOnormInput& input, float (&w)[7]) {
  std::int32_t e[3] = {0, 0, 0};
  const std::int32_t ret = kernels::Schubbewehrung_ONORM(&input, w, e);
  return design_library_code(ret, e, LibraryCall::b4700_shear);
}

void O47KON(int mode) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  constexpr float fcd[6] = {10000.0f, 12500.0f, 15000.0f, 20000.0f, 25000.0f, 30000.0f};
  constexpr float fctm[6] = {1900.0f, 2200.0f, 2600.0f, 3000.0f, 3500.0f, 4100.0f};
  constexpr float tau_rd[6] = {220.0f, 240.0f, 260.0f, 280.0f, 310.0f, 330.0f};
  constexpr float fyd[5] = {191000.0f, 365000.0f, 435000.0f, 478000.0f, 522000.0f};
  if (m.Ibo(1) >= 1 && m.Ibo(1) <= 6) {
    c.Fcw1 = fcd[m.Ibo(1) - 1];
    c.Fcw2 = fctm[m.Ibo(1) - 1];
    c.Fcw3 = tau_rd[m.Ibo(1) - 1];
  }
  const int steel = mode == 1 ? m.Ibo(2) : m.Ibo(3);
  if (steel >= 1 && steel <= 5) (mode == 1 ? c.Fyb : c.Fys) = fyd[steel - 1];
}

// 1. The library; u3, u4 := w3, w4 (the unsymmetric pair).
// 2. The library again with the same input; u1, u2 := w1, w2 (the
//    symmetric area per layer); r3..r6 := w5..w8.
// 3. The pair reported by Ib47(2).
// 4. As3: the symmetric area where it exceeds a layer of the unsymmetric
//    pair (the second test wins).
// 5. cm²/m; the code of the second call.
B4700Bending O47BIE(int /*k*/, float N, float M, float /*V*/, float h, float a1, float a2) {
  const Kuvicm& m = kuvicm;
  const float dims[1] = {h};
  const kernels::SectionRecord section{1, 1, 0, 0, dims};
  const kernels::LaengsInput in = bending_input(section, N, M, a1, a2);
  float w[8] = {};
  Oenext(in, w);
  const float u3 = w[2], u4 = w[3];
  B4700Bending r;
  r.code = Oenext(in, w);
  const float u1 = w[0], u2 = w[1];
  r.r3 = w[4];
  r.r4 = w[5];
  r.r5 = w[6];
  r.r6 = w[7];
  const bool unsymmetric = m.Ib47(2) == 1 || m.Ib47(2) == 3;
  r.As1 = unsymmetric ? u3 : u1;
  r.As2 = unsymmetric ? u4 : u2;
  r.As3 = 0.0f;
  if (0.0f <= u3 && u3 < u1) r.As3 = u1;
  if (0.0f <= u4 && u4 < u2) r.As3 = u2;
  r.As1 *= cm2_per_m2;
  r.As2 *= cm2_per_m2;
  r.As3 *= cm2_per_m2;
  return r;
}

// 1. t1, t2 in m²/m.
// 2. d by the sign of M; the stirrup and the given strut angle in radians.
// 3. The library; d1 V_Rd1, d2 V_Rd2, the strut angle in radians, d4 asw,
//    d5 asw,min, d6 dAsl, d7 the adopted stirrups (cm²/m).
B4700Shear O47SCH(int /*k*/, float N, float M, float V, float h, float a1, float a2, float t1, float t2) {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  const float dims[1] = {h};
  const kernels::SectionRecord section{1, 1, 0, 0, dims};
  kernels::SchubOnormInput in;
  in.verfahren = m.Ib47(3);
  in.art = m.Ib47(4) - 1;
  in.fcd = c.Fcw1;
  in.fyd = c.Fyb;
  in.fctm = c.Fcw2;
  in.fywd = c.Fys;
  in.tau_Rd = c.Fcw3;
  in.N = N;
  in.V = V;
  in.section = &section;
  in.d = M >= 0.0f ? h - a2 : h - a1;
  in.alpha = m.Bv47(1) / 180.0f * c.Pi;
  in.As_t = t1 / cm2_per_m2;
  in.As_c = t2 / cm2_per_m2;
  in.theta = c.Pi * m.Bv47(2) / 180.0f;
  float w[7] = {};
  B4700Shear r;
  r.code = Oenext(in, w);
  r.d1 = w[3];
  r.d2 = w[4];
  r.theta = w[5] * radians_per_degree;
  r.d4 = w[6] * cm2_per_m2;
  r.d5 = w[2] * cm2_per_m2;
  r.d6 = w[1] * cm2_per_m2;
  r.d7 = w[0] * cm2_per_m2;
  return r;
}

}  // namespace wall

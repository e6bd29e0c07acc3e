// Section design by DIN 1045 through the reinforced-concrete section
// design library: bending with normal force (DINBIE) and shear by the
// shear ranges (DINSCH), both per metre of wall.
#include <cmath>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/rc_section_design.h"

namespace wall {

namespace {

// DIN 1045 (1988) 17.2.2: the safety factor 1.75 that the caller applies;
// the library raises it where the steel strain falls below 3 per mille.
constexpr float din_safety = 1.75f;
// The stirrups stand vertical (the library counts 1.571 as 90 degrees).
constexpr float vertical_stirrups = 1.571f;
constexpr std::int32_t slab = 1;  // member kind of the shear design

}  // namespace

int design_library_code(std::int32_t ret, const std::int32_t (&e)[3], LibraryCall call) {
  int code = 0;
  if (ret == -1) {
    if (e[2] != 0) code = e[2];
    if (e[1] != 0) code = e[1];
  } else if (ret == -2 || ret == -3) {
    if (e[1] != 0) code = e[1];
  } else if (ret == 0) {
    if (call == LibraryCall::bending && e[2] == 1) code = -1;
    if (call == LibraryCall::din_shear && e[2] > 1) code = -e[2];
  }
  return code;
}

int Dinext(const kernels::LaengsInput& input, float (&w)[8]) {
  std::int32_t e[3] = {0, 0, 0};
  const std::int32_t ret = kernels::Laengsbewehrung(&input, w, e);
  return design_library_code(ret, e, LibraryCall::bending);
}

int Dinext(const kernels::SchubDinInput& input, float (&w)[13]) {
  std::int32_t e[3] = {0, 0, 0};
  const std::int32_t ret = kernels::Schubbewehrung_DIN(&input, w, e);
  return design_library_code(ret, e, LibraryCall::din_shear);
}

void DINKON(int mode) {
  const Kuvicm& m = kuvicm;
  Kuvikr& c = kuvikr;
  constexpr float beta_r[5] = {-10500.0f, -17500.0f, -23000.0f, -27000.0f, -30000.0f};
  constexpr float beta_s[3] = {220000.0f, 420000.0f, 500000.0f};
  if (m.Ibo(1) >= 1 && m.Ibo(1) <= 5) c.Betar = beta_r[m.Ibo(1) - 1];
  const int steel = mode == 1 ? m.Ibo(2) : m.Ibo(3);
  if (steel >= 1 && steel <= 3) c.Betas = beta_s[steel - 1];
  c.Epsc = -0.0035f;
  c.Epss = 0.005f;
}

// 1. The section record: kind 1, the depth h.
// 2. The library with 1.75 M and 1.75 N (DIN rule 0).
// 3. As1 := w3, As2 := w4, e3 := w5, Zsec(k) := w6.
// 4. The code of the wrapper.
DinBending DINBIE(int k, float N, float M, float /*V*/, float h, float a1, float a2) {
  Kuvikr& c = kuvikr;
  const float dims[1] = {h};
  const kernels::SectionRecord section{1, 1, 0, 0, dims};
  kernels::LaengsInput in;
  in.regel = 0;
  in.option = 0;
  in.beton = c.Betar;
  in.stahl = c.Betas;
  in.eps_c = c.Epsc;
  in.eps_s = c.Epss;
  in.section = &section;
  in.a1 = a1;
  in.a2 = a2;
  in.M = din_safety * M;
  in.N = din_safety * N;
  float w[8] = {};
  DinBending r;
  r.code = Dinext(in, w);
  r.As1 = w[2];
  r.As2 = w[3];
  r.e3 = w[4];
  if (k >= 1 && k <= kuvikr_capacity::design_sections) c.Zsec(k) = w[5];
  return r;
}

// 1. d and the other layer's distance by the sign of M (a moment below
//    1.0E-6 counts as 0); z := Zsec(k), 0.999 d for a section without
//    forces.
// 2. The library at service loads, vertical stirrups, a slab.
// 3. z := w10; r1..r3 := w4..w6, r6 := w8 (tau0), r7 := w9, r5 := the
//    range code w12, r8 := h.
// 4.-6. A positive code clears r1..r3 and r6; code 1 (tau0 above tau02 in
//    a slab) gives 999.99 in r1..r3 and the range code 4. r4 := -2, -1 for
//    the code -1.
// The range code is an integer item of the record, and r6 the real tau0:
// the listing reads them so.
DinShear DINSCH(int k, float N, float M, float V, float h, float a1, float a2) {
  const Kuvikr& c = kuvikr;
  const float sign_M = std::fabs(M) < 1.0e-6f ? 0.0f : M;
  const float d = sign_M >= 0.0f ? h - a2 : h - a1;
  const float other = sign_M >= 0.0f ? a1 : a2;
  float z = k >= 1 && k <= kuvikr_capacity::design_sections ? c.Zsec(k) : 0.0f;
  if (std::fabs(N) < 0.0001f && std::fabs(M) < 0.01f) z = 0.999f * d;
  const float dims[1] = {h};
  const kernels::SectionRecord section{1, 1, 0, 0, dims};
  kernels::SchubDinInput in;
  in.beton = c.Betar;
  in.stahl = c.Betas;
  in.N = N;
  in.M = M;
  in.V = V;
  in.section = &section;
  in.d = d;
  in.z = z;
  in.alpha = vertical_stirrups;
  in.art = slab;
  in.a_other = other;
  in.V13 = V;
  float w[13] = {};
  const int code = Dinext(in, w);
  DinShear r;
  r.z = w[9];
  r.r1 = w[3];
  r.r2 = w[4];
  r.r3 = w[5];
  r.r6 = w[7];
  r.r7 = w[8];
  r.r5 = static_cast<std::int32_t>(std::lround(w[11]));
  r.r8 = h;
  if (code > 0) {
    r.r1 = r.r2 = r.r3 = 0.0f;
    r.r6 = 0.0f;
  }
  r.r4 = code == -1 ? -1.0f : -2.0f;
  if (code == 1) {
    r.r1 = r.r2 = r.r3 = 999.99f;
    r.r5 = 4;
  }
  return r;
}

}  // namespace wall

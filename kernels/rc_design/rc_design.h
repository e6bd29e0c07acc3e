// Reinforced-concrete section design library: the interface that the
// retaining-wall calculation calls per design section (b = 1 m, design per
// metre of wall).
//
//   Laengsbewehrung       longitudinal reinforcement in two layers for bending
//                         with normal force: rule 0 DIN 1045 (1988) 17.2, rule 3
//                         B 4700 as the Eurocode-type design of ENV 1992-1-1;
//   Schubbewehrung_DIN    shear reinforcement by DIN 1045 (1988) 17.5 at
//                         service loads (shear ranges of Tabelle 13);
//   Schubbewehrung_ONORM  shear reinforcement for B 4700 by the variable strut
//                         inclination method of ENV 1992-1-1, 4.3.2;
//   Torsionbemesung_D     not available here (returns -3, e2 = 99).
//
// Each entry takes the addresses of an input record, a result array of 4-byte
// reals and an error record of three int32 words e1..e3. It returns 0 for
// success (the error record then holds zeros) and -1 for a failure:
// e1 = the function's number (1 bending, 2 DIN shear, 3 B 4700 shear), e2 = 0,
// e3 = the code. It never returns 0 with a non-zero e3.
//
// Records. Every word keeps the order, width and type of the interface's
// 4-byte words (int32 or 4-byte real). The interface's 32-bit pointer words
// are native pointers in this 64-bit build and sit on an 8-byte boundary,
// so the words after a pointer lie four bytes further on than in the 32-bit
// layout. No file stores these records; both sides are of this suite. The
// offsets are checked below.
//
// Units: lengths m, forces kN (per metre), moments kNm (per metre), stresses
// kN/m2, areas m2 (per metre; stirrups m2 per m of length and per m of wall),
// angles rad on input. Internally the library computes in double precision.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernels {

// Section record: kind 1 (rectangle of width 1 m) with one dimension, the
// depth h (m), in the array the pointer addresses.
struct SectionRecord {
  std::int32_t kind = 1;        // 1 rectangle; any other kind is refused (code 2)
  std::int32_t count = 1;       // number of dimensions (>= 1)
  std::int32_t zero3 = 0;       // 0
  std::int32_t zero4 = 0;       // 0
  const float* dims = nullptr;  // dims[0] = h
};
static_assert(offsetof(SectionRecord, kind) == 0);
static_assert(offsetof(SectionRecord, count) == 4);
static_assert(offsetof(SectionRecord, zero3) == 8);
static_assert(offsetof(SectionRecord, zero4) == 12);
static_assert(offsetof(SectionRecord, dims) == 16);
static_assert(sizeof(SectionRecord) == 24);

// Input of Laengsbewehrung, 14 words.
struct LaengsInput {
  std::int32_t regel = 0;   // 1 design rule: 0 DIN 1045, 3 B 4700
  std::int32_t option = 0;  // 2 rule option: rule 3: 0 parabola-rectangle, 1 rectangular block; rule 0: not used
  float beton = 0.0f;       // 3 concrete strength: rule 0 beta_R (negative), rule 3 f_cd
  float stahl = 0.0f;       // 4 steel strength: rule 0 beta_S, rule 3 f_yd
  float eps_c = 0.0f;       // 5 concrete limit strain (-0.0035)
  float eps_s = 0.0f;       // 6 steel limit strain (rule 0: 0.005, rule 3: 0.01)
  const SectionRecord* section = nullptr;  // 7
  std::int32_t zero8 = 0;                  // 8
  std::int32_t zero9 = 0;                  // 9
  std::int32_t zero10 = 0;                 // 10
  float a1 = 0.0f;                         // 11 distance of layer 1 from its face (m)
  float a2 = 0.0f;                         // 12 distance of layer 2 from its face (m)
  float M = 0.0f;                          // 13 moment (kNm/m), M >= 0 puts layer 2 in tension
  float N = 0.0f;                          // 14 normal force (kN/m), tension positive
};
static_assert(offsetof(LaengsInput, regel) == 0);
static_assert(offsetof(LaengsInput, option) == 4);
static_assert(offsetof(LaengsInput, beton) == 8);
static_assert(offsetof(LaengsInput, stahl) == 12);
static_assert(offsetof(LaengsInput, eps_c) == 16);
static_assert(offsetof(LaengsInput, eps_s) == 20);
static_assert(offsetof(LaengsInput, section) == 24);
static_assert(offsetof(LaengsInput, zero8) == 32);
static_assert(offsetof(LaengsInput, zero9) == 36);
static_assert(offsetof(LaengsInput, zero10) == 40);
static_assert(offsetof(LaengsInput, a1) == 44);
static_assert(offsetof(LaengsInput, a2) == 48);
static_assert(offsetof(LaengsInput, M) == 52);
static_assert(offsetof(LaengsInput, N) == 56);
static_assert(sizeof(LaengsInput) == 64);

// Input of Schubbewehrung_DIN, 13 words (service loads, no safety factor).
struct SchubDinInput {
  float beton = 0.0f;                      // 1 beta_R (negative or positive; its magnitude counts)
  float stahl = 0.0f;                      // 2 beta_S of the stirrups
  float N = 0.0f;                          // 3 normal force (not used by the design)
  float M = 0.0f;                          // 4 moment (not used by the design)
  float V = 0.0f;                          // 5 shear force (kN/m)
  const SectionRecord* section = nullptr;  // 6
  float d = 0.0f;                          // 7 effective depth (m)
  std::int32_t zero8 = 0;                  // 8
  float z = 0.0f;                          // 9 lever arm (m)
  float alpha = 0.0f;                      // 10 stirrup angle (rad)
  std::int32_t art = 1;                    // 11 member kind: 1 slab, 2 beam
  float a_other = 0.0f;                    // 12 distance of the other layer (not used by the design)
  float V13 = 0.0f;                        // 13 shear force again (not used; word 5 counts)
};
static_assert(offsetof(SchubDinInput, beton) == 0);
static_assert(offsetof(SchubDinInput, stahl) == 4);
static_assert(offsetof(SchubDinInput, N) == 8);
static_assert(offsetof(SchubDinInput, M) == 12);
static_assert(offsetof(SchubDinInput, V) == 16);
static_assert(offsetof(SchubDinInput, section) == 24);
static_assert(offsetof(SchubDinInput, d) == 32);
static_assert(offsetof(SchubDinInput, zero8) == 36);
static_assert(offsetof(SchubDinInput, z) == 40);
static_assert(offsetof(SchubDinInput, alpha) == 44);
static_assert(offsetof(SchubDinInput, art) == 48);
static_assert(offsetof(SchubDinInput, a_other) == 52);
static_assert(offsetof(SchubDinInput, V13) == 56);
static_assert(sizeof(SchubDinInput) == 64);

// Input of Schubbewehrung_ONORM, 15 words (design values).
struct SchubOnormInput {
  std::int32_t verfahren = 1;  // 1 strut angle: 1 given (word 15), 2 standard method, 3 least stirrups, 4 45 degrees
  std::int32_t art = 0;        // 2 member kind: 0 beam, 1 slab
  float fcd = 0.0f;            // 3 design concrete strength
  float fyd = 0.0f;            // 4 design yield strength of the longitudinal steel
  float fctm = 0.0f;           // 5 mean tensile strength of the concrete
  float fywd = 0.0f;           // 6 design yield strength of the stirrups
  float tau_Rd = 0.0f;         // 7 basic shear strength
  float N = 0.0f;              // 8 normal force (kN/m), tension positive
  float V = 0.0f;              // 9 design shear force V_Sd (kN/m)
  const SectionRecord* section = nullptr;  // 10
  float d = 0.0f;                          // 11 effective depth (m)
  float alpha = 0.0f;                      // 12 stirrup angle (rad)
  float As_t = 0.0f;                       // 13 longitudinal steel on the tension side (m2/m)
  float As_c = 0.0f;                       // 14 longitudinal steel on the compression side (m2/m; not used)
  float theta = 0.0f;                      // 15 strut angle for method 1 (rad)
};
static_assert(offsetof(SchubOnormInput, verfahren) == 0);
static_assert(offsetof(SchubOnormInput, art) == 4);
static_assert(offsetof(SchubOnormInput, fcd) == 8);
static_assert(offsetof(SchubOnormInput, fyd) == 12);
static_assert(offsetof(SchubOnormInput, fctm) == 16);
static_assert(offsetof(SchubOnormInput, fywd) == 20);
static_assert(offsetof(SchubOnormInput, tau_Rd) == 24);
static_assert(offsetof(SchubOnormInput, N) == 28);
static_assert(offsetof(SchubOnormInput, V) == 32);
static_assert(offsetof(SchubOnormInput, section) == 40);
static_assert(offsetof(SchubOnormInput, d) == 48);
static_assert(offsetof(SchubOnormInput, alpha) == 52);
static_assert(offsetof(SchubOnormInput, As_t) == 56);
static_assert(offsetof(SchubOnormInput, As_c) == 60);
static_assert(offsetof(SchubOnormInput, theta) == 64);
static_assert(sizeof(SchubOnormInput) == 72);

// Error codes in e3.
enum RcDesignCode : std::int32_t {
  rc_no_capacity = 1,    // bending: N not carried even with the maximum steel;
                         // DIN shear: tau0 above tau02 in a slab;
                         // B 4700 shear: V_Sd above the strut capacity V_Rd2
  rc_input = 2,          // geometry or input (h <= 0, a1 + a2 >= h, kind != 1, ...)
  rc_over_maximum = 4,   // bending: more steel than the maximum
  rc_tau03 = 5,          // DIN shear: tau0 above tau03
  rc_strut_angle = 6,    // B 4700 shear: strut angle outside 21.8 .. 68.2 degrees
  rc_stirrup_angle = 7,  // stirrup angle outside its range
  rc_no_convergence = 9  // bending: the iteration found no strain state
};

extern "C" {

// Bending with normal force. Results (8 reals):
//   w1 = w2  the symmetric area per layer (the smallest equal pair)
//   w3, w4   As1, As2 (m2/m)
//   w5       strain of the tension layer (per mille, negative when compressed)
//   w6       lever arm z between the concrete resultant and the tension layer
//            (0.9 d when no compression zone exists)
//   w7       |eps_c| at the compressed edge (per mille)
//   w8       concrete force (kN/m, negative)
std::int32_t Laengsbewehrung(const LaengsInput* input, float result[8], std::int32_t error[3]);

// DIN 1045 shear. Results (13 reals): w4, w5, w6 the stirrups of shear ranges
// 1, 2, 3 as if that range applied; w8 tau0, w9 the design stress of range 2
// (kN/m2); w10 z; w12 the range code 1..5; the others 0.
std::int32_t Schubbewehrung_DIN(const SchubDinInput* input, float result[13], std::int32_t error[3]);

// B 4700 shear. Results (7 reals): w1 the adopted stirrups max(asw, asw_min)
// (0 for a slab that needs none), w2 the additional tension steel dAsl,
// w3 asw_min, w4 V_Rd1, w5 V_Rd2 (kN/m), w6 the strut angle used (degrees),
// w7 asw.
std::int32_t Schubbewehrung_ONORM(const SchubOnormInput* input, float result[7], std::int32_t error[3]);

// Torsion design: not available; returns -3 with e1 = 4, e2 = 99, e3 = 0 and
// touches neither the input nor the result.
std::int32_t Torsionbemesung_D(const void* input, float* result, std::int32_t error[3]);
}

}  // namespace kernels

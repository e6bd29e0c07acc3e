// The section design of the wall's design sections, per metre of wall
// (b = 1.0 m), for the three design codes of the design step:
//   DIN 1045 (Ibem 2) and B 4700 (Ibem 4) through the reinforced-concrete
//   section design library (kernels/rc_design), the wrappers Dinext and
//   Oenext filling its records and mapping its error record;
//   the program's own design by the Austrian standard (Ibem 3) with a
//   global safety factor on the moment and the steel strain fixed at
//   4 per mille.
// The lever arm of section k is left in kuvikr.Zsec(k) by the bending
// design and read by the shear design.
//
// Units: lengths m, forces kN/m, moments kNm/m, stresses kN/m² (the own
// Austrian design MN/m² where it says so); areas as each result says.
#pragma once

#include <array>
#include <cstdint>

#include "kernels/rc_design/rc_design.h"

namespace wall {

// The code of a call of the library from its return value and error
// record e1..e3: 0; on return -1 the error word e3 when not 0, then e2 when
// not 0; on return -2 or -3 the word e2 when not 0; on return 0 a bending
// call with e3 = 1 gives -1, a DIN shear call with e3 > 1 gives -e3.
enum class LibraryCall { bending, din_shear, b4700_shear };
int design_library_code(std::int32_t ret, const std::int32_t (&e)[3], LibraryCall call);

// ------------------------------------------------------------ DIN 1045
// The material values: Betar from Ibo(1), Betas from Ibo(2) (mode 1,
// bending) or Ibo(3) (mode 2, shear); Epsc -0.0035, Epss 0.005. A switch
// value outside the table leaves the previous value.
void DINKON(int mode);

struct DinBending {
  float As1 = 0.0f, As2 = 0.0f;  // layers 1 and 2 (m²/m)
  float e3 = 0.0f;               // strain of the tension layer (per mille)
  int code = 0;                  // 0, or the library's code (1, 2, 4, 9), -1
};
// Bending with normal force: N the design normal force (tension positive,
// the negated Sfn), M the moment (M >= 0 puts layer 2 in tension), a1, a2
// the distances of layers 1 and 2; the library receives 1.75 M and
// 1.75 N. Zsec(k) := the lever arm.
DinBending DINBIE(int k, float N, float M, float V, float h, float a1, float a2);

struct DinShear {
  float z = 0.0f;  // the lever arm used
  // r1, r2, r3 the stirrups of shear ranges 1, 2, 3 (m²/m per m), r4 -2
  // (-1 for a bending code -1), r5 the shear range 1 to 5 (4 for tau0
  // above tau02, 5 above tau03), r6 tau0 and r7 the range-2 stress
  // (kN/m²), r8 h.
  float r1 = 0.0f, r2 = 0.0f, r3 = 0.0f, r4 = 0.0f;
  std::int32_t r5 = 0;
  float r6 = 0.0f, r7 = 0.0f, r8 = 0.0f;
};
// Shear by the shear ranges at service loads (N, M, V unfactored).
DinShear DINSCH(int k, float N, float M, float V, float h, float a1, float a2);

// The wrapper of the library: the call (mode 1 bending, mode 2 shear) and
// its code (design_library_code).
int Dinext(const kernels::LaengsInput& input, float (&w)[8]);
int Dinext(const kernels::SchubDinInput& input, float (&w)[13]);

// ------------------------------------------------------------ own Austrian design
// The bending results o1..o7: o1 d (m), o2 eps_c and o3 eps_s (per mille),
// o4 the ratio As/(b d), o5 the minimum reinforcement, o6 the tension and
// o7 the compression reinforcement (cm²/m). 1.0E11 marks what a section
// too thin for its distance (3 a2 > h - a2) cannot have.
using AustrianBending = std::array<float, 7>;
// The shear results q1..q5: q1 tau_1, q2 tau_0 (MN/m²), q3 the shear
// reinforcement, q4 the reference reinforcement, q5 the minimum (cm²/m).
using AustrianShear = std::array<float, 5>;

// BIEGEB for section k (the normal force is not used): the results, and
// Zsec(k) := d zeta (0 for a section too thin).
AustrianBending OENBIE(int k, float N, float M, float V, float h, float a1, float a2);
// SCHUBB for section k when Zsec(k) is not 0 (else 1.0E11 in q1..q5);
// z := Zsec(k).
AustrianShear OENSCH(int k, float N, float M, float V, float& z, float h, float a1, float a2);

struct AustrianSection {
  float d = 0.0f, As_min = 0.0f, As1 = 0.0f, As2 = 0.0f, eps_c = 0.0f, eps_s = 0.0f, ratio = 0.0f, z = 0.0f;
};
// The bending design with the global safety factor gamma of concrete
// grade value Bmat1 and steel switch Ibo2.
AustrianSection BIEGEB(float gamma, float Bmat1, int Ibo2, float b, float h, float a1, float a2, float M);
// The shear design with the lever arm z of the bending design.
AustrianShear SCHUBB(float Bmat1, int Ibo3, float b, float h, float a2, float z, float V);

// The steps of BIEGEB: the strain state of the singly reinforced section
// (SB7600), the common step (SB7620), the compression layer (SB7685), the
// minimum ratio (SB7730, per mille), the steel law (SB7770).
void SB7600(float mu, float& eps_c, float& eps_s);
float SB7730(int c, float Bmat1);
float SB7770(int c, float eps, float sigma_s);
// The steel code c of switch 1..6 (22, 42, 52, 55, 60, 70), 0 for another.
int steel_code(int Ibo);

// ------------------------------------------------------------ B 4700
// The material values: Fcw1..3 from Ibo(1), Fyb from Ibo(2) (mode 1) or
// Fys from Ibo(3) (mode 2). A switch value outside the table leaves the
// previous value.
void O47KON(int mode);

struct B4700Bending {
  float As1 = 0.0f, As2 = 0.0f, As3 = 0.0f;          // cm²/m
  float r3 = 0.0f, r4 = 0.0f, r5 = 0.0f, r6 = 0.0f;  // the library's w5..w8
  int code = 0;
};
// Bending with normal force (design values, no further factor).
B4700Bending O47BIE(int k, float N, float M, float V, float h, float a1, float a2);

struct B4700Shear {
  float d1 = 0.0f, d2 = 0.0f;                        // V_Rd1, V_Rd2 (kN/m)
  float theta = 0.0f;                                // strut angle (rad)
  float d4 = 0.0f, d5 = 0.0f, d6 = 0.0f, d7 = 0.0f;  // asw, asw,min, dAsl, adopted (cm²/m)
  int code = 0;
};
// Shear with the longitudinal reinforcement t1 (tension side) and t2
// (compression side) in cm²/m.
B4700Shear O47SCH(int k, float N, float M, float V, float h, float a1, float a2, float t1, float t2);

// The wrapper of the library: mode 1 bending, mode 2 shear, with the code
// of design_library_code.
int Oenext(const kernels::LaengsInput& input, float (&w)[8]);
int Oenext(const kernels::SchubOnormInput& input, float (&w)[7]);

}  // namespace wall

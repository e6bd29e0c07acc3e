// Design of the longitudinal reinforcement of a circular or ring section
// with its bars on one circle (kreisr), and the resistances of one strain
// state with the bars smeared into a thin ring (betsta).
//
// Strains absolute (compression negative), stresses and moduli kN/m^2,
// lengths m, forces kN, moments kNm, ring steel cm^2 per metre of ring, the
// total steel cm^2. The ultimate strain states run along their boundary:
// the ring at the steel limit with the concrete edge strain varying, then
// the concrete edge at its limit with the ring strain varying down to the
// uniform -2 permille (DIN 1045 (1988) 17.2, ENV 1992-1-1 4.3.1.2); the
// safety factor between gamma1 (ring strain 3 permille and more) and gamma2
// (0 and less) as DIN 1045 (1988) 17.2.2 requires.
#pragma once

namespace orvastil {

struct CircleDesignInput {
  float Ra = 0, Ri = 0, Rs = 0;  // outer and inner radius of the concrete, radius of the bar ring
  float strength = 0;            // concrete strength as the driver passes it, times 1000 (kN/m^2)
  float gamma_c = 1;
  float Es = 0;   // kN/m^2
  float fyk = 0;  // kN/m^2
  float gamma_s = 1;
  float eps_cu = 0;      // concrete strain limit, negative
  float eps_su = 0;      // steel strain limit, positive
  float Nd = 0, Md = 0;  // design targets (factored by gamma)
  float gamma1 = 1, gamma2 = 1;
  float Ns = 0, Ms = 0;  // targets of the stiffness mode (not factored)
  int option = 2;        // minimum: 0 0.8 %, 1 0.5 %, 2 none
  int design_code = 0;   // 0 EC2 (maximum 8 %), otherwise 9 %
};

struct CircleDesign {
  float As = 0;                      // total steel, cm^2
  float x = 0;                       // neutral-axis depth, m
  float eps_ring = 0, eps_edge = 0;  // the far ring point and the compressed edge
  int code = 0;                      // 0 designed, 1 minimum (reduced section), 2 the force exceeds the
                                     // section at -2 permille, 3 above the maximum, 4 no steel needed,
                                     // 5 impossible maximum, 6 and 9 no convergence, 8 not matched
};

CircleDesign kreisr(const CircleDesignInput& input);

// Resistances of the strain state with the edge strain eps1 and the strain
// eps2 at the ring point farthest from the compressed edge. Mode 0 finds the
// ring steel a (cm^2/m) that carries M' (or, where the moment cannot be used,
// N'); mode 1 takes a as given.
struct RingState {
  float NR = 0, MR = 0, x = 0;
};
RingState betsta(float Ra, float Ri, float Rs, float eps1, float eps2, float eps_yd, float Es, float& a, float Np,
                 float Mp, float f, float amax, int mode);

}  // namespace orvastil

// Bending stiffness of circular and ring sections in the second-order passes
// (steikr): the stiffness of the uncracked ideal section, or the secant
// stiffness M/kappa of the cracked section from its strain state under the
// point's N and M (dehnnw, with the inner iteration normit), with tension
// stiffening.
#pragma once

namespace orvastil {

// The material of the stiffness routines (record fields, MN/m^2, permille).
struct StiffnessMaterial {
  float f_ck = 0, conc_divisor = 1;
  int conc_law = 0;
  float Ec_law_e = 0;  // modulus of the EC2 law, MN/m^2
  float f_ct = 0, f_yk = 0, gamma_s = 1, e_s = 0, eps_c1 = 2.2f;
};

struct SectionStiffness {
  float EI_x = 0, EI_y = 0;                     // for the x and the y analysis, kNm^2
  float kappa0_x = 0, kappa0_y = 0;             // curvature offsets, 1/m
  int flag = 0;                                 // 0, 1 a strain limit reached, 2 no cracked state found
  float stiff_a = 0, stiff_b = 0, stiff_c = 0;  // steel and concrete strain (permille), direction (degrees)
  float Mx = 0, My = 0;                         // the moments, scaled to the capacity with flag 1
};

// Ring (ro, ri) with the bar ring rs; Mx the moment of the y analysis, My of
// the x analysis, N tension positive; lambda the signed steel strain limit
// of the pass (permille; negative: the steel yields at f_yk), rho percent.
SectionStiffness steikr(const StiffnessMaterial& m, float ro, float ri, float rs, float Mx, float My, float N,
                        float lambda, float rho);

// The strain state of the ring under N and M: eps_s at the bar ring on the
// tension side, eps_c at the compressed edge (absolute strains), the moment
// reached; code 0 found, 1 the axial force cannot be reached, 2 no
// convergence, 3 M exceeds what the section carries within the limits.
struct RingStrainState {
  float eps_s = 0, eps_c = 0, eps_mid = 0, M_reached = 0;
  int code = 0;
};
RingStrainState dehnnw(float ro, float ri, float rs, float fc, float conc_divisor, int conc_law, float E, float Es,
                       float sigma_cap, float gamma_s, float N, float M, float rho, float eps_peak, float eps_lim);

}  // namespace orvastil

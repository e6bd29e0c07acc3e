// Design of the longitudinal reinforcement of a rectangular section with bars
// on its perimeter for an axial force with biaxial bending (rechtk), the
// resistances of the section for one strain plane (innsch) and the side of the
// neutral axis a bar lies on (zugdr).
//
// Section: width b along x, depth d along y, centred on the origin; nx bars in
// each of the rows y = +-sy/2 (corners included), ny - 2 bars in each of the
// columns x = +-sx/2 between the rows; nb = 2 nx + 2 ny - 4 bars of As/nb each.
// Concrete by the parabola-rectangle law with f = strength/gamma_c * 0.85,
// steel elastic-plastic with fyd = fyk/gamma_s. Strains in permille,
// compression negative; forces kN (tension positive), moments kNm.
//
// The strain plane runs along the strain domains of DIN 1045 (1988) 17.2 and
// ENV 1992-1-1 4.3.1.2 with one parameter xi (neutral axis depth xi d_eff from
// the compressed edge): bars at eps_su, concrete edge at -eps_cu, and the
// planes pivoting about -2 permille at (eps_cu - 2)/eps_cu of the depth when
// the whole section is compressed. The safety factor is interpolated between
// gamma1 (steel strain >= 3 permille) and gamma2 (<= 0), as DIN 1045 (1988)
// 17.2.2 requires; under EC2 both are 1.0 and the loads are design values.
#pragma once

namespace orvastil {

struct SectionMaterial {
  float strength;  // concrete strength as passed by the driver, MN/m^2
  float gamma_c;   // concrete partial factor (conc_b)
  float fyk;       // MN/m^2
  float gamma_s;
  float Es;  // MN/m^2
};

struct DesignLimits {
  float gamma1;  // factor at a steel strain of 3 permille and more
  float gamma2;  // factor at a steel strain of 0 and less
  float eps_cu;  // concrete strain limit, permille, positive
  float eps_su;  // steel strain limit, permille
};

struct Rectangle {
  float b, d;    // m
  float sx, sy;  // spreads of the outer bar columns and rows, m
  int nx, ny;
};

// Resistances of one strain plane.
struct PlaneResistance {
  float eps_bar_min = 0, eps_bar_max = 0, eps_conc_min = 0;  // permille
  float xi_low = 0;            // the smallest useful xi: below it every bar yields in tension
  bool xi_low_pending = true;  // cleared when xi was raised to xi_low
  float MxR = 0, MyR = 0;
  float NR_low = 0, MR_low = 0, dir_low = 0;  // at xi_low
  float NR = 0, MR = 0, dir = 0;              // dir: direction of (MxR, MyR), degrees
};

// Resistances for the neutral-axis angle alpha (degrees), xi (raised to
// xi_low when at or below it), the area of one bar (cm^2) and the strain
// factor s.
void innsch(const SectionMaterial& m, const Rectangle& r, const DesignLimits& lim, float alpha, float& xi,
            float bar_area, float s, PlaneResistance& out);

// The lower end of xi: the plane at which the bar row nearest the compressed
// edge (dc below it, the outermost row at d_eff) reaches the yield strain in
// tension; below it every bar yields and nothing changes. Sets out.xi_low,
// and raises xi to it (clearing out.xi_low_pending) when xi is at or below
// it. eps_su the steel strain limit of the plane (permille, times s).
void lower_end_of_xi(float fyk, float gamma_s, float Es, float eps_su, float dc, float d_eff, float& xi,
                     PlaneResistance& out);
// The values stored at xi_low stand for the point: xi and the resistances.
void take_xi_low(float& xi, PlaneResistance& plane);

// The strain plane of xi (the neutral axis at xi d_eff below the compressed
// edge of the depth h) and its safety factor: with the whole section
// compressed the plane pivots about -eps_c2 at (eps_cu - eps_c2)/eps_cu of
// the depth; otherwise the concrete edge lies at -eps_cu or the outermost
// bars at eps_su. Returns the gradient, permille per m.
float strain_plane(float xi, float h, float d_eff, float eps_c2, const DesignLimits& lim, float& gamma);

struct RectangleDesign {
  float As = 0;          // total steel, cm^2
  float x0 = 0, y0 = 0;  // intercepts of the neutral axis (9999.99: none)
  float eps_bar_min = 0, eps_bar_max = 0, eps_conc_min = 0;
  float alpha = 0, xi = 0;
  int code = 0;  // 0 designed, 1 minimum governs, 2 centric demand above the
                 // maximum, 3 maximum steel without equilibrium, 4 no load,
                 // 6 reduced-section search stalled, 8 axial-force search
                 // stalled, 9 more than 400 evaluations, -2 no steel needed
};

// Mx about the x axis (stresses varying along d), My about the y axis, N
// tension positive; option 0 none, 1/2 (DIN: reduced-section minimum of 0.5 %
// and 0.8 %), 3/4 (EC2 column and flexural minima); design_code 0 EC2,
// any other value DIN 1045.
RectangleDesign rechtk(const SectionMaterial& m, const Rectangle& r, float Mx, float My, float N, int option,
                       const DesignLimits& lim, int design_code);

// Side of the neutral axis (intercepts x0, y0, angle alpha in degrees) on
// which the bar (x, y) lies: 1 the tension side, 0 the other, -1 no neutral
// axis within reach.
int zugdr(float x, float y, float x0, float y0, float alpha);

}  // namespace orvastil

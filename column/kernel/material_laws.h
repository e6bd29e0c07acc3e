// Stress-strain laws and section integrals of the column kernel: the concrete
// compression zone of a polygon integrated edge by edge (parabola-rectangle law
// and the nonlinear law of EC2), the compression zone of a solid circle under
// both laws, one reinforcing bar, a smeared ring of reinforcement, and the two
// angle helpers.
//
// Signs and units: compression negative. The polygon and rectangle routines
// work with strains in permille, the circle routines with absolute strains.
// Stresses, strengths and moduli in kN/m^2 unless a routine says otherwise;
// lengths m, bar areas cm^2, ring steel cm^2 per metre of ring, forces kN,
// moments kNm. A stress in kN/m^2 on an area in cm^2 gives sigma * A * 1e-4 kN.
//
// Everything is single precision except the integrals of the EC2 law
// (schbe3, betec2), which are evaluated in closed form in double precision.
#pragma once

#include <cstdint>

namespace orvastil {

inline constexpr float pi_f = 3.1415927f;

// Parabola-rectangle law ("law P", DIN 1045 (1988) 17.2.1, ENV 1992-1-1
// 4.2.1.3.3 fig. 4.2): strain eps in permille, design stress f; sigma = 0 in
// tension, f (eps + eps^2/4) from 0 to -2 permille (that is -f at -2), -f
// beyond. No lower strain cut-off: the strain planes keep to eps_cu.
float law_p_stress(float eps, float f);

// Nonlinear law of EC2 ("law E", ENV 1992-1-1 4.2.1.3.3 eq. 4.2): the
// magnitude sigma/fc = (k eta - eta^2)/(1 + (k - 2) eta) of a compressive
// strain, eta = eps/eps_c1 with eps_c1 = 2.2 permille, k = 1.1 Ec eps_c1/fc.
double law_e_ratio(double eta, double k);

// Edge-integral accumulators, shared by the zone traversals of one polygon.
// (u, v) are the rotated coordinates of the caller: u along the neutral axis,
// v across it. Each running polygon has its own started flag, its first and its
// previous vertex; the caller feeds the zone's vertices in counter-clockwise
// order in (u, v) and closes a traversal by feeding its first vertex again.
struct EdgeTraversal {
  bool started = false;
  float u_first = 0, v_first = 0;
  float u_prev = 0, v_prev = 0;
};

struct EdgeSums {
  EdgeTraversal parabolic;  // schbe1 and schbe3
  EdgeTraversal constant;   // schbe2
  // Parabolic zone: I_n = integral of v^n dA (n = 0..3), J_n = integral of
  // u v^n dA (n = 0..2). Constant zone: K0 = area, K1 = integral of v dA,
  // K2 = integral of u dA. schbe3 (law E) uses the slots otherwise: I0..I2 hold
  // the last edge's contributions, K0 = integral of F dA, K1 = integral of
  // F v dA, K2 = integral of F u dA with F = sigma/fc of law E.
  float I0 = 0, I1 = 0, I2 = 0, I3 = 0;
  float J0 = 0, J1 = 0, J2 = 0;
  float K0 = 0, K1 = 0, K2 = 0;
  // Law E: the reference point of the traversal (the first vertex) at which
  // the antiderivatives are anchored (kept in double: see schbe3).
  double v_ref = 0;
};

// Clears the sums and both started flags (before a polygon is traversed).
void clear_edge_sums(EdgeSums& sums);

// Parabolic zone: adds the edge from the previous vertex to (u, v) to I0..I3
// and J0..J2 (exact polynomial integrals along the straight edge).
void schbe1(EdgeSums& sums, float u, float v);
// Constant zone: adds the edge to K0, K1, K2 (area and first moments).
void schbe2(EdgeSums& sums, float u, float v);

// Law E over the region between the edge and the neutral axis. The strain at a
// vertex: eta = p w with w = -(v + offset) its distance from the neutral axis
// (w >= 0 in the compression zone); k the law's k. Per edge, in double
// precision, the contributions to the integrals of F, F v and F u go to I0,
// I1, I2 and are added to K0, K1, K2. An edge with |u2 - u1| < 1e-5
// contributes nothing; one with |w2 - w1| < 1e-5 is taken as parallel to the
// neutral axis; |(k - 2) p| below 1e-20 is taken as 1e-20. When the law's
// denominator 1 + (k - 2) p w is not positive at an end of the edge, error := 1
// and nothing is added.
void schbe3(EdgeSums& sums, float u, float v, float offset, float k, float p, std::int16_t& error);

// Feeds the zones of the parabola-rectangle law of a convex outline to
// schbe1 and schbe2: the vertices 0..edges (vertex `edges` repeating vertex
// 0) with their rotated coordinates and strains (permille); vertices with
// -2 <= eps <= 0 go to the parabolic traversal, those below -2 to the
// constant one, the crossings at -2 to both and the crossings at 0 to the
// parabolic one; both traversals are closed. A vertex exactly at -2 lies on
// the boundary of both zones and goes to both, unless no vertex lies beyond
// -2 (then the constant zone is empty; with a uniform -2 it would count the
// section twice). Returns the smallest vertex strain (at most 0).
float law_p_zone_sums(const float* u, const float* v, const float* eps, int edges, EdgeSums& sums);

// Resultants of the parabola-rectangle law from the sums of schbe1 and schbe2,
// for the strain plane eps(v) = e0 + kappa v (permille, kappa permille per m)
// and the design stress f (kN/m^2): N, the moment sum(sigma v) and the moment
// -sum(sigma u).
struct ZoneResultants {
  float N = 0;
  float M_v = 0;  // sum of sigma v dA
  float M_u = 0;  // -sum of sigma u dA
};
ZoneResultants law_p_resultants(const EdgeSums& sums, float f, float e0, float kappa);

// Solid circle of radius R under the parabola-rectangle law: neutral axis at
// the depth x from the compressed edge, edge strain eps_t, parabola vertex
// strain eps0 (the callers pass -0.002), design stress f; strains absolute.
// N negative for compression; M the moment of the stresses about the centre,
// positive with the compression on the side of the compressed edge.
void betkr(float R, float x, float eps_t, float eps0, float f, float& N, float& M);

// Solid circle of radius R under law E (double precision inside): x the
// position of the neutral axis from the centre towards the compressed edge,
// g the strain gradient (compressive strains as positive magnitudes), Ec the
// modulus in MN/m^2, fc the strength in kN/m^2 (k = 1.1 Ec 2.2/fc). N negative
// for compression, at most the whole circle at fc; M about the centre (>= 0).
void betec2(float R, float x, float g, float Ec, float fc, float& N, float& M);

// One bar (strains permille, fyk and Es in MN/m^2): the strain
// eps = kappa (y cos a - x sin a - xi d_eff + h/2) updates the running bar
// strain extremes, is capped at the design yield strain, and the bar force
// F = Es A eps 1e-4 (kN) is added to N, y F to M1 and -x F to M2.
void schsta(float fyk, float gamma_s, float Es, float& eps_min, float& eps_max, float kappa, float y, float x,
            float cos_a, float sin_a, float xi, float d_eff, float h, float area, float& N, float& M1, float& M2);

// Smeared steel ring of radius r with a cm^2 per metre of ring: c the distance
// from the ring centre to the neutral axis, kappa the strain gradient
// (absolute strain per m, growing towards the tension side), Es in kN/m^2,
// eps_f the strain at the ring point farthest from the compressed edge,
// eps_yd the design yield strain, phi the half-angle integrated (pi: the whole
// ring). Angles are measured from the far point. N in kN, M in kNm about the
// ring centre.
void stahl(float c, float r, float kappa, float Es, float eps_f, float eps_yd, float a, float phi, float& N, float& M);

// Direction of the vector (b, a) in degrees, within -180..180 (90 sign(a)
// when |b| < 1e-8).
float fnatan(float a, float b);
// Arc cosine with the argument clamped to [-1, 1].
float arko(float value);

}  // namespace orvastil

// Design of a rectangular reinforced-concrete section of width b = 1 m with
// two reinforcement layers for bending with normal force, in the ultimate
// limit state with strain compatibility (plane sections). Shared by the
// DIN 1045 (1988) rule and the B 4700 rule of Laengsbewehrung; a rule is the
// set of material laws, strain limits, the safety on the passed forces and
// the maximum of steel (bending_rules.h).
//
// Frame: y is the depth from the compressed edge (y = 0) to the far edge
// (y = h); strains are positive in tension; the moment M >= 0 compresses the
// edge y = 0 (the caller mirrors a negative moment). The tension layer lies at
// depth d, the compressed-side layer at depth a_c. Stresses kN/m2, forces kN,
// moments kNm about the mid-depth h/2.
#pragma once

namespace kernels::rc {

// Concrete in compression: the parabola-rectangle law (stress f_c from eps_c2
// on) or the rectangular block of depth 0.8 x at f_c.
struct ConcreteLaw {
  double f_c = 0.0;         // plateau stress (> 0)
  double eps_c2 = -0.002;   // end of the parabola
  double eps_cu = -0.0035;  // limit strain of the compressed edge (< eps_c2)
  bool block = false;       // rectangular block in place of the parabola-rectangle
};

// Reinforcing steel: bilinear, E_s up to f_y, then constant; eps_su the
// strain limit of the tension layer.
struct SteelLaw {
  double E_s = 0.0;
  double f_y = 0.0;
  double eps_su = 0.0;
};

enum class Safety {
  none,     // the forces are design values
  din1045,  // DIN 1045 (1988) 17.2.2: 1.75 for eps_s >= 3 per mille, 2.10 at 0
};

struct BendingRule {
  ConcreteLaw concrete;
  SteelLaw steel;
  double eps_single = 0.0;  // least strain of the tension layer with which it is designed alone
  double max_ratio = 0.0;   // maximum of As1 + As2 as a fraction of b h
  Safety safety = Safety::none;
};

struct Layers {
  double h = 0.0;    // depth of the section
  double d = 0.0;    // depth of the tension layer
  double a_c = 0.0;  // depth of the compressed-side layer
};

// A plane strain state: the strains at the two edges.
struct StrainState {
  double eps_top = 0.0;     // y = 0
  double eps_bottom = 0.0;  // y = h
  double at(double y, double h) const { return eps_top + (eps_bottom - eps_top) * y / h; }
};

// Concrete resultant: compressive force C >= 0 and the depth y of its line.
struct ConcreteForce {
  double C = 0.0;
  double y = 0.0;
};

struct BendingDesign {
  int code = 0;         // 0, or the error code of rc_design.h
  double As_t = 0.0;    // tension layer (m2)
  double As_c = 0.0;    // compressed-side layer (m2)
  double As_sym = 0.0;  // each layer of the smallest symmetric pair (m2)
  // The strain state of the design (As_t, As_c):
  double eps_t = 0.0;     // tension layer
  double eps_edge = 0.0;  // compressed edge
  double z = 0.0;         // lever arm from the concrete resultant to the tension layer
  double Fc = 0.0;        // concrete force (negative)
};

// Stress of the steel at the strain eps.
double steel_stress(const SteelLaw& steel, double eps);

// Concrete resultant of a strain state over the depth h, for either edge in
// compression.
ConcreteForce concrete_force(const ConcreteLaw& concrete, const StrainState& state, double h);

// The factor on the passed forces for the strain eps_t of the tension layer.
double load_factor(Safety safety, double eps_t);

// The ultimate strain states of the section as one path s in [0, 4]:
//   [0, 1] tension layer at eps_su, compressed edge from eps_su to 0;
//   [1, 2] tension layer at eps_su, compressed edge from 0 to eps_cu;
//   [2, 3] compressed edge at eps_cu, neutral axis from its depth at
//          s = 2 down to the far edge;
//   [3, 4] the whole section compressed, turning about eps_c2 at the depth
//          (1 - eps_c2/eps_cu) h, up to the uniform eps_c2.
StrainState strain_state(const BendingRule& rule, const Layers& layers, double s);

// Design of the two layers for the passed moment M >= 0 and normal force N
// (tension positive).
BendingDesign design_section(const BendingRule& rule, const Layers& layers, double M, double N);

}  // namespace kernels::rc

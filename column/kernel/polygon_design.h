// Design of the longitudinal reinforcement of a library polygon with bars at
// given positions for an axial force with biaxial bending (polyp): the steel
// is distributed over the bars in proportion to their weights. The
// resistances of the polygon for one strain plane (innsgr, also with the
// nonlinear law of EC2 for the stiffness routines) and the EC2 minimum rules
// of a finished design (minbwp).
#pragma once

#include "column/kernel/rectangular_design.h"
#include "column/kernel/section_values.h"

#include <array>

namespace orvastil {

using BarAreas = std::array<float, polygon_max_bars>;  // cm^2

struct PolygonMaterial {
  float strength = 0;                  // concrete strength, MN/m^2
  float gamma_c = 1;                   // its divisor
  int law = 0;                         // 0 parabola-rectangle, 1 the nonlinear law of EC2
  float Ec = 0;                        // modulus of the EC2 law, MN/m^2
  float factor = 0.85f;                // f = strength/gamma_c * factor
  float fyk = 0, gamma_s = 1, Es = 0;  // MN/m^2
};

// Resistances of the polygon (outline and bars relative to its centroid;
// the rotated coordinates of the outline are written) for the angle alpha
// (degrees), xi (raised to xi_low when at or below it) and the strain factor
// s. false: a geometry error (no bar on the far side of the compressed edge,
// or the outermost bar at or beyond the outline), nothing computed.
bool innsgr(const PolygonMaterial& m, PolygonData& polygon, const BarAreas& areas, const DesignLimits& lim, float alpha,
            float& xi, float s, PlaneResistance& out);

struct PolygonDesign {
  float As = 0;  // total steel, cm^2
  BarAreas bar_area{};
  float eps_bar_min = 0, eps_bar_max = 0, eps_conc_min = 0, alpha = 0;
  int code = 0;  // 0 designed, 1 a minimum governs, 2 centric demand above
                 // the maximum, 3 maximum steel without equilibrium, 4 no
                 // load, 5 the geometry of the minimum rule failed, 6, 8, 9
                 // searches not converged
};

// The bar weights are the polygon's bar_w. values: area, second moments and
// extents of the part's section.
PolygonDesign polyp(const SectionMaterial& m, PolygonData& polygon, const PartValues& values, float Mx, float My,
                    float N, int option, const DesignLimits& lim, int design_code);

// EC2 minimum rules (option 3 columns, 4 flexural members) on a finished
// design: scales As and the bar areas; minimum_governs when it did, false
// return value for a geometry error.
bool minbwp(int option, PolygonData& polygon, const PartValues& values, float gamma1_N, float alpha, float xi,
            BarAreas& areas, float& As, const SectionMaterial& m, bool& minimum_governs);

}  // namespace orvastil

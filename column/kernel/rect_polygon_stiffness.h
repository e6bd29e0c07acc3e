// Bending stiffness of rectangular and library-polygon sections in the
// second-order passes (steirp): the bars laid out, the uncracked ideal
// section checked with the elastic stresses (spanni), otherwise the secant
// stiffness of the cracked strain state (denwpo), with tension stiffening.
#pragma once

#include "column/kernel/circle_stiffness.h"
#include "column/kernel/section_values.h"
#include "column/kernel/stuedat.h"

namespace orvastil {

// Largest and smallest elastic stress over the outline vertices (kN/m^2) of
// the ideal section (A_i, I_x, I_y, I_xy about its centroid) and the
// direction of the stress gradient (degrees).
struct ElasticStresses {
  float sigma_max = 0, sigma_min = 0, angle = 0;
};
ElasticStresses spanni(float A_i, float I_x, float I_y, float I_xy, float N, float Mx, float My,
                       const PolygonData& outline);

// Section s of the record (type "R" or "P") of a part with the values
// `values`; the polygon working data receives the outline and the bars.
// Ux, Uy: the x or the y analysis was unstable in the pass (the fallback
// stiffness is doubled). status 10 when a rectangle has more than 100 bars
// on its perimeter, 9 when the library polygon cannot be read.
SectionStiffness steirp(const stuedat& record, int s, const PartValues& values, PolygonData& polygon,
                        const StiffnessMaterial& m, float Mx, float My, float N, float lambda, float rho, bool Ux,
                        bool Uy, int& status);

}  // namespace orvastil

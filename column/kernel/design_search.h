// The search that the rectangle and the polygon designs share: the strain
// parameter xi for the axial force (or, on the reduced section of the DIN
// column minimum, for the eccentricity), the neutral-axis angle for the
// direction of the moment, and the steel area for its size. The section
// supplies its resistances for one strain plane.
#pragma once

#include "column/kernel/rectangular_design.h"

namespace orvastil {

// What the search needs of the section.
class SectionResistance {
 public:
  virtual ~SectionResistance() = default;
  // The resistances of the plane (alpha degrees, xi raised to xi_low when at
  // or below it) with the total steel As; false for a geometry error (the
  // resistances of the last plane stay).
  virtual bool plane(float alpha, float& xi, float As, PlaneResistance& out) = 0;
  // The first steel area for the moments beyond the centric estimate As0.
  virtual float start_steel(float As0, float Mx, float My, float fyd) = 0;
};

struct SearchSection {
  float Ac = 0;                      // concrete area, m^2
  float hx = 0, hy = 0;              // extents in x and y (the rectangle's b and d)
  float ex_limit = 0, ey_limit = 0;  // eccentricity limits of the DIN column minimum
  bool polygon = false;              // the polygon's rules of the search (see design_search.cpp)
};

struct SearchResult {
  enum class End { designed, reduced, failed } end = End::failed;
  float As = 0, alpha = 0, xi = 0;
  int code = 0;
  PlaneResistance plane;
};

SearchResult design_search(SectionResistance& section, const SearchSection& shape, const SectionMaterial& m, float Mx,
                           float My, float N, int option, const DesignLimits& lim, int design_code);

}  // namespace orvastil

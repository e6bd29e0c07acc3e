// The cracked strain state of a polygonal section with given bars under an
// axial force and a biaxial moment (denwpo): the strain parameter xi that
// carries the force, the neutral-axis angle that turns the resistance moment
// into the direction of the load moment, and the factor s on the strain
// plane of the limit state (s = 1) that makes the resistance moment equal
// the load moment. Closed forms cover the pure axial states.
#pragma once

#include "column/kernel/polygon_design.h"

namespace orvastil {

struct PolygonStrainState {
  float x0 = 0, y0 = 0;  // intercepts of the neutral axis with the axes (999.99: none), m
  float eps_bar_min = 0, eps_bar_max = 0, eps_conc_min = 0;  // permille
  float M = 0;                                               // the load moment sqrt(Mx^2 + My^2)
  float M_Ru = 0;                                            // the resistance moment at s = 1
  float alpha = 0;                                           // neutral-axis angle, degrees
  float d_eff = 0;       // lever height between the compressed edge and the outermost bar, m
  float xs = 0, ys = 0;  // centroid of the outline in the caller's coordinates
  int code = 0;          // 0 found, 5 found (the outline was clockwise), 2 the moment exceeds the
                         // resistance at s = 1, 1 the force exceeds the section, 3 neither force
                         // nor moment, 4 zero area or a geometry error, 8 the force search
                         // stalled, 9 more than 400 evaluations
  bool error = false;    // set for the codes 1, 3, 4, 8, 9
};

// lim: gamma1, gamma2, the concrete strain limit eps_cu and the steel limit
// eps_su (permille). N tension positive. With centroid_correction the
// moments are taken about the outline's centroid; without moment_search the
// state of s = 1 is returned.
PolygonStrainState denwpo(const PolygonMaterial& m, PolygonData& polygon, const BarAreas& areas, float Mx, float My,
                          float N, bool centroid_correction, bool moment_search, const DesignLimits& lim);

}  // namespace orvastil

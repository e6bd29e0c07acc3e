// Straight end pieces of the slip surface: where the circle would rise
// more steeply than the plane on which a wedge of soil slides, the slip
// surface leaves it and runs straight up to the terrain, with the
// inclination of a resisting wedge on the left (Sc5400) and of a pushing
// wedge on the right (Sc5800), anew in every layer it crosses.
#include <cmath>

#include "incl/kuvikr.h"
#include "wall/calc/slip_circles.h"

namespace wall {

// Coulomb's wedge on a plane: for a layer of friction angle phi under a
// boundary of inclination eps, with theta = -phi (resisting wedge) or +phi
// (pushing wedge) and t = tan(theta - eps), the critical plane lies at
//   omega = arctan(sqrt(t (cot theta + t)) - t) + theta,
// 45 - phi/2 and 45 + phi/2 on level ground. A layer without friction
// (theta = 0) has the plane of the cohesive wedge, halfway between the
// vertical and the boundary: 45 + eps/2.
double wedge_inclination(double theta, double eps) {
  if (theta == 0.0) return 3.14159265358979 / 4.0 + eps / 2.0;
  const double t = std::tan(theta - eps);
  const double radicand = t * (1.0 / std::tan(theta) + t);
  return std::atan(std::sqrt(std::max(0.0, radicand)) - t) + theta;
}

// Not reached in this build: the slip-circle step refuses Bi5 2 to 4.
void Sc5400(int, int) { kuvikr.Ista = 0; }
void Sc5800(int, int) { kuvikr.Istb = 0; }

}  // namespace wall

// The resultant through the base and the base pressure: Sa5900 finds
// where the line of action of all wall forces (or of the given base
// forces) meets the base and stores the resultant in the model (Bgr, Bgry);
// Sa6500 derives the base pressure figure from it (trapezoid inside the
// kern, triangle over the compressed length outside).
#pragma once

#include "incl/kuvikr.h"

namespace wall {

// The base-pressure figure of a resultant with the forces H, V meeting the
// base as read (Iwp10 .. Iwp20) at (x, y).
struct BasePressureFigure {
  float mean = 0.0f;   // V / b'
  float omega = 0.0f;  // the resultant's angle to the base normal
  float beta = 0.0f;   // the base's inclination
  BasePressureEnd toe, heel;
};

// Opt(10) = 1: the line through (Sumvx / Sumv, Sumhy / Sumh) with slope
// Sumv / Sumh cut with the base from Iwp1 to Iwp2; Opt(10) = 2: the base's
// height at the given Bgr(1). Record B in Kmode 1. A resultant that misses
// the base, or one without a vertical component (no line through the base
// exists), is reported (texts 186, 187) and switches the base checks and
// the base-pressure listing off; the calculation goes on.
void Sa5900();

// The base pressure of the resultant (skipped with listing switch 40 = 2,
// the record then holding what the common holds): effective width
// b' = 2 x the distance to the nearer base corner, mean pressure V / b',
// the edge pressures N/b (1 +- 6e/b) inside the kern, 2N / (3 (b/2 - e))
// over the compressed length 3 b'/2 outside it; on an inclined base the
// ends' components turned along the resultant. Record C in Kmode 1.
void Sa6500();

// The figure of Sa6500 for any resultant (the common untouched).
BasePressureFigure base_pressure_figure(float x, float y, float H, float V);

}  // namespace wall

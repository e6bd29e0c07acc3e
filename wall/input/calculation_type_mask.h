// Input group 8 of kuvi1, the calculation type: how the retaining structure
// is computed, on up to three pages:
//   1. the earth pressure (step length, the factor on the sliding angles,
//      the shares of active pressure and pressure at rest, the minimum
//      pressure of cohesive soil, the anchor forces, the passive resistance
//      in front of the wall) or a given resultant on the base (Opt(10) 2),
//      the step windows, the variable loads, the redistribution figure;
//   2. the redistribution figure (up to 10 rows of level and ordinate), only
//      with Opt(17) 1 and the earth pressure computed;
//   3. the slip circles (the slip surface, anchor forces for the required
//      safety, the slice width, the centres on a grid or searched), the
//      bearing capacity with its coefficients, sliding, overturning and the
//      settlement with its step.
// The pictures: Plrera (the system with the given resultant or the grid of
// slip-circle centres), Erduml (the redistribution figure).
#pragma once

#include "incl/kuvicm.h"

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void Berart();

void Plrera();
void Erduml();

// Steps of the settlement calculation: from the terrain's highest point
// (at least 0) down to the lowest boundary line's lowest point by Bv3,
// truncated, plus one (1 when Bv3 is not above 0); the quotient is taken of
// the decimal values (60 / 0.6 is 100 steps plus one).
int settlement_steps(const Kuvicm& m);
// Whether the ground is level for the bearing-capacity table: the base
// horizontal, the terrain's first edge horizontal and every terrain point
// left of the toe at the terrain's first height (compared exactly).
bool level_ground(const Kuvicm& m);
// Whether an anchor's force is varied (Opt(8) 1 and some Ankint 1).
bool varied_anchor(const Kuvicm& m);

inline constexpr int bv4_warning_first = 739, bv4_warning_last = 741;
inline constexpr int too_many_steps_first = 144, too_many_steps_last = 145;
inline constexpr int slip_surface_text = 146;
inline constexpr int not_level_first = 129, not_level_last = 130;
inline constexpr int redistribution_order_text = 687;

}  // namespace wall

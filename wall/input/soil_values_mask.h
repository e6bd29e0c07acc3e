// Input group 3 of kuvi1, the soil values: the seven values Kennw(L, 1..7)
// of each layer L, one layer at a time, chosen in the list of the layer
// names; the end button moves on to the next layer. On the first visit of
// a new position the layers are entered one after another: each value
// confirmed is proposed for the next layer, and the unit weight below the
// groundwater is proposed as the one above it less 10. The picture is the
// soil layers' (Plschi).
//
//   value  label  what the calculation takes it for              first visit
//     1     69    unit weight above the groundwater (kN/m³)        20.0
//     2     70    unit weight below it, without the water (kN/m³)  10.0
//     3     71    cohesion (kN/m²)                                  0.0
//     4     72    angle of friction phi (degrees, 0 to 89.9)       32.5
//     5     73    wall friction angle delta (at most phi)          27.0
//     6     74    inclination of the pressure at rest (at most phi) 27.0
//     7     75    stiffness modulus Es of the settlement (kN/m²) 150000.0
#pragma once

#include <array>

namespace wall {

// Runs the mask; kuviex.Mret 0 afterwards, 3 after Esc.
void Kennwt();

// The values of layer 1 on the first visit of a new position.
inline constexpr std::array<float, 7> first_visit_soil_values{20.0f, 10.0f, 0.0f, 32.5f, 27.0f, 27.0f, 150000.0f};

inline constexpr int wall_friction_first = 77, wall_friction_last = 78;
inline constexpr int rest_inclination_first = 79, rest_inclination_last = 80;

}  // namespace wall

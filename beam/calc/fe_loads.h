// Lastvert: the load items of the finite elements. Every load of the kernel
// model (a point force, point moment, point bimoment, distributed load or
// temperature load in the direction system X, Y or Z) is clipped to the
// elements it touches and written as solver load items into the element's
// list at its start node, with the moments and bimoments that its
// eccentricity causes: transverse forces act at the shear centre, axial
// forces at the centroid. In a second-order run every item goes into load
// case 0, factored by its action's design factor.
#pragma once

#include <string>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Builds the items of all elements into the node list: 0, or -1 with the
// error record set: 20/3/1 without memory, 20/3/3 for an item that is not
// a finite number (it is never written). Every load with an axial part
// whose point lies on no wall of its section leaves one line in
// Ergebnismodell::load_notes (off_wall_note).
int Lastvert(Rechkern& kern);

// The place of one load on one element: the element's start node (which
// holds the element's items), its section, the beam's geometry and the
// action's factors.
struct Laststelle {
  Netzknoten& node;
  const Qswert& section;
  std::int16_t geometrieArt = 0;
  bool self_weight = false;    // the model carries self weight (load case 0)
  double design_factor = 1.0;  // second order: gamma psi of the load's action
  double s = 0.0, c = 1.0;     // sine and cosine of the system angle
  double field_start = 0.0;    // start of the load's field along the beam [m]
  bool zweiteOrdnung = false;
};

// What one generation routine left: a point item was stored (the load is
// consumed and no later element takes it), the bimoment of its axial part
// came from the rule for a point on no wall, or a fault with its code.
struct Lastergebnis {
  bool consumed = false;
  bool off_wall = false;
  double omega = 0.0;       // m2, the sectorial coordinate of that rule
  std::int32_t step = 0;    // Code2 of a fault, 0 none
  std::int32_t detail = 0;  // Code3 of a fault
};

// The generation routines of the three direction systems.
Lastergebnis Lastx(const Laststelle& place, const Last& load);
Lastergebnis Lasty(const Laststelle& place, const Last& load);
Lastergebnis Lastz(const Laststelle& place, const Last& load);

// The principal sectorial coordinate [m2] at the point (y, z) of the
// section (from the centroid): linear along the wall segment that carries
// the point, the nearest one when several do. False when the point lies
// farther than half the wall thickness from every segment.
bool sectorial_coordinate(const Qswert& section, double y, double z, double& omega);

// The sectorial coordinate [m2] given to a point that lies on no wall, from
// its eccentricity (ey, ez) to the shear centre in the axes of the section
// values: omega = -eta zeta, with eta, zeta the eccentricity in the
// principal axes, eta along the axis of the larger moment.
double sectorial_coordinate_off_wall(const Qswert& section, double ey, double ez);

// The line of the protocol's input listing for load |number| (1-based, as
// the beam input counts them) whose point (y, z) lies on no wall: where it
// lies and the rule and value of the sectorial coordinate of its bimoment.
std::string off_wall_note(std::size_t number, double y, double z, double omega);

}  // namespace kavo2

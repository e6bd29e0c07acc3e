// The preparation of the FE node list between the load generation and the
// solver input file, in this order: the FE load cases of the load items
// (Lfnum), the output points of the elements (Koordli), the imperfections of
// a second-order run (Imperf), the lowering of the nodes of an inclined
// beam (Neigung) and the true element lengths (Stablang).
#pragma once

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Numbers the FE load cases: with self weight in a first-order
// calculation load case 0 is the self weight; every action has its load
// case, an action split field by field (a Q action with its word set, first
// order only) one per field and direction; load cases are numbered by
// action without gaps. 0.
int Lfnum(const Eingabemodell& m, Rechkern& kern);

// The output points of every element: evaluation points, end-plate joints
// and the division points of its Z field. 0.
int Koordli(const Eingabemodell& m, Rechkern& kern);

// The imperfections of the second-order run from the additional divisions
// of Y and Z, shaped by kind (0 sine, 1 parabola, 2 affine to the first-order
// deflection); the deflection table takes the imperfections at the nodes.
void Imperf(const Eingabemodell& m, Rechkern& kern, Ergebnismodell& e);

// Geometry kind 1: the nodes rise along the inclined axis.
void Neigung(const Eingabemodell& m, Rechkern& kern);

// The ratio of each element's true length to its length along the beam;
// a longer element has its load and output positions stretched.
void Stablang(Rechkern& kern);

}  // namespace kavo2

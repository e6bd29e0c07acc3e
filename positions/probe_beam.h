// The test calculation of the position manager (program code "K.990",
// programs qprobe1 and qprobe2): a simply supported beam under a uniform
// load, from the position's data file to its named result values and its
// load-transfer data set. No program of the suite for users: it lets the
// road from input through calculation to the printed and transferred
// results be run before the steel-beam programs exist. The demo
// installation ships a position computed by the same code.
#pragma once

#include <string>

namespace positions {

struct BeamInput {
  double L = 0.0;   // span, m
  double q = 0.0;   // uniform load, kN/m
  double F1 = 0.0;  // point load at x = L/3, kN
  double F2 = 0.0;  // point load at x = 2L/3, kN
};

struct BeamResults {
  double M_max = 0.0;  // kNm, at mid-span
  double A = 0.0;      // kN, support reactions (the load the supports receive)
  double B = 0.0;
};

// Simply supported beam under a uniform load q and two point loads F1 at
// L/3 and F2 at 2L/3. Moment equilibrium about each support:
//   A = q L / 2 + 2/3 F1 + 1/3 F2,  B = q L / 2 + 1/3 F1 + 2/3 F2,
//   M(x) = A x - q x^2 / 2 - F1 <x - L/3> - F2 <x - 2L/3>.
// max M is the moment of greatest magnitude: at a point load or where the
// shear force changes sign (q alone: q L^2 / 8 at mid-span).
BeamResults simply_supported_beam(const BeamInput& in);

// The data file (code 1) on an open unit: lines "(A30,F10.3)", the span,
// the uniform load and, when present, the point loads F1 and F2 (a file of
// two lines has none). False when one of the first two lines is missing or
// unreadable, the span is not above zero or a load is not finite.
bool read_beam_input(int unit, BeamInput& in);

// The named result values (code 7, "DAT####.007") on an open unit: "max M"
// of type "M  ", "Auflager A" and "Auflager B" of type "V  ", each value in
// characters 20-27 with "(F8.3)". Returns the record run time's status.
int write_beam_result_values(int unit, const BeamResults& r);

// The load-transfer data set (code 17, "dat####.017", full name of the
// suite): two supports "Ri-Z Nr.1" and "Ri-Z Nr.2", one load case
// "Gleichlast", one vertical force "Fz" each (kind 1, a force in kN), the
// support reactions A and B as the loads the supported members receive.
// False when the store could not write it.
bool write_beam_load_transfer(const std::string& file, const BeamResults& r);

}  // namespace positions

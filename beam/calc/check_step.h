// Nachwgang: the design-check step of a calculation pass (stresses and
// deflections of every combination and station, then the width-to-
// thickness checks of the plates), and the width-to-thickness checks of
// one station (Btnachw, Btquers, Btgrenz). Errors are 20/5/1.
#pragma once

#include "beam/calc/kernel_model.h"

namespace kavo2 {

inline constexpr std::int32_t error_design_checks = 1;

// The tables of DIN 18800-1 whose limits a plate is checked against: an
// internal plate (both edges supported), an outstand (one edge free), a
// round tube.
inline constexpr int table_internal = 12;
inline constexpr int table_outstand = 13;
inline constexpr int table_tube = 14;

// 0 all done, 1 done with the warning of closed sections, -1 failed.
int Nachwgang(Rechkern& kern);

// The flags of the check kinds once the stresses and the plates are
// checked: the local stresses are never computed, so their kinds are not
// checked (2); a second-order run with a deflection check carries the
// serviceability factors, so its stress kinds are not checked either (2);
// a plate beyond its width-to-thickness limit fails the Sigma kind (1).
// With a closed section at any station the warning of closed sections is
// set: 1; else 0.
int finish_design_checks(Rechkern& kern, bool closed_section_seen);

// The width-to-thickness checks of every evaluation-point record and of
// the governing station of every check kind: 0.
int Btnachw(Rechkern& kern);

// The checks of one station record with its section (working copy and
// values): writes its width-to-thickness result; always 0.
int Btquers(const Qsgruppe& copy, const Qswert& q, Auswertungssatz& station, double gammaM);

// The check of part |p| against |table|: 0 when the part meets the limit,
// else the table number.
int Btgrenz(const Qswert& q, std::size_t p, const Auswertungssatz& station, double gammaM, int table);

// The limit of b/t of a plate whose more compressed edge carries c1
// [kN/m2] with the stress ratio psi (-1 .. 1), for table 12 or 13 (the
// more compressed edge inner or outer).
double plate_limit(int table, bool c1_inner, double psi, double c1, double gammaM);

}  // namespace kavo2

// Support routines of the sliding-wedge and water-pressure steps: the
// resultant of two forces (RESULT), the crossing of the envelope of the
// sliding lines with a boundary line (Sa6200), passed loads out of a
// running surcharge (Sa6400), the line loads standing on the wall into the
// resultant sums (LMAULA), the groundwater level at an x (Sa5850), and
// Coulomb's critical sliding angle.
#pragma once

namespace wall {

// The resultant (Hr, Vr) = (H1 + H2, V1 + V2) of two forces given by a
// point and their components, and a point (xo, yo) of its line of action
// (a force's line has the slope V/H):
//   two lines that cross: their crossing; one force vertical: the other's
//   line at the vertical's x; parallel forces: both vertical the weighted
//   x (y 0, Hr 0), both horizontal the weighted y (x 0, Vr 0), else the
//   weighted line at x = 0 (forces of opposite sense weighted with their
//   sign, so that a resultant of antiparallel forces lies where statics
//   puts it).
// Mode 0 (xo, yo) is that point; mode 1 xo given: yo on the line (unchanged
// when Hr = 0); mode 2 yo given: xo on the line (unchanged when Vr = 0).
void RESULT(float x1, float y1, float H1, float V1, float x2, float y2, float H2, float V2, int mode, float& xo,
            float& yo, float& Hr, float& Vr);

// Where the envelope of the sliding lines (the model's envelope) crosses
// boundary line L, searched from the line's last point to its first, into
// Xfb(L), Yfb(L); nothing recorded when they do not cross.
void Sa6200(int L);

// Takes the load rows whose x is not beyond terrain_x (table A at Laa,
// table B at its end Lbx(2)) out of the surcharge `sum`, setting their load
// value to 0; rows that do not take part (Bi6 = 2 with the row's mark 1)
// are left. The sum never becomes negative.
void Sa6400(float& sum, float terrain_x);

// The line loads of table A that stand on the wall (from the toe's x to
// the back edge Xw0(1)) into Sumvx, Sumv, with Tsf(4).
void LMAULA();

// The groundwater level y at x (linear on the first segment that holds
// x); none: texts 185, the failure of the step (Ifehl = 1), false.
bool Sa5850(float x, float& y);

// The groundwater level y at x, linear on the first segment that holds x
// (the higher end of a vertical one); false, nothing shown, when none
// holds it.
bool groundwater_level_at(double x, double& y);

// The copy rule of the load state of a row: a value of the main run
// (Kmode 0 and 1) is kept as the row's copy; in the design reruns (Kmode 2
// and higher) the copy of the main run replaces it.
void keep_with_copy(float& value, float& copy, float v);

// Whether row i of load table A (kind 1) or B (kind 2) takes part: not
// with Bi6 = 2 when the row is marked 1 (variable load).
bool row_a_takes_part(int i);
bool row_b_takes_part(int i);

// Coulomb's critical sliding angle (from the horizontal, rad) for a plane
// wall inclined by alpha (from the vertical), a backfill slope beta and
// wall friction delta in soil of friction angle phi:
//   theta = phi + atan((sqrt(A B tan(phi - beta)) - tan(phi - beta)) /
//                      (A tan(alpha + delta) + 1)),
//   A = 1/tan(phi - alpha) + tan(phi - beta),
//   B = tan(alpha + delta)/tan(phi - alpha) + 1
// (the maximum of the wedge force in theta; 45 + phi/2 for
// alpha = beta = delta = 0).
double coulomb_sliding_angle(double phi, double alpha, double beta, double delta);

}  // namespace wall

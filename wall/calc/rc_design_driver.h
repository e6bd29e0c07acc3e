// The reinforced-concrete design of the wall sections (kuvi2 step kuvi25):
// the section forces of the design sections and their design by the code
// the engineer chose (Ibem 2 DIN 1045, 3 the program's own design by the
// Austrian standard, 4 B 4700), written to block D of kuvi.tmp.
//
// Design table 1 holds horizontal sections through the stem (level Bsa,
// back-face point Bsi, front-face point Bsj), table 2 vertical sections
// through the base slab (abscissa Bta, upper point Bti, lower point Btj).
// The forces of a section come from the earth-pressure steps run again on
// the wall polygon that ends at the section (SCHNKR on the polygon of
// MAQUER, with the redistribution of ERDUMV); the forces of a toe section
// (the last row of table 2 in front of the wall) from a strip summation
// (SPORNL).
//
// Section forces per table t and section k (kuvikr): Sfh depth (m), Sfm the
// moment about the section's centre (kNm/m), Sfv the force along the
// section (kN/m), Sfn the force normal to it (kN/m, compression positive:
// table 1 the vertical force, table 2 the horizontal force).
#pragma once

namespace wall {

// The design step: tables 1 and 2, the toe last; Bi4 2 during the step
// (no window waits), restored at its end; with Ibem 4 the partial factors
// of B 4700 (the wall weight 1.35 for the base sections). The polygon is
// left as read, Opt(17) as entered.
void kuvi25();

// The polygon of section Ksec: every mode restores the polygon as read
// from its second copy; mode 1 ends the back face at Bsi and the base at
// Bsj; mode 2 cuts the polygon at the base section (a new point 1 on the
// terrain above it, the points from Bti on); modes 3 and 4 nothing more.
void MAQUER(int mode);

// The earth-pressure redistribution of the design: modes 1 and 2 save
// Opt(17) (with the figure when it is 1), mode 1 (stem section) and 3
// (base section) set the automatic figure 1 at the crown to 2 at the
// section for Ibem 2 when no figure is entered and the main run permits
// it; mode 4 restores what was saved.
void ERDUMV(int mode);

// The earth-pressure steps run again for one section: mode 1 a stem
// section (Kmode 2), 0 the wall above a base section (Kmode 0, with the
// earth-pressure resultant), 2 a base section on its cut polygon (Kmode 3),
// 3 the toe section (Kmode 4: SPORNL).
void SCHNKR(int mode);

// The forces of the toe section by a strip summation of 20 strips: self
// weight, water, soil, loads, the base pressure beneath, the anchors, the
// passive resistance of the main run and the water on the section face.
// The toe carries only what the resultant of its base pressure carries:
// under a computed resultant neither the soil above the toe nor a strip
// load of table B that ends before the wall's back edge. Then the
// soil-present state (the resultant with them, its base pressure, the toe
// with them) is cut as well and the state of the larger moment governs.
void SPORNL();

// The design of the sections of table 1 or 2 by the design code and their
// records in block D of kuvi.tmp. A section without its wall points is
// not designed.
void BESCHN(int table);

// A section of table t whose wall points are set (both point numbers at
// least 1).
bool design_section_has_points(int table, int k);

}  // namespace wall

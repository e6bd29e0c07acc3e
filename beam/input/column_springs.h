// St_m4a: the springs of a support from the columns standing below and
// above the beam at the node (Lagersatz, beam/input/strein.h).
#pragma once

#include "beam/input/strein.h"

namespace beam {

// Mode 1: the rotational spring, the sum over the present columns of
// c·E·I/L with c = 4 for a rigid far end and 3 for a hinged one (MNm per
// radian); mode 2: the axial spring, the sum of E·A/L (MN/m). E in MN/m²,
// A in m², I in m⁴, L in m. -1 when a present column is given by a section
// number (its springs come from the section values, not from A, I and E),
// when a present column of its own values has a length or modulus that is
// not positive (nothing can be computed), and for any other mode.
float St_m4a(int mode, const Lagersatz& columns);

}  // namespace beam

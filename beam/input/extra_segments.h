// The extra segment lists of the directions Y and Z: groups of
// consecutive fields, each with its value f and an alternating sign, kept
// consistent with the fields of the direction. No screen.
#pragma once

#include "beam/input/strein.h"

namespace beam {

// Zuspos: start, end, length and sign of every group of direction d (2 Y,
// 3 Z) from the field lengths; the values f stay.
void Zuspos(Strein& s, int d);

// Zusanp: the groups of Y and then Z fitted to the current field counts
// (one group per field for a list never edited, one new group per added
// field, cut at the new last field when fields were removed), then Zuspos.
void Zusanp(Strein& s);

// True when b may be the last field of group q of direction d: from the
// group's first field to the field count.
bool last_field_allowed(const Strein& s, int d, int q, int b);

// Zusend: the end of group q of direction Richtung moves from field a to
// field b (b in the range of last_field_allowed); the following groups are
// regrouped and Zuspos runs. Returns true when the groups changed (the
// rows behind q are redrawn), false when a = b or b is out of range.
bool Zusend(Strein& s, int q, int a, int b);

}  // namespace beam

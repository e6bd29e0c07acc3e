// A cross-section of one rolled profile (type letter "W"): its input mask
// with the family, the profile (or the automatic choice) and the position
// angle, and the hole mask of a library profile, which the composite
// sections use for their placed profiles too.
#pragma once

namespace section {

// The W mask (mask 7 of "proskein.msk") for section s; automatic = 1 offers
// the automatic choice as the first item of the profile list.
void Psk_wtyp(const int& s, const int& automatic);

// The hole mask (mask 8) of part slot `slot` of section s: 1 the section's
// own profile, 14..33 a placed profile of a G section.
void Psk_wloc(const int& s, const int& slot);

// 1 when the hole (side, position, diameter) does not lie inside its plate
// of the profile in the profile buffer, else 0.
int Psk_wtlo(const int& side, const float& position, const float& diameter);

// 1 when hole 2 overlaps hole 1, else 0. Holes of different plates (sides)
// never overlap; in one plate as Lochdeck.
int Psk_wuelo(const int& side1, const float& position1, const float& diameter1, const int& side2,
              const float& position2, const float& diameter2);

}  // namespace section

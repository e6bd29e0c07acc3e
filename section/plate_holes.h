// The holes of one plate of a cross-section: the hole mask with the plate
// drawn beside the list, and the overlap test of two holes.
//
// A hole is a strip across the plate's thickness: its position e is the
// signed distance of its centre from the plate's centre line along the
// width, d its diameter. It lies inside the plate when d/2 + |e| - b/2 is
// below 0.00001; the largest diameter is 0.037 (stored unit).
#pragma once

namespace section {

// Largest hole diameter in the stored unit (m).
inline constexpr float largest_hole_diameter = 0.037f;

// The hole mask (mask 11 of "proskein.msk") of part slot m of section s
// (plate k of an S section is slot k + 1, part p of a G section slot
// p + 13); edits the slot's hole list in place.
void Psk_sloc(const int& s, const int& m);

// Draws plate slot m of section s with its holes into the picture beside
// the hole list.
void Psk_szlo(const int& s, const int& m);

// True when hole 2 (e2, d2) overlaps hole 1 (e1, d1) in the same plate:
// their intervals overlap by more than the tolerance 0.00001, one enclosing
// the other and equal centres included; holes that only touch do not.
bool Lochdeck(const float& e1, const float& d1, const float& e2, const float& d2);

}  // namespace section

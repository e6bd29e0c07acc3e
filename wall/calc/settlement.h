// The settlement step of the retaining-structure calculation kuvi2: the
// settlement under the two corners of the base (toe and heel) from the
// vertical stresses of the base forces in the layers below, sublayer by
// sublayer down to the lowest boundary line; the two values into kuvi.tmp
// (block G) for the listing.
#pragma once

namespace wall {

namespace settlement_texts {
inline constexpr int line_short = 253;         // a boundary line does not reach a base corner
inline constexpr int groundwater_short = 254;  // nor the groundwater line
inline constexpr int too_many_first = 255, too_many_last = 256;
inline constexpr int no_stiffness = 978;  // ours: "Steifemodul der Schicht $(I2) fehlt."
}  // namespace settlement_texts

// Nothing when Opt(15) = 2; else the sublayers of both edges, the stresses
// and the settlements with their record.
void Kuvi24();
// The sublayers at both edges: edge 1 the toe corner Xw0(Iwp20), edge 2 the
// heel corner Xw0(Iwp10), both from the height Bgry of the resultant's point
// on the base.
void Sd6000();
// The sublayer points of edge e at x from the height y downwards.
void Sd6100(float x, float y, int e);
// The vertical stress at every sublayer point.
void Sd6400();
// The settlements of both edges and their record (m).
void Sd6600();

}  // namespace wall

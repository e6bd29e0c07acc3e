// The fictitious back plane: where the back face leans towards the soil
// (an overhang, the heel of an angle wall), the earth pressure acts on a
// plane that rises from the lowest point of the leaning part through the
// layers at the angle of each layer's active sliding planes until it meets
// the wall or reaches the terrain. The soil between wall and plane rests on
// the wall as soil bodies; the plane becomes part of the working polygon
// with the friction angle of the soil as wall friction.
#pragma once

namespace wall {

// The fictitious back planes of the back face, the soil bodies (Nbody,
// Xbody, Ybody, Wbody, into Sumvx and Sumv), the heel corner moved up where
// the lowest segment takes no pressure, the records A2 and A3 of kuvi.tmp
// in Kmode 1, the working copy Xwk, Ywk, Nwk, Iwk1, Iwk2; then Sa3950.
// `warnings` counts the terrain-slope warnings of the run (texts 590 to
// 593 are shown while it is 0).
void Sa2500(int& warnings);

// The points of application of the soil bodies: a body above a segment of
// the input back face is set onto it.
void Sa3950();

}  // namespace wall

// The water pressure of the groundwater on the wall: Sa5500 walks every
// segment of the wall polygon, gives each submerged segment its
// hydrostatic pressure figure (10 kN/m³ below the water level) normal to
// the segment, adds the resultant of each loaded segment to the resultant
// sums of the wall, writes the segments for the listing and the drawing
// (kuvi.tmp group A9 in the earth-pressure run, the work file "ARB4"), and
// draws the figure normal to the wall. For a design section of the base
// slab (Kmode 3 and above) it lists the water forces of the section's
// polygon for the section forces instead of writing them.
#pragma once

namespace wall {

namespace water_texts {
inline constexpr int no_water_crossing = 184;  // a partly submerged segment without a crossing
}

// Kmode 1 (earth-pressure run) and 0, 2: the polygon as read; Kmode 3 and
// above: the design section's polygon (the polygon as read that the design
// left, ending at point Btj(Ksec)), into the list Nwf, Xwf, Ywf, Hwf, Vwf.
// Without groundwater (Opt(1) = 2) nothing (the work file opened and
// closed).
void Sa5500();

}  // namespace wall

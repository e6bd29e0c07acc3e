// The six drawings of the result listing of kuvi2: the governing slip
// circle, the water pressure, the base pressure, the bearing-capacity
// failure mechanism, the earth pressure and the resultant. Each is drawn
// inside the plot window that its result section opens (Grawin .. Graclo),
// on the frame of Pschim with the wall, its loads and anchors drawn by the
// elements of the system picture, in list mode as plot records of the list
// file.
//
// The water-pressure, earth-pressure and bearing-capacity drawings read
// their data from the scratch file kuvi.tmp themselves: they open it anew on
// kuvicm.Unit3 and leave it where the section that called them had it
// (behind block A; behind A7 for the earth pressure; behind block E for the
// bearing capacity). They load the working polygon of the scratch file into
// the model (Nwp, Iwp1, Iwp2, Xw, Yw) and Opt(2). A scratch file that ends
// too early or holds a count beyond its list leaves the drawing with the
// line "Die Zwischenergebnisse sind unvollständig." in its window and
// returns scratch_incomplete; the listing goes on.
#pragma once

namespace wall {

// The governing circle (centre, radius, safety factor) from the terrain's
// left to its right end (result_x(0), result_y(0)), its two straight end
// pieces (result slots 1.. and 51..) and the label of radius and safety.
void Pminea(float xc, float yc, float r, float eta);
// The water pressure on the wall: per segment of the water records the
// pressure figure normal to the wall, the largest ordinate half the wall's
// height, and its scale bar; without pressure the wall and the water line
// only.
int Pwassa();
// The base pressure: the figure of the vertical and horizontal pressures at
// the two base edges, the larger vertical one half the wall's height, and
// its scale bar; nothing of it when both vertical pressures are 0.
void Psohla(float x1, float y1, float vert1, float hor1, float x2, float y2, float vert2, float hor2);
// The bearing-capacity failure mechanism of block E (wedge, spiral zone,
// passive wedge), the substitute ground surface dashed and the safety
// factor; with the bearing-capacity check switched off (Opt(11) = 2)
// nothing at all.
int Pgleia();
// The earth pressure of the sliding-wedge steps as a pressure figure on the
// back face, the outline of the sliding body with its two marked points,
// the line of action, and the earth-pressure resultant as an arrow with
// both scale bars.
int Perdda();
// The resultant on the base (Bgr(1), Bgry; H = Bgr(2), V = Bgr(3)) as an
// arrow with the label "H/V" and its scale bar; a resultant of no length
// gets the label only.
void Presua();

}  // namespace wall

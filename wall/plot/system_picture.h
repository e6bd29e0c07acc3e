// The system picture of a retaining structure and its elements: the wall,
// its base points, the soil layers with their boundary lines, the
// groundwater line, the terrain loads, the anchors, a given resultant and
// the grid of slip-circle centres. Pgeoma draws the whole picture for the
// input listing; the input program's mask previews and the calculation's
// step windows call the elements one by one. Every element draws through the
// plot primitives, so it writes plot records in list mode and paints
// otherwise.
//
// Pens: a pen argument is the colour of the lines (`gracom.picture_pens`,
// 1-based in the texts: pen k is picture_pens[k - 1]); Grapen selects the
// plotter pen (the line width) by its own number. An element called with
// `gracom.default_pen`, the colour of cleared windows, paints the values it
// drew last over (the erase copies `previous_*` of kuvicm); called with any
// other pen it draws the current values and keeps them as the erase copies.
#pragma once

#include <string>
#include <vector>

namespace wall {

// Picture pen k (1..8).
int picture_pen(int k);

// Value range of a picture of kind `kind`: the wall polygon, then by |kind|
// 12 nothing more, 13 the terrain's end and a quarter of the wall's height
// above it, 14 the terrain's x range and the lowest line's first point, 15
// room on the right (1.5 times the width), 18 nothing more, any other the
// boundary lines (kind 11 also the slip-circle centre grid); kinds 2..9
// raise the top by a quarter of the height times the kind. A range of no
// width or height is widened by 1 each side. A negative kind returns this
// raw range; a positive one fits it to the plot window's aspect with a
// margin (kinds 12 and 18 centred in x). The sixth argument is not used.
void Werber(int kind, float& xmin, float& xmax, float& ymin, float& ymax, int spare = 0);

// The wall outline from point 1 through every point, closed when the base
// does not end the polygon, then filled with fill mode `fill` (Grapfl).
void Ppmaue(int pen, int fill);
// The wall outline again with pen2 and a circle of two pixels at the two
// base points with pen1.
void Ppsohl(int pen1, int pen2);
// The groundwater line (dash style 1), with the point numbers while a line
// is highlighted; nothing without groundwater.
void Ppener(int pen);
// Line and strip loads as arrow fields on the terrain, the largest value an
// eighth of the window high; loads of kind 1 left out with load_mode 2; a
// load outside the terrain is not drawn.
void Ppober(int pen);
// Anchors: the force as an arrow onto the head (the largest a quarter of the
// window high) and, for an anchor with a body, its tendon and grout body.
void Ppanke(int pen);
// The boundary lines with pen and the layer numbers with pen2 at the
// thickest place of each layer; the highlighted line in pen 12 with its
// point numbers. Nothing when the terrain has fewer than two points.
void Ppschi(int pen, int pen2);
// Mode 1 the given resultant as an arrow onto the base, 2 the grid of
// slip-circle centres, 3 both. A resultant whose x lies outside the base
// draws nothing (neither arrow nor grid), sets the error flag and leaves
// "Interner Fehler 80030 in PPRESU" in the protocol and, in list mode, among
// the picture notes.
void Pprera(int pen, int mode);

// The whole system picture: layers, axes, wall and base, groundwater,
// loads, anchors, resultant and grid.
void Pgeoma();

// Lines that a picture drawn in list mode leaves for the listing (a drawing
// that could not show something says so below it). The listing section that
// drew the picture writes them after closing the plot window.
std::vector<std::string>& picture_notes();
// Writes the picture notes as listing lines and forgets them.
void write_picture_notes();

// The terrain height (boundary line l) at x: on the first segment whose x
// range holds x (last = false) or the last one (last = true); false when no
// segment holds it.
bool line_height(int l, float x, bool last, float& y);

// Radius of the pictures' small circles: two pixels of the plot window in
// world units.
float two_pixels();

// A number "(I2)" with the text terminator, as the pictures write point and
// layer numbers.
std::string point_number(int n);

}  // namespace wall

// Axes with ticks and numbered labels, and load pictures (arrow fields over
// a line, a single arrow, a moment symbol), drawn in world units through
// Gramov, Graplt, Grapen and Gratxt: plot records in list mode, drawings
// otherwise. Labels are numbers without leading blanks, "(F12.1)" on the
// axes and "(F10.2)" at the loads, followed by the text terminator.
#pragma once

namespace wall {

// Axes over x1..x2 and y1..y2: kind 1 both (the y axis's x comes back in
// x1, the x axis's y in y1), 2 the x axis only, 3 the y axis only; dx, dy
// the tick length and label offset in world units.
void graaxe(int kind, float& x1, float x2, float& y1, float y2, float dx, float dy, int pen);
// A load picture on the line from (xa, ya) to (xb, yb) with the values va
// at its start and vb at its end: kinds 0, 1, 4 vertical arrows (4 tilted by
// the angle, radians from the vertical), 2 and 3 horizontal arrows pointing
// in -x, any other a moment symbol at (xa, ya); a negative kind draws the
// same picture without labels (kind 0 has none either). s is the arrow
// spacing and arrowhead size, scale the world length per unit of value.
void Gralas(int kind, float xa, float ya, float xb, float yb, float va, float vb, float angle, float s, float scale,
            int pen);

}  // namespace wall

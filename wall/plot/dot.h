// The dot of the drawing metafile, which the framework's writer has not:
// record 11, the opcode "(I2)" on a line of its own and the two coordinates
// packed as every record's values (plot units, turned by the drawing angle);
// the framework's player draws it as a dot. In direct mode the dot is one
// pixel of the screen, painted in the colour that the drawing colour word
// names. Also the plot library's empty colour hook.
#pragma once

namespace wall {

// A dot at (x, y), plot units: into the metafile, or in direct mode onto
// the screen.
void Mdot(float x, float y);
// The direct-mode step: the point through the vector layer's window
// transform; painted when it lies in the layer's window (edges included).
// The layer's current point becomes (x, y) either way.
void Odot(float x, float y);
// Paints the pixel (ix, iy) of the vector layer's device window; the third
// argument is not used.
void Msdot(int ix, int iy, int spare = 0);
// Called with a colour number by the drawing primitives of the printed
// drawings; does nothing.
void Plsetfa(int colour);

}  // namespace wall

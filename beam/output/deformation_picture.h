// The explanation picture of the deformations of the result listing
// ("verf.101", shipped beside the listing masks): the axes of the beam and
// of its section with the positive displacements Wx, Wy, Wz of the
// centroid and the positive rotations Fix, Fiy, Fiz about the axes.
#pragma once

namespace kavo3 {

// The drawing, on a plot area of 79 x 12 cells of the mask grid.
void draw_deformation_picture();

// mkverfbild DIR: writes "verf.101" into DIR; 0 on success, 1 with a
// message on standard error.
int mkverfbild_main(int argc, char** argv);

}  // namespace kavo3

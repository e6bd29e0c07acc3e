// The true contour of the rolled profiles: straight edges, sloped flanges and
// webs, and the circular arcs of the root, toe and corner radii, drawn
// through the metafile writer; and the holes of a profile.
//
// Each routine draws its shape about the centroid P (plot units) turned by
// the profile's angle a (radians, from the section's y axis towards z, so
// clockwise in the picture): the straight edges as relative moves and lines
// in world units under the drawing angle -a, the arcs in plot units at the
// world x scale. Local frame: u to the right, v upward, origin at the
// centroid. The dimensions are those of Prmasse.
#pragma once

#include "framework/core/metafile_writer.h"

namespace section {

using framework::PlotPoint;

// I section: width D3, height D4, web D5, flange D6 (at D3/4 from the tip),
// root radius D7, toe radius D8, flange slope D10.
void Pr_1_typ(float D3, float D4, float D5, float D6, float D7, float D8, float D10, PlotPoint P, float a);
// Channel: centroid D1 from the back of the web, D6 at D9 from the tip.
void Pr_2_typ(float D1, float D3, float D4, float D5, float D6, float D7, float D8, float D9, float D10, PlotPoint P,
              float a);
// Angle: centroid D1 from the back of the vertical leg, D2 above the outer
// face of the horizontal leg; legs D5 thick.
void Pr_3_typ(float D1, float D2, float D3, float D4, float D5, float D7, float D8, PlotPoint P, float a);
// Circular hollow section: outside diameter D3, wall D5; the same at every
// angle.
void Pr_4_typ(float D3, float D5, PlotPoint P);
// Rectangular hollow section: width D3, height D4, side walls D5, top and
// bottom walls D6, inner corner radius D7, outer corner radius D8.
void Pr_5_typ(float D3, float D4, float D5, float D6, float D7, float D8, PlotPoint P, float a);
// T section: flange at the top, its outer face D2 above the centroid; root
// radius D7, flange toe radius D8, web toe radius D9, flange slope D10, web
// slope D11.
void Pr_6_typ(float D2, float D3, float D4, float D5, float D6, float D7, float D8, float D9, float D10, float D11,
              PlotPoint P, float a);
// Z section: flanges D3 wide from the web's outer face, the upper one to the
// left.
void Pr_7_typ(float D3, float D4, float D5, float D6, float D7, float D8, PlotPoint P, float a);

// The rectangle of a hole in a profile of kind 1 to 3 or 5 to 7, in the
// profile's corner frame (from the left and bottom edges of the bounding
// rectangle): corner, width and height.
struct HoleBox {
  float u = 0, v = 0, width = 0, height = 0;
};
inline constexpr int hole_box_ok = 0;
inline constexpr int hole_box_unknown = 1;  // no plate of that side number: no rectangle
int Lochbox(int kind, float D1, float D3, float D4, float D5, float D6, float D9, float D10, float D11, float D12,
            int side, float position, float diameter, HoleBox& box);

// A hole of a circular hollow section at the angle |position| (degrees, from
// the y axis towards z) drawn as the sector of the wall it takes, about the
// tube's centre (yc, vc) in world coordinates.
void Lochrohr(float D3, float D5, float position, float diameter, float yc, float vc);

}  // namespace section

// The common frame of the retaining-structure drawings: Pschim sets the
// value range and the equal scale of a drawing kind, writes its title and
// draws the soil's boundary lines (for the system picture the whole layer
// picture with its axes, for the result drawings cut off at the working wall
// polygon); the frame steps around it that every result drawing shares; and
// the dashed line Strlrt.
//
// The working polygon of the calculation and the polygon of the input are
// the same arrays of the model (Nwp, Iwp1, Iwp2, Xw, Yw): the result drawings
// read the working polygon into them from the scratch file.
#pragma once

namespace wall {

// Drawing kinds of Pschim.
namespace picture_kind {
inline constexpr int system = 1;
inline constexpr int slip_circle = 2;
inline constexpr int earth_pressure = 3;
inline constexpr int water_pressure = 4;
inline constexpr int resultant = 5;
inline constexpr int base_pressure = 6;
inline constexpr int bearing_capacity = 7;
inline constexpr int slip_circle_ends = 8;
}  // namespace picture_kind

// A plot window wider or higher than three quarters of the screen: the
// pictures keep smaller margins in it.
bool large_plot_window();

// Value range by kind (Werber without the aspect step, widened per kind),
// margins of an eighth and a quarter (a sixteenth and an eighth in a large
// plot window), equal scale (Gramst); the title of kinds 1, 2 and 7 with
// pen_a; kind 1 the layer picture (pen_b, numbers pen_c) with its axes and
// text 712 (pen_c); the other kinds the boundary lines with pen_b, each cut
// where it meets the working polygon.
void Pschim(int kind, int pen_a, int pen_b, int pen_c);

// A dashed line from (x1, y1) to (x2, y2): n = trunc(length / dash) equal
// steps, at least one, the dash four pixels of the plot window; the first
// step and every second one drawn with the pen, the steps between left
// open.
void Strlrt(float x1, float y1, float x2, float y2, int pen);

// What the frame leaves for a result drawing: the axes' tick step dx = a
// eightieth of the window width and dy = a fortieth of its height, the
// height of the wall's back hw (from its head down to the base) and the
// width of the base bw (from the heel to the toe), of the working polygon.
struct FrameSizes {
  float dx = 0, dy = 0;
  float hw = 0, bw = 0;
};
// Frame steps 1 and 2 of a result drawing: window 5 cleared, Pschim(kind,
// pen 1, pen 3, pen 2), the axes with pen 2, the y axis's top lowered by the
// fraction f of the window height, text 712 in the lower left corner.
FrameSizes result_frame(int kind, float f);
// Frame step 4: the wall (Ppmaue with pen 2 and the fill mode), the
// groundwater (pen 4) when asked and present, the terrain loads (pen 6) and
// the anchors (pen 6) when present.
void result_frame_system(int fill, bool groundwater);

}  // namespace wall

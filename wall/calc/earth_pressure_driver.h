// The earth-pressure step of the retaining-structure calculation kuvi2:
// Kuvi21 prepares the model and the calculation common and runs the
// earth-pressure steps in their fixed order, each in a step window that
// shows the structure (Sa1500). The steps themselves live beside it:
// wall_points (wall weight, back-face points, base check), back_plane
// (fictitious back plane, soil on the wall), loads_anchors (load
// projections, earth-pressure resultant, anchors), sliding_wedges with
// design_increment and section_forces (the sliding-wedge pass), and
// base_pressure (resultant through the base, base pressure).
//
// What every step shares is here too: the step windows, the failure of a
// step and the numbers of the step's texts in kuvi.rnn.
#pragma once

#include <string>

namespace wall {

// Text numbers of the earth-pressure step.
namespace earth_texts {
// Step-window titles by title code.
inline constexpr int title_wall = 153;            // title code 12
inline constexpr int title_resultant = 154;       // 13
inline constexpr int title_water = 156;           // 1
inline constexpr int title_passive = 631;         // 15
inline constexpr int title_wedges = 632;          // 16
inline constexpr int title_earth_pressure = 633;  // 17
inline constexpr int title_rerun = 666;           // 18
inline constexpr int axis_unit = 712;             // "[m]" beside the axes
// Messages (first to last).
inline constexpr int boundary_twice_first = 157, boundary_twice_last = 160;
inline constexpr int groundwater_wall_first = 161, groundwater_wall_last = 163;
inline constexpr int angle_warning_first = 164, angle_warning_last = 166;
inline constexpr int no_wall_point_below = 167;  // plane's start in an upper layer
inline constexpr int no_wall_point_below_b = 168;
inline constexpr int outline_water_once = 169;
inline constexpr int centroid_outside_water = 170;
inline constexpr int load_outside_terrain = 171;
inline constexpr int sliding_angle_first = 175, sliding_angle_last = 176;
inline constexpr int no_line_end_first = 177, no_line_end_last = 179;
inline constexpr int rest_boundary_first = 180, rest_boundary_last = 182;
inline constexpr int water_level_missing = 185;
inline constexpr int off_base_first = 186, off_base_last = 187;
inline constexpr int terrain_slope_first = 590, terrain_slope_last = 593;
inline constexpr int no_wall_top_a = 694, no_wall_top_b = 695;
inline constexpr int slope_too_steep_first = 910, slope_too_steep_last = 912;
// Ours: capacities of the working lists.
inline constexpr int full_wall_polygon = 961;
inline constexpr int full_soil_bodies = 962;
inline constexpr int full_body_outline = 963;
inline constexpr int full_groundwater_points = 964;
inline constexpr int full_envelope = 965;
inline constexpr int full_sliding_line = 966;
inline constexpr int rest_line_end = 967;          // the at-rest line ends nowhere
inline constexpr int export_name_refused = 968;    // listing line
inline constexpr int anchor_iteration_open = 969;  // listing line
inline constexpr int vertical_segment = 980;       // listing line, "%" line and point
inline constexpr int vertical_groundwater = 981;   // listing line, "%" point
inline constexpr int redistribution_area = 982;
}  // namespace earth_texts

// Title codes of Sa1500.
namespace title_code {
inline constexpr int wall = 12;
inline constexpr int resultant = 13;
inline constexpr int passive = 15;
inline constexpr int wedges = 16;
inline constexpr int earth_pressure = 17;
inline constexpr int water = 1;
inline constexpr int rerun = 18;
}  // namespace title_code

// The earth-pressure step (the first calculation step of Kuvirk).
//   Preparation (prepare_earth_pressure).
//   With Opt(10) = 1 the earth pressure: 1. wall weight, back-face points
//   and fictitious back plane in the first window; 2. the passive
//   resistance (record A4 without it); 3. the working copy of the polygon;
//   4. the anchor-force iteration; 5. the load projection; 6. the
//   preparatory wedge pass and the load bands; 7. the main wedge pass;
//   8. the earth-pressure resultant; 9. the water pressure; 10. the anchors
//   and the passive resistance in the resultant.
//   In every case: the resultant through the base, the base pressure, the
//   load values restored.
void Kuvi21();

// The first part of Kuvi21: its preparation (steps 1 to 6), without a
// window. Kuvi21 runs it first; the tests run it alone.
void prepare_earth_pressure();

// Steps 5 to 7 of the earth pressure, which the design's reruns share:
// the load projection (Kpass 1), the preparatory pass with the load bands
// when there are loads and an active share, the main pass (Kpass 0), each
// in its step window. False after a failure (Ifehl = 1).
bool sliding_wedge_passes(int& terrain_warnings, int& angle_warnings);

// The drawing of the structure in a step window: the value range of the
// title code widened and scaled, the axes, the title, the wall polygon
// (kind 1 and 3 the current polygon, kind 2 the working copy; kind 3 also
// the working copy as a line), the soil layers and the surface loads.
void Sa1500(int kind, int title, int pen_offset);

// A step window: window 5 opened over the screen's text rows and cleared,
// the structure drawn with Sa1500.
void open_step_window(int kind, int title, int pen_offset);
// Closing it: with Bi4 = 1 after a key.
void close_step_window();

// The failure of an earth-pressure step: its texts first..last in the
// error window, the step window closed without waiting, window 0 cleared
// with colour 4, Bi4 = 0, Ifehl = 1.
void step_failure(int first, int last);
// The same for a list that would overflow its capacity (our texts 961..966).
void capacity_failure(int text);
// A warning in the error window (the calculation goes on).
void step_warning(int first, int last);

}  // namespace wall

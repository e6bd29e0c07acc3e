// The last three sections of the result listing of kuvi2: the slip circles
// of the search and the governing circle with its drawing and the anchor
// iteration (OGLEIT), the slices of the governing circle (OLAMEL), and the
// settlement of the base edges with the tilt (OSETZU). They read block F
// and block G of kuvi.tmp whether or not they print, and return 0 or
// scratch_incomplete.
#pragma once

namespace wall {

namespace listing_stability_texts {
inline constexpr int circles_heading = 866;
inline constexpr int circle_table = 534;
inline constexpr int governing = 535;
inline constexpr int drawing_heading = 536;
inline constexpr int slices_heading = 537;
inline constexpr int centre_line = 539;
inline constexpr int slice_table = 540;  // 540, 541
inline constexpr int load_table = 543;   // 543, 544
inline constexpr int settlement_heading = 546;
inline constexpr int toe = 547, heel = 548, mean = 549, tilt = 550;
inline constexpr int water_left = 572, water_right = 573, water_heading = 574;
inline constexpr int zone_left = 576, zone_right = 577, zone_heading = 578;
inline constexpr int roots_inside_first = 671, roots_inside_last = 672;
inline constexpr int anchors_least_first = 673, anchors_least_last = 674;
inline constexpr int anchors_iterated_first = 675, anchors_iterated_last = 676;
inline constexpr int iteration_heading = 677;
inline constexpr int iteration_factor = 679;
inline constexpr int anchors_short_first = 680, anchors_short_last = 681;
inline constexpr int anchor_table = 426;  // 426, 427
inline constexpr int yes_no_base = 82;    // text 82 + Ankint
}  // namespace listing_stability_texts

// Switch 19 (1 every circle, 2 the governing one, 3 none), only with the
// slip circles computed (Opt(14) = 1): the circle table, its end-piece
// labels "P" (left piece usable), "A" (right piece usable), "-" (built, not
// usable); the governing circle's ends and end pieces into the result
// lines; the anchor iteration; switch 27: the drawing Pminea.
int OGLEIT();

// Switch 20 (Opt(14) = 1): the final pass: centre and slice width, the
// lateral water forces, the end-zone forces, every slice of the middle
// zone and the slices loaded by a horizontal force or a vertical load.
int OLAMEL();

// Switch 21 (Opt(15) = 1): the settlements of the toe and the heel edge in
// cm, their mean and, for unequal settlements, the tilt as 1 : n.
int OSETZU();

}  // namespace wall

// Two sections of the result listing of kuvi2: the anchor forces and the
// resultant of all forces on the base with its drawing (ORESKR, block B of
// kuvi.tmp), and the base pressure with its drawing (OSOHLD, block C). Both
// read their block whether or not they print (the later sections and the
// bearing-capacity drawing find Bgr(2), Bgr(3) in the model), and return 0
// or scratch_incomplete.
#pragma once

namespace wall {

namespace listing_base_texts {
inline constexpr int anchors_heading = 666;
inline constexpr int anchors_clipped_first = 682, anchors_clipped_last = 683;
inline constexpr int anchors_table = 426;  // table head 426, 427
inline constexpr int yes_no_base = 82;      // text 82 + Ankint
inline constexpr int resultant_heading = 490;
inline constexpr int point_of_action = 483, components = 484;
inline constexpr int off_base_first = 604, off_base_last = 605;
inline constexpr int pressure_heading = 862;
inline constexpr int pressure_table_first = 497, pressure_table_last = 498;
inline constexpr int toe_end = 494, heel_end = 495, mean = 496;
}  // namespace listing_base_texts

// Switch 15 with switch 40 = 1: the computed anchor forces (only with the
// anchor-force iteration, Opt(8) = 1 and Opt(19) > 1, and only anchors
// whose force it varies), the resultant on the base, the note of a
// resultant beside the base; switch 24: the drawing Presua.
int ORESKR();

// Switch 16 with switch 40 = 1: the two ends of the base-pressure figure
// and the mean pressure; switch 25: the drawing Psohla.
int OSOHLD();

}  // namespace wall

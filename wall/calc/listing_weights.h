// The first three sections of the result listing of kuvi2: the weight of
// the wall and of the soil bodies resting on it (OMAGEW), the earth
// pressure step by step with the sliding body and its drawing, the
// resultant of the earth pressure and the passive resistance (OERDDR), and
// the water pressure on the wall with its drawing (OWASDR). Each reads its
// groups of block A of kuvi.tmp (open on Unit3) in order, whether or not
// its listing switches let it print, and returns 0 or scratch_incomplete.
#pragma once

namespace wall {

namespace listing_weight_texts {
inline constexpr int wall_heading = 462, wall_area = 464, wall_weight = 465;
inline constexpr int bodies_heading = 466, bodies_area = 468, bodies_weight = 469;
inline constexpr int steps_heading = 471, steps_table = 473;  // table head 473 to 475
inline constexpr int body_heading = 477, body_outline = 479, body_wall_point = 480, body_terrain_point = 481;
inline constexpr int resultant_heading = 482, point_of_action = 483, components = 484;
inline constexpr int passive = 630;
inline constexpr int water_heading = 485, water_table = 487;  // table head 487, 488
}  // namespace listing_weight_texts

// Listing switch 11; only with Opt(10) = 1: the wall's area and weight,
// the sums of the soil bodies; the working polygon into the model.
int OMAGEW();

// Only with Opt(10) = 1. Switch 12: a table line per step of the back face
// (steps with dy = 0 are summed but not listed); switch 22: the sliding
// body with wall point 1 and the farthest terrain point, and the drawing
// Perdda; switch 13: the point of application on the back face and the
// components of the earth-pressure resultant, and with Opt(20) >= 2 the
// passive resistance (before the factor Bv8).
int OERDDR();

// The anchor forces and Opt(2) into the model; switch 14 (switch 40 = 1,
// the groundwater line meeting the wall): a line per loaded segment;
// switch 23: the drawing Pwassa.
int OWASDR();

}  // namespace wall

// Two sections of the result listing of kuvi2 that print block E of
// kuvi.tmp, the base checks: OTRAGF the bearing-capacity factors by the
// rule the calculation used (Opt(6): 1 the table "oenorm.bwt", 2 the
// formulas of DIN 4017, 3 the tables "trbwt"), OGRBRU the failure body
// with its mean soil values, the bearing capacity (with the repeat of the
// DIN rule on levelled terrain), the safety against sliding, the
// resultant's position and the drawing of the failure mechanism. Angles
// are printed in degrees, factor columns in the order b, d, c. Each
// returns 0 or scratch_incomplete.
#pragma once

namespace wall {

namespace listing_base_check_texts {
inline constexpr int rule_1_heading = 501, corner_table = 502;
inline constexpr int rule_2_heading = 505, rule_2_table = 507;
inline constexpr int load_factors = 508, shape_factors = 509;
inline constexpr int rule_3_heading = 510, interpolated = 511;
inline constexpr int ground_factors = 697, base_factors = 698;
inline constexpr int not_requested_heading = 512;
inline constexpr int not_requested_first = 514, not_requested_last = 515;
inline constexpr int body_heading = 516, mean_values = 517;
inline constexpr int deviation_first = 520, deviation_last = 521;
inline constexpr int bearing_heading = 522;
inline constexpr int inclined_first = 716, inclined_last = 717;
inline constexpr int along_base = 718, normal_to_base = 719;
inline constexpr int bearing_pressure = 524, failure_load = 525, safety = 526;
inline constexpr int wedge_length = 527, body_depth = 528;
inline constexpr int repeat_heading = 699;
inline constexpr int sliding_heading = 863, sliding = 118;
inline constexpr int eccentricity_heading = 864, eccentricity = 529;  // 529 + Iexz: the class
inline constexpr int mechanism_heading = 865;
}  // namespace listing_base_check_texts

// Switch 17 with the base-check condition (switch 40 = 1, Opt(11) = 1,
// Bgr(2) >= 0): block E read, the file set back to its start for OGRBRU,
// and the factors: rule 1 and 3 the corners of the lookup box and the
// values interpolated for the base, rule 2 the formulas' values with the
// shape, load-, ground- and base-inclination factors that apply.
int OTRAGF();

// Switch 18: without the checks (Bgr(2) < 0) a note; with them the mean
// soil values of the failure body, the bearing capacity, sliding
// (Opt(12)) and the resultant's position with its class (Opt(13));
// switch 26 the drawing Pgleia. Block E is read whenever it is present.
int OGRBRU();

}  // namespace wall

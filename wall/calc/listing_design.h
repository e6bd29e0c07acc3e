// The result section of the reinforced-concrete design (OBEMER): for
// design table 1 (stem) and table 2 (base) the bending table (listing
// switch 32) and the shear table (switch 33) of block D of kuvi.tmp, in the
// layout of the design code Ibem (2 DIN 1045, 3 the own Austrian design,
// 4 B 4700). It reads the whole block whether or not it prints; returns 0
// or scratch_incomplete.
#pragma once

namespace wall {

namespace listing_design_texts {
inline constexpr int bending = 867, shear = 868;  // sub-headings
inline constexpr int stem_heading = 869, base_heading = 873;
inline constexpr int heading_lines = 913;                             // 913, 914 after the heading
inline constexpr int din_bending_stem = 895, din_bending_base = 870;  // two-line table heads
inline constexpr int din_compression_note = 872;
inline constexpr int din_shear = 874;
inline constexpr int din_range_3 = 876;
inline constexpr int din_footnote = 878;
inline constexpr int own_bending_stem = 897, own_bending_base = 879, own_shear = 881;
inline constexpr int b4700_bending_stem = 899, b4700_bending_base = 883, b4700_shear = 889;
inline constexpr int bending_codes = 885;  // 885 .. 888 for the codes 1, 2, 4, 9
inline constexpr int shear_codes = 891;    // 891 .. 894 for the codes 1, 2, 6, 7
inline constexpr int symmetric_note = 918;
// Ours: the method line of the B 4700 tables (two lines), a section
// without its wall points.
inline constexpr int b4700_method_first = 983, b4700_method_last = 984;
inline constexpr int section_without_points = 988;
}  // namespace listing_design_texts

int OBEMER();

}  // namespace wall

// The column record `stuedat` of the column kernel Orvastil: the one record an
// outside column program fills, passes to `entry1` and reads back.
//
// Layout. One contiguous record of 22,968 bytes, little-endian: integers are
// 16-bit signed, reals 32-bit IEEE single precision, texts fixed-length and
// blank-padded without terminator. Arrays are stored one after another; the
// element (index i, 1-based in the field tables of the kernel's callers) lies at
// the array's offset plus (i - 1) times its width. The pad members follow the
// fields that the interface pads; the kernel neither reads nor writes them.
// Every real lies at a multiple of 4, so the layout holds without packing; the
// offsets are checked below against the interface's table.
//
// Units: lengths and section dimensions m, forces kN (compression negative),
// moments kNm, strengths and moduli MN/m^2, strains in permille where a field
// says so, reinforcement ratios in percent, steel areas cm^2.
//
// Limits of the layout: 15 sections, 15 parts of at most 8 segments, 80 loads,
// 270 result points (a part of s segments has s + 1 points, so one block holds
// at most 135 points: points 1..m are the first-order block, m+1..2m the
// second-order block).
//
// Status word (`status`):
//   0   calculation complete
//   1   the member stiffness of the x analysis is not positive definite (first
//       order: the call ends; second order: left standing when the first pass
//       ends converged)
//   2   the same for the y analysis (both directions failing: 2)
//   3,4 1 or 2 plus 2: unstable in the first second-order pass, not converged
//   5   500 passes without convergence and no saved state, or a point whose
//       design found no equilibrium (design code 3)
//   6   500 passes without convergence, the saved state with the least
//       reinforcement restored (also after 250 passes of the reinforcement
//       update)
//   7   500 passes of the instability branch without a stable system
//   8   complete, but a point needs the maximum reinforcement ratio (code 2)
//   9   the section values of a part failed: polygon library ORVDAT.POL
//       missing or unreadable, or the key not found
//   10  a rectangle with more than 100 bar positions on its perimeter
//       (2 sec_nx + 2 sec_ny - 4 > 100): the stiffness routine cannot lay them
//       out ("ZU VIELE STAHLEINLAGEN"; nothing is printed, the status says it)
//   11  the record is refused before anything is computed: a count or a code
//       outside its limits (n_sections 1..15, n_parts 1..15, n_loads 0..80,
//       part_segments 1..8, part_section 1..n_sections, load parts within
//       1..n_parts, sec_nx and sec_ny at least 2 for "R", sec_type "R", "K",
//       "P" or "0", design_code and conc_law 0 or 1), the count arrays
//       would otherwise overrun the kernel's working arrays; or a creep
//       coefficient of 10 or more (0.8 phi/(4 - 0.4 phi) would turn infinite
//       or negative)
//   111 the end-force matrix of a part is singular (or a segment has no
//       bending stiffness); the call ends at once
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the column record is little-endian");

namespace orvastil {

inline constexpr int max_sections = 15;
inline constexpr int max_parts = 15;
inline constexpr int max_loads = 80;
inline constexpr int max_points = 270;
inline constexpr int max_segments = 8;
// Points of one block: 15 parts of 8 segments, 9 points each.
inline constexpr int max_block_points = max_parts * (max_segments + 1);

template <int n>
using Reals = std::array<float, n>;
template <int n>
using Shorts = std::array<std::int16_t, n>;
template <int width, int n>
using Texts = std::array<std::array<char, width>, n>;

struct stuedat {
  // Header and material values.
  std::int16_t n_sections;   // in: cross-sections, 1..15
  std::int16_t n_parts;      // in: column parts, 1..15
  std::int16_t n_loads;      // in: loads, 0..80
  std::int16_t n_points;     // out: result points written
  std::int16_t design_code;  // in: 1 DIN 1045, 0 EC2
  std::array<char, 2> pad_design_code;
  float f_ck;             // in: concrete strength, MN/m^2
  float conc_b;           // in: concrete partial factor
  float eps_cu;           // in: concrete ultimate strain, permille (> 0)
  std::int16_t conc_law;  // in: stiffness routines' law: 0 parabola, 1 EC2 law
  std::array<char, 2> pad_conc_law;
  float conc_divisor;        // in: divisor of strength and modulus (stiffness routines)
  float eps_c1;              // in: peak strain of the stiffness routines' law, permille (> 0)
  float f_ct;                // in: tensile strength of the uncracked check, MN/m^2
  float f_yk;                // in: steel yield strength, MN/m^2
  float gamma_s;             // in: steel partial factor
  float e_s;                 // in: steel modulus, MN/m^2
  float eps_s_design;        // in: steel strain limit of the first design, permille
  float e_c_first_order;     // in: concrete modulus of the member analysis, MN/m^2
  float eps_s_second_order;  // in: steel strain limit of the passes (< 0: automatic)
  float creep_phi;           // in: creep coefficient (<= 0: no creep pass)
  char bending_option;       // in: "X", "Y", "S" or any other character
  std::array<char, 3> pad_bending_option;
  float imperfection;       // in: imperfection amplitude, m (< 0: shape unscaled)
  float head_spring_x_w;    // in: deflection support of node 1, x analysis
  float head_spring_y_w;    // in: the same, y analysis
  float head_spring_y_phi;  // in: rotation support of node 1, y analysis
  float head_spring_x_phi;  // in: rotation support of node 1, x analysis
  // Sections.
  Texts<4, max_sections> sec_key;           // in: library key of a "P" section, four digits
  std::array<char, max_sections> sec_type;  // in: "R", "K", "P" or "0"
  char pad_sec_type;
  Reals<max_sections> sec_dim1;     // in: "R" width b (x); "K" outer radius; "0" area
  Reals<max_sections> sec_dim2;     // in: "R" depth h (y); "K" inner radius
  Reals<max_sections> sec_dim3;     // in: "R" spread of the bar columns (x); "K" bar ring radius; "0" Ix
  Reals<max_sections> sec_dim4;     // in: "R" spread of the bar rows (y); "0" Iy
  Shorts<max_sections> sec_nx;      // in: "R" bars in each row parallel to x
  Shorts<max_sections> sec_ny;      // in: "R" bars in each column parallel to y
  Reals<max_sections> sec_rho_min;  // in: minimum ratio, %; "0": hx
  Reals<max_sections> sec_rho_max;  // in: maximum ratio, %; "0": hy
  Shorts<max_sections> sec_option;  // in: design option
  std::array<char, 2> pad_sec_option;
  // Second-order lower bounds of the ratio, per point of the second-order block.
  Reals<max_points> rho_lower;
  // Parts.
  Reals<max_parts> part_length;        // in: m
  Shorts<max_parts> part_segments;     // in: 1..8
  Shorts<max_parts> part_section;      // in: 1..n_sections
  Shorts<max_parts> part_group_first;  // in: first reinforcement group
  Shorts<max_parts> part_group_last;   // in: last reinforcement group
  Reals<max_parts> part_ecc_x;         // in: eccentricity in x of N at the part's end node, m
  Reals<max_parts> part_ecc_y;         // in: the same in y
  Reals<max_parts> node_spring_x_w;    // in: deflection support of the part's end node, x
  Reals<max_parts> node_spring_y_w;    // in: the same, y
  Reals<max_parts> node_spring_y_phi;  // in: rotation support of the end node, y
  Reals<max_parts> node_spring_x_phi;  // in: the same, x
  // Loads.
  Shorts<max_loads> load_first_part;
  Shorts<max_loads> load_last_part;
  Texts<2, max_loads> load_kind;  // "V", "LZ", "H", "M", "LX", "LY", "DT", "V1", "V2", "ZX", "ZY"
  Reals<max_loads> load_v1;
  Reals<max_loads> load_v2;
  Reals<max_loads> load_factor;
  Reals<max_loads> load_factor_perm;
  // Result points.
  Texts<2, max_points> pt_theory;  // out: "I " or "II"
  Shorts<max_points> pt_part;
  Shorts<max_points> pt_segment;
  Shorts<max_points> pt_end;
  Reals<max_points> pt_n;    // out: axial force, kN
  Reals<max_points> pt_mx;   // out: moment of the y analysis, kNm
  Reals<max_points> pt_my;   // out: moment of the x analysis, kNm
  Reals<max_points> pt_vx;   // out: shear of the x analysis, kN
  Reals<max_points> pt_vy;   // out: shear of the y analysis, kN
  Reals<max_points> pt_rho;  // out: ratio, %; -3.3e38 until designed
  std::int16_t creep_done;   // out: 1 when the creep pass ran
  std::array<char, 2> pad_creep_done;
  Reals<max_points> pt_stiff_a;  // out: stiffness routine results of the k-th
  Reals<max_points> pt_stiff_b;  //      second-order point
  Reals<max_points> pt_stiff_c;
  Reals<max_points> pt_ex0;  // out: imperfection ordinate in x of the k-th point
  Reals<max_points> pt_ey0;
  Reals<max_points> pt_ex_creep;  // out: imperfection plus creep deformation
  Reals<max_points> pt_ey_creep;
  Reals<max_points> pt_ux;        // out: deflection in x, m
  Reals<max_points> pt_uy;        // out: deflection in y, m
  Reals<max_sections> sec_area;   // out: concrete area per section, m^2
  Shorts<max_points> pt_code;     // out: design code of the point
  std::int16_t status;            // out: status word
  std::int16_t first_order_only;  // in: 1 stops after the first-order analysis
};

static_assert(sizeof(stuedat) == 22968);
static_assert(offsetof(stuedat, n_sections) == 0);
static_assert(offsetof(stuedat, n_parts) == 2);
static_assert(offsetof(stuedat, n_loads) == 4);
static_assert(offsetof(stuedat, n_points) == 6);
static_assert(offsetof(stuedat, design_code) == 8);
static_assert(offsetof(stuedat, f_ck) == 12);
static_assert(offsetof(stuedat, conc_b) == 16);
static_assert(offsetof(stuedat, eps_cu) == 20);
static_assert(offsetof(stuedat, conc_law) == 24);
static_assert(offsetof(stuedat, conc_divisor) == 28);
static_assert(offsetof(stuedat, eps_c1) == 32);
static_assert(offsetof(stuedat, f_ct) == 36);
static_assert(offsetof(stuedat, f_yk) == 40);
static_assert(offsetof(stuedat, gamma_s) == 44);
static_assert(offsetof(stuedat, e_s) == 48);
static_assert(offsetof(stuedat, eps_s_design) == 52);
static_assert(offsetof(stuedat, e_c_first_order) == 56);
static_assert(offsetof(stuedat, eps_s_second_order) == 60);
static_assert(offsetof(stuedat, creep_phi) == 64);
static_assert(offsetof(stuedat, bending_option) == 68);
static_assert(offsetof(stuedat, imperfection) == 72);
static_assert(offsetof(stuedat, head_spring_x_w) == 76);
static_assert(offsetof(stuedat, head_spring_y_w) == 80);
static_assert(offsetof(stuedat, head_spring_y_phi) == 84);
static_assert(offsetof(stuedat, head_spring_x_phi) == 88);
static_assert(offsetof(stuedat, sec_key) == 92);
static_assert(offsetof(stuedat, sec_type) == 152);
static_assert(offsetof(stuedat, sec_dim1) == 168);
static_assert(offsetof(stuedat, sec_dim2) == 228);
static_assert(offsetof(stuedat, sec_dim3) == 288);
static_assert(offsetof(stuedat, sec_dim4) == 348);
static_assert(offsetof(stuedat, sec_nx) == 408);
static_assert(offsetof(stuedat, sec_ny) == 438);
static_assert(offsetof(stuedat, sec_rho_min) == 468);
static_assert(offsetof(stuedat, sec_rho_max) == 528);
static_assert(offsetof(stuedat, sec_option) == 588);
static_assert(offsetof(stuedat, rho_lower) == 620);
static_assert(offsetof(stuedat, part_length) == 1700);
static_assert(offsetof(stuedat, part_segments) == 1760);
static_assert(offsetof(stuedat, part_section) == 1790);
static_assert(offsetof(stuedat, part_group_first) == 1820);
static_assert(offsetof(stuedat, part_group_last) == 1850);
static_assert(offsetof(stuedat, part_ecc_x) == 1880);
static_assert(offsetof(stuedat, part_ecc_y) == 1940);
static_assert(offsetof(stuedat, node_spring_x_w) == 2000);
static_assert(offsetof(stuedat, node_spring_y_w) == 2060);
static_assert(offsetof(stuedat, node_spring_y_phi) == 2120);
static_assert(offsetof(stuedat, node_spring_x_phi) == 2180);
static_assert(offsetof(stuedat, load_first_part) == 2240);
static_assert(offsetof(stuedat, load_last_part) == 2400);
static_assert(offsetof(stuedat, load_kind) == 2560);
static_assert(offsetof(stuedat, load_v1) == 2720);
static_assert(offsetof(stuedat, load_v2) == 3040);
static_assert(offsetof(stuedat, load_factor) == 3360);
static_assert(offsetof(stuedat, load_factor_perm) == 3680);
static_assert(offsetof(stuedat, pt_theory) == 4000);
static_assert(offsetof(stuedat, pt_part) == 4540);
static_assert(offsetof(stuedat, pt_segment) == 5080);
static_assert(offsetof(stuedat, pt_end) == 5620);
static_assert(offsetof(stuedat, pt_n) == 6160);
static_assert(offsetof(stuedat, pt_mx) == 7240);
static_assert(offsetof(stuedat, pt_my) == 8320);
static_assert(offsetof(stuedat, pt_vx) == 9400);
static_assert(offsetof(stuedat, pt_vy) == 10480);
static_assert(offsetof(stuedat, pt_rho) == 11560);
static_assert(offsetof(stuedat, creep_done) == 12640);
static_assert(offsetof(stuedat, pt_stiff_a) == 12644);
static_assert(offsetof(stuedat, pt_stiff_b) == 13724);
static_assert(offsetof(stuedat, pt_stiff_c) == 14804);
static_assert(offsetof(stuedat, pt_ex0) == 15884);
static_assert(offsetof(stuedat, pt_ey0) == 16964);
static_assert(offsetof(stuedat, pt_ex_creep) == 18044);
static_assert(offsetof(stuedat, pt_ey_creep) == 19124);
static_assert(offsetof(stuedat, pt_ux) == 20204);
static_assert(offsetof(stuedat, pt_uy) == 21284);
static_assert(offsetof(stuedat, sec_area) == 22364);
static_assert(offsetof(stuedat, pt_code) == 22424);
static_assert(offsetof(stuedat, status) == 22964);
static_assert(offsetof(stuedat, first_order_only) == 22966);

}  // namespace orvastil

// The library's only export: computes the column of the record and writes the
// results and the status word into it. Returns 1 always; the outcome is in the
// record. Calls must not overlap (one call at a time per process).
extern "C" [[gnu::visibility("default")]] std::int32_t entry1(orvastil::stuedat* record);

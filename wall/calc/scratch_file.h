// The scratch file "kuvi.tmp" of the retaining-structure calculation: the
// steps leave their intermediate results in it in calculation order, the
// result listing and its drawings read them back in the same order. The
// file is written and read by one run of kuvi2 only (it is created anew at
// the start of the calculation); every item is 4 bytes, an integer or a
// single-precision real, in unformatted sequential records.
//
// Groups in file order (each list of unknown length is preceded by a count
// record and has no end record, so that no legal entry can end it early):
//   A  earth pressure, only with Opt(10) = 1
//      A1 wall area, wall weight
//      A2 count; per soil body on the wall: area, weight (negative)
//      A3 Nwp, Iwp1, Iwp2 of the working polygon; per point Xw, Yw
//      A4 passive resistance: toe x, level of its resultant, force before
//         the factor Bv8 (all 0 with Opt(20) = 1; level and force 0 when none
//         was found)
//      A5 count; per step of the back face eleven reals (EarthPressureStep)
//      A6 wedge outline: wall point 1 and the farthest terrain point
//      A7 n; n points of the sliding-body outline
//      A8 Opt(8) = 1 and Opt(19) > 1: per anchor Fx, Fy
//      A9 Opt(1) = 1: Opt(2); count; per loaded wall segment twelve reals
//   B  resultant on the base: x, y, H, V, on-base flag (integer)
//   C  base pressure: mean, toe end (x, y, p1, p2, normal), heel end
//   D  design, Ibem > 1: for table 1 (Nbs > 0), then table 2 (Nbt > 0):
//      count; bending records; count; shear records (Ibem 2 and 4: each
//      followed by its result record)
//   E  base checks, Bgr(2) >= 0 and one of Opt(11..13) = 1 (BaseChecks)
//   F  slip circles, Opt(14) not 2: count; per valid circle of the search
//      kind 1, Xm, Ym, Rk, Fk, Mr/Rk, Ms/Rk, status code; the governing
//      circle with kind 6; its terrain ends and end pieces; the anchor
//      iteration (when run); the final pass
//   G  settlement, Opt(15) = 1: under the two base edges (m)
//
// The writers are the calculation steps; each group is written by one
// writer below and read by the reader of the same description. RDERGE
// reads a group into the model and the calculation common. A missing
// record or a count beyond its list's capacity makes every reader return
// scratch_incomplete.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "incl/kuvicm.h"
#include "incl/kuvikr.h"

namespace wall {

inline constexpr const char* scratch_file_name = "kuvi.tmp";
// Path-table entry of the project directory of the current position.
inline constexpr int project_path_index = 2;

// Outcome of a reader besides 0.
inline constexpr int scratch_incomplete = 1;
inline constexpr const char* scratch_incomplete_text = "Die Zwischenergebnisse sind unvollständig.";

// Capacities of the lists (the arrays the readers fill, or for lists that
// are read one entry at a time the most a run can write).
namespace scratch_capacity {
inline constexpr int soil_bodies = kuvikr_capacity::soil_bodies;
inline constexpr int working_wall_points = kuvicm_capacity::working_wall_points;
// Steps of the back face: a step is at least 0.001 m long on a back face
// of the 150-point working polygon; 100 000 bounds a 100 m high wall.
inline constexpr int earth_pressure_steps = 100000;
inline constexpr int outline_points = kuvicm_capacity::outline_points;
inline constexpr int anchors = kuvicm_capacity::table_rows;
inline constexpr int water_segments = kuvicm_capacity::working_wall_points;
inline constexpr int design_rows = kuvicm_capacity::table_rows;
inline constexpr int substitute_ground_points = kuvikr_capacity::substitute_ground_points;
inline constexpr int spiral_points = kuvikr_capacity::spiral_points;
// Circles of the search: the grid of centres and the automatic search, each
// centre with its enlarged radius.
inline constexpr int circles = 100000;
inline constexpr int end_piece_points = kuvikr_capacity::slices;
inline constexpr int slices = kuvikr_capacity::slices;
}  // namespace scratch_capacity

struct ScratchPoint {
  float x = 0.0f, y = 0.0f;
  bool operator==(const ScratchPoint&) const = default;
};

// ------------------------------------------------------------ block A
struct SoilBody {
  float area = 0.0f;    // m²
  float weight = 0.0f;  // kN/m, negative: minus unit weight times area
  bool operator==(const SoilBody&) const = default;
};

struct WorkingPolygon {
  std::int32_t Nwp = 0, Iwp1 = 0, Iwp2 = 0;
  std::vector<ScratchPoint> points;
  bool operator==(const WorkingPolygon&) const = default;
};

struct PassiveRecord {
  float toe_x = 0.0f;  // x of the toe (0 with Opt(20) = 1)
  float level = 0.0f;  // y of the resultant (0 when no resistance was found)
  float force = 0.0f;  // before the factor Bv8
  bool operator==(const PassiveRecord&) const = default;
};

struct EarthPressureStep {
  float x = 0.0f, y = 0.0f;       // step point
  float dx = 0.0f, dy = 0.0f;     // the step
  float direction = 0.0f;         // of the design pressure increment, rad
  float magnitude = 0.0f;         // kN/m
  float H = 0.0f, V = 0.0f;       // running resultant
  float x_centre = 0.0f;          // of the wall section
  float x_line_of_action = 0.0f;  // where the running resultant crosses the step height
  float M = 0.0f;                 // bending moment of the section
  bool operator==(const EarthPressureStep&) const = default;
};

struct WedgeOutline {
  ScratchPoint wall_top;          // wall point 1
  ScratchPoint farthest_terrain;  // farthest terrain point of a sliding (or at-rest) line
  bool operator==(const WedgeOutline&) const = default;
};

struct WaterSegment {
  ScratchPoint upper, lower;
  float nx = 0.0f, ny = 0.0f;            // unit normal
  float p_upper = 0.0f, p_lower = 0.0f;  // pressure ordinates, kN/m²
  float Rx = 0.0f, Ry = 0.0f;            // resultant
  ScratchPoint action;                   // its point of action
  bool operator==(const WaterSegment&) const = default;
};

// ------------------------------------------------------------ blocks B, C
struct ResultantRecord {
  float x = 0.0f, y = 0.0f, H = 0.0f, V = 0.0f;
  std::int32_t on_base = 0;
  bool operator==(const ResultantRecord&) const = default;
};

struct BasePressureRecord {
  float mean = 0.0f;
  BasePressureEnd toe, heel;
  bool operator==(const BasePressureRecord&) const = default;
};

// ------------------------------------------------------------ block D
// The records of the design: k an integer, the rest reals unless a
// record kind says otherwise.
using ScratchWord = std::variant<std::int32_t, float>;
using ScratchRecord = std::vector<ScratchWord>;

// The record kinds of the three design codes: bending B (Ibem 2), O (3),
// Q (4); shear S with its result record R (2), P (3), T with U (4). Item 1
// (k) is an integer in every record, item 2 (the library's code) in Q and
// T, item 5 (the shear range) in R; the rest are reals.
struct DesignRecordKind {
  char name;
  int items;
  std::uint32_t integer_items;  // bit j set: item j + 1 is an integer
};
struct DesignLayout {
  DesignRecordKind bending, shear;
  int shear_results;                   // items of the record after each shear record, 0 none
  std::uint32_t result_integer_items;  // of that record
};
// The layout of design code Ibem (2, 3 or 4).
const DesignLayout& design_layout(int Ibem);

struct DesignShear {
  ScratchRecord record;
  ScratchRecord results;  // empty for Ibem 3
  bool operator==(const DesignShear&) const = default;
};
struct DesignTable {
  std::vector<ScratchRecord> bending;
  std::vector<DesignShear> shear;
  bool operator==(const DesignTable&) const = default;
};

// ------------------------------------------------------------ block F
struct CircleRecord {
  std::int32_t kind = 1;  // 1 a circle of the search, 6 the governing circle
  float Xm = 0.0f, Ym = 0.0f, Rk = 0.0f, Fk = 0.0f;
  float Mr_by_R = 0.0f, Ms_by_R = 0.0f;  // moment sums / radius
  std::int32_t code = 0;                 // 10 a + b: states of the two straight end pieces
  bool operator==(const CircleRecord&) const = default;
};

struct CircleEnds {
  float x_left = 0.0f, x_right = 0.0f;    // terrain ends of the governing circle
  std::vector<ScratchPoint> left_piece;   // with end-piece state a = 2
  std::vector<ScratchPoint> right_piece;  // with end-piece state b = 2
  bool operator==(const CircleEnds&) const = default;
};

struct AnchorIteration {
  std::int32_t k = 0;                // anchors, or -1, -2 when the forces had to be set to their minimum
  float Fk = 0.0f;                   // safety factor with the final anchor forces
  std::vector<ScratchPoint> forces;  // k pairs Fx, Fy when k > 0
  bool operator==(const AnchorIteration&) const = default;
};

struct SliceRecord {
  float Gs = 0.0f, Ws = 0.0f, Whs = 0.0f, Us = 0.0f, Als = 0.0f, Hs = 0.0f, Vs = 0.0f, Xs = 0.0f;
  float base_y = 0.0f;  // height of the slice's base point
  bool operator==(const SliceRecord&) const = default;
};

struct FinalPass {
  float Blm = 0.0f;  // slice width
  float Xm = 0.0f, Ym = 0.0f;
  float Wl = 0.0f, Zl = 0.0f, Wr = 0.0f, Zr = 0.0f;  // lateral water forces
  float Za = 0.0f, Ha = 0.0f, Zb = 0.0f, Hb = 0.0f;  // end-zone resistances
  std::vector<SliceRecord> slices;                   // Nsm
  float Rk = 0.0f, Fk = 0.0f, Mr = 0.0f, Ms = 0.0f;  // with Xm, Ym again in the circle record
  float circle_Xm = 0.0f, circle_Ym = 0.0f;
  bool operator==(const FinalPass&) const = default;
};

struct SlipCircles {
  std::vector<CircleRecord> search;
  CircleRecord governing;
  CircleEnds ends;
  bool anchor_iteration_run = false;
  AnchorIteration anchor_iteration;
  FinalPass final_pass;
  bool operator==(const SlipCircles&) const = default;
};

// ------------------------------------------------------------ writers
// Each returns 0 or the run-time status of the failed write.
int write_wall_weight(int unit, float area, float weight);
int write_soil_bodies(int unit, const std::vector<SoilBody>& bodies);
int write_working_polygon(int unit, const WorkingPolygon& polygon);
int write_passive_resistance(int unit, const PassiveRecord& passive);
int write_earth_pressure_steps(int unit, const std::vector<EarthPressureStep>& steps);
int write_wedge_outline(int unit, const WedgeOutline& outline);
int write_body_outline(int unit, const std::vector<ScratchPoint>& outline);
int write_anchor_forces(int unit, const std::vector<ScratchPoint>& forces);
int write_water_pressure(int unit, std::int32_t Opt2, const std::vector<WaterSegment>& segments);
// The water segments alone, as the work file "ARB4" holds them (count and
// segments).
int write_water_segments(int unit, const std::vector<WaterSegment>& segments);
int write_resultant(int unit, const ResultantRecord& resultant);
int write_base_pressure(int unit, const BasePressureRecord& pressure);
// One design table of design code Ibem; a record that does not fit its
// kind (length, the integer k first) is not written (bad_argument).
int write_design_table(int unit, int Ibem, const DesignTable& table);
// The base checks of a pass with pass word Igpass <= 1 (the ground surface
// before the berm with pass word 1), and the three values of the repeat
// pass; from the base-check block of the common and the eccentricity class.
int write_base_checks(int unit, const Kuvikr& c, std::int32_t Iexz);
int write_base_checks_repeat(int unit, const Kuvikr& c);
int write_circle_search(int unit, const std::vector<CircleRecord>& circles);
int write_governing_circle(int unit, const CircleRecord& circle);
int write_circle_ends(int unit, std::int32_t code, const CircleEnds& ends);
int write_anchor_iteration(int unit, const AnchorIteration& iteration);
int write_final_pass(int unit, const FinalPass& pass);
int write_settlement(int unit, float s1, float s2);

// ------------------------------------------------------------ readers
// Each returns 0 or scratch_incomplete.
struct EarthPressureBlock {
  float wall_area = 0.0f, wall_weight = 0.0f;
  std::vector<SoilBody> soil_bodies;
  WorkingPolygon polygon;
  PassiveRecord passive;
  std::vector<EarthPressureStep> steps;
  WedgeOutline wedge;
  std::vector<ScratchPoint> outline;
  std::vector<ScratchPoint> anchor_forces;  // Opt(8) = 1 and Opt(19) > 1
  std::int32_t Opt2 = 0;                    // Opt(1) = 1
  std::vector<WaterSegment> water;
  bool operator==(const EarthPressureBlock&) const = default;
};
// Block A with the conditions of the model (Opt(1), Opt(8), Opt(19), Nank),
// and its three parts as the listing sections read them: A1 to A3 (wall
// and soil bodies, working polygon), A4 to A7 (passive resistance, earth
// pressure, wedge and body outline), A8 and A9 (anchors, water).
int read_earth_pressure(int unit, const Kuvicm& m, EarthPressureBlock& block);
int read_wall_groups(int unit, EarthPressureBlock& block);
int read_earth_pressure_groups(int unit, EarthPressureBlock& block);
int read_anchor_and_water_groups(int unit, const Kuvicm& m, EarthPressureBlock& block);
// The step list of group A5 alone (the work file "ARB4" holds it too).
int read_earth_pressure_steps(int unit, std::vector<EarthPressureStep>& steps);
// The water segments of "ARB4".
int read_water_segments(int unit, std::vector<WaterSegment>& segments);
int read_resultant(int unit, ResultantRecord& resultant);
int read_base_pressure(int unit, BasePressureRecord& pressure);
int read_design_table(int unit, int Ibem, DesignTable& table);
// Block E into the base-check block of the common and the eccentricity
// class (with the repeat record when the pass word is 1).
int read_base_checks(int unit, Kuvikr& c, std::int32_t& Iexz);
// Block F; the anchor iteration is read when the run made it. Its two
// parts as the listing sections read them: the circles of the search, the
// governing circle with its ends and end pieces and the anchor iteration;
// the final pass.
int read_slip_circles(int unit, bool anchor_iteration_run, SlipCircles& circles);
int read_slip_circle_list(int unit, bool anchor_iteration_run, SlipCircles& circles);
int read_final_pass(int unit, FinalPass& pass);
int read_settlement(int unit, float& s1, float& s2);

// The conditions of the blocks as the calculation leaves them in memory.
bool earth_pressure_block_present(const Kuvicm& m);  // Opt(10) = 1
bool design_block_present(const Kuvicm& m);          // Ibem > 1
bool base_checks_block_present(const Kuvicm& m);     // Bgr(2) >= 0 and one of Opt(11..13) = 1
bool anchor_forces_present(const Kuvicm& m);         // Opt(8) = 1 and Opt(19) > 1

// Group reader on kuvi.tmp (kuvicm.Unit3): 1 block A (working polygon into
// Xw, Yw, the passive record, the last x of the line of action, the outline
// count and points, the anchor forces, Opt(2)), 2 block B (Bgr(1), Bgry,
// Bgr(2), Bgr(3), the on-base flag), 3 block C, 4 block E, 5 block D (read
// past). Leaves the file behind the group. Returns 0 or scratch_incomplete.
int RDERGE(int group);
int read_group(int unit, int group, Kuvicm& m, Kuvikr& c);
// The three parts of group 1, each into what RDERGE(1) loads from it: the
// working polygon; the passive record, the last line of action and the
// outline; the anchor forces and Opt(2).
int load_wall_groups(int unit, Kuvicm& m);
int load_earth_pressure_groups(int unit, Kuvicm& m, Kuvikr& c);
int load_anchor_and_water_groups(int unit, Kuvicm& m);
// The same, keeping what was read in the block (for the listing sections
// that print it).
int load_wall_groups(int unit, Kuvicm& m, EarthPressureBlock& a);
int load_earth_pressure_groups(int unit, Kuvicm& m, Kuvikr& c, EarthPressureBlock& a);
int load_anchor_and_water_groups(int unit, Kuvicm& m, EarthPressureBlock& a);

// Opens kuvi.tmp anew on Unit3 (open status unknown) and reads the groups
// before block F: A when present, B, C, D, and E when present.
int reposition_before_slip_circles();

}  // namespace wall

// The stresses of the design checks: normal, shear and comparison stresses
// at every corner of a station's section from the station's internal
// forces (Auswpkt, Spannung and the rating of one station), and the
// connectivity of a section's plates that the plate checks need.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_model.h"

namespace kavo2 {

// The internal forces of a station in the order of the station record:
// N, Vy, Vz [kN], Mx, My, Mz [kNm], Bx [kNm2], Mp, Ms [kNm].
enum StationForce : int {
  force_N = 0,
  force_Vy = 1,
  force_Vz = 2,
  force_Mx = 3,
  force_My = 4,
  force_Mz = 5,
  force_Bx = 6,
  force_Mp = 7,
  force_Ms = 8,
};
using Schnittgroessen = std::array<double, 9>;

// The design rules of the kernel input and the results.
struct StressRules {
  bool torsion = false;            // a station carries a torque or a bimoment
  bool raised_comparison = false;  // first stress-check code 749
  bool plastic_factors = false;    // second stress-check code 750
  double gammaM = 1.1;             // partial factor of the material
};
StressRules stress_rules(const Rechkern& kern);

inline constexpr std::int16_t code_elastic = 747;
inline constexpr std::int16_t code_raised = 749;
inline constexpr std::int16_t code_plastic = 750;

// Section types as the section-values library returns them.
bool is_closed_section(std::int16_t type);
bool is_i_section(std::int16_t type);

// The shape factors of a station: 1.0, or 1.14 and 1.25 mixed by the angle
// of the principal axes where the plastic reserve may be used.
struct ShapeFactors {
  double alpha_y = 1.0;
  double alpha_z = 1.0;
  bool applied = false;
};
ShapeFactors shape_factors(const Qswert& q, const Schnittgroessen& f, const StressRules& rules);
// The factors a station's record was rated with (from its first code).
ShapeFactors recorded_shape_factors(const Qswert& q, const Auswertungssatz& station);

// The ends of a part: whether another part's end meets it there (a joint)
// or it is free. A part joined at both ends is an internal plate, one
// with a free end an outstand.
struct PlateEnds {
  bool start_joined = false;
  bool end_joined = false;
};
std::vector<PlateEnds> plate_connectivity(const Qswert& q);

// Rates one station: its codes and one stress line per corner of every
// part of |q|, in part and corner order. |station| keeps x, combination
// and section as given.
void station_stresses(const Qswert& q, const Schnittgroessen& f, const StressRules& rules, Auswertungssatz& station);

// The ratio of a stress line for the stress kinds Sigma, Tau and
// Sigma-Vergleich (|value| / its design strength).
double sigma_ratio(const Qswert& q, const Spannungszeile& line);
double tau_ratio(const Qswert& q, const Spannungszeile& line);
double comparison_ratio(const Qswert& q, const Spannungszeile& line, const Auswertungssatz& station);

// The stations in a haunch are rated with the section of the haunch at
// the station, not with the mid-piece section of their element: each such
// section is added to the sections (working copy and values, once per
// haunch and position) and the stations of every load case refer to it.
// 0, or -1 with the section step's error when its values fail.
int haunch_station_sections(Rechkern& kern);

// The ratio arrays of the stress kinds (one per station) and the
// evaluation-point records; 0, or -1 when memory is short.
int Auswpkt(Rechkern& kern);

// Every combination and station: the combined values into the result file
// (head and combination data, created anew; |file|, the result file but
// for the time trial of the combination file, whose status carries no
// numbers), the stresses, the governing values and the evaluation-point
// records. -1 on failure (a short write leaves the disk-full record), 1
// when a station's section is closed, else 0.
int Spannung(Rechkern& kern, std::string_view file = result_file, bool numbered_status = true);

// One station of one combination: the load cases' deformations summed
// with the combination's serviceability factors, their internal forces
// with its load-bearing factors.
struct CombinedStation {
  std::uint16_t section = 0;
  double x = 0.0;
  std::array<double, 7> deformations{};  // Wx, Wy, Wz [m], Fix, Fiy, Fiz, Fix'
  Schnittgroessen forces{};
};

// The number of evaluation-point records: every evaluation point adds one
// record per combination for every station within 1e-4 m of it (two at a
// discontinuity).
std::size_t evaluation_record_count(const Eingabemodell& m, const std::vector<double>& station_x,
                                    std::size_t combinations);
// The position of an evaluation point along the beam: its distance plus
// the lengths of the fields before its own.
double evaluation_point_x(const Eingabemodell& m, const Auswertungspunkt& point);

// The rating of every station of every combination, in combination and
// station order: the ratio arrays, the governing value of the stress and
// deflection kinds with its station record, and the evaluation-point
// records of the stations at an evaluation point.
class StressChecks {
 public:
  // The governing search of the kinds starts; the ratio arrays and the
  // evaluation-point records are those Auswpkt prepared.
  explicit StressChecks(Rechkern& kern);
  void rate(std::int16_t combination, std::int16_t station_index, const CombinedStation& station);
  // Whether a rated station's section was closed.
  bool closed_section_seen() const { return closed_seen_; }

 private:
  Rechkern& kern_;
  StressRules rules_;
  std::array<double, 7> governing_{};
  std::vector<double> points_x_;
  bool closed_seen_ = false;
};

}  // namespace kavo2

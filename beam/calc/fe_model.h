// The finite-element model of one analysis run of kavo2: the node list
// (Netzknoten) with the load items (Elementlast) and the output points
// (Koordpunkt) of the element that starts at each node.
//
// Element i runs from node i to node i+1; its section, releases, load items
// and output points hang on node i. The containers grow as the node-list
// builder, the load generation and the model preparation fill them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavo2 {

// One load item of an element in the solver's terms.
struct Elementlast {
  char direction = ' ';  // direction letter of the model load, upper case
  // Load type code: P point force, M point moment, B point bimoment, S
  // distributed; then the axis (U V W local, X Y Z global); distributed
  // codes carry L or G (force per element length or per plan length), M
  // (moment), B (bimoment) or T (temperature) as a third letter.
  std::string code;
  std::uint16_t action = 0;     // the load case the generation gave: action index plus self-weight shift
  std::uint16_t load_case = 0;  // FE load case, 0-based
  std::int16_t group = -1;      // field index of a load case of an action split field by field, else -1
  double start = 0.0;           // local position of the start (point items: the position), m
  double y = 0.0, z = 0.0;      // application point of a point force, else 0
  double end = 0.0;             // local end (point force: the load's extent; other point items 0)
  double value_start = 0.0;
  double value_end = 0.0;  // 0 for point items
};

// An output point of an element: a station at which the solver reports
// results besides the element ends.
struct Koordpunkt {
  std::uint16_t kind = 0;  // 1 division point of a field, 2 end-plate joint, 3 evaluation point
  double position = 0.0;   // local position from the element start, m
};
inline constexpr std::uint16_t output_division = 1;
inline constexpr std::uint16_t output_end_plate = 2;
inline constexpr std::uint16_t output_evaluation = 3;

// One finite-element node on the beam axis.
struct Netzknoten {
  std::uint32_t flags = 0;
  std::uint16_t qs = 0;  // section of the element that starts here
  std::vector<Elementlast> elementlasten;
  std::vector<Koordpunkt> koordpunkte;
  // Restraint springs: translations x, y, z, warping, rotations about
  // x, y, z (kN/m, kNm/rad, kNm³; 1e15 rigid).
  double Tx = 0.0, Ty = 0.0, Tz = 0.0, Wx = 0.0, Rx = 0.0, Ry = 0.0, Rz = 0.0;
  double x = 0.0;  // position along the beam, m
  double y = 0.0, z = 0.0;
  double imperfY = 0.0, imperfZ = 0.0;
  double ey = 0.0, ez = 0.0;   // offset of the element axis
  double laengenfaktor = 1.0;  // true element length over its length along the beam
  double elementlaenge = 0.0;  // distance to the next node, m
};

// Flag bits of a node.
namespace node_flag {
inline constexpr std::uint32_t joint_z = 0x1;
inline constexpr std::uint32_t joint_y = 0x2;
inline constexpr std::uint32_t joint_x = 0x4;
inline constexpr std::uint32_t Tz = 0x8;
inline constexpr std::uint32_t Ty = 0x10;
inline constexpr std::uint32_t Tx = 0x20;
inline constexpr std::uint32_t Rz = 0x40;
inline constexpr std::uint32_t Ry = 0x80;
inline constexpr std::uint32_t Rx = 0x100;
inline constexpr std::uint32_t Wx = 0x200;
inline constexpr std::uint32_t hole = 0x400;
inline constexpr std::uint32_t section_change = 0x1000;
// Hinges inside a field: release of the element that ends at the node.
inline constexpr std::uint32_t hinge_z_end = 0x4000;
inline constexpr std::uint32_t hinge_y_end = 0x8000;
inline constexpr std::uint32_t hinge_torsion_end = 0x10000;
inline constexpr std::uint32_t hinge_warping_end = 0x20000;
// Hinges at a field start: release of the element that starts at the node.
inline constexpr std::uint32_t hinge_z_start = 0x40000;
inline constexpr std::uint32_t hinge_y_start = 0x80000;
inline constexpr std::uint32_t hinge_torsion_start = 0x100000;
inline constexpr std::uint32_t hinge_warping_start = 0x200000;
inline constexpr std::uint32_t haunch = 0x400000;
inline constexpr std::uint32_t step = 0x1000000;
inline constexpr std::uint32_t temperature_z = 0x4000000;
inline constexpr std::uint32_t temperature_y = 0x8000000;
inline constexpr std::uint32_t first_order_point = 0x10000000;
inline constexpr std::uint32_t subdivision = 0x20000000;
}  // namespace node_flag

// One row of the first-order deflection table of a second-order
// calculation: position and deflections (m).
struct Erstordnungszeile {
  double x = 0.0;
  double Wy = 0.0;
  double Wz = 0.0;
};

}  // namespace kavo2

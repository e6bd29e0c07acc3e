// The finite-element model of one analysis run of a thin-walled steel beam, as
// read from the solver input file ("fe000000.000" first order, "fe000001.000"
// second order).
//
// Units are those of the beam kernel: m, kN, kN/m, kNm, kN/m2, degrees of
// temperature. Numbers of nodes, elements, properties, reference nodes and load
// cases are 1-based in the file and in these records.
//
// Axes: x along the beam, z downward, y completing the right-handed system.
// Element axes: u from the start node to the end node, v towards the element's
// reference node, w = u x v.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kernels {

// A node of the system line (SYSKNOTEN) with its imperfection offset
// (IMPERFECTION, global components) of a second-order run.
struct FeNode {
  bool defined = false;
  std::array<double, 3> xyz{};
  std::array<double, 3> imperfection_offset{};
};

// A point that fixes a direction (REFKNOTEN): of an element its v axis, of a
// support group the direction of its restraints.
struct FeRefNode {
  bool defined = false;
  std::array<double, 3> xyz{};
};

// End release codes: a decimal sum of these digits.
constexpr int release_torsion = 1000;
constexpr int release_z = 100;  // bending in the x-z plane: My released
constexpr int release_y = 10;   // bending in the x-y plane: Mz released
constexpr int release_warping = 1;

// A thin-walled beam element (STAHLBALKEN, STBALKEXC, STBALKAUSW).
struct FeBeam {
  bool defined = false;
  int node_a = 0, node_e = 0;  // start and end node
  int material = 0, property = 0, ref_node = 0;
  int release_start = 0, release_end = 0;
  // Offset of the element's centroid axis from the system line at start and
  // end, global components [m].
  std::array<double, 3> ecc_start{}, ecc_end{};
  // Extra output points: local positions along the element [m].
  std::vector<double> output_points;
};

struct FeMaterial {
  bool defined = false;
  double E = 0;        // modulus of elasticity (already divided by the partial factor)
  double nu = 0;       // E/(2G) - 1
  double gamma = 0;    // unit weight for the self weight [kN/m3]
  double alpha_T = 0;  // coefficient of thermal expansion [1/K]
};

// Section values (PROPERTY), principal axes through the centroid.
struct FeProperty {
  bool defined = false;
  double A = 0, Iy = 0, Iz = 0, It = 0, Iw = 0;  // m2, m4, m4, m4, m6
  double ym = 0, zm = 0;                         // shear centre relative to the centroid [m]
  int type = 0, dof_count = 0;
  // Asymmetry constants of monosymmetric sections for the Wagner terms of
  // the bending moments [m]: ry = int z (y^2 + z^2) dA / Iy - 2 zm,
  // rz = int y (y^2 + z^2) dA / Iz - 2 ym. An extension of the PROPERTY line
  // (two optional values after the element type, filled from the section
  // values by the calculation program); absent they are 0, right for
  // doubly symmetric sections.
  double ry = 0, rz = 0;
};

// One restraint of a support (AUFLAGER): T translation along, R rotation about
// the direction from the node to the reference node, W warping.
struct FeSupport {
  int node = 0;
  char kind = 'T';
  int number = 0;
  int ref_node = 0;
  double spring = 0;  // spring [kN/m, kNm/rad, kNm3]; 1e15 is rigid
};

// An element load item (STBALKLAST).
struct FeLoad {
  int beam = 0;
  int load_case = 0;
  std::string code;
  double value_a = 0, a = 0;  // value and local position at the start
  double value_e = 0, e = 0;  // value and local position at the end
  int line = 0;
};

// A temperature load of a whole element (TEMPERATUR line " T element case
// direction depth t0 t_plus t_minus"): t_plus is the temperature change at the
// face on the positive side of direction y or z, t_minus at the face on the
// negative side, the two faces depth apart; their difference bends the
// element (free curvature alpha (t_plus - t_minus) / depth, a warmer +z face
// makes the beam sag), and only the uniform change t0 stretches its axis.
struct FeTemperature {
  int beam = 0;
  int load_case = 0;
  char direction = 'Z';
  double depth = 0;
  double t0 = 0;
  double t_plus = 0, t_minus = 0;
  int line = 0;
};

struct FeModel {
  int order = 1;            // 1 first order, 3 second order
  int load_steps = 1;       // load steps (second order)
  int balance_steps = 300;  // equilibrium iterations allowed (second order)
  int iteration_steps = 0;
  int self_weight_case = 0;  // load case of the self weight, 0 none
  int boundary_type = 12;
  std::vector<FeNode> nodes;         // index number-1
  std::vector<FeRefNode> ref_nodes;  // index number-1
  std::vector<FeBeam> beams;         // index number-1
  std::vector<FeMaterial> materials;
  std::vector<FeProperty> properties;
  std::vector<FeSupport> supports;
  std::vector<FeLoad> loads;
  std::vector<FeTemperature> temperatures;
  bool has_imperfection = false;
  bool has_output_block = false;  // a STBALKAUSW section was read
};

}  // namespace kernels

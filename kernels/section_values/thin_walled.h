// Thin-walled beam theory on the mid-line model of a cross-section: straight
// walls of constant thickness between nodes, of any branching, open or with
// any number of closed cells.
#pragma once

#include <string>
#include <vector>

namespace kernels {

struct MidlineNode {
  double y = 0.0;
  double z = 0.0;
};

// A wall from node a to node b. t carries the torsion and warping stiffness
// (the gross plate), t_net the normal stresses (0 over a hole).
struct MidlineWall {
  int a = 0;
  int b = 0;
  double t = 0.0;
  double t_net = 0.0;
  int plate = -1;  // walls with the same number >= 0 are pieces of one
                   // plate (a tapered plate, the pieces beside and under
                   // a hole): one segment of the output
};

struct MidlineModel {
  std::vector<MidlineNode> nodes;
  std::vector<MidlineWall> walls;
};

// Values of one wall, oriented from end 0 (node end0) to end 1.
struct WallValues {
  int end0 = 0;          // node at end 0
  int end1 = 0;          // node at end 1
  double omega[2] = {};  // principal sectorial coordinate [m2]
  double Sy[2] = {};     // static moments about the given centroid [m3]
  double Sz[2] = {};
  double Somega[2] = {};  // sectorial static moment [m4]
  double q_twist = 0.0;   // Saint-Venant flow of the cells from end 0 to end 1
                          // for unit twist and G = 1 [m3]; 0 in open walls
};

// Normal-stress values of the section (exact area, not the mid-line's): the
// centroid and the second moments about it, for the static moments and the
// shear areas.
struct AreaValues {
  double yc = 0.0, zc = 0.0;
  double A = 0.0;
  double Iy = 0.0, Iz = 0.0, Iyz = 0.0;
};

struct ThinWalledValues {
  bool ok = false;
  int failure = 0;  // 2 degenerate cell, 3 degenerate wall
  std::string text;
  int parts = 0;                  // number of separate parts (groups of walls joined to one another)
  int cells = 0;                  // number of independent closed cells
  double yM = 0.0, zM = 0.0;      // shear centre in the model's axes
  double Iom = 0.0;               // warping constant [m6]
  double It_cells = 0.0;          // torsion constant of the cells' circulating flow (Bredt)
  double It_open = 0.0;           // sum of l t^3 / 3 over the walls
  double shear_integral_y = 0.0;  // integral (Iy Sz - Iyz Sy)^2 / t ds
  double shear_integral_z = 0.0;  // integral (Iz Sy - Iyz Sz)^2 / t ds
  std::vector<WallValues> walls;  // in the model's wall order
};

// Shear centre, warping, torsion of the cells, static moments and the shear
// flow integrals of a mid-line model of one part or of several separate parts.
ThinWalledValues analyse_midline(const MidlineModel& model, const AreaValues& area);

}  // namespace kernels

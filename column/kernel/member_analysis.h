// Member analysis of the column: the result points and their axial forces
// (norkra), and the bending analysis of one direction (schngr) by the
// transfer-matrix method inside a part and the stiffness method between the
// parts (schnlo, stama, abma4), with springs or fixed supports at the nodes.
//
// Nodes: node p (0-based) is the start of part p, node p + 1 its end; node 0
// is the column head. Each node has a deflection and a rotation degree of
// freedom; the state along a part is z = (w, phi, V, M), and the degrees of
// freedom are the negatives of the state's w and phi.
//
// With the segment axial forces zero the analysis is first order. With the
// axial forces of the second-order block the field matrix of each segment is
// the exact one of a beam-column with constant axial force (stability
// functions; e.g. Petersen, Statik und Stabilitaet der Baukonstruktionen,
// transfer matrices of the compressed bar), so the analysis is exact for any
// segmentation when N is constant per segment.
#pragma once

#include "column/kernel/stuedat.h"
#include "column/kernel/work.h"

#include <array>

namespace orvastil {

using Vec4 = std::array<float, 4>;
using Mat4 = std::array<Vec4, 4>;
using Mat45 = std::array<std::array<float, 5>, 4>;

// Field matrix F and load vector t of one segment: z_end = F z_start + t.
// l length (m), N axial force (kN, compression negative; tension is taken as
// 0), E (kN/m^2), I (m^4), phi0 imperfection rotation, qa and qb the lateral
// load at the start and end (kN/m), alpha thermal expansion, dT temperature
// difference across the depth d, kappa0 curvature offset (1/m).
struct FieldMatrix {
  Mat4 F{};
  Vec4 t{};
};
FieldMatrix abma4(float l, float N, float E, float I, float phi0, float qa, float qb, float alpha, float dT, float d,
                  float kappa0);

// B := A^-1 B for the n x n matrix A and the n x m matrix B (n <= 4, m <= 5),
// Gauss-Jordan with the largest pivot of the column. Returns 0, or 1 when a
// pivot is exactly zero.
int gausj4(int n, int m, Mat4 A, Mat45& B);
// R := A B for A n x n, B n x m.
void matrm4(const Mat4& A, const Mat45& B, Mat45& R, int n, int m);

// Symmetric band matrix: a[i][j] is the entry (i, i + j), half-bandwidth 4.
inline constexpr int max_equations = 2 * (max_parts + 1);
struct BandMatrix {
  int n = 0;
  std::array<std::array<float, 4>, max_equations> a{};
};
using BandVector = std::array<float, max_equations>;
// Band elimination without pivoting, factors in place (a zero diagonal skips
// the elimination below it); backs reduces and substitutes a right-hand side.
void tria(BandMatrix& m);
void backs(const BandMatrix& m, BandVector& rhs);

// The data of one direction analysis, part by part (0-based).
struct MemberSystem {
  int n_parts = 0;
  std::array<int, max_parts> segments{};
  std::array<float, max_parts> dl{}, E{}, alpha{};
  std::array<float, max_parts> ecc{};     // eccentricity of N at the part's end node
  std::array<float, max_parts> N_end{};   // axial force at the part's end point
  std::array<float, max_parts> H{}, M{};  // node loads at the part's start node
  SegmentField N{}, I{}, d{}, phi0{}, qa{}, qb{}, dT{}, kappa0{};
  // Per node: support values (exactly -1.0 fixes, otherwise a spring) and
  // the imposed deflection and rotation of a fixed degree of freedom.
  std::array<float, max_parts + 1> support_w{}, support_phi{}, imposed_w{}, imposed_phi{};
};

// End-force relation of part p: (V_start, -M_start, -V_end, M_end) in terms of
// the node degrees of freedom; false when the relation is singular.
bool stama(const MemberSystem& system, int p, Mat4& K, Vec4& f);

// Results per point of the block (part by part, segments + 1 points each).
struct PointResults {
  int count = 0;
  BlockList deflection{}, rotation{}, shear{}, moment{}, ordinate{};
};
struct SolveOutcome {
  int non_positive_pivots = 0;
  bool singular = false;  // an end-force relation was singular
};
SolveOutcome schnlo(const MemberSystem& system, PointResults& results);

// The points of the current block behind the block offset and their axial
// forces; the segment axial forces of the analysis (the mean of the segment's
// ends in phase 2, 0 in phase 1) and the axial force at each part's end.
void norkra(stuedat& record, Work& work);

// Bending analysis of one direction ('X' or 'Y') for the current block:
// writes the moment, shear and deflection of every point; sets status 1 or 2
// and the instability flag when the system has non-positive pivots, clears the
// converged flag when a moment changed by more than 10 %. Returns false when
// an end-force relation was singular (status 111).
bool schngr(char direction, stuedat& record, Work& work);

}  // namespace orvastil

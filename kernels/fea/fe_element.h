// The thin-walled beam element: axial force, bending about both principal
// axes (Euler-Bernoulli, cubic Hermite functions), St Venant and warping
// torsion with the exact homogeneous solutions of E Iw phi'''' - G It phi'' = 0
// (1, x, exp(-lambda x), exp(-lambda (L - x))), and the geometric stiffness of
// second-order theory with the Wagner terms.
//
// Local degrees of freedom, seven per end (end A 0..6, end B 7..13):
//   u   axial displacement of the centroid
//   v,w displacements of the shear centre in the element axes v and w
//   phi twist about the element axis
//   phiy, phiz rotations about v and w (phiy = -w', phiz = v')
//   theta = phi', the warping degree of freedom
#pragma once

#include <Eigen/Dense>
#include <array>
#include <vector>

namespace kernels {

using Vec14 = Eigen::Matrix<double, 14, 1>;
using Mat14 = Eigen::Matrix<double, 14, 14>;

enum FeDof { dof_u = 0, dof_v = 1, dof_w = 2, dof_phi = 3, dof_phiy = 4, dof_phiz = 5, dof_theta = 6 };

// Stiffness data of one (sub-)element.
struct FeStiffness {
  double L = 0;
  double EA = 0, EIy = 0, EIz = 0, GIt = 0, EIw = 0;
  double ym = 0, zm = 0;  // shear centre relative to the centroid
  double ry = 0, rz = 0;  // asymmetry constants (Wagner terms of My, Mz)
  double iM2 = 0;         // polar radius of gyration about the shear centre squared
  bool warping = false;   // warping stiffness present (Iw > 0)
};

// Shape functions of an element, prepared once per element.
class FeShapeFunctions {
 public:
  explicit FeShapeFunctions(const FeStiffness& s);

  // Values and the first two derivatives at x of the four functions of one
  // field: bending v (dofs v1, phiz1, v2, phiz2), bending w (w1, phiy1, w2,
  // phiy2) and twist (phi1, theta1, phi2, theta2).
  struct Field {
    Eigen::Vector4d f, d1, d2;
  };
  Field v(double x) const;
  Field w(double x) const;
  Field phi(double x) const;

  // Gauss points covering [0, L] fine enough for the twist functions, with
  // their weights and the three fields evaluated there.
  struct GaussPoint {
    double x, g;
    Field v, w, phi;
  };
  const std::vector<GaussPoint>& points() const { return points_; }
  const FeStiffness& values() const { return s_; }
  // St Venant and warping stiffness of the twist functions (exact for the
  // exponential functions whatever lambda L).
  Eigen::Matrix4d torsion_stiffness() const;

 private:
  FeStiffness s_;
  double lambda_ = 0;
  int base_ = 0;           // 0 linear twist (no warping), 1 cubic, 2 exponential
  Eigen::Matrix4d coeff_;  // basis coefficients of the twist shape functions
  std::vector<GaussPoint> points_;
};

// Degree-of-freedom indices of the three four-function fields.
extern const int dofs_v[4];
extern const int dofs_w[4];
extern const int dofs_phi[4];

// Elastic stiffness matrix.
Mat14 element_stiffness(const FeShapeFunctions& a);

// Geometric stiffness of second-order theory for the axial force N and the
// moments My, Mz, each varying linearly from end A to end B (tension and the
// vector convention of the internal forces positive). It is linear in the
// six end values: the integrals of the shape functions with the weights
// 1 - x/L and x/L are formed once per element, and each state of the
// iteration only combines them.
class FeGeometricStiffness {
 public:
  explicit FeGeometricStiffness(const FeShapeFunctions& a);
  // The matrix of one state in its non-zero 4 x 4 blocks of the fields
  // v (dofs_v), w (dofs_w) and phi (dofs_phi); the block w-w is v-v with
  // the signs of w' = -phiy, the blocks phi-v and phi-w are the transposes.
  struct Blocks {
    Eigen::Matrix4d vv, tt, vt, wt;
    void add_to(Mat14& K) const;
    Vec14 times(const Vec14& d) const;
  };
  Blocks of(double NA, double NB, double MyA, double MyB, double MzA, double MzB) const;

 private:
  // Per end weight (0: 1 - x/L, 1: x/L) the integrals over the element of
  //   vv  v' v'^T         (bending v; bending w with the signs of w' = -phiy)
  //   tt  phi' phi'^T     (twist)
  //   vt  v' phi'^T       (coupling through the shear-centre offset)
  //   mt  v'' phi^T       (coupling through the bending moment)
  // of the four-function fields.
  std::array<Eigen::Matrix4d, 2> vv_, tt_, vt_, mt_;
  double iM2_ = 0, ym_ = 0, zm_ = 0, ry_ = 0, rz_ = 0;
};

Mat14 geometric_stiffness(const FeShapeFunctions& a, double NA, double NB, double MyA, double MyB, double MzA,
                          double MzB);

// Distributed load over the whole element, linear from end A to end B, in
// element axes: forces qu (at the centroid), qv, qw (at the shear centre),
// moments mx (torque), my, mz and the bimoment item b of the load generation
// (it does the work +b phi', a bimoment -b of the internal forces), per unit
// length.
struct FeLineLoad {
  double qu[2]{}, qv[2]{}, qw[2]{}, mx[2]{}, my[2]{}, mz[2]{}, b[2]{};
};
Vec14 load_vector(const FeShapeFunctions& a, const FeLineLoad& q);

// Equivalent nodal forces of a free thermal strain eps0 at the centroid and
// free curvatures kappa_w = w''0 and kappa_v = v''0, constant along the element.
Vec14 temperature_vector(const FeShapeFunctions& a, double eps0, double kappa_v, double kappa_w);

}  // namespace kernels

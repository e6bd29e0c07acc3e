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
#include <vector>

namespace kernels {

using Vek14 = Eigen::Matrix<double, 14, 1>;
using Mat14 = Eigen::Matrix<double, 14, 14>;

enum FeFreiheitsgrad { fgU = 0, fgV = 1, fgW = 2, fgPhi = 3, fgPhiy = 4, fgPhiz = 5, fgTheta = 6 };

// Stiffness data of one (sub-)element.
struct FeSteifigkeiten {
  double L = 0;
  double EA = 0, EIy = 0, EIz = 0, GIt = 0, EIw = 0;
  double ym = 0, zm = 0;  // shear centre relative to the centroid
  double ry = 0, rz = 0;  // asymmetry constants (Wagner terms of My, Mz)
  double iM2 = 0;         // polar radius of gyration about the shear centre squared
  bool woelbung = false;  // warping stiffness present (Iw > 0)
};

// Shape functions of an element, prepared once per element.
class FeAnsatz {
 public:
  explicit FeAnsatz(const FeSteifigkeiten& s);

  // Values and the first two derivatives at x of the four functions of one
  // field: bending v (dofs v1, phiz1, v2, phiz2), bending w (w1, phiy1, w2,
  // phiy2) and twist (phi1, theta1, phi2, theta2).
  struct Feld {
    Eigen::Vector4d f, d1, d2;
  };
  Feld v(double x) const;
  Feld w(double x) const;
  Feld phi(double x) const;

  // Gauss points covering [0, L] fine enough for the twist functions, with
  // their weights and the three fields evaluated there.
  struct Punkt {
    double x, g;
    Feld v, w, phi;
  };
  const std::vector<Punkt>& punkte() const { return punkte_; }
  const FeSteifigkeiten& werte() const { return s_; }
  // St Venant and warping stiffness of the twist functions (exact for the
  // exponential functions whatever lambda L).
  Eigen::Matrix4d torsionssteifigkeit() const;

 private:
  FeSteifigkeiten s_;
  double lambda_ = 0;
  int basis_ = 0;  // 0 linear twist (no warping), 1 cubic, 2 exponential
  Eigen::Matrix4d koeff_;  // basis coefficients of the twist shape functions
  std::vector<Punkt> punkte_;
};

// Degree-of-freedom indices of the three four-function fields.
extern const int fgFeldV[4];
extern const int fgFeldW[4];
extern const int fgFeldPhi[4];

// Elastic stiffness matrix.
Mat14 FeElementsteifigkeit(const FeAnsatz& a);

// Geometric stiffness of second-order theory for the axial force N and the
// moments My, Mz, each varying linearly from end A to end B (tension and the
// vector convention of the internal forces positive).
Mat14 FeGeometrischeSteifigkeit(const FeAnsatz& a, double NA, double NB, double MyA,
                                double MyB, double MzA, double MzB);

// Distributed load over the whole element, linear from end A to end B, in
// element axes: forces qu (at the centroid), qv, qw (at the shear centre),
// moments mx (torque), my, mz and the bimoment item b of the load generation
// (it does the work +b phi', a bimoment -b of the internal forces), per unit
// length.
struct FeStreckenlast {
  double qu[2]{}, qv[2]{}, qw[2]{}, mx[2]{}, my[2]{}, mz[2]{}, b[2]{};
};
Vek14 FeLastvektor(const FeAnsatz& a, const FeStreckenlast& q);

// Equivalent nodal forces of a free thermal strain eps0 at the centroid and
// free curvatures kappaW = w''0 and kappaV = v''0, constant along the element.
Vek14 FeTemperaturvektor(const FeAnsatz& a, double eps0, double kappaV, double kappaW);

}  // namespace kernels

// Thin-walled beam element: shape functions, stiffness, geometric stiffness
// and consistent load vectors.
#include "fe_element.h"

#include <cmath>

namespace kernels {

const int dofs_v[4] = {1, 5, 8, 12};
const int dofs_w[4] = {2, 4, 9, 11};
const int dofs_phi[4] = {3, 6, 10, 13};

namespace {

// Below this value of lambda L the twist functions are taken as cubic: the
// St Venant part of the stiffness then differs from the exact one by less
// than 1e-7 of the total.
constexpr double lambda_L_cubic = 0.05;

// Four-point Gauss-Legendre rule on [-1, 1].
constexpr double gaussX[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
constexpr double gaussG[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};

// Cubic Hermite functions on [0, L] for (value A, slope A, value B, slope B).
FeShapeFunctions::Field hermite(double x, double L) {
  const double s = x / L;
  FeShapeFunctions::Field h;
  h.f << 1 - 3 * s * s + 2 * s * s * s, L * (s - 2 * s * s + s * s * s), 3 * s * s - 2 * s * s * s,
      L * (-s * s + s * s * s);
  h.d1 << (-6 * s + 6 * s * s) / L, 1 - 4 * s + 3 * s * s, (6 * s - 6 * s * s) / L, -2 * s + 3 * s * s;
  h.d2 << (-6 + 12 * s) / (L * L), (-4 + 6 * s) / L, (6 - 12 * s) / (L * L), (-2 + 6 * s) / L;
  return h;
}

}  // namespace

FeShapeFunctions::FeShapeFunctions(const FeStiffness& s) : s_(s) {
  const double L = s.L;
  if (!s.warping) {
    base_ = 0;
  } else {
    lambda_ = s.GIt > 0 ? std::sqrt(s.GIt / s.EIw) : 0.0;
    base_ = lambda_ * L < lambda_L_cubic ? 1 : 2;
  }
  if (base_ > 0) {
    // Rows: value and slope of the four basis functions at both ends.
    Eigen::Matrix4d C;
    if (base_ == 1) {
      C << 1, 0, 0, 0, 0, 1, 0, 0, 1, L, L * L, L * L * L, 0, 1, 2 * L, 3 * L * L;
    } else {
      const double lam = lambda_;
      const double e = std::exp(-lam * L);
      C << 1, 0, 1, e, 0, 1, -lam, lam * e, 1, L, e, 1, 0, 1, -lam * e, lam;
    }
    coeff_ = C.inverse();
  }
  // Quadrature intervals: no longer than 1.5 / lambda where the exponential
  // twist functions vary. When lambda L is large they are boundary layers of
  // the width 1/lambda at both ends; there the intervals grow with the
  // distance from the end as the functions die away (exp(-38) is below the
  // rounding of the results), and between the layers every function is a
  // polynomial of low degree, for which four intervals suffice.
  std::vector<double> bounds;
  if (lambda_ * L <= 96) {
    const int n = std::max(1, static_cast<int>(std::ceil(lambda_ * L / 1.5)));
    for (int k = 0; k <= n; ++k) bounds.push_back(L * k / n);
  } else {
    static constexpr double steps[] = {1, 1, 1.5, 2, 3, 4, 6, 8, 12};
    std::vector<double> layer = {0.0};
    for (double d : steps) layer.push_back(layer.back() + d / lambda_);
    bounds = layer;
    const double inner = layer.back();
    for (int k = 1; k < 4; ++k) bounds.push_back(inner + (L - 2 * inner) * k / 4);
    for (auto it = layer.rbegin(); it != layer.rend(); ++it) bounds.push_back(L - *it);
  }
  points_.reserve(4 * bounds.size());
  for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
    const double a = bounds[k], b = bounds[k + 1];
    for (int g = 0; g < 4; ++g) {
      const double x = 0.5 * (a + b) + 0.5 * (b - a) * gaussX[g];
      points_.push_back({x, 0.5 * (b - a) * gaussG[g], v(x), w(x), phi(x)});
    }
  }
}

FeShapeFunctions::Field FeShapeFunctions::v(double x) const { return hermite(x, s_.L); }

FeShapeFunctions::Field FeShapeFunctions::w(double x) const {
  // w' = -phiy: the rotation degrees of freedom enter with a minus sign.
  Field h = hermite(x, s_.L);
  for (Eigen::Vector4d* p : {&h.f, &h.d1, &h.d2}) {
    (*p)(1) = -(*p)(1);
    (*p)(3) = -(*p)(3);
  }
  return h;
}

FeShapeFunctions::Field FeShapeFunctions::phi(double x) const {
  Field t;
  const double L = s_.L;
  if (base_ == 0) {
    t.f << 1 - x / L, 0, x / L, 0;
    t.d1 << -1 / L, 0, 1 / L, 0;
    t.d2.setZero();
    return t;
  }
  Eigen::Vector4d b, b1, b2;
  if (base_ == 1) {
    b << 1, x, x * x, x * x * x;
    b1 << 0, 1, 2 * x, 3 * x * x;
    b2 << 0, 0, 2, 6 * x;
  } else {
    const double lam = lambda_;
    const double ea = std::exp(-lam * x), eb = std::exp(-lam * (L - x));
    b << 1, x, ea, eb;
    b1 << 0, 1, -lam * ea, lam * eb;
    b2 << 0, 0, lam * lam * ea, lam * lam * eb;
  }
  // Shape function j is the basis combination with coefficients coeff_(:, j).
  t.f = coeff_.transpose() * b;
  t.d1 = coeff_.transpose() * b1;
  t.d2 = coeff_.transpose() * b2;
  return t;
}

namespace {

void scatter(Mat14& K, const int (&i)[4], const int (&j)[4], const Eigen::Matrix4d& k) {
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) K(i[a], j[b]) += k(a, b);
}

}  // namespace

// Warping torsion after Vlasov (Thin-walled elastic beams, 2nd ed. 1959,
// English 1961): E Iw phi'''' - G It phi'' = mx. The
// element follows Krahula (Analysis of bent and twisted bars using the
// finite element method, AIAA Journal 5, 1967): its shape functions are the
// homogeneous solutions 1, x, exp(-lambda x), exp(-lambda (L - x)),
// lambda^2 = G It / (E Iw), fitted to phi and phi' at both ends, and
//   K_T = int (G It N'^T N' + E Iw N''^T N'') dx,
// integrated exactly for the exponential functions (the integrals B1, B2 of
// the basis below), by the Gauss points for the cubic and linear forms.
Eigen::Matrix4d FeShapeFunctions::torsion_stiffness() const {
  Eigen::Matrix4d kt = Eigen::Matrix4d::Zero();
  if (base_ != 2) {
    for (const auto& p : points_)
      kt += p.g * (s_.GIt * p.phi.d1 * p.phi.d1.transpose() + s_.EIw * p.phi.d2 * p.phi.d2.transpose());
    return kt;
  }
  // Exact integrals of the products of the basis derivatives
  // (1, x, exp(-lambda x), exp(-lambda (L - x))) over [0, L].
  const double lam = lambda_, L = s_.L, e = std::exp(-lam * L);
  Eigen::Matrix4d B1 = Eigen::Matrix4d::Zero(), B2 = Eigen::Matrix4d::Zero();
  B1(1, 1) = L;
  B1(1, 2) = B1(2, 1) = -(1 - e);
  B1(1, 3) = B1(3, 1) = 1 - e;
  B1(2, 2) = B1(3, 3) = lam * (1 - e * e) / 2;
  B1(2, 3) = B1(3, 2) = -lam * lam * L * e;
  B2(2, 2) = B2(3, 3) = lam * lam * lam * (1 - e * e) / 2;
  B2(2, 3) = B2(3, 2) = lam * lam * lam * lam * L * e;
  return coeff_.transpose() * (s_.GIt * B1 + s_.EIw * B2) * coeff_;
}

// The elastic stiffness from the strain energy
//   1/2 int (EA u'^2 + EIz v''^2 + EIy w''^2 + G It phi'^2 + E Iw phi''^2) dx:
// axial force with linear functions, K_u = EA / L [1 -1; -1 1]; bending
// with the cubic Hermite functions N (Przemieniecki, Theory of Matrix
// Structural Analysis, 1968: the beam element of Euler-Bernoulli theory),
//   K_v = int EIz N''^T N'' dx, K_w = int EIy N''^T N'' dx
// (the closed form 12 EI / L^3, 6 EI / L^2, 4 EI / L, 2 EI / L, here by four
// Gauss points per interval, exact for the quadratic integrand); twist
// with torsion_stiffness.
Mat14 element_stiffness(const FeShapeFunctions& a) {
  const auto& s = a.values();
  Mat14 K = Mat14::Zero();
  const double ka = s.EA / s.L;
  K(0, 0) += ka;
  K(0, 7) -= ka;
  K(7, 0) -= ka;
  K(7, 7) += ka;
  Eigen::Matrix4d kv = Eigen::Matrix4d::Zero(), kw = kv;
  for (const auto& [x, g, fv, fw, ft] : a.points()) {
    kv += g * s.EIz * fv.d2 * fv.d2.transpose();
    kw += g * s.EIy * fw.d2 * fw.d2.transpose();
  }
  const Eigen::Matrix4d kt = a.torsion_stiffness();
  scatter(K, dofs_v, dofs_v, kv);
  scatter(K, dofs_w, dofs_w, kw);
  scatter(K, dofs_phi, dofs_phi, kt);
  return K;
}

// Second-order energy of the initial stresses (principal axes, warping
// ordinate referred to the shear centre, vector convention of the moments):
//   1/2 int N (v'^2 + w'^2 + iM^2 phi'^2) dx + int N (zM v' - yM w') phi' dx
//   + int (My v'' + Mz w'') phi dx + 1/2 int (My ry - Mz rz) phi'^2 dx
// The last term is the Wagner term of the bending stresses,
// int sigma ((y - yM)^2 + (z - zM)^2) dA with sigma = My z/Iy - Mz y/Iz.
// The moment terms are written in the form that includes the work of the
// shear stresses, so that moment gradients are covered. This is the
// additional energy of the second-order theory of thin-walled beams of
// Roik, Carl, Lindner (Biegetorsionsprobleme gerader dünnwandiger Stäbe,
// 1972), with iM^2 = (Iy + Iz)/A + yM^2 + zM^2 and the asymmetry constants
// ry = int z (y^2 + z^2) dA / Iy - 2 zM, rz = int y (y^2 + z^2) dA / Iz - 2 yM;
// for monosymmetric I sections the same energy as that of Trahair
// (Flexural-Torsional Buckling of Structures, 1993) with his Wagner
// coefficient. Its second variation with the shape functions N of the
// fields gives the geometric stiffness
//   Kg_vv = int N N'v^T N'v dx,    Kg_ww = int N N'w^T N'w dx,
//   Kg_tt = int (N iM^2 + My ry - Mz rz) N'phi^T N'phi dx,
//   Kg_vt = int (N zM N'v^T N'phi + My N''v^T Nphi) dx,
//   Kg_wt = int (-N yM N'w^T N'phi + Mz N''w^T Nphi) dx,
// (Kg_tv, Kg_tw the transposes) with N, My, Mz linear between the ends.
FeGeometricStiffness::FeGeometricStiffness(const FeShapeFunctions& a) {
  const auto& s = a.values();
  iM2_ = s.iM2;
  ym_ = s.ym;
  zm_ = s.zm;
  ry_ = s.ry;
  rz_ = s.rz;
  for (int e = 0; e < 2; ++e) {
    vv_[e].setZero();
    tt_[e].setZero();
    vt_[e].setZero();
    mt_[e].setZero();
  }
  for (const auto& [x, g, fv, fw, ft] : a.points()) {
    const double r = x / s.L;
    const double weight[2] = {g * (1 - r), g * r};
    for (int e = 0; e < 2; ++e) {
      vv_[e] += weight[e] * fv.d1 * fv.d1.transpose();
      tt_[e] += weight[e] * ft.d1 * ft.d1.transpose();
      vt_[e] += weight[e] * fv.d1 * ft.d1.transpose();
      mt_[e] += weight[e] * fv.d2 * ft.f.transpose();
    }
  }
}

FeGeometricStiffness::Blocks FeGeometricStiffness::of(double NA, double NB, double MyA, double MyB, double MzA,
                                                      double MzB) const {
  Blocks k;
  k.vv = NA * vv_[0] + NB * vv_[1];
  k.tt = (NA * iM2_ + MyA * ry_ - MzA * rz_) * tt_[0] + (NB * iM2_ + MyB * ry_ - MzB * rz_) * tt_[1];
  const Eigen::Matrix4d nvt = NA * vt_[0] + NB * vt_[1];
  k.vt = zm_ * nvt + (MyA * mt_[0] + MyB * mt_[1]);
  // The w field is the v field with the rotations negated (w' = -phiy):
  // rows 1 and 3 of the w-phi block change sign.
  k.wt = -ym_ * nvt + (MzA * mt_[0] + MzB * mt_[1]);
  k.wt.row(1) = -k.wt.row(1);
  k.wt.row(3) = -k.wt.row(3);
  return k;
}

namespace {
constexpr double sign_w[4] = {1, -1, 1, -1};
}  // namespace

void FeGeometricStiffness::Blocks::add_to(Mat14& K) const {
  for (int b = 0; b < 4; ++b) {
    for (int a = 0; a < 4; ++a) {
      K(dofs_v[a], dofs_v[b]) += vv(a, b);
      K(dofs_w[a], dofs_w[b]) += sign_w[a] * sign_w[b] * vv(a, b);
      K(dofs_phi[a], dofs_phi[b]) += tt(a, b);
      K(dofs_v[a], dofs_phi[b]) += vt(a, b);
      K(dofs_phi[b], dofs_v[a]) += vt(a, b);
      K(dofs_w[a], dofs_phi[b]) += wt(a, b);
      K(dofs_phi[b], dofs_w[a]) += wt(a, b);
    }
  }
}

Vec14 FeGeometricStiffness::Blocks::times(const Vec14& d) const {
  Eigen::Vector4d dv, dw, dt, dw_signed;
  for (int a = 0; a < 4; ++a) {
    dv(a) = d(dofs_v[a]);
    dw(a) = d(dofs_w[a]);
    dt(a) = d(dofs_phi[a]);
    dw_signed(a) = sign_w[a] * dw(a);
  }
  const Eigen::Vector4d fv = vv * dv + vt * dt;
  const Eigen::Vector4d fw = vv * dw_signed;
  const Eigen::Vector4d fwt = wt * dt;
  const Eigen::Vector4d ft = tt * dt + vt.transpose() * dv + wt.transpose() * dw;
  Vec14 f = Vec14::Zero();
  for (int a = 0; a < 4; ++a) {
    f(dofs_v[a]) = fv(a);
    f(dofs_w[a]) = sign_w[a] * fw(a) + fwt(a);
    f(dofs_phi[a]) = ft(a);
  }
  return f;
}

Mat14 geometric_stiffness(const FeShapeFunctions& a, double NA, double NB, double MyA, double MyB, double MzA,
                          double MzB) {
  Mat14 K = Mat14::Zero();
  FeGeometricStiffness(a).of(NA, NB, MyA, MyB, MzA, MzB).add_to(K);
  return K;
}

// The consistent nodal forces f = int N^T q dx of the shape functions N
// (Przemieniecki 1968, as the stiffness), by the Gauss points.
Vec14 load_vector(const FeShapeFunctions& a, const FeLineLoad& q) {
  const auto& s = a.values();
  Vec14 f = Vec14::Zero();
  auto linear = [&](const double(&w)[2], double r) { return w[0] + (w[1] - w[0]) * r; };
  for (const auto& [x, g, fv, fw, ft] : a.points()) {
    const double r = x / s.L;
    f(0) += g * linear(q.qu, r) * (1 - r);
    f(7) += g * linear(q.qu, r) * r;
    // Work of the loads: qv v + qw w + mx phi + my phiy + mz phiz + b phi',
    // with phiy = -w' and phiz = v'; the bimoment item b is that of the load
    // generation, the bimoment -b of the internal-force convention.
    const Eigen::Vector4d pv = linear(q.qv, r) * fv.f + linear(q.mz, r) * fv.d1;
    const Eigen::Vector4d pw = linear(q.qw, r) * fw.f - linear(q.my, r) * fw.d1;
    const Eigen::Vector4d pt = linear(q.mx, r) * ft.f + linear(q.b, r) * ft.d1;
    for (int k = 0; k < 4; ++k) {
      f(dofs_v[k]) += g * pv(k);
      f(dofs_w[k]) += g * pw(k);
      f(dofs_phi[k]) += g * pt(k);
    }
  }
  return f;
}

// The nodal forces of free strains: f = int B^T E I kappa0 dx (B the
// curvature functions N''), and EA eps0 at the axial ends.
Vec14 temperature_vector(const FeShapeFunctions& a, double eps0, double kappa_v, double kappa_w) {
  const auto& s = a.values();
  Vec14 f = Vec14::Zero();
  f(0) -= s.EA * eps0;
  f(7) += s.EA * eps0;
  for (const auto& [x, g, fv, fw, ft] : a.points()) {
    for (int k = 0; k < 4; ++k) {
      f(dofs_v[k]) += g * s.EIz * kappa_v * fv.d2(k);
      f(dofs_w[k]) += g * s.EIy * kappa_w * fw.d2(k);
    }
  }
  return f;
}

}  // namespace kernels

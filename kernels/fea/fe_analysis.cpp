// Analysis of the thin-walled beam model.
//
// Every element of the file is divided at its output stations and at the
// ends of its load items into sub-elements. Between these points the loads
// are smooth, so the nodal values of the cubic bending functions and of the
// exact twist functions are exact and the end forces of the sub-elements give
// the internal forces at the stations exactly (first order). In second
// order the sub-elements are cut further (see subdivided); the results stay
// at the stations.
//
// Load codes: the second letter names the axis, U, V, W the element axes and
// X, Y, Z the global axes; distributed forces with the third letter L act per
// unit length of the element, with G per unit length of the element's
// projection on the global x axis; distributed moments (M) and bimoments (B)
// act per unit length of the element. Transverse forces act at the shear
// centre, axial forces at the centroid: the generation of the load items adds
// the moments and bimoments of their eccentricities.
//
// Supports act at the system line in the direction from the node to their
// reference node; a reaction is what the support exerts on the beam.
//
// Second order: equilibrium in the deformed state with the geometric
// stiffness of N, My and Mz (flexural-torsional coupling and the Wagner term
// N iM^2 phi'^2), the internal forces taken from the last state and the
// iteration (see iterate_second_order) repeated until the displacements
// stand still. The imperfection
// (node offsets, joined by a smooth curve) enters as the initial shape on
// which the geometric stiffness acts; the reported deformations are those
// added by the loads. The Wagner terms of My and Mz of monosymmetric
// sections come from the asymmetry constants ry, rz of the section record
// (0 when the file gives none); loads act at the shear centre, so there is
// no load-height effect. A stiffness of the state found that is no longer
// positive definite means the load lies above the critical load: the run
// fails.
//
// Fine meshes: the first-order solution is checked, and where it pays
// refined, against the residual of the element matrices in extended
// precision (see refinement_bound).
#include "fe_analysis.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "fe_element.h"
#include "fe_input.h"
#include "fe_profile_ldlt.h"

namespace kernels {
namespace {

using Mat7 = Eigen::Matrix<double, 7, 7>;
using Vec3 = Eigen::Vector3d;

// The extended precision of the residuals and of the factorisation of very
// fine meshes: the x87 format of 64 significant bits, 2^11 times finer than
// double.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits >= 64, "the refinement needs a long double of 64 significant bits");
using Vec14x = Eigen::Matrix<Real, 14, 1>;
using MatrixXx = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

// Positions along an element closer than this are one point [m]. The file
// gives coordinates and load positions to six decimals, so the length of an
// inclined element computed from its rounded node coordinates and the end of
// a load item written as that length may differ by about 1e-6 m; a finer
// tolerance would leave a sliver of a sub-element there, whose stiffness
// (12 EI / L^3) swamps that of its neighbours and makes the matrix singular
// in double precision.
constexpr double position_tolerance = 1e-5;
// A pivot below this part of its diagonal marks a singular matrix. The least
// pivot of a sound chain of n elements falls like 1/n^3 (the tip of a long
// cantilever), so the bound is lowered for long chains, never below 1e-14.
double pivot_bound(int n_pieces) {
  const double n = std::max(1.0, n_pieces / 100.0);
  return std::max(1e-14, 1e-9 / (n * n * n));
}
// Second order: iteration ends when no displacement changes by more than
// this part of the largest one (results are kept to seven digits).
constexpr double convergence_tolerance = 1e-9;

// First order, the accuracy of fine meshes. Summing the element matrices of
// a fine mesh into the assembled matrix rounds away part of what the
// elements hold: at a bending element the entries 12 EI / L^3 times the
// displacements of the whole beam are many orders of magnitude larger than
// the forces they leave, and the error of the solution grows steeply with
// the number of elements (an IPE 300 of 6 m on fork supports under a
// uniform load, midspan deflection: 7e-10 at 200 elements in the strong
// axis, 2e-8 in the weak axis, 7e-5 at 2000, 0.2 to 0.3 at 20 000). The
// solution is therefore checked by one step of iterative refinement on its
// load case of the largest displacement: the residual formed from the
// element matrices in extended precision, the correction solved with the
// factorisation at hand, its size against the displacements the relative
// error of the solution. Where it stays within refinement_bound (the
// convergence tolerance of the second order, which the results are kept
// to) the solution stands as computed; otherwise every load case is
// refined until its corrections fall below refinement_tolerance or stop
// contracting (the rounding floor of the extended residual), and the end
// forces are formed in extended precision too. Where the first correction
// exceeds extended_factorisation_bound the assembled matrix is too far off
// for the double factorisation to converge quickly (the iteration
// contracts by about that factor per step): the matrix is then assembled
// and factorised in extended precision as well. (Iterative refinement with
// a residual of higher precision, x <- x + A^-1 (b - A x): Higham,
// Accuracy and Stability of Numerical Algorithms, 2nd ed. 2002, ch. 12.)
constexpr double refinement_bound = convergence_tolerance;
constexpr double refinement_tolerance = 1e-12;
constexpr double extended_factorisation_bound = 1e-2;
constexpr int refinement_steps = 10;
// Second order: the residuals of the iteration are summed in extended
// precision where the assembly error exceeds this bound; in double
// precision their rounding would be of the size of that error, too close
// to the convergence tolerance for the iteration to settle.
constexpr double extended_residual_bound = 1e-2 * convergence_tolerance;

struct Node {
  Vec3 xyz;
  int number = 0;  // node number of the file, 0 for a node inside an element
  int beam = -1;   // element of a node inside it
  int dof = -1;    // first of its seven degrees of freedom
};

// The non-zero entries of one column of an end transformation: rows k and
// values w, rows ascending.
struct TransformColumn {
  int n = 0;
  std::array<int, 14> k{};
  std::array<double, 14> w{};
};

struct Piece {
  int beam = 0;
  int node_a = 0, node_b = 0;
  double x0 = 0, x1 = 0;
  FeShapeFunctions shape;
  Mat14 Ke;
  // The non-zero entries of Ke row by row (entries row_start[r] ..
  // row_start[r + 1] - 1 of row r): the residual forms its product in
  // extended precision.
  std::array<int, 15> row_start{};
  std::vector<int> columns;
  std::vector<double> values;
  Mat14 T;                                   // element dofs from node dofs (global axes)
  std::array<TransformColumn, 14> t_columns;  // its non-zero entries, column by column
  bool T_identity = false;                   // element axes are the global ones, no offsets
  std::vector<int> released;                 // released element dofs
  std::vector<std::pair<int, Vec14>> load;   // load case (0-based), distributed loads, temperature
  std::vector<std::pair<int, Vec14>> point;  // load case, point loads at the sub-element's ends
  Vec14 d0 = Vec14::Zero();                  // initial imperfection
  double GIt = 0;
  explicit Piece(const FeStiffness& s) : shape(s) {}
};

struct BeamGeometry {
  Eigen::Matrix3d R;  // rows: element axes u, v, w in global components
  double L = 0;
  std::vector<double> points;  // sub-element boundaries, local positions
  std::vector<int> stations;   // indices into points of the output stations
  int first_piece_index = 0;
};

// Static condensation of the released degrees of freedom.
struct Condensation {
  std::vector<int> c;
  Eigen::MatrixXd KccInv;
  Eigen::MatrixXd Kxc;  // all 14 rows, released columns
};

Condensation condense(const Mat14& K, const std::vector<int>& released) {
  Condensation k;
  k.c = released;
  const int n = static_cast<int>(released.size());
  Eigen::MatrixXd Kcc(n, n);
  k.Kxc.resize(14, n);
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) Kcc(a, b) = K(released[a], released[b]);
    k.Kxc.col(a) = K.col(released[a]);
  }
  Eigen::FullPivLU<Eigen::MatrixXd> lu(Kcc);
  if (!lu.isInvertible()) throw FeError("FE-Rechnung: Element mit Gelenken kinematisch");
  k.KccInv = lu.inverse();
  return k;
}

Mat14 condensed(const Mat14& K, const Condensation& k) {
  Mat14 Kc = K - k.Kxc * k.KccInv * k.Kxc.transpose();
  for (int i : k.c) {
    Kc.row(i).setZero();
    Kc.col(i).setZero();
  }
  return Kc;
}

Vec14 condensed(const Vec14& f, const Condensation& k) {
  Eigen::VectorXd fc(k.c.size());
  for (std::size_t a = 0; a < k.c.size(); ++a) fc(a) = f(k.c[a]);
  Vec14 r = f - k.Kxc * (k.KccInv * fc);
  for (int i : k.c) r(i) = 0;
  return r;
}

// Released displacements from the retained ones (those at c are ignored).
void recover(Vec14& d, const Vec14& f, const Condensation& k) {
  for (int i : k.c) d(i) = 0;
  Eigen::VectorXd rhs(k.c.size());
  for (std::size_t a = 0; a < k.c.size(); ++a) rhs(a) = f(k.c[a]) - k.Kxc.col(a).dot(d);
  const Eigen::VectorXd dc = k.KccInv * rhs;
  for (std::size_t a = 0; a < k.c.size(); ++a) d(k.c[a]) = dc(a);
}

// The same in extended precision.
void recover(Vec14x& d, const Vec14& f, const Condensation& k) {
  for (int i : k.c) d(i) = 0;
  Eigen::Matrix<Real, Eigen::Dynamic, 1> rhs(k.c.size());
  for (std::size_t a = 0; a < k.c.size(); ++a) rhs(a) = Real(f(k.c[a])) - k.Kxc.col(a).cast<Real>().dot(d);
  const Eigen::Matrix<Real, Eigen::Dynamic, 1> dc = k.KccInv.cast<Real>() * rhs;
  for (std::size_t a = 0; a < k.c.size(); ++a) d(k.c[a]) = dc(a);
}

Vec3 vec(const std::array<double, 3>& a) { return Vec3(a[0], a[1], a[2]); }

// Element dofs of one end from the seven node dofs in global axes: rotation
// into the element axes, then the rigid link from the system line to the
// centroid (axial) and to the shear centre (transverse).
Mat7 end_transformation(const Eigen::Matrix3d& R, double ey, double ez, double ys, double zs) {
  Mat7 Rot = Mat7::Zero();
  Rot.block<3, 3>(0, 0) = R;
  Rot.block<3, 3>(3, 3) = R;
  Rot(6, 6) = 1;
  Mat7 Off = Mat7::Identity();
  Off(dof_u, dof_phiy) = ez;
  Off(dof_u, dof_phiz) = -ey;
  Off(dof_v, dof_phi) = -zs;
  Off(dof_w, dof_phi) = ys;
  return Off * Rot;
}

// The element matrix in node dofs, G = T^T K T. T holds mostly zeros (the
// rotation of a beam along a global axis, no eccentricity), so only its
// non-zero entries are multiplied. The sums are formed as in the dense
// products of the matrix library that this replaces, so that the values stay
// the same to the last bit: K T column by column in ascending order, T^T (K T)
// as the pairwise sum of that library (even and odd terms in two trees,
// then added), of which only the terms of the one end block of T remain.
Mat14 transformed(const Mat14& K, const std::array<TransformColumn, 14>& T) {
  // A column of T with a single entry (the common case) gives a single
  // product per value.
  Mat14 KT;
  for (int b = 0; b < 14; ++b) {
    const TransformColumn& sp = T[b];
    if (sp.n == 1) {
      KT.col(b) = K.col(sp.k[0]) * sp.w[0];
      continue;
    }
    for (int a = 0; a < 14; ++a) {
      double sum = 0;
      for (int i = 0; i < sp.n; ++i) sum += K(a, sp.k[i]) * sp.w[i];
      KT(a, b) = sum;
    }
  }
  Mat14 G;
  for (int a = 0; a < 14; ++a) {
    const TransformColumn& sp = T[a];
    if (sp.n == 1) {
      G.row(a) = sp.w[0] * KT.row(sp.k[0]);
      continue;
    }
    const int o = a < 7 ? 0 : 7;  // first row of the end block
    for (int b = 0; b < 14; ++b) {
      double x[7] = {};
      for (int i = 0; i < sp.n; ++i) x[sp.k[i] - o] = sp.w[i] * KT(sp.k[i], b);
      if (o == 0)  // terms 0 .. 6: even (x0 + (x2 + x4)) + x6, odd x1 + (x3 + x5)
        G(a, b) = ((x[0] + (x[2] + x[4])) + x[6]) + (x[1] + (x[3] + x[5]));
      else  // terms 7 .. 13: even x8 + (x10 + x12), odd (x7 + x9) + (x11 + x13)
        G(a, b) = (x[1] + (x[3] + x[5])) + ((x[0] + x[2]) + (x[4] + x[6]));
    }
  }
  return G;
}

// Second order: the geometric stiffness takes N, My and Mz as linear
// within a sub-element, and the moment of a distributed load is a parabola
// (a single element over a field under a uniform load overrates the
// critical moment threefold, eight pieces still by 1 %). A coarse element is
// therefore cut into pieces no longer than a twelfth of it, the boundaries
// kept: for a field of one element under a uniform load the critical moment
// then lies 0.5 % above the exact one. A beam whose elements are already
// short is not cut further: pieces need not be shorter than 1/200 of the
// whole beam (at least 200 pieces over the beam, or 12 per element), which
// keeps the cost of a finely meshed beam that of its own elements.
constexpr int split_second_order = 12;
constexpr int split_beam_second_order = 200;

std::vector<double> subdivided(const std::vector<double>& points, double L, double L_total) {
  const double hMax = std::max(L / split_second_order, L_total / split_beam_second_order);
  std::vector<double> p = {points.front()};
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double a = points[k], b = points[k + 1];
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / hMax - 1e-9)));
    for (int i = 1; i < n; ++i) p.push_back(a + (b - a) * i / n);
    p.push_back(b);
  }
  return p;
}

double lagrange_derivative(const double s[3], const double f[3], double x) {
  return f[0] * (2 * x - s[1] - s[2]) / ((s[0] - s[1]) * (s[0] - s[2])) +
         f[1] * (2 * x - s[0] - s[2]) / ((s[1] - s[0]) * (s[1] - s[2])) +
         f[2] * (2 * x - s[0] - s[1]) / ((s[2] - s[0]) * (s[2] - s[1]));
}

class Analysis {
 public:
  Analysis(const FeModel& m, FeRefinement refinement) : m_(m), refinement_(refinement) {}
  FeResult run();

 private:
  void prepare();
  void distribute_loads();
  void imperfections();
  void pattern();
  void check_rigid_body() const;
  // Second order: the geometric stiffness of the internal forces s (N, My,
  // Mz at both ends of every sub-element), the element matrices Ke + Kg in
  // use and their condensations.
  void set_geometric_state(const std::vector<std::array<double, 6>>& s);
  // Assembles the element matrices in use (elastic, or those of the
  // geometric state) with the springs and factorises the sum; throws FeError
  // on a pivot that is not clearly positive.
  void factorise();
  // The loads of all load cases in node dofs, one column each.
  Eigen::MatrixXd load_matrix() const;
  // Element displacements of sub-element j from the node displacements d.
  Vec14 element_displacements(std::size_t j, const Eigen::VectorXd& d) const;
  // The loads of load case lc on sub-element j in element dofs: the
  // distributed ones (with the forces of the imperfection in a geometric
  // state) and, with points, those at its ends.
  Vec14 element_loads(std::size_t j, int lc, bool with_points) const;
  // The out-of-balance forces of the load cases lc0 .. lc0 + n - 1 at the
  // displacements D (n columns): their loads (with those of the imperfection
  // in a geometric state) less the forces of the element matrices in use and
  // of the springs, summed element by element in extended precision.
  Eigen::MatrixXd residual(const Eigen::MatrixXd& D, int lc0) const;
  // The same summed in double precision, for meshes whose assembly error
  // lies far below the convergence tolerance of the second order.
  Eigen::VectorXd residual_double(const Eigen::VectorXd& d, int lc) const;
  // The forces K de of sub-element j in extended precision: the elastic
  // part entry by entry in extended precision, the geometric part (orders
  // smaller at a fine mesh) in double.
  Vec14x element_forces(std::size_t j, const Vec14x& de) const;
  // Element displacements of sub-element j from the node displacements of
  // column c of D, in extended precision.
  Vec14x element_displacements(std::size_t j, const Eigen::Ref<const Eigen::MatrixXd>& D, int c) const;
  // First order: the relative error that the rounding of the assembled
  // matrix leaves in D, and the refinement of D.
  double assembly_error(const Eigen::MatrixXd& D) const;
  void refine(Eigen::MatrixXd& D, double error);
  // Second order of load case lc from its first-order displacements d;
  // returns the number of iteration steps.
  int iterate_second_order(Eigen::VectorXd& d, int lc);
  // Element displacements and end forces of the load cases lc0 .. lc0 + n - 1
  // (the n columns of D).
  struct End {
    Eigen::Matrix<double, 14, Eigen::Dynamic> d, f;
  };
  End end_values(std::size_t j, const Eigen::Ref<const Eigen::MatrixXd>& D, int lc0) const;
  std::vector<std::array<double, 6>> end_forces(const Eigen::VectorXd& d, int lc) const;
  void results(const Eigen::MatrixXd& D, int lc0, FeResult& e) const;
  std::string place_text(int dof) const;

  const FeModel& m_;
  const FeRefinement refinement_;
  std::vector<Node> nodes_;
  std::vector<int> node_of_number_;
  std::vector<BeamGeometry> geo_;
  std::vector<Piece> pieces_;
  int ndof_ = 0;
  int n_lc_ = 1;
  // Current state of the factorisation.
  std::vector<Mat14> K_current_;                  // matrix used per sub-element
  bool geometric_ = false;                        // the matrices include the geometric stiffness
  std::vector<FeGeometricStiffness::Blocks> Kg_;  // the geometric stiffness per sub-element
  std::vector<Vec14> Kg_d0_;                      // its forces on the imperfection
  std::vector<FeGeometricStiffness> Kg_basis_;
  std::vector<std::optional<Condensation>> cond_;
  std::vector<char> unused_;
  struct Spring {
    int line, column;
    double value;
    int slot = 0;
  };
  std::vector<Spring> springs_;
  Eigen::SparseMatrix<double> K_;
  // Per sub-element its entries of the lower triangle: the place in the
  // value array and the index into the element matrix (column-major).
  struct Slot {
    int value, entry;
  };
  std::vector<std::vector<Slot>> slots_;
  std::vector<int> diagonal_;
  bool analysed_ = false;
  double pivot_bound_ = 1e-9;
  // The profile factorisation for a chain of elements, the general sparse
  // one otherwise; both give the same numbers where both apply.
  FeProfileLdlt profile_;
  bool profile_applies_ = false;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>> ldlt_;
  // The extended-precision factorisation of very fine meshes, of the same
  // matrix and structure.
  bool extended_ = false;
  Eigen::SparseMatrix<Real> K_x_;
  FeProfileLdltOf<Real> profile_x_;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<Real>, Eigen::Upper, Eigen::NaturalOrdering<int>> ldlt_x_;
  // The displacements have been refined: the end forces are formed in
  // extended precision as well.
  bool refined_ = false;
  // The second-order residuals are summed in extended precision.
  bool extended_residual_ = false;
  Eigen::MatrixXd solve(const Eigen::MatrixXd& F) const {
    if (extended_) {
      const MatrixXx Fx = F.cast<Real>();
      return (profile_applies_ ? profile_x_.solve(Fx) : MatrixXx(ldlt_x_.solve(Fx))).cast<double>();
    }
    return profile_applies_ ? profile_.solve(F) : Eigen::MatrixXd(ldlt_.solve(F));
  }
  bool second_ = false;
};

void Analysis::prepare() {
  const int nb = static_cast<int>(m_.beams.size());
  second_ = m_.order == 3;
  geo_.resize(nb);
  // Sub-element boundaries: ends, stations, load positions.
  std::vector<std::vector<double>> marks(nb);
  for (int b = 0; b < nb; ++b) {
    const auto& el = m_.beams[b];
    auto& g = geo_[b];
    const Vec3 A = vec(m_.nodes[el.node_a - 1].xyz);
    const Vec3 E = vec(m_.nodes[el.node_e - 1].xyz);
    const Vec3 Rp = vec(m_.ref_nodes[el.ref_node - 1].xyz);
    g.L = (E - A).norm();
    const Vec3 u = (E - A) / g.L;
    Vec3 v = (Rp - A) - (Rp - A).dot(u) * u;
    v.normalize();
    const Vec3 w = u.cross(v);
    g.R.row(0) = u.transpose();
    g.R.row(1) = v.transpose();
    g.R.row(2) = w.transpose();
    marks[b] = {0.0, g.L};
    for (double p : el.output_points) marks[b].push_back(std::clamp(p, 0.0, g.L));
  }
  for (const auto& l : m_.loads) {
    const double L = geo_[l.beam - 1].L;
    marks[l.beam - 1].push_back(std::clamp(l.a, 0.0, L));
    if (l.code[0] == 'S') marks[l.beam - 1].push_back(std::clamp(l.e, 0.0, L));
  }
  double L_total = 0;
  for (const auto& g : geo_) L_total += g.L;
  for (int b = 0; b < nb; ++b) {
    auto p = marks[b];
    std::sort(p.begin(), p.end());
    auto& g = geo_[b];
    g.points.clear();
    for (double x : p) {
      if (g.points.empty() || x - g.points.back() > position_tolerance) g.points.push_back(x);
    }
    if (g.L - g.points.back() <= position_tolerance) g.points.back() = g.L;
    else g.points.push_back(g.L);
    if (second_) g.points = subdivided(g.points, g.L, L_total);
    // Stations: start, the listed points in ascending order, end.
    std::vector<double> s = {0.0, g.L};
    for (double x : m_.beams[b].output_points) s.push_back(std::clamp(x, 0.0, g.L));
    std::sort(s.begin(), s.end());
    double last_row = -1;
    for (double x : s) {
      if (!g.stations.empty() && x - last_row <= position_tolerance) continue;
      last_row = x;
      int k = 0;
      while (k + 1 < static_cast<int>(g.points.size()) && std::abs(g.points[k] - x) > position_tolerance) ++k;
      g.stations.push_back(k);
    }
  }
  std::size_t n_pieces = 0;
  for (const auto& g : geo_) n_pieces += g.points.size() - 1;
  pieces_.reserve(n_pieces);
  // Nodes and degrees of freedom in the order of the chain.
  node_of_number_.assign(m_.nodes.size(), -1);
  auto node_for = [&](int number) {
    int& k = node_of_number_[number - 1];
    if (k < 0) {
      k = static_cast<int>(nodes_.size());
      Node nd;
      nd.xyz = vec(m_.nodes[number - 1].xyz);
      nd.number = number;
      nd.dof = 7 * k;
      nodes_.push_back(nd);
    }
    return k;
  };
  for (int b = 0; b < nb; ++b) {
    const auto& el = m_.beams[b];
    auto& g = geo_[b];
    const auto& pr = m_.properties[el.property - 1];
    const auto& mat = m_.materials[el.material - 1];
    const double G = mat.E / (2 * (1 + mat.nu));
    FeStiffness s;
    s.EA = mat.E * pr.A;
    s.EIy = mat.E * pr.Iy;
    s.EIz = mat.E * pr.Iz;
    s.GIt = G * pr.It;
    s.EIw = mat.E * pr.Iw;
    s.ym = pr.ym;
    s.zm = pr.zm;
    s.ry = pr.ry;
    s.rz = pr.rz;
    s.iM2 = (pr.Iy + pr.Iz) / pr.A + pr.ym * pr.ym + pr.zm * pr.zm;
    s.warping = pr.Iw > 0;
    const Vec3 A = vec(m_.nodes[el.node_a - 1].xyz);
    const Vec3 ecc_a = g.R * vec(el.ecc_start), ecc_e = g.R * vec(el.ecc_end);
    g.first_piece_index = static_cast<int>(pieces_.size());
    int before = node_for(el.node_a);
    const int n = static_cast<int>(g.points.size()) - 1;
    for (int k = 0; k < n; ++k) {
      int next;
      if (k + 1 == n) {
        next = node_for(el.node_e);
      } else {
        Node nd;
        nd.xyz = A + g.points[k + 1] * g.R.row(0).transpose();
        nd.beam = b;
        next = static_cast<int>(nodes_.size());
        nd.dof = 7 * next;
        nodes_.push_back(nd);
      }
      s.L = g.points[k + 1] - g.points[k];
      Piece t(s);
      t.beam = b;
      t.node_a = before;
      t.node_b = next;
      t.x0 = g.points[k];
      t.x1 = g.points[k + 1];
      t.GIt = s.GIt;
      t.Ke = element_stiffness(t.shape);
      for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 14; ++c) {
          if (t.Ke(r, c) == 0) continue;
          t.columns.push_back(c);
          t.values.push_back(t.Ke(r, c));
        }
        t.row_start[r + 1] = static_cast<int>(t.columns.size());
      }
      t.T.setZero();
      for (int e = 0; e < 2; ++e) {
        const double r = (e == 0 ? t.x0 : t.x1) / g.L;
        const Vec3 ex = ecc_a + (ecc_e - ecc_a) * r;
        t.T.block<7, 7>(7 * e, 7 * e) = end_transformation(g.R, ex(1), ex(2), ex(1) + s.ym, ex(2) + s.zm);
      }
      for (int c = 0; c < 14; ++c) {
        TransformColumn& sp = t.t_columns[c];
        for (int r = 0; r < 14; ++r) {
          if (t.T(r, c) != 0) {
            sp.k[sp.n] = r;
            sp.w[sp.n] = t.T(r, c);
            ++sp.n;
          }
        }
      }
      t.T_identity = t.T == Mat14::Identity();
      auto release_dofs = [&](int code, int end_no) {
        if (code / 1000 % 10) t.released.push_back(7 * end_no + dof_phi);
        if (code / 100 % 10) t.released.push_back(7 * end_no + dof_phiy);
        if (code / 10 % 10) t.released.push_back(7 * end_no + dof_phiz);
        if (code % 10 && s.warping) t.released.push_back(7 * end_no + dof_theta);
      };
      if (k == 0) release_dofs(el.release_start, 0);
      if (k + 1 == n) release_dofs(el.release_end, 1);
      pieces_.push_back(std::move(t));
      before = next;
    }
  }
  ndof_ = 7 * static_cast<int>(nodes_.size());
}

// Distributes the load items, the self weight and the temperatures over the
// sub-elements as load vectors in element dofs.
void Analysis::distribute_loads() {
  int max_lc = m_.self_weight_case;
  for (const auto& l : m_.loads) max_lc = std::max(max_lc, l.load_case);
  for (const auto& t : m_.temperatures) max_lc = std::max(max_lc, t.load_case);
  n_lc_ = std::max(1, max_lc);
  auto add_into = [](std::vector<std::pair<int, Vec14>>& list, int lc, const Vec14& f) {
    for (auto& [l, v] : list) {
      if (l == lc) {
        v += f;
        return;
      }
    }
    list.emplace_back(lc, f);
  };
  auto add_to = [&](Piece& t, int lc, const Vec14& f) { add_into(t.load, lc, f); };
  auto axis_index = [](char a) { return std::string("XYZ").find(a); };
  for (const auto& l : m_.loads) {
    const int b = l.beam - 1;
    const auto& g = geo_[b];
    const int lc = l.load_case - 1;
    const char kind = l.code[0], axis = l.code[1];
    // Components in the element axes of a unit vector along the code's axis.
    Vec3 direction = Vec3::Zero();
    if (axis == 'U') direction(0) = 1;
    else if (axis == 'V') direction(1) = 1;
    else if (axis == 'W') direction(2) = 1;
    else direction = g.R.col(static_cast<int>(axis_index(axis)));
    const int first_piece = g.first_piece_index;
    const int n = static_cast<int>(g.points.size()) - 1;
    if (kind != 'S') {
      const double a = std::clamp(l.a, 0.0, g.L);
      int k = 0;
      while (k < n && std::abs(g.points[k] - a) > position_tolerance) ++k;
      const int piece = first_piece + std::min(k, n - 1);
      const int base = k < n ? 0 : 7;
      Vec14 f = Vec14::Zero();
      if (kind == 'P') f.segment<3>(base + dof_u) = l.value_a * direction;
      else if (kind == 'M') f.segment<3>(base + dof_phi) = l.value_a * direction;
      // An item BU = b does the work +b phi': the load generation writes
      // b = P ey ez for a force P at (ey, ez), whose bimoment is
      // P omega = -P ey ez with the principal sectorial coordinate of the
      // section values (omega = -y z for a doubly symmetric I).
      else f(base + dof_theta) = l.value_a;
      add_into(pieces_[piece].point, lc, f);
      continue;
    }
    const char type = l.code[2];
    double factor = 1;
    if (type == 'G') factor = std::abs(g.R(0, 0));
    const double length = l.e - l.a;
    for (int k = 0; k < n; ++k) {
      Piece& t = pieces_[first_piece + k];
      if (t.x0 < l.a - position_tolerance || t.x1 > l.e + position_tolerance || length <= position_tolerance) continue;
      FeLineLoad q;
      for (int e = 0; e < 2; ++e) {
        const double x = e == 0 ? t.x0 : t.x1;
        const double value = factor * (l.value_a + (l.value_e - l.value_a) * (x - l.a) / length);
        const Vec3 c = value * direction;
        if (type == 'L' || type == 'G') {
          q.qu[e] = c(0);
          q.qv[e] = c(1);
          q.qw[e] = c(2);
        } else if (type == 'M') {
          q.mx[e] = c(0);
          q.my[e] = c(1);
          q.mz[e] = c(2);
        } else {
          q.b[e] = value;
        }
      }
      add_to(t, lc, load_vector(t.shape, q));
    }
  }
  for (Piece& t : pieces_) {
    const auto& el = m_.beams[t.beam];
    const auto& g = geo_[t.beam];
    if (m_.self_weight_case > 0) {
      // Self weight: unit weight times area, along global +z.
      const double q = m_.materials[el.material - 1].gamma * m_.properties[el.property - 1].A;
      if (q != 0) {
        FeLineLoad s;
        const Vec3 c = q * g.R.col(2);
        for (int e = 0; e < 2; ++e) {
          s.qu[e] = c(0);
          s.qv[e] = c(1);
          s.qw[e] = c(2);
        }
        add_to(t, m_.self_weight_case - 1, load_vector(t.shape, s));
      }
    }
  }
  for (const auto& tp : m_.temperatures) {
    const int b = tp.beam - 1;
    const auto& el = m_.beams[b];
    const double alpha = m_.materials[el.material - 1].alpha_T;
    // Linear temperature over the depth: the free curvature of the fibre
    // strain alpha T; the uniform part gives the free axial strain.
    const double kappa = tp.depth > 1e-9 ? -alpha * (tp.t_plus - tp.t_minus) / tp.depth : 0.0;
    const double eps0 = alpha * tp.t0;
    const auto& g = geo_[b];
    for (int k = 0; k + 1 < static_cast<int>(g.points.size()); ++k) {
      Piece& t = pieces_[g.first_piece_index + k];
      add_to(t, tp.load_case - 1,
             temperature_vector(t.shape, eps0, tp.direction == 'Y' ? kappa : 0.0, tp.direction == 'Z' ? kappa : 0.0));
    }
  }
}

// Initial imperfection of the second-order run: the node offsets, joined by
// a smooth curve (slopes from the neighbouring nodes), in element dofs.
void Analysis::imperfections() {
  const int nk = static_cast<int>(m_.nodes.size());
  std::vector<int> prev(nk, -1), next(nk, -1);
  for (const auto& el : m_.beams) {
    next[el.node_a - 1] = el.node_e - 1;
    prev[el.node_e - 1] = el.node_a - 1;
  }
  auto pos = [&](int k) { return vec(m_.nodes[k].xyz); };
  auto imperf = [&](int k) { return vec(m_.nodes[k].imperfection_offset); };
  std::vector<Vec3> slope(nk, Vec3::Zero());
  for (int k = 0; k < nk; ++k) {
    if (!m_.nodes[k].defined) continue;
    int p[3];
    if (prev[k] >= 0 && next[k] >= 0) {
      p[0] = prev[k];
      p[1] = k;
      p[2] = next[k];
    } else if (next[k] >= 0 && next[next[k]] >= 0) {
      p[0] = k;
      p[1] = next[k];
      p[2] = next[next[k]];
    } else if (prev[k] >= 0 && prev[prev[k]] >= 0) {
      p[0] = prev[prev[k]];
      p[1] = prev[k];
      p[2] = k;
    } else {
      const int a = prev[k] >= 0 ? prev[k] : k, e = next[k] >= 0 ? next[k] : k;
      const double l = (pos(e) - pos(a)).norm();
      if (l > 0) slope[k] = (imperf(e) - imperf(a)) / l;
      continue;
    }
    const double s[3] = {0, (pos(p[1]) - pos(p[0])).norm(),
                         (pos(p[1]) - pos(p[0])).norm() + (pos(p[2]) - pos(p[1])).norm()};
    const double x = p[0] == k ? s[0] : (p[1] == k ? s[1] : s[2]);
    for (int c = 0; c < 3; ++c) {
      const double f[3] = {imperf(p[0])(c), imperf(p[1])(c), imperf(p[2])(c)};
      slope[k](c) = lagrange_derivative(s, f, x);
    }
  }
  for (Piece& t : pieces_) {
    const auto& el = m_.beams[t.beam];
    const auto& g = geo_[t.beam];
    const int a = el.node_a - 1, e = el.node_e - 1;
    const Vec3 dA = g.R * imperf(a), dE = g.R * imperf(e);
    const Vec3 sA = g.R * slope[a], sE = g.R * slope[e];
    FeStiffness s;
    s.L = g.L;
    FeShapeFunctions curve(s);
    for (int end_no = 0; end_no < 2; ++end_no) {
      const double x = end_no == 0 ? t.x0 : t.x1;
      const auto h = curve.v(x);
      const double v0 = h.f(0) * dA(1) + h.f(1) * sA(1) + h.f(2) * dE(1) + h.f(3) * sE(1);
      const double v1 = h.d1(0) * dA(1) + h.d1(1) * sA(1) + h.d1(2) * dE(1) + h.d1(3) * sE(1);
      const double w0 = h.f(0) * dA(2) + h.f(1) * sA(2) + h.f(2) * dE(2) + h.f(3) * sE(2);
      const double w1 = h.d1(0) * dA(2) + h.d1(1) * sA(2) + h.d1(2) * dE(2) + h.d1(3) * sE(2);
      t.d0(7 * end_no + dof_v) = v0;
      t.d0(7 * end_no + dof_phiz) = v1;
      t.d0(7 * end_no + dof_w) = w0;
      t.d0(7 * end_no + dof_phiy) = -w1;
    }
  }
}

std::string Analysis::place_text(int dof) const {
  static const char* names[7] = {"ux", "uy", "uz", "phix", "phiy", "phiz", "Woelbung"};
  const Node& k = nodes_[dof / 7];
  std::string place = k.number > 0 ? "Knoten " + std::to_string(k.number) : "im Element " + std::to_string(k.beam + 1);
  return place + ", Freiheitsgrad " + names[dof % 7];
}

// The sparsity pattern of the stiffness matrix (every element block in full,
// so that the geometric stiffness adds no entries) and, per sub-element and
// per spring, the places of its entries in the value array.
void Analysis::pattern() {
  std::vector<Eigen::Triplet<double>> trip;
  trip.reserve(pieces_.size() * 105 + m_.supports.size() * 6 + ndof_);
  for (int i = 0; i < ndof_; ++i) trip.emplace_back(i, i, 0.0);
  auto dofs_of = [&](const Piece& t, int(&dofs)[14]) {
    for (int i = 0; i < 7; ++i) {
      dofs[i] = nodes_[t.node_a].dof + i;
      dofs[7 + i] = nodes_[t.node_b].dof + i;
    }
  };
  for (const Piece& t : pieces_) {
    int dofs[14];
    dofs_of(t, dofs);
    for (int a = 0; a < 14; ++a)
      for (int b = 0; b < 14; ++b)
        if (dofs[a] >= dofs[b]) trip.emplace_back(dofs[b], dofs[a], 0.0);
  }
  springs_.clear();
  for (const auto& l : m_.supports) {
    const int k = node_of_number_[l.node - 1];
    if (k < 0) continue;  // a node without elements carries nothing
    const Vec3 d = (vec(m_.ref_nodes[l.ref_node - 1].xyz) - nodes_[k].xyz).normalized();
    const int base = nodes_[k].dof + (l.kind == 'T' ? 0 : l.kind == 'R' ? 3 : 6);
    if (l.kind == 'W') {
      springs_.push_back({base, base, l.spring});
      continue;
    }
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b <= a; ++b)
        if (d(a) * d(b) != 0) springs_.push_back({base + a, base + b, l.spring * d(a) * d(b)});
  }
  for (const auto& f : springs_) trip.emplace_back(f.column, f.line, 0.0);
  K_.resize(ndof_, ndof_);
  K_.setFromTriplets(trip.begin(), trip.end());
  K_.makeCompressed();
  // Place of entry (r, c), r >= c, of the lower triangle: the matrix is
  // stored as its upper triangle, which the factorisation reads without a
  // copy, so the entry lies in column r at row c.
  auto slot = [&](int r, int c) {
    const int* start = K_.innerIndexPtr() + K_.outerIndexPtr()[r];
    const int* row_end = K_.innerIndexPtr() + K_.outerIndexPtr()[r + 1];
    return static_cast<int>(std::lower_bound(start, row_end, c) - K_.innerIndexPtr());
  };
  slots_.assign(pieces_.size(), {});
  for (std::size_t j = 0; j < pieces_.size(); ++j) {
    int dofs[14];
    dofs_of(pieces_[j], dofs);
    slots_[j].reserve(105);
    for (int a = 0; a < 14; ++a)
      for (int b = 0; b < 14; ++b)
        if (dofs[a] >= dofs[b]) slots_[j].push_back({slot(dofs[a], dofs[b]), 14 * b + a});
  }
  for (auto& f : springs_) f.slot = slot(f.line, f.column);
  diagonal_.resize(ndof_);
  for (int i = 0; i < ndof_; ++i) diagonal_[i] = slot(i, i);
}

void Analysis::set_geometric_state(const std::vector<std::array<double, 6>>& s) {
  const std::size_t nt = pieces_.size();
  if (Kg_basis_.empty()) {
    Kg_basis_.reserve(nt);
    for (const Piece& t : pieces_) Kg_basis_.emplace_back(t.shape);
  }
  geometric_ = true;
  Kg_.resize(nt);
  Kg_d0_.resize(nt);
  K_current_.resize(nt);
  for (std::size_t j = 0; j < nt; ++j) {
    const Piece& t = pieces_[j];
    const auto& f = s[j];
    const FeGeometricStiffness::Blocks& Kg = Kg_[j] = Kg_basis_[j].of(f[0], f[1], f[2], f[3], f[4], f[5]);
    Kg_d0_[j] = Kg.times(t.d0);
    K_current_[j] = t.Ke;
    Kg.add_to(K_current_[j]);
    if (!t.released.empty()) cond_[j] = condense(K_current_[j], t.released);
  }
}

void Analysis::factorise() {
  const std::size_t nt = pieces_.size();
  if (slots_.empty()) pattern();
  const bool geometric = geometric_;
  if (!geometric) cond_.assign(nt, std::nullopt);
  double* value = K_.valuePtr();
  std::fill(value, value + K_.nonZeros(), 0.0);
  // In extended precision the element matrices are summed without the
  // rounding of double precision.
  if (extended_ && K_x_.nonZeros() == 0) K_x_ = K_.cast<Real>();
  Real* value_x = extended_ ? K_x_.valuePtr() : nullptr;
  if (extended_) std::fill(value_x, value_x + K_x_.nonZeros(), Real(0));
  Mat14 K, G;
  Eigen::Matrix<Real, 14, 14> Gx;
  for (std::size_t j = 0; j < nt; ++j) {
    const Piece& t = pieces_[j];
    const Mat14* Kp = geometric ? &K_current_[j] : &t.Ke;
    if (!t.released.empty()) {
      if (!geometric) cond_[j] = condense(*Kp, t.released);
      K = condensed(*Kp, *cond_[j]);
      Kp = &K;
    }
    if (extended_) {
      if (t.T_identity) Gx = Kp->cast<Real>();
      else Gx = t.T.cast<Real>().transpose() * (Kp->cast<Real>() * t.T.cast<Real>());
      for (const Slot& st : slots_[j]) value_x[st.value] += Gx.data()[st.entry];
    }
    // T^T K T is K itself where T is the identity.
    if (!t.T_identity) {
      G = transformed(*Kp, t.t_columns);
      Kp = &G;
    }
    const double* entries = Kp->data();
    for (const Slot& st : slots_[j]) value[st.value] += entries[st.entry];
  }
  for (const auto& f : springs_) {
    value[f.slot] += f.value;
    if (extended_) value_x[f.slot] += f.value;
  }
  // Degrees of freedom that no element and no support touches (warping of
  // sections without warping stiffness) are held.
  if (unused_.empty()) {
    unused_.assign(ndof_, 0);
    for (int i = 0; i < ndof_; ++i) unused_[i] = value[diagonal_[i]] == 0;
  }
  for (int i = 0; i < ndof_; ++i) {
    if (!unused_[i]) continue;
    value[diagonal_[i]] = 1;
    if (extended_) value_x[diagonal_[i]] = 1;
  }
  if (!analysed_) {
    profile_applies_ = profile_.analyse(K_);
    if (!profile_applies_) ldlt_.analyzePattern(K_);
    analysed_ = true;
  }
  bool factorised;
  Eigen::VectorXd D;
  if (extended_) {
    if (profile_applies_) {
      if (profile_x_.diagonal().size() == 0) profile_x_.analyse(K_x_);
      factorised = profile_x_.factorise(K_x_);
      D = profile_x_.diagonal().cast<double>();
    } else {
      ldlt_x_.compute(K_x_);
      factorised = ldlt_x_.info() == Eigen::Success;
      if (factorised) D = ldlt_x_.vectorD().cast<double>();
    }
  } else if (profile_applies_) {
    factorised = profile_.factorise(K_);
    D = profile_.diagonal();
  } else {
    ldlt_.factorize(K_);
    factorised = ldlt_.info() == Eigen::Success;
    if (factorised) D = ldlt_.vectorD();
  }
  if (!factorised) {
    throw FeError(geometric ? "FE-Rechnung: Last über der kritischen Last (Theorie II. Ordnung)"
                            : "FE-Rechnung: System kinematisch oder Steifigkeitsmatrix singulär");
  }
  // A pivot that is not clearly positive against its diagonal: the system is
  // kinematic, or in the deformed state no longer stable.
  for (int i = 0; i < ndof_; ++i) {
    if (!(D(i) > pivot_bound_ * std::abs(value[diagonal_[i]]))) {
      if (geometric)
        throw FeError(
            "FE-Rechnung: Last über der kritischen Last (Theorie II. Ordnung), "
            "Stabilität verloren bei " +
            place_text(i));
      throw FeError("FE-Rechnung: System kinematisch oder Steifigkeitsmatrix singulär bei " + place_text(i));
    }
  }
}

Eigen::MatrixXd Analysis::load_matrix() const {
  Eigen::MatrixXd F = Eigen::MatrixXd::Zero(ndof_, n_lc_);
  for (std::size_t j = 0; j < pieces_.size(); ++j) {
    const Piece& t = pieces_[j];
    auto add_to = [&](int column, Vec14 f) {
      if (cond_[j]) f = condensed(f, *cond_[j]);
      const Vec14 g = t.T.transpose().lazyProduct(f);
      F.col(column).segment<7>(nodes_[t.node_a].dof) += g.head<7>();
      F.col(column).segment<7>(nodes_[t.node_b].dof) += g.tail<7>();
    };
    for (const auto* list : {&t.load, &t.point}) {
      for (const auto& [l, v] : *list) {
        if (l >= 0 && l < n_lc_) add_to(l, v);
      }
    }
  }
  for (int i = 0; i < ndof_; ++i) {
    if (unused_[i]) F.row(i).setZero();
  }
  return F;
}
Vec14 Analysis::element_displacements(std::size_t j, const Eigen::VectorXd& d) const {
  const Piece& t = pieces_[j];
  const int a = nodes_[t.node_a].dof, b = nodes_[t.node_b].dof;
  Vec14 de;
  if (t.T_identity) {
    de.head<7>() = d.segment<7>(a);
    de.tail<7>() = d.segment<7>(b);
  } else {
    de.head<7>().noalias() = t.T.topLeftCorner<7, 7>() * d.segment<7>(a);
    de.tail<7>().noalias() = t.T.bottomRightCorner<7, 7>() * d.segment<7>(b);
  }
  return de;
}

Vec14 Analysis::element_loads(std::size_t j, int lc, bool with_points) const {
  const Piece& t = pieces_[j];
  Vec14 p = Vec14::Zero();
  for (const auto& [l, v] : t.load)
    if (l == lc) p += v;
  if (geometric_) p -= Kg_d0_[j];
  if (with_points)
    for (const auto& [l, v] : t.point)
      if (l == lc) p += v;
  return p;
}

Vec14x Analysis::element_displacements(std::size_t j, const Eigen::Ref<const Eigen::MatrixXd>& D, int c) const {
  const Piece& t = pieces_[j];
  Vec14x dg;
  dg.head<7>() = D.col(c).segment<7>(nodes_[t.node_a].dof).cast<Real>();
  dg.tail<7>() = D.col(c).segment<7>(nodes_[t.node_b].dof).cast<Real>();
  if (t.T_identity) return dg;
  Vec14x de;
  de.head<7>() = t.T.topLeftCorner<7, 7>().cast<Real>() * dg.head<7>();
  de.tail<7>() = t.T.bottomRightCorner<7, 7>().cast<Real>() * dg.tail<7>();
  return de;
}

Vec14x Analysis::element_forces(std::size_t j, const Vec14x& de) const {
  const Piece& t = pieces_[j];
  Vec14x f;
  for (int r = 0; r < 14; ++r) {
    Real sum = 0;
    for (int k = t.row_start[r]; k < t.row_start[r + 1]; ++k) sum += Real(t.values[k]) * de(t.columns[k]);
    f(r) = sum;
  }
  if (geometric_) f += Kg_[j].times(de.cast<double>()).cast<Real>();
  return f;
}

Eigen::MatrixXd Analysis::residual(const Eigen::MatrixXd& D, int lc0) const {
  const int n = static_cast<int>(D.cols());
  MatrixXx r = MatrixXx::Zero(ndof_, n);
  Eigen::Matrix<double, 14, Eigen::Dynamic> P(14, n);
  for (std::size_t j = 0; j < pieces_.size(); ++j) {
    const Piece& t = pieces_[j];
    const int a = nodes_[t.node_a].dof, b = nodes_[t.node_b].dof;
    P.setZero();
    for (const auto* list : {&t.load, &t.point})
      for (const auto& [l, v] : *list)
        if (l >= lc0 && l < lc0 + n) P.col(l - lc0) += v;
    if (geometric_) P.colwise() -= Kg_d0_[j];
    for (int c = 0; c < n; ++c) {
      Vec14x de = element_displacements(j, D, c);
      const Vec14 p = P.col(c);
      // Released displacements from the retained ones: the element's forces
      // there vanish, those at the retained ones are the condensed ones.
      if (cond_[j]) recover(de, p, *cond_[j]);
      Vec14x g = p.cast<Real>() - element_forces(j, de);
      if (cond_[j])
        for (int i : cond_[j]->c) g(i) = 0;
      if (t.T_identity) {
        r.col(c).segment<7>(a) += g.head<7>();
        r.col(c).segment<7>(b) += g.tail<7>();
      } else {
        r.col(c).segment<7>(a) += t.T.topLeftCorner<7, 7>().transpose().cast<Real>() * g.head<7>();
        r.col(c).segment<7>(b) += t.T.bottomRightCorner<7, 7>().transpose().cast<Real>() * g.tail<7>();
      }
    }
  }
  for (const auto& f : springs_) {
    for (int c = 0; c < n; ++c) {
      r(f.line, c) -= Real(f.value) * Real(D(f.column, c));
      if (f.line != f.column) r(f.column, c) -= Real(f.value) * Real(D(f.line, c));
    }
  }
  for (int i = 0; i < ndof_; ++i)
    if (unused_[i]) r.row(i).setZero();
  return r.cast<double>();
}

Eigen::VectorXd Analysis::residual_double(const Eigen::VectorXd& d, int lc) const {
  Eigen::VectorXd r = Eigen::VectorXd::Zero(ndof_);
  for (std::size_t j = 0; j < pieces_.size(); ++j) {
    const Piece& t = pieces_[j];
    const int a = nodes_[t.node_a].dof, b = nodes_[t.node_b].dof;
    Vec14 de = element_displacements(j, d);
    Vec14 g = element_loads(j, lc, true);
    if (cond_[j]) recover(de, g, *cond_[j]);
    g.noalias() -= (geometric_ ? K_current_[j] : t.Ke) * de;
    if (cond_[j])
      for (int i : cond_[j]->c) g(i) = 0;
    if (t.T_identity) {
      r.segment<7>(a) += g.head<7>();
      r.segment<7>(b) += g.tail<7>();
    } else {
      r.segment<7>(a).noalias() += t.T.topLeftCorner<7, 7>().transpose() * g.head<7>();
      r.segment<7>(b).noalias() += t.T.bottomRightCorner<7, 7>().transpose() * g.tail<7>();
    }
  }
  for (const auto& f : springs_) {
    r(f.line) -= f.value * d(f.column);
    if (f.line != f.column) r(f.column) -= f.value * d(f.line);
  }
  for (int i = 0; i < ndof_; ++i)
    if (unused_[i]) r(i) = 0;
  return r;
}

double Analysis::assembly_error(const Eigen::MatrixXd& D) const {
  Eigen::Index c = 0;
  double largest = 0;
  for (Eigen::Index k = 0; k < D.cols(); ++k) {
    const double m = D.col(k).lpNorm<Eigen::Infinity>();
    if (m > largest) largest = m, c = k;
  }
  if (!(largest > 0)) return 0;
  const Eigen::MatrixXd C = solve(residual(D.col(c), static_cast<int>(c)));
  return C.lpNorm<Eigen::Infinity>() / largest;
}

void Analysis::refine(Eigen::MatrixXd& D, double error) {
  refined_ = true;
  if (error > extended_factorisation_bound) {
    extended_ = true;
    factorise();
  }
  // Each step shrinks the error by about the same factor, at first taken
  // as the first correction (the relative error of the factorised matrix
  // that it shows), then as the ratio of the last two corrections: the
  // error left after a step is about its correction times that factor.
  double rate = std::min(error, 0.5);
  double last = std::numeric_limits<double>::infinity();
  for (int step = 0; step < refinement_steps; ++step) {
    const Eigen::MatrixXd C = solve(residual(D, 0));
    if (!C.allFinite()) throw FeError("FE-Rechnung: Lösung nicht endlich");
    double worst = 0;
    for (Eigen::Index c = 0; c < D.cols(); ++c) {
      const double m = D.col(c).lpNorm<Eigen::Infinity>();
      if (m > 0) worst = std::max(worst, C.col(c).lpNorm<Eigen::Infinity>() / m);
    }
    if (worst >= last) break;  // the rounding floor of the residual
    D += C;
    if (step > 0) rate = worst / last;
    if (worst * rate <= refinement_tolerance || worst > 0.5 * last) break;
    last = worst;
  }
}

// Element displacements (released ones recovered) and the internal forces at
// both ends as end forces: the forces of the nodes on the element plus the
// point loads that act at its ends (so that the internal force at a loaded
// end is the one inside the element). In a second-order state they include
// the geometric part: equilibrium in the deformed state, forces referred to
// the undeformed element axes.
Analysis::End Analysis::end_values(std::size_t j, const Eigen::Ref<const Eigen::MatrixXd>& D, int lc0) const {
  const Piece& t = pieces_[j];
  const int n = static_cast<int>(D.cols());
  Eigen::Matrix<double, 14, Eigen::Dynamic> dg(14, n);
  dg.topRows<7>() = D.middleRows<7>(nodes_[t.node_a].dof);
  dg.bottomRows<7>() = D.middleRows<7>(nodes_[t.node_b].dof);
  End e;
  // The transformation is block diagonal: one 7 x 7 block per end.
  e.d.resize(14, n);
  e.d.topRows<7>().noalias() = t.T.topLeftCorner<7, 7>() * dg.topRows<7>();
  e.d.bottomRows<7>().noalias() = t.T.bottomRightCorner<7, 7>() * dg.bottomRows<7>();
  Eigen::Matrix<double, 14, Eigen::Dynamic> f = Eigen::Matrix<double, 14, Eigen::Dynamic>::Zero(14, n);
  for (const auto& [l, v] : t.load) {
    if (l >= lc0 && l < lc0 + n) f.col(l - lc0) += v;
  }
  const bool geometric = geometric_;
  if (geometric) f.colwise() -= Kg_d0_[j];
  if (cond_[j]) {
    for (int c = 0; c < n; ++c) {
      Vec14 p = f.col(c);
      for (const auto& [l, v] : t.point) {
        if (l == lc0 + c) p += v;
      }
      Vec14 d = e.d.col(c);
      recover(d, p, *cond_[j]);
      e.d.col(c) = d;
    }
  }
  if (refined_) {
    // The end forces of refined displacements in extended precision, so
    // that they keep the accuracy of the displacements.
    e.f.resize(14, n);
    for (int c = 0; c < n; ++c) {
      Vec14x de = element_displacements(j, D, c);
      if (cond_[j]) {
        Vec14 p = f.col(c);
        for (const auto& [l, v] : t.point)
          if (l == lc0 + c) p += v;
        recover(de, p, *cond_[j]);
      }
      e.d.col(c) = de.cast<double>();
      e.f.col(c) = (element_forces(j, de) - f.col(c).cast<Real>()).cast<double>();
    }
    return e;
  }
  e.f.noalias() = (geometric ? K_current_[j] : t.Ke) * e.d;
  e.f -= f;
  return e;
}
// N, My, Mz at both ends of every sub-element in the state d of load case
// lc, for the geometric stiffness: the end forces of end_values for one
// load case.
std::vector<std::array<double, 6>> Analysis::end_forces(const Eigen::VectorXd& d, int lc) const {
  std::vector<std::array<double, 6>> s(pieces_.size());
  const bool geometric = geometric_;
  for (std::size_t j = 0; j < pieces_.size(); ++j) {
    Vec14 de = element_displacements(j, d);
    const Vec14 f = element_loads(j, lc, false);
    if (cond_[j]) recover(de, element_loads(j, lc, true), *cond_[j]);
    Vec14 e = -f;
    e.noalias() += (geometric ? K_current_[j] : pieces_[j].Ke) * de;
    s[j] = {-e(dof_u), e(7 + dof_u), -e(dof_phiy), e(7 + dof_phiy), -e(dof_phiz), e(7 + dof_phiz)};
  }
  return s;
}

void Analysis::results(const Eigen::MatrixXd& D, int lc0, FeResult& res) const {
  const int n = static_cast<int>(D.cols());
  const bool geometric = geometric_;
  for (std::size_t b = 0; b < geo_.size(); ++b) {
    const auto& g = geo_[b];
    for (int c = 0; c < n; ++c) {
      auto& list = res.stations[b][lc0 + c];
      list.clear();
      list.reserve(g.stations.size());
    }
    // Both end stations of a sub-element take their values from one
    // evaluation of its end forces.
    std::size_t j_computed = pieces_.size();
    End e;
    for (int k : g.stations) {
      const int end_no = k == 0 ? 0 : 1;
      const std::size_t j = g.first_piece_index + (k == 0 ? 0 : k - 1);
      const Piece& t = pieces_[j];
      if (j != j_computed) {
        e = end_values(j, D, lc0);
        j_computed = j;
      }
      const int o = 7 * end_no;
      const double vz = end_no == 0 ? -1.0 : 1.0;  // internal force from end force
      const Node& nd = nodes_[end_no == 0 ? t.node_a : t.node_b];
      for (int c = 0; c < n; ++c) {
        FeStation st;
        st.x = g.points[k];
        const Vec3 u = g.R * D.col(c).segment<3>(nd.dof);
        const auto ed = e.d.col(c);
        const auto ef = e.f.col(c);
        st.deformation = {u(0), u(1), u(2), ed(o + dof_phi), ed(o + dof_phiy), ed(o + dof_phiz), ed(o + dof_theta)};
        double Mp;
        if (t.shape.values().warping) {
          Mp = t.GIt * ed(o + dof_theta);
        } else {
          const double dphi = (ed(7 + dof_phi) - ed(dof_phi)) / t.shape.values().L;
          st.deformation[6] = dphi;
          Mp = t.GIt * dphi;
        }
        st.internal_forces = {
            vz * ef(o + dof_u),    vz * ef(o + dof_v),    vz * ef(o + dof_w),      vz * ef(o + dof_phi),
            vz * ef(o + dof_phiy), vz * ef(o + dof_phiz), -vz * ef(o + dof_theta), Mp};
        if (!t.shape.values().warping) st.internal_forces[7] = st.internal_forces[3];
        if (geometric) {
          // Shears and bending moments in the principal axes of the section
          // twisted by phi, whose stresses they give: the components of the
          // force and moment vectors turned by phi about the beam axis.
          const double phi = st.deformation[3];
          const double Vy = st.internal_forces[1], Vz = st.internal_forces[2], My = st.internal_forces[4],
                       Mz = st.internal_forces[5];
          st.internal_forces[1] = Vy + Vz * phi;
          st.internal_forces[2] = Vz - Vy * phi;
          st.internal_forces[4] = My + Mz * phi;
          st.internal_forces[5] = Mz - My * phi;
        }
        res.stations[b][lc0 + c].push_back(st);
      }
    }
  }
  for (std::size_t i = 0; i < m_.supports.size(); ++i) {
    const auto& l = m_.supports[i];
    const int k = node_of_number_[l.node - 1];
    for (int c = 0; c < n; ++c) {
      double value = 0;
      if (k >= 0) {
        const Vec3 r = (vec(m_.ref_nodes[l.ref_node - 1].xyz) - nodes_[k].xyz).normalized();
        const int dof = nodes_[k].dof;
        const auto d = D.col(c);
        if (l.kind == 'T') value = -l.spring * r.dot(d.segment<3>(dof));
        else if (l.kind == 'R') value = -l.spring * r.dot(d.segment<3>(dof + 3));
        // Warping: the bimoment with the sense of the other components, the
        // negative internal bimoment Bx at a restraint at the element start.
        else value = l.spring * d(dof + 6);
      }
      res.reactions[i * n_lc_ + lc0 + c] = {static_cast<int>(i), lc0 + c + 1, value};
    }
  }
}
// The supports must hold the beam as a rigid body: the six rigid-body
// motions (three translations, three rotations) may not leave every spring
// unstrained. Checked on the spring directions alone, so that the answer
// does not depend on the rounding of a long factorisation.
void Analysis::check_rigid_body() const {
  Vec3 middle = Vec3::Zero();
  double length = 0;
  for (const auto& k : nodes_) middle += k.xyz;
  middle /= static_cast<double>(nodes_.size());
  for (const auto& k : nodes_) length = std::max(length, (k.xyz - middle).norm());
  if (length <= 0) length = 1;
  Eigen::Matrix<double, 6, 6> S = Eigen::Matrix<double, 6, 6>::Zero();
  for (const auto& l : m_.supports) {
    const int k = node_of_number_[l.node - 1];
    if (k < 0 || !(l.spring > 0) || l.kind == 'W') continue;
    const Vec3 d = (vec(m_.ref_nodes[l.ref_node - 1].xyz) - nodes_[k].xyz).normalized();
    Eigen::Matrix<double, 6, 1> g = Eigen::Matrix<double, 6, 1>::Zero();
    if (l.kind == 'T') {
      g.head<3>() = d;
      g.tail<3>() = ((nodes_[k].xyz - middle) / length).cross(d);
    } else {
      g.tail<3>() = d;
    }
    S += g * g.transpose();
  }
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, 6, 6>> eig(S);
  const auto& ew = eig.eigenvalues();
  if (!(ew(0) > 1e-9 * std::max(1.0, ew(5)))) {
    static const char* names[6] = {"Verschiebung x", "Verschiebung y", "Verschiebung z",
                                   "Drehung um x",   "Drehung um y",   "Drehung um z"};
    Eigen::Index k = 0;
    eig.eigenvectors().col(0).cwiseAbs().maxCoeff(&k);
    throw FeError(std::string("FE-Rechnung: System kinematisch, die Lager halten die ") + names[k] +
                  " des ganzen Stabes nicht");
  }
}

FeResult Analysis::run() {
  prepare();
  check_rigid_body();
  pivot_bound_ = pivot_bound(static_cast<int>(pieces_.size()));
  distribute_loads();
  FeResult res;
  res.n_load_cases = n_lc_;
  res.stations.assign(geo_.size(), std::vector<std::vector<FeStation>>(n_lc_));
  res.reactions.resize(m_.supports.size() * n_lc_);
  factorise();
  const Eigen::MatrixXd F = load_matrix();
  Eigen::MatrixXd D = solve(F);
  if (!D.allFinite()) throw FeError("FE-Rechnung: Lösung nicht endlich");
  const double error = refinement_ == FeRefinement::never ? 0.0 : assembly_error(D);
  if (error > refinement_bound) refine(D, error);
  extended_residual_ = error > extended_residual_bound;
  if (!second_) {
    results(D, 0, res);
    return res;
  }
  // Second order: equilibrium in the deformed state, every load case from
  // its first-order state.
  imperfections();
  const std::vector<std::optional<Condensation>> cond_elastic = cond_;
  for (int lc = 0; lc < n_lc_; ++lc) {
    geometric_ = false;
    cond_ = cond_elastic;
    Eigen::VectorXd d = D.col(lc);
    res.iterations = std::max(res.iterations, iterate_second_order(d, lc));
    results(Eigen::MatrixXd(d), lc, res);
  }
  return res;
}

// The equilibrium in the deformed state: find d with
//   r(d) = F - Kg(s(d)) d0 - (K + Kg(s(d))) d = 0,
// Kg the geometric stiffness of the internal forces s(d) of the state d,
// d0 the imperfection, by modified Newton steps d <- d + M^-1 r(d) from the
// first-order state: M is the factorisation at hand (for the first load
// case that of its first-order state, then that of the state found for the
// load case before), r is formed anew in every step with the geometric
// stiffness of the current state. When a step is more than
// contraction_limit times the step before (the iteration does not contract
// fast enough), M is assembled and factorised anew in the current state.
// Converged when the step changes no
// displacement by more than convergence_tolerance times the largest one:
// with the contraction factor q <= 1/2 that the refactorisation keeps, the
// error left, at most the last step times q / (1 - q), is no larger than
// that step. The stiffness of the state found is then assembled and
// factorised: a pivot that is not clearly positive means the load lies
// above the critical load (FeError), otherwise its factorisation serves
// the next load case.
int Analysis::iterate_second_order(Eigen::VectorXd& d, int lc) {
  constexpr double contraction_limit = 0.5;
  double last_change = 0;
  // The first load case starts from a factorisation of its first-order
  // state: the elastic one lacks the geometric stiffness altogether.
  bool refactorise = lc == 0;
  for (int step = 1; step <= m_.balance_steps; ++step) {
    set_geometric_state(end_forces(d, lc));
    if (refactorise) factorise();
    const Eigen::VectorXd delta =
        solve(extended_residual_ ? Eigen::VectorXd(residual(d, lc).col(0)) : residual_double(d, lc)).col(0);
    if (!delta.allFinite()) throw FeError("FE-Rechnung: Lösung nicht endlich (Theorie II. Ordnung)");
    const double change = delta.lpNorm<Eigen::Infinity>();
    d += delta;
    const double target = convergence_tolerance * d.lpNorm<Eigen::Infinity>() + 1e-15;
    if (change <= target) {
      set_geometric_state(end_forces(d, lc));
      factorise();
      return step;
    }
    refactorise = step > 1 && change > contraction_limit * last_change;
    last_change = change;
  }
  throw FeError(
      "FE-Rechnung: Gleichgewichtsiteration nach Theorie II. Ordnung konvergiert nicht "
      "in " +
      std::to_string(m_.balance_steps) + " Schritten (Lastfall " + std::to_string(lc + 1) + ")");
}

}  // namespace

FeResult compute_fe(const FeModel& model, FeRefinement refinement) {
  Analysis r(model, refinement);
  return r.run();
}

}  // namespace kernels

// Analysis of the thin-walled beam model.
//
// Every element of the file is divided at its output stations and at the
// ends of its load items into sub-elements. Between these points the loads
// are smooth, so the nodal values of the cubic bending functions and of the
// exact twist functions are exact and the end forces of the sub-elements give
// the internal forces at the stations exactly (first order). In second
// order the sub-elements are cut further (see unterteilt); the results stay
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
// iteration repeated until the displacements stand still. The imperfection
// (node offsets, joined by a smooth curve) enters as the initial shape on
// which the geometric stiffness acts; the reported deformations are those
// added by the loads. The Wagner terms of My and Mz of monosymmetric
// sections come from the asymmetry constants ry, rz of the section record
// (0 when the file gives none); loads act at the shear centre, so there is
// no load-height effect. A
// stiffness that is no longer positive definite means the load lies above
// the critical load: the run fails.
#include "fe_rechnung.h"

#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "fe_eingabe.h"
#include "fe_element.h"
#include "fe_profil.h"

namespace kernels {
namespace {

using Mat7 = Eigen::Matrix<double, 7, 7>;
using Vek3 = Eigen::Vector3d;

// Positions along an element closer than this are one point [m]. The file
// gives coordinates and load positions to six decimals, so the length of an
// inclined element computed from its rounded node coordinates and the end of
// a load item written as that length may differ by about 1e-6 m; a finer
// tolerance would leave a sliver of a sub-element there, whose stiffness
// (12 EI / L^3) swamps that of its neighbours and makes the matrix singular
// in double precision.
constexpr double lageToleranz = 1e-5;
// A pivot below this part of its diagonal marks a singular matrix. The least
// pivot of a sound chain of n elements falls like 1/n^3 (the tip of a long
// cantilever), so the bound is lowered for long chains, never below 1e-14.
double pivotschranke(int nTeile) {
  const double n = std::max(1.0, nTeile / 100.0);
  return std::max(1e-14, 1e-9 / (n * n * n));
}
// Second order: iteration ends when no displacement changes by more than
// this part of the largest one (results are kept to seven digits).
constexpr double konvergenzToleranz = 1e-9;

struct Knoten {
  Vek3 xyz;
  int nummer = 0;    // node number of the file, 0 for a node inside an element
  int balken = -1;   // element of a node inside it
  int dof = -1;      // first of its seven degrees of freedom
};

// The non-zero entries of one column of an end transformation: rows k and
// values w, rows ascending.
struct TSpalte {
  int n = 0;
  std::array<int, 14> k{};
  std::array<double, 14> w{};
};

struct Teil {
  int balken = 0;
  int knotenA = 0, knotenB = 0;
  double x0 = 0, x1 = 0;
  FeAnsatz ansatz;
  Mat14 Ke;
  Mat14 T;                                  // element dofs from node dofs (global axes)
  std::array<TSpalte, 14> tSpalten;         // its non-zero entries, column by column
  std::vector<int> frei;                    // released element dofs
  std::vector<std::pair<int, Vek14>> last;   // load case (0-based), distributed loads, temperature
  std::vector<std::pair<int, Vek14>> punkt;  // load case, point loads at the sub-element's ends
  Vek14 d0 = Vek14::Zero();                 // initial imperfection
  double GIt = 0;
  explicit Teil(const FeSteifigkeiten& s) : ansatz(s) {}
};

struct Balkengeometrie {
  Eigen::Matrix3d R;  // rows: element axes u, v, w in global components
  double L = 0;
  std::vector<double> punkte;  // sub-element boundaries, local positions
  std::vector<int> stationen;  // indices into punkte of the output stations
  int ersterTeil = 0;
};

// Static condensation of the released degrees of freedom.
struct Kondensation {
  std::vector<int> c;
  Eigen::MatrixXd KccInv;
  Eigen::MatrixXd Kxc;  // all 14 rows, released columns
};

Kondensation kondensation(const Mat14& K, const std::vector<int>& frei) {
  Kondensation k;
  k.c = frei;
  const int n = static_cast<int>(frei.size());
  Eigen::MatrixXd Kcc(n, n);
  k.Kxc.resize(14, n);
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) Kcc(a, b) = K(frei[a], frei[b]);
    k.Kxc.col(a) = K.col(frei[a]);
  }
  Eigen::FullPivLU<Eigen::MatrixXd> lu(Kcc);
  if (!lu.isInvertible()) throw FeFehler("FE-Rechnung: Element mit Gelenken kinematisch");
  k.KccInv = lu.inverse();
  return k;
}

Mat14 kondensiert(const Mat14& K, const Kondensation& k) {
  Mat14 Kc = K - k.Kxc * k.KccInv * k.Kxc.transpose();
  for (int i : k.c) {
    Kc.row(i).setZero();
    Kc.col(i).setZero();
  }
  return Kc;
}

Vek14 kondensiert(const Vek14& f, const Kondensation& k) {
  Eigen::VectorXd fc(k.c.size());
  for (std::size_t a = 0; a < k.c.size(); ++a) fc(a) = f(k.c[a]);
  Vek14 r = f - k.Kxc * (k.KccInv * fc);
  for (int i : k.c) r(i) = 0;
  return r;
}

// Released displacements from the retained ones (those at c are ignored).
void zurueck(Vek14& d, const Vek14& f, const Kondensation& k) {
  for (int i : k.c) d(i) = 0;
  Eigen::VectorXd rhs(k.c.size());
  for (std::size_t a = 0; a < k.c.size(); ++a) rhs(a) = f(k.c[a]) - k.Kxc.col(a).dot(d);
  const Eigen::VectorXd dc = k.KccInv * rhs;
  for (std::size_t a = 0; a < k.c.size(); ++a) d(k.c[a]) = dc(a);
}

Vek3 vek(const std::array<double, 3>& a) { return Vek3(a[0], a[1], a[2]); }

// Element dofs of one end from the seven node dofs in global axes: rotation
// into the element axes, then the rigid link from the system line to the
// centroid (axial) and to the shear centre (transverse).
Mat7 endtransformation(const Eigen::Matrix3d& R, double ey, double ez, double ys, double zs) {
  Mat7 Rot = Mat7::Zero();
  Rot.block<3, 3>(0, 0) = R;
  Rot.block<3, 3>(3, 3) = R;
  Rot(6, 6) = 1;
  Mat7 Off = Mat7::Identity();
  Off(fgU, fgPhiy) = ez;
  Off(fgU, fgPhiz) = -ey;
  Off(fgV, fgPhi) = -zs;
  Off(fgW, fgPhi) = ys;
  return Off * Rot;
}

// The element matrix in node dofs, G = T^T K T. T holds mostly zeros (the
// rotation of a beam along a global axis, no eccentricity), so only its
// non-zero entries are multiplied. The sums are formed as in the dense
// products of the matrix library that this replaces, so that the values stay
// the same to the last bit: K T column by column in ascending order, T^T (K T)
// as the pairwise sum of that library (even and odd terms in two trees,
// then added), of which only the terms of the one end block of T remain.
Mat14 transformiert(const Mat14& K, const std::array<TSpalte, 14>& T) {
  // A column of T with a single entry (the common case) gives a single
  // product per value.
  Mat14 KT;
  for (int b = 0; b < 14; ++b) {
    const TSpalte& sp = T[b];
    if (sp.n == 1) {
      KT.col(b) = K.col(sp.k[0]) * sp.w[0];
      continue;
    }
    for (int a = 0; a < 14; ++a) {
      double summe = 0;
      for (int i = 0; i < sp.n; ++i) summe += K(a, sp.k[i]) * sp.w[i];
      KT(a, b) = summe;
    }
  }
  Mat14 G;
  for (int a = 0; a < 14; ++a) {
    const TSpalte& sp = T[a];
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
constexpr int teileZweiteOrdnung = 12;
constexpr int teileBalkenZweiteOrdnung = 200;

std::vector<double> unterteilt(const std::vector<double>& punkte, double L, double Lgesamt) {
  const double hMax = std::max(L / teileZweiteOrdnung, Lgesamt / teileBalkenZweiteOrdnung);
  std::vector<double> p = {punkte.front()};
  for (std::size_t k = 0; k + 1 < punkte.size(); ++k) {
    const double a = punkte[k], b = punkte[k + 1];
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / hMax - 1e-9)));
    for (int i = 1; i < n; ++i) p.push_back(a + (b - a) * i / n);
    p.push_back(b);
  }
  return p;
}

double lagrangeAbleitung(const double s[3], const double f[3], double x) {
  return f[0] * (2 * x - s[1] - s[2]) / ((s[0] - s[1]) * (s[0] - s[2])) +
         f[1] * (2 * x - s[0] - s[2]) / ((s[1] - s[0]) * (s[1] - s[2])) +
         f[2] * (2 * x - s[0] - s[1]) / ((s[2] - s[0]) * (s[2] - s[1]));
}

class Rechnung {
 public:
  explicit Rechnung(const FeModell& m) : m_(m) {}
  FeErgebnis rechnen();

 private:
  void vorbereiten();
  void lastenVerteilen();
  void imperfektionen();
  // Assembles the stiffness (elastic, or with the geometric stiffness of the
  // internal forces `schnitt` of load case lf) and factorises it.
  void muster();
  void starrkoerperPruefen() const;
  void zerlegen(const std::vector<std::array<double, 6>>* schnitt);
  Eigen::MatrixXd lastmatrix(int lf, bool mitImperfektion) const;
  // Element displacements and end forces of the load cases lf0 .. lf0 + n - 1
  // (the n columns of D).
  struct Ende { Eigen::Matrix<double, 14, Eigen::Dynamic> d, f; };
  Ende endgroessen(std::size_t j, const Eigen::Ref<const Eigen::MatrixXd>& D, int lf0) const;
  std::vector<std::array<double, 6>> kraefte(const Eigen::VectorXd& d, int lf) const;
  void ergebnisse(const Eigen::MatrixXd& D, int lf0, FeErgebnis& e) const;
  std::string ortText(int dof) const;

  const FeModell& m_;
  std::vector<Knoten> knoten_;
  std::vector<int> knotenVonNummer_;
  std::vector<Balkengeometrie> geo_;
  std::vector<Teil> teile_;
  int ndof_ = 0;
  int nLf_ = 1;
  // Current state of the factorisation.
  std::vector<Mat14> Kakt_;                       // matrix used per sub-element
  std::vector<Mat14> Kg_;                         // geometric part (second order)
  std::vector<std::optional<Kondensation>> kond_;
  std::vector<char> unbenutzt_;
  struct Feder { int zeile, spalte; double wert; int stelle = 0; };
  std::vector<Feder> federn_;
  Eigen::SparseMatrix<double> K_;
  std::vector<std::array<int, 196>> stellen_;
  std::vector<int> diagonale_;
  bool analysiert_ = false;
  double pivotschranke_ = 1e-9;
  // The profile factorisation for a chain of elements, the general sparse
  // one otherwise; both give the same numbers where both apply.
  FeProfilLdlt profil_;
  bool profilGilt_ = false;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>> ldlt_;
  Eigen::MatrixXd loesen(const Eigen::MatrixXd& F) const {
    return profilGilt_ ? profil_.loesen(F) : Eigen::MatrixXd(ldlt_.solve(F));
  }
  bool zweite_ = false;
};

void Rechnung::vorbereiten() {
  const int nb = static_cast<int>(m_.balken.size());
  zweite_ = m_.berechnung == 3;
  geo_.resize(nb);
  // Sub-element boundaries: ends, stations, load positions.
  std::vector<std::vector<double>> marken(nb);
  for (int b = 0; b < nb; ++b) {
    const auto& el = m_.balken[b];
    auto& g = geo_[b];
    const Vek3 A = vek(m_.knoten[el.knotenA - 1].xyz);
    const Vek3 E = vek(m_.knoten[el.knotenE - 1].xyz);
    const Vek3 Rp = vek(m_.refknoten[el.refknoten - 1].xyz);
    g.L = (E - A).norm();
    const Vek3 u = (E - A) / g.L;
    Vek3 v = (Rp - A) - (Rp - A).dot(u) * u;
    v.normalize();
    const Vek3 w = u.cross(v);
    g.R.row(0) = u.transpose();
    g.R.row(1) = v.transpose();
    g.R.row(2) = w.transpose();
    marken[b] = {0.0, g.L};
    for (double p : el.koordliste) marken[b].push_back(std::clamp(p, 0.0, g.L));
  }
  for (const auto& l : m_.lasten) {
    const double L = geo_[l.balken - 1].L;
    marken[l.balken - 1].push_back(std::clamp(l.a, 0.0, L));
    if (l.code[0] == 'S') marken[l.balken - 1].push_back(std::clamp(l.e, 0.0, L));
  }
  double Lgesamt = 0;
  for (const auto& g : geo_) Lgesamt += g.L;
  for (int b = 0; b < nb; ++b) {
    auto p = marken[b];
    std::sort(p.begin(), p.end());
    auto& g = geo_[b];
    g.punkte.clear();
    for (double x : p) {
      if (g.punkte.empty() || x - g.punkte.back() > lageToleranz) g.punkte.push_back(x);
    }
    if (g.L - g.punkte.back() <= lageToleranz) g.punkte.back() = g.L;
    else g.punkte.push_back(g.L);
    if (zweite_) g.punkte = unterteilt(g.punkte, g.L, Lgesamt);
    // Stations: start, the listed points in ascending order, end.
    std::vector<double> s = {0.0, g.L};
    for (double x : m_.balken[b].koordliste) s.push_back(std::clamp(x, 0.0, g.L));
    std::sort(s.begin(), s.end());
    double letzte = -1;
    for (double x : s) {
      if (!g.stationen.empty() && x - letzte <= lageToleranz) continue;
      letzte = x;
      int k = 0;
      while (k + 1 < static_cast<int>(g.punkte.size()) && std::abs(g.punkte[k] - x) > lageToleranz) ++k;
      g.stationen.push_back(k);
    }
  }
  std::size_t nTeile = 0;
  for (const auto& g : geo_) nTeile += g.punkte.size() - 1;
  teile_.reserve(nTeile);
  // Nodes and degrees of freedom in the order of the chain.
  knotenVonNummer_.assign(m_.knoten.size(), -1);
  auto knotenFuer = [&](int nummer) {
    int& k = knotenVonNummer_[nummer - 1];
    if (k < 0) {
      k = static_cast<int>(knoten_.size());
      Knoten kn;
      kn.xyz = vek(m_.knoten[nummer - 1].xyz);
      kn.nummer = nummer;
      kn.dof = 7 * k;
      knoten_.push_back(kn);
    }
    return k;
  };
  for (int b = 0; b < nb; ++b) {
    const auto& el = m_.balken[b];
    auto& g = geo_[b];
    const auto& pr = m_.properties[el.property - 1];
    const auto& mat = m_.materialien[el.material - 1];
    const double G = mat.E / (2 * (1 + mat.nu));
    FeSteifigkeiten s;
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
    s.woelbung = pr.Iw > 0;
    const Vek3 A = vek(m_.knoten[el.knotenA - 1].xyz);
    const Vek3 exA = g.R * vek(el.exzA), exE = g.R * vek(el.exzE);
    g.ersterTeil = static_cast<int>(teile_.size());
    int vorher = knotenFuer(el.knotenA);
    const int n = static_cast<int>(g.punkte.size()) - 1;
    for (int k = 0; k < n; ++k) {
      int nach;
      if (k + 1 == n) {
        nach = knotenFuer(el.knotenE);
      } else {
        Knoten kn;
        kn.xyz = A + g.punkte[k + 1] * g.R.row(0).transpose();
        kn.balken = b;
        nach = static_cast<int>(knoten_.size());
        kn.dof = 7 * nach;
        knoten_.push_back(kn);
      }
      s.L = g.punkte[k + 1] - g.punkte[k];
      Teil t(s);
      t.balken = b;
      t.knotenA = vorher;
      t.knotenB = nach;
      t.x0 = g.punkte[k];
      t.x1 = g.punkte[k + 1];
      t.GIt = s.GIt;
      t.Ke = FeElementsteifigkeit(t.ansatz);
      t.T.setZero();
      for (int e = 0; e < 2; ++e) {
        const double r = (e == 0 ? t.x0 : t.x1) / g.L;
        const Vek3 ex = exA + (exE - exA) * r;
        t.T.block<7, 7>(7 * e, 7 * e) =
            endtransformation(g.R, ex(1), ex(2), ex(1) + s.ym, ex(2) + s.zm);
      }
      for (int c = 0; c < 14; ++c) {
        TSpalte& sp = t.tSpalten[c];
        for (int r = 0; r < 14; ++r) {
          if (t.T(r, c) != 0) {
            sp.k[sp.n] = r;
            sp.w[sp.n] = t.T(r, c);
            ++sp.n;
          }
        }
      }
      auto freigeben = [&](int code, int ende) {
        if (code / 1000 % 10) t.frei.push_back(7 * ende + fgPhi);
        if (code / 100 % 10) t.frei.push_back(7 * ende + fgPhiy);
        if (code / 10 % 10) t.frei.push_back(7 * ende + fgPhiz);
        if (code % 10 && s.woelbung) t.frei.push_back(7 * ende + fgTheta);
      };
      if (k == 0) freigeben(el.freigabeA, 0);
      if (k + 1 == n) freigeben(el.freigabeE, 1);
      teile_.push_back(std::move(t));
      vorher = nach;
    }
  }
  ndof_ = 7 * static_cast<int>(knoten_.size());
}

// Distributes the load items, the self weight and the temperatures over the
// sub-elements as load vectors in element dofs.
void Rechnung::lastenVerteilen() {
  int maxLf = m_.eigengewichtLf;
  for (const auto& l : m_.lasten) maxLf = std::max(maxLf, l.lastfall);
  for (const auto& t : m_.temperaturen) maxLf = std::max(maxLf, t.lastfall);
  nLf_ = std::max(1, maxLf);
  auto addiereIn = [](std::vector<std::pair<int, Vek14>>& liste, int lf, const Vek14& f) {
    for (auto& [l, v] : liste) {
      if (l == lf) { v += f; return; }
    }
    liste.emplace_back(lf, f);
  };
  auto addiere = [&](Teil& t, int lf, const Vek14& f) { addiereIn(t.last, lf, f); };
  auto achsIndex = [](char a) { return std::string("XYZ").find(a); };
  for (const auto& l : m_.lasten) {
    const int b = l.balken - 1;
    const auto& g = geo_[b];
    const int lf = l.lastfall - 1;
    const char art = l.code[0], achse = l.code[1];
    // Components in the element axes of a unit vector along the code's axis.
    Vek3 richtung = Vek3::Zero();
    if (achse == 'U') richtung(0) = 1;
    else if (achse == 'V') richtung(1) = 1;
    else if (achse == 'W') richtung(2) = 1;
    else richtung = g.R.col(static_cast<int>(achsIndex(achse)));
    const int erster = g.ersterTeil;
    const int n = static_cast<int>(g.punkte.size()) - 1;
    if (art != 'S') {
      const double a = std::clamp(l.a, 0.0, g.L);
      int k = 0;
      while (k < n && std::abs(g.punkte[k] - a) > lageToleranz) ++k;
      const int teil = erster + std::min(k, n - 1);
      const int basis = k < n ? 0 : 7;
      Vek14 f = Vek14::Zero();
      if (art == 'P') f.segment<3>(basis + fgU) = l.wertA * richtung;
      else if (art == 'M') f.segment<3>(basis + fgPhi) = l.wertA * richtung;
      // An item BU = b does the work +b phi': the load generation writes
      // b = P ey ez for a force P at (ey, ez), whose bimoment is
      // P omega = -P ey ez with the principal sectorial coordinate of the
      // section values (omega = -y z for a doubly symmetric I).
      else f(basis + fgTheta) = l.wertA;
      addiereIn(teile_[teil].punkt, lf, f);
      continue;
    }
    const char typ = l.code[2];
    double faktor = 1;
    if (typ == 'G') faktor = std::abs(g.R(0, 0));
    const double laenge = l.e - l.a;
    for (int k = 0; k < n; ++k) {
      Teil& t = teile_[erster + k];
      if (t.x0 < l.a - lageToleranz || t.x1 > l.e + lageToleranz || laenge <= lageToleranz) continue;
      FeStreckenlast q;
      for (int e = 0; e < 2; ++e) {
        const double x = e == 0 ? t.x0 : t.x1;
        const double wert = faktor * (l.wertA + (l.wertE - l.wertA) * (x - l.a) / laenge);
        const Vek3 c = wert * richtung;
        if (typ == 'L' || typ == 'G') {
          q.qu[e] = c(0); q.qv[e] = c(1); q.qw[e] = c(2);
        } else if (typ == 'M') {
          q.mx[e] = c(0); q.my[e] = c(1); q.mz[e] = c(2);
        } else {
          q.b[e] = wert;
        }
      }
      addiere(t, lf, FeLastvektor(t.ansatz, q));
    }
  }
  for (Teil& t : teile_) {
    const auto& el = m_.balken[t.balken];
    const auto& g = geo_[t.balken];
    if (m_.eigengewichtLf > 0) {
      // Self weight: unit weight times area, along global +z.
      const double q = m_.materialien[el.material - 1].gamma * m_.properties[el.property - 1].A;
      if (q != 0) {
        FeStreckenlast s;
        const Vek3 c = q * g.R.col(2);
        for (int e = 0; e < 2; ++e) { s.qu[e] = c(0); s.qv[e] = c(1); s.qw[e] = c(2); }
        addiere(t, m_.eigengewichtLf - 1, FeLastvektor(t.ansatz, s));
      }
    }
  }
  for (const auto& tp : m_.temperaturen) {
    const int b = tp.balken - 1;
    const auto& el = m_.balken[b];
    const double alpha = m_.materialien[el.material - 1].alphaT;
    // Linear temperature over the depth: the free curvature of the fibre
    // strain alpha T; the uniform part gives the free axial strain.
    const double kappa = tp.hoehe > 1e-9 ? -alpha * (tp.tPlus - tp.tMinus) / tp.hoehe : 0.0;
    const double eps0 = alpha * tp.t0;
    const auto& g = geo_[b];
    for (int k = 0; k + 1 < static_cast<int>(g.punkte.size()); ++k) {
      Teil& t = teile_[g.ersterTeil + k];
      addiere(t, tp.lastfall - 1,
              FeTemperaturvektor(t.ansatz, eps0, tp.richtung == 'Y' ? kappa : 0.0,
                                 tp.richtung == 'Z' ? kappa : 0.0));
    }
  }
}

// Initial imperfection of the second-order run: the node offsets, joined by
// a smooth curve (slopes from the neighbouring nodes), in element dofs.
void Rechnung::imperfektionen() {
  const int nk = static_cast<int>(m_.knoten.size());
  std::vector<int> vor(nk, -1), nach(nk, -1);
  for (const auto& el : m_.balken) {
    nach[el.knotenA - 1] = el.knotenE - 1;
    vor[el.knotenE - 1] = el.knotenA - 1;
  }
  auto pos = [&](int k) { return vek(m_.knoten[k].xyz); };
  auto imp = [&](int k) { return vek(m_.knoten[k].imperfektion); };
  std::vector<Vek3> steigung(nk, Vek3::Zero());
  for (int k = 0; k < nk; ++k) {
    if (!m_.knoten[k].definiert) continue;
    int p[3];
    if (vor[k] >= 0 && nach[k] >= 0) { p[0] = vor[k]; p[1] = k; p[2] = nach[k]; }
    else if (nach[k] >= 0 && nach[nach[k]] >= 0) { p[0] = k; p[1] = nach[k]; p[2] = nach[nach[k]]; }
    else if (vor[k] >= 0 && vor[vor[k]] >= 0) { p[0] = vor[vor[k]]; p[1] = vor[k]; p[2] = k; }
    else {
      const int a = vor[k] >= 0 ? vor[k] : k, e = nach[k] >= 0 ? nach[k] : k;
      const double l = (pos(e) - pos(a)).norm();
      if (l > 0) steigung[k] = (imp(e) - imp(a)) / l;
      continue;
    }
    const double s[3] = {0, (pos(p[1]) - pos(p[0])).norm(),
                         (pos(p[1]) - pos(p[0])).norm() + (pos(p[2]) - pos(p[1])).norm()};
    const double x = p[0] == k ? s[0] : (p[1] == k ? s[1] : s[2]);
    for (int c = 0; c < 3; ++c) {
      const double f[3] = {imp(p[0])(c), imp(p[1])(c), imp(p[2])(c)};
      steigung[k](c) = lagrangeAbleitung(s, f, x);
    }
  }
  for (Teil& t : teile_) {
    const auto& el = m_.balken[t.balken];
    const auto& g = geo_[t.balken];
    const int a = el.knotenA - 1, e = el.knotenE - 1;
    const Vek3 dA = g.R * imp(a), dE = g.R * imp(e);
    const Vek3 sA = g.R * steigung[a], sE = g.R * steigung[e];
    FeSteifigkeiten s;
    s.L = g.L;
    FeAnsatz kurve(s);
    for (int ende = 0; ende < 2; ++ende) {
      const double x = ende == 0 ? t.x0 : t.x1;
      const auto h = kurve.v(x);
      const double v0 = h.f(0) * dA(1) + h.f(1) * sA(1) + h.f(2) * dE(1) + h.f(3) * sE(1);
      const double v1 = h.d1(0) * dA(1) + h.d1(1) * sA(1) + h.d1(2) * dE(1) + h.d1(3) * sE(1);
      const double w0 = h.f(0) * dA(2) + h.f(1) * sA(2) + h.f(2) * dE(2) + h.f(3) * sE(2);
      const double w1 = h.d1(0) * dA(2) + h.d1(1) * sA(2) + h.d1(2) * dE(2) + h.d1(3) * sE(2);
      t.d0(7 * ende + fgV) = v0;
      t.d0(7 * ende + fgPhiz) = v1;
      t.d0(7 * ende + fgW) = w0;
      t.d0(7 * ende + fgPhiy) = -w1;
    }
  }
}

std::string Rechnung::ortText(int dof) const {
  static const char* namen[7] = {"ux", "uy", "uz", "phix", "phiy", "phiz", "Woelbung"};
  const Knoten& k = knoten_[dof / 7];
  std::string ort = k.nummer > 0 ? "Knoten " + std::to_string(k.nummer)
                                 : "im Element " + std::to_string(k.balken + 1);
  return ort + ", Freiheitsgrad " + namen[dof % 7];
}

// The sparsity pattern of the stiffness matrix (every element block in full,
// so that the geometric stiffness adds no entries) and, per sub-element and
// per spring, the places of its entries in the value array.
void Rechnung::muster() {
  std::vector<Eigen::Triplet<double>> trip;
  trip.reserve(teile_.size() * 105 + m_.lager.size() * 6 + ndof_);
  for (int i = 0; i < ndof_; ++i) trip.emplace_back(i, i, 0.0);
  auto dofsVon = [&](const Teil& t, int (&dofs)[14]) {
    for (int i = 0; i < 7; ++i) {
      dofs[i] = knoten_[t.knotenA].dof + i;
      dofs[7 + i] = knoten_[t.knotenB].dof + i;
    }
  };
  for (const Teil& t : teile_) {
    int dofs[14];
    dofsVon(t, dofs);
    for (int a = 0; a < 14; ++a)
      for (int b = 0; b < 14; ++b)
        if (dofs[a] >= dofs[b]) trip.emplace_back(dofs[b], dofs[a], 0.0);
  }
  federn_.clear();
  for (const auto& l : m_.lager) {
    const int k = knotenVonNummer_[l.knoten - 1];
    if (k < 0) continue;  // a node without elements carries nothing
    const Vek3 d = (vek(m_.refknoten[l.refknoten - 1].xyz) - knoten_[k].xyz).normalized();
    const int basis = knoten_[k].dof + (l.art == 'T' ? 0 : l.art == 'R' ? 3 : 6);
    if (l.art == 'W') {
      federn_.push_back({basis, basis, l.feder});
      continue;
    }
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b <= a; ++b)
        if (d(a) * d(b) != 0) federn_.push_back({basis + a, basis + b, l.feder * d(a) * d(b)});
  }
  for (const auto& f : federn_) trip.emplace_back(f.spalte, f.zeile, 0.0);
  K_.resize(ndof_, ndof_);
  K_.setFromTriplets(trip.begin(), trip.end());
  K_.makeCompressed();
  // Place of entry (r, c), r >= c, of the lower triangle: the matrix is
  // stored as its upper triangle, which the factorisation reads without a
  // copy, so the entry lies in column r at row c.
  auto stelle = [&](int r, int c) {
    const int* anfang = K_.innerIndexPtr() + K_.outerIndexPtr()[r];
    const int* ende = K_.innerIndexPtr() + K_.outerIndexPtr()[r + 1];
    return static_cast<int>(std::lower_bound(anfang, ende, c) - K_.innerIndexPtr());
  };
  stellen_.assign(teile_.size(), {});
  for (std::size_t j = 0; j < teile_.size(); ++j) {
    int dofs[14];
    dofsVon(teile_[j], dofs);
    for (int a = 0; a < 14; ++a)
      for (int b = 0; b < 14; ++b) stellen_[j][14 * a + b] = dofs[a] >= dofs[b] ? stelle(dofs[a], dofs[b]) : -1;
  }
  for (auto& f : federn_) f.stelle = stelle(f.zeile, f.spalte);
  diagonale_.resize(ndof_);
  for (int i = 0; i < ndof_; ++i) diagonale_[i] = stelle(i, i);
}

void Rechnung::zerlegen(const std::vector<std::array<double, 6>>* schnitt) {
  const std::size_t nt = teile_.size();
  if (stellen_.empty()) muster();
  kond_.assign(nt, std::nullopt);
  if (schnitt) {
    Kg_.resize(nt);
    Kakt_.resize(nt);
  }
  double* wert = K_.valuePtr();
  std::fill(wert, wert + K_.nonZeros(), 0.0);
  Mat14 K;
  for (std::size_t j = 0; j < nt; ++j) {
    const Teil& t = teile_[j];
    const Mat14* Kp = &t.Ke;
    if (schnitt) {
      const auto& s = (*schnitt)[j];
      Kg_[j] = FeGeometrischeSteifigkeit(t.ansatz, s[0], s[1], s[2], s[3], s[4], s[5]);
      Kakt_[j] = t.Ke + Kg_[j];
      Kp = &Kakt_[j];
    }
    if (!t.frei.empty()) {
      kond_[j] = kondensation(*Kp, t.frei);
      K = kondensiert(*Kp, *kond_[j]);
      Kp = &K;
    }
    const Mat14 G = transformiert(*Kp, t.tSpalten);
    const auto& st = stellen_[j];
    for (int a = 0; a < 14; ++a)
      for (int b = 0; b < 14; ++b)
        if (st[14 * a + b] >= 0) wert[st[14 * a + b]] += G(a, b);
  }
  for (const auto& f : federn_) wert[f.stelle] += f.wert;
  // Degrees of freedom that no element and no support touches (warping of
  // sections without warping stiffness) are held.
  if (unbenutzt_.empty()) {
    unbenutzt_.assign(ndof_, 0);
    for (int i = 0; i < ndof_; ++i) unbenutzt_[i] = wert[diagonale_[i]] == 0;
  }
  for (int i = 0; i < ndof_; ++i)
    if (unbenutzt_[i]) wert[diagonale_[i]] = 1;
  if (!analysiert_) {
    profilGilt_ = profil_.analysieren(K_);
    if (!profilGilt_) ldlt_.analyzePattern(K_);
    analysiert_ = true;
  }
  bool zerlegt;
  if (profilGilt_) {
    zerlegt = profil_.zerlegen(K_);
  } else {
    ldlt_.factorize(K_);
    zerlegt = ldlt_.info() == Eigen::Success;
  }
  if (!zerlegt) {
    throw FeFehler(schnitt ? "FE-Rechnung: Last über der kritischen Last (Theorie II. Ordnung)"
                           : "FE-Rechnung: System kinematisch oder Steifigkeitsmatrix singulär");
  }
  // A pivot that is not clearly positive against its diagonal: the system is
  // kinematic, or in the deformed state no longer stable.
  const Eigen::VectorXd& D = profilGilt_ ? profil_.diagonale() : ldlt_.vectorD();
  for (int i = 0; i < ndof_; ++i) {
    if (!(D(i) > pivotschranke_ * std::abs(wert[diagonale_[i]]))) {
      if (schnitt)
        throw FeFehler("FE-Rechnung: Last über der kritischen Last (Theorie II. Ordnung), "
                       "Stabilität verloren bei " + ortText(i));
      throw FeFehler("FE-Rechnung: System kinematisch oder Steifigkeitsmatrix singulär bei " +
                     ortText(i));
    }
  }
}

Eigen::MatrixXd Rechnung::lastmatrix(int lf, bool mitImperfektion) const {
  const int spalten = lf < 0 ? nLf_ : 1;
  const int erster = lf < 0 ? 0 : lf;
  Eigen::MatrixXd F = Eigen::MatrixXd::Zero(ndof_, spalten);
  for (std::size_t j = 0; j < teile_.size(); ++j) {
    const Teil& t = teile_[j];
    auto addiere = [&](int spalte, Vek14 f) {
      if (kond_[j]) f = kondensiert(f, *kond_[j]);
      const Vek14 g = t.T.transpose().lazyProduct(f);
      F.col(spalte).segment<7>(knoten_[t.knotenA].dof) += g.head<7>();
      F.col(spalte).segment<7>(knoten_[t.knotenB].dof) += g.tail<7>();
    };
    for (const auto* liste : {&t.last, &t.punkt}) {
      for (const auto& [l, v] : *liste) {
        if (l >= erster && l < erster + spalten) addiere(l - erster, v);
      }
    }
    if (mitImperfektion) addiere(0, -(Kg_[j] * t.d0));
  }
  for (int i = 0; i < ndof_; ++i) {
    if (unbenutzt_[i]) F.row(i).setZero();
  }
  return F;
}
// Element displacements (released ones recovered) and the internal forces at
// both ends as end forces: the forces of the nodes on the element plus the
// point loads that act at its ends (so that the internal force at a loaded
// end is the one inside the element). In a second-order state they include
// the geometric part: equilibrium in the deformed state, forces referred to
// the undeformed element axes.
Rechnung::Ende Rechnung::endgroessen(std::size_t j, const Eigen::Ref<const Eigen::MatrixXd>& D,
                                      int lf0) const {
  const Teil& t = teile_[j];
  const int n = static_cast<int>(D.cols());
  Eigen::Matrix<double, 14, Eigen::Dynamic> dg(14, n);
  dg.topRows<7>() = D.middleRows<7>(knoten_[t.knotenA].dof);
  dg.bottomRows<7>() = D.middleRows<7>(knoten_[t.knotenB].dof);
  Ende e;
  // The transformation is block diagonal: one 7 x 7 block per end.
  e.d.resize(14, n);
  e.d.topRows<7>().noalias() = t.T.topLeftCorner<7, 7>() * dg.topRows<7>();
  e.d.bottomRows<7>().noalias() = t.T.bottomRightCorner<7, 7>() * dg.bottomRows<7>();
  Eigen::Matrix<double, 14, Eigen::Dynamic> f = Eigen::Matrix<double, 14, Eigen::Dynamic>::Zero(14, n);
  for (const auto& [l, v] : t.last) {
    if (l >= lf0 && l < lf0 + n) f.col(l - lf0) += v;
  }
  const bool geometrisch = zweite_ && !Kg_.empty();
  if (geometrisch) f.colwise() -= Kg_[j] * t.d0;
  if (kond_[j]) {
    for (int c = 0; c < n; ++c) {
      Vek14 p = f.col(c);
      for (const auto& [l, v] : t.punkt) {
        if (l == lf0 + c) p += v;
      }
      Vek14 d = e.d.col(c);
      zurueck(d, p, *kond_[j]);
      e.d.col(c) = d;
    }
  }
  e.f.noalias() = (geometrisch ? Kakt_[j] : t.Ke) * e.d;
  e.f -= f;
  return e;
}
// N, My, Mz at both ends of every sub-element, for the geometric stiffness.
std::vector<std::array<double, 6>> Rechnung::kraefte(const Eigen::VectorXd& d, int lf) const {
  std::vector<std::array<double, 6>> s(teile_.size());
  for (std::size_t j = 0; j < teile_.size(); ++j) {
    const Ende e = endgroessen(j, d, lf);
    s[j] = {-e.f(fgU, 0), e.f(7 + fgU, 0), -e.f(fgPhiy, 0), e.f(7 + fgPhiy, 0), -e.f(fgPhiz, 0),
            e.f(7 + fgPhiz, 0)};
  }
  return s;
}

void Rechnung::ergebnisse(const Eigen::MatrixXd& D, int lf0, FeErgebnis& erg) const {
  const int n = static_cast<int>(D.cols());
  const bool geometrisch = zweite_ && !Kg_.empty();
  for (std::size_t b = 0; b < geo_.size(); ++b) {
    const auto& g = geo_[b];
    for (int c = 0; c < n; ++c) {
      auto& liste = erg.stationen[b][lf0 + c];
      liste.clear();
      liste.reserve(g.stationen.size());
    }
    // Both end stations of a sub-element take their values from one
    // evaluation of its end forces.
    std::size_t jBerechnet = teile_.size();
    Ende e;
    for (int k : g.stationen) {
      const int ende = k == 0 ? 0 : 1;
      const std::size_t j = g.ersterTeil + (k == 0 ? 0 : k - 1);
      const Teil& t = teile_[j];
      if (j != jBerechnet) {
        e = endgroessen(j, D, lf0);
        jBerechnet = j;
      }
      const int o = 7 * ende;
      const double vz = ende == 0 ? -1.0 : 1.0;  // internal force from end force
      const Knoten& kn = knoten_[ende == 0 ? t.knotenA : t.knotenB];
      for (int c = 0; c < n; ++c) {
        FeStation st;
        st.x = g.punkte[k];
        const Vek3 u = g.R * D.col(c).segment<3>(kn.dof);
        const auto ed = e.d.col(c);
        const auto ef = e.f.col(c);
        st.verformung = {u(0), u(1), u(2), ed(o + fgPhi), ed(o + fgPhiy), ed(o + fgPhiz), ed(o + fgTheta)};
        double Mp;
        if (t.ansatz.werte().woelbung) {
          Mp = t.GIt * ed(o + fgTheta);
        } else {
          const double dphi = (ed(7 + fgPhi) - ed(fgPhi)) / t.ansatz.werte().L;
          st.verformung[6] = dphi;
          Mp = t.GIt * dphi;
        }
        st.schnitt = {vz * ef(o + fgU),   vz * ef(o + fgV),    vz * ef(o + fgW),
                      vz * ef(o + fgPhi), vz * ef(o + fgPhiy), vz * ef(o + fgPhiz),
                      -vz * ef(o + fgTheta), Mp};
        if (!t.ansatz.werte().woelbung) st.schnitt[7] = st.schnitt[3];
        if (geometrisch) {
          // Shears and bending moments in the principal axes of the section
          // twisted by phi, whose stresses they give: the components of the
          // force and moment vectors turned by phi about the beam axis.
          const double phi = st.verformung[3];
          const double Vy = st.schnitt[1], Vz = st.schnitt[2], My = st.schnitt[4], Mz = st.schnitt[5];
          st.schnitt[1] = Vy + Vz * phi;
          st.schnitt[2] = Vz - Vy * phi;
          st.schnitt[4] = My + Mz * phi;
          st.schnitt[5] = Mz - My * phi;
        }
        erg.stationen[b][lf0 + c].push_back(st);
      }
    }
  }
  for (std::size_t i = 0; i < m_.lager.size(); ++i) {
    const auto& l = m_.lager[i];
    const int k = knotenVonNummer_[l.knoten - 1];
    for (int c = 0; c < n; ++c) {
      double wert = 0;
      if (k >= 0) {
        const Vek3 r = (vek(m_.refknoten[l.refknoten - 1].xyz) - knoten_[k].xyz).normalized();
        const int dof = knoten_[k].dof;
        const auto d = D.col(c);
        if (l.art == 'T') wert = -l.feder * r.dot(d.segment<3>(dof));
        else if (l.art == 'R') wert = -l.feder * r.dot(d.segment<3>(dof + 3));
        // Warping: the bimoment with the sense of the other components, the
        // negative internal bimoment Bx at a restraint at the element start.
        else wert = l.feder * d(dof + 6);
      }
      erg.reaktionen[i * nLf_ + lf0 + c] = {static_cast<int>(i), lf0 + c + 1, wert};
    }
  }
}
// The supports must hold the beam as a rigid body: the six rigid-body
// motions (three translations, three rotations) may not leave every spring
// unstrained. Checked on the spring directions alone, so that the answer
// does not depend on the rounding of a long factorisation.
void Rechnung::starrkoerperPruefen() const {
  Vek3 mitte = Vek3::Zero();
  double laenge = 0;
  for (const auto& k : knoten_) mitte += k.xyz;
  mitte /= static_cast<double>(knoten_.size());
  for (const auto& k : knoten_) laenge = std::max(laenge, (k.xyz - mitte).norm());
  if (laenge <= 0) laenge = 1;
  Eigen::Matrix<double, 6, 6> S = Eigen::Matrix<double, 6, 6>::Zero();
  for (const auto& l : m_.lager) {
    const int k = knotenVonNummer_[l.knoten - 1];
    if (k < 0 || !(l.feder > 0) || l.art == 'W') continue;
    const Vek3 d = (vek(m_.refknoten[l.refknoten - 1].xyz) - knoten_[k].xyz).normalized();
    Eigen::Matrix<double, 6, 1> g = Eigen::Matrix<double, 6, 1>::Zero();
    if (l.art == 'T') {
      g.head<3>() = d;
      g.tail<3>() = ((knoten_[k].xyz - mitte) / laenge).cross(d);
    } else {
      g.tail<3>() = d;
    }
    S += g * g.transpose();
  }
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, 6, 6>> eig(S);
  const auto& ew = eig.eigenvalues();
  if (!(ew(0) > 1e-9 * std::max(1.0, ew(5)))) {
    static const char* namen[6] = {"Verschiebung x", "Verschiebung y", "Verschiebung z",
                                   "Drehung um x", "Drehung um y", "Drehung um z"};
    Eigen::Index k = 0;
    eig.eigenvectors().col(0).cwiseAbs().maxCoeff(&k);
    throw FeFehler(std::string("FE-Rechnung: System kinematisch, die Lager halten die ") + namen[k] +
                   " des ganzen Stabes nicht");
  }
}

FeErgebnis Rechnung::rechnen() {
  vorbereiten();
  starrkoerperPruefen();
  pivotschranke_ = pivotschranke(static_cast<int>(teile_.size()));
  lastenVerteilen();
  FeErgebnis erg;
  erg.nLastfaelle = nLf_;
  erg.stationen.assign(geo_.size(), std::vector<std::vector<FeStation>>(nLf_));
  erg.reaktionen.resize(m_.lager.size() * nLf_);
  zerlegen(nullptr);
  const Eigen::MatrixXd F = lastmatrix(-1, false);
  const Eigen::MatrixXd D = loesen(F);
  if (!D.allFinite()) throw FeFehler("FE-Rechnung: Lösung nicht endlich");
  if (!zweite_) {
    ergebnisse(D, 0, erg);
    return erg;
  }
  // Second order: equilibrium in the deformed state, the geometric stiffness
  // taken from the internal forces of the last state, until the displacements
  // no longer change.
  imperfektionen();
  // Every load case starts from its first-order state, whose internal forces
  // come from the elastic matrices and their condensations.
  const std::vector<std::optional<Kondensation>> kondElastisch = kond_;
  for (int lf = 0; lf < nLf_; ++lf) {
    Kg_.clear();
    kond_ = kondElastisch;
    Eigen::VectorXd d = D.col(lf);
    bool konvergiert = false;
    int schritt = 0;
    for (schritt = 1; schritt <= m_.balanceSchritte; ++schritt) {
      const auto s = kraefte(d, lf);
      zerlegen(&s);
      const Eigen::VectorXd Fl = lastmatrix(lf, true).col(0);
      Eigen::VectorXd dneu = loesen(Fl);
      if (!dneu.allFinite()) throw FeFehler("FE-Rechnung: Lösung nicht endlich (Theorie II. Ordnung)");
      const double aenderung = (dneu - d).lpNorm<Eigen::Infinity>();
      const double groesse = dneu.lpNorm<Eigen::Infinity>();
      d = dneu;
      if (aenderung <= konvergenzToleranz * groesse + 1e-15) {
        konvergiert = true;
        break;
      }
    }
    if (!konvergiert)
      throw FeFehler("FE-Rechnung: Gleichgewichtsiteration nach Theorie II. Ordnung konvergiert nicht "
                     "in " + std::to_string(m_.balanceSchritte) + " Schritten (Lastfall " +
                     std::to_string(lf + 1) + ")");
    erg.iterationen = std::max(erg.iterationen, schritt);
    ergebnisse(Eigen::MatrixXd(d), lf, erg);
  }
  return erg;
}

}  // namespace

FeErgebnis Feberechnen(const FeModell& modell) {
  Rechnung r(modell);
  return r.rechnen();
}

}  // namespace kernels

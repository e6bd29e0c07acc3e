// The load items of the finite elements through the solver: the reactions
// of an inclined beam balance the applied load of each application code,
// a turned section carries its loads along its own axes, and the bimoment
// of an eccentric axial force at a fork end is -N omega by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "beam/calc/fe_loads.h"
#include "beam/calc/section_step.h"
#include "kernels/fea/fe_analysis.h"
#include "kernels/fea/fe_input.h"

namespace {

using namespace kavo2;

QsItem plate(double y, double z, double angle, double b, double t) {
  QsItem item;
  item.y = y;
  item.z = z;
  item.angle = angle;
  item.values[plate_width_slot] = b;
  item.values[plate_thickness_slot] = t;
  return item;
}

// The welded I: flanges 200 x 12, web 376 x 8 (hs = 388 mm).
Qsgruppe welded_200() {
  return Qsgruppe{4, {plate(0, -0.194, 0, 0.2, 0.012), plate(0, 0, 90, 0.376, 0.008), plate(0, 0.194, 0, 0.2, 0.012)}};
}
constexpr double E = 2.1e8, G = 8.1e7;  // kN/m2

Last load(char kind, char direction, std::int16_t application, double position, double y, double z, double extent,
          double q1, double q2) {
  Last l;
  l.kind = kind;
  l.direction = direction;
  l.application = application;
  l.values = {position, y, z, extent};
  l.further = {q1, q2};
  return l;
}

// A beam of one field with nodes at the given plan positions and one
// section, its section values from the section step.
struct Beam {
  Rechkern kern;
  double s = 0.0, c = 1.0;
  Beam(const std::vector<double>& node_x, std::int16_t geometry, double angle) {
    Eingabemodell& m = kern.eingabe;
    m.geometrieArt = geometry;
    m.geometrieWinkel = angle;
    m.qsGruppen = {welded_200()};
    m.werkstoff1 = {E, G, 0.04};
    m.werkstoff2 = {240000.0, 360000.0};
    m.werkstoff3 = {0.0, 1.35, 1.0, 1.0, 1.1};
    for (auto& r : m.richtung) r.felder = {Feld{0, 4, node_x.back()}};
    m.einwirkungen = {Einwirkung{'G', 0, {1.0, 1.0, 1.0, 1.0}}};
    EXPECT_EQ(Qsgang(kern), 0);
    if (geometry != 0) {
      s = std::sin(angle * std::numbers::pi / 180.0);
      c = std::cos(angle * std::numbers::pi / 180.0);
    }
    kern.rechzustand.sin_angle = s;
    kern.rechzustand.cos_angle = c;
    for (std::size_t i = 0; i < node_x.size(); ++i) {
      Netzknoten n;
      n.x = node_x[i];
      n.elementlaenge = i + 1 < node_x.size() ? node_x[i + 1] - node_x[i] : 0.0;
      kern.rechzustand.netzknoten.push_back(n);
    }
  }
  bool inclined() const { return kern.eingabe.geometrieArt == 1; }
  // The node's point: plan position x, lowered by x s / c on an inclined beam.
  std::array<double, 3> point(std::size_t i) const {
    const double x = kern.rechzustand.netzknoten[i].x;
    return {x, 0.0, inclined() ? -x * s / c : 0.0};
  }
};

// The restraints of a node: T along and R about the global axes X, Y, Z.
struct Support {
  std::size_t node;
  bool Tx, Ty, Tz, Rx;
};

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

// The solver input of the beam in load case 1: nodes, one element per node
// interval whose v axis is the section's principal axis 1 (at Win), the
// section in principal axes, the supports and the items. Positions along an
// element stretch by 1 / c on an inclined beam; local items given in the
// section's axes (V, W) are turned into the principal axes.
std::string solver_input(const Beam& b, const std::vector<Support>& supports) {
  const auto& nodes = b.kern.rechzustand.netzknoten;
  const Qswert& q = b.kern.ergebnis.qswerte[0];
  const double theta = q.Win * std::numbers::pi / 180.0;
  const double ct = std::cos(theta), st = std::sin(theta);
  const double stretch = b.inclined() ? 1.0 / b.c : 1.0;
  const std::array<double, 3> w_axis{b.inclined() ? b.s : 0.0, 0.0, b.inclined() ? b.c : 1.0};
  std::string t = "\nSTEUER\nBERECHNUNG=1\n\nRANDB TYP=12\n\nSYSKNOTEN\n";
  auto triple = [](const std::array<double, 3>& p) { return number(p[0]) + " " + number(p[1]) + " " + number(p[2]); };
  for (std::size_t i = 0; i < nodes.size(); ++i) t += " " + std::to_string(i + 1) + " " + triple(b.point(i)) + "\n";
  t += "\nREFKNOTEN\n";
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const auto p = b.point(i);
    t += " " + std::to_string(i + 1) + " " + triple({p[0] + st * w_axis[0], p[1] + ct, p[2] + st * w_axis[2]}) + "\n";
  }
  std::size_t ref = nodes.size();
  std::vector<std::array<std::size_t, 3>> group_refs;
  for (const Support& s : supports) {
    const auto p = b.point(s.node);
    std::array<std::size_t, 3> g{};
    for (int axis = 0; axis < 3; ++axis) {
      auto r = p;
      r[static_cast<std::size_t>(axis)] += 1.0;
      g[static_cast<std::size_t>(axis)] = ref;
      t += " " + std::to_string(ref++) + " " + triple(r) + "\n";
    }
    group_refs.push_back(g);
  }
  t += "\nSTAHLBALKEN\n";
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    t += " " + std::to_string(i + 1) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " 1 1 " +
         std::to_string(i + 1) + " 0 0\n";
  const double I1 = (q.Iy + q.Iz) / 2 + std::hypot((q.Iy - q.Iz) / 2, q.Iyz);
  const double I2 = (q.Iy + q.Iz) / 2 - std::hypot((q.Iy - q.Iz) / 2, q.Iyz);
  t += "\nMATERIAL\n 1 " + number(E) + " " + number(E / (2 * G) - 1) + " 0 1.2e-05\n\nPROPERTY\n 1 " + number(q.Ax) +
       " " + number(I1) + " " + number(I2) + " " + number(q.It) + " " + number(q.Iom) + " 0 0 1 12\n\n";
  for (std::size_t k = 0; k < supports.size(); ++k) {
    const Support& s = supports[k];
    t += "AUFLAGER KNOTEN=" + std::to_string(s.node + 1) + "\n";
    int n = 1;
    auto restraint = [&](const char* kind, std::size_t axis) {
      t += std::string(" ") + kind + " " + std::to_string(n++) + " " + std::to_string(group_refs[k][axis]) + " 1e15\n";
    };
    if (s.Tx) restraint("T", 0);
    if (s.Rx) restraint("R", 0);
    if (s.Ty) restraint("T", 1);
    if (s.Tz) restraint("T", 2);
    t += "\n";
  }
  t += "STBALKLAST\n";
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    for (const Elementlast& item : nodes[i].elementlasten) {
      if (item.code.back() == 'T') continue;
      auto line = [&](const std::string& code, double factor) {
        if (factor == 0.0) return;
        t += " " + std::to_string(i + 1) + " " + std::to_string(item.load_case + 1) + " " + code + " " +
             number(factor * item.value_start) + " " + number(stretch * item.start) + " " +
             number(factor * item.value_end) + " " + number(stretch * item.end) + "\n";
      };
      std::string code = item.code;
      if (code[1] == 'V' || code[1] == 'W') {
        // A vector along the section's v = ct v1 - st w1, along w = st v1 + ct w1.
        const bool along_v = code[1] == 'V';
        std::string v1 = code, w1 = code;
        v1[1] = 'V';
        w1[1] = 'W';
        line(v1, along_v ? ct : st);
        line(w1, along_v ? -st : ct);
      } else {
        line(code, 1.0);
      }
    }
  t += "\nTEMPERATUR\n\n";
  return t;
}

using Vec = std::array<double, 3>;
Vec cross(Vec a, Vec b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }

// The resultant of the support reactions: forces and moments about the
// origin, from the reaction lines and the supports' positions.
struct Reactions {
  Vec F{}, M{};
};
Reactions reactions_of(const kernels::FeModel& model, const kernels::FeResult& result) {
  Reactions r;
  for (const kernels::FeReaction& reaction : result.reactions) {
    const kernels::FeSupport& s = model.supports[static_cast<std::size_t>(reaction.supports)];
    const auto& at = model.nodes[static_cast<std::size_t>(s.node - 1)].xyz;
    const auto& to = model.ref_nodes[static_cast<std::size_t>(s.ref_node - 1)].xyz;
    const Vec d{to[0] - at[0], to[1] - at[1], to[2] - at[2]};
    const Vec value{reaction.value * d[0], reaction.value * d[1], reaction.value * d[2]};
    if (s.kind == 'T') {
      const Vec m = cross({at[0], at[1], at[2]}, value);
      for (int k = 0; k < 3; ++k) {
        r.F[static_cast<std::size_t>(k)] += value[static_cast<std::size_t>(k)];
        r.M[static_cast<std::size_t>(k)] += m[static_cast<std::size_t>(k)];
      }
    } else if (s.kind == 'R') {
      for (int k = 0; k < 3; ++k) r.M[static_cast<std::size_t>(k)] += value[static_cast<std::size_t>(k)];
    }
  }
  return r;
}

// Equal within 0.5 % of the larger of |expected| and |reference|: a
// component that should be 0 is compared against the load's size.
void expect_balance(double reaction, double applied, double reference, const std::string& what) {
  EXPECT_NEAR(reaction + applied, 0.0, 0.005 * std::max(std::fabs(applied), reference)) << what;
}

// Inclined beam (geometry kind 1 at 30 degrees, plan length 6 m, element
// length L = 6 / cos 30, height H = 6 tan 30): z and y held at both ends, x
// at the start, torsion at both ends; q = 10 kN/m over the field at the tip
// of the upper flange, ey = 0.1 m. The reactions balance the applied load
// (moments about global x and z; the axis and the forces lie in the x-z
// plane, so only the eccentricity gives them):
//   0 perpendicular, per element length: q L along w,  q ey L along u;
//   1 vertical, per element length:      q L along z,  q ey L about x;
//   2 horizontal, per element length:    q L along x, -q ey L about z;
//   3 vertical, per plan length:         q 6 along z,  q ey 6 about x;
//   4 horizontal, per unit of height:    q H along x, -q ey H about z.
TEST(LastvertSolver, InclinedBeamReactionsBalanceTheLoad) {
  const double deg = 30.0, s = std::sin(deg * std::numbers::pi / 180.0), c = std::cos(deg * std::numbers::pi / 180.0);
  const double q = 10.0, ey = 0.1, L = 6.0 / c, H = 6.0 * s / c;
  struct Case {
    std::int16_t code;
    Vec F, M;
  };
  const Case cases[] = {
      {0, {q * L * s, 0.0, q * L * c}, {q * ey * L * c, 0.0, -q * ey * L * s}},
      {1, {0.0, 0.0, q * L}, {q * ey * L, 0.0, 0.0}},
      {2, {q * L, 0.0, 0.0}, {0.0, 0.0, -q * ey * L}},
      {3, {0.0, 0.0, q * 6.0}, {q * ey * 6.0, 0.0, 0.0}},
      {4, {q * H, 0.0, 0.0}, {0.0, 0.0, -q * ey * H}},
  };
  for (const Case& k : cases) {
    Beam b({0.0, 1.5, 3.0, 4.5, 6.0}, 1, deg);
    b.kern.eingabe.lasten = {load('Q', 'Z', k.code, 0.0, 0.1, -0.194, 6.0, q, q)};
    ASSERT_EQ(Lastvert(b.kern), 0);
    const kernels::FeModel model =
        kernels::read_fe_input(solver_input(b, {{0, true, true, true, true}, {4, false, true, true, true}}));
    const kernels::FeResult result = kernels::compute_fe(model);
    const Reactions r = reactions_of(model, result);
    const double size = q * L;
    const std::string what = "code " + std::to_string(k.code);
    for (std::size_t i = 0; i < 3; ++i) expect_balance(r.F[i], k.F[i], size, what + " F" + std::to_string(i));
    expect_balance(r.M[0], k.M[0], size * ey, what + " Mx");
    expect_balance(r.M[2], k.M[2], size * ey, what + " Mz");
  }
}

// A level beam of 6 m whose doubly symmetric section is turned by 30
// degrees (geometry kinds 2 and 3), held in y and z at both ends, torsion at
// both ends, x at the start; q = 10 kN/m at the centroid. Codes 1 and 2 act
// along the turned section's axes, codes 3 and 4 along the global axes:
//   Z, codes 1, 2: q (-sin 30, cos 30) in global (y, z), bending about the
//                  strong axis only: M1 = q l^2 / 8 = 45 kNm, M2 = 0;
//   Z, codes 3, 4: q (0, 1): M1 = 45 cos 30, M2 = 45 sin 30;
//   Y, codes 1, 2: q (cos 30, sin 30): M1 = 0, M2 = 45;
//   Y, codes 3, 4: q (1, 0): M1 = 45 sin 30, M2 = 45 cos 30.
// The reactions in global y and z equal the applied components; the
// midspan moments in the principal axes show where the load acts on the
// section.
TEST(LastvertSolver, TurnedSectionCarriesItsLoadsAlongItsAxes) {
  const double deg = 30.0, s = std::sin(deg * std::numbers::pi / 180.0), c = std::cos(deg * std::numbers::pi / 180.0);
  const double q = 10.0, M0 = q * 36.0 / 8.0;
  struct Case {
    char direction;
    std::int16_t code;
    double Fy, Fz;  // per unit of q l
    double M1, M2;  // per unit of M0, magnitudes
  };
  const Case cases[] = {
      {'Z', 1, -s, c, 1.0, 0.0}, {'Z', 2, -s, c, 1.0, 0.0}, {'Z', 3, 0.0, 1.0, c, s}, {'Z', 4, 0.0, 1.0, c, s},
      {'Y', 1, c, s, 0.0, 1.0},  {'Y', 2, c, s, 0.0, 1.0},  {'Y', 3, 1.0, 0.0, s, c}, {'Y', 4, 1.0, 0.0, s, c},
  };
  for (std::int16_t kind : {2, 3}) {
    for (const Case& k : cases) {
      Beam b({0.0, 1.5, 3.0, 4.5, 6.0}, kind, deg);
      EXPECT_NEAR(b.kern.ergebnis.qswerte[0].Win, deg, 1e-9);
      b.kern.eingabe.lasten = {load('Q', k.direction, k.code, 0.0, 0.0, 0.0, 6.0, q, q)};
      ASSERT_EQ(Lastvert(b.kern), 0);
      const kernels::FeModel model =
          kernels::read_fe_input(solver_input(b, {{0, true, true, true, true}, {4, false, true, true, true}}));
      const kernels::FeResult result = kernels::compute_fe(model);
      const Reactions r = reactions_of(model, result);
      const std::string what = "kind " + std::to_string(kind) + " " + k.direction + " code " + std::to_string(k.code);
      expect_balance(r.F[1], q * 6.0 * k.Fy, q * 6.0, what + " Fy");
      expect_balance(r.F[2], q * 6.0 * k.Fz, q * 6.0, what + " Fz");
      // Midspan: the end of element 2.
      const kernels::FeStation& mid = result.stations[1][0].back();
      EXPECT_NEAR(std::fabs(mid.internal_forces[4]), k.M1 * M0, 0.005 * M0) << what << " M1";
      EXPECT_NEAR(std::fabs(mid.internal_forces[5]), k.M2 * M0, 0.005 * M0) << what << " M2";
    }
  }
}

// An axial force N = 100 kN at the tip of the upper flange at the start of
// a fork-supported beam of 6 m (torsion held, warping free at both ends):
// the start carries the bimoment B(0) = -N omega with omega = hs b / 4 =
// 0.0194 m2 at the tip (the stress at the point is compressive, N pushes),
// and it decays as B(x) = B(0) sinh(lambda (l - x)) / sinh(lambda l) with
// lambda = sqrt(G It / (E Iw)).
TEST(LastvertSolver, BimomentOfAnAxialForceAtAForkEnd) {
  const double N = 100.0, omega = 0.388 * 0.2 / 4, l = 6.0;
  Beam b({0.0, 3.0, 6.0}, 0, 0.0);
  b.kern.eingabe.lasten = {load('P', 'X', 0, 0.0, 0.1, -0.194, 0.0, N, 0.0)};
  ASSERT_EQ(Lastvert(b.kern), 0);
  const kernels::FeModel model =
      kernels::read_fe_input(solver_input(b, {{0, false, true, true, true}, {2, true, true, true, true}}));
  const kernels::FeResult result = kernels::compute_fe(model);
  const Qswert& q = b.kern.ergebnis.qswerte[0];
  const double lambda = std::sqrt(G * q.It / (E * q.Iom));
  const kernels::FeStation& start = result.stations[0][0].front();
  const kernels::FeStation& mid = result.stations[0][0].back();
  EXPECT_NEAR(start.internal_forces[0], -N, 1e-6);
  EXPECT_NEAR(start.internal_forces[6], -N * omega, 0.005 * N * omega);
  EXPECT_NEAR(mid.internal_forces[6], -N * omega * std::sinh(lambda * l / 2) / std::sinh(lambda * l),
              0.005 * N * omega);
  // The stress of the bimoment at the point: compressive, like N's.
  EXPECT_LT(start.internal_forces[6] * omega / q.Iom, 0.0);
}

}  // namespace

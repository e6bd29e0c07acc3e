// The load items of the finite elements through the solver: the reactions
// of an inclined beam balance the applied load of each application code,
// a turned section carries its loads along its own axes, and the bimoment
// of an eccentric axial force at a fork end is -N omega by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "beam/calc/fe_input_file.h"
#include "beam/calc/input_checks.h"
#include "beam/calc/section_step.h"
#include "kernels/fea/fe_analysis.h"
#include "kernels/fea/fe_input.h"
#include "tests/beam/calc/section_items.h"
#include "tests/test_folder.h"

namespace {

using namespace kavo2;

using kernel_test::plate;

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

// A beam of one field of 6 m on the welded I, through the section values,
// the input checks and the steps of an analysis run up to its solver input
// file: node list, load items, load cases, output points (the field's
// quarter points), inclination, stretch and the file. Supports: z and y
// held at both ends, x at |x_end| (0 start, 1 end), torsion at both ends,
// warping free.
struct Beam {
  TestFolder folder;
  Rechkern kern;
  Beam(std::int16_t geometry, double angle, std::vector<Last> loads, int x_end = 0,
       std::vector<Einwirkung> actions = {Einwirkung{'G', 0, {1.0, 1.0, 1.0, 1.0}}}, bool second_order = false) {
    Eingabemodell& m = kern.eingabe;
    m.geometrieArt = geometry;
    m.geometrieWinkel = angle;
    m.qsGruppen = {welded_200()};
    m.werkstoff1 = {E, G, 0.04};
    m.werkstoff2 = {240000.0, 360000.0};
    m.werkstoff3 = {0.0, 1.35, 1.0, 1.0, 1.1};
    m.werkstoff4 = {1.2e-5, 68.2};
    for (auto& r : m.richtung) r.felder = {Feld{0, 4, 6.0}};
    Knoten held;
    held.translational = -1.0;
    m.richtung[direction_z].knoten = {held, held};
    m.richtung[direction_y].knoten = {held, held};
    Knoten x_free;
    x_free.torsion = -1.0;
    Knoten x_held = x_free;
    x_held.axial = -1.0;
    m.richtung[direction_x].knoten = {x_end == 0 ? x_held : x_free, x_end == 0 ? x_free : x_held};
    m.lasten = std::move(loads);
    m.einwirkungen = std::move(actions);
    EXPECT_EQ(Qsgang(kern), 0);
    EXPECT_EQ(Eingpruef(kern), 0) << kern.fehler.Code3;
    if (second_order) {
      // The second-order run of a second-order calculation.
      m.theorie = 1;
      kern.rechzustand.zweiteOrdnung = 1;
    }
    EXPECT_EQ(Femodell(kern, folder.path), 0) << kern.fehler.Code2 << "/" << kern.fehler.Code3;
  }
  // The solver's model of the file that the run wrote.
  kernels::FeModel model() const {
    return kernels::read_fe_input_file(folder.file(fe_input_name(kern.eingabe.theorie != 0)));
  }
};

// The station of element 0.. at the position x along the beam.
const kernels::FeStation& station_at(const kernels::FeResult& result, const Beam& b, double x) {
  const auto& nodes = b.kern.rechzustand.netzknoten;
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    for (const kernels::FeStation& st : result.stations[i][0])
      if (std::fabs(nodes[i].x + st.x / nodes[i].laengenfaktor - x) < 1e-6) return st;
  ADD_FAILURE() << "no station at " << x;
  return result.stations[0][0].front();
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

// The reaction balances the applied value within 0.5 % of the larger of
// |applied| and |reference|: a component that should be 0 is compared
// against the load's size.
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
    Beam b(1, deg, {load('Q', 'Z', k.code, 0.0, 0.1, -0.194, 6.0, q, q)});
    const kernels::FeModel model = b.model();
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
      Beam b(kind, deg, {load('Q', k.direction, k.code, 0.0, 0.0, 0.0, 6.0, q, q)});
      EXPECT_NEAR(b.kern.ergebnis.section_records[0].Win, deg, 1e-9);
      const kernels::FeModel model = b.model();
      const kernels::FeResult result = kernels::compute_fe(model);
      const Reactions r = reactions_of(model, result);
      const std::string what = "kind " + std::to_string(kind) + " " + k.direction + " code " + std::to_string(k.code);
      expect_balance(r.F[1], q * 6.0 * k.Fy, q * 6.0, what + " Fy");
      expect_balance(r.F[2], q * 6.0 * k.Fz, q * 6.0, what + " Fz");
      const kernels::FeStation& mid = station_at(result, b, 3.0);
      EXPECT_NEAR(std::fabs(mid.internal_forces[4]), k.M1 * M0, 0.005 * M0) << what << " M1";
      EXPECT_NEAR(std::fabs(mid.internal_forces[5]), k.M2 * M0, 0.005 * M0) << what << " M2";
    }
  }
}

// An axial force N = 100 kN at the start of a fork-supported beam of 6 m
// (torsion held, warping free at both ends): the start carries the bimoment
// B(0) = -N omega, and it decays as B(x) = B(0) sinh(lambda (l - x)) /
// sinh(lambda l) with lambda = sqrt(G It / (E Iw)). omega by hand: at the
// tip of the upper flange, a wall, hs b / 4 = 0.0194 m2; between the
// flanges off both axes at (0.05, 0.06), on no wall, -y z = -0.003 m2.
// Either way the stress of the bimoment at the point has the sign of N's
// (N pushes: compression).
TEST(LastvertSolver, BimomentOfAnAxialForceAtAForkEnd) {
  struct Case {
    const char* what;
    double y, z, omega;
  };
  const Case cases[] = {
      {"flange tip", 0.1, -0.194, 0.388 * 0.2 / 4},
      {"between the flanges", 0.05, 0.06, -0.05 * 0.06},
  };
  const double N = 100.0, l = 6.0;
  for (const Case& c : cases) {
    Beam b(0, 0.0, {load('P', 'X', 0, 0.0, c.y, c.z, 0.0, N, 0.0)}, 1);
    const kernels::FeModel model = b.model();
    const kernels::FeResult result = kernels::compute_fe(model);
    const Qswert& q = b.kern.ergebnis.section_records[0];
    const double lambda = std::sqrt(G * q.It / (E * q.Iom));
    const double B0 = -N * c.omega;
    const kernels::FeStation& start = station_at(result, b, 0.0);
    const kernels::FeStation& mid = station_at(result, b, 3.0);
    EXPECT_NEAR(start.internal_forces[0], -N, 1e-6) << c.what;
    EXPECT_NEAR(start.internal_forces[6], B0, 0.005 * std::fabs(B0)) << c.what;
    EXPECT_NEAR(mid.internal_forces[6], B0 * std::sinh(lambda * l / 2) / std::sinh(lambda * l), 0.005 * std::fabs(B0))
        << c.what;
    EXPECT_LT(start.internal_forces[6] * c.omega / q.Iom, 0.0) << c.what;
  }
}

// The second-order run of a second-order calculation carries every load
// in one load case, times gamma psi of its action: 8 kN/m of G (1.35 * 1.0)
// and 10 kN/m of Q (1.5 * 0.9) on the simple beam of 6 m give 24.3 kN/m
// and the reactions 24.3 * 6 = 145.8 kN (without axial force and lateral
// load the beam stays plane, well below its critical moment of about 230
// kNm).
TEST(LastvertSolver, SecondOrderRunCarriesTheFactoredLoadInOneCase) {
  Last live = load('Q', 'Z', 0, 0.0, 0.0, 0.0, 6.0, 10.0, 10.0);
  live.action = 1;
  Beam b(0, 0.0, {load('Q', 'Z', 0, 0.0, 0.0, 0.0, 6.0, 8.0, 8.0), live}, 0,
         {Einwirkung{'G', 0, {9.0, 9.0, 1.35, 1.0}}, Einwirkung{'Q', 0, {9.0, 9.0, 1.5, 0.9}}}, true);
  const kernels::FeModel model = b.model();
  EXPECT_EQ(model.order, 3);
  ASSERT_FALSE(model.loads.empty());
  for (const kernels::FeLoad& l : model.loads) EXPECT_EQ(l.load_case, 1) << l.code;
  const kernels::FeResult result = kernels::compute_fe(model);
  ASSERT_EQ(result.n_load_cases, 1);
  const Reactions r = reactions_of(model, result);
  EXPECT_NEAR(r.F[2], -24.3 * 6.0, 1e-4);
}

}  // namespace

// The load items of the finite elements: which element a load reaches, the
// resultants of the items of an inclined beam against the applied load,
// the split of the loads of a turned section, the bimoment of an eccentric
// axial force against N omega by hand, second order and the refusals.
#include "beam/calc/fe_loads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "beam/calc/section_step.h"
#include "tests/beam/calc/section_items.h"

namespace {

using namespace kavo2;

// A plate of the section definition: centre (y, z), angle, width b, thickness t.
using kernel_test::plate;
using kernel_test::steel;

// A welded I: flanges b x tf, web hw x tw between them.
Qsgruppe welded_i(double b, double tf, double hw, double tw) {
  const double hs = hw + tf;
  return Qsgruppe{4, {plate(0, -hs / 2, 0, b, tf), plate(0, 0, 90, hw, tw), plate(0, hs / 2, 0, b, tf)}};
}

Qswert values_of(const Qsgruppe& g) {
  Qswert q;
  Fehlersatz f;
  std::string text;
  EXPECT_EQ(Qswerte(steel, g, q, f, text), 0) << text;
  return q;
}

// The welded I of the inclined beam: flanges 200 x 12, web 376 x 8, so the
// flanges' mid-lines lie hs = 388 mm apart; the tip of the upper flange is
// the point (0.1, -0.194) from the centroid.
const Qsgruppe welded_200 = welded_i(0.2, 0.012, 0.376, 0.008);
constexpr double flange_tip_y = 0.1, flange_tip_z = -0.194;

Last load(char kind, char direction, std::int16_t application, double position, double y, double z, double extent,
          double q1, double q2 = 0.0, std::int16_t field = 0, std::int16_t action = 0) {
  Last l;
  l.kind = kind;
  l.direction = direction;
  l.application = application;
  l.field = field;
  l.action = action;
  l.values = {position, y, z, extent};
  l.further = {q1, q2};
  return l;
}

// A beam on the given plan positions of its nodes, one section, the Z
// fields and the geometry.
struct LoadKernel {
  Rechkern kern;
  LoadKernel(const std::vector<double>& node_x, const std::vector<double>& fields, const Qsgruppe& section,
             std::int16_t geometry = 0, double angle = 0.0) {
    Eingabemodell& m = kern.eingabe;
    m.geometrieArt = geometry;
    m.geometrieWinkel = angle;
    for (int d : {direction_x, direction_y, direction_z})
      for (double l : fields) m.richtung[static_cast<std::size_t>(d)].felder.push_back(Feld{0, 4, l});
    m.einwirkungen = {Einwirkung{'G', 0, {1.35, 1.0, 1.35, 1.0}}};
    kern.rechzustand.sin_angle = std::sin(angle * std::numbers::pi / 180.0);
    kern.rechzustand.cos_angle = std::cos(angle * std::numbers::pi / 180.0);
    kern.ergebnis.section_records = {values_of(section)};
    for (std::size_t i = 0; i < node_x.size(); ++i) {
      Netzknoten n;
      n.x = node_x[i];
      n.elementlaenge = i + 1 < node_x.size() ? node_x[i + 1] - node_x[i] : 0.0;
      kern.rechzustand.netzknoten.push_back(n);
    }
    kern.rechzustand.netzknoten[node_x.size() - 2].elementlaenge += 1e-9;
  }
  std::vector<Netzknoten>& nodes() { return kern.rechzustand.netzknoten; }
};

std::string code_of(const Elementlast& item) { return item.code; }

// Every item of the given code, with the index of its element.
std::vector<std::pair<std::size_t, Elementlast>> items_of(const std::vector<Netzknoten>& nodes,
                                                          const std::string& code) {
  std::vector<std::pair<std::size_t, Elementlast>> found;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (const Elementlast& item : nodes[i].elementlasten)
      if (code_of(item) == code) found.emplace_back(i, item);
  return found;
}

// Point loads and the element that takes them: nodes at 0, 2, 3, 6 over
// the fields 3 + 3 m; the load lies at a node, inside an element, at the
// start and the end of the beam. A point load reaches exactly one element,
// also the load of value 0, which keeps its force item only.
TEST(Lastvert, APointLoadReachesExactlyOneElement) {
  struct Case {
    const char* what;
    std::int16_t field;
    double position, value;
    std::size_t element;
    double local;
  };
  const Case cases[] = {
      {"inner node inside field 1", 0, 2.0, 5.0, 0, 2.0},   {"start of field 2 at the joint", 1, 0.0, 5.0, 2, 0.0},
      {"end of field 1 at the joint", 0, 3.0, 5.0, 1, 1.0}, {"inside an element", 1, 1.5, 5.0, 2, 1.5},
      {"start of the beam", 0, 0.0, 5.0, 0, 0.0},           {"end of the beam", 1, 3.0, 5.0, 2, 3.0},
      {"value 0 at an inner node", 0, 2.0, 0.0, 0, 2.0},
  };
  for (const Case& c : cases) {
    LoadKernel b({0.0, 2.0, 3.0, 6.0}, {3.0, 3.0}, welded_200);
    b.kern.eingabe.lasten = {load('P', 'Z', 0, c.position, 0.05, 0.0, 0.0, c.value, 0.0, c.field)};
    ASSERT_EQ(Lastvert(b.kern), 0) << c.what;
    const auto forces = items_of(b.nodes(), "PW");
    ASSERT_EQ(forces.size(), 1u) << c.what;
    EXPECT_EQ(forces[0].first, c.element) << c.what;
    EXPECT_NEAR(forces[0].second.start, c.local, 1e-12) << c.what;
    EXPECT_EQ(forces[0].second.value_start, c.value) << c.what;
    // The torque of the force at 0.05 m beside the shear centre.
    const auto torques = items_of(b.nodes(), "MU");
    ASSERT_EQ(torques.size(), c.value == 0.0 ? 0u : 1u) << c.what;
    if (c.value != 0.0) {
      EXPECT_EQ(torques[0].first, c.element) << c.what;
      EXPECT_NEAR(torques[0].second.value_start, 0.05 * c.value, 1e-12) << c.what;
    }
  }
}

// A distributed load from 1 to 3 m over nodes 0, 2, 3, 6: the first element
// takes 1..2 m, the second its whole length, the third (starting where the
// load ends) nothing. Linear values 4 -> 8 kN/m.
TEST(Lastvert, DistributedLoadIsClippedToTheElements) {
  LoadKernel b({0.0, 2.0, 3.0, 6.0}, {6.0}, welded_200);
  b.kern.eingabe.lasten = {load('Q', 'Z', 0, 1.0, 0.0, 0.0, 2.0, 4.0, 8.0)};
  ASSERT_EQ(Lastvert(b.kern), 0);
  const auto items = items_of(b.nodes(), "SWL");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].first, 0u);
  EXPECT_NEAR(items[0].second.start, 1.0, 1e-12);
  EXPECT_NEAR(items[0].second.end, 2.0, 1e-12);
  EXPECT_NEAR(items[0].second.value_start, 4.0, 1e-12);
  EXPECT_NEAR(items[0].second.value_end, 6.0, 1e-12);
  EXPECT_EQ(items[1].first, 1u);
  EXPECT_NEAR(items[1].second.start, 0.0, 1e-12);
  EXPECT_NEAR(items[1].second.end, 1.0, 1e-12);
  EXPECT_NEAR(items[1].second.value_start, 6.0, 1e-12);
  EXPECT_NEAR(items[1].second.value_end, 8.0, 1e-12);
  EXPECT_TRUE(b.nodes()[2].elementlasten.empty());
}

// Global vectors.
using Vec = std::array<double, 3>;
Vec operator+(Vec a, Vec b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec operator*(double f, Vec a) { return {f * a[0], f * a[1], f * a[2]}; }
Vec cross(Vec a, Vec b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }

// The resultant force and moment (about the origin) of the items of a
// beam in the solver's meaning of the codes: U, V, W the element axes, X,
// Y, Z global; forces P, S..L per element length, S..G per length of the
// projection on x; moments M, S..M per element length; bimoments and
// temperatures carry no resultant. Forces act on the axis (the centroid
// and the shear centre coincide in the doubly symmetric I), their
// eccentricity lies in the moment items. The nodes lie at their plan
// position x and height -x s / c; positions along an element are plan
// measure and stretch by 1 / c to the element's length.
struct Resultant {
  Vec F{}, M{};
};
Resultant resultant(const std::vector<Netzknoten>& nodes, double s, double c) {
  const Vec u{c, 0.0, -s}, v{0.0, 1.0, 0.0}, w{s, 0.0, c};
  auto axis = [&](char a) -> Vec {
    switch (a) {
      case 'U': return u;
      case 'V': return v;
      case 'W': return w;
      case 'X': return {1.0, 0.0, 0.0};
      case 'Y': return {0.0, 1.0, 0.0};
      default: return {0.0, 0.0, 1.0};
    }
  };
  Resultant r;
  for (const Netzknoten& n : nodes) {
    const Vec start{n.x, 0.0, -n.x * s / c};
    for (const Elementlast& item : n.elementlasten) {
      const std::string code = code_of(item);
      const Vec d = axis(code[1]);
      if (code[0] == 'P' || code[0] == 'M') {
        const Vec at = start + (item.start / c) * u;
        const Vec value = item.value_start * d;
        if (code[0] == 'P') {
          r.F = r.F + value;
          r.M = r.M + cross(at, value);
        } else {
          r.M = r.M + value;
        }
        continue;
      }
      if (code[0] != 'S' || code[2] == 'B' || code[2] == 'T') continue;
      // Simpson's rule over the element length: exact for the linear value
      // times the linear lever.
      const double a = item.start / c, b = item.end / c;
      const double per_length = code[2] == 'G' ? c : 1.0;
      for (const auto& [f, weight] : {std::pair{0.0, 1.0}, std::pair{0.5, 4.0}, std::pair{1.0, 1.0}}) {
        const double x = a + f * (b - a);
        const double q = per_length * (item.value_start + f * (item.value_end - item.value_start));
        const Vec value = (weight * (b - a) / 6.0 * q) * d;
        if (code[2] == 'L' || code[2] == 'G') {
          r.F = r.F + value;
          r.M = r.M + cross(start + x * u, value);
        } else {
          r.M = r.M + value;
        }
      }
    }
  }
  return r;
}

// Inclined beam, geometry kind 1 at 30 degrees, plan length 6 m (element
// length L = 6 / cos 30, height H = 6 tan 30): q = 10 kN/m over the field at
// the tip of the upper flange, ey = 0.1 m. The items' resultant against the
// applied load of each application code (moments about global x and z:
// the forces and the axis lie in the x-z plane, so only the eccentricity
// gives them):
//   0 perpendicular, per element length: q L along w,  q ey L along u;
//   1 vertical, per element length:      q L along z,  q ey L about x;
//   2 horizontal, per element length:    q L along x, -q ey L about z;
//   3 vertical, per plan length:         q 6 along z,  q ey 6 about x;
//   4 horizontal, per unit of height:    q H along x, -q ey H about z.
TEST(Lastvert, InclinedBeamItemsCarryTheAppliedLoad) {
  const double deg = 30.0, s = std::sin(deg * std::numbers::pi / 180.0), c = std::cos(deg * std::numbers::pi / 180.0);
  const double q = 10.0, ey = 0.1, L = 6.0 / c, H = 6.0 * s / c;
  struct Case {
    std::int16_t code;
    Vec F, M;
  };
  const Case cases[] = {
      {0, (q * L) * Vec{s, 0.0, c}, (q * ey * L) * Vec{c, 0.0, -s}},
      {1, Vec{0.0, 0.0, q * L}, Vec{q * ey * L, 0.0, 0.0}},
      {2, Vec{q * L, 0.0, 0.0}, Vec{0.0, 0.0, -q * ey * L}},
      {3, Vec{0.0, 0.0, q * 6.0}, Vec{q * ey * 6.0, 0.0, 0.0}},
      {4, Vec{q * H, 0.0, 0.0}, Vec{0.0, 0.0, -q * ey * H}},
  };
  for (const Case& k : cases) {
    LoadKernel b({0.0, 2.0, 4.0, 6.0}, {6.0}, welded_200, 1, deg);
    b.kern.eingabe.lasten = {load('Q', 'Z', k.code, 0.0, flange_tip_y, flange_tip_z, 6.0, q, q)};
    ASSERT_EQ(Lastvert(b.kern), 0) << "code " << k.code;
    const Resultant r = resultant(b.nodes(), s, c);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.F[i], k.F[i], 1e-9) << "code " << k.code << " F" << i;
    EXPECT_NEAR(r.M[0], k.M[0], 1e-9) << "code " << k.code << " Mx";
    EXPECT_NEAR(r.M[2], k.M[2], 1e-9) << "code " << k.code << " Mz";
    // Every item is per element length: no projection codes.
    for (const Netzknoten& n : b.nodes())
      for (const Elementlast& item : n.elementlasten) EXPECT_NE(code_of(item).back(), 'G') << code_of(item);
  }
}

// Point forces on the inclined beam: 20 kN at 2 m plan, at the flange tip.
// Vertical (codes 1, 3) and horizontal (2, 4) give the force and its
// moment ey F about x or -ey F about z; the bimoment of its axial part N
// (-s F vertical, c F horizontal) is -N omega with omega = hs b / 4 at the
// tip.
TEST(Lastvert, InclinedBeamPointForces) {
  const double deg = 30.0, s = std::sin(deg * std::numbers::pi / 180.0), c = std::cos(deg * std::numbers::pi / 180.0);
  const double F = 20.0, ey = 0.1, omega = 0.388 * 0.2 / 4;
  struct Case {
    std::int16_t code;
    Vec force, moment;
    double N;
  };
  const Case cases[] = {
      {1, Vec{0, 0, F}, Vec{ey * F, 0, 0}, -s * F},
      {3, Vec{0, 0, F}, Vec{ey * F, 0, 0}, -s * F},
      {2, Vec{F, 0, 0}, Vec{0, 0, -ey * F}, c * F},
      {4, Vec{F, 0, 0}, Vec{0, 0, -ey * F}, c * F},
  };
  for (const Case& k : cases) {
    LoadKernel b({0.0, 2.0, 4.0, 6.0}, {6.0}, welded_200, 1, deg);
    b.kern.eingabe.lasten = {load('P', 'Z', k.code, 2.0, flange_tip_y, flange_tip_z, 0.0, F)};
    ASSERT_EQ(Lastvert(b.kern), 0) << "code " << k.code;
    const Resultant r = resultant(b.nodes(), s, c);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r.F[i], k.force[i], 1e-9) << "code " << k.code;
    // The force sits at plan x = 2 on the axis: its own lever gives only a
    // moment about y.
    EXPECT_NEAR(r.M[0], k.moment[0], 1e-9) << "code " << k.code;
    EXPECT_NEAR(r.M[2], k.moment[2], 1e-9) << "code " << k.code;
    const auto bimoments = items_of(b.nodes(), "BU");
    ASSERT_EQ(bimoments.size(), 1u);
    EXPECT_NEAR(bimoments[0].second.value_start, -k.N * omega, 1e-9) << "code " << k.code;
  }
}

// The bimoment of an axial force N = 100 kN at points of the welded I
// (hs = 388 mm, b = 200 mm), as a point force and as a load over two
// elements: the item is -N omega. On a wall omega is the wall's own, -y z
// on the flanges (at the flange tip hs b / 4 = 0.0194 m2), 0 on the web; a
// point within half the thickness of a wall counts as on it; the centroid
// takes the force without one. A point on no wall takes omega = -ey ez
// from the shear centre (here the centroid): beside the web at the
// centroid's height 0, between the flanges off both axes, above the flange
// and out beside its tip as their product; each such load leaves one line
// for the protocol, whatever the number of its elements.
TEST(Lastvert, BimomentOfAnEccentricAxialForce) {
  struct Case {
    const char* what;
    double y, z;
    bool on_wall;
    double omega;  // m2, by hand
  };
  const Case cases[] = {
      {"upper flange tip", 0.1, -0.194, true, 0.0194},
      {"upper flange, half way", 0.05, -0.194, true, 0.0097},
      {"upper flange tip on its outer face", 0.1, -0.2, true, 0.0194},
      {"lower flange, other tip", -0.1, 0.194, true, 0.0194},
      {"lower flange tip", 0.1, 0.194, true, -0.0194},
      {"web", 0.0, 0.1, true, 0.0},
      {"centroid", 0.0, 0.0, true, 0.0},
      {"beside the web at the centroid's height", 0.05, 0.0, false, 0.0},
      {"between the flanges, off both axes", 0.05, 0.06, false, -0.05 * 0.06},
      {"above the upper flange", 0.1, -0.21, false, 0.1 * 0.21},
      {"out beside the lower flange tip", -0.13, 0.194, false, 0.13 * 0.194},
  };
  const double N = 100.0;
  for (const Case& c : cases) {
    for (char kind : {'P', 'Q'}) {
      LoadKernel b({0.0, 3.0, 6.0}, {6.0}, welded_200);
      b.kern.eingabe.lasten = {load(kind, 'X', 0, kind == 'P' ? 1.0 : 0.0, c.y, c.z, kind == 'P' ? 0.0 : 6.0, N, N)};
      ASSERT_EQ(Lastvert(b.kern), 0) << c.what;
      EXPECT_EQ(b.kern.fehler, Fehlersatz{}) << c.what;
      const std::vector<std::string>& notes = b.kern.ergebnis.load_notes;
      ASSERT_EQ(notes.size(), c.on_wall ? 0u : 1u) << c.what << " " << kind;
      if (!c.on_wall) {
        EXPECT_EQ(notes[0].rfind(" Last 1: ", 0), 0u) << notes[0];
        EXPECT_NE(notes[0].find("keiner Querschnittswand"), std::string::npos) << notes[0];
      }
      const auto bimoments = items_of(b.nodes(), kind == 'P' ? "BU" : "SUB");
      if (c.omega == 0.0) {
        // Rounding of the section values may leave a bimoment of a few
        // 1e-15 kNm2 on the web; on no wall the product on an axis is 0
        // exactly, and no item is written.
        if (!c.on_wall) {
          EXPECT_TRUE(bimoments.empty()) << c.what;
        }
        for (const auto& [element, item] : bimoments) EXPECT_NEAR(item.value_start, 0.0, 1e-12) << c.what;
        continue;
      }
      ASSERT_EQ(bimoments.size(), kind == 'P' ? 1u : 2u) << c.what;
      for (const auto& [element, item] : bimoments) {
        EXPECT_NEAR(item.value_start, -N * c.omega, 1e-9) << c.what << " " << kind;
        if (kind == 'Q') {
          EXPECT_NEAR(item.value_end, -N * c.omega, 1e-9) << c.what;
        }
      }
      // The moments of the axial force about the centroid: lz N about v,
      // -ly N about w.
      const auto mv = items_of(b.nodes(), kind == 'P' ? "MV" : "SVM");
      const auto mw = items_of(b.nodes(), kind == 'P' ? "MW" : "SWM");
      ASSERT_EQ(mv.size(), c.z == 0.0 ? 0u : bimoments.size()) << c.what;
      ASSERT_EQ(mw.size(), c.y == 0.0 ? 0u : bimoments.size()) << c.what;
      if (!mv.empty()) {
        EXPECT_NEAR(mv[0].second.value_start, c.z * N, 1e-9) << c.what;
      }
      if (!mw.empty()) {
        EXPECT_NEAR(mw[0].second.value_start, -c.y * N, 1e-9) << c.what;
      }
    }
  }
}

// The welded I lying on its side (flanges 200 x 12 upright at y = +-0.194,
// web 376 x 8 along y): its sectorial coordinate is omega = +y z (the
// upright I's -y z turned by 90 degrees), and the rule for a point on no
// wall, taken about the axis of the larger moment (here z), gives the
// same: at the flange tip (a wall) 0.194 * 0.1, beyond the flange's outer
// face 0.21 * 0.1, between the flanges 0.06 * 0.05. The item is -N omega
// for N = 100 kN.
TEST(Lastvert, OffWallRuleOnAnIOnItsSide) {
  const Qsgruppe side{
      4, {plate(-0.194, 0, 90, 0.2, 0.012), plate(0, 0, 0, 0.376, 0.008), plate(0.194, 0, 90, 0.2, 0.012)}};
  struct Case {
    const char* what;
    double y, z;
    bool on_wall;
    double omega;
  };
  const Case cases[] = {
      {"flange tip", 0.194, 0.1, true, 0.194 * 0.1},
      {"beyond the flange's outer face", 0.21, 0.1, false, 0.21 * 0.1},
      {"between the flanges", 0.06, 0.05, false, 0.06 * 0.05},
  };
  for (const Case& c : cases) {
    LoadKernel b({0.0, 6.0}, {6.0}, side);
    ASSERT_GT(b.kern.ergebnis.section_records[0].Iz, b.kern.ergebnis.section_records[0].Iy);
    b.kern.eingabe.lasten = {load('P', 'X', 0, 1.0, c.y, c.z, 0.0, 100.0)};
    ASSERT_EQ(Lastvert(b.kern), 0) << c.what;
    EXPECT_EQ(b.kern.ergebnis.load_notes.size(), c.on_wall ? 0u : 1u) << c.what;
    const auto bimoments = items_of(b.nodes(), "BU");
    ASSERT_EQ(bimoments.size(), 1u) << c.what;
    EXPECT_NEAR(bimoments[0].second.value_start, -100.0 * c.omega, 1e-9) << c.what;
  }
}

// The line for the protocol of a load whose point lies on no wall: the
// load's number as the input counts it, its point and the rule with its
// value.
TEST(Lastvert, NoteOfALoadOffEveryWall) {
  EXPECT_EQ(off_wall_note(3, 0.05, 0.06, -0.003),
            " Last 3: Lastpunkt y = +0.05000, z = +0.06000 liegt auf keiner Querschnittswand; Bimoment der "
            "Normalkraft mit om = -ey*ez (Hauptachsen) = -0.00300 m2");
}

// A point on no wall of a T takes omega = -ey ez from the shear centre, not
// from the centroid. The T: flange 200 x 20 centred at z = -0.1, web 180 x
// 10 below it centred at z = 0 (input axes). Centroid by hand: zs =
// 0.004 (-0.1) / (0.004 + 0.0018) = -0.068966 m; the shear centre lies
// where the mid-lines of flange and web meet, at z = -0.1, i.e. zm = -0.1
// - zs = -0.031034 m from the centroid; Iy = 1.74e-5 > Iz = 1.34e-5, so the
// principal axes are the section's (Win = 0). An axial force of 100 kN
// beside the web at the centroid's height, (0.05, 0) from the centroid:
// ey = 0.05, ez = 0.031034, omega = -0.0015517 m2, BU = -N omega = 0.15517
// kNm2 (from the centroid the product would be 0).
TEST(Lastvert, OffWallRuleMeasuresFromTheShearCentre) {
  const Qsgruppe tee{4, {plate(0, -0.1, 0, 0.2, 0.02), plate(0, 0, 90, 0.18, 0.01)}};
  LoadKernel b({0.0, 6.0}, {6.0}, tee);
  const Qswert& q = b.kern.ergebnis.section_records[0];
  ASSERT_NEAR(q.Win, 0.0, 1e-9);
  const double zs = 0.004 * -0.1 / 0.0058, ez = 0.0 - (-0.1 - zs);
  b.kern.eingabe.lasten = {load('P', 'X', 0, 1.0, 0.05, 0.0, 0.0, 100.0)};
  ASSERT_EQ(Lastvert(b.kern), 0);
  const auto bimoments = items_of(b.nodes(), "BU");
  ASSERT_EQ(bimoments.size(), 1u);
  EXPECT_NEAR(bimoments[0].second.value_start, 100.0 * 0.05 * ez, 1e-6);
  EXPECT_EQ(b.kern.ergebnis.load_notes.size(), 1u);
}

// The sectorial coordinate along a wall is linear between the wall's ends
// and belongs to the nearest wall where two meet: a part from (0, 0) to
// (0.2, 0) of 10 mm with omega 0.01 .. -0.03 m2 and a second one from
// (0.2, 0) to (0.2, 0.1) with -0.03 .. 0.
TEST(SectorialCoordinate, LinearAlongTheNearestWall) {
  auto part = [](double ya, double za, double wa, double yb, double zb, double wb, double t) {
    // Corners 0 .. 2 along one face, 3 .. 5 back along the other, with the
    // mid-line's omega (the face offsets do not matter here).
    Teilsatz p;
    p.t = t;
    p.corners.resize(6);
    for (int i = 0; i < 3; ++i) {
      const double f = i / 2.0;
      for (int j : {i, 5 - i}) {
        p.corners[static_cast<std::size_t>(j)].y = ya + f * (yb - ya);
        p.corners[static_cast<std::size_t>(j)].z = za + f * (zb - za);
        p.corners[static_cast<std::size_t>(j)].omega = wa + f * (wb - wa);
      }
    }
    return p;
  };
  Qswert q;
  q.parts = {part(0.0, 0.0, 0.01, 0.2, 0.0, -0.03, 0.01), part(0.2, 0.0, -0.03, 0.2, 0.1, 0.0, -0.01)};
  struct Case {
    double y, z;
    bool found;
    double omega;
  };
  const Case cases[] = {
      {0.0, 0.0, true, 0.01},      {0.05, 0.0, true, 0.0},  {0.1, 0.004, true, -0.01}, {0.2, 0.05, true, -0.015},
      {0.199, 0.08, true, -0.006}, {0.2, 0.0, true, -0.03}, {0.1, 0.0051, false, 0.0}, {0.25, 0.05, false, 0.0},
  };
  for (const Case& c : cases) {
    double omega = 99.0;
    EXPECT_EQ(sectorial_coordinate(q, c.y, c.z, omega), c.found) << c.y << " " << c.z;
    if (c.found) {
      EXPECT_NEAR(omega, c.omega, 1e-12) << c.y << " " << c.z;
    }
  }
}

// First order: the load case of an item is its action index, plus 1 with
// self weight. Second order: every item in load case 0, times gamma psi of
// its action (the third and the fourth factor).
TEST(Lastvert, LoadCasesAndSecondOrderFactors) {
  struct Case {
    bool self_weight, second_order;
    std::uint16_t case_of_first, case_of_second;
    double factor_of_first, factor_of_second;
  };
  const Case cases[] = {
      {false, false, 0, 1, 1.0, 1.0},
      {true, false, 1, 2, 1.0, 1.0},
      {true, true, 0, 0, 1.35 * 1.0, 1.5 * 0.9},
      {false, true, 0, 0, 1.35 * 1.0, 1.5 * 0.9},
  };
  for (const Case& c : cases) {
    LoadKernel b({0.0, 3.0, 6.0}, {6.0}, welded_200);
    Eingabemodell& m = b.kern.eingabe;
    m.werkstoff3[0] = c.self_weight ? 78.5 : 0.0;
    m.einwirkungen = {Einwirkung{'G', 0, {9.0, 9.0, 1.35, 1.0}}, Einwirkung{'Q', 0, {9.0, 9.0, 1.5, 0.9}}};
    m.lasten = {load('Q', 'Z', 0, 0.0, 0.0, 0.0, 6.0, 2.0, 2.0, 0, 0),
                load('P', 'Y', 0, 1.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0, 1)};
    b.kern.rechzustand.zweiteOrdnung = c.second_order ? 1 : 0;
    ASSERT_EQ(Lastvert(b.kern), 0);
    const auto lines = items_of(b.nodes(), "SWL");
    const auto points = items_of(b.nodes(), "PV");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(points.size(), 1u);
    for (const auto& [element, item] : lines) {
      EXPECT_EQ(item.load_case, c.case_of_first);
      EXPECT_NEAR(item.value_start, 2.0 * c.factor_of_first, 1e-12);
      EXPECT_NEAR(item.value_end, 2.0 * c.factor_of_first, 1e-12);
    }
    EXPECT_EQ(points[0].second.load_case, c.case_of_second);
    EXPECT_NEAR(points[0].second.value_start, 3.0 * c.factor_of_second, 1e-12);
  }
}

// An item that is no finite number (a load of 1.5e308 times 1.35 in
// second order) is 20/3/3 and never stored.
TEST(Lastvert, NonFiniteItemIsRefused) {
  LoadKernel b({0.0, 3.0, 6.0}, {6.0}, welded_200);
  b.kern.eingabe.lasten = {load('Q', 'Z', 0, 0.0, 0.0, 0.0, 6.0, 1.5e308, 1.5e308)};
  b.kern.rechzustand.zweiteOrdnung = 1;
  EXPECT_EQ(Lastvert(b.kern), -1);
  EXPECT_EQ(b.kern.fehler, (Fehlersatz{20, 3, 3, 0, 0, 0, 0}));
  for (const Netzknoten& n : b.nodes()) EXPECT_TRUE(n.elementlasten.empty());
}

// A section turned by the system angle (geometry kinds 2 and 3, 30
// degrees): the section step turns the doubly symmetric welded I, so that
// its strong principal axis lies at 30 degrees, and the load generation
// splits the loads of codes 1 and 2 by the same angle. Together they act
// along the axes of the turned section (perpendicular and parallel to a
// roof of that pitch), while codes 3 and 4 act along the global axes. The
// items' resultant in global (y, z), per unit of q:
//   Z, codes 1, 2: (-sin 30, cos 30), no part along the strong axis
//   Z, codes 3, 4: (0, 1)
//   Y, codes 1, 2: (cos 30, sin 30), no part along the weak axis
//   Y, codes 3, 4: (1, 0)
TEST(Lastvert, TurnedSectionCarriesThePhysicalLoad) {
  const double deg = 30.0, s = std::sin(deg * std::numbers::pi / 180.0), c = std::cos(deg * std::numbers::pi / 180.0);
  const double q = 10.0;
  for (std::int16_t kind : {2, 3}) {
    for (char direction : {'Y', 'Z'}) {
      for (std::int16_t code : {1, 2, 3, 4}) {
        LoadKernel b({0.0, 3.0, 6.0}, {6.0}, welded_200, kind, deg);
        Eingabemodell& m = b.kern.eingabe;
        m.qsGruppen = {welded_200};
        m.werkstoff1 = {steel.E, steel.G, steel.limit_thickness};
        m.werkstoff2 = {steel.fy, 360000.0};
        m.werkstoff3 = {0.0, 1.35, 1.5, 1.0, steel.gammaM};
        ASSERT_EQ(Qsgang(b.kern), 0);
        const Qswert& section = b.kern.ergebnis.section_records[0];
        // The strong axis of the turned I.
        EXPECT_NEAR(section.Win, deg, 1e-9) << "kind " << kind;
        m.lasten = {load('Q', direction, code, 0.0, 0.0, 0.0, 6.0, q, q)};
        ASSERT_EQ(Lastvert(b.kern), 0);
        const Resultant r = resultant(b.nodes(), 0.0, 1.0);
        const bool along_section = code == 1 || code == 2;
        Vec expected = direction == 'Z' ? Vec{0.0, along_section ? -s : 0.0, along_section ? c : 1.0}
                                        : Vec{0.0, along_section ? c : 1.0, along_section ? s : 0.0};
        expected = (q * 6.0) * expected;
        const std::string what =
            std::string("kind ") + std::to_string(kind) + " " + direction + " code " + std::to_string(code);
        EXPECT_NEAR(r.F[0], 0.0, 1e-9) << what;
        EXPECT_NEAR(r.F[1], expected[1], 1e-9) << what;
        EXPECT_NEAR(r.F[2], expected[2], 1e-9) << what;
        if (along_section) {
          const double W = section.Win * std::numbers::pi / 180.0;
          const Vec other_axis =
              direction == 'Z' ? Vec{0.0, std::cos(W), std::sin(W)} : Vec{0.0, -std::sin(W), std::cos(W)};
          EXPECT_NEAR(r.F[1] * other_axis[1] + r.F[2] * other_axis[2], 0.0, 1e-9) << what;
        }
      }
    }
  }
}

// The section step turns the sections of geometry kinds 2 and 3 only: a
// level or inclined beam (kinds 0, 1) keeps the section as drawn.
TEST(Qsgang, TurnsTheSectionsOfGeometryKinds2And3) {
  struct Case {
    std::int16_t kind;
    double Win;
  };
  for (const Case c : {Case{0, 0.0}, Case{1, 0.0}, Case{2, 30.0}, Case{3, 30.0}}) {
    Rechkern kern;
    Eingabemodell& m = kern.eingabe;
    m.geometrieArt = c.kind;
    m.geometrieWinkel = 30.0;
    m.qsGruppen = {welded_200};
    m.werkstoff1 = {steel.E, steel.G, steel.limit_thickness};
    m.werkstoff2 = {steel.fy, 360000.0};
    m.werkstoff3 = {0.0, 1.35, 1.5, 1.0, steel.gammaM};
    m.richtung[direction_z].felder = {{0, 4, 6.0}};
    ASSERT_EQ(Qsgang(kern), 0);
    EXPECT_NEAR(kern.ergebnis.section_records[0].Win, c.Win, 1e-9) << "kind " << c.kind;
  }
}

// Every row of the generation table: the items of a load at 1 m (point)
// or from 1 to 5 m (distributed, temperature) on one element of 6 m, at the
// tip of the upper flange of the welded I: ly = ey = 0.1, lz = ez = -0.194,
// omega = 0.0194 m2; values q1 = 2, q2 = 2 (temperature 2 and -3); system
// angle 30 degrees. Each item is (code, factor): its first value is the
// factor times q1, a distributed one's second value the factor times q2.
// On the inclined beam the moment items are those of the axial part
// N = -s (vertical) or c (horizontal) at the centroid and the transverse
// part Fw = c or s at the shear centre, per element length.
TEST(Lastvert, EveryRowOfTheGenerationTable) {
  const double s = 0.5, c = std::sqrt(3.0) / 2, ly = 0.1, lz = -0.194, ey = ly, ez = lz, w = 0.0194;
  // On a turned section (kinds 2, 3) the point turns with the section.
  const double ty = ly * c - lz * s, tz = ly * s + lz * c;
  struct Item {
    const char* code;
    double factor;
  };
  struct Case {
    char direction, kind;
    std::int16_t k, c1;
    std::vector<Item> items;
  };
  const Case cases[] = {
      {'X', 'P', 0, 0, {{"PU", 1}, {"MV", lz}, {"MW", -ly}, {"BU", -w}}},
      {'X', 'P', 1, 0, {{"PU", 1}, {"MV", lz}, {"MW", -ly}, {"BU", -w}}},
      {'X', 'M', 2, 0, {{"MU", 1}}},
      {'X', 'Q', 0, 0, {{"SUL", 1}, {"SVM", lz}, {"SWM", -ly}, {"SUB", -w}}},
      {'X', 'B', 3, 0, {{"BU", -1}}},
      {'X', 'T', 0, 0, {}},
      {'Y', 'P', 0, 0, {{"PV", 1}, {"MU", -ez}}},
      {'Y', 'P', 1, 0, {{"PV", 1}, {"MU", -ez}}},
      {'Y', 'P', 2, 1, {{"PV", c}, {"MU", -tz * c}, {"PW", s}, {"MU", ty * s}}},
      {'Y', 'P', 3, 2, {{"PV", c}, {"MU", -tz * c}, {"PW", s}, {"MU", ty * s}}},
      {'Y', 'P', 2, 3, {{"PV", 1}, {"MU", -tz}}},
      {'Y', 'P', 3, 4, {{"PV", 1}, {"MU", -tz}}},
      {'Y', 'P', 2, 0, {}},
      {'Y', 'M', 0, 3, {{"MW", 1}, {"BU", -ez}}},
      {'Y', 'M', 1, 0, {{"MW", 1}, {"BU", -ez}}},
      {'Y', 'M', 1, 1, {{"MZ", 1}, {"BU", -ez * s}}},
      {'Y', 'M', 1, 3, {{"MZ", 1}, {"BU", -ez * s}}},
      {'Y', 'M', 1, 2, {{"MX", 1}, {"BU", -ez * c}}},
      {'Y', 'M', 1, 4, {{"MX", 1}, {"BU", -ez * c}}},
      {'Y', 'M', 2, 1, {{"MW", c}, {"BU", -tz * c}, {"MV", -s}, {"BU", -s * ty}}},
      {'Y', 'M', 3, 4, {{"MW", 1}, {"BU", -tz}}},
      {'Y', 'Q', 0, 0, {{"SVL", 1}, {"SUM", -ez}}},
      {'Y', 'Q', 1, 0, {{"SVL", 1}, {"SUM", -ez}}},
      {'Y', 'Q', 2, 2, {{"SVL", c}, {"SUM", -tz * c}, {"SWL", s}, {"SUM", ty * s}}},
      {'Y', 'Q', 3, 3, {{"SVL", 1}, {"SUM", -tz}}},
      {'Y', 'B', 0, 0, {}},
      {'Y', 'T', 0, 0, {{"SYT", 1}}},
      {'Y', 'T', 3, 1, {{"SYT", c}, {"SZT", s}}},
      {'Y', 'T', 2, 4, {{"SYT", 1}}},
      {'Z', 'P', 0, 0, {{"PW", 1}, {"MU", ey}}},
      {'Z', 'P', 1, 0, {{"PW", 1}, {"MU", ey}}},
      {'Z', 'P', 1, 1, {{"PZ", 1}, {"MU", ey * c}, {"MV", lz * -s}, {"MW", -ly * -s}, {"BU", s * w}}},
      {'Z', 'P', 1, 3, {{"PZ", 1}, {"MU", ey * c}, {"MV", lz * -s}, {"MW", -ly * -s}, {"BU", s * w}}},
      {'Z', 'P', 1, 2, {{"PX", 1}, {"MU", ey * s}, {"MV", lz * c}, {"MW", -ly * c}, {"BU", -c * w}}},
      {'Z', 'P', 1, 4, {{"PX", 1}, {"MU", ey * s}, {"MV", lz * c}, {"MW", -ly * c}, {"BU", -c * w}}},
      {'Z', 'P', 2, 1, {{"PZ", c}, {"MX", ty * c}, {"PY", -s}, {"MX", tz * s}}},
      {'Z', 'P', 3, 3, {{"PZ", 1}, {"MX", ty}}},
      {'Z', 'M', 0, 0, {{"MV", 1}, {"BU", ey}}},
      {'Z', 'M', 1, 2, {{"MV", 1}, {"BU", ey}}},
      {'Z', 'M', 3, 2, {{"MV", c}, {"BU", ty * c}, {"MW", s}, {"BU", ty * s}}},
      {'Z', 'M', 2, 4, {{"MV", 1}, {"BU", ty}}},
      {'Z', 'Q', 0, 0, {{"SWL", 1}, {"SUM", ey}}},
      {'Z', 'Q', 1, 0, {{"SWL", 1}, {"SUM", ey}}},
      {'Z', 'Q', 1, 1, {{"SZL", 1}, {"SUM", ey * c}, {"SVM", lz * -s}, {"SWM", -ly * -s}, {"SUB", s * w}}},
      {'Z', 'Q', 1, 2, {{"SXL", 1}, {"SUM", ey * s}, {"SVM", lz * c}, {"SWM", -ly * c}, {"SUB", -c * w}}},
      {'Z',
       'Q',
       1,
       3,
       {{"SZL", c}, {"SUM", ey * c * c}, {"SVM", lz * -s * c}, {"SWM", -ly * -s * c}, {"SUB", s * c * w}}},
      {'Z',
       'Q',
       1,
       4,
       {{"SXL", s}, {"SUM", ey * s * s}, {"SVM", lz * c * s}, {"SWM", -ly * c * s}, {"SUB", -c * s * w}}},
      {'Z', 'Q', 2, 2, {{"SZG", c}, {"SXM", ty * c}, {"SYG", -s}, {"SXM", tz * s}}},
      {'Z', 'Q', 3, 4, {{"SZG", 1}, {"SXM", ty}}},
      {'Z', 'Q', 2, 0, {}},
      {'Z', 'T', 1, 0, {{"SZT", 1}}},
      {'Z', 'T', 2, 1, {{"SZT", c}, {"SYT", -s}}},
      {'Z', 'T', 3, 3, {{"SZT", 1}}},
      {'Z', 'B', 0, 0, {}},
  };
  for (const Case& k : cases) {
    const std::string what =
        std::string(1, k.direction) + " " + k.kind + " kind " + std::to_string(k.k) + " code " + std::to_string(k.c1);
    LoadKernel b({0.0, 6.0}, {6.0}, welded_200, k.k, 30.0);
    const bool distributed = k.kind == 'Q' || k.kind == 'T';
    const double q2 = k.kind == 'T' ? -3.0 : 2.0;
    b.kern.eingabe.lasten = {load(k.kind, k.direction, k.c1, 1.0, ly, lz, distributed ? 4.0 : 0.0, 2.0, q2)};
    ASSERT_EQ(Lastvert(b.kern), 0) << what;
    const std::vector<Elementlast>& items = b.nodes()[0].elementlasten;
    ASSERT_EQ(items.size(), k.items.size()) << what;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Elementlast& item = items[i];
      EXPECT_EQ(item.code, k.items[i].code) << what << " item " << i;
      EXPECT_EQ(item.direction, k.direction) << what;
      EXPECT_NEAR(item.value_start, k.items[i].factor * 2.0, 1e-12) << what << " " << item.code;
      EXPECT_NEAR(item.start, 1.0, 1e-12) << what;
      if (item.code[0] == 'S') {
        EXPECT_NEAR(item.value_end, k.items[i].factor * q2, 1e-12) << what << " " << item.code;
        EXPECT_NEAR(item.end, 5.0, 1e-12) << what;
      } else {
        EXPECT_EQ(item.value_end, 0.0) << what;
      }
      // A point force carries its application point.
      if (item.code[0] == 'P') {
        EXPECT_NEAR(item.y, k.k >= 2 ? ty : ly, 1e-12) << what;
        EXPECT_NEAR(item.z, k.k >= 2 ? tz : lz, 1e-12) << what;
      }
    }
  }
}

// Geometry kind 1 at 0 degrees (s = 0): no item divides by the sine. A
// horizontal load along the axis is an axial load (N = q, no torque), a
// load per unit of height vanishes (kept as its force item of value 0), the
// vertical ones are those of a level beam.
TEST(Lastvert, InclinedBeamAtZeroAngle) {
  struct Case {
    std::int16_t code;
    const char* force;
    double value;
    std::size_t items;
  };
  const Case cases[] = {
      {0, "SWL", 10.0, 2}, {1, "SZL", 10.0, 2}, {2, "SXL", 10.0, 4}, {3, "SZL", 10.0, 2}, {4, "SXL", 0.0, 1}};
  for (const Case& c : cases) {
    LoadKernel b({0.0, 6.0}, {6.0}, welded_200, 1, 0.0);
    b.kern.eingabe.lasten = {load('Q', 'Z', c.code, 0.0, flange_tip_y, flange_tip_z, 6.0, 10.0, 10.0)};
    ASSERT_EQ(Lastvert(b.kern), 0) << "code " << c.code;
    const std::vector<Elementlast>& items = b.nodes()[0].elementlasten;
    ASSERT_EQ(items.size(), c.items) << "code " << c.code;
    EXPECT_EQ(items[0].code, c.force) << "code " << c.code;
    EXPECT_EQ(items[0].value_start, c.value) << "code " << c.code;
    for (const Elementlast& item : items) EXPECT_TRUE(std::isfinite(item.value_start)) << item.code;
  }
}

// A load's point on a turned section (geometry kinds 2 and 3, 30 degrees)
// is given in the section's own axes and turns with the section, so it
// stays the same point of the section. On the welded I, q = 10 kN/m:
//   an axial force of 100 kN at the flange tip (0.1, -0.194) keeps its
//     bimoment -N omega = -1.94 kNm2;
//   one at (0.05, 0.06), on no wall, keeps N y z = 0.3 kNm2: the product
//     of the principal axes (Win = 30), which the turned axes' product
//     (0.0133 * 0.0770) would not give;
//   a load along the section's z axis (Z code 1) at the middle of the
//     upper flange (0, -0.194) passes the shear centre: no torque;
//   a vertical load (Z code 3) there has the lever 0.194 sin 30 = 0.097 m:
//     torque 0.97 kNm/m;
//   a load along the section's y axis (Y code 1) there has the lever 0.194
//     m: torque 1.94 kNm/m.
TEST(Lastvert, PointOfATurnedSectionTurnsWithIt) {
  struct Case {
    const char* what;
    Last load;
    const char* code;  // the torque or bimoment items
    double total;      // their sum
  };
  const Case cases[] = {
      {"axial force at the flange tip", load('P', 'X', 0, 1.0, 0.1, -0.194, 0.0, 100.0), "BU", -100.0 * 0.0194},
      {"axial force between the flanges, on no wall", load('P', 'X', 0, 1.0, 0.05, 0.06, 0.0, 100.0), "BU",
       100.0 * 0.05 * 0.06},
      {"along the section's z axis", load('Q', 'Z', 1, 0.0, 0.0, -0.194, 6.0, 10.0, 10.0), "SXM", 0.0},
      {"vertical", load('Q', 'Z', 3, 0.0, 0.0, -0.194, 6.0, 10.0, 10.0), "SXM", 10.0 * 0.097},
      {"along the section's y axis", load('Q', 'Y', 1, 0.0, 0.0, -0.194, 6.0, 10.0, 10.0), "SUM", 10.0 * 0.194},
  };
  for (std::int16_t kind : {2, 3}) {
    for (const Case& c : cases) {
      LoadKernel b({0.0, 6.0}, {6.0}, welded_200, kind, 30.0);
      Eingabemodell& m = b.kern.eingabe;
      m.qsGruppen = {welded_200};
      m.werkstoff1 = {steel.E, steel.G, steel.limit_thickness};
      m.werkstoff2 = {steel.fy, 360000.0};
      m.werkstoff3 = {0.0, 1.35, 1.5, 1.0, steel.gammaM};
      ASSERT_EQ(Qsgang(b.kern), 0);
      m.lasten = {c.load};
      ASSERT_EQ(Lastvert(b.kern), 0) << c.what << " kind " << kind;
      double total = 0.0;
      for (const Elementlast& item : b.nodes()[0].elementlasten)
        if (item.code == c.code) total += item.value_start;
      EXPECT_NEAR(total, c.total, 1e-9) << c.what << " kind " << kind;
    }
  }
}

}  // namespace

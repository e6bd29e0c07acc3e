// The plausibility checks of the kernel input: every refusal code on the
// demo beam 1.12 (two fields of 6 m, rigid supports, four loads of two
// actions) changed in one place, the tolerances at their edges, the
// kinematic scan and the column springs against a hand calculation.
#include "beam/calc/input_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/beam/calc/kernel_fixture.h"

namespace {

using namespace kavo2;
using kernel_test::fixture;
using kernel_test::KernelFolder;

constexpr double Ax = 5.38e-3;   // m2, the column section's area (IPE 300)
constexpr double Iy = 8.356e-5;  // m4

// The demo beam read from its kernel input, with section values for the
// column springs.
struct DemoBeam {
  // The folder is declared before the kernel, so it is built first and destroyed last, and the
  // input file has its place for as long as the kernel exists.
  KernelFolder folder;
  Rechkern kern;
  DemoBeam() {
    folder.write(kernel_input_file, fixture("dat0012.arb2"));
    // An EXPECT and not an ASSERT, because a fatal assertion returns from the function and cannot
    // be used in a constructor. After a failed read the test goes on with whatever the kernel
    // holds.
    EXPECT_EQ(kern.Arb2les(kernel_input_file), 0);
    Qswert q;
    q.Ax = Ax;
    q.Iy = Iy;
    // Must be in place before Eingpruef runs: the column springs expected in Stielfedern are
    // worked out from this area and inertia. The single record has index 0, the section the
    // columns of the passing cases name.
    kern.ergebnis.section_records = {q};
  }
  // The three accessors return references, so a change made by a case lands in the model that
  // Eingpruef then examines.
  Richtung& z() { return kern.eingabe.richtung[direction_z]; }
  Richtung& y() { return kern.eingabe.richtung[direction_y]; }
  Richtung& x() { return kern.eingabe.richtung[direction_x]; }
};

// In these cases -1.0 stands for a rigid restraint, 0.0 for none and a positive value for a spring
// stiffness. What is not set here keeps the default of Knoten.
Knoten joint(double t, double r) {
  Knoten k;
  k.translational = t;
  k.rotational = r;
  return k;
}

// The bits of the kind word say which columns there are: 1 below, 2 above, 4 far end below hinged,
// 8 far end above hinged. The list holds the column below first, then the one above. The joint
// starts at -1.0 and 0.0, which Eingpruef replaces by the springs of the columns.
Knoten column_joint(std::int16_t kind, std::vector<Stiel> columns) {
  Knoten k = joint(-1.0, 0.0);
  k.kind = kind;
  k.columns = std::move(columns);
  return k;
}

// A hinge of kind 0 in |field| at |position|.
Gelenk hinge(std::int16_t field, double position) { return Gelenk{0, field, position}; }

// One change to the demo beam and the error code it must lead to. The change gets a beam of its
// own, so it may leave the model in any state.
struct Case {
  const char* what;
  std::function<void(DemoBeam&)> change;
  std::int32_t code;  // 0: passes
};

// Ordered by code: 3 to 5 fields in z, y, x; 6 and 7 columns; 8 and 9 divisions; 10 hole zones; 11
// section changes; 12 to 14 hinges; 15 haunches; 16 steps; 17 to 19 the kinematic scan in z, y, x;
// 20 loads; 21 actions; 22 end plates; 23 evaluation points. Passing cases stand beside the
// refusals they border on. A change must break one rule alone, or the code of another check could
// come out.
const Case cases[] = {
    {"the demo beam as it is", [](DemoBeam&) {}, 0},
    {"inclined by 90 degrees",
     [](DemoBeam& b) { b.kern.eingabe.geometrieArt = 1, b.kern.eingabe.geometrieWinkel = 90.0; }, 2},
    {"material angle 90 degrees", [](DemoBeam& b) { b.kern.eingabe.werkstoff4[1] = 90.0; }, 2},
    {"no z field", [](DemoBeam& b) { b.z().felder.clear(), b.z().knoten.resize(1); }, 3},
    {"z field of length 1e-9", [](DemoBeam& b) { b.z().felder[1].length = 1e-9; }, 3},
    {"z field section beyond the sections", [](DemoBeam& b) { b.z().felder[1].section = 1; }, 3},
    {"z field section negative", [](DemoBeam& b) { b.z().felder[0].section = -1; }, 3},
    {"z field without divisions", [](DemoBeam& b) { b.z().felder[0].divisions = 0; }, 3},
    {"no y field", [](DemoBeam& b) { b.y().felder.clear(), b.y().knoten.resize(1); }, 4},
    {"y fields 2e-9 longer than the beam", [](DemoBeam& b) { b.y().felder[0].length = 12.0 + 2e-9; }, 4},
    {"y fields 5e-10 longer than the beam", [](DemoBeam& b) { b.y().felder[0].length = 12.0 + 5e-10; }, 0},
    {"no x field", [](DemoBeam& b) { b.x().felder.clear(), b.x().knoten.resize(1); }, 5},
    {"x fields shorter than the beam", [](DemoBeam& b) { b.x().felder[0].length = 11.0; }, 5},
    {"z column of a section not there",
     [](DemoBeam& b) {
       b.z().knoten[1] = column_joint(1, {{1, 3.0}});
     },
     6},
    {"z column of length 0",
     [](DemoBeam& b) {
       // Section 0 exists, which leaves the length as the reason for refusal; the springs E A / l
       // and 4 E I / l need a length above 0.
       b.z().knoten[1] = column_joint(1, {{0, 0.0}});
     },
     6},
    {"y column of a section not there",
     [](DemoBeam& b) {
       b.y().knoten[0] = column_joint(2, {{3, 3.0}});
     },
     7},
    {"z division of kind 3",
     [](DemoBeam& b) {
       b.z().bereiche = {{3, 0, 1.0, 1.0, 0.0}};
     },
     8},
    {"z divisions overlapping across fields",
     [](DemoBeam& b) {
       // Divisions are compared along the whole beam, not field by field: the first runs from 5 to
       // 7 m, the second starts at 6 + 0.5 = 6.5 m.
       b.z().bereiche = {{0, 0, 5.0, 2.0, 0.0}, {1, 1, 0.5, 1.0, 0.0}};
     },
     8},
    {"z divisions touching",
     [](DemoBeam& b) {
       // The first division ends at 5 + 1 = 6 m, exactly where the second starts at 6 + 0.
       b.z().bereiche = {{0, 0, 5.0, 1.0, 0.0}, {1, 1, 0.0, 1.0, 0.0}};
     },
     0},
    {"y division in a field not there",
     [](DemoBeam& b) {
       // In y the beam has a single field of 12 m, so index 1, valid in z, is already out of
       // range.
       b.y().bereiche = {{0, 1, 1.0, 1.0, 0.0}};
     },
     9},
    {"hole zone ending at the field end",
     [](DemoBeam& b) {
       b.z().loecher = {{1, 0, 4.0, 2.0}};
     },
     0},
    {"hole zone ending 1e-11 beyond the field",
     [](DemoBeam& b) {
       // Even 1e-11 is too much here, while the sum of the y fields may miss the beam length by
       // 5e-10.
       b.z().loecher = {{1, 0, 4.0, 2.0 + 1e-11}};
     },
     10},
    {"hole zone side code 4",
     [](DemoBeam& b) {
       b.z().loecher = {{4, 0, 1.0, 1.0}};
     },
     10},
    {"hole zones [1, 3] and from 3",
     [](DemoBeam& b) {
       b.z().loecher = {{1, 0, 1.0, 2.0}, {2, 0, 3.0, 1.0}};
     },
     0},
    {"hole zones [1, 3] and from 2.999",
     [](DemoBeam& b) {
       // The first zone ends at 1 + 2 = 3 m, so the second reaches 1 mm into it.
       b.z().loecher = {{1, 0, 1.0, 2.0}, {2, 0, 2.999, 1.0}};
     },
     10},
    {"hole zones of one start on two sides",
     [](DemoBeam& b) {
       // Different side codes do not help: zones may not share a stretch of the beam even when
       // they lie on different sides.
       b.z().loecher = {{1, 0, 1.0, 0.5}, {2, 0, 1.0, 0.5}};
     },
     10},
    {"section change to a section not there",
     [](DemoBeam& b) {
       b.z().qsWechsel = {{0, 1, 1, 1.0, 1.0}};
     },
     11},
    {"section change of negative length",
     [](DemoBeam& b) {
       b.z().qsWechsel = {{0, 1, 0, 1.0, -1.0}};
     },
     11},
    {"two z hinges 5e-10 apart",
     [](DemoBeam& b) {
       // Hinges this close count as one place given twice and yield 12, not the 17 that two hinges
       // 2 m apart in this field get from the kinematic scan.
       b.z().gelenke = {hinge(0, 2.0), hinge(0, 2.0 + 5e-10)};
     },
     12},
    {"z hinge beyond its field", [](DemoBeam& b) { b.z().gelenke = {hinge(1, 6.1)}; }, 12},
    {"y hinge in a field not there", [](DemoBeam& b) { b.y().gelenke = {hinge(1, 1.0)}; }, 13},
    {"x hinge before its field",
     [](DemoBeam& b) {
       b.x().gelenke = {Gelenk{2, 0, -0.1}};
     },
     14},
    {"haunch without steps",
     [](DemoBeam& b) {
       // The fifth number is the count of steps, 0 here and 2 in the haunch cases that follow.
       b.z().vouten = {{0, 0, 0, 0, 0, 1.0, 2.0}};
     },
     15},
    {"haunch to a section not there",
     [](DemoBeam& b) {
       b.z().vouten = {{0, 0, 0, 3, 2, 1.0, 2.0}};
     },
     15},
    {"haunches overlapping",
     [](DemoBeam& b) {
       // The haunches cover 1 to 3 m and 2.5 to 3.5 m, so they share half a metre.
       b.z().vouten = {{0, 0, 0, 0, 2, 1.0, 2.0}, {0, 0, 0, 0, 2, 2.5, 1.0}};
     },
     15},
    {"two equal steps",
     [](DemoBeam& b) {
       b.z().absaetze = {{0, 1.0, 2.0, 0.0}, {0, 1.0, 2.0, 0.0}};
     },
     16},
    {"two steps of one start",
     [](DemoBeam& b) {
       // Steps may begin at the same position as long as they differ in another value, here 2.0
       // against 3.0.
       b.z().absaetze = {{0, 1.0, 2.0, 0.0}, {0, 1.0, 3.0, 0.0}};
     },
     0},
    {"step beyond its field",
     [](DemoBeam& b) {
       b.z().absaetze = {{1, 5.0, 2.0, 0.0}};
     },
     16},
    {"one z hinge (Gerber beam)", [](DemoBeam& b) { b.z().gelenke = {hinge(0, 3.0)}; }, 0},
    {"two z hinges in one field",
     [](DemoBeam& b) {
       // The piece between the hinges, from 2 to 4 m, has no support and can move freely. With one
       // hinge, as in the case before, the three supports still hold both parts.
       b.z().gelenke = {hinge(0, 2.0), hinge(0, 4.0)};
     },
     17},
    {"hinge at a hinged first joint",
     [](DemoBeam& b) {
       // The first joint already turns freely, so a hinge on it releases nothing more and the
       // hinge at 3 m is the one that counts.
       b.z().gelenke = {hinge(0, 0.0), hinge(0, 3.0)};
     },
     0},
    {"free ends, clamped middle joint",
     [](DemoBeam& b) {
       // The clamp holds deflection and rotation, so the two fields act as cantilevers; with the
       // rotation free, as in the next case, the beam tips about the middle joint.
       b.z().knoten = {joint(0.0, 0.0), joint(-1.0, -1.0), joint(0.0, 0.0)};
     },
     0},
    {"free ends, middle joint held",
     [](DemoBeam& b) {
       b.z().knoten = {joint(0.0, 0.0), joint(-1.0, 0.0), joint(0.0, 0.0)};
     },
     17},
    {"y hinge between two supports", [](DemoBeam& b) { b.y().gelenke = {hinge(0, 6.0)}; }, 18},
    {"y spring 0.5 at the end", [](DemoBeam& b) { b.y().knoten[1] = joint(0.5, 0.0); }, 18},
    {"y free at both ends",
     [](DemoBeam& b) {
       b.y().knoten = {joint(0.0, 0.0), joint(0.0, 0.0)};
     },
     18},
    {"y clamped at the start, free at the end",
     [](DemoBeam& b) {
       // A cantilever, held by its clamp alone. Without a clamp the far end has to hold the beam,
       // and there a spring of 0.5 is too soft to count as a support while 1.5 is enough.
       b.y().knoten = {joint(-1.0, -1.0), joint(0.0, 0.0)};
     },
     0},
    {"y spring 1.5 at the end", [](DemoBeam& b) { b.y().knoten[1] = joint(1.5, 0.0); }, 0},
    {"x without axial support", [](DemoBeam& b) { b.x().knoten[0].axial = 0.0; }, 19},
    {"x free to twist at both ends", [](DemoBeam& b) { b.x().knoten[0].torsion = b.x().knoten[1].torsion = 0.0; }, 19},
    {"x torsion hinge between torsion supports",
     [](DemoBeam& b) {
       // Each part keeps the torsion support at its own end. With two such hinges, as in the next
       // case, the part from 4 to 8 m could twist freely.
       b.x().gelenke = {Gelenk{2, 0, 6.0}};
     },
     0},
    {"two x torsion hinges",
     [](DemoBeam& b) {
       b.x().gelenke = {Gelenk{2, 0, 4.0}, Gelenk{2, 0, 8.0}};
     },
     19},
    {"two x warping hinges",
     [](DemoBeam& b) {
       // Kind 1 releases warping and not twist, so two of these leave the beam held where two
       // hinges of kind 2 do not.
       b.x().gelenke = {Gelenk{1, 0, 4.0}, Gelenk{1, 0, 8.0}};
     },
     0},
    {"load direction W", [](DemoBeam& b) { b.kern.eingabe.lasten[0].direction = 'W'; }, 20},
    {"z load application 1 on a level beam", [](DemoBeam& b) { b.kern.eingabe.lasten[0].application = 1; }, 20},
    {"z load application 1 on an inclined beam",
     [](DemoBeam& b) { b.kern.eingabe.geometrieArt = 1, b.kern.eingabe.lasten[0].application = 1; }, 0},
    {"z load application 0 on a turned beam", [](DemoBeam& b) { b.kern.eingabe.geometrieArt = 2; }, 20},
    {"y force application 1 on a level beam",
     [](DemoBeam& b) {
       b.kern.eingabe.lasten[0] = {'P', 'Y', 1, 0, 0, {1.0, 0.0, 0.0, 0.0}, {5.0, 0.0}};
     },
     20},
    {"y moment application 1 on a level beam",
     [](DemoBeam& b) {
       // Differs from the case above in the kind letter alone: application 1 is refused for a
       // force in y on a level beam but accepted for a moment.
       b.kern.eingabe.lasten[0] = {'M', 'Y', 1, 0, 0, {1.0, 0.0, 0.0, 0.0}, {5.0, 0.0}};
     },
     0},
    {"x load application 1",
     [](DemoBeam& b) {
       b.kern.eingabe.lasten[0] = {'P', 'X', 1, 0, 0, {1.0, 0, 0, 0}, {5.0, 0}};
     },
     20},
    {"load in a field not there", [](DemoBeam& b) { b.kern.eingabe.lasten[0].field = 2; }, 20},
    {"load of negative extent", [](DemoBeam& b) { b.kern.eingabe.lasten[0].values[3] = -1.0; }, 20},
    {"bimoment in z", [](DemoBeam& b) { b.kern.eingabe.lasten[0].kind = 'B'; }, 20},
    {"temperature in x",
     [](DemoBeam& b) {
       // The extent of 6.0 fits the field, so the direction X is what is refused.
       b.kern.eingabe.lasten[0] = {'T', 'X', 0, 0, 0, {0, 0, 0, 6.0}, {5.0, 5.0}};
     },
     20},
    {"load kind K", [](DemoBeam& b) { b.kern.eingabe.lasten[0].kind = 'K'; }, 20},
    {"distributed load without extent", [](DemoBeam& b) { b.kern.eingabe.lasten[0].values[3] = 5e-10; }, 20},
    {"point load starting beyond its field",
     [](DemoBeam& b) {
       b.kern.eingabe.lasten[0] = {'P', 'Z', 0, 0, 0, {6.5, 0, 0, 0}, {5.0, 0}};
     },
     20},
    {"distributed load ending beyond its field", [](DemoBeam& b) { b.kern.eingabe.lasten[0].values[0] = 1e-8; }, 20},
    {"one action more than the loads use",
     [](DemoBeam& b) {
       // The new action has index 2, which no load names; every action has to be used by some
       // load.
       b.kern.eingabe.einwirkungen.push_back({'Q', 2, {}});
     },
     21},
    {"load of an action not there", [](DemoBeam& b) { b.kern.eingabe.lasten[3].action = 2; }, 21},
    {"load of a negative action", [](DemoBeam& b) { b.kern.eingabe.lasten[0].action = -1; }, 21},
    {"action A, first order", [](DemoBeam& b) { b.kern.eingabe.einwirkungen[1].letter = 'A'; }, 21},
    {"action A, second order",
     [](DemoBeam& b) { b.kern.eingabe.theorie = 1, b.kern.eingabe.einwirkungen[1].letter = 'A'; }, 0},
    {"action q, first order", [](DemoBeam& b) { b.kern.eingabe.einwirkungen[1].letter = 'q'; }, 0},
    {"end plate in a field not there",
     [](DemoBeam& b) {
       b.kern.eingabe.stirnstoesse = {{2, 1.0, 0, 0, 0, 0, 0, 0.0}};
     },
     22},
    {"end plate second code 4",
     [](DemoBeam& b) {
       b.kern.eingabe.stirnstoesse = {{1, 1.0, 1, 4, 1, 1, 8, 0.0}};
     },
     22},
    {"end plate fifth code 9",
     [](DemoBeam& b) {
       b.kern.eingabe.stirnstoesse = {{1, 1.0, 1, 3, 1, 1, 9, 0.0}};
     },
     22},
    {"end plate codes at their limits",
     [](DemoBeam& b) {
       // Position 6.0 is the very end of field 1 and still allowed. The neighbouring cases each go
       // one past a limit, 4 against 3 in the second code and 9 against 8 in the fifth.
       b.kern.eingabe.stirnstoesse = {{1, 6.0, 1, 3, 1, 1, 8, 0.0}};
     },
     0},
    // a bolt type below 0 names no bolt of the kernel's table (M16 to M30;
    // M12 and M36 have no type), a negative option no option
    {"end plate bolt type -1",
     [](DemoBeam& b) {
       b.kern.eingabe.stirnstoesse = {{1, 6.0, 1, 3, 1, 1, -1, 0.0}};
     },
     22},
    {"end plate option -1",
     [](DemoBeam& b) {
       b.kern.eingabe.stirnstoesse = {{1, 6.0, -1, 3, 1, 1, 8, 0.0}};
     },
     22},
    {"end plate clearance above 3 mm",
     [](DemoBeam& b) {
       // The clearance is given in metres, so 0.0031 is 3.1 mm.
       b.kern.eingabe.stirnstoesse = {{1, 6.0, 1, 3, 1, 1, 8, 0.0031}};
     },
     22},
    {"evaluation point beyond its field",
     [](DemoBeam& b) {
       b.kern.eingabe.auswertungspunkte = {{1, 6.1}};
     },
     23},
    {"evaluation point before its field",
     [](DemoBeam& b) {
       b.kern.eingabe.auswertungspunkte = {{0, -0.1}};
     },
     23},
};

// Each case runs on a freshly read beam, so no change carries over to the next. The whole error
// record is compared, not just the code: for a passing case it must equal an empty one.
TEST(Eingpruef, RefusesEachInconsistencyWithItsCode) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoBeam beam;
    c.change(beam);
    Fehlersatz expected;
    if (c.code != 0) set_error(expected, step_input_checks, c.code);
    EXPECT_EQ(Eingpruef(beam.kern), c.code == 0 ? 0 : -1);
    EXPECT_EQ(beam.kern.fehler, expected);
  }
}

TEST(Eingpruef, DerivesLengthAngleAndUpperCaseDirections) {
  DemoBeam beam;
  beam.kern.eingabe.geometrieArt = 1;
  beam.kern.eingabe.geometrieWinkel = 30.0;
  // Application 1 for a z load is refused on a level beam, so this setting depends on the inclined
  // geometry set above.
  beam.kern.eingabe.lasten[0].application = 1;
  // A lower-case direction is accepted, and Eingpruef writes the upper-case letter back into the
  // model.
  beam.kern.eingabe.lasten[2].direction = 'z';
  ASSERT_EQ(Eingpruef(beam.kern), 0);
  EXPECT_DOUBLE_EQ(beam.kern.rechzustand.gesamtlaenge, 12.0);
  // The sine comes from an angle in degrees, so the result may miss 0.5 by a rounding error; the
  // length, 6 + 6, is compared more strictly.
  EXPECT_NEAR(beam.kern.rechzustand.sin_angle, 0.5, 1e-15);
  EXPECT_NEAR(beam.kern.rechzustand.cos_angle, 0.8660254037844386, 1e-15);
  EXPECT_EQ(beam.kern.eingabe.lasten[2].direction, 'Z');
}

// Springs of a joint on columns: axial E A / l, rotational 4 E I / l for a
// fixed and 3 E I / l for a hinged far end. With E = 2.1e8, A = 5.38e-3,
// I = 8.356e-5: E A = 1 129 800 kN, E I = 17 547.6 kNm2.
TEST(Stielfedern, GivesTheColumnSpringsOfTheJoint) {
  struct Spring {
    const char* what;
    std::int16_t kind;
    std::vector<Stiel> columns;
    double translational, rotational;
  };
  // The springs of both columns add up: kind 11 gives 659 050 kN/m and 36 557.5 kNm. Bit 8 goes
  // with the column above even when that column is the sole entry in the list.
  const Spring springs[] = {
      // 1 129 800 / 3 + 1 129 800 / 4; 4 * 17 547.6 / 3 + 3 * 17 547.6 / 4
      {"below fixed, above hinged", 1 | 2 | 8, {{0, 3.0}, {0, 4.0}}, 376600.0 + 282450.0, 23396.8 + 13160.7},
      // the hinge bit of the column below does not touch the one above
      {"above only, bit 4 set", 2 | 4, {{0, 3.0}}, 376600.0, 23396.8},
      {"above only, hinged", 2 | 8, {{0, 3.0}}, 376600.0, 17547.6},
      {"below only, hinged", 1 | 4, {{0, 4.0}}, 282450.0, 13160.7},
  };
  for (const Spring& s : springs) {
    SCOPED_TRACE(s.what);
    DemoBeam beam;
    beam.z().knoten[1] = column_joint(s.kind, s.columns);
    beam.y().knoten[0] = column_joint(s.kind, s.columns);
    // Fatal on failure, since the joints would otherwise be compared without their springs worked
    // out.
    ASSERT_EQ(Eingpruef(beam.kern), 0);
    // The same values are expected in z and y, so both directions take their rotational spring
    // from Iy.
    for (const Knoten* k : {&beam.z().knoten[1], &beam.y().knoten[0]}) {
      EXPECT_NEAR(k->translational, s.translational, 1e-6);  // kN/m, the hand figures are exact to 0.1
      EXPECT_NEAR(k->rotational, s.rotational, 0.05);
    }
  }
  DemoBeam plain;
  ASSERT_EQ(Eingpruef(plain.kern), 0);
  EXPECT_EQ(plain.z().knoten[1].translational, -1.0);  // a joint without columns keeps its values
}

}  // namespace

// The FE node list: the nodes of joints, subdivisions, intervals, hinges,
// temperature loads and deflection points, merged and sorted, with the
// element sections, offsets and releases, and the node estimate as the
// bound of the raw node count.
#include "beam/calc/fe_nodes.h"

#include <gtest/gtest.h>

#include "tests/beam/calc/fe_model_fixture.h"

namespace {

using namespace fe_test;
namespace nf = kavo2::node_flag;

// Fenetz with the estimate checked as the bound of the raw nodes.
void build(Beam& b) {
  std::size_t raw = 0;
  ASSERT_EQ(Fenetz(b.kern, &raw), 0);
  EXPECT_LE(raw, Knotenschaetzung(b.kern.eingabe, b.kern.ergebnis));
  const auto& n = b.nodes();
  ASSERT_FALSE(n.empty());
  for (std::size_t i = 1; i < n.size(); ++i) EXPECT_GE(n[i].x - n[i - 1].x, 1e-9) << "node " << i;
  EXPECT_EQ(n.back().x, b.kern.rechzustand.gesamtlaenge);
}

TEST(Fenetz, WarpingSubdivisionOfAField) {
  // n = trunc(L lambda / 18.5) + 1: 6 m at 10 1/m gives trunc(3.24) + 1 = 4
  // elements, 1.5 m one, 2 m two, and no warping resistance one.
  struct Case {
    double L, lambda;
    std::size_t elements;
  } const cases[] = {{6.0, 10.0, 4}, {1.5, 10.0, 1}, {2.0, 10.0, 2}, {6.0, 0.0, 1}, {18.5, 2.0, 3}};
  for (const Case& c : cases) {
    Beam b({c.L}, c.lambda);
    build(b);
    ASSERT_EQ(b.nodes().size(), c.elements + 1) << c.L << " m, " << c.lambda;
    for (std::size_t i = 0; i + 1 < b.nodes().size(); ++i) {
      EXPECT_NEAR(b.nodes()[i].x, c.L * static_cast<double>(i) / static_cast<double>(c.elements), 1e-12);
      if (i > 0) {
        EXPECT_TRUE(b.nodes()[i].flags & nf::subdivision);
      }
    }
  }
}

TEST(Fenetz, JointsOfAllDirectionsMergeWithTheirSprings) {
  Beam b({4.0, 5.0});
  b.z().knoten = {support(-1.0), support(-1.0, 250.0), support(-1.0)};
  b.y().knoten = {support(-1.0), support(0.0), support(30.0)};
  b.x().knoten = {x_support(-1.0, 0.0, -1.0), Knoten{}, x_support(0.0, 12.0, -1.0)};
  build(b);
  const auto& n = b.nodes();
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[0].flags, nf::joint_z | nf::joint_y | nf::joint_x | nf::Tz | nf::Ty | nf::Tx | nf::Rx);
  EXPECT_EQ(n[0].Tz, 1e15);
  EXPECT_EQ(n[0].Ty, 1e15);
  EXPECT_EQ(n[0].Tx, 1e15);
  EXPECT_EQ(n[0].Rx, 1e15);
  EXPECT_EQ(n[1].flags, nf::joint_z | nf::joint_y | nf::joint_x | nf::Tz | nf::Ry);
  EXPECT_EQ(n[1].Ry, 250.0);
  EXPECT_EQ(n[1].Ty, 0.0);
  EXPECT_EQ(n[2].Ty, 30.0);
  EXPECT_EQ(n[2].Wx, 12.0);
  EXPECT_TRUE(n[2].flags & nf::Wx);
  EXPECT_DOUBLE_EQ(n[0].elementlaenge, 4.0);
  EXPECT_NEAR(n[1].elementlaenge, 5.0 + 1e-9, 1e-15);
}

TEST(Fenetz, YFieldsOffByLessThanTheToleranceMergeAtTheEnd) {
  Beam b({3.0, 3.0});
  b.y() = fields({2.0, 4.0 + 5e-10});
  build(b);
  EXPECT_EQ(positions(b.nodes()), (std::vector<double>{0.0, 2.0, 3.0, 6.0}));
}

TEST(Fenetz, HingesAtFieldStartAndEnd) {
  // Field 2 starts at 4 m: a hinge there at position 0 releases the
  // element that starts at the joint, one at the end of field 1 the element
  // that ends there; both at once keep the end release and lose the joint's
  // rotational spring.
  struct Case {
    std::vector<Gelenk> hinges;
    int start_code, end_code;  // releases of element 2 (start) and element 1 (end)
    double Ry;
  } const cases[] = {
      {{{0, 1, 0.0}}, 100, 0, 500.0},
      {{{0, 0, 4.0}}, 0, 100, 500.0},
      {{{0, 0, 4.0}, {0, 1, 0.0}}, 0, 100, 0.0},
  };
  for (const Case& c : cases) {
    Beam b({4.0, 4.0});
    b.z().knoten[1] = support(-1.0, 500.0);
    b.z().gelenke = c.hinges;
    build(b);
    const auto& n = b.nodes();
    ASSERT_EQ(n.size(), 3u);
    const std::size_t joint = 1;
    EXPECT_EQ(start_release(n[joint]), c.start_code);
    EXPECT_EQ(end_release(n[joint]), c.end_code);
    EXPECT_EQ(n[joint].Ry, c.Ry);
  }
}

TEST(Fenetz, FacingReleasesGetANodeBetweenThem) {
  // A hinge at the start of field 2 and one at the end of field 2 would
  // release the one element of field 2 at both ends: a node goes midway.
  Beam b({4.0, 4.0, 4.0});
  b.z().gelenke = {{0, 1, 0.0}, {0, 1, 4.0}};
  build(b);
  EXPECT_EQ(positions(b.nodes()), (std::vector<double>{0.0, 4.0, 6.0, 8.0, 12.0}));
  EXPECT_EQ(start_release(b.nodes()[1]), 100);
  EXPECT_EQ(end_release(b.nodes()[3]), 100);
  EXPECT_EQ(b.nodes()[2].flags & ~(nf::joint_z | nf::joint_y | nf::joint_x), 0u);
}

TEST(Fenetz, HingeAtTheBeamEndsGoesWithItsRestraint) {
  Beam b({5.0});
  b.z().knoten = {support(-1.0, -1.0), support(-1.0, -1.0)};
  b.y().knoten = {support(-1.0, -1.0), support(-1.0)};
  b.z().gelenke = {{0, 0, 0.0}, {0, 0, 5.0}};
  b.y().gelenke = {{0, 0, 0.0}};
  build(b);
  // The two Z hinges face each other across the field: a node midway.
  const auto& n = b.nodes();
  ASSERT_EQ(positions(n), (std::vector<double>{0.0, 2.5, 5.0}));
  EXPECT_EQ(start_release(n[0]), 0);
  EXPECT_EQ(end_release(n[2]), 0);
  EXPECT_EQ(n[0].Ry, 0.0);
  EXPECT_EQ(n[0].Rz, 0.0);
  EXPECT_EQ(n[2].Ry, 0.0);
  EXPECT_FALSE(n[0].flags & (nf::Ry | nf::Rz));
  EXPECT_EQ(n[0].Tz, 1e15);
}

TEST(Fenetz, XHingeKinds) {
  // Kind 0 releases torsion, 1 warping, 2 both, inside a field and at a
  // field start alike.
  struct Case {
    std::int16_t kind;
    double position;
    int start_code, end_code;
  } const cases[] = {
      {0, 1.0, 0, 1000}, {1, 1.0, 0, 1}, {2, 1.0, 0, 1001}, {0, 0.0, 1000, 0}, {1, 0.0, 1, 0}, {2, 0.0, 1001, 0},
  };
  for (const Case& c : cases) {
    Beam b({3.0, 3.0});
    b.x().gelenke = {{c.kind, 1, c.position}};
    build(b);
    const Netzknoten& hinge = b.nodes()[c.position == 0.0 ? 1 : 2];
    EXPECT_EQ(start_release(hinge), c.start_code) << c.kind << " at " << c.position;
    EXPECT_EQ(end_release(hinge), c.end_code) << c.kind << " at " << c.position;
  }
}

TEST(Fenetz, TemperatureLoadNodes) {
  Beam b({6.0});
  Last t;
  t.kind = 'T';
  t.direction = 'Z';
  t.values = {1.5, 0.0, 0.0, 2.0};
  b.kern.eingabe.lasten = {t};
  build(b);
  EXPECT_EQ(positions(b.nodes()), (std::vector<double>{0.0, 1.5, 3.5, 6.0}));
  int in_z = 0, in_y = 0;
  for (const Netzknoten& n : b.nodes()) {
    in_z += (n.flags & nf::temperature_z) != 0;
    in_y += (n.flags & nf::temperature_y) != 0;
  }
  EXPECT_EQ(in_z, 2);
  EXPECT_EQ(in_y, 0);
}

TEST(Fenetz, DeflectionPointsAwayFromNodes) {
  // A point closer than 1e-3 m to a node adds none.
  Beam b({6.0});
  b.kern.ergebnis.erstordnung = {{3.0, 0, 0}, {3.0005, 0, 0}, {6.0 - 2e-3, 0, 0}};
  build(b);
  EXPECT_EQ(positions(b.nodes()), (std::vector<double>{0.0, 3.0, 6.0 - 2e-3, 6.0}));
  EXPECT_TRUE(b.nodes()[2].flags & nf::first_order_point);
}

TEST(Fenetz, HoleZonesTakeTheHoledCopy) {
  // Section 0 with its holed copy 1 whose zmin lies 2 cm lower: side 1
  // lines up the faces at zmin, so the axis moves by zmin(0) - zmin(1).
  Beam b({6.0});
  b.kern.ergebnis.section_records = {section(0.0, -0.15, 0.15), section(0.0, -0.13, 0.15)};
  b.kern.ergebnis.lochliste = {{0, 1}};
  b.z().loecher = {{1, 0, 1.0, 1.0}, {1, 0, 2.0, 1.5}};
  build(b);
  const auto& n = b.nodes();
  ASSERT_EQ(positions(n), (std::vector<double>{0.0, 1.0, 2.0, 3.5, 6.0}));
  const std::uint16_t qs[] = {0, 1, 1, 0};
  const double ez[] = {0.0, -0.02, -0.02, 0.0};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(n[i].qs, qs[i]) << i;
    EXPECT_NEAR(n[i].ez, ez[i], 1e-15) << i;
  }
}

TEST(Fenetz, StepsKeepTheSectionAndCarryTheirOffset) {
  Beam b({6.0}, 10.0);  // subdivided at 1.5 m steps
  b.z().absaetze = {{0, 1.0, 2.0, 0.05}};
  build(b);
  const auto& n = b.nodes();
  ASSERT_EQ(positions(n), (std::vector<double>{0.0, 1.0, 1.5, 3.0, 4.5, 6.0}));
  const double ez[] = {0.0, 0.05, 0.05, 0.0, 0.0};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(n[i].qs, 0) << i;
    EXPECT_EQ(n[i].ez, ez[i]) << i;
  }
}

TEST(Fenetz, HaunchStepsTakeTheirGeneratedSections) {
  // A haunch of 3 steps over 3 m from 1 m on, its sections 1 .. 3; the
  // reversed repeat in field 2 runs them backwards.
  Beam b({5.0, 5.0});
  b.kern.ergebnis.section_records.assign(4, section());
  b.z().vouten = {{0, 0, 0, 0, 3, 1.0, 3.0}, {0, 1, 0, 0, 3, 1.0, 3.0}};
  b.kern.ergebnis.voutliste = {{0, 1}, {-1, 1}};
  build(b);
  const auto& n = b.nodes();
  ASSERT_EQ(positions(n), (std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0}));
  const std::uint16_t qs[] = {0, 1, 2, 3, 0, 0, 3, 2, 1, 0};
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(n[i].qs, qs[i]) << i;
}

TEST(Fenetz, SectionChangeGivesItsSection) {
  Beam b({6.0});
  b.kern.ergebnis.section_records = {section(0.0, -0.15, 0.15), section(0.0, -0.10, 0.10)};
  b.z().qsWechsel = {{2, 0, 1, 2.0, 2.0}};
  build(b);
  const auto& n = b.nodes();
  ASSERT_EQ(positions(n), (std::vector<double>{0.0, 2.0, 4.0, 6.0}));
  EXPECT_EQ(n[1].qs, 1);
  EXPECT_NEAR(n[1].ez, 0.05, 1e-15);  // zmax(0) - zmax(1)
  EXPECT_EQ(n[2].qs, 0);
}

TEST(Knotenschaetzung, BoundsTheRawNodesOfManyHinges) {
  // Alternating hinges at the starts and ends of three fields put a node
  // between each facing pair: 2F - 1 = 5 for three fields.
  Beam b({2.0, 2.0, 2.0});
  b.z().gelenke = {{0, 0, 0.0}, {0, 0, 2.0}, {0, 1, 0.0}, {0, 1, 2.0}, {0, 2, 0.0}, {0, 2, 2.0}};
  b.y().gelenke = b.z().gelenke;
  std::size_t raw = 0;
  ASSERT_EQ(Fenetz(b.kern, &raw), 0);
  EXPECT_EQ(raw, 3u * 4u + 2u * (6u + 5u));
  EXPECT_LE(raw, Knotenschaetzung(b.kern.eingabe, b.kern.ergebnis));
}

}  // namespace

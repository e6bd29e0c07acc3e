// The search of the governing slip circle (grid of centres, automatic
// search), the keeping of the minimum and the anchor-force iteration, on
// gleitkreis (one centre (20, 20), R = 8.0006; with c = 20, phi = 0, q = 50
// the hand iteration gives Mr = 2292.10 and Ms = 973.69 kNm/m) and on demo
// wall 1.18.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "tests/wall/calc/slip_fixture.h"

namespace {

using namespace slip_test;

// The smallest factor of the search list and the first circle that has it.
const wall::CircleRecord& first_smallest(const std::vector<wall::CircleRecord>& circles) {
  const auto smallest = std::min_element(circles.begin(), circles.end(),
                                         [](const auto& a, const auto& b) { return a.Fk < b.Fk; });
  return *smallest;
}

// 1. The grid keeps the smallest factor, and of equal factors the first:
//    on 1.18 a grid of 4 x 3 centres; on gleitkreis without load (every
//    body symmetric to its centre: no driving moment, every factor the cap
//    99.999) four different centres.
TEST(SlipSearch, GridKeepsTheSmallestFactorAndTiesKeepTheFirst) {
  {
    SlipRun run;
    auto m = std::make_unique<Kuvicm>();
    demo_118_grid(*m, 17.0f, 17.0f, 23.0f, 20.0f, 2, 1);
    use(*m);
    run.go();
    ASSERT_EQ(run.Ifehl, 0) << (run.errors.empty() ? "" : run.errors.front());
    EXPECT_EQ(run.evaluations_of_mode(1), 12);
    ASSERT_FALSE(run.F.search.empty());
    const wall::CircleRecord& best = first_smallest(run.F.search);
    EXPECT_EQ(run.F.governing.Fk, best.Fk);
    EXPECT_EQ(run.F.governing.Xm, best.Xm);
    EXPECT_EQ(run.F.governing.Ym, best.Ym);
    EXPECT_EQ(run.F.final_pass.Fk, best.Fk);
    // Every record is a centre of the grid: x = 17 + 2 i, y = 17 + 1.5 k.
    for (const wall::CircleRecord& c : run.F.search) {
      EXPECT_NEAR(std::fmod(c.Xm - 17.0f, 2.0f), 0.0f, 1e-4);
      EXPECT_NEAR(std::fmod(c.Ym - 17.0f, 1.5f), 0.0f, 1e-4);
    }
  }
  {
    SlipRun run;
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 0.0f);
    m->Bva(1) = 19.0f, m->Bva(3) = 21.0f, m->Bvb(1) = 20.0f, m->Bvb(3) = 21.0f;
    use(*m);
    run.go();
    ASSERT_EQ(run.Ifehl, 0);
    ASSERT_EQ(run.F.search.size(), 4u);
    for (const wall::CircleRecord& c : run.F.search) EXPECT_FLOAT_EQ(c.Fk, 99.999f);
    EXPECT_EQ(run.F.governing.Xm, 19.0f);
    EXPECT_EQ(run.F.governing.Ym, 20.0f);
  }
}

// 2. The ends of the searches: a grid without a valid circle (every centre
//    below the terrain) leaves the governing centre at (0, 0) and the final
//    pass stops with 653-654; the automatic search on falling terrain has
//    no rising secant: 601-602.
TEST(SlipSearch, SearchesWithoutACircle) {
  struct Case {
    int Opt7;
    std::vector<std::pair<float, float>> terrain;
    float by1, by3;
    int first, last;
    const char* why;
  };
  const Case cases[] = {
      {1, {{0.0f, 15.0f}, {40.0f, 15.0f}}, 10.0f, 12.0f, 653, 654, "grid below the terrain"},
      {2, {{0.0f, 15.0f}, {20.0f, 15.0f}, {40.0f, 10.0f}}, 20.0f, 20.0f, 601, 602, "falling terrain"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    SlipRun run;
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 50.0f);
    m->Opt(7) = k.Opt7;
    earth_test::terrain(*m, {});
    for (const auto& [x, y] : k.terrain) {
      ++m->Nlp(0);
      m->Xl(0, m->Nlp(0)) = x;
      m->Yl(0, m->Nlp(0)) = y;
    }
    m->Bvb(1) = k.by1, m->Bvb(3) = k.by3;
    use(*m);
    run.go();
    EXPECT_EQ(run.Ifehl, 1);
    const std::string first = wall::text_of(k.first), last = wall::text_of(k.last);
    EXPECT_TRUE(run.shown(platform::oem_to_utf8(platform::trim_right_blanks(first)))) << first;
    EXPECT_TRUE(run.shown(platform::oem_to_utf8(platform::trim_right_blanks(last)))) << last;
    if (k.Opt7 == 2) {
      EXPECT_TRUE(run.evaluations.empty());
    }
  }
}

// 3. The automatic search on 1.18 with a short step (Bv7 = 0.05 m) visits
//    more than 100 centres: slot 1 keeps the first centre, the list goes on
//    from slot 2 and is searched only up to its current count from then on,
//    so that centres visited long ago can be evaluated again; before the
//    list is full no centre is evaluated twice. The search ends on the
//    smallest factor it found.
TEST(SlipSearch, AutomaticSearchReusesItsVisitedList) {
  SlipRun run;
  auto m = std::make_unique<Kuvicm>();
  earth_test::demo_118(*m);
  m->Opt(14) = 1;
  m->Opt(7) = 2;
  m->Bv7 = 0.05f;
  use(*m);
  run.go();
  ASSERT_EQ(run.Ifehl, 0) << (run.errors.empty() ? "" : run.errors.front());
  std::vector<SlipRun::Evaluation> visits;
  for (const auto& e : run.evaluations)
    if (e.mode == 1) visits.push_back(e);
  ASSERT_GT(visits.size(), 100u);
  EXPECT_LE(kuvikr.Nsuch, 100);
  EXPECT_EQ(std::fabs(kuvikr.Xsu(1)), visits.front().Xm);
  EXPECT_EQ(kuvikr.Ysu(1), visits.front().Ym);
  std::map<std::pair<long, long>, std::size_t> first_visit;
  for (std::size_t i = 0; i < visits.size(); ++i) {
    const std::pair<long, long> key{std::lround(visits[i].Xm * 1000.0f), std::lround(visits[i].Ym * 1000.0f)};
    if (first_visit.count(key) != 0) {
      EXPECT_GE(i, 100u) << "centre evaluated again at visit " << i;
    } else {
      first_visit[key] = i;
    }
  }
  EXPECT_EQ(run.F.governing.Fk, first_smallest(run.F.search).Fk);
  EXPECT_LT(run.F.governing.Fk, 99.0f);
}

// 4. The anchor-force iteration on gleitkreis (c = 20, phi = 0, q = 50) with
//    a varied anchor along y = 14 (root outside the circle): its pull
//    resists by 6 |Fx|, so F(Fx) = 2292.10 / (973.69 + 6 Fx), 2.888 for
//    Fx = -30.
TEST(SlipSearch, AnchorForceIteration) {
  const auto F_of = [](double Fx) { return 2292.10 / (973.69 + 6.0 * Fx); };
  struct Case {
    float Bv9;
    float Ank5;
    int k;             // the record's result word (0: no record)
    int mode0_passes;  // evaluations of the governing circle
    const char* why;
  };
  const Case cases[] = {
      {2.885f, 10.0f, 1, 1, "already within 0.01 of Bv9: no circle evaluated, the forces as entered"},
      {2.6f, 10.0f, 1, 0, "iterated to within 0.01 of Bv9"},
      {1.0f, 10.0f, -1, 0, "Bv9 below the factor without anchor: the anchor runs out"},
      {2.6f, 1.0f, 0, 1, "the root inside the governing circle: no iteration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SlipRun run;
    auto m = std::make_unique<Kuvicm>();
    gleitkreis(*m, 20.0f, 0.0f, 50.0f);
    anchor_at_14(*m, -30.0f, 1);
    m->Ank5(1) = c.Ank5;
    m->Opt(18) = 1;
    m->Bv9 = c.Bv9;
    use(*m);
    run.go();
    ASSERT_EQ(run.Ifehl, 0) << (run.errors.empty() ? "" : run.errors.front());
    if (c.k == 0) {
      EXPECT_EQ(kuvicm.Opt(18), 3);
      EXPECT_FALSE(run.F.anchor_iteration_run);
      EXPECT_EQ(run.evaluations_of_mode(0), 1);
      continue;
    }
    ASSERT_TRUE(run.F.anchor_iteration_run);
    const wall::AnchorIteration& a = run.F.anchor_iteration;
    EXPECT_EQ(a.k, c.k);
    if (c.mode0_passes == 1) {
      EXPECT_EQ(run.evaluations_of_mode(0), 1);
    } else {
      EXPECT_GT(run.evaluations_of_mode(0), 1);
    }
    if (c.k > 0) {
      ASSERT_EQ(a.forces.size(), 1u);
      // Fy, 0 as entered, is kept off zero (0.0001) once it has been varied.
      EXPECT_EQ(a.forces[0].y, c.mode0_passes == 1 ? 0.0f : 0.0001f);
      EXPECT_NEAR(a.Fk, F_of(a.forces[0].x), 0.0015 * a.Fk);
      if (c.mode0_passes == 1) {
        EXPECT_EQ(a.forces[0].x, -30.0f);
      } else {
        EXPECT_LT(std::fabs(a.Fk - c.Bv9), 0.01f);
      }
    } else {
      EXPECT_TRUE(a.forces.empty());
      EXPECT_GE(a.Fk, c.Bv9);
    }
    // The final pass with the forces of the input again.
    EXPECT_NEAR(run.F.final_pass.Fk, F_of(-30.0), 0.0015 * F_of(-30.0));
    EXPECT_EQ(kuvicm.Ank3(1, 1), -30.0f);
    EXPECT_EQ(kuvikr.Kpass, 0);
  }
}

// 5. A grid of 100 x 100 centres on 1.18: every centre evaluated once, no
//    factor iteration beyond 50 rounds.
TEST(SlipSearch, EveryGridCentreIsEvaluatedOnce) {
  SlipRun run;
  auto m = std::make_unique<Kuvicm>();
  demo_118_grid(*m, 15.0f, 16.0f, 28.0f, 30.0f, 98, 98);
  use(*m);
  run.go();
  ASSERT_EQ(run.Ifehl, 0);
  EXPECT_EQ(run.evaluations_of_mode(1), 10000);
  std::map<std::pair<long, long>, int> seen;
  for (const auto& e : run.evaluations)
    if (e.mode == 1) ++seen[{std::lround(e.Xm * 1000.0f), std::lround(e.Ym * 1000.0f)}];
  EXPECT_EQ(seen.size(), 10000u);
  EXPECT_LE(wall::slip_circle_counts().most_rounds, 50);
  EXPECT_EQ(static_cast<long>(run.F.search.size()),
            wall::slip_circle_counts().evaluations - wall::slip_circle_counts().rejected - 2);
}

}  // namespace

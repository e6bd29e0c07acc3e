// The calculation type mask of kuvi1: the settlement's step count and the
// level ground of the bearing-capacity table against hand counts; and the
// pages on the mask screen: the fields a design or a given resultant
// leaves, the anchor forces without anchors, the warning on the angle
// factor, the resultant outside the base, the redistribution figure's
// levels, the settlement steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/wall/input/input_fixture.h"
#include "wall/input/calculation_type_mask.h"
#include "wall/model/bearing_files.h"

namespace {

using input_test::enter;
using input_test::esc;
using input_test::InputScreen;
using input_test::page_down;
using input_test::typed;

// Demo wall 1.18 (base from (23, 10) to (20, 10)), a terrain at y = top
// from x = 0 to 50 and one layer down to y = bottom.
Kuvicm system(float top = 15, float bottom = 0) {
  Kuvicm m = input_test::wall_118();
  m.Nsch = 1;
  m.Schname(1).assign("Sand");
  m.Nlp(0) = 2;
  m.Xl(0, 1) = 0, m.Yl(0, 1) = top, m.Xl(0, 2) = 50, m.Yl(0, 2) = top;
  m.Nlp(1) = 2;
  m.Xl(1, 1) = 0, m.Yl(1, 1) = bottom, m.Xl(1, 2) = 50, m.Yl(1, 2) = bottom;
  m.Bgr(1) = 21.5f, m.Bgr(2) = 100, m.Bgr(3) = 1000;
  return m;
}

// (60 - 0) / Bv3, truncated, plus 1.
TEST(Settlement, StepsFromTheTerrainDownToTheLowestLine) {
  struct Case {
    float bv3;
    int steps;
  } cases[] = {{0.5f, 121}, {0.6f, 101}, {1.0f, 61}, {0.0f, 1}};
  for (const Case& c : cases) {
    Kuvicm m = system(60, 0);
    m.Bv3 = c.bv3;
    EXPECT_EQ(wall::settlement_steps(m), c.steps) << c.bv3;
  }
  // The top starts from 0: a terrain below 0 counts from 0.
  Kuvicm m = system(-5, -20);
  m.Bv3 = 1.0f;
  EXPECT_EQ(wall::settlement_steps(m), 21);
}

TEST(BearingCapacityTable, LevelGround) {
  struct Case {
    const char* name;
    float first_y, point_y;  // the terrain's first point, a point left of the toe (x 10)
    float heel_y;            // the heel's y (the toe at 10)
    bool level;
  } cases[] = {
      {"level", 11, 11, 10, true},
      {"a point left of the toe 0.01 higher", 11, 11.01f, 10, false},
      {"the base inclined", 11, 11, 10.5f, false},
  };
  for (const Case& c : cases) {
    Kuvicm m = system();
    m.Nlp(0) = 4;
    const float t[4][2] = {{0, c.first_y}, {5, c.first_y}, {10, c.point_y}, {50, 15}};
    for (int k = 1; k <= 4; ++k) m.Xl(0, k) = t[k - 1][0], m.Yl(0, k) = t[k - 1][1];
    m.Yw(2) = c.heel_y;
    EXPECT_EQ(wall::level_ground(m), c.level) << c.name;
  }
}

class CalculationType : public InputScreen {
 protected:
  void run(const Kuvicm& m) { run_mask(wall::Berart, m, false); }
  bool page_2_shown() const {
    for (const std::string& s : reads)
      if (s.find("Gleitkreisuntersuchung") != std::string::npos) return true;
    return false;
  }
  void enters(int n) {
    for (int k = 0; k < n; ++k) keys({enter()});
  }
  void value(const char* v, int times = 1) {
    for (int k = 0; k < times; ++k) {
      keys(typed(v));
      keys({enter()});
    }
  }
};

// A design keeps the earth pressure computed: field 3 shows it and is
// passed over (Enter from field 2 reaches the step length).
TEST_F(CalculationType, ADesignKeepsTheEarthPressureComputed) {
  Kuvicm m = system();
  m.Ibem = 2;
  m.Opt(10) = 2;
  enters(2);
  value("0.3");
  keys({esc()});
  run(m);
  EXPECT_EQ(kuvicm.Opt(10), 1);
  EXPECT_FLOAT_EQ(kuvicm.Bv1, 0.3f);
}

// A given resultant: after fields 1 to 3 the resultant's x, H and V, then
// the end button; the redistribution figure is passed over although it is
// switched on.
TEST_F(CalculationType, AGivenResultantLeavesTheEarthPressureFieldsOut) {
  Kuvicm m = system();
  m.Opt(10) = 2;
  m.Opt(17) = 1;
  m.Nrv = 1;
  enters(3);
  value("21");
  value("50");
  value("200");
  keys({enter()});  // the end button: page 2
  keys({esc()});
  run(m);
  EXPECT_EQ(kuvicm.Bgr(1), 21.0f);
  EXPECT_EQ(kuvicm.Bgr(2), 50.0f);
  EXPECT_EQ(kuvicm.Bgr(3), 200.0f);
  EXPECT_TRUE(page_2_shown());
  for (const std::string& s : reads) EXPECT_EQ(s.find("Umlagerungsfigur"), std::string::npos);
}

// The earth pressure switched on again in field 3: Enter goes on to the
// step length (the fields the switch makes active), not to the resultant.
TEST_F(CalculationType, TheEarthPressureSwitchedOnReachesItsFields) {
  Kuvicm m = system();
  m.Opt(10) = 2;
  enters(2);
  value("J");
  value("0.3");
  keys({esc()});
  run(m);
  EXPECT_EQ(kuvicm.Opt(10), 1);
  EXPECT_FLOAT_EQ(kuvicm.Bv1, 0.3f);
  EXPECT_EQ(kuvicm.Bgr(1), m.Bgr(1));
}

// Without anchors the anchor forces are stored as 2 and page 2 passes over
// the anchor forces for the safety and the safety itself.
TEST_F(CalculationType, WithoutAnchorsTheAnchorFieldsArePassedOver) {
  keys({page_down(), enter()});  // page 1 to its end button
  enters(2);                     // page 2: the slip circles, the slip surface
  value("0.7");                  // the slice width
  keys({esc()});
  run(system());
  EXPECT_EQ(kuvicm.Opt(19), 2);
  EXPECT_FLOAT_EQ(kuvicm.Bv2, 0.7f);
  EXPECT_FLOAT_EQ(kuvicm.Bv9, 1.5f);
}

// The angle factor outside 0.75 to 1.25 is warned of once; the same value
// again stands.
TEST_F(CalculationType, TheAngleFactorIsWarnedOfOnce) {
  enters(4);
  value("1.5", 2);
  keys({esc()});
  run(system());
  EXPECT_EQ(times_shown(wall::bv4_warning_first), 1);
  EXPECT_FLOAT_EQ(kuvicm.Bv4, 1.5f);
}

// The resultant's x outside the base (20 to 23) is refused three times
// with text 3, the fourth entry stands.
TEST_F(CalculationType, TheFourthResultantOutsideTheBaseStands) {
  Kuvicm m = system();
  m.Opt(10) = 2;
  enters(3);
  value("30", 4);
  keys({esc()});
  run(m);
  EXPECT_EQ(times_shown(3), 3);
  EXPECT_EQ(kuvicm.Bgr(1), 30.0f);
}

// The settlement's step on a terrain 60 m above the lowest line: more than
// 100 steps are refused (144, 145) three times.
TEST_F(CalculationType, TheSettlementHasAtMostAHundredSteps) {
  struct Case {
    const char* step;
    int entries, messages;
  } cases[] = {{"0.5", 4, 3}, {"0.6", 4, 3}, {"1.0", 1, 0}};
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = system(60, 0);
    m.Opt(14) = 2;                 // slip circles off: page 2 from field 1 to 14
    keys({page_down(), enter()});  // page 1
    enters(6);                     // slip circles, bearing capacity, coefficients, sliding, overturning, settlement
    value(c.step, c.entries);
    keys({esc()});
    run(m);
    EXPECT_EQ(kuvicm.Bv3, std::stof(c.step)) << c.step;
    EXPECT_EQ(times_shown(wall::too_many_steps_first), c.messages) << c.step;
  }
}

// The bearing-capacity table needs level ground: a terrain point left of
// the toe 0.01 higher is refused (129, 130).
TEST_F(CalculationType, TheTableOfCoefficientsNeedsLevelGround) {
  Kuvicm m = system();
  m.Opt(14) = 2;
  m.Nlp(0) = 4;
  const float t[4][2] = {{0, 11}, {5, 11}, {10, 11.01f}, {50, 15}};
  for (int k = 1; k <= 4; ++k) m.Xl(0, k) = t[k - 1][0], m.Yl(0, k) = t[k - 1][1];
  keys({page_down(), enter()});
  enters(2);  // slip circles, bearing capacity
  value("1");
  keys({esc()});
  run(m);
  EXPECT_TRUE(shown(wall::not_level_first));
  EXPECT_TRUE(shown(wall::not_level_last));
}

// The redistribution figure's levels fall from the top down: a level above
// the row before is refused with 687, an equal one stands.
TEST_F(CalculationType, RedistributionLevelsFallDownwards) {
  struct Case {
    const char* level;  // typed into row 2
    bool refused;
  } cases[] = {{"14", true}, {"13", false}, {"12", false}};
  for (const Case& c : cases) {
    next_case();
    Kuvicm m = system();
    m.Opt(17) = 1;
    m.Nrv = 2;
    m.Rva(1) = 13, m.Rvb(1) = 1, m.Rva(2) = 10, m.Rvb(2) = 1;
    keys({page_down(), enter()});  // page 1
    keys({input_test::down(), input_test::down()});  // row 1: level, ordinate
    value(c.level);
    keys({esc()});
    run(m);
    EXPECT_EQ(shown(wall::redistribution_order_text), c.refused) << c.level;
  }
}

// Rules 1 and 3 of the bearing capacity need their coefficient files in the
// program directory, which a standard installation lacks: rule 1 chosen is
// refused with 919; a stored rule 3 is refused (920, 921) when page 2 is
// finished, and the editing goes back to the rule. With the file there,
// rule 1 stands.
TEST_F(CalculationType, BearingRulesWithoutTheirFilesAreRefused) {
  Kuvicm m = system();
  m.Opt(14) = 2;
  keys({page_down(), enter()});
  enters(2);
  value("1");
  keys({esc()});
  run(m);
  EXPECT_TRUE(shown(wall::bearing_file_texts::rule_1_missing));

  next_case();
  m.Opt(6) = 3;
  keys({page_down(), enter()});  // page 1
  keys({page_down(), enter()});  // page 2's end button: refused
  value("2");                    // the rule again
  keys({page_down(), enter()});
  run(m);
  EXPECT_TRUE(shown(wall::bearing_file_texts::rule_3_missing_first));
  EXPECT_TRUE(shown(wall::bearing_file_texts::rule_3_missing_last));
  EXPECT_EQ(kuvicm.Opt(6), 2);
  EXPECT_EQ(kuviex.Mret, 0);

  next_case();
  m.Opt(6) = 2;
  // The program directory of the fixture's installation.
  const std::filesystem::path file = program_dir / wall::rule_1_file;
  fixture::write_bytes(file, "   0\n");
  keys({page_down(), enter()});
  enters(2);
  value("1");
  keys({page_down(), enter()});
  run(m);
  std::filesystem::remove(file);
  EXPECT_FALSE(shown(wall::bearing_file_texts::rule_1_missing));
  EXPECT_EQ(kuvicm.Opt(6), 1);
}

}  // namespace

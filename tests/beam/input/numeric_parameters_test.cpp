// The numeric parameters of the beam without the screen: grades and own
// material values, the partial factors, the default deflection limits and
// the evaluation points.
#include <gtest/gtest.h>

#include "beam/input/numeric_parameters.h"
#include "beam/input/strein.h"

namespace {

using namespace beam;

// Two fields of 6 and 4.5 m, one segment each in the lists 1 and 2.
Strein two_fields() {
  Strein s;
  s.Istr[46] = 1, s.Istr[47] = 1, s.Istr[48] = 2;
  s.Feld[0].length = 6.0f, s.Feld[1].length = 4.5f;
  s.Rstr[28] = 10.5f;
  return s;
}

struct Material {
  float E, G, fy, fu, weight, alpha;
};
Material material(const Strein& s) { return {s.Rstr[0], s.Rstr[24], s.Rstr[1], s.Rstr[2], s.Rstr[3], s.Rstr[16]}; }

// A grade 1 to 6 overwrites all six values; grade 7 afterwards keeps them
// as the start of the own values; choosing the current grade changes
// nothing.
TEST(NumericParameters, GradesOverwriteAndOwnValuesKeep) {
  Strein s = two_fields();
  s.Istr[0] = 1;
  s.Rstr[0] = 1, s.Rstr[24] = 2, s.Rstr[1] = 3, s.Rstr[2] = 4, s.Rstr[3] = 5, s.Rstr[16] = 6;
  choose_grade(s, 1);
  EXPECT_EQ(s.Rstr[1], 3.0f) << "the current grade again: nothing copied";
  struct Case {
    int grade;
    float fy, fu;  // kN/m², DIN 18800-1 Table 1
  };
  const Case cases[] = {{2, 360000, 510000}, {3, 360000, 510000}, {4, 260000, 520000},
                        {5, 260000, 500000}, {6, 280000, 480000}, {1, 240000, 360000}};
  for (const Case& c : cases) {
    choose_grade(s, c.grade);
    const Material m = material(s);
    EXPECT_EQ(s.Istr[0], c.grade);
    EXPECT_EQ(m.E, 2.1e8f) << c.grade;
    EXPECT_EQ(m.G, 8.1e7f) << c.grade;
    EXPECT_EQ(m.fy, c.fy) << c.grade;
    EXPECT_EQ(m.fu, c.fu) << c.grade;
    EXPECT_EQ(m.weight, 78.5f) << c.grade;
    EXPECT_EQ(m.alpha, 1.2e-5f) << c.grade;
  }
  choose_grade(s, 4);
  choose_grade(s, 7);
  EXPECT_EQ(s.Istr[0], 7);
  EXPECT_EQ(material(s).fu, 520000.0f) << "grade 7 starts from the values of grade 4";
  s.Rstr[1] = 275000;
  choose_grade(s, 7);
  EXPECT_EQ(s.Rstr[1], 275000.0f);
  choose_grade(s, 0);
  choose_grade(s, 8);
  EXPECT_EQ(s.Istr[0], 7) << "no grade outside 1 to 7";
}

TEST(NumericParameters, PartialFactorsFromOneWithinTheTolerance) {
  struct Case {
    float factor;
    bool accepted;
  };
  const Case cases[] = {{1.0f, true}, {0.99999f, true}, {1.1f, true}, {0.9f, false}, {0.99998f, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(factor_accepted(c.factor), c.accepted) << c.factor;
}

// Parlen1 and Parlen2 get L / smallest count / 100 only while they are 0;
// without segments in a direction no default is formed.
TEST(NumericParameters, DeflectionLimitsDefaultOnlyWhenZero) {
  struct Case {
    const char* what;
    int list_1, list_2, fields;
    float parlen_1, parlen_2;
    float expected_1, expected_2;
  };
  const Case cases[] = {
      // 10.5 m / 1 / 100 = 0.105 m
      {"both 0", 1, 1, 2, 0, 0, 0.105f, 0.105f},
      // 10.5 / 2 / 100 = 0.0525 m
      {"two segments in every list", 2, 2, 2, 0, 0, 0.0525f, 0.0525f},
      {"Parlen1 given", 1, 1, 2, 0.02f, 0, 0.02f, 0.105f},
      {"both given", 1, 1, 2, 0.02f, 0.03f, 0.02f, 0.03f},
      {"below the tolerance counts as 0", 1, 1, 2, 5e-6f, 0, 0.105f, 0.105f},
      {"no fields yet", 1, 1, 0, 0, 0, 0, 0},
      {"no segments in list 2", 1, 0, 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Strein s = two_fields();
    s.Istr[46] = c.list_1, s.Istr[47] = c.list_2, s.Istr[48] = c.fields;
    s.Parlen1 = c.parlen_1, s.Parlen2 = c.parlen_2;
    deflection_defaults(s);
    EXPECT_FLOAT_EQ(s.Parlen1, c.expected_1) << c.what;
    EXPECT_FLOAT_EQ(s.Parlen2, c.expected_2) << c.what;
  }
}

TEST(NumericParameters, MethodSwitchRefusedWithScheme4) {
  Strein s = two_fields();
  for (int scheme = 1; scheme <= 4; ++scheme) {
    s.Istr[45] = scheme;
    EXPECT_EQ(method_switch_message(s, 1), scheme == 4 ? message_method_with_scheme_4 : 0) << scheme;
    EXPECT_EQ(method_switch_message(s, 0), 0) << scheme;
  }
}

// Points at 0 and at the ends of the beam or of their field lie on it;
// a reference that names no field is refused like a point outside it.
TEST(NumericParameters, EvaluationPointsOnTheBeam) {
  struct Case {
    int field;
    float position;
    int message;
  };
  const Case cases[] = {
      {0, 0.0f, 0},
      {0, 10.5f, 0},
      {0, 10.500005f, 0},
      {0, 10.51f, message_outside_beam},
      {0, -0.01f, message_outside_beam},
      {1, 0.0f, 0},
      {1, 6.0f, 0},
      {1, 6.01f, message_outside_field},
      {2, 4.5f, 0},
      {2, 6.0f, message_outside_field},
      {2, -0.5f, message_outside_field},
      {3, 1.0f, message_outside_field},
      {-1, 1.0f, message_outside_field},
      {11, 1.0f, message_outside_field},
  };
  const Strein s = two_fields();
  for (const Case& c : cases)
    EXPECT_EQ(position_message(s, {c.field, c.position}), c.message) << c.field << " " << c.position;
}

TEST(NumericParameters, TheFirstFailingPointIsNamed) {
  Strein s = two_fields();
  s.Istr[25] = 3;
  s.Paramtab[0] = {0, 5.0f}, s.Paramtab[1] = {2, 4.6f}, s.Paramtab[2] = {3, 0.0f};
  s.Paramtab[3] = {9, 0.0f};  // beyond the count: not checked
  const PositionsCheck c = check_positions(s);
  EXPECT_EQ(c.position, 2);
  EXPECT_EQ(c.message, message_outside_field);
  s.Paramtab[1].position = 4.5f;
  EXPECT_EQ(check_positions(s).position, 3);
  s.Istr[25] = 2;
  EXPECT_EQ(check_positions(s).message, 0);
}

TEST(NumericParameters, InsertAndDeletePoints) {
  Strein s = two_fields();
  s.Istr[25] = 3;
  s.Paramtab[0] = {0, 1.0f}, s.Paramtab[1] = {1, 2.0f}, s.Paramtab[2] = {2, 3.0f};
  EXPECT_EQ(insert_position(s, 2), 0);
  EXPECT_EQ(s.Istr[25], 4);
  EXPECT_EQ(s.Paramtab[1].field, 0);
  EXPECT_EQ(s.Paramtab[1].position, 0.0f);
  EXPECT_EQ(s.Paramtab[2].position, 2.0f);
  EXPECT_EQ(s.Paramtab[3].position, 3.0f);
  EXPECT_EQ(insert_position(s, 5), message_insert_not_possible) << "on the empty row";
  EXPECT_EQ(delete_position(s, 5), message_delete_not_possible);
  EXPECT_EQ(delete_position(s, 1), 0);
  EXPECT_EQ(s.Istr[25], 3);
  EXPECT_EQ(s.Paramtab[0].position, 0.0f);
  EXPECT_EQ(s.Paramtab[2].position, 3.0f);
  EXPECT_EQ(s.Paramtab[3].field, 0) << "the vacated row cleared";
  EXPECT_EQ(s.Paramtab[3].position, 0.0f);
  s.Istr[25] = 10;
  EXPECT_EQ(insert_position(s, 1), message_positions_full);
  s.Istr[25] = 0;
  EXPECT_EQ(insert_position(s, 1), message_insert_not_possible) << "in an empty list";
  EXPECT_EQ(delete_position(s, 1), message_delete_not_possible);
}

}  // namespace

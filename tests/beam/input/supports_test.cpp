// The supports of the beam and the column window: kinds, springs, leaving
// and closing checks, the spring cells of columns and the step's units.
#include "beam/input/supports.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "beam/input/column_springs.h"
#include "beam/input/work_file.h"
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "tests/beam/input/beam_fixture.h"

namespace {

using namespace beam;
using beam_test::InFolder;
using platform::records;
using platform::Text;

ReadResult read_file(const std::string& name, BeamFile& file) {
  set_new_position_words(file.data);
  records().open(8, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential);
  const ReadResult r = read_beam_file(8, file, nullptr);
  records().close(8);
  return r;
}

// A beam with n1 segments in x, n2 in y, n3 fields, node 1 of x fixed in
// the beam axis, every node of kind 2 (no spring).
std::unique_ptr<Strein> beam_with(int n1, int n2, int n3) {
  auto s = std::make_unique<Strein>();
  s->Istr[46] = n1, s->Istr[47] = n2, s->Istr[48] = n3;
  for (auto* level : {&s->Knoten1, &s->Knoten2, &s->Knoten3})
    for (Knotsatz& k : *level) k.support_type = 2, k.ground_code = 1;
  s->Knoten1[0].ground_code = -1;
  return s;
}

TEST(Supports, TypedKinds) {
  struct Case {
    const char* what;
    int direction, node, nodes;
    double typed;
    int expected;
  };
  const Case cases[] = {
      {"one field: free at node 1", 3, 1, 2, 3, 0},
      {"one field: free at node 2", 3, 2, 2, 3, 0},
      {"free at node 2 of 3", 3, 2, 3, 3, message_free_inner_node},
      {"free at node 3 of 3", 3, 3, 3, 3, 0},
      {"2.5 is rounded to 3 at an inner node", 1, 2, 3, 2.5, message_free_inner_node},
      {"columns in y", 2, 1, 2, 9, message_kind_out_of_range},
      {"columns in x", 1, 1, 2, 9, message_kind_out_of_range},
      {"columns in z open the window", 3, 2, 3, 9, kind_needs_columns},
      {"negative", 3, 1, 2, -1, message_kind_out_of_range},
      {"-0.4 is kind 0", 2, 1, 2, -0.4, 0},
      {"springs in y", 2, 2, 3, 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kind_entry(c.direction, c.node, c.nodes, typed_kind(c.typed)), c.expected) << c.what;
}

TEST(Supports, SpringColumnsOfTheKinds) {
  // Components of the kinds: spring in component 1 for 4, 6, 8, in
  // component 2 for 4, 5, 7. Y and z keep component 1 (translation) in
  // value 1, x keeps component 1 (twist) in value 2.
  for (int kind = 0; kind <= 9; ++kind) {
    const bool spring_c1 = kind == 4 || kind == 6 || kind == 8;
    const bool spring_c2 = kind == 4 || kind == 5 || kind == 7;
    for (int d : {2, 3}) {
      EXPECT_EQ(has_spring_1(d, kind), spring_c1) << kind;
      EXPECT_EQ(has_spring_2(d, kind), spring_c2) << kind;
    }
    EXPECT_EQ(has_spring_2(1, kind), spring_c1) << "x twist, kind " << kind;
    EXPECT_EQ(has_spring_1(1, kind), spring_c2) << "x warping, kind " << kind;
  }
  EXPECT_TRUE(has_spring_2(1, 6)) << "kind 6 in x: twist spring in the second column";
  EXPECT_FALSE(has_spring_1(1, 6));
}

TEST(Supports, ChangingTheKindClearsTheSpringsItHasNot) {
  Knotsatz node;
  node.support_type = 4, node.spring_1 = 5000.0f, node.spring_2 = 800.0f;
  set_kind(node, 3, 2);
  EXPECT_EQ(node.support_type, 2);
  EXPECT_EQ(node.spring_1, 0.0f);
  EXPECT_EQ(node.spring_2, 0.0f);
  node.support_type = 4, node.spring_1 = 5000.0f, node.spring_2 = 800.0f;
  set_kind(node, 3, 6);  // translation spring stays
  EXPECT_EQ(node.spring_1, 5000.0f);
  EXPECT_EQ(node.spring_2, 0.0f);
}

TEST(Supports, TypedSpringValues) {
  EXPECT_FALSE(spring_1_taken(0.000005f)) << "below the sign tolerance";
  EXPECT_TRUE(spring_2_taken(0.000005f));
  EXPECT_FALSE(spring_1_taken(0.0f));
  EXPECT_FALSE(spring_2_taken(0.0f));
  EXPECT_FALSE(spring_2_taken(-1.0f));
  EXPECT_TRUE(spring_1_taken(0.00002f));
}

TEST(Supports, LeavingChecks) {
  struct Case {
    const char* what;
    void (*change)(Strein&);
    SupportsCheck expected;
  };
  const Case cases[] = {
      {"all fine", [](Strein&) {}, {0, 0, 0}},
      {"all x nodes sliding", [](Strein& s) { s.Knoten1[0].ground_code = 1; }, {message_no_fixed_bearing, 1, 1}},
      {"kind 4 in z without a translation spring",
       [](Strein& s) { s.Knoten3[1].support_type = 4, s.Knoten3[1].spring_2 = 100.0f; },
       {message_spring_missing, 3, 2}},
      {"kind 4 in z with both springs",
       [](Strein& s) { s.Knoten3[1].support_type = 4, s.Knoten3[1].spring_1 = 1, s.Knoten3[1].spring_2 = 1; },
       {0, 0, 0}},
      {"kind 5 in x without its warping spring (value 1)",
       [](Strein& s) { s.Knoten1[1].support_type = 5, s.Knoten1[1].spring_2 = 10.0f; },
       {message_spring_missing, 1, 2}},
      {"kind 6 in y, spring below the tolerance",
       [](Strein& s) { s.Knoten2[0].support_type = 6, s.Knoten2[0].spring_1 = 0.000005f; },
       {message_spring_missing, 2, 1}},
      {"x before z",
       [](Strein& s) { s.Knoten1[0].support_type = 8, s.Knoten3[0].support_type = 8; },
       {message_spring_missing, 1, 1}},
      // A field inserted in front of the last one makes the former end
      // node 3 an inner node: its kind 3 now leaves a mechanism.
      {"kind 3 that became inner",
       [](Strein& s) { s.Istr[48] = 3, s.Knoten3[2].support_type = 3; },
       {message_free_inner_node, 3, 3}},
      {"kind 3 at the last node", [](Strein& s) { s.Knoten3[2].support_type = 3; }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto s = beam_with(1, 1, 2);
    c.change(*s);
    const SupportsCheck got = supports_leaving_check(*s);
    EXPECT_EQ(got.message, c.expected.message) << c.what;
    EXPECT_EQ(got.direction, c.expected.direction) << c.what;
    EXPECT_EQ(got.node, c.expected.node) << c.what;
  }
}

// HEB 200: A = 78.1 cm², I = 5696 cm⁴; E = 210000 MN/m².
Lagersatz column_pair() {
  Lagersatz c;
  c.below = 1, c.length_below = 3.5f, c.area_below = 78.1e-4f, c.I_below = 5696e-8f, c.E_below = 210000.0f;
  c.rigid_below = 1;
  c.above = 1, c.length_above = 3.0f, c.area_above = 78.1e-4f, c.I_above = 5696e-8f, c.E_above = 210000.0f;
  c.rigid_above = 0;
  return c;
}

TEST(Supports, SpringCellsOfColumns) {
  // axial: 210000·78.1e-4 (1/3.5 + 1/3.0) = 468.60 + 546.70 = 1015.30 MN/m
  // rotational: 4·11.962/3.5 + 3·11.962/3.0 = 13.670 + 11.962 = 25.63 MNm
  EXPECT_EQ(column_spring_cell(2, column_pair()), "   1015.30");
  EXPECT_EQ(column_spring_cell(1, column_pair()), "     25.63");
  Lagersatz by_section = column_pair();
  by_section.section_below = 2;
  EXPECT_EQ(column_spring_cell(2, by_section), "    autom.");
  EXPECT_EQ(column_spring_cell(1, by_section), "    autom.");
  // A record from a file with a length or modulus of 0: no value, and no
  // division by zero.
  for (auto spoil : {+[](Lagersatz& c) { c.length_above = 0.0f; }, +[](Lagersatz& c) { c.E_below = -1.0f; }}) {
    Lagersatz c = column_pair();
    spoil(c);
    EXPECT_EQ(column_spring_cell(1, c), std::string(10, ' '));
    EXPECT_EQ(column_spring_cell(2, c), std::string(10, ' '));
  }
  // An absent column's words do not count.
  Lagersatz below_only = column_pair();
  below_only.above = 0, below_only.length_above = 0.0f;
  EXPECT_EQ(column_spring_cell(2, below_only), "    468.60");
}

// The step shows its springs in MN; a temporary save writes the user's
// units, and every way out puts them back.
TEST(Supports, TheStepsUnitsNeverReachTheWorkFile) {
  InFolder f;
  beam_test::fixture_beam(strein, quer_psk.sections);
  beam_test::write_fixture_profiles();
  strein.Istr[14] = 1, strein.Istr[3] = 2, strein.Rstr[7] = 1.0f;
  strein.Gcode[7] = Text<4>("f9.3"), strein.Gcode[8] = Text<4>("f9.2"), strein.Gcode[0] = Text<4>("f9.1");
  const Strein before = strein;
  auto& settings = screen_settings();
  set_supports_screen_units(settings);
  EXPECT_EQ(strein.Istr[14], 2);
  EXPECT_EQ(strein.Istr[3], 3);
  EXPECT_EQ(strein.Rstr[7], 0.001f);
  EXPECT_EQ(strein.Gcode[7].view(), "f7.6");
  EXPECT_EQ(strein.Gcode[8].view(), "f7.5");
  EXPECT_EQ(strein.Gcode[0].view(), "f8.6");
  EXPECT_EQ(strein.Einhs.view(), "MN/m");
  // A stored spring of 5000 kN/m is shown as 5.00 MN/m.
  std::string shown;
  platform::write_internal(shown, "(f8.2)", {5000.0f * strein.Rstr[7]});
  EXPECT_EQ(shown, "    5.00");

  que_mqw.temporary_save = 1;
  records().open(7, "ARB1", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Sequential);
  ASSERT_EQ(Kavos(7), 0);
  records().close(7);
  que_mqw.temporary_save = 0;
  auto file = std::make_unique<BeamFile>();
  ASSERT_EQ(read_file("ARB1", *file).status, 0);
  EXPECT_EQ(file->data.Istr[14], 1);
  EXPECT_EQ(file->data.Istr[3], 2);
  EXPECT_EQ(file->data.Rstr[7], 1.0f);
  EXPECT_EQ(file->data.Gcode[7].view(), "f9.3");
  EXPECT_EQ(file->data.Einhk.view(), before.Einhk.view());
  EXPECT_EQ(file->data.Einhm.view(), before.Einhm.view());

  settings.end();
  EXPECT_EQ(strein.Istr[14], 1);
  EXPECT_EQ(strein.Istr[3], 2);
  EXPECT_EQ(strein.Rstr[7], 1.0f);
  EXPECT_EQ(strein.Gcode[7].view(), "f9.3");
  EXPECT_EQ(strein.Gcode[8].view(), "f9.2");
  EXPECT_EQ(strein.Gcode[0].view(), "f9.1");
  EXPECT_EQ(strein.Einhk.view(), before.Einhk.view());
  EXPECT_EQ(strein.Einhs.view(), before.Einhs.view());
  EXPECT_EQ(strein.Einhm.view(), before.Einhm.view());
}

// Sections numbered out of list order: 4, 1 (a haunch partner of 4), 7.
std::unique_ptr<Strein> sections_out_of_order() {
  auto s = std::make_unique<Strein>();
  s->Istr[19] = 3;
  s->Qszuord[0] = {4, 0}, s->Qszuord[1] = {1, 4}, s->Qszuord[2] = {7, 0};
  s->Qszuord[3] = {9, 0};  // beyond Istr(20): not defined
  return s;
}

TEST(ColumnWindow, SectionListCarriesTheSectionNumbers) {
  const auto s = sections_out_of_order();
  EXPECT_EQ(column_section_values(*s), (std::vector<int>{0, 4, 7}));
  EXPECT_TRUE(section_defined(*s, 1)) << "a haunch partner is a defined section";
  EXPECT_TRUE(section_defined(*s, 7));
  EXPECT_FALSE(section_defined(*s, 2)) << "2 is an index, not a number";
  EXPECT_FALSE(section_defined(*s, 9));

  Strein ten;
  ten.Istr[19] = 10;
  for (int k = 0; k < 10; ++k) ten.Qszuord[static_cast<std::size_t>(k)] = {20 - k, 0};
  const std::vector<int> values = column_section_values(ten);
  ASSERT_EQ(values.size(), 11u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(values[static_cast<std::size_t>(k + 1)], 20 - k);
}

TEST(ColumnWindow, ClosingChecks) {
  const auto s = sections_out_of_order();
  struct Case {
    const char* what;
    void (*change)(Lagersatz&);
    ColumnsCheck expected;
  };
  const Case cases[] = {
      {"both by their values", [](Lagersatz&) {}, {0, false, ColumnField::presence}},
      {"length below 0",
       [](Lagersatz& c) { c.length_below = 0.0f; },
       {message_value_not_positive, false, ColumnField::length}},
      // HEB 100: A = 26.0 cm², I = 450 cm⁴, both below the sign tolerance
      // of 1e-5 in m² and m⁴, a column all the same.
      {"HEB 100 above",
       [](Lagersatz& c) { c.area_above = 26.0e-4f, c.I_above = 450e-8f; },
       {0, false, ColumnField::presence}},
      {"HEB 100 below",
       [](Lagersatz& c) { c.area_below = 26.0e-4f, c.I_below = 450e-8f; },
       {0, false, ColumnField::presence}},
      {"I above 0", [](Lagersatz& c) { c.I_above = 0.0f; }, {message_value_not_positive, true, ColumnField::inertia}},
      {"A below negative",
       [](Lagersatz& c) { c.area_below = -26.0e-4f; },
       {message_value_not_positive, false, ColumnField::area}},
      {"E below negative",
       [](Lagersatz& c) { c.E_below = -210000.0f; },
       {message_value_not_positive, false, ColumnField::modulus}},
      {"section below, own values above",
       [](Lagersatz& c) { c.section_below = 7; },
       {message_mixed_columns, false, ColumnField::section}},
      {"both by sections",
       [](Lagersatz& c) { c.section_below = 7, c.section_above = 1; },
       {0, false, ColumnField::presence}},
      {"section by index",
       [](Lagersatz& c) { c.section_below = 2, c.section_above = 7; },
       {message_no_such_section, false, ColumnField::section}},
      {"absent column is not checked",
       [](Lagersatz& c) { c.above = 0, c.length_above = 0.0f; },
       {0, false, ColumnField::presence}},
  };
  for (const Case& c : cases) {
    Lagersatz columns = column_pair();
    c.change(columns);
    const ColumnsCheck got = columns_closing_check(*s, columns);
    EXPECT_EQ(got.message, c.expected.message) << c.what;
    if (got.message != 0) {
      EXPECT_EQ(got.above, c.expected.above) << c.what;
      EXPECT_EQ(got.field, c.expected.field) << c.what;
    }
  }
}

// A HEB 100 column below, fixed at its foot, L = 3.5 m, E = 210000 MN/m²:
// EA/L = 210000·26.0e-4/3.5 = 156.00 MN/m, 4EI/L = 4·210000·450e-8/3.5 =
// 1.08 MNm. Its values pass the closing check and give these springs.
TEST(ColumnWindow, SmallColumnKeepsItsStiffness) {
  const auto s = sections_out_of_order();
  Lagersatz c = column_pair();
  c.above = 0;
  c.area_below = 26.0e-4f, c.I_below = 450e-8f;
  EXPECT_EQ(columns_closing_check(*s, c).message, 0);
  const Lagersatz closed = closed_columns(c);
  EXPECT_EQ(closed.I_below, 450e-8f);
  EXPECT_EQ(closed.area_below, 26.0e-4f);
  EXPECT_NEAR(St_m4a(2, closed), 156.0, 156.0 * 1e-5);
  EXPECT_NEAR(St_m4a(1, closed), 1.08, 1.08 * 1e-5);
  EXPECT_EQ(column_spring_cell(2, closed), "    156.00");
  EXPECT_EQ(column_spring_cell(1, closed), "      1.08");
}

TEST(ColumnWindow, ClosedRecord) {
  Lagersatz none = column_pair();
  none.below = none.above = 0;
  const Lagersatz zero = closed_columns(none);
  const std::array<std::int32_t, 6> flags{zero.below,       zero.above,         zero.rigid_below,
                                          zero.rigid_above, zero.section_below, zero.section_above};
  for (std::int32_t w : flags) EXPECT_EQ(w, 0);
  const std::array<float, 8> values{zero.length_below, zero.length_above, zero.area_below, zero.area_above,
                                    zero.I_below,      zero.I_above,      zero.E_below,    zero.E_above};
  for (float w : values) EXPECT_EQ(w, 0.0f);
  EXPECT_EQ(St_m4a(1, zero), 0.0f);

  Lagersatz by_section = column_pair();
  by_section.section_below = 4, by_section.section_above = 4;
  const Lagersatz c = closed_columns(by_section);
  EXPECT_EQ(c.area_below, 0.0f);
  EXPECT_EQ(c.I_above, 0.0f);
  EXPECT_EQ(c.length_below, 3.5f);
  EXPECT_EQ(c.section_above, 4);

  // Own values stay exactly as typed (no rounding to the edit format).
  const Lagersatz own = closed_columns(column_pair());
  EXPECT_EQ(own.I_below, 5696e-8f);
  EXPECT_EQ(own.area_above, 78.1e-4f);
}

}  // namespace

namespace {

// A typed number is read as it stands: an "f8.6" field would round a
// column's I of 1.71e-5 m⁴ to 0.000017 (0.6 % of its stiffness), an
// "f8.2" field a spring of 0.000005 MN/m to 0.
TEST(FieldNumber, TypedTextNotRounded) {
  struct Case {
    const char* text;
    bool number;
    float value;
  };
  const Case cases[] = {
      {"1.71e-5", true, 1.71e-5f},   {"0.00781", true, 0.00781f}, {"0.000005", true, 5e-6f},
      {"  210000", true, 210000.0f}, {"-3.5", true, -3.5f},       {"        ", false, 0.0f},
      {"abc", false, 0.0f},
  };
  for (const Case& c : cases) {
    float value = 0.0f;
    EXPECT_EQ(beam::field_number(c.text, value), c.number) << c.text;
    if (c.number) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace

// The loads and actions of a beam: divisions, load codes, concentrated
// loads on boundaries and hinges, the section at a load, the leaving checks,
// the rows of the loads table with their load-transfer cells, the action
// table that follows the loads and the number of combinations.
#include "beam/input/loads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "positions/loadbind.h"
#include "incl/quer_psk.h"
#include "positions/bind_table.h"
#include "tests/beam/input/beam_fixture.h"

namespace {

using namespace beam;
using beam_test::InFolder;
using platform::Text;

// Starts from a default record and overwrites eight fields. The trailing arguments default to
// zero, so a call that stops at the position gives a load without a value or a length, which the
// leaving check counts as no load at all.
Lastsatz make_load(int action, int reference, const char* code, char kind, float position, float length = 0,
                   float value_1 = 0, float value_2 = 0) {
  Lastsatz l;
  l.action = action;
  l.reference_field = reference;
  l.code = Text<3>(code);
  l.kind = kind;
  l.position = position;
  l.length = length;
  l.value_1 = value_1;
  l.value_2 = value_2;
  return l;
}

// A two-span beam over 6.00 m and 4.50 m (Rstr(29) = 10.5 m): fields and
// segment list 1 alike, segment list 2 one length of 10.5 m; sections 1
// (field 1) and 7 (field 2), 0.15 m wide and 0.30 m high; the bind table of
// the loads (1 x 50 x 3) open.
class Loads : public ::testing::Test {
 protected:
  // Both global records are reset first, because the assignments below fill in just the entries
  // these tests rely on. The arrays count from 0 while the prose counts from 1, so Rstr(29) is
  // Rstr[28].
  void SetUp() override {
    strein = Strein{};
    quer_psk = {};
    // The number of entries in segment list 1, in segment list 2 and in the list of fields, in the
    // same order as the divisions 1, 2 and 3 that load_division returns.
    strein.Istr[46] = 2, strein.Istr[47] = 1, strein.Istr[48] = 2;
    strein.Istr[45] = 1;  // load-code scheme 1
    strein.Istr[18] = 1;  // variant 1
    strein.Rstr[28] = 10.5f;
    strein.Abschn1[0].length = 6.0f, strein.Abschn1[1].length = 4.5f;
    strein.Abschn2[0].length = 10.5f;
    strein.Feld[0].length = 6.0f, strein.Feld[0].section = 1;
    strein.Feld[1].length = 4.5f, strein.Feld[1].section = 7;
    strein.Istr[19] = 2;
    // The section numbers 1 and 7 differ from their places 1 and 2 in this list on purpose: Lastqs
    // returns the place, so a mix-up of the two shows up in field 2.
    strein.Qszuord[0] = {1, 0}, strein.Qszuord[1] = {7, 0};
    // Width and height limit the lever arm of a point load: 0.15 for a load in Y, 0.30 for one in
    // Z. Unequal values let the leaving checks tell the two directions apart.
    for (int k = 0; k < 2; ++k) quer_psk.sections[static_cast<std::size_t>(k)].section_values = {0.15f, 0.30f};
    strein.texte.caption_17 = Text<14>(" Eigengewicht");
    positions::Lwinit(0, 1, 50, 3);
  }
  // Closes the bind table that SetUp opened, so that each test works with a table of its own.
  void TearDown() override { positions::Lwverwerfen(); }
  // Overwrites as many records as there are rows and sets the load count. Records behind them keep
  // their old contents and the bind cells are not touched, so a marker set before a call is still
  // there after it.
  void loads(const std::vector<Lastsatz>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) strein.Last[i] = rows[i];
    strein.Istr[8] = static_cast<int>(rows.size());
  }
  // Row and cell count from 1, as in the bind table, while strein.Last counts from 0: marker(3, 1)
  // belongs to strein.Last[2]. The reference writes straight into the open table, so the row must
  // stay within 1 to 50 and k within 1 to 3.
  static int& marker(int row, int k) { return positions::bind_cell(1, row, k)->marker; }
  InFolder folder;
};

// The division names the list a position is measured on: 1 is segment list 1, 2 is segment list 2
// and 3 the fields.
TEST_F(Loads, DivisionOfALoad) {
  struct Case {
    const char* code;
    char kind;
    int division;
  };
  // For loads other than moments the first letter decides: X gives 1, Y gives 2 and Z gives 3. A
  // moment with a blank pair swaps Y and Z, because it bends in the other plane; with a pair such
  // as SA or SD it stays on the list of its own letter.
  const Case cases[] = {{"X  ", 'P', 1}, {"XSD", 'B', 1}, {"Y  ", 'P', 2}, {"YSA", 'q', 2}, {"Z  ", 'P', 3},
                        {"ZSG", 't', 3}, {"Y  ", 'M', 3}, {"YSA", 'M', 2}, {"Z  ", 'M', 2}, {"ZSD", 'M', 3}};
  for (const Case& c : cases)
    EXPECT_EQ(load_division(make_load(1, 0, c.code, c.kind, 0)), c.division) << c.code << " " << c.kind;
}

TEST_F(Loads, LastcodForEachScheme) {
  struct Case {
    int scheme;
    const char* before;
    const char* after;
  };
  // The first letter survives in each case and at most the pair behind it changes. A pair that the
  // scheme admits for that letter stays, any other is replaced by the scheme's default: under
  // scheme 4 "YSA" stays, while "YSG" becomes "YPD".
  const Case cases[] = {{1, "ZSD", "Z  "}, {1, "YPD", "Y  "}, {1, "XSG", "X  "},                     // every pair blank
                        {2, "YSA", "Y  "}, {2, "Z  ", "ZSD"}, {2, "ZSG", "ZSG"}, {2, "XSG", "XSG"},  // Y blank, Z SD
                        {3, "Z  ", "ZSG"}, {3, "ZSD", "ZSD"}, {3, "ZPD", "ZSG"}, {3, "Y  ", "YSA"},
                        {3, "YPD", "YPD"}, {3, "YSD", "YSA"}, {3, "X  ", "X  "},  // SG and SA for others
                        {4, "Z  ", "ZSD"}, {4, "ZSG", "ZSG"}, {4, "ZSA", "ZSD"}, {4, "Y  ", "YPD"},
                        {4, "YSA", "YSA"}, {4, "YSG", "YPD"}, {4, "XPD", "XPD"}};  // SD and PD for others
  for (const Case& c : cases) {
    strein.Istr[45] = c.scheme;
    // Lastcod takes no row: it corrects the code of record 50 (index 49) in place, so the test
    // puts its input there and reads the result from the same record.
    strein.Last[49].code = Text<3>(c.before);
    Lastcod(strein);
    EXPECT_EQ(strein.Last[49].code.str(), c.after) << c.scheme << " " << c.before;
  }
}

TEST_F(Loads, ConcentratedLoadsOnBoundariesAndHinges) {
  struct Case {
    const char* what;
    Lastsatz load;
    int message;
  };
  // Positions are compared as distances from the beam start, the start of the reference field
  // added. At 6.00 from the beam start it is open which side of the boundary is meant, so the load
  // is refused; position 0 of field 2 is the same point with the side named, and passes. The end
  // counts as inside: 6.00 + 0.50 + 4.00 = 10.50 is accepted.
  const Case cases[] = {
      {"Z point load at 6.00 from the beam start", make_load(1, 0, "Z  ", 'P', 6.0f), message_load_on_boundary},
      {"the same load at 0 of field 2", make_load(1, 2, "Z  ", 'P', 0.0f), 0},
      {"at the beam start", make_load(1, 0, "Z  ", 'P', 0.0f), message_load_on_boundary},
      {"at the beam end", make_load(1, 0, "Z  ", 'P', 10.5f), message_load_on_boundary},
      {"within 1e-5 of 6.00", make_load(1, 0, "Z  ", 'P', 6.000004f), message_load_on_boundary},
      {"a line load from 6.00", make_load(1, 0, "Z  ", 'q', 6.0f, 1.0f), 0},
      {"Y moment (fields) at 6.00", make_load(1, 0, "Y  ", 'M', 6.0f), message_load_on_boundary},
      // A Y moment bends in the plane of the fields, whatever list its
      // position is measured on.
      {"Y moment with SA (list 2) at 6.00", make_load(1, 0, "YSA", 'M', 6.0f), message_load_on_boundary},
      {"Y moment with SA at 3.00", make_load(1, 0, "YSA", 'M', 3.0f), 0},
      {"X torsion moment at 6.00 (list 1)", make_load(1, 0, "X  ", 'M', 6.0f), message_load_on_boundary},
      {"hinge at 2.00 of field 1", make_load(1, 1, "Z  ", 'P', 2.0f), message_load_at_hinge},
      {"hinge at 2.00 from the beam start", make_load(1, 0, "Z  ", 'P', 2.0f), message_load_at_hinge},
      {"Y point load at the hinge of the fields", make_load(1, 0, "Y  ", 'P', 2.0f), 0},
      {"negative position", make_load(1, 0, "Z  ", 'P', -0.1f), message_load_position},
      {"6.00 + 5.00 behind field 2", make_load(1, 2, "Z  ", 'P', 5.0f), message_load_position},
      {"line load 5.00 + 6.00", make_load(1, 0, "Z  ", 'q', 5.0f, 6.0f), message_load_beyond_end},
      {"line load without length", make_load(1, 0, "Z  ", 'q', 1.0f, 0.0f), message_load_not_positive},
      {"line load to the end exactly", make_load(1, 2, "Z  ", 'q', 0.5f, 4.0f), 0},
  };
  // One hinge, 2.00 m from the start of field 1. It stays in place for all cases, so a load meant
  // to pass must keep off 2.00 unless it is measured on another list than the fields.
  strein.Feld[0].Gelflag = 1, strein.Feld[0].Gelanz = 1, strein.Feld[0].Gelpos = {2.0f, 0.0f};
  for (const Case& c : cases) {
    loads({c.load});
    EXPECT_EQ(loads_division_message(), c.message) << c.what;
  }
}

// Lastqs gives the place of the section in Qszuord, counted from 1, and 0 when there is none. Its
// last argument is the division, here 3 for the fields.
TEST_F(Loads, SectionAtALoad) {
  struct Case {
    int reference;
    float a;
    int index;
  };
  // Field ends at 6.00 and 10.50: a point on the boundary belongs to field 2.
  const Case cases[] = {{0, 3.0f, 1}, {0, 5.99f, 1}, {0, 6.0f, 2}, {2, 1.0f, 2}, {1, 7.0f, 2}, {0, 10.5f, 2}};
  // A distance may run past its reference field: 7.00 from the start of field 1 lies 1.00 inside
  // field 2 and gives index 2. The beam end at 10.50 has no field behind it and still belongs to
  // the last one.
  for (const Case& c : cases) EXPECT_EQ(Lastqs(c.reference, c.a, 3), c.index) << c.reference << " " << c.a;
  // A field whose section is not in the list, or no field at all: none.
  strein.Feld[1].section = 0;
  // The point 8.00 lies in field 2, whose section number 0 matches neither 1 nor 7.
  EXPECT_EQ(Lastqs(0, 8.0f, 3), 0);
  strein.Istr[48] = 0;
  EXPECT_EQ(Lastqs(0, 1.0f, 3), 0);
}

// The check reports the first message together with the row it belongs to, counted from 1; a list
// that passes gives the default LoadsCheck. An empty list and one without any value both point to
// row 1.
TEST_F(Loads, LeavingChecks) {
  struct Case {
    const char* what;
    std::vector<Lastsatz> rows;
    int self_weight;
    LoadsCheck check;
  };
  // For a point load the length field holds the lever arm, which may equal the section's dimension
  // but not exceed it: 0.30 passes in Z and fails in Y, where the limit is 0.15. A line load past
  // the end, 5.00 + 5.60 = 10.60, gives message_load_position here, whereas loads_division_message
  // answers the same kind of overrun with message_load_beyond_end.
  const Case cases[] = {
      {"no loads, no self weight", {}, 0, {message_no_load, 1}},
      {"no loads with the self weight", {}, 1, {}},
      {"loads without a value",
       {make_load(1, 0, "Z  ", 'P', 1.0f), make_load(1, 0, "Z  ", 'q', 0, 2, 0, 0)},
       0,
       {message_no_load, 1}},
      {"a line load with its end value only", {make_load(1, 0, "Z  ", 'q', 0, 2, 0, 3.0f)}, 0, {}},
      {"reference field 3 of 2", {make_load(1, 3, "Z  ", 'P', 0, 0, 5.0f)}, 1, {message_reference_field, 1}},
      {"reference field -1", {make_load(1, -1, "Z  ", 'P', 0, 0, 5.0f)}, 1, {message_reference_field, 1}},
      {"reference field 2 in list 2 of one",
       {make_load(1, 0, "Z  ", 'P', 1, 0, 1), make_load(1, 2, "Y  ", 'P', 0)},
       1,
       {message_reference_field, 2}},
      {"beyond the end", {make_load(1, 2, "Z  ", 'P', 4.6f, 0, 5.0f)}, 1, {message_load_position, 1}},
      {"lever arm negative", {make_load(1, 0, "Z  ", 'P', 1.0f, -0.01f, 5.0f)}, 1, {message_load_arm_negative, 1}},
      {"lever arm above the height 0.30",
       {make_load(1, 0, "Z  ", 'P', 1.0f, 0.31f, 5.0f)},
       1,
       {message_load_arm_too_long, 1}},
      {"lever arm 0.30 in Z", {make_load(1, 0, "Z  ", 'P', 1.0f, 0.30f, 5.0f)}, 1, {}},
      {"lever arm 0.30 above the width 0.15 in Y",
       {make_load(1, 0, "Y  ", 'P', 1.0f, 0.30f, 5.0f)},
       1,
       {message_load_arm_too_long, 1}},
      {"bimoment in Y", {make_load(1, 0, "Y  ", 'B', 1.0f, 0, 5.0f)}, 1, {message_load_position, 1}},
      {"temperature in X", {make_load(1, 0, "X  ", 't', 1.0f, 1.0f, 5.0f)}, 1, {message_load_position, 1}},
      {"line load without length", {make_load(1, 0, "Z  ", 'q', 1.0f, 0, 5.0f)}, 1, {message_load_not_positive, 1}},
      {"line load past the end", {make_load(1, 0, "Z  ", 'q', 5.0f, 5.6f, 5.0f)}, 1, {message_load_position, 1}},
  };
  for (const Case& c : cases) {
    loads(c.rows);
    strein.Istr[21] = c.self_weight;
    const LoadsCheck check = loads_leaving_check();
    EXPECT_EQ(check.message, c.check.message) << c.what;
    EXPECT_EQ(check.row, c.check.row) << c.what;
  }
}

TEST_F(Loads, ABoundLoadCarriesALoadAndAFieldWithoutSectionIsRefused) {
  loads({make_load(1, 0, "Z  ", 'P', 1.0f)});
  marker(1, 2) = 3;  // the moment cell does not count for a point load
  EXPECT_EQ(loads_leaving_check().message, message_no_load);
  // A marker in the cell that belongs to the load's kind stands for a value, so the load counts
  // although its value_1 is still 0.
  marker(1, 1) = 3;
  EXPECT_EQ(loads_leaving_check().message, 0);
  // A point load in field 2, whose section number is not in the list.
  strein.Feld[1].section = 4;
  loads({make_load(1, 2, "Z  ", 'P', 1.0f, 0, 5.0f)});
  // The position itself is valid. The refusal comes from section number 4, which Qszuord does not
  // list, so that no height would be known for the load.
  EXPECT_EQ(loads_leaving_check().message, message_load_section_missing);
}

// The answer for number 0 depends on the self weight: without it the message is message_no_load,
// with it the number is refused as not positive. Negative numbers are refused as not positive even
// without the self weight.
TEST_F(Loads, ActionNumbers) {
  loads({make_load(3, 0, "Z  ", 'P', 1.0f)});
  EXPECT_EQ(action_number_message(0), message_no_load);
  EXPECT_EQ(action_number_message(-2), message_load_not_positive);
  EXPECT_EQ(action_number_message(4), 0);
  strein.Istr[21] = 1;
  EXPECT_EQ(action_number_message(0), message_load_not_positive);
  // Twenty actions: only their numbers.
  std::vector<Lastsatz> rows;
  for (int k = 1; k <= 20; ++k) rows.push_back(make_load(k, 0, "Z  ", 'P', 1.0f));
  loads(rows);
  // The self weight is an action of its own with number 0. It is switched off again so that the
  // table holds exactly twenty: 20 is already taken and may be used again, 21 would be one more.
  strein.Istr[21] = 0;
  EXPECT_EQ(action_number_message(21), message_twenty_actions);
  EXPECT_EQ(action_number_message(20), 0);
}

// Bimoments exist in X alone and temperature loads not in X. take_load_code always stores the new
// code and turns a kind that no longer fits into its nearest one, B into M and t into q.
TEST_F(Loads, CodeAndKindChanges) {
  struct Case {
    char kind;
    const char* code;
    char becomes;
    bool changed;
  };
  const Case cases[] = {{'t', "X  ", 'q', true},  {'B', "Z  ", 'M', true},  {'B', "Y  ", 'M', true},
                        {'t', "Y  ", 't', false}, {'B', "XSD", 'B', false}, {'P', "X  ", 'P', false}};
  for (const Case& c : cases) {
    // The starting code suits the kind, so that a change can come from the new code alone.
    Lastsatz l = make_load(1, 0, c.kind == 'B' ? "X  " : "Z  ", c.kind, 1.0f);
    // The result tells whether the kind changed, not the code: a point load going from Z to X
    // returns false.
    EXPECT_EQ(take_load_code(l, c.code), c.changed) << c.kind << " " << c.code;
    EXPECT_EQ(l.kind, c.becomes) << c.kind << " " << c.code;
    EXPECT_EQ(l.code.str(), c.code);
  }
  // A new kind clears the row's cells.
  loads({make_load(1, 0, "Z  ", 'P', 2.0f, 0, 5.0f)});
  marker(1, 1) = 4;
  positions::bind_cell(1, 1, 1)->own_value = 2.5;
  // Entering the same kind again must keep the load transfer. With a different kind the marker and
  // the cell's own value go, since each kind reads its own cell and an old binding would otherwise
  // feed the wrong value.
  EXPECT_FALSE(take_load_kind(1, 'P'));
  EXPECT_EQ(marker(1, 1), 4);
  EXPECT_TRUE(take_load_kind(1, 't'));
  EXPECT_EQ(marker(1, 1), 0);
  EXPECT_EQ(positions::bind_cell(1, 1, 1)->own_value, 0.0);
}

// Rows 1..n with actions 1..n and markers 10 j + k in their cells.
void numbered_rows(int n) {
  // The marker names its origin: row 4, cell 3 holds 43, and row 50, cell 1 holds 501. After rows
  // have moved, a marker therefore tells where its cell came from. The factors are nonzero
  // throughout, so a reset to 0.0 can be seen.
  for (int j = 1; j <= n; ++j) {
    strein.Last[static_cast<std::size_t>(j - 1)] = make_load(j, 1, "Y  ", 'M', 0.1f * j, 0, static_cast<float>(j));
    for (int k = 1; k <= 3; ++k) {
      positions::bind_cell(1, j, k)->marker = 10 * j + k;
      positions::bind_cell(1, j, k)->factor = j + 0.5 * k;
      *positions::bind_cell_reference(1, j, k) = "dat000" + std::to_string(j);
    }
  }
  // The count is set directly and insert_load is not used, so n must not exceed the 50 rows of the
  // table.
  strein.Istr[8] = n;
}

TEST_F(Loads, InsertAndDeleteMoveTheCellsWithTheRows) {
  numbered_rows(5);
  // The new row takes action, code, reference field and kind from the old row 3, but starts with
  // position and value at zero and with blank cells. The old rows 3 to 5 become rows 4 to 6.
  EXPECT_EQ(insert_load(3), 0);
  EXPECT_EQ(strein.Istr[8], 6);
  const Lastsatz& inserted = strein.Last[2];
  EXPECT_EQ(inserted.action, 3);
  EXPECT_EQ(inserted.code.str(), "Y  ");
  EXPECT_EQ(inserted.reference_field, 1);
  EXPECT_EQ(inserted.kind, 'M');
  EXPECT_EQ(inserted.position, 0.0f);
  EXPECT_EQ(inserted.value_1, 0.0f);
  const std::vector<int> actions_after_insert{1, 2, 3, 3, 4, 5};
  for (int j = 1; j <= 6; ++j)
    EXPECT_EQ(strein.Last[static_cast<std::size_t>(j - 1)].action,
              actions_after_insert[static_cast<std::size_t>(j - 1)]);
  const std::vector<int> first_cells{11, 21, 0, 31, 41, 51};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_EQ(marker(j, 1), first_cells[static_cast<std::size_t>(j - 1)]) << j;
    // In a filled row the third cell is 2 above the first, for example 31 and 33. The inserted row
    // has 0 in both.
    EXPECT_EQ(marker(j, 3),
              first_cells[static_cast<std::size_t>(j - 1)] == 0 ? 0 : first_cells[static_cast<std::size_t>(j - 1)] + 2);
  }
  EXPECT_EQ(positions::bind_cell(1, 3, 2)->factor, 0.0);
  // The reference text has to move along with the marker: row 4 now shows the text of the old row
  // 3.
  EXPECT_EQ(positions::reference_text(*positions::bind_cell_reference(1, 4, 2)), "dat0003");

  // Deleting row 2: rows 3..6 move up with their cells; row 6 is reset.
  EXPECT_EQ(delete_load(2), 0);
  EXPECT_EQ(strein.Istr[8], 5);
  // Row 2 with marker 21 is gone and the blank row inserted before moves up into its place.
  const std::vector<int> after_delete{11, 0, 31, 41, 51, 0};
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(marker(j, 1), after_delete[static_cast<std::size_t>(j - 1)]) << j;
  EXPECT_EQ(positions::bind_cell(1, 2, 1)->factor, 0.0);
  EXPECT_EQ(strein.Last[5].action, 1) << "the vacated row holds the default record";
  EXPECT_EQ(strein.Last[5].kind, 'P');
  EXPECT_EQ(positions::reference_text(*positions::bind_cell_reference(1, 6, 1)), "");

  // Five loads are left, so row 6 is the entry row, which holds no load yet. Neither call may act
  // on it.
  EXPECT_EQ(delete_load(6), message_load_delete_nothing) << "the entry row";
  EXPECT_EQ(insert_load(6), message_load_insert_nothing) << "the entry row";
}

TEST_F(Loads, DeleteAtFiftyLoadsResetsRowFifty) {
  numbered_rows(50);
  // A full table refuses the insertion and keeps its count, as the 49 after the next deletion
  // shows.
  EXPECT_EQ(insert_load(10), message_loads_full);
  EXPECT_EQ(delete_load(1), 0);
  EXPECT_EQ(strein.Istr[8], 49);
  // Index 48 is row 49, which now holds the old row 50 with action 50 and marker 501. Nothing
  // follows row 50 that could overwrite it in the move, so it has to be reset separately.
  EXPECT_EQ(strein.Last[48].action, 50);
  EXPECT_EQ(marker(49, 1), 501);
  // Row 50 is the blank entry row now: no inherited record or binding.
  EXPECT_EQ(strein.Last[49].action, 1);
  EXPECT_EQ(strein.Last[49].value_1, 0.0f);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(marker(50, k), 0) << k;
    EXPECT_EQ(positions::bind_cell(1, 50, k)->factor, 0.0) << k;
  }
  // The last load deleted: no loads left.
  strein.Istr[8] = 1;
  EXPECT_EQ(delete_load(1), 0);
  EXPECT_EQ(strein.Istr[8], 0);
  // With a count of 0 even row 1 is the entry row.
  EXPECT_EQ(delete_load(1), message_load_delete_nothing);
  EXPECT_EQ(insert_load(1), message_load_insert_nothing);
}

TEST_F(Loads, CellsBeyondTheLoadsAreClearedBeforeSaving) {
  numbered_rows(4);
  // Lowering the count by hand leaves the markers of rows 3 and 4 behind, which delete_load would
  // have moved or cleared.
  strein.Istr[8] = 2;
  clear_cells_beyond_loads();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(marker(2, k), 20 + k);
    EXPECT_EQ(marker(3, k), 0);
    EXPECT_EQ(marker(4, k), 0);
  }
}

// Reads the first Istr[44] entries of the action table, in table order, so a comparison checks the
// number of actions and their sorting together.
std::vector<int> action_numbers() {
  std::vector<int> numbers;
  for (int k = 0; k < strein.Istr[44]; ++k) numbers.push_back(strein.Einw[static_cast<std::size_t>(k)].number);
  return numbers;
}

TEST_F(Loads, ActionTableFollowsTheLoads) {
  loads({make_load(5, 0, "Z  ", 'P', 1), make_load(2, 0, "Z  ", 'P', 1), make_load(5, 0, "Z  ", 'P', 1),
         make_load(7, 0, "Z  ", 'P', 1)});
  // The numbers 5, 2, 5, 7 give one entry each in ascending order. The result is false as long as
  // all of them fit into the table.
  EXPECT_FALSE(rebuild_actions(strein));
  EXPECT_EQ(action_numbers(), (std::vector<int>{2, 5, 7}));
  for (int k = 0; k < 3; ++k) {
    const Einwsatz& a = strein.Einw[static_cast<std::size_t>(k)];
    EXPECT_EQ(a.type.str(), "G ");
    EXPECT_EQ(a.name.trimmed(), "");
    EXPECT_FLOAT_EQ(a.factor_1, 1.35f);
    EXPECT_FLOAT_EQ(a.factor_2, 0.9f);
    EXPECT_FLOAT_EQ(a.factor_3, 1.0f);
    EXPECT_FLOAT_EQ(a.factor_4, 1.0f);
    EXPECT_EQ(a.mark, 0);
  }
  // The self weight first, named after the button caption without its
  // first character; action 7 named and made variable.
  strein.Istr[21] = 1;
  // Index 2 is action 7 at this point. The self weight then takes index 0 and pushes it to index
  // 3, and its name and type must go with it: old entries are found by number, not by place.
  strein.Einw[2].name = Text<16>("Schnee");
  take_action_type(strein.Einw[2], "Q ");
  rebuild_actions(strein);
  EXPECT_EQ(action_numbers(), (std::vector<int>{0, 2, 5, 7}));
  EXPECT_EQ(strein.Einw[0].name.trimmed(), "Eigengewicht");
  EXPECT_EQ(strein.Einw[3].name.trimmed(), "Schnee");
  EXPECT_EQ(strein.Einw[3].type.str(), "Q ");
  // The last load of action 7 deleted: action 7 goes, and comes back with
  // the defaults only.
  strein.Istr[8] = 3;
  rebuild_actions(strein);
  EXPECT_EQ(action_numbers(), (std::vector<int>{0, 2, 5}));
  strein.Istr[8] = 4;
  rebuild_actions(strein);
  EXPECT_EQ(strein.Einw[3].name.trimmed(), "");
  EXPECT_EQ(strein.Einw[3].type.str(), "G ");
}

TEST_F(Loads, SelectionsFollowTheActionNumbers) {
  loads({make_load(5, 0, "Z  ", 'P', 1), make_load(7, 0, "Z  ", 'P', 1)});
  rebuild_actions(strein);
  // Entry 0 is a switch and entry k belongs to the k-th action, so with actions 5 and 7 the choice
  // of 7 sits at index 2. When action 2 is added in front, it has to move to index 3.
  strein.Nopt3[1] = 0, strein.Nopt3[2] = 1;  // action 7 chosen
  strein.Nopt3[0] = 1;                       // the support texts switch stays
  loads({make_load(5, 0, "Z  ", 'P', 1), make_load(7, 0, "Z  ", 'P', 1), make_load(2, 0, "Z  ", 'P', 1)});
  rebuild_actions(strein);
  EXPECT_EQ(action_numbers(), (std::vector<int>{2, 5, 7}));
  EXPECT_EQ(strein.Nopt3[0], 1);
  EXPECT_EQ(strein.Nopt3[1], 0);
  EXPECT_EQ(strein.Nopt3[2], 0);
  EXPECT_EQ(strein.Nopt3[3], 1);
  // Action 7 gone: its selection with it.
  strein.Istr[8] = 1;
  rebuild_actions(strein);
  EXPECT_EQ(action_numbers(), (std::vector<int>{5}));
  EXPECT_EQ(strein.Nopt3[1], 0);
  EXPECT_EQ(strein.Nopt3[2], 0);
}

TEST_F(Loads, MoreThanTwentyActionNumbersKeepTheFirstTwenty) {
  std::vector<Lastsatz> rows;
  // The rows run from 22 down to 1, so keeping the first twenty rows would give 3 to 22. The
  // expected 1 to 20 show that the lowest numbers are kept; the result true reports that some were
  // left out.
  for (int k = 22; k >= 1; --k) rows.push_back(make_load(k, 0, "Z  ", 'P', 1));
  loads(rows);
  EXPECT_TRUE(rebuild_actions(strein));
  EXPECT_EQ(strein.Istr[44], 20);
  EXPECT_EQ(strein.Einw[0].number, 1);
  EXPECT_EQ(strein.Einw[19].number, 20);
}

TEST_F(Loads, NumberOfCombinations) {
  struct Case {
    const char* what;
    int variant;
    std::vector<std::string> types;
    std::vector<int> marks;
    int count;
    bool more;
  };
  // Variant 1: (r + 1) 2^p + q, one fewer for a single variable action.
  const Case cases[] = {
      {"two Q and one FA: (1 + 1) 4 + 2", 1, {"G ", "Q ", "Q ", "FA"}, {0, 0, 0, 0}, 10, false},
      {"one Q: 2 + 1 - 1", 1, {"G ", "Q "}, {0, 0}, 2, false},
      {"no Q and no FA", 1, {"G ", "G "}, {0, 0}, 1, false},
      {"a marked Q", 1, {"G ", "Q ", "Q "}, {0, 1, 0}, 6, true},
      {"variant 2", 2, {"G ", "Q ", "Q "}, {0, 1, 0}, 1, false},
  };
  // In these cases r is the number of FA actions, and p and q are both the number of Q actions. A
  // mark does not change the number: two Q, one of them marked, give 4 + 2 = 6 and merely add the
  // words for more.
  for (const Case& c : cases) {
    strein.Istr[18] = c.variant;
    // Entries of a longer case before stay in the table behind this count. Kombanz must ignore
    // them: the case with one Q still has a Q and an FA behind its two entries.
    strein.Istr[44] = static_cast<int>(c.types.size());
    for (std::size_t k = 0; k < c.types.size(); ++k) {
      strein.Einw[k].type = Text<2>(c.types[k]);
      strein.Einw[k].mark = c.marks[k];
    }
    Kombanz();
    EXPECT_EQ(strein.Istr[49], c.count) << c.what;
    const std::string line = strein.texte.count_line.str();
    if (c.variant == 2) {
      EXPECT_EQ(line, std::string(80, ' ')) << c.what;
      continue;
    }
    char number[8];
    // Seven digits and the closing zero fill the buffer exactly.
    std::snprintf(number, sizeof number, "%7d", c.count);
    std::string expected = " Anzahl der Kombinationen" + std::string(35, ' ') + number;
    // The caption takes 25 characters and the gap 35, so the number starts at offset 60. The
    // eleven characters put in at 50 end on that offset and cover the first place of the number,
    // which is blank for fewer than seven digits.
    if (c.more) expected.replace(50, 11, " mehr als  ");
    expected.resize(80, ' ');
    EXPECT_EQ(line, expected) << c.what;
  }
}

TEST_F(Loads, TypeChangeDefaultsAndOfferedFactors) {
  Einwsatz a;
  // All four values differ from the defaults, so each reset by the change to Q can be seen.
  a.factor_1 = 2.0f, a.factor_2 = 0.5f, a.factor_3 = 3.0f, a.factor_4 = 4.0f;
  take_action_type(a, "Q ");
  EXPECT_FLOAT_EQ(a.factor_1, 1.5f);
  EXPECT_FLOAT_EQ(a.factor_2, 0.9f);
  EXPECT_FLOAT_EQ(a.factor_3, 1.0f);
  EXPECT_FLOAT_EQ(a.factor_4, 1.0f);
  // The change to G must set factor 1 to 1.35 and leave these two entered values alone, whereas
  // the change to Q above replaced both.
  a.factor_2 = 0.7f, a.factor_4 = 2.0f;
  take_action_type(a, "G ");
  EXPECT_FLOAT_EQ(a.factor_1, 1.35f);
  EXPECT_FLOAT_EQ(a.factor_2, 0.7f);
  EXPECT_FLOAT_EQ(a.factor_3, 1.0f);
  EXPECT_FLOAT_EQ(a.factor_4, 2.0f);

  struct Case {
    // The second number goes to Istr[24], which decides whether factors 3 and 4 are offered.
    int variant, lengths;
    const char* type;
    std::array<bool, 4> offered;
  };
  // In variant 1 the type decides: G gets the first factor of a pair, Q both, and FA none. In
  // variant 2 the type does not matter, and factors 3 and 4 replace 1 and 2 where variant 1 offers
  // them in addition.
  const Case cases[] = {{1, 0, "G ", {true, false, false, false}},  {1, 0, "Q ", {true, true, false, false}},
                        {1, 1, "G ", {true, false, true, false}},   {1, 1, "Q ", {true, true, true, true}},
                        {1, 0, "FA", {false, false, false, false}}, {2, 0, "FA", {true, true, false, false}},
                        {2, 1, "G ", {false, false, true, true}}};
  for (const Case& c : cases) {
    strein.Istr[18] = c.variant, strein.Istr[24] = c.lengths;
    a.type = Text<2>(c.type);
    for (int f = 1; f <= 4; ++f)
      EXPECT_EQ(action_factor_offered(a, f), c.offered[static_cast<std::size_t>(f - 1)])
          << c.variant << c.lengths << c.type << f;
  }
}

}  // namespace

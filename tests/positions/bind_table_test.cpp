// The bind table: cell records byte for byte, a round trip through the
// load-transfer store, damaged files, failed writes, marker numbers and the
// values of own and bound cells.

#include "positions/bind_table.h"

#include <gtest/gtest.h>

#include "positions_fixture.h"
#include "services/loadtransfer/load_transfer.h"

namespace {

using namespace positions;
namespace fs = std::filesystem;
using positions_fixture::saved_position;

constexpr const char* other_project_source = "..\\..\\W2\\D1\\dat0001";

class BindTable : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    load_bind = LoadBind{};
    // Position 5 is current; project 1 and project 2 both have a position
    // "Stuetze A" at number 1, so a reference turned into the name would
    // bind the own project's position.
    compos.position_number = 5;
    write_plan_list({saved_position("Stuetze A").bytes()});
    const fs::path other = drive('C') / "QUENDRA" / "W2" / "D1";
    fs::create_directories(other);
    fixture::write_bytes(other / "PLANN", fixture::padded(saved_position("Stuetze A").bytes(), 400));
    fixture::write_bytes(drive('C') / "QUENDRA" / "W2" / "$.NAM", "Nachbar\n2\n");
  }
  void TearDown() override {
    Loadbind(2, "");
    Project::TearDown();
  }

  static IBindStruct own_value(double value, double factor, int marker) {
    IBindStruct c;
    c.marker = marker;
    c.own_value = value;
    c.factor = factor;
    return c;
  }
  static void put(int i, int j, int k, const IBindStruct& cell, const std::string& reference = "") {
    const std::size_t n =
        (static_cast<std::size_t>(i - 1) * 3 + static_cast<std::size_t>(j - 1)) * 4 + static_cast<std::size_t>(k - 1);
    load_bind.cells[n] = cell;
    std::string r = reference;
    r.resize(260, ' ');
    load_bind.references[n] = r;
  }
  static const std::string& reference_of(int i, int j, int k) {
    return load_bind.references[(static_cast<std::size_t>(i - 1) * 3 + static_cast<std::size_t>(j - 1)) * 4 +
                                static_cast<std::size_t>(k - 1)];
  }
  static const std::string& name_of(int i, int j, int k) {
    return load_bind.source_names[(static_cast<std::size_t>(i - 1) * 3 + static_cast<std::size_t>(j - 1)) * 4 +
                                  static_cast<std::size_t>(k - 1)];
  }
  static std::string trimmed(const std::string& s) {
    std::string t = s.substr(0, s.find('\0'));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // The bind file of position 5 written through the store with the cells.
  void write_store_file(const std::vector<std::pair<IBindStruct, std::string>>& cells) const {
    int count = static_cast<int>(cells.size());
    const std::string file = (project / "dat0005.016").string();
    fixture::write_bytes(project / "dat0005.016", "");
    ASSERT_EQ(services::InitBindData("C:\\QUENDRA\\W1\\D1\\dat0005.016", 0, count), 0);
    for (int n = 0; n < count; ++n) {
      ASSERT_EQ(services::SetIBindStructData(n, bind_record_bytes(cells[static_cast<std::size_t>(n)].first)), 0);
      ASSERT_EQ(services::SetIPathName(n, cells[static_cast<std::size_t>(n)].second), 0);
    }
    ASSERT_EQ(services::LoadBindSerializeData(0), 0);
    services::LoadBindFree();
  }
};

TEST(BindRecord, SixtyFourBytesLittleEndian) {
  IBindStruct c;
  c.i = 1;
  c.j = 2;
  c.k = 3;
  c.marker = -2;
  c.support = 4;
  c.load_case = 5;
  c.reaction = 6;
  c.factor = 1.5;      // 0x3FF8000000000000
  c.own_value = -2.0;  // 0xC000000000000000
  c.dialog_1 = 7;
  c.dialog_3 = 8;
  c.dialog_2 = 9;
  const std::array<unsigned char, 64> expected = {
      1, 0, 0, 0, 2, 0, 0,    0,    3, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0xf8, 0x3f, 0, 0, 0, 0, 0,    0,    0,    0xc0, 0, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0};
  EXPECT_EQ(bind_record_bytes(c), expected);
  const IBindStruct back = bind_record_of(expected);
  EXPECT_EQ(back.marker, -2);
  EXPECT_EQ(back.factor, 1.5);
  EXPECT_EQ(back.own_value, -2.0);
  EXPECT_EQ(back.dialog_2, 9);
}

TEST_F(BindTable, TwoByThreeByFourRoundTripKeepsTheReferences) {
  Lwinit(1, 2, 3, 4);
  ASSERT_TRUE(load_bind.allocated);
  ASSERT_EQ(load_bind.cells.size(), 24u);
  IBindStruct bound;
  bound.marker = 1;
  bound.support = 2;
  bound.load_case = 1;
  bound.reaction = 0;
  bound.factor = 0.5;
  put(1, 2, 3, bound, other_project_source);
  put(2, 3, 4, own_value(2.0, 1.5, -1));
  Lwsichern(1);
  EXPECT_FALSE(load_bind.allocated);

  // The store holds two cells with their indices and the references.
  int count = 0;
  ASSERT_EQ(services::InitBindData("C:\\QUENDRA\\W1\\D1\\dat0005.016", 1, count), 0);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(services::LoadBindSerializeData(1), 0);
  services::IBindRecord record{};
  std::string reference;
  ASSERT_EQ(services::GetIBindStructData(0, record), 0);
  ASSERT_GE(services::GetIPathName(0, reference), 0);
  IBindStruct expected = bound;
  expected.i = 1;
  expected.j = 2;
  expected.k = 3;
  EXPECT_EQ(record, bind_record_bytes(expected));
  EXPECT_EQ(trimmed(reference), other_project_source);
  ASSERT_EQ(services::GetIBindStructData(1, record), 0);
  EXPECT_EQ(bind_record_of(record).i, 2);
  EXPECT_EQ(bind_record_of(record).k, 4);
  services::LoadBindFree();

  Lwinit(1, 2, 3, 4);
  EXPECT_EQ(Lwflag(1, 2, 3), 1);
  EXPECT_EQ(Lwflag(2, 3, 4), -1);
  int occupied = 0;
  for (const IBindStruct& c : load_bind.cells) occupied += c.marker != 0;
  EXPECT_EQ(occupied, 2);
  // The reference stays as stored; the name stands beside it.
  EXPECT_EQ(trimmed(reference_of(1, 2, 3)), other_project_source);
  EXPECT_EQ(trimmed(name_of(1, 2, 3)), "Stuetze A");
  Lwsichern(1);
  Lwinit(1, 2, 3, 4);
  EXPECT_EQ(trimmed(reference_of(1, 2, 3)), other_project_source);
}

TEST_F(BindTable, CopiesAndDeletions) {
  Lwinit(0, 2, 3, 4);
  put(1, 1, 1, own_value(1.0, 1.0, -1));
  put(1, 1, 2, own_value(1.0, 1.0, -3));
  IBindStruct bound;
  bound.marker = 1;
  put(2, 1, 1, bound, "dat0002");
  struct Case {
    int i, j, k;
    int marker_after;
  };
  EXPECT_EQ(Lwflag(1, 1, 2), -3);
  Lwkopie(2, 1, 1, 2, 3, 4);
  EXPECT_EQ(Lwflag(2, 3, 4), 1);
  EXPECT_EQ(trimmed(reference_of(2, 3, 4)), "dat0002");
  Lwloesch(2, 1, 1);
  EXPECT_EQ(Lwflag(2, 1, 1), 0);
  EXPECT_EQ(reference_of(2, 1, 1)[0], '\0');
  for (const Case& c : {Case{0, 1, 1, 0}, Case{1, 0, 1, 0}, Case{3, 1, 1, 0}, Case{1, 4, 1, 0}, Case{1, 1, 5, 0}}) {
    EXPECT_EQ(Lwflag(c.i, c.j, c.k), c.marker_after);
  }
  Lwloesch(0, 1, 1);
  Lwkopie(1, 1, 1, 0, 1, 1);
  // A dimension of 0 leaves the table untouched.
  Lwinit(0, 0, 3, 4);
  EXPECT_EQ(load_bind.dimension_1, 2);
  EXPECT_EQ(Lwflag(1, 1, 1), -1);
}

TEST_F(BindTable, ValuesOfOwnAndBoundCells) {
  Lwinit(0, 2, 3, 4);
  put(1, 1, 1, own_value(2.0, 1.5, -1));
  IBindStruct bound;
  bound.marker = 1;
  bound.support = 1;
  bound.load_case = 0;
  bound.reaction = 1;
  bound.factor = 2.0;
  put(1, 1, 2, bound, "dat0001");
  put(1, 1, 3, bound, other_project_source);

  double value = -7.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 1), 0);
  EXPECT_DOUBLE_EQ(value, 3.0);  // 2.0 x 1.5

  // Neither source has published load-transfer data.
  value = -7.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 2), 0);
  EXPECT_EQ(value, no_load_value);
  EXPECT_TRUE(is_no_load_value(value));

  // Position 1 of project 2 publishes support 1, load case 0, reaction 1 = 12.5.
  int handle = 0;
  ASSERT_EQ(services::LoadAllocData(2, 1, handle), 0);
  ASSERT_EQ(services::LoadSetReactionCount(1, 0, 2, handle), 0);
  ASSERT_EQ(services::LoadSetReaction(1, 0, 1, 1, "Az", 12.5, handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, "C:\\QUENDRA\\W2\\D1\\dat0001.017", handle), 0);
  services::LoadFreeData(handle);
  value = -7.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 3), 0);
  EXPECT_DOUBLE_EQ(value, 25.0);  // 2.0 x 12.5
  value = -7.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 2), 0);  // the own project's position 1 still has none
  EXPECT_EQ(value, no_load_value);

  // A set of names and slots only (an input that is done, not computed)
  // gives no value, although its reaction slot exists.
  ASSERT_EQ(services::LoadAllocData(0, 2, 1, handle), 0);
  ASSERT_EQ(services::LoadAllocReaction(1, 0, 2, handle), 0);
  ASSERT_EQ(services::LoadSetReactionName(1, 0, 1, 1, "Az", handle), 0);
  ASSERT_EQ(services::LoadSerializeData(0, "C:\\QUENDRA\\W2\\D1\\dat0001.017", handle), 0);
  services::LoadFreeData(handle);
  value = -7.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 3), 0);
  EXPECT_EQ(value, no_load_value);

  value = -7.0;
  EXPECT_EQ(Lwholwert(value, 1, 1, 4), 0);  // a free cell: value unchanged
  EXPECT_EQ(value, -7.0);
  EXPECT_TRUE(host.boxes.empty());

  // A reference that names no position file of a project directory: no
  // value to read, the store's refusal reported.
  put(2, 1, 1, bound, "..\\..\\..\\WINDOWS\\dat0001");
  value = -7.0;
  EXPECT_LT(Lwholwert(value, 2, 1, 1), 0);
  EXPECT_TRUE(is_no_load_value(value));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "Error by Loadtransfer");
}

TEST_F(BindTable, CellsOutsideTheTableAreDroppedWithOneMessage) {
  IBindStruct inside_cell = own_value(1.0, 1.0, -1);
  inside_cell.i = 2;
  inside_cell.j = 3;
  inside_cell.k = 4;
  IBindStruct outside_cell = own_value(1.0, 1.0, -2);
  outside_cell.i = 9;
  outside_cell.j = 1;
  outside_cell.k = 1;
  IBindStruct zero_cell = own_value(1.0, 1.0, -3);
  zero_cell.i = 1;
  zero_cell.j = 0;
  zero_cell.k = 1;
  write_store_file({{inside_cell, ""}, {outside_cell, ""}, {zero_cell, ""}});
  Lwinit(1, 2, 3, 4);
  EXPECT_EQ(Lwflag(2, 3, 4), -1);
  int occupied = 0;
  for (const IBindStruct& c : load_bind.cells) occupied += c.marker != 0;
  EXPECT_EQ(occupied, 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "Error by Operation with Bind Data");
  EXPECT_NE(host.boxes[0].text.find("2 gespeicherte Bindungen"), std::string::npos) << host.boxes[0].text;
}

TEST_F(BindTable, FailedWriteInModeThreeKeepsTheTable) {
  Lwinit(1, 2, 3, 4);
  put(1, 1, 1, own_value(2.0, 1.0, -1));
  Lbpos(3);
  EXPECT_TRUE(load_bind.allocated);  // written and kept
  const std::string saved = fixture::read_bytes(project / "dat0005.016");
  ASSERT_FALSE(saved.empty());

  // A second cell whose reference the store refuses (longer than 260).
  put(1, 1, 2, own_value(1.0, 1.0, -2));
  load_bind.references[1] = std::string(300, 'r');
  Lbpos(3);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("Error \"6\""), std::string::npos);
  EXPECT_TRUE(load_bind.allocated);
  EXPECT_EQ(Lwflag(1, 1, 1), -1);
  EXPECT_EQ(Lwflag(1, 1, 2), -2);
  EXPECT_EQ(fixture::read_bytes(project / "dat0005.016"), saved);  // the old file stays

  // Mode 0 writes and frees; without a current position Lbpos does nothing.
  put(1, 1, 2, own_value(1.0, 1.0, -2));
  Lbpos(0);
  EXPECT_FALSE(load_bind.allocated);
  compos.position_number = 0;
  Lwinit(1, 2, 3, 4);
  Lbpos(2);
  EXPECT_TRUE(load_bind.allocated);
}

}  // namespace

// The table of the result file's records against the record layout of the
// file as it is documented for kavo3: every field's offset and type and
// every record's size, typed here from the documented tables (not from the
// code). A run of fields of one type is one row ("27 x r8 at 2"); a record
// inside a record is one row of its width.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "beam/calc/result_layout.h"

namespace {

using namespace kavo2::arb8;

// Both descriptions of a record, these hand-typed rows and the field arrays of the layout header,
// are expanded into flat lists of single elements, which the test at the end compares together
// with the record sizes. Because the comparison works on elements, a run may be grouped
// differently on the two sides. The expected values must stay typed by hand: taken from the layout
// constants, they would only compare the code with itself.
struct Row {
  std::size_t offset;
  FieldType type;
  std::size_t count = 1;  // fields of this type one after another
  // Zero means that the width follows from the type.
  std::size_t width = 0;  // texts, zero bytes, inner records: their bytes
};

// Equality covers offset, type and width, so two types of equal width at one offset still differ.
struct Element {
  std::size_t offset;
  FieldType type;
  std::size_t width;
  bool operator==(const Element&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable elements when two lists
// differ; the cast prints the type as its number.
std::ostream& operator<<(std::ostream& out, const Element& e) {
  return out << "{" << e.offset << ", type " << static_cast<int>(e.type) << ", " << e.width << " bytes}";
}

// Keeps the order of the rows, which matters because the lists are compared position by position.
// Gaps and overlaps between rows are not checked here.
std::vector<Element> expand(std::span<const Row> rows) {
  std::vector<Element> out;
  for (const Row& r : rows) {
    // An explicit width wins over the type's own: {2, zero, 1, 6} becomes one element of 6 bytes,
    // not six elements.
    const std::size_t w = r.width != 0 ? r.width : type_width(r.type);
    // Elements of a run lie without gaps: {40, record, 7, 40} gives offsets 40, 80 and so on to
    // 280, ending at 320, the size of the general block.
    for (std::size_t k = 0; k < r.count; ++k) out.push_back({r.offset + k * w, r.type, w});
  }
  return out;
}

// The same expansion for the code's tables, with N deduced from each record's array.
template <std::size_t N>
std::vector<Element> expand(const std::array<Field, N>& fields) {
  std::vector<Element> out;
  for (const Field& f : fields)
    for (std::size_t k = 0; k < f.count; ++k)
      out.push_back({f.offset + k * element_width(f), f.type, element_width(f)});
  return out;
}

// The code's side is stored already expanded, the documented side as rows that the test expands.
struct Record {
  const char* what;
  std::vector<Element> table;
  std::size_t table_size;
  std::vector<Row> documented;
  std::size_t documented_size;
};

// Reads only the static members of R, so no record object is needed.
template <class R>
Record entry(const char* what, std::vector<Row> documented, std::size_t documented_size) {
  return Record{what, expand(R::fields), R::size, std::move(documented), documented_size};
}

// Built once, at the first call.
const std::vector<Record>& records() {
  static const std::vector<Record> all = {
      entry<Head>("head", {{0, i32}, {4, i32}, {8, i32}}, 12),
      entry<Error>("error record", {{0, i32, 7}}, 28),
      entry<Joint>("joint", {{0, u16}, {2, zero, 1, 6}, {8, r8}, {16, r8}, {24, r8}, {32, i32}}, 36),
      entry<General>("general block",
                      {{0, u16},
                       {2, i32},
                       {6, i32},
                       {10, u16},
                       {12, i32},
                       {16, u16},
                       {18, i32},
                       {22, u16},
                       {24, i32},
                       {28, u16},
                       {30, i32},
                       {34, u16},
                       {36, i32},
                       {40, FieldType::record, 7, 40}},
                      320),
      entry<CheckKind>("check kind",
                        {{0, i16}, {2, i16}, {4, i16}, {6, i16}, {8, i16}, {10, u16}, {12, i32}, {16, FieldType::record, 1, 24}},
                        40),
      entry<EvaluationPoint>("evaluation point",
                              {{0, i16}, {2, i16}, {4, i16}, {6, r8}, {14, i16}, {16, i16}, {18, u16}, {20, i32}}, 24),
      entry<StressLine>("stress line", {{0, u16}, {2, u16}, {4, f32, 13}}, 56),
      entry<Section>("section", {{0, i16}, {2, r8, 27}, {218, u16}, {220, i32}}, 224),
      entry<Part>("part", {{0, r8}, {8, u16}, {10, i32}}, 14),
      entry<Corner>("corner", {{0, r8, 8}}, 64),
      entry<Deflection>("first-order deflection", {{0, r8, 3}}, 24),
      entry<LoadCase>("load case",
                       {{0, c1},
                        {1, i16},
                        {3, i16},
                        {5, c1},
                        {6, r8, 4},
                        {38, u16},
                        {40, i32},
                        {44, u16},
                        {46, i32},
                        {50, u16},
                        {52, i32},
                        {56, u16},
                        {58, i32}},
                       62),
      entry<Reaction>("reaction", {{0, r8}, {8, f32, 3}}, 20),
      entry<Station>("station", {{0, u16}, {2, r8}, {10, f32, 7}, {38, f32, 9}}, 74),
      entry<Combination>("combination",
                          {{0, u16},
                           {2, u16},
                           {4, i32},
                           {8, i32},
                           {12, u16},
                           {14, i32},
                           {18, u16},
                           {20, i32},
                           {24, u16},
                           {26, i32},
                           {30, u16},
                           {32, i32}},
                          36),
      entry<EndPlate>("end plate", {{0, i16, 5}, {10, text, 1, 13}, {23, text, 1, 13}}, 36),
      entry<Tail>("tail", {{0, i32, 4}}, 16),
      entry<ListReference>("list reference", {{0, u16}, {2, i32}}, 6),
  };
  return all;
}

// EXPECT lets the remaining records be checked after a mismatch, and the record's name marks each
// failure.
TEST(ResultLayout, EveryRecordAsDocumented) {
  for (const Record& r : records()) {
    // The size needs its own check, since bytes after the last field would not show in the element
    // lists.
    EXPECT_EQ(r.table_size, r.documented_size) << r.what;
    EXPECT_EQ(r.table, expand(r.documented)) << r.what;
  }
  // the head of a load case, which the combination file shares
  EXPECT_EQ(LoadCase::head_size, 38u);
}

}  // namespace

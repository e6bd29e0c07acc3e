/*
 * Holds the rules for the nodes' supports and for the columns that can stand in for a support,
 * apart from any drawing or input. A kind is first judged by kind_entry and then stored by
 * set_kind, which also drops the spring values the kind has no use for. supports_leaving_check
 * goes over all three node lists again before the step is left. Column records have their own
 * pair: columns_closing_check finds the first bad value, and closed_columns blanks what the chosen
 * form does not use.
 */
#include "beam/input/supports.h"

#include <algorithm>
#include <cmath>

#include "beam/input/column_springs.h"
#include "beam/input/strein_words.h"
#include "framework/core/text_utils.h"
#include "platform/records/records.h"

namespace beam {
namespace {

using platform::Text;

bool positive(float value) { return framework::Sgntol(value) == 1; }

// A present column of the record, below or above.
struct Column {
  bool present;
  float length, area, inertia, modulus;
  int section;
};

// A section number of 0 means that the column carries its own area, inertia and modulus; the
// checks below branch on this.
Column column_of(const Lagersatz& c, bool above) {
  if (above) return {c.above != 0, c.length_above, c.area_above, c.I_above, c.E_above, c.section_above};
  return {c.below != 0, c.length_below, c.area_below, c.I_below, c.E_below, c.section_below};
}

}  // namespace

// The pointer leads into s itself, so writes through it change the record. Any direction other
// than 1 or 2 gives the third list.
Knotsatz* level_nodes(Strein& s, int direction) {
  if (direction == 1) return s.Knoten1.data();
  if (direction == 2) return s.Knoten2.data();
  return s.Knoten3.data();
}

// The cast is harmless because the other overload only takes an address and writes nothing.
const Knotsatz* level_nodes(const Strein& s, int direction) { return level_nodes(const_cast<Strein&>(s), direction); }

int node_count(const Strein& s, int direction) { return word(s, istr::segment_count(direction)) + 1; }

// The same kind uses different springs by direction: kind 5 has spring 1 in direction 1 but spring
// 2 in directions 2 and 3. Kind 4 has both everywhere.
bool has_spring_1(int direction, int kind) {
  if (direction == 1) return kind == 4 || kind == 5 || kind == 7;
  return kind == 4 || kind == 6 || kind == 8;
}

bool has_spring_2(int direction, int kind) {
  if (direction == 1) return kind == 4 || kind == 6 || kind == 8;
  return kind == 4 || kind == 5 || kind == 7;
}

// Halves round away from zero, so 2.5 becomes 3, while -0.4 becomes 0.
int typed_kind(double value) { return static_cast<int>(std::lround(value)); }

// Returns 0 when the kind can be stored as it is. Nodes count from 1. Kind 9 passes the range test
// only in direction 3, where the answer asks for column data instead of reporting an error.
int kind_entry(int direction, int node, int nodes, int kind) {
  if (kind == 3 && node != 1 && node != nodes) return message_free_inner_node;
  if (kind < 0 || kind > 9 || (kind == 9 && direction != 3)) return message_kind_out_of_range;
  if (kind == 9) return kind_needs_columns;
  return 0;
}

// Changing from kind 4 to 5 in direction 1 keeps spring 1 and zeroes spring 2. The kind is
// narrowed to 8 bits, so it must have been range-checked before.
void set_kind(Knotsatz& node, int direction, int kind) {
  node.support_type = static_cast<std::int8_t>(kind);
  if (!has_spring_1(direction, kind)) node.spring_1 = 0.0f;
  if (!has_spring_2(direction, kind)) node.spring_2 = 0.0f;
}

bool spring_1_taken(float shown) { return positive(shown); }

bool spring_2_taken(float shown) { return shown > 0.0f; }

// Stops at the first finding, by direction and then by node, with spring 1 before spring 2. An
// empty result means nothing was found.
SupportsCheck supports_leaving_check(const Strein& s) {
  const Knotsatz* x = level_nodes(s, 1);
  bool fixed = false;
  for (int j = 0; j < node_count(s, 1); ++j) fixed = fixed || x[j].ground_code == -1;
  if (!fixed) return {message_no_fixed_bearing, 1, 1};
  for (int d = 1; d <= 3; ++d) {
    const Knotsatz* nodes = level_nodes(s, d);
    const int n = node_count(s, d);
    for (int j = 1; j <= n; ++j) {
      const Knotsatz& node = nodes[j - 1];
      if (node.support_type == 3 && j != 1 && j != n) return {message_free_inner_node, d, j};
      if (has_spring_1(d, node.support_type) && !positive(node.spring_1)) return {message_spring_missing, d, j};
      if (has_spring_2(d, node.support_type) && !positive(node.spring_2)) return {message_spring_missing, d, j};
    }
  }
  return {};
}

void set_supports_screen_units(ScreenSettings& settings) {
  auto control_word = [&settings](istr::Word k, std::int32_t value) {
    settings.set<std::int32_t>([k](Strein& s) -> std::int32_t& { return word(s, k); }, value);
  };
  auto gcode = [&settings](int k, const char* format) {
    settings.set<Text<4>>([k](Strein& s) -> Text<4>& { return s.Gcode[static_cast<std::size_t>(k - 1)]; },
                          Text<4>(format));
  };
  control_word(istr::field_division, 2);
  control_word(istr::force_unit, 3);
  settings.set<float>([](Strein& s) -> float& { return word(s, rstr::force_factor); }, 0.001f);
  gcode(8, "f7.6");
  gcode(9, "f7.5");
  gcode(1, "f8.6");
  settings.set<Text<4>>([](Strein& s) -> Text<4>& { return s.Einhk; }, Text<4>("MN"));
  settings.set<Text<4>>([](Strein& s) -> Text<4>& { return s.Einhs; }, Text<4>("MN/m"));
  settings.set<Text<4>>([](Strein& s) -> Text<4>& { return s.Einhm; }, Text<4>("MNm"));
}

// Each outcome is ten characters wide, matching f10.2, so the cell is fully overwritten.
std::string column_spring_cell(int mode, const Lagersatz& columns) {
  // In the order St_m4a adds them: a column by its section ends the sum.
  for (bool above : {false, true}) {
    const Column c = column_of(columns, above);
    if (!c.present) continue;
    if (c.section != 0) return "    autom.";
    // Written as negated comparisons so that a NaN also gives the blank cell.
    if (!(c.length > 0.0f) || !(c.modulus > 0.0f)) return std::string(10, ' ');
  }
  std::string cell;
  platform::write_internal(cell, "(f10.2)", {St_m4a(mode, columns)});
  return cell;
}

// The leading 0 is the choice of own values instead of a section.
std::vector<int> column_section_values(const Strein& s) {
  std::vector<int> values{0};
  for (int k = 0; k < word(s, istr::section_count) && k < static_cast<int>(s.Qszuord.size()); ++k) {
    const auto& entry = s.Qszuord[static_cast<std::size_t>(k)];
    if (entry[1] == 0) values.push_back(entry[0]);
  }
  return values;
}

bool column_value_positive(float value) { return std::isfinite(value) && value > 0.0f; }

ColumnsCheck columns_closing_check(const Strein& s, const Lagersatz& columns) {
  for (bool above : {false, true}) {
    const Column c = column_of(columns, above);
    if (!c.present) continue;
    if (!positive(c.length)) return {message_value_not_positive, above, ColumnField::length};
    if (c.section == 0) {
      if (!column_value_positive(c.area)) return {message_value_not_positive, above, ColumnField::area};
      if (!column_value_positive(c.inertia)) return {message_value_not_positive, above, ColumnField::inertia};
      if (!column_value_positive(c.modulus)) return {message_value_not_positive, above, ColumnField::modulus};
    } else if (!section_defined(s, c.section)) {
      return {message_no_such_section, above, ColumnField::section};
    }
  }
  // Two columns must both use sections or both use own values: sections 3 and 5 pass, 3 and 0 do
  // not.
  if (columns.below != 0 && columns.above != 0 && (columns.section_below != 0) != (columns.section_above != 0))
    return {message_mixed_columns, false, ColumnField::section};
  return {};
}

// Works on a copy. With neither column present the whole record returns to its defaults, including
// members not cleared singly above.
Lagersatz closed_columns(const Lagersatz& columns) {
  Lagersatz c = columns;
  if (c.below == 0) c.length_below = 0.0f, c.section_below = 0;
  if (c.above == 0) c.length_above = 0.0f, c.section_above = 0;
  if (c.below == 0 || c.section_below != 0) c.area_below = c.I_below = c.E_below = 0.0f;
  if (c.above == 0 || c.section_above != 0) c.area_above = c.I_above = c.E_above = 0.0f;
  if (c.below == 0 && c.above == 0) c = Lagersatz{};
  return c;
}

}  // namespace beam

namespace beam {

// Blank or unreadable text returns false and leaves value untouched. Only the first 19 characters
// count, since the comma that ends the number takes the twentieth place.
bool field_number(std::string_view text, float& value) {
  std::string field(text.substr(0, std::min<std::size_t>(text.size(), 19)));
  if (field.find_first_not_of(' ') == std::string::npos) return false;
  field.resize(20, ' ');
  field[19] = ',';
  float typed = 0.0f;
  if (platform::read_internal(field, "(F20.0)", {typed}) != platform::ios::ok) return false;
  value = typed;
  return true;
}

}  // namespace beam

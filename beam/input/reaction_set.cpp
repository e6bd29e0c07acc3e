#include <functional>
#include <string>

#include "beam/input/reactions.h"
#include "beam/input/strein_words.h"
#include "platform/system/windows_codepage.h"
#include "services/loadtransfer/reaction_data.h"

namespace beam {
namespace {

// One direction of the beam: its node list with the columns (z and y), its
// count word, the support-name letter, the reaction-name lines (single,
// doubled) and the number in the error texts.
struct Direction {
  const std::array<Knotsatz, 11>* nodes;
  const std::array<Lagersatz, 11>* columns;
  istr::Word count_word;
  char letter;
  int single_line, double_line;
  int error_index;
};

// The components of a node: the first and second flags that Reakname
// takes and their number. For x the first flag is the force in X (there
// unless the node slides) and the second the torsion.
struct Components {
  int first = 0, second = 0, third = 0;
  int count() const { return first + second + third; }
};

Components components_of(const Direction& d, const Knotsatz& node, const Lagersatz& columns) {
  Components c;
  if (d.letter != 'X') {
    Lagkomp(node.support_type, node.spring_1, node.spring_2, 2, columns, c.first, c.second);
    return c;
  }
  c.first = node.ground_code != 1 ? 1 : 0;
  Lagkomp(node.support_type, node.spring_1, node.spring_2, 1, columns, c.second, c.third);
  return c;
}

std::string error_text(const std::string& step, int direction_index = 0) {
  std::string t = "Error \"" + step;
  if (direction_index > 0) t += "-" + std::to_string(direction_index);
  return t + "\"";
}

}  // namespace

// export_reactions:
//  1. count the supports: the nodes with at least one component, the
//     fields first, then segment list 2, then segment list 1 (a node
//     without components takes no index, so no slot stays nameless);
//  2. create the data set with the values flag;
//  3. reserve per support and load case the reactions (doubled for an
//     action whose mark is 1; none for a load case without values);
//  4. name supports and reactions from the reaction-name lines, with the
//     values when asked;
//  5. name the load cases ("0 - Eigengewicht" with the self weight on);
//  6. write the set, then release it in every case.
ReactionExportFailure export_reactions(int values_flag, const std::function<std::string(int line)>& name_line,
                                       const ReactionValues* values, const std::string& file) {
  static const ReactionValues none;
  const ReactionValues* same = values != nullptr ? values : &none;
  return export_reactions_per_load_case(values_flag, name_line, [same](int) { return same; }, file);
}

ReactionExportFailure export_reactions_per_load_case(int values_flag,
                                                     const std::function<std::string(int line)>& name_line,
                                                     const LoadCaseValues& values, const std::string& file) {
  static const std::array<Lagersatz, 11> no_columns{};
  const std::array<Direction, 3> directions{{
      {&strein.Knoten3, &strein.Lager3, istr::field_count, 'Z', 10, 4, 1},
      {&strein.Knoten2, &strein.Lager2, istr::segment_count_y, 'Y', 9, 3, 2},
      {&strein.Knoten1, &no_columns, istr::segment_count_x, 'X', 8, 2, 3},
  }};
  const int load_cases = word(strein, istr::action_count);
  int supports = 0;
  for (const Direction& d : directions)
    for (int j = 1; j <= word(strein, d.count_word) + 1; ++j)
      if (components_of(d, (*d.nodes)[static_cast<std::size_t>(j - 1)], (*d.columns)[static_cast<std::size_t>(j - 1)])
              .count() > 0)
        ++supports;

  int handle = 0;
  std::string failed;
  int failed_status = 0;
  const auto fail = [&](const std::string& text, int status) {
    failed = text;
    failed_status = status;
  };
  const auto doubled = [](int a) { return strein.Einw[static_cast<std::size_t>(a)].mark == 1; };
  // A load case of a set with values that has none gets no reactions.
  const auto without_values = [&](int a) { return values_flag != 0 && values(a) == nullptr; };

  if (const auto s = services::LoadAllocData(values_flag, supports, load_cases, handle); s != 0)
    fail(error_text("1"), s);

  // Reaction slots.
  int support = 0;
  for (const Direction& d : directions) {
    for (int j = 1; j <= word(strein, d.count_word) + 1 && failed.empty(); ++j) {
      const Components c =
          components_of(d, (*d.nodes)[static_cast<std::size_t>(j - 1)], (*d.columns)[static_cast<std::size_t>(j - 1)]);
      if (c.count() == 0) continue;
      for (int a = 0; a < load_cases && failed.empty(); ++a) {
        const int n = without_values(a) ? 0 : c.count() * (doubled(a) ? 2 : 1);
        if (const auto s = services::LoadAllocReaction(support, a, n, handle); s != 0)
          fail(error_text("2", d.error_index), s);
      }
      ++support;
    }
  }

  // Names, kinds and values.
  support = 0;
  for (std::size_t di = 0; di < directions.size() && failed.empty(); ++di) {
    const Direction& d = directions[di];
    static const NodeValues none;
    for (int j = 1; j <= word(strein, d.count_word) + 1 && failed.empty(); ++j) {
      const Components c =
          components_of(d, (*d.nodes)[static_cast<std::size_t>(j - 1)], (*d.columns)[static_cast<std::size_t>(j - 1)]);
      if (c.count() == 0) continue;
      const std::string name = std::string("Ri-") + d.letter + " Nr." + std::to_string(j) + '\0';
      if (const auto s = services::LoadSetSupportName(support, name, handle); s != 0) {
        fail(error_text("3", d.error_index), s);
        break;
      }
      for (int a = 0; a < load_cases && failed.empty(); ++a) {
        if (without_values(a)) continue;
        const ReactionValues* v = values_flag != 0 ? values(a) : nullptr;
        const NodeValues& first = v != nullptr ? v->first[di] : none;
        const NodeValues& second = v != nullptr ? v->second[di] : none;
        const int doubling = doubled(a) ? 1 : 0;
        strein.texte.scratch.assign(name_line(doubling == 1 ? d.double_line : d.single_line));
        const int n = c.count() * (doubling == 1 ? 2 : 1);
        for (int r = 0; r < n && failed.empty(); ++r) {
          std::string reaction;
          int kind = 0;
          double value = 0.0;
          Reakname(values_flag, r, n, doubling, c.first, c.second, reaction, d.letter, kind, j, second, first, value);
          if (const auto s = services::LoadSetReactionName(support, a, r, kind, reaction, handle); s != 0) {
            fail(error_text("4", d.error_index), s);
          } else if (values_flag != 0) {
            if (const auto v = services::LoadSetReactionValue(support, a, r, value, handle); v != 0)
              fail(error_text("5", d.error_index), v);
          }
        }
      }
      ++support;
    }
  }

  // Load cases: with the self weight on, the self-weight action is load
  // case 0. The store keeps 16 characters of a name.
  for (int a = 0; a < load_cases && failed.empty(); ++a) {
    const int number = word(strein, istr::self_weight) == 1 ? a : a + 1;
    std::string name = std::to_string(number) + " - " + strein.Einw[static_cast<std::size_t>(a)].name.trimmed();
    name = platform::oem_to_windows(name).substr(0, services::load_name_length);
    if (const auto s = services::LoadSetLoadName(a, name + '\0', handle); s != 0) fail(error_text("6"), s);
  }

  if (failed.empty()) {
    if (const auto s = services::LoadSerializeData(0, file + '\0', handle); s != 0) fail(error_text("7"), s);
  }
  services::LoadFreeData(handle);
  return {failed, failed_status};
}

}  // namespace beam

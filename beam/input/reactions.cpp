#include "beam/input/reactions.h"

#include <string_view>

#include "beam/input/strein_words.h"
#include "framework/core/text_utils.h"
#include "platform/system/text.h"

namespace beam {
namespace {

// Whether a component of each kind of support type is there: 1 fixed,
// 0 free, 2 a spring (there when its constant is not 0).
struct TypeRule {
  int first, second;
};
constexpr std::array<TypeRule, 10> type_rules{{
    {1, 1},  // 0 fixed
    {0, 1},  // 1 first free, second fixed
    {1, 0},  // 2 first fixed, second free
    {0, 0},  // 3 free
    {2, 2},  // 4 both springs
    {0, 2},  // 5 first free, second a spring
    {2, 0},  // 6 first a spring, second free
    {1, 2},  // 7 first fixed, second a spring
    {2, 1},  // 8 first a spring, second fixed
    {1, 1},  // 9 columns (z and y)
}};

int present(int rule, float spring) {
  if (rule == 2) return framework::Sgntol(spring) != 0 ? 1 : 0;
  return rule;
}

// The component of reaction r when the support lacks some: a missing
// first component shifts every reaction by one, a missing second one the
// reactions after the first.
int component_of(int r, int first_flag, int second_flag) {
  int c = r;
  if (r == 0) {
    if (first_flag == 0) {
      ++c;
      if (second_flag == 0) ++c;
    }
  } else if (r == 1) {
    if (first_flag == 0) ++c;
    if (second_flag == 0) ++c;
  }
  return c;
}

int kind_of(char direction, int c) {
  switch (direction) {
    case 'Z': return c == 0 ? 3 : -5;
    case 'Y': return c == 0 ? 2 : 6;
    default: return c == 0 ? 1 : (c == 1 ? 4 : 7);
  }
}

double at(const NodeValues& values, int node, int k) {
  if (node < 1 || node > static_cast<int>(values.size()) || k < 1 || k > 3) return 0.0;
  return values[static_cast<std::size_t>(node - 1)][static_cast<std::size_t>(k - 1)];
}

}  // namespace

void Lagkomp(std::int8_t support_type, float spring_1, float spring_2, int direction, const Lagersatz& /*columns*/,
             int& translation, int& rotation) {
  translation = rotation = 0;
  if (support_type < 0 || support_type > 9) return;
  // Columns stand only in z and y.
  if (support_type == 9 && direction == 1) return;
  const TypeRule rule = type_rules[static_cast<std::size_t>(support_type)];
  const float first_spring = direction == 1 ? spring_2 : spring_1;
  const float second_spring = direction == 1 ? spring_1 : spring_2;
  translation = present(rule.first, first_spring);
  rotation = present(rule.second, second_spring);
}

void Reakname(int values_flag, int r, int n, int doubling, int first_flag, int second_flag, std::string& name,
              char direction, int& kind, int node, const NodeValues& second, const NodeValues& first, double& value) {
  const int half = n / 2;
  const bool second_value = doubling == 1 && r >= half;
  const int c = component_of(second_value ? r - half : r, first_flag, second_flag);
  // The reaction-name line in 10-column fields: a single reaction's short
  // name in columns 13-14 of field c, a doubled one's first value in
  // columns 11-16 and its second value in columns 41-46.
  const std::string_view line = strein.texte.scratch.view();
  std::size_t start = 0, length = 0;
  if (doubling != 1) {
    start = static_cast<std::size_t>(10 * c + 12), length = 2;
  } else if (!second_value) {
    start = static_cast<std::size_t>(10 * c + 10), length = 6;
  } else {
    start = static_cast<std::size_t>(10 * c + 40), length = 6;
  }
  name = std::string(platform::trim_right_blanks(line.substr(start, length)));
  name.push_back('\0');
  kind = kind_of(direction, c);
  if (values_flag == 0) return;
  // The sign rule of the result arrays; to be checked against the arrays
  // of the result output program before it publishes values.
  const double factor = word(strein, rstr::force_factor);
  double v = 0.0;
  if (!second_value) {
    if (direction == 'Z') v = c == 0 ? -at(first, node, 1) : at(second, node, 2);
    else if (direction == 'Y') v = -at(first, node, c + 1);
    else v = -at(first, node, c + 1);
  } else {
    if (direction == 'Z') v = c == 0 ? -at(second, node, 1) : at(first, node, 2);
    else v = -at(second, node, c + 1);
  }
  value = v * factor + 0.0;  // no negative zero
}

}  // namespace beam

#include "beam/input/numeric_parameters.h"

#include <algorithm>
#include <cmath>

#include "framework/core/text_utils.h"

namespace beam {

namespace {

constexpr float tolerance = 1e-5f;

int& istr(Strein& s, int k) { return s.Istr[static_cast<std::size_t>(k - 1)]; }
int istr(const Strein& s, int k) { return s.Istr[static_cast<std::size_t>(k - 1)]; }

// The position p lies within 0 .. L, the sign test with its tolerance on
// both ends.
bool within(float p, float L) { return framework::Sgntol(p) >= 0 && framework::Sgntol(L - p) >= 0; }

}  // namespace

const std::array<MaterialValues, 6>& grade_table() {
  static const std::array<MaterialValues, 6> table{{
      {2.1e8f, 8.1e7f, 240000, 360000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 360000, 510000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 360000, 510000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 260000, 520000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 260000, 500000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 300000, 480000, 78.5f, 1.2e-5f},
  }};
  return table;
}

void choose_grade(Strein& s, int k) {
  if (k < 1 || k > own_grade || k == istr(s, 1)) return;
  istr(s, 1) = k;
  if (k == own_grade) return;
  const MaterialValues& m = grade_table()[static_cast<std::size_t>(k - 1)];
  s.Rstr[0] = m.E, s.Rstr[24] = m.G, s.Rstr[1] = m.fy, s.Rstr[2] = m.fu, s.Rstr[3] = m.weight, s.Rstr[16] = m.alpha;
}

void deflection_defaults(Strein& s) {
  const int m = std::min({istr(s, 47), istr(s, 48), istr(s, 49)});
  if (m <= 0) return;
  const float value = s.Rstr[28] / static_cast<float>(m) / 100;
  if (std::fabs(s.Parlen2) <= tolerance) s.Parlen2 = value;
  if (std::fabs(s.Parlen1) <= tolerance) s.Parlen1 = value;
}

bool factor_accepted(float factor) { return factor >= 1.0f - tolerance; }

int method_switch_message(const Strein& s, int switch_24) {
  return istr(s, 46) == 4 && switch_24 == 1 ? message_method_with_scheme_4 : 0;
}

int position_message(const Strein& s, const Parampaar& p) {
  if (p.field == 0) return within(p.position, s.Rstr[28]) ? 0 : message_outside_beam;
  const int fields = std::clamp(istr(s, 49), 0, 10);
  if (p.field < 1 || p.field > fields) return message_outside_field;
  return within(p.position, s.Feld[static_cast<std::size_t>(p.field - 1)].length) ? 0 : message_outside_field;
}

PositionsCheck check_positions(const Strein& s) {
  for (int k = 1; k <= std::clamp(istr(s, 26), 0, max_positions); ++k) {
    const int message = position_message(s, s.Paramtab[static_cast<std::size_t>(k - 1)]);
    if (message != 0) return {k, message};
  }
  return {};
}

int insert_position(Strein& s, int i) {
  const int n = std::clamp(istr(s, 26), 0, max_positions);
  if (i < 1 || i > n) return message_insert_not_possible;
  if (n >= max_positions) return message_positions_full;
  for (int k = n; k >= i; --k) s.Paramtab[static_cast<std::size_t>(k)] = s.Paramtab[static_cast<std::size_t>(k - 1)];
  s.Paramtab[static_cast<std::size_t>(i - 1)] = Parampaar{};
  istr(s, 26) = n + 1;
  return 0;
}

int delete_position(Strein& s, int i) {
  const int n = std::clamp(istr(s, 26), 0, max_positions);
  if (i < 1 || i > n) return message_delete_not_possible;
  for (int k = i; k < n; ++k) s.Paramtab[static_cast<std::size_t>(k - 1)] = s.Paramtab[static_cast<std::size_t>(k)];
  s.Paramtab[static_cast<std::size_t>(n - 1)] = Parampaar{};
  istr(s, 26) = n - 1;
  return 0;
}

}  // namespace beam

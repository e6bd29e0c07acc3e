/*
 * Works directly on the Strein record passed in and keeps no state of its own. The checks return 0
 * or a message number and leave showing it to the caller; an insert or delete that returns a
 * message has changed nothing. The evaluation points fill Paramtab from its first entry without
 * gaps, and their count is clamped to 0..10 before it bounds a loop or an index.
 */
#include "beam/input/numeric_parameters.h"

#include <algorithm>
#include <cmath>

#include "beam/input/strein_words.h"
#include "framework/core/text_utils.h"

namespace beam {

namespace {

constexpr float tolerance = 1e-5f;

// The position p lies within 0 .. L, the sign test with its tolerance on
// both ends.
bool within(float p, float L) { return framework::Sgntol(p) >= 0 && framework::Sgntol(L - p) >= 0; }

}  // namespace

// Row k - 1 belongs to grade k. Grade 7 has no row, so it must be sorted out before indexing.
const std::array<MaterialValues, 6>& grade_table() {
  static const std::array<MaterialValues, 6> table{{
      {2.1e8f, 8.1e7f, 240000, 360000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 360000, 510000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 360000, 510000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 260000, 520000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 260000, 500000, 78.5f, 1.2e-5f},
      {2.1e8f, 8.1e7f, 280000, 480000, 78.5f, 1.2e-5f},
  }};
  return table;
}

void choose_grade(Strein& s, int k) {
  // Choosing the current grade again ends here, so material values edited since then are not
  // overwritten by the table.
  if (k < 1 || k > own_grade || k == word(s, istr::steel_grade)) return;
  word(s, istr::steel_grade) = k;
  if (k == own_grade) return;
  const MaterialValues& m = grade_table()[static_cast<std::size_t>(k - 1)];
  word(s, rstr::E) = m.E, word(s, rstr::G) = m.G, word(s, rstr::fy) = m.fy, word(s, rstr::fu) = m.fu,
          word(s, rstr::density) = m.weight, word(s, rstr::alpha_T) = m.alpha;
}

void deflection_defaults(Strein& s) {
  const int m = std::min({word(s, istr::segment_count_x), word(s, istr::segment_count_y), word(s, istr::field_count)});
  if (m <= 0) return;
  // The smallest count gives the longest average part: length 12 with counts 3, 4 and 3 gives 12 /
  // 3 / 100 = 0.04.
  const float value = word(s, rstr::system_length) / static_cast<float>(m) / 100;
  if (std::fabs(s.Parlen2) <= tolerance) s.Parlen2 = value;
  if (std::fabs(s.Parlen1) <= tolerance) s.Parlen1 = value;
}

bool factor_accepted(float factor) { return factor >= 1.0f - tolerance; }

int method_switch_message(const Strein& s, int switch_24) {
  return word(s, istr::load_code_scheme) == 4 && switch_24 == 1 ? message_method_with_scheme_4 : 0;
}

int position_message(const Strein& s, const Parampaar& p) {
  if (p.field == 0) return within(p.position, word(s, rstr::system_length)) ? 0 : message_outside_beam;
  // The clamp keeps the index into Feld below 10 even if the count word is out of range.
  const int fields = std::clamp(word(s, istr::field_count), 0, 10);
  if (p.field < 1 || p.field > fields) return message_outside_field;
  return within(p.position, s.Feld[static_cast<std::size_t>(p.field - 1)].length) ? 0 : message_outside_field;
}

PositionsCheck check_positions(const Strein& s) {
  for (int k = 1; k <= std::clamp(word(s, istr::evaluation_point_count), 0, max_positions); ++k) {
    const int message = position_message(s, s.Paramtab[static_cast<std::size_t>(k - 1)]);
    if (message != 0) return {k, message};
  }
  return {};
}

int insert_position(Strein& s, int i) {
  const int n = std::clamp(word(s, istr::evaluation_point_count), 0, max_positions);
  if (i < 1 || i > n) return message_insert_not_possible;
  if (n >= max_positions) return message_positions_full;
  // Runs from the end so that no point is overwritten before it is copied: with n = 3 and i = 2,
  // index 2 goes to 3, then 1 to 2. The full check above keeps index n inside the table.
  for (int k = n; k >= i; --k) s.Paramtab[static_cast<std::size_t>(k)] = s.Paramtab[static_cast<std::size_t>(k - 1)];
  s.Paramtab[static_cast<std::size_t>(i - 1)] = Parampaar{};
  word(s, istr::evaluation_point_count) = n + 1;
  return 0;
}

int delete_position(Strein& s, int i) {
  const int n = std::clamp(word(s, istr::evaluation_point_count), 0, max_positions);
  if (i < 1 || i > n) return message_delete_not_possible;
  // Runs upward for the same reason; deleting the last point skips the loop and only clears it.
  for (int k = i; k < n; ++k) s.Paramtab[static_cast<std::size_t>(k - 1)] = s.Paramtab[static_cast<std::size_t>(k)];
  s.Paramtab[static_cast<std::size_t>(n - 1)] = Parampaar{};
  word(s, istr::evaluation_point_count) = n - 1;
  return 0;
}

}  // namespace beam

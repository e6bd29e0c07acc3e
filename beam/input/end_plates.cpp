/*
 * Applies the rules for the end plates to the records in strein, without touching the screen. Vorh
 * marks the fields that have a plate, and the plate count is kept in step with it when plates are
 * created or deleted. The take functions store a value only after it has passed its test, and
 * check_plates() repeats the range tests over all plates, since a field may have changed after its
 * plate was placed.
 */
#include "beam/input/end_plates.h"

#include <cmath>

#include "beam/input/strein_words.h"
#include "beam/input/system_division.h"
#include "framework/core/text_utils.h"

namespace beam {
namespace {

using framework::Sgntol;

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// Largest hole clearance, mm.
constexpr float max_clearance_mm = 2.0f;

int first_plate_field(const Strein& s) {
  for (int i = 1; i <= field_count(s, direction_z); ++i)
    if (s.Stplatte[at(i)].Vorh == 1) return i;
  return 0;
}

// Both ends of the field count as inside, within the tolerance of Sgntol.
bool position_in_field(const Strein& s, int i, float x) {
  return Sgntol(x) >= 0 && Sgntol(x - s.Feld[at(i)].length) <= 0;
}

}  // namespace

int open_plate_field(Strein& s) {
  count_end_plates(s);
  if (const int i = first_plate_field(s); i > 0) return i;
  s.Stplatte[0].Vorh = 1;
  word(s, istr::end_plate_count) = 1;
  return 1;
}

int choose_plate_field(Strein& s, int current, int selected) {
  if (selected == current || selected < 1 || selected > field_count(s, direction_z)) return current;
  Stirnsatz& chosen = s.Stplatte[at(selected)];
  if (chosen.Vorh != 1) {
    if (word(s, istr::end_plate_count) == 1) {
      // The first plate's layout becomes the default of all further ones.
      const Stirnsatz& first = s.Stplatte[at(current)];
      // current must be the field of the only plate. Vorh and Xst are not copied, so the other
      // fields gain a layout but neither a plate nor a position.
      for (Stirnsatz& p : s.Stplatte) {
        p.Svardo = first.Svardo, p.Srund = first.Srund, p.Schrart = first.Schrart;
        p.Dd = first.Dd, p.Sreihe = first.Sreihe, p.Ueberst = first.Ueberst;
      }
    }
    chosen.Vorh = 1;
    ++word(s, istr::end_plate_count);
  }
  return selected;
}

int delete_plate(Strein& s, int i) {
  if (s.Stplatte[at(i)].Vorh == 1) {
    s.Stplatte[at(i)].Vorh = 0;
    --word(s, istr::end_plate_count);
  }
  count_end_plates(s);
  return first_plate_field(s);
}

int take_plate_position(Strein& s, int i, float shown) {
  // The typed value is in the shown unit; dividing by the factor undoes the multiplication made
  // for display.
  const float x = shown / word(s, rstr::length_factor);
  if (!position_in_field(s, i, x)) return plate_message::position_outside;
  if (Stpltest(s, i, x) != 0) return plate_message::position_not_allowed;
  s.Stplatte[at(i)].Xst = x;
  return 0;
}

int take_plate_option(std::int32_t& word, float v) {
  // Rounds before testing: 1.4 is taken as 1, while 1.5 becomes 2 and is refused.
  const long rounded = std::lround(v);
  if (rounded != 0 && rounded != 1) return plate_message::option_not_0_or_1;
  word = static_cast<std::int32_t>(rounded);
  return 0;
}

int take_bolt_type(Strein& s, int i, float v) {
  const long rounded = std::lround(v);
  if (rounded < 0 || rounded > last_bolt_type) return plate_message::bolt_type;
  s.Stplatte[at(i)].Schrart = static_cast<std::int32_t>(rounded);
  return 0;
}

int take_clearance(Strein& s, int i, float mm) {
  // Exactly 2 mm is accepted and stored as 0.002.
  if (Sgntol(mm) < 0 || mm > max_clearance_mm) return plate_message::clearance;
  s.Stplatte[at(i)].Dd = mm / 1000.0f;
  return 0;
}

int projection(bool beyond_lower, bool beyond_upper) { return (beyond_lower ? 1 : 0) + (beyond_upper ? 2 : 0); }

// Stops at the first fault, testing position before clearance and bolt type; fields without a
// plate are skipped.
PlateCheck check_plates(const Strein& s) {
  for (int i = 1; i <= field_count(s, direction_z); ++i) {
    const Stirnsatz& p = s.Stplatte[at(i)];
    if (p.Vorh != 1) continue;
    if (!position_in_field(s, i, p.Xst)) return {plate_message::position_outside, i};
    if (Stpltest(s, i, p.Xst) != 0) return {plate_message::position_not_allowed, i};
    if (Sgntol(p.Dd) < 0 || p.Dd > max_clearance_mm / 1000.0f) return {plate_message::clearance, i};
    if (p.Schrart < 0 || p.Schrart > last_bolt_type) return {plate_message::bolt_type, i};
  }
  return {};
}

}  // namespace beam

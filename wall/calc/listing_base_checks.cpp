#include "wall/calc/listing_base_checks.h"

#include <cmath>

#include "framework/core/file_open.h"
#include "incl/kuvicm.h"
#include "incl/kuvikr.h"
#include "wall/calc/listing_lines.h"
#include "wall/calc/result_drawings.h"
#include "wall/calc/scratch_file.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"

namespace wall {

namespace {

namespace t = listing_base_check_texts;

constexpr float radians_to_degrees = 180.0f / 3.1415925f;
// Columns of the factor tables: the angles, the factors b, d, c.
constexpr int angle_columns[4] = {1, 11, 21, 31};
constexpr int factor_columns[3] = {41, 50, 59};
constexpr int factor_line = 65;
constexpr int factor_text_column = 14;

bool base_check_condition() {
  const Kuvicm& m = kuvicm;
  return listing_switch_on(40) && m.Opt(11) == 1 && m.Bgr(2) >= 0.0f;
}

// A line of four angles (degrees, "(F7.2)") and three factors b, d, c.
void angles_and_factors(float a1, float a2, float a3, float a4, float b, float d, float c) {
  ListLine l;
  const float angles[4] = {a1, a2, a3, a4};
  for (int k = 0; k < 4; ++k) l.window(angles[k], "(F7.2)", angle_columns[k]);
  const float factors[3] = {b, d, c};
  for (int k = 0; k < 3; ++k) l.window(factors[k], "(F7.3)", factor_columns[k]);
  l.write(factor_line);
}

// Text n from column 14 with three factors b, d, c.
void factor_line_of(int n, float b, float d, float c) {
  ListLine l;
  l.text(n, factor_text_column);
  const float factors[3] = {b, d, c};
  for (int k = 0; k < 3; ++k) l.window(factors[k], "(F7.3)", factor_columns[k]);
  l.write(factor_line);
}

// The corners of the lookup box, nesting base (p), ground (q), load (r)
// and friction (s) brackets; the upper base and ground brackets only where
// the rule looks them up (rule 3 with an inclined base or ground), the
// upper load bracket for an inclined load whose brackets differ, the upper
// friction bracket where the brackets differ.
void corner_lines(bool upper_base, bool upper_ground) {
  const Kuvikr& c = kuvikr;
  const bool upper_load = c.Delta != 0.0f && c.Dbr(1) != c.Dbr(2);
  const bool upper_friction = c.Pbr(1) != c.Pbr(2);
  for (int p = 1; p <= (upper_base ? 2 : 1); ++p)
    for (int q = 1; q <= (upper_ground ? 2 : 1); ++q)
      for (int r = 1; r <= (upper_load ? 2 : 1); ++r)
        for (int s = 1; s <= (upper_friction ? 2 : 1); ++s) {
          const Kuvikr::Corners& k = c.corners(p)(q)(r)(s);
          angles_and_factors(c.Abr(p), c.Bbr(q), c.Dbr(r), std::abs(c.Pbr(s)), k.Tnb, k.Tnd, k.Tnc);
        }
  DRLEER();
}

// The end of rules 1 and 3: the factors interpolated for the base.
void interpolated_factors(int rule) {
  const Kuvikr& c = kuvikr;
  ListLine l;
  l.write(l.text(t::interpolated, 2) - 1);
  DRLEER();
  angles_and_factors(c.Alfa * radians_to_degrees, c.Beta * radians_to_degrees, c.Deltas * radians_to_degrees,
                     std::abs(c.Phim) * radians_to_degrees, c.Nb, c.Nd, c.Nc);
  DRLEER();
  factor_line_of(t::shape_factors, c.Nub, c.Nud, c.Nuc);
  if (rule == 1 && c.Beta > 0.0f) factor_line_of(t::ground_factors, c.Lmb, c.Lmd, c.Lmc);
  DRLEER();
}

// kuvi.tmp opened again and read up to block E.
int back_to_block_e() {
  Kuvicm& m = kuvicm;
  int status = 0;
  framework::Closan(m.Unit3, status);
  framework::Openan(m.Unit3, status, 8, scratch_file_name, framework::open_unknown, framework::form_unformatted,
                    framework::access_sequential, 0, project_path_index);
  if (earth_pressure_block_present(m) && RDERGE(1) != 0) return scratch_incomplete;
  if (RDERGE(2) != 0 || RDERGE(3) != 0 || RDERGE(5) != 0) return scratch_incomplete;
  return 0;
}

void value_line(int n, float v) { listing_value_line(n, v, "(F10.2)", 31, 40); }

}  // namespace

int OTRAGF() {
  const Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  if (!(listing_switch_on(17) && base_check_condition())) return 0;
  if (RDERGE(4) != 0 || back_to_block_e() != 0) return scratch_incomplete;
  switch (m.Opt(6)) {
    case 1:
      DRUEBE(t::rule_1_heading, 10);
      DRTBUE(t::corner_table, 1);
      corner_lines(false, false);
      interpolated_factors(1);
      break;
    case 3:
      DRUEBE(t::rule_3_heading, 10);
      DRTBUE(t::corner_table, 1);
      corner_lines(c.Alfa != 0.0f, c.Beta != 0.0f);
      interpolated_factors(3);
      break;
    default: {
      DRUEBE(t::rule_2_heading, 10);
      DRTBUE(t::rule_2_table, 1);
      const Kuvikr::Corners& k = c.corners(1)(1)(1)(1);
      angles_and_factors(c.Alfa * radians_to_degrees, c.Beta * radians_to_degrees, c.Deltak * radians_to_degrees,
                         std::abs(c.Phim) * radians_to_degrees, k.Tnb, k.Tnd, k.Tnc);
      DRLEER();
      factor_line_of(t::shape_factors, c.Nub, c.Nud, c.Nuc);
      if (c.Deltak > 0.0f) factor_line_of(t::load_factors, c.Kab, c.Kad, c.Kac);
      if (c.Beta > 0.0f) factor_line_of(t::ground_factors, c.Lmb, c.Lmd, c.Lmc);
      if (c.Alfa > 0.0f) factor_line_of(t::base_factors, c.Xib, c.Xid, c.Xic);
      DRLEER();
      break;
    }
  }
  return 0;
}

// 1. Without the checks a note (switch 40).
// 2. The heading of the failure body.
// 3. Block E (whenever it is present).
// 4. The mean soil values; the warning of a layer deviating by more than
//    5 degrees (a negative Phim).
// 5. The bearing capacity: an inclined base's components of the
//    resultant, sigma_f, Vb, the passive wedge's length and the body's
//    depth, eta; the repeat pass on levelled terrain.
// 6. Sliding (Opt(12)): ">100.00" above 100.
// 7. The resultant's distance from the base's middle and its class
//    (Opt(13)).
// 8. The drawing of the failure mechanism (switch 26).
int OGRBRU() {
  Kuvicm& m = kuvicm;
  const Kuvikr& c = kuvikr;
  const bool listed = listing_switch_on(18);
  const bool checks = m.Bgr(2) >= 0.0f;
  if (listed && !checks && listing_switch_on(40)) {
    DRUEBE(t::not_requested_heading, 4);
    listing_text_lines(t::not_requested_first, t::not_requested_last);
    DRLEER();
  }
  const bool condition = base_check_condition();
  if (listed && condition) DRUEBE(t::body_heading, 3);
  if (base_checks_block_present(m) && RDERGE(4) != 0) return scratch_incomplete;
  if (listed && condition) {
    ListLine l;
    l.text(t::mean_values, 1);
    l.window(c.Gamm, "(F7.3)", 17);
    l.window(c.Cm, "(F6.2)", 37);
    l.window(std::abs(c.Phim) * radians_to_degrees, "(F6.2)", 57);
    l.write(62);
    DRLEER();
    if (c.Phim < 0.0f) {
      listing_text_lines(t::deviation_first, t::deviation_last);
      DRLEER();
    }
    DRUEBE(t::bearing_heading, 10);
    if (c.Alfa != 0.0f) {
      listing_text_lines(t::inclined_first, t::inclined_last);
      listing_value_line(t::along_base, c.Tr, "(F10.2)", 47, 56);
      listing_value_line(t::normal_to_base, c.Nr, "(F10.2)", 47, 56);
      DRLEER();
    }
    value_line(t::bearing_pressure, c.Sigf);
    value_line(t::failure_load, c.Vb);
    DRLEER();
    value_line(t::wedge_length, c.Rend);
    value_line(t::body_depth, c.Dmax);
    DRLEER();
    value_line(t::safety, c.Eta);
    DRLEER();
    if (m.Opt(6) == 2 && c.Igpass == 1) {
      DRUEBE(t::repeat_heading, 8);
      value_line(t::bearing_pressure, c.repeat_Sigf);
      value_line(t::failure_load, c.repeat_Vb);
      DRLEER();
      value_line(t::safety, c.repeat_Eta);
      DRLEER();
    }
  }
  const bool on = listed && checks && listing_switch_on(40);
  if (on && m.Opt(12) == 1) {
    DRUEBE(t::sliding_heading, 3);
    ListLine l;
    l.text(t::sliding, 1);
    if (c.Etag > 100.0f) {
      l.chars(">100.00", 20);
    } else {
      l.window(c.Etag, "(F7.3)", 20);
    }
    l.write(26);
    DRLEER();
  }
  if (on && m.Opt(13) == 1) {
    DRUEBE(t::eccentricity_heading, 3);
    const float e = std::abs((m.Xw0(m.Iwp10) + m.Xw0(m.Iwp20)) / 2.0f - m.Bgr(1));
    ListLine l;
    l.text(t::eccentricity, 1);
    l.window(e, "(F7.3)", 7);
    l.clear_from(20);
    const int end = l.text(t::eccentricity + m.Iexz, 20);
    l.write(end - 1);
    DRLEER();
  }
  if (listing_switch_on(26) && condition) {
    DRUEBE(t::mechanism_heading, 28);
    if (listing_drawing(Pgleia) != 0) return scratch_incomplete;
  }
  return 0;
}

}  // namespace wall

// The values of a beam read from its work file, checked by the rules of
// their input fields: the factors of the actions, gamma_M and a load value
// with 0, a negative value, NaN, infinity and 1e30 (and the tiny factor a
// damaged file once held). A value the input takes passes (a load of 0 or
// upwards, a combination factor of 0); every other one gives its kind, row
// and factor, and its text names it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "beam/input/defaults.h"
#include "beam/input/strein_words.h"
#include "beam/input/work_file_values.h"

namespace {

using beam::BeamValue;

// A beam of one span by first-order theory with the deflections checked:
// a permanent action 1 ("Ständige Last") and a variable action 2, two line
// loads of 8 and 10 kN/m.
Strein demo_beam() {
  Strein s;
  beam::set_new_position_words(s);
  word(s, istr::calculation_variant) = 1;
  word(s, istr::deflection_check) = 1;
  s.Parlen1 = 0.02f;
  s.Parlen2 = 0.02f;
  word(s, istr::action_count) = 2;
  s.Einw[0].number = 1;
  s.Einw[0].name = platform::Text<16>("St\x84ndige Last");
  s.Einw[0].type = platform::Text<2>("G ");
  s.Einw[1].number = 2;
  s.Einw[1].type = platform::Text<2>("Q ");
  word(s, istr::load_count) = 2;
  for (int k = 0; k < 2; ++k) {
    s.Last[static_cast<std::size_t>(k)].action = k + 1;
    s.Last[static_cast<std::size_t>(k)].kind = 'q';
    s.Last[static_cast<std::size_t>(k)].length = 6.0f;
    s.Last[static_cast<std::size_t>(k)].value_1 = s.Last[static_cast<std::size_t>(k)].value_2 = 8.0f + 2.0f * k;
  }
  return s;
}

TEST(BeamValues, TheDemoBeamPasses) { EXPECT_FALSE(beam::check_beam_values(demo_beam()).failed()); }

TEST(BeamValues, EachValueByTheRuleOfItsField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  using Set = std::function<void(Strein&, float)>;
  const Set gamma_F = [](Strein& s, float v) { s.Einw[0].factor_1 = v; };
  const Set psi = [](Strein& s, float v) { s.Einw[1].factor_2 = v; };
  const Set gamma_M = [](Strein& s, float v) { word(s, rstr::gamma_M) = v; };
  const Set load = [](Strein& s, float v) { s.Last[1].value_1 = v; };
  struct Case {
    const char* what;
    Set set;
    float value;
    BeamValue expected;  // none: the input takes it
    int number, factor;
  };
  const Case cases[] = {
      {"gamma F 0", gamma_F, 0.0f, BeamValue::action_factor, 1, 1},
      {"gamma F negative", gamma_F, -1.35f, BeamValue::action_factor, 1, 1},
      {"gamma F NaN", gamma_F, nan, BeamValue::action_factor, 1, 1},
      {"gamma F inf", gamma_F, inf, BeamValue::action_factor, 1, 1},
      {"gamma F 1e30", gamma_F, 1e30f, BeamValue::action_factor, 1, 1},
      {"gamma F 1.6e-38", gamma_F, 1.6e-38f, BeamValue::action_factor, 1, 1},
      {"gamma F 9.99, the widest the field shows", gamma_F, 9.99f, BeamValue::none, 0, 0},
      // a combination factor of 0: an action not combined with the others,
      // as stored positions hold it
      {"psi 0", psi, 0.0f, BeamValue::none, 0, 0},
      {"psi negative", psi, -0.9f, BeamValue::action_factor, 2, 2},
      {"psi NaN", psi, nan, BeamValue::action_factor, 2, 2},
      {"psi inf", psi, inf, BeamValue::action_factor, 2, 2},
      {"psi 1e30", psi, 1e30f, BeamValue::action_factor, 2, 2},
      {"gamma M 0", gamma_M, 0.0f, BeamValue::gamma_M, 0, 0},
      {"gamma M negative", gamma_M, -1.1f, BeamValue::gamma_M, 0, 0},
      {"gamma M NaN", gamma_M, nan, BeamValue::gamma_M, 0, 0},
      {"gamma M inf", gamma_M, inf, BeamValue::gamma_M, 0, 0},
      {"gamma M 1e30", gamma_M, 1e30f, BeamValue::gamma_M, 0, 0},
      {"gamma M 0.9, below 1", gamma_M, 0.9f, BeamValue::gamma_M, 0, 0},
      {"gamma M 1.0", gamma_M, 1.0f, BeamValue::none, 0, 0},
      // a load of 0 or an upward load is an input like any other
      {"load 0", load, 0.0f, BeamValue::none, 0, 0},
      {"load negative", load, -10.0f, BeamValue::none, 0, 0},
      {"load NaN", load, nan, BeamValue::load_value, 2, 1},
      {"load inf", load, inf, BeamValue::load_value, 2, 1},
      {"load 1e30", load, 1e30f, BeamValue::load_value, 2, 1},
  };
  for (const Case& c : cases) {
    Strein s = demo_beam();
    c.set(s, c.value);
    const beam::BeamValueCheck check = beam::check_beam_values(s);
    EXPECT_EQ(check.what, c.expected) << c.what;
    EXPECT_EQ(check.number, c.number) << c.what;
    EXPECT_EQ(check.factor, c.factor) << c.what;
  }
}

// The factors of a variable action that variant 1 does not offer for a
// permanent one (psi) are not checked there: the input never asks for them.
TEST(BeamValues, FactorsThatTheVariantDoesNotOfferAreNotChecked) {
  Strein s = demo_beam();
  s.Einw[0].factor_2 = 0.0f;  // psi of a permanent action
  EXPECT_FALSE(beam::check_beam_values(s).failed());
  word(s, istr::deflection_check) = 0;
  s.Einw[1].factor_3 = -1.0f;  // gamma F of serviceability without the deflection check
  s.Parlen1 = 0.0f;
  EXPECT_FALSE(beam::check_beam_values(s).failed());
}

TEST(BeamValues, TheTextNamesTheValue) {
  Strein s = demo_beam();
  s.Einw[0].factor_1 = 1.6e-38f;
  EXPECT_EQ(beam::beam_value_text(s, beam::check_beam_values(s)),
            "Einwirkung 1 (Ständige Last), Beiwert gamma F der Tragfähigkeit = 1.6E-38");
  s = demo_beam();
  word(s, rstr::gamma_M) = 0.5f;
  EXPECT_EQ(beam::beam_value_text(s, beam::check_beam_values(s)), "Teilsicherheitsbeiwert gamma M = 0.5");
  s = demo_beam();
  s.Last[1].value_1 = 1e30f;
  EXPECT_EQ(beam::beam_value_text(s, beam::check_beam_values(s)), "Last 2, Wert 1 = 1E+30");
}

}  // namespace

#include "beam/input/work_file_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "beam/input/loads.h"
#include "beam/input/numeric_parameters.h"
#include "beam/input/strein_words.h"
#include "framework/core/number_picture.h"
#include "framework/core/text_utils.h"
#include "platform/system/codepage.h"

namespace beam {
namespace {

// The edit formats of the input fields.
constexpr const char* factor_format = "f4.2";          // factors of the actions
constexpr const char* partial_factor_format = "f3.1";  // gamma_M, stiffness factor
constexpr const char* temperature_format = "f6.2";     // the values of a "t" load

// The field of the format can show the value: a number that it writes
// without asterisks.
bool fits(std::string_view format, float shown) {
  return std::isfinite(shown) && framework::formatted(format, shown).find('*') == std::string::npos;
}

// The rule of the input's value fields: not positive within 1e-5 is refused.
bool positive(float v) { return framework::Sgntol(v) == 1; }

// The material words in the order of the numeric step's rows.
constexpr std::array<rstr::Word, 6> material_words = {rstr::E, rstr::G, rstr::fy, rstr::fu, rstr::density,
                                                      rstr::alpha_T};

float action_factor(const Einwsatz& a, int f) {
  switch (f) {
    case 1: return a.factor_1;
    case 2: return a.factor_2;
    case 3: return a.factor_3;
    default: return a.factor_4;
  }
}

bool gamma_M_shown(const Strein& s) {
  return !(word(s, istr::calculation_variant) == 2 && word(s, istr::deflection_check) == 1);
}

std::string number_text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6G", static_cast<double>(v));
  return buffer;
}

}  // namespace

// Steps, in the order of the input steps:
//  1. the grade and the material values (numeric parameters);
//  2. gamma_M where the step shows it, the stiffness factor;
//  3. the admissible deflections when the deflections are checked;
//  4. the factors of every action that its type and the variant offer;
//  5. the values of every load within their fields.
BeamValueCheck check_beam_values(const Strein& s) {
  const int grade = word(s, istr::steel_grade);
  if (grade < 1 || grade > own_grade) return {BeamValue::steel_grade, grade, 0};
  for (std::size_t k = 0; k < material_words.size(); ++k)
    if (!positive(word(s, material_words[k]))) return {BeamValue::material, static_cast<int>(k + 1), 0};
  const float gamma_M = word(s, rstr::gamma_M);
  if (gamma_M_shown(s) && (!factor_accepted(gamma_M) || !fits(partial_factor_format, gamma_M)))
    return {BeamValue::gamma_M, 0, 0};
  const float stiffness = word(s, rstr::stiffness_factor);
  if (!factor_accepted(stiffness) || !fits(partial_factor_format, stiffness))
    return {BeamValue::stiffness_factor, 0, 0};
  if (word(s, istr::deflection_check) == 1) {
    if (!positive(s.Parlen1)) return {BeamValue::deflection_limit, 1, 0};
    if (!positive(s.Parlen2)) return {BeamValue::deflection_limit, 2, 0};
  }
  const bool variant_1 = word(s, istr::calculation_variant) == 1;
  const int actions = std::min<int>(word(s, istr::action_count), static_cast<int>(s.Einw.size()));
  for (int j = 1; j <= actions; ++j) {
    const Einwsatz& a = s.Einw[static_cast<std::size_t>(j - 1)];
    for (int f = 1; f <= 4; ++f) {
      if (!action_factor_offered(s, a, f)) continue;
      const float v = action_factor(a, f);
      // The partial safety factors gamma F (factors 1 and 3) by the input's
      // rule; a combination factor psi (2 and 4) of 0, which stored
      // positions hold for a variable action that is not combined with the
      // others, is taken, a negative one is not.
      const bool sign_ok = f == 1 || f == 3 ? positive(v) : framework::Sgntol(v) >= 0;
      if ((variant_1 && !sign_ok) || !fits(factor_format, v)) return {BeamValue::action_factor, j, f};
    }
  }
  const int loads = std::min<int>(word(s, istr::load_count), static_cast<int>(s.Last.size()));
  const std::string force_format(s.Gcode[7].trimmed());
  for (int row = 1; row <= loads; ++row) {
    const Lastsatz& l = s.Last[static_cast<std::size_t>(row - 1)];
    const bool temperature = l.kind == 't';
    const std::string format = temperature ? std::string(temperature_format) : force_format;
    const float factor = temperature ? 1.0f : word(s, rstr::force_factor);
    if (!fits(format, l.value_1 * factor)) return {BeamValue::load_value, row, 1};
    if ((l.kind == 'q' || temperature) && !fits(format, l.value_2 * factor)) return {BeamValue::load_value, row, 2};
  }
  return {};
}

std::string beam_value_text(const Strein& s, const BeamValueCheck& c) {
  static const char* const materials[] = {"E-Modul", "Schubmodul G", "Streckgrenze fy,k", "Zugfestigkeit fu,k",
                                          "Wichte", "Wärmedehnzahl alpha T"};
  static const char* const factors[] = {"gamma F der Tragfähigkeit", "psi der Tragfähigkeit",
                                        "gamma F der Gebrauchstauglichkeit", "psi der Gebrauchstauglichkeit"};
  const auto at = [](int k, int n) { return static_cast<std::size_t>(std::clamp(k, 1, n) - 1); };
  switch (c.what) {
    case BeamValue::none: return {};
    case BeamValue::steel_grade: return "Stahlsorte " + std::to_string(c.number);
    case BeamValue::material:
      return std::string(materials[at(c.number, 6)]) + " = " +
             number_text(word(s, material_words[at(c.number, 6)]));
    case BeamValue::gamma_M: return "Teilsicherheitsbeiwert gamma M = " + number_text(word(s, rstr::gamma_M));
    case BeamValue::stiffness_factor:
      return "Steifigkeitsfaktor = " + number_text(word(s, rstr::stiffness_factor));
    case BeamValue::deflection_limit:
      return std::string(c.number == 1 ? "zulässige Durchbiegung wy" : "zulässige Durchbiegung wz") + " = " +
             number_text(c.number == 1 ? s.Parlen1 : s.Parlen2);
    case BeamValue::action_factor: {
      const Einwsatz& a = s.Einw[at(c.number, static_cast<int>(s.Einw.size()))];
      return "Einwirkung " + std::to_string(a.number) + " (" + platform::oem_to_utf8(a.name.trimmed()) +
             "), Beiwert " + factors[at(c.factor, 4)] + " = " + number_text(action_factor(a, c.factor));
    }
    case BeamValue::load_value: {
      const Lastsatz& l = s.Last[at(c.number, static_cast<int>(s.Last.size()))];
      return "Last " + std::to_string(c.number) + ", Wert " + std::to_string(c.factor) + " = " +
             number_text(c.factor == 1 ? l.value_1 : l.value_2);
    }
  }
  return {};
}

}  // namespace beam

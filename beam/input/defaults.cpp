/*
 * Puts the input data of a beam position back to the state of a new one. The tables are cleared,
 * fields and segments are reset through the two small helpers, then units, control words and steel
 * values are set. Everything is overwritten in place, so this has to run before any input is read
 * into the same Strein. The counts of used entries start at 0, and code that fills a table must
 * raise them.
 */
#include "beam/input/defaults.h"

#include "beam/input/strein_words.h"

namespace beam {

// The whole record is assigned, so defaults such as the 10 elements sit in the initialisers of
// Feldsatz, and a member added there is reset without a change here.
void Kavofeld(Feldsatz& field) { field = Feldsatz{}; }

void Kavoabs(Abschnsatz& segment) { segment = Abschnsatz{}; }

void set_new_position_words(Strein& s) {
  using platform::Text;
  // Starts at index 1, so Nopt3[0] keeps the value it had before the call.
  for (std::size_t k = 1; k < s.Nopt3.size(); ++k) s.Nopt3[k] = 0;
  s.Parlen2 = s.Parlen1 = 0.0f;
  s.Paralt = {};
  s.Paramtab.fill({});
  s.Stplatte.fill({});
  s.Last.fill({});
  s.Einw.fill({});
  word(s, istr::combination_count) = 0;
  for (auto& z : s.Qszuord) z = {1, 0};
  s.Knoten1.fill({});
  s.Knoten2.fill({});
  s.Knoten3.fill({});
  // Has to follow the fill of Knoten1, which would wipe out the -1 again.
  s.Knoten1[0].ground_code = -1;
  s.Lager2.fill({});
  s.Lager3.fill({});
  for (std::size_t i = 0; i < 10; ++i) {
    Kavofeld(s.Feld[i]);
    Kavoabs(s.Abschn2[i]);
    Kavoabs(s.Abschn1[i]);
  }
  for (std::size_t n = 0; n < 10; ++n)
    for (auto& z : s.Zusatz[n]) {
      z = Zusatzsatz{};
      // Extra group n starts on its own field alone: index 0 covers field 1 to 1, index 9 field 10
      // to 10.
      z.first_field = z.last_field = static_cast<std::int32_t>(n + 1);
    }

  // Units m / mm / kN with their factors and formats.
  s.Richtung = 3;
  s.texte.scratch = Text<80>();
  word(s, istr::steel_grade) = 1;
  word(s, istr::length_unit) = 3, word(s, rstr::length_factor) = 1.0f, s.Gcode[2] = Text<4>("f5.3"),
          s.Gcode[5] = Text<4>("f8.3"), s.Gcode[6] = Text<4>("f6.3");
  // Factor 1000 turns metres into millimetres: 0.3 m becomes 300.
  word(s, istr::dimension_unit) = 1, word(s, rstr::dimension_factor) = 1000.0f, s.Gcode[3] = Text<4>("f4.0"),
          s.Gcode[4] = Text<4>("f6.1");
  word(s, istr::force_unit) = 2, word(s, rstr::force_factor) = 1.0f, s.Gcode[7] = Text<4>("f9.3"),
          s.Gcode[8] = Text<4>("f8.2"), s.Gcode[0] = Text<4>("f8.3");

  for (istr::Word k : {istr::kept_8, istr::kept_11, istr::field_division, istr::calculation_variant, istr::self_weight,
                       istr::load_code_scheme})
    word(s, k) = 1;
  for (istr::Word k : {istr::load_count,
                       istr::kept_10,
                       istr::kept_12,
                       istr::kept_13,
                       istr::extra_option_base,
                       istr::extra_option_y,
                       istr::extra_option_z,
                       istr::extra_lists,
                       istr::section_count,
                       istr::end_plate_count,
                       istr::raised_comparison_limit,
                       istr::plastic_shape_factors,
                       istr::deflection_check,
                       istr::evaluation_point_count,
                       istr::combination_selection,
                       istr::selection_mask,
                       istr::extra_groups_y,
                       istr::extra_groups_z,
                       istr::action_count,
                       istr::segment_count_x,
                       istr::segment_count_y,
                       istr::field_count})
    word(s, k) = 0;
  word(s, istr::sketch_action) = -1;

  // Strengths and stiffness are held in kN and m: 2.1e8 kN/m² is 210000 N/mm², and 240000 is 240
  // N/mm².
  word(s, rstr::E) = 2.1e8f, word(s, rstr::fy) = 240000.0f, word(s, rstr::fu) = 360000.0f;
  word(s, rstr::density) = 78.5f, word(s, rstr::kept_7) = 0.0f;
  word(s, rstr::kept_10) = 0.5f, word(s, rstr::kept_11) = 0.5f, word(s, rstr::kept_14) = 17.5f;
  for (rstr::Word k :
       {rstr::kept_12, rstr::kept_13, rstr::kept_15, rstr::kept_16, rstr::kept_18, rstr::kept_19, rstr::kept_20,
        rstr::kept_21, rstr::kept_24, rstr::kept_26, rstr::kept_27, rstr::angle, rstr::system_length})
    word(s, k) = 0.0f;
  word(s, rstr::alpha_T) = 1.2e-5f, word(s, rstr::G) = 8.1e7f;
  word(s, rstr::gamma_M) = 1.1f, word(s, rstr::stiffness_factor) = 1.0f;
}

}  // namespace beam

// The coefficient files of the bearing-capacity rules 1 and 3 of the
// retaining-structure calculation: "oenorm.bwt" (rule 1) and the pair
// "trbwt.seq", "trbwt.rnd" (rule 3). They are data of the installation and
// lie in its program directory (path-table entry 6), where a site that owns
// them puts them; none is shipped, and no project directory holds them.
// Both programs ask here: the calculation-type mask of kuvi1 refuses a rule
// whose files are missing, and kuvi2 ends with the same texts.
#pragma once

namespace wall {

inline constexpr const char* rule_1_file = "oenorm.bwt";
inline constexpr const char* rule_3_index_file = "trbwt.seq";
inline constexpr const char* rule_3_table_file = "trbwt.rnd";
// Path-table entry of the program directory.
inline constexpr int program_path_index = 6;

// The texts (kuvi.rnn) of a rule whose files are not installed: rule 1 one
// line, rule 3 two.
namespace bearing_file_texts {
inline constexpr int rule_1_missing = 919;
inline constexpr int rule_3_missing_first = 920, rule_3_missing_last = 921;
}  // namespace bearing_file_texts

// Whether the files of rule 1 or 3 lie in the program directory (rule 2,
// the formulas, needs none: true).
bool bearing_rule_installed(int rule);

// The first and last text of the refusal of a rule; (0, 0) for a rule that
// is installed.
struct TextRange {
  int first = 0, last = 0;
};
TextRange bearing_rule_missing_texts(int rule);

}  // namespace wall

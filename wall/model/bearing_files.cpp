/*
 * Looks for a rule's coefficient files again on each query, keeping no result, and picks the
 * refusal texts from that same check.
 */
#include "wall/model/bearing_files.h"

#include <string>

#include "framework/core/file_open.h"
#include "platform/records/records.h"

namespace wall {

namespace {

bool installed(const char* name) {
  const int length = static_cast<int>(std::char_traits<char>::length(name));
  return platform::records().inquire(framework::full_file_name(program_path_index, length, name)).exists;
}

}  // namespace

bool bearing_rule_installed(int rule) {
  if (rule == 1) return installed(rule_1_file);
  if (rule == 3) return installed(rule_3_index_file) && installed(rule_3_table_file);
  return true;
}

TextRange bearing_rule_missing_texts(int rule) {
  if (bearing_rule_installed(rule)) return {};
  if (rule == 1) return {bearing_file_texts::rule_1_missing, bearing_file_texts::rule_1_missing};
  // Only rule 3 gets here, as numbers other than 1 and 3 count as installed; one absent file of
  // its pair is enough.
  return {bearing_file_texts::rule_3_missing_first, bearing_file_texts::rule_3_missing_last};
}

}  // namespace wall

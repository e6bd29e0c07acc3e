/*
 * Fills the 25 description lines from the records of the position file: the first record that
 * cannot be read ends the reading, that line and those after it become blank, and lines opened by
 * the end-of-file character are blanked after the unit is closed.
 */
#include "framework/core/position_description.h"

#include <algorithm>

#include "framework/core/file_open.h"

namespace framework {

void Dat0(int unit, const platform::Text<14>& file_name, Description& description, int& status, int unit_word) {
  // Unknown status, formatted, sequential, project directory (path entry 2).
  Openan(unit, status, 11, file_name.view(), 3, 1, 2, 0, 2, unit_word);
  if (status != 0) return;
  bool reading = true;
  for (auto& line : description) {
    if (reading) {
      std::string text;
      const int ios = platform::records().read(unit, "(A)", {text});
      if (ios != platform::ios::ok) reading = false;
      else {
        // NULs become blanks before storing.
        std::replace(text.begin(), text.end(), '\0', ' ');
        line = platform::Text<66>(text);
        continue;
      }
    }
    line = platform::Text<66>();
  }
  int close_status = 0;
  Closan(unit, close_status);
  for (auto& line : description)
    if (line[0] == static_cast<char>(26)) line = platform::Text<66>();
}

}  // namespace framework

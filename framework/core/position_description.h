// The position description (position file code 000): 25 lines of 66
// characters, blank-padded.
#pragma once

#include <array>
#include <string>

#include "platform/records/records.h"

namespace framework {

using Description = std::array<platform::Text<66>, 25>;

// Reads the description from the position file of the project directory
// (first 11 characters of the name). Status 0, or the open's status (the
// description is then left as it was). A line that starts with the
// end-of-file character (26) is blank.
void Dat0(int unit, const platform::Text<14>& file_name, Description& description, int& status, int unit_word);

}  // namespace framework

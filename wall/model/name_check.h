// The name check of the export file of a retaining structure: the input
// mask refuses a name with a character that no file name of the suite may
// hold, and the calculation writes the export file only under a name that
// passes.
#pragma once

#include <string_view>

namespace wall {

// 1 when the text holds one of the 19 forbidden characters
// . , ; : + * # \ / ? = < > | ~ ^ ! " ' , else 0. The characters from the
// first up to the first NUL or 0xFF are examined, never beyond length;
// blanks are allowed anywhere.
int CHRCON(std::string_view text, int length);

}  // namespace wall

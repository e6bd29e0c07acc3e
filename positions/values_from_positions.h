// Values from other positions for the "L" key of a field: which programs'
// positions the position list offers.
#pragma once

#include <string_view>

namespace positions {

// Sets the four program-selection words from up to 32 digits "0"/"1":
// digit k (1 to 32) weighs 2^((k - 1) mod 8) in word (k - 1) / 8 + 1;
// missing digits, and characters that are no digit, count 0.
void Lmslun(std::string_view digits, int length);

}  // namespace positions

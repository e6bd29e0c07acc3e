#include "positions/values_from_positions.h"

#include <algorithm>
#include <string>

#include "incl/maske.h"
#include "platform/records/records.h"

namespace positions {

void Lmslun(std::string_view digits, int length) {
  maske.program_selection = {0, 0, 0, 0};
  const int n = std::clamp(length, 0, std::min(32, static_cast<int>(digits.size())));
  for (int k = 1; k <= n; ++k) {
    std::int32_t digit = 0;
    // "(I1)": a blank reads as 0, a character that is no digit as nothing.
    if (platform::read_internal(digits.substr(static_cast<std::size_t>(k - 1), 1), "(I1)", {digit}) != 0) digit = 0;
    if (digit == 0) continue;
    maske.program_selection[static_cast<std::size_t>((k - 1) / 8)] |= 1 << ((k - 1) % 8);
  }
}

}  // namespace positions

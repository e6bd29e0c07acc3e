/*
 * Adds up stored segment lengths and prepares number texts for labels. number_text yields the
 * full-width text of a value, and Str_red can then shorten such a text in place.
 */
#include "beam/input/sketch_numbers.h"

#include <algorithm>

#include "beam/input/strein.h"
#include "platform/records/records.h"
#include "platform/system/text.h"

namespace beam {

float Laengsum(int list, int n) {
  if (n < 1 || n > 10) return 0.0f;
  float sum = 0.0f;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    switch (list) {
      case 1: sum += strein.Abschn1[k].length; break;
      case 2: sum += strein.Abschn2[k].length; break;
      case 3: sum += strein.Feld[k].length; break;
      default: return 0.0f;
    }
  }
  return sum;
}

void Str_red(std::string& text, int length, int& trimmed) {
  // A negative length counts as 0 and one beyond the text is cut to its size.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
  std::string number(platform::trim_blanks(std::string_view(text).substr(0, n)));
  // Only the decimals lose their zeros: "100" stays a hundred.
  if (number.find('.') != std::string::npos)
    while (!number.empty() && number.back() == '0') number.pop_back();
  // "2.500" becomes "2.5" and "3.000" becomes "3.", but ".000" has only its point left.
  if (number == ".") number = "0";
  trimmed = static_cast<int>(number.size());
  std::string result = number;
  // Padding back to n blanks keeps whatever follows the number in its column.
  result.resize(n, ' ');
  text.replace(0, n, result);
}

std::string number_text(float value, std::string_view descriptor) {
  std::string text;
  platform::write_internal(text, "(" + std::string(descriptor) + ")", {value});
  return text;
}

}  // namespace beam

// Text and number utilities; see text_utils.h.
#include "framework/core/text_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/records/records.h"

namespace framework {

namespace {

// Compares without sign, so codes from 128 up count as above a blank.
bool below_blank(char c) { return static_cast<unsigned char>(c) < ' '; }

// The characters 1..n of a text that exist.
int usable(int n, const std::string& text) { return std::clamp(n, 0, static_cast<int>(text.size())); }

// Token k of line(1:n): its first column and its length (1-based); false
// when the line has fewer tokens. A token ends at a blank; a run reaching
// the last column without a blank after it does not count.
bool find_token(int k, int n, const std::string& line, int& first, int& length) {
  // n must not exceed the length of the line; the callers limit it with usable. For " 12 7 " the
  // blank at column 4 ends token 1 (first 2, length 2) and the one at column 6 ends token 2 (first
  // 5, length 1). A k below 1 finds nothing.
  int count = 0;
  int previous_blank = 0;
  for (int i = 1; i <= n; ++i) {
    if (line[i - 1] != ' ') continue;
    if (i > 1 && line[i - 2] != ' ') {
      ++count;
      if (count == k) {
        first = previous_blank + 1;
        length = i - previous_blank - 1;
        return true;
      }
    }
    previous_blank = i;
  }
  return false;
}

// Digits of a value 0..99999 (and beyond) as the integer format "(iD)" writes it.
int digit_count(int value) {
  int d = 1;
  // The limit is a long long because it grows past the range of int for ten-digit values. A
  // negative value gets one more place for its sign.
  for (long long limit = 10; std::llabs(static_cast<long long>(value)) >= limit && d < 11; limit *= 10) ++d;
  return value < 0 ? d + 1 : d;
}

}  // namespace

int Lentri(int n, std::string& text) {
  int m = usable(n, text);
  while (m > 0 && (text[m - 1] == ' ' || text[m - 1] == '\0')) --m;
  // One character or none is left; both cases return 1.
  if (m <= 1) {
    if (!text.empty() && n >= 1 && below_blank(text[0])) text[0] = ' ';
    return 1;
  }
  return m;
}

int Idp13(int k, int n, const std::string& line) {
  // At most 150 columns are searched, so a token whose closing blank lies further right is not
  // found.
  const std::string work = line.substr(0, static_cast<std::size_t>(std::min(usable(n, line), 150)));
  int first = 0, length = 0;
  if (!find_token(k, static_cast<int>(work.size()), work, first, length)) return 0;
  std::int32_t value = 0;
  // The width is exactly the token's: "123" is read with "(i3)".
  std::string format = "(i" + std::to_string(length) + ")";
  if (platform::read_internal(work.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(length)),
                              format, {value}) != platform::ios::ok)
    return 0;
  return value;
}

float Idpwort(int k, int n, std::string& line) {
  const int m = usable(n, line);
  // Done before the search, so tabs and other control characters separate tokens as well.
  for (int i = 0; i < m; ++i)
    if (static_cast<unsigned char>(line[i]) <= ' ') line[i] = ' ';
  int first = 0, length = 0;
  if (!find_token(k, m, line, first, length)) return 0.0f;
  const std::string token = line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(length));
  // The last point of the line up to the end of the token.
  const std::size_t last_point = line.substr(0, static_cast<std::size_t>(first - 1 + length)).rfind('.');
  const int point = last_point == std::string::npos ? 0 : static_cast<int>(last_point) + 1;
  // Characters of the token behind the point. In "x 12.5 " the token starts at column 3 with
  // length 4 and the point is at column 5, so after is 1 and a real is read. "12." gives 0 and
  // goes to the integer branch, as does a point that lies before the token.
  const int after = first + length - 1 - point;
  if (point >= first && after >= 1 && after <= 7) {
    float value = 0.0f;
    return platform::read_list_internal(token, {value}) == platform::ios::ok ? value : 0.0f;
  }
  std::int32_t value = 0;
  return platform::read_list_internal(token, {value}) == platform::ios::ok ? static_cast<float>(value) : 0.0f;
}

void Idpput(int value, int k, int n, std::string& line) {
  const int m = usable(n, line);
  int first = 0, length = 0;
  if (!find_token(k, m, line, first, length)) return;
  const int d = digit_count(value);
  std::string digits;
  if (platform::write_internal(digits, "(i" + std::to_string(d) + ")", {static_cast<std::int32_t>(value)}) !=
      platform::ios::ok)
    return;
  // The edit works on the first m characters; what follows them in the caller's line is kept.
  std::string head = line.substr(0, static_cast<std::size_t>(m));
  if (d == length) {
    head.replace(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(d), digits);
  } else {
    // The digits at the token's start, then the rest from the blank that ended it.
    head = head.substr(0, static_cast<std::size_t>(first - 1)) + digits +
           head.substr(static_cast<std::size_t>(first - 1 + length));
    // Restores the length. Putting 123 for token 2 of "a 7 b " builds "a 123 b ", which is cut to
    // the six characters "a 123 "; a shorter number leaves room that blanks fill.
    head.resize(static_cast<std::size_t>(m), ' ');
  }
  line.replace(0, static_cast<std::size_t>(m), head);
}

void Substr(std::string& target, int i1, int i2, const std::string& source, int j1, int j2) {
  for (int i = i1, j = j1; i <= i2; ++i, ++j) {
    // The target never grows: positions outside it are passed over while j still counts on.
    if (i < 1 || i > static_cast<int>(target.size())) continue;
    // With i1 = 2, i2 = 5, j1 = 1, j2 = 2 and source "ABCD", columns 2 and 3 receive A and B,
    // columns 4 and 5 blanks.
    const bool from_source = j <= j2 && j >= 1 && j <= static_cast<int>(source.size());
    target[i - 1] = from_source ? source[j - 1] : ' ';
  }
}

int Lenvor(int n, const std::string& text) {
  const int m = usable(n, text);
  for (int i = 0; i < m; ++i)
    if (below_blank(text[i])) return i;
  return n;
}

int Lenpkt(int n, const std::string& text) {
  // Searches backwards from the end: "abc.." gives 3.
  for (int i = usable(n, text); i >= 1; --i)
    if (text[i - 1] != '.') return i;
  return 1;
}

int Indzei(int n, const std::string& text, char c) {
  const int m = usable(n, text);
  for (int i = 0; i < m; ++i)
    if (text[i] == c) return i + 1;
  return 0;
}

int Rgleich(float a, float b) { return std::fabs(a - b) < 0.0001f ? 1 : 0; }

int Irr(int a, int b) { return a == b ? 1 : 0; }

int Sgntol(float x) {
  // Tested first, so the comparison below decides between 1 and -1 for values clearly off zero.
  if (std::fabs(x) < 0.00001f) return 0;
  return x >= 0.0f ? 1 : -1;
}

int Sgntod(double x) {
  if (std::fabs(x) < 0.000001) return 0;
  return x >= 0.0 ? 1 : -1;
}

// The unsigned shift brings in zeros for a negative word. The mask keeps the shift below 32,
// beyond which it is undefined; n = 33 tests bit 1.
int Bittst(int word, int n) { return static_cast<int>((static_cast<std::uint32_t>(word) >> (n & 31)) & 1u); }

int Bitnot(int word, int n) { return 1 - Bittst(word, n); }

int Bitsetz(int word, int switch_, int n) {
  const std::uint32_t bit = 1u << (n & 31);
  const std::uint32_t w = static_cast<std::uint32_t>(word);
  // Word 5 with bit 1 set gives 7; with bit 0 cleared it gives 4.
  return static_cast<int>(switch_ == 1 ? (w | bit) : (w & ~bit));
}

}  // namespace framework

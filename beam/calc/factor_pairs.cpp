/*
 * Fills two parallel vectors, where the same index in both forms one pair, with the full product
 * of factors and then compacts them through Bbdoppel. The vectors keep their size, so count alone
 * marks where the valid pairs end.
 */
#include "beam/calc/factor_pairs.h"

#include <cmath>
#include <cstddef>

namespace kavo3 {

namespace {
constexpr float factor_tolerance = 0.00001f;
}

// With count 3 and position 1, indices 1 and 2 move to 0 and 1; index 2 keeps its stale value.
void Bbdoppel(std::vector<float>& p, std::vector<float>& s, int position, int& count, int /*n*/) {
  count -= 1;
  for (int g = position; g <= count; ++g) {
    p[static_cast<std::size_t>(g - 1)] = p[static_cast<std::size_t>(g)];
    s[static_cast<std::size_t>(g - 1)] = s[static_cast<std::size_t>(g)];
  }
}

// Steps:
//  1. every factor a of a load case of kind k with every factor b;
//  2. pairs with a zero factor and repeats removed in place.
void Bbbbb(int k, std::string_view letters, const std::vector<float>& a, const std::vector<float>& b,
           std::vector<float>& p, std::vector<float>& s, int n, int& count) {
  // At most n load cases match, each adding n pairs, so the appends below stay in bounds.
  const std::size_t size = static_cast<std::size_t>(n > 0 ? n * n : 0);
  p.assign(size, 0.0f);
  s.assign(size, 0.0f);
  count = 0;
  if (k < 1 || k > static_cast<int>(action_kinds.size())) return;
  const char kind = action_kinds[static_cast<std::size_t>(k - 1)];
  for (int i = 1; i <= n; ++i) {
    // Load cases beyond the end of letters match no kind.
    if (static_cast<std::size_t>(i) > letters.size() || letters[static_cast<std::size_t>(i - 1)] != kind) continue;
    for (int r = 1; r <= n; ++r) {
      p[static_cast<std::size_t>(count)] = a[static_cast<std::size_t>(i - 1)];
      s[static_cast<std::size_t>(count)] = b[static_cast<std::size_t>(r - 1)];
      ++count;
    }
  }
  int g = 1;
  while (g <= count) {
    const float pg = p[static_cast<std::size_t>(g - 1)];
    const float sg = s[static_cast<std::size_t>(g - 1)];
    bool remove = std::fabs(pg) < factor_tolerance || std::fabs(sg) < factor_tolerance;
    for (int r = 1; !remove && r < g; ++r)
      remove = std::fabs(p[static_cast<std::size_t>(r - 1)] - pg) < factor_tolerance &&
               std::fabs(s[static_cast<std::size_t>(r - 1)] - sg) < factor_tolerance;
    // After a removal g stays, since the next pair has moved into that position unchecked.
    if (remove) Bbdoppel(p, s, g, count, n);
    else ++g;
  }
}

}  // namespace kavo3

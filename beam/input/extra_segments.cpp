/*
 * Keeps the extra segments of directions Y and Z as groups of consecutive fields. Zusanp() fits
 * the groups to the current field count, and Zusend() moves the end of one group and adjusts its
 * neighbours. Both finish with Zuspos(), which derives positions, lengths and signs from the field
 * numbers, so these are never edited directly.
 */
#include "beam/input/extra_segments.h"

#include "beam/input/strein_words.h"

#include <algorithm>

#include "beam/input/system_division.h"

namespace beam {
namespace {

// Groups and fields count from 1, the arrays from 0.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// Group q of direction d (2 Y, 3 Z).
Zusatzsatz& group(Strein& s, int d, int q) { return s.Zusatz[at(q)][static_cast<std::size_t>(d - 2)]; }
const Zusatzsatz& group(const Strein& s, int d, int q) { return s.Zusatz[at(q)][static_cast<std::size_t>(d - 2)]; }
int& group_count(Strein& s, int d) { return word(s, istr::extra_groups(d)); }
// Only this const overload limits the count to 0 to 10; the other one hands out the word itself
// for writing.
int group_count(const Strein& s, int d) { return std::clamp(word(s, istr::extra_groups(d)), 0, 10); }

float field_length(const Strein& s, int d, int i) {
  return d == direction_z ? s.Feld[at(i)].length : s.Abschn2[at(i)].length;
}

// Fits the groups of direction d to its field count N.
void fit_groups(Strein& s, int d) {
  const int N = field_count(s, d);
  const int n = group_count(s, d);
  // Without groups each field gets its own, with 1/300 of its length as value: a length of 6 gives
  // 0.02.
  if (n == 0) {
    for (int j = 1; j <= N; ++j) {
      Zusatzsatz& g = group(s, d, j);
      g.first_field = g.last_field = j;
      g.value = field_length(s, d, j) / 300.0f;
    }
    if (N > 0) group(s, d, 1).sign = 1;
    group_count(s, d) = N;
  } else if (group(s, d, n).last_field < N) {
    // Fields added at the end get one group each with value 0, up to ten groups in all.
    int q = n;
    for (int i = group(s, d, n).last_field + 1; i <= N && q < 10; ++i) {
      Zusatzsatz& g = group(s, d, ++q);
      g.first_field = g.last_field = i;
      g.value = 0.0f;
    }
    group_count(s, d) = q;
  } else if (group(s, d, n).last_field > N) {
    // No field left: no group either.
    int kept = 0;
    // Fields were removed: the group that contains the new last field is cut there and the groups
    // behind it are dropped.
    for (int q = 1; q <= n && kept == 0; ++q)
      if (group(s, d, q).first_field <= N && N <= group(s, d, q).last_field) kept = q;
    if (kept > 0) group(s, d, kept).last_field = N;
    group_count(s, d) = kept;
  }
  Zuspos(s, d);
}

}  // namespace

void Zuspos(Strein& s, int d) {
  const int n = group_count(s, d);
  for (int q = 1; q <= n; ++q) {
    Zusatzsatz& g = group(s, d, q);
    const int first = std::clamp(g.first_field, 1, 10);
    const int last = std::clamp(g.last_field, 0, 10);
    g.start = division_length(s, d, first - 1);
    float length = 0.0f;
    for (int i = first; i <= last; ++i) length += field_length(s, d, i);
    g.length = length;
    g.end = g.start + length;
    // Signs alternate from group 1, whose own sign is kept, so inserting or removing a group may
    // flip all later ones.
    if (q > 1) g.sign = -group(s, d, q - 1).sign;
  }
}

void Zusanp(Strein& s) {
  fit_groups(s, direction_y);
  fit_groups(s, direction_z);
}

bool last_field_allowed(const Strein& s, int d, int q, int b) {
  if (q < 1 || q > group_count(s, d)) return false;
  return b >= group(s, d, q).first_field && b <= field_count(s, d);
}

// Moves the end of group q from field a to b in the direction Richtung; a must be its present last
// field. False means that nothing was changed.
bool Zusend(Strein& s, int q, int a, int b) {
  const int d = s.Richtung;
  if (d != direction_y && d != direction_z) return false;
  if (b == a || !last_field_allowed(s, d, q, b)) return false;
  const int N = field_count(s, d);
  int n = group_count(s, d);
  if (b > a) {
    if (b == N) {
      n = q;
    } else {
      int g = q + 1;
      while (g <= n && !(group(s, d, g).first_field <= b && b <= group(s, d, g).last_field)) ++g;
      if (g > n) return false;
      // The groups from g (b inside it) or from g + 1 (b its last field)
      // follow group q directly.
      const int from = b == group(s, d, g).last_field ? g + 1 : g;
      // With groups 1-2, 3-4, 5-6 and q = 1, b = 3 leaves 1-3, 4-4, 5-6. With b = 4 the second
      // group is swallowed, leaving 1-4 and 5-6.
      for (int k = from; k <= n; ++k) group(s, d, q + 1 + k - from) = group(s, d, k);
      n = q + n - from + 1;
      if (q + 1 <= n) group(s, d, q + 1).first_field = b + 1;
    }
    group(s, d, q).last_field = b;
  } else {
    if (n >= 10) return false;
    // Shrinking opens a new group for the freed fields, so the later ones move up, last first to
    // avoid overwriting.
    for (int k = n; k >= q + 1; --k) group(s, d, k + 1) = group(s, d, k);
    // After the shift the old neighbour stands at q + 2; the new group copies its remaining words,
    // or starts with defaults behind the last group.
    Zusatzsatz next = q + 1 <= n ? group(s, d, q + 2) : Zusatzsatz{};
    next.first_field = b + 1;
    next.last_field = a;
    group(s, d, q + 1) = next;
    group(s, d, q).last_field = b;
    ++n;
  }
  group_count(s, d) = n;
  Zuspos(s, d);
  return true;
}

}  // namespace beam

#include "wall/input/section_finder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

constexpr float tolerance = 0.005f;  // of the base sections' abscissae
constexpr int max_points = 40;

int& point_count(Kuvicm& m) { return m.Nwp; }

// Every stored point number: the base points and both design tables, all
// their rows (while a table is filled for the first time its count is 0,
// and the rows entered so far must follow an insertion too).
template <typename F>
void each_point_number(Kuvicm& m, F&& f) {
  f(m.Iwp1);
  f(m.Iwp2);
  for (int i = 1; i <= stem_sections; ++i) f(m.Bsi(i)), f(m.Bsj(i));
  for (int i = 1; i <= base_sections; ++i) f(m.Bti(i)), f(m.Btj(i));
}

// Point i of the polygon taken as closed (point Nwp + 1 is point 1).
float closed_x(const Kuvicm& m, int i) { return i == m.Nwp + 1 ? m.Xw(1) : m.Xw(i); }
float closed_y(const Kuvicm& m, int i) { return i == m.Nwp + 1 ? m.Yw(1) : m.Yw(i); }

// A point that could not be inserted (the polygon is full).
constexpr int no_room = -1;

// The point on the edge a..b at the level y, inserted at position p; its
// number, no_room when there was none.
int point_at_level(Kuvicm& m, int a, int b, int p, float y) {
  const float ya = closed_y(m, a), yb = closed_y(m, b), xa = closed_x(m, a), xb = closed_x(m, b);
  const float x = ya == yb ? xa : xa + (xb - xa) * (y - ya) / (yb - ya);
  return insert_wall_point(m, p, x, y) ? p : no_room;
}

// The point on the edge a..b at the abscissa x, inserted at position p.
int point_at_abscissa(Kuvicm& m, int a, int b, int p, float x) {
  const float ya = m.Yw(a), yb = m.Yw(b), xa = m.Xw(a), xb = m.Xw(b);
  const float y = xa == xb ? ya : ya + (yb - ya) * (x - xa) / (xb - xa);
  return insert_wall_point(m, p, x, y) ? p : 0;
}

// The front face's point at level y: the first point j = Iwp2..Nwp at that
// level (the next one when it also is), else a point inserted into the
// first edge j..j+1 (the polygon closed) that spans the level; 0 none,
// no_room when the point could not be inserted.
int front_point(Kuvicm& m, float y, bool next_to_the_right) {
  for (int j = m.Iwp2; j <= m.Nwp; ++j) {
    if (m.Yw(j) != y) continue;
    const bool next = j + 1 <= m.Nwp && m.Yw(j + 1) == y && (!next_to_the_right || m.Xw(j + 1) > m.Xw(j));
    return next ? j + 1 : j;
  }
  for (int j = m.Iwp2; j <= m.Nwp; ++j)
    if (closed_y(m, j) < y && y < closed_y(m, j + 1)) return point_at_level(m, j, j + 1, j + 1, y);
  return 0;
}

void tell_once(bool& told, int text) {
  if (told) return;
  told = true;
  Winerr(text, text);
}

// Mode 1.
void propose_stem(Kuvicm& m) {
  bool told = false;
  m.Nbs = 0;
  auto add = [&](float level) -> int {
    if (m.Nbs >= stem_sections) {
      tell_once(told, too_many_sections_text);
      return 0;
    }
    const int i = ++m.Nbs;
    m.Bsa(i) = level;
    m.Bsi(i) = m.Bsj(i) = 0;
    return i;
  };
  if (m.Opt(8) == 1)
    for (int a = 1; a <= std::min<int>(m.Nank, 20); ++a) add(m.Ank2(a));
  for (int k = 2; k <= m.Iwp1; ++k) {
    const bool flat_before = m.Yw(k - 1) == m.Yw(k) && m.Xw(k - 1) != m.Xw(k);
    const bool flat_after_leftwards = k + 1 <= m.Nwp && m.Yw(k + 1) == m.Yw(k) && m.Xw(k + 1) < m.Xw(k);
    bool known = false;
    for (int i = 1; i <= m.Nbs; ++i) known = known || m.Bsa(i) == m.Yw(k);
    if (flat_before || flat_after_leftwards || known) continue;
    const int i = add(m.Yw(k));
    if (i == 0) continue;
    m.Bsi(i) = k;
    m.Bsj(i) = std::max(front_point(m, m.Yw(k), false), 0);
  }
  // From the top down, equal levels once.
  auto row = [&m](int i) { return std::tuple(m.Bsa(i), m.Bsb(i), m.Bsc(i), m.Bsi(i), m.Bsj(i)); };
  auto set = [&m](int i, const std::tuple<float, float, float, int, int>& r) {
    std::tie(m.Bsa(i), m.Bsb(i), m.Bsc(i), m.Bsi(i), m.Bsj(i)) = r;
  };
  std::vector<std::tuple<float, float, float, int, int>> rows;
  for (int i = 1; i <= m.Nbs; ++i) rows.push_back(row(i));
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
  for (std::size_t i = 0; i + 1 < rows.size();) {
    if (std::get<0>(rows[i]) == std::get<0>(rows[i + 1])) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  m.Nbs = static_cast<int>(rows.size());
  for (int i = 1; i <= m.Nbs; ++i) set(i, rows[static_cast<std::size_t>(i - 1)]);
}

// Mode 2.
void tie_stem_section(Kuvicm& m, int q) {
  const float level = m.Bsa(q);
  int first = 0;
  for (int k = 1; k <= m.Iwp1 && first == 0; ++k) {
    if (m.Yw(k) != level) continue;
    first = k + 1 <= m.Iwp1 && m.Yw(k + 1) == m.Yw(k) && m.Xw(k + 1) < m.Xw(k) ? k + 1 : k;
  }
  if (first == 0)
    for (int k = 1; k <= m.Iwp1 - 1; ++k)
      if (m.Yw(k) > level && level > m.Yw(k + 1)) {
        first = point_at_level(m, k, k + 1, k + 1, level);
        break;
      }
  // A point refused for want of room leaves the number 0 (not the one of
  // the level before).
  if (first != 0) m.Bsi(q) = std::max(first, 0);
  const int second = front_point(m, level, true);
  if (second != 0) m.Bsj(q) = std::max(second, 0);
}

// The first point j = from..to with its x within the tolerance of x.
int point_at_x(const Kuvicm& m, int from, int to, float x) {
  const int step = from <= to ? 1 : -1;
  for (int j = from; step > 0 ? j <= to : j >= to; j += step)
    if (std::fabs(m.Xw(j) - x) < tolerance) return j;
  return 0;
}

// A point inserted at the first j = from..to whose edge j-1..j has
// Xw(j) < x <= Xw(j-1); 0 none.
int inserted_at_x(Kuvicm& m, int from, int to, float x) {
  for (int j = std::max(from, 2); j <= to; ++j)
    if (m.Xw(j) < x && x <= m.Xw(j - 1)) return point_at_abscissa(m, j - 1, j, j, x);
  return 0;
}

// Mode 3.
void propose_base(Kuvicm& m) {
  bool told = false;
  m.Nbt = 0;
  auto add = [&](float x, int point) -> int {
    if (m.Nbt >= base_sections) {
      tell_once(told, too_many_sections_text);
      return 0;
    }
    const int i = ++m.Nbt;
    m.Bta(i) = x;
    m.Bti(i) = point;
    m.Btj(i) = 0;
    return i;
  };
  // The back face's flat edges towards the backfill: a section at their
  // start, its second point on the base.
  for (int k = 2; k <= m.Iwp1; ++k) {
    const float dx = m.Xw(k) - m.Xw(k - 1);
    if (m.Xw(k - 1) <= m.Xw(k) && std::fabs(m.Yw(k) - m.Yw(k - 1)) <= dx) add(m.Xw(k - 1), k - 1);
  }
  for (int i = 1; i <= m.Nbt; ++i) {
    int j = point_at_x(m, m.Bti(i) + 1, m.Iwp2, m.Bta(i));
    if (j == 0) j = inserted_at_x(m, m.Bti(i) + 1, m.Iwp2, m.Bta(i));
    m.Btj(i) = j;
  }
  // The front face's flat edges: a section at their end.
  for (int k = m.Iwp2 + 1; k <= m.Nwp; ++k) {
    const float dx = m.Xw(k) - m.Xw(k - 1);
    if (std::fabs(m.Yw(k) - m.Yw(k - 1)) > dx) continue;
    const int i = add(m.Xw(k), k);
    if (i == 0) continue;
    int j = point_at_x(m, m.Iwp1, m.Iwp2, m.Bta(i));
    if (j == 0) {
      j = inserted_at_x(m, m.Iwp1 + 1, m.Iwp2, m.Bta(i));
      // The point was inserted before this one: go on after it.
      if (j != 0 && j <= k) ++k;
    }
    m.Btj(i) = j;
  }
  // By their first point.
  std::vector<std::tuple<int, float, float, float, int>> rows;
  for (int i = 1; i <= m.Nbt; ++i) rows.emplace_back(m.Bti(i), m.Bta(i), m.Btb(i), m.Btc(i), m.Btj(i));
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  for (int i = 1; i <= m.Nbt; ++i)
    std::tie(m.Bti(i), m.Bta(i), m.Btb(i), m.Btc(i), m.Btj(i)) = rows[static_cast<std::size_t>(i - 1)];
}

// Mode 4; true when the row is refused.
bool tie_base_section(Kuvicm& m, int q) {
  if (m.Bti(q) > 0 && std::fabs(m.Bta(q) - m.Xw(m.Bti(q))) > tolerance) {
    Winerr(section_off_point_first, section_off_point_last);
    return true;
  }
  if (m.Btj(q) == -1) m.Btj(q) = 0;
  int j =
      m.Bti(q) < m.Iwp1 ? point_at_x(m, m.Bti(q) + 1, m.Nwp, m.Bta(q)) : point_at_x(m, m.Bti(q) - 1, m.Iwp1, m.Bta(q));
  if (j == 0) j = inserted_at_x(m, 2, m.Iwp2, m.Bta(q));
  if (j != 0) m.Btj(q) = j;
  return false;
}

}  // namespace

bool insert_wall_point(Kuvicm& m, int p, float x, float y) {
  int& n = point_count(m);
  if (n >= max_points) {
    Winerr(no_room_for_point_text, no_room_for_point_text);
    return false;
  }
  each_point_number(m, [p](std::int32_t& k) {
    if (k >= p) ++k;
  });
  for (int i = n; i >= p; --i) {
    m.Xw(i + 1) = m.Xw(i);
    m.Yw(i + 1) = m.Yw(i);
    m.Iwpart(i + 1) = m.Iwpart(i);
  }
  ++n;
  m.Xw(p) = x;
  m.Yw(p) = y;
  m.Iwpart(p) = 0;
  return true;
}

void remove_section_points(Kuvicm& m, float level) {
  for (bool removed = true; removed;) {
    removed = false;
    for (int k = 1; k <= m.Nwp; ++k) {
      if (k == m.Iwp1 || m.Yw(k) != level || m.Iwpart(k) != 0) continue;
      for (int i = k; i < m.Nwp; ++i) {
        m.Xw(i) = m.Xw(i + 1);
        m.Yw(i) = m.Yw(i + 1);
        m.Iwpart(i) = m.Iwpart(i + 1);
      }
      m.Xw(m.Nwp) = m.Yw(m.Nwp) = 0.0f;
      m.Iwpart(m.Nwp) = 0;
      --m.Nwp;
      each_point_number(m, [k](std::int32_t& p) {
        if (p > k) --p;
      });
      removed = true;
      break;
    }
  }
}

void HSCHNI(int mode, int row, int& error) {
  Kuvicm& m = kuvicm;
  switch (mode) {
    case 1:
      error = 0;
      propose_stem(m);
      break;
    case 2: tie_stem_section(m, row); break;
    case 3:
      error = 0;
      propose_base(m);
      break;
    case 4: error = tie_base_section(m, row) ? 1 : 0; break;
    default: break;
  }
}

}  // namespace wall

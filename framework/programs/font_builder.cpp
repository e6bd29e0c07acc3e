/*
 * Turns the text of a stroke font into the start, last and stroke tables. build_font parses 95
 * lines into glyphs, glyph_set adds the composed signs under their codes, and words_of thins the
 * polylines and encodes them. Each pass starts again from the unsimplified glyphs with a coarser
 * tolerance, until the words of the whole set fit. A source glyph gets its code from its position
 * alone, so the lines must stand in code order.
 */
#include "framework/programs/font_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace font_builder {

namespace {

// A point in font units, x from the glyph's left bound and y upward from the baseline. The
// equality serves to find closed lines and repeated points.
struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
using Polyline = std::vector<Point>;

struct Glyph {
  std::vector<Polyline> strokes;
  int advance = 0;
};

constexpr int scale = 2;     // font units per source unit
constexpr int baseline = 9;  // source y of the baseline
// Each range spans 100 values; with pen up or down that makes 20000 combinations, as many as the
// words 0 to 19999 that in_range accepts.
constexpr int x_min = -39, x_max = 60, y_min = -29, y_max = 70;

// One glyph of the source text form.
bool parse_glyph(const std::string& line, Glyph& glyph) {
  // Ten characters guarantee the first pair, which holds the bounds. The pair count includes it,
  // so the points begin at pair 1.
  if (line.size() < 10) return false;
  const int pairs = std::stoi(line.substr(5, 3));
  const std::string data = line.substr(8);
  if (static_cast<int>(data.size()) < 2 * pairs) return false;
  const int left = data[0] - 'R';
  const int right = data[1] - 'R';
  // Bounds J and Z give left -8 and right 8, an advance of 32.
  glyph.advance = (right - left) * scale;
  Polyline current;
  for (int i = 1; i < pairs; ++i) {
    const char cx = data[static_cast<std::size_t>(2 * i)];
    const char cy = data[static_cast<std::size_t>(2 * i + 1)];
    // A lift ends the polyline; lifts in a row add no empty stroke.
    if (cx == ' ' && cy == 'R') {
      if (!current.empty()) glyph.strokes.push_back(current);
      current.clear();
      continue;
    }
    // F gives 70 - 82 = -12 and so y = (9 + 12) * 2 = 42; a source y of 9 lands on 0.
    current.push_back({(cx - 'R' - left) * scale, (baseline - (cy - 'R')) * scale});
  }
  if (!current.empty()) glyph.strokes.push_back(current);
  return true;
}

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Equal end points would divide by zero, so t = 0 measures to that point. The clamp keeps the
  // foot within the segment.
  double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Douglas-Peucker: the points that keep the polyline within the tolerance.
void simplify(const Polyline& in, std::size_t i, std::size_t j, double tolerance, std::vector<bool>& keep) {
  if (j <= i + 1) return;
  double worst = -1;
  std::size_t at = i;
  for (std::size_t k = i + 1; k < j; ++k) {
    const double d = distance_to_segment(in[k], in[i], in[j]);
    if (d > worst) {
      worst = d;
      at = k;
    }
  }
  // The comparison is strict: at tolerance 0 only points on the chord are dropped. Both halves are
  // shorter than the whole, so the recursion ends at neighbouring points.
  if (worst > tolerance) {
    keep[at] = true;
    simplify(in, i, at, tolerance, keep);
    simplify(in, at, j, tolerance, keep);
  }
}

Polyline simplified(const Polyline& in, double tolerance) {
  if (in.size() <= 2) return in;
  std::vector<bool> keep(in.size(), false);
  keep.front() = keep.back() = true;
  // A closed line (an O) is split at its farthest point so that it keeps its body.
  if (in.front() == in.back()) {
    std::size_t far = 0;
    double best = -1;
    for (std::size_t k = 1; k + 1 < in.size(); ++k) {
      const double d = std::hypot(in[k].x - in[0].x, in[k].y - in[0].y);
      if (d > best) {
        best = d;
        far = k;
      }
    }
    // The ring of the degree sign splits at (14, 42), 8 units from its start (6, 42). Its top and
    // bottom lie 4 units off that chord and stay while the tolerance is below 4.
    keep[far] = true;
    simplify(in, 0, far, tolerance, keep);
    simplify(in, far, in.size() - 1, tolerance, keep);
  } else {
    simplify(in, 0, in.size() - 1, tolerance, keep);
  }
  Polyline out;
  for (std::size_t k = 0; k < in.size(); ++k)
    if (keep[k] && (out.empty() || !(out.back() == in[k]))) out.push_back(in[k]);
  return out;
}

// Stroke words of a glyph: each polyline a move and its lines; a last move to
// the advance unless the last point stands there already.
std::vector<int> words_of(const Glyph& g, double tolerance) {
  std::vector<int> words;
  Point last{0, 0};
  bool any = false;
  for (const Polyline& raw : g.strokes) {
    const Polyline line = simplified(raw, tolerance);
    if (line.empty()) continue;
    words.push_back(framework::encode_stroke(false, line[0].x, line[0].y));
    // A single point needs a pen-down word to its own place, or it would be a mere move.
    if (line.size() == 1) words.push_back(framework::encode_stroke(true, line[0].x, line[0].y));
    for (std::size_t k = 1; k < line.size(); ++k) words.push_back(framework::encode_stroke(true, line[k].x, line[k].y));
    last = line.back();
    any = true;
  }
  // Only x is compared; the height of the last point does not matter. A glyph without strokes,
  // such as a blank, consists of this one word.
  if (!any || last.x != g.advance) words.push_back(framework::encode_stroke(false, g.advance, 0));
  return words;
}

// Scales first, then moves: with factor 0.5 and dy 24 a top at 42 comes to 45 and the baseline to
// 24. The advance is copied unscaled, so the caller must set it.
Glyph shifted(const Glyph& g, int dx, int dy, double factor = 1.0) {
  Glyph out;
  out.advance = g.advance;
  for (const Polyline& line : g.strokes) {
    Polyline p;
    for (const Point q : line)
      p.push_back({static_cast<int>(std::lround(q.x * factor)) + dx, static_cast<int>(std::lround(q.y * factor)) + dy});
    out.strokes.push_back(p);
  }
  return out;
}

// A letter with two dots above it at height y.
Glyph with_dots(const Glyph& base, int y) {
  Glyph g = base;
  // Each dot is a dash 2 units long; two-point lines pass simplified unchanged, so the dots
  // survive every tolerance.
  const int centre = base.advance / 2;
  g.strokes.push_back({{centre - 6, y}, {centre - 4, y}});
  g.strokes.push_back({{centre + 4, y}, {centre + 6, y}});
  return g;
}

// Needs all 95 glyphs, which build_font checks before the call. The map's order by code is also
// the order of the words in the table.
std::map<int, Glyph> glyph_set(const std::vector<Glyph>& ascii) {
  std::map<int, Glyph> set;
  for (int c = 32; c <= 126; ++c) set[c] = ascii[static_cast<std::size_t>(c - 32)];
  // Returns a copy, so changing a composed sign leaves its base letter as it was.
  auto a = [&](char c) { return ascii[static_cast<std::size_t>(c - 32)]; };
  set[0x8E] = with_dots(a('A'), 50);  // Ä
  set[0x99] = with_dots(a('O'), 50);  // Ö
  set[0x9A] = with_dots(a('U'), 50);  // Ü
  set[0x84] = with_dots(a('a'), 36);  // ä
  set[0x94] = with_dots(a('o'), 36);  // ö
  set[0x81] = with_dots(a('u'), 36);  // ü
  Glyph sz;                           // ß: stem, round top, waist, round belly
  sz.advance = 30;
  // Points of the signs drawn here are already in font units and are not multiplied by scale.
  sz.strokes.push_back({{6, -14},
                        {6, 34},
                        {9, 40},
                        {14, 43},
                        {19, 42},
                        {23, 38},
                        {23, 32},
                        {16, 26},
                        {23, 22},
                        {25, 16},
                        {25, 6},
                        {21, 1},
                        {16, 0},
                        {12, 1}});
  set[0xE1] = sz;
  Glyph degree;  // °: a small ring high up
  degree.advance = 20;
  degree.strokes.push_back({{6, 42}, {10, 46}, {14, 42}, {10, 38}, {6, 42}});
  set[0xF8] = degree;
  Glyph two = shifted(a('2'), 0, 24, 0.5);
  two.advance = a('2').advance / 2 + 4;
  set[0xFD] = two;  // ²
  Glyph three = shifted(a('3'), 0, 24, 0.5);
  three.advance = a('3').advance / 2 + 4;
  set[0xFC] = three;     // ³
  Glyph micro = a('u');  // µ: u with a long first stem
  // The long stem takes the x of the first point of u, or 8 if there is none.
  const int stem = micro.strokes.empty() || micro.strokes[0].empty() ? 8 : micro.strokes[0][0].x;
  micro.strokes.push_back({{stem, 28}, {stem, -14}});
  set[0xE6] = micro;
  Glyph plus_minus;  // ±
  plus_minus.advance = 36;
  plus_minus.strokes.push_back({{18, 34}, {18, 12}});
  plus_minus.strokes.push_back({{6, 23}, {30, 23}});
  plus_minus.strokes.push_back({{6, 4}, {30, 4}});
  set[0xF1] = plus_minus;
  return set;
}

// The advance is tested too because words_of encodes it as an x coordinate.
bool in_range(const std::vector<int>& words, int advance) {
  if (advance > x_max) return false;
  for (int w : words) {
    const framework::StrokeWord s = framework::decode_stroke(w);
    if (w < 0 || w > 19999 || s.x < x_min || s.x > x_max || s.y < y_min || s.y > y_max) return false;
  }
  return true;
}

}  // namespace

// Must list the same codes as the keys of glyph_set: 95 of ASCII and 12 composed. Codes above 127
// are negative where char is signed.
std::string glyph_codes() {
  std::string codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(static_cast<char>(c));
  for (int c : {0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1, 0xF8, 0xFD, 0xFC, 0xE6, 0xF1})
    codes.push_back(static_cast<char>(c));
  return codes;
}

BuildResult build_font(std::string_view source) {
  BuildResult result;
  std::vector<Glyph> ascii;
  std::istringstream in{std::string(source)};
  std::string line;
  // Lines after the 95th glyph are ignored; empty lines do not count as glyphs.
  while (std::getline(in, line) && ascii.size() < 95) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Glyph g;
    if (!parse_glyph(line, g)) {
      result.message = "Zeichen " + std::to_string(32 + ascii.size()) + " der Quelle nicht lesbar";
      return result;
    }
    ascii.push_back(g);
  }
  if (ascii.size() < 95) {
    result.message = "Quelle hat nur " + std::to_string(ascii.size()) + " von 95 Zeichen";
    return result;
  }
  const std::map<int, Glyph> set = glyph_set(ascii);
  // The smallest tolerance (in steps of a quarter unit, up to 6 units) with
  // which every glyph fits.
  for (double tolerance = 0; tolerance <= 6.0; tolerance += 0.25) {
    // Fresh tables for each pass, since one that ran out of room leaves them partly filled.
    framework::FontTables t;
    int used = 0;
    bool fits = true;
    for (const auto& [code, glyph] : set) {
      const std::vector<int> words = words_of(glyph, tolerance);
      // A coordinate out of range ends the build at once; only a lack of room leads to the next
      // tolerance.
      if (!in_range(words, glyph.advance)) {
        result.message = "Zeichen " + std::to_string(code) + " liegt ausserhalb des Koordinatenbereichs";
        return result;
      }
      if (used + static_cast<int>(words.size()) > framework::font_stroke_count) {
        fits = false;
        break;
      }
      // start and last count words from 1 and include both ends, while the arrays count from 0: a
      // first glyph of one word gets 1 and 1, the next starts at 2.
      t.start[static_cast<std::size_t>(code - 1)] = used + 1;
      for (int w : words) t.stroke[static_cast<std::size_t>(used++)] = w;
      t.last[static_cast<std::size_t>(code - 1)] = used;
    }
    // Steps of 0.25 are exact in binary, so 6.0 itself is tried, the last of at most 25 passes.
    if (!fits) continue;
    result.ok = true;
    result.tables = t;
    result.words = used;
    result.tolerance = tolerance;
    std::ostringstream m;
    m << used << " Strichworte, Toleranz " << tolerance << " Einheiten";
    result.message = m.str();
    return result;
  }
  result.message = "Die Zeichen passen auch vereinfacht nicht in 1250 Strichworte";
  return result;
}

}  // namespace font_builder

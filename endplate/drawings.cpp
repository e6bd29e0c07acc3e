#include "endplate/drawings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "framework/core/number_picture.h"
#include "incl/metcom.h"

namespace joint {
namespace {

using framework::PlotPoint;

constexpr float pi = std::numbers::pi_v<float>;
constexpr float label_size = 4.0f / 2.35f;
constexpr float legend_size = 3.0f / 2.35f;
// Further coordinates are dropped without notice; 31 coordinates make at most 30 chain pieces.
constexpr int max_chain_coordinates = 31;

// Value numbers count from 1, so val(v, 1) reads v[0]; k must be at least 1 because the index is
// unsigned.
float val(const DrawingValues& v, int k) { return v[static_cast<std::size_t>(k - 1)]; }

void open_drawing(int unit, std::string_view file_name, int name_length, int mode) {
  // The name length counts only for a positive mode; otherwise Metini is given length 0 along with
  // the name.
  const int n = mode > 0 ? name_length : 0;
  framework::Metini(unit, file_name, n, 1, 1, 1, 1);
}

// The plot area that Metini left, narrowed by the given plot units.
int scale_world(float wx0, float wx1, float wy0, float wy1, float left, float right, float bottom, float top) {
  // Reads the limits in metcom, so it must follow open_drawing. The margins make room for chains,
  // labels and legend outside the drawn body.
  return framework::Mwscal(wx0, wx1, wy0, wy1, metcom.plot_xmin + left, metcom.plot_xmax - right,
                           metcom.plot_ymin + bottom, metcom.plot_ymax - top, 0);
}

void text_at(float x, float y, const std::string& text) {
  framework::Mmove(x, y);
  framework::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
}

void line(float x0, float y0, float x1, float y1) {
  framework::Mmove(x0, y0);
  framework::Mplot(x1, y1);
}

// The labels of the tension and compression sides at the right corners of
// the plot area, each framed.
void side_labels(float zug, float druck) {
  framework::Mpen(3);
  framework::Mltype(1);
  framework::Mcsize(label_size, label_size, 0);
  const bool no_compression = druck == 2.0f;
  // zug = 1 puts ZUGSEITE on top and DRUCKSEITE below, zug = 0 the reverse, and any other value
  // DRUCKSEITE twice. druck = 2 overrides this with ZUGSEITE twice. The blanks give both words ten
  // characters, so one frame width fits either.
  const std::string upper = zug != 1.0f && !no_compression ? "DRUCKSEITE" : " ZUGSEITE ";
  const std::string lower = zug != 0.0f && !no_compression ? "DRUCKSEITE" : " ZUGSEITE ";
  const float x = metcom.plot_xmax - 40;
  for (const auto& [y, text] : {std::pair{metcom.plot_ymax - 6, upper}, std::pair{metcom.plot_ymin + 2, lower}}) {
    text_at(x, y, text);
    framework::Mbox(x - 2, y - 2, 42, 8, 0);
  }
}

// Legend lines in the upper right part of the sheet: pen 2, line type 1,
// then the legend's character size with pen 3.
void legend_start() {
  framework::Mpen(2);
  framework::Mltype(1);
  framework::Mcsize(legend_size, legend_size, 0);
  framework::Mpen(3);
}

// The picture is taken by value because the number is written over its # signs; the caller's text
// stays as it was.
std::string filled(std::string picture, float value) {
  framework::using_picture(static_cast<int>(picture.size()), picture, value);
  return picture;
}

// The web thickness as the section drawing writes it: one decimal, a
// trailing ".0" dropped, no leading blanks, "0" before a bare point ("10",
// "8.5", "0.5").
std::string thickness_text(float s) {
  std::string t = filled("####.#", s);
  // With one decimal, a final 0 can only be that decimal, so two characters go, the point
  // included: "10.0" becomes "10", while "8.5" stays.
  if (!t.empty() && t.back() == '0') t.resize(t.size() >= 2 ? t.size() - 2 : 0);
  t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
  if (!t.empty() && t.front() == '.') t.insert(t.begin(), '0');
  return t;
}

}  // namespace

// Dimension chain through the given points, along x for kind 0 and along y for kind 1. q is its
// distance in plot units from the outermost points: negative puts it below or to the left,
// otherwise above or to the right. Only the size of r counts, not its sign.
void Mwmasl(const std::vector<PlotPoint>& points, int n, int kind, float q, float r, int f) {
  n = std::min(n, static_cast<int>(points.size()));
  if (n < 1) return;
  float xmin = 1e38f, xmax = -1e38f, ymin = 1e38f, ymax = -1e38f;
  for (int i = 0; i < n; ++i) {
    const PlotPoint& p = points[static_cast<std::size_t>(i)];
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  std::vector<float> coordinates;
  for (int i = 0; i < n; ++i) {
    const PlotPoint& p = points[static_cast<std::size_t>(i)];
    const float c = kind == 0 ? p.x : p.y;
    // Coordinates closer than 0.01 merge, so a piece of zero width gets no number. Widths 40, 0,
    // 100, 0, 40 from -90 give -90, -50, 50, 90 and thus the pieces 40, 100, 40.
    const bool known =
        std::any_of(coordinates.begin(), coordinates.end(), [c](float d) { return std::fabs(c - d) < 0.01f; });
    if (!known && static_cast<int>(coordinates.size()) < max_chain_coordinates) coordinates.push_back(c);
  }
  // Sorting lets callers list points in either direction, as the chains that start at a right
  // flange tip do, and makes the first coordinate match the start point below.
  std::sort(coordinates.begin(), coordinates.end());
  std::vector<float> plot;
  for (float c : coordinates) plot.push_back(kind == 0 ? framework::Mwtran(c, 0).x : framework::Mwtran(0, c).y);
  std::vector<float> lengths;
  for (std::size_t i = 1; i < plot.size(); ++i) lengths.push_back(plot[i] - plot[i - 1]);

  // The chain starts at its low end, on the side of the points that q selects.
  PlotPoint start;
  if (q < 0) start = framework::Mwtran(xmin, ymin);
  else start = kind == 0 ? framework::Mwtran(xmin, ymax) : framework::Mwtran(xmax, ymin);
  if (kind == 0) start.y += q;
  else start.x += q;
  // The shift takes its sign from q. A chain turned by 90 degrees has its upward normal pointing
  // left, hence the change of sign for kind 1: q = -45 with r = -7 gives e = 7.
  float e = q < 0 ? -std::fabs(r) : std::fabs(r);
  if (kind == 1) e = -e;
  const float angle = kind == 0 ? 0.0f : pi / 2;
  // The lengths are in plot units, so the reciprocal scale brings back world dimensions: at scale
  // 0.5 a piece of 200 is 100 long and the factor 2 restores 200.
  const float factor = 1.0f / (kind == 0 ? metcom.scale_x : metcom.scale_y);
  framework::Mmasli(lengths, static_cast<int>(lengths.size()), start.x, start.y, angle, factor, 1, f, e);
}

bool Profil(int unit, std::string_view file_name, int name_length, int mode, int& status, const DrawingValues& v) {
  (void)status;
  // b1 and t1 belong to the upper flange, b2 and t2 to the lower one, s to the web. World y = 0 is
  // the bottom of the section and x = 0 its axis of symmetry.
  const float h = val(v, 1), b1 = val(v, 2), t1 = val(v, 3), b2 = val(v, 4), t2 = val(v, 5), s = val(v, 6);
  const float bmax = b1 >= b2 ? b1 : b2;
  // Written as a negated comparison so that NaN is refused as well. Returning here leaves no plot
  // opened, and status is not touched in either case.
  if (!(h > 0) || !(bmax > 0)) return false;
  open_drawing(unit, file_name, name_length, mode);
  scale_world(-bmax / 2, bmax / 2, 0, h, 60, 80, 26.74f, 21.5f);

  framework::Mwbox(3, 1, -b2 / 2, 0, b2, t2, 0);
  framework::Mwbox(3, 1, -s / 2, t2, s, h - t1 - t2, 0);
  framework::Mwbox(3, 1, -b1 / 2, h - t1, b1, t1, 0);

  framework::Mwline(1, 5, -b2 / 2, t2 / 2, b2 / 2, t2 / 2);
  framework::Mwline(1, 5, 0, 0, 0, h);
  framework::Mwline(1, 5, -b1 / 2, h - t1 / 2, b1 / 2, h - t1 / 2);

  Mwmasl({{-b1 / 2, h}, {b1 / 2, h}}, 2, 0, 15, 0, 2);
  Mwmasl({{-b2 / 2, 0}, {b2 / 2, 0}}, 2, 0, -15, 0, 2);

  // Web thickness beside a short dimension line above the lower flange.
  framework::Mpen(1);
  framework::Mltype(1);
  // From here on the marks are placed in plot units, so the gap, the end dots and the text keep
  // their size whatever the scale.
  const PlotPoint P1 = framework::Mwtran(-s / 2, t2);
  const PlotPoint P2 = framework::Mwtran(s / 2, t2);
  const float y = P1.y + 15;
  framework::Mcirc(10, P1.x, y, 0.4f, 0.4f, 0, 2 * pi, 0);
  framework::Mcirc(10, P2.x, y, 0.4f, 0.4f, 0, 2 * pi, 0);
  line(P1.x - 1.5f, y, P2.x + 6, y);
  text_at(P2.x + 2, y + 2, thickness_text(s));

  // All points lie at the edge of the wider flange, so the chain clears both flanges. With h = 300
  // and t1 = t2 = 10 it reads 10, 280, 10 from the bottom.
  Mwmasl({{-bmax / 2, 0}, {-bmax / 2, t2}, {-bmax / 2, h - t1}, {-bmax / 2, h}}, 4, 1, -45, -7, 2);

  framework::Mpen(3);
  framework::Mltype(1);
  framework::Mcsize(label_size, label_size, 0);
  framework::Metend();
  return true;
}

bool Drelwikzei(int unit, std::string_view file_name, int name_length, int mode, int& status, const DrawingValues& v) {
  (void)status;
  const float h = val(v, 1), b1 = val(v, 2), t1 = val(v, 3), b2 = val(v, 4), t2 = val(v, 5), s = val(v, 6);
  const float zug = val(v, 7), druck = val(v, 8), berechn = val(v, 9), d = val(v, 10), yS = val(v, 11);
  const float t = val(v, 12), r1 = val(v, 13), r2 = val(v, 14), r3 = val(v, 15), r4 = val(v, 16), r5 = val(v, 17);
  const float w1 = val(v, 18), w2 = val(v, 19), w3 = val(v, 20);
  // The plate size is not a value of its own: the height is the sum of the five vertical spacings,
  // the width that of w3, w2, w1, w2, w3.
  const float Hp = r1 + r2 + r3 + r4 + r5;
  const float Bp = w1 + 2 * w2 + 2 * w3;
  if (!(Hp > 0) || !(Bp > 0)) return false;
  // Heights of the four possible bolt rows above the lower plate edge; r5 is what remains to the
  // upper edge.
  const float y1 = r1, y2 = y1 + r2, y3 = y2 + r3, y4 = y3 + r4;

  open_drawing(unit, file_name, name_length, mode);
  scale_world(-Bp / 2, Bp / 2, 0, Hp, 30, 100, 20, 20);

  framework::Mpen(1);
  framework::Mltype(2);
  // yS is the height of the section's lower edge above that of the plate.
  framework::Mwbox(3, 1, -b2 / 2, yS, b2, t2, 0);
  framework::Mwbox(3, 1, -s / 2, yS + t2, s, h - t1 - t2, 0);
  framework::Mwbox(3, 1, -b1 / 2, yS + h - t1, b1, t1, 0);
  framework::Mwbox(3, 1, -Bp / 2, 0, Bp, Hp, 0);

  // Bolt holes of the rows that exist.
  const std::array<std::pair<float, bool>, 4> rows = {{{y1, y1 > 0}, {y2, r2 > 0}, {y3, r3 > 0}, {y4, y4 < Hp}}};
  // A missing outer row shows as a zero edge spacing. Spacings 0, 50, 200, 50, 0 put y1 on the
  // lower edge and y4 on the upper one, so only the rows at 50 and 250 are drawn.
  for (const auto& [y, drawn] : rows) {
    if (!drawn) continue;
    // Two holes per row, or four when w2 is positive: w1 = 100 and w2 = 60 give x = -50, 50, -110
    // and 110.
    std::vector<float> xs = {-w1 / 2, w1 / 2};
    if (w2 > 0) xs.insert(xs.end(), {-(w1 / 2 + w2), w1 / 2 + w2});
    for (float x : xs) framework::Mwcirc(3, 1, 10, x, y, d / 2, d / 2, 0, 2 * pi, 0);
  }

  Mwmasl({{-Bp / 2, 0}, {Bp / 2, 0}}, 2, 0, -15, 0, 2);
  std::vector<PlotPoint> across = {{-Bp / 2, Hp}};
  for (float step : {w3, w2, w1, w2, w3}) across.push_back({across.back().x + step, Hp});
  Mwmasl(across, static_cast<int>(across.size()), 0, 15, 0, 2);
  Mwmasl({{-Bp / 2, 0}, {-Bp / 2, Hp}}, 2, 1, -22.5f, 0, 2);
  // The inner chain places the section on the plate and the next, outer one gives the row
  // spacings; rows that coincide with an edge vanish when Mwmasl merges equal coordinates.
  Mwmasl({{Bp / 2, 0}, {Bp / 2, yS}, {Bp / 2, yS + h}, {Bp / 2, Hp}}, 4, 1, 22.5f, 0, 2);
  Mwmasl({{Bp / 2, 0}, {Bp / 2, y1}, {Bp / 2, y2}, {Bp / 2, y3}, {Bp / 2, y4}, {Bp / 2, Hp}}, 6, 1, 30, 0, 2);
  const float X = framework::Mwtran(Bp / 2, 0).x;
  // Short lines at both plate edges join the ends of the two chains.
  for (float y : {Hp, 0.0f}) {
    const float Y = framework::Mwtran(0, y).y;
    line(X + 22.5f, Y, X + 30, Y);
  }

  // Design cuts, marked on both sides of the plate.
  framework::Mcsize(legend_size, legend_size, 0);
  const float left = framework::Mwtran(-Bp / 2, 0).x;
  const float right = X;
  auto cut = [&](float y, const std::string& label) {
    const float Y = framework::Mwtran(0, y).y;
    const float n = static_cast<float>(label.size());
    line(left - 2, Y, left - 9.5f, Y);
    // Text starts at its left end, so the left label is moved out by its width, reckoned as 3
    // units per character plus a gap of 2: "II" starts 8 units beyond the mark.
    text_at(left - 9.5f - (3 * n + 2), Y, label);
    line(right + 2, Y, right + 9.5f, Y);
    text_at(right + 11.5f, Y, label);
  };
  const bool upper_tension = zug == 1.0f;
  if (berechn == 1.0f) cut(upper_tension ? yS + h : yS, "I");
  // Cut II goes through the bolt row nearest the edge on that side. With r1 = 0 the first row is
  // missing and the second lies at r2; r5 and r4 play the same part at the top.
  if (!upper_tension) cut(r1 != 0 ? y1 : r2, "II");
  else cut(r5 != 0 ? Hp - r5 : Hp - r4, "II");
  if (berechn == 0.0f) cut(upper_tension ? yS + h - t1 : yS + t2, "III");

  side_labels(zug, druck);

  legend_start();
  float x = metcom.plot_xmax - 66, y = metcom.plot_ymax - 24;
  text_at(x, y, "Stirnplattendicke");
  // Each call lowers y within its own argument, so the order of these calls sets the order of the
  // legend lines.
  text_at(x, y -= 4.5f, filled("  t = ### mm", t));
  text_at(x, y -= 6, "Lochdurchmesser");
  text_at(x, y -= 4.5f, filled("  d = ### mm", d));
  framework::Metend();
  return true;
}

bool Stirnsch(int unit, std::string_view file_name, int name_length, int mode, int& status, const DrawingValues& v) {
  (void)status;
  const float h = val(v, 1), b1 = val(v, 2), t1 = val(v, 3), b2 = val(v, 4), t2 = val(v, 5), s = val(v, 6);
  const float hp = val(v, 7), bp = val(v, 8), yS = val(v, 9);
  const float aS = val(v, 10), aF1 = val(v, 11), aF2 = val(v, 12);
  const float bn1 = val(v, 13), bm1 = val(v, 14), lfn1 = val(v, 15), lfm1 = val(v, 16);
  const float bn2 = val(v, 17), bm2 = val(v, 18), lfn2 = val(v, 19), lfm2 = val(v, 20);
  const float lsn1 = val(v, 21), lsm1 = val(v, 22), lsn2 = val(v, 23), lsm2 = val(v, 24);
  const float zug = val(v, 27), druck = val(v, 28);
  if (!(hp > 0) || !(bp > 0)) return false;
  const float hw = h - t1 - t2;
  // The web weld has four pieces in one line. With yS + t2 = 20, hw = 280 and ls = 200, the line
  // starts at y0 = 60, leaving 40 free at each end.
  const float ls = lsn1 + lsm1 + lsn2 + lsm2;
  const float y0 = yS + t2 + (hw - ls) / 2;  // the web welds centred on the web

  open_drawing(unit, file_name, name_length, mode);
  scale_world(-bp / 2, bp / 2, 0, hp, 30, 100, 20, 20);

  framework::Mpen(1);
  framework::Mltype(2);
  framework::Mwbox(1, 1, -b2 / 2, yS, b2, t2, 0);
  framework::Mwbox(1, 1, -s / 2, yS + t2, s, hw, 0);
  framework::Mwbox(1, 1, -b1 / 2, yS + h - t1, b1, t1, 0);
  framework::Mwbox(3, 1, -bp / 2, 0, bp, hp, 0);

  // Weld strips side by side (a negative width or height extends left or
  // down).
  auto strips = [](float x, float y, float height, const std::vector<float>& widths) {
    // Each strip starts where the last one ended. Negative widths therefore build the row from
    // right to left, which mirrors the inner flange welds about the web.
    for (float w : widths) {
      framework::Mwbox(3, 1, x, y, w, height, 0);
      x += w;
    }
  };
  // The outer flange face has bm2 split into halves at the two tips with bn2 between them; the
  // strips extend downwards, away from the flange.
  strips(-b2 / 2, yS, -aF2, {bm2 / 2, bn2, bm2 / 2});
  strips(-b2 / 2, yS + t2, aF2, {lfm2, lfn2});
  strips(b2 / 2, yS + t2, aF2, {-lfm2, -lfn2});
  for (const auto& [x, width] : {std::pair{-s / 2, -aS}, std::pair{s / 2, aS}}) {
    float y = y0;
    // Pieces are stacked from the bottom up, so those numbered 2 come first. The chain of the web
    // weld must keep this same order for its numbers to match the strips.
    for (float piece : {lsm2, lsn2, lsn1, lsm1}) {
      framework::Mwbox(3, 1, x, y, width, piece, 0);
      y += piece;
    }
  }
  strips(-b1 / 2, yS + h, aF1, {bm1 / 2, bn1, bm1 / 2});
  strips(-b1 / 2, yS + h - t1, -aF1, {lfm1, lfn1});
  strips(b1 / 2, yS + h - t1, -aF1, {-lfm1, -lfn1});

  // Chains of the pieces. The inner flange faces are dimensioned in the
  // order of their strips from the flange tip, lfm then lfn, so that each
  // number stands under its own strip.
  Mwmasl({{-b2 / 2, 0}, {-b2 / 2 + bm2 / 2, 0}, {-b2 / 2 + bm2 / 2 + bn2, 0}, {-b2 / 2 + bm2 + bn2, 0}}, 4, 0, -11.25f,
         -7.5f, 2);
  Mwmasl({{b2 / 2, yS + t2}, {b2 / 2 - lfm2, yS + t2}, {b2 / 2 - lfm2 - lfn2, yS + t2}}, 3, 0, 15, 7.5f, 2);
  Mwmasl({{-bp / 2, y0},
          {-bp / 2, y0 + lsm2},
          {-bp / 2, y0 + lsm2 + lsn2},
          {-bp / 2, y0 + lsm2 + lsn2 + lsn1},
          {-bp / 2, y0 + ls}},
         5, 1, -15, 0, 2);
  // Outer chain with the free web lengths below and above the weld line; the short lines that
  // follow tie its inner points to the chain of the pieces.
  Mwmasl({{-bp / 2, yS + t2}, {-bp / 2, y0}, {-bp / 2, y0 + ls}, {-bp / 2, yS + h - t1}}, 4, 1, -22.5f, 0, 2);
  const float X = framework::Mwtran(-bp / 2, 0).x;
  for (float y : {y0, y0 + ls}) {
    const float Y = framework::Mwtran(0, y).y;
    line(X - 15, Y, X - 22.5f, Y);
  }
  Mwmasl({{-b1 / 2, hp}, {-b1 / 2 + bm1 / 2, hp}, {-b1 / 2 + bm1 / 2 + bn1, hp}, {-b1 / 2 + bm1 + bn1, hp}}, 4, 0, 7.5f,
         7.5f, 2);
  Mwmasl({{b1 / 2, yS + h - t1}, {b1 / 2 - lfm1, yS + h - t1}, {b1 / 2 - lfm1 - lfn1, yS + h - t1}}, 3, 0, -15, -7.5f,
         2);

  side_labels(zug, druck);

  legend_start();
  float x = metcom.plot_xmax - 66, y = metcom.plot_ymax - 24;
  std::string title = "Stegkehlnaht";
  title.resize(17, ' ');
  text_at(x, y, title);
  text_at(x, y -= 4.5f, filled("         aS = ##.## mm", aS));
  text_at(x, y -= 6, "Flanschkehlnaht");
  text_at(x, y -= 4.5f, filled("  oben  aF1 = ##.## mm", aF1));
  text_at(x, y -= 4.5f, filled("  unten aF2 = ##.## mm", aF2));
  framework::Metend();
  return true;
}

}  // namespace joint

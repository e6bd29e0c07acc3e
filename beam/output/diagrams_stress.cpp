// The stress pictures of one station: the midline of the thin-walled
// cross-section three times side by side (normal stress, shear stress,
// comparison stress), the stress of every stress point as an ordinate in
// one oblique direction, a scale bar per panel.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "beam/input/input_listing.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/output/diagrams.h"
#include "beam/output/drawing_primitives.h"
#include "beam/output/error_report.h"
#include "beam/output/main_routine.h"
#include "beam/output/output_driver.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/print_list.h"
#include "framework/core/text_utils.h"
#include "framework/window/mask_reader.h"
#include "incl/metcom.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "section/section_drawing.h"

namespace kavo3 {

namespace {

using platform::Text;

constexpr int mask_stress_pictures = 175;
// Rows of the print list a stress picture takes.
constexpr int stress_picture_rows = 20;
// Stress (kN/m2) of a stress line: the normal stress, the shear stress and
// the comparison stress, all totals.
constexpr std::array<std::size_t, 3> stress_value = {4, 11, 12};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A stress point of the picture: its corner (y, z' = -z, m), its part and
// its three stresses (MN/m2).
struct StressPoint {
  float y = 0, z = 0;
  int part = 0;
  std::array<float, 3> s{};
};

// A piece of the midline between two stress points.
struct Piece {
  StressPoint a, b;
};

// The pieces of the midline, part by part: from each point to the next of
// its part, and from the last point of a part back to its first (a part of
// two corners gives its segment twice).
std::vector<Piece> midline(const std::vector<StressPoint>& points) {
  std::vector<Piece> pieces;
  const int n = static_cast<int>(points.size());
  if (n == 0) return pieces;
  StressPoint first = points[0];
  for (int i = 1; i <= n; ++i) {
    const StressPoint& A = points[at(i - 1)];
    const StressPoint& B = points[at(std::min(i, n - 1))];
    if (i == n || A.part != B.part) {
      pieces.push_back({A, first});
      first = B;
    } else {
      pieces.push_back({A, B});
    }
  }
  return pieces;
}

// An 80-character line of |line| of the current mask as format of the
// items, with column |column| blank for second-order theory (0: none).
std::string formatted_line(int line, const platform::OutItems& items, int column) {
  std::string text(80, ' ');
  platform::write_internal(text, framework::trim_blanks(framework::msktxt(line)), items);
  text.resize(80, ' ');
  if (column > 0 && word(strein, istr::calculation_variant) == 2) text[at(column - 1)] = ' ';
  return text;
}

void heading_record(std::string line) {
  const int length = framework::Lentri(static_cast<int>(line.size()), line);
  int unused = 0;
  framework::Zeilzn(30, 0, unused, length, line);
}

// The headings of the picture in the print list (mask 175 is current):
// an evaluation point (mode 1) under the title with the first point's
// position when it is the first and output switch A6 is off; a governing
// station (modes 2 to 4) under the title of the governing stations when it
// is the one of " Sigma" and output switch A7 is off.
void stress_headings(const PointRecord& station, int index, int mode) {
  const OutputSwitches switches = output_switches();
  int unused = 0;
  const std::int32_t section = station.section + 1, combination = station.combination + 1;
  if (mode == 1) {
    framework::Txtsch(0);
    const bool title = index == 0 && switches.A[6] == 0;
    framework::Zeilzn(9, title ? 24 : 22, unused, 1, " ");
    if (title) {
      heading_record(formatted_line(4, {static_cast<float>(station.x)}, 0));
      framework::Txtsch(0);
    }
    framework::Txtsch(0);
    heading_record(formatted_line(5, {section, combination}, 14));
    framework::Txtsch(0);
    return;
  }
  const bool title = mode == 2 && switches.A[7] == 0;
  framework::Zeilzn(9, title ? 24 : 22, unused, 1, " ");
  if (title) {
    std::string line = framework::msktxt(6);
    if (word(strein, istr::calculation_variant) == 2) line[18] = ' ';
    heading_record(line);
    framework::Txtsch(0);
  }
  framework::Txtsch(0);
  heading_record(formatted_line(7, {static_cast<float>(station.x), section, combination}, 29));
  framework::Txtsch(0);
}

}  // namespace

float Kavo_grund(float a) {
  if (a == 0.0f) return 0.0f;
  if (a < 0.0f) return -Kavo_grund(-a);
  int e = static_cast<int>(std::log10(a));
  if (a < 1.0f) e -= 1;
  const float p = std::pow(10.0f, static_cast<float>(e));
  return p * std::trunc((p / 2 + a) / p);
}

// Steps:
//  1. the line and its end bars, each bar half as long as the line;
//  2. the value in "(e7.1)" along the line, 9 units back from its middle
//     and 5 units beside it.
void Kavo_gs(const std::array<float, 2>& xs, const std::array<float, 2>& ys, float value) {
  const float dx = xs[1] - xs[0], dy = ys[1] - ys[0];
  const float phi = std::atan2(dy, dx);
  const float l = std::sqrt(dx * dx + dy * dy);
  framework::Mwline(1, 1, xs[0], ys[0], xs[1], ys[1]);
  const float bx = std::sin(phi) * l / 4, by = -std::cos(phi) * l / 4;
  for (std::size_t e = 0; e < 2; ++e) framework::Mwline(1, 1, xs[e] + bx, ys[e] + by, xs[e] - bx, ys[e] - by);
  const framework::PlotPoint mid = framework::Mwtran((xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2);
  framework::Mmove(mid.x - 9 * std::cos(phi) - 5 * std::sin(phi), mid.y - 9 * std::sin(phi) + 5 * std::cos(phi));
  framework::Mcsize(1, 1, phi);
  framework::Mcplot(" ", 7, value, "(e7.1)", 6);
  framework::Mcsize(1, 1, 0);
}

// Steps:
//  1. the stress points: corners of the stress lines, the largest normal
//     and shear stress by magnitude and comparison stress by value (MN/m2,
//     at least 0.0001), the extents of the corners;
//  2. the extents widened by a fifth, R a fifth of the larger one: the
//     length at which the largest stress of a panel is drawn;
//  3. the picture on the upper 21 rows, the world window three times the
//     section's width;
//  4. the panel titles (lines 1-3 of mask 175);
//  5. the stress bands in colour 6, each ordinate along (cos theta,
//     -sin theta), theta the beam inclination + 45 degrees;
//  6. the midlines in colour 1;
//  7. the scale bars in colour 6 (turned by 180 degrees beyond 90), each
//     half as long as the rounded half of its panel's largest stress;
//  8. the headings and the picture into the print list.
// A station without stress points or a section without extent draws
// nothing: its headings and a line saying so.
void Kavo_sg(const PointRecord& station, const SectionRecord& section, int index, int mode) {
  framework::rdmsk(st_bd.listing_mask_file, mask_stress_pictures);
  float theta = (word(strein, rstr::angle) + 45) * std::numbers::pi_v<float> / 180;
  std::array<float, 3> M = {0.0001f, 0.0001f, 0.0001f};
  float ymax = -10000, ymin = 10000, zmax = -10000, zmin = 10000;
  std::vector<StressPoint> points;
  for (int i = 0; i < station.line_count; ++i) {
    StressLine line;
    Sl_werte(line, station.line_position + i * record_size<arb8::StressLine>);
    PartRecord part;
    Sl_teil(part, section.part_position + line.part * record_size<arb8::Part>);
    CornerRecord corner;
    Sl_ecke(corner, part.corner_position + line.corner * record_size<arb8::Corner>);
    StressPoint p;
    p.y = static_cast<float>(corner.values[2]);
    p.z = static_cast<float>(-corner.values[3]);
    p.part = line.part;
    for (std::size_t k = 0; k < 3; ++k) p.s[k] = line.values[stress_value[k]] / 1000;
    M[0] = std::max(M[0], std::abs(p.s[0]));
    M[1] = std::max(M[1], std::abs(p.s[1]));
    M[2] = std::max(M[2], p.s[2]);
    ymax = std::max(ymax, p.y), ymin = std::min(ymin, p.y);
    zmax = std::max(zmax, p.z), zmin = std::min(zmin, p.z);
    points.push_back(p);
  }
  const float h = (ymax - ymin) / 2;
  ymax += 0.2f * (ymax - ymin);
  ymin -= 0.2f * (ymax - ymin);
  zmax += 0.2f * (zmax - zmin);
  zmin -= 0.2f * (zmax - zmin);
  const float R = 0.2f * std::max(ymax - ymin, zmax - zmin);
  const bool drawable = !points.empty() && (ymax - ymin >= 0.001f || zmax - zmin >= 0.001f);
  if (!drawable) {
    stress_headings(station, index, mode);
    framework::Fnwz7(1, " ");
    Erzeile(platform::utf8_to_oem("Kein Spannungsbild: der Querschnitt hat an dieser Stelle keine Spannungspunkte."));
    return;
  }

  section::Winini(0, 0, 4, 0, 2);
  Text<14> name;
  Text<80> path;
  int unit = 0, status = 0, length = 0;
  framework::Pofnz(0, name, 0, unit, status, path, length);
  ymax += 2 * (ymax - ymin);
  section::Fenster(path.view(), length, unit, 0, ymin, ymax, zmin, zmax);
  const float W = metcom.world_xmax - metcom.world_xmin;
  std::array<float, 3> f{};
  for (std::size_t k = 0; k < 3; ++k) f[k] = R / M[k];

  framework::Mcsize(1.5f, 1.3f, 0);
  for (int k = 1; k <= 3; ++k) {
    framework::Mmove(metcom.plot_xmin + (metcom.plot_xmax - metcom.plot_xmin) * static_cast<float>(k - 1) / 3,
                     metcom.plot_ymax - 10);
    framework::Mcplot(framework::msktxt(k), framework::mskpar(k + 3), 0, "", 0);
  }

  // Panel k (1..3) shows a point at y - h + (k - 1) W / 3.
  const auto panel_x = [&](const StressPoint& p, int k) { return p.y - W / 3 - h + static_cast<float>(k) * W / 3; };
  const std::vector<Piece> pieces = midline(points);
  const float cx = std::cos(theta), cy = -std::sin(theta);
  section::Qsstift(6);
  for (const Piece& piece : pieces)
    for (int k = 1; k <= 3; ++k) {
      const float x1 = panel_x(piece.a, k), x2 = panel_x(piece.b, k);
      const float s1 = piece.a.s[at(k - 1)] * f[at(k - 1)], s2 = piece.b.s[at(k - 1)] * f[at(k - 1)];
      Mwpoly(1, 1, {x1, x2, x2 + s2 * cx, x1 + s1 * cx, x1},
             {piece.a.z, piece.b.z, piece.b.z + s2 * cy, piece.a.z + s1 * cy, piece.a.z}, 5);
    }
  section::Qsstift(1);
  for (const Piece& piece : pieces)
    for (int k = 1; k <= 3; ++k) framework::Mwline(4, 1, panel_x(piece.a, k), piece.a.z, panel_x(piece.b, k), piece.b.z);

  framework::Mpen(1);
  section::Qsstift(6);
  if (theta > std::numbers::pi_v<float> / 2) theta -= std::numbers::pi_v<float>;
  for (int k = 1; k <= 3; ++k) {
    const float s = Kavo_grund(M[at(k - 1)] / 2);
    const float x0 = static_cast<float>(k - 1) * W / 3 - 2.2f * h;
    const float y0 = 0.8f * metcom.world_ymin;
    const float half = f[at(k - 1)] * s / 2;
    Kavo_gs({x0, x0 + std::cos(theta) * half}, {y0, y0 - std::sin(theta) * half}, s);
  }
  section::Qsstift(1);
  framework::Metend();

  stress_headings(station, index, mode);
  Mf_zeilz(stress_picture_rows, name.view());
}

void governing_stress_pictures(const GeneralBlock& general) {
  const auto same = [&](int a, int b) {
    return general.slot(a).combination == general.slot(b).combination &&
           general.slot(a).station == general.slot(b).station;
  };
  for (int k = 1; k <= 3; ++k) {
    if (k == 2 && same(2, 1)) continue;
    if (k == 3 && (same(3, 1) || same(3, 2))) continue;
    const PointRecord& governing = general.slot(k).governing;
    SectionRecord section;
    Sl_quers(section, general.section_position + governing.section * record_size<arb8::Section>);
    Kavo_sg(governing, section, general.slot(k).station, k + 1);
  }
}

void evaluation_point_stress_picture(const GeneralBlock& general, int e) {
  PointRecord point;
  Sl_extr(point, general.points.position + e * record_size<arb8::EvaluationPoint>);
  SectionRecord section;
  Sl_quers(section, general.section_position + point.section * record_size<arb8::Section>);
  Kavo_sg(point, section, e, 1);
}

}  // namespace kavo3

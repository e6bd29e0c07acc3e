#include "beam/input/system_sketch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "beam/input/strein_words.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/text_utils.h"
#include "framework/window/mask_reader.h"
#include "incl/metcom.h"
#include "incl/quer_psk.h"
#include "platform/system/text.h"
#include "section/section_drawing.h"

namespace beam {

namespace {

SketchLevels levels;
std::vector<float> chain;  // the length list of Bemkette, m

constexpr int colour_loads_on_sheet = 3;
constexpr int colour_loads_on_screen = 9;  // red on the grey of the panels
// Height of the sketch window's texts: that of the mask's cells (the
// stroke font's capitals take about two thirds of it).
constexpr float text_to_cell = 0.9f;

// The panels of the sketch window, in pixels and, once Str_ze has set up
// the drawing, in plot units.
struct Panels {
  bool set = false;
  int cell_height = 0;
  std::array<PixelBox, 3> pixels{};
  struct Plot {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };
  std::array<Plot, 3> plot{};
  bool placed = false;  // the plot boxes belong to the open drawing
};
Panels panels;

bool panels_in_use() { return panels.set && panels.placed && metcom.direct == 1; }

// Room (plot units) that a level needs below and above its lower line at
// text scale k: the dimension chain 16 below (24 for the overall dimension
// of the fields) with its end strokes of 1.5; above, the axes (12 with the
// letters) and the loads (an arrow of 10 with its value), the value's
// height growing with k.
float room_below(bool overall) { return (overall ? 24.0f : 16.0f) + 2.0f; }
float room_above(float k) { return 11.0f + 1.9f * k + 1.0f; }

// Direct drawing in the sketch window: the panels in plot units, the text
// scale from the cell height, and the lower line of each level placed so
// that its chain and its axes and loads lie inside its panel (centred in
// the panel when there is room to spare, the chain kept inside when there
// is none).
void place_in_panels(bool overall, std::array<float, 3>& plot_lower) {
  if (metcom.direct != 1) return;
  for (std::size_t k = 0; k < 3; ++k) {
    const PixelBox& p = panels.pixels[k];
    const framework::PlotPoint a = framework::Mpixel(p.x1, p.y2), b = framework::Mpixel(p.x2, p.y1);
    panels.plot[k] = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
  }
  const float units_per_pixel = std::abs(framework::Mpixel(0, 0).y - framework::Mpixel(0, 100).y) / 100.0f;
  const float nominal_height = metcom.char_factor;  // plot units of a text of size 1
  metcom.text_scale =
      std::max(1.0f, text_to_cell * static_cast<float>(panels.cell_height) * units_per_pixel / nominal_height);
  for (std::size_t k = 0; k < 3; ++k) {
    const Panels::Plot& b = panels.plot[k];
    const float below = room_below(k == 2 && overall), above = room_above(metcom.text_scale);
    const float spare = std::max(0.0f, (b.y2 - b.y1) - below - above);
    plot_lower[k] = b.y1 + below + spare / 2;
  }
  panels.placed = true;
}

constexpr int unit_screen = 45;  // unit of direct drawing
constexpr float tolerance = 1e-5f;
constexpr int colour_details = 16;
constexpr int colour_beam = 1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Height (m) of the section with number n; 0 when no section has it.
// Ties are decided by the plate area sum, a rolled profile counting 0.
struct SectionSize {
  float height = 0;
  float plate_sum = 0;
};
SectionSize section_size(int n) {
  SectionSize size;
  for (std::size_t s = 0; s < strein.Qszuord.size(); ++s) {
    if (n == 0 || strein.Qszuord[s][0] != n) continue;
    const Qseintrag& e = quer_psk.sections[s];
    size.height = e.section_values[1];
    if (e.type_letter == 'S')
      for (int k = 0; k < std::clamp(e.plate_count, 0, 12); ++k)
        size.plate_sum += e.parts[at(1 + k)].values[0] * e.parts[at(1 + k)].values[1];
    if (e.type_letter == 'G')
      for (int k = 0; k < std::clamp(e.part_count, 0, 20); ++k) {
        const Qsteil& p = e.parts[at(13 + k)];
        if (p.profile_type == 0) size.plate_sum += p.values[0] * p.values[1];
      }
    break;
  }
  return size;
}

// true when section b is deeper than section a.
bool deeper(int a, int b) {
  const SectionSize sa = section_size(a), sb = section_size(b);
  if (std::abs(sa.height - sb.height) > tolerance) return sa.height < sb.height;
  return sa.plate_sum < sb.plate_sum;
}

// A line between two plot points.
void line(float x1, float y1, float x2, float y2) {
  framework::Mmove(x1, y1);
  framework::Mplot(x2, y2);
}

// The lower and upper line of a level from world x1 to x2.
void band(int level, float x1, float x2) {
  for (const float y : {levels.lower[at(level)], levels.upper[at(level)]}) framework::Mwline(1, 1, x1, y, x2, y);
}

// Node strokes and segment lines of segment list 1 or 2 (list = level + 1),
// then the dimension chain of its lengths.
void segment_level(int list) {
  const int level = list - 1;
  const int n = std::clamp(word(strein, istr::segment_count(list)), 0, 10);
  const auto& segments = list == 1 ? strein.Abschn1 : strein.Abschn2;
  for (int i = 1; i <= n + 1; ++i) {
    const float x = Laengsum(list, i - 1);
    framework::Mwline(1, 1, x, levels.lower[at(level)], x, levels.upper[at(level)]);
  }
  std::vector<float> lengths;
  for (int i = 1; i <= n; ++i) {
    band(level, Laengsum(list, i - 1), Laengsum(list, i));
    lengths.push_back(segments[at(i - 1)].length);
  }
  set_chain_lengths(lengths.data(), static_cast<int>(lengths.size()));
  Bemkette(0, levels.lower[at(level)], 0, -16, 0);
}

// The haunch of kind letter t from plot point a to b on the lower line.
void haunch(char t, framework::PlotPoint a, framework::PlotPoint b, bool deeper_at_end) {
  const float ax = a.x, ay = a.y, bx = b.x, by = b.y;
  // Lower edge drop and upper edge rise at the deep end; 0 for a straight edge.
  float down = 0, up = 0;
  switch (t) {
    case 'U': down = 2; break;
    case 'O': up = 2; break;
    case 'Z': down = 2, up = 2; break;
    case 'B': down = 3, up = 3; break;
    default: return;
  }
  if (deeper_at_end) {
    if (down > 0) {
      line(ax, ay, bx, by - down);
      line(bx, by - down, bx, by);
    } else {
      line(ax, ay, bx, by);
    }
    if (up > 0) {
      line(ax, ay + 1, bx, by + 1 + up);
      line(bx, by + 1 + up, bx, by + 1);
    } else {
      line(ax, ay + 1, bx, by + 1);
    }
    return;
  }
  // Deeper at the start: the strokes stand at a. "O" raises by 2 over the
  // upper line, "Z" and "B" count from the lower line (3 and 4 above it).
  const float rise = t == 'O' ? 3 : (t == 'Z' ? 3 : 4);
  const float drop = t == 'B' ? 3 : 2;
  if (down > 0) {
    line(ax, ay, ax, ay - drop);
    line(ax, ay - drop, bx, by);
  } else {
    line(ax, ay, bx, by);
  }
  if (up > 0) {
    line(ax, ay + (t == 'O' ? 1 : 0), ax, ay + rise);
    line(ax, ay + rise, bx, by + 1);
  } else {
    line(ax, ay + 1, bx, by + 1);
  }
}

// The details of field i (1-based) starting at world x0.
void field_details(int i, float x0) {
  const Feldsatz& f = strein.Feld[at(i - 1)];
  const float lo = levels.lower[2];
  for (int k = 0; k < std::clamp(f.Vouanz, 0, 2); ++k) {
    const framework::PlotPoint a = framework::Mwtran(x0 + f.Voua[at(k)], lo);
    const framework::PlotPoint b = framework::Mwtran(x0 + f.Voua[at(k)] + f.Voul[at(k)], lo);
    haunch(f.Voutyp[at(k)], a, b, deeper(f.Vouqa[at(k)], f.Vouqe[at(k)]));
  }
  // Steps: the band shifted by one band width, down for a positive size.
  for (int k = 0; k < std::clamp(f.Absanz, 0, 2); ++k) {
    const framework::PlotPoint a = framework::Mwtran(x0 + f.Absa[at(k)], lo);
    const framework::PlotPoint b = framework::Mwtran(x0 + f.Absa[at(k)] + f.Absl[at(k)], lo);
    const float s = static_cast<float>(-framework::Sgntol(f.Absd[at(k)]));
    for (const float y : {a.y, a.y + 1}) {
      line(a.x, y, a.x, y + s);
      line(a.x, y + s, b.x, y + s);
      line(b.x, y + s, b.x, y);
    }
  }
  // Section changes: a lower section gives a middle line, a higher one a box.
  for (int k = 0; k < std::clamp(f.Spranz, 0, 2); ++k) {
    const framework::PlotPoint a = framework::Mwtran(x0 + f.Spra[at(k)], lo);
    const framework::PlotPoint b = framework::Mwtran(x0 + f.Spra[at(k)] + f.Sprl[at(k)], lo);
    if (section_size(f.section).height > section_size(f.Sprq[at(k)]).height) {
      line(a.x, a.y + 0.5f, b.x, b.y + 0.5f);
    } else {
      line(a.x, a.y - 1, b.x, b.y - 1);
      line(b.x, b.y - 1, b.x, b.y + 2);
      line(b.x, b.y + 2, a.x, a.y + 2);
      line(a.x, a.y + 2, a.x, a.y - 1);
    }
  }
  // Holes: strokes over three band widths and the band across the hole.
  for (int k = 0; k < std::clamp(f.Lochanz, 0, 2); ++k) {
    const framework::PlotPoint a = framework::Mwtran(x0 + f.Locha[at(k)], lo);
    const framework::PlotPoint b = framework::Mwtran(x0 + f.Locha[at(k)] + f.Lochl[at(k)], lo);
    line(a.x, a.y - 1, a.x, a.y + 2);
    line(b.x, b.y - 1, b.x, b.y + 2);
    line(a.x, a.y, b.x, b.y);
    line(a.x, a.y + 1, b.x, b.y + 1);
  }
}

// Hinges of the three levels.
void hinges() {
  for (int list = 1; list <= 2; ++list) {
    clip_to_level(list - 1);
    const auto& segments = list == 1 ? strein.Abschn1 : strein.Abschn2;
    for (int i = 1; i <= std::clamp(word(strein, istr::segment_count(list)), 0, 10); ++i) {
      const Abschnsatz& s = segments[at(i - 1)];
      for (int k = 0; k < std::clamp(s.hinge_count, 0, 2); ++k)
        Ze_gelenk(Laengsum(list, i - 1) + s.hinge_positions[at(k)], levels.lower[at(list - 1)]);
    }
  }
  clip_to_level(2);
  for (int i = 1; i <= std::clamp(word(strein, istr::field_count), 0, 10); ++i) {
    const Feldsatz& f = strein.Feld[at(i - 1)];
    for (int k = 0; k < std::clamp(f.Gelanz, 0, 2); ++k)
      Ze_gelenk(Laengsum(3, i - 1) + f.Gelpos[at(k)], levels.lower[2]);
  }
}

}  // namespace

const SketchLevels& sketch_levels() { return levels; }

void set_sketch_panels(const std::array<PixelBox, 3>& boxes, int cell_height) {
  panels = Panels{};
  panels.set = true;
  panels.cell_height = cell_height;
  panels.pixels = boxes;
}

void clear_sketch_panels() {
  clip_off();
  panels = Panels{};
}

void clip_to_level(int level) {
  if (!panels_in_use() || level < 0 || level > 2) return;
  const Panels::Plot& b = panels.plot[at(level)];
  framework::Mclip(b.x1, b.x2, b.y1, b.y2);
}

void clip_off() {
  if (metcom.direct == 1) framework::Mclip_off();
}

float sketch_text_scale() { return panels_in_use() ? metcom.text_scale : 1.0f; }

int load_colour() { return panels_in_use() ? colour_loads_on_screen : colour_loads_on_sheet; }

int load_pen() { return panels_in_use() ? 3 : 1; }

void set_chain_lengths(const float* lengths, int count) { chain.assign(lengths, lengths + std::clamp(count, 0, 10)); }

// Drawing the beam:
// 1. the system length Rstr(29), the largest of the three list lengths;
// 2. opening the drawing (screen, or the next drawing file of the position);
// 3. the world window -0.1 L .. 1.1 L by 0 .. L/3 with one scale;
// 4. the level heights (plot heights 142/143, 99/100, 56/57 or 48/49);
// 5.-7. the three levels with their chains, the field pieces and the
//       overall dimension;
// 8.-12. haunches, steps, section changes, holes and hinges in colour 16;
// 13. the end plates in colour 1.
// An empty system (L = 0) draws no beam: the window is then taken 1 m wide
// so that every later routine keeps a defined scale.
void Str_ze(int mode, int& unit, platform::Text<14>& name) {
  float L = Laengsum(1, word(strein, istr::segment_count_x));
  L = std::max(L, Laengsum(2, word(strein, istr::segment_count_y)));
  L = std::max(L, Laengsum(3, word(strein, istr::field_count)));
  word(strein, rstr::system_length) = L;

  if (mode == 1) {
    platform::Text<80> path;
    int status = 0, length = 0;
    framework::Pofnz(0, name, 0, unit, status, path, length);
    framework::Metini(unit, path.view(), length, 0, 0, 1, 0);
  } else {
    unit = unit_screen;
    framework::Metini(unit_screen, " ", 0, 2, 2, 3, 2);
  }
  const float W = L > 0 ? L : 1.0f;
  framework::Mwscal(-0.1f * W, 1.1f * W, 0, W / 3, metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin,
                    metcom.plot_ymax, 0);
  framework::Mpen(1);
  section::Qsstift(colour_beam);  // the levels and chains in the beam's colour

  const int fields = std::clamp(word(strein, istr::field_count), 0, 10);
  const bool overall = fields > 1 || word(strein, istr::load_code_scheme) == 2;
  std::array<float, 3> plot_lower{142, 99, overall ? 56.0f : 48.0f};
  if (mode == 0 && panels.set) place_in_panels(overall, plot_lower);
  for (std::size_t k = 0; k < 3; ++k) {
    levels.lower[k] = framework::Mtranw(0, plot_lower[k]).y;
    levels.upper[k] = framework::Mtranw(0, plot_lower[k] + 1).y;
    levels.middle[k] = (levels.lower[k] + levels.upper[k]) / 2;
  }
  if (L <= 0) return;

  clip_to_level(0);
  segment_level(1);
  clip_to_level(1);
  segment_level(2);
  clip_to_level(2);

  for (int i = 1; i <= fields + 1; ++i) {
    const float x = Laengsum(3, i - 1);
    framework::Mwline(1, 1, x, levels.lower[2], x, levels.upper[2]);
  }
  std::vector<float> lengths;
  for (int i = 1; i <= fields; ++i) {
    Ze_teile(i, Laengsum(3, i - 1));
    lengths.push_back(strein.Feld[at(i - 1)].length);
  }
  set_chain_lengths(lengths.data(), static_cast<int>(lengths.size()));
  Bemkette(0, levels.lower[2], 0, -16, 0);
  if (overall) Skizmass(0, levels.lower[2], 0, -24, word(strein, istr::load_code_scheme), 1);

  section::Qsstift(colour_details);
  for (int i = 1; i <= fields; ++i) field_details(i, Laengsum(3, i - 1));
  hinges();

  section::Qsstift(colour_beam);
  if (word(strein, istr::end_plate_count) >= 1)
    for (int i = 1; i <= fields; ++i)
      if (strein.Stplatte[at(i - 1)].Vorh == 1)
        Ze_stirn(Laengsum(3, i - 1) + strein.Stplatte[at(i - 1)].Xst, levels.lower[2]);
  clip_off();
}

void sketch_of_mode(int mode) {
  int unit = 0;
  platform::Text<14> name;
  Str_ze(0, unit, name);
  Ss_zei2();
  if (mode == 6) Str_vvf();
  Str_la();
  if (mode == 5) Str_be();
}

// The dimension chain: zero lengths dropped, the rest in plot units from
// the plot point of the x offset on the level, numbers in m.
void Bemkette(float x_offset, float level_height, float x_shift, float y_offset, float angle) {
  std::vector<float> plot;
  for (const float l : chain)
    if (framework::Sgntol(l) != 0) plot.push_back(l * metcom.scale_x);
  if (plot.empty()) return;
  const framework::PlotPoint p = framework::Mwtran(x_offset, level_height);
  framework::Mmasli(plot, static_cast<int>(plot.size()), p.x + x_shift, p.y + y_offset, angle, 1 / metcom.scale_x, 1, 1,
                    0);
}

// The overall dimension of the system length; for scheme 2 its number is
// left out and the caption gives the plan length and the system length.
void Skizmass(float x_offset, float level_height, float x_shift, float y_offset, int scheme, int number_mode) {
  const float L = word(strein, rstr::system_length);
  if (L <= 0) return;
  const framework::PlotPoint p = framework::Mwtran(x_offset, level_height);
  const float x = p.x + x_shift, y = p.y + y_offset;
  const float length = L * metcom.scale_x;
  framework::Mmasli({length}, 1, x, y, 0, 1 / metcom.scale_x, scheme == 2 ? 0 : 1, 1, 0);
  if (scheme != 2) return;
  const float cos_a = std::cos(word(strein, rstr::angle) * 3.14159265f / 180);
  const float system_length = std::abs(cos_a) > 1e-6f ? L / cos_a : L;
  const bool in_unit = number_mode == 1;
  const std::string descriptor = in_unit ? strein.Gcode[5].str() : std::string("f8.3");
  const float factor = in_unit ? word(strein, rstr::length_factor) : 1.0f;
  std::string plan = number_text(L * factor, descriptor);
  std::string sys = number_text(system_length * factor, descriptor);
  plan = plan.substr(0, 8), sys = sys.substr(0, 8);
  plan.insert(0, 8 - plan.size(), ' ');
  sys.insert(0, 8 - sys.size(), ' ');
  const std::string caption = plan + " (Grundriß)  " + sys + " (Systemlänge)";
  framework::Mcsize(1, 1, 0);
  framework::Mmove(x + length / 2 - 54.61f * sketch_text_scale(), y + 1);
  framework::Mcplot(caption, static_cast<int>(caption.size()), 0, "", 0);
}

// The band pieces of a field between its details. The details are sorted by
// their start; an empty one (length exactly 0, or beyond the count of its
// kind) is parked beyond the field end, so every detail inside the field
// leaves its gap, also in fields shorter than a metre.
void Ze_teile(int field, float x0) {
  const Feldsatz& f = strein.Feld[at(field - 1)];
  struct Entry {
    float a, l;
  };
  std::vector<Entry> entries;
  const auto take = [&entries](int count, const std::array<float, 2>& a, const std::array<float, 2>& l) {
    for (std::size_t k = 0; k < 2; ++k)
      entries.push_back(static_cast<int>(k) < count ? Entry{a[k], l[k]} : Entry{0, 0});
  };
  take(f.Vouanz, f.Voua, f.Voul);
  take(f.Absanz, f.Absa, f.Absl);
  take(f.Spranz, f.Spra, f.Sprl);
  take(f.Lochanz, f.Locha, f.Lochl);
  const float beyond = f.length + 1;
  for (Entry& e : entries)
    if (e.l == 0) e.a = beyond;
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& p, const Entry& q) { return p.a < q.a; });
  float x = 0;
  for (const Entry& e : entries) {
    if (e.a >= f.length) break;
    const float gap = std::max(e.l, 0.0f);
    if (e.a > x) band(2, x0 + x, x0 + e.a);
    x = std::min(std::max(x, e.a + gap), f.length);
  }
  if (x < f.length) band(2, x0 + x, x0 + f.length);
}

// A hinge: in direct drawing the band is first covered over 2 units, then
// a circle of radius 1 half a unit above the lower line.
void Ze_gelenk(float x, float y) {
  const framework::PlotPoint p = framework::Mwtran(x, y);
  if (metcom.direct == 1) {
    framework::Mpen(6);
    section::Qsstift(2);
    line(p.x - 1, p.y, p.x + 1, p.y);
    line(p.x - 1, p.y + 1, p.x + 1, p.y + 1);
  }
  framework::Mpen(1);
  section::Qsstift(colour_details);
  framework::Mcirc(10, p.x, p.y + 0.5f, 1, 1, 0, 6.2831855f, 0);
}

// The end-plate mark: the plate (two strokes 8 units high, one unit apart),
// two bolt lines 7 units long at +3 and -2 starting 3 units left of the
// plate, and a cross at each bolt end.
void Ze_stirn(float x, float level_height) {
  const framework::PlotPoint p = framework::Mwtran(x, level_height);
  line(p.x, p.y - 4, p.x, p.y + 4);
  line(p.x + 1, p.y - 4, p.x + 1, p.y + 4);
  for (const float dy : {3.0f, -2.0f}) {
    const float y = p.y + dy;
    line(p.x - 3, y, p.x + 4, y);
    for (const float ex : {p.x - 3, p.x + 4}) {
      line(ex - 0.75f, y - 1, ex + 0.75f, y + 1);
      line(ex - 0.75f, y + 1, ex + 0.75f, y - 1);
    }
  }
  framework::Mpen(1);
}

// The extra segment lists in colour 6: per group with a value f a dashed
// line between its ends with an arrowhead at each end, and "f=" with the
// value in mm and the option text of the direction above it; the Y list
// 10 units below the upper line of segment list 2, the Z list 10 below the
// upper field line.
void Str_vvf() {
  if (word(strein, istr::extra_lists) != 1) return;
  framework::rdmsk("stahtr.msk", 402);
  section::Qsstift(6);
  framework::Mpen(1);
  framework::Mcsize(0.8f, 0.9f, 0);
  for (std::size_t d = 0; d < 2; ++d) {
    const int direction = static_cast<int>(d) + 2;  // y, z
    const int groups = std::clamp(word(strein, istr::extra_groups(direction)), 0, 10);
    const std::string option = framework::msktxt(word(strein, istr::extra_option(direction)) + 7);
    const float y_line = levels.upper[1 + d];
    clip_to_level(static_cast<int>(1 + d));
    for (int g = 0; g < groups; ++g) {
      const Zusatzsatz& z = strein.Zusatz[at(g)][d];
      if (framework::Sgntol(z.value) == 0) continue;
      const framework::PlotPoint p1 = framework::Mwtran(z.start, y_line);
      const framework::PlotPoint p2 = framework::Mwtran(z.end, y_line);
      const float y = p1.y - 10;
      framework::Mltype(4);
      line(p1.x, y, p2.x, y);
      framework::Mltype(1);
      // The arrowheads open towards the group.
      const float s = p2.x >= p1.x ? 1.0f : -1.0f;
      for (const auto& [x, dir] : {std::pair{p1.x, s}, std::pair{p2.x, -s}}) {
        framework::Mmove(x, y);
        framework::Mplot(x + 3 * dir, y + 0.9f * dir);
        framework::Mplot(x + 3 * dir, y - 0.9f * dir);
        framework::Mplot(x, y);
      }
      // "f=" with the value in mm, cut after 15 - k characters, k the
      // first non-blank column of the number.
      const std::string number = number_text(z.value * 1000, "f7.1");
      const std::size_t k = number.find_first_not_of(' ') + 1;
      std::string text = "f=" + number.substr(k - 1) + std::string(platform::trim_right_blanks(option));
      text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(15 - static_cast<int>(k), 0))));
      const float width = static_cast<float>(text.size()) * 2.032f * sketch_text_scale();
      framework::Mmove((p1.x + p2.x) / 2 - width / 2, y + 1.5f);
      framework::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
    }
  }
  clip_off();
}

}  // namespace beam

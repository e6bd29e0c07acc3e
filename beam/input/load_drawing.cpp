// The loads in the system sketch: the coordinate axes of the three levels,
// the label of the shown action and the load elements (point loads,
// moments, torsion moments, bimoments, line loads, temperature loads) with
// their values. Plot units; a turned element is drawn in its own frame
// turned counter-clockwise by the drawing angle, which is reset afterwards.
#include <algorithm>
#include <cmath>
#include <string>

#include "beam/input/strein_words.h"
#include "beam/input/system_sketch.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/text_utils.h"
#include "framework/window/field_input.h"
#include "framework/window/text_cells.h"
#include "incl/metcom.h"
#include "incl/mpull.h"
#include "positions/bind_table.h"
#include "section/section_drawing.h"

namespace beam {

namespace {

constexpr float pi = 3.14159265f;
constexpr float char_width = 2.54f;  // plot units of one character of size 1
constexpr float no_line_loads = 1e30f;
constexpr float band_start = 1e7f, band_end = -1e7f;
constexpr int colour_axes = 16;

void letter(float x, float y, const char* c) {
  framework::Mmove(x, y);
  framework::Mcplot(c, 1, 0, "", 0);
}

// |v| written with "(f15.7)", trimmed, without a final ".".
std::string value_text(float v) {
  std::string text = number_text(std::abs(v), "f15.7");
  int n = 0;
  Str_red(text, static_cast<int>(text.size()), n);
  text.resize(static_cast<std::size_t>(std::max(n, 0)));
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The label of an action: "(' EW: ',I4,1X,A16,1X)".
std::string action_label(const Einwsatz& e) {
  std::string number = std::to_string(e.number);
  if (number.size() > 4) number = "****";
  number.insert(0, 4 - number.size(), ' ');
  return " EW: " + number + " " + e.name.str() + " ";
}

bool shown(const Lastsatz& l) {
  return word(strein, istr::sketch_action) == -1 || l.action == word(strein, istr::sketch_action);
}

// The load's bind-table cell is bound (a point load in slot 1, a moment in
// 2, a bimoment in 3).
bool bound(int load, int slot) { return positions::Lwflag(1, load, slot) != 0; }

// After the loads: the whole sketch again, with the thin pen.
void finish_loads() {
  clip_off();
  framework::Mpen(1);
}

// The distance below a line at which a text of the current scale ends one
// unit under it (3.54 at size 1).
float text_below() { return 1.0f + char_width * sketch_text_scale(); }

}  // namespace

// The axes beside the left end of each level: the elevation of the fields
// (turned by the inclination with scheme 2), the plan of segment list 2 and
// the beam axis of segment list 1.
void Ss_zei2() {
  section::Qsstift(colour_axes);
  const SketchLevels& lv = sketch_levels();
  {
    clip_to_level(2);
    const framework::PlotPoint p = framework::Mwtran(0, lv.lower[2]);
    const float a = word(strein, istr::load_code_scheme) == 2 ? word(strein, rstr::angle) * pi / 180 : 0.0f;
    const float cx = p.x, cy = p.y + 12;
    framework::Mcirc(8, cx, cy, 1, 1, 0, 2 * pi, 0);
    const float zx = cx - 8 * std::sin(a), zy = cy - 8 * std::cos(a);
    const float xx = cx + 8 * std::cos(a), xy = cy - 8 * std::sin(a);
    framework::Mmove(cx, cy);
    framework::Mplot(zx, zy);
    framework::Mmove(cx, cy);
    framework::Mplot(xx, xy);
    Pfeilsp(zx, zy, 2 * pi - a);
    Pfeilsp(xx, xy, 5 * pi / 2 - a);
    letter(p.x + 8 * std::cos(a) + 2, p.y + 10 - 8 * std::sin(a), "X");
    if (std::abs(a) < pi / 4) letter(zx - 5, zy + 1, "Z");
    else letter(zx, zy - 5, "Z");
    letter(p.x - 5, p.y + 10, "Y");
  }
  {
    clip_to_level(1);
    const framework::PlotPoint p = framework::Mwtran(0, lv.lower[1]);
    framework::Mmove(p.x - 1, p.y + 11);
    framework::Mplot(p.x + 1, p.y + 13);
    framework::Mmove(p.x - 1, p.y + 13);
    framework::Mplot(p.x + 1, p.y + 11);
    framework::Mmove(p.x, p.y + 12);
    framework::Mplot(p.x, p.y + 4);
    framework::Mmove(p.x, p.y + 12);
    framework::Mplot(p.x + 8, p.y + 12);
    Pfeilsp(p.x, p.y + 4, 0);
    Pfeilsp(p.x + 8, p.y + 12, pi / 2);
    letter(p.x + 10, p.y + 10, "X");
    letter(p.x + 10 - 15, p.y + 10 - 7, "Y");
    letter(p.x - 5, p.y + 10, "Z");
  }
  {
    clip_to_level(0);
    const framework::PlotPoint p = framework::Mwtran(0, lv.lower[0]);
    framework::Mmove(p.x, p.y + 9);
    framework::Mplot(p.x, p.y + 11);
    framework::Mmove(p.x, p.y + 10);
    framework::Mplot(p.x + 8, p.y + 10);
    Pfeilsp(p.x + 8, p.y + 10, pi / 2);
    letter(p.x + 10, p.y + 10, "X");
  }
  clip_off();
}

void Pfeilsp(float x, float y, float angle) {
  framework::Mmove(x, y);  // the frame turns about the pen
  framework::Msetwi(angle);
  framework::Miplot(1.5f, 3);
  framework::Mimove(-3, 0);
  framework::Miplot(1.5f, -3);
  framework::Msetwi(0);
}

std::string Ss_ewtext() {
  std::string label(80, ' ');
  std::string text;
  if (word(strein, istr::sketch_action) == -1) {
    text = " EW: alle Einwirkungen ";
  } else if (word(strein, istr::sketch_action) == 0) {
    // the self weight, the action without a number of its own
    if (word(strein, istr::self_weight) == 1) text = " EW: Eigengewicht ";
  } else {
    const int n = std::clamp(word(strein, istr::action_count), 0, static_cast<int>(strein.Einw.size()));
    for (int i = 0; i < n; ++i)
      if (strein.Einw[static_cast<std::size_t>(i)].number == word(strein, istr::sketch_action)) {
        text = action_label(strein.Einw[static_cast<std::size_t>(i)]);
        break;
      }
  }
  label.replace(0, text.size(), text);
  return label;
}

// The choice of the shown action in the actions step: a pull-down list of
// the n actions and "alle Einwirkungen" above row 23, 27 wide from column
// 45, each entry with the action number in its columns 6 to 9 (code 604);
// the field starts from the shown action. Esc or a page change leaves it
// unchanged; Enter takes the number, rounded to the nearest whole one.
void St_lfal() {
  framework::set_event_state(1);
  const int n = std::clamp(word(strein, istr::action_count), 0, static_cast<int>(strein.Einw.size()));
  const int column = 45, row = 23 - n, width = 27;
  mpull.kind = 1;
  mpull.width = width;
  mpull.list_column = column;
  mpull.list_row = row;
  mpull.item_count = n + 1;
  mpull.total_count = 0;
  mpull.scroll_mode = 0;
  mpull.first_shown = 1;
  for (int k = 0; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool all = k == n;
    mpull.item_texts[i].assign(all ? std::string(" EW: alle Einwirkungen ") : action_label(strein.Einw[i]));
    mpull.item_values[i] = all ? -1.0f : static_cast<float>(strein.Einw[i].number);
    mpull.item_codes[i] = all ? 0 : 604;
    mpull.item_columns[i] = column;
    mpull.item_rows[i] = row + k;
    mpull.not_selectable[i] = 0;
  }
  namespace rc = framework::iret_code;
  for (;;) {
    const auto shown_action = static_cast<float>(word(strein, istr::sketch_action));
    int iret = 0;
    float value = shown_action;
    std::string buffer;
    framework::Fne(column, row, 4, "f2.0", shown_action, "N", shown_action, "", iret, 0, value, buffer);
    if (iret == rc::next_page || iret == rc::leave_mask) return;
    if (iret == rc::previous_field || iret == rc::next_field || iret == rc::previous_page) continue;
    word(strein, istr::sketch_action) = static_cast<int>(std::lround(value));
    return;
  }
}

// The loads of the shown action (Istr(51): -1 all, 0 only the self weight):
// the self weight as a dashed band over the fields, then every load by its
// direction and kind on its level; line loads scaled so that the largest
// is 7 units high.
void Str_be() {
  section::Qsstift(load_colour());
  framework::Mpen(load_pen());
  const SketchLevels& lv = sketch_levels();
  const float scale = metcom.scale_x;
  const float fk = word(strein, rstr::force_factor);
  if (word(strein, istr::self_weight) == 1 && word(strein, istr::sketch_action) < 1) {
    clip_to_level(2);
    const framework::PlotPoint p = framework::Mwtran(0, lv.middle[2]);
    framework::Mltype(2);
    Be_band(p.x, p.y, Laengsum(3, word(strein, istr::field_count)) * scale, 3.5f, 3.5f, 0, 0, false);
    framework::Mltype(1);
  }
  if (word(strein, istr::sketch_action) == 0) {
    finish_loads();
    return;
  }

  const int count = std::clamp(word(strein, istr::load_count), 0, static_cast<int>(strein.Last.size()));
  float qmax = 0;
  for (int i = 0; i < count; ++i) {
    const Lastsatz& l = strein.Last[static_cast<std::size_t>(i)];
    if (l.kind == 'q' && shown(l)) qmax = std::max({qmax, std::abs(l.value_1 * fk), std::abs(l.value_2 * fk)});
  }
  if (qmax < 1e-8f) qmax = no_line_loads;

  for (int i = 1; i <= count; ++i) {
    const Lastsatz& l = strein.Last[static_cast<std::size_t>(i - 1)];
    if (!shown(l)) continue;
    const char direction = l.code.str().empty() ? ' ' : l.code.str()[0];
    // The list of the position and the level of the element (0-based).
    int list = direction == 'X' ? 1 : direction == 'Y' ? 2 : direction == 'Z' ? 3 : 0;
    if (list == 0) continue;
    int level = list - 1;
    if (l.kind == 'M' && direction == 'Y') list = 3, level = 2;
    if (l.kind == 'M' && direction == 'Z') list = 2, level = 1;
    const float x = Laengsum(list, l.reference_field - 1) + l.position;
    clip_to_level(level);
    const framework::PlotPoint p = framework::Mwtran(x, lv.middle[static_cast<std::size_t>(level)]);
    const float v1 = l.value_1 * fk, v2 = l.value_2 * fk;
    switch (l.kind) {
      case 'P': Be_kraft(p.x, p.y, v1, direction == 'X' ? 1 : 0, bound(i, 1)); break;
      case 'M':
        if (direction == 'X') Be_xmom(p.x, p.y, v1, bound(i, 2));
        else Be_moment(p.x, p.y, v1, direction == 'Y' ? 1 : 2, bound(i, 2));
        break;
      case 'B':
        if (direction == 'X') Be_bimom(p.x, p.y, v1, bound(i, 3));
        break;
      case 'q': Be_band(p.x, p.y, l.length * scale, v1 * 7 / qmax, v2 * 7 / qmax, v1, v2, true); break;
      case 't':
        if (direction != 'X') Be_tlast(p.x, p.y, l.length * scale, v1, v2);
        break;
      default: break;
    }
  }
  finish_loads();
}

void Be_kraft(float x, float y, float v, int horizontal, bool is_bound) {
  if (std::abs(v) < 1e-9f && !is_bound) return;
  float angle = v < 0 && !is_bound ? pi : 0.0f;
  if (horizontal == 1) angle += pi / 2;
  Be_pfeil(x, y, angle, is_bound ? 0.0f : v);
}

// The arrow: head at the point, shaft 10 units long; the value at the
// shaft end.
void Be_pfeil(float x, float y, float angle, float v) {
  framework::Mmove(x, y);  // the frame turns about the pen
  framework::Msetwi(angle);
  framework::Miplot(1.5f, 3);
  framework::Mimove(-3, 0);
  framework::Miplot(1.5f, -3);
  framework::Miplot(0, 10);
  framework::Msetwi(0);
  if (std::abs(v) > 1e-9f) {
    framework::Mmove(x - 10 * std::sin(angle), y + 10 * std::cos(angle));
    Be_wert(v, angle);
  }
}

void Be_moment(float x, float y, float v, int sense_mode, bool is_bound) {
  if (std::abs(v) < 1e-9f && !is_bound) return;
  const float angle = v < 0 && !is_bound ? pi : 0.0f;
  const float d = (v < 0 && sense_mode == 1) || (v > 0 && sense_mode == 2) ? -1.0f : 1.0f;
  Be_bogen(x, y, angle, d, is_bound ? 0.0f : v);
}

// The moment arc: a tick at the point, the arrowhead at the arc's end, the
// arc of radius 5 sweeping 135 degrees, the value above or below.
void Be_bogen(float x, float y, float angle, float d, float v) {
  framework::Mmove(x, y);  // the frame turns about the pen
  framework::Msetwi(angle);
  framework::Mimove(0, 1);
  framework::Miplot(0, -2);
  framework::Mimove(-5 * d, 2);
  framework::Miplot(0, 3);
  framework::Mimove(3.5f * d, -1.5f);
  framework::Miplot(-3.5f * d, -1.5f);
  framework::Msetwi(0);
  framework::Mcirc(11.25f, x, y, 5, 5, angle + pi / 8, 3 * pi / 4, 0);
  framework::Mmove(x, v < 0 ? y - 5 : y + 5);
  Be_wert(v, v < 0 ? pi : 0.0f);
}

void Be_xmom(float x, float y, float v, bool is_bound) {
  const float shown_v = is_bound ? 0.0f : v;
  framework::Mmove(x, y);
  framework::Mimove(0, 1);
  framework::Miplot(0, -2);
  if (v >= 0) {
    framework::Mimove(1.9f, -1);
    framework::Miplot(0, -3);
    framework::Mimove(-2.5f, 1.5f);
    framework::Miplot(2.5f, 1.5f);
  } else {
    framework::Mimove(1.9f, 3);
    framework::Miplot(0, 3);
    framework::Mimove(-2.5f, -1.5f);
    framework::Miplot(2.5f, -1.5f);
  }
  framework::Mcirc(11.25f, x, y, 2, 5, pi / 4, 3 * pi / 2, 0);
  framework::Mmove(x, v < 0 ? y - 5 : y + 5);
  Be_wert(shown_v, v < 0 ? pi : 0.0f);
}

void Be_bimom(float x, float y, float v, bool is_bound) {
  const float shown_v = is_bound ? 0.0f : v;
  framework::Mmove(x, y);
  const auto m = [](float dx, float dy) { framework::Mimove(dx, dy); };
  const auto l = [](float dx, float dy) { framework::Miplot(dx, dy); };
  m(-9, -3), l(10, 0), m(-5, 0), l(8, 6), m(-5, 0), l(10, 0);
  if (v >= 0) {
    m(-0.5f, 0), l(0, 3.5f), m(-3, -1), l(3, -2.5f), m(-17, -6), l(3, 2.5f), m(-3, 1), l(0, -3.5f);
  } else {
    m(-9.5f, 0), l(3, 2.5f), m(-3, 1), l(0, -3.5f), m(1, -6), l(0, 3.5f), m(-3, -1), l(3, -2.5f);
  }
  framework::Mcirc(11.25f, x - 4, y - 3, 4, 4.5f, 0, pi, 0);
  framework::Mcirc(11.25f, x + 4, y + 3, 4, 4.5f, 0, pi, 0);
  framework::Mmove(x, y + 8);
  Be_wert(shown_v, 0);
}

// A line load from (x, y) over length plot units, heights h1 at its start
// and h2 at its end; the values above the start and the end.
void Be_band(float x, float y, float length, float h1, float h2, float v1, float v2, bool with_values) {
  framework::Mmove(x, y);
  framework::Mimove(length, 0);
  framework::Miplot(0, h2);
  framework::Miplot(-length, h1 - h2);
  framework::Miplot(0, -h1);
  if (!with_values) return;
  framework::Mmove(x, y + h1);
  Be_wert(v1, band_start);
  framework::Mmove(x + length, y + h2);
  Be_wert(v2, band_end);
}

// The temperature load: four strokes whose lengths show the sign of the
// difference value 1 - value 2, the two values beside its end.
void Be_tlast(float x, float y, float length, float v1, float v2) {
  const float s = static_cast<float>(framework::Sgntol(v1 - v2));
  const std::array<float, 4> heights{3, 1, -1, -3};
  const std::array<float, 4> lengths{length - 1.5f * s, length - 0.5f * s, length + 0.5f * s, length + 1.5f * s};
  for (std::size_t k = 0; k < 4; ++k) {
    framework::Mmove(x, y + heights[k]);
    framework::Miplot(lengths[k], 0);
  }
  framework::Miplot(-3 * s, 6);
  framework::Mmove(x, y + 3);
  framework::Mplot(x, y - 3);
  framework::Mcsize(1, 1, 0);
  const float end = x + length;
  const std::string t1 = value_text(v1), t2 = value_text(v2);
  framework::Mmove(end + 1.5f * s + 2, y - 0.5f - text_below());
  framework::Mcplot(t1, static_cast<int>(t1.size()), 0, "", 0);
  framework::Mmove(end - 1.5f * s + 2, y + 1.5f);
  framework::Mcplot(t2, static_cast<int>(t2.size()), 0, "", 0);
}

// A value from the pen: at the start of a band (angle 1e7) beginning at the
// pen, at its end (-1e7) ending there, otherwise centred; 1 unit above, or
// 3.54 below (a zero band value, or an element turned past 90 degrees).
void Be_wert(float v, float angle) {
  framework::Mcsize(1, 1, 0);
  const std::string text = value_text(v);
  const float width = static_cast<float>(text.size()) * char_width * sketch_text_scale();
  float dx = 0, dy = 1;
  if (angle == band_start || angle == band_end) {
    if (angle == band_end) dx = -width;
    if (framework::Sgntol(v) == 0) dy = -text_below();
  } else {
    dx = -width / 2;
    if (std::abs(angle) > pi / 2 + 1e-5f) dy = -text_below();
  }
  framework::Mimove(dx, dy);
  framework::Mcplot(text, static_cast<int>(text.size()), 0, "", 0);
}

}  // namespace beam

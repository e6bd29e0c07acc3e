#include "beam/output/diagrams.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <string_view>

#include "beam/input/input_listing.h"
#include "beam/input/sketch_numbers.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "beam/input/system_sketch.h"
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

// Masks of the output mask file.
constexpr int mask_force_pictures = 130;
constexpr int mask_displacement_pictures = 135;
constexpr int mask_envelope_pictures = 230;
constexpr int mask_first_order_and_utilisation = 240;

// Sign (+1 drawn above the axis, -1 below) and segment list of the nine
// internal forces Nx, Vy, Vz, Mx, My, Mz, Bx, Mp, Ms and of the seven
// displacements Wx, Wy, Wz, Fix, Fiy, Fiz, Fix' (index 0 unused).
constexpr std::array<int, 10> force_sign = {0, 1, 1, 1, -1, -1, -1, -1, -1, -1};
constexpr std::array<int, 10> force_list = {0, 1, 2, 3, 1, 3, 2, 1, 1, 1};
constexpr std::array<int, 8> displacement_list = {0, 1, 2, 3, 1, 3, 2, 1};
constexpr int displacement_sign = -1;

// Smallest values that get a picture: forces (kN, kNm), displacements in
// the listing's unit, first-order deflections (mm).
constexpr float least_force = 0.01f;
constexpr float least_displacement = 0.005f;
constexpr float least_first_order = 0.0001f;

// Two positions along the beam are one when they differ by less (m).
constexpr float same_position = 0.00049f;
// Plot units per character of a label (character size 1).
constexpr float character_width = 2.54f;
// Rows of the print list a picture along the beam takes.
constexpr int picture_rows = 12;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// ---- frame ------------------------------------------------------------

// The system length of the picture (m): real control word 29; when the
// work file holds none, the position of the last station (and 1 m when
// that is none either, as the system sketch takes it).
float system_length(float last_x) {
  const float L = word(strein, rstr::system_length);
  if (L > 0) return L;
  return last_x > 0 ? last_x : 1.0f;
}

// One picture along the beam: its file named by the next picture number
// and opened on the upper 12 rows at full width, the world window
// -0.05 L .. 1.05 L by -0.2 L .. 0.2 L in one scale. While it is open the
// system length of the work file is L (the overall dimension draws it).
class BeamPicture {
 public:
  explicit BeamPicture(float L) : L_(L), saved_length_(word(strein, rstr::system_length)) {
    word(strein, rstr::system_length) = L;
    Text<80> path;
    int status = 0, length = 0;
    framework::Pofnz(0, name_, 0, unit_, status, path, length);
    framework::Metini(unit_, path.view(), length, 0, 0, 13, 0);
    framework::Mwscal(-0.05f * L, 1.05f * L, -0.2f * L, 0.2f * L, metcom.plot_xmin, metcom.plot_xmax,
                      metcom.plot_ymin, metcom.plot_ymax, 0);
  }
  BeamPicture(const BeamPicture&) = delete;
  BeamPicture& operator=(const BeamPicture&) = delete;
  // The drawing file closed and announced in the print list.
  ~BeamPicture() {
    framework::Metend();
    word(strein, rstr::system_length) = saved_length_;
    Mf_zeilz(picture_rows, name_.view());
  }
  float L() const { return L_; }
  // The ordinate divisor that draws the largest magnitude m at L / reach
  // on the side of |sign|.
  float divisor(float m, int sign, float reach = 10) const { return m / L_ * static_cast<float>(sign) * reach; }

 private:
  float L_;
  float saved_length_;
  Text<14> name_;
  int unit_ = 0;
};

// The curve of a picture: from the axis at the beam start through the
// ordinates v(i) / q at x(i) back to the axis at the last station.
template <class Value>
void curve(const std::vector<float>& x, int n, float q, Value value) {
  framework::Mwmove(0, 0);
  for (int i = 1; i <= n; ++i) framework::Mwplot(x[at(i - 1)], value(i) / q);
  framework::Mwplot(x[at(n - 1)], 0);
}

// A heading record of the print list after an empty line: the text up to
// its last non-blank character.
void heading_record(std::string line) {
  framework::Txtsch(0);
  const int length = framework::Lentri(static_cast<int>(line.size()), line);
  int unused = 0;
  framework::Zeilzn(30, 0, unused, length, line);
}

// Line |line| of the current mask as the format of the combination number
// in an 80-character line; with second-order theory, which knows no
// combinations of its own, column |column| (the number's last digit) blank.
std::string combination_heading(int line, int c, int column) {
  std::string text(80, ' ');
  platform::write_internal(text, framework::trim_blanks(framework::msktxt(line)), {std::int32_t{c}});
  text.resize(80, ' ');
  if (word(strein, istr::calculation_variant) == 2) text[at(column - 1)] = ' ';
  return text;
}

// The pictures that a work array could not be had for (|which|: subject
// and verb of the sentence): the message and a line of the listing.
void pictures_left_out(std::string_view which) {
  Allofehl(1);
  framework::Fnwz7(1, " ");
  Erzeile(platform::utf8_to_oem(std::string(which) + " nicht ausgegeben: kein Speicher für die Werte."));
}

bool take(std::vector<float>& array, std::size_t size) { return work_allocation()(array, size); }

// ---- labels -------------------------------------------------------------

// One label text at the plot point (X, Y) of its left end.
void label_at(const std::string& text, int length, float X, float Y) {
  framework::Mmove(X, Y);
  framework::Mcplot(text, length, 0, "", 0);
}

// The value labels of one curve: maxima from max_value(i), minima from
// min_value(i) (i = 1 .. n). With |maxima| the positive largest values,
// with |minima| the negative smallest ones, each at the boundaries of the
// segment list and at the first extreme inside each segment that lies on
// no boundary; labels of maxima on the side of the positive ordinates.
template <class Max, class Min>
void value_labels(int sign, Max max_value, Min min_value, const std::vector<float>& x, int n, int list, float q,
                  float factor, bool maxima, bool minima) {
  const int segments = std::clamp(word(strein, istr::segment_count(list)), 0, 10);
  const auto agrees = [](float a, float b) { return std::abs(a - b) < same_position; };
  // Above: at least 5 units over the axis and 2 over the ordinate; below:
  // 13 under the axis (clear of the support symbols) and 4 under it.
  const auto above = [](float Y0, float Yv) { return std::max(Y0 + 5, Yv + 2); };
  const auto below = [](float Y0, float Yv) { return std::min(Y0 - 13, Yv - 4); };
  std::string text;
  int length = 0;

  for (int b = 1; b <= segments + 1; ++b) {
    const float u = beam::Laengsum(list, b - 1);
    float vmax = -1e35f, vmin = 1e35f;
    for (int i = 1; i <= n; ++i) {
      if (!agrees(x[at(i - 1)], u)) continue;
      vmax = std::max(vmax, max_value(i));
      vmin = std::min(vmin, min_value(i));
    }
    const framework::PlotPoint axis = framework::Mwtran(u, 0);
    if (maxima && vmax > 0) {
      Kavo_gzahl(text, vmax * factor, length);
      const float Yv = framework::Mwtran(u, vmax / q).y;
      if (length > 0)
        label_at(text, length, axis.x - static_cast<float>(length) / 2 * character_width,
                 sign == 1 ? above(axis.y, Yv) : below(axis.y, Yv));
    }
    if (minima && vmin < 0) {
      Kavo_gzahl(text, vmin * factor, length);
      const float Yv = framework::Mwtran(u, vmin / q).y;
      if (length > 0)
        label_at(text, length, axis.x - static_cast<float>(length) / 2 * character_width,
                 sign == 1 ? below(axis.y, Yv) : above(axis.y, Yv));
    }
  }

  for (int s = 1; s <= segments; ++s) {
    const float u = beam::Laengsum(list, s - 1), v = beam::Laengsum(list, s);
    float vmax = -1e35f, vmin = 1e35f, xmax = 0, xmin = 0;
    for (int i = 1; i <= n; ++i) {
      const float xi = x[at(i - 1)];
      if (xi < u - same_position || xi > v + same_position) continue;
      if (max_value(i) > vmax) vmax = max_value(i), xmax = xi;
      if (min_value(i) < vmin) vmin = min_value(i), xmin = xi;
    }
    if (maxima && vmax > 0 && !agrees(xmax, u) && !agrees(xmax, v)) {
      Kavo_gzahl(text, vmax * factor, length);
      const framework::PlotPoint p = framework::Mwtran(xmax, vmax / q);
      if (length > 0)
        label_at(text, length, p.x - static_cast<float>(length) / 2 * character_width,
                 p.y + 3 * static_cast<float>(sign) - 1);
    }
    if (minima && vmin < 0 && !agrees(xmin, u) && !agrees(xmin, v)) {
      Kavo_gzahl(text, vmin * factor, length);
      const framework::PlotPoint p = framework::Mwtran(xmin, vmin / q);
      if (length > 0)
        label_at(text, length, p.x - static_cast<float>(length) / 2 * character_width,
                 p.y - 3 * static_cast<float>(sign) - 1);
    }
  }
}

}  // namespace

// ---- work arrays ------------------------------------------------------

WorkAllocation& work_allocation() {
  static WorkAllocation allocation = [](std::vector<float>& array, std::size_t size) {
    try {
      array.assign(size, 0.0f);
      return true;
    } catch (const std::bad_alloc&) {
      array.clear();
      return false;
    }
  };
  return allocation;
}

bool allocate_envelope(Umhuelle& W, int n) {
  W.n = 0;
  if (!take(W.values, at(3 * 9 * std::max(n, 0)))) {
    W.values.clear();
    pictures_left_out("Die Bilder der umhüllenden Schnittgrößen werden");
    return false;
  }
  W.n = std::max(n, 0);
  for (int i = 1; i <= W.n; ++i)
    for (int k = 1; k <= 9; ++k) {
      W(1, k, i) = -1.0e35f;
      W(2, k, i) = 1.0e35f;
      W(3, k, i) = 0.0f;
    }
  return true;
}

void envelope_update(Umhuelle& W, int i, const StationRecord& station, int c) {
  if (i < 1 || i > W.n) return;
  for (int k = 1; k <= 9; ++k) {
    const float v = station.forces[at(k - 1)];
    W(1, k, i) = std::max(W(1, k, i), v);
    W(2, k, i) = std::min(W(2, k, i), v);
    if (c == 1) W(3, k, i) = static_cast<float>(station.x);
  }
}

// ---- frame, axis and labels -------------------------------------------

float Kavo_gfak() { return 1.0f; }

void Kavo_gzahl(std::string& text, float value, int& length) {
  std::string field;
  platform::write_internal(field, "(F15.2)", {value});
  std::string number(platform::trim_blanks(field));
  while (!number.empty() && number.back() == '0') number.pop_back();
  length = number == "." ? 0 : static_cast<int>(number.size());
  text = number;
  text.resize(80, ' ');
}

void Kavo_glag(int list) {
  section::Qsstift(1);
  beam::support_symbols_of_list(list, 0.0f);
}

// Steps:
//  1. a tick of 3 units across the axis at every boundary;
//  2. the segments in pen 4, their lengths into the dimension chain;
//  3. the support symbols, the chain |chain_offset| units off the beam
//     start and, for more than one segment or the inclined beam, the
//     overall dimension 8 units further down.
void Kavo_gax(int list, float chain_offset) {
  const int n = std::clamp(word(strein, istr::segment_count(list)), 0, 10);
  for (int s = 1; s <= n + 1; ++s) {
    framework::Mpen(1);
    const framework::PlotPoint p = framework::Mwtran(beam::Laengsum(list, s - 1), 0);
    framework::Mmove(p.x, p.y - 1.5f);
    framework::Miplot(0, 3.0f);
  }
  std::array<float, 10> lengths{};
  for (int s = 1; s <= n; ++s) {
    const float x = beam::Laengsum(list, s - 1);
    lengths[at(s - 1)] = beam::Laengsum(list, s) - x;
    framework::Mwline(4, 1, x, 0, x + lengths[at(s - 1)], 0);
  }
  framework::Mpen(1);
  Kavo_glag(list);
  beam::set_chain_lengths(lengths.data(), n);
  beam::Bemkette(0, 0, 0, chain_offset, 0);
  const int scheme = word(strein, istr::load_code_scheme);
  if (n > 1 || scheme == 2) beam::Skizmass(0, 0, 0, chain_offset - 8, scheme, 0);
}

void Kavo_gm(int sign, const std::vector<float>& values, const std::vector<float>& x, int components, int n,
             int list, int k, float scale, float factor) {
  const auto value = [&](int i) { return values[at(components * (i - 1) + k - 1)]; };
  value_labels(sign, value, value, x, n, list, scale, factor, true, true);
}

// ---- envelope and utilisation -------------------------------------------

// Per force k whose envelope reaches 0.01:
//  1. the frame with the axis of the force's segment list;
//  2. line k of mask 230 as heading;
//  3. the maximum curve in colour 16, the minimum curve in colour 3;
//  4. the labels of the maxima in colour 16, of the minima in colour 3.
void Kavo_gl(const Umhuelle& W, int n) {
  n = std::min(n, W.n);
  if (n < 1) return;
  std::vector<float> x;
  if (!take(x, at(n))) {
    pictures_left_out("Die Bilder der umhüllenden Schnittgrößen werden");
    return;
  }
  framework::rdmsk(st_bd.listing_mask_file, mask_envelope_pictures);
  for (int k = 1; k <= 9; ++k) {
    float m = -1;
    for (int i = 1; i <= n; ++i) m = std::max({m, std::abs(W(1, k, i)), std::abs(W(2, k, i))});
    if (m < least_force) continue;
    for (int i = 1; i <= n; ++i) x[at(i - 1)] = W(3, k, i);
    const int sign = force_sign[at(k)], list = force_list[at(k)];
    BeamPicture picture(system_length(x[at(n - 1)]));
    const float q = picture.divisor(m, sign);
    section::Qsstift(1);
    Kavo_gax(list, -34);
    framework::Txtsch(0);
    beam::Listtext(k);
    framework::Mcsize(1, 1, 0);
    const auto largest = [&](int i) { return std::max(W(1, k, i), W(2, k, i)); };
    const auto smallest = [&](int i) { return std::min(W(1, k, i), W(2, k, i)); };
    section::Qsstift(16);
    framework::Mpen(1);
    curve(x, n, q, largest);
    section::Qsstift(3);
    curve(x, n, q, smallest);
    section::Qsstift(16);
    value_labels(sign, largest, smallest, x, n, list, q, 1.0f, true, false);
    section::Qsstift(3);
    value_labels(sign, largest, smallest, x, n, list, q, 1.0f, false, true);
  }
}

// Steps:
//  1. the stations of the first combination and the ratio lists of the
//     three stress checks;
//  2. the scale: the larger of 1.0 and the largest ratio at L / 10;
//  3. the axis of the fields with the chain 16 units below;
//  4. heading line 3 of mask 240; the legend (lines 4 to 6) in the colours
//     of the curves;
//  5. the reference line 1.0 with its label at the beam end;
//  6. the curves of the comparison stress (colour 3, solid), the normal
//     stress (colour 16, line type 5) and the shear stress (colour 6, line
//     type 3), each after its legend stroke.
// A result file without combinations has no stations: no picture.
void Kavo_ga(const GeneralBlock& general) {
  if (general.combinations.count == 0 || general.combinations.position == 0) return;
  CombinationRecord first;
  Sl_kombi(first, general.combinations.position);
  const int n = first.station_count;
  if (n < 1) return;
  std::vector<float> x, r1, r2, r3;
  if (!take(x, at(n)) || !take(r1, at(n)) || !take(r2, at(n)) || !take(r3, at(n))) {
    pictures_left_out("Das Bild der Ausnutzung wird");
    return;
  }
  for (int i = 1; i <= n; ++i) {
    StationRecord station;
    Sl_punkt(station, first.station_position + (i - 1) * record_size<arb8::Station>, 0, 0);
    x[at(i - 1)] = static_cast<float>(station.x);
  }
  const std::array<std::vector<float>*, 3> ratios = {&r1, &r2, &r3};
  for (int k = 1; k <= 3; ++k) {
    const CheckKindRecord& kind = general.slot(k);
    const int count = std::min<int>(kind.ratio_count, n);
    if (count > 0 && kind.ratio_position != 0) F_l_r(kind.ratio_position, ratios[at(k - 1)]->data(), count);
  }
  framework::rdmsk(st_bd.listing_mask_file, mask_first_order_and_utilisation);
  float m = 1.0f;
  for (const std::vector<float>* r : ratios)
    for (const float v : *r) m = std::max(m, std::abs(v));

  {
    BeamPicture picture(system_length(x[at(n - 1)]));
    const float L = picture.L();
    const float w = m / L * 10;
    section::Qsstift(1);
    Kavo_gax(3, -16);
    const framework::PlotPoint origin = framework::Mwtran(0, 0);
    framework::Mmove(origin.x, origin.y + 34);
    beam::Listtext(3);
    framework::Mcsize(1, 1, 0);
    const std::array<int, 3> colours = {16, 6, 3};
    for (int j = 1; j <= 3; ++j) {
      section::Qsstift(colours[at(j - 1)]);
      label_at(framework::msktxt(3 + j), framework::mskpar(5), origin.x + 60 + 40 * static_cast<float>(j),
               origin.y + 34);
    }
    section::Qsstift(1);
    const framework::PlotPoint one = framework::Mwtran(L, 1 / w);
    label_at("1.0", 3, one.x + 1, one.y - 1.27f);
    framework::Mwmove(0, 0);
    framework::Mwplot(0, 1 / w);
    framework::Mwplot(x[at(n - 1)], 1 / w);
    framework::Mwplot(x[at(n - 1)], 0);

    struct Curve {
      const std::vector<float>* r;
      int colour, line_type;
      float from, to;  // legend stroke, plot units from the origin
    };
    const std::array<Curve, 3> curves = {Curve{&r3, 3, 1, 180, 219}, Curve{&r1, 16, 5, 99, 133},
                                         Curve{&r2, 6, 3, 139, 171}};
    framework::Mpen(1);
    for (const Curve& c : curves) {
      section::Qsstift(c.colour);
      framework::Mltype(c.line_type);
      Mbline(origin.x + c.from, origin.y + 33, origin.x + c.to, origin.y + 33);
      curve(x, n, w, [&](int i) { return (*c.r)[at(i - 1)]; });
    }
    framework::Mltype(1);
    framework::Txtsch(0);
  }
}

// ---- pictures of one combination ---------------------------------------

namespace {

// The values of a picture section: component k of station i at
// V(components * (i - 1) + k - 1), the stations' positions x.
struct Values {
  std::vector<float> x, V;
  int components = 0, n = 0;
  float at_station(int k, int i) const { return V[at(components * (i - 1) + k - 1)]; }
  // The largest magnitude of component k (-1 without stations).
  float largest(int k) const {
    float m = -1;
    for (int i = 1; i <= n; ++i) m = std::max(m, std::abs(at_station(k, i)));
    return m;
  }
};

// Work arrays for n stations of |components| values; false (and the line
// of the listing) when they cannot be had.
bool take_values(Values& v, int components, int n, std::string_view which) {
  v.components = components;
  v.n = n;
  if (take(v.x, at(n)) && take(v.V, at(components * n))) return true;
  pictures_left_out(which);
  return false;
}

// The picture of component k: its largest magnitude m at L / reach on the
// side of |sign|, the axis of segment list |list| with its chain 34 units
// below, the heading that |heading| writes into the print list, the curve
// in colour 16 and its labels times |factor|; |extra| draws into the open
// picture with the ordinate divisor q.
void component_picture(const Values& v, int k, float m, int sign, int list, float reach, float factor,
                       const std::function<void()>& heading, const std::function<void(float q)>& extra = {}) {
  BeamPicture picture(system_length(v.x[at(v.n - 1)]));
  const float q = picture.divisor(m, sign, reach);
  section::Qsstift(1);
  Kavo_gax(list, -34);
  heading();
  framework::Mcsize(1, 1, 0);
  section::Qsstift(16);
  framework::Mpen(1);
  curve(v.x, v.n, q, [&](int i) { return v.at_station(k, i); });
  Kavo_gm(sign, v.V, v.x, v.components, v.n, list, k, q, factor);
  if (extra) extra(q);
}

// The band of +/- the admissible deflection |limit| (m) in a displacement
// picture with the ordinate divisor q: its two labels in the listing's
// unit ending at the beam end, then its outline dashed.
void deflection_band(float limit, float q, float x_end, float unit_factor) {
  section::Qsstift(1);
  framework::Mpen(1);
  const float X_end = framework::Mwtran(x_end, 0).x;
  std::string text;
  int length = 0;
  Kavo_gzahl(text, limit * unit_factor, length);
  if (length > 0)
    label_at(text, length, X_end - static_cast<float>(length) * character_width,
             framework::Mwtran(x_end, limit / q).y - 4.54f);
  Kavo_gzahl(text, -limit * unit_factor, length);
  if (length > 0)
    label_at(text, length, X_end - static_cast<float>(length) * character_width,
             framework::Mwtran(x_end, -limit / q).y + 2);
  framework::Mltype(3);
  framework::Mwmove(0, 0);
  framework::Mwplot(0, limit / q);
  framework::Mwplot(x_end, limit / q);
  framework::Mwplot(x_end, -limit / q);
  framework::Mwplot(0, -limit / q);
  framework::Mwplot(0, 0);
  framework::Mltype(1);
}

}  // namespace

// Steps:
//  1. the nine forces of every station, into the envelope as well;
//  2. per force reaching 0.01: its picture with line k + 9 of mask 130
//     and the combination number as heading.
void Kavo_gq(const CombinationRecord& record, int c, Umhuelle& W, int n) {
  static_cast<void>(n);  // W carries its own station count
  Values v;
  if (record.station_count < 1 || !take_values(v, 9, record.station_count, "Die Bilder der Schnittgrößen werden"))
    return;
  framework::rdmsk(st_bd.listing_mask_file, mask_force_pictures);
  for (int i = 1; i <= v.n; ++i) {
    StationRecord station;
    Sl_punkt(station, record.station_position + (i - 1) * record_size<arb8::Station>, 0, 1);
    v.x[at(i - 1)] = static_cast<float>(station.x);
    for (int k = 1; k <= 9; ++k) v.V[at(9 * (i - 1) + k - 1)] = station.forces[at(k - 1)];
    envelope_update(W, i, station, c);
  }
  for (int k = 1; k <= 9; ++k) {
    const float m = v.largest(k);
    if (m < least_force) continue;
    component_picture(v, k, m, force_sign[at(k)], force_list[at(k)], 10, Kavo_gfak(),
                      [&] { heading_record(combination_heading(k + 9, c, 37)); });
  }
}

// Steps:
//  1. the first six displacements of every station;
//  2. per displacement reaching 0.005 in the listing's unit (real control
//     word 5): its picture, scaled to the larger of its values and, with
//     the deflection check, the admissible deflection of Wy and Wz; line
//     k + 7 of mask 135 with the combination number and the unit as
//     heading; the labels in the listing's unit;
//  3. with the deflection check, for Wy and Wz the band of the admissible
//     deflection.
void Kavo_gv(const CombinationRecord& record, int c) {
  Values v;
  if (record.station_count < 1 || !take_values(v, 6, record.station_count, "Die Bilder der Verformungen werden"))
    return;
  framework::rdmsk(st_bd.listing_mask_file, mask_displacement_pictures);
  for (int i = 1; i <= v.n; ++i) {
    StationRecord station;
    Sl_punkt(station, record.station_position + (i - 1) * record_size<arb8::Station>, 1, 0);
    v.x[at(i - 1)] = static_cast<float>(station.x);
    for (int k = 1; k <= 6; ++k) v.V[at(6 * (i - 1) + k - 1)] = station.deformations[at(k - 1)];
  }
  const float unit_factor = word(strein, rstr::dimension_factor);
  const bool deflection_check = word(strein, istr::deflection_check) == 1;
  const int unit = std::clamp(word(strein, istr::dimension_unit), 1, 3);
  for (int k = 1; k <= 6; ++k) {
    float m = v.largest(k);
    if (m * unit_factor < least_displacement) continue;
    const bool band = deflection_check && (k == 2 || k == 3);
    const float limit = k == 2 ? strein.Parlen1 : strein.Parlen2;  // admissible wy, wz (m)
    if (band) m = std::max(m, limit);
    const auto heading = [&] {
      std::string line = combination_heading(k + 7, c, 32);
      const std::size_t width = k <= 3 ? 5 : 10;
      line.replace(19, width, framework::msktxt(k <= 3 ? unit + 14 : unit + 17).substr(0, width));
      heading_record(line);
    };
    const auto limits = [&](float q) {
      if (band) deflection_band(limit, q, v.x[at(v.n - 1)], unit_factor);
    };
    component_picture(v, k, m, displacement_sign, displacement_list[at(k)], 10, unit_factor, heading, limits);
  }
}

// Per direction (Wy on segment list 2, Wz on the fields) whose deflections
// reach 0.0001 mm: the largest at L / 20 below the axis, line k of mask
// 240 as heading, the labels in mm.
void Kavo_gvv(std::int32_t position, int count) {
  Values v;
  if (count < 1 || position == 0 ||
      !take_values(v, 2, count, "Die Bilder der Durchbiegungen nach Theorie I. Ordnung werden"))
    return;
  framework::rdmsk(st_bd.listing_mask_file, mask_first_order_and_utilisation);
  for (int i = 1; i <= count; ++i) {
    DeflectionRecord record;
    Sl_vek3(record, position + (i - 1) * record_size<arb8::Deflection>);
    v.V[at(2 * (i - 1))] = static_cast<float>(record.Wy * 1000);
    v.V[at(2 * (i - 1) + 1)] = static_cast<float>(record.Wz * 1000);
    v.x[at(i - 1)] = static_cast<float>(record.x);
  }
  for (int k = 1; k <= 2; ++k) {
    const float m = v.largest(k);
    if (m < least_first_order) continue;
    component_picture(v, k, m, -1, k + 1, 20, 1.0f, [&] {
      framework::Txtsch(0);
      beam::Listtext(k);
    });
  }
}

}  // namespace kavo3

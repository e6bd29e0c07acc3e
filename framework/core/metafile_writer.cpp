/*
 * Turns drawing calls into metafile records or, when metcom.direct is 1, into immediate calls on
 * the vector layer. Metini must come first, because it sets the mode, unit, plot area and text
 * factors in metcom that later calls read. World routines convert with the scales left by Mwscal
 * and pass plot units on to the plot routines, which apply metcom.angle and send opcode and values
 * through put. Metend closes the unit and so completes a picture.
 */
#include "framework/core/metafile_writer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/graphics_config.h"
#include "framework/core/text_utils.h"
#include "framework/core/vector_layer.h"
#include "incl/metcom.h"
#include "platform/records/records.h"

namespace framework {

namespace {

// Counts the lines that put drops in direct mode; opening a new drawing does not reset it.
int null_lines = 0;

bool direct() { return metcom.direct == 1; }

// One line of the drawing: to the metafile, or in direct mode to the null
// device, where it vanishes.
void put(const std::string& line) {
  if (direct()) {
    ++null_lines;
    return;
  }
  platform::records().write(metcom.unit, "(A)", {line});
}

std::string integer_line(const char* format, int value) {
  std::string s;
  platform::write_internal(s, format, {static_cast<std::int32_t>(value)});
  return s;
}

void opcode(int op) {
  put(integer_line(op == metafile_op::colour_end || op == metafile_op::colour ? "(I4)" : "(I2)", op));
}

// The array holds ten values, so a record must not pass more than that; the longest here, the arc,
// has eight.
void reals(std::initializer_list<float> values) {
  std::array<float, 10> v{};
  int n = 0;
  for (float x : values) v[static_cast<std::size_t>(n++)] = x;
  Mcreal(n, v);
}

// Turns about the origin of the sheet: at an angle of a quarter turn (1, 0) becomes (0, 1). As the
// turn has no shift, it serves points and relative steps alike.
PlotPoint rotated(float x, float y) {
  const float c = std::cos(metcom.angle), s = std::sin(metcom.angle);
  return {x * c - y * s, x * s + y * c};
}

}  // namespace

int null_device_lines() { return null_lines; }

std::string packed_reals(int n, const std::array<float, 10>& values) {
  n = std::clamp(n, 0, 10);
  if (n == 0) return {};
  platform::OutItems items;
  for (int i = 0; i < n; ++i) items.emplace_back(values[static_cast<std::size_t>(i)]);
  std::string work;
  platform::write_internal(work, "(10G15.7)", items);
  // Each value without its blanks: a zero as "0", exponent forms unchanged,
  // any other value without its trailing zeros (the point stays).
  std::string out;
  // The fields are cut apart at blanks, so this relies on the 15-wide format leaving at least one
  // blank between neighbours.
  std::size_t p = 0;
  for (int i = 0; i < n; ++i) {
    while (p < work.size() && work[p] == ' ') ++p;
    std::size_t end = work.find(' ', p);
    if (end == std::string::npos) end = work.size();
    std::string value = work.substr(p, end - p);
    p = end;
    // The float decides, not its text. Otherwise 2.500000 shrinks to "2.5" and 3.000000 to "3."; a
    // value ending in "E+10" must keep its last zero, which belongs to the exponent.
    if (values[static_cast<std::size_t>(i)] == 0.0f) {
      value.assign(1, '0');
    } else if (!(value.size() >= 4 && value[value.size() - 4] == 'E')) {
      while (!value.empty() && value.back() == '0') value.pop_back();
    }
    if (!out.empty()) out += ' ';
    out += value;
  }
  return out;
}

void Mcreal(int n, const std::array<float, 10>& values) { put(packed_reals(n, values)); }

void Metini(int unit, std::string_view name, int n, float left, float right, float bottom, float top) {
  metcom.angle = 0;
  metcom.text_scale = 1;
  int status = 0;
  Lbconf(status, unit, 0);
  const float W = static_cast<float>(Bcfget(11));
  const float H = static_cast<float>(Bcfget(10));
  // Margins go from text cells to plot units: with W at 80, a left margin of 4 cells is 4 * 240 /
  // 80 = 12 units.
  metcom.margin_left = left * 240 / W;
  metcom.margin_right = right * 240 / W;
  metcom.margin_bottom = bottom * 180 / H;
  metcom.margin_top = top * 180 / H;
  metcom.plot_xmin = metcom.margin_left;
  metcom.plot_xmax = 240 - metcom.margin_right;
  metcom.plot_ymin = metcom.margin_bottom;
  metcom.plot_ymax = 180 - metcom.margin_top;
  metcom.unit = unit;
  // The mode has to be settled before the first put or M call below, since they branch on
  // metcom.direct.
  if (n <= 0) {
    metcom.direct = 1;
    for (int k = 0; k < 4; ++k) metcom.screen[static_cast<std::size_t>(k)] = static_cast<int>(Bcfget(2 + k));
    const float s66 = static_cast<float>(Bcfget(66));
    metcom.x_pixel_factor = 1 / s66;
    // The two configured rows may come in either order, so the smaller is passed first.
    const int y1 = std::min(metcom.screen[1], metcom.screen[3]);
    const int y2 = std::max(metcom.screen[1], metcom.screen[3]);
    Oinioli(nint(static_cast<float>(Bcfget(2)) * s66), nint(static_cast<float>(Bcfget(4)) * s66), y1, y2);
    Oscale(0, 240, 0, 180);
    metcom.colour = 15;
  } else {
    metcom.direct = 0;
    // These are the first and last cells inside the margins, with rows counted from the top: for W
    // at 80 and 4 cells left and right, columns 5 to 76.
    Bcfsetp(6, nint(left) + 1);
    Bcfsetp(7, H - static_cast<float>(nint(bottom)));
    Bcfsetp(8, W - static_cast<float>(nint(right)));
    Bcfsetp(9, nint(top) + 1);
    Sbconf(status, unit, 0);
    std::string file(name.substr(0, std::min(name.size(), static_cast<std::size_t>(n))));
    platform::records().open(unit, file, platform::Status::Unknown, platform::Form::Formatted,
                             platform::Access::Sequential);
    // A picture is read only once it is closed: its lines go there whole.
    platform::records().hold_writes(unit);
    // put writes to metcom.unit, so the unit must be set and the file open by now. The two header
    // lines have to precede the first record, because the reader skips exactly two lines.
    put(metafile_first_line);
    reals({0, 0});
    opcode(metafile_op::sheet);
    // The sheet record holds the plot area divided by 2.54, so a width of 127 units is written as
    // 50.
    reals({(metcom.plot_xmax - metcom.plot_xmin) / 2.54f, (metcom.plot_ymax - metcom.plot_ymin) / 2.54f});
  }
  Mscale(metcom.plot_xmin, metcom.plot_xmax, metcom.plot_ymin, metcom.plot_ymax);
  // Mcmasz needs the plot area and sets the factor that Mcsize multiplies into the character size,
  // so this order matters.
  Mcmasz(1);
  Mcsize(1.0f, 1.0f, 0.0f);
  Mpen(1);
  Mltype(1);
}

void Metend() { platform::records().close(metcom.unit); }

void Mclip(float xmin, float xmax, float ymin, float ymax) {
  if (direct()) Oclip(xmin, xmax, ymin, ymax);
}

void Mclip_off() {
  if (direct()) Oclip_off();
}

// In file mode there is no screen to ask, and the result is (0, 0).
PlotPoint Mpixel(int x, int y) { return direct() ? Opixel(x, y) : PlotPoint{}; }

void Mpen(int pen) {
  // Setting the pen already in force writes nothing, which keeps repeated calls such as those of
  // Mwline from filling the file. In direct mode the pen is only kept in metcom.
  if (pen == metcom.pen) return;
  metcom.pen = pen;
  if (direct()) return;
  opcode(metafile_op::pen);
  put(integer_line("(I2)", pen));
}

void Mltype(int line_type) {
  if (line_type == metcom.line_type) return;
  metcom.line_type = line_type;
  if (direct()) return;
  opcode(metafile_op::line_type);
  put(integer_line("(I2)", line_type));
}

// The metafile receives the point already turned, so a later change of metcom.angle does not
// affect records written before it.
void Mmove(float x, float y) {
  const PlotPoint p = rotated(x, y);
  if (direct()) return Omove(p.x, p.y);
  opcode(metafile_op::move);
  reals({p.x, p.y});
}

void Mplot(float x, float y) {
  const PlotPoint p = rotated(x, y);
  if (direct()) return Oplot(p.x, p.y);
  opcode(metafile_op::line);
  reals({p.x, p.y});
}

// The step is turned like a point but stays relative to the current position, so dx and dy follow
// the drawing's angle.
void Mimove(float dx, float dy) {
  const PlotPoint p = rotated(dx, dy);
  if (direct()) return Oimove(p.x, p.y);
  opcode(metafile_op::step_move);
  reals({p.x, p.y});
}

void Miplot(float dx, float dy) {
  const PlotPoint p = rotated(dx, dy);
  if (direct()) return Oiplot(p.x, p.y);
  opcode(metafile_op::step_line);
  reals({p.x, p.y});
}

void Mline(const std::vector<float>& x, const std::vector<float>& y, int n) {
  // The count is cut to the shorter vector, so a large n cannot read past either end. One point
  // gives only a move.
  n = std::min({n, static_cast<int>(x.size()), static_cast<int>(y.size())});
  if (n < 1) return;
  Mmove(x[0], y[0]);
  for (int i = 1; i < n; ++i) Mplot(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]);
}

void Mbox(float x, float y, float w, float h, float a) {
  // The corner is placed before a is added: it turns with the drawing's angle only, and the box
  // then turns by a about this corner. The four relative sides lead back to it.
  Mmove(x, y);
  const float saved = metcom.angle;
  metcom.angle = saved + a;
  Miplot(w, 0);
  Miplot(0, h);
  Miplot(-w, 0);
  Miplot(0, -h);
  metcom.angle = saved;
}

void Mcirc(float step, float x, float y, float rx, float ry, float start, float sweep, float rotation) {
  const PlotPoint c = rotated(x, y);
  if (direct()) {
    // Mmove turns its point itself, so it gets the unturned centre, while Okreis below needs the
    // turned one.
    Mmove(x + rx * std::cos(rotation + start), y + ry * std::sin(rotation + start));
    Okreis(step, c.x, c.y, rx, ry, start, sweep, metcom.angle + rotation);
    return;
  }
  opcode(metafile_op::arc);
  // Start and sweep stay in radians, but the rotation is written in degrees, with the drawing's
  // angle included: a quarter turn becomes about 90.
  reals({step, c.x, c.y, rx, ry, start, sweep, (rotation + metcom.angle) * 180 / 3.1415927f});
}

void Mcsize(float width, float height, float a) {
  // The size is kept without its factors, so that Msetwi can pass it in again without multiplying
  // them twice.
  metcom.char_width = width;
  metcom.char_height = height;
  const float f = metcom.char_factor;
  if (direct()) return Ocsize(f * metcom.text_scale * width, f * metcom.text_scale * height, metcom.angle + a);
  opcode(metafile_op::char_size);
  reals({f * width, f * height, metcom.angle + a});
}

void Msetwi(float angle) {
  metcom.angle = angle;
  // Points pick up the new angle by themselves, but characters take theirs from the last size
  // call, so the size is issued again.
  Mcsize(metcom.char_width, metcom.char_height, 0);
}

void Mcmasz(int flag) {
  // A plot area 240 wide and 180 high gives 240 / 25.4, about 9.45. Direct mode replaces this with
  // 2.6 whatever the flag. The factor acts from the next Mcsize on.
  metcom.char_factor =
      flag == 0 ? 1.0f : std::max(metcom.plot_xmax - metcom.plot_xmin, metcom.plot_ymax - metcom.plot_ymin) / 25.4f;
  if (direct()) {
    metcom.char_factor = 2.6f;
    return;
  }
  opcode(metafile_op::text_mode);
  put(integer_line("(I2)", flag));
}

void Mcplot(std::string_view text, int n, float value, std::string_view format, int m) {
  if (n <= 0) return;
  // The line type stays 1 after this call, even when a blank text then draws nothing; a caller
  // that wants another type must set it again.
  Mltype(1);
  std::string chars(text.substr(0, std::min(text.size(), static_cast<std::size_t>(n))));
  // The record promises n characters, so a shorter text is filled with blanks to match the count.
  chars.resize(static_cast<std::size_t>(n), ' ');
  if (m <= 0) {
    const bool empty = std::all_of(chars.begin(), chars.end(), [](char c) { return c == ' ' || c == '\0'; });
    if (empty) return;
    if (direct()) return Ocplot(n, chars);
    opcode(metafile_op::text);
    put(integer_line("(I2)", n));
    put(chars);
    return;
  }
  const std::string fmt(format.substr(0, std::min(format.size(), static_cast<std::size_t>(m))));
  const bool integer = fmt.find_first_of("Ii") != std::string::npos;
  auto number = [&](std::string& out) {
    if (integer) platform::write_internal(out, fmt, {static_cast<std::int32_t>(nint(value))});
    else platform::write_internal(out, fmt, {value});
  };
  if (direct()) {
    std::string field(20, ' ');
    number(field);
    return Ocplot(n, field);
  }
  opcode(metafile_op::text);
  put(integer_line("(I2)", n));
  std::string line;
  number(line);
  put(line);
}

void Mscale(float xmin, float xmax, float ymin, float ymax) {
  if (direct()) return;
  opcode(metafile_op::plot_area);
  reals({xmin, xmax, ymin, ymax});
}

// Finds the wanted columns, counted from 1, in a 20-column number field. For kinds 0 and 1 the
// point is in column 17: kind 1 with 1.255 gives "1.25" and a raised "5", while 1.25 gives "1.25"
// alone. Kind 2 has one decimal, so 2.5 gives "2.5" and 1.0 gives "1".
DimensionText dimension_text(float value, int kind) {
  std::string w(20, ' ');
  int first = 17;
  switch (kind) {
    case 3:
      platform::write_internal(w, "(F20.3)", {value});
      first = 0;
      break;
    case 2:
      platform::write_internal(w, "(F20.1)", {value});
      first = 19;
      break;
    case 1: platform::write_internal(w, "(F20.3)", {value}); break;
    // The added "0" puts the two decimals in the same columns as kind 1; as column 20 is then a
    // zero, this case has no raised digit.
    default: platform::write_internal(w, "(F19.2,A1)", {value, "0"}); break;
  }
  std::string f = w + " ";
  auto at = [&](int i) { return f[static_cast<std::size_t>(i - 1)]; };
  int s = 1;
  while (s < 20 && at(s) == ' ') ++s;
  int last = 20;
  if (at(20) == '0') last = kind == 2 ? 18 : 19;
  // Kind 3 does not show the third decimal and cuts zeros from the right: 1.257 gives "1.25", 1.5
  // gives "1.5" and 2 gives "2", without its point.
  if (kind == 3) {
    last = 19;
    if (at(19) == '0') {
      last = 18;
      if (at(18) == '0') last = 16;
    }
  }
  if (kind < 2) {
    std::string field = f;
    if (Idpwort(1, 21, field) < 0.1f) s += 2;
  }
  // Below 1 the point and a zero before it are dropped: 0.25 in kind 1 starts in column 18 and
  // gives "25". Kind 3 sets first to 0, so this never applies to it.
  if (s == first || (s == first - 1 && at(s) == '0')) s = first + 1;
  DimensionText t;
  t.width = static_cast<float>(last - s + 1) * 2.54f;
  t.first = s;
  // A raised digit is left out of the main text but still counts in the width, so the centring
  // covers both.
  const int written_last = kind != 2 && last == 20 ? 19 : last;
  if (written_last >= s)
    t.text = f.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(written_last - s + 1));
  if (kind == 1 && last == 20) t.raised = f.substr(19, 1);
  return t;
}

namespace {

// The number of a segment centred above it at height yl.
// (A direct drawing's text scale widens the text and lifts the raised digit
// with it.)
void dimension_number(float xc, float v, float yl, float value, int kind) {
  const DimensionText t = dimension_text(value, kind);
  const float k = direct() ? metcom.text_scale : 1.0f;
  Mmove(xc + v / 2 - k * t.width / 2, yl + 2.0f);
  Mcplot(t.text, static_cast<int>(t.text.size()), 0, "", 0);
  if (!t.raised.empty()) {
    // The raised digit goes behind the characters up to column 19: 1.255 starts in column 16, so
    // it stands 4 * 2.54 = 10.16 units after the first one, times k.
    Mmove(xc + v / 2 - k * t.width / 2 + k * static_cast<float>(19 - t.first + 1) * 2.54f, yl + 2.0f + k * 1.27f);
    Mcplot(t.raised, 1, 0, "", 0);
  }
}

}  // namespace

void Mmasli(const std::vector<float>& lengths, int n, float x, float y, float a, float factor, int number_flag,
            int number_kind, float offset) {
  Mpen(1);
  Mltype(1);
  // Mcsize adds a to the angle itself, so it must run before metcom.angle is raised; afterwards
  // the characters would turn by a twice.
  Mcsize(1.0f, 1.0f, a);
  const float saved = metcom.angle;
  metcom.angle = saved + a;
  n = std::min(n, static_cast<int>(lengths.size()));
  float total = 0;
  for (int k = 0; k < n; ++k) total += lengths[static_cast<std::size_t>(k)];
  // Without a positive total nothing is drawn, but the angle must be put back and pen, line type
  // and character size are already changed.
  if (total <= 0) {
    metcom.angle = saved;
    return;
  }
  // The start is turned back by a, because the moves below turn it forward again. For a quarter
  // turn, (10, 0) becomes (0, -10) and is drawn at (10, 0), so only the chain's direction changes.
  const float x0 = x * std::cos(a) + y * std::sin(a);
  const float y0 = -x * std::sin(a) + y * std::cos(a);
  const float tau = 6.2831855f;
  for (int pass = 1; pass <= 2; ++pass) {
    // Pass 1 draws the overall length at the offset, with lines joining it to the chain, and is
    // left out without an offset or with a single length. Pass 2 draws the segments.
    if (pass == 1 && (offset == 0 || n <= 1)) continue;
    const float yl = pass == 1 ? y0 + offset : y0;
    if (pass == 1) {
      Mmove(x0, y0 + offset);
      Miplot(0, -offset);
      Mimove(total, 0);
      Miplot(0, offset);
    }
    Mmove(x0 - 1.5f, yl);
    Miplot(total + 3.0f, 0);
    Mmove(x0, yl - 1.5f);
    Miplot(0, 3.0f);
    Mcirc(60, x0, yl, 0.4f, 0.4f, 0, tau, 0);
    float xc = x0;
    const int segments = pass == 1 ? 1 : n;
    for (int k = 0; k < segments; ++k) {
      const float v = pass == 1 ? total : lengths[static_cast<std::size_t>(k)];
      // The factor changes only the number shown; the segment is drawn v units long.
      if (number_flag != 0) dimension_number(xc, v, yl, factor * v, number_kind);
      xc += v;
      Mmove(xc, yl - 1.5f);
      Miplot(0, 3.0f);
      Mcirc(60, xc, yl, 0.4f, 0.4f, 0, tau, 0);
    }
  }
  metcom.angle = saved;
}

// Only metcom is changed here; no record is written, unlike Msetfa.
void Msetco(int colour) { metcom.colour = colour; }

void Msetfa(int colour) {
  // Neither this nor Msetfe looks at the mode: in direct mode put drops their lines and counts
  // them.
  opcode(metafile_op::colour);
  put(integer_line("(I4)", colour));
}

void Msetfe() { opcode(metafile_op::colour_end); }

int Mwscal(float wxmin, float wxmax, float wymin, float wymax, float pxmin, float pxmax, float pymin, float pymax,
           int flag) {
  // This must come before the first assignment, so that a refused window leaves the earlier scales
  // intact and nothing divides by zero.
  if (wxmax == wxmin || wymax == wymin) return 1;
  metcom.world_xmin = wxmin;
  metcom.world_xmax = wxmax;
  metcom.world_ymin = wymin;
  metcom.world_ymax = wymax;
  metcom.window_xmin = std::max(pxmin, metcom.plot_xmin);
  metcom.window_xmax = std::min(pxmax, metcom.plot_xmax);
  metcom.window_ymin = std::max(pymin, metcom.plot_ymin);
  metcom.window_ymax = std::min(pymax, metcom.plot_ymax);
  metcom.scale_x = (metcom.window_xmax - metcom.window_xmin) / (wxmax - wxmin);
  metcom.scale_y = (metcom.window_ymax - metcom.window_ymin) / (wymax - wymin);
  // Equal scales keep the proportions: a world of 100 by 50 in a window of 200 by 150 has scales 2
  // and 3, and flag 0 takes 2 for both. Mwtran then centres it, leaving 25 units above and below.
  if (flag == 0) metcom.scale_x = metcom.scale_y = std::min(metcom.scale_x, metcom.scale_y);
  return 0;
}

// The centre of the world window falls on the centre of the plot window, which spreads unused
// space evenly on both sides.
PlotPoint Mwtran(float x, float y) {
  const float X = (x - (metcom.world_xmin + metcom.world_xmax) / 2) * metcom.scale_x +
                  (metcom.window_xmin + metcom.window_xmax) / 2;
  const float Y = (y - (metcom.world_ymin + metcom.world_ymax) / 2) * metcom.scale_y +
                  (metcom.window_ymin + metcom.window_ymax) / 2;
  const Rotated r = Mtrwin(X, Y, metcom.angle);
  return {r.x, r.y};
}

// Takes off the window edge and the centring gap, then divides by the scale, so Mwscal must have
// run. The result counts from world_xmin and world_ymin, and metcom.angle plays no part.
PlotPoint Mtranw(float X, float Y) {
  const float x =
      (X - metcom.window_xmin -
       ((metcom.window_xmax - metcom.window_xmin) - (metcom.world_xmax - metcom.world_xmin) * metcom.scale_x) / 2) /
      metcom.scale_x;
  const float y =
      (Y - metcom.window_ymin -
       ((metcom.window_ymax - metcom.window_ymin) - (metcom.world_ymax - metcom.world_ymin) * metcom.scale_y) / 2) /
      metcom.scale_y;
  return {x, y};
}

void Mwmove(float x, float y) {
  const PlotPoint p = Mwtran(x, y);
  Mmove(p.x, p.y);
}

void Mwplot(float x, float y) {
  const PlotPoint p = Mwtran(x, y);
  Mplot(p.x, p.y);
}

// A step needs the scales but no shift of origin; Mimove and Miplot do the turning.
void Mwimove(float dx, float dy) { Mimove(metcom.scale_x * dx, metcom.scale_y * dy); }
void Mwiplot(float dx, float dy) { Miplot(metcom.scale_x * dx, metcom.scale_y * dy); }

void Mwline(int pen, int line_type, float x1, float y1, float x2, float y2) {
  Mpen(pen);
  Mltype(line_type);
  Mwmove(x1, y1);
  Mwplot(x2, y2);
}

void Mwbox(int pen, int line_type, float x, float y, float w, float h, float a) {
  Mpen(pen);
  Mltype(line_type);
  const PlotPoint p = Mwtran(x, y);
  Mbox(p.x, p.y, metcom.scale_x * w, metcom.scale_y * h, a);
}

void Mwcirc(int pen, int line_type, float step, float x, float y, float rx, float ry, float start, float sweep,
            float rotation) {
  Mpen(pen);
  Mltype(line_type);
  const PlotPoint p = Mwtran(x, y);
  // The half-axes are scaled separately, so a world circle becomes an ellipse when the two scales
  // differ.
  Mcirc(step, p.x, p.y, metcom.scale_x * rx, metcom.scale_y * ry, start, sweep, rotation);
}

}  // namespace framework

/*
 * Replays a recorded plot on a canvas, fitted into an area given in text columns and rows. Metgdi
 * takes the records one by one and keeps position, pen and font between them. A picture coordinate
 * is first scaled to a whole logical number and then turned into pixels by Mapping. The sheet size
 * must come before the plot area, which sets the scale for the drawing records after it. A faulty
 * record sets the result to 1 but play goes on; it stops at the end record, the end of the file or
 * a cut-short record.
 */
#include "framework/window/help_picture_player.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/metafile_records.h"
#include "framework/core/metafile_writer.h"
#include "platform/system/text.h"

namespace framework {

namespace {

constexpr int metafile_unit = 27;

int trunc_to_int(double v) { return static_cast<int>(v); }

// The anisotropic mapping of logical to device coordinates.
struct Mapping {
  int window_x = 0, window_y = 0, window_w = 1, window_h = 1;
  int view_x = 0, view_y = 0, view_w = 1, view_h = 1;
  platform::Point device(int x, int y) const {
    return {trunc_to_int(static_cast<double>(x - window_x) * view_w / window_w) + view_x,
            trunc_to_int(static_cast<double>(y - window_y) * view_h / window_h) + view_y};
  }
  int length(int logical) const { return trunc_to_int(std::fabs(static_cast<double>(logical) * view_w / window_w)); }
  int height(int logical) const { return trunc_to_int(std::fabs(static_cast<double>(logical) * view_h / window_h)); }
};

}  // namespace

int Metgdi(GdiCanvas& canvas, int a, int b, int c, int d, std::string_view name, int text_column, int text_row,
           int window_width, int window_height) {
  const std::string file(name.substr(0, name.find('\0')));
  if (platform::trim_blanks(file).empty()) return 0;
  int result = 0;
  MetafileReader reader(metafile_unit, MetafileRules{1, 254});
  if (!reader.open(file)) return 1;
  if (!reader.header()) return 1;

  Mapping map;
  double fx = 1, fy = 1;
  double Pw = 0, Ph = 0;
  int logical_pen = 0;
  GdiPen pen;
  pen.width = 1;
  platform::Rgb text_colour{};
  int font_height = 8, escapement = 0, orientation = 0;
  int px = 0, py = 0;  // current position, logical
  auto lx = [&](double x) { return trunc_to_int(x * fx); };
  auto ly = [&](double y) { return trunc_to_int(y * fy); };
  // Logical width 0 still gives one pixel; the width depends on the mapping, so it must be made
  // anew when either changes.
  auto make_pen = [&] { pen.width = std::max(1, map.length(logical_pen)); };
  auto line_to = [&](int x, int y) {
    canvas.line(map.device(px, py), map.device(x, y), pen);
    px = x;
    py = y;
  };
  MetafileRecord r;
  for (MetafileRead got = reader.next(r);; got = reader.next(r)) {
    if (got == MetafileRead::end_of_file) break;
    if (got == MetafileRead::cut_short) {
      result = 1;
      break;
    }
    const std::vector<double>& v = r.values;
    // Must come before v is indexed; a short or unreadable record is skipped and leaves the result
    // at 1.
    auto needs = [&](std::size_t n) {
      if (r.values_ok && v.size() >= n) return true;
      result = 1;
      return false;
    };
    bool end = false;
    switch (r.opcode) {
      case metafile_op::sheet:
        if (!needs(2)) break;
        // The window's shape is measured against 4:3: 800 by 600 gives the factor 1, 1200 by 600
        // gives 1.5.
        Pw = static_cast<double>(window_width) / window_height * 0.75 * v[0] * 2.54;
        Ph = v[1] * 2.54;
        break;
      case metafile_op::plot_area: {
        if (!needs(4)) break;
        const double xmin = v[0], xmax = v[1];
        double ymin = v[2];
        const double ymax = v[3];
        const int vw = trunc_to_int(window_width / 80.0 * c);
        const int vh = trunc_to_int(window_height / 25.0 * d);
        // With ymax above ymin the height is negative, which turns the y axis: larger y values
        // land higher on the screen. Limits 0 and 10 give -100.
        const int ww = 10 * trunc_to_int(xmax - xmin), wh = 10 * trunc_to_int(ymin - ymax);
        if (Pw == 0 || Ph == 0 || vw == 0 || vh == 0 || ww == 0 || wh == 0) {
          result = 1;  // no sheet before it, or an empty picture: nothing to map
          break;
        }
        // Back to 1 because a second plot area would otherwise keep a factor of the first; each
        // branch below sets just one of them.
        fx = fy = 1;
        double mx = 0, my = 0;
        map.window_w = ww;
        map.window_h = wh;
        ymin = std::fabs(ymin);
        map.window_x = 10 * trunc_to_int(xmin);
        map.window_y = 10 * trunc_to_int(-ymin);
        map.view_w = vw;
        map.view_h = vh;
        // The tighter direction sets the size. An area of 400 by 240 pixels with Pw half of Ph
        // gives fx 0.3, so the picture is 120 pixels wide, with mx = 140 left free beside it.
        if (vh / Ph < vw / Pw) {
          fx = vh * Pw / Ph / vw;
          mx = (1 - fx) * vw / 2.0;
        } else {
          fy = vw * Ph / Pw / vh;
          my = (1 - fy) * vh / 2.0;
          fy = fy / 1.176;
        }
        map.view_x = trunc_to_int(window_width / 80.0 * (a - text_column) + mx);
        map.view_y = trunc_to_int(window_height / 25.0 * (b - text_row) + window_height / 25.0 * d + my);
        // The window extents count ten logical units per picture unit, so the factors must too;
        // this also keeps a first decimal through truncation.
        fx *= 10;
        fy *= 10;
        make_pen();
        break;
      }
      case metafile_op::origin: needs(2); break;
      case metafile_op::move:
        if (!needs(2)) break;
        px = lx(v[0]);
        py = ly(v[1]);
        break;
      case metafile_op::step_line:
      case metafile_op::end_play:
        if (needs(2)) line_to(px + lx(v[0]), py + ly(v[1]));
        // The end record may carry a last step, drawn first; the flag is needed as break leaves
        // only the switch.
        end = r.opcode == metafile_op::end_play;
        break;
      case metafile_op::line:
        if (needs(2)) line_to(lx(v[0]), ly(v[1]));
        break;
      case metafile_op::step_move:
        if (!needs(2)) break;
        px += lx(v[0]);
        py += ly(v[1]);
        break;
      case metafile_op::text: {
        if (!needs(1)) break;
        const int n = static_cast<int>(v[0]);
        if (n <= 0) {
          result = 1;
          break;
        }
        // Padding gives the declared length even for a shorter text: n = 5 with "AB" shows three
        // blanks after it; more than 256 is cut.
        std::string buffer(256, ' ');
        buffer.replace(0, std::min<std::size_t>(r.text.size(), 256), r.text.substr(0, 256));
        const std::string shown = buffer.substr(0, static_cast<std::size_t>(std::min(n, 256)));
        const int height = std::max(1, map.height(font_height));
        platform::Point at = map.device(px, py);
        at.y -= canvas.ascent(height);
        canvas.text(at, shown, height, escapement, text_colour);
        break;
      }
      case metafile_op::char_size:
        if (!needs(3)) break;
        // Uses the scale and text mode in force now, so a later change of either does not reach
        // this size. The sign does not matter, as map.height takes the absolute value.
        font_height = orientation != 0 ? trunc_to_int(v[1] / -10) : trunc_to_int(fy * v[1] / -2.54);
        // From radians to tenths of a degree: 1.57 comes to about 900.
        escapement = trunc_to_int(v[2] * 1800 / 3.14);
        break;
      case metafile_op::dot:
        if (!needs(2)) break;
        px = lx(v[0]);
        py = ly(v[1]);
        line_to(px, py);
        break;
      case metafile_op::step_dot:
        if (!needs(2)) break;
        px += lx(v[0]);
        py += ly(v[1]);
        line_to(px, py);
        break;
      case metafile_op::pen: {
        if (!needs(1)) break;
        const int p = static_cast<int>(v[0]);
        if (p == 0) {
          result = 1;
          break;
        }
        if (p >= 1 && p <= 3) logical_pen = 0;
        else if (p == 4 || p == 5) logical_pen = 10;
        else if (p == 6) logical_pen = 20;
        make_pen();
        break;
      }
      case metafile_op::line_type:
        if (!needs(1)) break;
        switch (static_cast<int>(v[0])) {
          case 1: pen.style = GdiStyle::solid; break;
          case 2: pen.style = GdiStyle::dotted; break;
          case 3:
          case 4: pen.style = GdiStyle::dashed; break;
          case 5: pen.style = GdiStyle::dash_dot; break;
          default: break;
        }
        break;
      case metafile_op::arc: {
        if (!needs(8)) break;
        const double xc = v[1], yc = v[2], rx = v[3], ry = v[4], start = v[5], sweep = v[6];
        const platform::Point p1 = map.device(lx(xc - rx), ly(yc + ry));
        const platform::Point p2 = map.device(lx(xc + rx), ly(yc - ry));
        // Mapping can turn the y axis, so the corners are sorted to get a true minimum and
        // maximum.
        const platform::Point box_min{std::min(p1.x, p2.x), std::min(p1.y, p2.y)};
        const platform::Point box_max{std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
        const platform::Point s = map.device(lx(xc + rx * std::cos(start)), ly(yc + ry * std::sin(start)));
        const platform::Point e =
            map.device(lx(xc + rx * std::cos(start + sweep)), ly(yc + ry * std::sin(start + sweep)));
        canvas.arc(box_min, box_max, s, e, pen);
        break;
      }
      case metafile_op::text_mode:
        if (!needs(1)) break;
        // A text mode of 0, which the writer gives for Mcmasz(0), keeps the
        // orientation of the font as mode 1 does.
        orientation = v[0] >= 1 ? static_cast<int>(v[0]) - 1 : 0;
        break;
      case metafile_op::colour: {
        if (!needs(1)) break;
        const int colour = static_cast<int>(v[0]);
        // Other numbers leave both colours as they were.
        if (colour >= 0 && colour <= 15) {
          pen.colour = platform::ega_color(colour);
          text_colour = pen.colour;
        }
        break;
      }
      default: break;
    }
    if (end) break;
  }
  // One faulty record is enough for 1, and Lmhdlg then shows its message instead of the dialog.
  return result;
}

}  // namespace framework

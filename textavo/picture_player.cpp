#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <optional>

#include "framework/core/metafile_records.h"
#include "framework/core/metafile_writer.h"
#include "framework/core/stroke_font.h"
#include "framework/core/vector_layer.h"
#include "framework/window/metafile_player.h"
#include "platform/system/files.h"
#include "textavo/report_source.h"

namespace textavo {
namespace {

namespace op = framework::metafile_op;

// The stroke font of the installation's program directory.
constexpr const char *font_path = "\\quendra\\p1w\\ZGRA.DAT";
// The unit on which the record reader reads a metafile.
constexpr int metafile_unit = 41;
// One bit of a 16-bit line style on paper: 0.3 mm.
constexpr double style_bit = 3.0;
constexpr double pi = 3.141593;

// Pen widths in millimetres by pen number.
double pen_millimetres(int pen) {
  switch (pen) {
    case 2: return 0.25;
    case 3: return 0.35;
    case 4: return 0.5;
    case 5: return 0.7;
    case 6: return 1.0;
    default: return 0.18;
  }
}

// A drawing's name is a file of the project directory: a plain name, no
// folder, no drive.
bool plain_file_name(const std::string &name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// The records of a metafile, when it can be read whole: none missing, every
// opcode and every value a number.
std::optional<std::vector<framework::MetafileRecord>> records_of(const std::string &path) {
  framework::MetafileReader reader(metafile_unit, framework::MetafileRules{});
  if (!reader.open(path) || !reader.header()) return std::nullopt;
  std::vector<framework::MetafileRecord> records;
  framework::MetafileRecord record;
  for (;;) {
    const framework::MetafileRead read = reader.next(record);
    if (read == framework::MetafileRead::end_of_file) break;
    if (read == framework::MetafileRead::cut_short || record.opcode < 0 || !record.values_ok) return std::nullopt;
    records.push_back(record);
    if (record.opcode == op::end_play) break;
  }
  if (records.empty()) return std::nullopt;
  return records;
}

// Plays the records into the box (tenths of a millimetre, y down) as the
// mask player fits a plot area into its picture window: the sheet at the
// next scale ratio of 0.05 above the fit, centred; pens in millimetres,
// line types as their 16-bit styles, texts in the stroke font.
class PagePlayer {
 public:
  PagePlayer(QPainter &painter, const QRectF &box, const framework::FontTables &font)
      : p_(painter), box_(box), font_(font) {
    set_pen(1);
  }

  void play(const std::vector<framework::MetafileRecord> &records) {
    for (const framework::MetafileRecord &r : records) {
      const std::vector<double> &v = r.values;
      auto needs = [&](std::size_t n) { return v.size() >= n; };
      switch (r.opcode) {
        case op::sheet:
          if (needs(2)) sheet(v[0], v[1]);
          break;
        case op::plot_area:
          if (needs(4)) plot_area(v[0], v[1], v[2], v[3]);
          break;
        case op::origin:
          if (needs(2)) ox_ = v[0] * sx_, oy_ = v[1] * sy_;
          break;
        case op::move:
          if (needs(2)) current_ = point(v[0], v[1]);
          break;
        case op::step_line:
          if (needs(2)) line_to(step(v[0], v[1]));
          break;
        case op::line:
          if (needs(2)) line_to(point(v[0], v[1]));
          break;
        case op::step_move:
          if (needs(2)) current_ = step(v[0], v[1]);
          break;
        case op::text: text(r.text); break;
        case op::char_size:
          if (needs(3)) chw_ = v[0] * 2.54, chh_ = v[1] * 2.54, angle_ = v[2];
          break;
        case op::end_play: return;
        case op::dot:
          if (needs(2)) current_ = point(v[0], v[1]), line_to(current_);
          break;
        case op::step_dot:
          if (needs(2)) current_ = step(v[0], v[1]), line_to(current_);
          break;
        case op::pen:
          if (needs(1)) set_pen(static_cast<int>(v[0]));
          break;
        case op::line_type:
          if (needs(1)) set_style(framework::Mdrwsty(static_cast<int>(v[0])));
          break;
        case op::arc:
          if (needs(8)) arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
          break;
        case op::text_mode:
          if (needs(1)) text_mode_ = static_cast<int>(v[0]);
          break;
        case op::smallest_ratio:
          if (needs(1)) r_min_ = v[0];
          break;
        default: break;
      }
    }
  }

 private:
  // Physical sides of the box in centimetres.
  double pw() const { return box_.width() / 100.0; }
  double ph() const { return box_.height() / 100.0; }

  void sheet(double w, double h) {
    w_ = w * 2.54;
    h_ = h * 2.54;
    if (w_ <= 0 || h_ <= 0) return;
    ratio_ = framework::Metmas(static_cast<float>(std::min(pw() / w_, ph() / h_)));
    if (r_min_ && *r_min_ >= ratio_) ratio_ = *r_min_;
    sx_ = sy_ = 1.0 / ratio_;
  }

  void plot_area(double xmin, double xmax, double ymin, double ymax) {
    if (xmax - xmin <= 0 || ymax - ymin <= 0) return;
    if (w_ <= 0 || h_ <= 0) sheet((xmax - xmin) / 2.54, (ymax - ymin) / 2.54);
    sx_ = (w_ / (xmax - xmin)) / (pw() / box_.width()) * sx_;
    sy_ = (h_ / (ymax - ymin)) / (ph() / box_.height()) * sy_;
    const double mx = std::max(0.0, std::trunc((box_.width() - (xmax - xmin) * sx_) / 2.0));
    const double my = std::max(0.0, std::trunc((box_.height() - (ymax - ymin) * sy_) / 2.0));
    xoff_ = box_.left() + mx - xmin * sx_;
    yoff_ = box_.bottom() - my + ymin * sy_;
  }

  QPointF point(double x, double y) const { return {x * sx_ + ox_ + xoff_, yoff_ - (y * sy_ + oy_)}; }
  QPointF step(double dx, double dy) const { return current_ + QPointF(dx * sx_, -dy * sy_); }

  void line_to(const QPointF &to) {
    p_.drawLine(current_, to);
    current_ = to;
  }

  void set_pen(int pen) {
    pen_.setWidthF(pen_millimetres(pen) * 10.0);
    pen_.setCapStyle(Qt::FlatCap);
    pen_.setColor(Qt::black);
    set_style(style_);
  }

  // The runs of set and clear bits of the style as a dash pattern (in pen
  // widths, as the pen measures it).
  void set_style(std::uint16_t style) {
    style_ = style;
    if (style == 0xFFFF || style == 0) {
      pen_.setStyle(Qt::SolidLine);
    } else {
      QList<qreal> pattern;
      int bit = 15;
      while (bit >= 0) {
        const bool on = (style >> bit) & 1;
        int run = 0;
        while (bit >= 0 && (((style >> bit) & 1) != 0) == on) ++run, --bit;
        if (pattern.isEmpty() && !on) pattern.append(0.0);
        pattern.append(run * style_bit / pen_.widthF());
      }
      if (pattern.size() % 2 != 0) pattern.append(0.0);
      pen_.setDashPattern(pattern);
    }
    p_.setPen(pen_);
  }

  void arc(double step_deg, double xc, double yc, double rx, double ry, double start, double sweep, double rotation) {
    if (step_deg <= 0) step_deg = 10;
    const int count = std::max(1, static_cast<int>(std::trunc(std::abs(sweep) * 180 / pi / step_deg + 0.5)));
    const double rho = rotation * pi / 180;
    auto at = [&](double t) {
      return point(xc + std::cos(rho) * rx * std::cos(t) - std::sin(rho) * ry * std::sin(t),
                   yc + std::sin(rho) * rx * std::cos(t) + std::cos(rho) * ry * std::sin(t));
    };
    QPointF previous = at(start);
    for (int i = 1; i <= count; ++i) {
      const QPointF next = at(start + i * sweep / count);
      p_.drawLine(previous, next);
      previous = next;
    }
  }

  // The text in the stroke font at the current point: 60 font units are the
  // character size in millimetres (divided by the scale ratio in text mode
  // 1), rotated by the text angle.
  void text(const std::string &oem) {
    double ux = chw_ / 60.0 * 10.0;
    double uy = chh_ / 60.0 * 10.0;
    if (text_mode_ == 1) ux /= ratio_, uy /= ratio_;
    const double c = std::cos(angle_), s = std::sin(angle_);
    const QPointF origin = current_;
    QPointF previous = origin;
    QPen pen = pen_;
    pen.setStyle(Qt::SolidLine);
    p_.setPen(pen);
    framework::walk_text(font_, oem, [&](bool draw, int fx, int fy) {
      const double x = ux * fx, y = uy * fy;
      const QPointF next = origin + QPointF(x * c - y * s, -(x * s + y * c) * sy_ / sx_);
      if (draw) p_.drawLine(previous, next);
      previous = next;
    });
    current_ = previous;
    p_.setPen(pen_);
  }

  QPainter &p_;
  QRectF box_;
  const framework::FontTables &font_;
  QPen pen_;
  std::uint16_t style_ = 0xFFFF;
  double w_ = 0, h_ = 0;  // plot-area sides of record 1
  double ratio_ = 1;
  std::optional<double> r_min_;
  double sx_ = 1, sy_ = 1;  // tenths of a millimetre per plot unit
  double xoff_ = 0, yoff_ = 0, ox_ = 0, oy_ = 0;
  QPointF current_;
  double chw_ = 0, chh_ = 0, angle_ = 0;
  int text_mode_ = 1;
};

}  // namespace

PictureDrawer picture_drawer(const std::string &project_directory) {
  auto font = std::make_shared<std::optional<framework::FontTables>>();
  const platform::FileBytes bytes = platform::read_file_bytes(font_path);
  framework::FontTables tables;
  if (bytes.status == platform::ReadStatus::ok &&
      framework::font_from_words(bytes.bytes, tables) == framework::FontRead::ok)
    *font = tables;
  return [project_directory, font](QPainter &painter, const QRectF &box, const PagePicture &picture) {
    if (!*font || !plain_file_name(picture.file)) return false;
    const auto records = records_of(project_directory + picture.file);
    if (!records) return false;
    PagePlayer(painter, box, **font).play(*records);
    return true;
  };
}

}  // namespace textavo

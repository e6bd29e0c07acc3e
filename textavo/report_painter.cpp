#include "textavo/report_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>


#include <cerrno>
#include <system_error>

#include "platform/system/files.h"
#include "textavo/pdf_outline.h"

namespace textavo {
namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The advance of one column of the fixed-pitch font.
double column_width() {
  static const double width = QFontMetricsF(page_font(false)).horizontalAdvance(QLatin1Char('M'));
  return width;
}

double left_margin() { return (page_width - 80.0 * column_width()) / 2.0; }

double line_top(int line) { return top_margin + line * line_pitch; }

// The two faces of a page with their metrics, made once for the page and
// not for each of its lines.
struct PageFace {
  QFont font;
  QFontMetricsF metrics;
  double baseline_offset;  // from the top of a grid line to the baseline

  explicit PageFace(bool bold)
      : font(page_font(bold)),
        metrics(font),
        baseline_offset((line_pitch - metrics.height()) / 2.0 + metrics.ascent()) {}
};

struct PageFaces {
  PageFace regular{false};
  PageFace bold{true};
  const PageFace& of(bool emphasised) const { return emphasised ? bold : regular; }
};

// A text on grid line `line`, left-aligned at column 1 or right-aligned so
// that it ends in column 80.
void text_at(QPainter& p, int line, const QString& text, bool right, const PageFace& face) {
  p.setFont(face.font);
  const double baseline = line_top(line) + face.baseline_offset;
  const double x =
      right ? left_margin() + 80.0 * column_width() - face.metrics.horizontalAdvance(text) : left_margin();
  p.drawText(QPointF(x, baseline), text);
}

void rule(QPainter& p, double y) {
  p.setPen(QPen(Qt::black, 2.0));
  p.drawLine(QPointF(left_margin(), y), QPointF(left_margin() + 80.0 * column_width(), y));
}

std::string head_line_2(const Report& report, const ReportHead& head) {
  std::string line = "Pos. " + head.position_name;
  if (!head.program.empty()) line += "   " + head.program;
  if (!report.version.empty()) line += "   V " + report.version;
  return line;
}

void placeholder(QPainter& p, const QRectF& box, const PagePicture& picture) {
  p.setPen(QPen(Qt::black, 3.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(3, 3, -3, -3));
  p.setFont(page_font(false));
  p.drawText(box, Qt::AlignCenter, QStringLiteral("Zeichnung \"%1\" nicht darstellbar").arg(q(picture.file)));
}

}  // namespace

QFont page_font(bool bold) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setKerning(false);
  font.setPixelSize(static_cast<int>(font_size));
  font.setBold(bold);
  return font;
}

void paint_page(QPainter& p, const Report& report, int page, const ReportHead& head,
                const PictureDrawer& draw_picture) {
  const Page& content = report.pages.at(static_cast<std::size_t>(page));
  const PageFaces faces;
  p.setPen(Qt::black);
  // Head: project and page count, position, program and date, a rule.
  text_at(p, 0, q(head.project_name), false, faces.bold);
  text_at(p, 0, QStringLiteral("Seite %1 von %2").arg(page + 1).arg(static_cast<int>(report.pages.size())), true,
          faces.regular);
  text_at(p, 1, q(head_line_2(report, head)), false, faces.regular);
  text_at(p, 1, q(head.date), true, faces.regular);
  rule(p, line_top(2) + line_pitch / 2.0);

  // The lines of the page.
  for (std::size_t k = 0; k < content.lines.size(); ++k) {
    const PageLine& line = content.lines[k];
    if (line.text.empty()) continue;
    p.setPen(Qt::black);
    text_at(p, head_lines + static_cast<int>(k), q(line.text), false, faces.of(line.emphasised));
  }

  // The drawings in their reserved lines.
  for (const PagePicture& picture : content.pictures) {
    const double x1 = left_margin() + (picture.window.left - 1) * column_width();
    const double x2 = left_margin() + picture.window.right * column_width();
    const QRectF box(QPointF(x1, line_top(head_lines + picture.first_line)),
                     QPointF(x2, line_top(head_lines + picture.first_line + picture.lines)));
    p.save();
    p.setClipRect(box);
    const bool drawn = draw_picture && draw_picture(p, box, picture);
    p.restore();
    if (!drawn) placeholder(p, box, picture);
  }

  // Foot: a rule, the three office lines, the print-version letter.
  const int foot = head_lines + lines_per_page;
  rule(p, line_top(foot) + line_pitch / 2.0);
  p.setPen(Qt::black);
  for (int k = 0; k < 3; ++k)
    text_at(p, foot + 1 + k, q(head.foot[static_cast<std::size_t>(k)]), false, faces.regular);
  if (!head.version_letter.empty()) text_at(p, foot + 3, q(head.version_letter), true, faces.regular);
}

bool paint_report(QPagedPaintDevice& device, const Report& report, const ReportHead& head,
                  const PictureDrawer& draw_picture) {
  QPainter p;
  if (!p.begin(&device)) return false;
  const double scale = device.logicalDpiX() / 254.0;
  for (int page = 0; page < static_cast<int>(report.pages.size()); ++page) {
    if (page > 0 && !device.newPage()) return false;
    p.resetTransform();
    p.scale(scale, device.logicalDpiY() / 254.0);
    paint_page(p, report, page, head, draw_picture);
  }
  return p.end();
}

namespace {

// Why a file could not be written, for the engineer.
std::string cause_of(const std::error_code& error) {
  switch (error.value()) {
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case EACCES:
    case EPERM: return "Es fehlt die Berechtigung zum Schreiben.";
    case ENOENT:
    case ENOTDIR: return "Der Ordner fehlt.";
    default: return "Systemmeldung: " + error.message() + ".";
  }
}

}  // namespace

bool write_pdf(const std::string& host_path, const Report& report, const ReportHead& head,
               const PictureDrawer& draw_picture, std::string& message) {
  // The report is made whole in memory, with its outline, and then written
  // through the atomic writer: every write and the close are checked, and
  // only a complete file takes the name (a link under that name is
  // replaced, never written through). A viewer, a waiting program or a
  // second text output never meets a half-written PDF; a failed write
  // leaves the old one.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
      message = "Die PDF-Datei " + host_path + " kann nicht erzeugt werden.";
      return false;
    }
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("Textavo32"));
    writer.setTitle(q(head.project_name + " - Pos. " + head.position_name));
    if (!paint_report(writer, report, head, draw_picture)) {
      message = "Die PDF-Datei " + host_path + " kann nicht erzeugt werden.";
      return false;
    }
  }
  std::string pdf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (!add_pdf_outline(pdf, report.outline)) {
    message = "Die Gliederung der PDF-Datei " + host_path + " kann nicht erzeugt werden.";
    return false;
  }
  std::error_code error;
  if (!platform::write_host_file_atomic(host_path, pdf, error)) {
    message = "Die PDF-Datei " + host_path + " kann nicht geschrieben werden. " + cause_of(error) +
              " Eine frühere PDF-Datei dieses Namens ist unverändert geblieben.";
    return false;
  }
  return true;
}

}  // namespace textavo

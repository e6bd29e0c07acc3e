// Painting the pages of a report: A4 portrait, 80 columns of DejaVu Sans
// Mono, a page head (project, position, program, version, date of the print
// list, "Seite n von m") and a page foot (the office's three foot lines and
// the print-version letter). Drawings are played into their reserved lines
// by the picture drawer; where it cannot draw one, a framed placeholder
// names the file.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>

#include "textavo/page_layout.h"

namespace textavo {

struct ReportHead {
  std::string project_name;  // UTF-8, all texts
  std::string position_name;
  std::string program;              // the calling program's second name
  std::string date;                 // the print list's change date
  std::array<std::string, 3> foot;  // foot lines, at most 80 characters each
  std::string version_letter;       // the print-version letter, or empty
};

// Draws the drawing of the picture into the box (the painter's units are
// tenths of a millimetre, y downwards); false when the drawing cannot be
// shown (missing or damaged file).
using PictureDrawer = std::function<bool(QPainter& painter, const QRectF& box, const PagePicture& picture)>;

// Page geometry in tenths of a millimetre.
inline constexpr double page_width = 2100.0;
inline constexpr double page_height = 2970.0;
inline constexpr double line_pitch = 42.0;  // 4.2 mm
inline constexpr double font_size = 36.0;   // em of the fixed-pitch font, 3.6 mm
inline constexpr double top_margin = 120.0;
inline constexpr int head_lines = 3;  // two lines and the rule

// Paints page `page` (0-based) with the painter scaled to tenths of a
// millimetre from the paper's top left corner.
void paint_page(QPainter& painter, const Report& report, int page, const ReportHead& head,
                const PictureDrawer& draw_picture);

// Paints all pages onto the device (a PDF writer or a printer in full-page
// mode); false when the device cannot be painted on.
bool paint_report(QPagedPaintDevice& device, const Report& report, const ReportHead& head,
                  const PictureDrawer& draw_picture);

// Writes the report as a PDF file with the outline of its headings, put in
// place whole (no reader sees a part of it); the message says why not.
bool write_pdf(const std::string& host_path, const Report& report, const ReportHead& head,
               const PictureDrawer& draw_picture, std::string& message);

// The fixed-pitch font of the pages.
QFont page_font(bool bold);

}  // namespace textavo

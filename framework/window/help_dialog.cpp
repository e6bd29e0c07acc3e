/*
 * Paints a help text with its picture onto an off-screen surface and then passes that surface to a
 * callback that shows it. Text and placement live in the shared qwmeta.help: Lmhzei fills its line
 * slots first, Lmhdlg stores the geometry and the file name, and Lmhprc reads them back while
 * painting. Since there is one such state, a new help text overwrites the last one slot by slot.
 * SurfaceCanvas lets the metafile player draw on the same surface as the text.
 */
#include "framework/window/help_dialog.h"

#include <algorithm>
#include <cmath>

#include "framework/core/metafile_messages.h"
#include "framework/window/help_picture_player.h"
#include "incl/que_mqw.h"
#include "incl/qwmeta.h"
#include "services/general/message_host.h"

namespace framework {

namespace {

// Button 1008 of the dialogs: "OK" in the frame's dialog font.
constexpr int button_width = 75;
constexpr int button_height = 23;
constexpr int button_face = 7;  // light grey of the 16-colour table

platform::Rgb rgb(int index) { return platform::ega_color(index); }

}  // namespace

SurfaceCanvas::SurfaceCanvas(platform::Surface& surface) : s_(surface) {}

void SurfaceCanvas::use(const GdiPen& pen) {
  s_.set_color_rgb(pen.colour);
  switch (pen.style) {
    case GdiStyle::solid: s_.set_line_style(platform::line_solid); break;
    case GdiStyle::dotted: s_.set_line_style(platform::line_dotted); break;
    case GdiStyle::dashed: s_.set_line_style(platform::line_dashed); break;
    case GdiStyle::dash_dot: s_.set_line_style(platform::line_dash_dot); break;
  }
}

void SurfaceCanvas::line(platform::Point from, platform::Point to, const GdiPen& pen) {
  use(pen);
  // A wide pen as parallel lines at offsets 0, -1, +1, -2, ... across the line.
  const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
  for (int k = 0; k < pen.width; ++k) {
    const int d = (k % 2 == 1 ? -1 : 1) * ((k + 1) / 2);
    // Steep lines are shifted sideways, flat ones and exact diagonals up and down; a shift along
    // the line would not widen it.
    const int dx = steep ? d : 0, dy = steep ? 0 : d;
    s_.line(from.x + dx, from.y + dy, to.x + dx, to.y + dy);
  }
  // The style stays on the surface, so it is reset to keep later strokes from being dashed or
  // dotted.
  s_.set_line_style(platform::line_solid);
}

void SurfaceCanvas::arc(platform::Point box_min, platform::Point box_max, platform::Point start, platform::Point end,
                        const GdiPen& pen) {
  use(pen);
  s_.arc(box_min.x, box_min.y, box_max.x, box_max.y, start.x, start.y, end.x, end.y);
}

void SurfaceCanvas::text(platform::Point top_left, std::string_view oem, int height, int escapement,
                         platform::Rgb colour) {
  // A height of 20 gives characters 10 wide, 6 gives 4 wide, and 100 is cut to 64 by 32.
  const int h = std::clamp(height, 4, 64);
  const int w = std::max(4, h / 2);
  s_.set_font("t'Courier New'h" + std::to_string(h) + "w" + std::to_string(w) + "b");
  s_.set_color_rgb(colour);
  if (escapement == 0) {
    s_.out_text(top_left.x, top_left.y, oem);
    return;
  }
  // The characters stay upright; their places follow the rotated baseline
  // (escapement in tenths of a degree, counter-clockwise, y downward).
  const double a = escapement / 10.0 * 3.14159265358979 / 180.0;
  // Each place is reckoned from the start, so rounding does not add up: with width 10 and
  // escapement 900, the character at index 3 stands 30 pixels above the first.
  for (std::size_t i = 0; i < oem.size(); ++i) {
    const double along = static_cast<double>(i) * w;
    s_.out_text(top_left.x + static_cast<int>(std::lround(along * std::cos(a))),
                top_left.y - static_cast<int>(std::lround(along * std::sin(a))), oem.substr(i, 1));
  }
}

int SurfaceCanvas::ascent(int height) { return height * 4 / 5; }

void Lmhzei(std::string_view text, int index) {
  if (index < 0 || index >= static_cast<int>(qwmeta.help.lines.size())) return;
  std::array<char, 81>& slot = qwmeta.help.lines[static_cast<std::size_t>(index)];
  slot.fill(' ');
  slot[80] = '\0';
  const std::string_view t = text.substr(0, std::min(text.find('\0'), std::size_t{80}));
  std::copy(t.begin(), t.end(), slot.begin());
  // Lmhprc stops at this NUL: "AB" is followed by it at position 2, and the blanks behind it are
  // not painted. With 80 characters it falls on the last element.
  slot[t.size()] = '\0';
}

HelpDialogShow& help_dialog_show() {
  static HelpDialogShow show;
  return show;
}

std::string help_dialog_font(int resolution_code) {
  switch (resolution_code) {
    case 0: return "t'Terminal'h10w8b";
    case 2: return "t'Terminal'h17w10b";
    case 3: return "t'Terminal'h20w12b";
    case 4: return "t'Terminal'h27w16b";
    // Code 1 comes here too, as do codes without an entry.
    default: return "t'Terminal'h13w8b";
  }
}

HelpDialogGeometry help_dialog_geometry(int text_column, int text_row, int text_width, int lines, int window_width,
                                        int window_height, int bw, int bh) {
  const int CW = window_width / 80, CH = window_height / 25;
  HelpDialogGeometry g;
  g.left = CW * text_column;
  g.top = CH * text_row;
  g.width = CW * text_width + 1;
  // For a window of 800 by 600, ten lines and a button 75 by 23, this is 34 + 240 + 1 = 275; the
  // button then starts at y 246, six pixels below the lines.
  g.height = (3 * bh) / 2 + CH * lines + 1;
  g.button_width = bw;
  g.button_height = bh;
  g.button_x = g.width / 2 - bw / 2;
  // The frame's caption is left to the window; the button stands in the
  // strip of one and a half button heights below the lines.
  g.button_y = g.height - (3 * bh) / 2 + bh / 4;
  return g;
}

int Lmhprc(platform::Surface& dialog) {
  const HelpDialogState& h = qwmeta.help;
  const int CW = std::max(1, que_mqw.width / 80), CH = std::max(1, que_mqw.height / 25);
  dialog.clear(rgb(button_face));
  platform::CellGeometry cells;
  cells.cell_width = CW;
  cells.cell_height = CH;
  cells.resolution_code = que_mqw.resolution;
  dialog.set_cell_geometry(cells);
  dialog.set_font(help_dialog_font(que_mqw.resolution));
  dialog.set_color_rgb(rgb(0));
  // The stored count may exceed the 25 slots; the cap keeps the index within them.
  for (int i = 0; i < std::min(h.text_lines, 25); ++i) {
    const auto& line = h.lines[static_cast<std::size_t>(i)];
    const std::string_view text(line.data(),
                                static_cast<std::size_t>(std::find(line.begin(), line.end(), '\0') - line.begin()));
    dialog.out_text(0, CH * i, text);
  }
  SurfaceCanvas canvas(dialog);
  // Drawn after the lines and so over them. The text position goes along because the surface
  // begins at the text area, not at the window's corner.
  return Metgdi(canvas, h.picture_column, h.picture_row, h.picture_width, h.picture_height, h.metafile, h.text_column,
                h.text_row, que_mqw.width, que_mqw.height);
}

int Lmhdlg(int text_column, int text_row, int text_width, int lines, int picture_column, int picture_row,
           int picture_width, int picture_height, std::string_view metafile, int kind) {
  HelpDialogState& h = qwmeta.help;
  // Columns and rows come counted from 1 and are stored from 0; widths and line counts stay as
  // given.
  h.text_column = text_column - 1;
  h.text_row = text_row - 1;
  h.text_width = text_width;
  h.text_lines = lines;
  h.picture_column = picture_column - 1;
  h.picture_row = picture_row - 1;
  h.picture_width = picture_width;
  h.picture_height = picture_height;
  h.metafile = std::string(metafile.substr(0, metafile.find('\0')));
  const HelpDialogGeometry g = help_dialog_geometry(h.text_column, h.text_row, text_width, lines, que_mqw.width,
                                                    que_mqw.height, button_width, button_height);
  platform::Surface dialog(std::max(1, g.width), std::max(1, g.height));
  const int error = Lmhprc(dialog);
  const int dialog_number = kind == 1 ? 109 : 116;
  // A blank file name is no error to the player, so a help text without a picture passes this
  // test.
  if (error != 0) {
    // The picture had an error: the dialog closes at once with the player's message.
    services::MessageRequest request;
    request.title = "Fehler:";
    request.text = "Fehler beim Öffnen von Metafile!";
    request.icon = services::MessageIcon::error;
    services::message_box(request);
    return 1;
  }
  int result = 1;
  if (help_dialog_show()) result = help_dialog_show()(dialog_number, g, dialog);
  return result;
}

}  // namespace framework

// The help dialog of the field help: its line buffer (Lmhzei), the modal
// dialog 109 or 116 placed over the text cells of the help area (Lmhdlg),
// and its painting (Lmhprc): the lines in the cell font with the line
// characters as strokes, so that the frames of the help texts join, and the
// picture played by Metgdi beside them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/window/help_picture_player.h"
#include "platform/screen/surface.h"

namespace framework {

// The picture player's drawing interface on a surface: pens as one or more
// parallel lines in the surface's line styles, arcs, texts in a fixed-pitch
// cell font (upright characters placed along a rotated baseline).
class SurfaceCanvas : public GdiCanvas {
 public:
  explicit SurfaceCanvas(platform::Surface& surface);
  void line(platform::Point from, platform::Point to, const GdiPen& pen) override;
  void arc(platform::Point box_min, platform::Point box_max, platform::Point start, platform::Point end,
           const GdiPen& pen) override;
  void text(platform::Point top_left, std::string_view oem, int height, int escapement, platform::Rgb colour) override;
  int ascent(int height) override;

 private:
  void use(const GdiPen& pen);
  platform::Surface& s_;
};

// Line slot `index` (0 to 24) becomes 80 blanks and then the text (up to a
// NUL, at most 80 characters).
void Lmhzei(std::string_view text, int index);

// Where the dialog's client area stands in the mask window and where its
// button 1008 lies in it (pixels).
struct HelpDialogGeometry {
  int left = 0, top = 0, width = 0, height = 0;
  int button_x = 0, button_y = 0, button_width = 0, button_height = 0;
};
// From the text column and row (counted from 0), the text width and lines,
// the main window's size and the button's size.
HelpDialogGeometry help_dialog_geometry(int text_column, int text_row, int text_width, int lines, int window_width,
                                        int window_height, int button_width, int button_height);

// Stores the geometry and shows the modal dialog (109 for kind 1, else 116);
// returns the dialog's result (1 when closed by its button or cancel).
int Lmhdlg(int text_column, int text_row, int text_width, int lines, int picture_column, int picture_row,
           int picture_width, int picture_height, std::string_view metafile, int kind);

// Paints the dialog's lines and picture onto its surface (the size of the
// client area); returns the player's result (1 when the picture had an error).
int Lmhprc(platform::Surface& dialog);

// What shows the dialog: the dialog number, the geometry and the painted
// surface; returns the result. The window side sets it to the host's dialog;
// without it the dialog is painted and taken as closed at once.
using HelpDialogShow = std::function<int(int dialog, const HelpDialogGeometry&, const platform::Surface&)>;
HelpDialogShow& help_dialog_show();

// The cell-font option of the dialog's lines for a resolution code.
std::string help_dialog_font(int resolution_code);

}  // namespace framework

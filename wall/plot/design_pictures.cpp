/*
 * Draws the wall's outline, axes and point numbers in world units and lays the design sections
 * over them as dashed lines. The three entry points share section_picture and differ in the title
 * and in which section painters run. Control goes from the wall's range to the scaling, then to
 * the drawing calls. PPSCHN and PPSCHV take the line ends from the world window in gracom, so a
 * window has to be set before they are called.
 */
#include "wall/plot/design_pictures.h"

#include <string>

#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "wall/plot/axes_loads.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/picture_frame.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"
#include "wall/plot/system_picture.h"

namespace wall {

namespace {

constexpr int world_position = 2;
constexpr int highlight_pen = 12;
constexpr int dashed = 2;  // Grapss line style
constexpr int axis_unit_text = 712;
// Notes of a section without a line (the section number in place of "%").
constexpr int horizontal_section_not_drawn = 970;
constexpr int vertical_section_not_drawn = 971;

enum class Tail { all, horizontal, vertical };

bool list_mode() { return gracom.plot_mode == 2; }

// Outside list mode a skipped section leaves no trace. In list mode the note is queued in
// picture_notes(), which the listing writes out after closing the plot block. The first '%'
// becomes the number; a text without one is queued unchanged.
void section_not_drawn(int text, int number) {
  if (!list_mode()) return;
  std::string note = text_of(text);
  const std::size_t at = note.find('%');
  if (at != std::string::npos) note.replace(at, 1, std::to_string(number));
  picture_notes().push_back(note);
}

// A wall point number that names a point of the polygon.
bool wall_point(int p) { return p >= 1 && p <= kuvicm.Nwp; }

void mark_points(int p1, int p2) {
  for (const int p : {p1, p2}) Gracrc(kuvicm.Xw(p), kuvicm.Yw(p), two_pixels(), highlight_pen, highlight_pen, 1);
}

// 1. Pens a and b; window 5 cleared. 2. Nothing for a wall of one point.
// 3. The wall's range, x centred. 4. Margins below and on the left of a
// quarter (an eighth in a large plot window). 5. The title. 6. The point
// numbers. 7. The axes and text 712. 8. The wall and the sections.
void section_picture(int title, Tail tail) {
  const int a = picture_pen(1), b = picture_pen(2);
  Winclr(5, 0);
  const Kuvicm& m = kuvicm;
  if (m.Nwp <= 1) return;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  Werber(12, xmin, xmax, ymin, ymax);
  // A wall from 0 to 4 gets xmin = -1 with divisor 4, or -0.5 with divisor 8. The tick sizes dx
  // and dy below are taken from this widened range.
  const float divisor = large_plot_window() ? 8.0f : 4.0f;
  xmin -= (xmax - xmin) / divisor;
  ymin -= (ymax - ymin) / divisor;
  Grascl(xmin, xmax, ymin, ymax);
  Grapen(2);
  Gratxi(Grapix(10), Grapiy(15), 0, 0, 1, title, a, 1, 1);
  PPMNUM(a);
  Grapen(1);
  const float dx = (xmax - xmin) / 80, dy = (ymax - ymin) / 60;
  if (m.Nwp > 0) {
    float x1 = xmin, y1 = ymin;
    graaxe(2, x1, xmax, y1, ymax, dx, dy, b);
    // graaxe takes both origins by reference and may change them, so they are set back before the
    // second axis.
    x1 = xmin, y1 = ymin;
    graaxe(3, x1, xmax, y1, ymax - (ymax - ymin) / 8, dx, dy, b);
    Gratxt(0, 0, xmin + dx / 2, ymin + dy, world_position, text_of(axis_unit_text), b, 1, 1);
  }
  Ppmaue(b, 0);
  if (tail == Tail::all) Ppsohl(a, b);
  if (tail != Tail::vertical) PPSCHN(a, b);
  if (tail != Tail::horizontal) PPSCHV(a, b);
}

}  // namespace

void PLSCHA() { section_picture(851, Tail::all); }
void PLSCHN() { section_picture(812, Tail::horizontal); }
void PLSCHV() { section_picture(813, Tail::vertical); }

void PPSCHN(int pen, int /*pen2*/) {
  const Kuvicm& m = kuvicm;
  Grapen(1);
  const float width = gracom.world_xmax - gracom.world_xmin;
  const float x1 = gracom.world_xmin + width / 40, x2 = gracom.world_xmax - width / 40;
  for (int i = 1; i <= m.Nbs; ++i) {
    const int p1 = m.Bsi(i), p2 = m.Bsj(i);
    // One number below 1 is enough to fall back to the stored level, which gives a level line.
    const bool by_points = p1 >= 1 && p2 >= 1;
    float y1 = m.Bsa(i), y2 = m.Bsa(i);
    if (by_points) {
      // The order of the tests matters: coordinates are read after both numbers are known to lie
      // in 1..Nwp. Equal x, which includes the same point named twice, would divide by zero in the
      // slope.
      if (!wall_point(p1) || !wall_point(p2) || m.Xw(p2) == m.Xw(p1)) {
        section_not_drawn(horizontal_section_not_drawn, i);
        continue;
      }
      // Points (1, 2) and (3, 3) give s = 0.5; a window line from x1 = 0 to x2 = 5 then runs from
      // y1 = 1.5 to y2 = 4.
      const float s = (m.Yw(p2) - m.Yw(p1)) / (m.Xw(p2) - m.Xw(p1));
      y1 = m.Yw(p1) + (x1 - m.Xw(p1)) * s;
      y2 = m.Yw(p1) + (x2 - m.Xw(p1)) * s;
    }
    Gramov(x1, y1);
    if (i == gracom.highlight) {
      Grapss(x2, y2, dashed, highlight_pen);
      if (by_points) mark_points(p1, p2);
    } else {
      Grapss(x2, y2, dashed, pen);
    }
  }
}

void PPSCHV(int pen, int /*pen2*/) {
  const Kuvicm& m = kuvicm;
  Grapen(1);
  const float height = gracom.world_ymax - gracom.world_ymin;
  const float y1 = gracom.world_ymin + height / 40, y2 = gracom.world_ymax - height / 40;
  const int h = gracom.highlight;
  // The range check keeps Bta(h) below from being read for a highlight of 0 or one beyond the
  // table.
  const bool highlighted = h >= 1 && h <= m.Nbt;
  for (int j = 1; j <= m.Nbt; ++j) {
    // Stored positions are compared exactly, even for sections defined by points. With h = 2 and
    // positions 1.5, 1.5, 3.0, section 1 is skipped while 2 and 3 are drawn. A section skipped
    // here leaves no note.
    if (highlighted && j != h && m.Bta(j) == m.Bta(h)) continue;
    const int q1 = m.Bti(j), q2 = m.Btj(j);
    const bool by_points = q1 >= 1 && q2 >= 1;
    float x1 = m.Bta(j), x2 = m.Bta(j);
    if (by_points) {
      if (!wall_point(q1) || !wall_point(q2) || m.Yw(q2) == m.Yw(q1)) {
        section_not_drawn(vertical_section_not_drawn, j);
        continue;
      }
      // The slope is x per unit of y, so a truly vertical pair gives s = 0 and equal y is what
      // must be excluded.
      const float s = (m.Xw(q2) - m.Xw(q1)) / (m.Yw(q2) - m.Yw(q1));
      x1 = m.Xw(q1) + (y1 - m.Yw(q1)) * s;
      x2 = m.Xw(q1) + (y2 - m.Yw(q1)) * s;
    }
    Gramov(x1, y1);
    if (j == h) {
      Grapss(x2, y2, dashed, highlight_pen);
      if (by_points) mark_points(q1, q2);
    } else {
      Grapss(x2, y2, dashed, pen);
    }
  }
}

void PPMNUM(int pen) {
  const Kuvicm& m = kuvicm;
  // Painting over with the background colour means nothing on paper.
  if (!list_mode() && gracom.device_code != 3)
    for (int i = 1; i <= m.previous_Nwp; ++i)
      Gratxt(0, 0, m.previous_Xw(i), m.previous_Yw(i), world_position, point_number(i), gracom.default_pen, 1, 1);
  // The new numbers come after the erasing pass, which would otherwise paint over those that have
  // not moved.
  for (int i = 1; i <= m.Nwp; ++i)
    Gratxt(0, 0, m.Xw(i), m.Yw(i), world_position, point_number(i), pen, 1, 1);
}

}  // namespace wall

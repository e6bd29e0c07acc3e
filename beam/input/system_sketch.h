// The system sketch of the steel beam: the three support levels (segment
// list 1, segment list 2, the fields) with their dimension chains and the
// details of the fields, the caption, the axes, the supports, the extra
// segment lists and the loads. Drawn through the metafile writer either
// straight onto the screen (direct drawing) or into a drawing file of the
// position. Calling order of a complete sketch: Str_ze, Ss_zei2, Str_vvf,
// Str_la, Str_be, then framework::Metend.
#pragma once

#include <array>
#include <string>

#include "beam/input/sketch_numbers.h"
#include "beam/input/strein.h"
#include "platform/system/text.h"

namespace beam {

// World heights (m) of the two lines of each level and their middle,
// renewed by every Str_ze. Index 0 segment list 1, 1 segment list 2,
// 2 the fields.
struct SketchLevels {
  std::array<float, 3> lower{};
  std::array<float, 3> upper{};
  std::array<float, 3> middle{};
};
const SketchLevels& sketch_levels();

// ---- the panels of the sketch window -------------------------------------

// A rectangle of screen pixels (corners inclusive).
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// While the sketch window draws, each level has the pixels of its panel
// below the panel's caption row: direct drawing (Str_ze mode 0) places the
// level inside it, clips what belongs to the level to it and writes the
// texts at the size of the mask's cells. Without panels (the listing's
// metafiles, any other direct drawing) the levels lie at the plot heights
// of the sheet and nothing is clipped.
void set_sketch_panels(const std::array<PixelBox, 3>& panels, int cell_height);
void clear_sketch_panels();
// What follows is clipped to the panel of the level (0 segment list 1,
// 1 segment list 2, 2 the fields); without panels nothing happens.
void clip_to_level(int level);
void clip_off();
// The factor on the size of the sketch's texts and on the offsets that
// depend on it: above 1 only in the sketch window.
float sketch_text_scale();
// The colour and pen of the loads: in the sketch window a colour that
// stands out on its panels and a broad pen, on a metafile the sheet's.
int load_colour();
int load_pen();

// ---- the beam -----------------------------------------------------------

// Draws the beam: mode 0 opens direct drawing on the screen, mode 1 names
// the next drawing file of the position (Pofnz) and opens it as metafile
// (unit and 14-character name returned). Sets Rstr(29) and the level
// lines; the metafile stays open for the further routines.
void Str_ze(int mode, int& unit, platform::Text<14>& name);

// Dimension chain of the lengths in the length list at the level height
// (world m) plus the offsets in plot units; zero lengths are dropped.
void Bemkette(float x_offset, float level_height, float x_shift, float y_offset, float angle);
// The length list handed to Bemkette (at most 10 lengths, in m).
void set_chain_lengths(const float* lengths, int count);

// Overall dimension of the system length and, for scheme 2, the caption
// with plan and system length. number_mode 1 writes them in the chosen
// length unit with Gcode(6), any other value in m with "f8.3".
void Skizmass(float x_offset, float level_height, float x_shift, float y_offset, int scheme, int number_mode);

// The pieces of the two band lines of field i (1-based) between its
// haunches, steps, section changes and holes, drawn from the field start
// x0 (m); the details themselves stay gaps.
void Ze_teile(int field, float x0);

// Hinge circle at world position x on the lower line at height y (m).
void Ze_gelenk(float x, float y);

// End-plate mark at world position x (m) on the lower field line (m).
void Ze_stirn(float x, float level_height);

// The two extra segment lists (only when Istr(18) is 1).
void Str_vvf();

// The sketch window of a mask: mode 3 structural system, 4 supports,
// 5 actions, 6 extra segment lists.
void Ss_zeich(int mode);
// The drawing inside it, straight onto the screen: the beam with its
// axes, the extra segment lists in mode 6, the supports in every mode (each
// sketch shows the system they hold up), the loads in mode 5.
void sketch_of_mode(int mode);

// ---- supports -----------------------------------------------------------

// Draws the selector button of support type button - 1 (1..10).
void Auflag(int button, int pressed, int with_symbol, int no_columns);
// A click in the selector: redraws the old and the new button and shows
// the description (texts: 19 descriptions of 60 characters).
void Auflagwahl(int column, int row, int width, int& current_button, int clicked_button, int mode, int direction,
                const std::array<platform::Text<60>, 19>& texts);
// The 3-D button of one type; a pressed button moves the symbol point x.
void Auflagknopf(int pressed, int right_column, int button, int left_column, float& x);

void Lagsym1a(float x, float y, int stub, int type, int ground);
void Lagsym1b(float x, float y, int stub, int type, int ground);
void Lagsym1c(float x, float y, int stub, int type, int ground);
void Lagsym1d(float x, float y, int stub, int ground);
void Lagsym2a(float x, float y, int stub, int type, int ground);
void Lagsym2b(float x, float y, int stub, int type, int ground);
void Lagsym2c(float x, float y, int stub, int type, int ground);
void Lagsym2d(float x, float y, int stub, const Lagersatz& columns);

void Lagplatte(float x, float y);
void Lagfeder(float x, float y);
void Lagdrehf(float x, float y);
void Lagfederh(float x, float y);
void Lagspirale(float x, float y);
void Lagboden(int code);

// The supports of all nodes into the open sketch.
void Str_la();
// The support symbols of segment list 1, 2 or 3 (the fields) at the world
// height y of the open drawing.
void support_symbols_of_list(int list, float y);
// 1 when a node of segment list 1 with ground code 1 lies at x (m).
int Lagerbeix(float x);

// ---- loads --------------------------------------------------------------

// Coordinate axes of the three levels.
void Ss_zei2();
// Arrowhead with its tip at (x, y) turned by angle (radians).
void Pfeilsp(float x, float y, float angle);
// The 80-character label of the shown action Istr(51): " EW: alle
// Einwirkungen " for -1, " EW: Eigengewicht " for 0 while the self weight
// is on, number and name of the action n, else blank.
std::string Ss_ewtext();
// Lets the user choose the shown action in the actions step.
void St_lfal();
// The loads of the shown action into the open sketch.
void Str_be();

// Load elements at plot point (x, y); v is the value times Rstr(8).
void Be_kraft(float x, float y, float v, int horizontal, bool bound);
void Be_moment(float x, float y, float v, int sense_mode, bool bound);
void Be_xmom(float x, float y, float v, bool bound);
void Be_bimom(float x, float y, float v, bool bound);
void Be_band(float x, float y, float length, float h1, float h2, float v1, float v2, bool with_values);
void Be_tlast(float x, float y, float length, float v1, float v2);
void Be_pfeil(float x, float y, float angle, float v);
void Be_bogen(float x, float y, float angle, float d, float v);
void Be_wert(float v, float angle);

}  // namespace beam

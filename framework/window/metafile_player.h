// The mask picture player: a metafile played into the picture window of the
// mask screen. The window comes from this program's graphics configuration
// (slots 6 to 9), the screen's sizes from "bconf"; the sheet is fitted at a
// rounded scale ratio and centred; lines are drawn with pen widths, line
// types, colours, arcs and stroke-font texts through the run time's graphics
// calls. Also the computed picture of a mask (Bs_kres), the pixel picture of
// mask text lines (Lzeich), the start of direct drawing into a mask picture
// (Zeiini) and thin wrappers of the graphics calls.
//
// Whatever cannot be read (the configuration, the font, the metafile) is
// reported in the player's error box and the picture is left out; the
// program goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

// Plays the metafile (name ended by NUL or by its end) into the picture
// window. Returns 0 when played, -1 when it could not be (message shown).
int Metzei(std::string_view name);
// The record loop of the play: 0 played (or ended early), -1 not opened.
int Metrec();
// "bconf": screen lines of the file, the picture window of this program's
// slots; 0, or -1 when the file cannot be opened.
int Metbcf();
// "zgra.dat" as 16-bit words: 0, -1 missing, -2 short.
int Metzgr();
// Scale ratio of a fit scale: the next multiple of 0.05 above 1 / x.
float Metmas(float x);
// A line of the current width, clipped to the picture window (pixels).
void Metlin(float x1, float y1, float x2, float y2);
// Clips a segment to the picture window: 1 visible (end points clipped), 0 not.
int Metclp(int& x1, int& y1, int& x2, int& y2);
// Arc of record 15 (rotation in degrees).
void Metbog(float step, float xc, float yc, float rx, float ry, float start, float sweep, float rotation);
// A text in the stroke font at the current point.
void Mettxt(std::string_view text);
int Metrnd(float value);
// Frees the resource library (nothing to free here).
void Metfre();
// The computed picture named in a mask: slots 6 to 9 from the mask's
// parameters, configuration written back, text line 1 played.
void Bs_kres(std::string_view mask_file, int mask_number);
// The pixel picture of the current mask's text lines at a cell.
void Lzeich(int row, int column);
// Direct drawing over the whole screen, world units = plot units.
void Zeiini();
// Position of the last non-blank of text(1:n); 1 when all are blank.
int Lmstrl(int n, std::string_view text);
// Graphics calls: line style (returns the previous), colour of the
// 16-colour table (returns the previous index), move, line.
std::uint16_t Cglsty(std::uint16_t style);
int Cgfarb(int colour);
void Cgmove(int x, int y);
void Cgline(int x, int y);

// Connects the mask screen: the vector layer draws on it, mask pictures are
// played by Metzei.
void install_picture_player();

}  // namespace framework

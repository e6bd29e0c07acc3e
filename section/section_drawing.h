// Pictures of the cross-sections: the extents of a section, the drawing
// window that fits them into the 240 x 180 sheet, the plates, rolled
// profiles and holes of a section with its y-z axis cross and centroid
// mark. The same routines draw onto the mask screen and into a metafile.
//
// World coordinates (Y, V) = (y, -z): z points down in every picture.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace section {

// The number of cross-sections of the beam, filled by the steel-beam
// program; without one the beam has no sections.
struct BeamSections {
  std::function<int()> count;
};
BeamSections& beam_sections();
int beam_section_count();

// The picture window for the cells from column left to 80 - right and from
// row top to 25 - bottom; mode 1 mask picture, 2 listing picture.
void Winini(const float& left, const float& right, const float& bottom, const float& top, const int& mode);

// Opens a drawing (direct when n <= 0, else the metafile title(1:n) on unit)
// and fits the extents into it; unit becomes -1 when both directions are
// empty. Option 1 widens the window by 30 %, a listing picture by 10 %.
void Fenster(std::string_view title, const int& n, int& unit, const int& option, const float& Ymin, const float& Ymax,
             const float& Vmin, const float& Vmax);

// Extents of section s of kind `kind` (1 W, 2 S, 3 G); s < 0 all sections
// of the beam. kind becomes -1 when there is nothing to draw.
void Qsgrenz(const int& s, float& Ymax, float& Vmax, float& Ymin, float& Vmin, int& kind);
// Widens the extents by every part of every cross-section of the beam.
void Gr_kavo(float& Ymax, float& Vmax, float& Ymin, float& Vmin);

// Centroid of an S section (plates) and of a G section (plates and
// profiles) in the stored unit.
void Psk_sspu(const int& s, float& ys, float& zs);
void Psk_vspu(const int& s, float& ys, float& zs);

// The section pictures: mode 1 extents only, 0 a direct drawing of its own,
// any other value into the drawing already open. Axis flag 0 draws the axis
// cross and the centroid mark.
void Psk_szei(const int& s, const int& mode, const int& axis_flag);
void Psk_vzei(const int& s, const int& mode, const int& axis_flag);
void Psk_wzei(const int& s, const int& mode, const int& axis_flag);
// One rolled profile with its holes in the hole mask (profile in the buffer).
void Psk_wzlo(const int& s, const int& slot);

// World window of a profile picture in a mask, made to contain the origin
// (the four values change); mode 3 widens it by 5 % on each side.
void Qswelt(float& ymin, float& ymax, float& zmin, float& zmax, const int& mode);
// Axis arrows at the world point (y, v).
void Qs_zeihl(const float& y, const float& v, const int& with_y, const int& with_z);
// Centroid mark "s" at the section point (y, z).
void Qsspkt(const float& y, const float& z);
// Colour role of what follows.
void Qsstift(const int& colour);
// Turns the point (x, y) by the angle a [rad].
void Qsdreh(const float& x, const float& y, float& out_x, float& out_y, const float& a);
// n as a two-character text, right-aligned.
std::string Int2txt(const int& n);

}  // namespace section

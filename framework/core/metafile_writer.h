// The metafile writer: the M routines through which every sketch of the suite
// is drawn. A drawing opened with Metini goes either into a metafile (a text
// file of opcode records, played later into a picture window) or, in direct
// mode, at once onto the mask screen through the vector layer. Coordinates:
// world units of the caller (the Mw routines), plot units of the 240 x 180
// sheet (all other routines), device pixels in direct mode only.
//
// The metafile: line 1 "ANFANG METAFILE", line 2 two packed zeros, then
// records of an opcode line ("(I2)", 67 and 140 "(I4)") and its value lines:
// reals packed on one line by Mcreal, integers one per line "(I2)" (140:
// "(I4)"). Record 67 is the only one without a value line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// Opcodes of the metafile records.
namespace metafile_op {
inline constexpr int sheet = 1;
inline constexpr int plot_area = 2;
inline constexpr int origin = 3;
inline constexpr int move = 4;
inline constexpr int step_line = 5;
inline constexpr int line = 6;
inline constexpr int step_move = 7;
inline constexpr int text = 8;
inline constexpr int char_size = 9;
inline constexpr int end_play = 10;
inline constexpr int dot = 11;
inline constexpr int step_dot = 12;
inline constexpr int pen = 13;
inline constexpr int line_type = 14;
inline constexpr int arc = 15;
inline constexpr int colour_end = 67;
inline constexpr int text_mode = 91;
inline constexpr int smallest_ratio = 100;
inline constexpr int colour = 140;
}  // namespace metafile_op

inline constexpr const char* metafile_first_line = "ANFANG METAFILE";

// Opens a drawing: n = 0 direct mode, n > 0 file mode on name(1:n); margins in
// text cells of the mask grid.
void Metini(int unit, std::string_view name, int n, float left, float right, float bottom, float top);
void Metend();
void Mpen(int pen);
void Mltype(int line_type);
void Mmove(float x, float y);
void Mplot(float x, float y);
void Mimove(float dx, float dy);
void Miplot(float dx, float dy);
void Mline(const std::vector<float>& x, const std::vector<float>& y, int n);
void Mbox(float x, float y, float w, float h, float a);
// Elliptic arc: step in degrees per segment, centre, semi-axes, start and
// sweep in radians, rotation of the ellipse in radians.
void Mcirc(float step, float x, float y, float rx, float ry, float start, float sweep, float rotation);
// Character size (times metcom.text_scale in a direct drawing).
void Mcsize(float width, float height, float a);
void Msetwi(float angle);
void Mcmasz(int flag);
// Text record (m = 0) or number record written with format(1:m).
void Mcplot(std::string_view text, int n, float value, std::string_view format, int m);
void Mscale(float xmin, float xmax, float ymin, float ymax);
// The first n of the ten reals as one packed line on the metafile.
void Mcreal(int n, const std::array<float, 10>& values);
// The packed line itself.
std::string packed_reals(int n, const std::array<float, 10>& values);
// Dimension chain of the lengths along a line at angle a from (x, y).
void Mmasli(const std::vector<float>& lengths, int n, float x, float y, float a, float factor, int number_flag,
            int number_kind, float offset);
// The number text of one chain segment: the characters written centred
// above it, the raised last digit of kind 1 (or empty), the width the
// centring takes and the field position of the first character.
struct DimensionText {
  std::string text;
  std::string raised;
  float width = 0;
  int first = 1;
};
DimensionText dimension_text(float value, int kind);
void Msetco(int colour);
void Msetfa(int colour);
void Msetfe();
// World window into plot window; returns 0, or 1 when the world window has
// no width or no height (the previous scales stay).
int Mwscal(float wxmin, float wxmax, float wymin, float wymax, float pxmin, float pxmax, float pymin, float pymax,
           int flag);
struct PlotPoint {
  float x = 0, y = 0;
};
PlotPoint Mwtran(float x, float y);
PlotPoint Mtranw(float X, float Y);
void Mwmove(float x, float y);
void Mwplot(float x, float y);
void Mwimove(float dx, float dy);
void Mwiplot(float dx, float dy);
void Mwline(int pen, int line_type, float x1, float y1, float x2, float y2);
void Mwbox(int pen, int line_type, float x, float y, float w, float h, float a);
void Mwcirc(int pen, int line_type, float step, float x, float y, float rx, float ry, float start, float sweep,
            float rotation);

// Direct mode only (a metafile keeps no clip: its player draws the whole
// sheet): every later line and text is clipped to the plot rectangle, until
// Mclip_off or the next Metini.
void Mclip(float xmin, float xmax, float ymin, float ymax);
void Mclip_off();
// Direct mode: the plot point of a pixel of the mask screen.
PlotPoint Mpixel(int x, int y);

// Lines that direct mode sent to the null device since the start of the run.
int null_device_lines();

}  // namespace framework

// The pixel surface of the mask window: an 80 by 25 text-cell screen drawn with
// the graphics operations of the windowing run time (colours, line styles, fill
// masks, move-to/line-to, rectangles, ellipses, arcs, polygons, pixels, screen
// images, fixed-pitch text). Beside the pixels it keeps a shadow of the text
// cells so that the screen can be read back exactly.
//
// The program thread draws; the window host snapshots from the GUI thread.
// Every public call takes the surface's lock; the observer is called after the
// lock is released.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace platform {

// One colour, 8 bits per channel.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour of index 0..15 of the classic 16-colour table (other indices: black).
Rgb ega_color(int index);

// Index of the 16-colour table holding exactly this colour, -1 if none.
int ega_index(Rgb colour);

// Line styles (16-bit masks, bit 15 first, repeated pixel by pixel along a line).
inline constexpr std::uint16_t line_solid = 0xFFFF;
inline constexpr std::uint16_t line_dotted = 0xCCCC;
inline constexpr std::uint16_t line_dashed = 0xFFF0;
inline constexpr std::uint16_t line_long_dashed = 0xFF00;
inline constexpr std::uint16_t line_dash_dot = 0xC7F8;

// Fill mask: 8 rows of 8 pixels, bit 7 is the leftmost pixel; the pattern is
// anchored at pixel (0, 0) of the surface.
using FillMask = std::array<std::uint8_t, 8>;
inline constexpr FillMask fill_solid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Outline or interior of a closed figure.
enum class Fill { border, interior };

// Raster operations for putting a screen image back.
enum class RasterOp { pset, preset, and_op, or_op, xor_op };

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// What the surface knows about one of the 80 x 25 text cells.
struct ShadowCell {
  std::uint8_t code = ' ';   // OEM 850 byte of the last character drawn into the cell
  int text_role = 0;         // role given with set_text_role when it was drawn (0 none)
  Rgb text_colour{};         // colour it was drawn in
  int text_index = -1;       // its 16-colour index, -1 for a free RGB colour
  Rgb background{};          // colour of the last solid fill that blanked the cell
  int background_index = 0;  // its 16-colour index, -1 for a free RGB colour
  friend bool operator==(const ShadowCell&, const ShadowCell&) = default;
};

// A shadow cell lying wholly inside a saved image, at pixel offset (dx, dy)
// of its top-left corner from the image's top-left corner.
struct SavedCell {
  int dx = 0, dy = 0;
  ShadowCell cell;
  friend bool operator==(const SavedCell&, const SavedCell&) = default;
};

// A rectangle of screen pixels taken with get_image; a plain value. It carries
// the shadow cells it covers, so that putting it back with a copy restores the
// texts of the cells as well as their pixels.
struct ImageBuffer {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row, width * height
  std::vector<SavedCell> cells;
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  friend bool operator==(const ImageBuffer&, const ImageBuffer&) = default;
};

inline constexpr int shadow_columns = 80;
inline constexpr int shadow_rows = 25;

// Cell geometry of the text-cell screen inside the surface (pixels).
struct CellGeometry {
  int left = 0, top = 0;  // offset of the 80 x 25 area
  int cell_width = 8, cell_height = 14;
  int resolution_code = 0;  // 0..4, selects the stroke end points of line characters
};

// Font chosen from an option text such as "t'Terminal'h8w8b".
struct FontChoice {
  std::string face = "Terminal";
  int height = 8;         // pixel height of a character cell
  int width = 8;          // pixel width of a character cell
  bool best_fit = false;  // "b": take the nearest size (always so here)
};

// Parses an option text: t'face', h<height>, w<width>, b best fit; other
// letters (f fixed, r raster, v vector, p proportional, n<number>) are accepted
// and ignored. False when the text names no height or a size outside 4..64.
bool parse_font_option(std::string_view option, FontChoice& out);

class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const;
  int height() const;
  void resize(int width, int height);                // clears to colour 0 and the shadow
  QImage snapshot() const;                           // thread-safe copy of the pixels (host, screenshots)
  void set_observer(std::function<void()> changed);  // called after each change (from the drawing thread)
  bool save_png(const std::string& path) const;
  // The 80x25 shadow cells as 25 lines (UTF-8), each ended by a newline,
  // trailing blanks dropped; control bytes below 32 show as blanks.
  std::string text_dump() const;

  // Cell geometry for the shadow and the line-character strokes
  // (default: width / 80 by height / 25 at offset 0, resolution code 0;
  // resize sets the default of the new size again).
  void set_cell_geometry(const CellGeometry& geometry);
  CellGeometry cell_geometry() const;
  ShadowCell cell(int row, int column) const;  // row 1..25, column 1..80

  // Colours: by index of the 16-colour table or as RGB.
  void set_color(int index);
  void set_color_rgb(Rgb colour);
  Rgb color() const;
  void clear(Rgb colour);  // whole surface, shadow cleared to blanks

  // Line style and fill mask.
  void set_line_style(std::uint16_t mask);
  std::uint16_t line_style() const;
  void set_fill_mask(const FillMask& mask);
  FillMask fill_mask() const;

  // Pen and figures (coordinates in pixels, y downward; corners inclusive).
  void move_to(int x, int y);
  Point position() const;
  void line_to(int x, int y);                 // moves the pen to (x, y)
  void line(int x1, int y1, int x2, int y2);  // move_to + line_to
  void rectangle(Fill fill, int x1, int y1, int x2, int y2);
  void ellipse(Fill fill, int x1, int y1, int x2, int y2);
  // Arc of the ellipse in the box (x1, y1)-(x2, y2), counter-clockwise from the
  // radial through (x3, y3) to the radial through (x4, y4); the pen stays.
  // Lines and the sides of rectangle and polygon outlines follow the line
  // style, each starting with bit 15; ellipse and arc outlines are solid.
  // Interiors (rectangle, ellipse, polygon with its edges) use the fill mask,
  // and a solid rectangle fill blanks the shadow cells whose text it hides
  // (it covers the cell's centre pixel and at least half of its pixels).
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void polygon(Fill fill, const std::vector<Point>& points);
  void set_pixel(int x, int y);
  Rgb get_pixel(int x, int y) const;

  // Screen images. get_image takes the rectangle with both corners (pixels
  // beside the surface read as colour 0) and the shadow cells lying wholly
  // inside it; put_image combines the image with the screen by the raster
  // operation, clipped to the surface; a copy (pset) also puts the saved cells
  // back where they land on cells of the grid.
  ImageBuffer get_image(int x1, int y1, int x2, int y2) const;
  void put_image(int x, int y, const ImageBuffer& image, RasterOp op);

  // Text in the current font at a pixel position (top left of the first cell),
  // in the current colour, transparent background; characters advance by the
  // font width. The OEM 850 box characters (179, 180, 185..188, 191..197,
  // 200..206, 217, 218), blocks (219, 220, 223) and shades (176..178) are
  // drawn as strokes and fills of the grid cell they fall into, so that they
  // meet their neighbours; each character is recorded in the shadow cell that
  // holds its centre. set_font fails (the font stays) on an option text it
  // cannot read.
  bool set_font(std::string_view option);
  FontChoice font() const;
  void set_text_role(int role);  // recorded in the shadow cells

  // Whether anyone can see the pixels (the default). A run that nobody
  // watches and that takes no screenshot never shows them: then the figures
  // and texts keep the shadow cells only, and every pixel keeps the colour
  // of the last clear.
  void set_pixels_seen(bool seen);
  void out_text(int x, int y, std::string_view oem_text);

  // Strokes of one line character (179..218, code page 437 numbering) in the
  // cell at pixel (x, y) in the current colour, from the glyph family
  // N<code>_<stroke> at the cell size of the geometry; codes without strokes
  // draw nothing. The shadow is not changed.
  void line_character(int x, int y, std::uint8_t code);

 private:
  struct State;
  void notify() const;
  mutable std::mutex mutex_;
  std::unique_ptr<State> state_;
  std::function<void()> observer_;
};

// The one screen surface of the program (640 x 350 until resized).
Surface& screen();

}  // namespace platform

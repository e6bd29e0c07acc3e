/*
 * Draws lines, shapes, text and images into a QImage and keeps beside the pixels a grid of shadow
 * cells recording which character stands where. The Surface methods take mutex_ and work on State,
 * which does no locking of its own; those that change the picture release the mutex before notify
 * runs the observer. Text goes through draw_character, which picks box strokes, a block fill or a
 * font glyph and then writes the shadow cell. text_dump and cell read that grid, not the pixels.
 * Solid rectangle fills, clear, resize and plain image copies update the grid too, while lines,
 * ellipses, polygons and single pixels leave it alone.
 */
#include "platform/screen/surface.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/screen/box_glyphs.h"
#include "platform/screen/cell_font.h"
#include "platform/system/codepage.h"

namespace platform {

namespace {

// The position in the table is the colour index. The sixteen entries all differ, so
// ega_index(ega_color(i)) gives i back for 0..15.
constexpr std::array<Rgb, 16> colour_table = {{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// qRgb sets the alpha byte to 255, which Format_RGB32 expects in its unused byte.
QRgb to_qrgb(Rgb c) { return qRgb(c.r, c.g, c.b); }
Rgb from_qrgb(QRgb c) {
  return Rgb{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
             static_cast<std::uint8_t>(qBlue(c))};
}

// Divides the surface evenly into the shadow grid. Pixels left over by the integer division lie
// outside the grid, and the minimum of 1 keeps cell_at from dividing by zero on a tiny surface.
CellGeometry default_geometry(int width, int height, int resolution_code) {
  CellGeometry g;
  g.cell_width = std::max(1, width / shadow_columns);
  g.cell_height = std::max(1, height / shadow_rows);
  g.resolution_code = resolution_code;
  return g;
}

// Blocks and shades of code page 850 drawn as fills of the cell.
bool is_block(std::uint8_t code) {
  return code == 176 || code == 177 || code == 178 || code == 219 || code == 220 || code == 223;
}

// Whether a shade pattern lights surface pixel (x, y); anchored to the surface
// so that neighbouring cells continue the pattern.
bool shade_pixel(std::uint8_t code, int x, int y) {
  // Dark shade leaves out just the pixels with odd x and odd y, one of each 2 x 2 group; light
  // shade lights just those with even x and even y.
  switch (code) {
    case 176: return x % 2 == 0 && y % 2 == 0;     // light shade, a quarter
    case 177: return (x + y) % 2 == 0;             // medium shade, a half
    case 178: return !(x % 2 == 1 && y % 2 == 1);  // dark shade, three quarters
    default: return true;
  }
}

}  // namespace

// An index outside 0..15 gives a default Rgb instead of reading past the table.
Rgb ega_color(int index) {
  if (index < 0 || index > 15) return Rgb{};
  return colour_table[static_cast<std::size_t>(index)];
}

// Needs an exact match of all three channels; a colour outside the table gives -1, which callers
// store as the index of a free RGB colour.
int ega_index(Rgb colour) {
  for (int i = 0; i < 16; ++i) {
    if (colour_table[static_cast<std::size_t>(i)] == colour) return i;
  }
  return -1;
}

// Reads the option letter by letter into a local choice and writes out only when the whole string
// is accepted, so a refused option leaves the caller's font unchanged. For example,
// t'Terminal'h8w8b gives face Terminal, height 8, width 8 and best fit.
bool parse_font_option(std::string_view option, FontChoice& out) {
  FontChoice choice;
  bool have_height = false, have_width = false;
  std::size_t i = 0;
  // Reads at most four digits from i onward, so the value stays below 10000 and cannot overflow. A
  // fifth digit is left for the main loop, which refuses it as an unknown letter. Returns false
  // when there is no digit at all.
  auto number = [&](int& value) {
    std::size_t start = i;
    value = 0;
    while (i < option.size() && std::isdigit(static_cast<unsigned char>(option[i])) && i - start < 4) {
      value = value * 10 + (option[i] - '0');
      ++i;
    }
    return i > start;
  };
  while (i < option.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(option[i])));
    ++i;
    if (c == 't' && i < option.size() && option[i] == '\'') {
      // The face name is copied with its case kept, although the option letters ignore case.
      // Without a closing quote the whole option is refused, as is a t with no quote after it.
      const std::size_t close = option.find('\'', i + 1);
      if (close == std::string_view::npos) return false;
      choice.face = std::string(option.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (c == 'h') {
      if (!number(choice.height)) return false;
      have_height = true;
    } else if (c == 'w') {
      if (!number(choice.width)) return false;
      have_width = true;
    } else if (c == 'n') {
      // The number after n is skipped and may be missing, so the result of number is not tested.
      int ignored = 0;
      number(ignored);
    } else if (c == 'b') {
      choice.best_fit = true;
    } else if (c == 'f' || c == 'r' || c == 'v' || c == 'p' || c == ' ' || c == '\0') {
      // fixed, raster, vector, proportional: the screen font is always a
      // fixed-pitch outline font fitted to the cell
    } else {
      return false;
    }
  }
  if (!have_height) return false;
  // Three fifths of the height, rounded to the nearest integer: height 14 gives 44 / 5 = 8, height
  // 16 gives 50 / 5 = 10. The range test below applies to this derived width as well, so h4 alone
  // gives 2 and is refused.
  if (!have_width) choice.width = (choice.height * 3 + 2) / 5;
  if (choice.height < 4 || choice.height > 64 || choice.width < 3 || choice.width > 64) return false;
  out = choice;
  return true;
}

// Everything a Surface draws with. The caller must hold mutex_ around each use, since the drawing
// helpers write pixels and shadow cells without any locking.
struct Surface::State {
  // The pixels are written through the row pointers below, taken once for
  // each image: asking the image for a row detaches it (a test of its
  // sharing on every pixel). The image is never shared: snapshots are deep
  // copies, and a resize puts a new image here and takes its rows anew.
  QImage pixels;
  // Points into the buffer of pixels, so it is stale once that image is replaced or detached;
  // take_rows must run before the next pixel is read or written.
  QRgb* bits = nullptr;
  std::ptrdiff_t stride = 0;  // pixels from one row to the next
  int pixel_width = 0, pixel_height = 0;
  CellGeometry geometry;
  // Row by row: the cell at 0-based row and column has the index row * shadow_columns + column.
  std::array<ShadowCell, shadow_columns * shadow_rows> cells{};
  Rgb colour{};
  int colour_index = 0;
  std::uint16_t style = line_solid;
  FillMask mask = fill_solid;
  Point pen{};
  FontChoice font;
  CellFont cell_font;
  int text_role = 0;

  // The image is at least 1 x 1, so bits points at real pixels even for a zero or negative size.
  // The font size is only noted here; the font file is opened when set_font or the first drawn
  // glyph calls select.
  State(int width, int height)
      : pixels(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
        geometry(default_geometry(width, height, 0)) {
    take_rows();
    clear(Rgb{});
    FontChoice initial;
    parse_font_option("t'Terminal'h8w8b", initial);
    font = initial;
  }

  void take_rows() {
    bits = reinterpret_cast<QRgb*>(pixels.bits());
    // bytesPerLine counts bytes, while row() steps a QRgb pointer, hence the division by the pixel
    // size.
    stride = pixels.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    pixel_width = pixels.width();
    pixel_height = pixels.height();
  }
  QRgb* row(int y) { return bits + y * stride; }
  const QRgb* row(int y) const { return bits + y * stride; }

  // The part of the box (x1, y1)-(x2, y2) on the surface (may be empty).
  struct Box {
    int x1, y1, x2, y2;
  };
  // Accepts corners in either order. A box wholly outside comes back with its first edge beyond
  // its last: on a 640 wide surface, x from 700 to 720 becomes 700..639, and a loop over it does
  // not run.
  Box clipped(int x1, int y1, int x2, int y2) const {
    return Box{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
               std::min(std::max(x1, x2), pixel_width - 1), std::min(std::max(y1, y2), pixel_height - 1)};
  }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < pixel_width && y < pixel_height; }
  // Pixels off the surface are dropped here, so the shape code may plot outside without checking
  // first.
  void put(int x, int y, Rgb c) {
    if (inside(x, y)) row(y)[x] = to_qrgb(c);
  }
  Rgb get(int x, int y) const {
    if (!inside(x, y)) return Rgb{};
    return from_qrgb(row(y)[x]);
  }
  void plot(int x, int y) { put(x, y, colour); }
  bool mask_bit(int x, int y) const {
    // The pattern is anchored to the surface and repeats every 8 pixels. Adding 8 after the
    // remainder keeps negative coordinates in 0..7: x = -1 gives 7, the lowest bit of the row, and
    // x = 0 takes the highest.
    const auto row = mask[static_cast<std::size_t>(((y % 8) + 8) % 8)];
    return (row >> (7 - ((x % 8) + 8) % 8)) & 1;
  }
  void plot_masked(int x, int y) {
    if (mask_bit(x, y)) plot(x, y);
  }

  // Resets the pixels and the whole shadow grid together but keeps colour, pen, masks and font.
  // QImage::fill may detach the image, so the row pointers are taken again.
  void clear(Rgb c) {
    pixels.fill(to_qrgb(c));
    take_rows();
    ShadowCell blank;
    blank.background = c;
    blank.background_index = ega_index(c);
    cells.fill(blank);
  }

  // Bresenham line from (x1, y1) to (x2, y2), both ends drawn; the style mask
  // is applied pixel by pixel from its bit 15, restarting with each line.
  template <typename Plot>
  void trace(int x1, int y1, int x2, int y2, std::uint16_t pattern, Plot plot_pixel) {
    // A line wholly beside the surface draws nothing (and costs nothing).
    if (std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= pixel_width ||
        std::min(y1, y2) >= pixel_height) {
      return;
    }
    // dy is kept negative, so err balances both directions in one sum. From (0, 0) to (4, 2): dx =
    // 4, dy = -2, err starts at 2, and the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (unsigned step = 0;; ++step) {
      // The step also counts pixels that fall off the surface or on a zero bit, so the dashes of a
      // partly visible line stay in phase with its true start.
      if ((pattern >> (15 - step % 16)) & 1) plot_pixel(x, y);
      // Tested after the plot, so the end point is drawn and a line of zero length still gets its
      // one pixel.
      if (x == x2 && y == y2) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
  void styled_line(int x1, int y1, int x2, int y2) {
    trace(x1, y1, x2, y2, style, [this](int x, int y) { plot(x, y); });
  }

  // The shadow cell (0-based index) whose pixel area contains (x, y), -1 if none.
  int cell_at(int x, int y) const {
    const int cx = x - geometry.left, cy = y - geometry.top;
    // Must come before the division, which rounds toward zero: in cells 8 wide, -3 / 8 is 0 and
    // would count as column 0.
    if (cx < 0 || cy < 0) return -1;
    const int column = cx / geometry.cell_width, row = cy / geometry.cell_height;
    if (column >= shadow_columns || row >= shadow_rows) return -1;
    return row * shadow_columns + column;
  }

  // A solid fill of (x1, y1)-(x2, y2) blanks the shadow cells whose text it
  // hides: those whose centre pixel it covers together with at least half of
  // their pixels (a field background that leaves the top and bottom pixel rows
  // hides the text; a thin strip through the centre does not).
  void blank_covered_cells(int x1, int y1, int x2, int y2) {
    // A patterned fill lets pixels of the text show through, so the recorded characters stay.
    if (mask != fill_solid) return;
    const int w = geometry.cell_width, h = geometry.cell_height;
    for (int row = 0; row < shadow_rows; ++row) {
      const int top = geometry.top + row * h;
      const int rows_covered = std::min(y2, top + h - 1) - std::max(y1, top) + 1;
      const int centre_y = top + (h - 1) / 2;
      if (rows_covered <= 0 || centre_y < y1 || centre_y > y2) continue;
      for (int column = 0; column < shadow_columns; ++column) {
        const int left = geometry.left + column * w;
        const int columns_covered = std::min(x2, left + w - 1) - std::max(x1, left) + 1;
        const int centre_x = left + (w - 1) / 2;
        if (columns_covered <= 0 || centre_x < x1 || centre_x > x2) continue;
        // Compares doubled areas to avoid fractions. In an 8 x 14 cell (112 pixels), a full-width
        // fill of 12 rows covers 96, and 192 >= 112 blanks the cell; a strip of 3 rows covers 24,
        // and 48 < 112 keeps it.
        if (2 * rows_covered * columns_covered < w * h) continue;
        ShadowCell blank;
        blank.background = colour;
        blank.background_index = colour_index;
        cells[static_cast<std::size_t>(row * shadow_columns + column)] = blank;
      }
    }
  }

  // Scan line by scan line: a solid mask fills the run at once, another one
  // sets the pixels of the run whose bit its row holds.
  void fill_rectangle(int x1, int y1, int x2, int y2) {
    // Expects ordered corners, which Surface::rectangle arranges by swapping. Only the painted
    // range is clipped here.
    const int xa = std::max(x1, 0), xb = std::min(x2, pixel_width - 1);
    const int ya = std::max(y1, 0), yb = std::min(y2, pixel_height - 1);
    const QRgb value = to_qrgb(colour);
    const bool solid = mask == fill_solid;
    // The test xa <= xb guards std::fill, which must not get a range whose end lies before its
    // start when the rectangle is beside the surface.
    for (int y = ya; y <= yb && xa <= xb; ++y) {
      QRgb* line = row(y);
      if (solid) {
        std::fill(line + xa, line + xb + 1, value);
        continue;
      }
      // y and x are already clipped to 0 or more, so the plain remainder is enough here, unlike in
      // mask_bit.
      const unsigned pattern = mask[static_cast<std::size_t>(y % 8)];
      for (int x = xa; x <= xb; ++x)
        if ((pattern >> (7 - x % 8)) & 1u) line[x] = value;
    }
    // Gets the unclipped corners, so a cell that hangs over the edge of the surface is judged by
    // its full area.
    blank_covered_cells(x1, y1, x2, y2);
  }

  // Passes line_solid, so the current line style does not break up the line characters.
  void draw_strokes(const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) trace(s.x1, s.y1, s.x2, s.y2, line_solid, [this](int x, int y) { plot(x, y); });
  }

  // One character of a text at pixel (x, y), the top-left of its font cell.
  void draw_character(int x, int y, std::uint8_t code) {
    const int fw = font.width, fh = font.height;
    // The centre of the font cell decides which shadow cell the character belongs to. With an 8 x
    // 8 font, 14 pixel rows per cell and the grid at top 0, text at y = 3 has its centre at 7 and
    // falls in row 0; at y = 10 the centre is 14, which is row 1.
    const int index = cell_at(x + fw / 2, y + fh / 2);
    // Lines and blocks fill the screen cell the character falls into, so that
    // they meet the cells above and below whatever the font height.
    int bx = x, by = y, bw = fw, bh = fh;
    if (index >= 0) {
      bx = geometry.left + (index % shadow_columns) * geometry.cell_width;
      by = geometry.top + (index / shadow_columns) * geometry.cell_height;
      bw = geometry.cell_width;
      bh = geometry.cell_height;
    }
    // An empty result means the code is no box character, and the block and glyph branches get
    // their turn. Outside the grid the font cell itself is the box to fill.
    const std::vector<Stroke> strokes = oem850_box_strokes(code, CellSize{bw, bh}, bx, by);
    if (!strokes.empty()) {
      draw_strokes(strokes);
    } else if (is_block(code)) {
      int ya = by, yb = by + bh - 1;
      // The two half blocks split the cell without gap or overlap: with 19 rows, the upper half
      // takes rows 0..8 and the lower half rows 9..18.
      if (code == 220) ya = by + bh / 2;
      if (code == 223) yb = by + bh / 2 - 1;
      for (int py = ya; py <= yb; ++py)
        for (int px = bx; px < bx + bw; ++px)
          if (shade_pixel(code, px, py)) plot(px, py);
    } else if (code != ' ' && cell_font.select(fw, fh)) {
      // The reference points into the glyph cache, which select empties when the size changes, so
      // it must not be kept beyond this character.
      const std::vector<std::uint8_t>& glyph = cell_font.glyph(oem_to_unicode(code));
      for (int gy = 0; gy < fh; ++gy)
        for (int gx = 0; gx < fw; ++gx)
          if (glyph[static_cast<std::size_t>(gy) * fw + gx] != 0) plot(x + gx, y + gy);
    }
    // Spaces are recorded too, though they paint nothing, so writing spaces over a text removes it
    // from the dump. The background fields stay as the last fill left them. When two characters
    // fall into one cell, the later one wins.
    if (index >= 0) {
      ShadowCell& cell = cells[static_cast<std::size_t>(index)];
      cell.code = code;
      cell.text_role = text_role;
      cell.text_colour = colour;
      cell.text_index = colour_index;
    }
  }

  // Pixels of the ellipse in the box (x1, y1)-(x2, y2): centre and semi-axes
  // of the box, a pixel belongs when its centre lies inside.
  struct EllipseBox {
    double cx, cy, a, b;
    bool inside(int x, int y) const {
      const double u = (x - cx) / a, v = (y - cy) / b;
      return u * u + v * v <= 1.0;
    }
    // On the outline: inside, with a 4-neighbour outside.
    bool border(int x, int y) const {
      return inside(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
    }
  };
  // The added 1 counts both edge pixels and keeps the semi-axes at 0.5 or more, so inside never
  // divides by zero. A box from 0 to 9 has its centre at 4.5 and a semi-axis of 5.
  static EllipseBox ellipse_box(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return EllipseBox{(x1 + x2) / 2.0, (y1 + y2) / 2.0, (x2 - x1 + 1) / 2.0, (y2 - y1 + 1) / 2.0};
  }

  // Gives the cell only when (x, y) is exactly its top-left pixel, and null otherwise. The pointer
  // leads into cells and is meant for use under the same lock.
  ShadowCell* cell_with_corner(int x, int y) {
    const int cx = x - geometry.left, cy = y - geometry.top;
    if (cx < 0 || cy < 0 || cx % geometry.cell_width != 0 || cy % geometry.cell_height != 0) return nullptr;
    const int index = cell_at(x, y);
    return index < 0 ? nullptr : &cells[static_cast<std::size_t>(index)];
  }
};

Surface::Surface(int width, int height) : state_(std::make_unique<State>(width, height)) {}
Surface::~Surface() = default;

// Copies the observer under the lock and calls it after release, so that the observer can itself
// call methods such as snapshot that take mutex_. Callers must have left their own locked block
// first.
void Surface::notify() const {
  std::function<void()> observer;
  {
    std::lock_guard lock(mutex_);
    observer = observer_;
  }
  if (observer) observer();
}

int Surface::width() const {
  std::lock_guard lock(mutex_);
  return state_->pixel_width;
}

int Surface::height() const {
  std::lock_guard lock(mutex_);
  return state_->pixel_height;
}

// Starts over with a black-slate grid of default cell size, the pen at its default and the picture
// cleared; only the resolution code of the old geometry is carried over. Colour, font, line style
// and fill mask survive.
void Surface::resize(int width, int height) {
  {
    std::lock_guard lock(mutex_);
    state_->pixels = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    // The old row pointers died with the replaced image, so they are renewed before anything is
    // drawn.
    state_->take_rows();
    state_->geometry = default_geometry(width, height, state_->geometry.resolution_code);
    state_->pen = Point{};
    state_->clear(Rgb{});
  }
  notify();
}

QImage Surface::snapshot() const {
  std::lock_guard lock(mutex_);
  // A plain QImage copy would share its buffer, and later drawing through the raw row pointers
  // would change the snapshot as well.
  return state_->pixels.copy();
}

// notify works on a copy, so a replaced observer may still be called once by a drawing call
// already under way.
void Surface::set_observer(std::function<void()> changed) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(changed);
}

bool Surface::save_png(const std::string& path) const {
  // The lock is held only while the pixels are copied; encoding and writing the file do not hold
  // up drawing. The result is false when Qt cannot save the image.
  const QImage copy = snapshot();
  return copy.save(QString::fromStdString(path), "PNG");
}

std::string Surface::text_dump() const {
  std::lock_guard lock(mutex_);
  std::string dump;
  for (int row = 0; row < shadow_rows; ++row) {
    std::string line;
    for (int column = 0; column < shadow_columns; ++column) {
      const std::uint8_t code = state_->cells[static_cast<std::size_t>(row * shadow_columns + column)].code;
      // Codes below 32 become spaces, which keeps control bytes and unwritten cells from breaking
      // the lines of the dump.
      line.push_back(static_cast<char>(code < 32 ? ' ' : code));
    }
    // For a line of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased and just its newline remains.
    line.erase(line.find_last_not_of(' ') + 1);
    dump += oem_to_utf8(line);
    dump += '\n';
  }
  return dump;
}

// Changes only how pixels map to cells: the recorded characters keep their row and column and no
// pixel moves. The size is held at 1 or more because cell_at divides by it.
void Surface::set_cell_geometry(const CellGeometry& geometry) {
  std::lock_guard lock(mutex_);
  CellGeometry g = geometry;
  g.cell_width = std::max(1, g.cell_width);
  g.cell_height = std::max(1, g.cell_height);
  state_->geometry = g;
}

CellGeometry Surface::cell_geometry() const {
  std::lock_guard lock(mutex_);
  return state_->geometry;
}

ShadowCell Surface::cell(int row, int column) const {
  std::lock_guard lock(mutex_);
  // Rows and columns count from 1 here, unlike inside State, so row 2, column 1 is index
  // shadow_columns. Positions outside the grid give a default cell.
  if (row < 1 || row > shadow_rows || column < 1 || column > shadow_columns) return ShadowCell{};
  return state_->cells[static_cast<std::size_t>((row - 1) * shadow_columns + column - 1)];
}

void Surface::set_color(int index) {
  std::lock_guard lock(mutex_);
  state_->colour = ega_color(index);
  // An index out of range is stored as 0, to go with the default colour that ega_color returns for
  // it.
  state_->colour_index = (index >= 0 && index <= 15) ? index : 0;
}

void Surface::set_color_rgb(Rgb colour) {
  std::lock_guard lock(mutex_);
  state_->colour = colour;
  state_->colour_index = ega_index(colour);
}

Rgb Surface::color() const {
  std::lock_guard lock(mutex_);
  return state_->colour;
}

void Surface::clear(Rgb colour) {
  {
    std::lock_guard lock(mutex_);
    state_->clear(colour);
  }
  // Stands outside the block because notify takes mutex_ itself.
  notify();
}

void Surface::set_line_style(std::uint16_t mask) {
  std::lock_guard lock(mutex_);
  state_->style = mask;
}

std::uint16_t Surface::line_style() const {
  std::lock_guard lock(mutex_);
  return state_->style;
}

void Surface::set_fill_mask(const FillMask& mask) {
  std::lock_guard lock(mutex_);
  state_->mask = mask;
}

FillMask Surface::fill_mask() const {
  std::lock_guard lock(mutex_);
  return state_->mask;
}

void Surface::move_to(int x, int y) {
  std::lock_guard lock(mutex_);
  state_->pen = Point{x, y};
}

Point Surface::position() const {
  std::lock_guard lock(mutex_);
  return state_->pen;
}

// Draws from the pen, whose pixel is included, and leaves the pen at the end point. Joined
// segments therefore share a pixel, and each starts the line style afresh.
void Surface::line_to(int x, int y) {
  {
    std::lock_guard lock(mutex_);
    state_->styled_line(state_->pen.x, state_->pen.y, x, y);
    state_->pen = Point{x, y};
  }
  notify();
}

void Surface::line(int x1, int y1, int x2, int y2) {
  {
    std::lock_guard lock(mutex_);
    state_->styled_line(x1, y1, x2, y2);
    state_->pen = Point{x2, y2};
  }
  notify();
}

void Surface::rectangle(Fill fill, int x1, int y1, int x2, int y2) {
  {
    std::lock_guard lock(mutex_);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (fill == Fill::interior) {
      state_->fill_rectangle(x1, y1, x2, y2);
    } else {
      // The four sides run clockwise, each beginning where the last one ended. The style restarts
      // on each side; the pen does not move.
      state_->styled_line(x1, y1, x2, y1);
      state_->styled_line(x2, y1, x2, y2);
      state_->styled_line(x2, y2, x1, y2);
      state_->styled_line(x1, y2, x1, y1);
    }
  }
  notify();
}

void Surface::ellipse(Fill fill, int x1, int y1, int x2, int y2) {
  {
    std::lock_guard lock(mutex_);
    // Built from the full box before clipping, so an ellipse partly off the surface keeps its
    // shape. The interior follows the fill mask; the outline ignores both fill mask and line
    // style.
    const State::EllipseBox e = State::ellipse_box(x1, y1, x2, y2);
    const State::Box box = state_->clipped(x1, y1, x2, y2);
    for (int y = box.y1; y <= box.y2; ++y)
      for (int x = box.x1; x <= box.x2; ++x) {
        if (fill == Fill::interior ? e.inside(x, y) : e.border(x, y)) {
          if (fill == Fill::interior) state_->plot_masked(x, y);
          else state_->plot(x, y);
        }
      }
  }
  notify();
}

void Surface::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  {
    std::lock_guard lock(mutex_);
    const State::EllipseBox e = State::ellipse_box(x1, y1, x2, y2);
    constexpr double full = 2.0 * std::numbers::pi;
    // Angles counter-clockwise on the screen, y upward.
    auto angle = [&](double x, double y) {
      // Screen y grows downward, hence cy - y. The two end points count only by their direction
      // from the centre, so they need not lie on the ellipse.
      const double a = std::atan2(e.cy - y, x - e.cx);
      return a < 0.0 ? a + full : a;
    };
    const double start = angle(x3, y3);
    double sweep = angle(x4, y4) - start;
    // Makes the sweep positive; equal directions give the full ellipse. A start of 270 and an end
    // of 90 degrees give -180, then 180: the right half. Pixel angles are wrapped the same way, so
    // one at 0 degrees has t = 90 and is drawn.
    if (sweep <= 0.0) sweep += full;
    const State::Box box = state_->clipped(x1, y1, x2, y2);
    for (int y = box.y1; y <= box.y2; ++y)
      for (int x = box.x1; x <= box.x2; ++x) {
        if (!e.border(x, y)) continue;
        double t = angle(x, y) - start;
        if (t < 0.0) t += full;
        if (t <= sweep) state_->plot(x, y);
      }
  }
  notify();
}

void Surface::polygon(Fill fill, const std::vector<Point>& points) {
  if (points.empty()) return;
  {
    std::lock_guard lock(mutex_);
    const std::size_t n = points.size();
    // A filled polygon needs at least three points; with fewer, the outline branch draws it in the
    // line style.
    if (fill == Fill::interior && n >= 3) {
      // Even-odd rule, rows sampled through the pixel centres.
      int ymin = points[0].y, ymax = points[0].y;
      for (const Point& p : points) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
      }
      ymin = std::max(ymin, 0);
      ymax = std::min(ymax, state_->pixel_height - 1);
      std::vector<double> crossings;
      for (int y = ymin; y <= ymax; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
          const Point a = points[i], b = points[(i + 1) % n];
          // One end of the edge counts and the other does not, so a vertex between two edges is
          // not counted twice on its way through. Horizontal edges never pass, which keeps b.y -
          // a.y from being zero in the division.
          if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y)) {
            crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
          }
        }
        // Sorted crossings pair up as entry and exit. For the triangle (0, 0), (8, 0), (0, 8), row
        // 4 crosses at 4 and 0, which sort to 0 and 4 and fill pixels 0..4.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
          const int xa = static_cast<int>(std::ceil(crossings[k]));
          const int xb = static_cast<int>(std::floor(crossings[k + 1]));
          for (int x = std::max(xa, 0); x <= std::min(xb, state_->pixel_width - 1); ++x) state_->plot_masked(x, y);
        }
      }
      // The edges belong to the filled figure.
      for (std::size_t i = 0; i < n; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        // Also supplies the lowest row, where the half-open test finds no crossings.
        state_->trace(a.x, a.y, b.x, b.y, line_solid, [this](int x, int y) { state_->plot_masked(x, y); });
      }
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        // The remainder closes the figure from the last point to the first. Two points are thus
        // traced there and back, and a single point is a line of zero length.
        const Point a = points[i], b = points[(i + 1) % n];
        state_->styled_line(a.x, a.y, b.x, b.y);
      }
    }
  }
  notify();
}

void Surface::set_pixel(int x, int y) {
  {
    std::lock_guard lock(mutex_);
    state_->plot(x, y);
  }
  notify();
}

Rgb Surface::get_pixel(int x, int y) const {
  std::lock_guard lock(mutex_);
  return state_->get(x, y);
}

ImageBuffer Surface::get_image(int x1, int y1, int x2, int y2) const {
  std::lock_guard lock(mutex_);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  ImageBuffer image;
  image.width = x2 - x1 + 1;
  image.height = y2 - y1 + 1;
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  // Pixels off the surface are stored as a default Rgb, so the buffer always holds width * height
  // entries, the size put_image insists on.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) image.pixels.push_back(state_->get(x, y));
  const CellGeometry& g = state_->geometry;
  for (int row = 0; row < shadow_rows; ++row) {
    const int top = g.top + row * g.cell_height;
    // Only cells lying wholly within the rectangle are saved, each with its offset from the
    // top-left corner of the image.
    if (top < y1 || top + g.cell_height - 1 > y2) continue;
    for (int column = 0; column < shadow_columns; ++column) {
      const int left = g.left + column * g.cell_width;
      if (left < x1 || left + g.cell_width - 1 > x2) continue;
      image.cells.push_back(
          SavedCell{left - x1, top - y1, state_->cells[static_cast<std::size_t>(row * shadow_columns + column)]});
    }
  }
  return image;
}

void Surface::put_image(int x, int y, const ImageBuffer& image, RasterOp op) {
  // A buffer whose pixel count does not match its size would be read out of bounds, so it is
  // ignored, without notifying the observer.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    for (int iy = 0; iy < image.height; ++iy)
      for (int ix = 0; ix < image.width; ++ix) {
        const int px = x + ix, py = y + iy;
        if (!state_->inside(px, py)) continue;
        const Rgb s = image.at(ix, iy);
        const Rgb d = state_->get(px, py);
        // Applies the operation to each channel separately. With xor, putting the same image twice
        // restores the old pixels, since (d ^ s) ^ s = d.
        auto combine = [&](auto f) {
          return Rgb{static_cast<std::uint8_t>(f(s.r, d.r)), static_cast<std::uint8_t>(f(s.g, d.g)),
                     static_cast<std::uint8_t>(f(s.b, d.b))};
        };
        Rgb result = s;
        switch (op) {
          case RasterOp::pset: result = s; break;
          case RasterOp::preset: result = combine([](int a, int) { return 255 - a; }); break;
          case RasterOp::and_op: result = combine([](int a, int b) { return a & b; }); break;
          case RasterOp::or_op: result = combine([](int a, int b) { return a | b; }); break;
          case RasterOp::xor_op: result = combine([](int a, int b) { return a ^ b; }); break;
        }
        state_->put(px, py, result);
      }
    // A copy brings the texts of the saved cells along when they land on
    // cells of the grid; the other actions mix pixels and leave the shadow.
    if (op == RasterOp::pset) {
      for (const SavedCell& saved : image.cells) {
        // The target is null unless the saved cell lands exactly on a cell corner, so a copy
        // shifted by part of a cell moves the pixels but not the texts.
        if (ShadowCell* target = state_->cell_with_corner(x + saved.dx, y + saved.dy)) *target = saved.cell;
      }
    }
  }
  notify();
}

bool Surface::set_font(std::string_view option) {
  std::lock_guard lock(mutex_);
  FontChoice choice;
  if (!parse_font_option(option, choice)) return false;
  // Selecting before storing means a font file that fails to load leaves the old choice in place.
  // Only the size reaches the cell font; the face name is just remembered.
  if (!state_->cell_font.select(choice.width, choice.height)) return false;
  state_->font = choice;
  return true;
}

FontChoice Surface::font() const {
  std::lock_guard lock(mutex_);
  return state_->font;
}

void Surface::set_text_role(int role) {
  std::lock_guard lock(mutex_);
  // Copied into the shadow cell of each character drawn from now on; cells already written keep
  // their role.
  state_->text_role = role;
}

void Surface::out_text(int x, int y, std::string_view oem_text) {
  {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < oem_text.size(); ++i) {
      // Characters advance by the font width, not the cell width, and do not wrap at the edge. The
      // cast to an unsigned byte keeps codes above 127 from turning negative.
      state_->draw_character(x + static_cast<int>(i) * state_->font.width, y, static_cast<std::uint8_t>(oem_text[i]));
    }
  }
  notify();
}

void Surface::line_character(int x, int y, std::uint8_t code) {
  {
    std::lock_guard lock(mutex_);
    const CellGeometry& g = state_->geometry;
    // Uses the code page 437 set at the exact pixel given, so 182 is a line character here but not
    // in out_text. No shadow cell is written, and text_dump does not show it.
    state_->draw_strokes(line_character_strokes(code, CellSize{g.cell_width, g.cell_height}, x, y));
  }
  notify();
}

// One surface shared by the whole program, built on the first call; C++ makes that first
// construction run once even when several threads arrive together.
Surface& screen() {
  static Surface surface(640, 350);
  return surface;
}

}  // namespace platform

#include "platform/screen/box_glyphs.h"

#include <algorithm>
#include <initializer_list>

namespace platform {

namespace {

// The construction lines of one cell: centre column and row, the offsets of
// double lines either side of the centre, the last column and row.
struct CellFrame {
  int x0, y0, x1, y1;  // first and last column / row of the cell
  int cx, cy;          // single line through the centre
  int d, e;            // half distance of the two lines of a double vertical / horizontal
};

CellFrame frame_of(CellSize cell, int x, int y) {
  const int w = std::max(cell.width, 3);
  const int h = std::max(cell.height, 3);
  return CellFrame{
      x, y, x + w - 1, y + h - 1, x + (w - 1) / 2, y + (h - 1) / 2, std::max(1, w / 6), std::max(1, h / 10)};
}

Stroke horizontal(int xa, int xb, int y) { return {xa, y, xb, y}; }
Stroke vertical(int x, int ya, int yb) { return {x, ya, x, yb}; }

}  // namespace

CellSize resolution_cell(int resolution_code) {
  switch (resolution_code) {
    case 1: return {8, 19};
    case 2: return {10, 24};
    case 3: return {12, 30};
    default: return {8, 14};
  }
}

Stroke glyph_stroke(int code, int stroke, CellSize cell, int x, int y) {
  const CellFrame f = frame_of(cell, x, y);
  const int left = f.cx - f.d, right = f.cx + f.d;   // the two lines of a double vertical
  const int upper = f.cy - f.e, lower = f.cy + f.e;  // the two lines of a double horizontal
  switch (code * 10 + stroke) {
    case 1791: return vertical(f.cx, f.y0, f.y1);      // full single vertical
    case 1801: return horizontal(f.x0, f.cx, f.cy);    // single arm to the left
    case 1821: return horizontal(f.x0, left, f.cy);    // single arm left to a double vertical
    case 1861: return vertical(left, f.y0, f.y1);      // double vertical, left line
    case 1862: return vertical(right, f.y0, f.y1);     // double vertical, right line
    case 1871: return horizontal(f.x0, right, upper);  // double corner down-left, outer
    case 1872: return vertical(right, upper, f.y1);
    case 1873: return horizontal(f.x0, left, lower);  // inner
    case 1874: return vertical(left, lower, f.y1);
    case 1881: return horizontal(f.x0, right, lower);  // double corner up-left, outer
    case 1882: return vertical(right, f.y0, lower);
    case 1883: return horizontal(f.x0, left, upper);  // inner
    case 1884: return vertical(left, f.y0, upper);
    case 1911: return horizontal(f.x0, f.cx, f.cy);   // single arm left
    case 1912: return vertical(f.cx, f.cy, f.y1);     // single arm down
    case 1921: return horizontal(f.cx, f.x1, f.cy);   // single arm right
    case 1922: return vertical(f.cx, f.y0, f.cy);     // single arm up
    case 1931: return vertical(f.cx, f.y0, f.cy);     // arm up of a tee
    case 1941: return vertical(f.cx, f.cy, f.y1);     // arm down of a tee
    case 1951: return horizontal(f.cx, f.x1, f.cy);   // arm right of a tee
    case 1961: return horizontal(f.x0, f.x1, f.cy);   // full single horizontal
    case 1971: return horizontal(f.x0, f.x1, f.cy);   // horizontal of a cross
    case 1991: return horizontal(right, f.x1, f.cy);  // single arm right from a double vertical
    case 2001: return vertical(left, f.y0, lower);    // double corner up-right, outer
    case 2002: return horizontal(left, f.x1, lower);
    case 2003: return vertical(right, f.y0, upper);  // inner
    case 2004: return horizontal(right, f.x1, upper);
    case 2011: return horizontal(left, f.x1, upper);  // double corner down-right, outer
    case 2012: return vertical(left, upper, f.y1);
    case 2013: return horizontal(right, f.x1, lower);  // inner
    case 2014: return vertical(right, lower, f.y1);
    case 2051: return horizontal(f.x0, f.x1, upper);  // double horizontal, upper line
    case 2052: return horizontal(f.x0, f.x1, lower);  // double horizontal, lower line
    case 2071: return vertical(f.cx, f.y0, upper);    // single arm up onto a double horizontal
    case 2091: return vertical(f.cx, lower, f.y1);    // single arm down from a double horizontal
    case 2161: return vertical(f.cx, upper, f.y1);    // single vertical crossing downward
    default: return {};
  }
}

Stroke N179_1(int res, int x, int y) { return glyph_stroke(179, 1, resolution_cell(res), x, y); }
Stroke N180_1(int res, int x, int y) { return glyph_stroke(180, 1, resolution_cell(res), x, y); }
Stroke N182_1(int res, int x, int y) { return glyph_stroke(182, 1, resolution_cell(res), x, y); }
Stroke N186_1(int res, int x, int y) { return glyph_stroke(186, 1, resolution_cell(res), x, y); }
Stroke N186_2(int res, int x, int y) { return glyph_stroke(186, 2, resolution_cell(res), x, y); }
Stroke N187_1(int res, int x, int y) { return glyph_stroke(187, 1, resolution_cell(res), x, y); }
Stroke N187_2(int res, int x, int y) { return glyph_stroke(187, 2, resolution_cell(res), x, y); }
Stroke N187_3(int res, int x, int y) { return glyph_stroke(187, 3, resolution_cell(res), x, y); }
Stroke N187_4(int res, int x, int y) { return glyph_stroke(187, 4, resolution_cell(res), x, y); }
Stroke N188_1(int res, int x, int y) { return glyph_stroke(188, 1, resolution_cell(res), x, y); }
Stroke N188_2(int res, int x, int y) { return glyph_stroke(188, 2, resolution_cell(res), x, y); }
Stroke N188_3(int res, int x, int y) { return glyph_stroke(188, 3, resolution_cell(res), x, y); }
Stroke N188_4(int res, int x, int y) { return glyph_stroke(188, 4, resolution_cell(res), x, y); }
Stroke N191_1(int res, int x, int y) { return glyph_stroke(191, 1, resolution_cell(res), x, y); }
Stroke N191_2(int res, int x, int y) { return glyph_stroke(191, 2, resolution_cell(res), x, y); }
Stroke N192_1(int res, int x, int y) { return glyph_stroke(192, 1, resolution_cell(res), x, y); }
Stroke N192_2(int res, int x, int y) { return glyph_stroke(192, 2, resolution_cell(res), x, y); }
Stroke N193_1(int res, int x, int y) { return glyph_stroke(193, 1, resolution_cell(res), x, y); }
Stroke N194_1(int res, int x, int y) { return glyph_stroke(194, 1, resolution_cell(res), x, y); }
Stroke N195_1(int res, int x, int y) { return glyph_stroke(195, 1, resolution_cell(res), x, y); }
Stroke N196_1(int res, int x, int y) { return glyph_stroke(196, 1, resolution_cell(res), x, y); }
Stroke N197_1(int res, int x, int y) { return glyph_stroke(197, 1, resolution_cell(res), x, y); }
Stroke N199_1(int res, int x, int y) { return glyph_stroke(199, 1, resolution_cell(res), x, y); }
Stroke N200_1(int res, int x, int y) { return glyph_stroke(200, 1, resolution_cell(res), x, y); }
Stroke N200_2(int res, int x, int y) { return glyph_stroke(200, 2, resolution_cell(res), x, y); }
Stroke N200_3(int res, int x, int y) { return glyph_stroke(200, 3, resolution_cell(res), x, y); }
Stroke N200_4(int res, int x, int y) { return glyph_stroke(200, 4, resolution_cell(res), x, y); }
Stroke N201_1(int res, int x, int y) { return glyph_stroke(201, 1, resolution_cell(res), x, y); }
Stroke N201_2(int res, int x, int y) { return glyph_stroke(201, 2, resolution_cell(res), x, y); }
Stroke N201_3(int res, int x, int y) { return glyph_stroke(201, 3, resolution_cell(res), x, y); }
Stroke N201_4(int res, int x, int y) { return glyph_stroke(201, 4, resolution_cell(res), x, y); }
Stroke N205_1(int res, int x, int y) { return glyph_stroke(205, 1, resolution_cell(res), x, y); }
Stroke N205_2(int res, int x, int y) { return glyph_stroke(205, 2, resolution_cell(res), x, y); }
Stroke N207_1(int res, int x, int y) { return glyph_stroke(207, 1, resolution_cell(res), x, y); }
Stroke N209_1(int res, int x, int y) { return glyph_stroke(209, 1, resolution_cell(res), x, y); }
Stroke N216_1(int res, int x, int y) { return glyph_stroke(216, 1, resolution_cell(res), x, y); }

std::vector<Stroke> line_character_strokes(std::uint8_t code, CellSize cell, int x, int y) {
  // Which members of the family make up each character.
  struct Part {
    int code, stroke;
  };
  auto make = [&](std::initializer_list<Part> parts) {
    std::vector<Stroke> strokes;
    for (const Part& p : parts) strokes.push_back(glyph_stroke(p.code, p.stroke, cell, x, y));
    return strokes;
  };
  switch (code) {
    case 179: return make({{179, 1}});
    case 180: return make({{179, 1}, {180, 1}});
    case 182: return make({{186, 1}, {186, 2}, {182, 1}});
    case 186: return make({{186, 1}, {186, 2}});
    case 187: return make({{187, 1}, {187, 3}, {187, 2}, {187, 4}});
    case 188: return make({{188, 1}, {188, 3}, {188, 2}, {188, 4}});
    case 191: return make({{191, 1}, {191, 2}});
    case 192: return make({{192, 1}, {192, 2}});
    case 193: return make({{196, 1}, {193, 1}});
    case 194: return make({{196, 1}, {194, 1}});
    case 195: return make({{179, 1}, {195, 1}});
    case 196: return make({{196, 1}});
    case 197: return make({{179, 1}, {197, 1}});
    case 199: return make({{186, 1}, {186, 2}, {199, 1}});
    case 200: return make({{200, 1}, {200, 3}, {200, 2}, {200, 4}});
    case 201: return make({{201, 1}, {201, 3}, {201, 2}, {201, 4}});
    case 205: return make({{205, 1}, {205, 2}});
    case 207: return make({{205, 1}, {205, 2}, {207, 1}});
    case 209: return make({{205, 1}, {205, 2}, {209, 1}});
    case 216: return make({{205, 1}, {205, 2}, {207, 1}, {216, 1}});
    case 217: return make({{191, 1}, {192, 2}});
    case 218: return make({{192, 1}, {191, 2}});
    default: return {};
  }
}

std::vector<Stroke> oem850_box_strokes(std::uint8_t code, CellSize cell, int x, int y) {
  // The bytes that are letters in code page 850 but lines in 437 (182, 199,
  // 207, 209, 216) are not boxes here; the five double junctions the family
  // lacks are composed of its construction lines.
  const CellFrame f = frame_of(cell, x, y);
  const int left = f.cx - f.d, right = f.cx + f.d;
  const int upper = f.cy - f.e, lower = f.cy + f.e;
  switch (code) {
    case 185:  // double vertical with a double arm to the left
      return {vertical(right, f.y0, f.y1), vertical(left, f.y0, upper), vertical(left, lower, f.y1),
              horizontal(f.x0, left, upper), horizontal(f.x0, left, lower)};
    case 204:  // double vertical with a double arm to the right
      return {vertical(left, f.y0, f.y1), vertical(right, f.y0, upper), vertical(right, lower, f.y1),
              horizontal(right, f.x1, upper), horizontal(right, f.x1, lower)};
    case 202:  // double horizontal with a double arm up
      return {horizontal(f.x0, f.x1, lower), horizontal(f.x0, left, upper), horizontal(right, f.x1, upper),
              vertical(left, f.y0, upper), vertical(right, f.y0, upper)};
    case 203:  // double horizontal with a double arm down
      return {horizontal(f.x0, f.x1, upper), horizontal(f.x0, left, lower), horizontal(right, f.x1, lower),
              vertical(left, lower, f.y1), vertical(right, lower, f.y1)};
    case 206:  // double cross
      return {horizontal(f.x0, left, upper),  horizontal(f.x0, left, lower), horizontal(right, f.x1, upper),
              horizontal(right, f.x1, lower), vertical(left, f.y0, upper),   vertical(right, f.y0, upper),
              vertical(left, lower, f.y1),    vertical(right, lower, f.y1)};
    case 179:
    case 180:
    case 186:
    case 187:
    case 188:
    case 191:
    case 192:
    case 193:
    case 194:
    case 195:
    case 196:
    case 197:
    case 200:
    case 201:
    case 205:
    case 217:
    case 218: return line_character_strokes(code, cell, x, y);
    default: return {};
  }
}

}  // namespace platform

// The glyph family of the general-services library: end points of the strokes
// of the line characters (code page 437 numbering), per resolution code and
// top-left pixel of the character cell. Single strokes run through the cell
// centre, double strokes one offset either side of it; every stroke that
// leaves the cell ends on its border pixel, so that neighbouring cells meet.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One stroke from (x1, y1) to (x2, y2), both end points drawn.
struct Stroke {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

// Cell size in pixels of a resolution code: 0: 8 x 14 (640 x 350), 1: 8 x 19
// (640 x 475), 2: 10 x 24 (800 x 600), 3: 12 x 30 (960 x 750); any other code
// (4 takes its size from the ini file) gives 8 x 14.
struct CellSize {
  int width = 8, height = 14;
};
CellSize resolution_cell(int resolution_code);

// The stroke `stroke` (1..4) of line character `code` in a cell of the given
// size at pixel (x, y); a zero stroke (0, 0)-(0, 0) for a member the family
// does not have.
Stroke glyph_stroke(int code, int stroke, CellSize cell, int x, int y);

// The 36 members: N<code>_<stroke>(resolution code, cell pixel x, y).
Stroke N179_1(int res, int x, int y);
Stroke N180_1(int res, int x, int y);
Stroke N182_1(int res, int x, int y);
Stroke N186_1(int res, int x, int y);
Stroke N186_2(int res, int x, int y);
Stroke N187_1(int res, int x, int y);
Stroke N187_2(int res, int x, int y);
Stroke N187_3(int res, int x, int y);
Stroke N187_4(int res, int x, int y);
Stroke N188_1(int res, int x, int y);
Stroke N188_2(int res, int x, int y);
Stroke N188_3(int res, int x, int y);
Stroke N188_4(int res, int x, int y);
Stroke N191_1(int res, int x, int y);
Stroke N191_2(int res, int x, int y);
Stroke N192_1(int res, int x, int y);
Stroke N192_2(int res, int x, int y);
Stroke N193_1(int res, int x, int y);
Stroke N194_1(int res, int x, int y);
Stroke N195_1(int res, int x, int y);
Stroke N196_1(int res, int x, int y);
Stroke N197_1(int res, int x, int y);
Stroke N199_1(int res, int x, int y);
Stroke N200_1(int res, int x, int y);
Stroke N200_2(int res, int x, int y);
Stroke N200_3(int res, int x, int y);
Stroke N200_4(int res, int x, int y);
Stroke N201_1(int res, int x, int y);
Stroke N201_2(int res, int x, int y);
Stroke N201_3(int res, int x, int y);
Stroke N201_4(int res, int x, int y);
Stroke N205_1(int res, int x, int y);
Stroke N205_2(int res, int x, int y);
Stroke N207_1(int res, int x, int y);
Stroke N209_1(int res, int x, int y);
Stroke N216_1(int res, int x, int y);

// The strokes of one line character 179..218 (code page 437) as the text-cell
// drawing composes them from the family; empty for codes without strokes.
std::vector<Stroke> line_character_strokes(std::uint8_t code, CellSize cell, int x, int y);

// The strokes of a box-drawing character of the OEM 850 screen code page
// (179, 180, 185..188, 191..197, 200..206, 217, 218); empty for any other byte.
std::vector<Stroke> oem850_box_strokes(std::uint8_t code, CellSize cell, int x, int y);

}  // namespace platform

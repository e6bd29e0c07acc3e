// Text-cell drawing primitives of the 80 x 25 mask screen: cell geometry,
// colour roles, rectangles, lines, fills, boxes between cell centres, text in
// cells with line characters drawn as strokes, block moves, scaling of the old
// 640 x 350 screen, and the screen-state items of `maske`.
//
// Rows and columns are cell numbers counted from 1; pixel rows count downward.
// Colours are colour roles 1..19 of `maske` unless stated otherwise.
#pragma once

#include <cstdint>
#include <string_view>

namespace framework {

// Pixel rectangle of cells, corners inclusive.
struct CellRect {
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Index of the 16-colour table that colour role `role` (1..19) holds; 0 for
// any other role.
int role_colour(int role);

// Pixel rectangle of `span` cells starting at (row, column), one row high.
CellRect Lmxypi(int column, int span, int row);

// A length on the old 640 (350) pixel screen, scaled to the window width
// (height) and rounded half away from zero.
int Dosqwx(int value);
int Dosqwy(int value);

// Filled rectangle in colour `index` of the 16-colour table.
void eboxf(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t index);

// Mode 1: line from (x1, y1) to (x2, y2); other modes: rectangle outline.
void Lmline(int x1, int y1, int x2, int y2, int role, int mode);

// Fills the cells (row .. row + height - 1, column .. column + width - 1),
// clipped to the mask area.
void Lmfill(int row, int column, int height, int width, int role);

// Line (mode 1), outline (other modes above 0) or filled box (mode 0 or below)
// whose corners lie at the centres of two cells, shifted by pixel offsets.
void Lmumra(int row1, int col1, int row2, int col2, int dx1, int dy1, int dx2, int dy2, int role, int mode);

// Text in cells with chosen colours: roles, or colour indices when either
// colour argument is negative. Modes 0 and 2 draw line characters as strokes.
void Lmprin(int text_role, int background_role, int column, int row, int length, std::string_view text, int mode);

// Text in role 1 on role 2, line characters as strokes when the window state
// asks for it.
void Fnw(int column, int row, int length, std::string_view text);

// Strokes of one line character 179..218 (code page 437) in its cell.
void ciarka(int row, int column, int code);

// Text in the current font and colour at a pixel position (OEM 850 bytes).
void outte68x(int y, int x, std::string_view text, int count);

// Text colour (the background index is not used: texts are transparent).
void tcolor(int text_index, int background_index);

// Moves a block of cells on the screen (modes 2 and 3); modes 0 and 1 erase
// the top separator lines.
void Lmscro(int mode, int row, int column, int height, int width, int row_shift, int column_shift);

// Reads (mode other than 1) or writes (mode 1) one screen-state item.
void Lmgpma(int mode, int item, int& value);

// One screen-state item read or written through Lmgpma; set_event_state
// writes item 1, the event state a mask loop hands back to the screen.
int screen_item(int item);
void set_screen_item(int item, int value);
void set_event_state(int state);

// Called by the programs at fixed points of their masks; does nothing.
void Lmclbf();

}  // namespace framework

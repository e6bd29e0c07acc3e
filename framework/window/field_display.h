// Field display, hot keys and screen-area routines: a field's text in its
// cells, hot-key items, menu greying, integers inside a text at a running
// position, the font selection, screen rectangles saved and put back, the
// arrow glyph of scroll buttons and a framed text cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

// Writes a field's text (n characters) into its cells in the colour indices
// given; a negative row fills the whole cell height.
void Lmseti(int row, int column, std::string_view text, int n, int text_colour, int background_colour);

// Result of a hot-key item.
struct HotKey {
  int iret = 4;
  int hit = 0;
};

// Mode 1 with hit value 1 draws the item as a push button with its hot
// letter; otherwise tests an Alt hot key or a click on the item.
HotKey Lmtein(int column, int row, int n, std::string_view text, int hot_position, int mode, int hit_value);

// The Alt-key letter of key code k (1..50), '.' outside the table.
char alt_key_letter(int k);

// 0 greys and disables the temporary-save item (118), 1 enables it.
void Menugr(int flag);
void Menugri(int flag, int item);

// Appends value (written with "(I4)", blanks dropped) to text at position,
// then one separating blank; position advances past both.
void Lmwbco(std::string& text, int& position, int value);

// Reads the integer that follows position in text(1:n); position is left
// after it.
int Lmrbco(int n, std::string_view text, int& position);

// text(1:n) into an 80-character buffer.
std::string Lmtx80(int ignored1, int ignored2, int n, std::string_view text);

// Screen text font: 2 the second description, 3 the third, other the first.
void Lmfont(int kind);

// Copies a pixel rectangle into the shared image buffer.
void Getbox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// Puts the buffer at (x, y) with raster action 0 copy, 1 AND, 2 OR, 3 XOR and frees it.
void Putbox(std::int16_t x, std::int16_t y, std::int16_t action);
// Moves a pixel area of width x height from (x, y) to (x2, y2).
void Movbox(std::int16_t x, std::int16_t y, std::int16_t x2, std::int16_t y2, std::int16_t width, std::int16_t height,
            std::int16_t action);

void Nulset(int& word);
void Lmleer();

// Up (0) or down (1) arrow inside a two-cell button whose top-left pixel is (x, y).
void Lmpfei(std::int16_t direction, std::int16_t x, std::int16_t y);

// Framed text cell: sunken frame, text in the colour of the role.
void Lmtexf(int role, int column, int row, int n, std::string_view text);

// The drawing switches of the mask engine: setalg(1 .. 3, value) sets
// switch 1, 2 or 3; setalg(4, value) returns the fourth word in value (no
// routine of this engine sets it: 0). Switch 3 set to 1 draws the input
// fields without their frame (a table row that frames itself); switches 1
// and 2 are kept and change nothing in this engine.
void setalg(int which, int& value);
// Whether input fields are drawn with their frame (switch 3 is 0).
bool field_frames_drawn();

}  // namespace framework

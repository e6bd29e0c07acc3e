// The three-dimensional widgets of the mask screen: panels, windows, titles,
// raised and pressed buttons with hot characters, sunken fields, table
// frames, the focus frame of a field, the vertical scroll bar, and the status
// line in row 25 with the separator lines of the mask area.
#pragma once

#include <string_view>

namespace framework {

void Lmphel(int row, int column, int height, int width, int no_fill);
void Lmfens(int row, int column, int height, int width);
void Lmtueb(int row, int column, int length, std::string_view text);
void Lmknoa(int row, int column, std::string_view text, int width);
void Lmknoe(int row, int column, std::string_view text, int width);
void Lmkns1(int row, int column, char character, int width, int pressed, int offset);
void Lmknop(int column, int row, int width, std::string_view text, int hot_position, int selected);
void Lmtief(int row, int column, int width, std::string_view text);
void Lmtext(int row, int column, int width, int length, std::string_view text);
void Lmtumr(int top_row, int bottom_row, int left_column, int right_column, int no_bar, int thumb_row);
// A negative top row draws a rule along it and is made positive (also for the caller).
void Lmtum2(int& top_row, int bottom_row, int left_column, int right_column, int title_offset, std::string_view title);
void Lmeumr(int row, int column, int width, int role, int inset);
// Mode 0 or below draws the bar (-1 without thumb, -2 without arrow buttons);
// a mode above 0 drags the thumb while the mouse button is held.
void Lmbalk(int mode, int& thumb_row, int column, int top_row, int bottom_row);
void Eas();
void Easlin();

}  // namespace framework

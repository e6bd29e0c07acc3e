// The table input of the coded masks: Veltbi turns the labels of the rows
// right above a mask's table into the header of the framework's table
// editor `tabelle` (its header texts and parameters 1 to 7) and offers the
// buttons " EINFG " (insert a row) and " LOE " (delete a row); Tabtxt
// stores one header line. The row states follow insertions and deletions
// through Velm06 (mask_engine.h).
//
// Row protocol of a mask with a table: Veltbi, then tabelle(0) with the row
// count (row 1 current) and tabelle(3) to show the current row, the engine
// for the row's fields in that row; after the row's last field the mask
// tests the two buttons (Lmtein) and hands any other code to tabelle, which
// moves the current row or hands the code back when the table is left.
#pragma once

#include <string_view>

namespace wall {

// Builds the header of the current mask's table. insert_column and
// delete_column: -1 leaves the button out, any other value is replaced by
// its column; button_row and first_data_row are set. Returns nothing else.
void Veltbi(int& insert_column, int& delete_column, int& button_row, int& first_data_row);

// Header text line n (1..24) of the current mask; other numbers store
// nothing.
void Tabtxt(int n, std::string_view text);

// The captions and widths of the two buttons.
inline constexpr std::string_view insert_caption = " EINFG ";
inline constexpr std::string_view delete_caption = " LOE ";
inline constexpr int insert_width = 7;
inline constexpr int delete_width = 5;

}  // namespace wall

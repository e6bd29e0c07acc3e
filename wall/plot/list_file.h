// The list file "Wandliste" of the retaining-structure listings and its line
// writers. The listings write into the formatted sequential work file
// "ARB2" on `gracom.list_unit`: plain text lines, control records that begin
// with "$" and drawing blocks of plot records; every line exactly 72
// characters, trailing blanks included. The list conversion (Ausdru) turns
// the file into the position's print list.
//
// Control records: "$UEBER" (the next line is a page heading), "$AUSO" (the
// input listing ends, the results begin), "$TBON" / "$TBOF" (a table heading
// begins / ends), "$" with a count "('$',I2)" (the next count lines belong
// together; a positive count also ends an open table). A count is known
// only from -9 to 29; the writers keep it there.
#pragma once

#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace wall {

// Width of every line of the list file.
inline constexpr int list_line_width = 72;
// The file group of the work files of a position, whose directory holds
// "ARB2".
inline constexpr int work_file_group = 4;

// Opens "ARB2" on `gracom.list_unit` (status "UNKNOWN", formatted,
// sequential, the work-file directory) for writing from its start.
void open_list_file();

// One line: the text in a blanked 80-character buffer, its first 72
// characters written.
void write_list_line(std::string_view text);

// Blanks text from column n + 1 on (the caller's buffer is changed; made 80
// characters when shorter) and writes its first 72 characters.
void DRZEIL(std::string& text, int n);
// The count record "$ 1", then an empty line.
void DRLEER();
// The count record "('$',I2)" of n, kept within -9..29.
void DRFREI(int n);
// Page heading: DRFREI(n), DRLEER, "$UEBER", text t, DRLEER, DRLEER.
void DRUEBE(int t, int n);
// Second-level heading: DRFREI(n), text t, DRLEER.
void DRUEB2(int t, int n);
// Table heading of texts t .. t + n - 1: DRFREI(n + 2), "$TBON", the texts,
// a line of "-" from the leftmost first non-blank column to the end of the
// longest text, "$TBOF".
void DRTBUE(int t, int n);

// One line of a listing being built: 80 columns, blank; texts and values
// are placed at 1-based columns and the line is written up to a length
// with DRZEIL (what lies beyond column 72 is never printed).
class ListLine {
 public:
  // Numbered text n from column col; returns the column after it.
  int text(int n, int col);
  // A value written with its Fortran format from column col; returns the
  // column after it.
  int value(const platform::OutItem& v, std::string_view format, int col);
  // A value written into the window from column col to column 80: the
  // window beyond the number becomes blank, so that fields written left
  // to right overwrite the end of an earlier one where they overlap.
  int window(const platform::OutItem& v, std::string_view format, int col);
  int chars(std::string_view s, int col);
  // Blanks from column col on.
  void clear_from(int col);
  // Writes the line up to length and starts a blank one.
  void write(int length);

 private:
  std::string buffer_ = std::string(80, ' ');
};

}  // namespace wall

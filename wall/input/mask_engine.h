// The coded mask engine of the retaining-structure input kuvi1: a mask
// describes itself by a label table and a field table (incl/kuviex.h) and
// lets Mskein draw it on the 80 x 25 text-cell screen and edit one field at
// a time through VARAUS, which knows the field kinds:
//
//   kind  value slot         edited as                         shown as
//    1    integer            numeric ("(I3)" edited as F3.0)    the number
//    2    real               numeric; bind mode 1 or 2: load transfer
//    3    double             numeric in single precision
//    4    text               text up to the maximum length      the text
//    5    integer (entry)    choice from numbered texts         the entry's number
//   6-9   int/real/double/text  display only, with the format
//   10    -                  nothing
//   11    integer 1 yes 2 no push button " J " / " N ", toggled by its hot key or a click
//   12    integer (entry)    display only                        the entry's text
//   13    as 5, one digit; an entry of 0 stored as 2
//   14    as 11, the field's text behind the button
// In a mask with a table, kinds 1..14 are the table's columns, drawn and
// edited in the current table row; kinds 21..30 (the same kinds plus 20; 26
// is a button) are the fixed fields above the table. Kind 0 and kinds above
// 30 are taken as 1.
//
// Return codes (kuviex.Mret): 0 Enter, 1 PgDn, 2 Up, 3 Esc, 4 Down, 5 PgUp.
// Rows of the tables are engine rows: drawn in text row r - 2.
//
// Also the small routines the masks share: the choice lists (Mentxt), the
// texts a mask adds for a choice (ADDTXT), the per-field tables (Velm01,
// Velm04), the range check (Velm03), the field marking (Velm05, Fldpix,
// bitmap), the row states and display columns of a table (Velm06, Velm07)
// and Inistr.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "incl/kuviex.h"

namespace wall {

// The picture routine of a mask (Lmclbf for a mask without a picture).
using PictureRoutine = void (*)();

// Field and label n of the current mask (1-based).
MaskField& field(int n);
MaskLabel& label(int n);
// A fresh mask of the given numbers of labels and fields (at most 75 each).
void new_mask(int labels, int fields);

// The entry of every mask: call mode 1 draws the mask and edits the field of
// the current order number, call mode 2 edits it on the drawn mask.
// table_row is the text row of the current table row (0 without a table),
// table_rows the number of the table's rows. On return kuviex.Mret holds the
// return code of the field input and kuviex.current_order the field left.
void Mskein(PictureRoutine picture, int table_row, int call_mode, int table_rows);

// Shows (call mode 1) or edits (2) field n at text row `row` and `column`.
void VARAUS(int n, int row, int column, int call_mode);

// What Esc asks before it lets a mask go: true leaves. Empty: Esc leaves.
// The input-group menu sets it (the question whether the input is to be
// thrown away).
std::function<bool()>& esc_confirmation();

// A choice list of numbered texts first..last: a negative first appends the
// entry "Ende der Eingabe". Mode 1 only measures it; any other mode fills
// the framework's pull-down record for a list whose first item stands at
// text row `row`, column `column`, showing at most 12 entries from entry
// `first_shown` (entries above and below marked with an arrow, code page
// characters 24 and 25). Entry k is offered while kuviex.Menflag(k) is 0
// (the appended entry always).
struct ChoiceList {
  int count = 0;
  int width = 0;
  bool yes_no = false;  // every entry "ja", " ja" or "nein"
  std::vector<std::string> entries;
};
ChoiceList Mentxt(int first, int last, int mode, int row = 0, int column = 0, int first_shown = 1);
// Entries shown of a long list, and the item values by which a marked item
// asks to scroll toward the start or the end (they fit any field width).
inline constexpr int list_window = 12;
inline constexpr int list_scroll_step = 10;
inline constexpr int scroll_back = -1;
inline constexpr int scroll_on = -2;

// Decodes the real slot of a choice field: first x 1000 + last, a negative
// value for texts of 1000 and above.
void choice_texts(float value, int& first, int& last);

// Appends the texts, then "beenden", as texts numbered from the loaded text
// count + 1 onward (from 1001 when they would cross from 999 to 1000, which
// a choice field's value cannot hold), in an area of their own for 22 texts
// of 80 characters;
// an earlier call's texts are replaced. Returns the numbers of the first
// text and of "beenden", both as 1000 - n when the first is 1000 or more.
struct AddedTexts {
  int first = 0;
  int last = 0;
};
AddedTexts ADDTXT(const std::vector<std::string>& texts);
inline constexpr int added_text_capacity = 22;
// A numbered text or one ADDTXT added.
std::string mask_text(int n);

// One field of a mask as the masks list them (the format as in the field
// table).
struct FieldDef {
  int row, column, order, kind, help;
  const char* format;
};
// Fields 1..n of the current mask from the list, then its per-field tables
// (Velm01 with `default_help`) and the listed help numbers. The mask sets
// its choice ranges, then calls Velm04.
void define_fields(std::span<const FieldDef> defs, int default_help);

// A choice field's real slot for the texts first..last (first x 1000 +
// last; texts from 1000 on as a negative value).
float choice_value(int first, int last);
// The text number that ADDTXT's result encodes.
int added_text_number(int encoded);

// The per-field tables of the current mask: every help number, active word
// 1, the field for each order number, edit counters 0, entered words
// not entered.
void Velm01(int help);
// Widths of the fields from their formats and kinds.
void Velm04();
// Range check of field n just edited against a lower (limit kind 1) or an
// upper (2) limit: a value beyond it raises the counter and, while the
// counter is at most 3, shows messages first..last in the error window and
// refuses the value (true: the field is edited again); the fourth time the
// value stands.
bool Velm03(int limit_kind, double limit, int first_message, int last_message, int n, int& counter);
// The same for a check of the mask's own: a failing value raises the
// counter and, while it is at most 3, shows messages first..last and is
// refused (true).
bool refusal(bool fails, int first_message, int last_message, int& counter);
// Marks every field of the mask (colour role 5 becomes role 2 in its
// cells); when the fixed fields lie in one row the marking goes on down
// the table's rows.
void Velm05();
// The 30 row states after a row was deleted (-1) or inserted (1) at `row`.
void Velm06(int row, int operation);
// After an insertion (1) or deletion (-1) in a table the display columns
// move down or up by one row below the current screen row.
void Velm07(int row_count, int screen_row, int operation, int current_row);
// Field marking in pixels.
void Fldpix(int row, int column, int span, int colour_a, int colour_b);
void bitmap(int colour_a, int colour_b, int x, int y, int width, int height);
void Inistr(std::string& text, int n, char character);

// The width of a field's value from its format: the number before the
// first "." or "A" ("(F6.2)" 6, "(13A1)" 13), one more after a leading
// blank, at least 1.
int format_width(std::string_view format);
// The edit format of a numeric field: the format without its parentheses,
// an integer format as the real one of its width ("(I3)" -> "F3.0").
std::string numeric_edit_format(std::string_view format);
// The hot key of the n-th yes/no button of a mask: letters from "A",
// digits from "1" after "Z"; the counter passes over 5 and 12.
char hot_key_of(int n);

}  // namespace wall

// The line editor of the mask fields: edits the text of one field in place,
// one event at a time, until the field return code (mskcom.iret) says that the
// field is finished. Text fields are typed over from the left; numbers are
// typed in from the right as on a calculator.
#pragma once

#include <string>

namespace framework {

// Edits text (n characters, the field's value) into buffer. The field lies in
// columns first_column .. first_column + n - 1 of the row; the cursor starts
// at start_column - first_column + 1.
void Strinp(int start_column, int first_column, std::string& buffer, const std::string& text, int n, int row);

// Puts the key of mskcom at the cursor.
void Actcha(std::string& buffer, int n);

// Checks (and converts) the key of mskcom for a numeric field; true when it
// is rejected (one beep).
bool Chknum();

// Right-aligns the characters before position (at most n - 1 of them); the
// cursor stands after the field.
void Actbla(std::string& buffer, int n, int position);

// Field text at the cursor: 1 insert a blank, 2 delete the character,
// 3 delete the character before the cursor.
void Lmzelb(int mode, std::string& text, int n);

// Cursor one to the right (mode 1) or to the left (other modes); leaving the
// field sets the return code.
void Lmmocu(int mode, int n);

}  // namespace framework

// Field input of the masks: one call per field (Fne), the text field
// (Alfein) and the numeric field (Numein) around the line editor, the
// interpretation of each key as a field return code (Lmchkz), the next
// selectable list line (Lmchkt), the end button of a mask (Endc), the free
// load-transfer marker numbers (Lastfla) and the small step helpers of the
// programs' mask loops.
//
// Field return codes (mskcom.iret): -2 help shown, -1 go on editing,
// 0 accepted, 1 next page, 2 / 6 previous field, 3 leave the mask,
// 4 / 7 next field, 5 previous page or back, 999 take the proposal,
// 1000 a character for the editor.
//
// A field takes a typed value only on Enter or when the proposal is taken
// (Tab, "+" in a numeric field); arrows, page keys, Esc and clicks keep the
// stored value. Bad arguments are programming errors and throw
// FieldArgumentError with the message of the field routine.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework {

// The field return codes.
namespace iret_code {
inline constexpr int help_shown = -2;
inline constexpr int go_on = -1;
inline constexpr int accepted = 0;
inline constexpr int next_page = 1;
inline constexpr int previous_field = 2;
inline constexpr int leave_mask = 3;
inline constexpr int next_field = 4;
inline constexpr int previous_page = 5;
inline constexpr int previous_field_arrow = 6;
inline constexpr int next_field_arrow = 7;
inline constexpr int take_proposal = 999;
inline constexpr int character = 1000;
}  // namespace iret_code

struct FieldArgumentError : std::logic_error {
  using std::logic_error::logic_error;
};

// One field: numeric when type begins with "N" (format such as "f6.2", "f5.0"),
// else a text field whose current text is `format` (nch characters).
void Fne(int column, int row, int nch, std::string_view format, float value, std::string_view type,
         float proposal_value, std::string_view proposal_text, int& iret, int mode, float& result, std::string& buffer);

// Text field of nch characters; mode 1 displays only. The buffer receives the
// edited text; the field shows the text as passed in unless iret is 0.
void Alfein(int column, int row, int nch, std::string_view text, std::string_view proposal, int& iret, int mode,
            std::string& buffer, int spare = 0);

// Numeric field with the edit format format(1:nch) ("F6.2", "I5", "E12.4").
void Numein(int column, int row, int nch, std::string_view format, float value, float proposal, int& iret, int mode,
            float& result, float lower, float upper);

// The key just read (mskcom.key, maske.last_scan_code) for a field text of n
// characters: sets mskcom.iret and moves the cursor.
void Lmchkz(std::string& text, int n);

// Next selectable line of the active list from line `from` in direction step.
int Lmchkt(int step, int from);

// The end button in the last screen row; first = 1 on the first call of a mask.
void Endc(int& first, int& iret);

// Code when it is 1 to 3 (code cleared, iret 2), else 0.
int Aktcod(int& code, int& iret);

// Previous field number: n - 1, but 1 for n = 1.
int Felvor(int n);

// The field return code as a mask loop acts on it: the arrows (6 and 7)
// count as previous field (2) and next field (4).
int normalised_iret(int iret);

// Lowest marker numbers 1..N not in use as negative (-j) and positive (j)
// markers among the cells of the bind table; an output stays unchanged when
// every number is in use.
void Lastfla(std::span<const int> bind_cells, int& free_negative, int& free_positive);

// The 21-character marker text of a field bound to load transfer.
std::string marker_text(int marker);

// A numeric value written with an edit format such as "(F6.2)" or "(I5)",
// as the field shows it (20 characters; an integer format rounds half away
// from zero, an E format of a value below 1e5 is shown with "(F10.3)").
std::string field_number_text(float value, std::string_view edit_format);

}  // namespace framework

// Windows of the plot library on the text-cell screen: the clearing of a
// window of the window table (0 the lower screen, 5 the picture window, 8
// the message line), the one-line message window 8, which becomes the batch
// progress window while `txtvel.progress_text` is not blank, the error
// windows of numbered texts (a key prompt, or in the input program's checks
// three choice buttons) and the progress and value boxes. In a batch run
// (position manager state 5) the error windows wait for nobody: their texts
// go to the protocol.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wall {

// Clears a window: window 0 rows row..24 (row 4: only the status line is
// redrawn), window 8 the message line, window 5 (and the mask engine's
// windows) from the window table. On the input program's screen (device
// code 0) the cells are filled with colour role `default_pen` and window 5
// gets its 3-D frame and the enlarge button; in a drawing file (player,
// plot mode not 2) window 5 is the frame rectangle of the plot area.
void Winclr(int window, int row);
// Writes the text (up to its terminator, at most 80 characters) in the
// message line of window 8; nothing for another window or an empty text.
void Wrtext(int window, std::string_view text);
// The same with text n.
void Wrtxti(int window, int n);

// Texts first..last in a box, then the key prompt (or, with
// `txtvel.choice_mode` set, the three choice buttons; the choice comes back
// in choice_mode); first = 0: only the key prompt. The screen is restored
// afterwards.
void Winerr(int first, int last);
// As Winerr, with the value written into each text at its "$(format)";
// without_blanks leaves the blanks of the written value out ("$(I3)" and
// 12 give "12", the input program's row messages).
void Winerz(int first, int last, float value);
void Winerz(int first, int last, float value, bool without_blanks);
// Progress and value messages by mode (1 message line, 2 box of texts, 3
// and 4 an integer and a real in the last box, 5 and 6 a text with a real
// and an integer) and variant.
void Anzeig(int mode, int variant, int text, int first, int last, int ivalue, float rvalue);

// Told each text line of every error window (Winerr, Winerz) as it stands
// in the window (code page 850), in the order shown, in a batch run too;
// empty: nobody. The calculation program keeps them for the print list of a
// failed run.
std::function<void(const std::string& text)>& error_window_observer();

// The text of a Winerz line with the value in place of its "$(format)".
std::string value_in_text(std::string_view text, float value, bool without_blanks = false);

}  // namespace wall

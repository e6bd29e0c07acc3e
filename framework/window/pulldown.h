// Pull-down lists of the masks: activation of a list of the mask file
// (rdpull), the list driver that shows and closes it (Lmpula), matching of the
// typed text against the items (Lmpuln, Lmpuls), the item under the cursor
// (Lmpulc), the hover highlight (Lmpulb), the value part of an item (Lmknos),
// the multiple-choice marks (Lmpge1, Lmpged), not-selectable items (Pulloe),
// the screen under the list (lmpacopd), the thumb of a scrolled list (Lmscrb)
// and its scrolling (Lmpscr), and the reset after a field (Lmpull).
//
// The active list lives in `mpull`; items are numbered 1..item count as
// shown, item i of a scrolled list is item first shown + i - 1 of the whole.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace framework {

// Activates list n (1..10) of the current mask; 101 marks a yes/no field,
// 0 does nothing, above 10 reports the error and changes nothing.
void rdpull(int n);

// Resets the list state after a field's input.
void Lmpull();

// Mode 1 shows the list from its first item (or from item n when first shown
// holds -n), 2 and above show it again, 0 or below close it.
void Lmpula(int mode);

// A numeric field's typed text matched against the item values.
void Lmpuln(const std::string& text, int n);

// A text field's typed text matched against the items; with item > 0 only
// that item is tested and found tells whether it matches.
void Lmpuls(const std::string& text, int n, int item, int& found);

// The item under the cursor cell: found 1 and its number k, else both 0.
void Lmpulc(int& found, int& k);

// The value part of item k, drawn raised (normal 1) or pressed (normal 0).
void Lmknos(int k, int normal);

// The hover highlight after a mouse movement while the list is shown.
void Lmpulb();

// Multiple-choice marks of items first .. first + count - 1 (mode 1 packs the
// array into the mark bits, other modes unpack); only while the kind is 4.
void Lmpge1(int mode, int first, std::span<int> marks, int count);

// The marks of items 1..count of a multiple-choice list (kind argument 2):
// mode 1 stores flags as the marks, other modes copy the marks into flags.
void Lmpged(int mode, int kind, std::span<int> flags, int count);

// Items whose bit is set in mask_word (bit 0 for item 1) become not
// selectable; a kind text beginning with "S" sets their values to 0, any
// other their codes.
void Pulloe(std::string_view kind_text, int mask_word);

// Mode 0 saves the screen under the list, 1 puts it back.
void lmpacopd(int mode);

// The thumb of the list's scroll bar: mode 0 places it by the first item
// shown, other modes keep the stored thumb.
void Lmscrb(int mode);

// Scrolls a list with a scroll bar: n > 0 by n lines toward the end, n < 0
// toward the start (the arrow keys); n 0 answers a click on the bar at the
// cursor cell (arrows one line, the trough half a window, the thumb starts a
// drag). The program's list filler supplies the items of the new window; the
// marks of a multiple-choice list are kept in the mark store. Returns the
// lines scrolled (negative toward the start), 0 when there was nothing to
// scroll (scroll state 999).
int Lmpscr(int n);

// Dragging the thumb of the list's scroll bar (the event reader runs it while
// the left button is held): true when the cursor cell of `maske` lies on the
// thumb; the start marks the drag and draws the grip; each vertical mouse
// motion of dy pixel rows scrolls the list by dy lines, at most the items
// shown (returns the lines scrolled, negative toward the start); the end
// clears the drag, draws the thumb for the first item shown and puts the
// mouse y of `maske` at the middle of the thumb.
bool cursor_on_list_thumb();
void start_thumb_drag();
int drag_list_thumb(int dy);
void end_thumb_drag();

// The filler of a scrolled list: called after the first item shown changed,
// it puts the texts, values and flags of items first shown .. first shown +
// item count - 1 into the shown items of `mpull`.
std::function<void()>& list_fill_hook();

// The grip on the thumb of the list's scroll bar, in a colour role.
void Lmscpf(int role);

// The mouse reader of the list and table loops: movement since the last
// reading added to the mouse position of `maske` (held inside its limits; no
// horizontal movement while a thumb is dragged) and the button. Without a
// mouse nothing is read and button keeps the value passed in.
void Lmmaus(int& dx, int& dy, int& button);

// The mouse button with the repeat delay: a newly held button is read again
// after each of up to five waits of 2 seconds; 0 as soon as it is released,
// and a button still held marks the held-button flag.
int Lmtast();

// The mark of item k (1-based over the whole list) in the mark store.
int list_mark(int k);
void set_list_mark(int k, int mark);

// Moves the cursor cell and the mouse to line k of the list and lets the
// hover highlight follow (the arrow keys in a field with a list).
void list_move_to_line(int k);

// Picks line k of the shown list as for Enter or a click on an item: 0 a
// disabled item (ignored); 1 chosen (list state -1, the chosen value: the
// item number in a text field, its value in a numeric field); 2 the mark of a
// multiple-choice item flipped (the editor goes on waiting; after Enter the
// cursor moves to the next selectable item).
int choose_list_item(int k, bool by_enter);

}  // namespace framework

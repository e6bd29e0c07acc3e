/*
 * Draws an input mask on the character screen and edits one field per call, with labels, fields,
 * their order and the last return code held in the shared state kuviex. new_mask sizes the tables,
 * define_fields or Velm01 fills the order table and Velm04 derives the widths before Mskein draws.
 * Mskein looks up the field of current_order and hands it to VARAUS, which branches on its kind to
 * a numeric, text, choice or button editor. The editors report through Mret and the framework's
 * event state, from which Mskein decides whether to edit again or return. Choice lists go through
 * Mentxt into the framework's pull-down record mpull.
 */
#include "wall/input/mask_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/text_cells.h"
#include "incl/gracom.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/paracm.h"
#include "incl/txtvel.h"
#include "platform/records/records.h"
#include "platform/screen/surface.h"
#include "positions/bind_table.h"
#include "positions/load_menu.h"
#include "wall/input/menu.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_seam.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

Kuviex& x = kuviex;

constexpr int screen_columns = 80;
constexpr int last_mask_row = 24;  // the status line is row 25
constexpr int zoom_button_row = 2;
constexpr int background_role = 2;
constexpr int hot_key_role = 19;

// The kind by which a field is shown and edited: the fixed fields above a
// table carry their kind plus 20; kind 0 and kinds above 30 are kind 1.
int base_kind(int kind) {
  // Must come before the general rule, which would turn 26 into the display kind 6. Otherwise 22
  // becomes 2 and 33 becomes 1, because values still outside 1 to 14 fall back to kind 1.
  if (kind == 26) return 11;  // the yes/no button above a table
  int k = kind > 20 && kind <= 30 ? kind - 20 : kind;
  if (k <= 0 || k > 14) k = 1;
  return k;
}

// Tests the raw kind, not base_kind, so the button kinds are listed here one by one, including the
// fixed form 26.
bool is_button(int kind) { return kind == 11 || kind == 14 || kind == 26; }
bool is_choice(int kind) {
  const int k = base_kind(kind);
  return k == 5 || k == 13;
}
// A column of the table (drawn in the current table row).
bool column_kind(int kind) { return kind <= 20 || kind > 30; }

// A table column follows table_row; any other field sits two rows above its defined row. The sign
// of that row is ignored, so 5 and -5 both give screen row 3.
int screen_row_of(const MaskField& f, int table_row) {
  if (table_row > 0 && column_kind(f.kind)) return table_row;
  return std::abs(f.row) - 2;
}

// Cuts or fills to exactly n characters; a negative n gives an empty string.
std::string padded(std::string_view text, int n) {
  std::string s(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(n, 0)))));
  s.resize(static_cast<std::size_t>(std::max(n, 0)), ' ');
  return s;
}

// The text up to its terminator (NUL or 0xFF), without trailing blanks.
std::string shown_text(std::string_view text) {
  const int n = Strlen(text);
  return std::string(framework::trim_right_blanks(text.substr(0, static_cast<std::size_t>(n))));
}

// The texts ADDTXT added: numbered from first_number on.
struct AddedArea {
  int first_number = 0;
  std::vector<std::string> texts;
};
// One area for the whole program: each ADDTXT call replaces the texts of the call before, so
// numbers handed out earlier then lead to other texts.
AddedArea& added_area() {
  static AddedArea area;
  return area;
}

// A nonzero menu flag withdraws an entry. There are flags for entries 1 to 25 only, so entries
// beyond that are offered, as is an appended end entry whatever its flag says.
bool offered(int entry, int count, bool appended_end) {
  if (appended_end && entry == count) return true;
  if (entry < 1 || entry > 25) return true;
  return x.Menflag[static_cast<std::size_t>(entry - 1)] == 0;
}

// The first entry shown of a list of `count` entries.
int clamp_first_shown(int first, int count) {
  // The largest start still fills the window: with three entries more than list_window the first
  // shown is at most 4.
  if (count <= list_window) return 1;
  return std::clamp(first, 1, count - list_window + 1);
}

// The text is padded to the full width so that a shorter value wipes out the rest of a longer one
// shown before.
void show_caption(int column, int row, int width, std::string_view text, int role) {
  framework::Lmprin(role, background_role, column, row, width, padded(text, width), 1);
}

std::string number_text(std::string_view format, const platform::OutItems& items, int width) {
  std::string text;
  platform::write_internal(text, format, items);
  return padded(text, width);
}

// Any value other than 1, an unset 0 included, is shown as N.
std::string button_caption(int value) { return value == 1 ? " J " : " N "; }

// Load-transfer unit kind of a real field by its bind mode.
int unit_kind_of(int bind_mode) { return bind_mode == 2 ? 2 : 1; }
// The bind mode counts for real fields alone; a binding set on an integer or double field has no
// effect here.
bool bound_field(const MaskField& f) { return base_kind(f.kind) == 2 && (f.bind_mode == 1 || f.bind_mode == 2); }

// Called once a value has been taken over. Clearing entered undoes the row_not_entered set by
// Velm01; edit_count jumps to 3 except on a display call.
void finish_edit(MaskField& f, int call_mode) {
  f.entered = 0;
  if (call_mode != 1) f.edit_count = 3;
}

// Numeric kinds 1 to 3.
void numeric_field(MaskField& f, int row, int column, int call_mode) {
  // One editor serves three types: the value goes through a float into Fne and comes back as a
  // float, and is stored in the field's own type only after an accepted edit. nch is the length of
  // the format string, 4 for "F6.2".
  const int k = base_kind(f.kind);
  const std::string format = numeric_edit_format(f.format);
  const int nch = static_cast<int>(format.size());
  float value = k == 1 ? static_cast<float>(f.ivalue) : k == 2 ? f.rvalue : static_cast<float>(f.dvalue);
  float proposal = 0.0f;
  // The range check on current_row also guards the Zeilst index below, which is 1-based with 30
  // rows. Outside a table the proposal stays 0.
  const bool in_table = x.current_row >= 1 && x.current_row <= 30 && column_kind(f.kind) && x.table_last_row > 0;
  if (in_table) {
    proposal = k == 1 ? static_cast<float>(f.iproposal) : k == 2 ? f.rproposal : static_cast<float>(f.dproposal);
    // first_visit_word is a 1-based index into Mstat; the 0 left by new_mask means no such word,
    // so the first-visit rule is then off.
    const bool first_visit = x.first_visit_word >= 1 && x.first_visit_word <= 100 &&
                             x.Mstat[static_cast<std::size_t>(x.first_visit_word - 1)] == 1;
    // On a first visit an entered row offers again what the field input
    // handed back last for this row.
    if (first_visit && x.Zeilst[static_cast<std::size_t>(x.current_row - 1)] == 0 && call_mode == 2 &&
        f.last_row == x.current_row)
      value = f.last_result;
  }
  // The load menu is opened and closed for an edit only, while the transfer marker and unit kind
  // are set for a display call as well.
  const bool bound = bound_field(f) && call_mode == 2;
  if (bound_field(f)) {
    load_menu.unit_kind = unit_kind_of(f.bind_mode);
    if (bound) positions::Loadmenu(1, f.cell[0], f.cell[1], f.cell[2], 0, 0, 0);
    mskcom.transfer_marker = positions::Lwflag(f.cell[0], f.cell[1], f.cell[2]);
  }
  mpull.help_topic_1 = f.help;
  mpull.help_topic_2 = 0;
  int iret = 0;
  float result = value;
  std::string buffer;
  framework::Fne(column, row, nch, format, value, "N", proposal, "", iret, call_mode, result, buffer);
  if (bound_field(f)) {
    if (bound) positions::Loadmenu(0, f.cell[0], f.cell[1], f.cell[2], 0, 0, 0);
    // A bound field holds what the load-transfer store gives for its cell:
    // the reaction (or the own value) times the factor.
    if (positions::Lwflag(f.cell[0], f.cell[1], f.cell[2]) != 0) {
      double v = 0.0;
      if (positions::Lwholwert(v, f.cell[0], f.cell[1], f.cell[2]) == 0) result = static_cast<float>(v);
      // For a cell with a transfer the store's value must reach the field whichever key ended the
      // edit, so every return code except leave_mask is turned into accepted.
      if (call_mode == 2) iret = iret == rc::leave_mask ? iret : rc::accepted;
    }
    // Marker and unit kind are shared with the framework and must be reset, or the next field
    // would be shown and converted as if it were bound.
    mskcom.transfer_marker = 0;
    load_menu.unit_kind = 0;
  }
  // A display call ends here: it changes neither the field's value nor Mret.
  if (call_mode == 1) return;
  x.Mret = iret;
  ++f.edit_count;
  // Remembered before the acceptance test, so even a result that was not accepted is there for the
  // first-visit rule above, which also checks last_row so as not to offer it in another row.
  f.last_result = result;
  f.last_row = x.current_row;
  if (iret != rc::accepted) return;
  if (k == 1) {
    f.ivalue = static_cast<std::int32_t>(result);  // truncated
    f.iproposal = f.ivalue;
  } else if (k == 2) {
    f.rvalue = result;
    f.rproposal = result;
  } else {
    f.dvalue = static_cast<double>(result);
    f.dproposal = f.dvalue;
  }
  finish_edit(f, call_mode);
}

// Text kind 4: trimmed, with a NUL behind it.
void text_field(MaskField& f, int row, int column, int call_mode) {
  // max_length may exceed the shown width and takes precedence over it; at least one character is
  // edited.
  const int n = std::max(f.max_length > 0 ? f.max_length : f.width, 1);
  mpull.help_topic_1 = f.help;
  mpull.help_topic_2 = 0;
  int iret = 0;
  std::string buffer;
  const std::string current = padded(shown_text(f.text), n);
  framework::Alfein(column, row, n, current, padded(shown_text(f.tproposal), n), iret, call_mode, buffer);
  if (call_mode == 1) return;
  x.Mret = iret;
  ++f.edit_count;
  if (iret != rc::accepted) return;
  // The NUL ends the text for shown_text, which reads only up to the terminator.
  f.text = std::string(framework::trim_blanks(buffer)) + '\0';
  finish_edit(f, call_mode);
}

// Where the list of a choice field stands: two rows below and three columns
// right of the field, moved to stay on the screen, at least in row 2.
void list_place(int row, int column, int shown, int width, int& list_row, int& list_column) {
  // Ten entries for a field in row 20 would reach from row 22 to 31, so the list moves up to row
  // 15. With width 20 a field in column 70 gets column 59 instead of 73. The lower limits come
  // last and win when a list is too large for the screen.
  list_row = row + 2;
  if (list_row + shown - 1 > last_mask_row) list_row = last_mask_row - shown + 1;
  list_row = std::max(list_row, 2);
  list_column = column + 3;
  if (list_column + width + 1 > screen_columns) list_column = screen_columns - width - 1;
  list_column = std::max(list_column, 2);
}

// Choice kinds 5 and 13.
void choice_field(MaskField& f, int row, int column, int call_mode) {
  // The field edits the entry's number, not its text; the list beside it comes from the text
  // numbers packed into rvalue. Kind 13 is fixed to a single digit.
  const int k = base_kind(f.kind);
  const std::string format = k == 13 ? std::string("F1.0") : numeric_edit_format(f.format);
  const int nch = static_cast<int>(format.size());
  int first = 0, last = 0;
  choice_texts(f.rvalue, first, last);
  // Mode 1 only measures and leaves the pull-down record alone, so a display call does not disturb
  // it.
  const ChoiceList measured = Mentxt(first, last, 1);
  std::string buffer;
  if (call_mode == 1) {
    int iret = 0;
    float result = 0.0f;
    framework::Fne(column, row, nch, format, static_cast<float>(f.ivalue), "N", 0.0f, "", iret, 1, result, buffer);
    return;
  }
  // Each pass fills the pull-down again, since scrolling changes the entries in the window. The
  // loop ends with a valid choice or with a return code other than accepted, which leaves the
  // field's value as it was.
  for (;;) {
    f.list_first = clamp_first_shown(f.list_first, measured.count);
    const int shown = std::min(measured.count, list_window);
    int list_row = 0, list_column = 0;
    // list.width is the longest text plus 1; adding 4 gives the longest plus 5, the width Mentxt
    // uses for a numbered list. Both must change together or the list is placed wrongly.
    const int width = measured.yes_no ? measured.width : measured.width + 4;
    list_place(row, column, shown, width, list_row, list_column);
    Mentxt(first, last, 2, list_row, list_column, f.list_first);
    mpull.help_topic_1 = f.help;
    mpull.help_topic_2 = 0;
    int iret = 0;
    float result = 0.0f;
    const float value = static_cast<float>(f.ivalue);
    framework::Fne(column, row, nch, format, value, "N", value, "", iret, 2, result, buffer);
    x.Mret = iret;
    ++f.edit_count;
    if (iret != rc::accepted) return;
    int chosen = static_cast<int>(std::lround(result));
    if (chosen == scroll_back || chosen == scroll_on) {
      // A marked entry: the window moves by ten entries toward it.
      f.list_first += chosen == scroll_back ? -list_scroll_step : list_scroll_step;
      continue;
    }
    // A zero stands for no choice: the yes/no kind 13 falls back to its second entry, kind 5 to
    // its first.
    if (chosen == 0) chosen = k == 13 ? 2 : 1;
    // A number typed by hand may lie outside the list or name a withdrawn entry; it beeps and the
    // field is edited again.
    if (chosen < 1 || chosen > measured.count || !offered(chosen, measured.count, false)) {
      framework::field_beep(1);
      continue;
    }
    f.ivalue = chosen;
    f.iproposal = chosen;
    finish_edit(f, call_mode);
    // Shown once more in display mode so that a 0 replaced by its default appears as the number
    // actually stored.
    framework::Fne(column, row, nch, format, static_cast<float>(chosen), "N", 0.0f, "", iret, 1, result, buffer);
    return;
  }
}

// Kind 12: the chosen entry's text.
void shown_choice(const MaskField& f, int row, int column) {
  // A number outside the list leaves the text blank, except in a yes/no list, where everything but
  // 1 reads N.
  int first = 0, last = 0;
  choice_texts(f.rvalue, first, last);
  const ChoiceList list = Mentxt(first, last, 1);
  std::string text;
  if (f.ivalue >= 1 && f.ivalue <= list.count) text = list.entries[static_cast<std::size_t>(f.ivalue - 1)];
  if (list.yes_no) text = f.ivalue == 1 ? " J " : " N ";
  show_caption(column, row, std::max(f.width, 1), text, f.colour > 0 ? f.colour : 1);
}

// The button takes three columns; its hot key stands one column to the left, if there is one, and
// the text of kind 14 starts four columns to the right, leaving one blank between.
void draw_button(const MaskField& f, int row, int column, bool focused) {
  framework::Lmknop(column, row, 3, button_caption(f.ivalue), 0, focused ? 1 : 0);
  if (f.hot_key != 0 && column > 1) show_caption(column - 1, row, 1, std::string(1, f.hot_key), hot_key_role);
  if (base_kind(f.kind) == 14) {
    const std::string t = shown_text(f.text);
    framework::Fnw(column + 4, row, std::max(static_cast<int>(t.size()), 1), t);
  }
}

// Kinds 11, 14 and 26: J or N typed into the button, a blank turns it over;
// its hot key and a click on it turn it over from any field (Mskein).
void button_field(MaskField& f, int row, int column, int call_mode) {
  // Only the middle column of the button is a text field, holding the current letter. The loop
  // repeats after a letter that is neither J, 1, N, 2 nor blank.
  if (call_mode == 1) {
    draw_button(f, row, column, false);
    return;
  }
  for (;;) {
    draw_button(f, row, column, true);
    mpull.help_topic_1 = f.help;
    mpull.help_topic_2 = 0;
    int iret = 0;
    std::string buffer = " ";
    const std::string letter = f.ivalue == 1 ? "J" : "N";
    framework::Alfein(column + 1, row, 1, letter, letter, iret, 2, buffer);
    x.Mret = iret;
    ++f.edit_count;
    bool repeat = false;
    // Events of state 2 and above are left to Mskein, which tests them against the buttons; taking
    // the letter here too could turn the button over twice.
    if (iret == rc::accepted && maske.event_state == 1) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(buffer.empty() ? ' ' : buffer[0])));
      if (c == 'J' || c == '1') {
        f.ivalue = 1;
      } else if (c == 'N' || c == '2') {
        f.ivalue = 2;
      } else if (c == ' ') {
        f.ivalue = f.ivalue == 1 ? 2 : 1;
      } else {
        framework::field_beep(1);
        repeat = true;
      }
      if (!repeat) finish_edit(f, call_mode);
    }
    draw_button(f, row, column, false);
    if (!repeat) return;
  }
}

// A yes/no button of the mask hit by its hot key or a click: it turns over.
bool button_hit(int table_row) {
  // A hot key names its button by the letter alone, wherever the mouse is.
  if (maske.extended_key >= 2) maske.cursor_row = -1;
  // The first active button that matches wins. A column button is tested in the current table row,
  // since screen_row_of places it there.
  for (int n = 1; n <= static_cast<int>(x.fields.size()); ++n) {
    MaskField& f = field(n);
    if (!is_button(f.kind) || f.active <= 0) continue;
    const int row = screen_row_of(f, table_row);
    const std::string test = std::string(1, f.hot_key != 0 ? f.hot_key : ' ') + "  ";
    const framework::HotKey hit = framework::Lmtein(f.column, row, 3, test, f.hot_key != 0 ? 1 : 0, 2, 1);
    if (hit.hit == 0) continue;
    f.ivalue = f.ivalue == 1 ? 2 : 1;
    finish_edit(f, 2);
    draw_button(f, row, f.column, false);
    // Marks the event as used, so that it is not taken again when the field is edited anew.
    framework::set_event_state(1);
    return true;
  }
  return false;
}

bool zoom_offered() { return gracom.picture_row >= 1 && gracom.picture_row <= 24 && gracom.picture_col >= 1; }

// The enlarged picture: the window over the whole mask area in the
// picture's proportions, until a key or a click.
void enlarge_picture(PictureRoutine picture) {
  // The window is kept in locals because Grawin is called with other values below, and the mask
  // needs the old one afterwards.
  const int kept_row = gracom.picture_row, kept_col = gracom.picture_col;
  const int columns = paracm.text_cols > 0 ? paracm.text_cols : screen_columns;
  // Without columns right of the window's edge the proportion below would divide by zero or turn
  // negative.
  if (columns - kept_col <= 0) return;
  const double r = static_cast<double>(kept_row) / (columns - kept_col);
  const PlotScreen& screen = plot_screen();
  if (screen.Lmpaco) screen.Lmpaco(0);
  int col = 2;
  // The width sets the height first: 10 rows from column 40 on an 80-column screen give r = 0.25,
  // so 19 rows from column 2. With 20 rows r is 0.5 and 39 rows would not fit, so the height is
  // held at 25 and the window starts at column 80 - 50 = 30.
  int row = static_cast<int>((columns - 2) * r);
  if (row > 25) {
    row = 25;
    col = static_cast<int>(columns - 25 / r);
  }
  Graclo(0, 0);
  Grawin(row, col);
  // Set only while the picture routine draws, so that drawing code can tell the enlarged window
  // from the normal one.
  gracom.picture_enlarged = 1;
  if (picture != nullptr) picture();
  if (screen.Lmtama) screen.Lmtama();
  Graclo(0, 0);
  gracom.picture_enlarged = 0;
  Grawin(kept_row, kept_col);
  if (screen.Lmpaco) screen.Lmpaco(1);
}

// The enlarge button " < " in row 2 of the picture frame (drawn with the
// frame of window 5 by the plot library).
int zoom_column() { return (paracm.text_cols > 0 ? paracm.text_cols : screen_columns) - 3; }

bool zoom_hit(PictureRoutine picture) {
  if (!zoom_offered()) return false;
  const framework::HotKey hit = framework::Lmtein(zoom_column(), zoom_button_row, 3, " < ", 0, 2, 1);
  if (hit.hit == 0) return false;
  // The event is used up before the picture opens, because enlarge_picture waits for input of its
  // own.
  framework::set_event_state(1);
  enlarge_picture(picture);
  return true;
}

// The band of a fixed field: from its column up to the next label or
// field of its row, the picture window or the screen edge.
int band_of(const MaskField& f) {
  // With no picture alongside, a field in column 30 and the next label in column 45 gives a band
  // of 15, or 12 for a choice. The starting limit is one past the last column, so a field alone in
  // its row reaches the screen edge.
  const int row = std::abs(f.row);
  int limit = screen_columns + 1;
  bool beside_picture = false;
  if (gracom.picture_col > 0 && row - 2 >= 2 && row - 2 <= gracom.picture_row - 2) {
    limit = gracom.picture_col;
    beside_picture = true;
  }
  for (const MaskLabel& l : x.labels)
    if (std::abs(l.row) == row && l.text != 0 && l.column > f.column) limit = std::min(limit, l.column);
  // Table columns set no limit, as they are drawn in other rows. A button counts from one column
  // further left, where its hot key stands.
  for (const MaskField& g : x.fields)
    if (&g != &f && std::abs(g.row) == row && !column_kind(g.kind) && g.column > f.column)
      limit = std::min(limit, g.column - (is_button(g.kind) ? 1 : 0));
  int band = limit - f.column;
  if (is_choice(f.kind)) band -= 3;
  // The field's own width wins over a nearer neighbour, so a value is never cut by its band; only
  // the picture window below may narrow it again.
  band = std::max(band, f.width);
  // A choice as wide as its list stops at the picture window.
  if (beside_picture) band = std::min(band, std::max(gracom.picture_col - 1 - f.column, 1));
  return band;
}

// The title is not marked as such: it is the label with the smallest row, the first one on a tie.
// Labels with text 0 or row 0 are passed over.
void draw_title_and_labels() {
  int title = 0;
  for (int n = 1; n <= static_cast<int>(x.labels.size()); ++n) {
    const MaskLabel& l = label(n);
    if (l.text == 0 || l.row == 0) continue;
    if (title == 0 || std::abs(l.row) < std::abs(label(title).row)) title = n;
  }
  for (int n = 1; n <= static_cast<int>(x.labels.size()); ++n) {
    MaskLabel& l = label(n);
    if (l.text == 0 || l.row == 0) continue;
    const std::string text = shown_text(mask_text(l.text));
    const int row = std::abs(l.row) - 2;
    const int width = std::max(static_cast<int>(text.size()), 1);
    if (n == title) {
      framework::Lmphel(row, l.column - 1, 1, width + 2, 0);
      framework::Lmprin(17, 18, l.column, row, width, text, 1);
    } else {
      framework::Fnw(l.column, row, width, text);
    }
    // The row turns negative once the label is drawn. Code reading rows takes the absolute value,
    // so drawing the mask a second time still works.
    l.row = -std::abs(l.row);
  }
}

// Letters follow the order numbers, not the field numbers. Velm01 must have filled the order table
// before, and a button without a valid order number gets no hot key.
void assign_hot_keys() {
  int n = 0;
  for (int order = 1; order <= mask_table_capacity; ++order) {
    const int k = x.field_of_order[static_cast<std::size_t>(order)];
    if (k < 1 || k > static_cast<int>(x.fields.size())) continue;
    MaskField& f = field(k);
    if (is_button(f.kind)) f.hot_key = hot_key_of(++n);
  }
}

}  // namespace

// Fields and labels count from 1; number 0 or one past the end throws from at().
MaskField& field(int n) { return x.fields.at(static_cast<std::size_t>(n - 1)); }
MaskLabel& label(int n) { return x.labels.at(static_cast<std::size_t>(n - 1)); }

// Starts a mask with blank labels and fields. The order table is empty afterwards, so Mskein edits
// nothing until Velm01 has run. The row states in Zeilst are not touched.
void new_mask(int labels, int fields) {
  x.labels.assign(static_cast<std::size_t>(std::clamp(labels, 0, mask_table_capacity)), MaskLabel{});
  x.fields.assign(static_cast<std::size_t>(std::clamp(fields, 0, mask_table_capacity)), MaskField{});
  x.field_of_order.fill(0);
  x.current_order = 1;
  x.first_visit_word = 0;
  x.current_row = 0;
  x.table_last_row = 0;
}

// Holds the question asked before Esc leaves a mask. While it is empty, Esc leaves without asking;
// a false answer keeps the user in the field.
std::function<bool()>& esc_confirmation() {
  static std::function<bool()> confirm;
  return confirm;
}

// Collects the digits before the point, an A or the closing bracket, and counts a leading blank as
// one column: "(F8.2)" gives 8, "( I3)" gives 4, "20A1" gives 20. Without digits the width is 1.
int format_width(std::string_view format) {
  std::size_t i = 0;
  if (i < format.size() && format[i] == '(') ++i;
  const bool leading_blank = i < format.size() && format[i] == ' ';
  int width = 0;
  for (; i < format.size(); ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(format[i])));
    if (c == '.' || c == 'A' || c == ')') break;
    if (c >= '0' && c <= '9') width = width * 10 + (c - '0');
  }
  if (leading_blank) ++width;
  return std::max(width, 1);
}

// The numeric input works on real formats, so an integer format is turned into one without
// decimals: "(I3)" becomes "F3.0" and "(f8.2)" becomes "F8.2".
std::string numeric_edit_format(std::string_view format) {
  std::string f(framework::trim_blanks(format));
  if (!f.empty() && f.front() == '(') f.erase(0, 1);
  if (!f.empty() && f.back() == ')') f.pop_back();
  if (!f.empty() && (f[0] == 'I' || f[0] == 'i')) return "F" + std::to_string(format_width(format)) + ".0";
  if (!f.empty()) f[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
  return f;
}

// The letters E and L are left out: the 4th button gets D, the 5th F, the 11th M and the 24th Z.
// The digits 1 to 9 follow for buttons 25 to 33; after that the result is 0, meaning no hot key.
char hot_key_of(int n) {
  int counter = 0;
  for (int k = 1; k <= n; ++k) {
    ++counter;
    while (counter == 5 || counter == 12) ++counter;
  }
  if (counter <= 26) return static_cast<char>('A' + counter - 1);
  const int digit = counter - 26;
  return digit <= 9 ? static_cast<char>('0' + digit) : 0;
}

// Unpacks first x 1000 + last: 12015 gives texts 12 to 15, and -1006 gives 1001 to 1006. Six
// digits fit exactly into a float, so nothing is lost in the field's rvalue.
void choice_texts(float value, int& first, int& last) {
  const long v = std::lround(std::fabs(value));
  first = static_cast<int>(v / 1000);
  last = static_cast<int>(v % 1000);
  if (value < 0) {
    first += 1000;
    last += 1000;
  }
}

// Added texts go before the program's own, so a number inside the added area never reaches
// text_of.
std::string mask_text(int n) {
  const AddedArea& a = added_area();
  const int i = n - a.first_number;
  if (!a.texts.empty() && i >= 0 && i < static_cast<int>(a.texts.size())) return a.texts[static_cast<std::size_t>(i)];
  return text_of(n);
}

AddedTexts ADDTXT(const std::vector<std::string>& texts) {
  constexpr int text_room = 79;  // 80 characters with the terminator
  std::vector<std::string> all;
  bool too_many = false;
  for (const std::string& t : texts) {
    std::string s = shown_text(t);
    if (static_cast<int>(s.size()) > text_room) {
      s.resize(text_room);
      too_many = true;
    }
    // One place is held back for the closing "beenden", which is appended even when texts had to
    // be dropped.
    if (static_cast<int>(all.size()) < added_text_capacity - 1) all.push_back(s);
    else too_many = true;
  }
  all.push_back("beenden");
  if (too_many) framework::show_error_box("ZU VIELE ZEICHEN IN SUBROUTINE addtxt", "Fehler");
  AddedArea& a = added_area();
  a.first_number = txtvel.text_count + 1;
  // A choice field keeps first x 1000 + last, texts from 1000 on as a
  // negative value: a list may not cross from 999 to 1000, so it starts at
  // 1001 then.
  const int count = static_cast<int>(all.size());
  // With 995 program texts, six entries would run from 996 to 1001; they are moved to 1001 to
  // 1006, and the caller receives -1 and -6.
  if (a.first_number < 1000 && a.first_number + count - 1 >= 1000) a.first_number = 1001;
  a.texts = all;
  AddedTexts r{a.first_number, a.first_number + static_cast<int>(all.size()) - 1};
  if (r.first >= 1000) r = {1000 - r.first, 1000 - r.last};
  return r;
}

// Collects the entries, measures them and, unless mode is 1, also writes them into the pull-down
// record. A negative first adds "Ende der Eingabe" as the last entry; a last below first gives an
// empty list.
ChoiceList Mentxt(int first, int last, int mode, int row, int column, int first_shown) {
  ChoiceList list;
  const bool end_entry = first < 0;
  for (int n = std::abs(first); n <= last; ++n) list.entries.push_back(shown_text(mask_text(n)));
  if (end_entry) list.entries.push_back("Ende der Eingabe");
  list.count = static_cast<int>(list.entries.size());
  // A list counts as yes/no only if all its texts are ja or nein; one other text makes it a
  // numbered list.
  list.yes_no = list.count > 0 && std::all_of(list.entries.begin(), list.entries.end(), [](const std::string& e) {
                  return e == "ja" || e == " ja" || e == "nein";
                });
  if (list.yes_no)
    for (std::string& e : list.entries) e = e == "nein" ? "NEIN" : " JA ";
  int longest = 0;
  for (const std::string& e : list.entries) longest = std::max(longest, static_cast<int>(e.size()));
  list.width = longest + 1;
  if (mode == 1) return list;

  // The framework's pull-down: entry texts from column 2, an offered entry's
  // number "(I2)" behind the longest text, read back by the value code.
  const int start = clamp_first_shown(first_shown, list.count);
  const int shown = std::min(list.count, list_window);
  // One blank between the text and a two-digit number, one behind it.
  const int width = list.yes_no ? list.width : longest + 5;
  // Start column of the number times 100 plus its two digits. With a longest text of 12, one
  // leading blank and 13 text columns come first, so the number starts in column 15 and the code
  // is 1502.
  const int value_code = (longest + 3) * 100 + 2;
  mpull.kind = 1;
  mpull.signed_kind = 1;
  mpull.yes_no = 0;
  mpull.width = width;
  mpull.item_count = shown;
  mpull.total_count = 0;
  mpull.scroll_mode = 0;
  mpull.first_shown = 1;
  mpull.list_row = row;
  mpull.list_column = column;
  // All 25 slots are reset, not just those shown, or entries of a longer list would remain behind
  // this one.
  for (int i = 1; i <= 25; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    mpull.item_texts[at].assign("");
    mpull.value_texts[at].assign("");
    mpull.item_values[at] = 0.0f;
    mpull.item_codes[at] = 0;
    mpull.not_selectable[at] = 0;
    if (i > shown) continue;
    const int entry = start + i - 1;
    const bool is_offered = offered(entry, list.count, end_entry);
    std::string text = " " + padded(list.entries[static_cast<std::size_t>(entry - 1)], longest + 1);
    if (!list.yes_no) {
      std::string number = "  ";
      if (is_offered) platform::write_internal(number, "(I2)", {static_cast<std::int32_t>(entry)});
      text += number;
    }
    // An edge row with more entries beyond it carries a mark and returns a scroll code instead of
    // its number. It can be picked from the list only after scrolling has brought it inside the
    // window.
    const bool more_above = i == 1 && entry > 1;
    const bool more_below = i == shown && entry < list.count;
    if (more_above) text[0] = static_cast<char>(24);
    if (more_below) text[0] = static_cast<char>(25);
    mpull.item_texts[at].assign(text);
    // An entry not offered has no value: its number typed names no item,
    // and the field hands the number back to be refused.
    mpull.item_values[at] = static_cast<float>(!is_offered  ? 0
                                               : more_above ? scroll_back
                                               : more_below ? scroll_on
                                                            : entry);
    mpull.item_codes[at] = is_offered ? value_code : 0;
    mpull.not_selectable[at] = is_offered ? 0 : 1;
    mpull.item_columns[at] = column;
    mpull.item_rows[at] = row + i - 1;
  }
  return list;
}

// Fills the fields from 1 on in the order of defs; new_mask must have created at least as many,
// since field() throws beyond the end.
void define_fields(std::span<const FieldDef> defs, int default_help) {
  int k = 0;
  for (const FieldDef& d : defs) {
    MaskField& f = field(++k);
    f.row = d.row;
    f.column = d.column;
    f.order = d.order;
    f.kind = d.kind;
    f.format = d.format;
  }
  // Runs between the two loops because it needs the order numbers just stored and sets the default
  // help in every field, which would overwrite the help texts of the definitions.
  Velm01(default_help);
  k = 0;
  for (const FieldDef& d : defs) field(++k).help = d.help;
}

// Packs a text range into one float for a choice field's rvalue, the reverse of choice_texts: 12
// and 15 give 12015, 1001 and 1006 give -1006.
float choice_value(int first, int last) {
  if (first >= 1000) return -static_cast<float>((first - 1000) * 1000 + (last - 1000));
  return static_cast<float>(first * 1000 + last);
}

// Turns a number returned by ADDTXT back into the real text number: -6 gives 1006, while a
// positive number stays as it is.
int added_text_number(int encoded) { return encoded < 0 ? 1000 - encoded : encoded; }

// Puts all fields back to active and not yet entered, so switching a field off must come after
// this call. If two fields share an order number the later one gets it; an order outside the table
// leaves the field out of the walk.
void Velm01(int help) {
  x.field_of_order.fill(0);
  for (int n = 1; n <= static_cast<int>(x.fields.size()); ++n) {
    MaskField& f = field(n);
    f.help = help;
    f.active = 1;
    f.edit_count = 0;
    f.entered = row_not_entered;
    if (f.order >= 1 && f.order <= mask_table_capacity) x.field_of_order[static_cast<std::size_t>(f.order)] = n;
  }
}

// Choice kinds 5 and 12 are as wide as their longest text plus 1, so rvalue must already hold
// their text range. Velm05 and band_of rely on the widths set here.
void Velm04() {
  for (MaskField& f : x.fields) {
    const int k = base_kind(f.kind);
    if (is_button(f.kind)) {
      f.width = 3;
    } else if (k == 5 || k == 12) {
      int first = 0, last = 0;
      choice_texts(f.rvalue, first, last);
      f.width = Mentxt(first, last, 1).width;
    } else if (k == 13) {
      f.width = 1;
    } else if (k == 10) {
      f.width = 1;
    } else {
      f.width = format_width(f.format);
    }
  }
}

// Checks field n against a lower limit (limit_kind 1) or an upper one (2); a value equal to the
// limit passes, and other limit kinds refuse nothing. The single-precision 89.9 is about
// 89.9000015 and would fail against the double 89.9.
bool Velm03(int limit_kind, double limit, int first_message, int last_message, int n, int& counter) {
  const MaskField& f = field(n);
  const int k = base_kind(f.kind);
  // Compared in the field's own type: a real field against the limit in
  // single precision (89.9 typed is the limit 89.9, not above it).
  double value = 0.0, bound = limit;
  if (k == 1 || k == 5 || k == 6) {
    value = f.ivalue;
  } else if (k == 3 || k == 8) {
    value = f.dvalue;
  } else {
    value = f.rvalue;
    bound = static_cast<float>(limit);
  }
  const bool fails = limit_kind == 1 ? value < bound : limit_kind == 2 ? value > bound : false;
  return refusal(fails, first_message, last_message, counter);
}

// The first three failures on the caller's counter show the message and refuse. From the fourth on
// the result is false and the value passes, so a user who insists gets through. The caller decides
// when the counter starts again.
bool refusal(bool fails, int first_message, int last_message, int& counter) {
  if (!fails) return false;
  ++counter;
  if (counter > 3) return false;
  Winerr(first_message, last_message);
  return true;
}

// Recolours the cells behind the active fields. If the fixed fields all share one row, each strip
// runs from the field's row down to the table's last row; otherwise it covers the field's own row.
// A row of 5 with table_last_row 12 gives rows 3 to 12.
void Velm05() {
  bool one_row = true;
  int fixed_row = 0;
  for (const MaskField& f : x.fields) {
    if (column_kind(f.kind) && x.table_last_row > 0) continue;
    if (fixed_row == 0) fixed_row = std::abs(f.row);
    if (std::abs(f.row) != fixed_row) one_row = false;
  }
  for (const MaskField& f : x.fields) {
    if (f.active <= 0) continue;
    const int row = std::abs(f.row) - 2;
    const int last = one_row && x.table_last_row > row ? x.table_last_row : row;
    for (int r = row; r <= last; ++r) Fldpix(r, f.column, f.width, 5, 2);
  }
}

// Keeps the entered marks in step when a table row is deleted (-1) or inserted (1). With rows 1 to
// 3 entered, deleting row 2 frees row 3, since the rows below move up, and inserting at row 2
// marks row 4.
void Velm06(int row, int operation) {
  auto state = [](int r) -> std::int32_t& { return kuviex.Zeilst[static_cast<std::size_t>(r - 1)]; };
  if (row < 1 || row > 30) return;
  if (operation == -1) {
    for (int r = 30; r >= row; --r) {
      if (state(r) == 0) {
        state(r) = row_not_entered;
        return;
      }
    }
  } else if (operation == 1) {
    // The new row is marked first, so the search below passes it and marks the next free row for
    // the entry pushed down.
    state(row) = 0;
    for (int r = row; r <= 30; ++r) {
      if (state(r) == row_not_entered) {
        state(r) = 0;
        return;
      }
    }
  }
}

// Moves the displayed columns, kinds 6 to 9, on the screen by one row for an insertion or
// deletion. It changes no values and no row states; those belong to Velm06 and the caller.
void Velm07(int row_count, int screen_row, int operation, int /*current_row*/) {
  const int bottom = x.table_last_row;
  if (bottom <= 0 || screen_row <= 0 || screen_row > bottom) return;
  // The last remaining row is not scrolled away.
  if (operation == -1 && row_count <= 1) return;
  for (const MaskField& f : x.fields) {
    const int k = base_kind(f.kind);
    if (!column_kind(f.kind) || k < 6 || k > 9) continue;
    const int width = format_width(f.format);
    if (operation == 1 && bottom > screen_row) {
      framework::Lmscro(2, screen_row, f.column, bottom - screen_row, width, 1, 0);
    } else if (operation == -1 && bottom > screen_row) {
      framework::Lmscro(2, screen_row + 1, f.column, bottom - screen_row, width, -1, 0);
    }
  }
  if (operation == -1) {
    // Order 0 names no field, so Mskein edits nothing until the caller sets the next order number.
    x.current_order = 0;
    // Clears what is left below the last row. With 5 rows, current row 3 on screen row 10 and the
    // bottom at 14, the table ends on row 12 and rows 13 and 14 are wiped, in all table columns.
    const int last_shown = screen_row + (row_count - x.current_row);
    if (last_shown < bottom) {
      for (const MaskField& f : x.fields)
        if (column_kind(f.kind)) framework::Lmfill(last_shown + 1, f.column, bottom - last_shown, f.width, 2);
    }
  }
}

// Turns text cells into a pixel rectangle and clips it to the screen, because bitmap checks only
// the right and lower edges. The corners are inclusive, hence the + 1 in width and height.
void Fldpix(int row, int column, int span, int colour_a, int colour_b) {
  const framework::CellRect r = framework::Lmxypi(column, std::max(span, 1), row);
  platform::Surface& s = platform::screen();
  const int x1 = std::max(r.x1, 0), y1 = std::max(r.y1, 0);
  const int x2 = std::min(r.x2, s.width() - 1), y2 = std::min(r.y2, s.height() - 1);
  if (x2 < x1 || y2 < y1) return;
  bitmap(colour_a, colour_b, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// Replaces just the pixels that have exactly the colour of role colour_a, so characters and lines
// in other colours stay. The start point must not be negative.
void bitmap(int colour_a, int colour_b, int x0, int y0, int width, int height) {
  platform::Surface& s = platform::screen();
  const platform::Rgb from = platform::ega_color(framework::role_colour(colour_a));
  const int to = framework::role_colour(colour_b);
  s.set_color(to);
  for (int y = y0; y < y0 + height && y < s.height(); ++y)
    for (int xx = x0; xx < x0 + width && xx < s.width(); ++xx)
      if (s.get_pixel(xx, y) == from) s.set_pixel(xx, y);
}

// Overwrites the first n characters, lengthening the text if needed; anything behind them stays.
// With n of 0 or less nothing changes.
void Inistr(std::string& text, int n, char character) {
  if (static_cast<int>(text.size()) < n) text.resize(static_cast<std::size_t>(n), ' ');
  std::fill_n(text.begin(), std::max(n, 0), character);
}

// Shows (call mode 1) or edits (2) field n at the given place. Kinds 6 to 10 and 12 ignore the
// call mode and leave Mret as it was, so after them the caller still sees the code of an earlier
// field.
void VARAUS(int n, int row, int column, int call_mode) {
  MaskField& f = field(n);
  const int k = base_kind(f.kind);
  switch (k) {
    case 1:
    case 2:
    case 3: numeric_field(f, row, column, call_mode); break;
    case 4: text_field(f, row, column, call_mode); break;
    case 5:
    case 13: choice_field(f, row, column, call_mode); break;
    case 6: show_caption(column, row, f.width, number_text(f.format, {f.ivalue}, f.width), 1); break;
    case 7: show_caption(column, row, f.width, number_text(f.format, {f.rvalue}, f.width), 1); break;
    case 8: show_caption(column, row, f.width, number_text(f.format, {f.dvalue}, f.width), 1); break;
    case 9: {
      const int width = f.max_length > 0 ? f.max_length : f.width;
      show_caption(column, row, width, shown_text(f.text), 1);
      break;
    }
    case 10: break;
    case 11:
    case 14: button_field(f, row, column, call_mode); break;
    case 12: shown_choice(f, row, column); break;
    default: break;
  }
}

// Mskein:
//  call mode 1: the menu flags saved and cleared, the title in its box,
//    the labels, every field's band and value, the hot keys of the yes/no
//    buttons;
//  then the field of the current order number is edited (when active); a
//  hot key or click on a yes/no button turns it over and the field is
//  edited again, as after the zoom button; Esc must be confirmed.
void Mskein(PictureRoutine picture, int table_row, int call_mode, int table_rows) {
  if (call_mode == 1) {
    // Pairs with Menfrd at the end of this function. Nothing in between may return early, or the
    // caller's menu flags would stay cleared.
    Menfwr(25, x.Menflag, 2);
    assign_hot_keys();
    draw_title_and_labels();
    for (int n = 1; n <= static_cast<int>(x.fields.size()); ++n) {
      MaskField& f = field(n);
      if (table_row > 0 && column_kind(f.kind)) {
        f.band = f.width;
        continue;  // the table's rows are shown by the mask
      }
      f.band = band_of(f);
      const int row = screen_row_of(f, table_row);
      // The band is wiped before the value is drawn on it. The row check keeps both off the status
      // line.
      if (row >= 1 && row <= last_mask_row) framework::Lmfill(row, f.column, 1, f.band, background_role);
      if (row >= 1 && row <= last_mask_row && base_kind(f.kind) != 10) VARAUS(n, row, f.column, 1);
    }
  }
  (void)table_rows;
  // An order number out of range or without a field gives 0, and the call then returns with no
  // edit and Mret unchanged.
  const int n = x.current_order >= 1 && x.current_order <= mask_table_capacity
                    ? x.field_of_order[static_cast<std::size_t>(x.current_order)]
                    : 0;
  if (n >= 1 && n <= static_cast<int>(x.fields.size())) {
    MaskField& f = field(n);
    const int row = screen_row_of(f, table_row);
    if (zoom_offered()) framework::Lmknop(zoom_column(), zoom_button_row, 3, " < ", 0, 0);
    // Each continue edits the same field again; the count ends the loop after 1000 rounds even if
    // the events never settle. An inactive field leaves at once with Mret untouched.
    for (int guard = 0; guard < 1000; ++guard) {
      if (f.active <= 0) break;
      VARAUS(n, row, f.column, 2);
      if (maske.event_state >= 2) {
        // The yes/no buttons are tested before the zoom button; either hit has already used up the
        // event, so the field is simply edited again.
        if (button_hit(table_row) || zoom_hit(picture)) continue;
        // A click on the end button goes there; in a mask without a table a
        // click elsewhere stays in the field; in a table it walks on to the
        // row's end, where the mask tests its buttons.
        const bool on_end_button = maske.cursor_row == maske.rows && maske.cursor_column >= 76;
        // The end button is taken to be the last screen row from column 76 on; it returns
        // next_page whatever the field editor reported.
        if (on_end_button) {
          x.Mret = rc::next_page;
        } else if (table_row == 0) {
          framework::set_event_state(1);
          continue;
        }
      }
      // Asked after the mouse tests and only if a confirmation is set; a refusal resets the event
      // so that the same Esc is not seen again.
      if (x.Mret == rc::leave_mask && esc_confirmation() && !esc_confirmation()()) {
        framework::set_event_state(1);
        continue;
      }
      break;
    }
  }
  if (call_mode == 1) Menfrd(25, x.Menflag, 2);
}

}  // namespace wall

/*
 * Runs the pull-down list of a mask field. rdpull loads a list definition into mpull, and Lmpula
 * saves the screen below it, picks the item that fits the field's value and draws the list, or
 * closes it again. While it is open, typed text (Lmpuln, Lmpuls), the cursor cell (Lmpulb), keys
 * (list_move_to_line) and the scroll bar (Lmpscr and the thumb drag) move the highlight or the
 * shown window, and choose_list_item takes an item. They share mpull, with items numbered from 1
 * within the window, and ask for pointer moves through maske. Lmpull resets the state.
 */
#include "framework/window/pulldown.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/screen_images.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "incl/rdpull.h"
#include "platform/records/records.h"
#include "services/general/messages.h"

namespace framework {

namespace {

// Turns an item number counted from 1 into an index; k must be at least 1, because 0 would wrap to
// a huge index.
std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// Changes a to z only, so bytes above ASCII, such as umlauts, have to match exactly.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Decides what identifies an item: its value in a numeric field, its number in a text field.
bool numeric_field() { return mskcom.text_field_flag == 0; }

bool single_choice() { return mpull.kind >= 1 && mpull.kind <= 3; }

int bar_column() { return mpull.list_column + mpull.width; }

int last_list_row() { return mpull.list_row + mpull.item_count - 1; }

// Draws item k raised or pressed, with its value part.
void draw_item(int k, bool pressed) {
  const std::string text = mpull.item_texts[at(k)].str();
  const int row = mpull.item_rows[at(k)];
  const int column = mpull.item_columns[at(k)];
  if (pressed) Lmknoe(row, column, text, mpull.width);
  else Lmknoa(row, column, text, mpull.width);
  // The value part is drawn over the item text, so this call has to come after it.
  Lmknos(k, pressed ? 0 : 1);
}

void focus_frame(int k, int role) { Lmeumr(mpull.item_rows[at(k)], mpull.item_columns[at(k)], mpull.width, role, 1); }

// Item 0, which stands for no item, is not selectable, so callers can pass it without a test of
// their own.
bool selectable(int k) { return k >= 1 && k <= mpull.item_count && mpull.not_selectable[at(k)] == 0; }

// The cursor cell onto item k (or back to the field when k is 0).
void cursor_to_item(int k) {
  if (k >= 1) {
    maske.cursor_row = mpull.item_rows[at(k)];
    maske.cursor_column = mpull.item_columns[at(k)];
    const CellRect r = Lmxypi(maske.cursor_column, mpull.width, maske.cursor_row);
    maske.mouse_x = r.x2;
    maske.mouse_y = r.y2;
  } else {
    maske.cursor_row = mskcom.field_row;
    maske.cursor_column = mskcom.first_column;
    const CellRect r = Lmxypi(std::max(maske.cursor_column, 1), 1, std::max(maske.cursor_row, 1));
    maske.mouse_x = r.x1;
    maske.mouse_y = r.y1;
  }
  maske.pointer_move_request = 1;
  // The pointer is not moved here: the wanted position is stored beside the request flag.
  maske.requested_x = maske.mouse_x;
  maske.requested_y = maske.mouse_y;
}

// Without a mouse the pointer goes to the bottom-right pixel of item k
// (the matched item of a list being shown), the cursor cell stays.
void pointer_to_item(int k) {
  const CellRect r = Lmxypi(mpull.item_columns[at(k)], mpull.width, mpull.item_rows[at(k)]);
  maske.mouse_x = r.x2;
  maske.mouse_y = r.y2;
  maske.pointer_move_request = 1;
  maske.requested_x = maske.mouse_x;
  maske.requested_y = maske.mouse_y;
}

// A list opening under the cursor cell would take Enter as a pick of the
// item there: the cursor cell and the mouse move to the cell left of the
// field, so that Enter keeps the field's value until the mouse is moved
// onto an item.
void cursor_off_list() {
  int found = 0, k = 0;
  Lmpulc(found, k);
  if (found == 0) return;
  maske.cursor_row = std::max(mskcom.field_row, 1);
  maske.cursor_column = std::max(mskcom.first_column - 1, 1);
  const CellRect r = Lmxypi(maske.cursor_column, 1, maske.cursor_row);
  maske.mouse_x = r.x1;
  maske.mouse_y = r.y1;
  maske.pointer_move_request = 1;
  maske.requested_x = maske.mouse_x;
  maske.requested_y = maske.mouse_y;
}

// A new matched item after typing: the old one raised, the new one pressed.
void take_match(int k) {
  // A match on an item that may not be chosen counts as no match.
  if (k != 0 && !selectable(k)) k = 0;
  // The old item has to be raised before matched_item is overwritten, or it would stay pressed on
  // the screen.
  if (mpull.list_shown == 1 && mpull.matched_item != 0 && mpull.matched_item != k) draw_item(mpull.matched_item, false);
  mpull.matched_item = k;
  if (k != 0) {
    if (mpull.list_shown == 1 && mpull.kind != 4) draw_item(k, true);
    mpull.selected_line = k;
  }
  // With k = 0 the cursor goes back to the field, while selected_line keeps its old line.
  cursor_to_item(k);
}

// Accepts one leading sign, which needs a digit after it: "-12" passes, while "+", "1.5" and an
// empty text do not.
bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// The items of a scrolled list come from the program that set the total count.
void refill_items() {
  if (list_fill_hook()) list_fill_hook()();
}

void draw_items() {
  for (int k = 1; k <= mpull.item_count; ++k) {
    bool pressed = false;
    // In a list of kind 4 several items can be pressed at once, each by its own mark; in the other
    // kinds only the matched one is.
    if (mpull.kind == 4) pressed = mpull.item_codes[at(k)] == 1 && selectable(k);
    else pressed = k == mpull.matched_item;
    draw_item(k, pressed);
  }
  if (mpull.kind == 4 && selectable(mpull.selected_line)) focus_frame(mpull.selected_line, 13);
}

void draw_bar() {
  int thumb = mpull.list_row + 1;
  Lmbalk(-1, thumb, bar_column(), mpull.list_row, last_list_row());
}

}  // namespace

std::function<void()>& list_fill_hook() {
  // A static inside the function is built on first use, so the hook can be set at any time; until
  // then it is empty and refill_items does nothing.
  static std::function<void()> hook;
  return hook;
}

void rdpull(int n) {
  if (n == 0) return;
  if (n == 101) {
    mpull.yes_no = 1;
    return;
  }
  if (n < 0 || n > 10) {
    std::string text = "           PullDownNummer > 10 ist unzul";
    text += static_cast<char>(132);  // a-umlaut, code page 850
    text += static_cast<char>(225);  // sharp s
    text += "ig            ";
    services::Error_Message(text);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(n - 1);
  mpull.list_row = rdpull_com.row[i];
  mpull.list_column = rdpull_com.column[i];
  // At most 24 items; the item numbers used everywhere else stay within this count.
  mpull.item_count = std::clamp(rdpull_com.count[i], 0, 24);
  mpull.width = rdpull_com.width[i];
  mpull.kind = rdpull_com.kind[i];
  const int code = rdpull_com.value_code[i];
  // The code packs a position and a width: 305 means that the value starts at character 3 of the
  // item text and is 5 characters wide.
  const int s = code / 100;
  const int w = code - 100 * s;
  for (int k = 1; k <= mpull.item_count; ++k) {
    const std::string line = rdpull_com.items[i][at(k)].str();
    mpull.item_texts[at(k)].assign(line.substr(0, 50));
    mpull.value_texts[at(k)].assign("");
    mpull.not_selectable[at(k)] = 0;
    // Without a position there is no value to read; the item gets value 0 and keeps the code.
    if (w <= 0 || s < 1) {
      mpull.item_values[at(k)] = 0.0f;
      mpull.item_codes[at(k)] = code;
      continue;
    }
    const std::string part = line.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(w));
    std::int32_t value = 0;
    if (platform::read_internal(part, "(I5) ", {value}) == platform::ios::ok) {
      mpull.item_values[at(k)] = static_cast<float>(value);
      mpull.item_codes[at(k)] = code;
    } else {
      // The characters are not a number, so the code takes the place of the value. Lmpuls and
      // Lmknos divide it by 100 again to find the position in a text field.
      mpull.item_values[at(k)] = static_cast<float>(code);
      const std::size_t rest = static_cast<std::size_t>(std::clamp(mpull.width, 0, 80));
      const std::string after = line.substr(rest);
      // The comparison text is what follows the list's width, or the coded part itself when
      // nothing but blanks follows.
      mpull.value_texts[at(k)].assign(trim_blanks(after).empty() ? part : after);
    }
  }
  // Applied after the loop, so the items beyond the shown ones are loaded as well.
  if (rdpull_com.shown[i] != 0) mpull.item_count = std::clamp(rdpull_com.shown[i], 0, 24);
  // Items stand one below the other; with another save_mode the positions already stored are kept.
  if (mpull.save_mode == 0) {
    for (int k = 1; k <= mpull.item_count; ++k) {
      mpull.item_columns[at(k)] = mpull.list_column;
      mpull.item_rows[at(k)] = mpull.list_row + k - 1;
    }
  }
}

void Lmpull() {
  if (mpull.kind != 0) {
    mskcom.chosen_list_value = 0.0f;
    mpull.scroll_mode = 0;
    mpull.total_count = 0;
    mpull.list_state = 0;
    // Has to run before the resets below: it needs kind still at 4, the old first_shown, and the
    // item codes that the loop may clear.
    if (mpull.kind == 4) Lmpge1(1, mpull.first_shown, mpull.item_codes, mpull.item_count);
    for (std::size_t i = 0; i < 25; ++i) {
      mpull.not_selectable[i] = 0;
      mpull.item_values[i] = 0.0f;
      mpull.value_texts[i].assign("");
      if (numeric_field()) mpull.item_codes[i] = 0;
    }
    mpull.first_shown = 1;
  }
  mpull.yes_no = 0;
  mpull.kind = 0;
  mpull.signed_kind = 0;
  mpull.save_mode = 0;
  mpull.help_topic_1 = mpull.help_topic_2 = 0;
  mpull.no_preselection = 0;
  mpull.l_key_words[0] = mpull.l_key_words[1] = 0;
  if (mpull.l_key_words[2] > 0) mpull.l_key_words[2] = 1;
  mpull.l_buffer.assign("   ");
  mpull.matched_item = 0;
  mpull.selected_line = 0;
  mpull.list_shown = 0;
  maske.program_selection = {255, 255, 255, 255};
}

// A positive mode opens or redraws the list, any other closes it. Kind 5 gets its item positions
// and nothing else.
void Lmpula(int mode) {
  if (mpull.kind == 5) {
    for (int k = 1; k <= mpull.item_count; ++k) {
      mpull.item_columns[at(k)] = mpull.list_column;
      mpull.item_rows[at(k)] = mpull.list_row + k - 1;
    }
    return;
  }
  if (mpull.kind < 1 || mpull.kind > 4) return;
  if (mode <= 0) {
    if (mpull.list_shown != 1) return;
    // A positive signed_kind gives the covered screen back. With -4 the list stays visible and
    // only its focus frame is redrawn in role 11.
    if (mpull.signed_kind > 0) lmpacopd(1);
    else if (mpull.signed_kind == -4 && selectable(mpull.selected_line)) focus_frame(mpull.selected_line, 11);
    mpull.list_shown = 0;
    if (mpull.list_state > 0) mpull.list_state = 0;
    return;
  }
  if (mpull.save_mode == 0) {
    for (int k = 1; k <= mpull.item_count; ++k) {
      mpull.item_columns[at(k)] = mpull.list_column;
      mpull.item_rows[at(k)] = mpull.list_row + k - 1;
    }
  }
  // Saved only when the list is not yet on the screen; otherwise the list itself would be stored
  // as the background.
  if (mpull.list_shown != 1) lmpacopd(0);
  mpull.list_shown = 1;
  if (mode == 1) mpull.selected_line = 0;
  mpull.scroll_mode = mpull.item_count < mpull.total_count ? 1 : 0;
  bool moved_start = false;
  if (mpull.first_shown < 0) {
    mpull.first_shown = -mpull.first_shown;
    moved_start = true;
  }
  if (mpull.first_shown < 1) mpull.first_shown = 1;
  if (mpull.kind == 4) {
    // A list that scrolls takes the marks of its window from the stored bits; one that stays on
    // the screen stores its own codes at the first opening.
    if (mpull.scroll_mode == 1) Lmpge1(0, mpull.first_shown, mpull.item_codes, mpull.item_count);
    else if (mpull.signed_kind < 0 && mode == 1) Lmpged(1, 2, mpull.item_codes, mpull.item_count);
  }

  if (mpull.kind == 4) {
    if (maske.mouse_present == 0 && mode == 1) {
      // Without a mouse the cursor starts on the first item that can be chosen.
      int k = selectable(1) ? 1 : Lmchkt(1, 1);
      mpull.selected_line = k;
      if (k >= 1) cursor_to_item(k);
    }
  } else {
    mskcom.chosen_list_value = mpull.chosen_value;
    mpull.matched_item = 0;
    for (int k = 1; k <= mpull.item_count; ++k) {
      // Values are compared with a tolerance because they are floats; in a text field chosen_value
      // is the item number itself. The first selectable match wins.
      const bool match = numeric_field() ? std::fabs(mpull.item_values[at(k)] - mpull.chosen_value) < 0.0001f
                                         : std::lround(mpull.chosen_value) == k;
      if (match && selectable(k) && mpull.no_preselection != 1) {
        mpull.matched_item = k;
        mskcom.chosen_list_value = mpull.item_values[at(k)];
        mpull.selected_line = k;
        if (maske.mouse_present == 0) pointer_to_item(k);
        break;
      }
    }
    if (maske.mouse_present != 0 && mpull.no_preselection != 1) cursor_off_list();
  }
  draw_items();

  if (mpull.save_mode == 0) {
    // The frame takes in two more columns when the scroll bar stands to the right of the items.
    const CellRect a = Lmxypi(mpull.list_column, mpull.width + 2 * mpull.scroll_mode, mpull.list_row);
    const CellRect b = Lmxypi(mpull.list_column, mpull.width + 2 * mpull.scroll_mode, last_list_row());
    const int x1 = a.x1, y1 = a.y1, x2 = b.x2, y2 = b.y2;
    Lmline(x1 - 2, y1 - 2, x2 + 1, y2 + 1, 2, 2);
    Lmline(x1 - 1, y1 - 1, x1 - 1, y2, 2, 1);
    Lmline(x1 - 1, y1 - 1, x2, y1 - 1, 2, 1);
    Lmline(x1 - 3, y1 - 3, x2 + 2, y2 + 2, 1, 2);
    Lmline(x1 - 4, y1 - 4, x2 + 3, y2 + 3, 1, 2);
  }
  if (mpull.scroll_mode == 1) {
    draw_bar();
    if (moved_start) {
      mpull.scroll_state = 2;
      Lmscrb(0);
      mpull.scroll_state = 0;
    }
    Lmscrb(0);
  }
  // -1 means that choose_list_item has taken an item and must survive the redraw. 1 means open
  // with no highlight under the cursor, 2 that there is one.
  if (mpull.list_state != -1) mpull.list_state = 1;
}

// Looks for the item whose value equals the number typed so far. Text without a point that is not
// a whole number returns early and leaves the match alone.
void Lmpuln(const std::string& text, int n) {
  if (mpull.kind < 1 || mpull.kind > 4) return;
  const std::string typed(trim_blanks(text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, 20)))));
  // Stays in force when a text with a point cannot be read, such as "1.x"; an item has to come
  // within 0.001 of it to match, so normally the match is dropped.
  float value = -1.0e20f;
  if (typed.find('.') == std::string::npos) {
    if (!all_digits(typed)) return;
    value = static_cast<float>(std::atol(typed.c_str()));
  } else {
    char* end = nullptr;
    const double v = std::strtod(typed.c_str(), &end);
    if (end != nullptr && *end == '\0' && !typed.empty()) value = static_cast<float>(v);
  }
  mskcom.chosen_list_value = value;
  int match = 0;
  for (int k = 1; k <= mpull.item_count && match == 0; ++k)
    if (std::fabs(mpull.item_values[at(k)] - value) < 0.001f) match = k;
  take_match(match);
}

// With item above 0 it only tests that one item and changes nothing else; otherwise it searches
// the list and moves the highlight to the first match.
void Lmpuls(const std::string& text, int n, int item, int& found) {
  std::string typed = upper(text.substr(0, static_cast<std::size_t>(std::clamp(n, 0, 50))));
  // t is the length without trailing blanks, but at least 1. The comparison with the start of the
  // item further down uses the full length, blanks included.
  int t = static_cast<int>(typed.size());
  while (t > 1 && typed[at(t)] == ' ') --t;
  t = std::max(t, 1);
  const auto matches = [&](int k) {
    const std::string item_text = upper(mpull.item_texts[at(k)].view());
    const std::string value_text = upper(mpull.value_texts[at(k)].view());
    // Recovers the start position from the code that rdpull stored as the value: 305 / 100 gives
    // character 3.
    const int s = static_cast<int>(std::lround(mpull.item_values[at(k)])) / 100;
    if (s >= 1 && s - 1 + t <= 50 &&
        typed.substr(0, static_cast<std::size_t>(t)) ==
            item_text.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(t)))
      return true;
    const auto m = static_cast<std::size_t>(std::min<int>(static_cast<int>(typed.size()), std::max(mpull.width, 1)));
    // Without typed characters m is 0 and both sides are empty, so the first item matches.
    return typed.substr(0, m) == item_text.substr(0, m) || typed.substr(0, m) == value_text.substr(0, m);
  };
  if (item > 0) {
    found = item <= mpull.item_count && matches(item) ? 1 : 0;
    return;
  }
  found = 0;
  if (mpull.kind < 1 || mpull.kind > 4) return;
  int match = 0;
  for (int k = 1; k <= mpull.item_count && match == 0; ++k)
    if (matches(k)) match = k;
  found = match != 0 ? 1 : 0;
  // Here the chosen value is the item number, or 0 without a match, whereas Lmpuln stores the
  // typed number.
  mskcom.chosen_list_value = static_cast<float>(match);
  take_match(match);
}

// Goes by text cells, not pixels, and an item reaches over its whole width. The first hit counts;
// found and k are 0 when the cursor is on no item.
void Lmpulc(int& found, int& k) {
  found = 0;
  k = 0;
  for (int i = 1; i <= mpull.item_count; ++i) {
    if (maske.cursor_row == mpull.item_rows[at(i)] && maske.cursor_column >= mpull.item_columns[at(i)] &&
        maske.cursor_column < mpull.item_columns[at(i)] + mpull.width) {
      found = 1;
      k = i;
      return;
    }
  }
}

void Lmknos(int k, int normal) {
  if (k < 1 || k > mpull.item_count) return;
  // The code lies in item_codes for numeric fields and in item_values for text fields, as rdpull
  // left it. For 305 the part is 5 characters wide and starts 2 columns right of the item.
  const int code = numeric_field() ? mpull.item_codes[at(k)] : static_cast<int>(mpull.item_values[at(k)]);
  const int s = code / 100;
  const int w = code % 100;
  // No value part, or one that reaches beyond the 50 characters of an item: nothing to draw over.
  if (s <= 0 || w <= 0 || s - 1 + w > 50) return;
  const std::string part =
      mpull.item_texts[at(k)].str().substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(w));
  const int column = mpull.item_columns[at(k)] + s - 1;
  const CellRect r = Lmxypi(column, w, mpull.item_rows[at(k)]);
  tcolor(role_colour(19), 0);
  if (normal == 1) {
    outte68x(r.y1 + 3, r.x1, part, w);
    Lmline(r.x1, r.y1 + 1, r.x2, r.y1 + 1, 10, 1);
    Lmline(r.x1, r.y2 - 2, r.x2, r.y2 - 2, 9, 1);
  } else {
    // Pressed, the text sits one pixel lower and three further right than in the raised state.
    outte68x(r.y1 + 4, r.x1 + 3, part, w);
    Lmline(r.x1, r.y1 + 1, r.x2, r.y1 + 1, 9, 1);
  }
}

// Lets the highlight follow the cursor cell. The first block takes it off the line just left, and
// the second puts it on the item now under the cursor.
void Lmpulb() {
  if (mpull.list_state <= 0) return;
  int found = 0, k = 0;
  Lmpulc(found, k);
  const int line = mpull.selected_line;
  if (mpull.list_state == 2 && k != line && line >= 1) {
    // Lists of kind 4 and lines that cannot be chosen lose only their frame; in the other cases
    // the item is raised.
    if (mpull.kind == 4 || !selectable(line)) focus_frame(line, 11);
    else draw_item(line, false);
    // The cursor has left the list, so the highlight goes back to the item that matches the field.
    if (found == 0 && mpull.matched_item != 0) {
      draw_item(mpull.matched_item, true);
      mpull.selected_line = mpull.matched_item;
    }
    // Back to 1 so that the next block can highlight the new item in this same call.
    mpull.list_state = 1;
  }
  if (found == 1 && mpull.list_state == 1) {
    // The line pressed at opening, or one reached by key, has not passed through the block above
    // and has to be raised here.
    if (single_choice() && line >= 1 && line != k && (line == mpull.matched_item || maske.last_scan_code != 0)) {
      draw_item(line, false);
      maske.last_scan_code = 0;
    }
    if (selectable(k)) {
      if (mpull.kind == 4) focus_frame(k, 13);
      else draw_item(k, true);
    }
    mpull.list_state = 2;
  }
  // Set for lines that cannot be chosen as well, so that leaving them is noticed.
  if (found == 1) mpull.selected_line = k;
}

int list_mark(int k) {
  if (k < 1 || k > 1000) return 0;
  // Eight marks to a byte, the first in the highest bit: mark 10 is in byte 1 and is shifted down
  // by 6. The unsigned type keeps the shift free of sign bits.
  const auto byte = static_cast<unsigned char>(mpull.marks[static_cast<std::size_t>((k - 1) / 8)]);
  return (byte >> (7 - (k - 1) % 8)) & 1;
}

void set_list_mark(int k, int mark) {
  // Numbers outside 1 to 1000 are ignored here and read as 0 by list_mark.
  if (k < 1 || k > 1000) return;
  auto byte = static_cast<unsigned char>(mpull.marks[static_cast<std::size_t>((k - 1) / 8)]);
  const auto bit = static_cast<unsigned char>(1u << (7 - (k - 1) % 8));
  byte = mark != 0 ? static_cast<unsigned char>(byte | bit) : static_cast<unsigned char>(byte & ~bit);
  mpull.marks[static_cast<std::size_t>((k - 1) / 8)] = static_cast<char>(byte);
}

// Copies between the codes of the shown window and the stored marks of the whole list: mode 1
// stores, other modes load. Code i belongs to list line first + i, so first has to fit the window
// that the codes describe.
void Lmpge1(int mode, int first, std::span<int> marks, int count) {
  if (mpull.kind != 4) return;
  count = std::min<int>(count, static_cast<int>(marks.size()));
  for (int i = 0; i < count; ++i) {
    if (mode == 1) set_list_mark(first + i, marks[static_cast<std::size_t>(i)]);
    else marks[static_cast<std::size_t>(i)] = list_mark(first + i);
  }
}

void Lmpged(int mode, int kind, std::span<int> flags, int count) {
  if (kind != 2) return;
  // Does nothing while a list is open (state 1 or 2), when the marks belong to that list.
  if (!(mpull.list_state <= 0 || mpull.list_state == 1000)) return;
  const int saved_kind = mpull.kind;
  // Lmpge1 works for kind 4 only, so the kind is switched for the copy and put back at the end.
  mpull.kind = 4;
  count = std::clamp(count, 0, 1000);
  if (mode == 1) {
    // Clears whole bytes before storing: 10 flags clear 2 bytes, so marks 11 to 16 are gone too.
    if (count > 0)
      for (int b = 0; b < (count - 1) / 8 + 1; ++b) mpull.marks[static_cast<std::size_t>(b)] = '\0';
    Lmpge1(1, 1, flags, count);
  } else {
    Lmpge1(0, 1, flags, count);
  }
  mpull.kind = saved_kind;
}

void Pulloe(std::string_view kind_text, int mask_word) {
  for (int b = 0; b < 25; ++b) {
    // Bit 0 belongs to item 1: a mask of 5 blocks items 1 and 3.
    if (((static_cast<unsigned>(mask_word) >> b) & 1u) == 0) continue;
    mpull.not_selectable[static_cast<std::size_t>(b)] = 1;
    // Clears the field from which Lmknos takes the position, values for 'S' and codes otherwise,
    // so that no value part is drawn for the item.
    if (!kind_text.empty() && kind_text[0] == 'S') mpull.item_values[static_cast<std::size_t>(b)] = 0.0f;
    else mpull.item_codes[static_cast<std::size_t>(b)] = 0;
  }
}

// Mode 0 saves the screen below the list and mode 1 puts it back. Restoring recomputes the corner,
// so list_row and list_column must not change in between.
void lmpacopd(int mode) {
  if (mpull.save_mode != 0) {
    pop_up_screen(mode == 0 ? 0 : 1);
    if (mode == 0) maske.last_clock_value = -1;
    return;
  }
  const int cw = std::max(1, que_mqw.cell_width);
  const int ch = std::max(1, que_mqw.cell_height);
  // The area starts one cell left of and above the list. Its width of 4 extra cells covers that
  // margin, the two columns of the scroll bar and one cell beyond.
  const int x1 = std::max((mpull.list_column - 2) * cw, 0) + maske.left_offset;
  const int y1 = std::max((mpull.list_row - 2) * ch, 0) + maske.top_offset;
  const int x2 = std::min(x1 + (mpull.width + 4) * cw, maske.max_x);
  const int y2 = std::min(y1 + (mpull.item_count + 4) * ch, maske.max_y);
  if (mode == 0) {
    Regcop(0, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
           static_cast<std::int16_t>(y2));
    maske.last_clock_value = -1;
  } else {
    Regcop(1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), 0, 0);
  }
}

void Lmscrb(int mode) {
  if (mpull.scroll_mode != 1) return;
  // The trough leaves out the first and the last row of the bar, where a click scrolls by single
  // lines.
  const CellRect top = Lmxypi(bar_column(), 2, mpull.list_row + 1);
  const CellRect bottom = Lmxypi(bar_column(), 2, mpull.list_row + mpull.item_count - 2);
  const int H = bottom.y2 - top.y1 + 1;
  if (H <= 2) return;  // a list of two shown items has no trough
  const int total = std::max(mpull.total_count, 1);
  int offset = static_cast<int>(static_cast<double>(mpull.first_shown - 1) / total * H);
  int size = static_cast<int>(static_cast<double>(H) * mpull.item_count / total);
  const int D = maske.max_y / 25;
  if (size < D) {
    const int q = D > size ? (mpull.total_count - mpull.item_count + 1) / (D - size) : 0;
    if (q > 0) offset -= mpull.first_shown / q;  // very short lists keep their offset
    size = D;
  }
  offset = std::clamp(offset, 0, std::max(H - size, 0));
  int thumb_top = maske.thumb_top, thumb_bottom = maske.thumb_bottom;
  // Other modes redraw the thumb where it was last stored.
  if (mode == 0) {
    thumb_top = top.y1 + 1 + offset;
    thumb_bottom = thumb_top + size - 2;
  }
  // Trough, then the thumb over it.
  eboxf(static_cast<std::int16_t>(top.x1), static_cast<std::int16_t>(top.y1), static_cast<std::int16_t>(top.x2),
        static_cast<std::int16_t>(bottom.y2), static_cast<std::int16_t>(role_colour(9)));
  eboxf(static_cast<std::int16_t>(top.x1 + 1), static_cast<std::int16_t>(thumb_top),
        static_cast<std::int16_t>(top.x2 - 1), static_cast<std::int16_t>(thumb_bottom),
        static_cast<std::int16_t>(role_colour(2)));
  Lmline(top.x1, thumb_top - 1, top.x2, thumb_top - 1, 11, 1);
  Lmline(top.x1, thumb_bottom + 1, top.x2, thumb_bottom + 1, 11, 1);
  Lmline(top.x1 + 1, thumb_bottom, top.x2 - 1, thumb_bottom, 9, 1);
  Lmline(top.x2 - 1, thumb_top, top.x2 - 1, thumb_bottom, 9, 1);
  Lmline(top.x1 + 1, thumb_top, top.x2 - 1, thumb_top, 10, 1);
  Lmline(top.x1 + 1, thumb_top, top.x1 + 1, thumb_bottom, 10, 1);
  // Kept for the hit tests on the bar and for the grip, which is drawn at the middle of these two.
  maske.thumb_top = thumb_top;
  maske.thumb_bottom = thumb_bottom;
}

bool cursor_on_list_thumb() {
  if (mpull.scroll_mode != 1 || mpull.item_count <= 0) return false;
  const int bar = bar_column();
  if (maske.cursor_column < bar || maske.cursor_column > bar + 2) return false;
  // The cursor is known by text row, so the row is turned into a pixel height on a screen of 25
  // rows: row 10 of 479 pixels gives 191.
  const int y = maske.max_y * maske.cursor_row / 25;
  // A thumb_bottom of 0 means that no thumb position has been stored yet.
  const int thumb_row = maske.thumb_bottom > 0 ? maske.thumb_top : 0;
  return y > thumb_row && y <= maske.thumb_bottom + 1;
}

void start_thumb_drag() {
  // From now on Lmmaus drops sideways motion, which keeps the pointer on the bar until
  // end_thumb_drag.
  mpull.thumb_drag = 1;
  Lmscpf(7);
}

void end_thumb_drag() {
  mpull.thumb_drag = 0;
  Lmscrb(0);  // the thumb at its place for the first item shown, without the grip
  maske.mouse_y = (maske.thumb_top + maske.thumb_bottom) / 2;
}

int drag_list_thumb(int dy) {
  if (mpull.thumb_drag != 1 || dy == 0) return 0;
  // One line for each unit of mouse motion, but not more than one window: a motion of 30 with 20
  // items shown scrolls 20 lines.
  const int lines = std::min(std::abs(dy), mpull.item_count);
  const int scrolled = Lmpscr(dy > 0 ? lines : -lines);
  if (mpull.scroll_state == 999) mpull.scroll_state = 0;  // at an end: nothing to scroll, the drag goes on
  // Scrolling redraws the thumb, which wipes the grip off.
  Lmscpf(7);
  return scrolled;
}

// With n given, as from keys or a drag, it moves by n lines; with 0 the cursor's place on the bar
// decides. Returns the lines really moved, negative towards the start.
int Lmpscr(int n) {
  if (mpull.scroll_mode != 1 || mpull.item_count <= 0) return 0;
  const int count = mpull.item_count;
  const int total = mpull.total_count;
  int step = 0;  // lines toward the end (negative: toward the start)
  if (n != 0) {
    step = n;
  } else {
    const int bar = bar_column();
    if (maske.cursor_column < bar || maske.cursor_column > bar + 2) return 0;
    const int y = maske.max_y * maske.cursor_row / 25;
    const int thumb_row = maske.thumb_bottom > 0 ? maske.thumb_top : 0;
    if (cursor_on_list_thumb()) {
      mpull.thumb_drag = 1;  // the event reader moves the list while the button is held
      return 0;
    }
    // The first and last row of the bar move one line, the trough beside the thumb half a window:
    // 10 lines when 20 are shown.
    const int page = std::max(count / 2, 1);
    if (y <= thumb_row && maske.cursor_row >= mpull.list_row) step = maske.cursor_row == mpull.list_row ? -1 : -page;
    else if (maske.cursor_row <= last_list_row()) step = maske.cursor_row == last_list_row() ? 1 : page;
  }
  if (step < 0) {
    if (mpull.first_shown < 2) {
      // 999 tells the caller that the list is already at its end in this direction.
      mpull.scroll_state = 999;
      return 0;
    }
    step = -std::min(-step, mpull.first_shown - 1);
    mpull.scroll_state = 1;
  } else if (step > 0) {
    if (mpull.first_shown > total - count) {
      mpull.scroll_state = 999;
      return 0;
    }
    step = std::min(step, total - mpull.first_shown - count + 1);
    mpull.scroll_state = 2;
  } else {
    return 0;
  }
  // The marks have to be stored while first_shown still belongs to the codes. They are loaded
  // again after the refill, when both describe the new window.
  if (mpull.kind == 4) Lmpge1(1, mpull.first_shown, mpull.item_codes, count);
  if (mpull.kind == 4 && selectable(mpull.selected_line)) focus_frame(mpull.selected_line, 11);
  mpull.first_shown += step;
  refill_items();
  if (mpull.kind == 4) Lmpge1(0, mpull.first_shown, mpull.item_codes, count);
  const auto shift = [&](int line) {
    const int moved = line - step;
    return (line == 0 || moved < 1 || moved > count) ? 0 : moved;
  };
  // By key the highlight stays on its line and shows the next item; by the
  // mouse it follows its item.
  if (n == 0) mpull.selected_line = shift(mpull.selected_line);
  mpull.matched_item = shift(mpull.matched_item);
  if (mpull.kind != 4) {
    // An item that matches the field becomes the matched item of the new window.
    for (int k = 1; k <= count; ++k) {
      bool match = false;
      // Only numeric fields are compared again; in a text field the shifted matched_item stands.
      if (numeric_field())
        match = mpull.no_preselection != 1 && std::fabs(mpull.item_values[at(k)] - mskcom.chosen_list_value) < 0.001f;
      if (match && selectable(k)) {
        mpull.matched_item = k;
        mpull.selected_line = k;
        break;
      }
    }
  }
  draw_items();
  draw_bar();
  Lmscrb(0);
  mpull.scroll_state = 0;
  return step;
}

void list_move_to_line(int k) {
  if (k < 1 || k > mpull.item_count) return;
  const int old = mpull.selected_line;
  if (old >= 1 && old != k) {
    // A line that cannot be chosen has no pressed state to undo, so only its frame is redrawn.
    if (mpull.kind == 4 || !selectable(old)) focus_frame(old, 11);
    else draw_item(old, false);
  }
  cursor_to_item(k);
  if (selectable(k)) {
    if (mpull.kind == 4) focus_frame(k, 13);
    else draw_item(k, true);
  }
  // Recorded for blocked lines too, so the cursor can stand on them without a highlight.
  mpull.selected_line = k;
  // Tells Lmpulb that there is now a highlight to take off when the cursor moves on.
  if (mpull.list_state == 1) mpull.list_state = 2;
}

// Returns 0 when the item cannot be chosen, 2 when its mark was switched and the list stays open,
// and 1 when it was taken and the list is finished.
int choose_list_item(int k, bool by_enter) {
  if (!selectable(k)) return 0;
  if (mpull.kind == 4) {
    int& mark = mpull.item_codes[at(k)];
    mark = mark == 1 ? 0 : 1;
    set_list_mark(mpull.first_shown + k - 1, mark);
    draw_item(k, mark == 1);
    focus_frame(k, 13);
    mskcom.cursor_position = 1;
    if (by_enter) {
      const int next = Lmchkt(1, k);
      // A result not beyond k means that no later item can be chosen; the highlight then stays
      // where it is.
      if (next > k) list_move_to_line(next);
    }
    return 2;
  }
  mpull.list_state = -1;
  // The same form that Lmpula compares at the next opening: the value in a numeric field, the item
  // number in a text field.
  mpull.chosen_value = numeric_field() ? mpull.item_values[at(k)] : static_cast<float>(k);
  mskcom.chosen_list_value = mpull.chosen_value;
  return 1;
}

namespace {

int read_button(int current) {
  if (maske.mouse_present != 1) return current;
  int dx = 0, dy = 0, button = current;
  // Only the button matters here; the motion read along with it is thrown away. Without a mouse or
  // a hook the button passed in comes back.
  if (mask_hooks().mouse_motion) mask_hooks().mouse_motion(dx, dy, button);
  return button;
}

}  // namespace

void Lmscpf(int role) {
  const CellRect bar = Lmxypi(bar_column(), 2, mpull.list_row);
  const int x = (bar.x1 + bar.x2) / 2 - 1;
  const int y = (maske.thumb_top + maske.thumb_bottom) / 2;
  const int cell = maske.max_y / 25;
  // A thumb higher than one text row has room for the large grip; a smaller one gets the short
  // mark.
  if (maske.thumb_bottom - maske.thumb_top > cell) {
    for (int dx = -3; dx <= 3; dx += 3) Lmline(x + dx, y - 4, x + dx, y + 3, role, 1);
    Lmline(x - 3, y + 3, x + 3, y - 4, role, 1);
  } else {
    Lmline(x - 1, y - 1, x + 1, y + 1, role, 2);
    Lmline(x - 1, y, x + 1, y, role, 1);
  }
  maske.pointer_placed = 0;
}

void Lmmaus(int& dx, int& dy, int& button) {
  dx = 0;
  dy = 0;
  if (maske.mouse_present == 1 && mask_hooks().mouse_motion) mask_hooks().mouse_motion(dx, dy, button);
  // A drag goes up and down only; sideways motion would take the pointer off the bar.
  if (mpull.thumb_drag == 1) dx = 0;
  // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
  maske.mouse_x = std::clamp(maske.mouse_x + dx, maske.left_offset, std::max(maske.left_offset, maske.max_x));
  maske.mouse_y = std::clamp(maske.mouse_y + dy, maske.top_offset, std::max(maske.top_offset, maske.max_y));
}

int Lmtast() {
  if (mask_hooks().redraw_clock) mask_hooks().redraw_clock();
  int button = read_button(0);
  // A new press counts only if it lasts through five short waits; letting go in between returns 0.
  // Once held_button is set the button is reported at once, and this function does not clear it.
  if (button != 0 && maske.held_button == 0) {
    for (int wait = 0; wait < 5; ++wait) {
      wdelay(2);
      button = read_button(button);
      if (button == 0) return 0;
    }
    maske.held_button = 1;
  }
  return button;
}

}  // namespace framework

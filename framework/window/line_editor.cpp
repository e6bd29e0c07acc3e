/*
 * Edits one mask field in place, with an optional pulldown list attached. Strinp runs the loop: it
 * draws the field, waits for one event, lets the list take picks and scroll clicks, has Lmchkz
 * sort the key and then enters a character through Chknum and Actcha. The state lives in the
 * shared records mskcom, maske and mpull, so the helpers rely on Strinp having set the field's
 * row, columns and cursor first. Cursor positions count from 1; n + 1 stands behind the last cell,
 * where numbers grow from the right. After a change follow_list passes the new text to the list.
 */
#include "framework/window/line_editor.h"

#include <algorithm>
#include <cmath>

#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_input.h"
#include "framework/window/field_seams.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"

namespace framework {

namespace {

// Shared by the drawing helpers below. Strinp swaps the two while it edits a one-cell field and
// its finish step swaps them back, so an exit that skipped finish would leave later fields drawn
// in the wrong colours.
int text_role = 5;
int background_role = 6;

void show_field(const std::string& buffer, int n) {
  Lmseti(mskcom.field_row, mskcom.first_column, buffer, n, role_colour(text_role), role_colour(background_role));
}

void show_cursor_cell(const std::string& buffer, int n, bool inverted) {
  // Numeric entry leaves the cursor at n + 1, which has no cell; the clamp shows it on the last
  // one and keeps the buffer index in range.
  const int pos = std::clamp(mskcom.cursor_position, 1, n);
  const int column = std::max(mskcom.first_column + pos - 1, mskcom.first_column);
  const std::string one(1, buffer[static_cast<std::size_t>(pos - 1)]);
  if (inverted) Lmseti(mskcom.field_row, column, one, 1, role_colour(background_role), role_colour(text_role));
  else Lmseti(mskcom.field_row, column, one, 1, role_colour(text_role), role_colour(background_role));
}

void field_frame(int n, bool active) {
  if (field_frames_drawn()) Lmeumr(mskcom.field_row, mskcom.first_column, n, active ? 13 : 11, 0);
}

bool in_field(int row, int column, int first, int n) {
  return row == mskcom.field_row && column >= first && column <= first + n - 1;
}

// The typed text follows the attached list.
void follow_list(const std::string& buffer, int n) {
  if (mpull.kind < 1 || mpull.kind > 4) return;
  // Index 0 hands the text over without naming an item; names_an_item passes 1 to item_count to
  // test one item at a time.
  if (mskcom.text_field_flag == 1) {
    int found = 0;
    Lmpuls(buffer, n, 0, found);
  } else {
    Lmpuln(buffer, n);
  }
}

// Whether the field's text names an item of the list at all (a greyed one
// included): a numeric field by the value its typing gave, a text field by
// the items' texts.
bool names_an_item(const std::string& buffer, int n) {
  for (int k = 1; k <= mpull.item_count; ++k) {
    if (mskcom.text_field_flag == 1) {
      int found = 0;
      Lmpuls(buffer, n, k, found);
      if (found == 1) return true;
    } else if (std::fabs(mpull.item_values[static_cast<std::size_t>(k - 1)] - mskcom.chosen_list_value) < 0.001f) {
      return true;
    }
  }
  return false;
}

// A digit of a list of kind 3 must be the value of an enabled item.
bool digit_of_enabled_item(int key) {
  for (int k = 0; k < mpull.item_count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (mpull.not_selectable[i] == 0 && std::lround(mpull.item_values[i]) == key - '0') return true;
  }
  return false;
}

}  // namespace

void Actbla(std::string& buffer, int n, int position) {
  // Keeps what stands before position and moves it to the right edge. With n = 6, "123   " and
  // position 4 keep 3 characters and give "   123". With the cursor behind the field, "   123" and
  // position 7 are cut to 5 characters and give "    12", so the last digit goes. Position 1 keeps
  // nothing and blanks the field.
  const int keep = std::clamp(std::min(position - 1, n - 1), 0, n);
  const std::string before = buffer.substr(0, static_cast<std::size_t>(keep));
  std::string out(static_cast<std::size_t>(n), ' ');
  out.replace(static_cast<std::size_t>(n - keep), static_cast<std::size_t>(keep), before);
  buffer.replace(0, static_cast<std::size_t>(n), out);
  show_field(buffer, n);
  mskcom.cursor_position = n + 1;
}

void Actcha(std::string& buffer, int n) {
  const char c = static_cast<char>(mskcom.key);
  // One-cell fields and fields with a list fill up in normal use, so reaching the end does not
  // beep there.
  const bool quiet = n <= 1 || mpull.kind != 0;
  if (mskcom.text_field_flag == 1) {
    const int pos = std::min(mskcom.cursor_position, n);
    buffer[static_cast<std::size_t>(pos - 1)] = c;
    Lmseti(mskcom.field_row, mskcom.first_column + pos - 1, std::string(1, c), 1, role_colour(text_role),
           role_colour(background_role));
    ++mskcom.cursor_position;
    // A text cursor stays on the last cell instead of going behind it, so further characters
    // overwrite that cell.
    if (mskcom.cursor_position > n) {
      mskcom.cursor_position = n;
      if (!quiet) field_beep(1);
    }
    return;
  }
  if (mskcom.cursor_position <= n) {
    buffer[static_cast<std::size_t>(mskcom.cursor_position - 1)] = c;
    ++mskcom.cursor_position;
  } else {
    if (buffer[0] != ' ') {
      if (!quiet) field_beep(1);  // the field is full: the last character is replaced
    } else if (buffer[static_cast<std::size_t>(n - 1)] != ' ') {
      // Shifts the number one cell to the left to free the last cell: "    12" and the key 3 give
      // "   123". If the last cell is still blank, as after Actbla with position 1, no shift is
      // needed.
      buffer.erase(0, 1);
      buffer.insert(static_cast<std::size_t>(n - 1), 1, ' ');
    }
    buffer[static_cast<std::size_t>(n - 1)] = c;
  }
  show_field(buffer, n);
}

bool Chknum() {
  int& key = mskcom.key;
  if (mpull.yes_no == 1) {
    if (key == 'J' || key == 'j') key = '1';
    if (key == 'N' || key == 'n') key = '0';
    if (key == '0' || key == '1') return false;
    field_beep(1);
    return true;
  }
  if (key == ',') key = '.';
  const std::string allowed = mskcom.integer_flag == 1 ? "0123456789+-eE" : "0123456789+-eE.";
  // The range test comes before the narrowing to char; without it a key code such as 305 (256 +
  // 49) could turn into the digit 1 and be accepted.
  if (key > 0 && key < 256 && allowed.find(static_cast<char>(key)) != std::string::npos) return false;
  field_beep(1);
  return true;
}

void Lmzelb(int mode, std::string& text, int n) {
  int& cursor = mskcom.cursor_position;
  if (mode == 1) {
    // A blank goes in only if the last cell is blank, since that cell is dropped to keep the
    // length at n; otherwise a character would be lost.
    if (text[static_cast<std::size_t>(n - 1)] == ' ') {
      const int pos = std::clamp(cursor, 1, n);
      text.erase(static_cast<std::size_t>(n - 1), 1);
      text.insert(static_cast<std::size_t>(pos - 1), 1, ' ');
    } else {
      field_beep(1);
    }
  } else if (mode == 2) {
    const int pos = std::clamp(cursor, 1, n);
    text.erase(static_cast<std::size_t>(pos - 1), 1);
    text.insert(static_cast<std::size_t>(n - 1), 1, ' ');
  } else {
    if (cursor <= 1) {
      field_beep(1);
    } else {
      // A cursor behind the field counts as standing on the last cell, where it is also shown:
      // with n = 6, cursor 7 becomes 6, cell 5 is deleted and the cursor ends on 5.
      cursor = std::min(cursor, n);
      text.erase(static_cast<std::size_t>(cursor - 2), 1);
      text.insert(static_cast<std::size_t>(n - 1), 1, ' ');
      --cursor;
    }
  }
  show_field(text, n);
  follow_list(text, n);
}

void Lmmocu(int mode, int n) {
  int& cursor = mskcom.cursor_position;
  // With a list of kind 4 the cursor does not move within the field; both directions leave it at
  // once.
  if (mode == 1) {
    if (cursor < n && mpull.kind != 4) ++cursor;
    else mskcom.iret = iret_code::next_field;
    return;
  }
  if (cursor <= 1 || mpull.kind == 4) {
    mskcom.iret = iret_code::previous_field;
    return;
  }
  // A cursor behind the field is displayed on the last cell, so one visible step needs two: with n
  // = 6 it goes from 7 to 5. In a one-cell field this gives 0, which the next line lifts to 1.
  cursor -= (mskcom.last_column + 1 < mskcom.first_column + cursor) ? 2 : 1;
  cursor = std::max(cursor, 1);
}

void Strinp(int start_column, int first_column, std::string& buffer, const std::string& text_in, int n, int row) {
  std::string text = text_in;
  text.resize(static_cast<std::size_t>(n), ' ');
  mskcom.key_read = 0;
  mpull.l_buffer.assign("   ");
  mskcom.first_column = first_column;
  mskcom.last_column = first_column + n - 1;
  mskcom.field_row = row;
  mskcom.cursor_position = start_column - first_column + 1;
  mskcom.edit_mode = 1;
  if (n == 1) std::swap(text_role, background_role);

  // Common end of all exits: hides the list, takes back the active frame and the colour swap.
  // edit_mode is cleared only when event_state is 1; a click or hot key still on its way to
  // another field leaves it set.
  const auto finish = [&] {
    Lmpula(0);
    field_frame(n, false);
    if (n == 1) std::swap(text_role, background_role);
    if (maske.event_state == 1) mskcom.edit_mode = 0;
  };

  // Entered by a click elsewhere: the mask loop walks to the clicked field.
  const bool edited_here = in_field(maske.field_row, maske.field_column, first_column, n);
  // maske.field_row and field_column still hold the field that last waited for an event. That
  // field is entered again even if the click lies elsewhere, so a walk that comes back to it stops
  // there. After an Alt hot key (extended_key of 2 or more) the cursor cell does not count as a
  // click. A field passed over leaves buffer untouched.
  if (maske.event_state == 2) {
    const bool cursor_here = maske.extended_key < 2 && in_field(maske.cursor_row, maske.cursor_column, first_column, n);
    if (!edited_here && !cursor_here) {
      mskcom.iret = (row == maske.rows && first_column == 76) ? iret_code::previous_page : iret_code::next_field;
      mpull.l_key_words[0] = 0;
      finish();
      return;
    }
  }
  buffer = text;

  // A yes/no field clicked from another field flips at once.
  if (mpull.yes_no == 1 && maske.event_state == 2 && !edited_here) {
    // A blank cell also turns into 1, since only 1 becomes 0. Setting event_state back to 1 uses
    // up the click, so the walk ends here.
    const auto pos = static_cast<std::size_t>(std::clamp(mskcom.cursor_position, 1, n) - 1);
    buffer[pos] = buffer[pos] == '1' ? '0' : '1';
    maske.event_state = 1;
    mskcom.iret = iret_code::accepted;
    show_field(buffer, n);
    finish();
    return;
  }

  bool show = true;
  bool typed_no_item = false;  // the last key put a character into the field that matched no item
  for (;;) {
    if (show) {
      // Still the code of the previous pass, or the caller's on the first one; after help the
      // field is redrawn but the list is not.
      if (mskcom.iret != iret_code::help_shown) {
        if (mpull.kind >= 1 && mpull.kind <= 4) Lmpula(mskcom.list_redraw_mode);
        mskcom.list_redraw_mode = 1;
      }
      show_field(buffer, n);
      field_frame(n, true);
      show = false;
    }
    // Reset before each event, so that the code tested further down belongs to this event. It must
    // stay behind the help test above, which needs the old one.
    mskcom.iret = iret_code::accepted;
    if (mpull.kind != 2) show_cursor_cell(buffer, n, true);
    Easlin();

    // Wait for one event.
    const bool help = mpull.help_topic_1 != 0 || mpull.help_topic_2 != 0;
    const bool editable = !(mpull.kind != 0 && mpull.list_column == first_column && mpull.list_row == row) && row != 25;
    if (help) Menugri(1, 111);
    if (editable) {
      Menugri(1, 109);
      Menugri(1, 110);
    }
    maske.field_row = mskcom.field_row;
    maske.field_column = mskcom.first_column;
    maske.event_state = 1;
    int key = 0;
    if (field_seams().read_event) {
      key = field_seams().read_event(buffer, n);
    } else {
      std::int32_t k = 0;
      Reakbd(k, buffer, n);
      key = k;
    }
    mskcom.key = key;
    if (help) Menugri(0, 111);
    if (editable) {
      Menugri(0, 109);
      Menugri(0, 110);
    }
    mskcom.key_read = 1;

    maske.extended_key = 0;
    // Enter on an item of the shown list, or a left click on it, picks it.
    const bool list_up = mpull.list_shown == 1 && mpull.kind >= 1 && mpull.kind <= 4 && mpull.list_state != -1;
    // Text typed into the field that names no item (the typing put the
    // cursor back on the field, which may lie on an item's cells) is the
    // field's value: Enter then picks nothing from the list.
    const bool typed_without_item = typed_no_item && mpull.matched_item == 0 && maske.cursor_row == mskcom.field_row &&
                                    maske.cursor_column == mskcom.first_column;
    const bool enter = maske.event_state == 1 && mskcom.key == 13 && !typed_without_item;
    const bool click = maske.event_state == 2 && maske.button_state == 1;
    // A click on the scroll bar of the list scrolls it; the field stays.
    if (list_up && click && mpull.scroll_mode == 1 && maske.cursor_column >= mpull.list_column + mpull.width &&
        maske.cursor_column <= mpull.list_column + mpull.width + 2 && maske.cursor_row >= mpull.list_row &&
        maske.cursor_row <= mpull.list_row + mpull.item_count - 1) {
      // The bar covers three columns right of the items: a list at column 10 with width 20 reacts
      // in columns 30 to 32, on the rows of its items.
      Lmpscr(0);
      mpull.thumb_drag = 0;
      maske.event_state = 1;
      continue;
    }
    if (list_up && (enter || click)) {
      int found = 0, k = 0;
      Lmpulc(found, k);
      if (found == 1) {
        const int picked = choose_list_item(k, enter);
        // From here a click on an item counts as a key press. If the choice did not succeed the
        // field goes on waiting; otherwise the key becomes Enter, so the code below treats the
        // pick like Enter in the field.
        maske.event_state = 1;
        if (picked != 1) continue;
        mskcom.key = 13;
      }
    }
    if (maske.event_state >= 2) {
      Lmpula(0);
      if (mskcom.iret == iret_code::next_field) {
        show_field(text, n);
        field_frame(n, false);
      }
      break;
    }
    show_cursor_cell(buffer, n, false);
    field_frame(n, true);
    if (mskcom.text_field_flag == 0 && mskcom.key == ',') mskcom.key = '.';
    Lmchkz(buffer, n);
    if (maske.extended_key >= 2) {
      // An Alt hot key: the mask loop finds its item as after a click.
      maske.field_row = row;
      maske.field_column = first_column;
      maske.event_state = 2;
      mskcom.iret = row == maske.rows ? iret_code::previous_page : iret_code::next_field;
      Lmpula(0);
      show_field(text, n);
      field_frame(n, false);
      break;
    }
    // The code left by Lmchkz decides: negative means the key is dealt with and the field goes on,
    // 0 to 999 ends the field unless the L key list keeps it open, and larger values mean a
    // character to enter.
    const int iret = mskcom.iret;
    if (iret < 0) typed_no_item = false;  // a move in the field or the list
    if (iret < 0) {
      if (iret != iret_code::help_shown) mskcom.edit_mode = 2;
      if (iret == iret_code::help_shown) show = true;
      continue;
    }
    if (iret >= 0 && iret <= 999) {
      if (iret == 0 && mpull.l_key_words[0] == 1 && field_seams().l_key_list) {
        if (mpull.l_buffer.str() == "LL ") mpull.l_buffer.assign("   ");
        const int result = field_seams().l_key_list(buffer, n);
        if (result == 2) mskcom.list_redraw_mode = 2;
        if (result > 0) {
          show = true;
          continue;
        }
      }
      break;
    }

    // A character for the field.
    if (mskcom.text_field_flag == 0 && mskcom.key == ' ') {
      Actbla(buffer, n, mskcom.cursor_position);
      follow_list(buffer, n);
      continue;
    }
    // With l_key_words[0] set, the check is skipped because Chknum would reject the letter L,
    // which has to reach the list call below.
    if (mskcom.text_field_flag == 0 && mpull.l_key_words[0] != 1 && Chknum()) continue;
    if (mpull.kind == 3 && !digit_of_enabled_item(mskcom.key)) continue;
    // The first character typed after entry replaces the old value, while after a cursor move
    // (edit_mode 2) it changes the existing one. In a numeric field with n = 6, "   123" and the
    // key 7 give "     7", and a following 5 gives "    75".
    if (mskcom.edit_mode == 1) {
      if (mskcom.text_field_flag == 1) {
        for (int i = 1; i < n; ++i) buffer[static_cast<std::size_t>(i)] = ' ';
        show_field(buffer, n);
      } else {
        Actbla(buffer, n, 1);
      }
    }
    mskcom.edit_mode = 2;
    Actcha(buffer, n);
    follow_list(buffer, n);
    // Has to follow follow_list, which hands the new text to the list before the match is read.
    // Enter then accepts this text instead of picking the item under the cursor.
    typed_no_item = mpull.kind >= 1 && mpull.kind <= 4 && mpull.matched_item == 0 && !names_an_item(buffer, n);
    if (mpull.l_key_words[0] == 1 && (mskcom.key == 'L' || mskcom.key == 'l') && field_seams().l_key_list) {
      mskcom.iret = iret_code::accepted;
      const int result = field_seams().l_key_list(buffer, n);
      if (result == 2) mskcom.list_redraw_mode = 2;
      if (result > 0) {
        show = true;
        continue;
      }
      break;
    }
    // In a list of kind 3 a single accepted digit is the whole choice, so the field ends without
    // Enter.
    if (mpull.kind == 3) {
      mskcom.iret = iret_code::accepted;
      break;
    }
  }

  if (mpull.signed_kind == -4 && mskcom.iret != 0 && mskcom.key_read == 1) Lmpula(-1);
  finish();
}

}  // namespace framework

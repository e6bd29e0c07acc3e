/*
 * Runs the input of one mask field, from showing its value to returning a checked result and a
 * code for where to go next. Fne chooses between Alfein for text and Numein for numbers; both let
 * Strinp edit the field, then read mskcom.iret and accept, replace or refuse the entry. Lmchkz
 * turns a key into such a code or an editing step, and Lmchkt finds the next selectable list line.
 * The functions share their state through mpull, mskcom and maske, so the caller has to fill in
 * the list data of mpull before the call. Endc handles the end button of a mask as a one-character
 * text field.
 */
#include "framework/window/field_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/core/text_utils.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/events.h"
#include "framework/window/field_display.h"
#include "framework/window/field_seams.h"
#include "framework/window/line_editor.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/loadmenu.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "platform/records/records.h"

namespace framework {

namespace {

// Field text colours: role 5 on role 6.
int field_text_colour() { return role_colour(5); }
int field_background() { return role_colour(6); }

// Cuts or fills with blanks to exactly n characters, so fixed-length texts can be compared with
// ==; a negative n counts as 0.
std::string padded(std::string_view s, int n) {
  std::string out(s.substr(0, std::min<std::size_t>(s.size(), static_cast<std::size_t>(std::max(n, 0)))));
  out.resize(static_cast<std::size_t>(std::max(n, 0)), ' ');
  return out;
}

// Rounded half away from zero.
double round_half_away(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// The list kind of a field as the field input works with it: the absolute
// value, kind 6 taken as 4, a closed list (above 10) as its open kind.
int folded_kind(int signed_kind) {
  // For example, -6 becomes 4, 13 becomes 3 and -2 becomes 2.
  int k = std::abs(signed_kind);
  if (k == 6) k = 4;
  if (k > 10) k -= 10;
  return k;
}

void take_list_kind() {
  // signed_kind has to be taken first: the sign and the closed kinds above 10 are lost in kind but
  // still needed by Lmchkt, arrow_in_list and the closed-list checks. A second call on the folded
  // kind would overwrite them.
  mpull.signed_kind = mpull.kind;
  mpull.kind = folded_kind(mpull.kind);
}

// The field's list sits at the field itself (it replaces the field's text).
bool list_at_field(int column, int row) {
  return mpull.kind != 0 && mpull.list_column == column && mpull.list_row == row;
}

bool multiple_choice() { return mpull.kind == 4; }

bool list_attached() { return mpull.kind >= 1 && mpull.kind <= 4; }

// Alt hot keys: scan codes of the letter rows and of the Alt digits.
bool alt_hot_key(int code) {
  return (code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50) ||
         (code >= 120 && code <= 130);
}

int read_real(std::string_view text, std::string_view format, float& value) {
  return platform::read_internal(text, format, {value});
}

// Up and Down in a field with an attached list.
void arrow_in_list(int step) {
  // The code for leaving the field depends on the arrow flag: with flag 0 it is 2 for Up and 4 for
  // Down, with flag 1 it is 6 and 7.
  const int arrow = mskcom.arrow_code_flag;
  const int leave = step < 0 ? 2 + 4 * arrow : 4 + 3 * arrow;
  const int count = mpull.item_count;
  const bool at_edge = step < 0 ? mpull.selected_line == 1 : mpull.selected_line == count;
  const bool enters = step < 0 ? (mpull.selected_line != 0 || mpull.signed_kind < 0 || mpull.scroll_mode > 0)
                               : (mpull.selected_line < count || mpull.signed_kind < 0 || mpull.scroll_mode > 0);
  if (!list_attached() || !enters) {
    mskcom.iret = leave;
    return;
  }
  int next = Lmchkt(step, mpull.selected_line);
  if (next == 0) {
    mskcom.iret = leave;
    return;
  }
  if (at_edge && (mpull.scroll_mode > 0 || mpull.signed_kind < 0)) {
    if (mpull.scroll_mode > 0) {
      // With 40 items in total and 10 shown, the end is reached once first_shown is 31, the start
      // once it is 1.
      const bool at_end = step < 0 ? mpull.first_shown <= 1 : mpull.total_count - count + 1 <= mpull.first_shown;
      if (at_end) {
        // At the very end of a scrolling list a positive kind lets the arrow leave the field,
        // while a negative one keeps the user in it with a beep.
        if (mpull.signed_kind >= 0) {
          mskcom.iret = leave;
        } else {
          field_beep(1);
          mskcom.iret = iret_code::go_on;
        }
        return;
      }
      // The list moves by one item under the selection; the selected line is not changed here.
      Lmpscr(1 * step);
      mskcom.iret = iret_code::go_on;
      return;
    }
    // A list that does not scroll but has a negative kind wraps round to its opposite edge.
    next = step < 0 ? count : 1;
  }
  list_move_to_line(next);
  mskcom.iret = iret_code::go_on;
}

}  // namespace

std::string field_number_text(float value, std::string_view edit_format) {
  std::string text(20, ' ');
  std::string format(trim_blanks(edit_format));
  // The format comes with its parenthesis, as in "(I5)", so the letter stands at index 1; anything
  // shorter counts as F.
  const char letter = format.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(format[1]))) : 'F';
  if (letter == 'I') {
    const double r = round_half_away(value);
    // The clamp keeps the conversion to a 32-bit integer in range. A value of 2.5 is shown as 3
    // and -2.5 as -3.
    const auto i = static_cast<std::int32_t>(std::clamp(r, -2.0e9, 2.0e9));
    platform::write_internal(text, format, {i});
  } else {
    // In an E field numbers below 100000 in absolute value are written in plain notation: 1234.5
    // appears as 1234.500, right-aligned in ten columns.
    if (letter == 'E' && std::fabs(value) < 1.0e5f) format = "(F10.3)";
    platform::write_internal(text, format, {value});
  }
  return padded(text, 20);
}

std::string marker_text(int marker) {
  std::string t = marker >= 0 ? " V" : std::string(" ") + static_cast<char>(154);  // U-umlaut, code page 850
  const int m = std::abs(marker);
  // Marker 12 gives " V12" and marker -3 the umlaut with 3. Above 99999 the number is left out and
  // only the letter remains.
  if (m <= 99999) t += std::to_string(m);
  return padded(t, 21);
}

void Lmchkz(std::string& text, int n) {
  mskcom.proposal_taken = 0;
  int code = 0;
  // An ordinary character arrives in mskcom.key. If that is zero the key was an extended one, and
  // its scan code is used instead, which is why extended_key is 0 here and 1 or the hot key's code
  // below.
  if (mskcom.key != 0) {
    code = mskcom.key;
    maske.extended_key = 0;
  } else {
    code = maske.last_scan_code;
    if (alt_hot_key(code)) {
      // A hot key is passed on in extended_key and ends the function at once, so iret keeps the
      // value it had before the call.
      maske.extended_key = code;
      return;
    }
    maske.extended_key = 1;
  }
  mskcom.iret = iret_code::go_on;
  const bool special = maske.extended_key == 1;
  const int arrow = mskcom.arrow_code_flag;

  if (code == 13) {
    mskcom.iret = iret_code::accepted;
  } else if (code == 27) {
    // In a multiple-choice list Escape does not leave the mask but ends the field as accepted,
    // with no line selected.
    if (multiple_choice() && maske.button_state == 0) {
      mskcom.iret = iret_code::accepted;
      Lmpula(2);
      mpull.selected_line = 0;
    } else {
      mskcom.iret = iret_code::leave_mask;
    }
  } else if (code == 9 || (code == 43 && !special && mskcom.text_field_flag == 0)) {
    // Tab takes the proposal in any field, a typed plus sign only in a number field, because in a
    // text field it is an ordinary character.
    mskcom.iret = iret_code::take_proposal;
    mskcom.proposal_taken = 1;
    load_menu.take_over = 1;  // a load-transfer field takes the proposal's binding
  } else if (code == 8 && !special) {
    Lmzelb(3, text, n);
  } else if (special) {
    // These are PC scan codes: 77 and 75 are Right and Left, 82 Insert, 83 Delete, 81 and 73 Page
    // Down and Page Up, 71 and 79 Home and End, 72 and 80 Up and Down, 59 F1.
    switch (code) {
      case 77: Lmmocu(1, n); break;
      case 75: Lmmocu(2, n); break;
      case 82: Lmzelb(1, text, n); break;
      case 83: Lmzelb(2, text, n); break;
      case 81: mskcom.iret = iret_code::next_page; break;
      case 73: mskcom.iret = iret_code::previous_page; break;
      case 71: mskcom.cursor_position = 1; break;
      case 79: mskcom.cursor_position = n; break;
      case 116:
        // Ctrl+Right in a text field puts the cursor behind the last character that is not blank:
        // "AB" in a field of 5 gives position 3, a full field its last position. Positions beyond
        // the end of the text count as blank.
        if (mskcom.text_field_flag == 1) {
          int last = n;
          while (last > 0 && (last > static_cast<int>(text.size()) || text[static_cast<std::size_t>(last - 1)] == ' '))
            --last;
          mskcom.cursor_position = std::min(last + 1, n);
        }
        break;
      case 72:
        if (list_attached()) arrow_in_list(-1);
        else mskcom.iret = 2 + 4 * arrow;
        break;
      case 80:
        if (list_attached()) arrow_in_list(+1);
        else mskcom.iret = 4 + 3 * arrow;
        break;
      case 59:
        // help_shown is reported even when no topic is set, so F1 gives the same code with or
        // without help.
        if (mpull.help_topic_1 != 0 || mpull.help_topic_2 != 0) {
          if (field_seams().field_help) field_seams().field_help();
        }
        mskcom.iret = iret_code::help_shown;
        break;
      default: field_beep(1); break;
    }
  } else if (mpull.kind != 2) {
    mskcom.iret = iret_code::character;
  } else {
    // With list kind 2 the field takes no typed characters; iret keeps the go_on set above.
    field_beep(1);
  }
}

int Lmchkt(int step, int from) {
  const int count = mpull.item_count;
  if (count <= 0 || step == 0) return 0;
  int result = from;
  // The limit on the steps ends the search even when no line can be selected and the start is
  // never met, as when starting from 0.
  for (int steps = 0; steps <= count + 1; ++steps) {
    result += step;
    if (result > count || result <= 0) {
      if (mpull.signed_kind > 0 && mpull.scroll_mode == 0) return 0;
      // A scrolling list answers with its edge line instead of 0, so arrow_in_list goes on and can
      // scroll.
      if (mpull.scroll_mode == 1) return step > 0 ? count : 1;
      result = step > 0 ? 1 : count;
    }
    if (mpull.not_selectable[static_cast<std::size_t>(result - 1)] == 0) return result;
    // After a full circle the starting line is returned, even if it cannot be selected itself.
    if (result == from) return result;
  }
  return result;
}

void Alfein(int column, int row, int nch, std::string_view text_in, std::string_view proposal, int& iret, int mode,
            std::string& buffer, int /*spare*/) {
  if (nch <= 0) throw FieldArgumentError("*F*ALFEIN: NCH<0");
  if (column < 0) throw FieldArgumentError("*F*ALFEIN: NSPALT<0");
  if (row < 0) throw FieldArgumentError("*F*ALFEIN: NZEIL<0");
  // The flags tell Lmchkz that this is a text field, where a plus sign is typed and Ctrl+Right
  // works; yes_no belongs to number fields and is cleared.
  mskcom.text_field_flag = 1;
  mskcom.integer_flag = 0;
  take_list_kind();
  mpull.yes_no = 0;
  const std::string text = padded(text_in, nch);
  buffer = padded(buffer, nch);

  if (mode == 1) {
    iret = iret_code::next_field;
    // When the list sits at the field it takes the text's place, so the text is not drawn under
    // it.
    if (!list_at_field(column, row)) Lmseti(row, column, text, nch, field_text_colour(), field_background());
    if (mpull.signed_kind < 0) {
      Lmpula(1);
      Lmpula(0);
    }
    Lmpull();
    return;
  }

  // The loop runs again only when a closed list refuses the entry; the other ways through it end
  // in a break.
  for (;;) {
    // Pre-select the item whose value or display text is the field's text.
    if (mpull.kind == 0 || mpull.chosen_value < 0) {
      // A negative chosen_value is a selection already made by number: -3 becomes 3 and no search
      // follows.
      mpull.chosen_value = std::fabs(mpull.chosen_value);
    } else {
      mpull.chosen_value = 0;
      const std::string t50 = padded(text, 50);
      const std::string bare(trim_blanks(text));
      for (int k = 1; k <= mpull.item_count; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const std::string item = mpull.item_texts[i].str();
        bool hit = mpull.value_texts[i].str() == t50 || item == t50;
        // The hundreds of the item value give the 1-based column at which the key stands in the
        // display text. A value of 700 compares from the seventh character, over the length of the
        // trimmed field text. An empty field is left out, as it would match everywhere.
        const int s = static_cast<int>(mpull.item_values[i]) / 100;
        if (!hit && s >= 1 && !bare.empty() && s - 1 < 50)
          hit = trim_blanks(item.substr(static_cast<std::size_t>(s - 1), bare.size())) == bare;
        if (hit) {
          mpull.chosen_value = static_cast<float>(k);
          break;
        }
      }
    }

    Strinp(column, column, buffer, text, nch, row);

    iret = mskcom.iret < 0 ? 0 : mskcom.iret;
    if (iret == iret_code::take_proposal) {
      // The proposal is turned into an accepted entry before the checks below, so in a closed list
      // it has to be one of the items too.
      buffer = padded(proposal, nch);
      iret = iret_code::accepted;
    }
    if (mpull.list_state == -1) {
      // In a text field chosen_value is the item's number, not its value. An item with a blank
      // value text supplies its display text. The break skips the closed-list test, which is meant
      // for typed entries.
      const int k = static_cast<int>(std::lround(mpull.chosen_value));
      if (k >= 1 && k <= 25) {
        const auto i = static_cast<std::size_t>(k - 1);
        const std::string value =
            trim_blanks(mpull.value_texts[i].view()).empty() ? mpull.item_texts[i].str() : mpull.value_texts[i].str();
        buffer = padded(value, nch);
      }
      iret = iret_code::accepted;
      break;
    }
    // In a closed list the entry must equal a value text cut or filled to the field's length;
    // otherwise the user goes back into the field with what was typed.
    if (mpull.signed_kind > 10 && iret == iret_code::accepted) {
      bool found = false;
      for (int k = 1; k <= mpull.item_count && !found; ++k)
        found = padded(mpull.value_texts[static_cast<std::size_t>(k - 1)].view(), nch) == buffer;
      if (!found) {
        field_beep(1);
        continue;
      }
    }
    break;
  }

  if (maske.event_state == 1) {
    // Unless the entry was accepted, the old text is drawn again, so the screen does not keep a
    // discarded input.
    Lmseti(row, column, iret == iret_code::accepted ? buffer : text, nch, field_text_colour(), field_background());
  }
  if (multiple_choice() && !list_at_field(column, row))
    Lmseti(row, column, text, nch, field_text_colour(), field_background());
  Lmpull();
}

void Numein(int column, int row, int nch, std::string_view format_in, float value, float proposal, int& iret, int mode,
            float& result, float lower, float upper) {
  mskcom.text_field_flag = 0;
  // In a number field chosen_value holds the value itself, unlike in Alfein, where it is an item
  // number.
  mpull.chosen_value = value;
  take_list_kind();
  const std::string format = padded(format_in, nch);
  mskcom.edit_format = "(" + format + ")";
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format.empty() ? ' ' : format[0])));
  bool e_format = false;
  bool integer_format = false;  // the typed text is read as a real and rounded
  int width = 0;
  if (letter == 'I') {
    // nch is the length of the format text, so an integer format has at most two digits of width,
    // such as "I5" or "I12".
    if (nch > 3) throw FieldArgumentError("*F*NUMEIN: NCH>3");
    integer_format = true;
    width = std::atoi(format.substr(1, nch == 3 ? 2 : 1).c_str());
  } else {
    if (letter != 'F' && letter != 'E') throw FieldArgumentError("NUMEIN: F/I-FMT");
    e_format = letter == 'E';
    // A point at index 3 means two digits of width: "F10.2" gives 10, "F8.2" gives 8.
    const bool two_digits = format.size() >= 4 && format[3] == '.';
    width = std::atoi(format.substr(1, two_digits ? 2 : 1).c_str());
  }
  // A width of 19 at most leaves room for the comma that is put behind the field in the
  // 20-character read text.
  if (width > 19) throw FieldArgumentError("*F*NUMEIN: NFW>19");
  if (width <= 0) throw FieldArgumentError("NUMEIN: F/I-FMT");

  std::string display = field_number_text(value, mskcom.edit_format);
  // A field bound to a load transfer shows its marker in place of the number, so every redraw of
  // the field after input goes through this choice.
  const auto show = [&](const std::string& t) {
    if (mskcom.transfer_marker != 0) Lmknoa(row, column, marker_text(mskcom.transfer_marker), width);
    else Lmseti(row, column, t, width, field_text_colour(), field_background());
  };

  if (mode == 1) {
    iret = iret_code::next_field;
    if (!list_at_field(column, row)) show(display);
    result = value;
    Lmpull();
    return;
  }

  if (mpull.yes_no == 1) {
    // The two-item list of a yes/no field, three columns right of it.
    mpull.kind = 1;
    mpull.signed_kind = 1;
    mpull.width = 6;
    mpull.item_count = 2;
    mpull.list_column = column + 3;
    mpull.list_row = row;
    mpull.item_texts[0].assign("  JA  ");
    mpull.item_texts[1].assign(" NEIN ");
    // The list values are the field's results: JA gives 1 and NEIN gives 0.
    mpull.item_values[0] = 1.0f;
    mpull.item_values[1] = 0.0f;
    mpull.item_codes[0] = mpull.item_codes[1] = 0;
    mpull.not_selectable[0] = mpull.not_selectable[1] = 0;
    for (int k = 0; k < 2; ++k) {
      mpull.item_columns[static_cast<std::size_t>(k)] = column + 3;
      mpull.item_rows[static_cast<std::size_t>(k)] = row + k;
    }
  }
  // Taken after the yes/no list is set up, so a refused entry restores the list kind together with
  // the old number.
  const std::string undo_display = display;
  const float undo_value = mpull.chosen_value;
  const int undo_kind = mpull.kind;
  bool just_unbound = false;
  int unbound_marker = 0;

  std::string buffer;
  for (;;) {
    if (mskcom.transfer_marker != 0) {
      const std::string marker = marker_text(mskcom.transfer_marker);
      // In mode 2 a bound field is passed over without waiting for input when event_state is 1.
      if (mode == 2 && maske.event_state == 1) {
        Lmknoa(row, column, marker, width);
        result = value;
        iret = iret_code::next_field;
        Lmpull();
        return;
      }
      // A click on the marker opens the dialog (hit value 1).
      const HotKey hot = Lmtein(column, row, width, marker, 0, 0, 1);
      // No hit means that the marker was left without opening the dialog; the value stays and the
      // code from Lmtein goes to the caller.
      if (hot.hit == 0) {
        iret = hot.iret;
        result = value;
        Lmpull();
        return;
      }
      Lmknoe(row, column, marker, width);
      const int old_marker = mskcom.transfer_marker;
      // The dialog returns the new marker: 0 unbinds the field, the same number changes nothing,
      // any other one rebinds it.
      if (field_seams().transfer_dialog) mskcom.transfer_marker = field_seams().transfer_dialog(old_marker);
      Lmknoa(row, column, marker_text(mskcom.transfer_marker), width);
      maske.event_state = 1;
      if (mskcom.transfer_marker == 0) {
        // The old number is kept because the field is now edited as a number within the same call
        // and may be bound again there.
        unbound_marker = old_marker;
        Menugri(1, 120);
        Menugri(1, 121);
        just_unbound = true;
        continue;
      }
      iret = iret_code::accepted;
      result = value;
      // With an unchanged marker the field is finished. A changed one goes round the loop again,
      // where mode 2 leaves at once because event_state was just set to 1.
      if (mskcom.transfer_marker == old_marker) {
        Lmpull();
        return;
      }
      continue;
    }

    buffer = display;
    Strinp(column + width - 1, column, buffer, display, width, row);

    // A confirmed load-transfer dialog binds the field: the lowest free marker
    // number of its kind, or the old one when the field was just unbound.
    if (const int sign = load_transfer_sign(); sign != 0) {
      // The sign is cleared as soon as it is read, so that one confirmed dialog binds one field.
      load_transfer_sign() = 0;
      int free_negative = 1, free_positive = 1;
      if (field_seams().bind_table_cells) {
        const std::vector<int> cells = field_seams().bind_table_cells();
        Lastfla(cells, free_negative, free_positive);
      }
      // With cells 1, 2 and -1 in use a positive sign gives marker 3 and a negative one gives -2.
      // Without a source of cells both numbers start at 1.
      int marker = sign > 0 ? free_positive : -free_negative;
      if (just_unbound && unbound_marker != 0 && (unbound_marker > 0) == (sign > 0)) marker = unbound_marker;
      mskcom.transfer_marker = marker;
      Lmknoa(row, column, marker_text(marker), width);
    }

    iret = mskcom.iret;
    bool accepted = false;
    // A positive code means the field was left by a key or a click, so the typed text is not read
    // at all.
    if (iret > 0) {
      if (iret == iret_code::take_proposal) {
        iret = iret_code::accepted;
        result = proposal;
      } else {
        result = value;  // a field left by a key or a click keeps its value
      }
      display = field_number_text(result, mskcom.edit_format);
      break;
    }
    iret = iret_code::accepted;
    std::string read_text = padded(buffer, 20);
    // The comma ends the number for the formatted read. In a field of width 6, "12.5" is read from
    // "12.5  ," and anything behind it is ignored.
    if (width < 20) read_text[static_cast<std::size_t>(width)] = ',';
    float typed = 0.0f;
    if (read_real(read_text, e_format ? "(E20.0)" : "(F20.0)", typed) == platform::ios::ok) {
      accepted = true;
      // A choice from the list overrides whatever stands in the buffer.
      if (mpull.list_state == -1) typed = mpull.chosen_value;
      if (mpull.signed_kind > 10) {
        bool found = false;
        // List values are compared with a tolerance of 0.001, since both sides are floats.
        for (int k = 0; k < mpull.item_count && !found; ++k)
          found = std::fabs(mpull.item_values[static_cast<std::size_t>(k)] - typed) < 0.001f;
        accepted = found;
      }
      if (accepted && integer_format) {
        // The range is tested before rounding and is narrower than the clamp in field_number_text,
        // so that clamp cannot alter an accepted number.
        if (typed > 1.0e9f || typed < -1.0e9f) {
          accepted = false;
        } else {
          typed = static_cast<float>(round_half_away(typed));
          const std::string shown = field_number_text(typed, mskcom.edit_format);
          // Asterisks mean that the number does not fit its format: 99.6 in an I2 field rounds to
          // 100, is written as "**" and is refused.
          accepted = shown.find('*') == std::string::npos;
        }
      } else if (accepted) {
        // Carry exactly the precision the field shows.
        std::string e(20, ' ');
        platform::write_internal(e, "(E20.8)", {typed});
        read_real(e, "(E20.8)", typed);
        std::string shown(static_cast<std::size_t>(width), ' ');
        // The number is written in the field's format and read back, so that the result equals
        // what is seen: 3.14159 in an F6.2 field becomes 3.14. A leading asterisk shows that it
        // does not fit.
        platform::write_internal(shown, mskcom.edit_format, {typed});
        if (!shown.empty() && shown[0] == '*') accepted = false;
        else read_real(padded(shown, 20), "(E20.8)", typed);
      }
      // Both limits are inclusive and apply to the rounded number, not to the typed one.
      if (accepted) accepted = typed >= lower && typed <= upper;
    }
    if (accepted) {
      result = typed;
      display = field_number_text(result, mskcom.edit_format);
      break;
    }
    // Not a number of this field: beep and edit the old value again.
    field_beep(1);
    // result is not touched by a refused entry; kind, text and selection go back to their state
    // before the first edit.
    mpull.kind = undo_kind;
    display = undo_display;
    mpull.chosen_value = undo_value;
  }

  const bool skip =
      maske.event_state >= 2 && iret != iret_code::next_page && !(maske.event_state == 2 && mpull.l_key_words[0] == 1);
  // After an event state of 2 or more the field is not redrawn, apart from the two exceptions in
  // the condition above.
  if (!skip) show(display);
  Lmpull();
}

void Fne(int column, int row, int nch, std::string_view format, float value, std::string_view type,
         float proposal_value, std::string_view proposal_text, int& iret, int mode, float& result,
         std::string& buffer) {
  // For a text field the format argument carries the field's text, which is why it goes to Alfein
  // as text_in.
  if (type.empty() || type[0] != 'N') {
    Alfein(column, row, nch, format, proposal_text, iret, mode, buffer);
    return;
  }
  // A format ending in 0 decimals becomes an integer format: "F8.0" turns into "I8" and "F10.0"
  // into "I10", while "F8.2" stays as it is. The new length is passed on, because Numein checks
  // it.
  const std::string f = padded(format, nch);
  std::string numeric;
  if (nch >= 1 && f[static_cast<std::size_t>(nch - 1)] == '0')
    numeric = "I" + f.substr(1, static_cast<std::size_t>(std::max(nch - 3, 0)));
  else numeric = "F" + f.substr(1);
  Numein(column, row, static_cast<int>(numeric.size()), numeric, value, proposal_value, iret, mode, result, -1.2e38f,
         1.2e38f);
}

void Endc(int& first, int& iret) {
  // The first call shows no button: it moves first on to 2, resets the rows and sends the caller
  // back with previous_page. From then on first serves as the mode for Alfein.
  if (first == 1) {
    first = 2;
    iret = iret_code::previous_page;
    maske.event_state = 1;
    maske.field_row = 0;
    mskcom.field_row = 0;
    return;
  }
  const int last_row = maske.rows;
  // Each pass returns or sets event_state to 1, so the body runs at most once. Events that belong
  // above the last row go back to the caller as previous_page, hot keys by the field row alone,
  // others by the cursor row as well.
  while (maske.event_state > 1) {
    if (maske.cursor_row < last_row && maske.field_row < last_row && maske.extended_key <= 1) {
      iret = iret_code::previous_page;
      return;
    }
    if (maske.extended_key > 1 && maske.field_row < last_row) {
      iret = iret_code::previous_page;
      return;
    }
    maske.event_state = 1;
    if (maske.field_row != last_row) {
      iret = iret_code::accepted;  // the end button was clicked
      return;
    }
  }
  const std::string caption = std::string(" [") + static_cast<char>(175) + "] ";
  Lmknop(76, last_row, 5, caption, 0, 1);
  // Column 78 is where the arrow stands in the caption, which begins at column 76 with a blank and
  // a bracket.
  Lmkns1(last_row, 78, static_cast<char>(175), 1, 1, 0);
  std::string buffer = " ";
  // The button waits for its key as a text field of one character; the buffer is thrown away and
  // only iret counts.
  Alfein(76, last_row, 1, " ", " ", iret, first, buffer);
  if (iret == iret_code::next_page) maske.event_state = 1;
  Lmknop(76, last_row, 5, caption, 0, 0);
  Lmkns1(last_row, 78, static_cast<char>(175), 1, 0, 0);
  Easlin();
}

// Codes 1 to 3 are used up: the code is set to 0, iret becomes previous_field and the old code is
// returned. Any other code gives 0 and leaves both arguments unchanged.
int Aktcod(int& code, int& iret) {
  if (code >= 1 && code <= 3) {
    const int c = code;
    code = 0;
    iret = iret_code::previous_field;
    return c;
  }
  return 0;
}

// Gives the field before n but never less than 1: 5 gives 4, and 1 stays 1.
int Felvor(int n) { return n <= 1 ? 1 : n - 1; }

// Callers that do not care whether an arrow key caused the move get one code for each direction;
// other codes pass unchanged.
int normalised_iret(int iret) {
  if (iret == iret_code::previous_field_arrow) return iret_code::previous_field;
  if (iret == iret_code::next_field_arrow) return iret_code::next_field;
  return iret;
}

// Finds the lowest unused number separately for negative and positive cells. The cells 1, 2 and -1
// give free_positive 3 and free_negative 2, and an empty span gives 1 for both. free_negative is
// returned without its sign, which Numein adds.
void Lastfla(std::span<const int> bind_cells, int& free_negative, int& free_positive) {
  const std::size_t N = bind_cells.size();
  // With every number 1 to N in use (a cell being bound anew still holds
  // its old one) the lowest free number is N + 1, never one in use.
  free_negative = free_positive = static_cast<int>(N) + 1;
  std::vector<bool> negative(N + 1, false), positive(N + 1, false);
  for (const int m : bind_cells) {
    // Numbers above N can be ignored: if one occurs, fewer than N cells are left for 1 to N, so a
    // lower number is free anyway. Zero marks an unbound cell and counts for neither side.
    if (m < 0 && static_cast<std::size_t>(-m) <= N) negative[static_cast<std::size_t>(-m)] = true;
    if (m > 0 && static_cast<std::size_t>(m) <= N) positive[static_cast<std::size_t>(m)] = true;
  }
  for (std::size_t j = 1; j <= N; ++j)
    if (!negative[j]) {
      free_negative = static_cast<int>(j);
      break;
    }
  for (std::size_t j = 1; j <= N; ++j)
    if (!positive[j]) {
      free_positive = static_cast<int>(j);
      break;
    }
}

}  // namespace framework

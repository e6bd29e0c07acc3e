/*
 * Shows a list of position records in a window, where the user picks one or marks several, and
 * draws a small title box. Posswahl has Posss prepare the records and passes their count to
 * Posslist, which runs the dialogue. The visible lines live in the shared block mpull; a fill hook
 * rewrites them from the records for whatever item is first on show. A single choice comes back
 * through the name and number arguments, while a multiple choice is written into the marks of the
 * records.
 */
#include "positions/selection_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/pulldown.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/que_pos.h"
#include "positions/description_editor.h"
#include "positions/selection_list.h"

namespace positions {
namespace {

namespace iret_code = framework::iret_code;

constexpr int max_lines = 15;
constexpr int list_width = 18;

// Copied by value into the fill hook, so it must stay free of references to locals of Posslist.
struct ListLayout {
  int count = 0;
  bool single = true;
  int lines = 0;
  int column = 58;
  int row = 8;
};

Text<16> record_name(int record) {
  Text<5> code;
  Text<16> name;
  int mark = 0, number = 0;
  Text<8> date;
  Possrec(record, code, name, mark, number, date);
  return name;
}

// The visible lines from the first item shown on: a blank and the name;
// the item number as value of a single choice; lines past the count empty.
void fill_lines(const ListLayout& l) {
  for (int v = 1; v <= l.lines; ++v) {
    const auto i = static_cast<std::size_t>(v - 1);
    const int item = mpull.first_shown + v - 1;
    if (item <= l.count) {
      mpull.item_texts[i].assign(" " + record_name(item).str());
      // In a single choice the item number is the line's value, and Posslist turns the result of
      // the field back into a record number.
      mpull.item_values[i] = l.single ? static_cast<float>(item) : 0.0f;
      mpull.not_selectable[i] = 0;
    } else {
      mpull.item_texts[i].assign("");
      mpull.item_values[i] = 0.0f;
      mpull.not_selectable[i] = 1;
    }
  }
}

void set_up_list(const ListLayout& l) {
  mpull.kind = l.single ? -3 : -4;
  mpull.width = list_width;
  mpull.list_column = l.column;
  mpull.list_row = l.row;
  mpull.item_count = l.lines;
  // Zero when everything fits: 15 records give 0, 16 records give 16.
  mpull.total_count = l.count > max_lines ? l.count : 0;
  mpull.scroll_mode = 0;
  // Must be set before fill_lines runs, which counts its items from here.
  mpull.first_shown = 1;
  for (int v = 1; v <= l.lines; ++v) {
    const auto i = static_cast<std::size_t>(v - 1);
    mpull.item_columns[i] = l.column;
    mpull.item_rows[i] = l.row + v - 1;
    mpull.item_codes[i] = 0;
    mpull.value_texts[i].assign("");
  }
  // The hook keeps its own copy of the layout and reads first_shown anew at each call; the direct
  // call after it fills the first page.
  framework::list_fill_hook() = [l] { fill_lines(l); };
  fill_lines(l);
}

std::vector<int> stored_marks(int count) {
  std::vector<int> marks(static_cast<std::size_t>(count), 0);
  for (int r = 1; r <= count; ++r) {
    Text<5> code;
    Text<16> name;
    int mark = 0, number = 0;
    Text<8> date;
    Possrec(r, code, name, mark, number, date);
    // Records count from 1 and the vector from 0; any mark other than 0 becomes 1.
    marks[static_cast<std::size_t>(r - 1)] = mark != 0 ? 1 : 0;
  }
  return marks;
}

void write_marks(int count) {
  std::vector<int> marks(static_cast<std::size_t>(count), 0);
  framework::Lmpged(2, 2, marks, count);
  for (int r = 1; r <= count; ++r) {
    Text<5> code;
    Text<16> name;
    int mark = 0, number = 0;
    Text<8> date;
    // Each record is read first so that Possput can write its other fields back unchanged and
    // replace only the mark.
    Possrec(r, code, name, mark, number, date);
    Possput(r, code, name, marks[static_cast<std::size_t>(r - 1)], number, date);
  }
}

}  // namespace

// With a count below 1 no list appears, the return code is 0 and name and number stay as they
// were; the closing steps at the end still run.
int Posslist(int count, Text<16>& name, int& position_number, int choice_kind) {
  int code = 0;
  if (count >= 1) {
    commal.field_state = 2;
    ListLayout l;
    l.count = count;
    l.single = choice_kind == 1;
    l.lines = std::min(count, max_lines);
    l.row = l.single ? 8 : 9;
    l.column = count > max_lines ? 58 : 59;
    // The masks are 7 for a single and 8 for a multiple choice; a variant other than 0 adds 200,
    // giving 207 and 208.
    framework::rdmsk(manager_mask_file, (que_pos.variant != 0 ? 200 : 0) + (l.single ? 7 : 8));
    bool again = true;
    while (again) {
      again = false;
      // Each repeat starts again at the first item, and a multiple choice is loaded again from the
      // stored marks, because marks reach the records only on confirmation.
      set_up_list(l);
      if (!l.single) {
        std::vector<int> marks = stored_marks(count);
        framework::Lmpged(1, 2, marks, count);
      }
      float result = 0.0f;
      std::string buffer;
      framework::Fne(l.column, l.row, 4, l.single ? "f3.0" : "    ", 0.0f, l.single ? "N" : "S", 0.0f, "", code, 2,
                     result, buffer);
      // The list is the first field, so going back from it just shows it again.
      if (code == iret_code::previous_field || code == iret_code::previous_page) {
        again = true;
        continue;
      }
      // Leaves without storing: name, number and marks keep their earlier values.
      if (code == iret_code::leave_mask) break;
      if (code == iret_code::next_field) {
        // A click or a hot key may have gone to the end button.
        if (maske.event_state <= 1) break;
        // Stays on the end button while it answers next_field; going back returns to the list, and
        // other codes end the loop.
        for (;;) {
          int first = 2;
          framework::Endc(first, code);
          if (code == iret_code::previous_field || code == iret_code::previous_page) {
            again = true;
            break;
          }
          if (code != iret_code::next_field) break;
        }
        // Here continue has two effects: with again set the list is shown anew, otherwise the
        // outer loop ends with nothing stored. Only next_page goes on to the confirmation.
        if (again || code != iret_code::next_page) continue;
      }
      // Confirmed.
      if (l.single) {
        // Paging on with no item chosen leaves name and number untouched, unlike the branch below,
        // which clears them.
        if (code == iret_code::next_page && result <= 0.0f) break;
        const int item = result > 0.0f ? static_cast<int>(std::lround(result)) : 0;
        if (item >= 1 && item <= count) {
          Text<5> program_code;
          int mark = 0;
          Text<8> date;
          Possrec(item, program_code, name, mark, position_number, date);
        } else {
          // A result that is no item, such as 0 or 13 in a list of 12, is reported as next_page
          // with number 0 and an empty name.
          code = iret_code::next_page;
          position_number = 0;
          name = Text<16>();
        }
      } else {
        write_marks(count);
      }
    }
    // The hook outlives this function; left in place, it would fill a later list with these
    // records.
    framework::list_fill_hook() = nullptr;
    framework::Lmpull();
  }
  // Stands outside the count test, so the unit is closed for an empty list too; manager state 4
  // keeps it open.
  if (commal.manager_state != 4) {
    int status = 0;
    framework::Closan(commal.unit_selection_scratch, status);
  }
  framework::Lmfill(6, 57, 19, 22, 2);
  commal.field_return_code = code;
  return code;
}

int Posswahl(int& count, Text<16>& name, int& position_number, int& rebuild, int choice_kind,
             const Text<5>& program_code) {
  // Posss gets a copy, so the caller's rebuild keeps its value.
  int built = rebuild;
  Posss(program_code, name, built, count);
  return Posslist(count, name, position_number, choice_kind);
}

void Mask0(int column, int row, const Text<16>& name, const Text<50>& title, const Text<80>& label) {
  std::string line = " " + std::string(32, '-');
  line.resize(50, ' ');
  const std::string t = title.str().substr(0, 34);
  std::size_t a = t.size();
  while (a > 0 && t[a - 1] == ' ') --a;
  // Centres the title in 34 columns: 10 characters start at index 17 - 5 - 1 = 11, and a full 34
  // are held at index 0 by the lower limit of 1.
  const std::size_t from = static_cast<std::size_t>(std::max<int>(17 - static_cast<int>(a) / 2, 1) - 1);
  for (std::size_t i = 0; i < a && from + i < line.size(); ++i) line[from + i] = t[i];
  framework::Lmphel(row, column, 2, 34, 0);
  framework::Lmprin(17, 18, column, row, 34, line.substr(0, 34), 1);
  // Eleven characters of label and up to 16 of name make at most 27, within the width of 34.
  framework::Lmprin(17, 18, column, row + 1, 34, label.str().substr(0, 11) + name.str(), 1);
  framework::Lmphel(row, column, 2, 34, 1);
}

}  // namespace positions

/*
 * Runs the editing loop of a page without a table and calls the hooks of the derived page at fixed
 * points. Each round goes from the model into the fields, through one edit in Mskein, back into
 * the model and then through the checks. The position is an order number, and one past the last
 * order stands for the end button. Fields and keys pass through the shared kuviex, so only one
 * page can be active at a time.
 */
#include "wall/input/field_page.h"

#include <algorithm>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "framework/window/text_cells.h"
#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

// Order numbers start at 1 and index this table without a shift, unlike the Mstat words.
MaskField& at_order(int order) { return field(kuviex.field_of_order[static_cast<std::size_t>(order)]); }

// Display fields (kinds 6 to 10 and 12, and 27 to 30 above a table) are
// shown, not edited.
bool display_field(const MaskField& f) {
  // Kind 27 counts as 7 and is only shown, 22 counts as 2 and is edited; 26 is kept out of the
  // reduction because it would become the display kind 6.
  const int k = f.kind > 20 && f.kind != 26 ? f.kind - 20 : f.kind;
  return (k >= 6 && k <= 10) || k == 12;
}

}  // namespace

bool warning(bool fails, int first_message, int last_message, int& counter) {
  if (!fails) return false;
  // From 0 the count goes to 3 and the warning is shown; the same value again makes 6 and passes.
  counter += 3;
  if (counter > 3) return false;
  Winerr(first_message, last_message);
  return true;
}

bool FieldPage::first_visit() const {
  // The range test comes first, so a page without a word (0) never reads before the table.
  return first_visit_word >= 1 && first_visit_word <= 100 &&
         kuviex.Mstat[static_cast<std::size_t>(first_visit_word - 1)] == 1;
}

int FieldPage::last_order() const {
  int last = 0;
  for (const MaskField& f : kuviex.fields) last = std::max(last, f.order);
  return std::min(last, mask_table_capacity);
}

int FieldPage::next_order(int order) const {
  int k = order + 1;
  while (k <= last_order() && (at_order(k).active <= 0 || display_field(at_order(k)))) ++k;
  // May be one past the last order, which run takes as the end button.
  return k;
}

// Up: back over inactive fields, display fields and yes/no buttons, but not
// before the first field.
int FieldPage::previous_order(int order) const {
  int k = order - 1;
  while (k > 1) {
    const MaskField& f = at_order(k);
    const bool skip = f.active <= 0 || display_field(f) || f.kind == 11 || f.kind == 14;
    if (!skip) break;
    --k;
  }
  // Field 1 is returned even if it is inactive, as the search does not test it.
  return std::max(k, 1);
}

void FieldPage::set_up() {
  define_tables();
  kuviex.first_visit_word = first_visit_word;
  if (first_visit()) first_visit_defaults();
  framework::Eas();
  gracom.picture_row = picture_row;
  gracom.picture_col = picture_col;
  if (picture_row > 0) {
    Grawin(picture_row, picture_col);
    if (picture_routine != nullptr) picture_routine();
  }
  drawn = false;
}

FieldPage::Leave FieldPage::run() {
  set_up();
  const PictureRoutine redraw = picture_routine != nullptr ? picture_routine : framework::Lmclbf;
  Leave how = Leave::esc;
  int order = 1;
  int errors = 0;  // refusals at the editing position
  for (int guard = 0; guard < 100000; ++guard) {
    set_active();
    load();
    if (!drawn) shown();
    if (order > last_order()) {
      int pass = 2, code = 0;
      framework::Endc(pass, code);
      code = framework::normalised_iret(code);
      if (code == rc::leave_mask) {
        if (esc_confirmation() && !esc_confirmation()()) continue;
        kuviex.Mret = rc::leave_mask;
        how = Leave::esc;
        break;
      }
      if (code == rc::previous_field || code == rc::previous_page) {
        order = code == rc::previous_field ? previous_order(last_order() + 1) : 1;
        errors = 0;
        continue;
      }
      if (const int back = refused_on_finishing(); back > 0) {
        order = back;
        errors = 0;
        continue;
      }
      how = Leave::finished;
      break;
    }
    kuviex.current_order = order;
    const int n = kuviex.field_of_order[static_cast<std::size_t>(order)];
    Mskein(redraw, 0, drawn ? 2 : 1, 0);
    drawn = true;
    const int code = framework::normalised_iret(kuviex.Mret);
    // Leaves before store, so the value in this field is not taken over.
    if (code == rc::leave_mask) {
      how = Leave::esc;
      break;
    }
    store(n, code);
    shown();
    // The checks read the model, hence store comes first. A refusal keeps the position and the
    // error count, and the next round edits the same field.
    if (field(n).active > 0 && refused(n, errors)) continue;
    after_field(n, code);
    // The next field by the active words the new value gives (a switch
    // turned on makes its fields reachable at once).
    set_active();
    switch (code) {
      case rc::accepted:
      case rc::next_field: order = next_order(order); break;
      case rc::next_page: order = last_order() + 1; break;
      case rc::previous_field: order = previous_order(order); break;
      case rc::previous_page: how = Leave::previous_page; break;
      default: break;
    }
    if (code == rc::previous_page) break;
    errors = 0;
  }
  // After Esc the first-visit word keeps its value, so an unfinished first visit counts as the
  // first again.
  if (how != Leave::esc) {
    if (first_visit_word >= 1) kuviex.Mstat[static_cast<std::size_t>(first_visit_word - 1)] = 0;
    kuviex.Zeilst.fill(row_not_entered);
    kuviex.Mret = 0;
  }
  if (picture_row > 0) Graclo(0, 0);
  gracom.picture_row = gracom.picture_col = 0;
  return how;
}

}  // namespace wall

// A page of a coded mask without a table (the listing switches, the two
// pages of the calculation type) and the protocol by which it is edited:
//
//   set-up     the tables, the first visit's defaults, the status line, the
//              picture window and the picture;
//   fields     before every field the active words are recomputed and the
//              model's values copied into the fields; after it the values
//              go back and the page's checks run whatever key left an active
//              field (a refusal is told while the field's count is at most
//              3, a warning counts 3; the count is 0 again when the editing
//              position moves);
//   keys       Enter and Down go on, past the last field to the end button;
//              PgDn to the end button; Up back over inactive, display and
//              yes/no fields, not before the first field; PgUp leaves the
//              page back (its first-visit word 0); Esc leaves at once;
//   end button Enter, PgDn and Down finish the page (its first-visit word
//              0, the row states not entered) unless a finishing check
//              sends the editing back to a field; Up goes back to the last
//              field, PgUp to the first, Esc leaves at once.
#pragma once

#include "wall/input/mask_engine.h"

namespace wall {

class FieldPage {
 public:
  enum class Leave { finished, previous_page, esc };
  virtual ~FieldPage() = default;

  // Runs the page on the current model. kuviex.Mret is 0 afterwards, 3
  // after Esc.
  Leave run();

 protected:
  int first_visit_word = 0;                  // its word in Mstat (0: none)
  int picture_row = 0, picture_col = 0;      // the picture window (Grawin), 0: none
  PictureRoutine picture_routine = nullptr;  // the engine's redraw routine (none: Lmclbf)

  // The label and field tables (new_mask ... Velm04).
  virtual void define_tables() = 0;
  // The first visit's defaults, once when the page is set up.
  virtual void first_visit_defaults() {}
  // The active words (and kinds) of the fields before every field.
  virtual void set_active() {}
  // The model's values into the fields, and back after field n was left
  // with `code`.
  virtual void load() = 0;
  virtual void store(int n, int code) = 0;
  // The checks of field n: true refuses the value (the field is edited
  // again); `errors` counts the field's refusals (refusal(), warning()).
  virtual bool refused(int /*n*/, int& /*errors*/) { return false; }
  // After field n was left with `code` and passed its checks.
  virtual void after_field(int /*n*/, int /*code*/) {}
  // After the page was drawn and after every field (notices on the page).
  virtual void shown() {}
  // When the end button would finish the page: the order number of the
  // field to edit again (after the page's message), 0 to finish.
  virtual int refused_on_finishing() { return 0; }

  bool first_visit() const;
  bool drawn = false;  // the page is on the screen (the engine's call mode 2)

 private:
  void set_up();
  int next_order(int order) const;
  int previous_order(int order) const;
  int last_order() const;
};

// A warning of a field: like refusal(), but it counts 3, so it is shown
// once and the same value entered again stands.
bool warning(bool fails, int first_message, int last_message, int& counter);

}  // namespace wall

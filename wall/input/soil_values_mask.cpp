#include "wall/input/soil_values_mask.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "incl/gracom.h"
#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "wall/input/mask_engine.h"
#include "wall/input/previews.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/plot_primitives.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

constexpr int first_visit_word = 8;  // Mstat(8)
constexpr int lower_limit_text = 2, upper_limit_text = 3;
constexpr int picture_row = 17, picture_col = 38;
constexpr int layer_field = 8;  // edited first (order 1)
constexpr int last_order = 8;

int& mstat() { return kuviex.Mstat[first_visit_word - 1]; }

class SoilValuesMask {
 public:
  void run();

 private:
  Kuvicm& m = kuvicm;
  int layer = 1;
  int first_name = 0, last_name = 0;  // the layer names as numbered texts
  bool drawn = false;
  bool after_change = false;  // the page followed a change of layer
  int errors = 0;

  bool first_visit() const { return mstat() == 1; }
  void add_names();
  bool names_present() const;
  void set_up(bool changed_layer);
  int edit(int order);
  bool refused(int n);
  int end_button();
};

// Layer i's name as the list shows it: up to its terminator, without the
// blanks behind it.
std::string layer_name(const Kuvicm& m, int i) {
  std::string name(m.Schname(i).view());
  name.resize(static_cast<std::size_t>(Strlen(name)));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The layer names as numbered texts for the list (on the first visit
// without the last layer, which the end button reaches).
void SoilValuesMask::add_names() {
  std::vector<std::string> names;
  for (int i = 1; i <= m.Nsch; ++i) names.push_back(layer_name(m, i));
  const AddedTexts added = ADDTXT(names);
  first_name = added_text_number(added.first);
  last_name = added_text_number(added.last) - 1;  // without "beenden"
  const int shown = std::max(first_visit() ? last_name - 1 : last_name, first_name);
  field(layer_field).rvalue = choice_value(first_name, shown);
}

// Whether the list's texts are still the layer names (another mask's added
// texts replace them).
bool SoilValuesMask::names_present() const {
  for (int i = 1; i <= m.Nsch; ++i)
    if (mask_text(first_name + i - 1) != layer_name(m, i)) return false;
  return true;
}

// The page for the current layer: the tables, the names, the first visit's
// values of layer 1, the status line and the picture.
void SoilValuesMask::set_up(bool changed_layer) {
  after_change = changed_layer;
  new_mask(9, 8);
  const MaskLabel labels[] = {{6, 10, 76}, {10, 4, 68}, {13, 4, 69}, {14, 4, 70}, {16, 4, 71},
                              {17, 4, 72}, {19, 4, 73}, {20, 4, 74}, {22, 4, 75}};
  for (int k = 0; k < 9; ++k) label(k + 1) = labels[k];
  const FieldDef defs[] = {{13, 30, 2, 2, 25, "(F6.2)"},  {14, 30, 3, 2, 26, "(F6.2)"}, {16, 29, 4, 2, 27, "(F7.2)"},
                           {17, 30, 5, 2, 28, "(F6.2)"},  {19, 62, 6, 2, 29, "(F6.2)"}, {20, 62, 7, 2, 30, "(F6.2)"},
                           {22, 55, 8, 2, 31, "(F13.2)"}, {11, 6, 1, 5, 24, "(I2)"}};
  define_fields(defs, 24);
  add_names();
  kuviex.first_visit_word = first_visit_word;
  if (first_visit() && layer == 1)
    for (int k = 1; k <= 7; ++k) m.Kennw(1, k) = first_visit_soil_values[static_cast<std::size_t>(k - 1)];
  Velm04();
  framework::Eas();
  gracom.picture_row = picture_row;
  gracom.picture_col = picture_col;
  Grawin(picture_row, picture_col);
  Plschi();
  drawn = false;
  errors = 0;
}

int SoilValuesMask::edit(int order) {
  if (!names_present()) add_names();
  for (int k = 1; k <= 7; ++k) field(k).rvalue = m.Kennw(layer, k);
  field(layer_field).ivalue = layer;
  kuviex.current_order = order;
  Mskein(Plschi, 0, drawn ? 2 : 1, 0);
  drawn = true;
  return framework::normalised_iret(kuviex.Mret);
}

bool SoilValuesMask::refused(int n) {
  if (n < 1 || n > 7) return false;
  if (Velm03(1, 0.0, lower_limit_text, lower_limit_text, n, errors)) return true;
  if (n >= 4 && n <= 6 && Velm03(2, 89.9, upper_limit_text, upper_limit_text, n, errors)) return true;
  if (n == 5) return refusal(m.Kennw(layer, 5) > m.Kennw(layer, 4), wall_friction_first, wall_friction_last, errors);
  if (n == 6)
    return refusal(m.Kennw(layer, 6) > m.Kennw(layer, 4), rest_inclination_first, rest_inclination_last, errors);
  return false;
}

int SoilValuesMask::end_button() {
  int pass = 2, code = 0;
  framework::Endc(pass, code);
  return framework::normalised_iret(code);
}

// Kennwt:
//  1. the page of layer 1 (the shared picture word -1: no line marked);
//  2. the field of the editing position edited; a layer chosen anew sets
//     the page up for it, editing from its first value; otherwise the
//     values are stored, on the first visit proposed for the next layer
//     (value 2 as value 1 less 10 when value 1 is confirmed), and checked:
//     a refusal is told three times, the fourth time the value stands;
//  3. Enter and Down go on, past the last value to the end button, which
//     moves on to the next layer (Enter, PgDn) or finishes the mask; PgUp
//     ends the first visit and sets the page up again; Esc leaves at once.
void SoilValuesMask::run() {
  gracom.highlight = -1;
  layer = 1;
  set_up(false);
  int order = 1;
  for (int guard = 0; guard < 100000; ++guard) {
    if (order > last_order) {
      const int code = end_button();
      if (code == rc::leave_mask) {
        if (esc_confirmation() && !esc_confirmation()()) continue;
        kuviex.Mret = rc::leave_mask;
        return;
      }
      if ((code == rc::accepted || code == rc::next_page) && layer < m.Nsch) {
        ++layer;
        set_up(true);
        order = 2;
        continue;
      }
      if (code == rc::previous_field) {
        order = last_order;
        continue;
      }
      if (code == rc::previous_page) {
        order = after_change ? 2 : 1;
        continue;
      }
      break;
    }
    const int n = kuviex.field_of_order[static_cast<std::size_t>(order)];
    const int layer_before = layer;
    const int code = edit(order);
    if (code == rc::leave_mask) return;
    const int chosen = field(layer_field).ivalue;
    if (n == layer_field && chosen != layer_before && chosen >= 1) {
      layer = chosen;
      set_up(true);
      order = 2;
      continue;
    }
    for (int k = 1; k <= 7; ++k) m.Kennw(layer, k) = field(k).rvalue;
    if (first_visit() && code == rc::accepted && n >= 1 && n <= 7) {
      m.Kennw(layer + 1, n) = m.Kennw(layer, n);
      if (n == 1) m.Kennw(layer, 2) = m.Kennw(layer, 1) - 10.0f;
    }
    if (refused(n)) continue;
    errors = 0;
    switch (code) {
      case rc::accepted:
      case rc::next_field: ++order; break;
      case rc::next_page: order = last_order + 1; break;
      case rc::previous_field: order = std::max(order - 1, 1); break;
      case rc::previous_page:
        mstat() = 0;
        set_up(false);
        order = 1;
        break;
      default: break;
    }
  }
  mstat() = 0;
  kuviex.Mret = 0;
  kuviex.Zeilst.fill(row_not_entered);
}

}  // namespace

void Kennwt() {
  SoilValuesMask mask;
  mask.run();
  Graclo(0, 0);
  gracom.picture_row = gracom.picture_col = 0;
}

}  // namespace wall

/*
 * Runs the full-screen profile library editor as one event loop over a single Editor state.
 * run_editor reads the library, draws the screen and turns keys, clicks and buttons into list
 * movements or into act, which runs one action and redraws. The actions edit the library in memory
 * only; save writes it to disk, and the changed flag tells end_editor whether to ask about saving.
 * The two lists hold plain indexes, the profile index counting within the chosen family, so it has
 * to be reset whenever another family is chosen. The loop is left only through end_editor, which
 * never returns.
 */
#include "tarlo/tarlo_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_input.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_events.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "section/section_table.h"
#include "services/general/program_start.h"
#include "tarlo/library_edit.h"

namespace tarlo {
namespace {

using framework::ScreenEvent;

// Screen layout in text cells: families take columns 2 to 12, profiles 14 to 30 and values 32 to
// 79, all on rows 6 to 21. The list headings stand one row above, at list_top - 1, so a change of
// list_top moves them too.
constexpr int list_top = 6;
constexpr int list_rows = 16;
constexpr int family_left = 2;
constexpr int family_width = 11;
constexpr int profile_left = 14;
constexpr int profile_width = 17;
constexpr int values_left = 32;
constexpr int message_row = 22;
constexpr int button_row = 23;

// The 28 values as the section module reads them (stored in m), shown in
// the units of the tables: name, unit, factor from the stored value.
struct ValueName {
  const char* name;
  const char* unit;
  // Multiplies the stored value for display only: a stored length of 0.2 m with factor 1e3 shows
  // as 200 mm. The stored values are not altered.
  double factor;
};
// The order is the index into BuiltProfile::values, so entries must not be moved. D1 and D2 occur
// twice, at indexes 10 and 11 and again at 22 and 23; the running number drawn before each name
// (11, 12 and 23, 24) tells them apart.
constexpr ValueName value_names[28] = {
    {"A", "cm²", 1e4},    {"Ay", "cm²", 1e4},   {"Az", "cm²", 1e4},   {"It", "cm4", 1e8},   {"Iy", "cm4", 1e8},
    {"Iz", "cm4", 1e8},   {"Ip", "cm4", 1e8},   {"ym", "mm", 1e3},    {"zm", "mm", 1e3},    {"Iyz", "cm4", 1e8},
    {"D1", "mm", 1e3},    {"D2", "mm", 1e3},    {"D3", "mm", 1e3},    {"D4", "mm", 1e3},    {"D5", "mm", 1e3},
    {"D6", "mm", 1e3},    {"D7", "mm", 1e3},    {"D8", "mm", 1e3},    {"D9", "mm", 1e3},    {"Neig.F", "%", 1},
    {"Neig.S", "%", 1},   {"Iw", "cm6", 1e12},  {"D1", "mm", 1e3},    {"D2", "mm", 1e3},    {"Wy", "cm³", 1e6},
    {"Wz", "cm³", 1e6},   {"iy", "cm", 1e2},    {"iz", "cm", 1e2},
};

enum class Action { add, change, remove, save, end };
struct Button {
  const char* label;
  Action action;
  // Lower case, because run_editor lowers a typed letter before it compares it with this key.
  char key;
};
constexpr Button buttons[] = {{" Neu      ", Action::add, 'n'},
                              {" Ändern   ", Action::change, 'a'},
                              {" Löschen  ", Action::remove, 'l'},
                              {" Speichern", Action::save, 's'},
                              {" Ende     ", Action::end, 'e'}};
constexpr int button_width = 11;
constexpr int button_step = 12;

// All state of one run, passed by reference to every step. The pointers that family and profile
// return point into library and hold only until one of its vectors grows or shrinks.
struct Editor {
  std::string path;
  Library library;
  // Its chosen member is used directly as the index into library, and that of profiles as the
  // index into the chosen family's profiles.
  framework::ScreenList families{list_top, family_left, list_rows, family_width};
  framework::ScreenList profiles{list_top, profile_left, list_rows, profile_width};
  bool on_profiles = false;  // which list the arrows move
  // Set by add, change and remove, cleared only by a successful save; end_editor also reads it
  // after saving to learn whether the save failed.
  bool changed = false;
  std::string message;  // UTF-8
  std::string caller;
};

std::string oem(const std::string& utf8) { return platform::utf8_to_oem(utf8); }
// Cuts or pads to the width in bytes. Callers convert to the OEM code page first, where a
// character such as "ä" is one byte and one cell; in UTF-8 the count would be off and could split
// a character.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Returns nullptr for an index outside the library, which covers the empty library, so callers
// must test the result.
section::BuiltFamily* family(Editor& e) {
  if (e.families.chosen < 0 || e.families.chosen >= static_cast<int>(e.library.size())) return nullptr;
  return &e.library[static_cast<std::size_t>(e.families.chosen)];
}
// Returns nullptr as well when the family has no profiles or when the index has run past the end,
// as it does just after the last profile was removed.
section::BuiltProfile* profile(Editor& e) {
  section::BuiltFamily* f = family(e);
  if (f == nullptr || e.profiles.chosen < 0 || e.profiles.chosen >= static_cast<int>(f->profiles.size())) return nullptr;
  return &f->profiles[static_cast<std::size_t>(e.profiles.chosen)];
}

// Gives a number at least 10 characters wide with a decimal comma: 0.00285 m² times 1e4 becomes "
// 28,500".
std::string value_text(const ValueName& n, float stored) {
  char text[40];
  const double v = static_cast<double>(stored) * n.factor;
  // Nonzero values from 1e7 upwards or below 1e-3 go to exponent form, since three decimals would
  // overflow the column or show 0,000. Zero itself stays 0,000.
  if (v != 0.0 && (std::fabs(v) >= 1e7 || std::fabs(v) < 1e-3)) std::snprintf(text, sizeof text, "%10.3e", v);
  else std::snprintf(text, sizeof text, "%10.3f", v);
  std::string s = text;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

void draw_values(Editor& e) {
  // The area is blanked before the test for a profile, so that old values or a closed form vanish
  // even when nothing is chosen.
  framework::Lmfill(list_top, values_left, list_rows, 48, 2);
  const section::BuiltProfile* p = profile(e);
  if (p == nullptr) return;
  framework::Lmprin(17, 18, values_left, list_top, 48, fitted(oem(" " + p->name + " - die 28 Werte des Profils"), 48),
                    1);
  for (int k = 0; k < 28; ++k) {
    // Two columns of 14 rows under the title: k = 15 goes to column 56, row 8, and k = 27 ends on
    // row 20, still inside the area.
    const int column = values_left + (k < 14 ? 0 : 24);
    const int row = list_top + 1 + (k % 14);
    const ValueName& n = value_names[k];
    char label[16];
    std::snprintf(label, sizeof label, "%2d %-6s", k + 1, n.name);
    std::string unit = oem(n.unit);
    framework::Fnw(column, row, 24, fitted(std::string(label) + value_text(n, p->values[static_cast<std::size_t>(k)]) + " " + unit, 24));
  }
}

void draw_lists(Editor& e) {
  std::vector<std::string> names;
  for (const section::BuiltFamily& f : e.library) names.push_back(oem(f.name + (is_user_family(f) ? " *" : "")));
  // add_or_change sets only the chosen index and leaves the scroll position alone, so both lists
  // are brought into view with their current counts before each drawing.
  e.families.keep_visible(static_cast<int>(names.size()));
  e.families.draw(names);
  std::vector<std::string> profile_names;
  if (const section::BuiltFamily* f = family(e))
    for (const section::BuiltProfile& p : f->profiles) profile_names.push_back(oem(p.name));
  e.profiles.keep_visible(static_cast<int>(profile_names.size()));
  // Families differ in length; without blanking, names of a longer list drawn before could remain
  // below a shorter one.
  framework::Lmfill(list_top, profile_left, list_rows, profile_width, 2);
  e.profiles.draw(profile_names);
  framework::Fnw(family_left, list_top - 1, 12, fitted(oem(e.on_profiles ? "Familie" : "Familie \x11"), 12));
  framework::Fnw(profile_left, list_top - 1, 17, fitted(oem(e.on_profiles ? "Profil \x11" : "Profil"), 17));
  draw_values(e);
  framework::Fnw(3, message_row, 76, fitted(oem(e.message), 76));
}

// Draws the whole screen, needed after actions since the title line carries the profile count and
// the changed mark. Moving within the lists needs only draw_lists.
void draw_all(Editor& e) {
  framework::Eas();
  framework::Lmtueb(2, 31, 16, "Profilbibliothek");
  int count = 0;
  for (const section::BuiltFamily& f : e.library) count += static_cast<int>(f.profiles.size());
  framework::Fnw(3, 4, 76,
                 fitted(oem("qwerte_n.bib: " + std::to_string(e.library.size()) + " Familien, " + std::to_string(count) +
                            " Profile (* eigene, änderbar)" + (e.changed ? "; geändert" : "")),
                        76));
  for (std::size_t i = 0; i < std::size(buttons); ++i)
    framework::Lmknop(2 + static_cast<int>(i) * button_step, button_row, button_width, oem(buttons[i].label), 2, 0);
  framework::Fnw(3, 24, 76, fitted(oem("Tab Familie/Profil  Pfeile wählen  Esc Ende"), 76));
  draw_lists(e);
}

// The form of a profile of the kind in the values area: its name and
// dimensions, edited field by field; true when the user confirmed them.
bool edit_form(int kind, std::string& name, std::vector<double>& mm) {
  // Fixes the field numbering used below: field 0 is the name, field i is dimension i - 1. The
  // caller must pass mm with one value per dimension.
  const std::vector<Dimension> dims = dimensions_of_kind(kind);
  framework::Lmfill(list_top, values_left, list_rows, 48, 2);
  framework::Lmprin(17, 18, values_left, list_top, 48,
                    fitted(oem(" Profil der eigenen Familie (Maße in mm)"), 48), 1);
  const int field_column = values_left + 20;
  framework::Fnw(values_left + 1, list_top + 2, 18, fitted(oem("Name"), 18));
  for (std::size_t i = 0; i < dims.size(); ++i)
    framework::Fnw(values_left + 1, list_top + 3 + static_cast<int>(i), 18, fitted(oem(dims[i].label), 18));
  framework::Fnw(values_left + 1, list_top + 4 + static_cast<int>(dims.size()), 46,
                 fitted(oem("Enter weiter, Pfeil auf zurück, Esc bricht ab"), 46));
  mpull.help_topic_1 = 0;
  mpull.help_topic_2 = 0;
  std::string buffer = oem(name);
  int field = 0;
  const int last = static_cast<int>(dims.size());
  // Mode 1 walks through all fields without waiting for a result, mode 2 acts on the return code
  // of each. Passing the last field in mode 2 confirms the form.
  for (int mode = 1; mode <= 2; ++mode) {
    // First every field shown, then edited one after the other.
    for (field = 0; field <= last;) {
      int iret = 0;
      framework::Lmpull();
      if (field == 0) {
        framework::Alfein(field_column, list_top + 2, 16, buffer, "", iret, mode, buffer);
      } else {
        float result = static_cast<float>(mm[static_cast<std::size_t>(field - 1)]);
        framework::Numein(field_column, list_top + 2 + field, 8, "F8.2", result, result, iret, mode, result, 0.0f,
                          100000.0f);
        // Only an accepted entry reaches mm; leaving the field by arrow keeps the earlier value.
        if (mode == 2 && iret == framework::iret_code::accepted) mm[static_cast<std::size_t>(field - 1)] = result;
      }
      if (mode == 1) {
        ++field;
        continue;
      }
      const int code = framework::normalised_iret(iret);
      // name is still untouched here, but mm may already hold accepted entries, so the caller has
      // to discard its copy.
      if (code == framework::iret_code::leave_mask) return false;
      if (code == framework::iret_code::previous_field || code == framework::iret_code::previous_page) {
        // Going back from the name field stays on it. A code handled by neither branch leaves
        // field as it is and asks for the same field again.
        field = std::max(field - 1, 0);
        continue;
      }
      if (code == framework::iret_code::accepted || code == framework::iret_code::next_field ||
          code == framework::iret_code::next_page)
        ++field;
    }
  }
  // Trailing blanks of the field do not belong to the name. A name of blanks alone becomes empty,
  // which add_or_change refuses.
  std::string typed = platform::oem_to_utf8(buffer);
  while (!typed.empty() && typed.back() == ' ') typed.pop_back();
  name = typed;
  return true;
}

// Works on copies of the name, dimensions and values and touches the chosen family only after the
// checks have passed, so a cancelled form or a refused entry leaves its profiles as they were.
void add_or_change(Editor& e, bool add) {
  section::BuiltFamily* f = family(e);
  const section::BuiltProfile* p = profile(e);
  if (f == nullptr) return;
  const int kind = f->codes[2];
  // Adding is allowed from a shipped family too, since the new profile goes to the user family of
  // the same kind; changing needs a chosen profile in a user family.
  if (!add && (!is_user_family(*f) || p == nullptr)) {
    e.message = "Ändern und Löschen nur in einer eigenen Familie (*); Walzprofile bleiben, wie sie geliefert sind.";
    return;
  }
  if (dimensions_of_kind(kind).empty()) {
    e.message = "Für Profile dieser Querschnittsform hat die Bibliothek keine eigene Familie.";
    return;
  }
  // A new profile starts from the chosen one (a copy to change), its family's
  // user family takes it.
  std::string name = add ? std::string() : p->name;
  // With no profile chosen, as in an empty family, the form starts with zeros, one for each
  // dimension of the kind.
  std::vector<double> mm = p != nullptr ? dimensions_of_profile(kind, p->values) : std::vector<double>(dimensions_of_kind(kind).size(), 0.0);
  if (!edit_form(kind, name, mm)) {
    e.message = "Abgebrochen.";
    return;
  }
  // Measured in OEM bytes, one per character, because the name is stored in that form; "ä" counts
  // once although it takes two bytes in UTF-8.
  if (name.empty() || platform::utf8_to_oem(name).size() > 16) {
    e.message = "Der Name des Profils muß 1 bis 16 Zeichen haben.";
    return;
  }
  section::BuiltProfile made;
  made.name = platform::utf8_to_oem(name);
  std::string error;
  if (!profile_of_dimensions(kind, mm, made.values, error)) {
    e.message = error;
    return;
  }
  const std::string old_name = add ? std::string() : p->name;
  // Making a user family can append to the library vector and move its elements, so f and p must
  // not be used after this on the add path. The change path does not touch the vector, and f stays
  // valid there.
  section::BuiltFamily* target = add ? user_family(e.library, kind) : f;
  if (target == nullptr) {
    e.message = "Die Bibliothek hat schon 50 Familien.";
    return;
  }
  // A changed profile may keep its own name: with old name "A", saving as "A" passes, while "B" is
  // refused if the family already has a "B".
  for (const section::BuiltProfile& other : target->profiles)
    if (other.name == made.name && (add || other.name != old_name)) {
      e.message = "Ein Profil \"" + name + "\" gibt es in der Familie schon.";
      return;
    }
  if (add) target->profiles.push_back(made);
  else *(&f->profiles[static_cast<std::size_t>(e.profiles.chosen)]) = made;
  // Show it where it now stands.
  for (std::size_t i = 0; i < e.library.size(); ++i)
    if (&e.library[i] == target) e.families.chosen = static_cast<int>(i);
  // Names in the family are compared to find the new index; for an added profile this also moves
  // the selection away from the family it was copied from.
  for (std::size_t j = 0; j < target->profiles.size(); ++j)
    if (target->profiles[j].name == made.name) e.profiles.chosen = static_cast<int>(j);
  e.on_profiles = true;
  e.changed = true;
  // value_text pads on the left, so the leading blanks are cut off to put the area directly behind
  // "A = ".
  e.message = (add ? "Neu: " : "Geändert: ") + name + " (A = " +
              value_text(value_names[0], made.values[0]).substr(value_text(value_names[0], made.values[0]).find_first_not_of(' ')) +
              " cm²); Speichern schreibt die Bibliothek.";
}

void remove_profile(Editor& e) {
  section::BuiltFamily* f = family(e);
  const section::BuiltProfile* p = profile(e);
  if (f == nullptr || p == nullptr || !is_user_family(*f)) {
    e.message = "Ändern und Löschen nur in einer eigenen Familie (*); Walzprofile bleiben, wie sie geliefert sind.";
    return;
  }
  // Copied before the erase, which makes p invalid, because the closing message still needs the
  // name.
  const std::string name = platform::oem_to_utf8(p->name);
  if (platform::message_box("Das Profil \"" + name + "\" löschen?", "Profilbibliothek", platform::MessageButtons::yes_no,
                            platform::MessageIcon::question) != platform::MessageAnswer::yes)
    return;
  // The chosen index stays, so the next profile moves up into the selection. The family remains in
  // the library even when its last profile is gone.
  f->profiles.erase(f->profiles.begin() + e.profiles.chosen);
  e.changed = true;
  e.message = "Gelöscht: " + name + "; Positionen behalten ihre Kopie des Profils.";
}

void save(Editor& e) {
  std::string error;
  if (!save_library(e.library, e.path, error)) {
    e.message = error;
    return;
  }
  // Reached only after success; a failed save keeps the flag, so the question at the end still
  // comes.
  e.changed = false;
  e.message = "Die Profilbibliothek ist gespeichert.";
  platform::headless_note("Profilbibliothek gespeichert: " + e.path);
}

[[noreturn]] void end_editor(Editor& e) {
  if (e.changed &&
      platform::message_box("Die Änderungen der Profilbibliothek speichern?", "Profilbibliothek",
                            platform::MessageButtons::yes_no, platform::MessageIcon::question) ==
          platform::MessageAnswer::yes) {
    // save reports failure only through the flag and the message, and no further redraw follows
    // here, so the message goes into a box. The editor then ends all the same.
    save(e);
    if (e.changed) platform::message_box(e.message, "Profilbibliothek", platform::MessageButtons::ok, platform::MessageIcon::error);
  }
  framework::Endmsk();
  // The calling program again, where the user left it (its position
  // manager); only a program of the suite is started.
  if (!e.caller.empty()) services::Run_Next_Program(e.caller);
  platform::exit_program(0);
}

// The old message is cleared first, so one from an earlier action cannot stand beside the result
// of this one. Action::end needs no break, as end_editor does not return.
void act(Editor& e, Action a) {
  e.message.clear();
  switch (a) {
    case Action::add: add_or_change(e, true); break;
    case Action::change: add_or_change(e, false); break;
    case Action::remove: remove_profile(e); break;
    case Action::save: save(e); break;
    case Action::end: end_editor(e);
  }
  draw_all(e);
}

}  // namespace

void run_editor(const std::string& caller) {
  Editor e;
  e.caller = caller;
  e.path = platform::host_path(std::string(section::library_file)).string();
  std::string error;
  if (!read_library(e.path, e.library, error)) {
    platform::message_box(error, "Profilbibliothek", platform::MessageButtons::ok, platform::MessageIcon::error);
    // changed is still false at this point, so end_editor neither asks nor writes, and the empty
    // library cannot replace the file; the caller is still started again.
    e.library.clear();
    end_editor(e);
  }
  draw_all(e);
  for (;;) {
    const ScreenEvent ev = framework::next_screen_event();
    switch (ev.kind) {
      case ScreenEvent::Kind::close: end_editor(e);
      case ScreenEvent::Kind::special: {
        if (ev.scan == framework::scan::tab) {
          e.on_profiles = !e.on_profiles;
        } else if (e.on_profiles) {
          const section::BuiltFamily* f = family(e);
          e.profiles.move(ev.scan, f ? static_cast<int>(f->profiles.size()) : 0);
        } else if (e.families.move(ev.scan, static_cast<int>(e.library.size()))) {
          // The old profile index belonged to the family just left, so selection and scroll
          // position go back to the first profile.
          e.profiles.chosen = e.profiles.first = 0;
        }
        draw_lists(e);
        break;
      }
      case ScreenEvent::Kind::key: {
        if (ev.character == 27) end_editor(e);
        if (ev.character == 13) {
          e.on_profiles = !e.on_profiles;
          draw_lists(e);
          break;
        }
        const int c = ev.character;
        // Letters A to Z are lowered by hand, 'N' giving 'n', and the OEM code of Ä is handled
        // separately, so that "Ändern" answers to both a and ä.
        const int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : (c == 0x8E ? 0x84 : c);  // Ä -> ä
        for (const Button& b : buttons)
          if (b.key == lower || (b.action == Action::change && lower == 0x84)) act(e, b.action);
        break;
      }
      case ScreenEvent::Kind::click: {
        // Taken before the click can choose another family; it is used only when the family list
        // did not take the click, so it still matches the profiles on screen.
        const section::BuiltFamily* f = family(e);
        if (e.families.click(ev.row, ev.column, static_cast<int>(e.library.size()))) {
          e.on_profiles = false;
          e.profiles.chosen = e.profiles.first = 0;
        } else if (e.profiles.click(ev.row, ev.column, f ? static_cast<int>(f->profiles.size()) : 0)) {
          e.on_profiles = true;
        } else if (ev.row == button_row) {
          for (std::size_t i = 0; i < std::size(buttons); ++i) {
            // Buttons are 11 wide at steps of 12: the second covers columns 14 to 24, and a click
            // on column 25, the gap, does nothing.
            const int left = 2 + static_cast<int>(i) * button_step;
            if (ev.column >= left && ev.column < left + button_width) act(e, buttons[i].action);
          }
        }
        draw_all(e);
        break;
      }
      default: break;
    }
  }
}

}  // namespace tarlo

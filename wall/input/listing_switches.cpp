#include "wall/input/listing_switches.h"

#include <algorithm>
#include <string>

#include "framework/window/buttons_frames.h"
#include "framework/window/field_input.h"
#include "framework/window/text_cells.h"
#include "incl/gracom.h"
#include "incl/kuviex.h"
#include "wall/input/field_page.h"
#include "wall/input/mask_engine.h"
#include "wall/plot/plot_windows.h"

namespace wall {

namespace {

namespace rc = framework::iret_code;

constexpr int first_visit_word = 18;  // Mstat(18)
constexpr int field_count = 31;
constexpr int iexport_field = 31;
constexpr int name_field = 30;
constexpr int choice_field = 19;
constexpr int default_help = 89;
constexpr int note_row = 24;  // the text row under the export fields
constexpr int yes_no_texts = 83 * 1000 + 84;
constexpr int slip_circle_texts = 384 * 1000 + 386;

struct SwitchField {
  int field, order, row, column, help, slot, label;
};
// Field number, order, engine row, column, help, slot (0: export fields),
// label text (0: the label stands apart).
constexpr SwitchField switch_fields[field_count] = {
    {1, 1, 7, 35, 90, 1, 24},       {2, 2, 8, 35, 91, 2, 366},      {3, 3, 9, 35, 92, 3, 367},
    {4, 4, 10, 35, 93, 4, 27},      {5, 5, 11, 35, 94, 5, 28},      {6, 6, 12, 35, 95, 6, 368},
    {7, 7, 13, 35, 96, 30, 369},    {8, 8, 14, 35, 97, 9, 370},     {9, 9, 17, 35, 98, 31, 371},
    {10, 10, 18, 35, 99, 10, 373},  {11, 11, 7, 71, 100, 11, 374},  {12, 12, 8, 71, 101, 12, 353},
    {13, 13, 9, 71, 102, 13, 375},  {14, 14, 10, 71, 103, 14, 354}, {15, 15, 11, 71, 104, 15, 112},
    {16, 16, 12, 71, 105, 16, 356}, {17, 19, 15, 71, 106, 17, 117}, {18, 20, 16, 71, 107, 18, 380},
    {19, 21, 17, 61, 108, 19, 381}, {20, 22, 18, 71, 109, 20, 382}, {21, 23, 19, 71, 110, 21, 138},
    {22, 24, 21, 35, 111, 22, 377}, {23, 25, 22, 35, 112, 23, 156}, {24, 26, 23, 35, 113, 24, 112},
    {25, 27, 21, 71, 114, 25, 378}, {26, 28, 22, 71, 115, 26, 379}, {27, 29, 23, 71, 116, 27, 383},
    {28, 17, 13, 71, 89, 32, 867},  {29, 18, 14, 71, 89, 33, 868},  {30, 31, 25, 66, 135, 0, 0},
    {31, 30, 25, 35, 89, 0, 0},
};
// Labels without a field: title, column and group headings, export labels.
constexpr MaskLabel plain_labels[] = {
    {4, 33, switches_title_text}, {6, 4, 351}, {6, 41, 365}, {16, 4, 372}, {20, 4, 376}, {25, 4, 734}, {25, 43, 735}};

void switch_tables() {
  const int label_count = static_cast<int>(std::size(plain_labels)) + 29;
  new_mask(label_count, field_count);
  int l = 0;
  for (const MaskLabel& p : plain_labels) label(++l) = p;
  for (const SwitchField& s : switch_fields) {
    MaskField& f = field(s.field);
    f.row = s.row;
    f.column = s.column;
    f.order = s.order;
    f.kind = 11;
    f.format = "(I1)";
    f.rvalue = yes_no_texts;
    if (s.label != 0) label(++l) = MaskLabel{s.row, s.column == 35 ? 4 : 41, s.label};
  }
  field(choice_field).kind = 5;
  field(choice_field).format = "(I1)";
  field(choice_field).rvalue = slip_circle_texts;
  MaskField& name = field(name_field);
  name.kind = 4;
  name.format = "(8A1)";
  name.max_length = 8;
  Velm01(default_help);
  for (const SwitchField& s : switch_fields) field(s.field).help = s.help;
  Velm04();
}

// The notice under the export fields while a name with a forbidden
// character stands: the calculation writes no export file then.
void show_name_notice(const Kuvicm& m) {
  framework::Lmfill(note_row, 2, 1, 78, 2);
  if (m.Iexport != 1 || CHRCON(m.Exportname.view(), 40) == 0) return;
  std::string t = mask_text(name_not_written_text);
  const std::size_t end = t.find('\0');
  if (end != std::string::npos) t.resize(end);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const int width = std::min(static_cast<int>(t.size()), 78);
  framework::Fnw(std::max(80 - width, 2), note_row, width, t);
}

// The page: the switches, the export flag and the name.
class SwitchesPage : public FieldPage {
 public:
  SwitchesPage() { FieldPage::first_visit_word = wall::first_visit_word; }

 private:
  Kuvicm& m = kuvicm;
  std::array<bool, 32> active{};
  std::string loaded_name;

  void define_tables() override { switch_tables(); }
  void first_visit_defaults() override { first_visit_switches(m); }
  void set_active() override {
    active = active_switch_fields(m);
    for (int n = 1; n <= field_count; ++n) field(n).active = active[static_cast<std::size_t>(n)] ? 1 : 0;
  }
  void load() override {
    for (const SwitchField& s : switch_fields)
      if (s.slot != 0) field(s.field).ivalue = m.Listschalter(s.slot);
    field(iexport_field).ivalue = m.Iexport;
    loaded_name = std::string(m.Exportname.view().substr(0, 8));
    field(name_field).text = loaded_name;
  }
  void store(int n, int code) override {
    for (const SwitchField& s : switch_fields)
      if (s.slot != 0) m.Listschalter(s.slot) = field(s.field).ivalue;
    m.Iexport = field(iexport_field).ivalue;
    if (n == name_field && code == rc::accepted && field(name_field).text != loaded_name) {
      // The name typed, blanks behind it (no rest of an earlier, longer name).
      std::string name = field(name_field).text;
      const std::size_t end = name.find('\0');
      if (end != std::string::npos) name.resize(end);
      m.Exportname.assign(name);
    }
  }
  // Leaving field 1 needs one active switch that prints; leaving the name
  // a name without a forbidden character.
  bool refused(int n, int& errors) override {
    if (n == 1) {
      bool printing = false;
      for (int k = 1; k <= 29; ++k)
        printing = printing || (active[static_cast<std::size_t>(k)] && field(k).ivalue == 1);
      return refusal(!printing, all_switches_off_first, all_switches_off_last, errors);
    }
    if (n == name_field)
      return refusal(CHRCON(m.Exportname.view(), 40) == 1, forbidden_name_text, forbidden_name_text, errors);
    return false;
  }
  void shown() override { show_name_notice(m); }
};

}  // namespace

int CHRCON(std::string_view text, int length) {
  constexpr std::string_view forbidden = ".,;:+*#\\/?=<>|~^!\"'";
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(length, 0)));
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\0' || static_cast<unsigned char>(c) == 0xFF) break;
    if (forbidden.find(c) != std::string_view::npos) return 1;
  }
  return 0;
}

void first_visit_switches(Kuvicm& m) {
  auto set = [&m](int k, int value) {
    if (m.Listschalter(k) == 0) m.Listschalter(k) = value;
  };
  for (int k = 1; k <= 18; ++k) set(k, 1);
  for (int k = 20; k <= 27; ++k) set(k, 1);
  for (int k = 30; k <= 33; ++k) set(k, 1);
  set(19, 2);
  if (m.Iexport == 0) m.Iexport = 2;
}

std::array<bool, 32> active_switch_fields(const Kuvicm& m) {
  std::array<bool, 32> a{};
  a.fill(true);
  a[0] = false;
  auto off = [&a](std::initializer_list<int> fields) {
    for (const int f : fields) a[static_cast<std::size_t>(f)] = false;
  };
  if (m.Opt(10) == 2) off({9, 11, 12, 13, 22});
  if (m.Opt(3) == 2 && m.Opt(4) == 2) off({5});
  if (m.Opt(8) == 2) off({6});
  if (m.Opt(1) == 2 || m.Opt(10) == 2) off({14, 23});
  if (m.Opt(11) == 2) off({17, 26});
  if (m.Opt(11) == 2 && m.Opt(12) == 2 && m.Opt(13) == 2) off({18});
  if (m.Opt(14) == 2) off({19, 20, 27});
  if (m.Opt(15) == 2) off({21});
  if (m.Opt(1) == 2) off({4});
  if (m.Iexport == 2) off({30});
  if (m.Ibem == 1) {
    off({7, 9, 28, 29});
  } else {
    for (const int f : {7, 9, 28, 29}) a[static_cast<std::size_t>(f)] = true;
  }
  return a;
}

int switch_slot(int n) {
  for (const SwitchField& s : switch_fields)
    if (s.field == n) return s.slot;
  return 0;
}

// Kuvi31:
//  1. the tables; on the first visit of a new position the first-visit
//     values;
//  2. before every field the fields the model cannot print are taken out;
//  3. leaving field 1 needs one active switch that prints, leaving the name
//     a name without a forbidden character (the page's checks).
void Kuvi31() {
  SwitchesPage page;
  page.run();
}

}  // namespace wall

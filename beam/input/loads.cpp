#include "beam/input/loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "beam/input/sketch_numbers.h"
#include "beam/input/strein_words.h"
#include "framework/core/text_utils.h"
#include "incl/quer_psk.h"
#include "positions/bind_table.h"

namespace beam {
namespace {

// Tolerance of every comparison of lengths, m.
constexpr float tolerance = 1e-5f;

Lastsatz& load(int row) { return strein.Last[static_cast<std::size_t>(row - 1)]; }
int load_count() { return std::clamp(word(strein, istr::load_count), 0, max_loads); }

char direction(const Lastsatz& l) { return l.code.view().empty() ? ' ' : l.code.view()[0]; }
std::string pair_of(const Lastsatz& l) {
  std::string code = l.code.str();
  code.resize(3, ' ');
  return code.substr(1, 2);
}
void set_pair(Lastsatz& l, std::string_view pair) {
  std::string code(1, direction(l));
  code += pair;
  l.code = platform::Text<3>(code);
}

// A point beyond the beam end (more than the tolerance).
bool beyond_end(float x) { return framework::Sgntol(x - word(strein, rstr::system_length)) == 1; }
bool negative(float x) { return framework::Sgntol(x) == -1; }
bool positive(float x) { return framework::Sgntol(x) == 1; }

bool concentrated(char d, char kind, int division) {
  switch (division) {
    case 1: return d == 'X' && (kind == 'P' || kind == 'M' || kind == 'B');
    case 2: return (d == 'Y' && kind == 'P') || (d == 'Z' && kind == 'M');
    case 3: return (d == 'Z' && kind == 'P') || (d == 'Y' && kind == 'M');
    default: return false;
  }
}

// Hinges of length j of division d: the count and the positions from its
// start.
struct Hinges {
  int count = 0;
  std::array<float, 2> at{};
};
Hinges hinges_of(int d, int j) {
  const auto i = static_cast<std::size_t>(j - 1);
  Hinges h;
  if (d == 3) {
    const Feldsatz& f = strein.Feld[i];
    if (f.Gelflag > 0) h = {std::clamp(f.Gelanz, 0, 2), f.Gelpos};
  } else {
    const Abschnsatz& a = d == 1 ? strein.Abschn1[i] : strein.Abschn2[i];
    if (a.hinge_flag > 0) h = {std::clamp(a.hinge_count, 0, 2), a.hinge_positions};
  }
  return h;
}

IBindStruct* cell(int row, int k) { return positions::bind_cell(1, row, k); }

Einwsatz default_action(int number) {
  Einwsatz a;
  a.number = number;
  return a;
}

}  // namespace

int load_division(const Lastsatz& l) {
  const std::string_view code = l.code.view();
  if (l.kind == 'M' && code == "Y  ") return 3;
  if (l.kind == 'M' && code == "Z  ") return 2;
  switch (direction(l)) {
    case 'X': return 1;
    case 'Y': return 2;
    default: return 3;
  }
}

int division_count(int d) { return d >= 1 && d <= 3 ? std::clamp(word(strein, istr::segment_count(d)), 0, 10) : 0; }

float load_base(const Lastsatz& l) {
  return l.reference_field <= 0 ? 0.0f : Laengsum(load_division(l), l.reference_field - 1);
}

bool reference_field_valid(const Lastsatz& l) {
  return l.reference_field >= 0 && l.reference_field <= division_count(load_division(l));
}

// Lastcod by the scheme:
//  1: every pair blank;
//  2: a Y load blank, a Z load with a blank pair "SD";
//  3: Z loads "SD" or "SG" (others "SG"), Y loads "PD" or "SA" (others "SA");
//  4: as 3, with "SD" and "PD" in place of others.
// X loads keep their pair except under scheme 1.
void Lastcod(Strein& s) {
  const int scheme = word(s, istr::load_code_scheme);
  for (Lastsatz& l : s.Last) {
    const char d = direction(l);
    const std::string pair = pair_of(l);
    if (scheme == 1) {
      set_pair(l, "  ");
    } else if (scheme == 2) {
      if (d == 'Y') set_pair(l, "  ");
      else if (d == 'Z' && pair == "  ") set_pair(l, "SD");
    } else {
      const bool rotated_default = scheme != 3;
      if (d == 'Z' && pair != "SD" && pair != "SG") set_pair(l, rotated_default ? "SD" : "SG");
      if (d == 'Y' && pair != "PD" && pair != "SA") set_pair(l, rotated_default ? "PD" : "SA");
    }
  }
}

int Einzlast(float x, int d, int mode) {
  for (int row = 1; row <= load_count(); ++row) {
    const Lastsatz& l = load(row);
    float at = l.position;
    if (l.reference_field != 0) {
      if (mode == 1) continue;
      at += Laengsum(d, l.reference_field - 1);
    }
    if (concentrated(direction(l), l.kind, d) && framework::Sgntol(at - x) == 0) return 1;
  }
  return 0;
}

int Lastqs(int n, float a, int d) {
  const float x = n <= 0 ? a : Laengsum(d, n - 1) + a;
  const int fields = division_count(3);
  if (fields < 1) return 0;
  int field = fields;
  for (int j = 1; j <= fields; ++j) {
    if (Laengsum(3, j) - x > tolerance) {
      field = j;
      break;
    }
  }
  const int number = strein.Feld[static_cast<std::size_t>(field - 1)].section;
  const int sections = std::clamp(word(strein, istr::section_count), 0, static_cast<int>(strein.Qszuord.size()));
  for (int k = 1; k <= sections; ++k)
    if (number != 0 && strein.Qszuord[static_cast<std::size_t>(k - 1)][0] == number) return k;
  return 0;
}

// 1. every load: position and length inside the beam (-48, -52, -57);
// 2. every division: no concentrated load measured from the beam start on
//    a boundary (-96), none on a hinge whatever its reference (-95).
int loads_division_message() {
  for (int row = 1; row <= load_count(); ++row) {
    const Lastsatz& l = load(row);
    const float base = load_base(l);
    if (negative(l.position) || beyond_end(base + l.position)) return message_load_position;
    if (l.kind == 'q' || l.kind == 't') {
      if (!positive(l.length)) return message_load_not_positive;
      if (beyond_end(base + l.position + l.length)) return message_load_beyond_end;
    }
  }
  for (int d = 1; d <= 3; ++d) {
    const int n = division_count(d);
    for (int j = 1; j <= n + 1; ++j) {
      const float x = Laengsum(d, j - 1);
      if (Einzlast(x, d, 1) == 1) return message_load_on_boundary;
      if (j > n) continue;
      const Hinges h = hinges_of(d, j);
      for (int g = 0; g < h.count; ++g)
        if (Einzlast(x + h.at[static_cast<std::size_t>(g)], d, 0) == 1) return message_load_at_hinge;
    }
  }
  return 0;
}

// 1. no loads and no self weight: -47;
// 2. without the self weight a load must carry a value or a binding: -47;
// 3. each load: reference field, position, lever arm of a point load in Y
//    or Z against the section at the load, kind against direction, length
//    of a line load.
LoadsCheck loads_leaving_check() {
  const int n = load_count();
  const bool self_weight = word(strein, istr::self_weight) == 1;
  if (n == 0 && !self_weight) return {message_no_load, 1};
  if (!self_weight) {
    bool carried = false;
    for (int row = 1; row <= n && !carried; ++row) {
      const Lastsatz& l = load(row);
      const bool two_values = l.kind == 'q' || l.kind == 't';
      carried = load_cell_bound(row) || l.value_1 != 0.0f || (two_values && l.value_2 != 0.0f);
    }
    if (!carried) return {message_no_load, 1};
  }
  for (int row = 1; row <= n; ++row) {
    const Lastsatz& l = load(row);
    if (!reference_field_valid(l)) return {message_reference_field, row};
    const float base = load_base(l);
    if (negative(l.position) || beyond_end(base + l.position)) return {message_load_position, row};
    const char d = direction(l);
    if (l.kind == 'P' && (d == 'Y' || d == 'Z')) {
      if (negative(l.length)) return {message_load_arm_negative, row};
      const int k = Lastqs(l.reference_field, l.position, load_division(l));
      if (k == 0) return {message_load_section_missing, row};
      const Qseintrag& section = quer_psk.sections[static_cast<std::size_t>(k - 1)];
      const float dimension = d == 'Y' ? section.section_values[0] : section.section_values[1];
      if (framework::Sgntol(l.length - dimension) == 1) return {message_load_arm_too_long, row};
    }
    if (l.kind == 'B' && d != 'X') return {message_load_position, row};
    if (l.kind == 't' && d == 'X') return {message_load_position, row};
    if (l.kind == 'q') {
      if (!positive(l.length)) return {message_load_not_positive, row};
      if (beyond_end(base + l.position + l.length)) return {message_load_position, row};
    }
  }
  return {};
}

int action_number_message(int number) {
  if (number == 0 && word(strein, istr::self_weight) == 0) return message_no_load;
  if (number <= 0) return message_load_not_positive;
  rebuild_actions(strein);
  const int actions = std::clamp(word(strein, istr::action_count), 0, max_actions);
  if (actions < max_actions) return 0;
  for (int k = 0; k < actions; ++k)
    if (strein.Einw[static_cast<std::size_t>(k)].number == number) return 0;
  return message_twenty_actions;
}

void clear_load_cells(int row) {
  for (int k = 1; k <= 3; ++k) {
    positions::Lwloesch(1, row, k);
    if (IBindStruct* c = cell(row, k)) {
      const int i = c->i, j = c->j, kk = c->k;
      *c = IBindStruct{};
      c->i = i;
      c->j = j;
      c->k = kk;
    }
  }
}

void reset_load_row(int row) {
  if (row < 1 || row > max_loads) return;
  load(row) = Lastsatz{};
  clear_load_cells(row);
}

// Every row from |row| on takes the record and the cells of the row below;
// the vacated row (the old last load) gets the default record and cleared
// cells, also when 50 loads became 49.
int delete_load(int row) {
  const int n = load_count();
  if (n == 0 || row < 1 || row > n) return message_load_delete_nothing;
  for (int j = row; j < n; ++j) {
    load(j) = load(j + 1);
    for (int k = 1; k <= 3; ++k) positions::Lwkopie(1, j + 1, k, 1, j, k);
  }
  reset_load_row(n);
  word(strein, istr::load_count) = n - 1;
  return 0;
}

int insert_load(int row) {
  const int n = load_count();
  if (n == 0 || row < 1 || row > n) return message_load_insert_nothing;
  if (n >= max_loads) return message_loads_full;
  for (int j = n + 1; j > row; --j) {
    load(j) = load(j - 1);
    for (int k = 1; k <= 3; ++k) positions::Lwkopie(1, j - 1, k, 1, j, k);
  }
  const Lastsatz& before = load(row + 1);
  Lastsatz fresh;
  fresh.action = before.action;
  fresh.code = before.code;
  fresh.reference_field = before.reference_field;
  fresh.kind = before.kind;
  load(row) = fresh;
  clear_load_cells(row);
  word(strein, istr::load_count) = n + 1;
  return 0;
}

void clear_cells_beyond_loads() {
  for (int row = load_count() + 1; row <= max_loads; ++row) clear_load_cells(row);
}

bool load_cell_bound(int row) {
  const int k = load_unit_kind(load(row).kind);
  return k != 0 && positions::Lwflag(1, row, k) != 0;
}

bool take_load_code(Lastsatz& l, std::string_view code) {
  const platform::Text<3> typed(code);
  if (typed == l.code) return false;
  l.code = typed;
  const char old_kind = l.kind;
  if (typed[0] == 'X' && l.kind == 't') l.kind = 'q';
  if (typed[0] != 'X' && l.kind == 'B') l.kind = 'M';
  return l.kind != old_kind;
}

bool take_load_kind(int row, char kind) {
  Lastsatz& l = load(row);
  if (l.kind == kind) return false;
  l.kind = kind;
  clear_load_cells(row);
  return true;
}

int load_unit_kind(char kind) {
  switch (kind) {
    case 'P': return 1;
    case 'M': return 2;
    case 'B': return 3;
    default: return 0;
  }
}

std::string load_line_prefix(const Lastsatz& l) {
  switch (l.kind) {
    case 'q':
    case 'P': return direction(l) == 'Z' ? "V  " : "H  ";
    case 'M': return "M  ";
    case 'B': return "Bx ";
    default: return "";
  }
}

std::string load_program_digits(char kind) {
  switch (kind) {
    case 'q': return "01";
    case 'P': return "1";
    case 'M': return "001";
    case 'B': return "0000000000000001";
    default: return "";
  }
}

// St_m5b:
//  1. the old action records and their selections (Nopt3(k + 1));
//  2. one new action per number 1 and above in row order, defaults;
//  3. action 0, the self weight, when it is on;
//  4. sorted by number;
//  5. every number that was there before takes its old record and its
//     selection back;
//  6. at most 20 actions.
bool rebuild_actions(Strein& s) {
  const int old_count = std::clamp(word(s, istr::action_count), 0, max_actions);
  const std::vector<Einwsatz> old(s.Einw.begin(), s.Einw.begin() + old_count);
  std::vector<int> old_selected(static_cast<std::size_t>(old_count), 0);
  for (int k = 0; k < old_count; ++k)
    old_selected[static_cast<std::size_t>(k)] = s.Nopt3[static_cast<std::size_t>(k + 1)];

  std::vector<Einwsatz> fresh;
  const auto present = [&fresh](int number) {
    return std::any_of(fresh.begin(), fresh.end(), [number](const Einwsatz& a) { return a.number == number; });
  };
  const int loads = std::clamp(word(s, istr::load_count), 0, max_loads);
  for (int row = 1; row <= loads; ++row) {
    const int k = s.Last[static_cast<std::size_t>(row - 1)].action;
    if (k >= 1 && !present(k)) fresh.push_back(default_action(k));
  }
  if (word(s, istr::self_weight) == 1) {
    Einwsatz self = default_action(0);
    std::string caption = s.texte.caption_17.str();
    caption.resize(14, ' ');
    self.name = platform::Text<16>(caption.substr(1, 13));
    fresh.push_back(self);
  }
  std::stable_sort(fresh.begin(), fresh.end(),
                   [](const Einwsatz& a, const Einwsatz& b) { return a.number < b.number; });
  const bool truncated = fresh.size() > static_cast<std::size_t>(max_actions);
  if (truncated) fresh.resize(static_cast<std::size_t>(max_actions));

  for (std::size_t k = 0; k < static_cast<std::size_t>(max_actions); ++k) {
    Einwsatz a = k < fresh.size() ? fresh[k] : Einwsatz{};
    int selected = 0;
    for (std::size_t o = 0; o < old.size() && k < fresh.size(); ++o) {
      if (old[o].number != a.number) continue;
      a = old[o];
      selected = old_selected[o];
      break;
    }
    s.Einw[k] = a;
    s.Nopt3[k + 1] = selected;
  }
  word(s, istr::action_count) = static_cast<int>(fresh.size());
  return truncated;
}

// Kombanz: variant 2 forms one combination. Variant 1 combines every
// permanent action with each subset of the p variable ones, 2^p, once per
// accidental action and once without (r + 1); q single-variable
// combinations follow, one fewer when a single variable action makes the
// only one a duplicate.
void Kombanz() {
  std::string line(80, ' ');
  if (word(strein, istr::calculation_variant) == 2) {
    word(strein, istr::combination_count) = 1;
  } else {
    long long p = 1;
    int q = 0, r = 0;
    bool more = false;
    if (word(strein, istr::calculation_variant) == 1) {
      for (int k = 0; k < std::clamp(word(strein, istr::action_count), 0, max_actions); ++k) {
        const Einwsatz& a = strein.Einw[static_cast<std::size_t>(k)];
        if (a.type.view() == "Q ") {
          if (a.mark == 1) more = true;
          p *= 2;
          ++q;
        } else if (a.type.view() == "FA") {
          ++r;
        }
      }
    }
    long long count = (r + 1) * p + q;
    if (q == 1) --count;
    word(strein, istr::combination_count) = static_cast<int>(count);
    char text[81];
    std::snprintf(text, sizeof text, " Anzahl der Kombinationen%35s%7lld", "", count);
    line.replace(0, std::string_view(text).size(), text);
    if (more) line.replace(50, 11, " mehr als  ");
  }
  strein.texte.count_line = platform::Text<80>(line);
}

void take_action_type(Einwsatz& a, std::string_view type) {
  a.type = platform::Text<2>(type);
  if (type.empty()) return;
  if (type[0] == 'G') {
    a.factor_1 = 1.35f;
    a.factor_3 = 1.0f;
  } else if (type[0] == 'Q') {
    a.factor_1 = 1.5f;
    a.factor_2 = 0.9f;
    a.factor_3 = 1.0f;
    a.factor_4 = 1.0f;
  }
}

bool action_factor_offered(const Einwsatz& a, int f) { return action_factor_offered(strein, a, f); }

bool action_factor_offered(const Strein& s, const Einwsatz& a, int f) {
  const bool variant_1 = word(s, istr::calculation_variant) == 1, variant_2 = word(s, istr::calculation_variant) == 2;
  const bool lengths = word(s, istr::deflection_check) == 1;
  const bool g_or_q = a.type.view() == "G " || a.type.view() == "Q ";
  const bool q = a.type.view() == "Q ";
  switch (f) {
    case 1: return (g_or_q && variant_1) || (variant_2 && !lengths);
    case 2: return (q && variant_1) || (variant_2 && !lengths);
    case 3: return (g_or_q && variant_1 && lengths) || (variant_2 && lengths);
    case 4: return (q && variant_1 && lengths) || (variant_2 && lengths);
    default: return false;
  }
}

}  // namespace beam

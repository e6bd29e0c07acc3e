#include "beam/calc/combination_selection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "beam/calc/bilcom.h"
#include "beam/calc/combination_file.h"
#include "beam/calc/factor_pairs.h"
#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/kernel_status.h"
#include "beam/calc/result_access.h"
#include "beam/calc/result_file.h"
#include "beam/calc/result_layout.h"
#include "beam/input/defaults.h"
#include "beam/input/strein_words.h"
#include "beam/input/work_file.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr float factor_tolerance = 1e-5f;
constexpr int work_file_unit = 36;
constexpr std::size_t composition_width = 27;

SelectionMask& installed_mask() {
  static SelectionMask mask;
  return mask;
}
FreeSpaceQuery& installed_free_space() {
  static FreeSpaceQuery query;
  return query;
}
std::function<void()>& installed_end() {
  static std::function<void()> done;
  return done;
}

// The free bytes of the current directory's disk; none when the system
// cannot tell them.
std::optional<std::uintmax_t> free_space() {
  if (installed_free_space()) return installed_free_space()();
  std::error_code ec;
  const std::filesystem::space_info info = std::filesystem::space(".", ec);
  if (ec || info.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return info.available;
}

// Lines for the protocol: appended to the kernel's scratch file, which the
// protocol takes over.
void protocol_lines(const std::vector<std::string>& lines) {
  if (records().open(echo_unit, scratch_file, platform::Status::Unknown, platform::Form::Formatted,
                     platform::Access::Append) != platform::ios::ok)
    return;
  for (const std::string& line : lines) records().write(echo_unit, "(A)", {line});
  records().close(echo_unit);
}

int direction_index(char letter) {
  switch (letter) {
    case 'X':
    case 'x': return 0;
    case 'Y':
    case 'y': return 1;
    default: return 2;
  }
}

// The kernel's index of the input's action a (0-based): the kernel leaves
// out the self weight, which is a load case of its own.
int kernel_action(const SelectionOptions& o, std::size_t a) {
  return static_cast<int>(a) - (o.self_weight_first ? 1 : 0);
}

// The input's action of a load case's kernel action index (-1 the self
// weight); none when the input has no such action.
const SelectionAction* input_action(const SelectionOptions& o, int kernel_index) {
  const int a = kernel_index < 0 ? 0 : kernel_index + (o.self_weight_first ? 1 : 0);
  if (kernel_index < 0 && !o.self_weight_first) return nullptr;
  if (a < 0 || static_cast<std::size_t>(a) >= o.actions.size()) return nullptr;
  return &o.actions[static_cast<std::size_t>(a)];
}

bool loaded(float factor) { return std::fabs(factor) > factor_tolerance; }

// The fields of one action in one direction: present (the action has a
// load case there) and loaded (its factor in the combination is not 0).
struct FieldState {
  FieldPattern present{};
  FieldPattern loaded{};
  bool any_present = false;
  bool any_loaded = false;
};
FieldState field_state(const SelectionModel& m, int action, int direction, const std::vector<float>& factors_T) {
  FieldState s;
  const int n = m.options.fields[static_cast<std::size_t>(direction)];
  for (std::size_t i = 0; i < m.heads.size(); ++i) {
    const SelectionHead& h = m.heads[i];
    if (h.kind != 'Q' || h.action != action || h.group < 0 || h.group >= n || h.group >= 10) continue;
    if (direction_index(h.direction) != direction) continue;
    const auto f = static_cast<std::size_t>(h.group);
    s.present[f] = true;
    s.any_present = true;
    if (i < factors_T.size() && loaded(factors_T[i])) {
      s.loaded[f] = true;
      s.any_loaded = true;
    }
  }
  return s;
}

// The kernel indexes of the input's field-wise variable actions.
std::vector<int> field_wise_actions(const SelectionOptions& o) {
  std::vector<int> found;
  for (std::size_t a = 0; a < o.actions.size(); ++a)
    if (o.actions[a].kind == 'Q' && o.actions[a].field_wise) found.push_back(kernel_action(o, a));
  return found;
}

std::array<char, 4> raw(const Auswahlsatz& r) {
  return {static_cast<char>(r.chosen), static_cast<char>(r.type), static_cast<char>(r.test1),
          static_cast<char>(r.test2)};
}

}  // namespace

SelectionOptions selection_options(const Strein& input) {
  SelectionOptions o;
  o.mode = word(input, istr::combination_selection);
  o.ask = word(input, istr::selection_mask) == 1;
  o.fields = {word(input, istr::segment_count_x), word(input, istr::segment_count_y), word(input, istr::field_count)};
  for (int& n : o.fields) n = std::clamp(n, 0, 10);
  const int actions = std::clamp(word(input, istr::action_count), 0, static_cast<int>(input.Einw.size()));
  for (int a = 0; a < actions; ++a) {
    const Einwsatz& e = input.Einw[static_cast<std::size_t>(a)];
    o.actions.push_back(SelectionAction{e.number, e.type[0], e.mark == 1});
  }
  o.self_weight_first = word(input, istr::self_weight) == 1;
  o.separate_serviceability = word(input, istr::deflection_check) == 1;
  return o;
}

std::optional<SelectionOptions> read_selection_options(std::string_view work_file) {
  if (records().open(work_file_unit, work_file, platform::Status::Old, platform::Form::Unformatted,
                     platform::Access::Sequential) != platform::ios::ok)
    return std::nullopt;
  beam::BeamFile file;
  beam::set_new_position_words(file.data);
  const beam::ReadResult read = beam::read_beam_file(work_file_unit, file);
  records().close(work_file_unit);
  if (read.status != 0) return std::nullopt;
  return selection_options(file.data);
}

std::vector<FieldPattern> Musterbau(int n) {
  n = std::clamp(n, 0, 10);
  std::vector<FieldPattern> p;
  if (n == 0) return p;
  if (n == 1) {
    FieldPattern one{};
    one[0] = true;
    return {one, one};
  }
  FieldPattern all{}, none{}, even{}, odd{};
  for (int f = 1; f <= n; ++f) {
    all[static_cast<std::size_t>(f - 1)] = true;
    (f % 2 == 0 ? even : odd)[static_cast<std::size_t>(f - 1)] = true;
  }
  p = {all, none, even, odd};
  if (n == 2) return p;
  for (int s = 1; s <= n - 1; ++s) {
    FieldPattern adjacent{};
    adjacent[static_cast<std::size_t>(s - 1)] = adjacent[static_cast<std::size_t>(s)] = true;
    for (int f = s - 2; f >= 1; f -= 2) adjacent[static_cast<std::size_t>(f - 1)] = true;
    for (int f = s + 3; f <= n; f += 2) adjacent[static_cast<std::size_t>(f - 1)] = true;
    p.push_back(adjacent);
  }
  return p;
}

int Mustersuche(const std::vector<FieldPattern>& patterns, const FieldPattern& present, const FieldPattern& loaded,
                int start, int end) {
  for (int k = std::max(start, 1); k <= end && k <= static_cast<int>(patterns.size()); ++k) {
    const FieldPattern& p = patterns[static_cast<std::size_t>(k - 1)];
    bool agrees = true;
    for (std::size_t f = 0; agrees && f < p.size(); ++f) agrees = !present[f] || p[f] == loaded[f];
    if (agrees) return k;
  }
  return 0;
}

SelectionModel selection_model(const SelectionOptions& options, const std::vector<SelectionHead>& heads) {
  SelectionModel m;
  m.options = options;
  m.heads = heads;
  for (std::size_t d = 0; d < 3; ++d) m.patterns[d] = Musterbau(options.fields[d]);
  return m;
}

// Steps: per field-wise variable action and direction: its present and
// loaded fields; with a loaded field some governing pattern must agree on
// every present field, else 0.
int Isver1(const SelectionModel& m, const std::vector<float>& factors_T) {
  for (int action : field_wise_actions(m.options)) {
    for (int d = 0; d < 3; ++d) {
      const FieldState s = field_state(m, action, d, factors_T);
      if (!s.any_loaded) continue;
      const auto& patterns = m.patterns[static_cast<std::size_t>(d)];
      if (Mustersuche(patterns, s.present, s.loaded, 1, static_cast<int>(patterns.size())) == 0) return 0;
    }
  }
  return 1;
}

// Steps: fewer than two field-wise variable actions: -1. Per direction,
// over the actions with a load case in it: the first one's pattern (the
// first that agrees), which every further one must agree with; a
// disagreement in Z gives 0, one in X or Y ends that direction's test
// without verdict. Loaded or not, an action counts.
int Isver2(const SelectionModel& m, const std::vector<float>& factors_T) {
  const std::vector<int> actions = field_wise_actions(m.options);
  if (actions.size() < 2) return -1;
  for (int d = 0; d < 3; ++d) {
    const auto& patterns = m.patterns[static_cast<std::size_t>(d)];
    int pattern = 0;
    bool first = true;
    for (int action : actions) {
      const FieldState s = field_state(m, action, d, factors_T);
      if (!s.any_present) continue;
      const int agrees = first ? Mustersuche(patterns, s.present, s.loaded, 1, static_cast<int>(patterns.size()))
                               : Mustersuche(patterns, s.present, s.loaded, pattern, pattern);
      first = false;
      if (agrees == 0) {
        if (d == 2) return 0;
        break;
      }
      pattern = agrees;
    }
  }
  return 1;
}

std::string entry_text(const CompositionEntry& e) {
  std::string text = std::to_string(e.action);
  if (e.field > 0) {
    text += static_cast<char>(std::tolower(static_cast<unsigned char>(e.direction)));
    text += std::to_string(e.field);
  }
  return text + ", ";
}

// Steps: per kind letter G, Q, F and per factor pair of the letter
// (Bbbbb): the load cases of the letter whose factors equal the pair (by
// 1e-5), in load-case order; an entry that would make the line longer than
// 27 characters begins the next line.
std::vector<CompositionLine> composition_lines(const SelectionModel& m, const std::vector<float>& factors_T,
                                               const std::vector<float>& factors_G) {
  std::vector<CompositionLine> lines;
  const int n = static_cast<int>(m.heads.size());
  std::string letters;
  for (const SelectionHead& h : m.heads) letters += h.kind;
  std::vector<float> a = factors_T, b = factors_G;
  a.resize(m.heads.size(), 0.0f);
  b.resize(m.heads.size(), 0.0f);
  std::vector<float> p, s;
  for (int k : {2, 3, 4}) {  // " GQF": G, Q, F
    const char kind = kavo3::action_kinds[static_cast<std::size_t>(k - 1)];
    int count = 0;
    kavo3::Bbbbb(k, letters, a, b, p, s, n, count);
    for (int pair = 0; pair < count; ++pair) {
      const float pT = p[static_cast<std::size_t>(pair)], pG = s[static_cast<std::size_t>(pair)];
      CompositionLine line{kind, pT, pG, {}};
      std::size_t width = 0;
      for (std::size_t i = 0; i < m.heads.size(); ++i) {
        const SelectionHead& h = m.heads[i];
        if (h.kind != kind || std::fabs(a[i] - pT) >= factor_tolerance || std::fabs(b[i] - pG) >= factor_tolerance)
          continue;
        const SelectionAction* action = input_action(m.options, h.action);
        CompositionEntry e{action != nullptr ? action->number : 0, h.direction, h.group >= 0 ? h.group + 1 : 0};
        const std::size_t w = entry_text(e).size();
        if (!line.entries.empty() && width + w > composition_width) {
          lines.push_back(line);
          line.entries.clear();
          width = 0;
        }
        line.entries.push_back(e);
        width += w;
      }
      if (!line.entries.empty()) lines.push_back(line);
    }
  }
  return lines;
}

int Zeilenzahl(const SelectionModel& m, const std::vector<float>& factors_T, const std::vector<float>& factors_G) {
  return static_cast<int>(composition_lines(m, factors_T, factors_G).size());
}

void Wr_kv(int k, const Auswahlsatz& r) {
  std::string bytes;
  for (char c : raw(r)) bytes += c;
  put_i32(bytes, r.first_line);
  put_i16(bytes, r.lines);
  records().write_direct_bytes(selection_unit, k, bytes);
}

Auswahlsatz Re_kv(int k) {
  Auswahlsatz r;
  std::string bytes;
  if (records().read_direct_bytes(selection_unit, k, bytes) != platform::ios::ok) return r;
  bytes.resize(selection_record_length, '\0');
  auto u = [&bytes](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  r.chosen = static_cast<std::int8_t>(bytes[0]);
  r.type = static_cast<std::int8_t>(bytes[1]);
  r.test1 = static_cast<std::int8_t>(bytes[2]);
  r.test2 = static_cast<std::int8_t>(bytes[3]);
  r.first_line = static_cast<std::int32_t>(u(4) | u(5) << 8 | u(6) << 16 | u(7) << 24);
  r.lines = static_cast<std::int16_t>(u(8) | u(9) << 8);
  return r;
}

std::int64_t needed_kilobytes(const SelectionWork& w) {
  return (static_cast<std::int64_t>(w.size2) * w.chosen + static_cast<std::int64_t>(w.size1)) / 1024;
}

void load_block(SelectionWork& w, int block) {
  if (block < 1 || block > static_cast<int>(w.blocks.size()) || block == w.block_in_memory) return;
  const SelectionBlock& b = w.blocks[static_cast<std::size_t>(block - 1)];
  w.records.assign(static_cast<std::size_t>(b.count), Auswahlsatz{});
  const int first = static_cast<int>(block_size) * (block - 1) + 1;
  for (int i = 0; i < b.count; ++i) w.records[static_cast<std::size_t>(i)] = Re_kv(first + i);
  w.block_in_memory = block;
}

// Steps: the block whose display lines hold the number (loaded when it is
// not the one in memory), then its record whose lines hold it.
DisplayLine Zeilekomb(SelectionWork& w, int display_line) {
  for (std::size_t b = 0; b < w.blocks.size(); ++b) {
    const SelectionBlock& block = w.blocks[b];
    if (display_line < block.first_line || display_line > block.first_line + block.lines - 1) continue;
    load_block(w, static_cast<int>(b) + 1);
    for (std::size_t slot = 0; slot < w.records.size(); ++slot) {
      const Auswahlsatz& r = w.records[slot];
      if (display_line >= r.first_line && display_line <= r.first_line + r.lines - 1)
        return DisplayLine{static_cast<int>(block_size * b + slot) + 1, display_line - r.first_line + 1};
    }
    break;
  }
  throw SelectionLineError(" Error KAVO - 10245");
}

Auswahlsatz& record_of(SelectionWork& w, int combination) {
  const int block = (combination - 1) / static_cast<int>(block_size) + 1;
  load_block(w, block);
  const auto slot = static_cast<std::size_t>((combination - 1) % static_cast<int>(block_size));
  if (block != w.block_in_memory || slot >= w.records.size()) throw SelectionLineError(" Error KAVO - 10245");
  return w.records[slot];
}

std::vector<std::string> St5_kbew(const SelectionModel& m, const std::vector<float>& factors_T,
                                  const std::vector<float>& factors_G) {
  std::vector<std::string> texts;
  for (const CompositionLine& line : composition_lines(m, factors_T, factors_G)) {
    std::string text(composition_line_width, ' ');
    const std::string kind = line.kind == 'F' ? "FA" : std::string(1, line.kind);
    text.replace(0, kind.size(), kind);
    auto factor = [&text](std::size_t column, float value) {
      char f[16];
      std::snprintf(f, sizeof f, "%6.3f", static_cast<double>(value));
      text.replace(column - 1, 6, std::string(f).size() == 6 ? f : "******");
    };
    factor(5, line.factor_T);
    if (m.options.separate_serviceability) factor(13, line.factor_G);
    std::string entries;
    for (const CompositionEntry& e : line.entries) entries += entry_text(e);
    const std::size_t column = 21 + (32 - entries.size()) / 2;
    text.replace(column - 1, entries.size(), entries);
    texts.push_back(text.substr(0, composition_line_width));
  }
  return texts;
}

// Steps:
//  1. the heads of the load cases;
//  2. the pattern tables of X, Y and Z;
//  3. the status, renewed before every 100th combination;
//  4. per combination (a block of 1000 records after another): its entry
//     and factors, chosen (every one in mode 0), its display lines, test 1
//     and test 2 (test 1 for a combination of type 2, and when test 2 does
//     not apply), the counts, its record.
void Inikavo5(SelectionWork& w) {
  std::vector<SelectionHead> heads(w.nA);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    kavo3::LoadCaseHead h;
    kavo3::Sl_ekopf(h, w.head_position + static_cast<std::int32_t>(i * arb7::LoadCaseHead::size));
    heads[i] = SelectionHead{h.kind, h.action, h.group, h.direction};
  }
  w.model = selection_model(w.model.options, heads);
  const SelectionOptions& o = w.model.options;
  Kstatus(" Kombinationen einlesen");
  w.blocks.clear();
  w.records.clear();
  w.chosen = w.passing_test1 = w.passing_test2 = 0;
  w.per_type = {};
  std::int32_t line = 1;
  std::vector<float> T(w.nA), G(w.nA);
  for (int k = 1; k <= w.nK; ++k) {
    if ((k - 1) % static_cast<int>(block_size) == 0) {
      w.blocks.push_back(SelectionBlock{line, 0, 0});
      w.records.clear();
    }
    if ((k - 1) % 100 == 0) {
      const std::string progress = "Einlesen " + std::to_string(k) + "/" + std::to_string(w.nK);
      Kstatus(progress.c_str());
    }
    kavo3::CombinationEntry entry;
    kavo3::Sl_komb(entry, w.table_position + static_cast<std::int32_t>((k - 1) * arb7::Entry::size));
    kavo3::F_l_r(entry.T_position, T.data(), w.nA);
    if (o.separate_serviceability) kavo3::F_l_r(entry.G_position, G.data(), w.nA);
    else G = T;
    Auswahlsatz r;
    r.chosen = o.mode == 0 ? 1 : 0;
    r.type = static_cast<std::int8_t>(entry.type);
    r.lines = static_cast<std::int16_t>(Zeilenzahl(w.model, T, G));
    r.first_line = line;
    line += r.lines;
    r.test1 = static_cast<std::int8_t>(Isver1(w.model, T));
    if (o.mode == 1) r.chosen = r.test1;
    const int test2 = r.type == combination_basic_2 ? r.test1 : Isver2(w.model, T);
    r.test2 = static_cast<std::int8_t>(test2 == -1 ? r.test1 : test2);
    if (o.mode == 2) r.chosen = r.test2;
    if (r.type >= 1 && r.type <= 3) ++w.per_type[static_cast<std::size_t>(r.type - 1)];
    w.passing_test1 += r.test1;
    w.passing_test2 += r.test2;
    w.chosen += r.chosen;
    Wr_kv(k, r);
    SelectionBlock& b = w.blocks.back();
    b.lines += r.lines;
    ++b.count;
    w.records.push_back(r);
  }
  w.total_lines = line - 1;
  w.block_in_memory = static_cast<int>(w.blocks.size());
}

void Arb7kenn(const SelectionWork& w) {
  for (int k = 1; k <= w.nK; ++k)
    if (Re_kv(k).chosen == 0)
      Bis_i2(w.table_position + static_cast<std::int32_t>((k - 1) * arb7::Entry::size) +
                 static_cast<std::int32_t>(arb7::Entry::type.offset),
             0);
}

void set_selection_mask(SelectionMask mask) { installed_mask() = std::move(mask); }
void set_free_space_query(FreeSpaceQuery query) { installed_free_space() = std::move(query); }
void set_selection_end(std::function<void()> done) { installed_end() = std::move(done); }

bool springs_or_hinges(const Eingabemodell& m) {
  for (int d : {direction_y, direction_z}) {
    const Richtung& r = m.richtung[static_cast<std::size_t>(d)];
    if (!r.gelenke.empty()) return true;
    for (const Knoten& k : r.knoten)
      if (k.translational > 0.0 || k.rotational > 0.0 || !k.columns.empty() || column_count(k.kind) > 0) return true;
  }
  return false;
}

// Steps:
//  1. the beam input from "ARB1"; the combination file on unit 30 and the
//     scratch file on unit 35;
//  2. the header;
//  3. the free space in kilobytes;
//  4. with selection mode or ask switch: Inikavo5; the mask (with the ask
//     switch, as the program decides); status 6 for a cancelled mask, else
//     the need against the free space: 0 and Arb7kenn when it fits (or
//     the free space is unknown: a protocol line), else 5; 0 into size1
//     and the status into size2;
//  5. both files closed, the scratch file deleted, the program's end of
//     the selection.
// Without selection mode and ask switch nothing changes in the file.
int Kavo5(const Rechkern& kern) {
  const std::optional<SelectionOptions> options = read_selection_options("ARB1");
  if (!options || (options->mode == 0 && !options->ask)) return 0;
  std::vector<std::string> notes;
  if ((options->mode == 1 || options->mode == 2) && springs_or_hinges(kern.eingabe))
    notes.push_back(platform::utf8_to_oem(" Auswahl der Kombinationen nach Feldmustern: die Muster gelten für "
                                          "Durchlaufträger ohne Federn und Gelenke"));
  if (records().open(combination_unit, combination_file, platform::Status::Old, platform::Form::Unformatted,
                     platform::Access::Direct, 8) != platform::ios::ok)
    return 0;
  if (records().open(selection_unit, selection_file, platform::Status::Unknown, platform::Form::Unformatted,
                     platform::Access::Direct, selection_record_length) != platform::ios::ok) {
    records().close(combination_unit);
    return 0;
  }
  const std::int32_t unit = bilcom.unit;
  bilcom.unit = combination_unit;
  auto at = [](const arb8::Field& f) { return static_cast<std::int32_t>(f.offset); };
  int result = 0;
  try {
    SelectionWork w;
    w.model.options = *options;
    using H = arb7::Header;
    w.nA = static_cast<std::uint16_t>(kavo3::Bil_i2(at(H::load_case_count)));
    w.head_position = kavo3::Bil_i4(at(H::heads));
    w.nK = static_cast<std::uint16_t>(kavo3::Bil_i2(at(H::combination_count)));
    w.table_position = kavo3::Bil_i4(at(H::entries));
    w.size1 = kavo3::Bil_i4(at(H::size1));
    w.size2 = kavo3::Bil_i4(at(H::size2));
    w.seconds_per_combination = kavo3::Bil_r8(at(H::time));
    const std::optional<std::uintmax_t> space = free_space();
    w.free_kilobytes = space ? static_cast<std::int64_t>(*space / 1024) : -1;
    Inikavo5(w);
    int mask = 1;
    if (options->ask && installed_mask()) mask = installed_mask()(w);
    std::int32_t status = selection_done;
    if (mask == 3) {
      status = selection_cancelled;
    } else if (w.free_kilobytes < 0) {
      notes.push_back(platform::utf8_to_oem(" Freier Platz auf der Festplatte nicht feststellbar: die "
                                            "Ergebnisdatei wird ohne Prüfung geschrieben"));
    } else if (needed_kilobytes(w) > w.free_kilobytes) {
      status = selection_no_space;
    }
    if (status == selection_done) Arb7kenn(w);
    Bis_i4(at(H::size1), 0);
    Bis_i4(at(H::size2), status);
  } catch (const std::bad_alloc&) {
    notes.push_back(" Auswahl der Kombinationen: zu wenig Arbeitsspeicher");
    result = -1;
  } catch (const SelectionLineError& e) {
    // a display line of the mask that no combination owns
    notes.push_back(platform::utf8_to_oem(" Auswahl der Kombinationen abgebrochen:") + e.what());
    result = -1;
  }
  bilcom.unit = unit;
  records().close(selection_unit);
  records().close(combination_unit);
  platform::delete_matching(selection_file);
  protocol_lines(notes);
  if (installed_end()) installed_end()();
  return result;
}

}  // namespace kavo2

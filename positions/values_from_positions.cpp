/*
 * Reads positions and their result values from a project's files, each located by the project
 * directory, and filters positions by program. The way to the position list runs from the
 * directory line through the plan count in STEUERN to the names in POSITN and the flags in PLANN;
 * the list is cached between calls. The value lines of one position are read from its own file at
 * each call. The program selection lies in maske, where Lmslun sets it and offered_by_program_bits
 * tests it.
 */
#include "positions/values_from_positions.h"

#include <algorithm>
#include <string>

#include "incl/maske.h"
#include "platform/records/records.h"
#include "positions/plan_file.h"

namespace positions {

void Lmslun(std::string_view digits, int length) {
  maske.program_selection = {0, 0, 0, 0};
  // The upper limit of 32 keeps the word index below at 3 or less, and the size of digits keeps
  // substr in range; a negative length selects nothing.
  const int n = std::clamp(length, 0, std::min(32, static_cast<int>(digits.size())));
  for (int k = 1; k <= n; ++k) {
    std::int32_t digit = 0;
    // "(I1)": a blank reads as 0, a character that is no digit as nothing.
    if (platform::read_internal(digits.substr(static_cast<std::size_t>(k - 1), 1), "(I1)", {digit}) != 0) digit = 0;
    if (digit == 0) continue;
    // Digit 10 sets bit 1 (value 2) of the second word: 9 / 8 is 1 and 9 mod 8 is 1. A digit from
    // 2 to 9 sets the bit just as 1 does.
    maske.program_selection[static_cast<std::size_t>((k - 1) / 8)] |= 1 << ((k - 1) % 8);
  }
}

namespace {

// Shared by the first-line reads, POSITN and the value files, so each must be closed before the
// next is opened; PLANN has its own unit because it is open together with POSITN.
constexpr int list_unit = 1;
constexpr int plan_unit = 3;

// Line 1 of "NAMPR.TXT", everything after its last backslash replaced by
// the file name: the project file's name.
std::string project_file(std::string_view directory_line, std::string_view name) {
  // "C:\QUENDRA\W2\D1\" and "STEUERN" give "C:\QUENDRA\W2\D1\STEUERN"; a line without a backslash
  // gives the bare file name.
  const std::size_t slash = directory_line.rfind('\\');
  std::string base = slash == std::string_view::npos ? std::string() : std::string(directory_line.substr(0, slash + 1));
  return base + std::string(name);
}

std::string read_first_line(std::string_view name, bool& ok) {
  auto& r = platform::records();
  ok = false;
  if (r.open(list_unit, name, platform::Status::Old, platform::Form::Formatted, platform::Access::Sequential) != 0)
    return {};
  std::string line;
  ok = r.read(list_unit, "(A)", {line}) == 0;
  r.close(list_unit);
  return line;
}

// The positions of the project; with results_only those with program flag
// 7 "1" in their PLANN record (they have result values).
LKeyPositions read_positions(const std::string& directory_line, bool results_only = true) {
  LKeyPositions list;
  list.project_directory = directory_line;
  bool ok = false;
  const std::string steuern = read_first_line(project_file(directory_line, "STEUERN"), ok);
  std::int32_t plans = 0;
  if (!ok || platform::read_internal(steuern, "(I4)", {plans}) != 0) return list;
  auto& r = platform::records();
  if (r.open(list_unit, project_file(directory_line, "POSITN"), platform::Status::Old, platform::Form::Unformatted,
             platform::Access::Direct, positn_record_length) != 0)
    return list;
  if (r.open(plan_unit, project_file(directory_line, "PLANN"), platform::Status::Old, platform::Form::Unformatted,
             platform::Access::Direct, 400) != 0) {
    r.close(list_unit);
    return list;
  }
  list.ok = true;
  for (int p = 1; p <= plans; ++p) {
    std::string record;
    // An unreadable record ends the list, but the positions found so far stay and ok remains true.
    if (r.read_direct_bytes(list_unit, p, record) != 0) break;
    for (int k = 1; k <= plan_slots; ++k) {
      const Text<16> name = positn_slot_name(record, k);
      if (name.view() == free_slot_name) continue;
      // Positions are numbered through all plans, free slots included: slot 3 of plan 2 is
      // plan_slots + 3. The same number is the position's record in PLANN.
      const int number = (p - 1) * plan_slots + k;
      std::string plan;
      if (r.read_direct_bytes(plan_unit, number, plan) != 0 || plan.size() < 370) continue;
      if (results_only && plan[6] != '1') continue;
      LKeyPosition position;
      position.name = name.str();
      position.number = number;
      for (std::size_t b = 0; b < 4; ++b) position.program_bits[b] = static_cast<unsigned char>(plan[366 + b]);
      list.positions.push_back(position);
    }
  }
  r.close(list_unit);
  r.close(plan_unit);
  return list;
}

}  // namespace

// NAMPR.TXT is read at each call, so a project change is noticed without a notice from outside.
// The returned reference is to the one cached list, whose contents a later call may replace.
const LKeyPositions& l_key_positions(bool read_again) {
  static LKeyPositions cached;
  static bool built = false;
  bool ok = false;
  std::string line = read_first_line("NAMPR.TXT", ok);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!ok) {
    cached = LKeyPositions{};
    built = false;
    return cached;
  }
  // A project change (menu 119) gives another directory: the list of the
  // old project would offer its positions' numbers in the new one.
  if (read_again || !built || !cached.ok || cached.project_directory != line) {
    cached = read_positions(line);
    built = true;
  }
  return cached;
}

std::vector<ProjectPosition> project_positions(std::string_view project_directory) {
  std::vector<ProjectPosition> positions;
  for (const LKeyPosition& p : read_positions(std::string(project_directory), false).positions)
    positions.push_back({p.name, p.number});
  return positions;
}

bool offered_by_program_bits(const LKeyPosition& position) {
  for (std::size_t b = 0; b < 4; ++b)
    if ((position.program_bits[b] & static_cast<unsigned>(maske.program_selection[b])) != 0) return true;
  return false;
}

LKeyValues l_key_values(std::string_view project_directory, int position_number, std::string_view line_filter) {
  LKeyValues result;
  std::string name;
  if (platform::write_internal(name, "('DAT',I4.4,'.007')", {static_cast<std::int32_t>(position_number)}) != 0)
    return result;
  auto& r = platform::records();
  if (r.open(list_unit, project_file(project_directory, name), platform::Status::Old, platform::Form::Formatted,
             platform::Access::Sequential) != 0)
    return result;
  result.ok = true;
  std::string filter(line_filter.substr(0, std::min<std::size_t>(3, line_filter.size())));
  // Padding makes a filter "M" equal to "M  " in the comparisons below.
  filter.resize(3, ' ');
  for (;;) {
    std::string line;
    if (r.read(list_unit, "(A)", {line}) != 0) break;
    // Characters 20-27 are cut out below, so a shorter line is filled up with blanks first; its
    // value text is then blank and the line is dropped.
    line.resize(std::max<std::size_t>(line.size(), 27), ' ');
    bool match = false;
    if (filter == "   ") match = true;
    else if (filter == "M  " || filter == "H  ") match = line[15] == filter[0];
    else match = line.substr(15, 3) == filter;
    if (!match) continue;
    const std::string text = line.substr(19, 8);
    double value = 0.0;
    if (text.find_first_not_of(' ') == std::string::npos || platform::read_internal(text, "(F8.3)", {value}) != 0)
      continue;
    result.values.push_back({line.substr(0, 15), text, value});
  }
  r.close(list_unit);
  return result;
}

}  // namespace positions

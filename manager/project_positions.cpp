/*
 * Reads the current project into plain records for the manager's screen. read_project walks
 * through the plan list and adds to each position the names of its program from the table
 * "pronamew", whether its print list file exists and who holds its lock. The result is a snapshot,
 * so later changes show only after another read. program_name and code_of_program look up that
 * table in either direction and read it afresh on each call.
 */
#include "manager/project_positions.h"

#include <algorithm>
#include <cstdio>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "framework/core/program_start.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "platform/records/records.h"
#include "platform/system/names.h"
#include "positions/plan_file.h"
#include "services/general/position_lock.h"

namespace manager {
namespace {

using platform::Text;

constexpr int pronamew_unit = 1;
constexpr int first_program_number = 65;  // record 1 of "pronamew"

// Cuts at the right end only; leading blanks stay.
std::string trimmed(std::string_view text) { return std::string(framework::trim_right_blanks_and_nul(text)); }

// The length is kept apart from the text and limits it; a negative one gives an empty path.
std::string project_directory() {
  const auto length = static_cast<std::size_t>(std::clamp<int>(allgpf.lengths[1], 0, 80));
  return std::string(allgpf.entries[1].view().substr(0, length));
}

// The records of "pronamew", read once per call of the caller.
std::vector<ProgramName> all_program_names() {
  std::vector<ProgramName> names;
  int status = framework::caller_handles_missing;
  framework::Openan(pronamew_unit, status, 8, "pronamew", framework::open_old, framework::form_unformatted,
                    framework::access_direct, framework::pronamew_record_length, comfilgr.group[3]);
  // Without the table the list is empty, and positions appear with their code but no names.
  if (status != 0) return names;
  // Record r belongs to program r + 64: record 1 is "K.065" and record 935 is "K.999", the last
  // number with three digits.
  for (int record = 1; record <= 999 - first_program_number + 1; ++record) {
    Text<12> first, second;
    Text<30> designation;
    if (platform::records().read_direct(pronamew_unit, record, {first, second, designation}) != platform::ios::ok)
      break;
    // A blank record is skipped but still counts, since the code follows from the record number.
    if (trimmed(second.view()).empty() && trimmed(first.view()).empty()) continue;
    ProgramName p;
    char code[8];
    std::snprintf(code, sizeof code, "K.%03d", record + first_program_number - 1);
    p.code = code;
    p.first = trimmed(first.view());
    p.second = trimmed(second.view());
    p.designation = trimmed(designation.view());
    names.push_back(p);
  }
  framework::Closan(pronamew_unit, status);
  return names;
}

// For "B.070" the entry "K.070" is found and returned under the code asked for. An unknown code,
// or one that is not five characters long, comes back with empty names.
ProgramName name_of(const std::vector<ProgramName>& names, const std::string& code) {
  // Characters 3 to 5 of the code are the program number; the letter is
  // not part of the record.
  for (const ProgramName& p : names)
    if (code.size() == 5 && p.code.substr(2) == code.substr(2)) {
      ProgramName found = p;
      found.code = code;
      return found;
    }
  ProgramName none;
  none.code = code;
  return none;
}

bool file_exists(const std::string& name) {
  return platform::records().inquire(framework::full_file_name(2, static_cast<int>(name.size()), name)).exists;
}

}  // namespace

ProgramName program_name(const std::string& code) { return name_of(all_program_names(), code); }

// Accepts the second name, the first name, or the first name without ".exe", in upper or lower
// case: for "Abc.exe" both "ABC" and "abc.exe" match. The first hit in table order wins; an empty
// result means a blank or unknown name.
std::string code_of_program(const std::string& name) {
  const std::string wanted(platform::trim_right_blanks(name));
  if (wanted.empty()) return {};
  for (const ProgramName& p : all_program_names()) {
    std::string first_base = p.first;
    if (first_base.size() > 4 && platform::same_name_nocase(first_base.substr(first_base.size() - 4), ".exe"))
      first_base.resize(first_base.size() - 4);
    if (platform::same_name_nocase(wanted, p.second) || platform::same_name_nocase(wanted, p.first) ||
        platform::same_name_nocase(wanted, first_base))
      return p.code;
  }
  return {};
}

Project read_project() {
  Project project;
  project.directory = project_directory();
  Text<2> drive;
  Text<39> name;
  int number = 0;
  // With a result other than 1 the name, drive and number keep the defaults of Project.
  if (framework::Rdnamf(project.directory, drive, name, number) == 1) {
    project.name = trimmed(name.view());
    project.drive = drive.view().empty() ? 'C' : drive.view()[0];
    project.number = number;
  }
  // Read once before the loop, so that name_of does not open the table for each position.
  const std::vector<ProgramName> names = all_program_names();

  // The plan list as one block, read for this view only (user 2 writes
  // nothing back).
  framework::Plnini();
  framework::Plnauf(2);
  // Records count from 1, and the first empty one ends the list.
  for (int n = 1; n <= framework::max_plan_records; ++n) {
    const std::string record = framework::plan_record(n);
    if (record.empty()) break;
    positions::ProgramFlags flags{};
    positions::PositionNumbers numbers{};
    positions::PositionReals reals{};
    Text<50> text_1, text_2;
    Text<34> text_3;
    Text<16> position_name;
    Text<5> code;
    positions::Plrr(n, commal.unit_manager_a, flags, numbers, reals, text_1, text_2, text_3, position_name, code);
    // A record without name and code is passed over but keeps its number, so row.number can differ
    // from the row's place in the list.
    if (trimmed(position_name.view()).empty() && trimmed(code.view()).empty()) continue;
    PositionRow row;
    row.number = n;
    row.name = trimmed(position_name.view());
    row.text_1 = trimmed(text_1.view());
    row.text_2 = trimmed(text_2.view());
    row.code = trimmed(code.view());
    row.program = name_of(names, row.code);
    row.input = flags[0] == '1';
    row.computed = flags[2] == '1' || flags[6] == '1';
    row.temporary = numbers[14] == 1;
    Text<14> print_list_name;
    framework::Posnsr(n, 3, print_list_name);
    row.print_list = file_exists(trimmed(print_list_name.view()));
    if (const auto holder = services::position_lock_holder(n, project.directory + '\0')) {
      // A non-empty holder is what marks a position as held, so a lock without a user name gets
      // "?".
      row.holder = holder->user.empty() ? std::string("?") : holder->user;
      row.holder_pid = holder->pid;
    }
    // Takes characters 220 to 244, counted from 0; substr throws if the record is shorter than
    // 220.
    row.changed = trimmed(record.substr(220, 25));
    project.positions.push_back(row);
  }
  framework::Plnzu(2);
  return project;
}

// Each state has its fixed place: a position with input and results, but nothing else, gives
// "EB---". The legend in draw_all explains the letters.
std::string state_letters(const PositionRow& row) {
  std::string s;
  s += row.input ? 'E' : '-';
  s += row.computed ? 'B' : '-';
  s += row.print_list ? 'D' : '-';
  s += row.temporary ? 'Z' : '-';
  s += row.holder.empty() ? '-' : 'G';
  return s;
}

}  // namespace manager

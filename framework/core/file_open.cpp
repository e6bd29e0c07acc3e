#include "framework/core/file_open.h"

#include <algorithm>
#include <cctype>

#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/commal.h"
#include "incl/compos.h"

namespace framework {
namespace {

std::string upper_trimmed(std::string_view text) {
  std::string s(trim_right_blanks_and_nul(text));
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Failure path: the general services' message for the full name and the
// error code, then the end command. Does not return.
[[noreturn]] void open_failure(const std::string& full_name, int code) {
  show_open_error(std::string(trim_right_blanks(full_name)), code);
  chain_short("ENDE ");
  stop_program(1);
}

}  // namespace

std::string full_file_name(int path_index, int name_length, std::string_view name) {
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(name_length, 0)), name.size());
  std::string full;
  if (path_index != 0) {
    const auto& entry = allgpf.entries[static_cast<std::size_t>(path_index - 1)];
    const int length = std::clamp<int>(allgpf.lengths[static_cast<std::size_t>(path_index - 1)], 0, 80);
    full.assign(entry.chars.data(), static_cast<std::size_t>(length));
  }
  full.append(name.substr(0, n));
  if (full.size() > full_name_limit) full.resize(full_name_limit);
  return full;
}

void Openan(int unit, int& status, int name_length, std::string_view name, int open_status, int form, int access,
            int record_length, int path_index, int /*spare*/) {
  const int entry_status = status;
  if (path_index < 0 || path_index > 10) {
    // No path-table entry of that number: opening the bare name instead
    // would reach a file in another directory.
    open_failure(std::string(name.substr(0, std::min<std::size_t>(name.size(), std::max(name_length, 0)))),
                 platform::ios::bad_argument);
  }
  const std::string full = full_file_name(path_index, name_length, name);

  if (open_status == open_delete) {
    platform::delete_matching(full);
    return;
  }

  const bool exists = platform::records().inquire(full).exists;
  if (open_status == open_test) {
    status = exists ? 1 : 0;
    return;
  }

  status = 0;
  if (!exists && open_status != open_new && open_status != open_unknown) {
    status = 1;
    if (entry_status == caller_handles_missing) return;
    // The run time's code for a missing file, never 0: a message that
    // says "Fehlercode: 0" tells nobody what went wrong.
    open_failure(full, platform::ios::file_not_found);
  }

  // Codes outside the table cannot be carried out; going on with a unit
  // that is not open would only move the failure to the first read.
  if (open_status < open_new || open_status > open_unknown || (form != form_formatted && form != form_unformatted) ||
      access < access_direct || access > access_append) {
    open_failure(full, platform::ios::bad_argument);
  }

  const auto run_time_status = static_cast<platform::Status>(open_status);
  const auto run_time_form = static_cast<platform::Form>(form);
  const auto run_time_access = static_cast<platform::Access>(access);
  const int code = platform::records().open(unit, full, run_time_status, run_time_form, run_time_access,
                                            access == access_direct ? record_length : 0);
  if (code == platform::ios::ok) return;

  const std::string bare(name.substr(0, std::min<std::size_t>(name.size(), std::max(name_length, 0))));
  if (upper_trimmed(bare) == "LPOSN" && code == platform::ios::open_refused) {
    status = last_position_refused;
    return;
  }
  open_failure(full, code);
}

void Closan(int unit, int& status) {
  platform::records().close(unit);
  status = 0;
}

void Closen(int unit, int& status, int /*spare*/) { Closan(unit, status); }

void Pofnz(int n, platform::Text<14>& name, int open_switch, int& unit, int& status, platform::Text<80>& full_path,
           int& path_length) {
  status = 0;
  int code = 0;
  const bool batch_run = commal.manager_state == 5;
  if (batch_run) {
    int& counter = commal.batch_file_counter;
    if (n == 0) {
      if (counter < 1 || counter > 999) counter = 1;
      counter += 1;
      code = counter + 100;
    } else {
      code = n + 100;
      if (counter < n) counter = n + 100;
    }
  } else {
    std::int16_t& counter = compos.file_counter;
    if (n == 0) {
      counter = static_cast<std::int16_t>(counter + 1);
      code = counter + 100;
    } else {
      code = n + 100;
      if (counter < n) counter = static_cast<std::int16_t>(n + 100);
    }
  }

  Posnsr(compos.position_number, code, name);
  unit = commal.unit_numbered_files;

  if (open_switch == 1) {
    if (code > 999) {
      // Three digits name the file; a larger code would give "dat0012.***".
      open_failure(full_file_name(2, 11, name.view()), platform::ios::bad_argument);
    }
    Openan(unit, status, 11, name.view(), open_unknown, form_formatted, access_sequential, 0, 2, 10);
  }

  const int length = std::clamp<int>(allgpf.lengths[1], 0, 80);
  std::string path(allgpf.entries[1].chars.data(), static_cast<std::size_t>(length));
  path.append(name.view().substr(0, 11));
  full_path = platform::Text<80>(path);
  path_length = std::min<int>(length + 11, 80);
}

void Posnsr(int position_number, int code, platform::Text<14>& name) {
  std::string text;
  platform::write_internal(text, "('dat',I4.4,'.',I3.3)", {position_number, code});
  name = platform::Text<14>(text);
}

}  // namespace framework

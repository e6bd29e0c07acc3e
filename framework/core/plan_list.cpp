#include "framework/core/plan_list.h"

#include <algorithm>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "incl/allgpf.h"
#include "incl/que_pos.h"
#include "services/general/program_start.h"

namespace framework {
namespace {

using platform::records;

// The name of the plan list in the current project: path-table entry 2
// followed by "plann".
std::string plan_file_name() { return full_file_name(2, 5, "plann"); }

void take_file_size() {
  que_pos.plan_file_name = platform::Text<80>(plan_file_name());
  const auto inquiry = records().inquire(que_pos.plan_file_name.trimmed());
  que_pos.plan_file_size = inquiry.exists ? static_cast<std::int64_t>(inquiry.size) : 0;
  que_pos.plan_record_count = static_cast<std::int32_t>(que_pos.plan_file_size / plan_record_length);
}

void release_buffer() {
  que_pos.plan_buffer.clear();
  que_pos.plan_buffer.shrink_to_fit();
  que_pos.plan_changed.clear();
}

// Reads the file as one record of its whole size into the copy. The open
// ends the program when the file is missing.
int read_whole(int path_index, int name_length, std::string_view name, std::int64_t size) {
  std::string bytes;
  int status = 0;
  // A record length of at least 1, so that an empty file opens as well.
  Openan(plan_list_unit, status, name_length, name, open_old, form_unformatted, access_direct,
         static_cast<int>(std::max<std::int64_t>(size, 1)), path_index, 10);
  int code = platform::ios::ok;
  if (size > 0) code = records().read_direct_bytes(plan_list_unit, 1, bytes);
  int close_status = 0;
  Closan(plan_list_unit, close_status);
  bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), ' ');
  que_pos.plan_buffer = std::move(bytes);
  que_pos.plan_changed.assign(static_cast<std::size_t>(que_pos.plan_record_count), 0);
  return code == platform::ios::ok ? 0 : code;
}

int read_plan_list() { return read_whole(2, 5, "plann", que_pos.plan_file_size); }

// Writes the records changed in the copy back into the file, each at its own
// place; records nobody changed here stay as the file holds them (another
// program may have written one directly meanwhile). Then tells the manager
// program when the copy was written to.
int write_back() {
  int status = 0;
  int code = platform::ios::ok;
  const bool any_changed =
      std::any_of(que_pos.plan_changed.begin(), que_pos.plan_changed.end(), [](std::uint8_t c) { return c != 0; });
  if (any_changed) {
    Openan(plan_list_unit, status, 5, "plann", open_old, form_unformatted, access_direct, plan_record_length, 2, 10);
    for (std::size_t r = 0; r < que_pos.plan_changed.size() && code == platform::ios::ok; ++r) {
      if (que_pos.plan_changed[r] == 0) continue;
      code = records().write_direct_bytes(
          plan_list_unit, static_cast<int>(r) + 1,
          std::string_view(que_pos.plan_buffer).substr(r * plan_record_length, plan_record_length));
      if (code == platform::ios::ok) que_pos.plan_changed[r] = 0;
    }
    int close_status = 0;
    Closan(plan_list_unit, close_status);
  }
  if (que_pos.plan_manager_refresh != 0) {
    services::Aktualisieren_QuendraQFManager();
    que_pos.plan_manager_refresh = 0;
  }
  return code == platform::ios::ok ? 0 : code;
}

int& user_flag(int user) { return user == 2 ? que_pos.plan_user_2 : que_pos.plan_user_1; }

}  // namespace

void Plnini() {
  take_file_size();
  que_pos.plan_loaded = 0;
  que_pos.plan_user_1 = 0;
  que_pos.plan_user_2 = 0;
  que_pos.plan_manager_refresh = 0;
}

int Plnauf(int user) {
  int status = -1;
  if (que_pos.plan_loaded == 0) {
    status = read_plan_list();
    que_pos.plan_loaded = 1;
  }
  user_flag(user) = 1;
  return status;
}

int Plnzu(int user) {
  user_flag(user) = 0;
  if (que_pos.plan_loaded == 0) return -1;
  int status = 0;
  if (user == 1) {
    status = write_back();
    if (que_pos.plan_user_2 != 0) return status;
  } else if (que_pos.plan_user_1 != 0) {
    return status;
  }
  release_buffer();
  que_pos.plan_loaded = 0;
  return status;
}

int Plnspe() {
  int status = 0;
  if (que_pos.plan_loaded == 0) {
    Pfadx(1, status, 7, "rechnen");
    return status;
  }
  if (que_pos.plan_user_1 != 0) status = write_back();
  release_buffer();
  int path_status = 0;
  Pfadx(1, path_status, 7, "rechnen");
  take_file_size();
  const int read_status = read_plan_list();
  return status != 0 ? status : read_status;
}

int Plnflu() { return Plnspe(); }

int Plnles(int name_length, std::string_view name) {
  const std::string full = full_file_name(0, name_length, name);
  const auto inquiry = records().inquire(full);
  que_pos.plan_file_size = inquiry.exists ? static_cast<std::int64_t>(inquiry.size) : 0;
  que_pos.plan_record_count = static_cast<std::int32_t>(que_pos.plan_file_size / plan_record_length);
  return read_whole(0, name_length, name, que_pos.plan_file_size);
}

int Plnfre() {
  release_buffer();
  return 0;
}

std::string plan_record(int n) {
  if (que_pos.plan_loaded == 0 || n < 1 || n > que_pos.plan_record_count) return {};
  const auto offset = static_cast<std::size_t>(n - 1) * plan_record_length;
  if (offset + plan_record_length > que_pos.plan_buffer.size()) return {};
  return que_pos.plan_buffer.substr(offset, plan_record_length);
}

bool put_plan_record(int n, std::string_view record) {
  if (que_pos.plan_loaded == 0 || n < 1 || n > max_plan_records) return false;
  const auto offset = static_cast<std::size_t>(n - 1) * plan_record_length;
  if (n > que_pos.plan_record_count) {
    // A record beyond the end of the list: the copy grows to hold it, as
    // the file does when the record is written directly.
    // The free records between are written blank with it.
    que_pos.plan_buffer.resize(std::max(que_pos.plan_buffer.size(), offset + plan_record_length), ' ');
    que_pos.plan_record_count = n;
    que_pos.plan_file_size = static_cast<std::int64_t>(que_pos.plan_buffer.size());
    que_pos.plan_changed.resize(static_cast<std::size_t>(n), 1);
  }
  std::string full(record.substr(0, plan_record_length));
  full.resize(plan_record_length, ' ');
  que_pos.plan_buffer.replace(offset, plan_record_length, full);
  mark_plan_record_changed(n);
  que_pos.plan_manager_refresh = 1;
  return true;
}

void mark_plan_record_changed(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > que_pos.plan_changed.size()) return;
  que_pos.plan_changed[static_cast<std::size_t>(n - 1)] = 1;
}

bool plan_list_loaded() { return que_pos.plan_loaded != 0; }

}  // namespace framework

/*
 * Turns a textual reference to a position into its file name, its plan list entry, its project,
 * its volume or its plan. The reference is cut at the first NUL and trimmed, then split into
 * folder and last component or into all its components. Where a number is needed, a last component
 * of the dat form supplies it directly; other text is converted to OEM and searched in the plan
 * list of the folder. Nothing is cached, so the list or name file is read again on each call that
 * needs it.
 */
#include "services/loadtransfer/position_names.h"

#include "platform/system/files.h"
#include "platform/system/names.h"
#include "platform/system/text.h"
#include "platform/system/windows_codepage.h"
#include "services/loadtransfer/byte_record.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

namespace services {
namespace {

using loadtransfer_detail::until_nul;

// Plan list record: 400 characters per position number (record 1 first).
constexpr std::size_t plann_record = 400;
constexpr std::size_t plann_name_column = 345;   // 0-based start of columns 346-361
constexpr std::size_t plann_code_column = 361;   // columns 362-366
constexpr std::size_t plann_text1_column = 245;  // columns 246-295
constexpr int positions_per_plan = 20;

// A name of a record or a file: without blanks at the start, without blanks,
// NULs and line ends at the end.
std::string trimmed(std::string_view text) {
  return std::string(platform::trim_left_blanks(platform::trim_right_blanks_nul_and_line_ends(text)));
}

// The folder part (with its last separator) and the last component.
struct SplitName {
  std::string folder;
  std::string last;
};

// Folder and last component put together give the text again. Without a separator the folder is
// empty, so files are then looked up relative to the current directory.
SplitName split_last(std::string_view text) {
  const std::size_t sep = text.find_last_of("\\/");
  if (sep == std::string_view::npos) return {"", std::string(text)};
  return {std::string(text.substr(0, sep + 1)), std::string(text.substr(sep + 1))};
}

// The position number of a file name "dat####" or "dat####.ccc".
std::optional<int> position_number(std::string_view last) {
  // Only lengths 7 and 11 can match: "dat0012" and "dat0012.017" both give 12, while "dat12" is
  // left to the plan list search.
  if (last.size() != 7 && !(last.size() == 11 && last[7] == '.')) return std::nullopt;
  if (!platform::same_name_nocase(last.substr(0, 3), "dat")) return std::nullopt;
  int number = 0;
  for (std::size_t i = 3; i < 7; ++i) {
    // The cast matters for characters above 127: a negative char passed to isdigit is undefined
    // behaviour.
    if (!std::isdigit(static_cast<unsigned char>(last[i]))) return std::nullopt;
    number = number * 10 + (last[i] - '0');
  }
  if (last.size() == 11)
    for (std::size_t i = 8; i < 11; ++i)
      if (!std::isdigit(static_cast<unsigned char>(last[i]))) return std::nullopt;
  // Numbers start at 1, so "dat0000" is no position file.
  if (number < 1) return std::nullopt;
  return number;
}

struct PlanRecord {
  std::string name;  // OEM, trimmed
  std::string code;
  std::string text1;
};

PlanRecord record_fields(std::string_view record) {
  return {trimmed(record.substr(plann_name_column, 16)), trimmed(record.substr(plann_code_column, 5)),
          trimmed(record.substr(plann_text1_column, 50))};
}

// The folder must still end with its separator, as the file name is simply appended. A missing and
// an unreadable list both give nullopt.
std::optional<std::string> plan_list(const std::string& folder) {
  platform::FileBytes file = platform::read_file_bytes(folder + "PLANN");
  if (file.status != platform::ReadStatus::ok) return std::nullopt;
  return std::move(file.bytes);
}

// Position 12 starts at byte 11 * 400 = 4400 and needs a list of at least 4800 bytes. The test for
// numbers below 1 is essential, since the unsigned offset would wrap for them.
std::optional<PlanRecord> plan_record(const std::string& list, int number) {
  const std::size_t at = static_cast<std::size_t>(number - 1) * plann_record;
  if (number < 1 || at + plann_record > list.size()) return std::nullopt;
  return record_fields(std::string_view(list).substr(at, plann_record));
}

// The number of the position of that name in the plan list (OEM name).
std::optional<int> find_position(const std::string& list, std::string_view name) {
  const std::string wanted = trimmed(name);
  // A blank name would otherwise match the first record whose name field is blank.
  if (wanted.empty()) return std::nullopt;
  // An incomplete record at the end is ignored. Letter case does not count and the first match
  // wins; a match at offset 4400 gives number 12.
  for (std::size_t at = 0; at + plann_record <= list.size(); at += plann_record) {
    const PlanRecord r = record_fields(std::string_view(list).substr(at, plann_record));
    if (platform::same_name_nocase(r.name, wanted)) return static_cast<int>(at / plann_record) + 1;
  }
  return std::nullopt;
}

// Cuts before converting, so the limit counts OEM characters, while the returned length is that of
// the converted text.
LoadStatus give(std::string& out, const std::string& oem, std::size_t limit) {
  out = platform::oem_to_windows(oem.substr(0, limit));
  return static_cast<LoadStatus>(out.size());
}

// The components of a Windows-style name.
std::vector<std::string> components(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == '\\' || c == '/') {
      // Doubled separators and one at the end add no empty component, which keeps counting from
      // the end reliable.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The count must not exceed the number of parts. No separator is put at the end.
std::string joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (i ? "\\" : "") + parts[i];
  return text;
}

}  // namespace

LoadStatus Get_Position_File(std::string_view reference_path, std::string& file) {
  const SplitName split = split_last(trimmed(until_nul(reference_path)));
  if (split.last.empty()) return load_out_of_range;
  std::optional<int> number = position_number(split.last);
  // A name of the dat form is accepted without reading the list, so success does not prove that
  // the position exists.
  if (!number) {
    const auto list = plan_list(split.folder);
    if (!list) return load_cannot_open;
    number = find_position(*list, platform::windows_to_oem(split.last));
    if (!number) return load_cannot_open;
  }
  char name[16];
  std::snprintf(name, sizeof name, "dat%04d", *number);
  file = split.folder + name;
  // The status has 16 bits: a longer length is capped at 32767, because it could otherwise turn
  // negative and look like an error.
  return static_cast<LoadStatus>(file.size() > 32767 ? 32767 : file.size());
}

LoadStatus Get_Position_Name(std::string_view file, std::string& name, int& number, std::string& program_code,
                             std::string& text1) {
  const SplitName split = split_last(trimmed(until_nul(file)));
  if (split.last.empty()) return load_out_of_range;
  const auto list = plan_list(split.folder);
  std::optional<int> found = position_number(split.last);
  if (!found && list) found = find_position(*list, platform::windows_to_oem(split.last));
  if (!found) {
    // A name that no plan list can confirm stands for itself.
    if (list || position_number(split.last) || split.last.size() > 16) return load_cannot_open;
    // Reached when the folder has no readable list: "Träger 1" then comes back unchanged with
    // number 0 and length 8. It needs no conversion, being in the Windows character set already.
    number = 0;
    program_code.clear();
    text1.clear();
    name = split.last;
    return static_cast<LoadStatus>(name.size());
  }
  if (!list) return load_cannot_open;
  const auto record = plan_record(*list, *found);
  // A record with a blank name counts as no position. The outputs are written only after this last
  // check.
  if (!record || record->name.empty()) return load_cannot_open;
  number = *found;
  give(program_code, record->code, 5);
  give(text1, record->text1, 50);
  return give(name, record->name, 16);
}

LoadStatus Get_Project_Name(std::string_view file, std::string& name) {
  const auto parts = components(trimmed(until_nul(file)));
  // ... \W<n>\D1\dat####: the project folder is two components up.
  if (parts.size() < 3) return load_out_of_range;
  // For C:\QUENDRA\W1\D1\dat0012 there are five components; the first three give the project
  // folder C:\QUENDRA\W1.
  const std::string name_file = joined(parts, parts.size() - 2) + "\\$.NAM";
  const platform::FileBytes content = platform::read_file_bytes(name_file);
  if (content.status != platform::ReadStatus::ok) return load_cannot_open;
  // Without a line end the whole content is the first line; a carriage return before the line end
  // is removed by trimmed.
  const std::string first_line = content.bytes.substr(0, content.bytes.find('\n'));
  return give(name, trimmed(first_line), 37);
}

LoadStatus Get_Volume_Name(std::string_view file, std::string& name) {
  const auto parts = components(trimmed(until_nul(file)));
  // Three components are dropped from the end, so at least four are needed for anything to remain.
  if (parts.size() < 4) return load_out_of_range;
  return give(name, joined(parts, parts.size() - 3), 64);
}

LoadStatus Get_Gruppe_Name(std::string_view file, std::string& name) {
  const SplitName split = split_last(trimmed(until_nul(file)));
  std::optional<int> number = position_number(split.last);
  if (!number) {
    std::string file_name;
    // A reference by name goes through the plan list first, and any failure there is reported as
    // load_cannot_open.
    if (Get_Position_File(file, file_name) < 0) return load_cannot_open;
    number = position_number(split_last(file_name).last);
    if (!number) return load_cannot_open;
  }
  // Position 20 gives 19 / 20 + 1 = 1, positions 21 and 40 give 2.
  return give(name, "Plan " + std::to_string((*number - 1) / positions_per_plan + 1), 64);
}

}  // namespace services

/*
 * Produces the computed files of the demo installation and writes its bind tables. For a project,
 * the plan list is scanned and closed first; then each selected position has its input read, its
 * beam calculated, and its values and load-transfer set written. Failures are collected in the
 * shared DemoResult while the remaining positions go on. The bind-table writer is a separate path,
 * reached through the registered writer, that parses a text description and hands its cells to the
 * load-transfer store. Both paths map a drive letter to a demo folder before using names such as
 * "C:\QUENDRA\...".
 */
#include "positions/demo_positions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"
#include "positions/bind_table.h"
#include "positions/probe_beam.h"
#include "services/loadtransfer/bind_data.h"

namespace positions {
namespace {

namespace fs = std::filesystem;

constexpr int plan_unit = 92;
constexpr int data_unit = 93;
constexpr std::size_t program_code_at = 361;  // columns 362-366 of a PLANN record
constexpr std::size_t flag_7_at = 6;

// The format is a Fortran one: I4.4 pads with zeros to four digits, so "('dat',I4.4,'.001')" with
// 7 gives "dat0007.001".
std::string numbered(const char* format, int number) {
  std::string name;
  platform::write_internal(name, format, {static_cast<std::int32_t>(number)});
  return name;
}

// The numbers of the project's positions of the test calculation that are
// to have result values.
std::vector<int> computed_positions(const std::string& project) {
  std::vector<int> numbers;
  auto& r = platform::records();
  // A project whose plan list cannot be opened gives an empty list, not an error.
  if (r.open(plan_unit, project + "PLANN", platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct,
             400) != platform::ios::ok)
    return numbers;
  // The record number is the position number, counted from 1. The scan stops at the first record
  // that cannot be read or is shorter than 400 bytes, which also keeps the fixed offsets below
  // inside the record.
  for (int number = 1;; ++number) {
    std::string record;
    if (r.read_direct_bytes(plan_unit, number, record) != platform::ios::ok || record.size() < 400) break;
    if (record[flag_7_at] == '1' && record.compare(program_code_at, 5, "K.990") == 0) numbers.push_back(number);
  }
  r.close(plan_unit);
  return numbers;
}

void compute_position(const std::string& project, int number, framework::DemoResult& result) {
  auto& r = platform::records();
  const std::string input = project + numbered("('dat',I4.4,'.001')", number);
  BeamInput in;
  bool read = false;
  if (r.open(data_unit, input, platform::Status::Old, platform::Form::Formatted, platform::Access::Sequential) ==
      platform::ios::ok) {
    // An input file that cannot be opened and one that cannot be read completely both leave read
    // false and share one message. The unit is closed here because the output below uses the same
    // one.
    read = read_beam_input(data_unit, in);
    r.close(data_unit);
  }
  if (!read) {
    result.errors.push_back("Eingabe fehlt oder unvollständig: " + platform::host_path(input).string());
    return;
  }
  const BeamResults results = simply_supported_beam(in);

  const std::string values = project + numbered("('DAT',I4.4,'.007')", number);
  std::error_code ec;
  // Status New requires that the file does not exist yet, so values left by an earlier build must
  // go first. A missing file is no error for remove, and ec keeps other failures from throwing;
  // the open then reports them.
  fs::remove(platform::host_path(values), ec);
  int status =
      r.open(data_unit, values, platform::Status::New, platform::Form::Formatted, platform::Access::Sequential);
  if (status == platform::ios::ok) {
    status = write_beam_result_values(data_unit, results);
    r.close(data_unit);
  }
  if (status != platform::ios::ok) result.errors.push_back("Schreibfehler: " + platform::host_path(values).string());
  else result.written.push_back(platform::host_path(values).string());

  const std::string transfer = project + numbered("('dat',I4.4,'.017')", number);
  if (!write_beam_load_transfer(transfer, results))
    result.errors.push_back("Schreibfehler: " + platform::host_path(transfer).string());
  else result.written.push_back(platform::host_path(transfer).string());
}

// The cells of a bind-table description; false with the line at fault.
bool bind_cells_of(const std::vector<std::string>& lines, std::vector<std::pair<IBindStruct, std::string>>& cells,
                   std::string& fault) {
  for (const std::string& raw : lines) {
    const std::string line(platform::trim_blanks(raw));
    // Blank lines, "#" comments and the "art ..." line carry no cell.
    if (line.empty() || line[0] == '#' || line.rfind("art ", 0) == 0) continue;
    IBindStruct c;
    char source[261] = {};
    double factor = 0.0, own = 0.0;
    int i = 0, j = 0, k = 0, marker = 0, support = 0, load_case = 0, reaction = 0;
    // Ten conversions must succeed, so a line with a missing field or separator is at fault.
    // Blanks in the format match any run of white space, including none; the source ends at the
    // first white space, and its limit of 260 leaves room for the terminator.
    if (std::sscanf(line.c_str(), "zelle %d %d %d | %d | %d %d %d | %lf | %lf | %260s", &i, &j, &k, &marker, &support,
                    &load_case, &reaction, &factor, &own, source) != 10) {
      fault = line;
      return false;
    }
    c.i = i;
    c.j = j;
    c.k = k;
    c.marker = marker;
    c.support = support;
    c.load_case = load_case;
    c.reaction = reaction;
    c.factor = factor;
    c.own_value = own;
    cells.emplace_back(c, source);
  }
  return true;
}

// The name of the programs for a file of the demo being built: its drive
// folder (a one-letter folder holding "QUENDRA") stands for that drive.
std::string program_name_of(const fs::path& target) {
  // Walks from the file upwards, so parts holds the names in reverse. For
  // ".../C/QUENDRA/W1/D1/dat0005.016" it is dat0005.016, D1, W1, QUENDRA when "C" is reached, and
  // the result is "C:\QUENDRA\W1\D1\dat0005.016". The drive root is set on the way; without such a
  // folder the name stays empty and no root is set.
  std::vector<std::string> parts;
  for (fs::path p = target; p.has_parent_path() && p != p.parent_path(); p = p.parent_path()) {
    const std::string name = p.filename().string();
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z' && !parts.empty() && parts.back() == "QUENDRA") {
      platform::set_drive_root(name[0], p);
      std::string text = name + ":";
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) text += "\\" + *it;
      return text;
    }
    parts.push_back(name);
  }
  return {};
}

void write_demo_bind_table(const std::vector<std::string>& lines, const fs::path& target, const fs::path& /*data_dir*/,
                           framework::DemoResult& result) {
  std::vector<std::pair<IBindStruct, std::string>> cells;
  std::string fault;
  const std::string file = program_name_of(target);
  // When the drive folder is missing, the description is not parsed and fault stays empty, so the
  // message then names just the target.
  if (file.empty() || !bind_cells_of(lines, cells, fault)) {
    result.errors.push_back("Bindetabelle nicht lesbar: " + target.string() + (fault.empty() ? "" : ": " + fault));
    result.ok = false;
    return;
  }
  int count = static_cast<int>(cells.size());
  // The store works in a fixed order: announce the file and the number of cells, fill each cell
  // with its record and source, then serialize. The first failing step skips the rest through
  // written.
  bool written = services::InitBindData(file, 0, count) == 0;
  for (int n = 0; written && n < count; ++n) {
    const auto& [cell, source] = cells[static_cast<std::size_t>(n)];
    written = services::SetIBindStructData(n, bind_record_bytes(cell)) == 0 && services::SetIPathName(n, source) == 0;
  }
  written = written && services::LoadBindSerializeData(0) == 0;
  // Also runs after a failed step, so that the table does not stay in the store for the next file.
  services::LoadBindFree();
  if (!written) {
    result.errors.push_back("Schreibfehler: " + target.string());
    result.ok = false;
    return;
  }
  result.written.push_back(target.string());
}

}  // namespace

void register_demo_bind_table_writer() { framework::register_demo_file_writer("bindetabelle", write_demo_bind_table); }

void compute_demo_positions(const std::string& target_dir, framework::DemoResult& result) {
  std::error_code ec;
  const fs::path product = fs::absolute(target_dir, ec) / "C" / "QUENDRA";
  // Must come before the project loop, since the names there start with "C:" and are resolved
  // through this root.
  platform::set_drive_root('C', fs::absolute(target_dir, ec) / "C");
  std::vector<int> projects;
  for (const auto& entry : fs::directory_iterator(product, ec)) {
    const std::string name = entry.path().filename().string();
    // Accepts W or w followed by one to three digits, such as "W12" for project 12. This check
    // also means that stoi below cannot meet a non-number or an overflow.
    if (name.size() < 2 || name.size() > 4 || (name[0] != 'W' && name[0] != 'w') ||
        !std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    projects.push_back(std::stoi(name.substr(1)));
  }
  // Directory order is unspecified; sorting makes the order of the messages and written files
  // repeatable.
  std::sort(projects.begin(), projects.end());
  for (int n : projects) {
    const std::string project = "C:\\QUENDRA\\W" + std::to_string(n) + "\\D1\\";
    for (int number : computed_positions(project)) compute_position(project, number, result);
  }
  if (!result.errors.empty()) result.ok = false;
}

}  // namespace positions

#include "positions/demo_positions.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "positions/probe_beam.h"

namespace positions {
namespace {

namespace fs = std::filesystem;

constexpr int plan_unit = 92;
constexpr int data_unit = 93;
constexpr std::size_t program_code_at = 361;  // columns 362-366 of a PLANN record
constexpr std::size_t flag_7_at = 6;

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
  if (r.open(plan_unit, project + "PLANN", platform::Status::Old, platform::Form::Unformatted, platform::Access::Direct,
             400) != platform::ios::ok)
    return numbers;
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

}  // namespace

void compute_demo_positions(const std::string& target_dir, framework::DemoResult& result) {
  std::error_code ec;
  const fs::path product = fs::absolute(target_dir, ec) / "C" / "QUENDRA";
  platform::set_drive_root('C', fs::absolute(target_dir, ec) / "C");
  std::vector<int> projects;
  for (const auto& entry : fs::directory_iterator(product, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 2 || name.size() > 4 || (name[0] != 'W' && name[0] != 'w') ||
        !std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    projects.push_back(std::stoi(name.substr(1)));
  }
  std::sort(projects.begin(), projects.end());
  for (int n : projects) {
    const std::string project = "C:\\QUENDRA\\W" + std::to_string(n) + "\\D1\\";
    for (int number : computed_positions(project)) compute_position(project, number, result);
  }
  if (!result.errors.empty()) result.ok = false;
}

}  // namespace positions

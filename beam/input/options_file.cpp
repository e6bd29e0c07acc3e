#include "beam/input/options_file.h"

#include "beam/input/st_bd.h"
#include "framework/core/file_open.h"
#include "platform/records/records.h"

namespace beam {
namespace {

using platform::records;

// The option words of the file in their order, with their bounds.
struct Word {
  std::int32_t* target;
  int low, high;
};

std::vector<std::vector<Word>> file_words(Strein& s) {
  std::vector<std::vector<Word>> file;
  file.push_back({{&s.Nopt1[0], 1, 4}, {&s.Nopt2[0], 1, 3}, {&s.Nopt3[0], 0, 1}});
  for (int k = 2; k <= 16; ++k) file.push_back({{&s.Nopt1[static_cast<std::size_t>(k - 1)], 0, 1}});
  for (int k = 2; k <= 16; ++k) file.push_back({{&s.Nopt2[static_cast<std::size_t>(k - 1)], 0, 1}});
  return file;
}

// Reads the records of the open unit into the words; the number of records
// taken whole, and whether a record failed or held a value out of range
// (the words of that record before the bad one are taken).
OptionsRead read_words(int unit, Strein& s, std::vector<std::string>* lines) {
  OptionsRead result;
  result.exists = true;
  for (const auto& record : file_words(s)) {
    std::vector<std::int32_t> values(record.size());
    platform::InItems items;
    for (auto& v : values) items.emplace_back(v);
    if (records().read_record(unit, items) != platform::ios::ok) {
      result.damaged = true;
      return result;
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (values[i] < record[i].low || values[i] > record[i].high) {
        result.damaged = true;
        return result;
      }
      *record[i].target = values[i];
    }
    ++result.records;
    if (lines != nullptr) {
      std::string line = "record " + std::to_string(result.records) + " =";
      for (std::int32_t v : values) line += " " + std::to_string(v);
      lines->push_back(line);
    }
  }
  return result;
}

}  // namespace

void set_default_options(Strein& s) {
  s.Nopt1 = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0};
  s.Nopt2 = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s.Nopt3[0] = 0;
}

OptionsRead read_options_file(Strein& s) {
  const std::string_view name = st_bd.options_file;
  const int length = static_cast<int>(name.size());
  int status = 0;
  framework::Openan(options_unit, status, length, name, framework::open_test, framework::form_unformatted,
                    framework::access_sequential, 0, 0);
  if (status != 1) return {};
  status = framework::caller_handles_missing;
  framework::Openan(options_unit, status, length, name, framework::open_old, framework::form_unformatted,
                    framework::access_sequential, 0, 0);
  if (status != 0) return {true, 0, true};
  const OptionsRead result = read_words(options_unit, s, nullptr);
  framework::Closan(options_unit, status);
  if (result.damaged) {
    status = framework::caller_handles_missing;
    framework::Openan(options_unit, status, length, name, framework::open_delete, framework::form_unformatted,
                      framework::access_sequential, 0, 0);
  }
  return result;
}

bool list_options_file(const std::string& name, std::vector<std::string>& lines, std::string& error) {
  constexpr int unit = 92;
  if (records().open(unit, name, platform::Status::Old, platform::Form::Unformatted, platform::Access::Sequential) !=
      platform::ios::ok) {
    error = "Optionsdatei nicht lesbar: " + name;
    return false;
  }
  Strein scratch;
  std::vector<std::string> record_lines;
  const OptionsRead result = read_words(unit, scratch, &record_lines);
  records().close(unit);
  if (result.damaged) {
    error = "Optionsdatei beschädigt: Satz " + std::to_string(result.records + 1) + " fehlt oder ist ungültig";
    return false;
  }
  lines.push_back("records: " + std::to_string(result.records));
  lines.insert(lines.end(), record_lines.begin(), record_lines.end());
  return true;
}

}  // namespace beam

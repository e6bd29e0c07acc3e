/*
 * Reads a metafile through the platform records, one opcode at a time. After open and header, the
 * caller repeats next until it stops returning record; next takes its lines from line and turns
 * them into numbers with parse_values. Part of an overlong line waits in rest_ between calls, so
 * the reads must stay in file order.
 */
#include "framework/core/metafile_records.h"

#include <cstdlib>

#include "framework/core/metafile_writer.h"
#include "platform/records/records.h"

namespace framework {

// A bad token is left out and the rest are kept, so later values move up: "1 x 3" gives 1 and 3
// with false. A blank line gives true and no values.
bool parse_values(std::string_view line, std::vector<double>& values) {
  values.clear();
  bool ok = true;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (p >= line.size()) break;
    std::size_t end = p;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    const std::string token(line.substr(p, end - p));
    char* stop = nullptr;
    const double v = std::strtod(token.c_str(), &stop);
    if (stop != token.c_str() + token.size()) ok = false;
    else values.push_back(v);
    p = end;
  }
  return ok;
}

MetafileReader::MetafileReader(int unit, MetafileRules rules) : unit_(unit), rules_(rules) {}

MetafileReader::~MetafileReader() {
  if (open_) platform::records().close(unit_);
}

bool MetafileReader::open(std::string_view name) {
  open_ = platform::records().open(unit_, name, platform::Status::Old, platform::Form::Formatted,
                                   platform::Access::Sequential) == platform::ios::ok;
  return open_;
}

bool MetafileReader::line(std::string& out) {
  if (!have_rest_) {
    rest_.clear();
    if (platform::records().read(unit_, "(A)", {rest_}) != platform::ios::ok) return false;
    have_rest_ = true;
  }
  // With the limit at 253, a line of 300 characters comes out as 253 and then 47; one of exactly
  // 253 comes out whole.
  if (rest_.size() > rules_.line_limit) {
    out = rest_.substr(0, rules_.line_limit);
    rest_.erase(0, rules_.line_limit);
  } else {
    out = rest_;
    have_rest_ = false;
  }
  return true;
}

bool MetafileReader::header() {
  std::string l;
  return line(l) && line(l);
}

MetafileRead MetafileReader::next(MetafileRecord& record) {
  record = MetafileRecord{};
  std::string op;
  if (!line(op)) return MetafileRead::end_of_file;
  std::vector<double> numbers;
  // "6" and "6.0" both give opcode 6; "6 7" and "6.5" give -1, yet their value line is still read
  // below, so the reader stays in step.
  const bool integer = parse_values(op, numbers) && numbers.size() == 1 && numbers[0] == static_cast<int>(numbers[0]);
  record.opcode = integer ? static_cast<int>(numbers[0]) : -1;
  // The end of a colour section is the one record without a value line.
  if (record.opcode == metafile_op::colour_end) return MetafileRead::record;
  std::string value;
  if (!line(value)) return MetafileRead::cut_short;
  record.values_ok = parse_values(value, record.values);
  if (record.opcode == 0) {
    std::string skipped;
    for (int k = 0; k < rules_.record_0_lines; ++k)
      if (!line(skipped)) return MetafileRead::cut_short;
  }
  if (record.opcode == metafile_op::text && !line(record.text)) return MetafileRead::cut_short;
  return MetafileRead::record;
}

}  // namespace framework

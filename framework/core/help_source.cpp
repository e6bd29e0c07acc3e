/*
 * Turns a readable help text into the two direct-access files of a help: an index with one 28-byte
 * record per topic number, and the text in 78-byte lines. Reading yields a list of topics with
 * their window values and UTF-8 lines; writing converts the lines to the OEM character set and
 * gives each topic the range of its line records. Both halves report failure by a German message
 * in the error argument, and the reader then returns an empty list.
 */
#include "framework/core/help_source.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/records/records.h"
#include "platform/system/codepage.h"

namespace framework {

namespace {

constexpr int index_record_length = 28;
constexpr int line_record_length = 78;
constexpr int index_unit = 41;
constexpr int line_unit = 42;

// A value wider than the field comes back uncut, so the numbers must fit their columns or the
// later fields of the record shift.
std::string right_aligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

bool read_int(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// The head line of a topic: "@ N", "@ N column row width" or
// "@ N bild METAFILE column row width height".
bool read_head(const std::string& line, HelpTopic& topic) {
  std::istringstream words(line.substr(1));
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  // Zero is refused because the writer puts topic n at index position |n| - 1.
  if (w.empty() || !read_int(w[0], topic.number) || topic.number == 0) return false;
  // These values stand when the head gives the number alone, as in "@ 12".
  topic.column = 3, topic.row = 11, topic.width = 76;
  if (w.size() == 1) return true;
  if (w.size() == 4)
    return read_int(w[1], topic.column) && read_int(w[2], topic.row) && read_int(w[3], topic.width);
  if (w.size() == 7 && w[1] == "bild" && w[2].size() <= 12) {
    topic.picture = w[2];
    return read_int(w[3], topic.column) && read_int(w[4], topic.row) && read_int(w[5], topic.width) &&
           read_int(w[6], topic.height);
  }
  return false;
}

bool write_records(int unit, const std::filesystem::path& name, int length, const std::vector<std::string>& records) {
  // Unknown opens an existing file in place: a longer old file would keep
  // its records beyond the new end.
  std::error_code ec;
  std::filesystem::remove(name, ec);
  if (platform::records().open_host(unit, name, platform::Status::Unknown, platform::Form::Unformatted,
                                    platform::Access::Direct, length) != platform::ios::ok)
    return false;
  int code = platform::ios::ok;
  for (std::size_t r = 0; r < records.size() && code == platform::ios::ok; ++r)
    code = platform::records().write_direct_bytes(unit, static_cast<int>(r) + 1, records[r]);
  platform::records().close(unit);
  return code == platform::ios::ok;
}

}  // namespace

std::vector<HelpTopic> read_help_source(std::string_view text, std::string& error) {
  std::vector<HelpTopic> topics;
  std::set<int> seen;
  std::istringstream in{std::string(text)};
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped inside a topic as well, so a help line cannot begin with this character.
    if (!line.empty() && line[0] == '#') continue;
    if (!line.empty() && line[0] == '@') {
      HelpTopic topic;
      // Numbers count as equal without their sign: 7 and -7 would share one index record.
      if (!read_head(line, topic) || !seen.insert(std::abs(topic.number)).second) {
        error = "Zeile " + std::to_string(line_number) + ": Themenkopf nicht lesbar oder doppelt: " + line;
        return {};
      }
      topics.push_back(topic);
    } else if (!topics.empty()) {
      topics.back().lines.push_back(line);
    } else if (line.find_first_not_of(' ') != std::string::npos) {
      error = "Zeile " + std::to_string(line_number) + ": Text vor dem ersten Thema";
      return {};
    }
  }
  for (HelpTopic& t : topics) {
    while (!t.lines.empty() && t.lines.back().find_first_not_of(' ') == std::string::npos) t.lines.pop_back();
    // Counted after the trailing blank lines are gone; a picture topic keeps the height from its
    // head.
    if (t.picture.empty()) t.height = static_cast<int>(t.lines.size());
  }
  return topics;
}

bool write_help_files(const std::filesystem::path& folder, std::string_view name,
                      const std::vector<HelpTopic>& topics, std::string& error) {
  int highest = 0;
  for (const HelpTopic& t : topics) highest = std::max(highest, std::abs(t.number));
  // Numbers without a topic keep a blank record: topics 3 and 7 alone give seven records, five of
  // them blank.
  std::vector<std::string> index(static_cast<std::size_t>(highest), std::string(index_record_length, ' '));
  std::vector<const HelpTopic*> in_order;
  for (const HelpTopic& t : topics) in_order.push_back(&t);
  // The text records follow the topic numbers, whatever the order in the source.
  std::stable_sort(in_order.begin(), in_order.end(),
                   [](const HelpTopic* a, const HelpTopic* b) { return std::abs(a->number) < std::abs(b->number); });
  std::vector<std::string> lines;
  for (const HelpTopic* t : in_order) {
    std::string record;
    if (t->lines.empty()) {
      record = right_aligned(0, 4) + right_aligned(0, 4);
    } else {
      // First and last line record, counted from 1: with 3 lines already stored, a topic of 2
      // lines gets 4 and 5.
      record = right_aligned(static_cast<int>(lines.size()) + 1, 4) +
               right_aligned(static_cast<int>(lines.size() + t->lines.size()), 4);
      for (const std::string& line : t->lines) {
        const std::string oem = platform::utf8_to_oem(line);
        // Measured after conversion, since an umlaut takes two bytes in UTF-8. A line too wide
        // ends the call before either file is touched.
        if (static_cast<int>(oem.size()) > t->width || static_cast<int>(oem.size()) > line_record_length) {
          error = "Hilfetext " + std::to_string(t->number) + " breiter als " + std::to_string(t->width) +
                  " Zeichen: " + line;
          return false;
        }
        lines.push_back(padded(oem, line_record_length));
      }
    }
    // The fields add up to the record length: 4 + 4 + 12 + 4 * 2 = 28.
    record += padded(t->picture, 12) + right_aligned(t->column, 2) + right_aligned(t->row, 2) +
              right_aligned(t->width, 2) + right_aligned(t->height, 2);
    // The sign of the number is not stored.
    index[static_cast<std::size_t>(std::abs(t->number)) - 1] = record;
  }
  const std::string stem(name);
  // If the index fails, the text file is not attempted.
  if (!write_records(index_unit, folder / (stem + ".num"), index_record_length, index) ||
      !write_records(line_unit, folder / (stem + ".hlp"), line_record_length, lines)) {
    error = "Hilfedateien " + stem + " nicht geschrieben";
    return false;
  }
  return true;
}

}  // namespace framework

/*
 * Turns a numbered-text source into an ordered map, and the map into an index file and a file of
 * fixed-size records. Reading stops at the first faulty line, leaving the entries read before it
 * in the map. The writing side checks nothing again: the record width and the five-column count
 * rely on the limits the reader enforces. Both files take their count from the map's last key, so
 * they agree.
 */
#include "wall/plot/text_source.h"

#include <charconv>
#include <sstream>

#include "platform/system/codepage.h"
#include "platform/system/files.h"

namespace wall {

namespace {

constexpr std::size_t record_length = 80;
constexpr int highest_number = 99999;  // the count is written with "(I5)"

std::string line_fault(int line_number, const std::string& what, const std::string& line) {
  return "Zeile " + std::to_string(line_number) + ": " + what + ": " + line;
}

}  // namespace

bool read_text_source(std::string_view source, NumberedTexts& texts, std::string& error) {
  texts.clear();
  std::istringstream in{std::string(source)};
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    // A CRLF source leaves the '\r' on the line, where it would join the text and hide a closing
    // quote.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos || line[0] == '#') continue;
    int number = 0;
    const char* begin = line.data();
    const char* end = begin + line.size();
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    // from_chars skips no blanks, so an indented number fails here, as does "12a".
    if (ec != std::errc() || ptr == begin || number < 1 || number > highest_number || (ptr != end && *ptr != ' ')) {
      error = line_fault(line_number, "keine Textnummer von 1 bis 99999 am Anfang", line);
      return false;
    }
    // Only one blank is dropped: "711    Höhe" keeps three.
    std::string text = ptr == end ? std::string() : std::string(ptr + 1, end);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    const std::string oem = platform::utf8_to_oem(text);
    // The round trip detects characters that the code page cannot hold.
    if (platform::oem_to_utf8(oem) != text) {
      error = line_fault(line_number, "Zeichen außerhalb der Codeseite 850", line);
      return false;
    }
    // Counted after conversion, where "ö" is one byte instead of two.
    if (static_cast<int>(oem.size()) > longest_text) {
      error = line_fault(line_number, "Text länger als 79 Zeichen", line);
      return false;
    }
    if (!texts.emplace(number, text).second) {
      error = line_fault(line_number, "Textnummer doppelt", line);
      return false;
    }
  }
  return true;
}

std::string text_records(const NumberedTexts& texts) {
  const int count = texts.empty() ? 0 : texts.rbegin()->first;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * record_length);
  for (int n = 1; n <= count; ++n) {
    const auto it = texts.find(n);
    std::string record = it == texts.end() ? std::string() : platform::utf8_to_oem(it->second);
    // The NUL goes in before the padding; a 79-byte text then fills the record exactly. A missing
    // number becomes a NUL and 79 blanks.
    record += '\0';
    record.resize(record_length, ' ');
    bytes += record;
  }
  return bytes;
}

bool write_text_files(const std::filesystem::path& folder, std::string_view name, const NumberedTexts& texts,
                      std::string& error) {
  const int count = texts.empty() ? 0 : texts.rbegin()->first;
  std::string index = std::to_string(count);
  // Right-aligned: 713 becomes "  713". The min keeps the unsigned subtraction from wrapping.
  index = std::string(5 - std::min<std::size_t>(index.size(), 5), ' ') + index + "\r\n";
  const std::string stem(name);
  const std::filesystem::path sqn = folder / (stem + ".sqn");
  const std::filesystem::path rnn = folder / (stem + ".rnn");
  if (!platform::write_host_file_atomic(sqn.string(), index) ||
      !platform::write_host_file_atomic(rnn.string(), text_records(texts))) {
    error = "Textdateien " + stem + ".sqn / " + stem + ".rnn nicht geschrieben";
    return false;
  }
  return true;
}

}  // namespace wall

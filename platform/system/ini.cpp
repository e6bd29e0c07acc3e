#include "platform/system/ini.h"

#include "platform/system/files.h"
#include "platform/system/names.h"
#include "platform/system/text.h"

#include <cctype>
#include <optional>

namespace platform {
namespace {

// Sections and keys: without regard to case and surrounding blanks.
bool same_nocase(std::string_view a, std::string_view b) {
  return same_name_nocase(trim_whitespace(a), trim_whitespace(b));
}

// One line of the file with its line end kept, so that an unchanged line is
// written back byte for byte.
struct Line {
  std::string text;  // without line end
  std::string end;   // "\r\n", "\n" or "" for a last line without end
};

// The file split into lines; line_end is the end the file mostly uses
// (CRLF for a new file, as the programs expect from their ini files).
struct IniText {
  std::vector<Line> lines;
  std::string line_end = "\r\n";
  bool exists = false;
  // The file is there but could not be read (no read right, read error):
  // it must not be replaced by what little a write would know of it.
  bool unreadable = false;
};

IniText parse(const FileBytes& content) {
  IniText ini;
  ini.unreadable = content.status == ReadStatus::cannot_open || content.status == ReadStatus::read_error;
  if (content.status != ReadStatus::ok) return ini;
  ini.exists = true;
  std::size_t crlf = 0, lf = 0;
  std::size_t start = 0;
  const std::string& bytes = content.bytes;
  while (start < bytes.size()) {
    const std::size_t nl = bytes.find('\n', start);
    Line line;
    if (nl == std::string::npos) {
      line.text = bytes.substr(start);
      start = bytes.size();
    } else {
      std::size_t stop = nl;
      if (stop > start && bytes[stop - 1] == '\r') {
        --stop;
        line.end = "\r\n";
        ++crlf;
      } else {
        line.end = "\n";
        ++lf;
      }
      line.text = bytes.substr(start, stop - start);
      start = nl + 1;
    }
    ini.lines.push_back(std::move(line));
  }
  if (lf > crlf) ini.line_end = "\n";
  return ini;
}

IniText load(std::string_view file) { return parse(read_file_bytes(file)); }

std::string bytes_of(const IniText& ini) {
  std::string bytes;
  for (const Line& line : ini.lines) bytes += line.text + line.end;
  return bytes;
}

bool save(const IniText& ini, std::string_view file) { return write_file_atomic(file, bytes_of(ini)); }

// The name of a section header line, nothing for any other line.
std::optional<std::string_view> section_name(std::string_view text) {
  const std::string_view t = trim_whitespace(text);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return t.substr(1, close - 1);
}

bool is_comment(std::string_view text) {
  const std::string_view t = trim_whitespace(text);
  return t.empty() || t.front() == ';';
}

// Key and raw value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> key_value(std::string_view text) {
  if (is_comment(text) || section_name(text)) return std::nullopt;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(trim_whitespace(text.substr(0, eq)), text.substr(eq + 1));
}

// Lines [header, end) of the first section of that name; header == npos when
// it does not exist.
struct SectionRange {
  std::size_t header = std::string::npos;
  std::size_t end = 0;
};

SectionRange find_section(const IniText& ini, std::string_view section) {
  SectionRange range;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    const auto name = section_name(ini.lines[i].text);
    if (!name) continue;
    if (range.header != std::string::npos) {
      range.end = i;
      return range;
    }
    if (same_nocase(*name, section)) range.header = i;
  }
  range.end = ini.lines.size();
  return range;
}

std::optional<std::size_t> find_key(const IniText& ini, const SectionRange& range, std::string_view key) {
  if (range.header == std::string::npos) return std::nullopt;
  for (std::size_t i = range.header + 1; i < range.end; ++i)
    if (const auto kv = key_value(ini.lines[i].text); kv && same_nocase(kv->first, key)) return i;
  return std::nullopt;
}

std::optional<std::string> lookup_in(const IniText& ini, std::string_view section, std::string_view key) {
  const auto line = find_key(ini, find_section(ini, section), key);
  if (!line) return std::nullopt;
  std::string_view value = trim_whitespace(key_value(ini.lines[*line].text)->second);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::optional<std::string> lookup(std::string_view section, std::string_view key, std::string_view file) {
  return lookup_in(load(file), section, key);
}

// A section, key or value that would break the line structure of the file
// (a line end inside it, a key with "=" or none at all) is not written: it
// could plant other sections and keys in the file.
bool fits_one_line(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

bool writable_entry(std::string_view section, std::string_view key, std::string_view value) {
  return fits_one_line(section) && fits_one_line(key) && fits_one_line(value) && !trim_whitespace(key).empty() &&
         key.find('=') == std::string_view::npos && section.find(']') == std::string_view::npos &&
         !trim_whitespace(section).empty();
}

// A value read as a decimal integer: leading blanks, a sign, digits up to
// the first other character, saturated at the range of int.
int profile_int(std::string_view value) {
  std::string_view text = trim_whitespace(value);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long number = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    number = number * 10 + (c - '0');
    if (number > 2147483648LL) number = 2147483648LL;  // saturate, no overflow
  }
  if (negative) number = -number;
  if (number > 2147483647LL) number = 2147483647LL;
  return static_cast<int>(number);
}

// Sets the key in the text: an existing key line replaced in place, a new
// key after the last entry of its section, a new section at the end.
void set_entry(IniText& ini, std::string_view section, std::string_view key, std::string_view value) {
  const SectionRange range = find_section(ini, section);
  if (const auto line = find_key(ini, range, key)) {
    // Keep the key as the file spells it.
    const std::string spelled(key_value(ini.lines[*line].text)->first);
    ini.lines[*line].text = spelled + "=" + std::string(value);
    return;
  }
  const Line entry{std::string(trim_whitespace(key)) + "=" + std::string(value), ini.line_end};
  if (range.header == std::string::npos) {
    if (!ini.lines.empty() && ini.lines.back().end.empty()) ini.lines.back().end = ini.line_end;
    ini.lines.push_back({"[" + std::string(trim_whitespace(section)) + "]", ini.line_end});
    ini.lines.push_back(entry);
    return;
  }
  // After the last entry of the section, before the blank lines and comments
  // that separate it from the next one.
  std::size_t at = range.header + 1;
  for (std::size_t i = range.header + 1; i < range.end; ++i)
    if (!is_comment(ini.lines[i].text)) at = i + 1;
  if (at > 0 && ini.lines[at - 1].end.empty()) ini.lines[at - 1].end = ini.line_end;
  ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

}  // namespace

std::string get_profile_string(std::string_view section, std::string_view key, std::string_view default_value,
                               std::string_view file) {
  if (auto value = lookup(section, key, file)) return *value;
  return std::string(default_value);
}

std::string get_host_profile_string(std::string_view section, std::string_view key, std::string_view default_value,
                                    const std::filesystem::path& host_file) {
  if (auto value = lookup_in(parse(read_host_file_bytes(host_file)), section, key)) return *value;
  return std::string(default_value);
}

int get_profile_int(std::string_view section, std::string_view key, int default_value, std::string_view file) {
  const auto value = lookup(section, key, file);
  return value ? profile_int(*value) : default_value;
}

int get_host_profile_int(std::string_view section, std::string_view key, int default_value,
                         const std::filesystem::path& host_file) {
  const auto value = lookup_in(parse(read_host_file_bytes(host_file)), section, key);
  return value ? profile_int(*value) : default_value;
}

std::vector<std::string> get_profile_keys(std::string_view section, std::string_view file) {
  const IniText ini = load(file);
  const SectionRange range = find_section(ini, section);
  std::vector<std::string> keys;
  if (range.header == std::string::npos) return keys;
  for (std::size_t i = range.header + 1; i < range.end; ++i)
    if (const auto kv = key_value(ini.lines[i].text)) keys.emplace_back(kv->first);
  return keys;
}

bool write_profile_string(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view file) {
  if (!writable_entry(section, key, value)) return false;
  IniText ini = load(file);
  if (ini.unreadable) return false;
  set_entry(ini, section, key, value);
  return save(ini, file);
}

bool write_host_profile_string(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& host_file) {
  if (!writable_entry(section, key, value)) return false;
  IniText ini = parse(read_host_file_bytes(host_file));
  if (ini.unreadable) return false;
  set_entry(ini, section, key, value);
  return write_host_file_atomic(host_file.string(), bytes_of(ini));
}

bool delete_profile_key(std::string_view section, std::string_view key, std::string_view file) {
  IniText ini = load(file);
  if (ini.unreadable) return false;
  if (!ini.exists) return true;
  const auto line = find_key(ini, find_section(ini, section), key);
  if (!line) return true;
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*line));
  return save(ini, file);
}

bool delete_profile_section(std::string_view section, std::string_view file) {
  IniText ini = load(file);
  if (ini.unreadable) return false;
  if (!ini.exists) return true;
  const SectionRange range = find_section(ini, section);
  if (range.header == std::string::npos) return true;
  ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                  ini.lines.begin() + static_cast<std::ptrdiff_t>(range.end));
  return save(ini, file);
}

}  // namespace platform

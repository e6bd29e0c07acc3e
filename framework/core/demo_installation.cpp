#include "framework/core/demo_installation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>

#include "framework/core/text_utils.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"

namespace framework {
namespace {

namespace fs = std::filesystem;
using platform::records;

constexpr int source_unit = 90;
constexpr int target_unit = 91;

// The program directory "\quendra\p1w\" on drive C of the installation.
const fs::path demo_program_directory = fs::path("C") / "QUENDRA" / "P1W";

// The lines of a source text (UTF-8), read through the record run time.
bool read_lines(const fs::path& file, std::vector<std::string>& lines, DemoResult& result) {
  if (records().open_host(source_unit, file, platform::Status::Old, platform::Form::Formatted,
                          platform::Access::Sequential) != platform::ios::ok) {
    result.errors.push_back("Quelle nicht lesbar: " + file.string());
    return false;
  }
  for (;;) {
    std::string line;
    if (records().read(source_unit, "(A)", {line}) != platform::ios::ok) break;
    lines.push_back(line);
  }
  records().close(source_unit);
  return true;
}

// Source lines without comments and blank lines, split at the first blank
// into a key and the rest.
std::vector<std::pair<std::string, std::string>> entries_of(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& raw : lines) {
    const std::string line(trim_blanks(raw));
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) {
      entries.emplace_back(line, "");
    } else {
      entries.emplace_back(line.substr(0, blank), std::string(trim_blanks(line.substr(blank + 1))));
    }
  }
  return entries;
}

// "418 | a | b | c" -> {"418", "a", "b", "c"}
std::vector<std::string> fields_of(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, '|')) fields.push_back(std::string(trim_blanks(part)));
  return fields;
}

std::string oem_text(const std::string& utf8, std::size_t n) {
  std::string s = platform::utf8_to_oem(utf8).substr(0, n);
  s.resize(n, ' ');
  return s;
}

int to_int(const std::string& s, int fallback = 0) {
  try {
    return std::stoi(s);
  } catch (...) {
    return fallback;
  }
}

bool open_target(const fs::path& file, platform::Form form, platform::Access access, int record_length,
                 DemoResult& result) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::remove(file, ec);
  if (records().open_host(target_unit, file, platform::Status::New, form, access, record_length) != platform::ios::ok) {
    result.errors.push_back("Datei nicht anlegbar: " + file.string());
    return false;
  }
  // Nothing reads a file of the installation while it is made: its records
  // go there whole, and the close tells whether all of them did.
  records().hold_writes(target_unit);
  return true;
}

void finish(const fs::path& file, int code, DemoResult& result) {
  const int closed = records().close(target_unit);
  if (code == platform::ios::ok) code = closed;
  if (code != platform::ios::ok) {
    result.errors.push_back("Schreibfehler " + std::to_string(code) + ": " + file.string());
  } else {
    result.written.push_back(file.string());
  }
}

// A file of unformatted direct records (the profile library, 128 bytes;
// the help index ".num", 28, and the help texts ".hlp", 78), copied record
// by record as it stands.
void copy_record_file(const fs::path& source, const fs::path& file, int record_length, DemoResult& result) {
  std::error_code ec;
  const auto size = fs::file_size(source, ec);
  if (ec || size % static_cast<std::uintmax_t>(record_length) != 0 ||
      records().open_host(source_unit, source, platform::Status::Old, platform::Form::Unformatted,
                          platform::Access::Direct, record_length) != platform::ios::ok) {
    result.errors.push_back("Datei nicht lesbar: " + source.string());
    return;
  }
  if (!open_target(file, platform::Form::Unformatted, platform::Access::Direct, record_length, result)) {
    records().close(source_unit);
    return;
  }
  int code = platform::ios::ok;
  const int count = static_cast<int>(size / static_cast<std::uintmax_t>(record_length));
  for (int r = 1; r <= count && code == platform::ios::ok; ++r) {
    std::string bytes;
    code = records().read_direct_bytes(source_unit, r, bytes);
    if (code == platform::ios::ok) code = records().write_direct_bytes(target_unit, r, bytes);
  }
  records().close(source_unit);
  finish(file, code, result);
}

// "rechnen": record 1 a 16-bit number; records 2 and 3 seven program-code
// slots each (16-bit number, 5 characters); records 5 to 14 the directory
// entries 1 to 10 (16-bit length, 50 characters). 52 bytes a record.
void write_path_table(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  std::int16_t record_1 = 0;
  std::array<std::int16_t, 14> numbers{};
  std::array<std::string, 14> codes;
  std::array<std::string, 10> directories;
  for (const auto& [key, value] : entries_of(lines)) {
    std::stringstream in(value);
    int k = 0;
    in >> k;
    std::string rest;
    std::getline(in, rest);
    rest = std::string(trim_blanks(rest));
    if (key == "satz1") record_1 = static_cast<std::int16_t>(k);
    if (key == "code" && k >= 1 && k <= 14) {
      std::stringstream r(rest);
      int number = 0;
      std::string code;
      r >> number >> code;
      numbers[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(number);
      codes[static_cast<std::size_t>(k - 1)] = code;
    }
    if (key == "eintrag" && k >= 1 && k <= 10) directories[static_cast<std::size_t>(k - 1)] = rest;
  }
  if (!open_target(file, platform::Form::Unformatted, platform::Access::Direct, 52, result)) return;
  int code = records().write_direct(target_unit, 1, {record_1});
  std::array<platform::Text<5>, 14> code_texts;
  for (std::size_t slot = 0; slot < 14; ++slot) code_texts[slot] = platform::Text<5>(codes[slot]);
  for (int r = 2; r <= 3 && code == platform::ios::ok; ++r) {
    platform::OutItems items;  // the items refer to the texts, which outlive them
    for (int i = 0; i < 7; ++i) {
      const auto slot = static_cast<std::size_t>((r - 2) * 7 + i);
      items.emplace_back(numbers[slot]);
      items.emplace_back(code_texts[slot]);
    }
    code = records().write_direct(target_unit, r, items);
  }
  if (code == platform::ios::ok) code = records().write_direct(target_unit, 4, {platform::Text<52>()});
  for (int k = 1; k <= 10 && code == platform::ios::ok; ++k) {
    const std::string& d = directories[static_cast<std::size_t>(k - 1)];
    const auto length = static_cast<std::int16_t>(std::min<std::size_t>(d.size(), 50));
    code = records().write_direct(target_unit, k + 4, {length, platform::Text<50>(d)});
  }
  finish(file, code, result);
}

// "versv": record (program number - 64) the version (5) and its date (10).
void write_version_file(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  if (!open_target(file, platform::Form::Unformatted, platform::Access::Direct, 15, result)) return;
  int code = platform::ios::ok;
  for (const auto& [key, value] : entries_of(lines)) {
    if (key != "version") continue;
    const auto f = fields_of(value);
    if (f.size() < 3 || to_int(f[0]) < 65) continue;
    code = records().write_direct(target_unit, to_int(f[0]) - 64, {platform::Text<5>(f[1]), platform::Text<10>(f[2])});
    if (code != platform::ios::ok) break;
  }
  finish(file, code, result);
}

// "pronamew": record (program number - 64) two names of 12 characters and
// the designation of 30, 58 bytes a record.
void write_program_names(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  if (!open_target(file, platform::Form::Unformatted, platform::Access::Direct, 58, result)) return;
  int code = platform::ios::ok;
  for (const auto& [key, value] : entries_of(lines)) {
    if (key != "programm") continue;
    const auto f = fields_of(value);
    if (f.size() < 4 || to_int(f[0]) < 65) continue;
    code = records().write_direct(target_unit, to_int(f[0]) - 64,
                                  {oem_text(f[1], 12), oem_text(f[2], 12), oem_text(f[3], 30), std::string(4, ' ')});
    if (code != platform::ios::ok) break;
  }
  finish(file, code, result);
}

// "PLANN": one 400-character record per position number, 20 to a plan;
// a free record is blank.
void write_plan_list(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  int record_count = 20;
  std::map<int, std::map<std::string, std::string>> positions;
  int current = 0;
  for (const auto& [key, value] : entries_of(lines)) {
    if (key == "saetze") record_count = std::max(1, to_int(value, 20));
    if (key == "satz") current = to_int(value);
    if (current > 0 && key != "satz") positions[current][key] = value;
  }
  if (!open_target(file, platform::Form::Unformatted, platform::Access::Direct, 400, result)) return;
  int code = platform::ios::ok;
  for (int r = 1; r <= record_count && code == platform::ios::ok; ++r) {
    const auto it = positions.find(r);
    if (it == positions.end()) {
      code = records().write_direct(target_unit, r, {std::string(400, ' ')});
      continue;
    }
    auto field = [&](const char* key) {
      const auto f = it->second.find(key);
      return f == it->second.end() ? std::string() : f->second;
    };
    // Columns 1-95: program flags and fifteen numbers, number 13 the
    // version text of the program that saved the position.
    std::string head;
    platform::OutItems head_items;  // the items refer to the flag texts, which outlive them
    std::string flags = field("programme");
    flags.resize(20, '0');
    std::array<std::string, 20> flag_texts;
    for (std::size_t k = 0; k < 20; ++k) {
      flag_texts[k] = std::string(1, flags[k]);
      head_items.emplace_back(flag_texts[k]);
    }
    for (int n = 1; n <= 15; ++n) head_items.emplace_back(std::int32_t{0});
    platform::write_internal(head, "(20A1,15I5)", head_items);
    head.replace(80, 5, oem_text(field("version"), 5));
    const std::string record = head + oem_text(field("sperre"), 50) + oem_text(field("ersteller"), 50) +
                               oem_text(field("erstellt"), 25) + oem_text(field("geaendert"), 25) +
                               oem_text(field("text1"), 50) + oem_text(field("text2"), 50) +
                               oem_text(field("name"), 16) + oem_text(field("code"), 5) + oem_text(field("text3"), 34);
    code = records().write_direct(target_unit, r, {record});
  }
  finish(file, code, result);
}

// "POSITN": record p of 600 characters holds the 20 slots of plan p, 30
// characters each, the position name in the first 16; a free slot is
// named "xxxxxxxxxxxxxxxx".
void write_position_slots(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  int plan_count = 1;
  std::map<int, std::string> names;  // position number -> name
  for (const auto& [key, value] : entries_of(lines)) {
    if (key == "plaene") plan_count = std::max(1, to_int(value, 1));
    if (key == "slot") {
      const auto f = fields_of(value);
      if (f.size() >= 2) names[to_int(f[0])] = f[1];
    }
  }
  if (!open_target(file, platform::Form::Unformatted, platform::Access::Direct, 600, result)) return;
  int code = platform::ios::ok;
  for (int p = 1; p <= plan_count && code == platform::ios::ok; ++p) {
    std::string record;
    for (int k = 1; k <= 20; ++k) {
      const auto it = names.find((p - 1) * 20 + k);
      record += oem_text(it == names.end() ? std::string(16, 'x') : it->second, 16) + std::string(14, ' ');
    }
    code = records().write_direct(target_unit, p, {record});
  }
  finish(file, code, result);
}

// A text of the suite: UTF-8 lines to OEM lines.
void write_text(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  if (!open_target(file, platform::Form::Formatted, platform::Access::Sequential, 0, result)) return;
  int code = platform::ios::ok;
  for (const std::string& line : lines) {
    code = records().write(target_unit, "(A)", {platform::utf8_to_oem(line)});
    if (code != platform::ios::ok) break;
  }
  finish(file, code, result);
}

// An ini file: lines as they stand.
void write_ini(const std::vector<std::string>& lines, const fs::path& file, DemoResult& result) {
  if (!open_target(file, platform::Form::Formatted, platform::Access::Sequential, 0, result)) return;
  int code = platform::ios::ok;
  for (const std::string& line : lines) {
    code = records().write(target_unit, "(A)", {line});
    if (code != platform::ios::ok) break;
  }
  finish(file, code, result);
}

std::map<std::string, DemoFileWriter>& file_writers() {
  static std::map<std::string, DemoFileWriter> writers;
  return writers;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void register_demo_file_writer(const std::string& kind, DemoFileWriter writer) {
  file_writers()[kind] = std::move(writer);
}

DemoResult build_demo_installation(const std::string& source_dir, const std::string& target_dir) {
  DemoResult result;
  std::error_code ec;
  const fs::path source = fs::absolute(source_dir, ec);
  const fs::path target = fs::absolute(target_dir, ec);
  if (!fs::is_directory(source, ec)) {
    result.ok = false;
    result.errors.push_back("Quellverzeichnis fehlt: " + source.string());
    return result;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, source, ec);
    if (relative.empty() || !std::isupper(static_cast<unsigned char>(relative.begin()->string()[0])) ||
        relative.begin()->string().size() != 1)
      continue;  // only the drive folders "C", "D", ... belong to the installation
    std::vector<std::string> lines;
    if (!read_lines(file, lines, result)) continue;
    const std::string name = file.filename().string();
    const std::string extension = lower(file.extension().string());
    const fs::path out = target / relative;
    if (extension == ".src") {
      const fs::path binary = out.parent_path() / file.stem();
      const std::string stem = lower(file.stem().string());
      if (stem == "rechnen") {
        write_path_table(lines, binary, result);
      } else if (stem == "versv") {
        write_version_file(lines, binary, result);
      } else if (stem == "pronamew") {
        write_program_names(lines, binary, result);
      } else if (stem == "plann") {
        write_plan_list(lines, binary, result);
      } else if (stem == "positn") {
        write_position_slots(lines, binary, result);
      } else {
        const auto entries = entries_of(lines);
        const auto writer = entries.empty() || entries.front().first != "art"
                                ? file_writers().end()
                                : file_writers().find(entries.front().second);
        if (writer != file_writers().end()) {
          writer->second(lines, binary, (source / "..").lexically_normal(), result);
        } else if (!entries.empty() && entries.front().first == "art") {
          result.skipped.push_back(file.string());
        } else {
          result.errors.push_back("Unbekannte Quelle: " + file.string());
        }
      }
    } else if (extension == ".ini") {
      write_ini(lines, out, result);
    } else {
      write_text(lines, out, result);
    }
  }
  // The shipped mask files lie beside the demo sources; the programs read
  // them from their program directory by their bare names.
  const fs::path masks = (source / ".." / "masks").lexically_normal();
  if (fs::is_directory(masks, ec)) {
    std::vector<fs::path> mask_files;
    for (const auto& entry : fs::directory_iterator(masks, ec))
      if (entry.is_regular_file(ec)) mask_files.push_back(entry.path());
    std::sort(mask_files.begin(), mask_files.end());
    for (const fs::path& file : mask_files) {
      const std::string extension = lower(file.extension().string());
      // The manager's mask file and the print masks of the transferred
      // loads lie in the product root, one folder above the program
      // directory ("..\HOQF.MSK", "..\DRUQF.MSK").
      const std::string name = lower(file.filename().string());
      const bool product_root = name == "hoqf.msk" || name == "druqf.msk";
      const fs::path folder = product_root ? demo_program_directory.parent_path() : demo_program_directory;
      const fs::path out = target / folder / file.filename();
      if (extension == ".num") {
        copy_record_file(file, out, 28, result);
      } else if (extension == ".hlp") {
        copy_record_file(file, out, 78, result);
      } else {
        std::vector<std::string> lines;
        if (read_lines(file, lines, result)) write_text(lines, out, result);
      }
    }
  }
  // The profile library beside the demo sources (data/qwerte_n.bib), copied
  // record by record into the program directory.
  const fs::path library = (source / ".." / "qwerte_n.bib").lexically_normal();
  if (fs::is_regular_file(library, ec))
    copy_record_file(library, target / demo_program_directory / "qwerte_n.bib", 128, result);
  // The message file of the steel-beam calculation (data/kavo.err), a text
  // in the suite's character set in the program directory.
  const fs::path messages = (source / ".." / "kavo.err").lexically_normal();
  if (fs::is_regular_file(messages, ec)) {
    std::vector<std::string> lines;
    if (read_lines(messages, lines, result)) write_text(lines, target / demo_program_directory / "kavo.err", result);
  }
  // The stroke font is shipped as built; it goes into the program directory
  // byte for byte.
  const fs::path font = (source / ".." / "fonts" / "ZGRA.DAT").lexically_normal();
  if (fs::is_regular_file(font, ec)) {
    const platform::FileBytes bytes = platform::read_host_file_bytes(font);
    const fs::path out = target / demo_program_directory / "ZGRA.DAT";
    if (bytes.status != platform::ReadStatus::ok || !platform::write_host_file_atomic(out.string(), bytes.bytes))
      result.errors.push_back("Schriftdatei nicht kopiert: " + font.string());
    else result.written.push_back(out.string());
  }
  result.ok = result.errors.empty();
  return result;
}

}  // namespace framework

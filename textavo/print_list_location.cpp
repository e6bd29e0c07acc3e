/*
 * Finds the print list of a request and the project and position data that go with it.
 * find_print_list first tries a file in the named folder, then settles the project directory,
 * directly or through the catalogue, and last takes the position's record number in PLANN to form
 * the file name. The results gather in one Located value, returned at the first failed step with a
 * message, so some of its fields may be filled although found is false. The files are read afresh
 * on every call.
 */
#include "textavo/print_list_location.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace textavo {
namespace {

// The plan list "PLANN": records of 400 characters, the position name in
// columns 346-361.
constexpr std::size_t plan_record_length = 400;
// Offsets count from 0, so column 346 is offset 345. The name fills offsets 345 to 360 and the
// program code follows at once in 361 to 365.
constexpr std::size_t plan_name_at = 345;
constexpr std::size_t position_name_length = 16;
constexpr std::size_t plan_code_at = 361;
constexpr std::size_t program_code_length = 5;

// With the error_code the query does not throw for a missing or unreachable path but yields false,
// as it does for a directory.
bool is_regular_file(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::host_path(name), ec);
}

// An empty folder becomes a lone backslash; a name that already ends in one is returned unchanged.
std::string with_backslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// The cast is needed because isalpha is undefined for negative char values, which bytes above 127
// can be.
bool has_drive(const std::string& name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// A project folder name of the catalogue: "W" and the project number.
bool is_project_folder(std::string_view folder) {
  // At least one digit must follow the letter: "W12" passes, "W" and "W1a" do not. The accepted
  // text becomes part of a path, so no separator or dot may get through.
  if (folder.size() < 2 || (folder[0] != 'W' && folder[0] != 'w')) return false;
  for (char c : folder.substr(1))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Splits at '\n' and strips blanks, NULs and line ends from the right, so files with CR LF read
// the same. Empty lines inside the text are kept, a last line without '\n' counts, and a closing
// '\n' adds no extra line.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    lines.emplace_back(platform::trim_right_blanks_nul_and_line_ends(std::string_view(bytes).substr(at, end - at)));
    at = end + 1;
  }
  return lines;
}

// The folder ("W1") that the catalogue of the drive gives for the name
// (UTF-8); nothing when the catalogue does not hold it.
struct CatalogueEntry {
  // Kept apart from folder so that the caller can tell an unreadable catalogue from a project that
  // is not entered.
  bool catalogue_read = false;
  std::optional<std::string> folder;
};
// Remembers the latest "$NAME:" value and looks at a "$PFAD:" line only while that value equals
// the name exactly, case included. The first such line ends the search; if its folder is not of
// the "W" form, folder stays empty.
CatalogueEntry catalogue_folder(char drive, const std::string& name) {
  CatalogueEntry entry;
  const platform::FileBytes catalogue =
      platform::read_file_bytes(std::string(1, drive) + ":\\QUENDRA\\" + catalogue_file);
  if (catalogue.status != platform::ReadStatus::ok) return entry;
  entry.catalogue_read = true;
  std::optional<std::string> current;
  for (const std::string& line : lines_of(catalogue.bytes)) {
    if (line.compare(0, 6, "$NAME:") == 0) {
      // The value starts at offset 19; a line with nothing there gives an empty name. It is
      // converted first because the name sought is UTF-8.
      current = platform::oem_to_utf8(line.size() > 19 ? line.substr(19) : std::string());
    } else if (line.compare(0, 6, "$PFAD:") == 0 && current && *current == name) {
      // Three columns: "W1\" or "W12".
      std::string folder(platform::trim_blanks(line.size() > 19 ? std::string_view(line).substr(19, 3) : ""));
      // "W1\" becomes "W1", while "W12" fills all three columns and has no backslash. The caller
      // adds the separator itself.
      if (!folder.empty() && folder.back() == '\\') folder.pop_back();
      if (is_project_folder(folder)) entry.folder = folder;
      return entry;
    }
  }
  return entry;
}

// The project's name: the first line of "$.NAM" in the project folder (at
// most 37 characters), else the given name.
std::string project_name_of(const std::string& project_directory, const std::string& fallback) {
  std::string folder = project_directory;
  // "$.NAM" lies one level above "D1". Cutting three characters turns "C:\QUENDRA\W1\D1\" into
  // "C:\QUENDRA\W1\" and keeps the backslash that the file name needs.
  if (folder.size() >= 4 && folder.compare(folder.size() - 4, 4, "\\D1\\") == 0) folder.resize(folder.size() - 3);
  const platform::FileBytes nam = platform::read_file_bytes(folder + "$.NAM");
  if (nam.status != platform::ReadStatus::ok) return fallback;
  const std::vector<std::string> lines = lines_of(nam.bytes);
  if (lines.empty()) return fallback;
  // Cut before the conversion, while a character is still one byte, so no UTF-8 sequence is split.
  const std::string first = lines.front().substr(0, 37);
  return platform::oem_to_utf8(platform::trim_blanks(first));
}

}  // namespace

// The first matching record wins. A list that cannot be read gives number 0, just like a position
// that is not in it.
PlanEntry position_in_plan_list(const std::string& project_directory, const std::string& position_name) {
  PlanEntry entry;
  const platform::FileBytes plann = platform::read_file_bytes(project_directory + "PLANN");
  if (plann.status != platform::ReadStatus::ok) return entry;
  const std::string wanted(platform::trim_right_blanks(position_name));
  // The division drops an incomplete last record, so the substr calls below stay inside the data:
  // 850 bytes give 2 records.
  const std::size_t records = plann.bytes.size() / plan_record_length;
  for (std::size_t k = 0; k < records; ++k) {
    const std::string_view name =
        std::string_view(plann.bytes).substr(k * plan_record_length + plan_name_at, position_name_length);
    // An empty wanted name matches nothing; without this test it would match the first record with
    // a blank name.
    if (!wanted.empty() && platform::oem_to_utf8(platform::trim_right_blanks_and_nul(name)) == wanted) {
      entry.number = static_cast<int>(k + 1);
      entry.program_code = plann.bytes.substr(k * plan_record_length + plan_code_at, program_code_length);
      return entry;
    }
  }
  return entry;
}

Located find_print_list(const Request& request) {
  Located l;
  l.position_name = request.position;
  const std::string folder = with_backslash(request.project);
  // The position is appended to the folder as a plain file name; a separator would make it point
  // into another folder.
  if (request.position.find_first_of("\\/") != std::string::npos) {
    l.message = "Der Positionsname \"" + request.position + "\" ist kein Name einer Position.";
    return l;
  }
  // 1. A file of the folder itself (druck.lst).
  if (is_regular_file(folder + request.position)) {
    l.found = true;
    l.print_list = folder + request.position;
    l.project_directory = folder;
    l.project_name = project_name_of(folder, request.project);
    return l;
  }
  // 2. The project directory: given directly or through the catalogue.
  if (is_regular_file(folder + "PLANN")) {
    l.project_directory = folder;
    l.project_name = project_name_of(folder, request.project);
  } else {
    // The form must be "X:\" and at least one more character, so the substr(3) below is never
    // empty: "C:\Haus" gives drive C and the name "Haus".
    if (!has_drive(request.project) || request.project.size() < 4 || request.project[2] != '\\') {
      l.message =
          "\"" + request.project + "\" ist weder ein Projektname (Laufwerk:\\Name) noch ein Projektverzeichnis.";
      return l;
    }
    const char drive = request.project[0];
    const std::string name = request.project.substr(3);
    const CatalogueEntry entry = catalogue_folder(drive, name);
    const std::string catalogue = std::string(1, drive) + ":\\QUENDRA\\" + catalogue_file;
    if (!entry.catalogue_read) {
      l.message = "Der Projektkatalog " + catalogue + " ist nicht vorhanden oder nicht lesbar.";
      return l;
    }
    if (!entry.folder) {
      l.message = "Das Projekt \"" + name + "\" ist im Projektkatalog " + catalogue + " nicht eingetragen.";
      return l;
    }
    l.project_directory = std::string(1, drive) + ":\\QUENDRA\\" + *entry.folder + "\\D1\\";
    l.project_name = project_name_of(l.project_directory, name);
    // The direct branch has already seen PLANN, the catalogue only names a folder. Without this
    // test a missing list would be reported as a missing position.
    if (!is_regular_file(l.project_directory + "PLANN")) {
      l.message = "Das Projekt \"" + name + "\" hat keine Positionsliste (" + l.project_directory + "PLANN).";
      return l;
    }
  }
  // 3. The position's print list.
  const PlanEntry entry = position_in_plan_list(l.project_directory, request.position);
  const int number = entry.number;
  l.program_code = entry.program_code;
  if (number == 0) {
    l.message = "Die Position \"" + request.position + "\" ist im Projekt \"" + l.project_name + "\" nicht vorhanden.";
    return l;
  }
  platform::Text<14> file;
  framework::Posnsr(number, print_list_code, file);
  l.print_list = l.project_directory + file.trimmed();
  // The name is computed from the record number, not read from the disk, so a listed position may
  // still have no file.
  if (!is_regular_file(l.print_list)) {
    l.message = "Die Position \"" + request.position + "\" hat keine Druckliste (" + l.print_list + ").";
    return l;
  }
  l.found = true;
  return l;
}

}  // namespace textavo

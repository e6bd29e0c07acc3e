/*
 * Keeps the directories the program works with in the shared table allgpf and in the direct-access
 * file "rechnen", and finds, names and switches the current project. Pfadx and Pfadww load the
 * table and search the drives when the directory in entry 2 holds no plan list; the other Pfad
 * routines move single entries, records or program codes. The dialog functions work on
 * qwmeta.project instead: they list drives and projects, store a selection there, and
 * Project_change passes it to Wrnampr, which writes it to disk. Entry 2 in memory follows such a
 * switch when the table is loaded again.
 */
#include "framework/core/path_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "framework/core/file_open.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/qwmeta.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"

namespace framework {
namespace {

using platform::records;

// Records of "rechnen": direct, unformatted, 52 bytes.
constexpr int path_file_record_length = 52;
// Entry k lies in record k + 4, so entry 2 is record 6; the five records before it take 5 * 52 =
// 260 bytes.
constexpr int project_record = 6;  // entry 2, at byte 260
// Unit of the current-project file and the name files while they are read.
constexpr int unit_project_texts = 32;

// k counts from 1 and is not checked here, so callers pass a valid entry number. The length is
// stored beside the characters, and entry() relies on it to return the text without padding.
void set_entry(int k, std::string_view text) {
  allgpf.entries[static_cast<std::size_t>(k - 1)] = platform::Text<80>(text);
  allgpf.lengths[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(std::min<std::size_t>(text.size(), 80));
}

// The clamp keeps a stored length that is negative or above 80 from reading outside the 80
// characters.
std::string entry(int k) {
  const int length = std::clamp<int>(allgpf.lengths[static_cast<std::size_t>(k - 1)], 0, 80);
  return std::string(allgpf.entries[static_cast<std::size_t>(k - 1)].chars.data(), static_cast<std::size_t>(length));
}

// A record of "rechnen" that holds a directory: 16-bit length and 50 characters.
int write_directory_record(int unit, int record, std::string_view directory) {
  // Length and text are both cut to 50, so they agree and fill the record exactly: 2 + 50 = 52
  // bytes.
  const auto length = static_cast<std::int16_t>(std::min<std::size_t>(directory.size(), 50));
  const platform::Text<50> text(directory);
  return records().write_direct(unit, record, {length, text});
}

// This open is a test, and its answer is 1 for a file that is there, unlike the real opens below,
// where 0 means success. It uses unit 0, so a path-table file open on another unit stays open
// meanwhile.
bool exists(std::string_view full_name) {
  int status = 0;
  Openan(0, status, static_cast<int>(full_name.size()), full_name, open_test, form_formatted, access_sequential, 0, 0,
         10);
  return status == 1;
}

// Lines 1 to 3 of "nampr.txt", missing lines blank; false when it cannot be
// opened.
bool read_current_project_file(std::array<std::string, 3>& lines) {
  const std::string name = std::string(program_directory) + "nampr.txt";
  // status also carries a request into Openan: with this value a missing file comes back as a
  // nonzero status for the caller to handle.
  int status = caller_handles_missing;
  Openan(unit_project_texts, status, static_cast<int>(name.size()), name, open_unknown, form_formatted,
         access_sequential, 0, 0, 10);
  if (status != 0) return false;
  for (auto& line : lines) {
    line.clear();
    std::string text;
    // The first failed read ends the loop. The line it failed on is already cleared, but the ones
    // after it keep what the caller passed in, so callers hand over fresh, empty strings.
    if (records().read(unit_project_texts, "(A)", {text}) != platform::ios::ok) break;
    line = trim_right_blanks_and_nul(text);
  }
  Closan(unit_project_texts, status);
  return true;
}

// Rewrites "nampr.txt": line 1 the project directory, lines 2 and 3 as given.
bool write_current_project_file(const std::string& directory, const std::array<std::string, 3>& lines) {
  const std::string name = std::string(program_directory) + "nampr.txt";
  int status = caller_handles_missing;
  Openan(unit_project_texts, status, static_cast<int>(name.size()), name, open_unknown, form_formatted,
         access_sequential, 0, 0, 10);
  if (status != 0) return false;
  // A sequential write from the start makes the file end after it.
  records().write(unit_project_texts, "(A)", {directory});
  // lines[0] is not used, because the directory takes its place. The other two come from an
  // earlier read_current_project_file, which has to run before this rewrite or their content is
  // lost.
  records().write(unit_project_texts, "(A)", {lines[1]});
  records().write(unit_project_texts, "(A)", {lines[2]});
  Closan(unit_project_texts, status);
  return true;
}

// The first line of a name file, at most 37 characters; false when missing.
bool read_name_line(const std::string& name_file, std::string& line) {
  int status = caller_handles_missing;
  Openan(unit_project_texts, status, static_cast<int>(name_file.size()), name_file, open_old, form_formatted,
         access_sequential, 0, 0, 10);
  if (status != 0) return false;
  std::string text;
  const int code = records().read(unit_project_texts, "(A)", {text});
  Closan(unit_project_texts, status);
  // Reaching the end of the file is accepted, so an empty name file still counts as a found
  // project, just without a name.
  if (code != platform::ios::ok && code != platform::ios::end_of_file) return false;
  line = trim_right_blanks_and_nul(text).substr(0, 37);
  return true;
}

// Index 38 is the last of the 39 characters. read_name_line cuts names to 37, so the closing NUL
// never overwrites part of a name.
platform::Text<39> name_buffer(const std::string& line) {
  platform::Text<39> name(line);
  name[38] = '\0';
  return name;
}

// The project search on one drive: the first project 1 to 80 whose plan
// list exists becomes current. True at a hit.
bool search_drive(char drive, int unit) {
  // Numbers are tried in ascending order and the first hit ends the search: with plan lists in W3
  // and W7, project 3 becomes current.
  for (int n = 1; n <= last_project_number; ++n) {
    const std::string directory = project_directory(drive, n);
    if (!exists(directory + "PLANN")) continue;
    // The file and the table are changed together so that both name the same project. unit must
    // already be open on the path-table file.
    write_directory_record(unit, project_record, directory);
    set_entry(2, directory);
    std::array<std::string, 3> lines;
    read_current_project_file(lines);
    write_current_project_file(directory, lines);
    return true;
  }
  return false;
}

// Loads record 1 and the ten directory entries.
void load_entries(int unit) {
  std::int16_t record_1 = 0;
  records().read_direct(unit, 1, {record_1});
  // Entries 1 to 6 are emptied first, so one whose record cannot be read ends up blank. Entries 7
  // to 10 are not reset and keep their previous content in that case.
  for (int k = 1; k <= 6; ++k) {
    allgpf.entries[static_cast<std::size_t>(k - 1)].assign("");
    allgpf.lengths[static_cast<std::size_t>(k - 1)] = 0;
  }
  for (int k = 1; k <= 10; ++k) {
    std::int16_t length = 0;
    platform::Text<50> text;
    // Entries 1 to 10 come from records 5 to 14; the records before them hold other data, such as
    // the program codes in 2 and 3.
    if (records().read_direct(unit, k + 4, {length, text}) != platform::ios::ok) continue;
    const int n = std::clamp<int>(length, 0, 50);
    set_entry(k, text.view().substr(0, static_cast<std::size_t>(n)));
  }
}

// Opens the path-table file by its bare name. Every later step needs the
// table: a missing file is named in the open message and the program stops.
void open_path_file_or_stop(int unit, int& status, int name_length, std::string_view name) {
  status = caller_handles_missing;
  Openan(unit, status, name_length, name, open_old, form_unformatted, access_direct, path_file_record_length, 0, 10);
  // The function returns only with the file open, so callers go on without testing status.
  if (status == 0) return;
  show_open_error(full_file_name(0, name_length, name), platform::ios::file_not_found);
  chain_short("ENDE ");
  stop_program(1);
}

// Ends the program with code 0, while a missing path-table file ends it with 1. Callers close
// their unit first, since control does not come back.
[[noreturn]] void no_project() {
  show_error_box("Kein Projekt vorhanden - Programmstop", "Bemerkung");
  stop_program(0);
}

// An empty entry 2 gives 'C', the letter at which the drive loops start as well.
char drive_of_entry_2() {
  const std::string e = entry(2);
  return e.empty() ? 'C' : e[0];
}

}  // namespace

// An entry number outside 1 to 10 leaves length and text as the caller set them, with no other
// sign of the failure.
void Pfadget(int k, int& length, platform::Text<80>& text) {
  if (k < 1 || k > 10) return;
  length = allgpf.lengths[static_cast<std::size_t>(k - 1)];
  text = allgpf.entries[static_cast<std::size_t>(k - 1)];
}

// Changes the table in memory alone; Pfadwr is the routine that also writes the file. An entry
// number out of range is ignored.
void Pfadset(int k, int length, const platform::Text<80>& text) {
  if (k < 1 || k > 10) return;
  allgpf.entries[static_cast<std::size_t>(k - 1)] = text;
  allgpf.lengths[static_cast<std::size_t>(k - 1)] = static_cast<std::int16_t>(std::clamp(length, 0, 80));
}

void Pfadx(int unit, int& status, int name_length, std::string_view name) {
  open_path_file_or_stop(unit, status, name_length, name);
  load_entries(unit);
  // This has to follow load_entries, which fills entry 6 from record 10; the fixed program
  // directory then replaces that value.
  set_entry(6, program_directory);

  // The file name is appended directly, so entry 2 must end with a backslash.
  if (exists(entry(2) + "PLANN")) {
    Closan(unit, status);
    return;
  }
  // A drive without a folder of its own is not part of this installation:
  // searching it would search the host's root.
  const char own_drive = drive_of_entry_2();
  // The drive of entry 2 goes first so that a lower letter does not win over it: with entry 2 on
  // E:, a project there is taken before one on C: or D:.
  bool found = platform::has_drive_root(own_drive) && search_drive(own_drive, unit);
  for (char drive = 'C'; !found && drive <= 'Z'; ++drive) {
    if (platform::has_drive_root(drive)) found = search_drive(drive, unit);
  }
  if (!found) {
    Closan(unit, status);
    no_project();
  }
  Closan(unit, status);
}

void Pfadwr(int k, int length, const platform::Text<80>& text, int unit, int& status, int memory_switch,
            int name_length, std::string_view name) {
  // With 0 passed in, unlike caller_handles_missing, Openan itself deals with a missing file, so
  // no test follows the open.
  status = 0;
  Openan(unit, status, name_length, name, open_old, form_unformatted, access_direct, path_file_record_length, 0, 10);
  const int n = std::clamp(length, 0, 50);
  // The lower bound of 5 protects records 1 to 4: k = 2 goes to record 6, while k = 0 would give 4
  // and is moved to 5.
  write_directory_record(unit, std::max(k + 4, 5), text.view().substr(0, static_cast<std::size_t>(n)));
  Closan(unit, status);
  // The table takes up to 80 characters but the record just 50. A directory of 60 characters is
  // therefore whole in memory until the next load brings back the shortened one.
  if (memory_switch == 1) Pfadset(k, length, text);
}

// r is a record number, not an entry number: entry 2 is r = 6. The table in memory is not touched.
void Pfadrsw(int r, int length, const platform::Text<80>& text, int unit, int& status, int name_length,
             std::string_view name) {
  status = 0;
  Openan(unit, status, name_length, name, open_old, form_unformatted, access_direct, path_file_record_length, 0, 10);
  // A negative length is stored as it is; Pfadrsl and load_entries turn it into 0 on reading.
  const auto n = static_cast<std::int16_t>(std::min(length, 50));
  const platform::Text<50> part(text.view().substr(0, 50));
  records().write_direct(unit, r, {n, part});
  Closan(unit, status);
}

void Pfadrsl(int r, int& length, platform::Text<80>& text, int unit, int& status, int name_length,
             std::string_view name) {
  status = 0;
  Openan(unit, status, name_length, name, open_old, form_unformatted, access_direct, path_file_record_length, 0, 10);
  std::int16_t n = 0;
  platform::Text<50> part;
  records().read_direct(unit, r, {n, part});
  // The length is limited before it is used to cut the text, so a value outside 0 to 50 in the
  // record does no harm.
  length = std::clamp<int>(n, 0, 50);
  text = platform::Text<80>(part.view().substr(0, static_cast<std::size_t>(length)));
  Closan(unit, status);
}

void Pfadcod(int k, int& number, platform::Text<5>& code) {
  if (k < 1 || k > 16) return;
  code = allgpf.program_codes[static_cast<std::size_t>(k - 1)];
  // Codes have 16 slots but numbers just 14, so slots 15 and 16 report the number 0.
  number = k <= 14 ? allgpf.code_numbers[static_cast<std::size_t>(k - 1)] : 0;
}

void Pfadcdl(int unit, int& status, int name_length, std::string_view name) {
  status = caller_handles_missing;
  Openan(unit, status, name_length, name, open_old, form_unformatted, access_direct, path_file_record_length, 0, 10);
  // Unlike Pfadx, a missing file does not stop the program here; the caller gets the nonzero
  // status and the slots keep their content.
  if (status != 0) return;
  std::int16_t record_1 = 0;
  records().read_direct(unit, 1, {record_1});
  for (int r = 2; r <= 3; ++r) {
    std::array<std::int16_t, 7> numbers{};
    std::array<platform::Text<5>, 7> codes;
    // The items refer to the local arrays in the order number, code, number, code. Seven pairs of
    // 2 + 5 bytes take 49 of the 52 bytes in a record.
    platform::InItems items;
    for (int i = 0; i < 7; ++i) {
      items.emplace_back(numbers[static_cast<std::size_t>(i)]);
      items.emplace_back(codes[static_cast<std::size_t>(i)]);
    }
    // The shared slots are filled after the whole record has been read, so a failed read leaves
    // its seven slots unchanged.
    if (records().read_direct(unit, r, items) != platform::ios::ok) continue;
    for (int i = 0; i < 7; ++i) {
      // Record 2 fills indexes 0 to 6 and record 3 indexes 7 to 13: the first pair of record 3
      // gives (3 - 2) * 7 + 0 = 7, which Pfadcod returns for k = 8.
      const auto slot = static_cast<std::size_t>((r - 2) * 7 + i);
      allgpf.code_numbers[slot] = numbers[static_cast<std::size_t>(i)];
      allgpf.program_codes[slot] = codes[static_cast<std::size_t>(i)];
    }
  }
  Closan(unit, status);
}

void Pfadww(int unit, int& status, int name_length, std::string_view name) {
  open_path_file_or_stop(unit, status, name_length, name);
  load_entries(unit);
  if (exists(entry(2) + "PLAN.DAT")) {
    Closan(unit, status);
    return;
  }
  // Each drive has one fixed directory to test, so there is no loop over project numbers. A hit
  // also moves entry 6 to the same drive; without a search, entry 6 stays as loaded from the file.
  // "nampr.txt" is not written.
  auto try_drive = [&](char drive) {
    const std::string directory = std::string(1, drive) + ":\\QUENDRA\\WW\\D1\\";
    if (!exists(directory + "PLAN.DAT")) return false;
    write_directory_record(unit, project_record, directory);
    set_entry(2, directory);
    set_entry(6, std::string(1, drive) + ":\\QUENDRA\\p2w\\");
    return true;
  };
  bool found = platform::has_drive_root(drive_of_entry_2()) && try_drive(drive_of_entry_2());
  for (char drive = 'C'; !found && drive <= 'Z'; ++drive) {
    if (platform::has_drive_root(drive)) found = try_drive(drive);
  }
  Closan(unit, status);
  if (!found) no_project();
}

// The closing backslash matters: callers append file names directly, and name_file_of counts on it
// when it cuts the end off.
std::string project_directory(char drive, int n) {
  return std::string(1, drive) + ":\\QUENDRA\\W" + std::to_string(n) + "\\D1\\";
}

std::string name_file_of(std::string_view directory) {
  const std::string d(trim_right_blanks_and_nul(directory));
  if (d.size() < 3) return d + "$.NAM";
  // Removes the last three characters, "D1\", so the directory must end in a two-character folder
  // and a backslash. Without that backslash the cut would take "\D1" and join "$.NAM" to the
  // project folder's name.
  return d.substr(0, d.size() - 3) + "$.NAM";
}

int project_number_of(std::string_view directory) {
  const std::size_t first = directory.find('\\');
  if (first == std::string_view::npos) return 0;
  const std::size_t second = directory.find('\\', first + 1);
  if (second == std::string_view::npos || second + 1 >= directory.size()) return 0;
  // In "C:\QUENDRA\W7\D1\" the second backslash is at index 10, the "W" at 11 and the digits start
  // at 12. A folder "WW" passes this test but has no digit after it, so the result is 0.
  if (std::toupper(static_cast<unsigned char>(directory[second + 1])) != 'W') return 0;
  int number = 0;
  for (std::size_t i = second + 2; i < directory.size() && std::isdigit(static_cast<unsigned char>(directory[i])); ++i)
    number = number * 10 + (directory[i] - '0');
  return number;
}

// On a result of 0 the three output arguments are unchanged. The name is returned in the character
// set of the file; converting it for display is left to the caller.
int Rdnamf(std::string_view directory, platform::Text<2>& drive, platform::Text<39>& name, int& number) {
  const std::string d(trim_right_blanks_and_nul(directory));
  if (d.empty()) return 0;
  std::string line;
  if (!read_name_line(name_file_of(d), line)) return 0;
  drive = platform::Text<2>(std::string(1, d[0]) + ":");
  name = name_buffer(line);
  number = project_number_of(d);
  return 1;
}

int Rdrechn(platform::Text<2>& drive, platform::Text<39>& name, int& number) {
  const std::string file = std::string(program_directory) + "rechnen";
  int status = caller_handles_missing;
  Openan(unit_project_texts, status, static_cast<int>(file.size()), file, open_old, form_unformatted, access_direct,
         path_file_record_length, 0, 10);
  if (status != 0) return 0;
  std::int16_t length = 0;
  platform::Text<50> text;
  const int code = records().read_direct(unit_project_texts, project_record, {length, text});
  // The unit has to be free before Rdnamf runs, because the name file is opened on the same one.
  Closan(unit_project_texts, status);
  if (code != platform::ios::ok) return 0;
  const std::string directory(text.view().substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, 50))));
  return Rdnamf(directory, drive, name, number);
}

int Rdnamn(char drive, int n, std::string& name) {
  const std::string file = std::string(1, drive) + ":\\QUENDRA\\W" + std::to_string(n) + "\\$.NAM";
  std::string line;
  if (!read_name_line(file, line)) return 0;
  // The name is converted here, so project_dialog_ok has to convert it back before storing it in
  // the dialog record.
  name = platform::oem_to_utf8(line);
  return 1;
}

int Wrnampr(char drive, std::string_view /*name*/, int n) {
  const std::string directory = project_directory(drive, n);
  const std::string file = std::string(program_directory) + "rechnen";
  int status = caller_handles_missing;
  Openan(unit_project_texts, status, static_cast<int>(file.size()), file, open_old, form_unformatted, access_direct,
         path_file_record_length, 0, 10);
  if (status != 0) return 0;
  // Entry 2 in memory is not changed here; it keeps the former directory until Pfadx loads the
  // table again, as Plnspe does.
  write_directory_record(unit_project_texts, project_record, directory);
  Closan(unit_project_texts, status);
  qwmeta.project.current_directory = directory;

  std::array<std::string, 3> lines;
  // Record 6 and the dialog record already name the new project at this point, and a result of 0
  // from here on does not take that back.
  if (!read_current_project_file(lines)) return 0;
  lines[1] = lines[1].substr(0, 9);
  lines[2] = lines[2].substr(0, 39);
  if (!write_current_project_file(directory, lines)) return 0;
  return 1;
}

int Lwtest(char drive) {
  if (!platform::has_drive_root(drive)) return 0;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be examined gives 0 instead of an
  // exception.
  return std::filesystem::is_directory(platform::host_path(std::string(1, drive) + ":\\"), ec) ? 1 : 0;
}

// ---- Project dialogs ----

ProjectInfo project_info_on_open() {
  ProjectInfo info;
  platform::Text<2> drive;
  platform::Text<39> name;
  int number = 0;
  // Set before the name file is read, so it is valid even when found stays false.
  info.change_enabled = qwmeta.project.change_lock == 0;
  if (Rdnamf(qwmeta.project.current_directory, drive, name, number) != 1) return info;
  info.found = true;
  info.drive = drive.str();
  info.name = platform::oem_to_utf8(trim_right_blanks_and_nul(name.view()));
  info.number = number;
  return info;
}

DriveList project_dialog_drives() {
  DriveList list;
  const std::string current(trim_right_blanks_and_nul(qwmeta.project.current_directory));
  const char current_drive =
      current.empty() ? 'C' : static_cast<char>(std::toupper(static_cast<unsigned char>(current[0])));
  for (char drive = 'C'; drive <= 'Z'; ++drive) {
    if (Lwtest(drive) != 1) continue;
    for (int n = 1; n <= last_project_number; ++n) {
      if (!exists(project_directory(drive, n) + "PLANN")) continue;
      // The index is taken before the item is appended, so it equals the position the item is
      // about to get.
      if (drive == current_drive) list.current = static_cast<int>(list.items.size());
      list.items.push_back(std::string("[-") + drive + "-]");
      // One project is enough to list a drive, and stopping here also keeps it from being listed
      // twice.
      break;
    }
  }
  return list;
}

ProjectList project_dialog_projects(char drive) {
  ProjectList list;
  const std::string current(trim_right_blanks_and_nul(qwmeta.project.current_directory));
  const int current_number = project_number_of(current);
  // Project numbers repeat from drive to drive, so an equal number marks the current project only
  // if the drive matches too.
  const bool same_drive = !current.empty() && std::toupper(static_cast<unsigned char>(current[0])) ==
                                                  std::toupper(static_cast<unsigned char>(drive));
  for (int n = 1; n <= last_project_number; ++n) {
    std::string name;
    // A project is listed by its name file, not by its plan list. Gaps close up: with names for
    // projects 2 and 5, list positions 0 and 1 stand for numbers 2 and 5.
    if (Rdnamn(drive, n, name) != 1) continue;
    if (same_drive && n == current_number) list.current = static_cast<int>(list.names.size());
    list.names.push_back(name);
    list.numbers.push_back(n);
  }
  return list;
}

int project_dialog_ok(const std::string& drive_text, int list_index, const ProjectList& list) {
  auto& record = qwmeta.project;
  std::string drive = record.current_drive.str();
  // In "[-D-]" the letter is at index 2. A shorter text leaves the current drive as the choice.
  if (drive_text.size() >= 3) drive[0] = drive_text[2];
  record.chosen_drive = platform::Text<2>(drive);
  // Without a valid list position, the name and number chosen earlier stay in the record, while
  // the drive has already been replaced.
  if (list_index >= 0 && static_cast<std::size_t>(list_index) < list.names.size()) {
    record.chosen_name = platform::Text<39>(platform::utf8_to_oem(list.names[static_cast<std::size_t>(list_index)]));
    record.chosen_number = list.numbers[static_cast<std::size_t>(list_index)];
  }
  return 1;
}

bool Project_change() {
  auto& record = qwmeta.project;
  if (record.change_lock != 0) return false;
  platform::Text<2> drive;
  platform::Text<39> name;
  int number = 0;
  // Refreshes the current values before the comparison below, so that it does not work with old
  // ones. If the name file cannot be read, the stored values are compared instead.
  if (Rdnamf(record.current_directory, drive, name, number) == 1) {
    record.current_drive = drive;
    record.current_name = name;
    record.current_number = number;
  }
  if (std::toupper(static_cast<unsigned char>(record.chosen_drive[0])) ==
          std::toupper(static_cast<unsigned char>(record.current_drive[0])) &&
      record.chosen_number == record.current_number)
    return false;
  // The current values are taken over after this succeeds; on failure those three fields keep the
  // former project.
  if (Wrnampr(record.chosen_drive[0], record.chosen_name.view(), record.chosen_number) != 1) return false;
  record.current_drive = record.chosen_drive;
  record.current_name = record.chosen_name;
  record.current_number = record.chosen_number;
  return true;
}

}  // namespace framework

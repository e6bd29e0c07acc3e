/*
 * Decides before a calculation whether the positions that supply loads to the current one are
 * computed and up to date, and chains to the program of one that is not. In mode 0 CheckTree is
 * asked in a loop; a stale bind table is refreshed, and Projlauf leaves the caller's start file
 * (code 30) and a return note (code 31) beside the position to compute before it starts that
 * program. In mode 1 the finished program checks these two files and chains back. State passes
 * between the programs in files: the chain file names the position where the chain began.
 */
#include "positions/project_test.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/program_start.h"
#include "framework/core/start_hooks.h"
#include "framework/window/exit_chain.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/names.h"
#include "platform/system/text.h"
#include "platform/system/windows_codepage.h"
#include "positions/batch_lock.h"
#include "positions/bind_table.h"
#include "positions/plan_file.h"
#include "positions/start_interface.h"
#include "services/general/file_services.h"
#include "services/general/message_host.h"
#include "services/general/program_start.h"
#include "services/general/program_table.h"
#include "services/loadtransfer/load_transfer.h"

namespace positions {
namespace {

using platform::Text;

// Holds one line, the padded name of the position the chain began with. Its existence means that
// the user has already agreed, so Projlauf asks no second time.
constexpr std::string_view chain_file = "Arb_LW";
constexpr std::string_view resource_file = "Carvelt.deu";
constexpr std::string_view start_file = "arbi";
// One more than the 16 characters of a position name. Names are padded to this width on both sides
// before they are compared with ==.
constexpr std::size_t name_width = 17;
constexpr std::size_t path_width = 260;
constexpr std::size_t line_width = 80;

constexpr int string_missing_source = 1120;
constexpr int string_cycle = 1121;
constexpr int string_no_program = 1122;
constexpr int string_caption = 1200;
constexpr int string_question = 1201;

// Cuts as well as fills, so the result has exactly the given width.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

std::string trimmed(std::string_view text) {
  return std::string(platform::trim_blanks(platform::trim_right_blanks_nul_and_line_ends(text)));
}

// Keeps the closing backslash, so a file name can be appended directly; a path without a backslash
// gives an empty string.
std::string folder_of(std::string_view path) {
  const std::size_t sep = path.rfind('\\');
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

// The 4-digit position number after "dat" in the file name of a path; 0
// when the file name is no position file.
int position_number_of(std::string_view path) {
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken as
  // the file name. Example: "dat0012.016" gives 12; what follows the seventh character is not
  // looked at.
  const std::string name = std::string(path.substr(path.rfind('\\') + 1));
  if (name.size() < 7 || !platform::same_name_nocase(name.substr(0, 3), "dat")) return 0;
  int n = 0;
  for (std::size_t i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

struct PositionOfPath {
  std::string name;  // code page 850, 17 characters
  std::string code;  // "K.418", empty when unknown
  std::string text;  // the first text of its plan-list record, code page 850
};

// Looks the file up in the plan list and turns name and text into code page 850, the form in which
// compos holds them. When the lookup fails, code and text stay empty, and callers must expect
// that.
PositionOfPath position_of(std::string_view path) {
  std::string name, code, text1;
  int number = 0;
  PositionOfPath p;
  if (services::Get_Position_Name(std::string(path) + '\0', name, number, code, text1) >= 0) {
    p.name = platform::windows_to_oem(name);
    p.code = code;
    p.text = platform::windows_to_oem(text1);
  } else {
    // A position that no plan list names any more is named by its file.
    const std::string file(path.substr(path.rfind('\\') + 1));
    // "dat0012.016" becomes "dat0012".
    p.name = file.substr(0, file.find('.'));
  }
  p.name = padded(p.name, name_width);
  return p;
}

// A position as a message names it to the user: its name and, when the
// plan list gives one, its text ("1.01 (Durchlaufträger Achse A)"), UTF-8.
std::string position_label(std::string_view name, std::string_view text) {
  std::string label = platform::oem_to_utf8(trimmed(name));
  const std::string t = platform::oem_to_utf8(trimmed(text));
  if (!t.empty()) label += " (" + t + ")";
  return label;
}

// Builds the name from the position in compos, so it belongs to whichever position is current at
// the time of the call.
std::string current_file(int code) {
  Text<14> name;
  framework::Posnsr(compos.position_number, code, name);
  return framework::full_file_name(2, 0, "") + std::string(trimmed(name.view()));
}

// ---- the resource file "Carvelt.deu" ----

// The numbered strings: "<number> <text>" a line, code page 850; "#" starts
// a comment line; "\n" in a text is a line break.
struct Resources {
  // Tells a missing file from a missing string: load_resources has already reported the first, so
  // Projmeld and Projfrag report a string only when this is true.
  bool loaded = false;
  std::vector<std::pair<int, std::string>> strings;  // UTF-8
};

Resources load_resources() {
  Resources r;
  const platform::FileBytes file = platform::read_file_bytes(resource_file);
  if (file.status != platform::ReadStatus::ok) {
    services::message_box({"Warning", "Dynamic link library \"" + std::string(resource_file) + "\" was not found !",
                           services::MessageButtons::ok, services::MessageIcon::warning});
    return r;
  }
  r.loaded = true;
  std::size_t at = 0;
  while (at < file.bytes.size()) {
    // A last line without a line end is still read.
    std::size_t end = file.bytes.find('\n', at);
    if (end == std::string::npos) end = file.bytes.size();
    const std::string line(
        platform::trim_right_blanks_nul_and_line_ends(std::string_view(file.bytes).substr(at, end - at)));
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // At most six digits are accepted, which keeps std::stoi below from overflowing, and a blank
    // must follow them. "1201 Text" gives string 1201; "1201" alone is skipped.
    if (digits == 0 || digits > 6 || digits >= line.size() || line[digits] != ' ') continue;
    std::string text = platform::oem_to_utf8(line.substr(digits + 1));
    // The two characters backslash and n become one line break; the search goes on behind it.
    for (std::size_t nl = text.find("\\n"); nl != std::string::npos; nl = text.find("\\n", nl + 1))
      text.replace(nl, 2, "\n");
    r.strings.emplace_back(std::stoi(line.substr(0, digits)), text);
  }
  return r;
}

// The first entry wins when a number occurs twice. The pointer is valid as long as r lives and its
// list is unchanged.
const std::string* resource_string(const Resources& r, int id) {
  for (const auto& [n, text] : r.strings)
    if (n == id) return &text;
  return nullptr;
}

void string_not_found() {
  services::message_box(
      {"Warning", "String was not found !", services::MessageButtons::ok, services::MessageIcon::warning});
}

// Replaces the first '%' still in the text, so callers must pass the values in the order of the
// marks. A text without a mark stays as it is.
void replace_mark(std::string& text, std::string_view by) {
  if (const std::size_t at = text.find('%'); at != std::string::npos) text.replace(at, 1, by);
}

// ---- ending the chain ----

void delete_chain_file() { platform::delete_matching(chain_file); }

// A chain that stops here is over: its chain file goes (the next chain asks
// again); the exit clean-up, the manager signal, stop.
[[noreturn]] void stop_chain(bool signal_manager = true) {
  delete_chain_file();
  framework::Endmsk();
  if (signal_manager) services::Aktualisieren_QuendraQFManager();
  framework::stop_program(0);
}

// Does not return, so the code after a failed check can rely on the check having passed. The code
// in the label tells which step failed. With status 0 Projmeld would show nothing, yet the chain
// would still end.
[[noreturn]] void operation_error(std::string_view code, std::int16_t status, bool signal_manager = true) {
  Projmeld(projmeld_operation_error, "Error \"" + std::string(code) + "\"", status, "", "");
  stop_chain(signal_manager);
}

// No value means that no chain is running. An existing but empty file yields a name of blanks and
// therefore still counts as a running chain.
std::optional<std::string> chain_start_name() {
  const platform::FileBytes file = platform::read_file_bytes(chain_file);
  if (file.status != platform::ReadStatus::ok) return std::nullopt;
  const std::string first = file.bytes.substr(0, file.bytes.find('\n'));
  return padded(platform::trim_right_blanks_nul_and_line_ends(first), name_width);
}

// Each line ends with CR LF, which lines_of and chain_start_name strip again.
bool write_lines(const std::string& file, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::write_file_atomic(file, bytes);
}

// ---- refreshing a bind table from a source's results ----

void refresh_bind_table(const std::string& bind_file, const std::string& source_file) {
  // Works in two passes over the one bind store: all records and references are read into memory
  // and the store is freed, then the changed set is written back whole. The table is opened for
  // writing only after each matching source value has been found, so an error before that leaves
  // the file as it was. The second argument is 1 for reading, which sets count, and 0 for writing,
  // which takes it.
  int count = 0;
  std::int16_t status = services::InitBindData(bind_file + '\0', 1, count);
  if (status < 0) operation_error("2", status);
  status = services::LoadBindSerializeData(1);
  if (status < 0) operation_error("2", status);
  std::vector<services::IBindRecord> records(static_cast<std::size_t>(count));
  std::vector<std::string> references(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    status = services::GetIBindStructData(i, records[static_cast<std::size_t>(i)]);
    if (status < 0) operation_error("3", status);
    status = services::GetIPathName(i, references[static_cast<std::size_t>(i)]);
    if (status < 0) operation_error("4", status);
  }
  services::LoadBindFree();

  // The references name the sources relative to the project directory of
  // the table's own position.
  const std::string folder = folder_of(bind_file);
  for (int i = 0; i < count; ++i) {
    IBindStruct cell = bind_record_of(records[static_cast<std::size_t>(i)]);
    if (cell.marker <= 0) continue;  // an own value is the engineer's, not a source's
    std::string file;
    const std::string reference = trimmed(references[static_cast<std::size_t>(i)]);
    // A reference that cannot be resolved leaves its cell unchanged instead of ending the chain.
    if (services::Get_Position_File(folder + reference + '\0', file) < 0) continue;
    const std::string data_file = services::resolved_path(file) + ".017";
    // Cells fed by other sources keep their values; this call refreshes from one source file.
    if (Pfadvgl(data_file, source_file) != 0) continue;
    int handle = 0;
    status = services::LoadSerializeData(1, data_file + '\0', handle);
    // A store can open and still have no values. The status is then not negative and would give no
    // useful message, so load_cannot_open takes its place. The handle is freed first because
    // operation_error does not return.
    if (status < 0 || handle == 0 || services::LoadGetValuesFlag(handle) == 0) {
      services::LoadFreeData(handle);
      operation_error("5", status < 0 ? status : services::load_cannot_open);
    }
    double value = 0.0;
    status = services::LoadGetReactionValue(cell.support, cell.load_case, cell.reaction, value, handle);
    services::LoadFreeData(handle);
    if (status < 0) operation_error("6", status);
    // The value alone changes. The marker stays positive, so the cell remains tied to its source
    // and can be refreshed again.
    cell.own_value = value;
    records[static_cast<std::size_t>(i)] = bind_record_bytes(cell);
  }

  status = services::InitBindData(bind_file + '\0', 0, count);
  if (status < 0) operation_error("8-1", status);
  for (int i = 0; i < count; ++i) {
    status = services::SetIPathName(i, references[static_cast<std::size_t>(i)]);
    if (status < 0) operation_error("7", status);
    status = services::SetIBindStructData(i, records[static_cast<std::size_t>(i)]);
    if (status < 0) operation_error("8", status);
  }
  status = services::LoadBindSerializeData(0);
  // Freed before the status is tested, so that a failed write releases the store too.
  services::LoadBindFree();
  if (status < 0) operation_error("8-1", status);
}

// ---- the hand-over files of mode 1 ----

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

// Is the file with code 30 a start interface file of the caller position:
// its number (line 4), its name (line 9) and its project directory (line
// 18)?
bool is_start_file_of(const std::string& bytes, const std::string& caller_path) {
  const std::vector<std::string> lines = lines_of(bytes);
  if (lines.size() < 19) return false;
  int number = 0;
  if (platform::read_internal(lines[3], "(I5)", {number}) != platform::ios::ok) return false;
  const PositionOfPath caller = position_of(caller_path);
  // position_number_of gives 0 for a file that is no position file; the test above zero keeps a 0
  // in the start file from matching it.
  return number == position_number_of(caller_path) && number > 0 && padded(lines[8], name_width) == caller.name &&
         platform::same_name_nocase(trimmed(lines[17]), folder_of(caller_path));
}

// The program of the caller position, as the program table names it.
bool is_program_of(std::string_view program_file, const std::string& caller_path) {
  // Goes from the caller's program code to the program table and compares base names without
  // regard to case, so the spelling in the hand-over file need not agree exactly.
  if (!services::suite_program(program_file)) return false;
  const PositionOfPath caller = position_of(caller_path);
  std::string name, file;
  if (services::Get_Program_Name(caller.code + '\0', name, file) <= 0) return false;
  return platform::same_name_nocase(services::program_base_name(file), services::program_base_name(program_file));
}

// The command that starts a program of the suite named by a data file (the
// hand-over file, the load-transfer store): the name as it stands when it
// is a plain file name ("drelwik4.exe"), else the program table's own name,
// so that no path and no word after the name reaches the start (words
// after the name would become the program's arguments). The caller has
// made sure that the name is a program of the suite.
std::string chain_command(std::string_view program_file) {
  // The cast is needed because isalnum is undefined for negative char values, which letters
  // outside ASCII can have. "kavo2.EXE" passes as plain; a name with a blank or backslash does not
  // and is replaced by the table's name.
  const bool plain = !program_file.empty() && std::all_of(program_file.begin(), program_file.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  });
  return plain ? std::string(program_file) : std::string(*services::suite_program(program_file));
}

void switch_back_to(const std::string& caller_path) {
  // The order matters: Wrnampr, which changes the project, is reached only when the path has given
  // a drive and project and its folder is a project directory of the installation. Status -15
  // selects the message about project or disk.
  char drive = 0;
  int project = 0;
  if (!services::project_of_file(caller_path, drive, project) ||
      !is_installation_project_directory(folder_of(caller_path)) || framework::Wrnampr(drive, "", project) == 0)
    operation_error("10", -15);
}

void after_chain() {
  // Both names are formed while the computed position is still current; they must go on naming its
  // files after switch_back_to.
  const std::string file_31 = current_file(31);
  const std::string file_30 = current_file(30);
  const platform::FileBytes hand_over = platform::read_file_bytes(file_31);
  // Without a return note this calculation was not started by a chain, and the program simply ends
  // as usual.
  if (hand_over.status != platform::ReadStatus::ok) return;
  const std::vector<std::string> lines = lines_of(hand_over.bytes);
  if (lines.size() < 2) return;
  const std::string caller_path = trimmed(lines[0]);
  const std::string caller_program = trimmed(lines[1]);
  const platform::FileBytes start = platform::read_file_bytes(file_30);
  std::string refusal;
  if (!is_program_of(caller_program, caller_path))
    refusal = "Das Programm \"" + caller_program + "\" ist nicht das Programm der aufrufenden Position.";
  else if (start.status == platform::ReadStatus::ok && !is_start_file_of(start.bytes, caller_path))
    refusal = "Die Übergabedatei " + file_30 + " gehört nicht zur aufrufenden Position.";
  if (!refusal.empty()) {
    services::message_box({"Warnung",
                           refusal + "\nDie Übergabedateien bleiben zur Prüfung erhalten; es wird nicht "
                                     "zurückgekehrt.",
                           services::MessageButtons::ok, services::MessageIcon::warning});
    return;
  }
  // Removed once the checks have passed, so that a later calculation of this position on its own
  // does not chain back again. After a refusal both files stay.
  platform::delete_matching(file_31);
  switch_back_to(caller_path);
  // Without the caller's start file there is nothing to go back with.
  if (start.status != platform::ReadStatus::ok) return;
  // Restores the start file that Projlauf set aside. The copy under code 30 is deleted only after
  // this has succeeded.
  if (services::copyf(file_30, start_file) != services::copy_done) operation_error("11", services::load_cannot_open);
  platform::delete_matching(file_30);
  // The chain goes on with the caller's position (number of line 4, name
  // of line 9 of its start file).
  const std::vector<std::string> start_lines = lines_of(start.bytes);
  int caller_number = 0;
  platform::read_internal(start_lines[3], "(I5)", {caller_number});
  if (!take_batch_lock(caller_number, Text<16>(start_lines[8]))) stop_chain();
  framework::Endmsk();
  framework::Chaend(chain_command(caller_program));
}

// ---- mode 0 ----

void before_calculation(std::string_view program_file) {
  // Each round asks CheckTree again, because a refreshed table changes the answer. p1 is the
  // source's file, p2 the bind table of the position that depends on it; status 0 means that
  // nothing stands in the way of the calculation.
  for (;;) {
    const std::string bind_file = current_file(16);
    std::string p1, p2;
    const std::int16_t status = services::CheckTree(bind_file + '\0', p1, p2);
    const PositionOfPath dependent = position_of(p2);
    const PositionOfPath source = position_of(p1);
    const std::string current_name = position_of(bind_file).name;

    if (status == 0 || status == services::chain_source_missing || status == services::chain_cycle ||
        status == services::chain_no_program) {
      // The chain is over when its first position gets a final answer, so the next calculation
      // asks the user again. If 1.03 started the chain and 1.01 is being computed as its source,
      // the names differ and the file stays.
      if (const auto start = chain_start_name(); start && *start == current_name) delete_chain_file();
    }
    switch (status) {
      case 0: return;
      // stop_chain does not return, so the cases do not run into each other.
      case services::chain_source_missing: Projmeld(projmeld_chain_warning, " ", status, "", source.name); stop_chain();
      case services::chain_cycle:
        Projmeld(projmeld_chain_warning, " ", status, current_name, source.name);
        stop_chain();
      case services::chain_no_program:
        Projmeld(projmeld_chain_warning, " ", status, dependent.name, source.name);
        stop_chain();
      case services::chain_not_computed:
        Projlauf(p1, p2, program_file);
        if (!source.code.empty() && source.code[0] == 'C') continue;
        return;
      case services::chain_value_stale:
        // The source is computed, but the table still holds an older value. If the table is the
        // current position's own, refreshing it is enough and the tree is judged again. Otherwise
        // the dependent position's results rest on the old value, so it must be computed first:
        // when 1.03 takes from 1.02 and 1.02 from 1.01, a new value of 1.01 leads to a run of
        // 1.02.
        refresh_bind_table(p2, p1);
        if (Pfadvgl(p2, bind_file) == 0) continue;
        Projlauf(p2, p1, program_file);
        if (!dependent.code.empty() && dependent.code[0] == 'C') continue;
        return;
      default:
        // A store error: the chain cannot be judged, so nothing is computed.
        operation_error("CheckTree", status);
    }
  }
}

}  // namespace

// In mode 0 program_file is the program to come back to, and Projlauf writes it into the hand-over
// file. Mode 1 does not use it.
void Projtest(std::string_view program_file, int mode) {
  if (mode == project_test_after_chain) {
    after_chain();
    return;
  }
  before_calculation(trimmed(program_file));
}

// Starts the program of the position that path_a belongs to. The steps depend on their order:
// consent, hand-over files while the caller is still current, change of project, then start data,
// lock and chain.
void Projlauf(std::string_view path_a, std::string_view /*path_b*/, std::string_view program_file) {
  const std::string a = trimmed(path_a);
  const PositionOfPath source = position_of(a);

  // A "no" ends the calculation through stop_chain, since results built on an uncomputed source
  // must not arise. After a "yes" the current name is stored, which before_calculation later
  // compares with its own.
  if (!chain_start_name()) {
    if (!Projfrag(position_label(source.name, source.text),
                  position_label(compos.position_name.view(), compos.position_text_1.view())))
      stop_chain();
    if (!write_lines(std::string(chain_file), {padded(compos.position_name.view(), name_width)}))
      operation_error("11b", services::load_cannot_open);
  }

  if (!source.code.empty() && source.code[0] == 'C') {
    // No program of the sibling family belongs to this installation.
    services::message_box({"Warnung",
                           "Die Position " + platform::oem_to_utf8(trimmed(source.name)) + " (" + source.code +
                               ") wird von keinem Programm dieser Installation berechnet.",
                           services::MessageButtons::ok, services::MessageIcon::warning});
    stop_chain();
  }

  const std::string folder = folder_of(a);
  const int number = position_number_of(a);
  char drive = 0;
  int project = 0;
  if (number == 0 || !services::project_of_file(a, drive, project) || !is_installation_project_directory(folder))
    operation_error("14", -15);
  // The counterpart of current_file for the position to be started, whose folder and number are
  // not current yet.
  const auto file_of = [&](int code) {
    Text<14> name;
    framework::Posnsr(number, code, name);
    return folder + trimmed(name.view());
  };

  // Sets the caller's start file aside before the one for the started position is written below;
  // after_chain copies it back.
  if (services::copyf(start_file, file_of(30)) != services::copy_done)
    operation_error("12", services::load_cannot_open);
  if (!write_lines(file_of(31), {padded(current_file(1), line_width), padded(program_file, line_width)}))
    operation_error("13", services::load_cannot_open);
  if (framework::Wrnampr(drive, "", project) == 0) operation_error("14", -15);

  // A's record of its project's plan list.
  ProgramFlags flags{};
  PositionNumbers numbers{};
  PositionReals reals{};
  Text<50> text_1, text_2;
  Text<34> text_3;
  Text<16> name;
  Text<5> code;
  {
    const int unit = commal.unit_manager_a;
    // This preset leaves a missing plan list to the check below, which ends the chain with a
    // message.
    int status = framework::caller_handles_missing;
    const std::string plann = folder + "PLANN";
    framework::Openan(unit, status, static_cast<int>(plann.size()), plann, framework::open_old,
                      framework::form_unformatted, framework::access_direct, 400, 0);
    if (status != 0) operation_error("15", services::load_cannot_open);
    Plrr(number, unit, flags, numbers, reals, text_1, text_2, text_3, name, code);
    framework::Closan(unit, status);
  }

  int program_number = 0;
  if (!framework::program_number_of(code, program_number)) operation_error("17", services::load_cannot_open);
  Text<5> version;
  Text<10> version_date;
  {
    const int unit = commal.unit_framework;
    int status = framework::caller_handles_missing;
    framework::Openan(unit, status, 5, "versv", framework::open_old, framework::form_unformatted,
                      framework::access_direct, framework::versv_record_length, 0);
    if (status != 0) operation_error("16", services::load_cannot_open, false);
    framework::read_version_record(unit, program_number, version, version_date);
    framework::Closan(unit, status);
  }

  char code_text[8];
  // Three digits at least: 418 gives "K.418", 90 would give "K.090". The buffer takes up to five
  // digits with the closing NUL.
  std::snprintf(code_text, sizeof code_text, "K.%03d", program_number);
  std::string program_name, program;
  // The program must also be one of the suite, because chain_command dereferences that lookup when
  // the name is not plain.
  if (services::Get_Program_Name(std::string(code_text) + '\0', program_name, program) <= 0 ||
      !services::suite_program(program))
    operation_error("17", services::load_cannot_open);

  StartInterface start;
  start.position_number = number;
  start.position_name = name;
  start.flags = flags;
  start.numbers = numbers;
  start.text_1 = text_1;
  start.text_2 = text_2;
  start.text_3 = text_3;
  start.program_code = Text<5>(code_text);
  start.version = version;
  start.program_title = Text<50>(platform::utf8_to_oem(program_name));
  Text<14> file_name;
  framework::Posnsr(number, 1, file_name);
  start.position_file_name = file_name;
  framework::Posnsr(number, 3, file_name);
  start.name_15 = file_name;
  framework::Posnsr(number, 2, file_name);
  start.name_16 = file_name;
  // The first eight characters are the stem with its dot, such as "dat0012." for position 12.
  start.name_17 = Text<14>(file_name.view().substr(0, 8));
  // The upper-case form goes into the start data alone; the chain uses the name as the program
  // table spells it.
  const std::string upper_program = [&] {
    std::string u = program;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
  }();
  Plsir(commal.unit_work_files, start, 0, static_cast<int>(folder.size()), folder,
        static_cast<int>(upper_program.size()), upper_program, Text<14>());
  // The chain goes on with A, in A's project.
  if (!take_batch_lock(number, name)) stop_chain();
  framework::Endmsk();
  framework::Chaend(chain_command(program));
}

// The same status means different things by kind: -4 is a file that cannot be opened for an
// operation error, but a missing source for a chain warning. A warning status without a string is
// passed over silently, while an unknown operation error still shows its label.
void Projmeld(int kind, std::string_view label, std::int16_t status, std::string_view name_1, std::string_view name_2) {
  const Resources resources = load_resources();
  if (kind == projmeld_operation_error) {
    if (status == 0) return;
    std::string text;
    switch (status) {
      case -15: text = "Project or disk cannot be open!"; break;
      case -4: text = "File cannot be open!"; break;
      case -3: text = "Old version of file!"; break;
      case -2: text = "Index is out of range!"; break;
      case -1: text = "No enough available memory or disk space!"; break;
      default: break;
    }
    services::message_box({"Error by Test of Loadtransfer", std::string(label) + "\n" + text,
                           services::MessageButtons::ok, services::MessageIcon::error});
    return;
  }
  int id = 0;
  switch (status) {
    case -4: id = string_missing_source; break;
    case -10: id = string_cycle; break;
    case -12: id = string_no_program; break;
    default: return;
  }
  const std::string* found = resources.loaded ? resource_string(resources, id) : nullptr;
  if (found == nullptr) {
    if (resources.loaded) string_not_found();
    return;
  }
  std::string text = *found;
  // name_2, the source, fills the first mark and name_1 the second. The text for a missing source
  // takes the source alone.
  replace_mark(text, platform::oem_to_utf8(trimmed(name_2)));
  if (id != string_missing_source) replace_mark(text, platform::oem_to_utf8(trimmed(name_1)));
  services::message_box(
      {"Warnung", std::string(label) + "\n" + text, services::MessageButtons::ok, services::MessageIcon::warning});
}

// Compares the folder and the first 11 characters of the file name, the length of "dat0012.017",
// byte by byte and with regard to case. Anything from a NUL on is cut off first, so a path with a
// closing NUL equals one without. Returns 0 for equal, -1 otherwise.
std::int16_t Pfadvgl(std::string_view path_1, std::string_view path_2) {
  const std::string a = padded(path_1.substr(0, std::min(path_1.find('\0'), path_1.size())), path_width);
  const std::string b = padded(path_2.substr(0, std::min(path_2.find('\0'), path_2.size())), path_width);
  const std::size_t last_a = a.rfind('\\');
  const std::size_t last_b = b.rfind('\\');
  if (last_a != last_b) return -1;
  // The end is exclusive: the backslash's index plus 1 plus 11.
  const std::size_t end = last_a == std::string::npos ? 11 : std::min(last_a + 12, path_width);
  return a.compare(0, end, b, 0, end) == 0 ? 0 : -1;
}

// The first mark takes the position to be computed, the second the one that needs it. A missing
// resource file or string counts as "no", which makes Projlauf end the chain.
bool Projfrag(std::string_view position, std::string_view caller) {
  const Resources resources = load_resources();
  if (!resources.loaded) return false;
  const std::string* found = resource_string(resources, string_question);
  const std::string* caption = resource_string(resources, string_caption);
  if (found == nullptr || caption == nullptr) {
    string_not_found();
    return false;  // no question, no consent
  }
  std::string question = *found;
  replace_mark(question, position);
  replace_mark(question, caller);
  return services::message_box({*caption, question, services::MessageButtons::yes_no,
                                services::MessageIcon::question}) == services::MessageAnswer::yes;
}

}  // namespace positions

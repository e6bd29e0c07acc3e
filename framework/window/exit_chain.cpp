#include "framework/window/exit_chain.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/program_start.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "framework/window/screen_images.h"
#include "framework/window/text_cells.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/que_mqw.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "services/general/messages.h"
#include "services/general/program_start.h"

namespace framework {
namespace {

using platform::Text;

constexpr int clock_mode_loading = 2;  // "LADE PRG"
constexpr int catalogue_unit = 31;
constexpr int pronamew_unit = 1;
constexpr int pronamew_group = 4;

// The first 30 characters of the command, blank-filled.
std::string command_30(std::string_view command) {
  std::string c(command.substr(0, std::min<std::size_t>(command.size(), 30)));
  if (const std::size_t nul = c.find('\0'); nul != std::string::npos) c.resize(nul);
  c.resize(30, ' ');
  return c;
}

// A word of the text output program's or the manager's start that comes
// from a file: it goes to the program as one argument whatever it holds;
// only a NUL, which no argument can carry, refuses the start with a
// message naming the file. False then.
bool word_from_file(std::vector<std::string>& words, const std::string& word, std::string_view what,
                    std::string_view file, std::string_view program) {
  if (word.find('\0') != std::string::npos) {
    services::Error_Message(std::string(what) + " in " + std::string(file) +
                            " enthält ein Nullzeichen; das Programm " + std::string(program) +
                            " wird nicht gestartet.");
    return false;
  }
  words.push_back(word);
  return true;
}

// The second 12-character name of this program in "pronamew", trimmed.
std::string second_program_name() {
  int number = 0;
  if (!program_number_of(commal.program_code, number)) return {};
  int status = 0;
  Openan(pronamew_unit, status, 8, "pronamew", open_old, form_unformatted, access_direct, pronamew_record_length,
         comfilgr.group[pronamew_group - 1]);
  Text<12> first;
  Text<12> second;
  const int code = number - 64 >= 1 ? platform::records().read_direct(pronamew_unit, number - 64, {first, second})
                                    : platform::ios::bad_record_number;
  Closan(pronamew_unit, status);
  return code == platform::ios::ok ? std::string(trim_right_blanks_and_nul(second.view())) : std::string();
}

std::string project_entry() {
  const auto length = static_cast<std::size_t>(std::clamp<int>(allgpf.lengths[1], 0, 80));
  return std::string(allgpf.entries[1].view().substr(0, length));
}

void show_loading_notice() {
  int mode = clock_mode_loading;
  Lmgpma(1, 5, mode);
}

// Steps:
//  1. print or show, the second name of this program, the position;
//  2. with "QW" the file "druck.lst" in "c:\quendra", else the project
//     directory from the catalogue and the position;
//  3. the words of the start: the program, "/p" in print mode, "/s" and
//     the second name (not for a single position of a batch run), "/prj"
//     and the directory without its final backslash, "/pos" and the file;
//  4. in show mode, the file offered to an open output window; when none
//     takes it, the start.
void start_text_output(const std::string& command) {
  const bool print = comdru.print_settings[3] == 0;
  const std::string second_name = second_program_name();
  const std::string position = platform::oem_to_utf8(trim_right_blanks_and_nul(compos.position_name.view()));

  std::string directory;
  std::string file;
  std::string offered;
  const bool druck_lst = command.substr(4, 2) == "QW";
  if (druck_lst) {
    directory = "c:\\quendra\\";
    file = "druck.lst";
    offered = file;
  } else {
    // The catalogue holds the name in the suite's character set; both
    // words of the line go in the window character set.
    directory = platform::oem_to_utf8(Cprdir().text);
    file = position;
    offered = directory + position;
  }
  constexpr std::string_view program = "Textavo32.exe";
  std::vector<std::string> words{std::string(program)};
  if (print) words.emplace_back("/p");
  if (compos.single_position != 1 || que_mqw.start_batch_run != 1) {
    words.emplace_back("/s");
    if (!word_from_file(words, second_name, "Der Programmname", "pronamew", program)) return;
  }
  std::string without_backslash = directory;
  if (!without_backslash.empty() && without_backslash.back() == '\\') without_backslash.pop_back();
  words.emplace_back("/prj");
  if (!word_from_file(words, without_backslash, "Der Projektname", "cpr00000.000", program)) return;
  words.emplace_back("/pos");
  if (!word_from_file(words, file, "Der Positionsname", druck_lst ? "druck.lst" : "arbi", program)) return;
  ProgramStarter& starter = program_starter();
  if (!print && starter.run_mdi_window && starter.run_mdi_window(offered + '\0') != 0) return;
  if (starter.run_next_windows_program) starter.run_next_windows_program(words);
}

}  // namespace

ProgramStarter general_services_starter() {
  ProgramStarter s;
  s.run_next_program = [](std::string_view line) { return services::Run_Next_Program(line); };
  s.run_next_windows_program = [](const std::vector<std::string>& words) {
    return services::Run_Next_Windows_Program(words);
  };
  s.run_mdi_window = [](std::string_view file) { return services::Run_MDI_Window(file); };
  s.set_foreground_manager = [] { services::SetForeground_QuendraQFManager(); };
  return s;
}

ProgramStarter& program_starter() {
  static ProgramStarter starter = general_services_starter();
  return starter;
}

std::function<void()>& window_clean_up() {
  static std::function<void()> clean_up;
  return clean_up;
}

void Endmsk() {
  if (window_clean_up()) window_clean_up()();
  Pacfre();
  Regfre();
}

void Chaend(std::string_view command) {
  show_loading_notice();
  Chai30(command);
  stop_program(0);
}

void Chai30(std::string_view command) {
  const std::string c = command_30(command);
  ProgramStarter& starter = program_starter();
  if (c[0] == ' ' || c.compare(0, 4, "ENDE") == 0 || c.compare(0, 5, "START") == 0) {
    if (starter.set_foreground_manager) starter.set_foreground_manager();
    stop_program(0);
  }
  if (c.compare(0, 4, "DUVO") == 0) {
    start_text_output(c);
    return;
  }
  if (c.compare(0, 4, "VUDU") == 0) {
    std::vector<std::string> words{"QFMAN.EXE", "/s"};
    if (!word_from_file(words, second_program_name(), "Der Programmname", "pronamew", "QFMAN.EXE")) return;
    if (starter.run_next_windows_program) starter.run_next_windows_program(words);
    return;
  }
  const std::string line = std::string(trim_right_blanks_and_nul(c)) + '\0';
  if (starter.run_next_program) starter.run_next_program(line);
}

ProjectDirectory Cprdir() {
  const std::string entry = project_entry();
  const std::string catalogue = entry.substr(0, std::min<std::size_t>(entry.size(), 11)) + "cpr00000.000";
  int status = caller_handles_missing;
  Openan(catalogue_unit, status, static_cast<int>(catalogue.size()), catalogue, open_old, form_formatted,
         access_sequential, 0, 0);
  std::string name;
  if (status == 0) {
    platform::records().rewind(catalogue_unit);
    const std::string folder = entry.size() >= 14 ? entry.substr(11, 3) : std::string();
    for (;;) {
      Text<128> line;
      if (platform::records().read(catalogue_unit, "((A))", {line}) != platform::ios::ok) break;
      const std::string text(trim_right_blanks_and_nul(line.view()));
      if (text.compare(0, 6, "$NAME:") == 0) {
        name = text.size() > 19 ? text.substr(19) : std::string();
      } else if (text.compare(0, 6, "$PFAD:") == 0 && line.view().substr(19, 3) == folder) {
        break;
      }
    }
    Closan(catalogue_unit, status);
  }
  ProjectDirectory d;
  d.text = std::string(1, entry.empty() ? 'C' : entry[0]) + ":\\" + name + "\\";
  d.length = static_cast<int>(name.size()) + 4;
  return d;
}

void Chaiet(std::string_view command) {
  show_loading_notice();
  int status = 0;
  Closan(catalogue_unit, status);
  const std::string c = command_30(command).substr(0, 5);
  if (c == "ENDE ") stop_program(1);
  const std::string line = std::string(trim_right_blanks_and_nul(c)) + '\0';
  if (program_starter().run_next_program) program_starter().run_next_program(line);
}

void install_exit_chaining() {
  end_hooks().chaiet = [](const std::string& command) { Chaiet(command); };
  end_hooks().end_and_chain = [](const std::string& command) {
    Endmsk();
    Chaend(command);
  };
}

}  // namespace framework

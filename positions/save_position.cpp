/*
 * Writes the edited work files of the current position back into its data files in the project
 * directory and then rewrites its plan-list record. Pabspr drives it all: it opens the plan list,
 * asks who holds the position, and lets obstacle_before_save look for trouble while nothing has
 * been written yet. After that come the copies, the description, the removal of files whose flag
 * is '0' and, last, the record. The position number, the list of codes and the record's texts and
 * dates come from shared blocks such as compos, COMZUS and que_mqw, which must be filled before
 * the call.
 */
#include "positions/save_position.h"

#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "framework/core/position_description.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/que_mqw.h"
#include "positions/plan_file.h"
#include "positions/position_files.h"
#include "positions/start_interface.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"
#include "services/general/position_lock.h"

namespace positions {
namespace {

using platform::records;

constexpr int lock_column = 95;  // 0-based start of the lock holder (columns 96-145)
constexpr int description_code = 0;
constexpr int kept_code = 15;  // never removed by a save

const std::string not_saved_note =
    "Die Position wurde nicht gesichert; die Eingabe bleibt in den Arbeitsdateien erhalten.";

// The lock-holder column lets this user save: free ("      .000", a blank
// or a NUL in column 96) or holding the user's name.
bool column_lets_save(const std::string& record, const std::string& user) {
  // A record shorter than 95 + 50 = 145 characters has no complete holder column and counts as
  // free; the test also keeps substr from starting past the end of the record.
  if (record.size() < lock_column + 50) return true;
  const std::string holder = record.substr(lock_column, 50);
  return holder.compare(0, 10, "      .000") == 0 || holder == user || holder[0] == ' ' || holder[0] == '\0';
}

// Posnsr builds the file name from the position number and the code; its first 11 characters go
// behind the project directory.
std::string position_file(int code) {
  Text<14> name;
  framework::Posnsr(compos.position_number, code, name);
  return framework::full_file_name(2, 11, name.view());
}

bool work_file_exists(int code) { return records().inquire(work_file_name(code)).exists; }

void tell_failure(const std::string& what) { services::Error_Message(what + "\n" + not_saved_note); }

// The codes whose work files go back, in the order of the save.
std::vector<int> codes_to_copy_back() {
  std::vector<int> codes;
  // Code 1 goes first, unless the position has no such file. With the list 3, 7 the result is 1,
  // 3, 7, the order in which Pabspr copies.
  if (COMZUS.no_code_1_file != 1) codes.push_back(1);
  for (int i = 0; i < COMZUS.count; ++i) codes.push_back(COMZUS.codes[static_cast<std::size_t>(i)]);
  return codes;
}

// Everything that would stop the save half-way, tested before anything is
// written: an empty text when the save may go on.
std::string obstacle_before_save() {
  for (int code : codes_to_copy_back()) {
    // The same test as in copy_back: a code without a work file is not written, so its
    // write-protected target must not block the save.
    if (work_file_name(code).empty() || !work_file_exists(code)) continue;
    const std::string target = position_file(code);
    if (services::Is_Projekt_Schreibgeschuzt(target + '\0') != 0)
      return "Die Positionsdatei \"" + target + "\" ist schreibgesch\x81tzt.";
  }
  // Checked apart from the loop, because Pabspr writes the description whatever codes are listed.
  const std::string description = position_file(description_code);
  if (services::Is_Projekt_Schreibgeschuzt(description + '\0') != 0)
    return "Die Positionsdatei \"" + description + "\" ist schreibgesch\x81tzt.";
  // The deletion patterns have the length of a file name; a pattern cut at
  // the full-name limit would remove other files.
  if (framework::full_file_name(2, 0, "").size() + 11 > framework::full_name_limit)
    return "Der Name der Positionsdateien im Projektverzeichnis ist l\x84nger als " +
           std::to_string(framework::full_name_limit) + " Zeichen.";
  return {};
}

// Copies the work file of the code back; a missing work file is skipped.
bool copy_back(int code) {
  // Nothing to copy counts as success, so the caller carries on with the next code.
  if (work_file_name(code).empty() || !work_file_exists(code)) return true;
  int status = 0;
  Datu(compos.position_number, code, 2, status);
  if (status == 0) return true;
  tell_failure("Die Arbeitsdatei \"" + work_file_name(code) + "\" konnte nicht nach \"" + position_file(code) +
               "\" kopiert werden.");
  return false;
}

// Removes every file of the pattern (a file name of 11 characters in the
// project directory) and checks that none is left.
bool remove_files(const std::string& pattern, int status_word) {
  int status = status_word;
  // The status of the deletion is not what decides: the count of matching files afterwards does. A
  // pattern that matched nothing from the start is therefore a success.
  framework::Openan(commal.unit_work_files, status, 11, pattern, framework::open_delete, framework::form_formatted,
                    framework::access_sequential, 0, 2);
  const std::string full = framework::full_file_name(2, 11, pattern);
  if (platform::count_matching(full) == 0) return true;
  // The texts are in code page 850, where \x94 is an o umlaut. A hex escape runs on as long as hex
  // digits follow, so a letter from a to f right behind one would be swallowed; here the s ends
  // it.
  tell_failure("Die Datei \"" + full + "\" konnte nicht gel\x94scht werden.");
  return false;
}

void release_plan_list() {
  framework::Plnzu(1);
  framework::Plnzu(2);
}

}  // namespace

int Pabspr(int status_word) {
  // The plan list is opened before the record is read. From here on each way out has to pass
  // through release_plan_list, so a new return needs that call too.
  framework::Plnauf(2);
  framework::Plnauf(1);
  const std::string user = services::get_name();
  const auto frame = static_cast<services::FrameWindow>(que_mqw.frame_window);
  const std::string project_dir = framework::full_file_name(2, 0, "");

  // Who holds the position: the record's column and the lock of the
  // programs.
  if (!column_lets_save(framework::plan_record(compos.position_number), user) ||
      services::IsPositionLocked(compos.position_number, project_dir + '\0') == 1) {
    services::Message_LockPosition(frame);
    services::Error_Message(not_saved_note);
    release_plan_list();
    return save_refused_lock;
  }
  if (const std::string obstacle = obstacle_before_save(); !obstacle.empty()) {
    tell_failure(obstacle);
    release_plan_list();
    return save_file_failed;
  }

  StartInterface start;
  // The flags, numbers and reals read here are changed in copies during the save and reach the
  // record only through Plwr at the end.
  Pllir(commal.unit_work_files, start);
  ProgramFlags flags = start.flags;
  PositionNumbers numbers = start.numbers;
  PositionReals reals = start.reals;

  Text<14> file_name;
  framework::Posnsr(compos.position_number, 1, file_name);
  // A slot outside 1 to 5 would index past the program codes; it is set to 1 in commal itself, so
  // the correction outlasts this call.
  if (commal.program_slot < 1 || commal.program_slot > 5) commal.program_slot = 1;
  const Text<5> program_code = commal.program_codes[static_cast<std::size_t>(commal.program_slot - 1)];

  if (COMZUS.no_code_1_file != 1 && !copy_back(1)) {
    release_plan_list();
    return save_file_failed;
  }

  int status = status_word;
  framework::Description description;
  Larb0(commal.unit_work_files, description, status, status_word);
  Text<14> description_name;
  framework::Posnsr(compos.position_number, description_code, description_name);
  // Sdat0 starts again from the caller's status word, not from what Larb0 may have left in the
  // variable.
  status = status_word;
  Sdat0(commal.unit_work_files, description_name, description, status, status_word);

  if (COMZUS.count > 20) COMZUS.count = 20;
  for (int i = 0; i < COMZUS.count; ++i) {
    const int code = COMZUS.codes[static_cast<std::size_t>(i)];
    // Flags are counted from 0, so code 7 sets flags[6]. The flag is set even when copy_back skips
    // a missing work file; the removal loop below then leaves the data file already in the project
    // alone.
    if (code >= 1 && code <= 20) flags[static_cast<std::size_t>(code - 1)] = '1';
    if (!copy_back(code)) {
      release_plan_list();
      return save_file_failed;
    }
  }

  for (int g = 1; g <= 20; ++g) {
    // Only an exact '0' leads to removal. This loop must follow the copies, since they set the
    // flags that protect the listed codes.
    if (flags[static_cast<std::size_t>(g - 1)] != '0' || g == kept_code) continue;
    Text<14> name;
    framework::Posnsr(compos.position_number, g, name);
    if (!remove_files(std::string(name.view().substr(0, 11)), status_word)) {
      release_plan_list();
      return save_file_failed;
    }
  }
  for (int k = 1; k <= 9; ++k) {
    const std::string pattern = std::string(file_name.view().substr(0, 8)) + std::to_string(k) + "??";
    if (!remove_files(pattern, status_word)) {
      release_plan_list();
      return save_file_failed;
    }
  }

  // A temporary save stores the input step and a 1 beside it; a full save writes zeros over both,
  // so that no earlier temporary state stays in the record.
  if (que_mqw.temporary_save == 1) {
    numbers[13] = static_cast<std::int16_t>(que_mqw.input_step);
    numbers[14] = 1;
  } else {
    numbers[13] = 0;
    numbers[14] = 0;
  }
  numbers[12] = version_placeholder;

  // A leading NUL is one of the forms that column_lets_save takes as free.
  que_mqw.lock_holder = Text<50>(std::string(1, '\0'));
  que_mqw.changed = Text<25>(std::string(1, '\0'));
  // The date is read from the code 1 file in the project, so this has to come after copy_back(1).
  que_mqw.changed = Text<25>(services::modify_date(project_dir + std::string(file_name.view().substr(0, 11)) + '\0'));
  // Only in manager state 1 do the creator and the creation date come from this save; otherwise
  // que_mqw keeps what it holds.
  if (commal.manager_state == 1) {
    que_mqw.creator = que_mqw.user_name;
    que_mqw.created = que_mqw.changed;
  }
  reals[0] = 1.0f;
  // Reached only when the copies and removals have succeeded; an earlier failure returns with the
  // old record still in place.
  Plwr(compos.position_number, commal.unit_manager_a, flags, numbers, reals, start.text_1, compos.position_text_2,
       compos.position_text_3, start.position_name, program_code);
  int close_status = 0;
  framework::Closan(commal.unit_manager_a, close_status);
  release_plan_list();
  return save_done;
}

}  // namespace positions

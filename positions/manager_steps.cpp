#include "positions/manager_steps.h"

#include <algorithm>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/plan_list.h"
#include "framework/window/events.h"
#include "framework/window/mask_reader.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/comzus.h"
#include "incl/que_mqw.h"
#include "incl/que_pos.h"
#include "platform/system/codepage.h"
#include "positions/bind_table.h"
#include "positions/description_editor.h"
#include "positions/position_files.h"
#include "positions/start_interface.h"
#include "positions/temporary_save.h"
#include "services/general/file_services.h"
#include "services/general/messages.h"
#include "services/general/position_lock.h"

namespace positions {
namespace {

constexpr std::size_t lock_column = 95;  // 0-based start of the lock holder (columns 96-145)
constexpr std::size_t lock_width = 50;

// The position this program locked when it opened it; 0 = none.
int& opened_position() {
  static int number = 0;
  return number;
}

void tell_copy_failure(int code) {
  const Text<14> name = position_file_name(compos.position_number, code);
  services::Error_Message(platform::utf8_to_oem("Die Positionsdatei \"") +
                          framework::full_file_name(2, 11, name.view()) + "\" konnte nicht in die Arbeitsdatei \"" +
                          work_file_name(code) +
                          platform::utf8_to_oem("\" kopiert werden.\nDie Position wird nicht geöffnet."));
}

}  // namespace

int manager_mask(int n) {
  if (que_pos.variant != 1) return n;
  return n < 0 ? n - 2000 : n + 200;
}

void read_manager_mask(int n) { framework::rdmsk(manager_mask_file, n); }

void show_manager_message(int n) { framework::rdmsk(manager_mask_file, n < 0 ? n : -n); }

std::string project_path() { return framework::full_file_name(2, 0, "") + '\0'; }

ProgramTable program_code_table() {
  ProgramTable table;
  for (std::size_t k = 0; k < table.size(); ++k) table[k] = commal.program_codes[k];
  return table;
}

Text<14> position_file_name(int position_number, int code) {
  Text<14> name;
  framework::Posnsr(position_number, code, name);
  return name;
}

void hand_back_position() {
  const std::string path = project_path();
  if (services::IsPositionLocked(compos.position_number, path) != 0) {
    Lbpos(2);
    return;
  }
  if (que_mqw.input_changed < 1) {
    Lbpos(2);
  } else if (Tempsdlg() == 1) {
    framework::Ippa();
    Lbpos(0);
  } else {
    Lbpos(2);
  }
  services::UnLockPosition(compos.position_number, path);
  if (opened_position() != 0 && opened_position() != compos.position_number)
    services::UnLockPosition(opened_position(), path);
  opened_position() = 0;
  que_mqw.input_changed = 0;
}

void release_opened_position() {
  if (opened_position() == 0) return;
  services::UnLockPosition(opened_position(), project_path());
  opened_position() = 0;
}

bool take_position(int position_number) {
  const std::string path = project_path();
  const std::string user = services::get_name();
  const int lock = services::LockPosition(position_number, user, path);
  if (lock == 1) {
    services::Message_LockPosition(static_cast<services::FrameWindow>(que_mqw.frame_window));
    return false;
  }
  if (lock != 0) {
    services::Error_Message(
        platform::utf8_to_oem("Die Position kann nicht gesperrt werden.\nDie Position wird nicht geöffnet."));
    return false;
  }
  if (opened_position() != 0 && opened_position() != position_number) services::UnLockPosition(opened_position(), path);
  opened_position() = position_number;

  std::string record = framework::plan_record(position_number);
  if (record.size() >= lock_column + lock_width) {
    const std::string holder = record.substr(lock_column, lock_width);
    const bool free = holder[0] == ' ' || holder[0] == '\0' || holder == user;
    if (!free) {
      // Nobody holds the lock (we have just taken it): the name is left from
      // a program that ended without handing the position back.
      std::string who = holder;
      while (!who.empty() && (who.back() == ' ' || who.back() == '\0')) who.pop_back();
      services::mesbox(platform::utf8_to_oem("Die Position war noch für \"") + who +
                       platform::utf8_to_oem("\" eingetragen, wird aber von keinem Programm bearbeitet.\n"
                                             "Sie wird für Sie übernommen."));
    }
    record.replace(lock_column, lock_width, user.substr(0, lock_width));
    framework::put_plan_record(position_number, record);
    que_mqw.lock_holder = Text<50>(user);
  }
  return true;
}

bool copy_position_to_work_files() {
  int status = 0;
  if (COMZUS.no_code_1_file != 1) {
    Ldatena(status);
    if (status == datu_read_only) {
      show_manager_message(-401);
      return false;
    }
    const bool has_file = compos.program_flags[0] == '1';
    if (status != 0 && (has_file || status != services::copy_source_unreadable)) {
      tell_copy_failure(1);
      return false;
    }
  }
  COMZUS.count = std::clamp(COMZUS.count, 0, 20);
  for (int i = 0; i < COMZUS.count; ++i) {
    const int code = COMZUS.codes[static_cast<std::size_t>(i)];
    if (code >= 1 && code <= 20) compos.program_flags[static_cast<std::size_t>(code - 1)] = '1';
    if (code == 16 || code == 17) platform::delete_matching(work_file_name(code));
    Datu(compos.position_number, code, 1, status);
    if (status == datu_read_only) {
      show_manager_message(-401);
      return false;
    }
    if (status != 0 && status != services::copy_source_unreadable) {
      tell_copy_failure(code);
      return false;
    }
  }
  return true;
}

Text<14> set_data_file_names() {
  compos.data_file_name = position_file_name(compos.position_number, 1);
  return Text<14>(compos.data_file_name.view().substr(0, 8));
}

void write_start_interface(const Text<5>& work_program_code, bool with_program_file) {
  const StartInterface start = start_interface_of_position(work_program_code);
  const std::string program_file = with_program_file ? commal.program_table[0].str() : std::string(12, ' ');
  create_start_interface_file(commal.unit_work_files);
  Plsir(commal.unit_work_files, start, 2, 0, "", 12, program_file, Text<14>());
}

void read_description(framework::Description& description) {
  for (auto& line : description) line = Text<66>();
  int status = 0;
  framework::Dat0(commal.unit_work_files, position_file_name(compos.position_number, 0), description, status, 10);
}

void write_description_work_file(const framework::Description& description) {
  int status = 0;
  Sarb0(commal.unit_work_files, description, status, 10);
}

void remove_bind_work_files() {
  platform::delete_matching(work_file_name(16));
  platform::delete_matching(work_file_name(17));
}

bool blank_name(const Text<16>& name) { return name.view().find_first_not_of(' ') == std::string_view::npos; }

bool wildcard_name(const Text<16>& name) { return Posz(name.view(), 16) != 0; }

}  // namespace positions

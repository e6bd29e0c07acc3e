/*
 * Connects the frame and mask windows to the framework. Qwsubc records the window handles in
 * que_mqw and, with a menu, registers the hooks for help files, calculator and project dialogs;
 * install_main_window fills the hook record through which mask drawing reaches menu, mouse and
 * screen. The remaining routines are thin adapters that turn the host's menu, event and mouse
 * results into the output parameters their callers expect. Shared state lives in que_mqw,
 * qwmeta.project and maske, plus the program code kept here for help requests that come after
 * Qwsubc has returned.
 */
#include "framework/window/main_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/core/graphics_config.h"
#include "framework/core/path_table.h"
#include "framework/core/text_utils.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_help.h"
#include "framework/window/frame_dialogs.h"
#include "framework/window/metafile_player.h"
#include "framework/window/screen_images.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/que_mqw.h"
#include "incl/qwmeta.h"
#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"
#include "platform/system/ini.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace framework {
namespace {

// The order is part of the record: Menusv writes one state per entry and Menurs pairs them again
// by index alone.
constexpr std::array<int, 7> saved_items = {118, 119, 109, 110, 120, 111, 121};

std::string program_code_of_window;

// Adds a backslash only when the directory doesn't already end in a separator of either kind; an
// empty directory gives "\file".
std::string joined(const std::string& directory, const std::string& file) {
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) return directory + file;
  return directory + "\\" + file;
}

}  // namespace

ProjectDialogHooks project_dialog_hooks() {
  ProjectDialogHooks hooks;
  hooks.current = [](ProjectChoice& choice) {
    const ProjectInfo info = project_info_on_open();
    if (!info.found) return false;
    choice.drive = info.drive.empty() ? 'C' : info.drive[0];
    choice.name = info.name;
    choice.number = info.number;
    return true;
  };
  hooks.drives = [] {
    std::vector<char> drives;
    for (const std::string& item : project_dialog_drives().items) {
      if (item.size() >= 3) drives.push_back(item[2]);  // "[-C-]"
    }
    return drives;
  };
  hooks.projects = [](char drive) {
    const ProjectList list = project_dialog_projects(drive);
    // Names and numbers are parallel lists; the shorter one ends the loop, so no entry is made
    // from half a pair.
    std::vector<ProjectChoice> choices;
    for (std::size_t i = 0; i < list.names.size() && i < list.numbers.size(); ++i)
      choices.push_back({drive, list.names[i], list.numbers[i]});
    return choices;
  };
  // The dialog hands back a project number, but project_dialog_ok takes a position in the list.
  // The list is therefore read again and searched; a number no longer in it gives false and
  // changes nothing. Drive C is passed on in list form as "[-C-]".
  hooks.change = [](const ProjectChoice& choice) {
    const ProjectList list = project_dialog_projects(choice.drive);
    const auto at = std::find(list.numbers.begin(), list.numbers.end(), choice.number);
    if (at == list.numbers.end()) return false;
    project_dialog_ok(std::string("[-") + choice.drive + "-]", static_cast<int>(at - list.numbers.begin()), list);
    return Project_change();
  };
  hooks.locked = [] { return qwmeta.project.change_lock != 0; };
  return hooks;
}

std::string help_directory() { return platform::get_profile_string("pfade", "helpRoot", "DeFaUlT", product_ini_file); }

std::string help_file_name(int command, std::string_view program_code) {
  const std::string directory = help_directory();
  switch (command) {
    case cmd_help_contents: return joined(directory, "onld0012.hlp");
    case cmd_input_help: return joined(directory, "Onld0104.hlp");
    case cmd_operating_help: return joined(directory, "onld0011.hlp");
    case cmd_program_help: {
      // The code serves as an ini section name, so trailing blanks and NULs of a fixed-length
      // field must go or the section wouldn't match.
      const std::string code(trim_right_blanks_and_nul(program_code));
      const std::string index = joined(directory, "helpquen.ini");
      return joined(directory, platform::get_profile_string(code, "name", "onld0000.hlp", index));
    }
    default: return {};
  }
}

int Qwsubc(std::intptr_t frame, std::intptr_t mask_window, std::intptr_t resource_instance, std::intptr_t menu,
           int width, int height, int resolution_code, std::string_view program_code,
           std::string_view project_directory) {
  que_mqw.frame_window = frame;
  que_mqw.mask_window = mask_window;
  que_mqw.resource_instance = resource_instance;
  que_mqw.menu = menu;
  // Without a menu only the four handles above are stored; sizes, project directory, change lock
  // and hooks keep their earlier state.
  if (menu == 0) return 0;
  que_mqw.width_16 = static_cast<std::int16_t>(width);
  que_mqw.height_16 = static_cast<std::int16_t>(height);
  que_mqw.resolution = resolution_code;
  // A copy, because the help hook below runs later, when the caller's string_view may no longer be
  // valid.
  program_code_of_window = std::string(program_code);
  qwmeta.project.current_directory = std::string(project_directory);
  qwmeta.project.change_lock = 1;
  platform::set_help_file_hook([](int command) {
    const std::string name = help_file_name(command, program_code_of_window);
    return name.empty() ? std::string() : platform::host_path(name).string();
  });
  // The calculator of command 113: the one the installation names.
  platform::set_configured_calculator(std::string(platform::trim_right_blanks(
      platform::get_profile_string(calculator_section, calculator_key, "", product_ini_file))));
  install_project_dialog(project_dialog_hooks());
  return 0;
}

// Clears only these three handles; the resource instance, the sizes, the change lock and the
// installed hooks stay as they are.
void Qwdest() {
  que_mqw.frame_window = 0;
  que_mqw.mask_window = 0;
  que_mqw.menu = 0;
}

void Menusv(MenuStates& record) {
  record.greyed.clear();
  for (int item : saved_items) record.greyed.push_back(platform::menu_item_enabled(item) ? 0 : 1);
}

// Only greys, never enables: an item saved as 0 is left in its present state. A record beginning
// 1, 0 greys 118 and doesn't touch 119. A record that is empty or too short restores just the
// items it holds.
void Menurs(const MenuStates& record) {
  for (std::size_t i = 0; i < saved_items.size() && i < record.greyed.size(); ++i) {
    if (record.greyed[i] == 1) platform::set_menu_item_enabled(saved_items[i], false);
  }
}

int Qwwait(std::int32_t& scan_code, std::int32_t& character_code, std::int32_t& kind, std::string& text) {
  const platform::WaitedEvent e = platform::wait_event(text);
  scan_code = e.scan_code;
  character_code = e.character_code;
  kind = e.kind;
  // The caller's text went into the wait as input and is overwritten only when an event was
  // captured; the three codes are set in either case.
  if (e.result == 1) text = e.text;
  return e.result;
}

void Mausls(int& x, int& y, int& button) {
  const platform::MouseReading m = platform::read_mouse();
  x = m.x;
  y = m.y;
  button = m.button;
}

void Mauspos(std::int16_t& x, std::int16_t& y, std::int16_t& button) {
  int mx = 0, my = 0, b = 0;
  Mausls(mx, my, b);
  // Button 0 suppresses the motion too, whereas -1 (a move without the left button) passes on and
  // is reported as a motion with button 0. With maske.mouse_x at 100 and the pointer at 130, x
  // becomes 30.
  if (b == 0) {
    x = y = button = 0;
    return;
  }
  x = static_cast<std::int16_t>(mx - maske.mouse_x);
  y = static_cast<std::int16_t>(my - maske.mouse_y);
  button = static_cast<std::int16_t>(std::max(b, 0));
}

int Winver() { return 0; }

void Nicstb(int) {}
void Nicst1() {}
void Nicst2() {}
void Nicst4() {}
void Nicst3(int, int) {}
void Nicst5(int, int) {}
// Unlike its neighbours this one writes its argument: n is 1 afterwards.
void Nicone(int& n) { n = 1; }

void install_main_window() {
  // A reference to the shared hook record, so the assignments below take effect at once for the
  // mask code that calls through it.
  MaskHooks& hooks = mask_hooks();
  hooks.menu_item = [](int item, bool enabled) { platform::set_menu_item_enabled(item, enabled); };
  hooks.windows_version = [] { return Winver(); };
  hooks.write_configuration = [] { write_picture_window_back(); };
  hooks.mouse_motion = [](int& dx, int& dy, int& button) {
    std::int16_t x = 0, y = 0, b = 0;
    Mauspos(x, y, b);
    dx = x;
    dy = y;
    button = b;
  };
  hooks.save_restore_screen = [](int mode) {
    if (mode == 0) maske.last_clock_value = -1;  // the clock is drawn anew after the pop-up
    pacopy(mode);
  };
  window_clean_up() = [] { platform::kill_clock_timer(); };
  install_picture_player();
  install_field_help();
}

}  // namespace framework

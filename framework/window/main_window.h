// The framework's side of the frame and mask window: the record of the
// windows, the frame menu's help files and project dialogs wired to the
// window host, the menu item states across a restore, the event wait of the
// program thread and its mouse readers. The window procedures themselves
// (keys, mouse, clock ticks, the menu commands 108 to 127 and the clipboard)
// run in the window host on the window thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/window/frame_dialogs.h"
#include "platform/host/host.h"
#include "platform/host/resources.h"

namespace framework {

// The product ini file in the program directory.
inline constexpr std::string_view product_ini_file = "\\quendra\\p1w\\quendra.ini";

// 0 any other system (this one), 1 Windows 95 family, 2 Windows NT 3, 3 NT 4.
int Winver();

// The menu command identifiers of the frame menu (menu 102) are those of the
// window host's resource set.
using platform::cmd_about;
using platform::cmd_calculator;
using platform::cmd_copy;
using platform::cmd_field_help;
using platform::cmd_help_contents;
using platform::cmd_input_help;
using platform::cmd_leave;
using platform::cmd_load_transfer;
using platform::cmd_operating_help;
using platform::cmd_paste;
using platform::cmd_program_help;
using platform::cmd_project;
using platform::cmd_temporary_save;

// The help directory ("quendra.ini" [pfade] "helpRoot", default "DeFaUlT").
std::string help_directory();
// The help file of a help command (112, 115, 124, 126) as the programs name
// it; empty for any other command. Command 115 takes the program's file from
// "helpquen.ini" in the help directory (section = the program code, key
// "name", default "onld0000.hlp").
std::string help_file_name(int command, std::string_view program_code);

// The calculator of command 113 that an installation may name: "quendra.ini"
// [Programme] "Rechner" (a program on the path or the absolute path of one,
// started without arguments); without it the host takes a common one.
inline constexpr std::string_view calculator_section = "Programme";
inline constexpr std::string_view calculator_key = "Rechner";

// The project dialogs 113 and 114 of the frame on the path table: the
// current project, the drives with projects, the projects of a drive, and
// the change (only while the project-change lock is 0).
ProjectDialogHooks project_dialog_hooks();

// Records the windows and, with a menu, the program code and the current
// project directory, sets the project-change lock and connects the frame's
// help files and project dialogs to the framework. Result 0.
int Qwsubc(std::intptr_t frame, std::intptr_t mask_window, std::intptr_t resource_instance, std::intptr_t menu,
           int width, int height, int resolution_code, std::string_view program_code,
           std::string_view project_directory);
// Clears the record of the windows.
void Qwdest();

// The states of the items 118, 119, 109, 110, 120, 111 and 121 (1 greyed,
// 0 enabled), and their restore: the items saved greyed are greyed again.
struct MenuStates {
  std::vector<int> greyed;
};
void Menusv(MenuStates& record);
void Menurs(const MenuStates& record);

// The event wait of the program thread: result 1 with scan code, character
// code and kind of the captured event (kind 20111 for a clock tick), the
// text replaced by the exchange text; result 0 when woken without an event.
int Qwwait(std::int32_t& scan_code, std::int32_t& character_code, std::int32_t& kind, std::string& text);

// The mouse from the pending mouse message (cleared): move 1 with the left
// button held, else -1; left down 1, left up 0, right down 0, right up 2;
// without a message the pointer with 0, 1 (left down) or 2 (right down and
// pressed since the last query).
void Mausls(int& x, int& y, int& button);
// The motion since the stored mouse position of `maske`; 0, 0, 0 when
// Mausls gives button 0, else the button when positive.
void Mauspos(std::int16_t& x, std::int16_t& y, std::int16_t& button);

// Routines without effect, called at fixed points.
void Nicstb(int);
void Nicst1();
void Nicst2();
void Nicst4();
void Nicst3(int, int);
void Nicst5(int, int);
void Nicone(int& n);

// Connects the mask drawing to the menu, the screen
// save and the write-back of the graphics configuration.
void install_main_window();

}  // namespace framework

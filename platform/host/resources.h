// The resource set of the frame: title string 4000, menu 102 with the command
// identifiers of the frame, and the texts of the dialogs 103 (about box),
// 112 (temporary save), 113 and 114 (project dialogs). German wording.
#pragma once

#include <string>
#include <vector>

namespace platform {

inline constexpr int string_frame_title = 4000;
inline constexpr int menu_frame = 102;
inline constexpr int dialog_about = 103;
inline constexpr int dialog_temporary_save = 112;
inline constexpr int dialog_project_info = 113;
inline constexpr int dialog_project_choice = 114;

// Frame commands of menu 102.
inline constexpr int cmd_leave = 108;
inline constexpr int cmd_copy = 109;
inline constexpr int cmd_paste = 110;
inline constexpr int cmd_field_help = 111;
inline constexpr int cmd_help_contents = 112;
inline constexpr int cmd_calculator = 113;
inline constexpr int cmd_program_help = 115;
inline constexpr int cmd_temporary_save = 118;
inline constexpr int cmd_project = 119;
inline constexpr int cmd_load_transfer = 120;
inline constexpr int cmd_input_help = 124;
inline constexpr int cmd_operating_help = 126;
inline constexpr int cmd_about = 127;
inline constexpr int first_command = 108;
inline constexpr int last_command = 127;

// A string resource (UTF-8); empty for an unknown identifier.
std::string resource_string(int id);

struct MenuItem {
  int command = 0;   // 0: separator
  std::string text;  // UTF-8, "\t" before the key shown beside it
};
struct MenuColumn {
  std::string title;
  std::vector<MenuItem> items;
};
// The columns of a menu resource (menu 102); empty for another identifier.
std::vector<MenuColumn> resource_menu(int id);

}  // namespace platform

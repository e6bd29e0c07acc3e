/*
 * Holds the fixed German texts of the host, looked up by number: single strings for titles, and
 * the frame menu as columns of command and label. Both lookups build a fresh value and answer an
 * unknown number with an empty one.
 */
#include "platform/host/resources.h"

namespace platform {

std::string resource_string(int id) {
  switch (id) {
    case string_frame_title: return "Quendra Baustatik";
    case dialog_about: return "Über das Programm";
    case dialog_temporary_save: return "Zwischenspeicherung";
    case dialog_project_info: return "Projekt";
    case dialog_project_choice: return "Projektauswahl";
    default: return {};
  }
}

// The labels are text only: the part after the tab names a key but binds nothing here. Entries
// with command 0 and no text stand between groups of commands.
std::vector<MenuColumn> resource_menu(int id) {
  if (id != menu_frame) return {};
  // No mnemonics: Alt combinations belong to the masks.
  return {
      {"Datei",
       {{cmd_temporary_save, "Zwischenspeichern\tF11"},
        {cmd_project, "Projekt wechseln …\tF12"},
        {0, ""},
        {cmd_leave, "Beenden"}}},
      {"Bearbeiten",
       {{cmd_copy, "Feldinhalt kopieren\tStrg+C"},
        {cmd_paste, "In das Feld einfügen\tStrg+V"},
        {0, ""},
        {cmd_load_transfer, "Lastübernahme …\tStrg+L"}}},
      {"Extras", {{cmd_calculator, "Taschenrechner"}}},
      {"Hilfe",
       {{cmd_field_help, "Hilfe zum Feld\tF1"},
        {cmd_program_help, "Hilfe zum Programm"},
        {cmd_input_help, "Hilfe zur Eingabe\tStrg+I"},
        {cmd_operating_help, "Hilfe zur Bedienung"},
        {cmd_help_contents, "Hilfe-Inhalt"},
        {0, ""},
        {cmd_about, "Über das Programm …"}}},
  };
}

}  // namespace platform

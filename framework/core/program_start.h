// Program start: the identity of the program, the framework's
// initialisation Inialr, the shared constants que_inc, the program-name
// file "pronamew", the version file "versv" and the footer lines of the
// printed output from the office ini file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/records.h"

namespace framework {

// The office ini file in the program directory and its section.
inline constexpr std::string_view office_ini_file = "\\quendra\\p1w\\quendrqf.ini";
inline constexpr std::string_view office_section = "Bueroname";
// Footer line 1 without a setting: the office's company line.
inline constexpr std::string_view default_footer_1 = "Quendra Statik-Software, Berlin";

// Record lengths of the version file and the program-name file.
inline constexpr int versv_record_length = 15;
inline constexpr int pronamew_record_length = 58;

// Initialises the program; called once, first, by every main routine. The
// title (argument 8) and the version date (argument 12) are in and out.
// Does not return on a fatal start condition. In order:
//   1. the identity of the program, the printed-output parameters and the
//      file groups 1 to 10;
//   2. the path table (Pfadx);
//   3. the print-version letter of the version from the office ini file;
//   4. the version registered in "versv", or taken from it when the program
//      carries none (not in start mode 1);
//   5. the command file "stapcom", and unless start mode 2 the control file
//      "STEUERN" and the last position "LPOSN" (not in start mode 1);
//   6. the designation from "pronamew" into the title (designation switch > 0);
//   7. the window set up with the caption; a window that cannot be set up
//      ends the program after the exit clean-up;
//   8. the plan list;
//   9. the mask state, the graphics configuration and its page values;
//  10. the footer lines from the office ini file;
//  11. the entry texts and registrations of comnam cleared;
//  12. the status line;
//  13. without position locking the menu items 111, 109 and 110 greyed.
// Steps 5, 7, 8, 9, 12 and 13 go through the start hooks (start_hooks.h); a
// step without its hook is skipped and noted.
void Inialr(int print_value_a, int base_output_unit, int print_value_c, int print_value_d, int print_setting_0,
            const platform::Text<5>& program_code, const std::vector<platform::Text<12>>& program_table,
            platform::Text<50>& program_title, int path_name_length, std::string_view path_name,
            const platform::Text<5>& version, platform::Text<10>& version_date,
            const std::array<platform::Text<5>, 5>& program_codes, int start_mode, int designation_switch);

// Sets the eleven constants to 0 .. 10.
void que_inc();

// Fetches the handles of the frame window, the active child window and the
// module instance before the start. The window host keeps them itself, so
// there is nothing to fetch; the call keeps the order of the start.
inline void Qwhand() {}

// The identity of a program of the suite, as its start hands it to Inialr:
// the program code, the six program files of its chain, the title (code
// page 850), the version it carries (blank: the one registered in "versv"),
// the version date and the codes of the programs whose positions it takes.
struct ProgramIdentity {
  platform::Text<5> program_code;
  std::vector<platform::Text<12>> program_table = std::vector<platform::Text<12>>(6);
  platform::Text<50> title;
  platform::Text<5> version;
  platform::Text<10> version_date;
  std::array<platform::Text<5>, 5> program_codes{};
};

// What the start left of the identity: the title (with the designation from
// "pronamew") and the version date (from "versv" when the program carries
// no version).
struct StartedProgram {
  platform::Text<50> title;
  platform::Text<10> version_date;
};

// The start of a program of the suite: Inialr with the suite's printed-output
// values (16, 10, 0, 0, 16), the path name "RECHNEN", the start mode (0, or
// 2 for a program that reads neither control file nor last position) and
// the designation from "pronamew", then que_inc.
StartedProgram start_program(const ProgramIdentity& identity, int start_mode = 0);

// The three-digit program number in characters 3 to 5 of a program code
// ("K.418" -> 418). False when they hold no number.
bool program_number_of(const platform::Text<5>& program_code, int& number);

// With "pronamew" open on the unit: the designation of the program; status
// 0, or 1 when the code holds no three-digit number (designation untouched).
void Pronl(int unit, int& status, const platform::Text<5>& program_code, platform::Text<30>& designation);
// Opens "pronamew", puts the designation into the first 30 characters of
// the title, closes the unit.
void Pronsl(int unit, int& status, const platform::Text<5>& program_code, platform::Text<50>& title);
// The designation with the caller's status word for the open; blank when
// the open reports a failure.
void Prbezl(int unit, const platform::Text<5>& program_code, platform::Text<30>& designation, int& status, int extra);

// Record (number - 64) of "versv" on an open unit: version and date.
int write_version_record(int unit, int program_number, const platform::Text<5>& version,
                         const platform::Text<10>& version_date);
int read_version_record(int unit, int program_number, platform::Text<5>& version, platform::Text<10>& version_date);

// The print-version rule: a setting that begins with "NEIN" blanks the
// fifth character (the print-version letter) of the version.
void apply_print_version_letter(platform::Text<5>& version, std::string_view setting);

// A footer text centred into its 80-character line: it starts at column
// (76 - n) / 2 + 1 (truncating), at column 1 when that is smaller; n is
// its length in characters.
platform::Text<80> centre_footer(std::string_view text);

// The window caption: the title trimmed, converted from OEM to the window
// character set unless the font is the Terminal font, followed by
// "  V" and the version, trimmed; at most 40 characters.
std::string window_caption(const platform::Text<50>& title, const platform::Text<5>& version, bool terminal_font);

// The footer lines from the office ini file into comnam.
void read_footer_lines(bool terminal_font);

}  // namespace framework

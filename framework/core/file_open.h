// The central file open of the programs: every file of the suite is opened
// through Openan with the small integer codes for status, form and access
// and the path-table index of its directory.
#pragma once

#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace framework {

// Open status codes.
inline constexpr int open_new = 1;      // "NEW"
inline constexpr int open_old = 2;      // "OLD"
inline constexpr int open_unknown = 3;  // "UNKNOWN"
inline constexpr int open_delete = 4;   // delete every file matching the name as pattern
inline constexpr int open_test = 5;     // only test whether the file exists
// Form codes.
inline constexpr int form_formatted = 1;
inline constexpr int form_unformatted = 2;
// Access codes.
inline constexpr int access_direct = 1;
inline constexpr int access_sequential = 2;
inline constexpr int access_append = 3;

// Status word on entry: the caller handles a missing file itself.
inline constexpr int caller_handles_missing = -1;
// Status word on return for the last-position file that exists but cannot be opened.
inline constexpr int last_position_refused = 6414;

// The full name is at most this long; a longer one is cut.
inline constexpr std::size_t full_name_limit = 70;

// The full name of a file: path-table entry k (cut to its length) before
// the first name_length characters of the name, or the name alone for
// k = 0; cut at 70 characters.
std::string full_file_name(int path_index, int name_length, std::string_view name);

// Opens (or deletes, or tests) a file. Status word out: 0 opened (open
// status 5: missing), 1 open status 5: exists, else missing and the caller
// passed -1; 6414 for "LPOSN" when the run time refuses it. A file that
// must exist and is missing, or an open that fails, shows the general
// services' message and ends the program with "ENDE "; the caller does not
// regain control. The spare argument is not read.
void Openan(int unit, int& status, int name_length, std::string_view name, int open_status, int form, int access,
            int record_length, int path_index, int spare = 10);

// Closes the unit; the file stays. Status word 0.
void Closan(int unit, int& status);
void Closen(int unit, int& status, int spare);

// Names the next numbered file of the current position ("dat0012.101"),
// on unit 11 of commal, and with open switch 1 opens it (new or existing,
// formatted, sequential, project directory). Full path: entry 2 and the
// name.
void Pofnz(int n, platform::Text<14>& name, int open_switch, int& unit, int& status, platform::Text<80>& full_path,
           int& path_length);

// Name of a position file: "dat" + number in four digits + "." + code in
// three digits ("dat0012.001"), blank-padded to 14.
void Posnsr(int position_number, int code, platform::Text<14>& name);

}  // namespace framework

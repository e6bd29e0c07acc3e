/*
 * Runs a program's start on a host installation and turns the state it leaves behind into a
 * printed report. start_job_main calls run_program_start and prints the report when the code is 0;
 * otherwise the message already written to out stands alone. The run first fixes the drive
 * folders, then changes the working directory of the whole process, loads the settings and calls
 * start_program. After that it reads the shared blocks commal, allgpf, que_mqw and comnam, so
 * these steps must keep their order.
 */
#include "framework/core/start_job.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/program_start.h"
#include "framework/core/start_hooks.h"
#include "framework/core/text_utils.h"
#include "incl/allgpf.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/commal.h"
#include "incl/comnam.h"
#include "incl/que_mqw.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/installation.h"
#include "platform/system/paths.h"

namespace framework {
namespace {

using platform::Text;

// Trims before converting, so the padding of a fixed-length field never reaches the report.
std::string shown(std::string_view oem) { return platform::oem_to_utf8(trim_right_blanks_and_nul(oem)); }

// Version and date of the program as "versv" holds them after the start.
bool version_from_file(const Text<5>& program_code, Text<5>& version, Text<10>& version_date) {
  int number = 0;
  // A code that yields no number ends here, before unit 1 is touched.
  if (!program_number_of(program_code, number)) return false;
  // The variable works both ways: it is preset for Openan and holds the result of the opening
  // afterwards.
  int status = caller_handles_missing;
  Openan(1, status, 5, "versv", open_old, form_unformatted, access_direct, versv_record_length, comfilgr.group[0], 10);
  if (status != 0) return false;
  // The read result is kept apart from status because Closan writes status again. The unit is
  // closed whether or not the record could be read, and the read alone decides the return value.
  const int code = read_version_record(1, number, version, version_date);
  Closan(1, status);
  return code == platform::ios::ok;
}

// Texts that the start left in the window character set unless the screen
// font is the Terminal font, which shows the suite's own.
std::string window_text(std::string_view text) {
  // The third character of font_1 selects the branch; the caption call in run_program_start makes
  // the same test.
  return que_mqw.font_1[2] == 'T' ? platform::oem_to_utf8(text) : std::string(text);
}

}  // namespace

int run_program_start(const ProgramIdentity& program, StartReport& report, std::ostream& out) {
  // Comes before any change to the process, so this return leaves drives and working directory as
  // they were.
  if (!platform::has_drive_root('C')) {
    out << "Laufwerk C ist nicht eingerichtet: QUENDRA_DRIVE_C=<Ordner der Installation>/C setzen.\n";
    return 2;
  }
  // Drive folders named relative to where the job was started stay where
  // they are when it moves into the program directory.
  for (char d = 'A'; d <= 'Z'; ++d) {
    // For 'C' this looks up QUENDRA_DRIVE_C. An unset or empty variable leaves that drive alone.
    // absolute() resolves against the current directory, so the loop must run before current_path
    // below: started in /work, the value inst/C becomes /work/inst/C.
    const std::string variable = std::string("QUENDRA_DRIVE_") + d;
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0')
      platform::set_drive_root(d, std::filesystem::absolute(value));
  }
  // The programs run in their program directory: the path-table file is
  // opened there by its bare name.
  std::error_code ec;
  const std::filesystem::path program_dir = platform::host_path(std::string(program_directory));
  // With the error_code overload a missing folder ends in the message and exit code 2 instead of
  // an exception.
  std::filesystem::current_path(program_dir, ec);
  if (ec) {
    out << "Programmverzeichnis " << program_directory << " fehlt (" << program_dir.string() << ").\n";
    return 2;
  }
  platform::load_installation_settings(program_dir);

  const StartedProgram started = start_program(program);
  report.program_code = shown(commal.program_code.view());
  report.title = shown(started.title.view());
  report.caption = window_text(window_caption(started.title, commal.version, que_mqw.font_1[2] == 'T'));

  platform::Text<2> drive;
  platform::Text<39> project_name;
  int project_number = 0;
  // A negative length is raised to 0 before the cast; as size_t it would be huge and substr would
  // return the whole entry.
  report.project_directory =
      std::string(allgpf.entries[1].view().substr(0, static_cast<std::size_t>(std::max<int>(allgpf.lengths[1], 0))));
  // Anything but 1 means no usable name file; the number then stays 0 and drive and name stay
  // empty.
  report.project_named = Rdnamf(report.project_directory, drive, project_name, project_number) == 1;
  if (report.project_named) {
    report.project_number = project_number;
    report.project_drive = drive.str();
    report.project_name = shown(project_name.view());
  }
  for (std::size_t k = 0; k < 10; ++k) {
    // The length is reported as stored, even when negative; the text below uses the clamped one.
    report.path_lengths[k] = allgpf.lengths[k];
    const auto length = static_cast<std::size_t>(std::max<int>(allgpf.lengths[k], 0));
    report.path_entries[k] = platform::oem_to_utf8(allgpf.entries[k].view().substr(0, length));
  }
  Text<5> file_version;
  Text<10> file_date;
  report.version_read = version_from_file(program.program_code, file_version, file_date);
  if (report.version_read) {
    report.file_version = file_version.str();
    report.file_version_date = file_date.str();
  }
  report.program_version = commal.version.str();
  Text<30> designation;
  int status = 0;
  Prbezl(1, program.program_code, designation, status, 0);
  report.designation = shown(designation.view());
  // Stops at the shorter of the two arrays. The lines are not trimmed, so their width survives
  // into the report.
  for (std::size_t k = 0; k < report.footer_lines.size() && k < comnam.footer_lines.size(); ++k)
    report.footer_lines[k] = window_text(comnam.footer_lines[k].view());
  report.open_steps = start_notes();
  return 0;
}

void print_start_report(const StartReport& report, std::ostream& out) {
  out << "Programm:           " << report.program_code << "  " << report.title << "\n";
  out << "Fenstertitel:       " << report.caption << "\n";
  out << "Projektverzeichnis: " << report.project_directory << "\n";
  // The parentheses are needed because << binds tighter than ?:.
  out << "Projekt:            "
      << (report.project_named ? "Nr. " + std::to_string(report.project_number) + " auf " + report.project_drive +
                                     "  " + report.project_name
                               : std::string("(ohne Namensdatei)"))
      << "\n";
  out << "Pfadtabelle:\n";
  for (std::size_t k = 0; k < 10; ++k) {
    // Entries are shown counted from 1, padded to two places: k = 8 gives " 9", k = 9 gives "10".
    out << "  " << (k + 1 < 10 ? " " : "") << (k + 1) << "  (" << report.path_lengths[k] << ")  "
        << report.path_entries[k] << "\n";
  }
  if (report.version_read) {
    out << "Version (versv):    " << report.file_version << "  vom " << report.file_version_date << "\n";
  } else {
    out << "Version (versv):    nicht lesbar\n";
  }
  out << "Version im Programm: " << report.program_version << "\n";
  out << "Bezeichnung:        " << report.designation << "\n";
  out << "Fußzeilen:\n";
  // The bars make leading and trailing blanks of a footer line visible.
  for (const std::string& line : report.footer_lines) out << "  |" << line << "|\n";
  out << "Nicht ausgeführte Startschritte (noch ohne Anbindung):\n";
  for (const std::string& step : report.open_steps) out << "  - " << step << "\n";
  out.flush();
}

int start_job_main(const ProgramIdentity& program, std::ostream& out) {
  StartReport report;
  const int code = run_program_start(program, report, out);
  if (code == 0) print_start_report(report, out);
  return code;
}

}  // namespace framework

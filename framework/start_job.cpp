/*
 * Runs one program start from beginning to end and prints the result as a German text report. The
 * drive folders are fixed first; then the process moves into the program directory, loads the
 * installation settings and calls Inialr. The report is read from shared records such as allgpf,
 * commal and comnam, so its steps must stay below that call. A missing drive C or program
 * directory ends the job with code 2, while an unreadable version or name file only changes a line
 * of the report.
 */
#include "framework/start_job.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "framework/file_open.h"
#include "framework/path_table.h"
#include "framework/program_start.h"
#include "framework/start_hooks.h"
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

std::string shown(std::string_view oem) {
  // Trailing blanks and zero bytes are padding of the fixed-length fields and go before the
  // conversion; a field of padding alone gives an empty string.
  std::size_t n = oem.size();
  while (n > 0 && (oem[n - 1] == ' ' || oem[n - 1] == '\0')) --n;
  return platform::oem_to_utf8(oem.substr(0, n));
}

// Version and date of the program as "versv" holds them after the start.
bool version_from_file(const Text<5>& program_code, Text<5>& version, Text<10>& version_date) {
  int number = 0;
  if (!program_number_of(program_code, number)) return false;
  // status goes in as a request to the open and comes back as its result, so a nonzero value ends
  // the lookup before anything is read from unit 1.
  int status = caller_handles_missing;
  Openan(1, status, 5, "versv", open_old, form_unformatted, access_direct, versv_record_length, comfilgr.group[0], 10);
  if (status != 0) return false;
  // The read result has its own variable because status is handed to the close, which runs whether
  // or not the read succeeded.
  const int code = read_version_record(1, number, version, version_date);
  Closan(1, status);
  return code == platform::ios::ok;
}

// Texts that the start left in the window character set unless the screen
// font is the Terminal font, which shows the suite's own.
std::string window_text(std::string_view text) {
  return que_mqw.font_1[2] == 'T' ? platform::oem_to_utf8(text) : std::string(text);
}

}  // namespace

int start_job_main(std::ostream& out) {
  if (!platform::has_drive_root('C')) {
    out << "Laufwerk C ist nicht eingerichtet: QUENDRA_DRIVE_C=<Ordner der Installation>/C setzen.\n";
    return 2;
  }
  // Drive folders named relative to where the job was started stay where
  // they are when it moves into the program directory.
  for (char d = 'A'; d <= 'Z'; ++d) {
    const std::string variable = std::string("QUENDRA_DRIVE_") + d;
    // A variable that is set but empty counts as not set and leaves the drive as it was.
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0')
      platform::set_drive_root(d, std::filesystem::absolute(value));
  }
  // The programs run in their program directory: the path-table file is
  // opened there by its bare name.
  std::error_code ec;
  const std::filesystem::path program_dir = platform::host_path(std::string(program_directory));
  // The error_code form reports a missing directory here instead of throwing, so the job can print
  // the path and end normally.
  std::filesystem::current_path(program_dir, ec);
  if (ec) {
    out << "Programmverzeichnis " << program_directory << " fehlt (" << program_dir.string() << ").\n";
    return 2;
  }
  platform::load_installation_settings(program_dir);

  // The identity of the steel-beam input program.
  const Text<5> program_code("K.418");
  const std::vector<Text<12>> program_table = {Text<12>("kavo1.EXE"), Text<12>("kavo2.EXE"), Text<12>(),
                                               Text<12>(), Text<12>(), Text<12>()};
  // The title is kept in the one-byte OEM character set: the Ä takes two bytes in UTF-8 but one
  // place in the fixed-length field.
  Text<50> title(platform::utf8_to_oem("STAHLTRÄGER DIN 18800 11/90"));
  const Text<5> version("4.50c");
  Text<10> version_date("15.05.1997");
  const std::array<Text<5>, 5> program_codes = {program_code, program_code, program_code, program_code,
                                                program_code};
  Inialr(16, 10, 0, 0, 16, program_code, program_table, title, 7, "RECHNEN", version, version_date, program_codes, 0,
         2);
  que_inc();
  const std::string caption = window_caption(title, commal.version, que_mqw.font_1[2] == 'T');

  platform::Text<2> drive;
  platform::Text<39> project_name;
  int project_number = 0;
  // The second path-table entry, cut to its stored length, is the project directory handed to
  // Rdnamf.
  const std::string project_dir(allgpf.entries[1].view().substr(0, static_cast<std::size_t>(allgpf.lengths[1])));
  const bool named = Rdnamf(project_dir, drive, project_name, project_number) == 1;

  out << "Programm:           " << shown(commal.program_code.view()) << "  " << shown(title.view()) << "\n";
  out << "Fenstertitel:       " << window_text(caption) << "\n";
  out << "Projektverzeichnis: " << project_dir << "\n";
  out << "Projekt:            "
      << (named ? "Nr. " + std::to_string(project_number) + " auf " + drive.str() + "  " + shown(project_name.view())
                : std::string("(ohne Namensdatei)"))
      << "\n";
  out << "Pfadtabelle:\n";
  for (std::size_t k = 0; k < 10; ++k) {
    // A negative length counts as 0 here, since the cast would turn it into a huge size; the line
    // still prints the stored number.
    const auto length = static_cast<std::size_t>(std::max<int>(allgpf.lengths[k], 0));
    out << "  " << (k + 1 < 10 ? " " : "") << (k + 1) << "  (" << allgpf.lengths[k] << ")  "
        << allgpf.entries[k].view().substr(0, length) << "\n";
  }
  Text<5> file_version;
  Text<10> file_date;
  if (version_from_file(program_code, file_version, file_date)) {
    out << "Version (versv):    " << file_version.str() << "  vom " << file_date.str() << "\n";
  } else {
    out << "Version (versv):    nicht lesbar\n";
  }
  out << "Version im Programm: " << commal.version.str() << "\n";
  Text<30> designation;
  int status = 0;
  Prbezl(1, program_code, designation, status, 0);
  out << "Bezeichnung:        " << shown(designation.view()) << "\n";
  out << "Fußzeilen:\n";
  // The bars make leading and trailing blanks of a footer line visible.
  for (const auto& line : comnam.footer_lines) out << "  |" << window_text(line.view()) << "|\n";
  out << "Nicht ausgeführte Startschritte (noch ohne Anbindung):\n";
  for (const std::string& step : start_notes()) out << "  - " << step << "\n";
  out.flush();
  return 0;
}

}  // namespace framework

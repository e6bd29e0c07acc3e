/*
 * Turns a request into a report ready for painting: the print list is located, read and laid out,
 * then the page head and foot are filled in. prepare_report runs these steps in order and returns
 * at the first failure with a message; ok becomes true only at the very end. The other functions
 * supply the texts of head and foot, and a program without a designation or a version without a
 * letter gives an empty text, not a failure.
 */
#include "textavo/report_source.h"

#include "framework/core/program_start.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/ini.h"
#include "platform/system/text.h"
#include "services/general/file_services.h"
#include "textavo/print_list_reader.h"

namespace textavo {
namespace {

// The program-name file of the installation's program directory.
constexpr const char* program_names_file = "\\quendra\\p1w\\pronamew";

}  // namespace

std::array<std::string, 3> office_foot_lines() {
  const std::array<std::string_view, 3> keys = {"Fuss1", "Fuss2", "Fuss3"};
  std::array<std::string, 3> lines;
  for (std::size_t k = 0; k < 3; ++k) {
    // Only the first line has a default text. The others fall back to one blank, which the
    // trimming below removes.
    const std::string_view fallback = k == 0 ? framework::default_footer_1 : std::string_view(" ");
    const std::string value =
        platform::get_profile_string(framework::office_section, keys[k], fallback, framework::office_ini_file);
    // Cut and centred in the suite's one-byte character set, so that no
    // character of the UTF-8 text is cut in two.
    const platform::Text<80> line = framework::centre_footer(platform::utf8_to_oem(value).substr(0, 80));
    // Only the right side is trimmed, since the leading blanks do the centring.
    lines[k] = platform::oem_to_utf8(platform::trim_right_blanks(line.view()));
  }
  return lines;
}

std::string print_version_letter(const std::string& version) {
  const std::string setting = platform::get_profile_string(framework::office_section, "PrintVersionsBuchstabe", "NEIN",
                                                           framework::office_ini_file);
  // The letter is the fifth character, so "4.50" has none. A missing setting counts as "NEIN"; any
  // value that does not begin with exactly these capitals switches the letter on.
  if (setting.substr(0, 4) == "NEIN" || version.size() < 5 || version[4] == ' ') return {};
  return version.substr(4, 1);
}

std::string shown_date(const std::string& modify_date) {
  const std::string d(platform::trim_blanks(modify_date));
  // The last piece taken ends at offset 15, hence the minimum of 16 characters. Seconds are
  // dropped.
  if (d.size() >= 16 && d[2] == '/' && d[5] == '/')
    return d.substr(0, 2) + "." + d.substr(3, 2) + "." + d.substr(6, 4) + " " + d.substr(11, 5);
  return d;
}

std::string program_designation(const std::string& program_code) {
  if (program_code.size() < 5) return {};
  constexpr int unit = 42;
  if (platform::records().open(unit, program_names_file, platform::Status::Old, platform::Form::Unformatted,
                               platform::Access::Direct, framework::pronamew_record_length) != platform::ios::ok)
    return {};
  int status = 0;
  platform::Text<30> designation;
  framework::Pronl(unit, status, platform::Text<5>(program_code), designation);
  // Closed before the status is examined, so the unit is released whether or not the code was
  // found.
  platform::records().close(unit);
  return status == 0 ? platform::oem_to_utf8(platform::trim_blanks(designation.view())) : std::string();
}

PreparedReport prepare_report(const Request& request) {
  PreparedReport r;
  r.located = find_print_list(request);
  if (!r.located.found) {
    r.message = r.located.message;
    return r;
  }
  const platform::FileBytes bytes = platform::read_file_bytes(r.located.print_list);
  if (bytes.status != platform::ReadStatus::ok) {
    r.message = "Die Druckliste " + r.located.print_list + " kann nicht gelesen werden.";
    return r;
  }
  const PrintList list = read_print_list(bytes.bytes);
  // Also reached when the file has lines but the reader had to drop all of them.
  if (list.items.empty()) {
    r.message = "Die Druckliste " + r.located.print_list + " ist leer.";
    return r;
  }
  r.report = lay_out(list);
  r.head.project_name = r.located.project_name;
  r.head.position_name = r.located.position_name;
  // A program name in the request wins, and the name file is then not opened. A print list found
  // directly in the folder has no program code, so its designation stays empty.
  r.head.program = request.program.empty() ? program_designation(r.located.program_code) : request.program;
  r.head.date = "Stand " + shown_date(services::modify_date(r.located.print_list));
  r.head.foot = office_foot_lines();
  // The version comes from the laid out report, so lay_out has to run before this.
  r.head.version_letter = print_version_letter(r.report.version);
  r.ok = true;
  return r;
}

}  // namespace textavo

// A request made ready for painting: the print list found, read and laid
// out into pages, with the page head of its project and position and the
// office's foot lines.
#pragma once

#include <string>

#include "textavo/command_line.h"
#include "textavo/page_layout.h"
#include "textavo/print_list_location.h"
#include "textavo/report_painter.h"

namespace textavo {

struct PreparedReport {
  bool ok = false;
  std::string message;  // German, when not ok
  Located located;
  Report report;
  ReportHead head;
};

PreparedReport prepare_report(const Request& request);

// The drawer of the pictures of a report: plays the metafiles of its
// project directory.
PictureDrawer picture_drawer(const std::string& project_directory);

// The foot lines of the office ini file, each centred into 80 columns (no
// character cut in two), and the print-version letter of a version ("4.50c"
// gives "c", or nothing when the office does not print it).
std::array<std::string, 3> office_foot_lines();
std::string print_version_letter(const std::string& version);

// The designation of a program code ("K.418") in the program-name file of
// the installation; empty when it has none.
std::string program_designation(const std::string& program_code);

// "21/12/2026 09:00:00" as "21.12.2026 09:00"; other texts as they are.
std::string shown_date(const std::string& modify_date);

}  // namespace textavo

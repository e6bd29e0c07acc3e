#include "framework/window/window_start.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "framework/core/start_job.h"
#include "framework/core/text_utils.h"
#include "framework/window/exit_chain.h"
#include "framework/window/field_display.h"
#include "framework/window/host_messages.h"
#include "framework/window/mask_reader.h"
#include "framework/window/mask_steps.h"
#include "framework/window/window_setup.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"

namespace framework {

namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A window needs a display; a run from a script without one draws off the
// screen.
bool display_available(int argc, char** argv) {
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return true;
  bool script = set("QUENDRA_SCRIPT");
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--script") script = true;
  }
  if (script) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return script;
}

// The start mask: mask 1 of "qstart.msk" in the program directory. Its
// header gives the column and width of the value fields (p1, p2), the rows
// of program, version, project and project directory (p4 to p7), the first
// row of the ten path-table entries (p8), the first row and the number of
// the footer lines (p9, p10).
constexpr std::string_view start_mask_file = "qstart.msk";
constexpr int start_mask_number = 1;

// A value in its display field, in the text role of the sunken fields: one
// blank before the text, the text in the suite's character set, cut to the
// field.
void show_value(int row, int column, int width, const std::string& utf8) {
  if (row < 1 || row > 24 || column < 1 || width < 1) return;
  std::string text = " " + platform::utf8_to_oem(utf8);
  text.resize(static_cast<std::size_t>(width), ' ');
  Lmtexf(7, column, row, width, text);
}

void show_start_mask(const StartReport& report) {
  rdmsk(start_mask_file, start_mask_number);
  const int column = mskpar(1);
  const int width = std::min(mskpar(2), 81 - column);

  show_value(mskpar(4), column, width, report.program_code + "  " + report.title);
  show_value(mskpar(5), column, width,
             report.version_read ? std::string(trim_blanks(report.file_version)) + " vom " +
                                       std::string(trim_blanks(report.file_version_date))
                                 : std::string(trim_blanks(report.program_version)) + " (versv nicht lesbar)");
  show_value(mskpar(6), column, width,
             report.project_named ? "Nr. " + std::to_string(report.project_number) + " auf " + report.project_drive +
                                        "  " + report.project_name
                                  : std::string("(ohne Namensdatei)"));
  show_value(mskpar(7), column, width, report.project_directory);
  if (mskpar(8) > 0) {
    for (int k = 0; k < 10; ++k)
      show_value(mskpar(8) + k, column, width, report.path_entries[static_cast<std::size_t>(k)]);
  }
  if (mskpar(9) > 0) {
    const int lines = std::min<int>(mskpar(10), static_cast<int>(report.footer_lines.size()));
    for (int k = 0; k < lines; ++k)
      show_value(mskpar(9) + k, column, width,
                 std::string(trim_blanks(report.footer_lines[static_cast<std::size_t>(k)])));
  }
}

}  // namespace

int window_start_main(int argc, char** argv, const ProgramIdentity& program) {
  if (!display_available(argc, argv)) {
    std::cerr << "Kein Bildschirm für das Programmfenster: DISPLAY setzen, oder ohne Fenster mit "
                 "\"--script DATEI\" starten.\n";
    return 2;
  }
  return run_in_window(argc, argv, [&program] {
    install_window_start();
    StartReport report;
    const int code = run_program_start(program, report, std::cout);
    if (code != 0) {
      Endmsk();
      platform::exit_program(code);
    }
    print_start_report(report, std::cout);
    // What the start found, in the start mask under the status line; the
    // end button, Enter or Esc end the program.
    show_start_mask(report);
    run_mask({});
    Endmsk();
    Chaend("ENDE ");
  });
}

}  // namespace framework

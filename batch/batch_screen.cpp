// The window side of the batch program: the progress window before the
// chaining, the protocol on the screen at the end of the batch.
#include <string>
#include <vector>

#include "framework/core/path_table.h"
#include "framework/core/start_hooks.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/screen_events.h"
#include "framework/window/text_cells.h"
#include "incl/compos.h"
#include "batch/batch_program.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"
#include "positions/batch_lock.h"
#include "positions/batch_window.h"
#include "positions/start_interface.h"

namespace batch {
namespace {

using framework::ScreenEvent;
using platform::Text;

// The list takes rows 5 to 20, which leaves row 23 free for the button. Drawing, wrapping and the
// click test share these values, so a change here keeps them in step.
constexpr int list_top = 5;
constexpr int list_rows = 16;
constexpr int width = 76;
constexpr int button_column = 28;
constexpr int button_width = 24;

// Takes UTF-8 and writes only in a headless run; with a window the call does nothing.
void note(const std::string& text) {
  if (platform::headless()) platform::headless_note("Stapelprogramm: " + text);
}

std::string oem(const std::string& utf8) { return platform::utf8_to_oem(utf8); }

// The protocol lines, wrapped at blanks to the width of the list (OEM 850).
std::vector<std::string> wrapped(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    // Converted before measuring, because an umlaut is two bytes in UTF-8 but one in OEM 850,
    // where bytes equal columns.
    std::string rest = oem(line);
    std::string indent;
    while (rest.size() > width) {
      std::size_t cut = rest.rfind(' ', width - indent.size());
      // Without a usable blank the line is cut hard. This also rejects a blank at position 0, so
      // each pass shortens the rest: 100 characters without a blank give 76, then 24 behind the
      // indent.
      if (cut == std::string::npos || cut <= indent.size()) cut = width - indent.size();
      rows.push_back(indent + rest.substr(0, cut));
      // The blank at the cut is dropped, so the next row does not begin with it.
      rest = rest.substr(cut == rest.size() ? cut : cut + (rest[cut] == ' ' ? 1 : 0));
      indent = "    ";
    }
    rows.push_back(indent + rest);
  }
  return rows;
}

void draw_protocol(const framework::ScreenList& list, const std::vector<std::string>& rows) {
  framework::Eas();
  framework::Lmtueb(2, 28, 24, oem("Stapelberechnung beendet"));
  framework::Fnw(3, 4, width, oem("Protokoll (auch in der Datei stapel.txt des Programmverzeichnisses):"));
  framework::Lmfill(list_top, 2, list_rows, 78, 2);
  list.draw(rows);
  framework::Lmknop(button_column, 23, button_width, oem(" Zur Projektverwaltung "), 2, 0);
  framework::Fnw(3, 24, width, oem("Enter oder Esc: zurück zur Projektverwaltung; Pfeiltasten blättern"));
}

// Shows the protocol until the user goes on.
void show_protocol(const std::vector<std::string>& lines) {
  const std::vector<std::string> rows = wrapped(lines);
  framework::ScreenList list{list_top, 3, list_rows, width};
  // Opens at the last row, because the closing line with the counts stands at the end of the
  // protocol.
  list.chosen = static_cast<int>(rows.size()) - 1;
  list.keep_visible(static_cast<int>(rows.size()));
  draw_protocol(list, rows);
  for (;;) {
    const ScreenEvent e = framework::next_screen_event();
    switch (e.kind) {
      case ScreenEvent::Kind::close: return;
      case ScreenEvent::Kind::key:
        if (e.character == 13 || e.character == 27) return;
        break;
      case ScreenEvent::Kind::click:
        // Same row and columns as the button drawn by draw_protocol: 28 to 51 in row 23.
        if (e.row == 23 && e.column >= button_column && e.column < button_column + button_width) return;
        break;
      case ScreenEvent::Kind::special:
        if (list.move(e.scan, static_cast<int>(rows.size()))) list.draw(rows);
        break;
      default: break;
    }
  }
}

}  // namespace

void run_batch_program() {
  const auto lock = positions::take_batch_lock_of_chain();
  if (!lock) {
    // Another batch owns the work files: nothing of it is touched.
    note("eine andere Berechnung läuft, nichts geändert");
    framework::Endmsk();
    platform::exit_program(1);
  }
  // The batch goes on in the project it was started in, whatever project
  // the user has chosen since.
  const std::string& project = lock->record.project;
  // Must come before advance_batch, which takes the project directory from the path table. A lock
  // that was not handed on leaves the table as it is.
  if (lock->handed_on && !project.empty() && positions::is_installation_project_directory(project))
    framework::Pfadset(2, static_cast<int>(project.size()), Text<80>(project));

  const BatchStep step = advance_batch(lock->handed_on);
  if (!step.command.empty()) {
    const std::string place = "Position " + std::to_string(step.number) + " von " + std::to_string(step.count);
    note(place + ": " + platform::oem_to_utf8(compos.position_name.trimmed()) + ", startet " + step.command);
    positions::Berwin(oem("Start der Berechnung"), oem(place));
    // The lock stays held on this path, so that the chain can hand it on to the next run.
    framework::end_and_chain(step.command);
  }
  // Released before the window waits for the user, so an open protocol does not block another
  // calculation. The lines shown are already in memory.
  positions::release_batch_lock();
  for (const std::string& line : step.protocol) note(line);
  show_protocol(step.protocol);
  framework::Endmsk();
  framework::Chaend("START");
}

}  // namespace batch

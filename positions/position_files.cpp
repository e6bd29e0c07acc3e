/*
 * Moves a position's data between the project directory and the work files, and reads and writes
 * the description texts. Datu does the copying in both directions; Ldatena and Sdatena call it for
 * the current position held in compos, so compos.position_number must be set first, and a load has
 * to come before the save that copies the result back. The description routines bypass Datu: they
 * open, transfer and close on their own and report a failed open through status.
 */
#include "positions/position_files.h"

#include "framework/core/file_open.h"
#include "framework/core/path_table.h"
#include "framework/core/start_hooks.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "services/general/file_services.h"

namespace positions {
namespace {

using platform::records;

void read_description(int unit, Description& description, bool replace_nul) {
  bool reading = true;
  for (auto& line : description) {
    if (reading) {
      std::string text;
      if (records().read(unit, "(A)", {text}) == platform::ios::ok) {
        if (replace_nul)
          for (char& c : text)
            if (c == '\0') c = ' ';
        line = Text<66>(text);
        continue;
      }
      reading = false;
    }
    line = Text<66>();
  }
}

// Character 26 is the DOS end-of-file mark, which can arrive as a line of its own. Only the first
// character of a line is tested.
void blank_end_of_file_lines(Description& description) {
  for (auto& line : description)
    if (line[0] == static_cast<char>(26)) line = Text<66>();
}

void write_description(int unit, const Description& description) {
  for (const auto& line : description) records().write(unit, "(A66)", {line});
}

}  // namespace

PositionFileSeams& position_file_seams() {
  static PositionFileSeams seams;
  return seams;
}

std::string work_file_name(int code) {
  // The empty name is the refusal that Datu tests for. Code 0 is valid here and gives "arb0".
  if (code < 0 || code >= 1000) return {};
  return "arb" + std::to_string(code);
}

int Datu(int position_number, int code, int mode, int& status) {
  const std::string work = work_file_name(code);
  if ((mode != 1 && mode != 2) || work.empty()) {
    status = datu_no_copy;
    return status;
  }
  Text<14> name;
  framework::Posnsr(position_number, code, name);
  const std::string position_file = framework::full_file_name(2, 11, name.view());

  if (mode == 1) {
    // The work file of the position worked on before must not outlive a
    // failed copy: it would be saved under this position later.
    platform::delete_matching(work);
    // By now the old work file is gone, so a missing source and a read-only one both leave the
    // program without a work file.
    if (!records().inquire(position_file).exists) {
      status = services::copy_source_unreadable;
      return status;
    }
    if (services::Is_Projekt_Schreibgeschuzt(position_file) != 0) {
      if (commal.position_locking == 0) {
        status = datu_read_only;
        return status;
      }
      if (position_file_seams().read_only_position_message) {
        position_file_seams().read_only_position_message();
      } else {
        framework::show_error_box("Die Positionsdatei \"" + position_file +
                                      "\" ist schreibgeschützt; die Position kann nicht bearbeitet werden.",
                                  "Fehler");
      }
      // The end_mask hook has to run before stop_program, which does not come back here.
      if (framework::start_hooks().end_mask) framework::start_hooks().end_mask();
      framework::stop_program(1);
    }
    // The work file is the program directory's copy for this run: renamed
    // into place only (the position file stays the kept one).
    status = services::copyf(position_file + '\0', work + '\0', platform::Durability::renamed);
    return status;
  }
  status = services::copyf(work + '\0', position_file + '\0');
  return status;
}

void Ldatena(int& status) {
  // The name is shown before the copy because Datu may end the program on a read-only file.
  if (commal.position_locking != 0 && position_file_seams().show_position_in_status_row)
    position_file_seams().show_position_in_status_row(compos.position_name);
  Datu(compos.position_number, 1, 1, status);
}

void Sdatena(int& status) { Datu(compos.position_number, 1, 2, status); }

void Larb0(int unit, Description& description, int& status, int unit_word) {
  framework::Openan(unit, status, 4, "arb0", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 4, unit_word);
  // After a failed open the caller's description stays as it was.
  if (status != 0) return;
  read_description(unit, description, false);
  // The close gets its own variable, so status keeps telling about the open alone.
  int close_status = 0;
  framework::Closan(unit, close_status);
  blank_end_of_file_lines(description);
}

void Sdat0(int unit, const Text<14>& file_name, const Description& description, int& status, int unit_word) {
  // Eleven characters hold a full name such as "dat0012.000"; the rest of the 14 is not used.
  framework::Openan(unit, status, 11, file_name.view(), framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 2, unit_word);
  if (status != 0) return;
  write_description(unit, description);
  int close_status = 0;
  framework::Closan(unit, close_status);
}

void Sarb0(int unit, const Description& description, int& status, int unit_word) {
  framework::Openan(unit, status, 4, "arb0", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 4, unit_word);
  if (status != 0) return;
  write_description(unit, description);
  int close_status = 0;
  framework::Closan(unit, close_status);
}

}  // namespace positions

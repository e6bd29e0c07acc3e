/*
 * Turns the help topics in mpull into a display. Lmhelp opens the index file, reads the topic's
 * record, loads its help lines from the text file, and then draws them into the mask cells or
 * hands them line by line to the help dialog. Both units are closed before a dialog opens or a
 * picture plays, also on the error paths after the index file was opened. Pomoc, Pomoc2 and Pomocb
 * set the topics in mpull, call Lmhelp and clear topic 1 again. install_field_help connects all
 * this to the field input and the window host.
 */
#include "framework/window/field_help.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/core/graphics_config.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_seams.h"
#include "framework/window/help_dialog.h"
#include "framework/window/metafile_player.h"
#include "framework/window/screen_images.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/qwmeta.h"
#include "platform/host/host.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "platform/system/text.h"

namespace framework {

namespace {

constexpr int index_unit = 61;
constexpr int text_unit = 62;
constexpr int index_length = 28;
constexpr int line_length = 78;

struct IndexRecord {
  std::int32_t first = 0, last = 0;
  std::string metafile;
  std::int32_t column = 0, row = 0, width = 0, lines = 0;
};

// The failure dialog: three lines at column 10, row 18, 44 wide, no picture.
void failure(const std::string& message, int kind) {
  Lmhzei(" ", 0);
  Lmhzei(message, 1);
  Lmhzei(" ", 2);
  platform::headless_note("Hilfe: " + platform::oem_to_utf8(message));
  Lmhdlg(10, 18, 44, 3, 0, 0, 0, 0, "", kind);
}

std::string missing_file(const std::string& name14) {
  std::string m = "HILFEFILE \"              \" NICHT VORHANDEN";
  // The gap between the quotation marks starts at position 11 and holds 14 characters, the length
  // help_file_name returns, so the message keeps its length.
  m.replace(11, 14, name14);
  return m;
}

std::string wrong_topic(int topic) {
  std::string m = "HILFENR. xxx FALSCH BZW. NICHT BESCHRIEBEN";
  std::string number;
  platform::write_internal(number, "(I3)", {static_cast<std::int32_t>(topic)});
  // The number is written over "xxx" at position 9, right-aligned: topic 7 gives "HILFENR.   7
  // FALSCH".
  m.replace(9, 3, number);
  return m;
}

bool open_help(int unit, const std::string& name14, int length) {
  return platform::records().open(unit, name14, platform::Status::Old, platform::Form::Unformatted,
                                  platform::Access::Direct, length) == platform::ios::ok;
}

// Index record n of the open ".num" file; false when it cannot be read or
// its numbers do not read.
bool read_index(int n, IndexRecord& r) {
  std::string bytes;
  if (n < 1 || platform::records().read_direct_bytes(index_unit, n, bytes) != platform::ios::ok) return false;
  // A short record is filled with blanks to 28 characters, so that the substr calls at 8 and 20
  // stay inside the string.
  bytes.resize(index_length, ' ');
  if (platform::read_internal(bytes.substr(0, 8), "(2I4)", {r.first, r.last}) != platform::ios::ok) return false;
  r.metafile = bytes.substr(8, 12);
  return platform::read_internal(bytes.substr(20, 8), "(4I2)", {r.column, r.row, r.width, r.lines}) ==
         platform::ios::ok;
}

void close_help() {
  platform::records().close(index_unit);
  platform::records().close(text_unit);
}

}  // namespace

std::string help_file_name(std::string_view mask_name, std::string_view extension) {
  std::string name(mask_name.substr(0, std::min<std::size_t>(mask_name.size(), 10)));
  name.resize(10, ' ');
  const std::size_t blank = name.find(' ');
  // With no blank in the ten characters only nine are kept, so stem, dot and three letters fit
  // into 14: "ABCDEFGHIJ" gives "ABCDEFGHI.num" and one blank, "MASKE" gives "MASKE.num" and five.
  std::string stem = blank == std::string::npos ? name.substr(0, 9) : name.substr(0, blank);
  stem += std::string(extension);
  stem.resize(14, ' ');
  return stem;
}

void Lmhelp(int mode) {
  // The sign of the mode survives only in kind, which picks the dialog for help and failure
  // messages alike; from here on a negative mode runs as mode 0.
  const int kind = mode < 0 ? 1 : 0;
  if (mode < 0) mode = 0;
  const int topic_1 = mpull.help_topic_1, topic_2 = mpull.help_topic_2;
  if (topic_1 == 0 && topic_2 == 0) return;
  const std::string mask_name = mpull.mask_name.str();
  const std::string num_name = help_file_name(mask_name, ".num");
  const std::string hlp_name = help_file_name(mask_name, ".hlp");
  if (!open_help(index_unit, num_name, index_length)) {
    failure(missing_file(num_name), kind);
    return;
  }
  int text_column = 0, text_row = 0, text_width = 0, text_lines = 0;
  std::string first_line;
  if (topic_1 != 0) {
    IndexRecord r;
    if (!read_index(std::abs(topic_1), r)) {
      close_help();
      failure(wrong_topic(std::abs(topic_1)), kind);
      return;
    }
    text_column = r.column;
    text_row = r.row;
    text_width = r.width;
    text_lines = r.lines;
    if (topic_1 > 0) {
      // Placed automatically: the area ends at row 23, across the mask.
      text_row = r.first - r.last + 23;
      text_column = 2;
      text_width = 78;
      text_lines = r.last - r.first + 1;
    }
    if (!open_help(text_unit, hlp_name, line_length)) {
      close_help();
      failure(missing_file(hlp_name), kind);
      return;
    }
    std::vector<std::string> help_lines;
    // Both line numbers are inclusive. If last is below first, nothing is read and first_line
    // stays empty.
    for (int n = r.first; n <= r.last; ++n) {
      std::string bytes;
      if (n < 1 || platform::records().read_direct_bytes(text_unit, n, bytes) != platform::ios::ok) {
        close_help();
        failure(wrong_topic(std::abs(topic_1)), kind);
        return;
      }
      bytes.resize(line_length, ' ');
      help_lines.push_back(bytes);
    }
    if (mode == 1) Lmfill(text_row, text_column, text_lines, text_width, 18);
    for (std::size_t i = 0; i < help_lines.size(); ++i) {
      const int row = text_row + static_cast<int>(i);
      if (mode == 1) {
        // The field's list state is set to zero while the help line is drawn and put back after
        // each line, so the field being helped finds its list unchanged.
        const int kind_saved = mpull.kind, yes_no_saved = mpull.yes_no;
        mpull.kind = 0;
        mpull.yes_no = 0;
        Lmseti(row, text_column, help_lines[i], text_width, role_colour(17), role_colour(18));
        mpull.kind = kind_saved;
        mpull.yes_no = yes_no_saved;
      } else {
        // For the dialog the line keeps its 78 characters and is only blanked beyond the width of
        // the area. A width of 78, as in automatic placement, changes nothing.
        std::string line = help_lines[i];
        if (text_width >= 0 && text_width < static_cast<int>(line.size()))
          std::fill(line.begin() + text_width, line.end(), ' ');
        Lmhzei(line, static_cast<int>(i));
      }
    }
    if (mode == 1) Lmphel(text_row, text_column, text_lines, text_width, 1);
    if (!help_lines.empty()) first_line = help_lines.front();
  } else if (mode == 0) {
    // Without a text topic the 25 dialog lines are emptied, or text from an earlier call could
    // show beside the picture.
    for (int i = 0; i <= 24; ++i) Lmhzei("", i);
  }
  std::string metafile;
  int picture_column = 0, picture_row = 0, picture_width = 0, picture_height = 0;
  if (topic_2 > 0) {
    IndexRecord r;
    if (!read_index(topic_2, r)) {
      close_help();
      failure(wrong_topic(topic_2), kind);
      return;
    }
    picture_column = r.column;
    picture_row = r.row;
    picture_width = r.width;
    picture_height = r.lines;
    if (mode == 1) Lmphel(picture_row, picture_column, picture_height, picture_width, 0);
    // The picture window goes into this program's slots, which the player
    // reads, and into the configuration file, written anew as a whole.
    qwmeta.slots[6] = picture_column;
    qwmeta.slots[7] = picture_row + picture_height - 1;
    qwmeta.slots[8] = picture_column + picture_width - 1;
    qwmeta.slots[9] = picture_row;
    write_picture_window_back();
    metafile = r.metafile;
  }
  close_help();
  const std::string trimmed(platform::trim_blanks(first_line));
  platform::headless_note("Hilfe " + std::to_string(topic_1 != 0 ? topic_1 : topic_2) + ": " +
                          platform::oem_to_utf8(topic_1 != 0 ? trimmed : metafile));
  if (mode == 1) {
    if (topic_2 > 0) Metzei(metafile);
    return;
  }
  // A picture without text lends its own rectangle to the text area, since Lmhdlg takes both.
  if (topic_1 == 0) {
    text_column = picture_column;
    text_row = picture_row;
    text_width = picture_width;
    text_lines = picture_height;
  }
  Lmhdlg(text_column, text_row, text_width, text_lines, picture_column, picture_row, picture_width, picture_height,
         metafile, kind);
}

void Lmpaco(int mode) {
  if (mode == 0) maske.last_clock_value = -1;  // the clock is drawn anew after the pop-up
  pacopy(mode == 0 ? 0 : 1);
}

void Belmsk(int n) { field_beep(n); }

void Pomoc(int n) {
  // Topic 2 is left as it is, so a picture topic still set in mpull is shown along with the text.
  mpull.help_topic_1 = n;
  Belmsk(1);
  Lmhelp(0);
  mpull.help_topic_1 = 0;
}

void Pomoc2(int n, int m) {
  mpull.help_topic_1 = n;
  mpull.help_topic_2 = m;
  Belmsk(1);
  Lmhelp(0);
  mpull.help_topic_1 = 0;
}

void Pomocb(int n, int column, int row, int width, std::string_view text) {
  mpull.help_topic_1 = n;
  Belmsk(1);
  // The window must be saved before Lmhelp(1) draws into the cells, because Lmpaco(1) at the end
  // puts back exactly this image.
  Lmpaco(0);
  Lmhelp(1);
  std::string t(text.substr(0, std::min<std::size_t>(text.size(), 50)));
  t.resize(50, ' ');
  Lmprin(17, 18, column, row, width, t, 1);
  // Without an installed wait hook the function goes straight on and restores the screen at once.
  if (mask_hooks().wait_key_or_click) mask_hooks().wait_key_or_click();
  mpull.help_topic_1 = 0;
  mpull.help_topic_2 = 0;
  Lmpaco(1);
}

void install_field_help() {
  // The -1 makes Lmhelp use kind 1. Lmchkz tests this handler before calling it, so F1 does no
  // harm while nothing is installed.
  field_seams().field_help = [] { Lmhelp(-1); };
  mask_hooks().save_restore_screen = [](int mode) { Lmpaco(mode); };
  help_dialog_show() = [](int dialog, const HelpDialogGeometry& g, const platform::Surface& content) {
    platform::PictureDialog request;
    request.dialog = dialog;
    request.x = g.left;
    request.y = g.top;
    request.button_x = g.button_x;
    request.button_y = g.button_y;
    request.button_width = g.button_width;
    request.button_height = g.button_height;
    // The request only points to the caller's surface, which therefore has to outlive the
    // picture_dialog call.
    request.content = &content;
    return platform::picture_dialog(request);
  };
}

}  // namespace framework

// The child of the window host tests: a program of the suite on the window
// host, started headless from a script. QUENDRA_CHILD names what it runs
// ("start" the whole window start, "raw" every event, "list" and "scrolled
// list" the list readers, else the event reader of a mask field); the script,
// the exit shot and dump and the log file come in QUENDRA_CHILD_SCRIPT,
// QUENDRA_CHILD_SHOT, QUENDRA_CHILD_DUMP and QUENDRA_CHILD_LOG. The log gets
// what the program thread saw and "exit <code>" at the end.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/window/events.h"
#include "framework/window/main_window.h"
#include "framework/window/pulldown.h"
#include "framework/window/screen_state.h"
#include "framework/window/window_start.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/mskcom.h"
#include "incl/que_mqw.h"
#include "incl/rdpull.h"
#include "platform/host/event_record.h"
#include "platform/host/host.h"
#include "platform/system/process.h"
#include "tests/framework/program_identity_fixture.h"

namespace {

std::ofstream& child_log() {
  static std::ofstream log(std::getenv("QUENDRA_CHILD_LOG"), std::ios::app);
  return log;
}

// Every event the program thread receives, with the mouse for mouse events.
void raw_events() {
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  for (;;) {
    std::int32_t scan = 0, character = 0, kind = 0;
    // A field text of the full 80 characters for the copy command.
    std::string text;
    for (int k = 0; k < 8; ++k) text += "0123456789";
    if (framework::Qwwait(scan, character, kind, text) == 0) continue;
    child_log() << "event " << scan << " " << character << " " << kind;
    if (kind == platform::kind_mouse) {
      int x = 0, y = 0, button = 0;
      framework::Mausls(x, y, button);
      child_log() << " button " << button;
    }
    if (kind == platform::kind_paste) child_log() << " text [" << text << "]";
    child_log() << "\n" << std::flush;
    if (scan == 27 && kind == 1) platform::exit_program(0);
  }
}

// Reakbd on one field: text field, or a numeric field with the edit format.
void reader(const std::string& field) {
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  maske.mouse_present = 1;
  maske.rows = 25;
  framework::input_program().ippa = [] {
    que_mqw.temporary_save = 1;
    child_log() << "ippa\n";
    que_mqw.temporary_save = 0;
  };
  framework::input_program().write_bind_table = [](int mode) { child_log() << "bind table " << mode << "\n"; };
  std::string text(6, ' ');
  if (field == "text") {
    mskcom.text_field_flag = 1;
  } else {
    mskcom.text_field_flag = 0;
    mskcom.edit_format = field;
    text = field == "(I6)" ? "     7" : "  0.00";
  }
  mskcom.field_row = 3;
  mskcom.first_column = 10;
  for (;;) {
    mskcom.iret = -1;
    std::int32_t key = -5;
    framework::Reakbd(key, text, 6);
    child_log() << "key " << key << " scan " << maske.last_scan_code << " state " << maske.event_state << " iret "
                << mskcom.iret << " cell " << maske.cursor_row << " " << maske.cursor_column << " clock "
                << maske.clock_mode << " text [" << text << "]\n"
                << std::flush;
    if (key == 0 && maske.last_scan_code == 27) platform::exit_program(0);
  }
}

// A shown list of four items at row 8, column 40, ten cells wide; the
// reader's mouse moves let the hover highlight follow the pointer.
void list_reader() {
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  maske.mouse_present = 1;
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 8;
  rdpull_com.column[0] = 40;
  rdpull_com.count[0] = 4;
  rdpull_com.width[0] = 10;
  const char* lines[] = {"STAHL", "STEIN", "HOLZ", "BETON"};
  for (int k = 0; k < 4; ++k) rdpull_com.items[0][static_cast<std::size_t>(k)].assign(lines[k]);
  mskcom.text_field_flag = 1;
  mskcom.field_row = 8;
  mskcom.first_column = 20;
  framework::rdpull(1);
  framework::Lmpula(1);
  std::string text(6, ' ');
  for (;;) {
    std::int32_t key = -5;
    framework::Reakbd(key, text, 6);
    child_log() << "key " << key << " scan " << maske.last_scan_code << " state " << maske.event_state << " button "
                << maske.button_state << " cell " << maske.cursor_row << " " << maske.cursor_column << " line "
                << mpull.selected_line << " list " << mpull.list_state << "\n"
                << std::flush;
    if (key == 0 && maske.last_scan_code == 27) platform::exit_program(0);
  }
}

// A shown list of twelve values, four at a time at rows 8 to 11 from column
// 40, eight cells wide, with its scroll bar in columns 48 and 49; the program
// fills the window from its own list.
void scrolled_list_reader() {
  framework::set_mask_geometry(640, 350, 640, 350, 0);
  maske.mouse_present = 1;
  rdpull_com.kind[0] = 1;
  rdpull_com.row[0] = 8;
  rdpull_com.column[0] = 40;
  rdpull_com.count[0] = 4;
  rdpull_com.width[0] = 8;
  framework::rdpull(1);
  framework::list_fill_hook() = [] {
    for (int i = 0; i < 4; ++i) {
      const int k = mpull.first_shown + i;
      mpull.item_texts[static_cast<std::size_t>(i)].assign(" WERT " + std::to_string(k));
      mpull.item_values[static_cast<std::size_t>(i)] = static_cast<float>(k);
    }
  };
  framework::list_fill_hook()();
  mpull.total_count = 12;
  mskcom.text_field_flag = 0;
  mskcom.field_row = 8;
  mskcom.first_column = 20;
  framework::Lmpula(1);
  std::string text(6, ' ');
  for (;;) {
    std::int32_t key = -5;
    framework::Reakbd(key, text, 6);
    child_log() << "key " << key << " first " << mpull.first_shown << " drag " << mpull.thumb_drag << " mouse "
                << maske.mouse_x << " " << maske.mouse_y << " thumb " << maske.thumb_top << " " << maske.thumb_bottom
                << "\n"
                << std::flush;
    if (key == 0 && maske.last_scan_code == 27) platform::exit_program(0);
  }
}

}  // namespace

int main() {
  const std::string mode = std::getenv("QUENDRA_CHILD") ? std::getenv("QUENDRA_CHILD") : "";
  const std::string script = std::getenv("QUENDRA_CHILD_SCRIPT");
  const std::string shot = std::getenv("QUENDRA_CHILD_SHOT");
  const std::string dump = std::getenv("QUENDRA_CHILD_DUMP");
  std::vector<std::string> words = {"kavo1", "--script", script, "--exit-shot", shot, "--exit-dump", dump};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int code = 0;
  if (mode == "start") {
    code = framework::window_start_main(static_cast<int>(words.size()), argv.data(), fixture::demo_input_program());
  } else {
    code = platform::run_program(static_cast<int>(words.size()), argv.data(), [mode] {
      if (mode == "raw") raw_events();
      if (mode == "list") list_reader();
      if (mode == "scrolled list") scrolled_list_reader();
      reader(mode);
    });
  }
  child_log() << "exit " << code << "\n";
  return 0;
}

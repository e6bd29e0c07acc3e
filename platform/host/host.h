// The window host of a program: the frame window with its menu, the mask
// window that shows the screen surface, the program thread, the clock timer,
// the clipboard, message boxes and the modal dialogs of the frame.
//
// Start:  int main(int argc, char** argv) {
//           return platform::run_program(argc, argv, [] { kavo1::main_routine(); });
//         }
// The main routine runs on the program thread and ends the program with
// exit_program(code); the GUI thread stays in the event loop until then.
//
// Host options on the command line (removed before the program sees its
// arguments, see program_arguments()):
//   --script FILE      run headless from a script (also: QUENDRA_SCRIPT)
//   --exit-shot FILE   PNG of the screen at exit (also: QUENDRA_EXIT_SHOT)
//   --exit-dump FILE   text-cell dump of the screen at exit (also: QUENDRA_EXIT_DUMP)
// A program started by a headless program runs headless too; it takes
// QUENDRA_SCRIPT_<NAME>, QUENDRA_EXIT_DUMP_<NAME> and QUENDRA_EXIT_SHOT_<NAME>
// (NAME its file's base name in capitals, e.g. QPROBE2) and never the
// parent's; without a script it answers every box with its default and
// ends at its first wait for input.
//
// Script (one command per line, "#" starts a comment line, texts UTF-8):
//   key NAME           one key: F1..F12, Enter, KpEnter, Esc, Tab, Backtab,
//                      Backspace, Space, Home, End, PgUp, PgDn, Up, Down,
//                      Left, Right, Ins, Del, Kp0..Kp9, KpSlash, KpPlus,
//                      KpMinus, KpStar, KpComma, or one character; prefixes
//                      Alt+, Ctrl+, Shift+ (e.g. "key Alt+Z", "key Ctrl+V")
//   text STRING        the characters of the rest of the line, one key each
//   click COL ROW      left click (press and release) on a text cell, 1-based
//   rclick COL ROW     right click on a text cell
//   move COL ROW       mouse move onto a text cell
//   clickpx X Y        left click at a pixel of the mask window
//   press COL ROW      left button pressed on a text cell (held)
//   drag COL ROW       mouse moved onto a text cell with the left button held
//   dragpx X Y         the same onto a pixel of the mask window
//   release            left button released where the pointer stands
//   menu ID            the frame menu command ID (108..127)
//   tick [N]           N clock ticks (default 1)
//   wait S             S seconds of clock ticks (2 ticks a second)
//   answer WORD        answer of the next message box or dialog:
//                      ok, cancel, yes, no, retry, ignore, abort
//   button WORD        button of the next dialog 122: ok (1), source (1020),
//                      remove (1021)
//   transfer ...       the next load-transfer choice (see transfer_choice_dialog)
//   clip TEXT          puts TEXT on the clipboard
//   shot FILE          PNG screenshot now
//   dump FILE          text-cell dump now
// Steps are carried out when the program thread waits for its next event:
// commands that are no input (answer, button, transfer, clip, shot, dump, menu commands without
// an event) are done in order until one input is delivered, so the same script
// gives the same screen. After the script's last step the program receives the
// close-box event (Esc) at every further wait.
//
// The screen: a run at a window takes the height and colour depth of the
// primary screen; a headless run takes them from the environment,
//   QUENDRA_SCREEN_HEIGHT  pixels (default 1080: holds the 960 x 750 window
//                          and is no height the resolution fit knows, so it
//                          changes nothing)
//   QUENDRA_SCREEN_DEPTH   bits per pixel (default 24)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/system/process.h"

class QWidget;

namespace platform {

class Surface;

// Starts the GUI, the frame window and the program thread running
// main_routine; returns the exit code given to exit_program.
int run_program(int argc, char** argv, std::function<void()> main_routine);

// Ends the program: writes the exit screenshot and dump when asked, ends the
// event loop and makes run_program return `code`. Called on the program thread
// it does not return (the thread unwinds through ProgramEnd, which code of the
// programs must let pass).
[[noreturn]] void exit_program(int code);

// Thrown by exit_program on the program thread; caught by the host.
struct ProgramEnd {
  int code = 0;
};

// The program's own command-line arguments (argv[0] first, host options
// removed): run_program keeps them with platform::set_program_arguments, so
// program_arguments() of the process layer gives them.

// True while a script drives the program (no user at the window).
bool headless();

// Height in pixels and colour depth in bits per pixel of the primary screen
// (see above for a headless run); both 0 before run_program has started.
struct ScreenInfo {
  int height = 0;
  int depth = 0;
};
inline constexpr int headless_screen_height = 1080;
inline constexpr int headless_screen_depth = 24;
ScreenInfo primary_screen();

// Frame title (resource string 4000 by default) and mask window caption (UTF-8).
void set_frame_title(const std::string& title);
void set_mask_caption(const std::string& caption);

// The program number (digits 3 to 5 of the program code, e.g. 101); the
// about box (command 127) is shown for it.
void set_program_number(int number);

// Menu items of the frame (commands 108..127): enabled or greyed. Ctrl+L,
// Ctrl+I and F11 reach their commands only while 120, 124 and 118 are enabled.
void set_menu_item_enabled(int command, bool enabled);
bool menu_item_enabled(int command);

// The clock timer of the mask window (identifier 20111, 500 ms); started by
// run_program, stopped when the program ends.
void kill_clock_timer();

// Clipboard text, OEM 850 on the program side.
std::string clipboard_text();  // empty when the clipboard holds no text
void set_clipboard_text(const std::string& oem);

// Message boxes. Texts UTF-8. Answers use the classic numbers.
enum class MessageButtons { ok, ok_cancel, yes_no, yes_no_cancel, retry_cancel, abort_retry_ignore };
enum class MessageIcon { none, information, warning, error, question };
enum class MessageAnswer { ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7 };
MessageAnswer message_box(const std::string& text, const std::string& title,
                          MessageButtons buttons = MessageButtons::ok, MessageIcon icon = MessageIcon::none);

// Dialog 103: the about box; the parameter is the program number - 64, as
// the frame passes it.
void about_box(int program_number);
// Dialog 112: keep the unsaved input as a temporary save? 1 yes, 0 no.
int temporary_save_dialog();

// Project dialogs 113 and 114 (the framework supplies the projects).
struct ProjectChoice {
  char drive = 'C';
  std::string name;  // UTF-8
  int number = 0;
};
struct ProjectDialogHooks {
  // Current project for dialog 113; false leaves the dialog empty.
  std::function<bool(ProjectChoice&)> current;
  // Drives that hold projects, for dialog 114.
  std::function<std::vector<char>()> drives;
  // Projects of a drive, in order of their numbers.
  std::function<std::vector<ProjectChoice>(char drive)> projects;
  // Makes a choice current; true when the project changed (raises 20112).
  std::function<bool(const ProjectChoice&)> change;
  // The project-change lock: while true, dialog 113 offers no choice.
  std::function<bool()> locked;
};
void set_project_dialog_hooks(ProjectDialogHooks hooks);

// Help files of commands 112, 115, 124 and 126: the framework names the host
// path of the file for a command (empty: no help file for it).
void set_help_file_hook(std::function<std::string(int command)> hook);

// Load-transfer dialog of command 120: returns 0 (cancelled), 1 own value
// (event -89), 2 bound value (event -88). Supplied by the load-transfer side.
void set_load_transfer_hook(std::function<int()> hook);

// The load-transfer dialogs of a numeric field. The dialog's data comes from
// the load-transfer side through plain lists and callbacks; texts UTF-8.
//
// The choice of a source: a position among `sources` (this project's and
// the installation's other projects' positions that published a data set),
// its support, load case and reaction by the names the callbacks give, and
// the factor; or an own value with a factor.
struct TransferSource {
  std::string name;   // the position's name, as a script step names it
  std::string label;  // the line the list shows (project, position, text)
};
struct TransferChoiceData {
  std::vector<TransferSource> sources;
  std::function<std::vector<std::string>(int source)> supports;
  std::function<std::vector<std::string>(int source)> load_cases;
  // The reactions offered for a support and load case (only those whose kind
  // suits the field), with the index of each in the data set.
  std::function<std::vector<std::pair<int, std::string>>(int source, int support, int load_case)> reactions;
  std::string unit;  // " [kN]" etc., shown beside the factor
  // The choice the dialog opens with.
  bool own = false;
  int source = -1, support = 0, load_case = 0, reaction = 0;
  double factor = 1.0, own_value = 0.0;
};
struct TransferChoice {
  enum Kind { cancelled, bound, own } kind = cancelled;
  int source = -1, support = 0, load_case = 0, reaction = 0;  // reaction: index in the data set
  double factor = 1.0, own_value = 0.0;
};
// Modal, centred on the frame. Headless: takes the next script step
//   transfer bind POSITION SUPPORT LOADCASE REACTION FACTOR
//   transfer own VALUE FACTOR
//   transfer cancel
// (names as the lists give them, one with blanks in double quotes:
// "Ri-Z Nr.1"; a name no list holds, or no step, cancels).
TransferChoice transfer_choice_dialog(const TransferChoiceData& data);

// Dialog 122: the binding of the field. The procedure is called with
// control 0 when the dialog opens and with each pressed button: 1 (OK, also
// the close box), 1020 (choose the source), 1021 (remove the binding); it
// sets the title and the value text (control 1025) and returns 0 when the
// dialog is to end with end_result. Returns that result. Headless: the
// buttons come from script steps "button ok", "button source" (1020) and
// "button remove" (1021); without one the dialog ends with OK.
using Dialog122Procedure =
    std::function<int(int control, std::string& title, std::string& value_text, int& end_result)>;
int transfer_dialog_122(const Dialog122Procedure& procedure);

// Centres a dialog window on the frame window (on the primary screen when
// there is no frame), kept on the screen.
void Center_Window(QWidget* dialog);

// A modal dialog of the program that shows a picture the program painted
// (the help dialogs 109 and 116): its client area at (x, y) of the mask
// window, the surface drawn in it, and its push button 1008 "OK", which
// closes it like the close box. Returns 1. Headless: noted; the steps that
// are no input are carried out with "shot" and "dump" writing the dialog's
// image and its 24 lines; then it closes (an "answer" ok or cancel is taken
// when the script gives one).
struct PictureDialog {
  int dialog = 116;
  int x = 0, y = 0;
  int button_x = 0, button_y = 0, button_width = 75, button_height = 23;
  const Surface* content = nullptr;
};
int picture_dialog(const PictureDialog& dialog);

// An input program that writes the listing of one position in a batch run
// shows, in place of its frame window, a small window that names the
// program and the position (texts UTF-8); headless: one line on standard
// error.
void show_input_list_window(const std::string& program, const std::string& position);

// A line on standard error in a headless run, after "quendra-host: ".
void headless_note(const std::string& text);

// Starts an outside program from an argument vector (never through a shell);
// false with a message box when it cannot be started.
bool start_outside_program(const std::vector<std::string>& argv);

// Runs fn on the GUI thread and waits for it (directly when already there).
void run_on_gui(const std::function<void()>& fn);

}  // namespace platform

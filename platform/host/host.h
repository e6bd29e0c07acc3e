// The window host of a program: the frame window with its menu, the mask
// window that shows the screen surface, the program thread, the clock timer,
// the clipboard, message boxes and the headless script engine. The
// application's own dialogs (project, about box, load transfer, input list)
// are the framework's (framework/window/frame_dialogs.h,
// framework/window/load_transfer_dialogs.h); the host reaches them through
// the hooks below and gives them the frame window and the script's replies.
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
//   await [WORD] [S]   waits until the program has been handed an event from
//                      outside (post_outside_event: another program handed it
//                      a command) that no earlier await took and whose text
//                      holds WORD (any text without one), at most S seconds
//                      (default 60; then a note and the script goes on); a
//                      headless program receives the outside events only
//                      here, those before the awaited one included
//   answer WORD        answer of the next message box or dialog:
//                      ok, cancel, yes, no, retry, ignore, abort
//   button WORD        button of the next dialog 122 (a reply step, see
//                      next_script_reply)
//   transfer ...       the next load-transfer choice (a reply step)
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
#include <optional>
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
// The title and the caption as set (GUI thread).
std::string frame_title();
std::string mask_caption();

// The frame window, parent of the dialogs of the layers above (GUI thread;
// nullptr while run_program has not made it).
QWidget* frame_window();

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
// The default button (Enter, and a headless run without an answer) is the
// first of the buttons unless default_answer names another of them.
MessageAnswer message_box(const std::string& text, const std::string& title,
                          MessageButtons buttons = MessageButtons::ok, MessageIcon icon = MessageIcon::none,
                          std::optional<MessageAnswer> default_answer = std::nullopt);

// A headless run's answer to a dialog of the program (GUI thread): the next
// "answer" step of the script when it is one of `allowed` (the steps that are
// no input are carried out until one turns up), else `fallback`, with a
// note on standard error that names `what`.
MessageAnswer headless_answer(const std::vector<MessageAnswer>& allowed, MessageAnswer fallback,
                              const std::string& what);

// A reply step of the script for a dialog of the layers above: "button" for
// dialog 122, "transfer" for the load-transfer choice. The next one of the
// verb (the steps that are no input are carried out until one turns up; an
// input step is left for the program's next wait), with the rest of its line
// and its line number; none when the script holds no more (GUI thread).
struct ScriptReply {
  std::string text;
  int line = 0;
};
std::optional<ScriptReply> next_script_reply(const std::string& verb);

// Frame commands served by the layers above (run on the GUI thread):
// command 119, the project dialog, returns true when the project changed
// (the host then raises event 20112); command 127, the about box. Without a
// hook the command does nothing.
void set_project_dialog_hook(std::function<bool()> hook);
void set_about_hook(std::function<void()> hook);

// Help files of commands 112, 115, 124 and 126: the framework names the host
// path of the file for a command (empty: no help file for it). The file is
// shown in its contents view by the suite's help viewer "helpview" of the
// program directory (started with the file as its one argument; a headless
// run notes the file and the view and starts the viewer headless too).
void set_help_file_hook(std::function<std::string(int command)> hook);
inline constexpr const char* help_viewer_program = "helpview";

// The calculator of command 113 that the installation names (a program
// name found on the path, or the absolute path of a program; started
// without arguments). Empty: the first of the common calculator programs
// found on the path.
void set_configured_calculator(const std::string& program);

// Brings the frame window to the front of the desktop (restored when it was
// minimised). Any thread.
void bring_to_front();

// Carries out a frame command (108..127) as its menu item does, for a button
// of the program's own screen (the project dialog, a help file). Any thread.
void run_frame_command(int command);

// Wakes the program thread with an event of kind kind_outside (a command
// another program handed over; the program fetches it from where its
// receiver left it). The text names it for the script's "await". Any
// thread.
void post_outside_event(const std::string& text = {});

// Load-transfer dialog of command 120: returns 0 (cancelled), 1 own value
// (event -89), 2 bound value (event -88). Supplied by the load-transfer side.
void set_load_transfer_hook(std::function<int()> hook);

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

// A line on standard error in a headless run, after "quendra-host: ".
void headless_note(const std::string& text);

// Starts an outside program from an argument vector (never through a shell);
// false with a message box when it cannot be started.
bool start_outside_program(const std::vector<std::string>& argv);

// Runs fn on the GUI thread and waits for it (directly when already there).
void run_on_gui(const std::function<void()>& fn);

}  // namespace platform

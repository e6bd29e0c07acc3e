/*
 * Runs the text screen on which a user picks positions of the current project and starts input,
 * batch computation or output for them. run_manager owns one Manager and loops over screen events:
 * keys and clicks become an Action, and act carries it out and redraws the list. Input and batch
 * programs get their orders through the command file STAPCOM, written before the start. Later
 * starts reach the loop through a mutex-guarded queue, filled by a socket callback and emptied one
 * request per outside event. A filter must be set before reload rebuilds the shown rows.
 */
#include "manager/manager_screen.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <set>

#include "framework/core/file_open.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/exit_chain.h"
#include "framework/window/screen_events.h"
#include "framework/window/text_cells.h"
#include "incl/commal.h"
#include "incl/qwmeta.h"
#include "manager/project_positions.h"
#include "platform/host/host.h"
#include "platform/system/codepage.h"
#include "incl/comdru.h"
#include "incl/que_mqw.h"
#include "positions/batch_list.h"
#include "positions/batch_lock.h"
#include "positions/batch_start.h"
#include "positions/control_files.h"
#include "positions/program_catalogue.h"
#include "services/general/batch_lock.h"
#include "services/general/instance_socket.h"
#include "services/general/message_host.h"
#include "services/general/program_start.h"

namespace manager {
namespace {

using framework::ScreenEvent;
using platform::Text;

// The list fills rows 8 to 19 (8 + 12 - 1) and draw_details uses 20 to 22 right below it, so a
// taller list means moving the detail, message and button rows as well.
constexpr int list_top = 8;
constexpr int list_rows = 12;
constexpr int message_row = 22;
constexpr int button_row = 23;
constexpr int cmd_project = 119;

enum class Action { open, compute, output, new_position, mark, project, end };

struct Button {
  const char* label;  // UTF-8, 10 columns
  Action action;
  char key;  // the hot key, lower case
};
// The order here is the order on the screen: draw_all and action_of_click both work out a button's
// column from its index.
constexpr Button buttons[] = {
    {" Öffnen   ", Action::open, 'o'},    {" Berechnen", Action::compute, 'b'},
    {" Ausgabe  ", Action::output, 'a'},  {" Neu      ", Action::new_position, 'n'},
    {" Markieren", Action::mark, 'm'},    {" Projekt  ", Action::project, 'p'},
    {" Ende     ", Action::end, 'e'},
};
constexpr int button_width = 11;
// Equal to the width, so the buttons touch: the first covers columns 2 to 12, the second 13 to 23,
// the seventh 68 to 78.
constexpr int button_step = 11;

// The requests that later starts handed over, taken by the program thread.
std::mutex requests_mutex;
// The listener's callback pushes at the back and take_request pops at the front, so requests are
// handled in the order they came. Both hold requests_mutex.
std::deque<std::vector<std::string>> requests;

struct Manager {
  Project project;
  std::string filter_code;  // empty: every program
  std::string filter_note;  // why the filter is not applied (UTF-8)
  // Points into project.positions, so a new value of project leaves these pointers dangling until
  // show_positions has filled the list again.
  std::vector<const PositionRow*> shown;
  // Numbers rather than pointers, so that the marks outlast a reload.
  std::set<int> marked;  // position numbers
  framework::ScreenList list{list_top, 2, list_rows, 78};
  std::string message;  // UTF-8, the line under the details
};

// Texts of the plan list and of the screen calls are in the OEM code page; messages, notes and
// program arguments are built in UTF-8. A text has to pass one of these two functions when it
// changes sides.
std::string oem(const std::string& utf8) { return platform::utf8_to_oem(utf8); }
std::string utf8(const std::string& oem_text) { return platform::oem_to_utf8(oem_text); }

// Cuts or pads by bytes, which are columns in OEM text but not in UTF-8, where "ü" counts as two;
// convert first, then fit. The padding also overwrites what a longer text left on the screen.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void note(const std::string& text) {
  if (platform::headless()) platform::headless_note("Projektverwaltung: " + text);
}

// Rebuilds the view from the project, the filter and the marks. It has to run after a change of
// project or filter_code.
void show_positions(Manager& m) {
  m.shown.clear();
  // Compares from the third character on, so the leading letter does not matter: the filter
  // "K.065" would also let a code "B.065" through.
  for (const PositionRow& row : m.project.positions)
    if (m.filter_code.empty() || row.code.substr(2) == m.filter_code.substr(2)) m.shown.push_back(&row);
  // Marks of positions that are no longer shown are dropped, so the marks that remain are rows the
  // user can find in the list.
  std::set<int> still;
  for (const PositionRow* row : m.shown)
    if (m.marked.count(row->number) != 0) still.insert(row->number);
  m.marked = still;
  m.list.keep_visible(static_cast<int>(m.shown.size()));
}

// Reads the project and its plan list again; the chosen position stays
// chosen when it is still there.
void reload(Manager& m) {
  // Taken before the project is replaced, while shown still points to live rows. 0 means no chosen
  // row and matches nothing later, because plan records are numbered from 1.
  const int chosen_number =
      m.list.chosen < static_cast<int>(m.shown.size()) ? m.shown[static_cast<std::size_t>(m.list.chosen)]->number : 0;
  // Destroys the rows that shown points to; nothing may use shown before the next call has rebuilt
  // it.
  m.project = read_project();
  show_positions(m);
  // The position may have another index now, for example 3 instead of 4 when an earlier one is
  // gone. If it is gone itself, the index stays as show_positions left it.
  for (std::size_t i = 0; i < m.shown.size(); ++i)
    if (m.shown[i]->number == chosen_number) m.list.chosen = static_cast<int>(i);
  // show_positions made this call for the old index; the loop may have changed it since.
  m.list.keep_visible(static_cast<int>(m.shown.size()));
}

// An empty name switches the filter off without a note. A name that code_of_program does not find
// also leads to all positions, but leaves a note for the program line of draw_all. The rows
// themselves change with the next reload.
void set_filter(Manager& m, const std::string& program) {
  m.filter_note.clear();
  m.filter_code = code_of_program(program);
  if (m.filter_code.empty() && !program.empty())
    m.filter_note = "Das Programm \"" + program + "\" ist nicht verzeichnet: alle Positionen.";
}

// The widths put the fields at offsets 0, 2, 19, 53, 59 and 69, under the words of the heading in
// draw_all; change both together.
std::string line_of(const Manager& m, const PositionRow& row) {
  std::string line = m.marked.count(row.number) != 0 ? "\xAF " : "  ";  // a » marks it
  line += fitted(row.name, 17);
  line += fitted(row.text_1, 33) + " ";
  line += fitted(row.code, 6);
  line += fitted(row.program.second, 10);
  line += state_letters(row);
  return line;
}

// Returns null when the list is empty or the index lies outside it, so callers have to test the
// result. The pointer is good until the next reload.
const PositionRow* chosen(const Manager& m) {
  if (m.list.chosen < 0 || m.list.chosen >= static_cast<int>(m.shown.size())) return nullptr;
  return m.shown[static_cast<std::size_t>(m.list.chosen)];
}

// Blanks rows 20 to 22 first, so that without a chosen row no details of the last one remain. The
// message is written in either case.
void draw_details(const Manager& m) {
  framework::Lmfill(20, 2, 3, 78, 2);
  if (const PositionRow* row = chosen(m)) {
    std::string detail = row->text_2;
    framework::Lmtief(20, 3, 76, " " + fitted(detail, 74));
    std::string state;
    // A held position shows who works on it in place of its stored states.
    if (!row->holder.empty()) {
      state = "in Arbeit bei " + row->holder;
      if (row->holder_pid > 0) state += " (Prozess " + std::to_string(row->holder_pid) + ")";
    } else {
      state = row->input ? "Eingabe gespeichert" : "keine Eingabedaten";
      if (row->computed) state += ", berechnet";
      if (row->print_list) state += ", Druckliste";
      if (row->temporary) state += ", Zwischensicherung";
    }
    // The state is built in UTF-8 and converted here, before the OEM texts of the plan list are
    // joined to it; converting the joined line would treat those as UTF-8.
    std::string line = oem(state);
    if (!row->changed.empty()) line += oem(", geändert ") + row->changed.substr(0, 16);
    if (!row->program.designation.empty()) line = row->program.designation + ": " + line;
    framework::Fnw(3, 21, 76, fitted(line, 76));
  }
  framework::Fnw(3, message_row, 76, fitted(oem(m.message), 76));
  std::string status = " ";
  if (const PositionRow* row = chosen(m)) status += row->name;
  framework::Lmtief(25, 27, 43, fitted(status, 43));
}

// Draws the details too, so this one call is enough after a change of the choice, the marks or the
// message.
void draw_list(const Manager& m) {
  std::vector<std::string> lines;
  for (const PositionRow* row : m.shown) lines.push_back(line_of(m, *row));
  if (lines.empty()) {
    // The list object does not draw when there are no lines, so the rows of an earlier view are
    // wiped here.
    framework::Lmfill(list_top, 2, list_rows, 78, 2);
    framework::Fnw(4, list_top + 1, 60, oem(m.filter_code.empty() ? "Das Projekt hat noch keine Positionen."
                                                                   : "Zu diesem Programm gibt es keine Positionen."));
  } else {
    m.list.draw(lines);
  }
  draw_details(m);
}

void draw_all(const Manager& m) {
  framework::Eas();
  framework::Lmtueb(2, 31, 17, "Projektverwaltung");
  framework::Fnw(3, 4, 10, "Projekt:");
  framework::Fnw(13, 4, 45, fitted(m.project.name.empty() ? oem("(ohne Namen)") : m.project.name, 45));
  framework::Fnw(59, 4, 20, fitted(oem("Laufwerk ") + m.project.drive + ", Nr. " + std::to_string(m.project.number), 20));
  framework::Fnw(3, 5, 10, "Programm:");
  std::string program = "alle";
  if (!m.filter_code.empty()) {
    // Reads the name table again on each full redraw with a filter. The OEM names become UTF-8
    // here because the whole line is converted back below.
    const ProgramName name = program_name(m.filter_code);
    program = utf8(name.second) + "  " + utf8(name.designation) + " (" + m.filter_code + ")";
  } else if (!m.filter_note.empty()) {
    program = m.filter_note;
  }
  framework::Fnw(13, 5, 66, fitted(oem(program), 66));
  framework::Lmprin(17, 18, 2, 7, 78,
                    fitted(oem("  Position         Text                              Code  Programm  Zustand"), 78), 1);
  for (std::size_t i = 0; i < std::size(buttons); ++i)
    framework::Lmknop(2 + static_cast<int>(i) * button_step, button_row, button_width, oem(buttons[i].label), 2, 0);
  framework::Fnw(3, 24, 76,
                 fitted(oem("E Eingabe  B berechnet  D Druckliste  Z Zwischensicherung  G gesperrt"), 76));
  draw_list(m);
}

// --- what the user does ------------------------------------------------------

// The command file for the program that is started: the action (3 a chosen
// position, 0 the program's own position manager) and the position; the
// print settings stay as they are.
void write_command_file(int action, const PositionRow* row) {
  positions::CommandFile file;
  int status = framework::caller_handles_missing;
  framework::Openan(commal.unit_framework, status, 7, "STAPCOM", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, 1);
  // The old contents are taken over so that fields not set below are written back unchanged. If
  // the file cannot be opened, the defaults of CommandFile are used.
  if (status == 0) positions::Lstapcom(file, commal.unit_framework);
  file.action = action;
  // Without a row the position fields keep what the file held before.
  if (row != nullptr) {
    file.position_number = row->number;
    file.position_name = Text<16>(row->name);
    file.position_text_1 = Text<50>(row->text_1);
    file.position_text_2 = Text<50>(row->text_2);
  }
  status = 0;
  framework::Openan(commal.unit_framework, status, 7, "STAPCOM", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 1);
  positions::Sstapcom(file, commal.unit_framework);
}

// Sets the message itself, so the caller just returns on true. The holder is the one found when
// the project was last read, and its name is used as UTF-8 without conversion.
bool held(Manager& m, const PositionRow& row) {
  if (row.holder.empty()) return false;
  m.message = "Position " + utf8(row.name) + " ist in Arbeit bei " + row.holder +
              (row.holder_pid > 0 ? " (Prozess " + std::to_string(row.holder_pid) + ")" : std::string()) +
              " und wird nicht geöffnet.";
  return true;
}

// The checks come before write_command_file, so a refused position leaves STAPCOM as it was. The
// file has to be written before the start, because the started program takes its order from it.
void open_position(Manager& m) {
  const PositionRow* row = chosen(m);
  if (row == nullptr) return;
  if (held(m, *row)) return;
  const positions::CatalogueProgram* program = positions::catalogue_program(row->code);
  if (program == nullptr || program->input.empty()) {
    m.message = "Das Eingabeprogramm der Positionen " + row->code + " gehört nicht zum Programmpaket.";
    return;
  }
  write_command_file(3, row);
  const std::string name = utf8(row->name);
  note("startet " + std::string(program->input) + " " + name);
  if (services::Run_Next_Windows_Program(std::vector<std::string>{std::string(program->input), name}) == services::start_done)
    m.message = "Position " + name + " wird in " + std::string(program->input) + " bearbeitet.";
}

// The filter's program goes first and the chosen row is the fallback, so a filtered list without
// positions can still get its first one.
void new_position(Manager& m) {
  std::string code = m.filter_code;
  if (code.empty()) {
    if (const PositionRow* row = chosen(m)) code = row->code;
  }
  const positions::CatalogueProgram* program = positions::catalogue_program(code);
  if (program == nullptr || program->input.empty()) {
    m.message = "Für eine neue Position zuerst ein Programm wählen (eine Position des Programms oder \"/s\").";
    return;
  }
  write_command_file(0, nullptr);
  note("startet " + std::string(program->input));
  if (services::Run_Next_Windows_Program(std::vector<std::string>{std::string(program->input)}) == services::start_done)
    m.message = std::string(program->input) + " ist gestartet: die neue Position in seiner Positionsverwaltung.";
}

void show_output(Manager& m) {
  const PositionRow* row = chosen(m);
  if (row == nullptr) return;
  const std::string name = utf8(row->name);
  if (!row->print_list) {
    m.message = "Zur Position " + name + " gibt es noch keine Druckliste.";
    return;
  }
  // As the chain starts it: a viewer that runs takes the position.
  std::string directory = utf8(framework::Cprdir().text);
  if (services::Run_MDI_Window(directory + name) != 0) {
    m.message = "Die Ausgabe der Position " + name + " steht im offenen Fenster der Textausgabe.";
    return;
  }
  // The path joined above needed the closing backslash; the /prj argument goes without it.
  if (!directory.empty() && directory.back() == '\\') directory.pop_back();
  // A position whose program has no second name in the name table is passed on by its code.
  const std::string program = row->program.second.empty() ? row->code : utf8(row->program.second);
  note("startet Textavo32 /s " + program + " /prj " + directory + " /pos " + name);
  if (services::Run_Next_Windows_Program(std::vector<std::string>{"Textavo32", "/s", program, "/prj", directory, "/pos", name}) ==
      services::start_done)
    m.message = "Die Ausgabe der Position " + name + " wird gezeigt.";
}

// The print settings of a batch in the command file that the batch program
// reads: option 1 prints every position (a PDF in the project folder where
// no printer is set up), option 0 computes without printing.
void write_batch_command_file(int option) {
  positions::CommandFile file;
  int status = framework::caller_handles_missing;
  framework::Openan(commal.unit_framework, status, 7, "STAPCOM", framework::open_old, framework::form_formatted,
                    framework::access_sequential, 0, 1);
  if (status == 0) positions::Lstapcom(file, commal.unit_framework);
  // set_print_slots works on comdru, so the slots of the file go there and come back afterwards.
  // They count from 0 in the file and from 1 in comdru: print_slots[0] is print_settings[1],
  // print_slots[19] is print_settings[20].
  for (std::size_t k = 0; k < 20; ++k) comdru.print_settings[k + 1] = file.print_slots[k];
  comdru.command_values[0] = file.value_27;
  positions::set_print_slots(option);
  for (std::size_t k = 0; k < 20; ++k) file.print_slots[k] = comdru.print_settings[k + 1];
  file.value_27 = comdru.command_values[0];
  file.action = 4;
  status = 0;
  framework::Openan(commal.unit_framework, status, 7, "STAPCOM", framework::open_unknown, framework::form_formatted,
                    framework::access_sequential, 0, 1);
  positions::Sstapcom(file, commal.unit_framework);
}

// The marked positions, or the chosen one, as one batch of the batch
// program; which of them can be computed the batch program decides when it
// comes to them. The manager takes the batch lock of the work files before
// it writes the batch list and hands it on to the batch program.
void compute(Manager& m) {
  std::vector<positions::BatchEntry> entries;
  std::vector<std::string> names;
  std::vector<std::string> refused;
  for (const PositionRow* row : m.shown) {
    // Without marks the chosen row alone is taken; with marks it counts only if it is marked
    // itself. Walking through shown puts the batch in list order, not in the order of marking.
    const bool wanted = m.marked.empty() ? row == chosen(m) : m.marked.count(row->number) != 0;
    if (!wanted) continue;
    const positions::CatalogueProgram* program = positions::catalogue_program(row->code);
    if (program == nullptr || program->calculation.empty()) {
      // Such rows are left out and the others go on; the refused names only decide which message
      // appears when nothing remains.
      refused.push_back(utf8(row->name));
      continue;
    }
    entries.push_back({Text<16>(row->name), Text<5>(row->code), row->number});
    names.push_back(utf8(row->name));
  }
  if (entries.empty()) {
    m.message = refused.empty() ? "Keine Position gewählt." : "Für diese Positionen gibt es kein Rechenprogramm.";
    return;
  }
  // A batch that runs owns the work files and the batch list: nothing of it
  // is overwritten.
  if (const auto running = services::batch_lock_holder(framework::full_file_name(4, 0, ""))) {
    m.message = "Es läuft schon eine Berechnung" +
                (running->position_name.empty() ? std::string()
                                                : " (Position " + utf8(running->position_name) + ")") +
                "; der Stapel wird nicht gestartet.";
    return;
  }
  if (entries.size() > static_cast<std::size_t>(positions::batch_records)) {
    m.message = "Ein Stapel fasst höchstens " + std::to_string(positions::batch_records) + " Positionen.";
    return;
  }
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  const services::MessageAnswer print = services::message_box(
      {"Berechnen",
       "Berechnet werden " + list +
           ".\n\nDie Ausgaben drucken? (Ohne eingerichteten Drucker wird jede Ausgabe als PDF-Datei im Ordner PDF "
           "des Projekts abgelegt.)\nJa: rechnen und drucken, Nein: nur rechnen.",
       services::MessageButtons::yes_no_cancel, services::MessageIcon::question,
       static_cast<services::FrameWindow>(que_mqw.frame_window)});
  if (print == services::MessageAnswer::cancel) {
    m.message = "Die Berechnung wurde nicht gestartet.";
    return;
  }
  // From here the work files are this batch's (a start at this moment by
  // another program is refused there or here, never both let through).
  if (!positions::take_batch_lock(entries.front().position_number, entries.front().name)) {
    m.message = "Es läuft schon eine Berechnung; der Stapel wird nicht gestartet.";
    return;
  }
  if (!positions::write_batch_list(commal.unit_batch_list, entries)) {
    positions::release_batch_lock();
    m.message = "Die Stapelliste STAP kann nicht geschrieben werden.";
    return;
  }
  // Yes gives option 1 and No option 0; cancel has already returned above.
  write_batch_command_file(print == services::MessageAnswer::yes ? 1 : 0);
  note("Stapel " + list + (print == services::MessageAnswer::yes ? " (mit Druck)" : " (ohne Druck)"));
  if (services::Run_Next_Windows_Program(std::vector<std::string>{"STAVRO"}) != services::start_done) {
    positions::release_batch_lock();
    return;
  }
  // The batch program holds the lock now; the manager keeps no hold of it.
  services::drop_handed_batch_lock();
  m.message = "Berechnung im Stapel: " + list;
  // Cleared only after a successful start: after a cancel or a failure the marks stay, and the
  // same choice can be tried again.
  m.marked.clear();
}

void toggle_mark(Manager& m) {
  const PositionRow* row = chosen(m);
  if (row == nullptr) return;
  // erase returns 1 when the number was marked, and the mark is gone; 0 means it was not marked,
  // so it is inserted.
  if (!m.marked.erase(row->number)) m.marked.insert(row->number);
  // Steps to the next row, so that pressing the blank repeatedly marks consecutive positions.
  m.list.move(framework::scan::down, static_cast<int>(m.shown.size()));
}

// Does not return, which is why the cases that call it in act and run_manager have no break.
[[noreturn]] void end_manager() {
  framework::Endmsk();
  platform::exit_program(0);
}

// Clears the message first, so that the line shown afterwards comes from this action and not from
// an earlier one.
void act(Manager& m, Action action) {
  m.message.clear();
  switch (action) {
    case Action::open: open_position(m); break;
    case Action::compute: compute(m); break;
    case Action::output: show_output(m); break;
    case Action::new_position: new_position(m); break;
    case Action::mark: toggle_mark(m); break;
    // Leaves without drawing the list: a changed project arrives in run_manager as the event
    // project_changed, which reloads and redraws everything.
    case Action::project: platform::run_frame_command(cmd_project); return;
    case Action::end: end_manager();
  }
  draw_list(m);
}

std::optional<Action> action_of_key(int character) {
  switch (character) {
    case 13: return Action::open;
    case 27: return Action::end;
    case 32: return Action::mark;
    // Both cases of the letter are listed because the folding below covers A to Z alone. Plain "o"
    // opens too, through the button table.
    case 0x94:  // ö
    case 0x99:  // Ö
      return Action::open;
    default: break;
  }
  // For example "B", 66, becomes 98, "b", and finds Action::compute in the table.
  const int lower = character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
  for (const Button& b : buttons)
    if (b.key == lower) return b.action;
  return std::nullopt;
}

// Column 25 on the button row belongs to the third button, as its left edge is 2 + 2 * 11 = 24 and
// 24 <= 25 < 35: Action::output.
std::optional<Action> action_of_click(int row, int column) {
  if (row != button_row) return std::nullopt;
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    const int left = 2 + static_cast<int>(i) * button_step;
    if (column >= left && column < left + button_width) return buttons[i].action;
  }
  return std::nullopt;
}

// The next request handed over (each came with its own outside event).
void take_request(Manager& m) {
  std::vector<std::string> words;
  {
    // Held just while one request is copied out: reload below reads files and would otherwise keep
    // the listener's callback waiting.
    std::lock_guard lock(requests_mutex);
    if (requests.empty()) return;
    words = requests.front();
    requests.pop_front();
  }
  const Request r = request_of_words(words);
  std::string shown_words;
  for (const std::string& w : words) shown_words += " " + w;
  note("Auftrag" + (shown_words.empty() ? std::string(" (ohne Wörter)") : shown_words));
  // Set before reload, which applies it. The refresh flag needs no branch of its own, because
  // reload runs for each request taken.
  if (r.filter) set_filter(m, r.program);
  // Each unknown word overwrites the message, so the last one is shown.
  for (const std::string& w : r.unknown) m.message = "Unbekannter Auftrag an die Projektverwaltung: " + w;
  reload(m);
  // A program that ends brings the manager to the front: what it changed
  // is shown.
  if (r.foreground || r.filter || words.empty()) platform::bring_to_front();
}

}  // namespace

// The word after "/s" is taken as the program name whatever it is, and a "/s" at the end gives an
// empty name, which means no filter. Thus "/s Abc /x" gives filter true, program "Abc" and "/x"
// among the unknown words.
Request request_of_words(const std::vector<std::string>& words) {
  Request r;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "/s" || w == "/S") {
      r.filter = true;
      r.program = i + 1 < words.size() ? words[++i] : std::string();
    } else if (w == "/vordergrund") {
      r.foreground = true;
    } else if (w == "/aktualisieren") {
      r.refresh = true;
    } else {
      r.unknown.push_back(w);
    }
  }
  return r;
}

void run_manager(const std::vector<std::string>& words) {
  Manager m;
  // Later starts hand their command line over; the program thread takes it
  // at its next wait.
  services::InstanceListener listener;
  const bool listening = listener.listen(services::manager_socket_path(), [](const std::string& request) {
    {
      // Queued before the event is posted, so the program thread finds the request when the event
      // wakes it. The callback touches the queue and not the Manager, which belongs to the program
      // thread.
      std::lock_guard lock(requests_mutex);
      requests.push_back(services::words_of_request(request));
    }
    platform::post_outside_event(request);
    return std::string("1");
  });
  // The manager goes on in both cases; when listen failed it just gets no requests from later
  // starts.
  note(listening ? "nimmt Aufträge an" : "eine andere Verwaltung nimmt die Aufträge an");
  const Request start = request_of_words(words);
  if (start.filter) set_filter(m, start.program);
  for (const std::string& w : start.unknown) m.message = "Unbekannter Auftrag an die Projektverwaltung: " + w;
  reload(m);
  // No position is held here: the project dialog may change the project.
  qwmeta.project.change_lock = 0;
  draw_all(m);
  for (;;) {
    const ScreenEvent e = framework::next_screen_event();
    const int count = static_cast<int>(m.shown.size());
    switch (e.kind) {
      case ScreenEvent::Kind::close: end_manager();
      case ScreenEvent::Kind::project_changed:
        // Marks are position numbers, and in another project the same numbers would mean other
        // positions.
        m.marked.clear();
        m.list.chosen = m.list.first = 0;
        reload(m);
        draw_all(m);
        break;
      case ScreenEvent::Kind::outside:
        take_request(m);
        draw_all(m);
        break;
      case ScreenEvent::Kind::special:
        if (m.list.move(e.scan, count)) draw_list(m);
        break;
      case ScreenEvent::Kind::key:
        if (const auto a = action_of_key(e.character)) act(m, *a);
        break;
      case ScreenEvent::Kind::alt:
        // Codes up to 32, which include Enter, Escape and the blank, do nothing together with Alt.
        if (const auto a = action_of_key(e.character); a && e.character > 32) act(m, *a);
        break;
      case ScreenEvent::Kind::click:
        // The list is asked first; a click that it does not take is tried on the buttons.
        if (m.list.click(e.row, e.column, count)) {
          draw_list(m);
        } else if (const auto a = action_of_click(e.row, e.column)) {
          act(m, *a);
        }
        break;
    }
  }
}

}  // namespace manager

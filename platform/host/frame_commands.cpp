// The frame commands of the menu and of their keys (GUI thread): leave,
// copy and paste, the help commands and the calculator (outside programs),
// temporary save, and the commands the layers above serve through their
// hooks (project, load transfer, about box).
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <thread>

#include "platform/host/host_state.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"

namespace platform {
namespace window_host {
namespace {

// --- outside programs ----------------------------------------------------------

// A plain file that no one may execute and that is no launcher entry.
bool openable_document(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::is_regular_file(st)) return false;
  using std::filesystem::perms;
  if ((st.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none) return false;
  std::string ending = file.extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending != ".desktop";
}

// The help viewer of the suite, beside the running program.
std::filesystem::path help_viewer() { return program_directory() / help_viewer_program; }

void open_help(int command) {
  const HostState& h = host();
  const std::string path = h.help_hook ? h.help_hook(command) : std::string();
  if (path.empty()) {
    message_box_on_gui("Für diesen Befehl ist keine Hilfedatei eingerichtet.", "Hilfe", MessageButtons::ok,
                       MessageIcon::information);
    return;
  }
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  if (ec || !std::filesystem::exists(file)) {
    message_box_on_gui("Die Hilfedatei wurde nicht gefunden:\n" + path, "Hilfe", MessageButtons::ok,
                       MessageIcon::warning);
    return;
  }
  // The name comes from the help index, a data file: only a plain document
  // is shown, never something a viewer might run (a program, a script, a
  // launcher entry).
  if (!openable_document(file)) {
    message_box_on_gui("Die Hilfedatei ist kein Dokument und wird nicht geöffnet:\n" + file.string(), "Hilfe",
                       MessageButtons::ok, MessageIcon::warning);
    return;
  }
  const std::filesystem::path viewer = help_viewer();
  if (::access(viewer.c_str(), X_OK) != 0) {
    message_box_on_gui("Das Hilfeprogramm \"" + std::string(help_viewer_program) + "\" ist im Programmverzeichnis " +
                           program_directory().string() +
                           " nicht vorhanden.\nDie Installation des Programmpakets ist unvollständig.",
                       "Hilfe", MessageButtons::ok, MessageIcon::warning);
    return;
  }
  if (h.headless) note("Hilfe: Datei " + file.string() + ", Inhalt");
  // The viewer is a program of the suite: a headless run starts it headless
  // too, with its own script and exit files.
  const ProcessResult started = start_process(viewer, {file.string()}, false);
  if (!started.started) {
    message_box_on_gui("Das Hilfeprogramm kann nicht gestartet werden.", "Hilfe", MessageButtons::ok,
                       MessageIcon::error);
    return;
  }
  std::thread([pid = started.pid] { wait_process(pid); }).detach();
}

void start_calculator() {
  static const char* const calculators[] = {"gnome-calculator", "kcalc",     "galculator",
                                            "qalculate-gtk",    "mate-calc", "xcalc"};
  const std::string configured = host().configured_calculator;
  if (!configured.empty()) {
    // A name from the installation's settings: one program, no arguments.
    start_outside_program({configured});
    return;
  }
  for (const char* name : calculators) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) {
      start_outside_program({name});
      return;
    }
  }
  std::string list;
  for (const char* name : calculators) list += std::string(list.empty() ? "" : ", ") + name;
  message_box_on_gui("Auf diesem Rechner ist kein Taschenrechner-Programm installiert.\nGesucht: " + list +
                         "\n(Ein anderes Programm nennt \"quendra.ini\", Abschnitt [Programme], Schlüssel Rechner.)",
                     "Taschenrechner", MessageButtons::ok, MessageIcon::information);
}

}  // namespace

void frame_command(int command) {
  HostState& h = host();
  switch (command) {
    case cmd_leave: capture(key_delivery(27, 0, kind_character, flag_close_box)); break;
    case cmd_copy: {
      std::string text = captured_events().exchange_text();
      if (text.size() > exchange_length - 1) text.resize(exchange_length - 1);
      if (!put_on_clipboard(oem_to_utf8(text)))
        message_box_on_gui("Otvorenie Clipboardu", "CHYBA !!!", MessageButtons::ok, MessageIcon::none);
      break;
    }
    case cmd_paste: {
      Delivery d = key_delivery(13, 0, kind_paste, cmd_paste);
      if (const std::optional<std::string> text = clipboard_contents()) {
        if (text->empty()) break;  // no text on the clipboard: no event
        std::string oem = utf8_to_oem(*text);
        if (oem.size() > exchange_length) oem.resize(exchange_length);
        d.exchange = oem;
      }
      capture(d);
      break;
    }
    case cmd_field_help: capture(key_delivery(59, 112, kind_special, cmd_field_help)); break;
    case cmd_help_contents:
    case cmd_program_help:
    case cmd_input_help:
    case cmd_operating_help: open_help(command); break;
    case cmd_calculator: start_calculator(); break;
    case cmd_temporary_save: capture(key_delivery(0, 0, kind_temporary_save, cmd_temporary_save)); break;
    case cmd_project:
      if (h.project_dialog_hook && h.project_dialog_hook())
        capture(key_delivery(27, 0, kind_project_changed, cmd_project));
      break;
    case cmd_load_transfer: {
      if (!h.load_transfer_hook) {
        message_box_on_gui("Die Lastübernahme ist in diesem Programm nicht eingerichtet.", "Lastübernahme",
                           MessageButtons::ok, MessageIcon::information);
        break;
      }
      // The wait cursor over the window (a headless run has none).
      if (!h.headless) QApplication::setOverrideCursor(Qt::WaitCursor);
      const int result = h.load_transfer_hook();
      if (!h.headless) QApplication::restoreOverrideCursor();
      if (result == 1) capture(key_delivery(13, 0, kind_transfer_own, cmd_load_transfer));
      if (result == 2) capture(key_delivery(13, 0, kind_transfer_bound, 121));
      break;
    }
    case cmd_about:
      if (h.about_hook) h.about_hook();
      break;
    default: break;
  }
}

}  // namespace window_host

using namespace window_host;

bool start_outside_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  bool ok = false;
  run_on_gui([&] {
    // A bare name is looked for on the path; an absolute path must name a
    // program file itself.
    const std::filesystem::path named(argv[0]);
    QString program;
    if (named.is_absolute()) {
      if (::access(named.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(named)) program = qs(argv[0]);
    } else if (argv[0].find('/') == std::string::npos) {
      program = QStandardPaths::findExecutable(qs(argv[0]));
    }
    if (program.isEmpty()) {
      message_box_on_gui("Das Programm \"" + argv[0] + "\" ist auf diesem Rechner nicht installiert.", "Programmstart",
                         MessageButtons::ok, MessageIcon::warning);
      return;
    }
    if (host().headless) {
      std::string line;
      for (const std::string& a : argv) line += " " + a;
      note("Skriptlauf, Programmstart unterdrückt:" + line);
      ok = true;
      return;
    }
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i) args << qs(argv[i]);
    ok = QProcess::startDetached(program, args);
    if (!ok) {
      message_box_on_gui("Das Programm \"" + argv[0] + "\" konnte nicht gestartet werden.", "Programmstart",
                         MessageButtons::ok, MessageIcon::error);
    }
  });
  return ok;
}

}  // namespace platform

// Window host: frame window, mask window, program thread, clock, menu
// commands, clipboard, message boxes, dialogs and the script player.
#include "platform/host/host.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <locale>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/host/event_record.h"
#include "platform/host/key_codes.h"
#include "platform/host/resources.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"
#include "platform/system/process.h"

namespace platform {

// ---------------------------------------------------------------------------
// Event record

std::string EventRecord::exchange_text() const {
  std::lock_guard lock(exchange_mutex_);
  return std::string(exchange_.data());
}

void EventRecord::set_exchange_text(std::string_view oem) {
  std::lock_guard lock(exchange_mutex_);
  exchange_.fill('\0');
  const std::size_t n = std::min(oem.size(), exchange_length);
  for (std::size_t i = 0; i < n; ++i) exchange_[i] = oem[i];
}

EventRecord& captured_events() {
  static EventRecord record;
  return record;
}

namespace {

// One input as the window side hands it to the record.
struct Delivery {
  std::int32_t scan_code = 0;
  std::int32_t character_code = 0;
  std::int32_t kind = 0;
  std::int32_t flag = 0;
  std::int32_t mouse_message = no_mouse_message;
  std::int32_t mouse_buttons = 0;
  std::int32_t mouse_position = 0;
  std::optional<std::string> exchange;  // paste: the clipboard text (OEM)
  bool is_move() const { return mouse_message == msg_mouse_move; }
};

Delivery key_delivery(std::int32_t scan, std::int32_t character, std::int32_t kind, std::int32_t flag) {
  Delivery d;
  d.scan_code = scan;
  d.character_code = character;
  d.kind = kind;
  d.flag = flag;
  return d;
}

Delivery mouse_delivery(std::int32_t message, std::int32_t buttons, int x, int y) {
  Delivery d;
  d.kind = kind_mouse;
  d.flag = kind_mouse;
  d.mouse_message = message;
  d.mouse_buttons = buttons;
  d.mouse_position = pack_mouse_position(x, y);
  return d;
}

// A script step.
struct Step {
  std::string verb;
  std::string rest;  // the rest of the line after one blank
  int line = 0;
};

class MaskWidget;
class FrameWindow;

// Everything the host shares between the GUI thread and the program thread.
struct HostState {
  std::mutex mutex;
  std::condition_variable wake;
  bool waiting = false;  // the program thread waits for an event
  bool shutting_down = false;
  std::deque<Delivery> queue;  // inputs not yet delivered (GUI side)

  bool headless = false;
  std::vector<Step> script;
  std::size_t next_step = 0;
  int close_events_after_end = 0;
  std::deque<MessageAnswer> answers;
  std::deque<int> dialog_buttons;  // "button" steps for dialog 122
  std::deque<Step> transfers;      // "transfer" steps for the source choice

  std::string exit_shot, exit_dump;
  const Surface* dialog_surface = nullptr;  // a picture dialog is up (GUI thread)
  std::atomic<int> exit_code{0};
  std::atomic<bool> exit_requested{false};
  std::atomic<bool> program_finished{false};

  std::array<std::atomic<bool>, last_command - first_command + 1> enabled{};

  std::atomic<int> pointer_x{0}, pointer_y{0};
  std::atomic<bool> left_down{false}, right_down{false}, right_pressed{false};

  // The primary screen, taken at start (0 height: no host ran).
  std::atomic<int> screen_height{0};
  std::atomic<int> screen_depth{0};

  ProjectDialogHooks project_hooks;
  std::function<std::string(int)> help_hook;
  std::function<int()> load_transfer_hook;
  std::string title = resource_string(string_frame_title);
  std::atomic<int> program_number{0};  // digits 3 to 5 of the program code
  std::string caption;

  QApplication* app = nullptr;
  FrameWindow* frame = nullptr;
  QWidget* input_list = nullptr;  // replaces the frame while a listing is written
  MaskWidget* mask = nullptr;
  QTimer* clock = nullptr;
  std::thread::id gui_thread;
  std::atomic<bool> gui_running{false};
  std::atomic<bool> repaint_pending{false};
};

HostState& host() {
  static HostState state;
  return state;
}

bool on_gui_thread() { return std::this_thread::get_id() == host().gui_thread; }

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

void note(const std::string& text) { std::cerr << "quendra-host: " << text << std::endl; }

// --- delivery to the program thread (GUI thread, state mutex held) ----------

void deliver_locked(const Delivery& d) {
  EventRecord& r = captured_events();
  if (d.exchange) r.set_exchange_text(*d.exchange);
  r.scan_code.store(d.scan_code, std::memory_order_relaxed);
  r.character_code.store(d.character_code, std::memory_order_relaxed);
  r.kind.store(d.kind, std::memory_order_relaxed);
  r.mouse_message.store(d.mouse_message, std::memory_order_relaxed);
  r.mouse_buttons.store(d.mouse_buttons, std::memory_order_relaxed);
  r.mouse_position.store(d.mouse_position, std::memory_order_relaxed);
  r.captured.store(d.flag, std::memory_order_release);
  host().waiting = false;
  host().wake.notify_all();
}

bool record_busy() {
  const EventRecord& r = captured_events();
  return r.captured.load(std::memory_order_acquire) != 0 || r.pending_timer.load(std::memory_order_acquire) != 0;
}

void deliver_tick_locked() {
  captured_events().pending_timer.store(clock_timer_id, std::memory_order_release);
  host().waiting = false;
  host().wake.notify_all();
}

bool run_script_step();  // GUI thread; false when the script has ended

// Hands the next input to a waiting program thread (GUI thread).
void feed() {
  HostState& h = host();
  std::unique_lock lock(h.mutex);
  while (h.waiting && !record_busy() && !h.shutting_down) {
    if (!h.queue.empty()) {
      Delivery d = h.queue.front();
      h.queue.pop_front();
      if (d.kind == kind_clock && d.flag == 0) {
        deliver_tick_locked();
      } else {
        deliver_locked(d);
      }
      return;
    }
    if (!h.headless) return;
    lock.unlock();
    const bool more = run_script_step();
    lock.lock();
    if (!more && h.queue.empty() && h.waiting && !record_busy()) {
      // Script done: the program sees the close box at every further wait.
      if (++h.close_events_after_end > 1000) {
        note("Skript zu Ende, das Programm endet nicht: Abbruch mit Code 125");
        lock.unlock();
        exit_program(125);
      }
      deliver_locked(key_delivery(27, 0, kind_character, flag_close_box));
      return;
    }
  }
}

void post_feed() {
  if (!host().gui_running || !host().app) return;
  QMetaObject::invokeMethod(
      host().app, [] { feed(); }, Qt::QueuedConnection);
}

// Queues an input of the window (GUI thread); consecutive mouse moves merge.
void capture(const Delivery& d) {
  HostState& h = host();
  {
    std::lock_guard lock(h.mutex);
    if (d.is_move() && !h.queue.empty() && h.queue.back().is_move()) {
      h.queue.back() = d;
    } else if (h.queue.size() < 256) {
      h.queue.push_back(d);
    }
  }
  feed();
}

void clock_tick() {
  HostState& h = host();
  std::lock_guard lock(h.mutex);
  if (h.waiting && h.queue.empty() && !record_busy()) deliver_tick_locked();
}

// --- screen output ------------------------------------------------------------

bool write_dump(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out << screen().text_dump();
  return static_cast<bool>(out);
}

// While a picture dialog is up, its image and its 24 lines.
bool write_dialog_dump(const std::string& path, const Surface& dialog) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  std::istringstream lines(dialog.text_dump());
  std::string line;
  for (int n = 0; n < 24 && std::getline(lines, line); ++n) out << line << "\n";
  return static_cast<bool>(out);
}

void write_shot_and_dump(const std::string& shot, const std::string& dump) {
  if (const Surface* dialog = host().dialog_surface) {
    if (!shot.empty() && !dialog->save_png(shot)) note("Bildschirmfoto nicht geschrieben: " + shot);
    if (!dump.empty() && !write_dialog_dump(dump, *dialog)) note("Bildschirminhalt nicht geschrieben: " + dump);
    return;
  }
  if (!shot.empty() && !screen().save_png(shot)) note("Bildschirmfoto nicht geschrieben: " + shot);
  if (!dump.empty() && !write_dump(dump)) note("Bildschirminhalt nicht geschrieben: " + dump);
}

// --- the mask window -----------------------------------------------------------

class MaskWidget : public QWidget {
 public:
  explicit MaskWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
  }

  void refresh() {
    image_ = platform::screen().snapshot();
    if (image_.isNull()) {
      image_ = QImage(platform::screen().width(), platform::screen().height(), QImage::Format_RGB32);
      image_.fill(QColor(192, 192, 192));
    }
    if (size() != image_.size()) setFixedSize(image_.size());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image_);
  }

  bool event(QEvent* e) override {
    // Tab and Shift+Tab belong to the masks, not to the focus chain.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        keyPressEvent(k);
        return true;
      }
    }
    return QWidget::event(e);
  }

  void keyPressEvent(QKeyEvent* e) override;

  void mouseMoveEvent(QMouseEvent* e) override { mouse(msg_mouse_move, e); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) mouse(msg_left_down, e);
    if (e->button() == Qt::RightButton) mouse(msg_right_down, e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) mouse(msg_left_up, e);
    if (e->button() == Qt::RightButton) mouse(msg_right_up, e);
  }

 private:
  void mouse(std::int32_t message, QMouseEvent* e) {
    HostState& h = host();
    const QPoint pos = e->position().toPoint();
    h.pointer_x = pos.x();
    h.pointer_y = pos.y();
    h.left_down = (e->buttons() & Qt::LeftButton) != 0;
    h.right_down = (e->buttons() & Qt::RightButton) != 0;
    if (message == msg_right_down) h.right_pressed = true;
    std::int32_t flags = 0;
    if (e->buttons() & Qt::LeftButton) flags |= button_flag_left;
    if (e->buttons() & Qt::RightButton) flags |= button_flag_right;
    capture(mouse_delivery(message, flags, pos.x(), pos.y()));
  }

  QImage image_;
};

void frame_command(int command);

// Turns a key into an event or a frame command (GUI thread).
void handle_key(const KeyStroke& stroke) {
  const KeyCapture c = translate_key(stroke);
  if (c.what == KeyCapture::What::event) {
    capture(key_delivery(c.scan_code, c.character_code, c.kind, c.flag));
  } else if (c.what == KeyCapture::What::command) {
    const bool needs_enabled =
        c.command == cmd_load_transfer || c.command == cmd_input_help || c.command == cmd_temporary_save;
    if (!needs_enabled || menu_item_enabled(c.command)) frame_command(c.command);
  }
}

void MaskWidget::keyPressEvent(QKeyEvent* e) {
  KeyStroke s;
  s.key = e->key();
  const QString text = e->text();
  s.character = text.isEmpty() ? 0 : static_cast<char32_t>(text.toUcs4().value(0));
  s.alt = (e->modifiers() & Qt::AltModifier) != 0;
  s.ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
  s.shift = (e->modifiers() & Qt::ShiftModifier) != 0;
  s.keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
  s.autorepeat = e->isAutoRepeat();
  if (s.alt && s.character == 0 && s.key >= 0x20 && s.key < 0x100) {
    // Alt combinations often come without text: the character of the key.
    char32_t c = static_cast<char32_t>(s.key);
    if (!s.shift && ((c >= U'A' && c <= U'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC)) c += 0x20;
    s.character = c;
  }
  handle_key(s);
}

// --- the frame window ----------------------------------------------------------

class FrameWindow : public QMainWindow {
 public:
  FrameWindow() {
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    mask_ = new MaskWidget(this);
    setCentralWidget(mask_);
    for (const MenuColumn& column : resource_menu(menu_frame)) {
      QMenu* menu = menuBar()->addMenu(qs(column.title));
      for (const MenuItem& item : column.items) {
        if (item.command == 0) {
          menu->addSeparator();
          continue;
        }
        QAction* action = menu->addAction(qs(item.text));
        const int id = item.command;
        actions_[id] = action;
        connect(action, &QAction::triggered, this, [id] { frame_command(id); });
      }
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    update_title();
  }

  MaskWidget* mask() const { return mask_; }

  void update_title() {
    const HostState& h = host();
    setWindowTitle(h.caption.empty() ? qs(h.title) : qs(h.title + " - " + h.caption));
  }

  void apply_enabled(int command, bool enabled) {
    auto it = actions_.find(command);
    if (it != actions_.end()) it->second->setEnabled(enabled);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (host().exit_requested) {
      e->accept();
      return;
    }
    // The close box acts as Esc for the program, which ends itself.
    e->ignore();
    frame_command(cmd_leave);
  }

 private:
  MaskWidget* mask_ = nullptr;
  std::map<int, QAction*> actions_;
};

// --- message boxes and dialogs (GUI thread) ------------------------------------

std::optional<MessageAnswer> parse_answer(const std::string& word) {
  static const std::map<std::string, MessageAnswer> words = {
      {"ok", MessageAnswer::ok},       {"cancel", MessageAnswer::cancel}, {"abort", MessageAnswer::abort},
      {"retry", MessageAnswer::retry}, {"ignore", MessageAnswer::ignore}, {"yes", MessageAnswer::yes},
      {"no", MessageAnswer::no}};
  auto it = words.find(word);
  if (it == words.end()) return std::nullopt;
  return it->second;
}

std::vector<MessageAnswer> answers_of(MessageButtons b) {
  using A = MessageAnswer;
  switch (b) {
    case MessageButtons::ok: return {A::ok};
    case MessageButtons::ok_cancel: return {A::ok, A::cancel};
    case MessageButtons::yes_no: return {A::yes, A::no};
    case MessageButtons::yes_no_cancel: return {A::yes, A::no, A::cancel};
    case MessageButtons::retry_cancel: return {A::retry, A::cancel};
    case MessageButtons::abort_retry_ignore: return {A::abort, A::retry, A::ignore};
  }
  return {A::ok};
}

bool is_input_step(const std::string& verb);
void run_step(const Step& step);

// The next scripted answer: steps that are no input are carried out until an
// answer turns up; an input step is left for the program's next wait.
std::optional<MessageAnswer> scripted_answer() {
  HostState& h = host();
  while (h.answers.empty() && h.next_step < h.script.size() && !is_input_step(h.script[h.next_step].verb)) {
    run_step(h.script[h.next_step++]);
  }
  if (h.answers.empty()) return std::nullopt;
  const MessageAnswer a = h.answers.front();
  h.answers.pop_front();
  return a;
}

MessageAnswer headless_answer(const std::vector<MessageAnswer>& allowed, MessageAnswer fallback,
                              const std::string& what) {
  const std::optional<MessageAnswer> a = scripted_answer();
  if (a && std::find(allowed.begin(), allowed.end(), *a) != allowed.end()) return *a;
  note(std::string(a ? "Skript-Antwort passt nicht zu " : "keine Skript-Antwort für ") + what + ": Vorgabe-Knopf");
  return fallback;
}

MessageAnswer message_box_on_gui(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) {
  const std::vector<MessageAnswer> allowed = answers_of(buttons);
  if (host().headless) {
    note("Meldung \"" + title + "\": " + text);
    return headless_answer(allowed, allowed.front(), "Meldung \"" + title + "\"");
  }
  QMessageBox box(host().frame);
  box.setWindowTitle(qs(title));
  box.setText(qs(text));
  switch (icon) {
    case MessageIcon::none: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::question: box.setIcon(QMessageBox::Question); break;
  }
  std::map<QAbstractButton*, MessageAnswer> by_button;
  static const std::map<MessageAnswer, const char*> labels = {{MessageAnswer::ok, "OK"},
                                                              {MessageAnswer::cancel, "Abbrechen"},
                                                              {MessageAnswer::abort, "Abbrechen"},
                                                              {MessageAnswer::retry, "Wiederholen"},
                                                              {MessageAnswer::ignore, "Ignorieren"},
                                                              {MessageAnswer::yes, "Ja"},
                                                              {MessageAnswer::no, "Nein"}};
  for (MessageAnswer a : allowed) {
    const QMessageBox::ButtonRole role =
        (a == MessageAnswer::cancel || a == MessageAnswer::no || a == MessageAnswer::abort) ? QMessageBox::RejectRole
                                                                                            : QMessageBox::AcceptRole;
    QPushButton* b = box.addButton(QString::fromUtf8(labels.at(a)), role);
    by_button[b] = a;
    if (a == allowed.front()) box.setDefaultButton(b);
  }
  box.exec();
  auto it = by_button.find(box.clickedButton());
  if (it != by_button.end()) return it->second;
  // Closed without a button: the cancelling answer when there is one.
  for (MessageAnswer a : allowed) {
    if (a == MessageAnswer::cancel || a == MessageAnswer::no) return a;
  }
  return allowed.front();
}

// Dialog 113 (project information) with dialog 114 (project choice) behind
// button 3; returns true when the dialog was confirmed, with the choice.
bool project_dialog(ProjectChoice& choice);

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
  // The name comes from the help index, a data file: the viewer opens
  // documents only, never something it would run (a program, a script, a
  // launcher entry).
  if (!openable_document(file)) {
    message_box_on_gui("Die Hilfedatei ist kein Dokument und wird nicht geöffnet:\n" + file.string(), "Hilfe",
                       MessageButtons::ok, MessageIcon::warning);
    return;
  }
  start_outside_program({"xdg-open", file.string()});
}

void start_calculator() {
  static const char* const calculators[] = {"gnome-calculator", "kcalc",     "galculator",
                                            "qalculate-gtk",    "mate-calc", "xcalc"};
  for (const char* name : calculators) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) {
      start_outside_program({name});
      return;
    }
  }
  std::string list;
  for (const char* name : calculators) list += std::string(list.empty() ? "" : ", ") + name;
  message_box_on_gui("Auf diesem Rechner ist kein Taschenrechner-Programm installiert.\nGesucht: " + list,
                     "Taschenrechner", MessageButtons::ok, MessageIcon::information);
}

// --- frame commands (GUI thread) -------------------------------------------------

void frame_command(int command) {
  HostState& h = host();
  switch (command) {
    case cmd_leave: capture(key_delivery(27, 0, kind_character, flag_close_box)); break;
    case cmd_copy: {
      std::string text = captured_events().exchange_text();
      if (text.size() > exchange_length - 1) text.resize(exchange_length - 1);
      QClipboard* clip = QGuiApplication::clipboard();
      if (!clip) {
        message_box_on_gui("Otvorenie Clipboardu", "CHYBA !!!", MessageButtons::ok, MessageIcon::none);
        break;
      }
      clip->setText(qs(oem_to_utf8(text)));
      break;
    }
    case cmd_paste: {
      QClipboard* clip = QGuiApplication::clipboard();
      Delivery d = key_delivery(13, 0, kind_paste, cmd_paste);
      if (clip) {
        const QString text = clip->text();
        if (text.isEmpty()) break;  // no text on the clipboard: no event
        std::string oem = utf8_to_oem(text.toStdString());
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
    case cmd_project: {
      ProjectChoice choice;
      if (!project_dialog(choice)) break;
      const bool locked = h.project_hooks.locked ? h.project_hooks.locked() : true;
      if (locked || !h.project_hooks.change) break;
      if (h.project_hooks.change(choice)) capture(key_delivery(27, 0, kind_project_changed, cmd_project));
      break;
    }
    case cmd_load_transfer: {
      if (!h.load_transfer_hook) {
        message_box_on_gui("Die Lastübernahme ist in diesem Programm nicht eingerichtet.", "Lastübernahme",
                           MessageButtons::ok, MessageIcon::information);
        break;
      }
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const int result = h.load_transfer_hook();
      QApplication::restoreOverrideCursor();
      if (result == 1) capture(key_delivery(13, 0, kind_transfer_own, cmd_load_transfer));
      if (result == 2) capture(key_delivery(13, 0, kind_transfer_bound, 121));
      break;
    }
    case cmd_about: about_box(h.program_number - 64); break;
    default: break;
  }
}

// --- script ---------------------------------------------------------------------

bool is_input_step(const std::string& verb) {
  return verb == "key" || verb == "text" || verb == "click" || verb == "rclick" || verb == "move" ||
         verb == "clickpx" || verb == "press" || verb == "drag" || verb == "dragpx" || verb == "release" ||
         verb == "menu" || verb == "tick" || verb == "wait";
}

std::vector<Step> read_script(const std::string& path) {
  std::vector<Step> steps;
  std::ifstream in(path);
  if (!in) {
    note("Skript nicht lesbar: " + path);
    return steps;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t end = line.find(' ', start);
    Step s;
    s.line = number;
    s.verb = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    s.rest = end == std::string::npos ? std::string() : line.substr(end + 1);
    steps.push_back(s);
  }
  return steps;
}

// Pixel position of the middle of a text cell (column, row 1-based).
QPoint cell_centre(int column, int row) {
  const CellGeometry g = screen().cell_geometry();
  return {g.left + (column - 1) * g.cell_width + g.cell_width / 2,
          g.top + (row - 1) * g.cell_height + g.cell_height / 2};
}

void queue_locked(const Delivery& d) { host().queue.push_back(d); }

void script_mouse(QPoint p, bool move_only, bool right) {
  HostState& h = host();
  h.pointer_x = p.x();
  h.pointer_y = p.y();
  std::lock_guard lock(h.mutex);
  queue_locked(mouse_delivery(msg_mouse_move, 0, p.x(), p.y()));
  if (move_only) return;
  if (right) {
    queue_locked(mouse_delivery(msg_right_down, button_flag_right, p.x(), p.y()));
    queue_locked(mouse_delivery(msg_right_up, 0, p.x(), p.y()));
  } else {
    queue_locked(mouse_delivery(msg_left_down, button_flag_left, p.x(), p.y()));
    queue_locked(mouse_delivery(msg_left_up, 0, p.x(), p.y()));
  }
}

// The left button held over a scripted drag: pressed, moved with the button
// down, released where the pointer stands.
void script_left_button(QPoint p, std::int32_t message) {
  HostState& h = host();
  h.pointer_x = p.x();
  h.pointer_y = p.y();
  h.left_down = message != msg_left_up;
  std::lock_guard lock(h.mutex);
  if (message == msg_left_down) {
    queue_locked(mouse_delivery(msg_mouse_move, 0, p.x(), p.y()));
    queue_locked(mouse_delivery(msg_left_down, button_flag_left, p.x(), p.y()));
  } else if (message == msg_mouse_move) {
    queue_locked(mouse_delivery(msg_mouse_move, button_flag_left, p.x(), p.y()));
  } else {
    queue_locked(mouse_delivery(msg_left_up, 0, p.x(), p.y()));
  }
}

void script_ticks(int n) {
  // Each tick is one wait of the program: queued as a record with kind 0 that
  // feed() turns into the pending timer.
  HostState& h = host();
  std::lock_guard lock(h.mutex);
  for (int i = 0; i < n; ++i) {
    Delivery d;
    d.kind = kind_clock;
    d.flag = 0;
    queue_locked(d);
  }
}

void bad_step(const Step& s) {
  note("Skriptzeile " + std::to_string(s.line) + " nicht verstanden: " + s.verb + " " + s.rest);
}

void run_step(const Step& s) {
  HostState& h = host();
  std::istringstream args(s.rest);
  if (s.verb == "key") {
    const std::optional<KeyStroke> k = key_from_name(s.rest);
    if (!k) return bad_step(s);
    handle_key(*k);
  } else if (s.verb == "text") {
    const std::string oem = utf8_to_oem(s.rest);
    for (unsigned char c : oem) {
      const std::optional<KeyStroke> k = key_for_character(oem_to_unicode(c));
      if (k) handle_key(*k);
      else note("Zeichen ohne Taste im Skript, Zeile " + std::to_string(s.line));
    }
  } else if (s.verb == "click" || s.verb == "rclick" || s.verb == "move") {
    int column = 0, row = 0;
    if (!(args >> column >> row)) return bad_step(s);
    script_mouse(cell_centre(column, row), s.verb == "move", s.verb == "rclick");
  } else if (s.verb == "press" || s.verb == "drag") {
    int column = 0, row = 0;
    if (!(args >> column >> row)) return bad_step(s);
    script_left_button(cell_centre(column, row), s.verb == "press" ? msg_left_down : msg_mouse_move);
  } else if (s.verb == "dragpx") {
    int x = 0, y = 0;
    if (!(args >> x >> y)) return bad_step(s);
    script_left_button(QPoint(x, y), msg_mouse_move);
  } else if (s.verb == "release") {
    script_left_button(QPoint(h.pointer_x, h.pointer_y), msg_left_up);
  } else if (s.verb == "clickpx") {
    int x = 0, y = 0;
    if (!(args >> x >> y)) return bad_step(s);
    script_mouse(QPoint(x, y), false, false);
  } else if (s.verb == "menu") {
    int id = 0;
    if (!(args >> id)) return bad_step(s);
    // A greyed item cannot be chosen.
    if (menu_item_enabled(id) || id < first_command || id > last_command) frame_command(id);
  } else if (s.verb == "tick") {
    int n = 1;
    args >> n;
    script_ticks(n);
  } else if (s.verb == "wait") {
    int seconds = 0;
    if (!(args >> seconds)) return bad_step(s);
    script_ticks(2 * seconds);
  } else if (s.verb == "answer") {
    const std::optional<MessageAnswer> a = parse_answer(s.rest);
    if (!a) return bad_step(s);
    h.answers.push_back(*a);
  } else if (s.verb == "button") {
    static const std::map<std::string, int> buttons = {{"ok", 1}, {"source", 1020}, {"remove", 1021}};
    auto it = buttons.find(s.rest);
    if (it == buttons.end()) return bad_step(s);
    h.dialog_buttons.push_back(it->second);
  } else if (s.verb == "transfer") {
    h.transfers.push_back(s);
  } else if (s.verb == "clip") {
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(qs(s.rest));
  } else if (s.verb == "shot") {
    write_shot_and_dump(s.rest, "");
  } else if (s.verb == "dump") {
    write_shot_and_dump("", s.rest);
  } else {
    bad_step(s);
  }
}

bool run_script_step() {
  HostState& h = host();
  if (h.next_step >= h.script.size()) return false;
  run_step(h.script[h.next_step++]);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Program-thread side of the event record

WaitedEvent wait_event(std::string_view text, std::chrono::milliseconds timeout) {
  HostState& h = host();
  if (on_gui_thread()) return {};  // the window side never waits for itself
  EventRecord& r = captured_events();
  r.scan_code.store(0, std::memory_order_relaxed);
  r.character_code.store(0, std::memory_order_relaxed);
  r.kind.store(0, std::memory_order_relaxed);
  r.mouse_message.store(no_mouse_message, std::memory_order_relaxed);
  r.captured.store(0, std::memory_order_relaxed);
  r.pending_timer.store(0, std::memory_order_relaxed);
  r.set_exchange_text(text);
  {
    std::unique_lock lock(h.mutex);
    if (h.shutting_down) {
      lock.unlock();
      if (!on_gui_thread()) throw ProgramEnd{h.exit_code};
      return {};
    }
    h.waiting = true;
  }
  post_feed();
  std::unique_lock lock(h.mutex);
  const auto arrived = [&] { return record_busy() || h.shutting_down; };
  if (timeout == std::chrono::milliseconds::max()) {
    h.wake.wait(lock, arrived);
  } else {
    h.wake.wait_for(lock, timeout, arrived);
  }
  h.waiting = false;
  const bool ending = h.shutting_down;
  lock.unlock();

  WaitedEvent e;
  if (r.captured.load(std::memory_order_acquire) != 0) {
    e.result = 1;
    e.scan_code = r.scan_code.load(std::memory_order_relaxed);
    e.character_code = r.character_code.load(std::memory_order_relaxed);
    e.kind = r.kind.load(std::memory_order_relaxed);
    e.text = r.exchange_text();
  } else if (r.pending_timer.load(std::memory_order_acquire) != 0) {
    e.result = 1;
    e.kind = kind_clock;
    e.text = r.exchange_text();
  } else if (ending && !on_gui_thread()) {
    throw ProgramEnd{h.exit_code};
  }
  return e;
}

MouseReading read_mouse() {
  HostState& h = host();
  EventRecord& r = captured_events();
  const std::int32_t message = r.mouse_message.exchange(no_mouse_message, std::memory_order_acq_rel);
  MouseReading m;
  if (message != no_mouse_message) {
    const std::int32_t position = r.mouse_position.load(std::memory_order_relaxed);
    m.x = mouse_x_of(position);
    m.y = mouse_y_of(position);
    switch (message) {
      case msg_mouse_move:
        m.button = (r.mouse_buttons.load(std::memory_order_relaxed) & button_flag_left) ? 1 : -1;
        return m;
      case msg_left_down: m.button = 1; return m;
      case msg_left_up: m.button = 0; return m;
      case msg_right_down: m.button = 0; return m;
      case msg_right_up: m.button = 2; return m;
      default: break;
    }
  }
  m.x = h.pointer_x;
  m.y = h.pointer_y;
  m.button = 0;
  if (h.left_down) m.button = 1;
  if (h.right_down && h.right_pressed.exchange(false)) m.button = 2;
  return m;
}

// ---------------------------------------------------------------------------
// Host interface

bool headless() { return host().headless; }

ScreenInfo primary_screen() {
  const HostState& h = host();
  return {h.screen_height.load(), h.screen_depth.load()};
}

void run_on_gui(const std::function<void()>& fn) {
  HostState& h = host();
  if (on_gui_thread()) {
    fn();
    return;
  }
  if (!h.gui_running || !h.app) throw ProgramEnd{h.exit_code};
  QMetaObject::invokeMethod(
      h.app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

namespace {

// Settings shared with the window side change on the GUI thread once it runs.
void on_gui_or_now(const std::function<void()>& fn) {
  if (host().gui_running && !on_gui_thread()) {
    run_on_gui(fn);
  } else {
    fn();
  }
}

}  // namespace

void set_frame_title(const std::string& title) {
  on_gui_or_now([&title] {
    host().title = title;
    if (host().frame) host().frame->update_title();
  });
}

void set_mask_caption(const std::string& caption) {
  on_gui_or_now([&caption] {
    host().caption = caption;
    if (host().frame) host().frame->update_title();
  });
}

void set_program_number(int number) { host().program_number = number; }

void set_menu_item_enabled(int command, bool enabled) {
  if (command < first_command || command > last_command) return;
  host().enabled[static_cast<std::size_t>(command - first_command)] = enabled;
  if (host().frame && host().gui_running) {
    QMetaObject::invokeMethod(
        host().app, [command, enabled] { host().frame->apply_enabled(command, enabled); }, Qt::QueuedConnection);
  }
}

bool menu_item_enabled(int command) {
  if (command < first_command || command > last_command) return false;
  return host().enabled[static_cast<std::size_t>(command - first_command)];
}

void kill_clock_timer() {
  if (!host().clock) return;
  run_on_gui([] {
    if (host().clock) host().clock->stop();
  });
}

std::string clipboard_text() {
  std::string text;
  run_on_gui([&text] {
    if (QClipboard* clip = QGuiApplication::clipboard()) text = utf8_to_oem(clip->text().toStdString());
  });
  return text;
}

void set_clipboard_text(const std::string& oem) {
  run_on_gui([&oem] {
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(qs(oem_to_utf8(oem)));
  });
}

MessageAnswer message_box(const std::string& text, const std::string& title, MessageButtons buttons, MessageIcon icon) {
  MessageAnswer answer = MessageAnswer::ok;
  run_on_gui([&] { answer = message_box_on_gui(text, title, buttons, icon); });
  return answer;
}

void about_box(int program_number) {
  run_on_gui([program_number] {
    std::string text = host().title;
    if (program_number > 0) text += "\nProgramm Nr. " + std::to_string(program_number + 64);
    if (!host().caption.empty()) text += "\n" + host().caption;
    if (host().headless) {
      note("Dialog 103: " + text);
      headless_answer({MessageAnswer::ok}, MessageAnswer::ok, "Dialog 103");
      return;
    }
    QMessageBox::about(host().frame, qs(resource_string(dialog_about)), qs(text));
  });
}

int temporary_save_dialog() {
  int result = 0;
  run_on_gui([&result] {
    const MessageAnswer a = message_box_on_gui(
        "Die Eingabe dieser Position wurde geändert.\nSoll sie als Zwischenspeicherung erhalten bleiben?",
        resource_string(dialog_temporary_save), MessageButtons::yes_no, MessageIcon::question);
    result = a == MessageAnswer::yes ? 1 : 0;
  });
  return result;
}

void set_project_dialog_hooks(ProjectDialogHooks hooks) {
  on_gui_or_now([&hooks] { host().project_hooks = std::move(hooks); });
}
void set_help_file_hook(std::function<std::string(int)> hook) {
  on_gui_or_now([&hook] { host().help_hook = std::move(hook); });
}
void set_load_transfer_hook(std::function<int()> hook) {
  on_gui_or_now([&hook] { host().load_transfer_hook = std::move(hook); });
}

void Center_Window(QWidget* dialog) {
  if (dialog == nullptr) return;
  dialog->adjustSize();
  const QSize size = dialog->size();
  QRect area;
  if (host().frame != nullptr) area = host().frame->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  else return;
  QPoint top_left = area.center() - QPoint(size.width() / 2, size.height() / 2);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect visible = screen->availableGeometry();
    top_left.setX(std::clamp(top_left.x(), visible.left(), std::max(visible.left(), visible.right() - size.width())));
    top_left.setY(std::clamp(top_left.y(), visible.top(), std::max(visible.top(), visible.bottom() - size.height())));
  }
  dialog->move(top_left);
}

namespace {

// The next "transfer" step: steps that are no input are carried out until
// one turns up; an input step is left for the program's next wait.
std::optional<Step> scripted_transfer() {
  HostState& h = host();
  while (h.transfers.empty() && h.next_step < h.script.size() && !is_input_step(h.script[h.next_step].verb)) {
    run_step(h.script[h.next_step++]);
  }
  if (h.transfers.empty()) return std::nullopt;
  Step s = h.transfers.front();
  h.transfers.pop_front();
  return s;
}

std::optional<int> scripted_button() {
  HostState& h = host();
  while (h.dialog_buttons.empty() && h.next_step < h.script.size() && !is_input_step(h.script[h.next_step].verb)) {
    run_step(h.script[h.next_step++]);
  }
  if (h.dialog_buttons.empty()) return std::nullopt;
  const int b = h.dialog_buttons.front();
  h.dialog_buttons.pop_front();
  return b;
}

int index_of(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A factor or value of a script step or of the dialog's text fields: the
// whole word a number, with a point or a comma as the decimal separator.
std::optional<double> number_of(std::string word) {
  std::replace(word.begin(), word.end(), ',', '.');
  if (word.empty()) return std::nullopt;
  std::istringstream in(word);
  in.imbue(std::locale::classic());
  double value = 0.0;
  if (!(in >> value)) return std::nullopt;
  char rest = 0;
  if (in >> rest) return std::nullopt;
  return value;
}

TransferChoice headless_transfer_choice(const TransferChoiceData& data) {
  TransferChoice choice;
  const std::optional<Step> step = scripted_transfer();
  if (!step) {
    note("keine Skript-Antwort für die Lastübernahme: abgebrochen");
    return choice;
  }
  std::istringstream args(step->rest);
  std::string mode;
  args >> mode;
  auto refuse = [&](const std::string& why) {
    note("Skriptzeile " + std::to_string(step->line) + ": " + why + ": Lastübernahme abgebrochen");
    return TransferChoice{};
  };
  if (mode == "cancel") return choice;
  if (mode == "own") {
    std::string value, factor;
    args >> value >> factor;
    const auto v = number_of(value), f = number_of(factor);
    if (!v || !f) return refuse("Wert und Faktor erwartet");
    choice.kind = TransferChoice::own;
    choice.own_value = *v;
    choice.factor = *f;
    return choice;
  }
  if (mode != "bind") return refuse("bind, own oder cancel erwartet");
  // A name with blanks (a support "Ri-Z Nr.1") is given in double quotes.
  std::string position, support, load_case, reaction, factor;
  args >> std::quoted(position) >> std::quoted(support) >> std::quoted(load_case) >> std::quoted(reaction) >> factor;
  int source = -1;
  for (std::size_t i = 0; i < data.sources.size(); ++i) {
    if (data.sources[i].name == position) {
      source = static_cast<int>(i);
      break;
    }
  }
  if (source < 0) return refuse("keine Position \"" + position + "\" mit Lastdaten");
  const int s = data.supports ? index_of(data.supports(source), support) : -1;
  if (s < 0) return refuse("kein Auflager \"" + support + "\"");
  const int l = data.load_cases ? index_of(data.load_cases(source), load_case) : -1;
  if (l < 0) return refuse("kein Lastfall \"" + load_case + "\"");
  int r = -1;
  if (data.reactions) {
    for (const auto& [index, name] : data.reactions(source, s, l)) {
      if (name == reaction) {
        r = index;
        break;
      }
    }
  }
  if (r < 0) return refuse("keine passende Auflagerkraft \"" + reaction + "\"");
  const auto f = number_of(factor);
  if (!f) return refuse("Faktor erwartet");
  choice.kind = TransferChoice::bound;
  choice.source = source;
  choice.support = s;
  choice.load_case = l;
  choice.reaction = r;
  choice.factor = *f;
  return choice;
}

QString number_text(double value) { return QString::number(value, 'g', 12); }

TransferChoice window_transfer_choice(const TransferChoiceData& data) {
  QDialog box(host().frame);
  box.setWindowTitle(QString::fromUtf8("Lastübernahme"));
  auto* form = new QFormLayout;
  auto* kind = new QComboBox(&box);
  kind->addItem(QString::fromUtf8("Wert einer anderen Position"));
  kind->addItem(QString::fromUtf8("Eigener Wert"));
  auto* source = new QComboBox(&box);
  for (const TransferSource& s : data.sources) source->addItem(qs(s.label));
  auto* support = new QComboBox(&box);
  auto* load_case = new QComboBox(&box);
  auto* reaction = new QComboBox(&box);
  auto* own = new QLineEdit(number_text(data.own_value), &box);
  auto* factor = new QLineEdit(number_text(data.factor), &box);
  form->addRow(QString::fromUtf8("Art:"), kind);
  form->addRow(QString::fromUtf8("Position:"), source);
  form->addRow(QString::fromUtf8("Auflager:"), support);
  form->addRow(QString::fromUtf8("Lastfall:"), load_case);
  form->addRow(QString::fromUtf8("Auflagerkraft:"), reaction);
  form->addRow(QString::fromUtf8("Eigener Wert") + qs(data.unit) + ":", own);
  form->addRow(QString::fromUtf8("Faktor:"), factor);
  auto* buttons = new QDialogButtonBox(&box);
  buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(form);
  auto* message = new QLabel(&box);
  layout->addWidget(message);
  layout->addWidget(buttons);

  std::vector<int> reaction_indices;
  auto fill_reactions = [&] {
    reaction->clear();
    reaction_indices.clear();
    if (!data.reactions || source->currentIndex() < 0 || support->currentIndex() < 0 || load_case->currentIndex() < 0)
      return;
    for (const auto& [index, name] :
         data.reactions(source->currentIndex(), support->currentIndex(), load_case->currentIndex())) {
      reaction_indices.push_back(index);
      reaction->addItem(qs(name));
    }
  };
  auto fill_source = [&] {
    support->clear();
    load_case->clear();
    const int s = source->currentIndex();
    if (s >= 0 && data.supports)
      for (const std::string& n : data.supports(s)) support->addItem(qs(n));
    if (s >= 0 && data.load_cases)
      for (const std::string& n : data.load_cases(s)) load_case->addItem(qs(n));
    fill_reactions();
  };
  auto show_kind = [&] {
    const bool bound = kind->currentIndex() == 0;
    source->setEnabled(bound);
    support->setEnabled(bound);
    load_case->setEnabled(bound);
    reaction->setEnabled(bound);
    own->setEnabled(!bound);
  };
  QObject::connect(source, &QComboBox::currentIndexChanged, &box, [&](int) { fill_source(); });
  QObject::connect(support, &QComboBox::currentIndexChanged, &box, [&](int) { fill_reactions(); });
  QObject::connect(load_case, &QComboBox::currentIndexChanged, &box, [&](int) { fill_reactions(); });
  QObject::connect(kind, &QComboBox::currentIndexChanged, &box, [&](int) { show_kind(); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, [&] {
    const bool bound = kind->currentIndex() == 0;
    if (!number_of(factor->text().toStdString())) {
      message->setText(QString::fromUtf8("Der Faktor ist keine Zahl."));
    } else if (!bound && !number_of(own->text().toStdString())) {
      message->setText(QString::fromUtf8("Der eigene Wert ist keine Zahl."));
    } else if (bound && reaction->currentIndex() < 0) {
      message->setText(QString::fromUtf8("Keine passende Auflagerkraft gewählt."));
    } else {
      box.accept();
    }
  });

  kind->setCurrentIndex(data.own ? 1 : 0);
  if (data.source >= 0 && data.source < source->count()) source->setCurrentIndex(data.source);
  fill_source();
  if (data.support < support->count()) support->setCurrentIndex(data.support);
  if (data.load_case < load_case->count()) load_case->setCurrentIndex(data.load_case);
  for (std::size_t i = 0; i < reaction_indices.size(); ++i) {
    if (reaction_indices[i] == data.reaction) reaction->setCurrentIndex(static_cast<int>(i));
  }
  show_kind();
  Center_Window(&box);

  TransferChoice choice;
  if (box.exec() != QDialog::Accepted) return choice;
  choice.factor = *number_of(factor->text().toStdString());
  if (kind->currentIndex() == 1) {
    choice.kind = TransferChoice::own;
    choice.own_value = *number_of(own->text().toStdString());
    return choice;
  }
  choice.kind = TransferChoice::bound;
  choice.source = source->currentIndex();
  choice.support = support->currentIndex();
  choice.load_case = load_case->currentIndex();
  choice.reaction = reaction_indices[static_cast<std::size_t>(reaction->currentIndex())];
  return choice;
}

}  // namespace

TransferChoice transfer_choice_dialog(const TransferChoiceData& data) {
  TransferChoice choice;
  run_on_gui([&] { choice = host().headless ? headless_transfer_choice(data) : window_transfer_choice(data); });
  return choice;
}

int transfer_dialog_122(const Dialog122Procedure& procedure) {
  int result = 1;
  run_on_gui([&] {
    std::string title, value_text;
    int end_result = 1;
    if (procedure(0, title, value_text, end_result) == 0) {
      result = end_result;
      return;
    }
    if (host().headless) {
      note("Dialog 122 \"" + title + "\": " + value_text);
      for (;;) {
        const std::optional<int> button = scripted_button();
        if (!button) note("keine Skript-Antwort für Dialog 122: OK");
        if (procedure(button.value_or(1), title, value_text, end_result) == 0) break;
        note("Dialog 122 \"" + title + "\": " + value_text);
      }
      result = end_result;
      return;
    }
    QDialog box(host().frame);
    box.setWindowTitle(qs(title));
    auto* text = new QLabel(qs(value_text), &box);                               // control 1025
    auto* choose = new QPushButton(QString::fromUtf8("Lastübernahme …"), &box);  // 1020
    auto* remove = new QPushButton(QString::fromUtf8("Entfernen"), &box);        // 1021
    auto* ok = new QPushButton("OK", &box);                                      // 1
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addWidget(choose);
    row->addWidget(remove);
    row->addWidget(ok);
    layout->addLayout(row);
    auto press = [&](int control) {
      if (procedure(control, title, value_text, end_result) == 0) {
        box.done(end_result == 0 ? 2 : 1);
        return;
      }
      box.setWindowTitle(qs(title));
      text->setText(qs(value_text));
    };
    QObject::connect(choose, &QPushButton::clicked, &box, [&] { press(1020); });
    QObject::connect(remove, &QPushButton::clicked, &box, [&] { press(1021); });
    QObject::connect(ok, &QPushButton::clicked, &box, [&] { press(1); });
    Center_Window(&box);
    const int closed = box.exec();
    // The close box ends the dialog like OK.
    if (closed == 0) procedure(2, title, value_text, end_result);
    result = end_result;
  });
  return result;
}

int picture_dialog(const PictureDialog& dialog) {
  if (dialog.content == nullptr) return 1;
  run_on_gui([&dialog] {
    HostState& h = host();
    const std::string what = "Dialog " + std::to_string(dialog.dialog);
    if (h.headless) {
      note(what);
      h.dialog_surface = dialog.content;
      headless_answer({MessageAnswer::ok, MessageAnswer::cancel}, MessageAnswer::ok, what);
      h.dialog_surface = nullptr;
      return;
    }
    QDialog box(h.frame);
    box.setWindowTitle(QString::fromUtf8("Hilfe"));
    const QImage image = dialog.content->snapshot();
    auto* picture = new QLabel(&box);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(0, 0, image.width(), image.height());
    auto* ok = new QPushButton("OK", &box);
    ok->setGeometry(dialog.button_x, dialog.button_y, dialog.button_width, dialog.button_height);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.setFixedSize(image.width(), image.height());
    if (h.mask) box.move(h.mask->mapToGlobal(QPoint(dialog.x, dialog.y)));
    box.exec();
  });
  return 1;
}

void headless_note(const std::string& text) {
  if (host().headless) note(text);
}

void show_input_list_window(const std::string& program, const std::string& position) {
  if (host().headless) {
    note("Listen der Eingabe: Programm " + program + ", Position " + position);
    return;
  }
  run_on_gui([&] {
    HostState& h = host();
    if (h.frame) h.frame->hide();
    if (!h.input_list) {
      h.input_list = new QWidget;
      h.input_list->setWindowTitle(qs("Listen der Eingabe"));
      auto* layout = new QVBoxLayout(h.input_list);
      layout->addWidget(new QLabel(h.input_list));
    }
    auto* label = h.input_list->findChild<QLabel*>();
    label->setText(qs("Die Eingabe wird gelistet.\n\nProgramm:  " + program + "\nPosition:  " + position));
    h.input_list->adjustSize();
    h.input_list->show();
  });
}

bool start_outside_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  bool ok = false;
  run_on_gui([&] {
    const QString program = QStandardPaths::findExecutable(qs(argv[0]));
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

namespace {

bool project_dialog(ProjectChoice& choice) {
  HostState& h = host();
  const ProjectDialogHooks& hooks = h.project_hooks;
  ProjectChoice current;
  const bool have_current = hooks.current && hooks.current(current);
  const bool locked = hooks.locked ? hooks.locked() : true;
  if (h.headless) {
    const MessageAnswer a =
        headless_answer({MessageAnswer::ok, MessageAnswer::cancel}, MessageAnswer::cancel, "Dialog 113");
    choice = current;
    return a == MessageAnswer::ok && have_current;
  }
  QDialog info(h.frame);
  info.setWindowTitle(qs(resource_string(dialog_project_info)));
  auto* form = new QFormLayout;
  auto* drive = new QLabel(have_current ? QString(QChar(current.drive)) + ":" : QString());
  drive->setObjectName("1010");
  auto* name = new QLabel(have_current ? qs(current.name) : QString());
  name->setObjectName("1009");
  form->addRow("Laufwerk:", drive);
  form->addRow("Projekt:", name);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("1");
  QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
  cancel->setObjectName("2");
  QPushButton* pick = buttons->addButton("Auswählen …", QDialogButtonBox::ActionRole);
  pick->setObjectName("3");
  pick->setEnabled(!locked && hooks.drives && hooks.projects);
  pick->setDefault(pick->isEnabled());
  QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &info, &QDialog::reject);
  ProjectChoice selection = current;
  QObject::connect(pick, &QPushButton::clicked, &info, [&] {
    QDialog chooser(&info);
    chooser.setWindowTitle(qs(resource_string(dialog_project_choice)));
    auto* drives = new QComboBox;
    drives->setObjectName("1010");
    auto* projects = new QComboBox;
    projects->setObjectName("1011");
    std::vector<ProjectChoice> listed;
    const std::vector<char> drive_letters = hooks.drives();
    for (char d : drive_letters) {
      drives->addItem(QString("[-%1-]").arg(QChar(d)));
      if (d == selection.drive) drives->setCurrentIndex(drives->count() - 1);
    }
    auto fill = [&](char d, int preselect) {
      projects->clear();
      listed = hooks.projects(d);
      for (const ProjectChoice& p : listed) {
        projects->addItem(qs(p.name));
        if (p.number == preselect) projects->setCurrentIndex(projects->count() - 1);
      }
    };
    fill(selection.drive, selection.number);
    QObject::connect(drives, qOverload<int>(&QComboBox::activated), &chooser, [&](int i) {
      if (i >= 0 && static_cast<std::size_t>(i) < drive_letters.size())
        fill(drive_letters[static_cast<std::size_t>(i)], -1);
    });
    auto* layout = new QFormLayout(&chooser);
    layout->addRow("Laufwerk:", drives);
    layout->addRow("Projekt:", projects);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    if (chooser.exec() != QDialog::Accepted) return;
    const int i = projects->currentIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= listed.size()) return;
    selection = listed[static_cast<std::size_t>(i)];
    drive->setText(QString(QChar(selection.drive)) + ":");
    name->setText(qs(selection.name));
    pick->setDefault(false);
    ok->setDefault(true);
    ok->setFocus();
  });
  auto* layout = new QVBoxLayout(&info);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (info.exec() != QDialog::Accepted) return false;
  choice = selection;
  return have_current || selection.number != 0;
}

std::string take_option(std::vector<std::string>& args, const std::string& option) {
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == option) {
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return value;
    }
  }
  return {};
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

[[noreturn]] void exit_program(int code) {
  HostState& h = host();
  if (!h.exit_requested.exchange(true)) {
    h.exit_code = code;
    write_shot_and_dump(h.exit_shot, h.exit_dump);
  }
  if (on_gui_thread()) {
    // Ended from a window handler: nothing to unwind on this thread.
    std::fflush(nullptr);
    std::_Exit(h.exit_code);
  }
  if (h.gui_running && h.app) {
    const int final_code = h.exit_code;
    QMetaObject::invokeMethod(
        h.app, [final_code] { QApplication::exit(final_code); }, Qt::QueuedConnection);
  }
  throw ProgramEnd{h.exit_code};
}

namespace {

// The base name of a program file in capitals, without its extension:
// "/opt/quendra/bin/qprobe2" and "QPROBE2.EXE" give "QPROBE2".
std::string chain_name(const std::string& program) {
  std::string name = std::filesystem::path(program).stem().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A positive whole number from the environment, or the default.
int environment_number(const char* name, int default_value) {
  const std::string text = environment(name);
  if (text.empty()) return default_value;
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size() && value > 0) return value;
  } catch (const std::exception&) {
  }
  note(std::string(name) + " ist keine positive ganze Zahl: " + text);
  return default_value;
}

// Height and colour depth of the primary screen; a headless run takes them
// from QUENDRA_SCREEN_HEIGHT and QUENDRA_SCREEN_DEPTH.
void take_screen_info(HostState& h) {
  if (h.headless) {
    h.screen_height = environment_number("QUENDRA_SCREEN_HEIGHT", headless_screen_height);
    h.screen_depth = environment_number("QUENDRA_SCREEN_DEPTH", headless_screen_depth);
    return;
  }
  if (const QScreen* display = QGuiApplication::primaryScreen()) {
    h.screen_height = display->geometry().height();
    h.screen_depth = display->depth();
  }
}

}  // namespace

int run_program(int argc, char** argv, std::function<void()> main_routine) {
  HostState& h = host();
  for (auto& e : h.enabled) e = true;
  int qt_argc = argc;
  QApplication app(qt_argc, argv);
  h.app = &app;
  h.gui_thread = std::this_thread::get_id();

  std::vector<std::string> args(argv, argv + qt_argc);
  std::string script = take_option(args, "--script");
  h.exit_shot = take_option(args, "--exit-shot");
  h.exit_dump = take_option(args, "--exit-dump");
  // A program started by a headless program runs headless too, with the
  // script and exit files named for it (QUENDRA_SCRIPT_QPROBE2 for
  // "qprobe2"); without a script of its own it answers every box with its
  // default and ends at its first wait for input. The parent's script is
  // never replayed.
  const bool chained = !environment(headless_chain_variable).empty();
  const std::string suffix = chained ? "_" + chain_name(args.empty() ? std::string() : args[0]) : std::string();
  if (script.empty()) script = environment(("QUENDRA_SCRIPT" + suffix).c_str());
  if (h.exit_shot.empty()) h.exit_shot = environment(("QUENDRA_EXIT_SHOT" + suffix).c_str());
  if (h.exit_dump.empty()) h.exit_dump = environment(("QUENDRA_EXIT_DUMP" + suffix).c_str());
  {
    std::vector<const char*> kept;
    for (const std::string& a : args) kept.push_back(a.c_str());
    set_program_arguments(static_cast<int>(kept.size()), kept.data());
  }
  if (!script.empty()) {
    h.headless = true;
    h.script = read_script(script);
  } else if (chained) {
    h.headless = true;
  }
  set_headless_children(h.headless);
  take_screen_info(h);

  FrameWindow frame;
  h.frame = &frame;
  h.mask = frame.mask();
  screen().set_observer([] {
    HostState& s = host();
    if (!s.gui_running || s.repaint_pending.exchange(true)) return;
    QMetaObject::invokeMethod(
        s.app,
        [] {
          host().repaint_pending = false;
          if (host().mask) host().mask->refresh();
        },
        Qt::QueuedConnection);
  });
  frame.adjustSize();
  if (const QScreen* display = frame.screen()) {
    // Centred on the screen, never beyond its top left corner.
    const QRect free = display->availableGeometry();
    frame.move(free.left() + std::max(0, (free.width() - frame.width()) / 2),
               free.top() + std::max(0, (free.height() - frame.height()) / 2));
  }
  frame.show();
  h.mask->setFocus();

  QTimer clock;
  h.clock = &clock;
  if (!h.headless) {
    QObject::connect(&clock, &QTimer::timeout, [] { clock_tick(); });
    clock.start(clock_period_ms);
  }

  h.gui_running = true;
  std::mutex finished_mutex;
  std::condition_variable finished;
  std::thread program([&] {
    try {
      main_routine();
      // The main routine is to end through exit_program; returning ends with 0.
      exit_program(0);
    } catch (const ProgramEnd&) {
    } catch (const std::exception& e) {
      note(std::string("Programmfehler: ") + e.what());
      try {
        if (!h.headless) {
          message_box(std::string("Das Programm wurde wegen eines Fehlers beendet:\n") + e.what(), "Programmfehler",
                      MessageButtons::ok, MessageIcon::error);
        }
        exit_program(70);
      } catch (const ProgramEnd&) {
      }
    }
    std::lock_guard lock(finished_mutex);
    h.program_finished = true;
    finished.notify_all();
  });

  const int loop_code = app.exec();
  clock.stop();
  {
    std::lock_guard lock(h.mutex);
    h.shutting_down = true;
    h.gui_running = false;
    h.wake.notify_all();
  }
  screen().set_observer(nullptr);
  const int code = h.exit_requested ? h.exit_code.load() : loop_code;
  {
    std::unique_lock lock(finished_mutex);
    finished.wait_for(lock, std::chrono::seconds(5), [&] { return h.program_finished.load(); });
  }
  if (!h.program_finished) {
    note("Programm-Thread endet nicht: Prozess wird beendet");
    std::fflush(nullptr);
    std::_Exit(code);
  }
  program.join();
  delete h.input_list;
  h.input_list = nullptr;
  h.clock = nullptr;
  h.mask = nullptr;
  h.frame = nullptr;
  h.app = nullptr;
  return code;
}

}  // namespace platform

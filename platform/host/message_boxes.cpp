// The message boxes and the picture dialog of the host, and the centring of
// a dialog on the frame (GUI thread; the public calls hand over to it). A
// headless run takes the answers from the script.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <map>

#include "platform/host/host_state.h"
#include "platform/host/host_windows.h"
#include "platform/screen/surface.h"

namespace platform {
namespace window_host {

// Accepts the exact lower-case words only; any other word gives nothing, and the caller has to
// deal with it.
std::optional<MessageAnswer> parse_answer(const std::string& word) {
  static const std::map<std::string, MessageAnswer> words = {
      {"ok", MessageAnswer::ok},       {"cancel", MessageAnswer::cancel}, {"abort", MessageAnswer::abort},
      {"retry", MessageAnswer::retry}, {"ignore", MessageAnswer::ignore}, {"yes", MessageAnswer::yes},
      {"no", MessageAnswer::no}};
  auto it = words.find(word);
  if (it == words.end()) return std::nullopt;
  return it->second;
}

namespace {

// The answers a box may give, in the order of its buttons. The order counts twice: the first one
// is the preset when the caller names no fitting default, and the last resort when a box is closed
// without a button.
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

// The next scripted answer: steps that are no input are carried out until an
// answer turns up; an input step is left for the program's next wait.
std::optional<MessageAnswer> scripted_answer() {
  HostState& h = host();
  run_steps_until([&h] { return !h.answers.empty(); });
  // The steps can stop without an answer, so the queue is checked again before front() is called.
  if (h.answers.empty()) return std::nullopt;
  const MessageAnswer a = h.answers.front();
  // The answer is used up here, before anyone checks whether it fits the box.
  h.answers.pop_front();
  return a;
}

}  // namespace

// Expects to run on the GUI thread; message_box brings it there. The result is one of the allowed
// answers in both branches.
MessageAnswer message_box_on_gui(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon, std::optional<MessageAnswer> default_answer) {
  const std::vector<MessageAnswer> allowed = answers_of(buttons);
  // A default that the box does not offer is replaced by the first button: cancel asked for in a
  // yes_no box gives yes.
  const MessageAnswer preset =
      default_answer && std::find(allowed.begin(), allowed.end(), *default_answer) != allowed.end() ? *default_answer
                                                                                                    : allowed.front();
  if (host().headless) {
    // Noted before the answer is fetched, so that the text of the box comes ahead of anything
    // noted by the steps run for the answer.
    note("Meldung \"" + title + "\": " + text);
    return headless_answer(allowed, preset, "Meldung \"" + title + "\"");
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
  // Ties each button to its answer, since the box hands back only the button that was clicked.
  std::map<QAbstractButton*, MessageAnswer> by_button;
  // Cancel and abort share one label; no set of buttons contains both. Each answer needs an entry,
  // because at() throws for a missing one.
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
    if (a == preset) box.setDefaultButton(b);
  }
  box.exec();
  // When no button was clicked the pointer is null, which is not in the map, and the search for a
  // cancelling answer follows.
  auto it = by_button.find(box.clickedButton());
  if (it != by_button.end()) return it->second;
  // Closed without a button: the cancelling answer when there is one
  // ("Abbrechen" before "Nein": closing a question leaves nothing undone).
  for (MessageAnswer cancelling : {MessageAnswer::cancel, MessageAnswer::no}) {
    if (std::find(allowed.begin(), allowed.end(), cancelling) != allowed.end()) return cancelling;
  }
  // Reached for sets without cancel and no: ok gives ok, abort_retry_ignore gives abort.
  return allowed.front();
}

}  // namespace window_host

using namespace window_host;

// Takes the next scripted answer if the box offers it, otherwise notes the reason and returns the
// fallback. With ok and cancel allowed, a scripted yes is consumed and the fallback is returned;
// the yes is not kept for a later box.
MessageAnswer headless_answer(const std::vector<MessageAnswer>& allowed, MessageAnswer fallback,
                              const std::string& what) {
  const std::optional<MessageAnswer> a = scripted_answer();
  if (a && std::find(allowed.begin(), allowed.end(), *a) != allowed.end()) return *a;
  note(std::string(a ? "Skript-Antwort passt nicht zu " : "keine Skript-Antwort für ") + what + ": Vorgabe-Knopf");
  return fallback;
}

MessageAnswer message_box(const std::string& text, const std::string& title, MessageButtons buttons, MessageIcon icon,
                          std::optional<MessageAnswer> default_answer) {
  MessageAnswer answer = MessageAnswer::ok;
  // The lambda writes to a local variable through a reference, so this depends on run_on_gui
  // returning only after the lambda has finished.
  run_on_gui([&] { answer = message_box_on_gui(text, title, buttons, icon, default_answer); });
  return answer;
}

// Centres on the frame, or on the primary screen when there is no frame. Without a dialog, or
// without both frame and screen, nothing is moved.
void Center_Window(QWidget* dialog) {
  if (dialog == nullptr) return;
  // Comes first because the position is computed from the final size.
  dialog->adjustSize();
  const QSize size = dialog->size();
  QRect area;
  if (host().frame != nullptr) area = host().frame->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  else return;
  // A frame centred at (500, 400) and a dialog of 300 by 200 give the top left corner (350, 300).
  QPoint top_left = area.center() - QPoint(size.width() / 2, size.height() / 2);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect visible = screen->availableGeometry();
    // Keeps the dialog inside the available area. The inner max is needed for a dialog wider than
    // the screen: the upper bound would fall below the lower one, for which std::clamp is
    // undefined. Such a dialog starts at the left edge, and one too high starts at the top.
    top_left.setX(std::clamp(top_left.x(), visible.left(), std::max(visible.left(), visible.right() - size.width())));
    top_left.setY(std::clamp(top_left.y(), visible.top(), std::max(visible.top(), visible.bottom() - size.height())));
  }
  dialog->move(top_left);
}

// Shows the content as a picture with one OK button and returns 1 in every case, also when there
// is no content or the dialog is closed another way.
int picture_dialog(const PictureDialog& dialog) {
  if (dialog.content == nullptr) return 1;
  run_on_gui([&dialog] {
    HostState& h = host();
    const std::string what = "Dialog " + std::to_string(dialog.dialog);
    if (h.headless) {
      note(what);
      // The surface is set in the host state only while headless_answer runs the script steps, and
      // is cleared afterwards so that the state does not keep the caller's pointer.
      h.dialog_surface = dialog.content;
      // Called for its effect, to run the steps and use up one answer; the answer itself does not
      // matter.
      headless_answer({MessageAnswer::ok, MessageAnswer::cancel}, MessageAnswer::ok, what);
      h.dialog_surface = nullptr;
      return;
    }
    QDialog box(h.frame);
    box.setWindowTitle(QString::fromUtf8("Hilfe"));
    const QImage image = dialog.content->snapshot();
    // The label and the button are children of the box and are deleted with it. The button is
    // created second and so lies above the picture.
    auto* picture = new QLabel(&box);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(0, 0, image.width(), image.height());
    auto* ok = new QPushButton("OK", &box);
    ok->setGeometry(dialog.button_x, dialog.button_y, dialog.button_width, dialog.button_height);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.setFixedSize(image.width(), image.height());
    // The position is given relative to the mask window and has to be turned into screen
    // coordinates.
    if (h.mask) box.move(h.mask->mapToGlobal(QPoint(dialog.x, dialog.y)));
    box.exec();
  });
  return 1;
}

void headless_note(const std::string& text) {
  if (host().headless) note(text);
}

}  // namespace platform

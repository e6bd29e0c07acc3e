// The mask window and the frame window of the host (GUI thread).
#include "platform/host/host_windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include "platform/host/host_state.h"
#include "platform/host/key_codes.h"
#include "platform/host/resources.h"
#include "platform/screen/surface.h"

namespace platform::window_host {

// --- the mask window -----------------------------------------------------------

MaskWidget::MaskWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is held, and the program would miss
  // plain pointer moves.
  setMouseTracking(true);
  // Qt leaves out clearing the background, so paintEvent must cover the whole widget; it does
  // because refresh keeps the widget at the size of image_.
  setAttribute(Qt::WA_OpaquePaintEvent);
  refresh();
}

// Painting uses only the copy taken here, so a change to the screen surface shows after the next
// refresh. A null snapshot is replaced by a light grey image of the surface's size.
void MaskWidget::refresh() {
  image_ = platform::screen().snapshot();
  if (image_.isNull()) {
    image_ = QImage(platform::screen().width(), platform::screen().height(), QImage::Format_RGB32);
    image_.fill(QColor(192, 192, 192));
  }
  if (size() != image_.size()) setFixedSize(image_.size());
  update();
}

void MaskWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

bool MaskWidget::event(QEvent* e) {
  // Tab and Shift+Tab belong to the masks, not to the focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // QWidget::event would try Tab as a focus change before keyPressEvent saw it, so the key is
      // handed over directly and reported as handled.
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

void MaskWidget::mouseMoveEvent(QMouseEvent* e) { mouse(msg_mouse_move, e); }

void MaskWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(msg_left_down, e);
  if (e->button() == Qt::RightButton) mouse(msg_right_down, e);
}

// Qt sends this event in place of the second press of a double click; passing it on gives the
// program a down message for both clicks.
void MaskWidget::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void MaskWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) mouse(msg_left_up, e);
  if (e->button() == Qt::RightButton) mouse(msg_right_up, e);
}

// Qt's buttons() holds the state after the event, so a left release with no other button held
// arrives as msg_left_up with flags 0. right_pressed is only set here and stays set after the
// release, unlike right_down.
void MaskWidget::mouse(std::int32_t message, QMouseEvent* e) {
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

void handle_key(const KeyStroke& stroke) {
  const KeyCapture c = translate_key(stroke);
  if (c.what == KeyCapture::What::event) {
    capture(key_delivery(c.scan_code, c.character_code, c.kind, c.flag));
  } else if (c.what == KeyCapture::What::command) {
    // These three shortcuts do not pass through their menu action, so its greyed state has to be
    // checked here.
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
  // Qt names letter keys by their capital: Alt+Z gives key 0x5A, which becomes 0x7A, "z", while
  // Alt+Shift+Z keeps 0x5A. The upper bound keeps out function and cursor keys, whose Qt codes lie
  // far above 0xFF.
  if (s.alt && s.character == 0 && s.key >= 0x20 && s.key < 0x100) {
    // Alt combinations often come without text: the character of the key.
    char32_t c = static_cast<char32_t>(s.key);
    if (!s.shift && ((c >= U'A' && c <= U'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC)) c += 0x20;
    s.character = c;
  }
  handle_key(s);
}

// --- the frame window ----------------------------------------------------------

FrameWindow::FrameWindow() {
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
      // A disabled action does not emit triggered, so no enabled check is needed here.
      connect(action, &QAction::triggered, this, [id] { frame_command(id); });
    }
  }
  // Ties the frame to its content's size: it follows when refresh resizes the mask, and the user
  // cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  update_title();
}

void FrameWindow::update_title() {
  const HostState& h = host();
  setWindowTitle(h.caption.empty() ? qs(h.title) : qs(h.title + " - " + h.caption));
}

void FrameWindow::apply_enabled(int command, bool enabled) {
  auto it = actions_.find(command);
  if (it != actions_.end()) it->second->setEnabled(enabled);
}

void FrameWindow::closeEvent(QCloseEvent* e) {
  if (host().exit_requested) {
    e->accept();
    return;
  }
  // The close box acts as Esc for the program, which ends itself.
  e->ignore();
  frame_command(cmd_leave);
}

}  // namespace platform::window_host

// Keys, clicks and the close box as the window system delivers them: real Qt
// events sent to the mask window and the frame reach the program thread with
// the codes of the captured event record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/event_record.h"
#include "platform/host/host.h"

namespace {

struct Sent {
  const char* what;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;      // UTF-8
  const char* expected;  // "scan character kind", "" when not captured
};

const Sent keys[] = {
    {"a", Qt::Key_A, Qt::NoModifier, "a", "30 97 1"},
    {"Shift+Z", Qt::Key_Z, Qt::ShiftModifier, "Z", "21 90 1"},
    {"ä", Qt::Key_Adiaeresis, Qt::NoModifier, "ä", "40 132 1"},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", "9 0 3"},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", "9 0 3"},
    {"F1", Qt::Key_F1, Qt::NoModifier, "", "59 112 3"},
    {"F5 (not captured)", Qt::Key_F5, Qt::NoModifier, "", ""},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "28 13 1"},
    {"keypad 3 with NumLock", Qt::Key_3, Qt::KeypadModifier, "3", "81 51 1"},
    {"Ctrl+C (copy, no event)", Qt::Key_C, Qt::ControlModifier, "\x03", ""},
    {"Alt+Z without text", Qt::Key_Z, Qt::AltModifier, "", "44 122 2"},
    {"Alt+2", Qt::Key_2, Qt::AltModifier, "2", "121 50 2"},
    {"PgDn", Qt::Key_PageDown, Qt::NoModifier, "", "81 34 3"},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b", "1 27 1"},
};

std::vector<std::string> received;
std::vector<std::string> expected;

// The next event that is not a clock tick (the clock runs in a window).
platform::WaitedEvent next_input() {
  for (;;) {
    platform::WaitedEvent e = platform::wait_event("Feld");
    if (e.result == 1 && e.kind != platform::kind_clock) return e;
  }
}

std::string codes(const platform::WaitedEvent& e) {
  return std::to_string(e.scan_code) + " " + std::to_string(e.character_code) + " " + std::to_string(e.kind);
}

// The mask window: the central widget of the frame. Asked for directly,
// since in an offscreen run the keyboard focus may not have arrived yet.
QWidget* mask_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* frame = qobject_cast<QMainWindow*>(w)) return frame->centralWidget();
  return nullptr;
}

void main_routine() {
  for (const Sent& s : keys) {
    platform::run_on_gui([&s] {
      QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, QString::fromUtf8(s.text));
      QApplication::sendEvent(mask_window(), &press);
    });
    if (*s.expected == 0) continue;
    expected.push_back(std::string(s.what) + ": " + s.expected);
    received.push_back(std::string(s.what) + ": " + codes(next_input()));
  }
  // A left press at pixel (76, 49) of the mask window.
  platform::run_on_gui([] {
    QWidget* mask = mask_window();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(76, 49), mask->mapToGlobal(QPointF(76, 49)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mask, &press);
  });
  const platform::WaitedEvent click = next_input();
  const platform::MouseReading m = platform::read_mouse();
  expected.push_back("click: 0 0 31300 at 76 49 button 1");
  received.push_back("click: " + codes(click) + " at " + std::to_string(m.x) + " " + std::to_string(m.y) + " button " +
                     std::to_string(m.button));
  // A dialog centred on the frame: its centre is the frame's, within a pixel
  // of rounding, as long as it fits on the screen.
  platform::run_on_gui([] {
    QWidget dialog(mask_window()->window(), Qt::Dialog);
    dialog.setFixedSize(240, 120);
    platform::Center_Window(&dialog);
    const QPoint frame_centre = mask_window()->window()->frameGeometry().center();
    const QPoint offset = dialog.geometry().center() - frame_centre;
    expected.push_back("centred: 1");
    const bool centred = std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
    received.push_back(centred ? "centred: 1"
                               : "centred: 0 (offset " + std::to_string(offset.x()) + " " + std::to_string(offset.y()) +
                                     ")");
  });
  // The close box of the frame: Esc for the program, the frame stays open.
  platform::run_on_gui([] {
    QCloseEvent close;
    QApplication::sendEvent(mask_window()->window(), &close);
  });
  expected.push_back("close box: 27 0 1");
  received.push_back("close box: " + codes(next_input()));
  platform::exit_program(5);
}

TEST(HostWindow, WindowEventsReachTheProgramThread) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qunsetenv("QUENDRA_SCRIPT");
  char name[] = "host_window_test";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(platform::run_program(1, argv, main_routine), 5);
  EXPECT_EQ(received, expected);
}

}  // namespace

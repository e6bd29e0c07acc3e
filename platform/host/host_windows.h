// The two windows of the host: the mask window that shows the screen surface
// and takes keys and mouse, and the frame window with its menu around it.
// Internal to the window host.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <cstdint>
#include <map>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace platform::window_host {

class MaskWidget : public QWidget {
 public:
  explicit MaskWidget(QWidget* parent);

  // Takes the screen surface's picture and repaints.
  void refresh();

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void mouse(std::int32_t message, QMouseEvent* e);

  QImage image_;
};

class FrameWindow : public QMainWindow {
 public:
  FrameWindow();

  MaskWidget* mask() const { return mask_; }
  void update_title();
  void apply_enabled(int command, bool enabled);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  MaskWidget* mask_ = nullptr;
  std::map<int, QAction*> actions_;
};

}  // namespace platform::window_host

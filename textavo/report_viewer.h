// The viewer window of show mode: the pages in Qt's print preview (zoom,
// page navigation), "Drucken" and "Als PDF speichern". It listens on the
// local socket of this user and installation, so that later chains hand it
// their print lists instead of starting a second viewer.
#pragma once

#include <QLocalServer>
#include <QMainWindow>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "textavo/report_source.h"

namespace textavo {

class ReportViewer : public QMainWindow {
 public:
  explicit ReportViewer(PreparedReport report);
  // Listens for offered files; false when another viewer listens already or
  // no private socket folder exists.
  bool listen();
  // Shows the report of an offered file; false (nothing changed) when it
  // cannot be found.
  bool take_offered(const std::string& offered);

 private:
  void show_report(PreparedReport report);
  void paint(QPrinter* printer);
  void print();
  void save_pdf();
  void answer(QLocalSocket* socket);

  PreparedReport report_;
  PictureDrawer drawer_;
  QPrinter preview_printer_;
  QPrintPreviewWidget* preview_ = nullptr;
  QLocalServer server_;
};

}  // namespace textavo

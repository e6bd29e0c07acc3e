/*
 * Shows a prepared report in a preview window, prints it, saves it as PDF and accepts further
 * reports over a local socket. Preview, print and save all paint from the same report_ and
 * drawer_, which show_report replaces together before it refreshes the preview. After listen has
 * succeeded, an offer arrives as one line, goes through answer to take_offered and is answered
 * with "1" or "0" before the connection closes. A refused offer leaves the shown report in place.
 */
#include "textavo/report_viewer.h"

#include <QAction>
#include <QFileDialog>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStatusBar>
#include <QToolBar>

#include "services/general/program_start.h"

namespace textavo {
namespace {

QString window_title(const PreparedReport& r) {
  return QString::fromStdString("Textausgabe - " + r.head.project_name + " - Pos. " + r.head.position_name);
}

// paint_page measures from the paper's corner and brings its own margins, so the printer must not
// add any.
void set_a4_full_page(QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

}  // namespace

// The printer is set up before the preview widget is built on it, and paintRequested is connected
// before show_report asks for the first refresh. The first report takes the same path as later
// ones.
ReportViewer::ReportViewer(PreparedReport report) : preview_printer_(QPrinter::HighResolution) {
  set_a4_full_page(preview_printer_);
  preview_ = new QPrintPreviewWidget(&preview_printer_, this);
  setCentralWidget(preview_);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { paint(printer); });

  QToolBar* bar = addToolBar(QStringLiteral("Seiten"));
  bar->addAction(QStringLiteral("Drucken"), this, [this] { print(); });
  bar->addAction(QStringLiteral("Als PDF speichern"), this, [this] { save_pdf(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("Vergrößern"), preview_, [this] { preview_->zoomIn(); });
  bar->addAction(QStringLiteral("Verkleinern"), preview_, [this] { preview_->zoomOut(); });
  bar->addAction(QStringLiteral("Ganze Seite"), preview_, [this] { preview_->fitInView(); });
  bar->addAction(QStringLiteral("Seitenbreite"), preview_, [this] { preview_->fitToWidth(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("Erste Seite"), preview_, [this] { preview_->setCurrentPage(1); });
  // The bounds here and in the next action keep the page between 1 and pageCount at either end of
  // the report.
  bar->addAction(QStringLiteral("Vorige Seite"), preview_,
                 [this] { preview_->setCurrentPage(std::max(1, preview_->currentPage() - 1)); });
  bar->addAction(QStringLiteral("Nächste Seite"), preview_,
                 [this] { preview_->setCurrentPage(std::min(preview_->pageCount(), preview_->currentPage() + 1)); });
  bar->addAction(QStringLiteral("Letzte Seite"), preview_, [this] { preview_->setCurrentPage(preview_->pageCount()); });
  resize(900, 1000);
  show_report(std::move(report));
}

void ReportViewer::show_report(PreparedReport report) {
  report_ = std::move(report);
  // Made anew for each report, because the pictures are looked for in that report's project
  // directory.
  drawer_ = picture_drawer(report_.located.project_directory);
  setWindowTitle(window_title(report_));
  // What the reader could not use, at the foot of the window.
  const std::vector<std::string>& notes = report_.report.notes;
  if (notes.empty()) {
    statusBar()->clearMessage();
  } else {
    std::string text = notes.front();
    // Only the first note fits the status bar; with three notes the text ends in "(und 2 weitere
    // Hinweise)".
    if (notes.size() > 1) text += " (und " + std::to_string(notes.size() - 1) + " weitere Hinweise)";
    statusBar()->showMessage(QString::fromStdString(text));
  }
  preview_->updatePreview();
  // The new report may have fewer pages than the one shown before, so the view goes back to the
  // start.
  preview_->setCurrentPage(1);
}

void ReportViewer::paint(QPrinter* printer) {
  set_a4_full_page(*printer);
  paint_report(*printer, report_.report, report_.head, drawer_);
}

void ReportViewer::print() {
  // A printer of its own, so choices made in the dialog do not change the preview's printer.
  QPrinter printer(QPrinter::HighResolution);
  set_a4_full_page(printer);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!paint_report(printer, report_.report, report_.head, drawer_))
    QMessageBox::critical(this, QStringLiteral("Drucken"), QStringLiteral("Die Ausgabe kann nicht gedruckt werden."));
}

void ReportViewer::save_pdf() {
  const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"),
                                                    QString::fromStdString(report_.head.position_name + ".pdf"),
                                                    QStringLiteral("PDF-Dateien (*.pdf)"));
  // An empty name means the dialog was cancelled, which is no error.
  if (file.isEmpty()) return;
  std::string message;
  if (!write_pdf(file.toStdString(), report_.report, report_.head, drawer_, message))
    QMessageBox::critical(this, QStringLiteral("Als PDF speichern"), QString::fromStdString(message));
}

// Returns false when there is no socket path, when another viewer answers the probe within half a
// second, or when the server cannot listen.
bool ReportViewer::listen() {
  const std::string path = services::text_output_socket_path();
  if (path.empty()) return false;
  const QString name = QString::fromStdString(path);
  {
    // A viewer that answers already serves this installation.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) return false;
  }
  // A socket file left behind by a viewer that ended abnormally would make listen fail. It may be
  // removed only after the probe, or a running viewer would lose its socket.
  QLocalServer::removeServer(name);
  // Has to be set before listen to take effect; it restricts the socket to the same user.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(name)) return false;
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
    }
  });
  return true;
}

void ReportViewer::answer(QLocalSocket* socket) {
  // readyRead may come with only part of the line; the bytes then stay buffered until the next
  // signal. A sender that passes 4096 bytes without a line end is cut off.
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > 4096) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(4096).trimmed();
  // The answer is written after the report has been prepared and shown, so "1" means it is already
  // in the window.
  const bool taken = take_offered(line.toStdString());
  socket->write(taken ? "1\n" : "0\n");
  socket->flush();
  socket->disconnectFromServer();
}

bool ReportViewer::take_offered(const std::string& offered) {
  Request request = request_of_offered_file(offered);
  if (!request.error.empty()) return false;
  // The program name on display is carried over to the new report; only if it is empty does
  // prepare_report look one up.
  request.program = report_.head.program;
  // Prepared in a local value, so a failure at any step leaves report_ and the preview untouched.
  PreparedReport prepared = prepare_report(request);
  if (!prepared.ok) return false;
  show_report(std::move(prepared));
  raise();
  activateWindow();
  return true;
}

}  // namespace textavo

#include "textavo/textavo_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/system/files.h"
#include "platform/system/installation.h"
#include "platform/system/names.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "services/general/batch_lock.h"
#include "services/general/message_host.h"
#include "services/general/program_start.h"
#include "textavo/report_viewer.h"

namespace textavo {
namespace {

constexpr const char* title = "Textausgabe";

// Message boxes of show mode at the window.
class WindowMessages : public services::MessageHost {
 public:
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    QMessageBox box(request.icon == services::MessageIcon::error ? QMessageBox::Critical : QMessageBox::Information,
                    QString::fromStdString(request.title), QString::fromStdString(request.text));
    box.exec();
    return services::MessageAnswer::ok;
  }
};

void tell(const std::string& text, bool error) {
  services::message_box({title, text, services::MessageButtons::ok,
                         error ? services::MessageIcon::error : services::MessageIcon::information, 0});
}

void tell_notes(const Report& report) {
  for (const std::string& note : report.notes) std::cerr << "Hinweis: " << note << "\n";
}

// A file name made of the position name: only characters that no file
// system takes as a separator or a special name.
std::string file_name_of(const std::string& position) {
  std::string name;
  for (const char c : position) {
    const unsigned char u = static_cast<unsigned char>(c);
    name += (u >= 0x80 || std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == ' ') ? c : '_';
  }
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
  return name.empty() ? std::string("Position") : name;
}

// The PDF of print mode without a printer: folder "PDF" of the project
// directory (never a position file of the project directory itself), named
// after the position.
std::string print_pdf_name(const PreparedReport& r) {
  return r.located.project_directory + "PDF\\" + file_name_of(r.head.position_name) + ".pdf";
}

int write_pdf_file(const PreparedReport& r, const std::string& host_path, bool closing_note) {
  std::string message;
  if (!write_pdf(host_path, r.report, r.head, picture_drawer(r.located.project_directory), message)) {
    tell(message, true);
    return exit_not_written;
  }
  tell_notes(r.report);
  if (closing_note)
    tell("Kein Drucker eingerichtet: die Ausgabe der Position \"" + r.head.position_name +
             "\" steht in der PDF-Datei\n" + host_path,
         false);
  return exit_done;
}

// closing_note: tell where the PDF went (not in a batch that goes on: its
// protocol says it once for all positions).
int print_report(const PreparedReport& r, bool closing_note) {
  const QPrinterInfo printer_info = QPrinterInfo::defaultPrinter();
  if (printer_info.isNull()) {
    const std::filesystem::path pdf = platform::host_path(print_pdf_name(r));
    std::error_code ec;
    std::filesystem::create_directories(pdf.parent_path(), ec);
    return write_pdf_file(r, pdf.string(), closing_note);
  }
  QPrinter printer(printer_info, QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  printer.setDocName(QString::fromStdString("Pos. " + r.head.position_name));
  if (!paint_report(printer, r.report, r.head, picture_drawer(r.located.project_directory))) {
    tell("Die Ausgabe kann nicht auf dem Drucker " + printer_info.printerName().toStdString() + " gedruckt werden.",
         true);
    return exit_not_written;
  }
  tell_notes(r.report);
  return exit_done;
}

// The last program of a batch's chain names the batch program as the next
// one in the start interface file "arbi" of the work files (line 19,
// "STAVRO.EXE") when the batch goes on from there.
bool batch_program_is_next() {
  const std::filesystem::path folder = services::held_batch_folder();
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!platform::same_name_nocase(entry.path().filename().string(), "arbi")) continue;
    const platform::FileBytes file = platform::read_host_file_bytes(entry.path());
    if (file.status != platform::ReadStatus::ok) return false;
    std::size_t at = 0;
    for (int line = 1; at <= file.bytes.size(); ++line) {
      std::size_t end = file.bytes.find('\n', at);
      if (end == std::string::npos) end = file.bytes.size();
      if (line == 19) {
        std::string text = file.bytes.substr(at, end - at);
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
        return platform::same_name_nocase(text, "STAVRO.EXE");
      }
      at = end + 1;
    }
    return false;
  }
  return false;
}

// The batch goes on with its next position: the batch program takes the
// lock over.
void hand_on_to_batch_program() { services::Run_Next_Program("STAVRO"); }

}  // namespace

int run_textavo(int argc, char** argv) {
  platform::set_program_arguments(argc, argv);
  // The last program of a batch chain: the batch holds the work files until
  // its print list is read.
  const bool in_batch = services::take_handed_batch_lock();
  platform::load_installation_settings(platform::program_directory());
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Request request = parse_command_line(words);
  const bool headless =
      !request.pdf.empty() || request.print || std::getenv(platform::headless_chain_variable) != nullptr;
  // A run without a window needs no display.
  if (headless && std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr)
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // Messages and the closing note of print mode as boxes where a screen
  // shows them; a PDF run and an offscreen run write them to standard error.
  WindowMessages window_messages;
  const QString platform_name = QGuiApplication::platformName();
  const bool screen = platform_name != QLatin1String("offscreen") && platform_name != QLatin1String("minimal");
  if (screen && request.pdf.empty()) services::set_message_host(&window_messages);

  if (!request.error.empty()) {
    tell(request.error, true);
    return exit_bad_command_line;
  }
  PreparedReport prepared = prepare_report(request);
  // A printed position of a batch that goes on: the batch keeps its lock
  // until the batch program has it; otherwise the batch ends here.
  const bool batch_goes_on = in_batch && request.print && request.pdf.empty() && batch_program_is_next();
  if (!batch_goes_on) services::release_batch_lock();
  if (!prepared.ok) {
    tell(prepared.message, true);
    if (batch_goes_on) hand_on_to_batch_program();
    return exit_not_found;
  }
  if (!request.pdf.empty()) return write_pdf_file(prepared, request.pdf, false);
  if (request.print) {
    const int printed = print_report(prepared, !batch_goes_on);
    if (batch_goes_on) hand_on_to_batch_program();
    return printed;
  }

  tell_notes(prepared.report);
  // Started by a program that runs headless: nobody looks at a window, so
  // the viewer names what it would show and ends.
  if (std::getenv(platform::headless_chain_variable) != nullptr) {
    std::cerr << "Textausgabe: Position " << prepared.head.position_name << ", " << prepared.report.pages.size()
              << (prepared.report.pages.size() == 1 ? " Seite" : " Seiten") << " (ohne Fenster)\n";
    return exit_done;
  }
  ReportViewer viewer(std::move(prepared));
  viewer.listen();
  viewer.show();
  return app.exec();
}

}  // namespace textavo

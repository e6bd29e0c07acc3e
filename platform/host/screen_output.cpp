// The screen files of the host: the screenshot (PNG) and the text-cell dump,
// of the screen or of the picture dialog that is up.
#include <fstream>
#include <sstream>

#include "platform/host/host_state.h"
#include "platform/screen/surface.h"

namespace platform::window_host {
namespace {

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

}  // namespace

void write_shot_and_dump(const std::string& shot, const std::string& dump) {
  if (const Surface* dialog = host().dialog_surface) {
    if (!shot.empty() && !dialog->save_png(shot)) note("Bildschirmfoto nicht geschrieben: " + shot);
    if (!dump.empty() && !write_dialog_dump(dump, *dialog)) note("Bildschirminhalt nicht geschrieben: " + dump);
    return;
  }
  if (!shot.empty() && !screen().save_png(shot)) note("Bildschirmfoto nicht geschrieben: " + shot);
  if (!dump.empty() && !write_dump(dump)) note("Bildschirminhalt nicht geschrieben: " + dump);
}

}  // namespace platform::window_host

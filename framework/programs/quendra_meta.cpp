// quendra-meta: looks at drawings without a program around them, on the
// installation of drive C (its graphics configuration "bconf" and its stroke
// font ZGRA.DAT in C:\QUENDRA\P1W):
//   quendra-meta play FILE OUT.png [left top right bottom]
//       plays the metafile through the mask picture player into a picture
//       window of those cells (default the whole mask) and writes the screen;
//   quendra-meta dialog FILE OUT.png
//       plays it through the help dialog's player over the whole window;
//   quendra-meta font ZGRA.DAT OUT.png
//       draws every character of the font with its code.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "framework/core/graphics_config.h"
#include "framework/core/stroke_font.h"
#include "framework/window/help_dialog.h"
#include "framework/window/help_picture_player.h"
#include "framework/window/metafile_player.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/qwmeta.h"
#include "platform/screen/surface.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

constexpr const char* program_directory = "C:\\QUENDRA\\P1W";

// A metafile of this machine under a name of the installation: a drive
// letter the installation does not use stands for the file's folder.
std::string installation_name(const std::filesystem::path& file) {
  for (char drive = 'Z'; drive > 'C'; --drive) {
    if (platform::has_drive_root(drive)) continue;
    platform::set_drive_root(drive, file.parent_path());
    return std::string(1, drive) + ":\\" + file.filename().string();
  }
  return file.filename().string();
}

int usage() {
  std::cerr << "Aufruf: quendra-meta play DATEI BILD.png [links oben rechts unten]\n"
               "        quendra-meta dialog DATEI BILD.png\n"
               "        quendra-meta font ZGRA.DAT BILD.png\n";
  return 2;
}

// The screen of the installation's configuration, cleared to white.
bool open_screen(int& width, int& height) {
  std::error_code ec;
  std::filesystem::current_path(platform::host_path(program_directory), ec);
  if (ec) {
    std::cerr << "Programmverzeichnis nicht gefunden: " << platform::host_path(program_directory) << "\n";
    return false;
  }
  if (!platform::read_file_bytes(framework::bconf_name).bytes.empty()) {
    int status = 0;
    framework::Lbconf(status, 111, 0);
  }
  width = std::max(80, static_cast<int>(framework::Bcfget(4)) + 1);
  height = std::max(25, static_cast<int>(std::max(framework::Bcfget(3), framework::Bcfget(5))) + 1);
  framework::set_mask_geometry(width, height, width, height, 0);
  platform::screen().clear(platform::ega_color(15));
  return true;
}

int play(const std::string& file, const std::string& out, const std::vector<int>& cells) {
  int width = 0, height = 0;
  if (!open_screen(width, height)) return 1;
  const framework::PictureWindow w{cells[0], cells[3], cells[2], cells[1]};
  qwmeta.slots[6] = w.left;
  qwmeta.slots[7] = w.bottom;
  qwmeta.slots[8] = w.right;
  qwmeta.slots[9] = w.top;
  const int played = framework::Metzei(installation_name(file));
  if (!platform::screen().save_png(out)) {
    std::cerr << "Bild nicht geschrieben: " << out << "\n";
    return 1;
  }
  return played == 0 ? 0 : 1;
}

int dialog(const std::string& file, const std::string& out) {
  int width = 0, height = 0;
  if (!open_screen(width, height)) return 1;
  platform::Surface surface(width, height);
  surface.clear(platform::ega_color(7));
  framework::SurfaceCanvas canvas(surface);
  const int result = framework::Metgdi(canvas, 0, 0, 80, 25, installation_name(file), 0, 0, width, height);
  if (result != 0) std::cerr << "Fehler beim Abspielen: " << file << "\n";
  if (!surface.save_png(out)) {
    std::cerr << "Bild nicht geschrieben: " << out << "\n";
    return 1;
  }
  return result;
}

// Every character of the font in a grid of 16 columns, 48 pixels a cell,
// with its code above it.
int font(const std::string& file, const std::string& out) {
  const platform::FileBytes bytes = platform::read_host_file_bytes(file);
  framework::FontTables t;
  if (bytes.status != platform::ReadStatus::ok ||
      framework::font_from_words(bytes.bytes, t) != framework::FontRead::ok) {
    std::cerr << "Schriftdatei nicht lesbar: " << file << "\n";
    return 1;
  }
  std::vector<int> codes;
  for (int c = 1; c <= framework::font_code_count; ++c)
    if (t.start[static_cast<std::size_t>(c - 1)] > 0) codes.push_back(c);
  constexpr int cell = 48, columns = 16;
  const int rows = (static_cast<int>(codes.size()) + columns - 1) / columns;
  platform::Surface s(columns * cell, rows * cell);
  s.clear(platform::ega_color(15));
  s.set_font("t'Terminal'h8w8b");
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int x0 = static_cast<int>(i % columns) * cell, y0 = static_cast<int>(i / columns) * cell;
    s.set_color_rgb(platform::ega_color(8));
    s.out_text(x0 + 2, y0 + 1, std::to_string(codes[i]));
    s.set_color_rgb(platform::ega_color(0));
    // 60 font units to 24 pixels, baseline 12 pixels above the cell's bottom.
    const double unit = 24.0 / 60.0;
    const int base_x = x0 + 12, base_y = y0 + cell - 12;
    int px = 0, py = 0;
    framework::walk_text(t, std::string(1, static_cast<char>(codes[i])), [&](bool draw, int fx, int fy) {
      const int x = base_x + static_cast<int>(fx * unit), y = base_y - static_cast<int>(fy * unit);
      if (draw) s.line(px, py, x, y);
      px = x;
      py = y;
    });
  }
  if (!s.save_png(out)) {
    std::cerr << "Bild nicht geschrieben: " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3) return usage();
  if (args[0] == "play") {
    std::vector<int> cells = {1, 1, 80, 25};
    if (args.size() == 7) {
      for (int k = 0; k < 4; ++k)
        cells[static_cast<std::size_t>(k)] = std::atoi(args[static_cast<std::size_t>(3 + k)].c_str());
    } else if (args.size() != 3) {
      return usage();
    }
    return play(std::filesystem::absolute(args[1]).string(), std::filesystem::absolute(args[2]).string(), cells);
  }
  if (args.size() != 3) return usage();
  if (args[0] == "dialog")
    return dialog(std::filesystem::absolute(args[1]).string(), std::filesystem::absolute(args[2]).string());
  if (args[0] == "font")
    return font(std::filesystem::absolute(args[1]).string(), std::filesystem::absolute(args[2]).string());
  return usage();
}

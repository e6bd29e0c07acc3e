// quendra-font <source font file> <ZGRA.DAT>: builds the suite's stroke font
// from a Hershey stroke font in its text form (Debian: hershey-fonts-data,
// /usr/share/hershey-fonts/futural.jhf).
#include <filesystem>
#include <iostream>

#include "framework/programs/font_builder.h"
#include "platform/system/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Aufruf: quendra-font <Strichschrift .jhf> <ZGRA.DAT>\n";
    return 2;
  }
  const platform::FileBytes source = platform::read_host_file_bytes(argv[1]);
  if (source.status != platform::ReadStatus::ok) {
    std::cerr << "Schriftquelle nicht lesbar: " << argv[1] << "\n";
    return 1;
  }
  const font_builder::BuildResult font = font_builder::build_font(source.bytes);
  if (!font.ok) {
    std::cerr << font.message << "\n";
    return 1;
  }
  // The record run time names files inside the installation: the font is
  // written by its bare name in its own folder.
  const std::filesystem::path target = std::filesystem::absolute(argv[2]);
  std::error_code ec;
  std::filesystem::current_path(target.parent_path(), ec);
  if (ec || !framework::write_font_records(1, target.filename().string(), font.tables)) {
    std::cerr << "ZGRA.DAT nicht geschrieben: " << argv[2] << "\n";
    return 1;
  }
  std::cout << font.message << "\n";
  return 0;
}

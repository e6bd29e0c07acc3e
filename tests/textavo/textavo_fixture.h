// A small installation on a temporary drive C for the text output program:
// the project catalogue, projects with plan lists and print lists, and the
// file druck.lst. Names are written in the suite's character set.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "tests/test_folder.h"

namespace textavo_fixture {

namespace fs = std::filesystem;

inline std::string padded(const std::string& text, std::size_t n) {
  std::string s = text.substr(0, n);
  s.resize(n, ' ');
  return s;
}

// A plan list of 400-character records with the position names (UTF-8)
// in columns 346-361; an empty name leaves a free record.
inline std::string plan_list(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    std::string record(400, ' ');
    record.replace(345, 16, padded(platform::utf8_to_oem(name), 16));
    if (!name.empty()) record.replace(361, 5, "K.418");
    bytes += record;
  }
  return bytes;
}

// The print list of a two-span beam written for the text output's layout
// (tests/textavo/fixtures: the position block, a heading, a table of the
// internal forces longer than a page with its head records, a sketch in 12
// reserved lines with its drawing dat0001.101) put into the project D1 of a
// demo installation as the print list of its position 1.01, whose own
// report the demo ships none of.
inline void install_layout_fixture(const fs::path& c) {
  const fs::path fixtures = fs::path(QUENDRA_TEST_DIR) / "fixtures";
  const fs::path d1 = c / "QUENDRA" / "W1" / "D1";
  for (const char* name : {"dat0001.003", "dat0001.101"})
    fs::copy_file(fixtures / name, d1 / name, fs::copy_options::overwrite_existing);
}

// A control record "('\',I4,I4,I4,A)" of a UTF-8 text (length in characters of the suite).
inline std::string record(int code, int sub_code, const std::string& text = " ") {
  const std::string oem = platform::utf8_to_oem(text);
  char head[16];
  std::snprintf(head, sizeof head, "\\%4d%4d%4d", code, sub_code, static_cast<int>(oem.size()));
  return std::string(head) + oem;
}

struct Installation {
  TestFolder drive_c;
  Installation() {
    platform::set_drive_root('C', drive_c.path);
    write("QUENDRA/cpr00000.000", catalogue_line("$NAME:", "Lager") + catalogue_line("$PFAD:", "W2") +
                                      catalogue_line("$NAME:", "Haus Müller") + catalogue_line("$PFAD:", "W3") +
                                      catalogue_line("$NAME:", "Böse") + catalogue_line("$PFAD:", "..\\"));
    write("QUENDRA/W3/$.NAM", platform::utf8_to_oem("Haus Müller, Neubau") + "\r\n3\r\n");
    write("QUENDRA/W3/D1/PLANN", plan_list({"1.01", "Trägér 1", "12A"}));
    write("QUENDRA/W3/D1/dat0001.003", "erste\r\n");
    write("QUENDRA/W3/D1/dat0002.003", "zweite\r\n");
    write("QUENDRA/druck.lst", "druck\r\n");
    fs::create_directories(drive_c.path / "QUENDRA" / "W2");
  }
  ~Installation() { platform::set_drive_root('C', ""); }

  static std::string catalogue_line(const std::string& key, const std::string& text) {
    return padded(key, 19) + platform::utf8_to_oem(text) + "\r\n";
  }
  void write(const std::string& name, const std::string& bytes) const {
    const fs::path path = drive_c.path / name;
    fs::create_directories(path.parent_path());
    drive_c.write(name, bytes);
  }
};

}  // namespace textavo_fixture

// A project on temporary drives for the plot library's tests: the program
// directory "C:\QUENDRA\P1W\" (path entries 1, 4 and 8, the current
// directory) with the graphics configuration of the 80 x 25 mask grid on a
// 640 x 350 screen and the stroke font, the project directory
// "C:\QUENDRA\W1\D1\" (entry 2), file groups k = k, the plot library's common areas cleared,
// its screen seam empty and its protocol empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/core/graphics_config.h"
#include "framework/core/metafile_writer.h"
#include "incl/comdru.h"
#include "incl/comfilgr.h"
#include "incl/gracom.h"
#include "incl/maske.h"
#include "incl/metcom.h"
#include "incl/paracm.h"
#include "incl/txtvel.h"
#include "incl/wincom.h"
#include "platform/records/records.h"
#include "platform/system/codepage.h"
#include "tests/positions/positions_fixture.h"
#include "wall/plot/list_conversion.h"
#include "wall/plot/list_file.h"
#include "wall/plot/numbered_texts.h"
#include "wall/plot/protocol.h"
#include "wall/plot/screen_seam.h"
#include "wall/plot/text_source.h"

namespace plot_test {

namespace fs = std::filesystem;

// One record of a drawing metafile: its opcode, its reals or integers, the
// text of a text record.
struct MetaRecord {
  int op = 0;
  std::vector<float> values;
  std::string text;
};

// The records of a metafile after its two head lines.
inline std::vector<MetaRecord> metafile_records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  std::vector<MetaRecord> records;
  for (std::size_t i = 2; i < lines.size();) {
    MetaRecord r;
    r.op = std::stoi(lines[i++]);
    if (r.op == 10 || r.op == 67) {
      records.push_back(r);
      continue;
    }
    if (i >= lines.size()) break;
    const std::string value = lines[i++];
    if (r.op == 8) {
      r.values.push_back(std::stof(value));
      if (i < lines.size()) r.text = lines[i++];
    } else {
      std::istringstream v(value);
      for (std::string w; v >> w;) r.values.push_back(std::stof(w));
    }
    records.push_back(r);
  }
  return records;
}

// The segments drawn (a move followed by a line), in plot units.
struct Segment {
  float x1, y1, x2, y2;
};
inline std::vector<Segment> segments_of(const std::vector<MetaRecord>& records) {
  std::vector<Segment> s;
  for (std::size_t i = 0; i + 1 < records.size(); ++i)
    if (records[i].op == 4 && records[i + 1].op == 6)
      s.push_back({records[i].values[0], records[i].values[1], records[i + 1].values[0], records[i + 1].values[1]});
  return s;
}

// Unit of the list file in the tests (the framework's work-file unit).
inline constexpr int list_unit = 7;

class PlotProject : public positions_fixture::Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    set_entry(8, "C:\\QUENDRA\\P1W\\");
    for (int k = 1; k <= 10; ++k) comfilgr.group[static_cast<std::size_t>(k - 1)] = k;
    fixture::write_bytes(program_dir / "bconf", framework::mask_grid_bconf());
    fixture::write_bytes(program_dir / "ZGRA.DAT",
                         fixture::read_bytes(fs::path(QUENDRA_SOURCE_DIR) / "data" / "fonts" / "ZGRA.DAT"));
    gracom = Gracom{};
    paracm = Paracm{};
    wincom = Wincom{};
    txtvel = Txtvel{};
    metcom = Metcom{};
    maske = Maske{};
    comdru = Comdru{};
    wall::plot_screen() = wall::PlotScreen{};
    wall::clear_protocol();
    compos.position_number = 1;
    compos.file_counter = 0;
  }
  void TearDown() override {
    platform::records().close_all();
    wall::plot_screen() = wall::PlotScreen{};
    comfilgr = Comfilgr{};
    Project::TearDown();
  }

  // The numbered texts of the source lines as "kuvi.sqn" / "kuvi.rnn" in the
  // program directory, opened with the capacities of the calculation program.
  void load_texts(const std::string& source, int capacity = 1300, int pool = 9800) {
    wall::NumberedTexts texts;
    std::string error;
    ASSERT_TRUE(wall::read_text_source(source, texts, error)) << error;
    ASSERT_TRUE(wall::write_text_files(program_dir, "kuvi", texts, error)) << error;
    txtvel.text_capacity = capacity;
    txtvel.pool_size = pool;
    wall::Intxtn();
  }

  // The list file "ARB2" opened for writing on the list unit, in list mode.
  void open_list() {
    gracom.list_unit = list_unit;
    gracom.plot_mode = 2;
    wall::open_list_file();
  }
  // Its lines, after closing it.
  std::vector<std::string> list_lines() {
    platform::records().close(list_unit);
    return lines_of(fixture::read_bytes(program_dir / "ARB2"));
  }

  static std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
    return lines;
  }

  // A drawing into the file "bild.met" of the program directory as the
  // record player makes it: picture window at row 22, column 1 (plot area
  // x 0..237, y 36..172.8), world window 0..10 by 0..5 (a world unit is
  // 23.7 plot units across and 27.36 up).
  void start_file_drawing() {
    gracom.device_code = 3;
    gracom.plot_mode = 0;
    wall::Grawou(8, "bild.met", 11, 22, 1);
    gracom.world_xmin = 0, gracom.world_xmax = 10, gracom.world_ymin = 0, gracom.world_ymax = 5;
  }
  std::vector<MetaRecord> drawn() {
    framework::Metend();
    return metafile_records(fixture::read_bytes(program_dir / "bild.met"));
  }

  // A line of the list file: the text padded with blanks to 72 characters.
  static std::string line72(const std::string& text) {
    std::string s = text.substr(0, 72);
    s.resize(72, ' ');
    return s;
  }
};

}  // namespace plot_test

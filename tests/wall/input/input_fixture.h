// The masks of kuvi1 on the in-memory mask screen: a project on temporary
// drives (the plot library's fixture) with the shipped numbered texts of
// data/texts/kuvi.txt, the screen part of the plot library, the model and
// the mask state cleared, and a scripted event reader. Every wait of a field
// leaves the screen's text dump; error windows leave their texts (they do not
// wait); beeps are counted by the framework. A script that runs out throws
// ScriptEnd, so that a mask that does not end fails its test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/vector_layer.h"
#include "framework/window/field_display.h"
#include "framework/window/field_seams.h"
#include "framework/window/metafile_player.h"
#include "incl/kuvicm.h"
#include "incl/kuviex.h"
#include "incl/mpull.h"
#include "incl/que_mqw.h"
#include "incl/tabelle.h"
#include "tests/framework/mask_screen_fixture.h"
#include "tests/framework/scripted_events.h"
#include "tests/wall/plot/plot_fixture.h"
#include "wall/input/mask_engine.h"
#include "wall/model/position_data.h"
#include "wall/plot/plot_screen.h"
#include "wall/plot/plot_windows.h"

namespace input_test {

using fixture::Ev;

struct ScriptEnd {};

struct Screen : fixture::MaskScreen {
  void TestBody() override {}
  void prepare() { set_up(640, 350, 640, 350, 0); }
  static std::string text() { return dump(); }
  static void png(const std::string& name) { save_png(name); }
};

// Row r (1-based) of a screen dump.
inline std::string row_of(const std::string& dump, int r) {
  std::size_t at = 0;
  for (int k = 1; k < r; ++k) {
    at = dump.find('\n', at);
    if (at == std::string::npos) return "";
    ++at;
  }
  const std::size_t end = dump.find('\n', at);
  return dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Key events.
inline std::vector<Ev> typed(const std::string& text) {
  std::vector<Ev> events;
  for (const char c : text) events.push_back(fixture::ch(c));
  return events;
}
inline Ev enter() { return fixture::ch(13); }
inline Ev esc() { return fixture::ch(27); }
inline Ev up() { return fixture::sc(72); }
inline Ev down() { return fixture::sc(80); }
inline Ev page_up() { return fixture::sc(73); }
inline Ev page_down() { return fixture::sc(81); }
// Alt with a letter or digit: its scan code (digits 1..0 are 120..129).
inline Ev alt(char c) {
  for (int k = 1; k <= 50; ++k)
    if (framework::alt_key_letter(k) == c) return fixture::sc(k <= 10 ? k + 119 : k);
  return fixture::sc(0);
}

// The wall of demo position 1.18 (points (23, 15), (23, 10), (20, 10),
// (20, 15), the base from point 2 to point 3), moved by dx, with the
// defaults of a new position.
inline Kuvicm wall_118(float dx = 0) {
  Kuvicm m;
  wall::Kuvini(m);
  m.Wandw1 = 24, m.Wandw2 = 30;
  m.Nwp = 4, m.Iwp1 = 2, m.Iwp2 = 3;
  const float w[4][2] = {{23, 15}, {23, 10}, {20, 10}, {20, 15}};
  for (int i = 1; i <= 4; ++i) m.Xw(i) = w[i - 1][0] + dx, m.Yw(i) = w[i - 1][1], m.Iwpart(i) = 1;
  m.Schname(0).assign(std::string("GOK") + '\0');
  return m;
}

class InputScreen : public plot_test::PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    screen.prepare();
    const std::string source =
        fixture::read_bytes(std::filesystem::path(QUENDRA_SOURCE_DIR) / "data" / "texts" / "kuvi.txt");
    load_texts(source, 1400, 9800);
    wall::install_plot_screen();
    framework::install_picture_player();
    wall::plot_screen().Lmtama = [this] { windows.push_back(Screen::text()); };
    wall::error_window_observer() = [this](const std::string& t) { window_texts.push_back(t); };
    framework::field_seams() = framework::FieldSeams{};
    framework::field_seams().read_event = [this](std::string&, int) {
      reads.push_back(Screen::text());
      if (script.empty() && ++reads_after_script > 3) throw ScriptEnd{};
      return fixture::next_scripted_event(script, 4);
    };
    framework::reset_beep_count();
    kuvicm = Kuvicm{};
    kuviex = Kuviex{};
    kuviex.Zeilst.fill(row_not_entered);
    gracom.picture_pens = {15, 14, 10, 9, 15, 13, 14, 15};
    gracom.default_pen = 9;
    gracom.aspect_screen = {18.0f, 13.7f};
    gracom.screen_px_x = 640;
    gracom.screen_px_y = 350;
    tabelle_com = TabelleCom{};
    mpull = Mpull{};
    que_mqw.input_step = 0;
    wall::position_data_seams().mask_state = &kuviex.Mstat;
    wall::esc_confirmation() = nullptr;
  }
  void TearDown() override {
    framework::field_seams() = framework::FieldSeams{};
    framework::vector_device() = framework::VectorDevice{};
    wall::error_window_observer() = nullptr;
    wall::position_data_seams() = wall::PositionDataSeams{};
    wall::esc_confirmation() = nullptr;
    PlotProject::TearDown();
  }

  void keys(const std::vector<Ev>& events) { script.insert(script.end(), events.begin(), events.end()); }

  // The next case of a table of cases: a fresh script, screens and
  // messages.
  void next_case() {
    script.clear();
    window_texts.clear();
    reads.clear();
    reads_after_script = 0;
    framework::reset_beep_count();
  }
  // Runs the mask on the model: a first visit (every mask state word 1) or
  // a stored position (0).
  static void run_mask(void (*mask)(), const Kuvicm& m, bool first_visit) {
    kuvicm = m;
    kuviex.Mstat.fill(first_visit ? 1 : 0);
    mask();
  }
  void keys(std::initializer_list<Ev> events) { script.insert(script.end(), events.begin(), events.end()); }

  // Whether an error window showed text n.
  bool shown(int n) const {
    const std::string t = wall::text_of(n);
    for (const std::string& w : window_texts)
      if (w.find(t) != std::string::npos) return true;
    return false;
  }
  int times_shown(int n) const {
    const std::string t = wall::text_of(n);
    int k = 0;
    for (const std::string& w : window_texts)
      if (w.find(t) != std::string::npos) ++k;
    return k;
  }

  Screen screen;
  std::deque<Ev> script;
  std::vector<std::string> reads;         // the screen at every wait of a field
  std::vector<std::string> windows;       // the screen at every key prompt of an error window
  std::vector<std::string> window_texts;  // the lines of the error windows
  int reads_after_script = 0;
};

}  // namespace input_test

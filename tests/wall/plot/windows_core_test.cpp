// The windows of the plot library through a recording screen seam: the
// cells, frames, texts and waits each window asks for, in order; the batch
// run without a wait; the value in a text of Winerz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "incl/commal.h"
#include "tests/wall/plot/plot_fixture.h"
#include "wall/plot/plot_primitives.h"
#include "wall/plot/plot_windows.h"
#include "wall/plot/screen_mapping.h"

namespace {

using plot_test::PlotProject;
using Calls = std::vector<std::string>;

std::string join(std::initializer_list<std::string> words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}
std::string n(int v) { return std::to_string(v); }

class Windows : public PlotProject {
 protected:
  void SetUp() override {
    PlotProject::SetUp();
    std::string source = "5 " + std::string(30, 'T') + "\n6 Wert $(F6.2) m\n708 Eingabeliste  x100:\n";
    for (int k = 1; k <= 25; ++k) source += std::to_string(100 + k) + " Text " + std::to_string(k) + "\n";
    load_texts(source);
    for (int r = 0; r < 19; ++r) maske.colour_roles[static_cast<std::size_t>(r)] = r;
    wall::PlotScreen& s = wall::plot_screen();
    s.Eas = [this] { calls.push_back("Eas"); };
    s.Lmfill = [this](int row, int col, int h, int w, int role) {
      calls.push_back(join({"Lmfill", n(row), n(col), n(h), n(w), n(role)}));
    };
    s.Lmumra = [this](int r1, int c1, int r2, int c2, int dx1, int dy1, int dx2, int dy2, int role, int mode) {
      calls.push_back(join({"Lmumra", n(r1), n(c1), n(r2), n(c2), n(dx1), n(dy1), n(dx2), n(dy2), n(role), n(mode)}));
    };
    s.Lmknop = [this](int col, int row, int w, std::string_view text, int hot, int sel) {
      calls.push_back(join({"Lmknop", n(col), n(row), n(w), "[" + std::string(text) + "]", n(hot), n(sel)}));
    };
    s.Lmphel = [this](int row, int col, int h, int w, int no_fill) {
      // The fill of the error windows: role 18 holds the colour of role 19.
      calls.push_back(join({"Lmphel", n(row), n(col), n(h), n(w), n(no_fill), "r18=" + n(maske.colour_roles[17])}));
    };
    s.Lmprin = [this](int r1, int r2, int col, int row, int len, std::string_view text, int mode) {
      calls.push_back(join({"Lmprin", n(r1), n(r2), n(col), n(row), n(len),
                            "[" + std::string(text.substr(0, static_cast<std::size_t>(len))) + "]", n(mode)}));
    };
    s.Belmsk = [this](int k) { calls.push_back("Belmsk " + n(k)); };
    s.Lmpaco = [this](int mode) { calls.push_back("Lmpaco " + n(mode)); };
    s.Lmtama = [this] { calls.push_back("Lmtama"); };
    s.Berwin = [this](std::string_view a, std::string_view b) {
      calls.push_back("Berwin [" + std::string(a) + "][" + std::string(b) + "]");
    };
    s.Berwin0 = [this](std::string_view a, std::string_view b) {
      calls.push_back("Berwin0 [" + std::string(a) + "][" + std::string(b) + "]");
    };
  }
  Calls calls;
};

TEST_F(Windows, ErrorWindowOfOneTextAndTheKeyPrompt) {
  // A text of 30 characters: 32 wide, centred ((80 - 32) / 2 + 2 = 26),
  // from row 19 (5 - 5 + 19), 5 rows high.
  wall::Winerr(5, 5);
  const std::string T(30, 'T');
  EXPECT_EQ(calls, (Calls{"Belmsk 1", "Lmpaco 0", "Lmphel 19 26 5 32 0 r18=18", "Lmprin 17 19 27 20 30 [" + T + "] 3",
                          "Lmphel 19 26 5 32 1 r18=17", "Lmprin 17 19 29 22 22 [Weiter mit einer Taste] 3", "Lmtama",
                          "Lmpaco 1"}));
  EXPECT_EQ(maske.colour_roles[17], 17);  // role 18 has its own colour back
  calls.clear();
  wall::Winerr(0, 0);
  EXPECT_EQ(calls, (Calls{"Belmsk 1", "Lmpaco 0", "Lmphel 24 27 1 26 0 r18=18",
                          "Lmprin 17 19 29 24 22 [Weiter mit einer Taste] 3", "Lmphel 24 27 1 26 1 r18=17", "Lmtama",
                          "Lmpaco 1"}));
}

TEST_F(Windows, MoreTextsThanRowsAreCutAtTheFirstRow) {
  // 25 texts would start in row -5: the box starts in row 1 and ends in
  // row 23 as every error box does, with texts 101..119.
  wall::Winerr(101, 125);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[2], "Lmphel 1 37 23 9 0 r18=18");  // 9 wide: (80 - 9) / 2 + 2
  int texts = 0;
  for (const std::string& c : calls)
    if (c.rfind("Lmprin 17 19 38", 0) == 0) ++texts;
  EXPECT_EQ(texts, 19);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Lmprin 17 19 38 20 7 [Text 19] 3"), calls.end());
}

TEST_F(Windows, ChoiceButtonsAndTheKeyThatEndsThem) {
  // The choice box: one row higher and taller, at most column 16, at least
  // 52 wide. Each run: first call of the end control arms it (code 5).
  struct Case {
    const char* name;
    std::vector<int> codes;  // codes of the end control after arming
    int hit_button;          // a button hit before the first key (0 none)
    int choice;
  };
  const Case cases[] = {
      {"Esc", {3}, 0, 3},
      {"Enter on the first button", {0}, 0, 1},
      {"second button, Enter", {0}, 2, 2},
      {"Up and Page Up go on", {2, 5, 4}, 0, 1},
  };
  for (const Case& c : cases) {
    calls.clear();
    txtvel.choice_mode = 2;  // the choice still starts at the first button
    std::vector<int> codes = c.codes;
    int hit = c.hit_button;
    wall::plot_screen().Lmtein = [&](int column, int, int, std::string_view, int) {
      const int button = column == 24 ? 1 : column == 38 ? 2 : 3;
      if (button != hit) return 0;
      hit = 0;
      return 1;
    };
    int ends = 0;
    wall::plot_screen().Endc = [&](int& first, int& iret) {
      ++ends;
      if (first == 1) {
        first = 2;
        iret = 5;
        return;
      }
      iret = codes.front();
      codes.erase(codes.begin());
    };
    wall::Winerr(5, 5);
    EXPECT_EQ(txtvel.choice_mode, c.choice) << c.name;
    EXPECT_EQ(ends, static_cast<int>(c.codes.size()) + 1) << c.name;
    EXPECT_EQ(calls[2], "Lmphel 18 16 6 52 0 r18=18") << c.name;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Lmprin 17 19 17 22 6 [FEHLER] 3"), calls.end()) << c.name;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Lmknop 38 22 11 [ \x81" "bergehen ] 3 0"), calls.end())
        << c.name;
    EXPECT_EQ(calls.back(), "Lmpaco 1") << c.name;
  }
  txtvel.choice_mode = 0;
}

TEST_F(Windows, ABatchRunWaitsForNobody) {
  commal.manager_state = 5;
  wall::Winerr(5, 6);
  wall::Winerr(0, 0);
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(wall::protocol_notes().size(), 2u);
  EXPECT_EQ(wall::protocol_notes()[0], "Fehlerfenster: " + std::string(30, 'T'));
  EXPECT_EQ(wall::protocol_notes()[1], "Fehlerfenster: Wert $(F6.2) m");
  commal.manager_state = 0;
}

TEST_F(Windows, ClosingThePictureWaitsForAKeyOutsideABatch) {
  for (int batch = 0; batch <= 1; ++batch) {
    commal.manager_state = batch == 1 ? 5 : 0;
    start_file_drawing();
    calls.clear();
    bool open_at_the_wait = false;
    wall::plot_screen().Lmtama = [&] { open_at_the_wait = platform::records().inquire(11).opened; };
    wall::Graclo(1, 0);
    EXPECT_EQ(open_at_the_wait, batch == 0) << batch;  // the drawing file is closed after the key
    EXPECT_FALSE(platform::records().inquire(11).opened) << batch;
  }
  commal.manager_state = 0;
}

TEST_F(Windows, ValueInTheTextOfWinerz) {
  struct Case {
    const char* text;
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {"Wert $(F6.2) m", 12.5f, "Wert  12.50  m"},   // the format's characters become blanks
      {"$(F5.1)", -3.25f, " -3.3  "},
      {"ohne Format", 1.0f, "ohne Format"},
      {"H = $(F8.3)", 0.5f, "H =  .500  "},       // no zero before the point
      {"Punkt$(I2) und", 2.0f, "Punkt 2    und"},  // an integer format: the value rounded
  };
  for (const Case& c : cases) EXPECT_EQ(wall::value_in_text(c.text, c.value), c.shown) << c.text;
  wall::Winerz(6, 6, 12.5f);
  // The box of a 14-character text, no frame drawn again after the texts.
  EXPECT_EQ(calls, (Calls{"Belmsk 1", "Lmpaco 0", "Lmphel 19 34 5 16 0 r18=18", "Lmprin 17 19 35 20 14 [Wert  12.50  m] 3",
                          "Lmprin 17 19 29 22 22 [Weiter mit einer Taste] 3", "Lmtama", "Lmpaco 1"}));
}

TEST_F(Windows, MessageLineAndBatchProgress) {
  // Nothing for an empty text or another window.
  wall::Wrtext(8, std::string(1, '\0'));
  wall::Wrtext(5, "Text");
  EXPECT_TRUE(calls.empty());
  // The message line in row 12 from column 16, 49 wide: its frame is drawn
  // with background once, until window 8 is cleared.
  wall::Locate(8, 0, 10);
  wall::Wrtext(8, std::string("Erddruck\0xx", 11));
  wall::Wrtext(8, "Gleitkreis");
  wall::Winclr(8, 0);
  wall::Wrtext(8, "Setzung");
  EXPECT_EQ(calls, (Calls{"Lmphel 12 16 1 49 0 r18=17", "Lmprin 17 18 26 12 8 [Erddruck] 3",
                          "Lmphel 12 16 1 49 1 r18=17", "Lmprin 17 18 26 12 10 [Gleitkreis] 3",
                          "Lmphel 12 16 1 49 1 r18=17", "Lmfill 12 16 1 48 9", "Lmphel 12 16 1 49 0 r18=17",
                          "Lmprin 17 18 26 12 7 [Setzung] 3", "Lmphel 12 16 1 49 1 r18=17"}));
  // In a batch the messages go to the progress window, 25 characters each.
  calls.clear();
  txtvel.progress_text.assign("Berechnung laeuft ...");
  const std::string progress = txtvel.progress_text.str();
  wall::Wrtext(8, std::string(40, 'x'));
  wall::Anzeig(6, 1, 708, 0, 0, 2, 0);
  EXPECT_EQ(calls, (Calls{"Berwin0 [" + progress + "][" + std::string(25, 'x') + "]", "Eas",
                          "Berwin [" + progress + "][" + std::string(25, ' ') + "]",
                          "Berwin0 [" + progress + "][Eingabeliste  x100:    2 ]"}));
}

TEST_F(Windows, ClearingWindows) {
  wall::Winclr(0, 4);  // the status line only
  wall::Winclr(0, 10);
  EXPECT_EQ(calls, (Calls{"Eas", "Lmfill 10 1 15 79 9"}));
  // The picture window on the input program's screen: its cells, a 3-D
  // frame of two lines a side 4 and 7 pixels out (640 / 160, 350 / 50), and
  // the enlarge button.
  calls.clear();
  gracom.device_code = 0;
  gracom.plot_mode = 0;
  wall::Grawin(22, 5);
  wall::Winclr(5, 0);
  EXPECT_EQ(calls, (Calls{"Lmfill 2 5 19 75 9",
                          "Lmumra 2 5 20 5 -4 -7 -4 7 9 1", "Lmumra 2 5 2 79 -4 -7 4 -7 9 1",
                          "Lmumra 2 79 20 79 4 -7 4 7 10 1", "Lmumra 20 5 20 79 -4 7 4 7 10 1",
                          "Lmumra 2 5 20 5 -3 -6 -3 6 11 1", "Lmumra 2 5 2 79 -3 -6 3 -6 11 1",
                          "Lmumra 2 79 20 79 3 -6 3 6 8 1", "Lmumra 20 5 20 79 -3 6 3 6 8 1",
                          "Lmknop 77 2 3 [ < ] 2 0"}));
  // The player's drawing file: the frame of the plot area, no cells.
  calls.clear();
  start_file_drawing();
  wall::Winclr(5, 0);
  const std::vector<plot_test::MetaRecord> r = drawn();
  EXPECT_TRUE(calls.empty());
  // Move to (xa, ya + 1), then four steps: 237 across, 172.8 - 36 - 1.1 up.
  ASSERT_GE(r.size(), 5u);
  const plot_test::MetaRecord& move = r[r.size() - 5];
  EXPECT_EQ(move.op, 4);
  EXPECT_FLOAT_EQ(move.values[0], 0);
  EXPECT_FLOAT_EQ(move.values[1], 37);
  EXPECT_FLOAT_EQ(r[r.size() - 4].values[0], 237);
  EXPECT_NEAR(r[r.size() - 3].values[1], 135.7f, 1e-4);
}

TEST_F(Windows, ProgressAndValueBoxes) {
  wall::Anzeig(2, 1, 0, 101, 103, 0, 0);  // three texts: box at row 10, column 20, 5 high, 40 wide
  wall::Anzeig(3, 1, 0, 0, 0, 42, 0);      // the value 32 columns right of that box
  wall::Anzeig(4, 2, 0, 5, 4, 0, 1.5f);    // text 4 of a two-column box of 5: row 4 - 2 x 3 + 22, column 72
  wall::Anzeig(5, 2, 5, 0, 0, 0, 2.25f);   // row 23: the 30-character text, a blank, the value
  EXPECT_EQ(calls, (Calls{"Eas", "Lmphel 10 20 5 40 0 r18=17", "Lmprin 17 18 23 11 6 [Text 1] 3",
                          "Lmprin 17 18 23 12 6 [Text 2] 3", "Lmprin 17 18 23 13 6 [Text 3] 3",
                          "Lmprin 17 18 52 12 5 [   42] 3", "Lmprin 17 18 72 20 5 [ 1.50] 3",
                          "Lmphel 23 20 1 39 0 r18=17",
                          "Lmprin 17 18 21 23 36 [" + std::string(30, 'T') + "  2.25] 3"}));
}

}  // namespace

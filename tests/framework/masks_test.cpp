// The mask file reader on a fixture mask file with every element type: the
// "#" search, the header of the "*" element, drawing, pull-down definitions,
// the picture window, failure panels, and framed texts as message boxes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "framework/core/start_hooks.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/mask_reader.h"
#include "incl/compos.h"
#include "incl/qwmeta.h"
#include "incl/rdmsk.h"
#include "incl/rdpull.h"
#include "mask_screen_fixture.h"
#include "platform/system/codepage.h"
#include "platform/system/paths.h"
#include "services/general/message_host.h"

namespace {

namespace fs = std::filesystem;
using framework::CellRect;
using framework::Lmxypi;

int role(int r) { return fixture::test_roles[r - 1]; }

struct RecordingHost : services::MessageHost {
  std::vector<services::MessageRequest> boxes;
  services::MessageAnswer message_box(const services::MessageRequest& request) override {
    boxes.push_back(request);
    return services::MessageAnswer::ok;
  }
};

class Masks : public fixture::MaskScreen {
 protected:
  void SetUp() override {
    fixture::MaskScreen::SetUp();
    dir = fs::temp_directory_path() / ("quendra-masks-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(QUENDRA_TEST_DIR) / "masks" / "fixtur01.msk", dir / "fixtur01.msk",
                  fs::copy_options::overwrite_existing);
    previous = fs::current_path();
    fs::current_path(dir);
    services::set_message_host(&host);
    rdmsk_com = RdmskCom{};
    rdpull_com = RdpullCom{};
    qwmeta.slots.fill(0);
    framework::mask_hooks().play_metafile = [this](const std::string& name) { played.push_back(name); };
    framework::mask_hooks().wait_key_or_click = [this] { waited_screen.push_back(dump()); };
  }
  void TearDown() override {
    services::set_message_host(nullptr);
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  // Mask 7 as drawn, rows 5 and 6 holding the framed text unless it went to a box.
  static std::string mask7_dump(bool framed_drawn) {
    std::vector<std::pair<int, std::string>> r = {
        {2, "  Belastung des Trägers"},
        {3, "      8"},
        {4, "  ┌────────┐"},
        {13, "       Lastfälle"},
        {14, "      Nr. Bezeichnung                Wert"},
        {23, " Nach dem Kopf"},
    };
    if (framed_drawn) {
      r.push_back({5, std::string(50, ' ') + "Fehlende Eingabe"});
      r.push_back({6, std::string(50, ' ') + "Bitte prüfen"});
    }
    std::string out;
    for (int row = 1; row <= 25; ++row) {
      std::string line;
      for (const auto& [n, text] : r)
        if (n == row) line = text;
      out += line + "\n";
    }
    return out;
  }

  fs::path dir, previous;
  RecordingHost host;
  std::vector<std::string> played;
  std::vector<std::string> waited_screen;
};

TEST_F(Masks, MaskWithEveryElementType) {
  framework::rdmsk("fixtur01.msk", 7);
  save_png("fixture_mask.png");
  EXPECT_EQ(dump(), mask7_dump(true));
  EXPECT_TRUE(waited_screen.empty());
  EXPECT_TRUE(host.boxes.empty());

  // Framed text: panel in role 18, text in roles 17 on 18 (p5 = p6 = 0).
  EXPECT_EQ(pixel(Lmxypi(60, 1, 5).x1 + 2, Lmxypi(60, 1, 5).y1 + 7), role(18));
  EXPECT_EQ(platform::screen().cell(5, 51).text_index, role(17));

  // Boxes: lines 1 and 2 are skipped, lines 3 to 5 drawn.
  auto centre = [](int row, int column) {
    const CellRect c = Lmxypi(column, 1, row);
    return std::pair<int, int>{c.x1 + 4, c.y1 + 6};
  };
  const auto [x21, y21] = centre(21, 72);
  EXPECT_NE(pixel(x21, y21), role(14));
  const auto [x9, y9] = centre(9, 10);
  EXPECT_EQ(pixel(x9, y9), role(12));
  const auto [x50, y50] = centre(9, 50);
  EXPECT_EQ(pixel(x50, y50), role(13));
  // The line of box 4 from (8, 25) + (-2, -1) to (10, 40) + (3, 2).
  EXPECT_EQ(pixel(Lmxypi(25, 1, 8).x1 + 2, Lmxypi(25, 1, 8).y1 + 5), role(12));
  EXPECT_EQ(pixel(Lmxypi(40, 1, 10).x1 + 7, Lmxypi(40, 1, 10).y1 + 8), role(12));

  // Picture: window p7 + 1, p8 + 1, p9, p6 + 1 into slots 6 to 9; the first p4 characters name the metafile.
  EXPECT_EQ(qwmeta.slots[6], 21);
  EXPECT_EQ(qwmeta.slots[7], 101);
  EXPECT_EQ(qwmeta.slots[8], 200);
  EXPECT_EQ(qwmeta.slots[9], 11);
  EXPECT_EQ(played, std::vector<std::string>{"bild.met"});

  // Pull-down list 1.
  EXPECT_EQ(rdpull_com.lists, 1);
  EXPECT_EQ(rdpull_com.row[0], 9);
  EXPECT_EQ(rdpull_com.column[0], 62);
  EXPECT_EQ(rdpull_com.count[0], 3);
  EXPECT_EQ(rdpull_com.width[0], 10);
  EXPECT_EQ(rdpull_com.kind[0], 1);
  EXPECT_EQ(rdpull_com.value_code[0], 103);
  EXPECT_EQ(rdpull_com.shown[0], 0);
  EXPECT_EQ(rdpull_com.items[0][2].trimmed(), " 3 Schnee");

  // Table: scroll bar in column p2 + p4 - 2 = 43 from row p1 = 12 to p1 + p3 + p5 + 2 = 21,
  // its trough in role 9 and the thumb at row 13.
  EXPECT_EQ(pixel(Lmxypi(43, 1, 16).x1 + 4, Lmxypi(43, 1, 16).y1 + 7), role(9));
  EXPECT_EQ(pixel(Lmxypi(43, 1, 13).x1 + 4, Lmxypi(43, 1, 13).y1 + 7), role(8));
  EXPECT_EQ(pixel(Lmxypi(43, 1, 21).x1 + 2, Lmxypi(43, 1, 21).y1 + 2), role(8));
}

TEST_F(Masks, LeadingBlankOfTheMaskFileName) {
  // The position manager's description editor keeps " ..\hoqf.msk": twelve
  // characters with a blank before the name.
  fs::create_directories(dir / "sub");
  fs::copy_file(dir / "fixtur01.msk", dir / "m.msk");
  fs::current_path(dir / "sub");
  // The program runs on drive C, whose top the name may climb to.
  platform::set_drive_root('C', dir);
  // A name the open cannot find would end the program: report it instead.
  struct Stopped {};
  framework::end_hooks().chaiet = [](const std::string&) {};
  framework::end_hooks().stop = [](int) { throw Stopped{}; };
  EXPECT_NO_THROW(framework::rdmsk(" ..\\m.msk", 7));
  framework::end_hooks() = framework::EndHooks{};
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(waited_screen.empty());
  EXPECT_EQ(dump(), mask7_dump(true));
  EXPECT_FALSE(platform::records().inquire(framework::mask_unit).opened);
  platform::set_drive_root('C', {});
}

TEST_F(Masks, HeaderIsTheStarElement) {
  framework::rdmsk("fixtur01.msk", 7);
  const int expected[15] = {12, 5, 2, 40, 5, 2, 10, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(framework::mskpar(n), expected[n - 1]) << n;
  EXPECT_EQ(framework::msktxt(1), platform::utf8_to_oem("Lastfälle") + std::string(71, ' '));
  EXPECT_EQ(framework::msktxt(2).substr(0, 36), " Nr. Bezeichnung                Wert");
  // Lines after the element's own two still hold what earlier elements left there.
  EXPECT_EQ(framework::msktxt(3).substr(0, 9), " 3 Schnee");
  EXPECT_EQ(framework::msktxt(5).substr(0, 24), " 8 45 10 60 0 0 0 0 13 0");
  // Bounds of the header access.
  EXPECT_EQ(framework::mskpar(0), 0);
  EXPECT_EQ(framework::mskpar(16), 0);
  EXPECT_EQ(framework::msktxt(0), std::string(80, ' '));
  EXPECT_EQ(framework::msktxt(25), std::string(80, ' '));
  framework::setpar(16, 9);
  framework::setpar(0, 9);
  EXPECT_EQ(framework::mskpar(15), 0);

  int u1 = 0, u2 = 0, u3 = 0, u4 = 0;
  framework::Mxxx(u1, u2, u3, u4);
  EXPECT_EQ((std::array<int, 4>{u1, u2, u3, u4}), (std::array<int, 4>{12, 5, 40, 5}));
  // Tabpar: column p2, first row p1 + p3 + 2, last row p1 + p3 + p5 + 3 - u4.
  framework::Tabpar(u1, u2, u3, 1);
  EXPECT_EQ((std::array<int, 3>{u1, u2, u3}), (std::array<int, 3>{5, 16, 21}));
  // The table flags coded into p5 (1000 line above, 100 rule under) drop out.
  framework::setpar(5, 1105);
  framework::Tabpar(u1, u2, u3, 1);
  EXPECT_EQ(u3, 21);
  framework::setpar(5, 105);
  framework::Tabpar(u1, u2, u3, 1);
  EXPECT_EQ(u3, 21);
}

TEST_F(Masks, MaskAfterAnotherIsFoundAndTextLinesAreNoNumberLines) {
  // Mask 8 follows the "#" that ends mask 7; the text line "    8" of mask 7
  // and the line "    7" before the first "#" are no number lines.
  framework::rdmsk("fixtur01.msk", 8);
  EXPECT_EQ(dump(), rows({{1, "Letzte"}}));
  // Without a "*" element the header is that of the last element.
  const int expected[4] = {4, 5, 0, 7};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(framework::mskpar(n), expected[n - 1]);
  EXPECT_EQ(framework::msktxt(1), " 4 5 0 7" + std::string(72, ' '));  // p3 = 0: the parameter line

  framework::rdmsk("fixtur01.msk", 3);
  EXPECT_EQ(dump(), rows({{1, "Maske drei"}}));
  EXPECT_TRUE(waited_screen.empty());
}

TEST_F(Masks, ThirtyTextLinesReadAsTwentyFour) {
  framework::rdmsk("fixtur01.msk", 30);
  std::vector<std::pair<int, std::string>> expected;
  std::string want;
  for (int r = 1; r <= 25; ++r) want += (r <= 24 ? "Zeile " + std::to_string(r) : std::string()) + "\n";
  EXPECT_EQ(dump(), want);
  EXPECT_TRUE(waited_screen.empty());
  // "Zeile 25" was the separator; the type-9 element after it is the last one.
  EXPECT_EQ(framework::mskpar(1), 1);
  EXPECT_EQ(framework::mskpar(2), 2);
  EXPECT_EQ(framework::mskpar(3), 0);
}

TEST_F(Masks, NegativeNumberTurnsFramedTextsIntoMessageBoxes) {
  framework::rdmsk("fixtur01.msk", -7);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "Fehler");
  EXPECT_EQ(host.boxes[0].text, " Fehlende Eingabe");
  EXPECT_EQ(host.boxes[0].icon, services::MessageIcon::error);
  EXPECT_EQ(host.boxes[0].buttons, services::MessageButtons::ok);
  // Everything else is drawn; the framed text's panel is not.
  EXPECT_EQ(dump(), mask7_dump(false));
  EXPECT_EQ(pixel(Lmxypi(60, 1, 5).x1 + 2, Lmxypi(60, 1, 5).y1 + 7), fixture::clear_index);
}

TEST_F(Masks, FailurePanels) {
  struct Case {
    int mask;
    std::string message;
    std::string drawn_before;  // row 1 as the mask left it
  };
  const Case cases[] = {
      {99, "    Maskennummer  99 in fixtur01.msk nicht gefunden!    ", ""},
      // End of file inside the mask.
      {40, "    Maskennummer  40 in fixtur01.msk nicht gefunden!    ", "Ohne Ende"},
      // "  abX" is no element type: the run time's code for a field that is no number.
      {12,
       " Lesefehler in fixtur01.msk Nr.:  12/  4 - ERROR= " +
           std::string(5 - std::to_string(platform::ios::bad_number).size(), ' ') +
           std::to_string(platform::ios::bad_number) + " ",
       "Zeile"},
  };
  for (const Case& c : cases) {
    set_up(640, 350, 640, 350, 0);
    framework::mask_hooks().wait_key_or_click = [this] { waited_screen.push_back(dump()); };
    waited_screen.clear();
    ASSERT_EQ(c.message.size(), 56u);
    framework::rdmsk("fixtur01.msk", c.mask);
    // The message stays in header line 24.
    EXPECT_EQ(framework::msktxt(24), c.message + std::string(24, ' ')) << c.mask;
    // It was shown in the panel at row 15, column 13 while the routine waited.
    ASSERT_EQ(waited_screen.size(), 1u);
    EXPECT_EQ(waited_screen[0], rows({{1, c.drawn_before},
                                      {15, std::string(12, ' ') +
                                               [&] {
                                                 std::string m = platform::oem_to_utf8(c.message);
                                                 m.erase(m.find_last_not_of(' ') + 1);
                                                 return m;
                                               }()}}))
        << c.mask;
    // Then the screen was put back.
    EXPECT_EQ(dump(), rows({{1, c.drawn_before}})) << c.mask;
    // The unit is closed again.
    EXPECT_FALSE(platform::records().inquire(framework::mask_unit).opened);
  }
  if (::testing::Test::HasFailure()) return;
  // Look at one: the panel in its roles.
  set_up(640, 350, 640, 350, 0);
  framework::mask_hooks().wait_key_or_click = [] { save_png("mask_failure.png"); };
  framework::rdmsk("fixtur01.msk", 99);
}

TEST_F(Masks, ProgressWindow) {
  compos.position_name = decltype(compos.position_name)("Pos 12");
  int state = 0;
  framework::Listwin("fixtur01.msk", 8, "Schnittgrößen", state);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(maske.clock_mode, 1);
  framework::Listwin("fixtur01.msk", 8, "Nachweise", state);
  save_png("progress_window.png");
  const std::string d = dump();
  EXPECT_NE(d.find(std::string(32, ' ') + "Pos 12"), std::string::npos);
  EXPECT_NE(d.find(std::string(32, ' ') + "Nachweise"), std::string::npos);
  int three = 3;
  framework::Listwin("fixtur01.msk", 8, "", three);
  EXPECT_EQ(pixel(Lmxypi(40, 1, 11).x1, Lmxypi(40, 1, 11).y1 + 7), role(2));
}

}  // namespace

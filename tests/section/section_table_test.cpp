// The cross-section table: its reset with the library's default profile and
// the temporary profile file, the message of a missing library, the number
// formats of the length units and the kind of a section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/window/field_help.h"
#include "framework/window/field_seams.h"
#include "framework/window/help_dialog.h"
#include "framework/window/screen_state.h"
#include "incl/maske.h"
#include "incl/mpull.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "incl/qwmeta.h"
#include "platform/records/records.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"
#include "section/section_drawing.h"
#include "section/section_table.h"
#include "section/value_check.h"
#include "tests/framework/drawing_fixture.h"
#include "tests/framework/mask_screen_fixture.h"

namespace {

using namespace section;
namespace fs = std::filesystem;

// Points into the source tree. Tests read the shipped data from here and write their copies to
// program_dir, which is where the code under test finds its files.
const fs::path data_dir = fs::path(QUENDRA_SOURCE_DIR) / "data";

// The section code works on global records, so each test starts from defaults set here plus one
// deliberately filled section. Message dialogs are not shown: a hook records their number and
// first text line for the tests to check.
class SectionTable : public fixture::Drawing {
 protected:
  void SetUp() override {
    Drawing::SetUp();
    // These globals outlive a test, so they are set back to their defaults before the next one.
    // Without this, a mask name or a section left by one test would change the result of another.
    maske = Maske{};
    mpull = Mpull{};
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = fixture::test_roles[i];
    que_mqw.font_1 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.font_2 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.current_font = 2;
    framework::mask_hooks() = framework::MaskHooks{};
    framework::set_mask_geometry(640, 350, 640, 350, 0);
    framework::Lmfont(2);
    // Takes the place of the real dialog and returns at once with 1, so no test waits for a key.
    // The lambda holds this, so the hook must be cleared before the fixture is destroyed; TearDown
    // does that.
    framework::help_dialog_show() = [this](int dialog, const framework::HelpDialogGeometry&, const platform::Surface&) {
      dialogs.push_back(dialog);
      help_lines.push_back(std::string(qwmeta.help.lines[0].data()));
      return 1;
    };
    // The shipped mask file (OEM, CR LF as installed) and its help files.
    std::string msk;
    // getline drops the LF, then each line is converted to the OEM code page and gets CR LF. A
    // last line without a line end gets one too.
    std::istringstream in(fixture::read_bytes(data_dir / "masks" / "proskein.msk"));
    for (std::string line; std::getline(in, line);) msk += platform::utf8_to_oem(line) + "\r\n";
    fixture::write_bytes(program_dir / "proskein.msk", msk);
    for (const char* help : {"proskein.num", "proskein.hlp"})
      fixture::write_bytes(program_dir / help, fixture::read_bytes(data_dir / "masks" / help));
    quer_psk = QuerPsk{};
    psk_texte = PskTexte{};
    profil_com = Profilsatz{};
    // A table that is not the reset one.
    quer_psk.sections[3].type_letter = 'G';
    // Section 4 becomes a G section whose first part sits in index 13, that is slot 14. A reset
    // must clear all of this, and a refused reset must leave it as it is, so the same values serve
    // both kinds of test.
    quer_psk.sections[3].part_count = 2;
    quer_psk.sections[3].g_name = platform::Text<16>("Kasten");
    quer_psk.sections[3].parts[13].hole_count = 2;
    quer_psk.sections[3].parts[13].holes[1] = {1, 0.05f, 0.022f};
  }
  void TearDown() override {
    framework::help_dialog_show() = framework::HelpDialogShow{};
    // A failed ASSERT returns from the test at once and can skip its own close, for example of
    // unit 35. Closing all units here keeps such a unit from staying open into the next test.
    platform::records().close_all();
    Drawing::TearDown();
  }
  // Not part of SetUp, because some tests need the library to be absent and others write a small
  // qwerte_n.bib of their own.
  void install_library() {
    fixture::write_bytes(program_dir / "qwerte_n.bib", fixture::read_bytes(data_dir / "qwerte_n.bib"));
  }
  std::vector<int> dialogs;
  std::vector<std::string> help_lines;
};

// Checks all 16 sections with their 33 slots each. Slot 1 holds the profile of a W section, slots
// 2 to 13 the plates of an S section and slots 14 to 33 the parts of a G section. The name is
// compared without trailing blanks, so pass it trimmed.
void expect_reset(const std::string& name) {
  for (int s = 1; s <= 16; ++s) {
    const Qseintrag& e = quer_psk.sections[s - 1];
    EXPECT_EQ(e.type_letter, 'W') << s;
    EXPECT_EQ(Iq_typ(s), 1);
    EXPECT_EQ(e.plate_count, 0);
    EXPECT_EQ(e.part_count, 0);
    EXPECT_EQ(e.w_name.trimmed(), name);
    EXPECT_EQ(e.s_name.trimmed(), "");
    EXPECT_EQ(e.g_name.trimmed(), "");
    for (int slot = 1; slot <= 33; ++slot) {
      const Qsteil& part = e.parts[slot - 1];
      // Plate slots carry no profile, so type and family are 0 and the name is blank. The other 21
      // slots start as type 1, family 1 with the default profile.
      const bool plate = slot >= 2 && slot <= 13;
      EXPECT_EQ(part.profile_type, plate ? 0 : 1) << s << "/" << slot;
      EXPECT_EQ(part.family, plate ? 0 : 1) << s << "/" << slot;
      EXPECT_EQ(part.name.trimmed(), plate ? "" : name) << s << "/" << slot;
      EXPECT_EQ(part.hole_count, 0);
      for (float v : part.values) EXPECT_EQ(v, 0.0f);
      for (const QsLoch& h : part.holes) {
        EXPECT_EQ(h.side, 0);
        EXPECT_EQ(h.diameter, 0.0f);
      }
    }
  }
}

TEST_F(SectionTable, ResetWithTheLibraryWritesEveryProfileRecord) {
  install_library();
  Psk_ini(1);
  EXPECT_TRUE(dialogs.empty());
  // the default: the second profile of the first family, IPE 100
  EXPECT_EQ(profil_com.profile_name.trimmed(), "IPE 100");
  EXPECT_EQ(profil_com.family_name.trimmed(), "IPE");
  EXPECT_EQ(profil_com.codes[2], 1);
  EXPECT_EQ(profil_com.codes[4], 1);
  EXPECT_NEAR(profil_com.values[0], 10.32e-4f, 0.01e-4f);  // A of IPE 100 [m2]
  expect_reset("IPE 100");
  // pr_tmp.tmp: 336 records of 256 bytes, each the default profile in its
  // first 158 bytes and zeros after them
  const std::string tmp = fixture::read_bytes(program_dir / "pr_tmp.tmp");
  // 16 sections with 21 profile slots each (slot 1 and slots 14 to 33) give 336 records. This is
  // an ASSERT because substr below throws when its start lies beyond the end of a short file.
  ASSERT_EQ(tmp.size(), 336u * 256u);
  const std::string first = tmp.substr(0, 256);
  // The 158 bytes are the family name (10), ten 16-bit codes (20), the profile name (16) and 28
  // floats (112). The profile name therefore starts at byte 30, and 256 - 158 leaves 98 zero
  // bytes.
  EXPECT_EQ(first.substr(0, 10), fixture::padded("IPE", 10));
  EXPECT_EQ(first.substr(30, 16), fixture::padded("IPE 100", 16));
  EXPECT_EQ(first.substr(158), std::string(98, '\0'));
  for (int r = 1; r < 336; ++r) EXPECT_EQ(tmp.substr(static_cast<std::size_t>(r) * 256, 256), first) << r + 1;
  // the labels and hot-key items of the section masks
  EXPECT_EQ(psk_texte.caption1.trimmed(), "Entf.");
  EXPECT_EQ(psk_texte.caption2.trimmed(), "Einf\x81g.");
  EXPECT_EQ(psk_texte.caption3.trimmed(), "Profil ausw\x84hlen");
  // The captions are in the OEM code page. In the next caption the literal is split after \x94,
  // because the c that follows is a hex digit and would be read as part of the escape.
  EXPECT_EQ(psk_texte.caption4.trimmed(),
            "L\x94"
            "cher");
  EXPECT_EQ(psk_texte.caption5.trimmed(), "Zeichnung");
  EXPECT_EQ(psk_texte.items[0].trimmed(), "W");
  EXPECT_EQ(psk_texte.items[2].trimmed(), "G");
  EXPECT_EQ(psk_texte.caption9.trimmed(), "Profilwerte");
}

// The old pr_tmp.tmp and the filled section 4 must both survive, so the library has to be checked
// before anything is written. The mask name must also read "hoqf" afterwards, although the message
// text is not one of that mask.
TEST_F(SectionTable, MissingLibraryShowsTheMessageAndChangesNothing) {
  fixture::write_bytes(program_dir / "pr_tmp.tmp", std::string(512, 'x'));
  mpull.mask_name = platform::Text<10>("hoqf");
  Psk_ini(1);
  // An ASSERT, since help_lines[0] is read next and does not exist if no dialog came up.
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(help_lines[0].substr(0, 20), "Die Profilbibliothek");
  EXPECT_EQ(mpull.mask_name.trimmed(), "hoqf");
  EXPECT_EQ(fixture::read_bytes(program_dir / "pr_tmp.tmp"), std::string(512, 'x'));
  EXPECT_EQ(quer_psk.sections[3].type_letter, 'G');
  EXPECT_EQ(quer_psk.sections[3].parts[13].hole_count, 2);
  EXPECT_EQ(psk_texte.caption1.trimmed(), "");
}

// Mode 0 takes the profile already in profil_com, here HEB 200, and does not read the default from
// the library. The library is installed all the same, so the absence of pr_tmp.tmp is due to the
// mode. The mask texts are still set.
TEST_F(SectionTable, ModeZeroResetsTheTableOnly) {
  install_library();
  profil_com.profile_name = platform::Text<16>("HEB 200");
  Psk_ini(0);
  expect_reset("HEB 200");
  EXPECT_FALSE(fs::exists(program_dir / "pr_tmp.tmp"));
  EXPECT_EQ(psk_texte.caption4.trimmed(),
            "L\x94"
            "cher");
}

TEST_F(SectionTable, FirstFamilyOfOneProfileGivesThatProfile) {
  // family 1 at record 3 with one profile (record 4), family 2 at record 5:
  // record f + 2 would be the second family's head
  auto& files = platform::records();
  ASSERT_EQ(
      files.open(35, "qwerte_n.bib", platform::Status::New, platform::Form::Unformatted, platform::Access::Direct, 128),
      0);
  platform::OutItems index;
  // Record 1 holds a pair for each family: the record of its head and its number of profiles. Here
  // these are (3, 1) and (5, 1).
  for (std::int16_t v : {3, 1, 5, 1}) index.emplace_back(v);
  ASSERT_EQ(files.write_direct(35, 1, index), 0);
  ASSERT_EQ(files.write_direct(35, 2, {std::int16_t{0}}), 0);
  const platform::Text<10> one("EINZEL"), two("ZWEI");
  const platform::Text<16> p1("EINZELPROFIL"), p2("ANDERES");
  for (const auto& [record, name, profile] : {std::tuple{3, &one, &p1}, std::tuple{5, &two, &p2}}) {
    platform::OutItems head{platform::OutItem(*name)};
    // Only the third code is set to 1. It has to differ from 0 for the family to be accepted: the
    // next test gives a family with ten zero codes and gets no default profile.
    for (int k = 1; k <= 10; ++k) head.emplace_back(static_cast<std::int16_t>(k == 3 ? 1 : 0));
    ASSERT_EQ(files.write_direct(35, record, head), 0);
    platform::OutItems values{platform::OutItem(*profile)};
    // 28 floats after the 16-byte name fill the record length of 128 exactly: 16 + 28 x 4.
    for (int k = 1; k <= 28; ++k) values.emplace_back(0.001f * k);
    ASSERT_EQ(files.write_direct(35, record + 1, values), 0);
  }
  // The library has to be complete and closed before Psk_ini opens it by name.
  files.close(35);
  Psk_ini(1);
  EXPECT_EQ(profil_com.profile_name.trimmed(), "EINZELPROFIL");
  EXPECT_EQ(profil_com.family_name.trimmed(), "EINZEL");
  expect_reset("EINZELPROFIL");
}

TEST_F(SectionTable, LibraryWithoutAnAcceptedFamilyIsTreatedAsMissing) {
  // one family of shape kind 0: no default profile to take
  auto& files = platform::records();
  ASSERT_EQ(
      files.open(35, "qwerte_n.bib", platform::Status::New, platform::Form::Unformatted, platform::Access::Direct, 128),
      0);
  platform::OutItems index;
  for (std::int16_t v : {3, 1}) index.emplace_back(v);
  ASSERT_EQ(files.write_direct(35, 1, index), 0);
  ASSERT_EQ(files.write_direct(35, 2, {std::int16_t{0}}), 0);
  const platform::Text<10> name("BLECHE");
  platform::OutItems head{platform::OutItem(name)};
  for (int k = 1; k <= 10; ++k) head.emplace_back(std::int16_t{0});
  // Only the head is written, with no profile record 4 behind it. The zero codes in the head
  // already rule the family out.
  ASSERT_EQ(files.write_direct(35, 3, head), 0);
  files.close(35);
  Psk_ini(1);
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(fs::exists(program_dir / "pr_tmp.tmp"));
  EXPECT_EQ(quer_psk.sections[3].type_letter, 'G');
}

// Needs no fixture, as Qs_abmes works on quer_psk alone.
TEST(QsAbmes, FormatsAndDecimalsByLengthUnit) {
  struct Case {
    float factor;
    const char *f1, *f2, *f3;
    int code;
  };
  // The factor is compared after rounding to a whole number: 100.4 counts as 100 (cm), 999.5 as
  // 1000 (mm) and 0.5 as 1 (m). The unrounded factor is still what gets stored. The larger the
  // factor, the fewer decimals the formats have.
  const Case cases[] = {
      {1.0f, "f6.4", "f7.5", "f8.5", 3},   {100.0f, "f6.2", "f7.3", "f8.3", 2}, {1000.0f, "f6.1", "f7.2", "f8.2", 1},
      {100.4f, "f6.2", "f7.3", "f8.3", 2}, {999.5f, "f6.1", "f7.2", "f8.2", 1}, {0.5f, "f6.4", "f7.5", "f8.5", 3},
  };
  for (const Case& c : cases) {
    quer_psk = QuerPsk{};
    // A value no case expects, so a format that was not written shows up.
    quer_psk.formats[0] = platform::Text<4>("xxxx");
    Qs_abmes(c.factor);
    EXPECT_EQ(quer_psk.length_factor, c.factor);
    EXPECT_EQ(quer_psk.formats[0].str(), c.f1) << c.factor;
    EXPECT_EQ(quer_psk.formats[1].str(), c.f2) << c.factor;
    EXPECT_EQ(quer_psk.formats[2].str(), c.f3) << c.factor;
    EXPECT_EQ(quer_psk.decimals_code, c.code) << c.factor;
  }
  // any other factor is stored and changes neither formats nor code
  Qs_abmes(100.0f);
  Qs_abmes(10.0f);
  EXPECT_EQ(quer_psk.length_factor, 10.0f);
  EXPECT_EQ(quer_psk.formats[0].str(), "f6.2");
  EXPECT_EQ(quer_psk.decimals_code, 2);
  EXPECT_EQ(Format_d.size(), 38u);
  EXPECT_EQ(Format_d[0], "f1.0");
  EXPECT_EQ(Format_d[37], "f9.7");
}

// Only capital W, S and G have a kind; any other letter gives 0. Section numbers count from 1 to
// 16, and 0 and 17 must give 0 without reading outside the table.
TEST(IqTyp, KindFromTheTypeLetter) {
  quer_psk = QuerPsk{};
  const char letters[] = {'W', 'S', 'G', 'w', ' ', 'X'};
  const int kinds[] = {1, 2, 3, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    quer_psk.sections[i].type_letter = letters[i];
    EXPECT_EQ(Iq_typ(i + 1), kinds[i]) << letters[i];
  }
  EXPECT_EQ(Iq_typ(0), 0);
  EXPECT_EQ(Iq_typ(17), 0);
}

}  // namespace

// Extents of the reset section, IPE 100 (55 x 100 mm, centroid in its
// middle), and of the same profile placed in a G section at (0.1, 0.2)
// turned by 90 degrees: its height then lies along y.
TEST_F(SectionTable, ExtentsOfRolledProfilesFromTheTemporaryFile) {
  install_library();
  Psk_ini(1);
  float Ymax = 0, Vmax = 0, Ymin = 0, Vmin = 0;
  int kind = 1;
  Qsgrenz(1, Ymax, Vmax, Ymin, Vmin, kind);
  EXPECT_EQ(kind, 1);
  EXPECT_NEAR(Ymax, 0.0275f, 1e-5);
  EXPECT_NEAR(Ymin, -0.0275f, 1e-5);
  EXPECT_NEAR(Vmax, 0.05f, 1e-5);
  EXPECT_NEAR(Vmin, -0.05f, 1e-5);

  Qseintrag& g = quer_psk.sections[1];
  g.type_letter = 'G';
  g.part_count = 1;
  // Only type and values need setting. The reset has already put IPE 100 into the name of this
  // slot and into its record in the temporary file.
  g.parts[13].profile_type = quer_psk.sections[0].parts[0].profile_type;
  // Index 2 and 3 are the position y and z, index 4 is the angle in degrees. The first two values
  // are width and thickness of a plate and stay 0 for a rolled profile.
  g.parts[13].values = {0, 0, 0.1f, 0.2f, 90};
  kind = 3;
  Qsgrenz(2, Ymax, Vmax, Ymin, Vmin, kind);
  EXPECT_EQ(kind, 3);
  // Turned by 90 degrees, the height of 100 mm lies along y: 0.1 + 0.05 = 0.15 and 0.1 - 0.05 =
  // 0.05.
  EXPECT_NEAR(Ymax, 0.15f, 1e-5);
  EXPECT_NEAR(Ymin, 0.05f, 1e-5);
  // V runs against z, so z = 0.2 becomes -0.2. With half the width of 55 mm the limits are -0.1725
  // and -0.2275, and Vmax remains the larger number although both are negative.
  EXPECT_NEAR(Vmax, -0.2f + 0.0275f, 1e-5);
  EXPECT_NEAR(Vmin, -0.2f - 0.0275f, 1e-5);
}

// A width, thickness or diameter of 0.00001 or more passes silently; below
// it, zero and negative values included, the message of the current mask
// is shown.
TEST_F(SectionTable, SmallValueIsRefusedWithItsMessage) {
  // Sterrl looks its message up in the current mask, so the mask that has this text must be set
  // first.
  mpull.mask_name = platform::Text<10>("proskein");
  struct Case {
    float value;
    bool refused;
  };
  for (const Case c :
       {Case{0.00001f, false}, Case{0.2f, false}, Case{0.0000099f, true}, Case{0, true}, Case{-0.01f, true}}) {
    SCOPED_TRACE(c.value);
    // All cases share one test, so the recorded dialogs are emptied for each; otherwise the count
    // below would add up.
    dialogs.clear();
    help_lines.clear();
    EXPECT_EQ(Sterrl(c.value, message_no_library), c.refused);
    ASSERT_EQ(dialogs.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(help_lines[0].substr(0, 20), "Die Profilbibliothek");
    }
  }
}

// Centroid of a G section: IPE 100 (A = 10.32 cm2, from its record in the
// temporary file) at (0, 0.2) and a plate 100 x 10 mm (A = 10 cm2) at
// (0.05, 0): zs = 0.2 x 10.32 / 20.32, ys = 0.05 x 10 / 20.32.
TEST_F(SectionTable, CentroidOfCompositeSection) {
  install_library();
  Psk_ini(1);
  Qseintrag& g = quer_psk.sections[1];
  g.type_letter = 'G';
  g.part_count = 2;
  g.parts[13].profile_type = quer_psk.sections[0].parts[0].profile_type;
  g.parts[13].values = {0, 0, 0, 0.2f, 0};
  // The reset left type 1 in this slot. Type 0 makes it a plate, whose area comes from its own
  // width and thickness: 0.1 x 0.01 = 0.001 m2.
  g.parts[14].profile_type = 0;
  g.parts[14].values = {0.1f, 0.01f, 0.05f, 0, 0};
  float ys = 0, zs = 0;
  Psk_vspu(2, ys, zs);
  // In numbers, zs is about 0.1016 m and ys about 0.0246 m. The tolerance of 0.2 mm leaves room
  // for the rounded area of 10.32 cm2.
  EXPECT_NEAR(zs, 0.2 * 10.32 / 20.32, 2e-4);
  EXPECT_NEAR(ys, 0.05 * 10.0 / 20.32, 2e-4);
}

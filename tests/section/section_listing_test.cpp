// The section listing: the description of a rolled-profile, a plate and a
// composite section in the print list, compared with fixture print lists
// (and the picture's metafile) byte for byte; the profile values of a
// profile in the mask panel.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/file_open.h"
#include "framework/window/field_display.h"
#include "framework/window/screen_state.h"
#include "framework/window/text_cells.h"
#include "incl/comdru.h"
#include "incl/commal.h"
#include "incl/compos.h"
#include "incl/maske.h"
#include "section/meta.h"
#include "incl/metcom.h"
#include "incl/mpull.h"
#include "incl/profil.h"
#include "incl/que_mqw.h"
#include "incl/quer_psk.h"
#include "platform/records/records.h"
#include "platform/screen/surface.h"
#include "platform/system/codepage.h"
#include "section/profile_library.h"
#include "section/section_drawing.h"
#include "section/section_listing.h"
#include "tests/framework/drawing_fixture.h"
#include "tests/framework/mask_screen_fixture.h"

namespace {

using namespace section;
using fixture::read_bytes;
using fixture::write_bytes;
namespace fs = std::filesystem;

const fs::path fixtures = fs::path(QUENDRA_SOURCE_DIR) / "tests" / "section" / "listing";

// An I profile as the library holds it (values in m; 20 and 21 slopes in
// per cent): IPE 100, A = 10.3 cm2.
Profilsatz ipe_100() {
  Profilsatz p;
  p.family_name.assign("IPE");
  p.codes = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
  p.profile_name.assign("IPE 100");
  p.values[0] = 10.3e-4f;
  p.values[10] = 0.0275f;  // ys
  p.values[11] = 0.05f;    // zs
  p.values[12] = 0.055f;   // b
  p.values[13] = 0.1f;     // h
  p.values[14] = 0.0041f;  // s
  p.values[15] = 0.0057f;  // t
  p.values[16] = 0.007f;   // r
  return p;
}

Qsteil plate(float b, float t, float y, float z, float angle) {
  Qsteil p;
  p.values = {b, t, y, z, angle};
  return p;
}

Qsteil with_holes(Qsteil p, std::initializer_list<QsLoch> holes) {
  int k = 0;
  for (const QsLoch& h : holes) p.holes[static_cast<std::size_t>(k++)] = h;
  p.hole_count = k;
  return p;
}

class SectionListing : public fixture::Drawing {
 protected:
  void SetUp() override {
    fixture::Drawing::SetUp();
    quer_psk = QuerPsk{};
    meta = Meta{};
    // No colour roles (a program that has not read its colours): every pen
    // of the picture is index 0, whatever a test before this one set.
    maske.colour_roles = {};
    que_mqw.width = 640;
    que_mqw.height = 350;
    set_entry(2, "C:\\QUENDRA\\W1\\D1\\");
    fs::create_directories(drive('C') / "QUENDRA" / "W1" / "D1");
    compos.position_number = 6;
    compos.file_counter = 0;
    commal.manager_state = 1;
    // The listing masks in the suite's character set, as the installation
    // holds them.
    std::ifstream in(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "proskaus.msk");
    std::string bytes;
    for (std::string line; std::getline(in, line);) bytes += platform::utf8_to_oem(line) + "\r\n";
    write_bytes(program_dir / "proskaus.msk", bytes);
    write_profile(1, ipe_100());
  }
  void TearDown() override {
    beam_sections() = BeamSections{};
    quer_psk = QuerPsk{};
    comdru = Comdru{};
    compos = Compos{};
    profil_com = Profilsatz{};
    fixture::Drawing::TearDown();
  }
  static void write_profile(int record, const Profilsatz& p) {
    int status = 0;
    framework::Openan(temporary_unit, status, 10, "pr_tmp.tmp", framework::open_unknown, framework::form_unformatted,
                      framework::access_direct, temporary_record_length, 0);
    profil_com = p;
    Pr_tmp(temporary_unit, 1, record);
    framework::Closan(temporary_unit, status);
  }
  // Psk_i of section s into the print list "liste"; its bytes.
  std::string listing(int s, int picture) {
    comdru.record_unit = 10;
    platform::records().open(10, "liste", platform::Status::Unknown, platform::Form::Formatted,
                             platform::Access::Sequential);
    int status = 0;
    Psk_i(s, status, picture, 0);
    platform::records().close(10);
    return read_bytes(program_dir / "liste");
  }
  static std::string fixture_bytes(const std::string& name) { return read_bytes(fixtures / name); }
};

// A rolled profile with two holes, section 1: the heading record, the block
// sub-code 1 + 2, the section line with the angle, the hole table with the
// side names of an I section; then the picture's records and its metafile.
TEST_F(SectionListing, RolledProfileWithHolesAndPicture) {
  Qseintrag& e = quer_psk.sections[0];
  e.type_letter = 'W';
  e.w_name.assign("IPE 100");
  e.parts[0] = with_holes(Qsteil{}, {{1, 0.015f, 0.011f}, {3, -0.015f, 0.013f}});
  e.parts[0].profile_type = 1;
  e.parts[0].name.assign("IPE 100");
  e.parts[0].values[4] = 90;
  beam_sections().count = [] { return 1; };
  EXPECT_EQ(listing(1, 1), fixture_bytes("rolled_section.txt"));
  EXPECT_EQ(read_bytes(drive('C') / "QUENDRA" / "W1" / "D1" / "dat0006.101"), fixture_bytes("rolled_section.met"));
}

// The automatic choice of section 4 with a link number: the family name of
// the section's profile before the choice's text, no hole block without
// holes.
TEST_F(SectionListing, AutomaticChoiceWithLinkNumber) {
  write_profile(21 * 4 - 20, ipe_100());
  Qseintrag& e = quer_psk.sections[3];
  e.type_letter = 'W';
  e.w_name.assign("automatisch");
  comdru.record_unit = 10;
  platform::records().open(10, "liste", platform::Status::Unknown, platform::Form::Formatted,
                           platform::Access::Sequential);
  int status = 0;
  Psk_i(4, status, 0, 3);
  platform::records().close(10);
  // Link number "(I3)", the family name, a blank and the name as 22
  // characters, the angle "(I4)"; the line cut to 66 characters.
  std::string line = " Wie Nr.  3: automatisch IPE automatisch         Lage   0 Grad";
  line.resize(66, ' ');
  const std::string expected = " \r\n\\   9   1   1 \r\n" + line + "\r\n";
  EXPECT_EQ(read_bytes(program_dir / "liste"), expected);
}

// A plate section, section 2 (no heading record, sub-code 6): the plate
// table in millimetres, the holes of plates 1 and 3 with the plate number
// only on the first hole line of a plate.
TEST_F(SectionListing, PlateSectionWithHoledPlates) {
  quer_psk.length_factor = 1000;
  quer_psk.decimals_code = 1;
  Qseintrag& e = quer_psk.sections[1];
  e.type_letter = 'S';
  e.s_name.assign("Schweissprofil");
  e.parts[1] = with_holes(plate(0.2f, 0.01f, 0, -0.145f, 0), {{0, -0.05f, 0.022f}, {0, 0.05f, 0.022f}});
  e.parts[2] = plate(0.28f, 0.008f, 0, 0, 90);
  e.parts[3] = with_holes(plate(0.2f, 0.01f, 0, 0.145f, 0), {{0, 0.06f, 0.018f}});
  e.plate_count = 3;
  EXPECT_EQ(listing(2, 0), fixture_bytes("plate_section.txt"));
}

// A composite section, section 3: a plate row without name and angle, a
// profile row without width, thickness and direction; the holes of both
// parts with the side names of a plate and of the I profile.
TEST_F(SectionListing, CompositeSectionWithHoles) {
  quer_psk.length_factor = 100;
  quer_psk.decimals_code = 2;
  write_profile(21 * 3 - 20 + 2, ipe_100());
  Qseintrag& e = quer_psk.sections[2];
  e.type_letter = 'G';
  e.g_name.assign("Verstaerkt");
  e.parts[13] = with_holes(plate(0.1f, 0.012f, 0, -0.056f, 0), {{1, 0.02f, 0.013f}});
  Qsteil profile;
  profile.profile_type = 1;
  profile.family = 1;
  profile.name.assign("IPE 100");
  profile.values = {0, 0, 0, 0, 90};
  e.parts[14] = with_holes(profile, {{2, 0.01f, 0.011f}, {2, -0.02f, 0.011f}});
  e.part_count = 2;
  EXPECT_EQ(listing(3, 0), fixture_bytes("composite_section.txt"));
}

// The profile values in the mask panel: the screen of 640 x 350 with the
// input masks of the installation.
class ProfileValues : public SectionListing {
 protected:
  void SetUp() override {
    SectionListing::SetUp();
    maske = Maske{};
    mpull = Mpull{};
    for (int i = 0; i < 19; ++i) maske.colour_roles[static_cast<std::size_t>(i)] = fixture::test_roles[i];
    que_mqw.font_1 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.font_2 = platform::Text<30>("t'Terminal'h8w8b");
    que_mqw.current_font = 2;
    framework::mask_hooks() = framework::MaskHooks{};
    framework::set_mask_geometry(640, 350, 640, 350, 0);
    framework::Lmfont(2);
    platform::screen().clear(platform::ega_color(fixture::clear_index));
    std::ifstream in(fs::path(QUENDRA_SOURCE_DIR) / "data" / "masks" / "proskein.msk");
    std::string bytes;
    for (std::string line; std::getline(in, line);) bytes += platform::utf8_to_oem(line) + "\r\n";
    write_bytes(program_dir / "proskein.msk", bytes);
  }
  void TearDown() override {
    framework::mask_hooks() = framework::MaskHooks{};
    maske = Maske{};
    mpull = Mpull{};
    SectionListing::TearDown();
  }
  // Rows 4 and 8 to 16 of the panel, columns 7 to 32, after Pr_help of the
  // profile.
  std::vector<std::string> shown(const Profilsatz& p) {
    write_profile(5, p);
    int status = 0;
    framework::Openan(temporary_unit, status, 10, "pr_tmp.tmp", framework::open_unknown, framework::form_unformatted,
                      framework::access_direct, temporary_record_length, 0);
    std::string work(80, ' ');
    Pr_help(temporary_unit, 5, work, "proskein.msk");
    framework::Closan(temporary_unit, status);
    std::istringstream dump(platform::screen().text_dump());
    std::vector<std::string> rows;
    for (std::string line; std::getline(dump, line);) rows.push_back(line);
    std::vector<std::string> out;
    for (int r : {4, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
      std::string row = r <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r - 1)] : "";
      row.resize(32, ' ');
      out.push_back(std::string(platform::trim_blanks(row.substr(6, 26))));
    }
    return out;
  }
};

// A doubly symmetric profile (value 10 = 0) gets no angle line: its values
// close up from row 8; dimensions in mm, values that are 0 left out.
TEST_F(ProfileValues, DoublySymmetricProfileWithoutAngleLine) {
  const std::vector<std::string> expected = {"Profil IPE 100",
                                             "ys          =  27.50 mm",
                                             "zs          =  50.00 mm",
                                             "b           =  55.00 mm",
                                             "h           = 100.00 mm",
                                             "s           =   4.10 mm",
                                             "t           =   5.70 mm",
                                             "r1          =   7.00 mm",
                                             "",
                                             ""};
  EXPECT_EQ(shown(ipe_100()), expected);
}

// A channel with a product moment: the principal-axis angle
// atan(2 x 1 / (3 - 1)) / 2 = 22.5 degrees first; value 19 as b1 (line 14
// of the mask), the flange slope 14.9 % as the whole number 14.
TEST_F(ProfileValues, ChannelWithAngleSlopeAndFlangeDistance) {
  Profilsatz p;
  p.family_name.assign("UPN");
  p.codes = {0, 0, 2, 0, 1, 0, 0, 0, 0, 0};
  p.profile_name.assign("UPN 100");
  p.values[4] = 1;
  p.values[5] = 3;
  p.values[9] = 1;         // product moment
  p.values[10] = 0.0155f;  // ys
  p.values[12] = 0.05f;    // b
  p.values[13] = 0.1f;     // h
  p.values[18] = 0.025f;   // b1
  p.values[19] = 14.9f;    // flange slope, per cent
  const std::vector<std::string> expected = {"Profil UPN 100",
                                             "Winkel alpha=  22.50 Grad",
                                             "ys          =  15.50 mm",
                                             "b           =  50.00 mm",
                                             "h           = 100.00 mm",
                                             "b1          =  25.00 mm",
                                             "Flanschneig.=     14 %",
                                             "",
                                             "",
                                             ""};
  EXPECT_EQ(shown(p), expected);
}

}  // namespace

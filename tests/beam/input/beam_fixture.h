// A fixture beam with every record kind of the work file, and helpers to
// run the file routines in a folder of their own.
#pragma once

#include <filesystem>
#include <string>

#include "beam/input/defaults.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "beam/input/strein.h"
#include "platform/records/records.h"
#include "section/profile_library.h"
#include "tests/test_folder.h"

namespace beam_test {

using platform::Text;

// The current directory of the programs is the test folder while it lives.
struct InFolder {
  TestFolder dir;
  std::filesystem::path previous = std::filesystem::current_path();
  InFolder() { std::filesystem::current_path(dir.path); }
  ~InFolder() {
    platform::records().close_all();
    std::filesystem::current_path(previous);
  }
};

inline Profilsatz profile_record(const std::string& name, float first_value) {
  Profilsatz p;
  p.family_name = Text<10>(name.substr(0, 3));
  for (std::size_t k = 0; k < p.codes.size(); ++k) p.codes[k] = static_cast<std::int16_t>(k + 1);
  p.profile_name = Text<16>(name);
  for (std::size_t k = 0; k < p.values.size(); ++k) p.values[k] = first_value + 0.25f * static_cast<float>(k);
  return p;
}

// Sections W (IPE 300), S (two plates, one with 6 holes) and G (two placed
// parts, the second with one hole); two fields with every detail kind; one
// segment in each of the lists 1 and 2; loads, actions, parameter pairs,
// columns, options and the extra segment lists.
inline void fixture_beam(Strein& s, std::array<Qseintrag, 16>& q) {
  beam::set_new_position_words(s);
  s.Istr[18] = 2, s.Istr[17] = 1, s.Istr[42] = 1, s.Istr[43] = 2;  // variant 2 with the extra lists
  s.Istr[19] = 3;                                                  // sections
  s.Istr[46] = 1, s.Istr[47] = 1, s.Istr[48] = 2;                  // segments and fields
  s.Istr[8] = 2, s.Istr[44] = 2, s.Istr[25] = 2, s.Istr[20] = 1;   // loads, actions, pairs, plates
  s.Istr[69] = -7;                                                 // a word kept for the calculation
  s.Rstr[28] = 10.5f, s.Rstr[30] = 1.25f, s.Rstr[99] = -0.1f;
  s.Einhl = Text<2>(" m"), s.Einhq = Text<2>("mm"), s.Einhk = Text<4>("kN"), s.Einhs = Text<4>("kN/m");
  s.Einhm = Text<4>("kNm");
  s.Qszuord[0] = {1, 0}, s.Qszuord[1] = {7, 1}, s.Qszuord[2] = {12, 0};

  q = {};
  q[0].type_letter = 'W', q[0].w_name = Text<16>("IPE 300"), q[0].library_record = 14;
  q[0].section_values = {0.15f, 0.3f};
  q[0].parts[0].profile_type = 1, q[0].parts[0].family = 1, q[0].parts[0].name = Text<16>("IPE 300");
  q[1].type_letter = 'S', q[1].plate_count = 2, q[1].s_name = Text<16>("Blechtr\x84ger");
  q[1].parts[1].values = {0.2f, 0.012f, 0.0f, -0.15f, 0.0f};
  q[1].parts[2].values = {0.3f, 0.008f, 0.0f, 0.0f, 90.0f};
  q[1].parts[2].hole_count = 6;
  for (int k = 0; k < 6; ++k)
    q[1].parts[2].holes[static_cast<std::size_t>(k)] = {k + 1, 0.01f * static_cast<float>(k), 0.022f};
  q[2].type_letter = 'G', q[2].part_count = 2, q[2].g_name = Text<16>("Zusammengesetzt");
  q[2].parts[13].profile_type = 1, q[2].parts[13].name = Text<16>("HEB 200");
  q[2].parts[14].profile_type = 3, q[2].parts[14].name = Text<16>("U 100");
  q[2].parts[14].hole_count = 1, q[2].parts[14].holes[0] = {2, 0.03f, 0.018f};

  s.Abschn1[0] = {10.5f, 1, 1, {2.5f, 0.0f}};
  s.Abschn2[0] = {10.5f, 0, 0, {}};
  Feldsatz& f1 = s.Feld[0];
  f1.length = 6.0f, f1.section = 1, f1.elements = 12;
  f1.Gelflag = 1, f1.Gelanz = 2, f1.Gelpos = {1.0f, 2.0f};
  f1.Vouflag = 1, f1.Vouanz = 1, f1.Voutyp = {'L', 'Z'}, f1.Vouint = {3, 5}, f1.Voua = {0.5f, 0}, f1.Voul = {1.5f, 0};
  f1.Vouqa = {1, 0}, f1.Vouqe = {7, 0};
  f1.Absflag = 1, f1.Absanz = 2, f1.Absa = {3.0f, 4.0f}, f1.Absl = {0.2f, 0.3f}, f1.Absd = {0.01f, -0.01f};
  f1.Sprflag = 1, f1.Spranz = 1, f1.Sprtyp = {'A', 'Z'}, f1.Spra = {4.5f, 0}, f1.Sprl = {0.5f, 0}, f1.Sprq = {12, 0};
  f1.Lochflag = 1, f1.Lochanz = 2, f1.Lochtyp = {'R', 'K'}, f1.Locha = {0.25f, 5.0f}, f1.Lochl = {0.1f, 0.2f};
  Feldsatz& f2 = s.Feld[1];
  f2.length = 4.5f, f2.section = 12, f2.elements = 8;
  f2.Gelflag = 0, f2.Gelanz = 1;  // the switch off: no hinge record although the count is 1
  s.Stplatte[0] = {1, 3.25f, 1, 0, 4, 0.001f, 1, 3};
  s.Stplatte[1] = {0, 1.5f, 0, 1, 2, 0.002f, 0, 1};
  s.Last[0] = {1, 1, Text<3>("ZSD"), 'q', 0.0f, 0.0f, 0.0f, 6.0f, 12.5f, 12.5f};
  s.Last[1] = {2, 2, Text<3>("YPD"), 'P', 2.25f, 0.01f, -0.02f, 0.0f, -40.0f, 0.0f};
  s.Einw[0] = {1, Text<16>("Ausbau"), Text<2>("G "), 1.35f, 1.0f, 0, 1.0f, 1.0f};
  s.Einw[1] = {2, Text<16>("Verkehr"), Text<2>("Q "), 1.5f, 0.0f, 1, 0.7f, 0.5f};
  s.Knoten1[0] = {-1, 0, 0.0f, 0.0f, 0.0f};
  s.Knoten1[1] = {1, 4, 1500.0f, 0.0f, 0.0f};
  s.Knoten2[0] = {1, 3, 0.0f, 0.0f, 0.0f};
  s.Knoten2[1] = {1, 2, 0.0f, 0.0f, 0.0f};
  s.Knoten3[0] = {1, 2, 0.0f, 0.0f, 0.0f};
  s.Knoten3[1] = {1, 9, 0.0f, 0.0f, 0.0f};
  s.Knoten3[2] = {1, 7, 0.0f, 25000.0f, 0.0f};
  s.Nopt1 = {4, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  s.Nopt2 = {3, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  for (std::size_t k = 0; k < s.Nopt3.size(); ++k) s.Nopt3[k] = static_cast<std::int32_t>(k % 2);
  s.Paralt = {1, 0.75f}, s.Parlen2 = 2.0f, s.Parlen1 = 3.0f;
  s.Paramtab[0] = {1, 1.5f}, s.Paramtab[1] = {0, 8.0f};
  s.Lager3[1] = {1, 1, 3.0f, 3.5f, 0.01f, 0.012f, 2e-5f, 3e-5f, 210000.0f, 210000.0f, 1, 0, 1, 7};
  s.Lager2[0] = {0, 1, 0.0f, 2.0f, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  s.Zusatz[0][0] = {1, 2, 0.0f, 10.5f, 10.5f, -1, 0.02f};
  s.Zusatz[0][1] = {1, 1, 0.0f, 6.0f, 6.0f, 1, 0.01f};
  s.Zusatz[1][1] = {2, 2, 6.0f, 10.5f, 4.5f, 1, 0.005f};
}

// "pr_tmp.tmp" with the profile records of the fixture's W and G sections.
inline void write_fixture_profiles() {
  auto& r = platform::records();
  r.open(36, "pr_tmp.tmp", platform::Status::Unknown, platform::Form::Unformatted, platform::Access::Direct, 256);
  for (int k = 1; k <= 336; ++k) r.write_direct(36, k, section::profilsatz_items(Profilsatz{}));
  r.write_direct(36, 1, section::profilsatz_items(profile_record("IPE 300", 1.0f)));
  r.write_direct(36, 44, section::profilsatz_items(profile_record("HEB 200", 2.0f)));
  r.write_direct(36, 45, section::profilsatz_items(profile_record("U 100", 3.0f)));
  r.close(36);
}

}  // namespace beam_test

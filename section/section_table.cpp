#include "section/section_table.h"

#include <cmath>

#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/window/field_help.h"
#include "framework/window/mask_reader.h"
#include "incl/mpull.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "section/profile_library.h"

namespace section {

namespace {

constexpr int sections = 16;
constexpr int part_profiles = 20;

// The default profile into the profile buffer: library record f + 2, the
// second profile of the first accepted family whose head record is f, or
// f + 1 when that family holds a single profile (f + 2 would be the head of
// the next family). False when the library offers no family.
bool read_default_profile() {
  Pr_lese(library_unit);
  if (prnam.count < 1 || prnam.profiles[0] < 1) return false;
  const int record = prnam.head[0] + (prnam.profiles[0] >= 2 ? 2 : 1);
  Prwertles(record, library_unit, profil_com.values);
  Prnamles(profil_com.profile_name, record, library_unit);
  profil_com.family_name = prnam.name[0];
  for (int k = 1; k <= family_codes; ++k)
    profil_com.codes[k - 1] = static_cast<std::int16_t>(Prcodeles(record, library_unit, k));
  return true;
}

// Every section a W section of the default profile, without plates, parts
// or holes.
void reset_table() {
  for (Qseintrag& e : quer_psk.sections) reset_entry(e);
}

// The labels and hot-key items of the section masks from mask 1.
void read_mask_texts() {
  framework::rdmsk(input_mask_file, 1);
  psk_texte.caption1.assign(framework::msktxt(1));
  psk_texte.caption2.assign(framework::msktxt(2));
  psk_texte.caption3.assign(framework::msktxt(3));
  psk_texte.caption4.assign(framework::msktxt(4));
  psk_texte.caption5.assign(framework::msktxt(5));
  for (int k = 0; k < 3; ++k) psk_texte.items[k].assign(framework::msktxt(6 + k));
  psk_texte.caption9.assign(framework::msktxt(9));
}

// Message -99 of the section masks: its help topic is that of
// "proskein.msk", whatever mask the caller shows.
void show_no_library() {
  const platform::Text<10> mask_name = mpull.mask_name;
  mpull.mask_name = platform::Text<10>("proskein");
  framework::Pomoc(message_no_library);
  mpull.mask_name = mask_name;
}

}  // namespace

// Psk_ini:
//  1. mode 1:
//     1. the library missing: message -99, nothing else done;
//     2. the default profile from the library into the profile buffer;
//     3. the buffer into every record of "pr_tmp.tmp" (21 s - 20 and
//        21 s - 20 + j for s = 1..16, j = 1..20: 336 records);
//  2. every section reset to a W section of the default profile;
//  3. the texts of mask 1 of "proskein.msk" for the section masks.
// An entry as the reset leaves it: a "W" section of the default profile
// (the one in the profile buffer), no plates, no parts.
void reset_entry(Qseintrag& e) {
  e.type_letter = 'W';
  e.plate_count = 0;
  e.part_count = 0;
  e.w_name = profil_com.profile_name;
  e.s_name = platform::Text<16>();
  e.g_name = platform::Text<16>();
  for (Qsteil& part : e.parts) {
    part = Qsteil{};
    part.profile_type = 1;
    part.family = 1;
    part.name = profil_com.profile_name;
  }
  for (int slot = 2; slot <= 13; ++slot) {
    Qsteil& plate = e.parts[slot - 1];
    plate.profile_type = 0;
    plate.family = 0;
    plate.name = platform::Text<16>();
  }
}

void Psk_ini(int mode) {
  if (mode == 1) {
    int status = 0;
    framework::Openan(library_unit, status, static_cast<int>(library_file.size()), library_file, framework::open_test,
                      framework::form_unformatted, framework::access_direct, library_record_length, 0);
    if (status != 1) {
      show_no_library();
      return;
    }
    status = 0;
    framework::Openan(library_unit, status, static_cast<int>(library_file.size()), library_file, framework::open_old,
                      framework::form_unformatted, framework::access_direct, library_record_length, 0);
    const bool found = read_default_profile();
    framework::Closan(library_unit, status);
    if (!found) {
      show_no_library();
      return;
    }
    framework::Openan(temporary_unit, status, static_cast<int>(temporary_file.size()), temporary_file,
                      framework::open_unknown, framework::form_unformatted, framework::access_direct,
                      temporary_record_length, 0);
    for (int s = 1; s <= sections; ++s)
      for (int j = 0; j <= part_profiles; ++j) Pr_tmp(temporary_unit, 1, 21 * s - 20 + j);
    framework::Closan(temporary_unit, status);
  }
  reset_table();
  read_mask_texts();
}

// Qs_abmes: the factor rounded half away from zero chooses the formats
// (Format_d) and the decimals code; any other factor is only stored.
void Qs_abmes(float factor) {
  quer_psk.length_factor = factor;
  int first = 0, second = 0, third = 0, code = 0;
  switch (std::lround(factor)) {
    case 1: first = 16, second = 22, third = 29, code = 3; break;
    case 100: first = 14, second = 20, third = 27, code = 2; break;
    case 1000: first = 13, second = 19, third = 26, code = 1; break;
    default: return;
  }
  quer_psk.formats[0] = Format_d[first - 1];
  quer_psk.formats[1] = Format_d[second - 1];
  quer_psk.formats[2] = Format_d[third - 1];
  quer_psk.decimals_code = code;
}

int Iq_typ(const int& s) {
  if (s < 1 || s > sections) return 0;
  switch (quer_psk.sections[s - 1].type_letter) {
    case 'W': return 1;
    case 'S': return 2;
    case 'G': return 3;
    default: return 0;
  }
}

}  // namespace section

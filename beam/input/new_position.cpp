#include "beam/input/new_position.h"

#include <algorithm>

#include "beam/input/defaults.h"
#include "beam/input/options_file.h"
#include "framework/core/file_open.h"
#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_help.h"
#include "framework/window/mask_reader.h"
#include "incl/mpull.h"
#include "incl/prnam.h"
#include "incl/profil.h"
#include "incl/quer_psk.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein.h"
#include "section/profile_library.h"
#include "section/section_table.h"
#include "services/general/file_services.h"

namespace beam {
namespace {

using framework::Openan;

constexpr std::string_view editor_output = "tarlo.new";
constexpr int temporary_records = 16 * 21;

// The default profile: the library record 12 records after the head of
// the first accepted family (its last profile when the family is
// shorter), with that family's name and codes.
void default_profile() {
  const std::string_view name = section::library_file;
  int status = 0;
  Openan(section::library_unit, status, static_cast<int>(name.size()), name, framework::open_test,
         framework::form_unformatted, framework::access_direct, section::library_record_length, 0);
  if (status != 1) {
    // The message of the section module, from its own help file.
    const platform::Text<10> mask_name = mpull.mask_name;
    mpull.mask_name = platform::Text<10>("proskein");
    framework::Pomoc(section::message_no_library);
    mpull.mask_name = mask_name;
  }
  status = 0;
  Openan(section::library_unit, status, static_cast<int>(name.size()), name, framework::open_old,
         framework::form_unformatted, framework::access_direct, section::library_record_length, 0);
  section::Pr_lese(section::library_unit);
  if (prnam.count >= 1 && prnam.profiles[0] >= 1) {
    const int record = prnam.head[0] + std::min<int>(12, prnam.profiles[0]);
    section::Prwertles(record, section::library_unit, profil_com.values);
    section::Prnamles(profil_com.profile_name, record, section::library_unit);
    profil_com.family_name = prnam.name[0];
    for (int k = 1; k <= section::family_codes; ++k)
      profil_com.codes[static_cast<std::size_t>(k - 1)] =
          static_cast<std::int16_t>(section::Prcodeles(record, section::library_unit, k));
  }
  framework::Closan(section::library_unit, status);
}

// The captions of mask 100: the program's own, and three of the section
// module's table.
void caption_texts() {
  framework::rdmsk(st_bd.input_mask_file, 100);
  auto& t = strein.texte;
  using framework::msktxt;
  t.caption_1.assign(msktxt(1));
  t.caption_2.assign(msktxt(2));
  t.caption_5.assign(msktxt(5));
  t.caption_6.assign(msktxt(6));
  t.caption_7.assign(msktxt(7));
  for (int k = 0; k < 3; ++k) t.length_units[static_cast<std::size_t>(k)].assign(msktxt(8 + k));
  for (int k = 0; k < 3; ++k) t.caption_11[static_cast<std::size_t>(k)].assign(msktxt(11 + k));
  t.caption_14.assign(msktxt(14));
  t.caption_15.assign(msktxt(15));
  t.caption_16.assign(msktxt(16));
  t.caption_17.assign(msktxt(17));
  t.caption_19.assign(msktxt(19));
  psk_texte.caption3.assign(msktxt(3));
  psk_texte.caption4.assign(msktxt(4));
  psk_texte.caption9.assign(msktxt(18));
}

}  // namespace

int write_blank_temporary_profiles() {
  const std::string_view name = section::temporary_file;
  platform::records().close(section::temporary_unit);
  int status = framework::caller_handles_missing;
  Openan(section::temporary_unit, status, static_cast<int>(name.size()), name, framework::open_unknown,
         framework::form_unformatted, framework::access_direct, section::temporary_record_length, 0);
  if (status != 0) return status;
  int code = 0;
  const Profilsatz blank;
  for (int r = 1; r <= temporary_records && code == 0; ++r)
    code = platform::records().write_direct(section::temporary_unit, r, section::profilsatz_items(blank));
  framework::Closan(section::temporary_unit, status);
  return code;
}

// Kavoini:
//  1. mask 248 while the defaults are set;
//  2. the check options of the options file, the built-in ones without it;
//  3. every other word of the input (defaults of a new position);
//  4. the default profile from the library, the temporary profile file
//     from the profile editor's output or blank, the section table;
//  5. the captions of mask 100, then mask 99.
void Kavoini() {
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 248);
  if (!read_options_file(strein).exists) set_default_options(strein);
  set_new_position_words(strein);
  default_profile();
  // Without the editor's output every record of the temporary profile file
  // must exist all the same: the work-file writer reads each of them.
  if (services::copyf(editor_output, section::temporary_file) != services::copy_done) write_blank_temporary_profiles();
  section::Psk_ini(0);
  caption_texts();
  framework::rdmsk(st_bd.input_mask_file, 99);
}

}  // namespace beam

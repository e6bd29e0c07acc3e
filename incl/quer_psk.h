// The cross-section table of a steel-beam position: 16 sections, each a
// rolled profile ("W"), a section of plates ("S") or a composite of placed
// parts ("G"), with the number formats of the section dimensions.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

// Hole of a part: the plate it pierces (side number by shape kind), its
// position across that plate, its diameter.
struct QsLoch {
  std::int32_t side = 0;
  float position = 0.0f;
  float diameter = 0.0f;
};

// A part record of a section (30 four-byte words).
struct Qsteil {
  std::int32_t profile_type = 0;  // shape kind x code 5 of the family; 0 plate
  std::int32_t family = 0;        // number in the accepted-family list
  platform::Text<16> name;        // profile name, blank for a plate
  std::array<float, 5> values{};  // plate: width, thickness, y, z, angle
  std::int32_t hole_count = 0;    // 0..6
  std::array<QsLoch, 6> holes{};
};

// One section: the head and 33 part slots (slot 1 the section itself, 2..13
// the plates, 14..33 the placed parts); part k in parts[k - 1].
struct Qseintrag {
  char type_letter = 'W';  // "W", "S" or "G"
  std::int32_t plate_count = 0;
  std::int32_t part_count = 0;
  platform::Text<16> w_name;
  platform::Text<16> s_name;
  platform::Text<16> g_name;
  std::int32_t library_record = 0;
  std::array<float, 2> section_values{};
  std::array<Qsteil, 33> parts{};
};

struct QuerPsk {
  std::array<Qseintrag, 16> sections{};  // section s in sections[s - 1]
  std::array<platform::Text<4>, 3> formats{platform::Text<4>("f6.4"), platform::Text<4>("f7.5"),
                                           platform::Text<4>("f8.5")};
  std::int32_t decimals_code = 3;  // 3, 2 or 1
  float length_factor = 1.0f;      // 1, 100 or 1000
};

inline QuerPsk quer_psk;

// Texts of mask 1 of "proskein.msk", kept by Psk_ini for the section masks:
// the button captions (lines 1 to 5), the hot-key items (lines 6 to 8) and
// the profile-values caption (line 9); caption k in captions[k - 1].
struct PskTexte {
  platform::Text<6> caption1;
  platform::Text<7> caption2;
  platform::Text<18> caption3;
  platform::Text<6> caption4;
  platform::Text<10> caption5;
  std::array<platform::Text<3>, 3> items;
  platform::Text<14> caption9;
};

inline PskTexte psk_texte;

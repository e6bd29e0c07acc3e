// The profile record (Profilsatz) and the profile buffer: one rolled profile
// with its family data, as the temporary profile file "pr_tmp.tmp" holds it
// in the first 158 bytes of each of its 256-byte records.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct Profilsatz {
  platform::Text<10> family_name;
  std::array<std::int16_t, 10> codes{};  // code 3 the shape kind 1..7
  platform::Text<16> profile_name;
  std::array<float, 28> values{};  // value k in values[k - 1]
};

// Bytes of a Profilsatz in a record: 10 + 10 x 2 + 16 + 28 x 4.
inline constexpr int profilsatz_bytes = 158;

inline Profilsatz profil_com;  // the profile buffer

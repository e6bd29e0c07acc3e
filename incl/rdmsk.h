// The mask reader's state: the header of the current mask (the 15 parameters
// and 24 text lines of its "*" element) and its message line 24.
#pragma once

#include <array>
#include <cstdint>

#include "platform/records/records.h"

struct RdmskCom {
  std::array<platform::Text<80>, 24> texts;  // header text lines 1..24; line 24 also the message of a failed read
  std::array<std::int32_t, 15> par{};        // header parameters p1..p15
};

inline RdmskCom rdmsk_com;

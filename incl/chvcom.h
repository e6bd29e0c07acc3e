// Visibility of the last segment the vector layer drew: -1 invisible, 1 visible.
#pragma once

#include <cstdint>

struct Chvcom {
  std::int32_t visibility = -1;
};

inline Chvcom chvcom;

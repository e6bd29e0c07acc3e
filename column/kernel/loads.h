// The load kinds of the column record ("V", "LZ", "H", ... as two
// blank-padded characters).
#pragma once

#include <array>

namespace orvastil {

// Maps a load's two-character text to an enumerator that norkra and schngr branch on; text
// matching no kind becomes other, which adds no load in either.
enum class LoadKind { V, LZ, H, M, LX, LY, DT, V1, V2, ZX, ZY, other };

inline LoadKind load_kind(const std::array<char, 2>& text) {
  const char a = text[0];
  // A NUL second character counts as a blank, so {'V', '\0'} gives V just as {'V', ' '} does.
  const char b = text[1] == '\0' ? ' ' : text[1];
  switch (a) {
    case 'V': return b == ' ' ? LoadKind::V : b == '1' ? LoadKind::V1 : b == '2' ? LoadKind::V2 : LoadKind::other;
    case 'L': return b == 'Z' ? LoadKind::LZ : b == 'X' ? LoadKind::LX : b == 'Y' ? LoadKind::LY : LoadKind::other;
    case 'H': return b == ' ' ? LoadKind::H : LoadKind::other;
    case 'M': return b == ' ' ? LoadKind::M : LoadKind::other;
    case 'D': return b == 'T' ? LoadKind::DT : LoadKind::other;
    case 'Z': return b == 'X' ? LoadKind::ZX : b == 'Y' ? LoadKind::ZY : LoadKind::other;
    default: return LoadKind::other;
  }
}

}  // namespace orvastil

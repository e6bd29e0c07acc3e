/*
 * Computes the CRC-32 over a byte range with a table built at compile time, and uses it to accept
 * or refuse a sealed file.
 */
#include "services/loadtransfer/byte_record.h"

#include <array>

namespace services::loadtransfer_detail {
namespace {

constexpr std::array<std::uint32_t, 256> make_crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Entry 128, for example, shifts down to 1 in seven steps, and the eighth turns it into
    // 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr auto crc_table = make_crc_table();

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = crc_table[(c ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::optional<std::string_view> checked_body(std::string_view file) {
  // The view returned on success points into file, so the caller must keep those bytes alive.
  if (file.size() < 4) return std::nullopt;
  const std::string_view body = file.substr(0, file.size() - 4);
  ByteReader tail(file.substr(file.size() - 4));
  if (tail.u32() != crc32(body)) return std::nullopt;
  return body;
}

std::string_view until_nul(std::string_view text) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) return text.substr(0, nul);
  return text;
}

}  // namespace services::loadtransfer_detail

/*
 * Reads typed values at any byte position of the binary result file and builds the calculation's
 * records from them. The file must already be open on bilcom.unit. Sl_allg decodes the block whose
 * list references lead to load cases, combinations and points; callers step through a list by its
 * record size and follow the positions found there to stations and reactions. Values need no
 * alignment and may cross the 8-byte direct-access records. A failed read does not stop the
 * decoding but raises bilcom.failed_reads, which tells a missing value from a stored zero.
 */
#include "beam/output/result_access.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "incl/bilcom.h"

namespace kavo3 {

using platform::records;

namespace {

constexpr std::int32_t record_bytes = 8;

// The bytes of the open file that record r (1-based) holds: 8, fewer for
// the last record of a file whose length is no multiple of 8, none beyond
// the end or when the read fails.
std::string record_at(std::int32_t r) {
  std::string bytes;
  if (r < 1 || records().read_direct_bytes(bilcom.unit, r, bytes) != platform::ios::ok) return {};
  // the length of the file the unit is connected to: the run time pads a
  // short last record, whose missing bytes are no data
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(records().inquire(bilcom.unit).path, ec);
  if (ec) return {};
  const std::uintmax_t start = static_cast<std::uintmax_t>(r - 1) * record_bytes;
  if (start >= size) return {};
  if (size - start < bytes.size()) bytes.resize(static_cast<std::size_t>(size - start));
  return bytes;
}

// The w bytes at byte position o through the 16-byte window of record r and
// record r + 1; false (and one failed read counted) when a byte of the
// value is not in the file.
bool value_bytes(std::int32_t o, std::size_t w, unsigned char* out) {
  if (o < 0) {
    ++bilcom.failed_reads;
    return false;
  }
  // Positions count from 0, records from 1: o = 38 gives r = 5 and p = 6, so an 8-byte value there
  // takes two bytes of record 5 and six of record 6.
  const std::int32_t r = o / record_bytes + 1;
  const std::size_t p = static_cast<std::size_t>(o % record_bytes);  // 0-based place in the record
  std::string window = record_at(r);
  // The next record is joined on only behind a full one; behind a short one its bytes would land
  // at the wrong offset.
  if (window.size() == record_bytes && p + w > record_bytes) window += record_at(r + 1);
  if (window.size() < p + w) {
    ++bilcom.failed_reads;
    return false;
  }
  std::memcpy(out, window.data() + p, w);
  return true;
}

// Puts the value together with the lowest-order byte first, so the result does not depend on the
// machine's byte order; a failed read gives zero.
template <class T>
T value_at(std::int32_t o) {
  unsigned char b[sizeof(T)]{};
  if (!value_bytes(o, sizeof(T), b)) return T{};
  std::uint64_t u = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) u = (u << 8) | b[i];
  if constexpr (sizeof(T) == 2) return std::bit_cast<T>(static_cast<std::uint16_t>(u));
  else if constexpr (sizeof(T) == 4) return std::bit_cast<T>(static_cast<std::uint32_t>(u));
  else return std::bit_cast<T>(u);
}

// Counts are read unsigned, so that one above 32767 does not turn negative.
std::uint16_t Bil_u2(const std::int32_t& o) { return value_at<std::uint16_t>(o); }

}  // namespace

// A character that cannot be read becomes a blank, not the zero of the numeric readers.
char Bil_c1(const std::int32_t& o) {
  unsigned char b = 0;
  return value_bytes(o, 1, &b) ? static_cast<char>(b) : ' ';
}
std::int16_t Bil_i2(const std::int32_t& o) { return value_at<std::int16_t>(o); }
std::int32_t Bil_i4(const std::int32_t& o) { return value_at<std::int32_t>(o); }
float Bil_r4(const std::int32_t& o) { return value_at<float>(o); }
double Bil_r8(const std::int32_t& o) { return value_at<double>(o); }

// Reads n four-byte words, two per round, from a window that moves on by one record each round.
// Words beyond the end of the file leave their elements of a unchanged; the call counts one failed
// read however many are missing.
void F_l_r(const std::int32_t& o, std::uint32_t* a, int n) {
  if (n <= 0) return;
  if (o < 0) {
    ++bilcom.failed_reads;
    return;
  }
  const std::int32_t r = o / record_bytes + 1;
  const std::size_t p = static_cast<std::size_t>(o % record_bytes);
  std::string window = record_at(r);
  if (window.size() < p + 1) {
    ++bilcom.failed_reads;
    return;
  }
  bool failed = false;
  // Three words take (3 + 1) / 2 = 2 rounds, the second stopping at index 3. With p at most 7, a
  // round needs at most 15 of the window's 16 bytes.
  for (int k = 1; k <= (n + 1) / 2; ++k) {
    // record r + k is read whether or not the words need it
    window.resize(window.size() < record_bytes ? window.size() : record_bytes);
    window += record_at(r + k);
    for (int m = 0; m < 2; ++m) {
      const int index = 2 * (k - 1) + m;
      if (index >= n) break;
      const std::size_t at = p + 4 * static_cast<std::size_t>(m);
      if (window.size() < at + 4) {
        failed = true;
        continue;
      }
      std::uint32_t u = 0;
      for (std::size_t i = 4; i-- > 0;) u = (u << 8) | static_cast<unsigned char>(window[at + i]);
      a[index] = u;
    }
    // What remains is record r + k, the first half of the next window; p stays valid because two
    // words are exactly one record long.
    window.erase(0, std::min<std::size_t>(record_bytes, window.size()));
  }
  if (failed) ++bilcom.failed_reads;
}

// The words start with the bits of a, so that elements the integer form does not fill come back
// with their old values.
void F_l_r(const std::int32_t& o, float* a, int n) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) words[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(a[i]);
  F_l_r(o, words.data(), n);
  for (int i = 0; i < n; ++i) a[i] = std::bit_cast<float>(words[static_cast<std::size_t>(i)]);
}

void Sl_fehl(Fehlersatz& r, const std::int32_t& o) {
  r.Code1 = Bil_i4(o);
  r.Code2 = Bil_i4(o + 4);
  r.Code3 = Bil_i4(o + 8);
  r.Code4 = Bil_i4(o + 12);
  r.word5 = Bil_i4(o + 16);
  r.Warnung = Bil_i4(o + 20);
  r.word7 = Bil_i4(o + 24);
}

void Sl_feder(JointRecord& r, const std::int32_t& o) {
  r.kind = Bil_i2(o);
  r.translational = Bil_r8(o + 8);
  r.rotational = Bil_r8(o + 16);
  r.third = Bil_r8(o + 24);
  r.columns = Bil_i4(o + 32);
}

void Sl_vek3(DeflectionRecord& r, const std::int32_t& o) {
  r.x = Bil_r8(o);
  r.Wy = Bil_r8(o + 8);
  r.Wz = Bil_r8(o + 16);
}

// The head is packed: its factors start at byte 6 and end at 6 + 4 * 8 = 38, where Sl_einw goes
// on.
void Sl_ekopf(LoadCaseHead& r, const std::int32_t& o) {
  r.kind = Bil_c1(o);
  r.action = Bil_i2(o + 1);
  r.group = Bil_i2(o + 3);
  r.direction = Bil_c1(o + 5);
  for (std::size_t k = 0; k < 4; ++k) r.factors[k] = Bil_r8(o + 6 + 8 * static_cast<std::int32_t>(k));
}

void Sl_komb(CombinationEntry& r, const std::int32_t& o) {
  r.type = Bil_i2(o);
  r.count = Bil_i2(o + 2);
  r.T_position = Bil_i4(o + 4);
  r.G_position = Bil_i4(o + 8);
}

void Sl_reak(ReactionRecord& r, const std::int32_t& o) {
  r.x = Bil_r8(o);
  F_l_r(o + 8, r.values.data(), 3);
}

void Sl_verw(ListReference& r, const std::int32_t& o) {
  r.count = Bil_u2(o);
  r.position = Bil_i4(o + 2);
}

// Without the flag 1 a float block is not read and keeps what r held. Seven deformations from byte
// 10 end at 10 + 7 * 4 = 38, where the forces begin.
void Sl_punkt(StationRecord& r, const std::int32_t& o, int with_deformations, int with_forces) {
  r.section = Bil_i2(o);
  r.x = Bil_r8(o + 2);
  if (with_deformations == 1) F_l_r(o + 10, r.deformations.data(), 7);
  if (with_forces == 1) F_l_r(o + 38, r.forces.data(), 9);
}

void Sl_einw(LoadCaseRecord& r, const std::int32_t& o) {
  Sl_ekopf(r.head, o);
  for (std::size_t d = 0; d < 3; ++d) Sl_verw(r.reactions[d], o + 38 + 6 * static_cast<std::int32_t>(d));
  r.station_count = Bil_u2(o + 56);
  r.station_position = Bil_i4(o + 58);
}

void Sl_werte(StressLine& r, const std::int32_t& o) {
  r.part = Bil_u2(o);
  r.corner = Bil_u2(o + 2);
  F_l_r(o + 4, r.values.data(), 13);
}

void Sl_extr(PointRecord& r, const std::int32_t& o) {
  for (std::size_t k = 0; k < 3; ++k) r.codes[k] = Bil_i2(o + 2 * static_cast<std::int32_t>(k));
  r.x = Bil_r8(o + 6);
  r.combination = Bil_i2(o + 14);
  r.section = Bil_i2(o + 16);
  r.line_count = Bil_u2(o + 18);
  r.line_position = Bil_i4(o + 20);
}

void Sl_kombi(CombinationRecord& r, const std::int32_t& o) {
  r.type = Bil_u2(o);
  r.load_cases = Bil_u2(o + 2);
  r.T_position = Bil_i4(o + 4);
  r.G_position = Bil_i4(o + 8);
  for (std::size_t d = 0; d < 3; ++d) Sl_verw(r.reactions[d], o + 12 + 6 * static_cast<std::int32_t>(d));
  r.station_count = Bil_u2(o + 30);
  r.station_position = Bil_i4(o + 32);
}

void Sl_ecke(CornerRecord& r, const std::int32_t& o) {
  for (std::size_t k = 0; k < 8; ++k) r.values[k] = Bil_r8(o + 8 * static_cast<std::int32_t>(k));
}

void Sl_teil(PartRecord& r, const std::int32_t& o) {
  r.t = Bil_r8(o);
  r.corner_count = Bil_u2(o + 8);
  r.corner_position = Bil_i4(o + 10);
}

void Sl_quers(SectionRecord& r, const std::int32_t& o) {
  r.type = Bil_i2(o);
  for (std::size_t k = 0; k < 27; ++k) r.values[k] = Bil_r8(o + 2 + 8 * static_cast<std::int32_t>(k));
  // The 27 doubles from byte 2 end at 2 + 27 * 8 = 218, which fixes the place of the part count.
  r.part_count = Bil_u2(o + 218);
  r.part_position = Bil_i4(o + 220);
}

void Sl_stirn(EndPlateRecord& r, const std::int32_t& o) {
  for (std::size_t k = 0; k < 5; ++k) r.words[k] = Bil_i2(o + 2 * static_cast<std::int32_t>(k));
  // The two 13-byte names lie one behind the other, at bytes 10 to 22 and 23 to 35, so one loop
  // reads both.
  for (std::size_t k = 0; k < 13; ++k) {
    r.input_file[k] = Bil_c1(o + 10 + static_cast<std::int32_t>(k));
    r.result_file[k] = Bil_c1(o + 23 + static_cast<std::int32_t>(k));
  }
}

void Sl_nwart(CheckKindRecord& r, const std::int32_t& o) {
  r.result = Bil_i2(o);
  r.combination = Bil_i2(o + 2);
  r.station = Bil_i2(o + 4);
  r.line = Bil_i2(o + 6);
  r.value_code = Bil_i2(o + 8);
  r.ratio_count = Bil_u2(o + 10);
  r.ratio_position = Bil_i4(o + 12);
  Sl_extr(r.governing, o + 16);
}

void Sl_allg(GeneralBlock& r, const std::int32_t& o) {
  r.section_count = Bil_u2(o);
  r.kernel_word = Bil_i4(o + 2);
  r.section_position = Bil_i4(o + 6);
  Sl_verw(r.deflections, o + 10);
  Sl_verw(r.load_cases, o + 16);
  Sl_verw(r.combinations, o + 22);
  Sl_verw(r.points, o + 28);
  Sl_verw(r.end_plates, o + 34);
  // The check kinds begin at 40, where the last reference ends (34 + 6). Their place in the file
  // comes from file_kind_of_slot, not from the slot number itself.
  for (std::size_t slot = 0; slot < 7; ++slot)
    Sl_nwart(r.kinds[slot], o + 40 + check_kind_record_bytes * file_kind_of_slot[slot]);
}

}  // namespace kavo3

/*
 * Decodes numbers, characters and whole records from little-endian data that is open as direct
 * records of 8 bytes. A byte position is split into a record number and a place, record_at fetches
 * the bytes, and value_bytes or F_l_r joins neighbouring records where a value crosses a boundary.
 * The typed readers add field offsets to a record's position and call the value readers, or one
 * another for embedded records. They share bilcom: its unit must be connected before the first
 * read, and failed_reads grows across calls. check_result_file instead loads the file whole by
 * name and judges its structure.
 */
#include "beam/calc/result_access.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "beam/calc/bilcom.h"
#include "beam/calc/kernel_files.h"
#include "beam/calc/result_walk.h"
#include "platform/system/files.h"

namespace kavo3 {

using platform::records;

namespace {

constexpr std::int32_t record_bytes = 8;

// The bytes of the open file that record r (1-based) holds: 8, fewer for
// the last record of a file whose length is no multiple of 8, none beyond
// the end or when the read fails.
std::string record_at(std::int32_t r) {
  std::string bytes;
  // An empty string is the one sign of failure here; nothing is counted, because the callers judge
  // by the length they get and count once per request.
  if (r < 1 || records().read_direct_bytes(bilcom.unit, r, bytes) != platform::ios::ok) return {};
  // the length of the file the unit is connected to: the run time pads a
  // short last record, whose missing bytes are no data
  const std::uintmax_t size = records().inquire(bilcom.unit).size;
  // Widened before the multiplication: for o = 2147483647 the value lies in record 268435456, and
  // the record after it starts at 2147483648, one more than an int32 holds.
  const std::uintmax_t start = static_cast<std::uintmax_t>(r - 1) * record_bytes;
  if (start >= size) return {};
  // In a file of 20 bytes record 3 starts at 16, so 4 of its 8 bytes are kept and the padding is
  // dropped.
  if (size - start < bytes.size()) bytes.resize(static_cast<std::size_t>(size - start));
  return bytes;
}

// The w bytes at byte position o through the 16-byte window of record r and
// record r + 1; false (and one failed read counted) when a byte of the
// value is not in the file.
bool value_bytes(std::int32_t o, std::size_t w, unsigned char* out) {
  // Must come before the division, which rounds towards zero: o = -3 would give record 1 and a
  // negative place, which turns into a huge std::size_t.
  if (o < 0) {
    ++bilcom.failed_reads;
    return false;
  }
  // For o = 13 and w = 8: r = 2 and p = 5, the window holds file bytes 8 to 23, and the value is
  // bytes 5 to 12 of the window.
  const std::int32_t r = o / record_bytes + 1;
  const std::size_t p = static_cast<std::size_t>(o % record_bytes);  // 0-based place in the record
  std::string window = record_at(r);
  // The second record is fetched when the value crosses the boundary and the first is full; behind
  // a short record its bytes would land at wrong places. Two records suffice for w up to 8, since
  // p + w is then at most 15.
  if (window.size() == record_bytes && p + w > record_bytes) window += record_at(r + 1);
  if (window.size() < p + w) {
    ++bilcom.failed_reads;
    return false;
  }
  std::memcpy(out, window.data() + p, w);
  return true;
}

// Gives T{} when the value cannot be read. T must be 2, 4 or 8 bytes long, because std::bit_cast
// demands equal sizes; for the same reason the choice is made with if constexpr.
template <class T>
T value_at(std::int32_t o) {
  unsigned char b[sizeof(T)]{};
  if (!value_bytes(o, sizeof(T), b)) return T{};
  std::uint64_t u = 0;
  // Starts at the last, most significant byte, so the result does not depend on the byte order of
  // the machine: 2C 01 gives 0x012C = 300.
  for (std::size_t i = sizeof(T); i-- > 0;) u = (u << 8) | b[i];
  if constexpr (sizeof(T) == 2) return std::bit_cast<T>(static_cast<std::uint16_t>(u));
  else if constexpr (sizeof(T) == 4) return std::bit_cast<T>(static_cast<std::uint32_t>(u));
  else return std::bit_cast<T>(u);
}

// A 2-byte count: Bil_i2 without the sign.
std::uint16_t u16_at(const std::int32_t& o) { return value_at<std::uint16_t>(o); }

}  // namespace

// A missing file returns with exists false and an empty fault, so exists has to be looked at
// first. An unreadable one exists but is not finished.
ResultFileCheck check_result_file() {
  ResultFileCheck check;
  const platform::FileBytes file = platform::read_file_bytes(kavo2::result_file);
  if (file.status == platform::ReadStatus::missing) return check;
  check.exists = true;
  if (file.status != platform::ReadStatus::ok) {
    check.fault = "die Datei ist nicht lesbar";
    return check;
  }
  const kavo2::arb8::Walk walk = kavo2::arb8::walk_result_file(file.bytes, false);
  check.finished = walk.finished();
  // The walk's own fault goes first; the general text is for a file that is whole but not
  // finished. A whole and finished file leaves fault empty.
  if (!walk.whole) check.fault = walk.fault;
  else if (!check.finished) check.fault = "der Kopf nennt keinen Fehlersatz und keinen allgemeinen Block";
  return check;
}

// Goes to value_bytes directly, because the blank for an unreadable character differs from the
// zero that value_at returns.
char Bil_c1(const std::int32_t& o) {
  unsigned char b = 0;
  return value_bytes(o, 1, &b) ? static_cast<char>(b) : ' ';
}
std::int16_t Bil_i2(const std::int32_t& o) { return value_at<std::int16_t>(o); }
std::int32_t Bil_i4(const std::int32_t& o) { return value_at<std::int32_t>(o); }
float Bil_r4(const std::int32_t& o) { return value_at<float>(o); }
double Bil_r8(const std::int32_t& o) { return value_at<double>(o); }

// Slides a window of two records over the file, two words per pass. For n = 3 there are two
// passes, and the second stops at index 3. However many words are missing, the call adds one to
// failed_reads.
void F_l_r(const std::int32_t& o, std::uint32_t* a, int n) {
  if (n <= 0) return;
  if (o < 0) {
    ++bilcom.failed_reads;
    return;
  }
  const std::int32_t r = o / record_bytes + 1;
  const std::size_t p = static_cast<std::size_t>(o % record_bytes);
  std::string window = record_at(r);
  // Not even the first byte is in the file, so a stays untouched and no further record is read.
  if (window.size() < p + 1) {
    ++bilcom.failed_reads;
    return;
  }
  bool failed = false;
  for (int k = 1; k <= (n + 1) / 2; ++k) {
    // record r + k is read whether or not the words need it
    window.resize(window.size() < record_bytes ? window.size() : record_bytes);
    window += record_at(r + k);
    for (int m = 0; m < 2; ++m) {
      const int index = 2 * (k - 1) + m;
      if (index >= n) break;
      // Both words fit in the 16 bytes even for the largest p: with p = 7 the second word takes
      // places 11 to 14.
      const std::size_t at = p + 4 * static_cast<std::size_t>(m);
      if (window.size() < at + 4) {
        failed = true;
        continue;
      }
      std::uint32_t u = 0;
      for (std::size_t i = 4; i-- > 0;) u = (u << 8) | static_cast<unsigned char>(window[at + i]);
      a[index] = u;
    }
    // Moves the record just appended to the front, so that the next two words stand at the same p
    // again.
    window.erase(0, std::min<std::size_t>(record_bytes, window.size()));
  }
  if (failed) ++bilcom.failed_reads;
}

// The old values go in first as bits, so that a word the integer version cannot read comes back
// unchanged instead of as 0.
void F_l_r(const std::int32_t& o, float* a, int n) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) words[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(a[i]);
  F_l_r(o, words.data(), n);
  for (int i = 0; i < n; ++i) a[i] = std::bit_cast<float>(words[static_cast<std::size_t>(i)]);
}

// Like the other typed readers, it fetches field by field: in a file cut short the fields before
// the end still arrive, and each missing one read singly counts as its own failure.
void Sl_fehl(Fehlersatz& r, const std::int32_t& o) {
  using L = arb8::Error;
  r.Code1 = Bil_i4(o + offset(L::Code1));
  r.Code2 = Bil_i4(o + offset(L::Code2));
  r.Code3 = Bil_i4(o + offset(L::Code3));
  r.Code4 = Bil_i4(o + offset(L::Code4));
  r.word5 = Bil_i4(o + offset(L::word5));
  r.Warnung = Bil_i4(o + offset(L::Warnung));
  r.word7 = Bil_i4(o + offset(L::word7));
}

void Sl_feder(JointRecord& r, const std::int32_t& o) {
  using L = arb8::Joint;
  r.kind = Bil_i2(o + offset(L::kind));
  r.translational = Bil_r8(o + offset(L::translational));
  r.rotational = Bil_r8(o + offset(L::rotational));
  r.third = Bil_r8(o + offset(L::third));
  r.columns = Bil_i4(o + offset(L::columns));
}

void Sl_vek3(DeflectionRecord& r, const std::int32_t& o) {
  using L = arb8::Deflection;
  r.x = Bil_r8(o + offset(L::x));
  r.Wy = Bil_r8(o + offset(L::Wy));
  r.Wz = Bil_r8(o + offset(L::Wz));
}

// Reads at offsets of the full load case record, so Sl_einw can pass its own o on unchanged.
void Sl_ekopf(LoadCaseHead& r, const std::int32_t& o) {
  using L = arb8::LoadCase;
  r.kind = Bil_c1(o + offset(L::kind));
  r.action = Bil_i2(o + offset(L::action));
  r.group = Bil_i2(o + offset(L::group));
  r.direction = Bil_c1(o + offset(L::direction));
  for (std::size_t k = 0; k < r.factors.size(); ++k) r.factors[k] = Bil_r8(o + offset(L::factors[k]));
}

// An entry of the combination file ARB7 (not a record of the result file).
void Sl_komb(CombinationEntry& r, const std::int32_t& o) {
  using L = kavo2::arb7::Entry;
  r.type = Bil_i2(o + offset(L::type));
  r.count = Bil_i2(o + offset(L::load_case_count));
  r.T_position = Bil_i4(o + offset(L::T_factors));
  r.G_position = Bil_i4(o + offset(L::G_factors));
}

void Sl_reak(ReactionRecord& r, const std::int32_t& o) {
  using L = arb8::Reaction;
  r.x = Bil_r8(o + offset(L::x));
  // One run of three words, which needs force, moment and third value to lie side by side in the
  // layout. Unreadable words keep what r held, whereas x becomes 0.
  F_l_r(o + offset(L::force), r.values.data(), 3);  // force, moment, third value
}

// Usable wherever a list's position follows its count as in arb8::ListReference; the callers pass
// the offset of the count field as o.
void Sl_verw(ListReference& r, const std::int32_t& o) {
  using L = arb8::ListReference;
  r.count = u16_at(o + offset(L::count));
  r.position = Bil_i4(o + offset(L::position));
}

void Sl_punkt(StationRecord& r, const std::int32_t& o, int with_deformations, int with_forces) {
  using L = arb8::Station;
  r.section = Bil_i2(o + offset(L::section));
  r.x = Bil_r8(o + offset(L::x));
  // The flag must be exactly 1; another nonzero value leaves the group out too.
  if (with_deformations == 1) F_l_r(o + offset(L::deformations[0]), r.deformations.data(), 7);
  if (with_forces == 1) F_l_r(o + offset(L::forces[0]), r.forces.data(), 9);
}

void Sl_einw(LoadCaseRecord& r, const std::int32_t& o) {
  using L = arb8::LoadCase;
  Sl_ekopf(r.head, o);
  for (std::size_t d = 0; d < r.reactions.size(); ++d) Sl_verw(r.reactions[d], o + offset(L::reaction_counts[d]));
  r.station_count = u16_at(o + offset(L::station_count));
  r.station_position = Bil_i4(o + offset(L::stations));
}

void Sl_werte(StressLine& r, const std::int32_t& o) {
  using L = arb8::StressLine;
  r.part = u16_at(o + offset(L::part));
  r.corner = u16_at(o + offset(L::corner));
  // The 13 values take 7 passes, so 7 records beyond the first are read.
  F_l_r(o + offset(L::values[0]), r.values.data(), 13);
}

void Sl_extr(PointRecord& r, const std::int32_t& o) {
  using L = arb8::EvaluationPoint;
  r.codes[0] = Bil_i2(o + offset(L::code_shape));
  r.codes[1] = Bil_i2(o + offset(L::code_comparison));
  r.codes[2] = Bil_i2(o + offset(L::width_thickness));
  r.x = Bil_r8(o + offset(L::x));
  r.combination = Bil_i2(o + offset(L::combination));
  r.section = Bil_i2(o + offset(L::section));
  r.line_count = u16_at(o + offset(L::line_count));
  r.line_position = Bil_i4(o + offset(L::lines));
}

void Sl_kombi(CombinationRecord& r, const std::int32_t& o) {
  using L = arb8::Combination;
  r.type = u16_at(o + offset(L::type));
  r.load_cases = u16_at(o + offset(L::load_case_count));
  r.T_position = Bil_i4(o + offset(L::T_factors));
  r.G_position = Bil_i4(o + offset(L::G_factors));
  for (std::size_t d = 0; d < r.reactions.size(); ++d) Sl_verw(r.reactions[d], o + offset(L::reaction_counts[d]));
  r.station_count = u16_at(o + offset(L::station_count));
  r.station_position = Bil_i4(o + offset(L::stations));
}

void Sl_ecke(CornerRecord& r, const std::int32_t& o) {
  using L = arb8::Corner;
  for (std::size_t k = 0; k < r.values.size(); ++k) r.values[k] = Bil_r8(o + offset(L::values[k]));
}

void Sl_teil(PartRecord& r, const std::int32_t& o) {
  using L = arb8::Part;
  r.t = Bil_r8(o + offset(L::t));
  r.corner_count = u16_at(o + offset(L::corner_count));
  r.corner_position = Bil_i4(o + offset(L::corners));
}

void Sl_quers(SectionRecord& r, const std::int32_t& o) {
  using L = arb8::Section;
  r.type = Bil_i2(o + offset(L::type));
  for (std::size_t k = 0; k < r.values.size(); ++k) r.values[k] = Bil_r8(o + offset(L::values[k]));
  r.part_count = u16_at(o + offset(L::part_count));
  r.part_position = Bil_i4(o + offset(L::parts));
}

void Sl_stirn(EndPlateRecord& r, const std::int32_t& o) {
  using L = arb8::EndPlate;
  for (std::size_t k = 0; k < r.words.size(); ++k) r.words[k] = Bil_i2(o + offset(L::words[k]));
  // the names character by character
  for (std::size_t k = 0; k < L::input_file.width; ++k) {
    r.input_file[k] = Bil_c1(o + offset(L::input_file) + static_cast<std::int32_t>(k));
    r.result_file[k] = Bil_c1(o + offset(L::result_file) + static_cast<std::int32_t>(k));
  }
}

void Sl_nwart(CheckKindRecord& r, const std::int32_t& o) {
  using L = arb8::CheckKind;
  r.result = Bil_i2(o + offset(L::result));
  r.combination = Bil_i2(o + offset(L::combination));
  r.station = Bil_i2(o + offset(L::station));
  r.line = Bil_i2(o + offset(L::line));
  r.value_code = Bil_i2(o + offset(L::value_code));
  r.ratio_count = u16_at(o + offset(L::ratio_count));
  r.ratio_position = Bil_i4(o + offset(L::ratios));
  // The governing point is embedded in this record, not referred to by a position, so it is read
  // at a fixed distance from o.
  Sl_extr(r.governing, o + offset(L::governing));
}

void Sl_allg(GeneralBlock& r, const std::int32_t& o) {
  using L = arb8::General;
  r.section_count = u16_at(o + offset(L::section_count));
  r.kernel_word = Bil_i4(o + offset(L::kernel_word));
  r.section_position = Bil_i4(o + offset(L::sections));
  Sl_verw(r.deflections, o + offset(L::deflection_count));
  Sl_verw(r.load_cases, o + offset(L::load_case_count));
  Sl_verw(r.combinations, o + offset(L::combination_count));
  Sl_verw(r.points, o + offset(L::point_count));
  Sl_verw(r.end_plates, o + offset(L::end_plate_count));
  // Memory order differs from file order: kinds[1], which is slot 2, takes file kind 3 and so
  // starts 3 * 40 = 120 bytes behind the first check kind, while kinds[5] takes file kind 1.
  for (std::size_t slot = 0; slot < r.kinds.size(); ++slot)
    Sl_nwart(r.kinds[slot], o + offset(L::check_kinds) + record_size<arb8::CheckKind> * file_kind_of_slot[slot]);
}

}  // namespace kavo3

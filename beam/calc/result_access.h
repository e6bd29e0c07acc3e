// The access layer of the result file: every value of the file is named by
// its absolute byte position o and read from the direct records of 8 bytes
// that the caller has opened on bilcom.unit: record o div 8 + 1 from place
// o mod 8 + 1, continued in the next record when the value crosses the
// record end; little-endian, bit for bit.
//
// A value that cannot be read (a record beyond the end of the file, a
// failing read) is 0, or a blank for a character, and counts one failed
// read in bilcom.failed_reads, so that a listing can tell a truncated file
// from one that holds zeros.
//
// The typed readers fill one in-memory record from its byte position; the
// field offsets are those of the file's records (beam/calc/result_layout.h).
//
// Before a reader takes anything from the file, check_result_file walks it
// whole as arb8dump does (beam/calc/result_walk.h): a file cut short or half
// written, whatever its head says, is never read as a result.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "beam/calc/kernel_model.h"
#include "beam/calc/result_layout.h"
#include "platform/records/records.h"

namespace kavo3 {

// The result file of the current directory, walked: missing, or whether
// the calculation program finished it (every list inside the file, the
// closing words in place, the error record and the general block named by
// the head, or the disk-full file) and, when not, why (German, naming the
// byte).
struct ResultFileCheck {
  bool exists = false;
  bool finished = false;
  std::string fault;
};
ResultFileCheck check_result_file();

// Value accessors (Bilese).
char Bil_c1(const std::int32_t& o);
std::int16_t Bil_i2(const std::int32_t& o);
std::int32_t Bil_i4(const std::int32_t& o);
float Bil_r4(const std::int32_t& o);
double Bil_r8(const std::int32_t& o);
// n consecutive 4-byte words from o into a[0 .. n-1], bit for bit (read them
// as reals or integers); a word that cannot be read stays as it was. Reads
// record by record, (n + 1) div 2 records beyond the first; a record beyond
// the end that holds no byte of the words is not a failure.
void F_l_r(const std::int32_t& o, std::uint32_t* a, int n);
void F_l_r(const std::int32_t& o, float* a, int n);

// The records as the readers fill them (Struct_l).
using kavo2::Fehlersatz;  // error record, 28 bytes

struct JointRecord {  // 36 bytes
  std::int16_t kind = 0;
  double translational = 0.0, rotational = 0.0, third = 0.0;
  std::int32_t columns = 0;
};

struct DeflectionRecord {  // first-order deflection, 24 bytes
  double x = 0.0, Wy = 0.0, Wz = 0.0;
};

struct LoadCaseHead {       // 38 bytes
  char kind = ' ';          // "G", "Q", "F"
  std::int16_t action = 0;  // -1 the self weight
  std::int16_t group = 0;   // field of a field-wise action, else -1
  char direction = ' ';
  std::array<double, 4> factors{};  // gamma, psi (load-bearing), gamma, psi (serviceability)
};

struct CombinationEntry {  // entry of the combination file, 12 bytes
  std::int16_t type = 0;
  std::int16_t count = 0;
  std::int32_t T_position = 0;
  std::int32_t G_position = 0;
};

struct ReactionRecord {  // 20 bytes
  double x = 0.0;
  std::array<float, 3> values{};  // force, moment, third value
};

struct ListReference {  // 6 bytes
  std::uint16_t count = 0;
  std::int32_t position = 0;
};

struct StationRecord {  // 74 bytes
  std::int16_t section = 0;
  double x = 0.0;
  std::array<float, 7> deformations{};  // Wx, Wy, Wz, Fix, Fiy, Fiz, Fix'
  std::array<float, 9> forces{};        // Nx, Vy, Vz, Mx, My, Mz, Bx, Mp, Ms
};

struct LoadCaseRecord {  // 62 bytes
  LoadCaseHead head;
  std::array<ListReference, 3> reactions{};  // X, Y, Z
  std::uint16_t station_count = 0;
  std::int32_t station_position = 0;
};

struct StressLine {  // 56 bytes
  std::uint16_t part = 0;
  std::uint16_t corner = 0;
  std::array<float, 13> values{};
};

struct PointRecord {                    // evaluation point or governing station, 24 bytes
  std::array<std::int16_t, 3> codes{};  // two design-rule codes, width-to-thickness result
  double x = 0.0;
  std::int16_t combination = 0;
  std::int16_t section = 0;
  std::uint16_t line_count = 0;
  std::int32_t line_position = 0;
};

struct CombinationRecord {  // 36 bytes
  std::uint16_t type = 0;
  std::uint16_t load_cases = 0;
  std::int32_t T_position = 0;
  std::int32_t G_position = 0;
  std::array<ListReference, 3> reactions{};  // X, Y, Z
  std::uint16_t station_count = 0;
  std::int32_t station_position = 0;
};

struct CornerRecord {  // 64 bytes: two reserved, y, z, omega, Sy, Sz, S_omega
  std::array<double, 8> values{};
};

struct PartRecord {  // 14 bytes
  double t = 0.0;
  std::uint16_t corner_count = 0;
  std::int32_t corner_position = 0;
};

// The 27 section values in file order.
enum SectionValue : int {
  value_Win = 0,
  value_ys,
  value_zs,
  value_ym,
  value_zm,
  value_Ax,
  value_Ay,
  value_Az,
  value_Iy,
  value_Iz,
  value_Iyz,
  value_It,
  value_Iom,
  value_lambda,
  value_hw,
  value_s,
  value_b1,
  value_t1,
  value_b2,
  value_t2,
  value_ymin,
  value_ymax,
  value_zmin,
  value_zmax,
  value_SigRd,
  value_TauRd,
  value_SigRd_raised,
};
struct SectionRecord {  // 224 bytes
  std::int16_t type = 0;
  std::array<double, 27> values{};
  std::uint16_t part_count = 0;
  std::int32_t part_position = 0;
};

struct EndPlateRecord {  // 36 bytes
  std::array<std::int16_t, 5> words{};
  platform::Text<13> input_file;
  platform::Text<13> result_file;
};

struct CheckKindRecord {  // 40 bytes
  std::int16_t result = 0;
  std::int16_t combination = 0;
  std::int16_t station = 0;
  std::int16_t line = 0;
  std::int16_t value_code = 0;
  std::uint16_t ratio_count = 0;
  std::int32_t ratio_position = 0;
  PointRecord governing;
};

// The check kinds by their slot in memory, 1-based (slots 1-3 the stress
// checks, 4-5 the deflection checks), and the file's kind in each slot.
enum CheckSlot : int {
  slot_sigma = 1,
  slot_tau = 2,
  slot_sigma_v = 3,
  slot_wy = 4,
  slot_wz = 5,
  slot_local_y = 6,
  slot_local_z = 7,
};
inline constexpr std::array<int, 7> file_kind_of_slot = {0, 3, 4, 5, 6, 1, 2};

struct GeneralBlock {  // 320 bytes
  std::uint16_t section_count = 0;
  std::int32_t kernel_word = 0;
  std::int32_t section_position = 0;
  ListReference deflections, load_cases, combinations, points, end_plates;
  std::array<CheckKindRecord, 7> kinds{};  // kinds[slot - 1]
  const CheckKindRecord& slot(int k) const { return kinds[static_cast<std::size_t>(k - 1)]; }
};

// The layout of the file's records (kavo2's table of the result file): a
// field's offset and a record's size as byte distances of the layer.
namespace arb8 = kavo2::arb8;
constexpr std::int32_t offset(const arb8::Field& field) { return static_cast<std::int32_t>(field.offset); }
template <class Record>
inline constexpr std::int32_t record_size = static_cast<std::int32_t>(Record::size);

void Sl_fehl(Fehlersatz& r, const std::int32_t& o);
void Sl_feder(JointRecord& r, const std::int32_t& o);
void Sl_vek3(DeflectionRecord& r, const std::int32_t& o);
void Sl_ekopf(LoadCaseHead& r, const std::int32_t& o);
void Sl_komb(CombinationEntry& r, const std::int32_t& o);
void Sl_reak(ReactionRecord& r, const std::int32_t& o);
void Sl_verw(ListReference& r, const std::int32_t& o);
// The deformations only with with_deformations 1, the internal forces only
// with with_forces 1; a group not read keeps what r held.
void Sl_punkt(StationRecord& r, const std::int32_t& o, int with_deformations, int with_forces);
void Sl_einw(LoadCaseRecord& r, const std::int32_t& o);
void Sl_werte(StressLine& r, const std::int32_t& o);
void Sl_extr(PointRecord& r, const std::int32_t& o);
void Sl_kombi(CombinationRecord& r, const std::int32_t& o);
void Sl_ecke(CornerRecord& r, const std::int32_t& o);
void Sl_teil(PartRecord& r, const std::int32_t& o);
void Sl_quers(SectionRecord& r, const std::int32_t& o);
void Sl_stirn(EndPlateRecord& r, const std::int32_t& o);
void Sl_nwart(CheckKindRecord& r, const std::int32_t& o);
// The seven check kinds into their memory slots.
void Sl_allg(GeneralBlock& r, const std::int32_t& o);

}  // namespace kavo3

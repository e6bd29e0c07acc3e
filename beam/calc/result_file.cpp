#include "beam/calc/result_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <utility>

#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_status.h"
#include "platform/records/records.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr int result_unit = 83;
constexpr int protocol_note_unit = 87;

ResultWriteHook& write_hook() {
  static ResultWriteHook hook;
  return hook;
}

template <class U>
void put_le(std::string& out, U u, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace

void put_u16(std::string& out, std::uint16_t v) { put_le(out, v, 2); }
void put_i16(std::string& out, std::int16_t v) { put_le(out, static_cast<std::uint16_t>(v), 2); }
void put_i32(std::string& out, std::int32_t v) { put_le(out, static_cast<std::uint32_t>(v), 4); }
void put_f32(std::string& out, float v) { put_le(out, std::bit_cast<std::uint32_t>(v), 4); }
void put_r8(std::string& out, double v) { put_le(out, std::bit_cast<std::uint64_t>(v), 8); }

std::uint16_t record_count(std::size_t n) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint16_t>::max()));
}

void set_result_write_hook(ResultWriteHook hook) { write_hook() = std::move(hook); }

ResultFile::~ResultFile() { close(); }

bool ResultFile::create(std::string_view name) {
  if (open_) close();
  records().open(result_unit, name, platform::Status::Delete, platform::Form::Unformatted, platform::Access::Direct, 2);
  // The file exists from here on, empty until it is closed.
  if (records().open(result_unit, name, platform::Status::Unknown, platform::Form::Unformatted,
                     platform::Access::Direct, 2) != platform::ios::ok)
    return false;
  if (records().close(result_unit) != platform::ios::ok) return false;
  name_ = std::string(name);
  bytes_.clear();
  position_ = 0;
  open_ = true;
  return true;
}

bool ResultFile::open_update(std::string_view name) {
  if (open_) close();
  const platform::NameInquiry found = records().inquire(name);
  if (!found.exists || found.size < head_record_size || found.size > std::numeric_limits<std::int32_t>::max())
    return false;
  const int length = static_cast<int>(found.size);
  std::string bytes;
  const bool read = records().open(result_unit, name, platform::Status::Old, platform::Form::Unformatted,
                                   platform::Access::Direct, length) == platform::ios::ok &&
                    records().read_direct_bytes(result_unit, 1, bytes) == platform::ios::ok;
  records().close(result_unit);
  if (!read || bytes.size() != found.size) return false;
  name_ = std::string(name);
  bytes_ = std::move(bytes);
  position_ = 0;
  open_ = true;
  return true;
}

bool ResultFile::seek(std::size_t position) {
  if (!open_ || position > bytes_.size()) return false;
  position_ = position;
  return true;
}

bool ResultFile::write(std::string_view bytes) {
  if (!open_) return false;
  if (write_hook() && !write_hook()(position_, bytes)) return false;
  if (position_ + bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
  write_unhooked(position_, bytes);
  position_ += bytes.size();
  return true;
}

void ResultFile::write_unhooked(std::size_t position, std::string_view bytes) {
  if (bytes_.size() < position + bytes.size()) bytes_.resize(position + bytes.size(), '\0');
  bytes_.replace(position, bytes.size(), bytes);
}

ResultFile::Closed ResultFile::flush() {
  if (bytes_.empty()) return Closed::ok;
  const bool written = records().open(result_unit, name_, platform::Status::Unknown, platform::Form::Unformatted,
                                      platform::Access::Direct, static_cast<int>(bytes_.size())) == platform::ios::ok &&
                       records().write_direct_bytes(result_unit, 1, bytes_) == platform::ios::ok;
  const bool closed = records().close(result_unit) == platform::ios::ok;
  if (!written) return Closed::short_write;
  return closed ? Closed::ok : Closed::not_closed;
}

ResultFile::Closed ResultFile::close() {
  if (!open_) return Closed::ok;
  const Closed result = flush();
  // After a short write the bytes stay for Dskvoll's record.
  if (result != Closed::short_write) open_ = false;
  return result;
}

// Steps:
//  1. to the end of the file;
//  2. a value of -1 becomes the end;
//  3. the slot (0 when it lies beyond the end), the 4-byte value there;
//  4. back to the end; the write's result.
int Offpatch(ResultFile& file, std::size_t slot, std::int32_t& value) {
  if (!file.seek_end()) return 0;
  if (value == -1) value = static_cast<std::int32_t>(file.end());
  if (slot + 4 > file.end() || !file.seek(slot)) {
    file.seek_end();
    return 0;
  }
  std::string word;
  put_i32(word, value);
  const bool written = file.write(word);
  file.seek_end();
  return written ? 1 : 0;
}

// Steps:
//  1. the kernel's own error and warning words to the protocol (the
//     scratch file that the protocol takes over), since the file loses them;
//  2. status "Volle Festplatte ! ";
//  3. head word 0 = 4, the error record 20/0/5 at 4;
//  4. close; -1. When the disk takes not even the whole file, the head and
//     the record alone are written.
int Dskvoll(ResultFile& file, const Fehlersatz& kernel_record) {
  if (records().open(protocol_note_unit, scratch_file, platform::Status::Unknown, platform::Form::Formatted,
                     platform::Access::Append) == platform::ios::ok) {
    char line[200];
    std::snprintf(line, sizeof line,
                  " Ergebnisdatei: Festplatte voll. Fehlersatz des Rechenkerns: Code1 = %i, Code2 = %i, Code3 = %i, "
                  "Code4 = %i, Warnung = %i",
                  kernel_record.Code1, kernel_record.Code2, kernel_record.Code3, kernel_record.Code4,
                  kernel_record.Warnung);
    records().write(protocol_note_unit, "(A)", {std::string_view(line)});
    records().close(protocol_note_unit);
  }
  Kstatus("Volle Festplatte ! ");
  std::string head;
  put_i32(head, 4);
  Fehlersatz full;
  set_error(full, step_files, error_disk_full);
  head += error_record_bytes(full);
  if (!file.is_open()) return -1;
  file.write_unhooked(0, head);
  const std::string name = file.name();
  if (file.close() == ResultFile::Closed::short_write) {
    // What the disk still takes: the head and the record in one record.
    if (records().open(result_unit, name, platform::Status::Unknown, platform::Form::Unformatted,
                       platform::Access::Direct, static_cast<int>(head.size())) == platform::ios::ok)
      records().write_direct_bytes(result_unit, 1, head);
    records().close(result_unit);
  }
  return -1;
}

std::string error_record_bytes(const Fehlersatz& f) {
  std::string out;
  for (std::int32_t word : {f.Code1, f.Code2, f.Code3, f.Code4, f.word5, f.Warnung, f.word7}) put_i32(out, word);
  return out;
}

std::string joint_record_bytes(const Knoten& joint) {
  std::string out;
  put_u16(out, static_cast<std::uint16_t>(joint.kind));
  out.append(6, '\0');
  put_r8(out, joint.translational);
  put_r8(out, joint.rotational);
  put_r8(out, joint.third);
  put_i32(out, joint.columns.empty() ? 0 : 1);
  return out;
}

std::string section_record_bytes(const Qswert& q) {
  std::string out;
  put_i16(out, q.typ);
  for (double v :
       {q.Win, q.ys, q.zs, q.ym, q.zm, q.Ax, q.Ay,   q.Az,   q.Iy,   q.Iz,   q.Iyz,   q.It,    q.Iom,         q.lambda,
        q.hw,  q.s,  q.b1, q.t1, q.b2, q.t2, q.ymin, q.ymax, q.zmin, q.zmax, q.SigRd, q.TauRd, q.SigRd_raised})
    put_r8(out, v);
  put_u16(out, record_count(q.teile.size()));
  put_i32(out, 0);
  return out;
}

std::string part_record_bytes(const Teilsatz& part) {
  std::string out;
  put_r8(out, part.t);
  put_u16(out, record_count(part.ecken.size()));
  put_i32(out, 0);
  return out;
}

std::string corner_record_bytes(const Ecksatz& corner) {
  std::string out;
  for (double v :
       {corner.reserved1, corner.reserved2, corner.y, corner.z, corner.omega, corner.Sy, corner.Sz, corner.Somega})
    put_r8(out, v);
  return out;
}

std::string deflection_record_bytes(const Erstordnung& row) {
  std::string out;
  for (double v : {row.x, row.Wy, row.Wz}) put_r8(out, v);
  return out;
}

std::string load_case_record_bytes(const Lastfall& lf) {
  std::string out;
  out.push_back(lf.kind);
  put_i16(out, lf.action);
  put_i16(out, lf.group);
  out.push_back(lf.direction);
  for (double v : lf.factors) put_r8(out, v);
  for (const std::vector<Reaktion>& list : lf.reaktionen) {
    put_u16(out, record_count(list.size()));
    put_i32(out, 0);
  }
  put_u16(out, record_count(lf.stationen.size()));
  put_i32(out, 0);
  return out;
}

std::string reaction_record_bytes(const Reaktion& r) {
  std::string out;
  put_r8(out, r.x);
  for (float v : {r.force, r.moment, r.bimoment}) put_f32(out, v);
  return out;
}

std::string station_record_bytes(const Station& s) {
  std::string out;
  put_u16(out, s.qs);
  put_r8(out, s.x);
  for (float v : {s.Wx, s.Wy, s.Wz, s.Fix, s.Fiy, s.Fiz, s.Fixd, s.Nx, s.Vy, s.Vz, s.Mx, s.My, s.Mz, s.Bx, s.Mp, s.Ms})
    put_f32(out, v);
  return out;
}

std::string evaluation_point_record_bytes(const Auswertungssatz& a) {
  std::string out;
  put_i16(out, a.code_shape);
  put_i16(out, a.code_comparison);
  put_i16(out, a.width_thickness);
  put_r8(out, a.x);
  put_i16(out, a.combination);
  put_i16(out, a.section);
  put_u16(out, record_count(a.lines.size()));
  put_i32(out, 0);
  return out;
}

std::string stress_line_bytes(const Spannungszeile& line) {
  std::string out;
  put_u16(out, line.part);
  put_u16(out, line.corner);
  for (float v : line.values) put_f32(out, v);
  return out;
}

namespace {

// A check kind that no station governed keeps the record it started
// with: in the file, no governing data at all.
bool never_governing(const Auswertungssatz& a) {
  const Auswertungssatz initial;
  return a.code_shape == initial.code_shape && a.code_comparison == initial.code_comparison && a.width_thickness == 0 &&
         a.x == 0.0 && a.combination == 0 && a.section == 0 && a.lines.empty();
}

}  // namespace

std::string check_kind_record_bytes(const Nachweissumme& n) {
  std::string out;
  for (std::int16_t v : {n.nicht_erfuellt, n.combination, n.station, n.line, n.value_code}) put_i16(out, v);
  put_u16(out, record_count(n.ratios.size()));
  put_i32(out, 0);
  if (never_governing(n.governing)) out.append(evaluation_point_record_size, '\0');
  else out += evaluation_point_record_bytes(n.governing);
  return out;
}

std::string combination_record_bytes(const Lastkombination& k, std::uint16_t reactions_x, std::uint16_t reactions_y,
                                     std::uint16_t reactions_z, std::uint16_t stations) {
  std::string out;
  put_u16(out, k.typ);
  put_u16(out, record_count(k.beiwert_T.size()));
  put_i32(out, 0);
  put_i32(out, 0);
  for (std::uint16_t n : {reactions_x, reactions_y, reactions_z}) {
    put_u16(out, n);
    put_i32(out, 0);
  }
  put_u16(out, stations);
  put_i32(out, 0);
  return out;
}

}  // namespace kavo2

/*
 * Builds the result file as one byte string in memory and brings it to disk. The record functions
 * turn the kernel's structures into fixed-size records through RecordBytes, which checks each
 * field against the layout table; they write list counts but no list positions, and Offpatch can
 * set such a 4-byte slot once the position is known. A ResultFile starts with create or
 * open_update, takes bytes through write, and ends with close, which saves a working copy, or with
 * commit, which writes the final name. Dskvoll is the way out when the disk is full: it puts an
 * error record at the front and commits that.
 */
#include "beam/calc/result_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "beam/calc/input_reader.h"
#include "beam/calc/kernel_status.h"
#include "platform/records/records.h"
#include "platform/system/files.h"

namespace kavo2 {

using platform::records;

namespace {

constexpr int protocol_note_unit = 87;

// A static inside the function exists from the first call on, whatever the order in which global
// objects are set up. The hook is shared by all ResultFile objects.
ResultWriteHook& write_hook() {
  static ResultWriteHook hook;
  return hook;
}

// U must be unsigned, so that the shifts bring in zeros. The lowest byte goes first: 300 as two
// bytes becomes 2C 01.
template <class U>
void put_le(std::string& out, U u, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace

void put_u16(std::string& out, std::uint16_t v) { put_le(out, v, 2); }
// The cast to the unsigned type keeps the two's complement bits: -1 becomes FF FF. put_i32 does
// the same with four bytes.
void put_i16(std::string& out, std::int16_t v) { put_le(out, static_cast<std::uint16_t>(v), 2); }
void put_i32(std::string& out, std::int32_t v) { put_le(out, static_cast<std::uint32_t>(v), 4); }
void put_f32(std::string& out, float v) { put_le(out, std::bit_cast<std::uint32_t>(v), 4); }
void put_r8(std::string& out, double v) { put_le(out, std::bit_cast<std::uint64_t>(v), 8); }

// Holds at the largest 16-bit value instead of wrapping: 70000 entries give 65535, where a bare
// cast would give 4464.
std::uint16_t record_count(std::size_t n) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint16_t>::max()));
}

// An empty hook turns the check in write off again.
void set_result_write_hook(ResultWriteHook hook) { write_hook() = std::move(hook); }

// Leaving without commit saves the bytes under the working name; the file under the final name
// stays as it was.
ResultFile::~ResultFile() { close(); }

// close saves under this name, open_update loads from it and commit deletes it, so all of them
// must form it here.
std::string working_copy_name(std::string_view name) { return std::string(name) + ".tmp"; }

// Touches no disk for the new file; that happens in flush. A file still open is closed first, even
// when the new name is then refused as empty.
bool ResultFile::create(std::string_view name) {
  if (open_) close();
  if (name.empty()) return false;
  name_ = std::string(name);
  bytes_.clear();
  position_ = 0;
  open_ = true;
  return true;
}

// Continues from the working copy that close left, not from the file under the final name. A
// refusal leaves the object closed, since a file open before has been closed by then.
bool ResultFile::open_update(std::string_view name) {
  if (open_) close();
  const std::string working = working_copy_name(name);
  const platform::NameInquiry found = records().inquire(working);
  // A file shorter than the head has no complete head to patch, and one above 2147483647 bytes has
  // positions that the 4-byte slots cannot hold.
  if (!found.exists || found.size < arb8::Head::size || found.size > std::numeric_limits<std::int32_t>::max())
    return false;
  const platform::FileBytes file = platform::read_file_bytes(working);
  // Inquiry and reading are two steps; comparing the sizes turns away a file that changed or was
  // read incompletely in between.
  if (file.status != platform::ReadStatus::ok || file.bytes.size() != found.size) return false;
  name_ = std::string(name);
  bytes_ = file.bytes;
  // Writing starts at byte 0 and overwrites; a caller that wants to append must seek to the end
  // first.
  position_ = 0;
  open_ = true;
  return true;
}

// The end itself is allowed, for appending; a position beyond it is refused, so write cannot leave
// a gap.
bool ResultFile::seek(std::size_t position) {
  if (!open_ || position > bytes_.size()) return false;
  position_ = position;
  return true;
}

bool ResultFile::write(std::string_view bytes) {
  if (!open_) return false;
  // The hook is asked before anything changes, so a refused write leaves both bytes and position
  // as they were.
  if (write_hook() && !write_hook()(position_, bytes)) return false;
  // Keeps the end of the file within a signed 32-bit number, which Offpatch relies on when it
  // casts the end to a slot value.
  if (position_ + bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
  write_unhooked(position_, bytes);
  position_ += bytes.size();
  return true;
}

// Neither asks the hook nor moves the position, so Dskvoll can still place its record when the
// hook refuses writes. Four bytes at position 8 of a 10-byte file make it 12 bytes long and leave
// bytes 0 to 7 alone.
void ResultFile::write_unhooked(std::size_t position, std::string_view bytes) {
  if (bytes_.size() < position + bytes.size()) bytes_.resize(position + bytes.size(), '\0');
  bytes_.replace(position, bytes.size(), bytes);
}

ResultFile::Closed ResultFile::flush(const std::string& target) {
  // Nothing written means no file: an empty result neither creates the target nor replaces one
  // that is there.
  if (bytes_.empty()) return Closed::ok;
  // A result file of the program directory, handed on to the output program.
  return platform::write_file_atomic(target, bytes_, platform::Durability::renamed) ? Closed::ok : Closed::short_write;
}

// Failure leaves the file open, which lets Dskvoll pass its is_open test and write the error
// record.
ResultFile::Closed ResultFile::close() {
  if (!open_) return Closed::ok;
  const Closed result = flush(working_copy_name(name_));
  // After a short write the bytes stay for Dskvoll's record.
  if (result != Closed::short_write) open_ = false;
  return result;
}

// Ends the file without saving; the destructor's close then finds it closed and writes nothing.
void ResultFile::discard() {
  bytes_.clear();
  open_ = false;
}

ResultFile::Closed ResultFile::commit() {
  if (!open_) return Closed::ok;
  const Closed result = flush(name_);
  if (result == Closed::short_write) return result;
  // Deleted after the target has been written. On a short write the function has returned before
  // this line, with the working copy still in place and the file open.
  platform::delete_matching(working_copy_name(name_));
  open_ = false;
  return result;
}

// Steps:
//  1. to the end of the file;
//  2. a value of -1 becomes the end;
//  3. the slot (0 when it lies beyond the end), the 4-byte value there;
//  4. back to the end; the write's result.
int Offpatch(ResultFile& file, std::size_t slot, std::int32_t& value) {
  if (!file.seek_end()) return 0;
  // value is also an output: the caller learns the position put into the slot. In a file of 500
  // bytes, slot 40 and value -1 write 500 into bytes 40 to 43 and return 500 in value.
  if (value == -1) value = static_cast<std::int32_t>(file.end());
  // All four bytes of the slot must already be in the file; a patch must not lengthen it, or the
  // end just stored in value would no longer be the end.
  if (slot + 4 > file.end() || !file.seek(slot)) {
    file.seek_end();
    return 0;
  }
  std::string word;
  put_i32(word, value);
  const bool written = file.write(word);
  // Needed after success and failure alike: the next record is appended at the current position
  // and would otherwise overwrite what follows the slot.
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
  // A protocol that cannot be opened costs the note alone; the status and the error record still
  // follow.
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
  // The first word is the position of the error record, which starts right behind it at byte 4;
  // with its 28 bytes, head is 32 bytes long.
  put_i32(head, 4);
  Fehlersatz full;
  set_error(full, step_files, error_disk_full);
  head += error_record_bytes(full);
  // With no open file there is nothing to put the record into, so the protocol note and the status
  // are all that remains.
  if (!file.is_open()) return -1;
  // Overwrites the first 32 bytes in memory and keeps the rest, so commit first tries to save the
  // whole file with the error record in front.
  file.write_unhooked(0, head);
  const std::string name = file.name();
  if (file.commit() == ResultFile::Closed::short_write) {
    // What the disk still takes: the head and the record alone.
    platform::write_file_atomic(name, head, platform::Durability::renamed);
    platform::delete_matching(working_copy_name(name));
    // Without this the file would stay open after the failed commit, and the destructor would try
    // once more to save all the bytes.
    file.discard();
  }
  return -1;
}

namespace {

// A std::logic_error, because a mismatch lies between the code and the layout table and not in the
// data of a calculation.
[[noreturn]] void layout_fault(const arb8::Field& field, const char* what) {
  throw std::logic_error("arb8: field " + std::string(field.name) + " at " + std::to_string(field.offset) + ": " +
                         what);
}

}  // namespace

// A field with a count other than 1 is refused, so the elements of a list are placed one by one
// through their own fields. Both checks come before the first byte changes.
void RecordBytes::place(const arb8::Field& field, std::uint64_t bits, std::size_t width) {
  if (field.count != 1 || arb8::element_width(field) != width) layout_fault(field, "width of the value");
  if (arb8::field_end(field) > bytes_.size()) layout_fault(field, "beyond the record");
  for (std::size_t i = 0; i < width; ++i) bytes_[field.offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Does not check the range: 70000 in a u16 field would be stored as 4464, which is why list
// lengths pass through record_count first.
void RecordBytes::put_integer(const arb8::Field& field, std::int64_t value) {
  using enum arb8::FieldType;
  if (field.type != i16 && field.type != u16 && field.type != i32) layout_fault(field, "not an integer field");
  // the low bytes of the value, as a cast to the field's type leaves them
  place(field, static_cast<std::uint64_t>(value), arb8::type_width(field.type));
}

void RecordBytes::put_real(const arb8::Field& field, double value) {
  using enum arb8::FieldType;
  // The field's type decides the precision: a double put into an f32 field is rounded to the
  // nearest float before its bits are taken.
  if (field.type == f32) place(field, std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4);
  else if (field.type == r8) place(field, std::bit_cast<std::uint64_t>(value), 8);
  else layout_fault(field, "not a real field");
}

void RecordBytes::put_character(const arb8::Field& field, char value) {
  if (field.type != arb8::FieldType::c1) layout_fault(field, "not a character field");
  place(field, static_cast<unsigned char>(value), 1);
}

void RecordBytes::put_bytes(const arb8::Field& field, std::string_view bytes) {
  using enum arb8::FieldType;
  if (field.type != text && field.type != record) layout_fault(field, "not a text or record field");
  if (bytes.size() > arb8::element_width(field) * field.count) layout_fault(field, "longer than the field");
  if (arb8::field_end(field) > bytes_.size()) layout_fault(field, "beyond the record");
  // Replaces as many bytes as it is given, so the record keeps its length and the rest of a longer
  // field stays as it was.
  bytes_.replace(field.offset, bytes.size(), bytes);
}

std::string error_record_bytes(const Fehlersatz& f) {
  using L = arb8::Error;
  RecordBytes out(L::size);
  out.put(L::Code1, f.Code1);
  out.put(L::Code2, f.Code2);
  out.put(L::Code3, f.Code3);
  out.put(L::Code4, f.Code4);
  out.put(L::word5, f.word5);
  out.put(L::Warnung, f.Warnung);
  out.put(L::word7, f.word7);
  return out.release();
}

std::string joint_record_bytes(const Knoten& joint) {
  using L = arb8::Joint;
  RecordBytes out(L::size);
  out.put(L::kind, static_cast<std::uint16_t>(joint.kind));
  out.put(L::translational, joint.translational);
  out.put(L::rotational, joint.rotational);
  out.put(L::third, joint.third);
  // A mark and not a count: 1 for a joint with at least one column, else 0.
  out.put(L::columns, joint.columns.empty() ? 0 : 1);
  return out.release();
}

std::string section_record_bytes(const Qswert& q) {
  using L = arb8::Section;
  RecordBytes out(L::size);
  out.put(L::type, q.typ);
  // The order must match the enum SectionValue, by which the values are picked out after reading.
  // The assertion below compares the number of values and would not notice two that changed
  // places.
  const double values[] = {q.Win, q.ys,  q.zs,   q.ym,   q.zm,     q.Ax,   q.Ay,    q.Az,    q.Iy,
                           q.Iz,  q.Iyz, q.It,   q.Iom,  q.lambda, q.hw,   q.s,     q.b1,    q.t1,
                           q.b2,  q.t2,  q.ymin, q.ymax, q.zmin,   q.zmax, q.SigRd, q.TauRd, q.SigRd_raised};
  static_assert(std::size(values) == L::values.size());
  for (std::size_t k = 0; k < L::values.size(); ++k) out.put(L::values[k], values[k]);
  out.put(L::part_count, record_count(q.parts.size()));
  return out.release();
}

std::string part_record_bytes(const Teilsatz& part) {
  using L = arb8::Part;
  RecordBytes out(L::size);
  out.put(L::t, part.t);
  out.put(L::corner_count, record_count(part.corners.size()));
  return out.release();
}

std::string corner_record_bytes(const Ecksatz& corner) {
  using L = arb8::Corner;
  RecordBytes out(L::size);
  // The two reserved values keep their places, so that y stays at index 2.
  const double values[] = {corner.reserved1, corner.reserved2, corner.y,  corner.z,
                           corner.omega,     corner.Sy,        corner.Sz, corner.Somega};
  static_assert(std::size(values) == L::values.size());
  for (std::size_t k = 0; k < L::values.size(); ++k) out.put(L::values[k], values[k]);
  return out.release();
}

std::string deflection_record_bytes(const Erstordnung& row) {
  using L = arb8::Deflection;
  RecordBytes out(L::size);
  out.put(L::x, row.x);
  out.put(L::Wy, row.Wy);
  out.put(L::Wz, row.Wz);
  return out.release();
}

std::string load_case_record_bytes(const Lastfall& lf) {
  using L = arb8::LoadCase;
  RecordBytes out(L::size);
  out.put(L::kind, lf.kind);
  out.put(L::action, lf.action);
  out.put(L::group, lf.group);
  out.put(L::direction, lf.direction);
  for (std::size_t k = 0; k < L::factors.size(); ++k) out.put(L::factors[k], lf.factors[k]);
  // Entries 0, 1 and 2 are the directions X, Y and Z, as in the reactions of LoadCaseRecord.
  for (std::size_t d = 0; d < L::reaction_counts.size(); ++d)
    out.put(L::reaction_counts[d], record_count(lf.reaktionen[d].size()));
  out.put(L::station_count, record_count(lf.stationen.size()));
  return out.release();
}

std::string reaction_record_bytes(const Reaktion& r) {
  using L = arb8::Reaction;
  RecordBytes out(L::size);
  out.put(L::x, r.x);
  out.put(L::force, r.force);
  out.put(L::moment, r.moment);
  // The bimoment fills the field that the reader returns as the third entry of values.
  out.put(L::third, r.bimoment);
  return out.release();
}

std::string station_record_bytes(const Station& s) {
  using L = arb8::Station;
  RecordBytes out(L::size);
  out.put(L::section, s.qs);
  out.put(L::x, s.x);
  // Both lists follow the order of StationRecord. The record is packed: 2 + 8 + 7 * 4 + 9 * 4 = 74
  // bytes, so it is built field by field and not copied from a structure with padding.
  const float deformations[] = {s.Wx, s.Wy, s.Wz, s.Fix, s.Fiy, s.Fiz, s.Fixd};
  const float forces[] = {s.Nx, s.Vy, s.Vz, s.Mx, s.My, s.Mz, s.Bx, s.Mp, s.Ms};
  static_assert(std::size(deformations) == L::deformations.size() && std::size(forces) == L::forces.size());
  for (std::size_t k = 0; k < L::deformations.size(); ++k) out.put(L::deformations[k], deformations[k]);
  for (std::size_t k = 0; k < L::forces.size(); ++k) out.put(L::forces[k], forces[k]);
  return out.release();
}

std::string evaluation_point_record_bytes(const Auswertungssatz& a) {
  using L = arb8::EvaluationPoint;
  RecordBytes out(L::size);
  out.put(L::code_shape, a.code_shape);
  out.put(L::code_comparison, a.code_comparison);
  out.put(L::width_thickness, a.width_thickness);
  out.put(L::x, a.x);
  out.put(L::combination, a.combination);
  out.put(L::section, a.section);
  out.put(L::line_count, record_count(a.lines.size()));
  return out.release();
}

std::string end_plate_record_bytes(const Stirnplattensatz& p) {
  using L = arb8::EndPlate;
  RecordBytes out(L::size);
  const std::int16_t words[5] = {p.code1, p.code2, p.combination, p.station, p.section};
  for (std::size_t k = 0; k < L::words.size(); ++k) out.put(L::words[k], words[k]);
  // 12 characters at most and the zero byte behind them
  out.put_bytes(L::input_file, std::string_view(p.input_file).substr(0, L::input_file.width - 1));
  out.put_bytes(L::result_file, std::string_view(p.result_file).substr(0, L::result_file.width - 1));
  return out.release();
}

std::string stress_line_bytes(const Spannungszeile& line) {
  using L = arb8::StressLine;
  RecordBytes out(L::size);
  out.put(L::part, line.part);
  out.put(L::corner, line.corner);
  for (std::size_t k = 0; k < L::values.size(); ++k) out.put(L::values[k], line.values[k]);
  return out.release();
}

namespace {

// A check kind that no station governed keeps the record it started
// with: in the file, no governing data at all.
bool never_governing(const Auswertungssatz& a) {
  // The two codes are compared with their starting values rather than with 0, so the test still
  // holds if those defaults change. A point at x = 0 counts as governing as soon as one other
  // field differs.
  const Auswertungssatz initial;
  return a.code_shape == initial.code_shape && a.code_comparison == initial.code_comparison && a.width_thickness == 0 &&
         a.x == 0.0 && a.combination == 0 && a.section == 0 && a.lines.empty();
}

}  // namespace

std::string check_kind_record_bytes(const Nachweissumme& n) {
  using L = arb8::CheckKind;
  RecordBytes out(L::size);
  out.put(L::result, n.nicht_erfuellt);
  out.put(L::combination, n.combination);
  out.put(L::station, n.station);
  out.put(L::line, n.line);
  out.put(L::value_code, n.value_code);
  out.put(L::ratio_count, record_count(n.ratios.size()));
  // Left out for an initial point, because evaluation_point_record_bytes would write its starting
  // codes into the file as if a station had governed.
  if (!never_governing(n.governing)) out.put_bytes(L::governing, evaluation_point_record_bytes(n.governing));
  return out.release();
}

// The reaction and station counts arrive as 16-bit numbers, so a long list must be limited before
// the call; the load case count is the length of factors_T and is limited here.
std::string combination_record_bytes(const Lastkombination& k, std::uint16_t reactions_x, std::uint16_t reactions_y,
                                     std::uint16_t reactions_z, std::uint16_t stations) {
  using L = arb8::Combination;
  RecordBytes out(L::size);
  out.put(L::type, k.typ);
  out.put(L::load_case_count, record_count(k.factors_T.size()));
  out.put(L::reaction_counts[0], reactions_x);
  out.put(L::reaction_counts[1], reactions_y);
  out.put(L::reaction_counts[2], reactions_z);
  out.put(L::station_count, stations);
  return out.release();
}

}  // namespace kavo2

// The binary result file "arb8." for the output program kavo3: a byte
// stream of packed little-endian records in which every reference to a list
// is the absolute byte position of that list (0 for a list that is absent).
//
// ResultFile holds the file's bytes while it is written; the writers see a
// file with a current position that every write advances and an end that
// every append moves on, as on a disk. The bytes reach the disk only whole:
// the stress step's part of the file goes to a working copy beside it
// (close), the finished file to its own name (commit), each through the
// atomic writer, so that a reader never finds a file cut short under the
// result file's name, whatever stopped the program (a kill, a full disk).
// A write that the disk refuses (or the test hook refuses) is a short
// write: the writer then hands the file to Dskvoll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "beam/calc/kernel_model.h"
#include "beam/calc/result_layout.h"

namespace kavo2 {

// Little-endian fields of the records.
void put_u16(std::string& out, std::uint16_t v);
void put_i16(std::string& out, std::int16_t v);
void put_i32(std::string& out, std::int32_t v);
void put_f32(std::string& out, float v);
void put_r8(std::string& out, double v);

// One record's bytes, zero to the size of its table; each value is written
// at its field's offset in the field's type (result_layout.h). A value of
// the wrong kind for its field (a real for an integer field, a character
// for a real) or a field that does not fit is a fault of the writer:
// std::logic_error.
class RecordBytes {
 public:
  explicit RecordBytes(std::size_t size) : bytes_(size, '\0') {}

  template <class V>
  void put(const arb8::Field& field, V value) {
    if constexpr (std::is_same_v<V, char>) put_character(field, value);
    else if constexpr (std::is_integral_v<V>) put_integer(field, static_cast<std::int64_t>(value));
    else if constexpr (std::is_floating_point_v<V>) put_real(field, static_cast<double>(value));
    else static_assert(std::is_arithmetic_v<V>, "a record field takes a number or a character");
  }
  // The bytes of a text or of an inner record, at most the field's width;
  // the rest of the field stays zero.
  void put_bytes(const arb8::Field& field, std::string_view bytes);

  const std::string& bytes() const { return bytes_; }
  std::string release() { return std::move(bytes_); }

 private:
  void put_integer(const arb8::Field& field, std::int64_t value);
  void put_real(const arb8::Field& field, double value);
  void put_character(const arb8::Field& field, char value);
  void place(const arb8::Field& field, std::uint64_t bits, std::size_t width);
  std::string bytes_;
};

// A count of a record field (u16); a list longer than the field can count
// is cut to what the field holds.
std::uint16_t record_count(std::size_t n);

// A test seam: asked before every write of a writer (position, bytes);
// false makes the write a short one, as a full disk does. Empty: no hook.
using ResultWriteHook = std::function<bool(std::size_t position, std::string_view bytes)>;
void set_result_write_hook(ResultWriteHook hook);

class ResultFile {
 public:
  ResultFile() = default;
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // Starts the file |name| anew, empty; nothing on the disk changes until
  // it is closed or committed. False only for an empty name.
  bool create(std::string_view name);
  // Opens the working copy of the file |name| (what close left) for
  // update, at its start; false when it does not exist, cannot be read or
  // is shorter than the head.
  bool open_update(std::string_view name);
  bool is_open() const { return open_; }
  const std::string& name() const { return name_; }

  std::size_t position() const { return position_; }
  std::size_t end() const { return bytes_.size(); }
  // Moves the current position; false beyond the end.
  bool seek(std::size_t position);
  bool seek_end() { return seek(end()); }
  // Writes at the current position and advances it; false for a short
  // write.
  bool write(std::string_view bytes);

  // Puts the bytes on the disk as the working copy of the file and closes:
  // a part of the file that a later writer completes. A file that is not
  // open closes with ok; after a short write the file stays open for
  // Dskvoll.
  enum class Closed { ok, short_write, not_closed };
  Closed close();
  // Puts the finished file on the disk under its name, removes the working
  // copy and closes; as close otherwise.
  Closed commit();
  // Closes without writing anything.
  void discard();
  // Dskvoll's own writes: they store what the hook would refuse.
  void write_unhooked(std::size_t position, std::string_view bytes);
  // The bytes as they stand (for the writers' tests).
  const std::string& bytes() const { return bytes_; }

 private:
  Closed flush(const std::string& target);
  std::string name_;
  std::string bytes_;
  std::size_t position_ = 0;
  bool open_ = false;
};

// Stores a list position into the reference field at |slot|: a value of -1
// becomes the current end of the file, where the caller writes the list
// next. Afterwards the file stands at its end. 1 when the word was written,
// 0 when the slot lies beyond the file or the write was short.
// The working copy of a result file beside it ("arb8" -> "arb8.tmp").
std::string working_copy_name(std::string_view name);

int Offpatch(ResultFile& file, std::size_t slot, std::int32_t& value);

// A short write: head word 0 becomes 4 and the error record 20/0/5 follows
// at 4, so the reader finds the disk-full error whatever else the file
// holds; the kernel's own error and warning words go to the protocol first.
// Commits the file (the head and the record alone when the disk takes no
// more); always -1.
int Dskvoll(ResultFile& file, const Fehlersatz& kernel_record);

// The records of the result file, field by field.
std::string error_record_bytes(const Fehlersatz& f);
std::string joint_record_bytes(const Knoten& joint);
std::string section_record_bytes(const Qswert& q);
std::string part_record_bytes(const Teilsatz& part);
std::string corner_record_bytes(const Ecksatz& corner);
std::string deflection_record_bytes(const Erstordnung& row);
// A load-case record with its list counts; its references 0 until patched.
std::string load_case_record_bytes(const Lastfall& lf);
std::string reaction_record_bytes(const Reaktion& r);
std::string station_record_bytes(const Station& s);
// A rated station (an evaluation point, or a check kind's governing
// station) with its line count; its reference 0 until patched.
std::string evaluation_point_record_bytes(const Auswertungssatz& a);
std::string stress_line_bytes(const Spannungszeile& line);
// A check-kind record with its governing station; references 0.
std::string check_kind_record_bytes(const Nachweissumme& n);
// An end-plate record: codes, combination, station, section and the two
// file names, each ended by a zero byte inside its 13 characters.
std::string end_plate_record_bytes(const Stirnplattensatz& p);
// A combination record with its counts; its references 0 until patched.
std::string combination_record_bytes(const Lastkombination& k, std::uint16_t reactions_x, std::uint16_t reactions_y,
                                     std::uint16_t reactions_z, std::uint16_t stations);

}  // namespace kavo2

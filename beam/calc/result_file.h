// The binary result file "arb8." for the output program kavo3: a byte
// stream of packed little-endian records in which every reference to a list
// is the absolute byte position of that list (0 for a list that is absent).
//
// ResultFile holds the file's bytes while it is written and puts them on the
// disk when it is closed, in one direct record through the record run time;
// the writers see a file with a current position that every write advances
// and an end that every append moves on, as on a disk. A write that the
// disk refuses (or the test hook refuses) is a short write: the writer then
// hands the file to Dskvoll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Record sizes of the result file (bytes).
inline constexpr std::size_t head_record_size = 12;
inline constexpr std::size_t error_record_size = 28;
inline constexpr std::size_t joint_record_size = 36;
inline constexpr std::size_t general_block_size = 320;
inline constexpr std::size_t check_kind_record_size = 40;
inline constexpr std::size_t evaluation_point_record_size = 24;
inline constexpr std::size_t stress_line_size = 56;
inline constexpr std::size_t section_record_size = 224;
inline constexpr std::size_t part_record_size = 14;
inline constexpr std::size_t corner_record_size = 64;
inline constexpr std::size_t deflection_record_size = 24;
inline constexpr std::size_t load_case_record_size = 62;
inline constexpr std::size_t reaction_record_size = 20;
inline constexpr std::size_t station_record_size = 74;
inline constexpr std::size_t combination_record_size = 36;
inline constexpr std::size_t end_plate_record_size = 36;
inline constexpr std::size_t tail_size = 16;

// Offsets of the reference fields that the writers patch.
inline constexpr std::size_t general_sections_slot = 6;
inline constexpr std::size_t general_deflections_slot = 12;
inline constexpr std::size_t general_load_cases_slot = 18;
inline constexpr std::size_t general_combinations_slot = 24;
inline constexpr std::size_t general_evaluation_points_slot = 30;
inline constexpr std::size_t general_end_plates_slot = 36;
inline constexpr std::size_t general_check_kinds = 40;
inline constexpr std::size_t check_kind_ratios_slot = 12;
inline constexpr std::size_t check_kind_lines_slot = 16 + 20;  // inside its governing station record
inline constexpr std::size_t section_parts_slot = 220;
inline constexpr std::size_t part_corners_slot = 10;
inline constexpr std::size_t load_case_reactions_slot = 38;  // + 6 per direction X, Y, Z, then + 2
inline constexpr std::size_t load_case_stations_slot = 58;
inline constexpr std::size_t combination_T_slot = 4;
inline constexpr std::size_t combination_G_slot = 8;
inline constexpr std::size_t combination_reactions_slot = 12;  // + 6 per direction X, Y, Z, then + 2
inline constexpr std::size_t combination_stations_slot = 32;
inline constexpr std::size_t evaluation_point_lines_slot = 20;

// Little-endian fields of the records.
void put_u16(std::string& out, std::uint16_t v);
void put_i16(std::string& out, std::int16_t v);
void put_i32(std::string& out, std::int32_t v);
void put_f32(std::string& out, float v);
void put_r8(std::string& out, double v);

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

  // Creates the file anew (an earlier file of that name goes); false when
  // it cannot be created.
  bool create(std::string_view name);
  // Opens an existing file for update, at its start; false when it does
  // not exist, cannot be read or is shorter than the head.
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

  // Puts the bytes on the disk and closes. A file that is not open closes
  // with ok; after a short write the file stays open for Dskvoll.
  enum class Closed { ok, short_write, not_closed };
  Closed close();
  // Dskvoll's own writes: they store what the hook would refuse.
  void write_unhooked(std::size_t position, std::string_view bytes);
  // The bytes as they stand (for the writers' tests).
  const std::string& bytes() const { return bytes_; }

 private:
  Closed flush();
  std::string name_;
  std::string bytes_;
  std::size_t position_ = 0;
  bool open_ = false;
};

// Stores a list position into the reference field at |slot|: a value of -1
// becomes the current end of the file, where the caller writes the list
// next. Afterwards the file stands at its end. 1 when the word was written,
// 0 when the slot lies beyond the file or the write was short.
int Offpatch(ResultFile& file, std::size_t slot, std::int32_t& value);

// A short write: head word 0 becomes 4 and the error record 20/0/5 follows
// at 4, so the reader finds the disk-full error whatever else the file
// holds; the kernel's own error and warning words go to the protocol first.
// Closes the file; always -1.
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
// A combination record with its counts; its references 0 until patched.
std::string combination_record_bytes(const Lastkombination& k, std::uint16_t reactions_x, std::uint16_t reactions_y,
                                     std::uint16_t reactions_z, std::uint16_t stations);

}  // namespace kavo2

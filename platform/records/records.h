// Record-oriented file run time of the suite: numbered units, formatted
// records driven by edit formats such as "(I5,F8.3)", list-directed input,
// unformatted direct records and unformatted sequential records in the
// segmented layout of the classic 32-bit run time. Every I/O outcome is a
// status code (iostat-like), never an exception.
//
// Editing conventions (those of the classic run time the suite's files come
// from): no zero before the decimal point of a value below 1 in F, E and G
// output (F8.3 of 0.5 is "    .500", G15.7 of 0.05 is "   .5000000E-01");
// rounding half away from zero; too narrow a field is filled with asterisks.
// Numeric input ignores blanks in a field (BN; BZ on request), reads an
// all-blank field as 0, ends a field early at a comma, and implies d decimals
// when no point is typed (F8.3 of "12345" is 12.345); a short record reads as
// if padded with blanks. A trailing X or TR writes nothing.
#pragma once

#include "platform/system/text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// Status codes. 0 is success, -1 end of file, positive values are errors.
// ---------------------------------------------------------------------------
namespace ios {
constexpr int ok = 0;
constexpr int end_of_file = -1;          // no further record (sequential read, "/" past the end)
constexpr int file_not_found = 10;       // status Old (or Test) on a missing file
constexpr int file_exists = 11;          // status New on a file that exists
constexpr int unit_not_open = 12;        // operation on a unit that is not connected
constexpr int file_already_open = 13;    // the file is connected to another unit
constexpr int bad_unit = 14;             // unit number below 0
constexpr int bad_record_length = 15;    // direct access without a record length above 0
constexpr int bad_record_number = 16;    // direct record number below 1
constexpr int no_record = 17;            // direct read of a record beyond the end of the file
constexpr int record_too_long = 18;      // write of more bytes than the record length (or internal text)
constexpr int past_end_of_record = 19;   // unformatted read of more bytes than the record holds
constexpr int wrong_access = 20;         // formatted call on an unformatted unit, sequential call on a direct unit, ...
constexpr int bad_format = 21;           // edit format cannot be parsed
constexpr int bad_item_kind = 22;        // item does not suit the edit descriptor (I for a text, A for a number)
constexpr int bad_number = 23;           // numeric input field holds something that is not a number
constexpr int number_out_of_range = 24;  // value does not fit the integer kind of the item
constexpr int corrupt_record = 25;       // segment framing of an unformatted sequential file is broken
constexpr int io_error = 26;             // the file system reported a failure while reading or writing
constexpr int bad_argument = 27;         // an open or close code outside its range
constexpr int read_only = 28;            // write to a file that could be opened for reading only
// The file exists but the file system refuses to open it (no access right,
// locked). The classic run time reported this with 6414; the last-position
// file handling reacts to exactly this value.
constexpr int open_refused = 6414;
}  // namespace ios

// Open status, form and access, numbered like the suite's open codes.
enum class Status { New = 1, Old = 2, Unknown = 3, Delete = 4, Test = 5, Scratch = 6 };
enum class Form { Formatted = 1, Unformatted = 2 };
enum class Access { Direct = 1, Sequential = 2, Append = 3 };
enum class Disposition { Keep, Delete };

// Fixed-length blank-padded text, as the records hold them.
template <std::size_t N>
struct Text {
  std::array<char, N> chars;
  Text() { chars.fill(' '); }
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
  void assign(std::string_view s) {
    chars.fill(' ');
    for (std::size_t i = 0; i < N && i < s.size(); ++i) chars[i] = s[i];
  }
  std::string_view view() const { return {chars.data(), N}; }
  std::string str() const { return std::string(view()); }
  // The text without trailing blanks.
  std::string trimmed() const { return std::string(trim_right_blanks(view())); }
  static constexpr std::size_t size() { return N; }
  char& operator[](std::size_t i) { return chars[i]; }
  char operator[](std::size_t i) const { return chars[i]; }
  bool operator==(const Text&) const = default;
};

// A text of fixed length somewhere in memory (one character of a line for
// "(80A1)", a field of a record).
struct TextSpan {
  char* data;
  std::size_t length;
};

// An output item: a 16- or 32-bit integer, a 32- or 64-bit real or a text
// (written with its whole length; a Text<N> converts).
class OutItem {
 public:
  using Value = std::variant<std::int16_t, std::int32_t, float, double, std::string_view>;
  OutItem(std::int16_t v) : value_(v) {}
  OutItem(std::int32_t v) : value_(v) {}
  OutItem(float v) : value_(v) {}
  OutItem(double v) : value_(v) {}
  OutItem(std::string_view v) : value_(v) {}
  OutItem(const std::string& v) : value_(std::string_view(v)) {}
  OutItem(const char* v) : value_(std::string_view(v)) {}
  template <std::size_t N>
  OutItem(const Text<N>& t) : value_(t.view()) {}
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// An input item: a reference to the variable that receives the value.
// A std::string receives as many characters as it holds (its declared
// length); an empty std::string takes the whole field (or the rest of the
// record for "A" without a width) and keeps its length.
class InItem {
 public:
  using Target = std::variant<std::int16_t*, std::int32_t*, float*, double*, std::string*, TextSpan>;
  InItem(std::int16_t& v) : target_(&v) {}
  InItem(std::int32_t& v) : target_(&v) {}
  InItem(float& v) : target_(&v) {}
  InItem(double& v) : target_(&v) {}
  InItem(std::string& v) : target_(&v) {}
  InItem(TextSpan t) : target_(t) {}
  template <std::size_t N>
  InItem(Text<N>& t) : target_(TextSpan{t.chars.data(), N}) {}
  template <class T>
  InItem(std::reference_wrapper<T> r) : InItem(r.get()) {}
  const Target& target() const { return target_; }

 private:
  Target target_;
};

using OutItems = std::vector<OutItem>;
using InItems = std::vector<InItem>;

// A record described once by the variables it holds: the output item that
// writes the value an input item refers to.
OutItem out_item(const InItem& item);
// The value an input item refers to as a listing shows it: integers in
// decimal, reals in the shortest form that reads back as the same value,
// texts in double quotes in UTF-8 (whole, or without trailing blanks).
enum class TextItems { whole, trimmed };
std::string item_text(const InItem& item, TextItems texts = TextItems::whole);
// A real in the shortest form that reads back as the same float.
std::string shortest_text(float v);

// Items for each single character of a text, as "(80A1)" reads a line.
InItems each_char(std::string& text);
template <std::size_t N>
InItems each_char(Text<N>& text) {
  InItems items;
  for (std::size_t i = 0; i < N; ++i) items.emplace_back(TextSpan{&text.chars[i], 1});
  return items;
}

// ---------------------------------------------------------------------------
// Internal files: formatted reads and writes on texts.
// ---------------------------------------------------------------------------

// Writes the items into the text, one record. A text of length above 0 is the
// record (blank-filled after the written characters; more characters than it
// holds give ios::record_too_long); an empty text receives the record as
// written. A second record ("/" or reversion) gives ios::record_too_long.
int write_internal(std::string& text, std::string_view format, const OutItems& items);
// Reads the items from the text as one record; a second record gives
// ios::end_of_file.
int read_internal(std::string_view text, std::string_view format, const InItems& items);
// List-directed read from a text (values separated by blanks or commas,
// repeat counts "3*1.0", "/" ends the list, quoted texts).
int read_list_internal(std::string_view text, const InItems& items);

// ---------------------------------------------------------------------------
// Units
// ---------------------------------------------------------------------------

struct UnitInquiry {
  bool opened = false;
  std::string name;            // the name given to open
  std::filesystem::path path;  // the file on this machine
  Form form = Form::Formatted;
  Access access = Access::Sequential;
  int record_length = 0;
  std::uintmax_t size = 0;  // bytes in the file (its size at the open, grown by the unit's writes)
};

struct NameInquiry {
  bool exists = false;
  bool opened = false;
  int unit = -1;               // the unit it is connected to, -1 when none
  std::filesystem::path path;  // the file on this machine (spelling found on disk)
  std::uintmax_t size = 0;     // bytes, 0 when missing
};

class RecordFiles {
 public:
  RecordFiles();
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  // Connects a unit to a file. The name is one of the programs' names (mapped
  // with platform::host_path, case-insensitive). record_length: bytes of a
  // direct record (ignored for sequential access). Status::Delete deletes every
  // file matching the name taken as a wildcard pattern and opens nothing;
  // Status::Test opens nothing and returns ok or file_not_found. A unit that is
  // open is closed (kept) first.
  int open(int unit, std::string_view name, Status status, Form form, Access access, int record_length = 0);
  // The same for a file named by a path of this machine (the tools that
  // build an installation from a folder given on their command line; never a
  // name from data). No Delete or Scratch.
  int open_host(int unit, const std::filesystem::path& path, Status status, Form form, Access access,
                int record_length = 0);
  // Closes the unit; io_error when the close fails or a write on the unit
  // failed since it was opened (the file is then not what was written).
  int close(int unit, Disposition disposition = Disposition::Keep);
  void close_all();

  UnitInquiry inquire(int unit) const;
  NameInquiry inquire(std::string_view name) const;

  // Sequential positioning.
  int rewind(int unit);
  int backspace(int unit);
  // True when a sequential read on the unit would meet the end of the file
  // (also true for a unit that is not open).
  bool at_end(int unit);

  // Formatted sequential records.
  int write(int unit, std::string_view format, const OutItems& items = {});
  // From now on the unit's formatted sequential records gather in memory and
  // reach the file in pieces of 64 KB, before a read of the unit, when its
  // file is inquired and at the close: for a file that no other program
  // reads while it is written (a picture the program draws). A write that
  // the file system refuses fails the record that brings the gathered ones
  // to the file, or the close.
  int hold_writes(int unit);
  int read(int unit, std::string_view format, const InItems& items = {});
  int read_list(int unit, const InItems& items);
  // Formatted direct records (record_length characters each, blank-padded).
  int write_direct(int unit, int record, std::string_view format, const OutItems& items);
  int read_direct(int unit, int record, std::string_view format, const InItems& items);

  // Unformatted records: integers little-endian (2 or 4 bytes), reals IEEE
  // (4 or 8 bytes), texts their bytes. A read may take fewer items than the
  // record holds; more gives ios::past_end_of_record.
  int write_record(int unit, const OutItems& items);
  int read_record(int unit, const InItems& items);
  int write_direct(int unit, int record, const OutItems& items);
  int read_direct(int unit, int record, const InItems& items);
  // Whole records as bytes.
  int write_record_bytes(int unit, std::string_view bytes);
  int read_record_bytes(int unit, std::string& bytes);
  int write_direct_bytes(int unit, int record, std::string_view bytes);
  int read_direct_bytes(int unit, int record, std::string& bytes);

  struct Unit;

 private:
  Unit* find(int unit);
  int open_at(int unit, std::string_view name, const std::filesystem::path& path, Status status, Form form,
              Access access, int record_length);
  int close_locked(int unit, Disposition disposition);
  mutable std::mutex mutex_;
  std::map<int, std::unique_ptr<Unit>> units_;
};

// The one unit table of the program.
RecordFiles& records();

// Deletes every file whose name matches the pattern ("C:\QUENDRA\W1\*.tmp",
// "ARB?"): "*" any run of characters, "?" one character, case-insensitive; the
// folder part is mapped with platform::host_path. "*.*" matches every name.
// Returns the number of files deleted.
int delete_matching(std::string_view pattern);
// The number of files that match the pattern (the same rules); a caller
// checks with it that a deletion left nothing behind.
int count_matching(std::string_view pattern);
// The wildcard test itself, on a bare file name.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace platform

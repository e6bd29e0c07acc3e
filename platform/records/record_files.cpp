// The unit table and the byte layouts of the suite's files.
//
// Formatted sequential files: one line per record, each ended by CR LF (a
// lone LF is accepted on reading; a last line without an end is a record, and
// a record written after it starts with the missing line end).
// Formatted direct files: records of exactly the record length, blank-padded,
// without line ends.
// Unformatted direct files: record n at byte (n - 1) * record length; a
// shorter record is padded with zero bytes.
// Unformatted sequential files (the segmented layout of the classic 32-bit
// run time): byte 0 is the marker 0x4B; each record is a chain of segments of
// at most 128 data bytes, each segment framed by a length byte before and after
// it; the length byte 0x81 (129) marks a full 128-byte segment after which the
// record goes on, a length byte of 0 to 128 the last segment of the record
// (a record of 0 bytes is the two bytes 00 00). The byte 0x82 (130) where a
// record would begin ends the file; every write leaves it after the last
// record.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/records/format_io.h"
#include "platform/records/records.h"
#include "platform/system/paths.h"
#include "platform/system/write_fault.h"

namespace platform {

namespace {

constexpr unsigned char kMarker = 0x4B;
constexpr unsigned char kContinued = 0x81;
constexpr unsigned char kEndOfFile = 0x82;
constexpr std::size_t kSegment = 128;

void put_le(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint64_t get_le(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

// The bytes of an unformatted record from its items.
std::string encode(const OutItems& items) {
  std::string out;
  for (const OutItem& item : items) {
    const OutItem::Value& v = item.value();
    if (const auto* p = std::get_if<std::int16_t>(&v)) {
      put_le(out, static_cast<std::uint16_t>(*p), 2);
    } else if (const auto* p = std::get_if<std::int32_t>(&v)) {
      put_le(out, static_cast<std::uint32_t>(*p), 4);
    } else if (const auto* p = std::get_if<float>(&v)) {
      std::uint32_t bits;
      std::memcpy(&bits, p, 4);
      put_le(out, bits, 4);
    } else if (const auto* p = std::get_if<double>(&v)) {
      std::uint64_t bits;
      std::memcpy(&bits, p, 8);
      put_le(out, bits, 8);
    } else if (const auto* p = std::get_if<std::string_view>(&v)) {
      out.append(*p);
    }
  }
  return out;
}

// The items of an unformatted record from its bytes; fewer items than the
// record holds are fine, more give past_end_of_record.
int decode(std::string_view bytes, const InItems& items) {
  std::size_t at = 0;
  auto need = [&](std::size_t n) { return at + n <= bytes.size(); };
  for (const InItem& item : items) {
    const InItem::Target& t = item.target();
    if (auto* p = std::get_if<std::int16_t*>(&t)) {
      if (!need(2)) return ios::past_end_of_record;
      **p = static_cast<std::int16_t>(static_cast<std::uint16_t>(get_le(bytes, at, 2)));
      at += 2;
    } else if (auto* p = std::get_if<std::int32_t*>(&t)) {
      if (!need(4)) return ios::past_end_of_record;
      **p = static_cast<std::int32_t>(static_cast<std::uint32_t>(get_le(bytes, at, 4)));
      at += 4;
    } else if (auto* p = std::get_if<float*>(&t)) {
      if (!need(4)) return ios::past_end_of_record;
      std::uint32_t bits = static_cast<std::uint32_t>(get_le(bytes, at, 4));
      std::memcpy(*p, &bits, 4);
      at += 4;
    } else if (auto* p = std::get_if<double*>(&t)) {
      if (!need(8)) return ios::past_end_of_record;
      std::uint64_t bits = get_le(bytes, at, 8);
      std::memcpy(*p, &bits, 8);
      at += 8;
    } else if (auto* p = std::get_if<std::string*>(&t)) {
      std::size_t n = (*p)->empty() ? bytes.size() - at : (*p)->size();
      if (!need(n)) return ios::past_end_of_record;
      **p = std::string(bytes.substr(at, n));
      at += n;
    } else if (auto* p = std::get_if<TextSpan>(&t)) {
      if (!need(p->length)) return ios::past_end_of_record;
      std::memcpy(p->data, bytes.data() + at, p->length);
      at += p->length;
    }
  }
  return ios::ok;
}

bool valid_codes(Status status, Form form, Access access) {
  return static_cast<int>(status) >= 1 && static_cast<int>(status) <= 6 && static_cast<int>(form) >= 1 &&
         static_cast<int>(form) <= 2 && static_cast<int>(access) >= 1 && static_cast<int>(access) <= 3;
}

std::filesystem::path canonical_or_same(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
  return ec ? p : c;
}

}  // namespace

struct RecordFiles::Unit {
  std::FILE* file = nullptr;
  std::string name;
  std::filesystem::path path;
  std::filesystem::path canonical;
  Form form = Form::Formatted;
  Access access = Access::Sequential;
  int record_length = 0;
  bool scratch = false;
  bool writable = true;
  bool write_failed = false;  // a write since the open failed: the close says so
  long pos = 0;              // byte position of the next sequential record
  long size = 0;             // bytes in the file
  std::vector<long> passed;  // starts of the records passed since open or rewind (backspace)

  ~Unit() {
    if (file) std::fclose(file);
  }

  bool segmented() const { return form == Form::Unformatted && access != Access::Direct; }
  long first_record() const { return segmented() ? 1 : 0; }

  int read_at(long at, void* data, std::size_t n, std::size_t& got) {
    if (std::fseek(file, at, SEEK_SET) != 0) return ios::io_error;
    got = std::fread(data, 1, n, file);
    if (got < n && std::ferror(file)) {
      std::clearerr(file);
      return ios::io_error;
    }
    std::clearerr(file);
    return ios::ok;
  }

  int write_at(long at, std::string_view bytes) {
    if (!writable) return ios::read_only;
    if (std::fseek(file, at, SEEK_SET) != 0) return ios::io_error;
    switch (write_fault(path.string())) {
      case WriteFault::none: break;
      case WriteFault::disk_full: write_failed = true; return ios::io_error;
      case WriteFault::killed:
        std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
        std::fflush(file);
        kill_by_write_fault();
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) {
      write_failed = true;
      return ios::io_error;
    }
    long end = at + static_cast<long>(bytes.size());
    if (end > size) size = end;
    return ios::ok;
  }

  // A sequential write makes its record the last one of the file.
  int cut_at(long end) {
    if (end < size) {
      if (std::fflush(file) != 0 || ::ftruncate(::fileno(file), end) != 0) {
        write_failed = true;
        return ios::io_error;
      }
    }
    size = end;
    return ios::ok;
  }

  // ------------------------------------------------ formatted sequential
  int read_line(std::string& record) {
    if (pos >= size) return ios::end_of_file;
    if (std::fseek(file, pos, SEEK_SET) != 0) return ios::io_error;
    record.clear();
    long start = pos;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
      ++pos;
      if (c == '\n') break;
      record += static_cast<char>(c);
    }
    std::clearerr(file);
    if (!record.empty() && record.back() == '\r') record.pop_back();
    passed.push_back(start);
    return ios::ok;
  }

  int write_line(std::string_view record) {
    // The last line of a file may lack its line end (another editor wrote
    // it); a record written after it begins on a line of its own.
    if (pos > 0) {
      unsigned char before = 0;
      std::size_t got = 0;
      int rc = read_at(pos - 1, &before, 1, got);
      if (rc != ios::ok) return rc;
      if (got == 1 && before != '\n') {
        rc = write_at(pos, "\r\n");
        if (rc != ios::ok) return rc;
        pos += 2;
      }
    }
    long start = pos;
    std::string line(record);
    line += "\r\n";
    int rc = write_at(pos, line);
    if (rc != ios::ok) return rc;
    pos += static_cast<long>(line.size());
    passed.push_back(start);
    return cut_at(pos);
  }

  // ------------------------------------------------ segmented unformatted
  int check_marker() {
    unsigned char m = 0;
    std::size_t got = 0;
    int rc = read_at(0, &m, 1, got);
    if (rc != ios::ok) return rc;
    if (got == 1 && m != kMarker) return ios::corrupt_record;
    return ios::ok;
  }

  int read_segmented(std::string& record) {
    if (size == 0) return ios::end_of_file;
    int rc = check_marker();
    if (rc != ios::ok) return rc;
    record.clear();
    long at = pos;
    while (true) {
      unsigned char lead = 0;
      std::size_t got = 0;
      rc = read_at(at, &lead, 1, got);
      if (rc != ios::ok) return rc;
      if (got == 0 || (lead == kEndOfFile && at == pos)) return ios::end_of_file;
      if (lead > kContinued) return ios::corrupt_record;
      std::size_t n = lead == kContinued ? kSegment : lead;
      std::string seg(n + 1, '\0');
      rc = read_at(at + 1, seg.data(), n + 1, got);
      if (rc != ios::ok) return rc;
      if (got != n + 1 || static_cast<unsigned char>(seg[n]) != lead) return ios::corrupt_record;
      record.append(seg, 0, n);
      at += static_cast<long>(n) + 2;
      if (lead != kContinued) break;
    }
    passed.push_back(pos);
    pos = at;
    return ios::ok;
  }

  int write_segmented(std::string_view bytes) {
    std::string out;
    if (size == 0) {
      out += static_cast<char>(kMarker);
      pos = 1;
    }
    std::size_t at = 0;
    do {
      std::size_t n = std::min(kSegment, bytes.size() - at);
      bool more = at + n < bytes.size();
      char len = static_cast<char>(more ? kContinued : static_cast<unsigned char>(n));
      out += len;
      out.append(bytes.substr(at, n));
      out += len;
      at += n;
    } while (at < bytes.size());
    long start = size == 0 ? 0 : pos;
    std::string with_end = out + static_cast<char>(kEndOfFile);
    int rc = write_at(start, with_end);
    if (rc != ios::ok) return rc;
    passed.push_back(pos);
    pos = start + static_cast<long>(out.size());
    return cut_at(pos + 1);
  }

  // ------------------------------------------------ direct records
  int read_direct(int record, std::string& bytes) {
    if (record < 1) return ios::bad_record_number;
    long at = static_cast<long>(record - 1) * record_length;
    if (at >= size) return ios::no_record;
    bytes.assign(static_cast<std::size_t>(record_length), form == Form::Formatted ? ' ' : '\0');
    std::size_t got = 0;
    return read_at(at, bytes.data(), bytes.size(), got);
  }

  int write_direct(int record, std::string_view bytes) {
    if (record < 1) return ios::bad_record_number;
    if (bytes.size() > static_cast<std::size_t>(record_length)) return ios::record_too_long;
    std::string full(bytes);
    full.resize(static_cast<std::size_t>(record_length), form == Form::Formatted ? ' ' : '\0');
    return write_at(static_cast<long>(record - 1) * record_length, full);
  }
};

RecordFiles::RecordFiles() = default;
RecordFiles::~RecordFiles() { close_all(); }

RecordFiles& records() {
  static RecordFiles table;
  return table;
}

RecordFiles::Unit* RecordFiles::find(int unit) {
  auto it = units_.find(unit);
  return it == units_.end() ? nullptr : it->second.get();
}

int RecordFiles::open(int unit, std::string_view name, Status status, Form form, Access access, int record_length) {
  if (unit < 0) return ios::bad_unit;
  if (!valid_codes(status, form, access)) return ios::bad_argument;
  if (status == Status::Delete) {
    std::lock_guard<std::mutex> lock(mutex_);
    delete_matching(name);
    return ios::ok;
  }
  std::filesystem::path path;
  if (status != Status::Scratch) {
    path = host_path(name);
    if (path.empty()) return ios::file_not_found;  // a name that names no file here
  }
  return open_at(unit, name, path, status, form, access, record_length);
}

int RecordFiles::open_host(int unit, const std::filesystem::path& path, Status status, Form form, Access access,
                           int record_length) {
  if (path.empty() || status == Status::Delete || status == Status::Scratch) return ios::bad_argument;
  return open_at(unit, path.string(), path, status, form, access, record_length);
}

int RecordFiles::open_at(int unit, std::string_view name, const std::filesystem::path& path, Status status, Form form,
                         Access access, int record_length) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (unit < 0) return ios::bad_unit;
  if (!valid_codes(status, form, access)) return ios::bad_argument;
  bool exists = false;
  std::error_code ec;
  if (status != Status::Scratch) {
    exists = std::filesystem::exists(path, ec);
    if (status == Status::Test) return exists ? ios::ok : ios::file_not_found;
  }
  if (access == Access::Direct && record_length <= 0) return ios::bad_record_length;
  if (find(unit)) close_locked(unit, Disposition::Keep);

  auto u = std::make_unique<Unit>();
  u->name = std::string(name);
  u->form = form;
  u->access = access;
  u->record_length = access == Access::Direct ? record_length : 0;

  if (status == Status::Scratch) {
    std::string templ = (std::filesystem::temp_directory_path(ec) / "quendra-scratch-XXXXXX").string();
    int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) return ios::io_error;
    u->file = ::fdopen(fd, "w+b");
    if (!u->file) {
      ::close(fd);
      return ios::io_error;
    }
    u->path = templ;
    u->scratch = true;
  } else {
    if (status == Status::Old && !exists) return ios::file_not_found;
    if (status == Status::New && exists) return ios::file_exists;
    std::filesystem::path canonical = canonical_or_same(path);
    for (const auto& [n, other] : units_)
      if (other->canonical == canonical) return ios::file_already_open;
    if (exists) {
      if (std::filesystem::is_directory(path, ec)) return ios::open_refused;
      u->file = std::fopen(path.c_str(), "r+be");
      if (!u->file) {
        u->file = std::fopen(path.c_str(), "rbe");
        u->writable = false;
      }
      if (!u->file) return ios::open_refused;
    } else {
      int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) return errno == EEXIST ? ios::file_exists : ios::io_error;
      u->file = ::fdopen(fd, "w+b");
      if (!u->file) {
        ::close(fd);
        return ios::io_error;
      }
    }
    u->path = path;
    u->canonical = canonical_or_same(path);
  }
  std::fseek(u->file, 0, SEEK_END);
  u->size = std::ftell(u->file);
  u->pos = u->first_record();
  if (access == Access::Append) {
    u->pos = u->size;
    if (u->segmented()) {
      unsigned char last = 0;
      std::size_t got = 0;
      if (u->size > 1 && u->read_at(u->size - 1, &last, 1, got) == ios::ok && got == 1 && last == kEndOfFile)
        u->pos = u->size - 1;
      if (u->size == 0) u->pos = 1;
    }
  }
  units_[unit] = std::move(u);
  return ios::ok;
}

int RecordFiles::close_locked(int unit, Disposition disposition) {
  auto it = units_.find(unit);
  if (it == units_.end()) return ios::ok;  // closing a unit that is not open does nothing
  Unit& u = *it->second;
  int rc = std::fclose(u.file) == 0 && !u.write_failed ? ios::ok : ios::io_error;
  u.file = nullptr;
  if (u.scratch || disposition == Disposition::Delete) {
    std::error_code ec;
    std::filesystem::remove(u.path, ec);
  }
  units_.erase(it);
  return rc;
}

int RecordFiles::close(int unit, Disposition disposition) {
  std::lock_guard<std::mutex> lock(mutex_);
  return close_locked(unit, disposition);
}

void RecordFiles::close_all() {
  std::lock_guard<std::mutex> lock(mutex_);
  while (!units_.empty()) close_locked(units_.begin()->first, Disposition::Keep);
}

UnitInquiry RecordFiles::inquire(int unit) const {
  std::lock_guard<std::mutex> lock(mutex_);
  UnitInquiry q;
  auto it = units_.find(unit);
  if (it == units_.end()) return q;
  const Unit& u = *it->second;
  q.opened = true;
  q.name = u.name;
  q.path = u.path;
  q.form = u.form;
  q.access = u.access;
  q.record_length = u.record_length;
  return q;
}

NameInquiry RecordFiles::inquire(std::string_view name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  NameInquiry q;
  q.path = host_path(name);
  if (q.path.empty()) return q;
  std::error_code ec;
  q.exists = std::filesystem::is_regular_file(q.path, ec);
  if (q.exists) q.size = std::filesystem::file_size(q.path, ec);
  std::filesystem::path canonical = canonical_or_same(q.path);
  for (const auto& [n, u] : units_) {
    if (u->canonical == canonical) {
      q.opened = true;
      q.unit = n;
    }
  }
  return q;
}

int RecordFiles::rewind(int unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->access == Access::Direct) return ios::wrong_access;
  u->pos = u->first_record();
  u->passed.clear();
  return ios::ok;
}

int RecordFiles::backspace(int unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->access == Access::Direct) return ios::wrong_access;
  if (!u->passed.empty()) {
    u->pos = u->passed.back();
    u->passed.pop_back();
  }
  return ios::ok;
}

bool RecordFiles::at_end(int unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u || u->access == Access::Direct) return u == nullptr;
  if (u->pos >= u->size) return true;
  if (u->segmented()) {
    unsigned char b = 0;
    std::size_t got = 0;
    if (u->read_at(u->pos, &b, 1, got) != ios::ok || got == 0) return true;
    return b == kEndOfFile;
  }
  return false;
}

int RecordFiles::write(int unit, std::string_view format, const OutItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access == Access::Direct) return ios::wrong_access;
  if (!u->writable) return ios::read_only;
  return format_io::write(format, items, [u](std::string_view record) { return u->write_line(record); });
}

int RecordFiles::read(int unit, std::string_view format, const InItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access == Access::Direct) return ios::wrong_access;
  return format_io::read(format, items, [u](std::string& record) { return u->read_line(record); });
}

int RecordFiles::read_list(int unit, const InItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access == Access::Direct) return ios::wrong_access;
  return format_io::read_list(items, [u](std::string& record) { return u->read_line(record); });
}

int RecordFiles::write_direct(int unit, int record, std::string_view format, const OutItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access != Access::Direct) return ios::wrong_access;
  if (record < 1) return ios::bad_record_number;
  int next = record;
  return format_io::write(format, items, [u, &next](std::string_view r) { return u->write_direct(next++, r); });
}

int RecordFiles::read_direct(int unit, int record, std::string_view format, const InItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access != Access::Direct) return ios::wrong_access;
  int next = record;
  return format_io::read(format, items, [u, &next](std::string& r) { return u->read_direct(next++, r); });
}

int RecordFiles::write_record_bytes(int unit, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (!u->segmented()) return ios::wrong_access;
  return u->write_segmented(bytes);
}

int RecordFiles::read_record_bytes(int unit, std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (!u->segmented()) return ios::wrong_access;
  return u->read_segmented(bytes);
}

int RecordFiles::write_direct_bytes(int unit, int record, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Unformatted || u->access != Access::Direct) return ios::wrong_access;
  return u->write_direct(record, bytes);
}

int RecordFiles::read_direct_bytes(int unit, int record, std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Unformatted || u->access != Access::Direct) return ios::wrong_access;
  return u->read_direct(record, bytes);
}

int RecordFiles::write_record(int unit, const OutItems& items) { return write_record_bytes(unit, encode(items)); }

int RecordFiles::read_record(int unit, const InItems& items) {
  std::string bytes;
  int rc = read_record_bytes(unit, bytes);
  return rc != ios::ok ? rc : decode(bytes, items);
}

int RecordFiles::write_direct(int unit, int record, const OutItems& items) {
  return write_direct_bytes(unit, record, encode(items));
}

int RecordFiles::read_direct(int unit, int record, const InItems& items) {
  std::string bytes;
  int rc = read_direct_bytes(unit, record, bytes);
  return rc != ios::ok ? rc : decode(bytes, items);
}

}  // namespace platform

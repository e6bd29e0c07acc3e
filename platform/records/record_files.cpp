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
#include <sys/stat.h>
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

// A unit reads through a window of the file's bytes that it keeps, so that
// lines and records are taken from memory and a file is read in pieces of
// 64 KB; every write goes to the file at once (others see it, and a refused
// write is reported by the write itself) and into the window. The unit is
// the only reader and writer of its file while it is open, as the unit table
// lets no second unit open it.
struct RecordFiles::Unit {
  int fd = -1;
  std::string name;
  std::filesystem::path path;
  dev_t device = 0;  // the file's identity, for the test that no other unit holds it
  ino_t inode = 0;
  std::filesystem::path canonical;  // its canonical name, taken when first needed
  bool have_canonical = false;
  Form form = Form::Formatted;
  Access access = Access::Sequential;
  int record_length = 0;
  bool scratch = false;
  bool writable = true;
  bool write_failed = false;  // a write since the open failed: the close says so
  long pos = 0;               // byte position of the next sequential record
  long size = 0;              // bytes in the file
  std::vector<long> passed;   // starts of the records passed since open or rewind (backspace)
  std::string window;         // bytes window_start .. window_start + window.size() of the file
  long window_start = 0;
  // Held lines (hold_writes): the lines written gather here, the file's
  // bytes from held_start on, until flush_held puts them into the file.
  bool holding = false;
  std::string held;
  long held_start = 0;

  static constexpr std::size_t read_piece = 65536;
  static constexpr std::size_t window_limit = 4 * read_piece;

  ~Unit() {
    if (fd >= 0) ::close(fd);
  }

  const std::filesystem::path& canonical_name() {
    if (!have_canonical) {
      canonical = canonical_or_same(path);
      have_canonical = true;
    }
    return canonical;
  }

  bool segmented() const { return form == Form::Unformatted && access != Access::Direct; }
  long first_record() const { return segmented() ? 1 : 0; }
  long window_end() const { return window_start + static_cast<long>(window.size()); }

  // Reads the piece of the file from |at| into the window; false on a
  // failure of the file system.
  bool load_window(long at) {
    window.resize(read_piece);
    for (;;) {
      const ssize_t n = ::pread(fd, window.data(), read_piece, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        window.clear();
        return false;
      }
      window.resize(static_cast<std::size_t>(n));
      window_start = at;
      return true;
    }
  }

  // The bytes written at |at| are the file's there: the window takes them
  // when they touch it, else they become the window; it keeps the last
  // bytes when it grows beyond its limit.
  void remember(long at, std::string_view bytes) {
    if (!window.empty() && at >= window_start && at <= window_end()) {
      const std::size_t offset = static_cast<std::size_t>(at - window_start);
      if (offset + bytes.size() > window.size()) window.resize(offset + bytes.size());
      window.replace(offset, bytes.size(), bytes);
    } else {
      window.assign(bytes);
      window_start = at;
    }
    if (window.size() > window_limit) {
      const std::size_t drop = window.size() - read_piece;
      window.erase(0, drop);
      window_start += static_cast<long>(drop);
    }
  }

  int read_at(long at, void* data, std::size_t n, std::size_t& got) {
    got = 0;
    auto* out = static_cast<char*>(data);
    while (got < n) {
      const long here = at + static_cast<long>(got);
      if (here < window_start || here >= window_end()) {
        if (!load_window(here)) return ios::io_error;
        if (window.empty()) break;  // the end of the file
      }
      const std::size_t offset = static_cast<std::size_t>(here - window_start);
      const std::size_t take = std::min(n - got, window.size() - offset);
      std::memcpy(out + got, window.data() + offset, take);
      got += take;
    }
    return ios::ok;
  }

  int write_at(long at, std::string_view bytes) {
    if (!writable) return ios::read_only;
    switch (write_fault(path.string())) {
      case WriteFault::none: break;
      case WriteFault::disk_full: write_failed = true; return ios::io_error;
      case WriteFault::killed:
        if (::pwrite(fd, bytes.data(), bytes.size() / 2, at) < 0) {
          // killed either way
        }
        kill_by_write_fault();
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<long>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // What reached the file is unknown to the window; the size is the
        // file's own.
        write_failed = true;
        window.clear();
        struct stat info {};
        if (::fstat(fd, &info) == 0) size = static_cast<long>(info.st_size);
        return ios::io_error;
      }
      done += static_cast<std::size_t>(n);
    }
    remember(at, bytes);
    long end = at + static_cast<long>(bytes.size());
    if (end > size) size = end;
    return ios::ok;
  }

  int flush_held() {
    if (held.empty()) return ios::ok;
    const std::string bytes = std::move(held);
    held.clear();
    return write_at(held_start, bytes);
  }

  // A sequential write makes its record the last one of the file.
  int cut_at(long end) {
    if (end < size) {
      if (::ftruncate(fd, end) != 0) {
        write_failed = true;
        return ios::io_error;
      }
      if (window_end() > end) window.resize(static_cast<std::size_t>(std::max(0L, end - window_start)));
    }
    size = end;
    return ios::ok;
  }

  // ------------------------------------------------ formatted sequential
  int read_line(std::string& record) {
    if (pos >= size) return ios::end_of_file;
    record.clear();
    const long start = pos;
    for (;;) {
      if (pos < window_start || pos >= window_end()) {
        if (!load_window(pos)) return ios::io_error;
        if (window.empty()) break;  // a last line without its end
      }
      const char* from = window.data() + (pos - window_start);
      const std::size_t left = static_cast<std::size_t>(window_end() - pos);
      const void* end = std::memchr(from, '\n', left);
      const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - from) : left;
      record.append(from, length);
      pos += static_cast<long>(length);
      if (end) {
        ++pos;
        break;
      }
    }
    if (!record.empty() && record.back() == '\r') record.pop_back();
    passed.push_back(start);
    return ios::ok;
  }

  int write_line(std::string_view record) {
    const long held_end = held_start + static_cast<long>(held.size());
    if (!held.empty() && pos != held_end) {
      if (int rc = flush_held(); rc != ios::ok) return rc;
    }
    // The last line of a file may lack its line end (another editor wrote
    // it); a record written after it begins on a line of its own.
    std::string line;
    if (!held.empty()) {
      if (held.back() != '\n') line = "\r\n";
    } else if (pos > 0) {
      char before = 0;
      std::size_t got = 0;
      int rc = read_at(pos - 1, &before, 1, got);
      if (rc != ios::ok) return rc;
      if (got == 1 && before != '\n') line = "\r\n";
    }
    const long start = pos + static_cast<long>(line.size());
    line.append(record);
    line += "\r\n";
    if (holding) {
      if (!writable) return ios::read_only;
      if (held.empty()) held_start = pos;
      held += line;
      pos += static_cast<long>(line.size());
      if (pos > size) size = pos;
      passed.push_back(start);
      if (int rc = cut_at(pos); rc != ios::ok) return rc;
      return held.size() >= read_piece ? flush_held() : ios::ok;
    }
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

namespace {

// The unit that holds the file of |path| (its status |info| when it exists):
// the same file by device and inode, the same name as mapped, or, for a
// file that is not there (a unit's file deleted under it), the same
// canonical name; -1 when no unit does. Scratch units hold no named file.
int holder_of(const std::map<int, std::unique_ptr<RecordFiles::Unit>>& units, const std::filesystem::path& path,
              const struct stat* info) {
  if (units.empty()) return -1;
  for (const auto& [n, u] : units) {
    if (u->scratch) continue;
    if (info != nullptr && u->device == info->st_dev && u->inode == info->st_ino) return n;
    if (u->path == path) return n;
  }
  if (info != nullptr) return -1;
  const std::filesystem::path canonical = canonical_or_same(path);
  for (const auto& [n, u] : units)
    if (!u->scratch && u->canonical_name() == canonical) return n;
  return -1;
}

}  // namespace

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
  struct stat info {};
  if (status != Status::Scratch) {
    exists = ::stat(path.c_str(), &info) == 0;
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
    u->fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (u->fd < 0) return ios::io_error;
    u->path = templ;
    u->scratch = true;
  } else {
    if (status == Status::Old && !exists) return ios::file_not_found;
    if (status == Status::New && exists) return ios::file_exists;
    if (holder_of(units_, path, exists ? &info : nullptr) >= 0) return ios::file_already_open;
    if (exists) {
      if (S_ISDIR(info.st_mode)) return ios::open_refused;
      u->fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      if (u->fd < 0) {
        u->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        u->writable = false;
      }
      if (u->fd < 0) return ios::open_refused;
    } else {
      u->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (u->fd < 0) return errno == EEXIST ? ios::file_exists : ios::io_error;
    }
    u->path = path;
  }
  struct stat opened {};
  if (::fstat(u->fd, &opened) != 0) return ios::io_error;
  u->device = opened.st_dev;
  u->inode = opened.st_ino;
  u->size = static_cast<long>(opened.st_size);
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
  const int flushed = u.flush_held();
  int rc = ::close(u.fd) == 0 && !u.write_failed && flushed == ios::ok ? ios::ok : ios::io_error;
  u.fd = -1;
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
  q.size = static_cast<std::uintmax_t>(u.size);
  return q;
}

NameInquiry RecordFiles::inquire(std::string_view name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  NameInquiry q;
  q.path = host_path(name);
  if (q.path.empty()) return q;
  struct stat info {};
  bool found = ::stat(q.path.c_str(), &info) == 0;
  q.unit = holder_of(units_, q.path, found ? &info : nullptr);
  q.opened = q.unit >= 0;
  // The lines a unit holds belong to its file: they go there first.
  if (q.opened && !units_.at(q.unit)->held.empty()) {
    units_.at(q.unit)->flush_held();
    found = ::stat(q.path.c_str(), &info) == 0;
  }
  q.exists = found && S_ISREG(info.st_mode);
  if (q.exists) q.size = static_cast<std::uintmax_t>(info.st_size);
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

int RecordFiles::hold_writes(int unit) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access == Access::Direct) return ios::wrong_access;
  u->holding = true;
  return ios::ok;
}

int RecordFiles::read(int unit, std::string_view format, const InItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access == Access::Direct) return ios::wrong_access;
  if (int rc = u->flush_held(); rc != ios::ok) return rc;
  return format_io::read(format, items, [u](std::string& record) { return u->read_line(record); });
}

int RecordFiles::read_list(int unit, const InItems& items) {
  std::lock_guard<std::mutex> lock(mutex_);
  Unit* u = find(unit);
  if (!u) return ios::unit_not_open;
  if (u->form != Form::Formatted || u->access == Access::Direct) return ios::wrong_access;
  if (int rc = u->flush_held(); rc != ios::ok) return rc;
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

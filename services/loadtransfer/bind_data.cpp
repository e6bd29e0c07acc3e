/*
 * Holds one bind table in memory for the process and moves it between memory and its file.
 * InitBindData starts a run: it parses the whole file at once or sets up empty cells, and the
 * state it leaves decides which later calls succeed. The setters need a table opened for writing,
 * while the getters accept a read or a written one. The lock covers single calls, so one run must
 * end before another begins. read_bind_file shares the parser but fills a local vector and leaves
 * the table alone.
 */
#include "services/loadtransfer/bind_data.h"

#include "platform/system/files.h"
#include "services/loadtransfer/byte_record.h"

#include <mutex>
#include <vector>

namespace services {
namespace {

using loadtransfer_detail::ByteReader;
using loadtransfer_detail::ByteWriter;
using loadtransfer_detail::until_nul;

constexpr std::string_view bind_magic = "QLBT";
constexpr std::uint16_t bind_version = 1;
// The smallest stored cell: a record and the length field of an empty reference.
constexpr std::size_t bind_min_cell_bytes = 64 + 2;

struct BindCell {
  IBindRecord record{};
  std::string reference;
};

enum class BindState { none, read, written };

struct BindTable {
  std::mutex lock;
  BindState state = BindState::none;
  bool serialized = false;
  std::string path;
  std::vector<BindCell> cells;
};

BindTable& table() {
  static BindTable t;
  return t;
}

// The caller must already hold t.lock. The mutex is not recursive, so locking here again is no
// option, and the answer holds just as long as the lock does.
bool in_range(const BindTable& t, int n) {
  return t.state != BindState::none && n >= 0 && n < static_cast<int>(t.cells.size());
}

// Reads the bind table file into cells: load_done, load_old_version for a
// file of another version of the store, load_memory_or_disk for a damaged or
// truncated one (cells then empty).
LoadStatus parse(std::string_view file, std::vector<BindCell>& cells) {
  cells.clear();
  if (file.empty()) return load_done;
  ByteReader head(file);
  if (head.raw(4) != bind_magic) return load_memory_or_disk;
  const std::uint16_t version = head.u16();
  if (!head.ok()) return load_memory_or_disk;
  // The version is judged before the checksum, so a file of another layout reports its version
  // even if it is not sealed the way this one is.
  if (version != bind_version) return load_old_version;
  const auto body = loadtransfer_detail::checked_body(file);
  if (!body) return load_memory_or_disk;

  ByteReader in(*body);
  in.raw(8);  // magic, version, reserved: checked above
  const std::uint32_t count = in.u32();
  // Limits the count before the resize below allocates memory for it. A count of 3 needs at least
  // 3 * 66 = 198 bytes after the header; a file with fewer is rejected here.
  if (!in.ok() || count > static_cast<std::uint32_t>(bind_max_cells) || count * bind_min_cell_bytes > in.remaining())
    return load_memory_or_disk;
  cells.resize(count);
  for (BindCell& cell : cells) {
    const std::string record = in.raw(64);
    const std::uint16_t length = in.u16();
    if (!in.ok() || length > bind_reference_length) {
      cells.clear();
      return load_memory_or_disk;
    }
    std::copy(record.begin(), record.end(), cell.record.begin());
    cell.reference = in.raw(length);
  }
  // A reference cut short in the last cell shows up here, because a failed read stays failed.
  // Bytes left over after the last cell also make the file damaged.
  if (!in.ok() || in.remaining() != 0) {
    cells.clear();
    return load_memory_or_disk;
  }
  return load_done;
}

// Must write the fields in the order parse reads them. The header takes 12 bytes, each cell 66
// plus its reference, the checksum 4: one cell with a 10-byte reference gives 12 + 76 + 4 = 92
// bytes.
std::string serialize(const std::vector<BindCell>& cells) {
  ByteWriter out;
  out.raw(bind_magic);
  out.u16(bind_version);
  out.u16(0);
  out.u32(static_cast<std::uint32_t>(cells.size()));
  for (const BindCell& cell : cells) {
    out.raw(std::string_view(reinterpret_cast<const char*>(cell.record.data()), cell.record.size()));
    out.u16(static_cast<std::uint16_t>(cell.reference.size()));
    out.raw(cell.reference);
  }
  out.seal();
  return out.bytes();
}

}  // namespace

LoadStatus loadtransfer_detail::read_bind_file(std::string_view path, std::vector<StoredBindCell>& cells) {
  cells.clear();
  const platform::FileBytes file = platform::read_file_bytes(std::string(until_nul(path)));
  if (file.status == platform::ReadStatus::missing || file.status == platform::ReadStatus::cannot_open)
    return load_cannot_open;
  if (file.status != platform::ReadStatus::ok) return load_memory_or_disk;
  std::vector<BindCell> read;
  const LoadStatus status = parse(file.bytes, read);
  if (status != load_done) return status;
  cells.reserve(read.size());
  for (BindCell& c : read) cells.push_back({c.record, std::move(c.reference)});
  return load_done;
}

LoadStatus InitBindData(std::string_view path, int mode, int& count) {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  // The old table goes before the arguments are looked at, so a call that fails also leaves no
  // table open. The state is set again as the last step of a successful start.
  t.state = BindState::none;
  t.serialized = false;
  t.cells.clear();
  t.path = std::string(until_nul(path));
  if (mode == 1) {
    const platform::FileBytes file = platform::read_file_bytes(t.path);
    if (file.status == platform::ReadStatus::missing || file.status == platform::ReadStatus::cannot_open)
      return load_cannot_open;
    if (file.status != platform::ReadStatus::ok) return load_memory_or_disk;
    const LoadStatus status = parse(file.bytes, t.cells);
    if (status != load_done) return status;
    t.state = BindState::read;
    count = static_cast<int>(t.cells.size());
    return load_done;
  }
  if (mode != 0) return load_out_of_range;
  if (count < 0 || count > bind_max_cells) return load_out_of_range;
  t.cells.assign(static_cast<std::size_t>(count), BindCell{});
  t.state = BindState::written;
  return load_done;
}

LoadStatus LoadBindSerializeData(int mode) {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  if (mode == 1) {
    // The cells were already parsed by InitBindData; this mode confirms that a read table is open.
    if (t.state != BindState::read) return load_memory_or_disk;
    t.serialized = true;
    return load_done;
  }
  if (mode != 0) return load_out_of_range;
  if (t.state != BindState::written) return load_memory_or_disk;
  // The state stays written, so the setters still work afterwards and a further call writes the
  // file again.
  if (!platform::write_file_atomic(t.path, serialize(t.cells))) return load_memory_or_disk;
  t.serialized = true;
  return load_done;
}

LoadStatus GetIBindStructData(int n, IBindRecord& record) {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  if (!in_range(t, n)) return load_out_of_range;
  record = t.cells[static_cast<std::size_t>(n)].record;
  return load_done;
}

LoadStatus GetIPathName(int n, std::string& reference) {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  if (!in_range(t, n)) return load_out_of_range;
  reference = t.cells[static_cast<std::size_t>(n)].reference;
  return load_done;
}

LoadStatus SetIPathName(int n, std::string_view reference) {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  if (t.state != BindState::written || !in_range(t, n)) return load_out_of_range;
  // Cut at the NUL before the length is checked: a 300-byte buffer with its NUL at index 20 counts
  // as 20 characters and is accepted.
  reference = until_nul(reference);
  if (reference.size() > bind_reference_length) return load_out_of_range;
  t.cells[static_cast<std::size_t>(n)].reference = std::string(reference);
  return load_done;
}

LoadStatus SetIBindStructData(int n, const IBindRecord& record) {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  if (t.state != BindState::written || !in_range(t, n)) return load_out_of_range;
  t.cells[static_cast<std::size_t>(n)].record = record;
  return load_done;
}

LoadStatus LoadBindFree() {
  BindTable& t = table();
  std::lock_guard guard(t.lock);
  t.state = BindState::none;
  t.serialized = false;
  t.cells.clear();
  // clear() alone keeps the capacity, which can be large after a table of many cells.
  t.cells.shrink_to_fit();
  t.path.clear();
  return load_done;
}

}  // namespace services

/*
 * Holds positions by kernel locks on open descriptors and keeps a process-wide table from lock
 * file path to descriptor. The calls that take a position and a folder refuse numbers outside 1 to
 * 9999, build the path with lock_path and then look in the table under the mutex before they open
 * a lock file. A path found there is this process's own lock; otherwise the file may be probed or
 * locked. IsPositionLocked and LockPosition also leave the holder they met in last_holder, from
 * which last_lock_holder copies it.
 */
#include "services/general/position_lock.h"

#include "platform/system/paths.h"
#include "platform/system/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

namespace services {
namespace {

struct HeldLocks {
  std::mutex lock;
  std::map<std::string, int> descriptors;  // lock file host path -> open descriptor holding the lock
  std::optional<LockHolder> last_holder;
};

HeldLocks& held_locks() {
  static HeldLocks held;
  return held;
}

bool valid_position(int position) { return position >= 1 && position <= 9999; }

std::string cut_at_nul(std::string_view text) {
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  return std::string(platform::trim_right_blanks(text));
}

// Host path of the lock file, one spelling per file, so that the table of
// held locks recognises it whatever case the caller wrote.
std::string lock_path(int position, std::string_view project_dir) {
  std::string dir = cut_at_nul(project_dir);
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  std::error_code ec;
  auto path = platform::host_path(dir + lock_file_name(position));
  // weakly_canonical also accepts a lock file that does not exist yet; if it fails, the path stays
  // as host_path gave it.
  auto canonical = std::filesystem::weakly_canonical(path, ec);
  return (ec ? path : canonical).string();
}

struct flock whole_file(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;  // to the end, however long
  // The open-file-description lock commands demand a zero l_pid and fail with EINVAL otherwise.
  range.l_pid = 0;
  return range;
}

// Parses the record that LockPosition writes: "USER1\n4711\n" gives user USER1 and pid 4711. An
// empty or unreadable file gives an empty user and pid 0, which the callers still count as a
// holder.
LockHolder read_holder(int fd) {
  LockHolder holder;
  char buffer[256];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return holder;
  const std::string text(buffer, static_cast<std::size_t>(n));
  const std::size_t nl = text.find('\n');
  holder.user = platform::trim_right_blanks_and_nul(std::string_view(text).substr(0, nl));
  if (nl != std::string::npos) holder.pid = std::atoi(text.c_str() + nl + 1);
  return holder;
}

// Whether another open file description holds a lock on the file.
std::optional<LockHolder> foreign_holder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // A write lock conflicts with read and write locks alike, so the probe meets either; the kernel
  // overwrites probe with the lock it found or sets l_type to F_UNLCK.
  struct flock probe = whole_file(F_WRLCK);
  std::optional<LockHolder> holder;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) holder = read_holder(fd);
  ::close(fd);
  return holder;
}

}  // namespace

std::string lock_file_name(int position) {
  char name[16];
  std::snprintf(name, sizeof name, "pos%04d.lck", valid_position(position) ? position : 0);
  return name;
}

int IsPositionLocked(int position, std::string_view project_dir) {
  if (!valid_position(position)) return 0;
  const std::string path = lock_path(position, project_dir);
  auto& held = held_locks();
  std::lock_guard guard(held.lock);
  held.last_holder.reset();
  // This check must precede the probe: foreign_holder opens a descriptor of its own, to which even
  // this process's lock looks foreign.
  if (held.descriptors.count(path) != 0) return 0;
  held.last_holder = foreign_holder(path);
  return held.last_holder ? 1 : 0;
}

int LockPosition(int position, std::string_view user_name, std::string_view project_dir) {
  if (!valid_position(position)) return -1;
  const std::string path = lock_path(position, project_dir);
  auto& held = held_locks();
  std::lock_guard guard(held.lock);
  held.last_holder.reset();
  if (held.descriptors.count(path) != 0) return 0;

  // There is no O_TRUNC, because the file may carry the record of another holder, which
  // read_holder needs when the lock is refused.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct flock range = whole_file(F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) held.last_holder = read_holder(fd);
    ::close(fd);
    return held.last_holder ? 1 : -1;
  }
  // Held: record who holds it.
  const std::string record = cut_at_nul(user_name) + "\n" + std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size())) {
    // The lock itself holds; only the holder's name is missing in the file.
  }
  // The descriptor must stay open, as closing it drops the lock.
  held.descriptors[path] = fd;
  return 0;
}

void UnLockPosition(int position, std::string_view project_dir) {
  if (!valid_position(position)) return;
  const std::string path = lock_path(position, project_dir);
  auto& held = held_locks();
  std::lock_guard guard(held.lock);
  const auto it = held.descriptors.find(path);
  if (it == held.descriptors.end()) return;
  // Clear the holder while still holding the lock, then let go.
  if (::ftruncate(it->second, 0) != 0) {
    // a stale name in a file without a lock holds nobody
  }
  ::close(it->second);
  held.descriptors.erase(it);
}

void release_all_position_locks() {
  auto& held = held_locks();
  std::lock_guard guard(held.lock);
  for (auto& [path, fd] : held.descriptors) {
    if (::ftruncate(fd, 0) != 0) {
      // as in UnLockPosition
    }
    ::close(fd);
  }
  // Later opens may reuse the closed numbers, so the entries must go before the mutex is released;
  // otherwise UnLockPosition could close an unrelated file.
  held.descriptors.clear();
}

std::optional<LockHolder> position_lock_holder(int position, std::string_view project_dir) {
  if (!valid_position(position)) return std::nullopt;
  const std::string path = lock_path(position, project_dir);
  auto& held = held_locks();
  std::lock_guard guard(held.lock);
  if (held.descriptors.count(path) != 0) return std::nullopt;
  return foreign_holder(path);
}

std::optional<LockHolder> last_lock_holder() {
  auto& held = held_locks();
  std::lock_guard guard(held.lock);
  return held.last_holder;
}

}  // namespace services

#include "services/general/batch_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/system/text.h"

namespace services {
namespace {

struct HeldBatch {
  std::mutex lock;
  int fd = -1;
  std::string path;  // host path of the lock file
  BatchRecord record;
};

HeldBatch& held() {
  static HeldBatch h;
  return h;
}

// The host path of the folder's lock file, one spelling per file.
std::string lock_path(std::string_view work_folder) {
  if (const std::size_t nul = work_folder.find('\0'); nul != std::string_view::npos)
    work_folder = work_folder.substr(0, nul);
  std::string dir(platform::trim_right_blanks(work_folder));
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  const std::filesystem::path path = platform::host_path(dir + batch_lock_file);
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return (ec ? path : canonical).string();
}

struct flock whole_file(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;
  range.l_pid = 0;
  return range;
}

// The record: user, process number, position number, position name and
// project directory, a line each.
BatchRecord read_record(int fd) {
  BatchRecord r;
  char buffer[1024];
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  if (n <= 0) return r;
  std::vector<std::string> lines;
  std::string line;
  for (ssize_t i = 0; i < n; ++i) {
    if (buffer[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += buffer[i];
    }
  }
  lines.resize(5);
  r.user = platform::trim_right_blanks_and_nul(lines[0]);
  r.pid = std::atoi(lines[1].c_str());
  r.position = std::atoi(lines[2].c_str());
  r.position_name = platform::trim_right_blanks_and_nul(lines[3]);
  r.project = platform::trim_right_blanks_and_nul(lines[4]);
  return r;
}

// A text of the record on one line of its own.
std::string one_line(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  return s;
}

// Written over the old record and then cut to its length, so that a
// reader never finds the file empty while it is held.
bool write_record(int fd, const BatchRecord& r) {
  const std::string text = one_line(r.user) + "\n" + std::to_string(r.pid) + "\n" + std::to_string(r.position) +
                           "\n" + one_line(r.position_name) + "\n" + one_line(r.project) + "\n";
  return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
         ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
}

// The record of a holder that took the lock a moment ago may not be
// written yet: it is read again a few times before it is taken as it is.
BatchRecord holder_record(int fd) {
  BatchRecord r = read_record(fd);
  for (int attempt = 0; attempt < 20 && r.position == 0; ++attempt) {
    ::usleep(5000);
    r = read_record(fd);
  }
  return r;
}

// A descriptor kept by this program: close-on-exec and above the three
// standard ones and the one a hand-on fills, so that the starter can put
// it there for the next program.
int kept(int fd) {
  if (fd < 0) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
  ::close(fd);
  return moved;
}

// The description the program before in the chain handed on, when it is
// this folder's lock file; -1 otherwise. The mark in the environment goes
// either way.
int handed_descriptor(const std::string& path) {
  const char* mark = std::getenv(platform::handed_lock_variable);
  if (mark == nullptr) return -1;
  const int fd = std::atoi(mark);
  ::unsetenv(platform::handed_lock_variable);
  if (fd != platform::handed_lock_descriptor) return -1;
  struct stat given {}, file {};
  if (::fstat(fd, &given) != 0 || ::stat(path.c_str(), &file) != 0 || given.st_dev != file.st_dev ||
      given.st_ino != file.st_ino)
    return -1;
  return kept(fd);
}

}  // namespace

namespace {

// The lock of the lock file at the host path.
BatchLockResult take_at(const std::string& path, const BatchRecord& fresh) {
  HeldBatch& h = held();
  std::lock_guard guard(h.lock);
  if (h.fd >= 0 && h.path == path) return {BatchTake::taken, h.record};

  int fd = handed_descriptor(path);
  const bool handed = fd >= 0;
  if (!handed) fd = kept(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (fd < 0) return {};
  struct flock range = whole_file(F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    const int error = errno;
    BatchLockResult result;
    if (error == EAGAIN || error == EACCES) result = {BatchTake::held, holder_record(fd)};
    ::close(fd);
    return result;
  }
  if (h.fd >= 0) ::close(h.fd);  // another folder's lock: this program serves one batch
  h.fd = fd;
  h.path = path;
  h.record = handed ? read_record(fd) : fresh;
  // The record names the program that holds the lock now.
  BatchRecord now = h.record;
  now.pid = static_cast<int>(::getpid());
  if (write_record(fd, now)) h.record = now;
  return {handed ? BatchTake::handed_on : BatchTake::taken, h.record};
}

}  // namespace

BatchLockResult take_batch_lock(std::string_view work_folder, const BatchRecord& fresh) {
  return take_at(lock_path(work_folder), fresh);
}

bool take_handed_batch_lock() {
  const char* mark = std::getenv(platform::handed_lock_variable);
  if (mark == nullptr) return false;
  // The handed descriptor names the lock file of some work-file folder.
  std::error_code ec;
  const std::filesystem::path file =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(platform::handed_lock_descriptor), ec);
  if (ec || file.filename() != batch_lock_file) {
    ::unsetenv(platform::handed_lock_variable);
    return false;
  }
  return take_at(file.string(), {}).state == BatchTake::handed_on;
}

bool record_batch_position(const BatchRecord& record) {
  HeldBatch& h = held();
  std::lock_guard guard(h.lock);
  if (h.fd < 0) return false;
  BatchRecord r = record;
  r.pid = static_cast<int>(::getpid());
  if (!write_record(h.fd, r)) return false;
  h.record = r;
  return true;
}

void release_batch_lock() {
  HeldBatch& h = held();
  std::lock_guard guard(h.lock);
  if (h.fd < 0) return;
  // The record goes while the lock still holds; a file without a lock on
  // it holds nobody either way.
  if (::ftruncate(h.fd, 0) != 0) {
    // the lock goes all the same
  }
  ::close(h.fd);
  h.fd = -1;
  h.path.clear();
  h.record = {};
}

void drop_handed_batch_lock() {
  HeldBatch& h = held();
  std::lock_guard guard(h.lock);
  if (h.fd < 0) return;
  ::close(h.fd);
  h.fd = -1;
  h.path.clear();
  h.record = {};
}

std::filesystem::path held_batch_folder() {
  HeldBatch& h = held();
  std::lock_guard guard(h.lock);
  if (h.fd < 0) return {};
  return std::filesystem::path(h.path).parent_path();
}

int batch_lock_to_hand_on() {
  HeldBatch& h = held();
  std::lock_guard guard(h.lock);
  return h.fd;
}

std::optional<BatchRecord> batch_lock_holder(std::string_view work_folder) {
  const std::string path = lock_path(work_folder);
  {
    HeldBatch& h = held();
    std::lock_guard guard(h.lock);
    if (h.fd >= 0 && h.path == path) return std::nullopt;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct flock probe = whole_file(F_WRLCK);
  std::optional<BatchRecord> holder;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) holder = holder_record(fd);
  ::close(fd);
  return holder;
}

}  // namespace services

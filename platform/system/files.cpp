#include "platform/system/files.h"

#include "platform/system/paths.h"
#include "platform/system/write_fault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace platform {
namespace {

// Closes a descriptor on every way out.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

bool write_all(int fd, std::string_view bytes, const std::string& path) {
  switch (write_fault(path)) {
    case WriteFault::none: break;
    case WriteFault::disk_full: errno = ENOSPC; return false;
    case WriteFault::killed:
      if (::write(fd, bytes.data(), bytes.size() / 2) < 0) {
        // killed either way
      }
      kill_by_write_fault();
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates a new file ".<name>.<suffix>" in the folder, rights 0666 less the
// umask; its descriptor (close-on-exec) and its path, -1 when none can be made.
int create_temporary_beside(const std::filesystem::path& dir, const std::string& name, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned long stamp = static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long tag = (stamp ^ (static_cast<unsigned long>(::getpid()) << 20)) + counter.fetch_add(1) * 7919u;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%06lx", tag & 0xFFFFFFul);
    temp = (dir / ("." + name + "." + suffix)).string();
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

FileBytes read_file_bytes(std::string_view name) {
  const std::filesystem::path path = host_path(name);
  if (path.empty()) return {};  // names no file: missing
  return read_host_file_bytes(path);
}

FileBytes read_host_file_bytes(const std::filesystem::path& path) {
  FileBytes result;
  // Without blocking: a named pipe or a device must not hold the program up
  // until a writer comes; it is refused below as no regular file.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd < 0) {
    result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::missing : ReadStatus::cannot_open;
    return result;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = ReadStatus::cannot_open;
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::read_error;
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  result.status = ReadStatus::ok;
  return result;
}

bool write_host_file_atomic(const std::string& target, std::string_view bytes, std::error_code& error,
                            Durability durability) {
  error.clear();
  const auto failed = [&error](int code) {
    error = std::error_code(code != 0 ? code : EIO, std::generic_category());
    return false;
  };
  if (target.empty()) return failed(ENOENT);  // a name that names no file
  const std::filesystem::path target_path(target);
  std::filesystem::path dir = target_path.parent_path();
  if (dir.empty()) dir = ".";
  // The temporary file lies in the target's folder so that the rename stays
  // on one file system and is atomic. It is created with the usual rights of
  // a data file, which the kernel narrows by the umask (the umask itself is
  // never changed: the window thread may create files at the same moment).
  std::string temp;
  Descriptor file(create_temporary_beside(dir, target_path.filename().string(), temp));
  if (file.fd < 0) return failed(errno);

  // Keep the access rights of an existing target.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(file.fd, old.st_mode & 07777);

  int code = 0;
  bool ok = write_all(file.fd, bytes, temp) && (durability == Durability::renamed || ::fsync(file.fd) == 0);
  if (!ok) code = errno;
  if (::close(file.release()) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return failed(code);
  }
  if (durability == Durability::renamed) return true;
  // The rename itself reaches the disk with the folder's entry.
  Descriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd >= 0) ::fsync(folder.fd);
  return true;
}

bool write_host_file_atomic(const std::string& target, std::string_view bytes, Durability durability) {
  std::error_code error;
  return write_host_file_atomic(target, bytes, error, durability);
}

bool replace_file(std::string_view from, std::string_view to) {
  const std::filesystem::path source = host_path(from);
  const std::filesystem::path target = host_path(to);
  if (source.empty() || target.empty()) return false;
  {
    Descriptor file(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0 || ::fsync(file.fd) != 0) return false;
  }
  if (::rename(source.c_str(), target.c_str()) != 0) return false;
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  Descriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd >= 0) ::fsync(folder.fd);
  return true;
}

bool write_file_atomic(std::string_view name, std::string_view bytes, Durability durability) {
  const std::filesystem::path path = host_path(name);
  return !path.empty() && write_host_file_atomic(path.string(), bytes, durability);
}

}  // namespace platform

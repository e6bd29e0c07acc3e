/*
 * Passes one-line requests between processes of the same user over a Unix stream socket and
 * returns a one-line answer. Both sides derive the same socket path from instance_socket_path;
 * ask_running_instance connects to it, while InstanceListener binds it and answers from a thread
 * of its own. Each connection carries one request and at most one answer, ended by a newline, so
 * control characters other than tab are refused on both sides. Tabs separate the words that
 * request_of_words joins and words_of_request splits. The listener's thread ends through a pipe
 * that stop writes to.
 */
#include "services/general/instance_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/system/paths.h"
#include "platform/system/process.h"

namespace services {
namespace {

// Counted without the closing newline and applied alike when joining, sending and receiving: 4096
// bytes pass, 4097 are refused.
constexpr std::size_t request_limit = 4096;

// A folder that only the user can enter: a real folder (no link) owned by
// the user, with no rights for group and others.
bool private_folder(const std::string& folder, uid_t uid) {
  struct stat info {};
  // Mode 0700 passes, since 0700 & 077 is 0; mode 0750 leaves 050 and fails.
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
         (info.st_mode & 077) == 0;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a peer that has already closed into an error return; otherwise SIGPIPE
    // could end the whole program. A short send continues with the remaining bytes.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// One line from the socket within the wait; false on a close, a wait that
// passed, or a line longer than the limit.
bool read_line(int fd, int wait_ms, std::size_t limit, std::string& line) {
  line.clear();
  char c = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) return false;
    if (c == '\n') return true;
    if (line.size() >= limit) return false;
    line += c;
  }
}

// Bytes from 0x80 up pass because the loop compares them unsigned, so UTF-8 text is accepted.
bool single_line(std::string_view text) {
  for (const unsigned char c : text)
    if (c < 0x20 && c != '\t') return false;
  return true;
}

bool socket_address(const std::string& path, sockaddr_un& address) {
  address = {};
  // The path must leave room for its terminating zero, which the copy below includes.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The caller owns the returned descriptor. It also serves as a liveness probe, because connecting
// to a socket file that nobody listens on fails.
int connected_socket(const std::string& path) {
  sockaddr_un address{};
  if (!socket_address(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string instance_socket_path(std::string_view program) {
  const uid_t uid = ::getuid();
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/' && private_folder(runtime, uid)) {
    folder = runtime;
  } else {
    // The result of mkdir is not needed: the folder may exist from an earlier run, and the check
    // after it decides either way.
    folder = "/tmp/quendra-" + std::to_string(uid);
    ::mkdir(folder.c_str(), 0700);
    if (!private_folder(folder, uid)) return {};
  }
  // One instance per installation: the program directory and drive C.
  std::error_code ec;
  const std::string installation = std::filesystem::weakly_canonical(platform::program_directory(), ec).string() +
                                   "\n" + std::filesystem::weakly_canonical(platform::host_path("C:\\"), ec).string();
  // The hash gives a name of fixed length however long the two paths are: 16 hex digits plus "-"
  // and ".sock" make 22 characters.
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (const unsigned char c : installation) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "-%016llx.sock", static_cast<unsigned long long>(hash));
  return folder + "/" + std::string(program) + name;
}

std::string ask_running_instance(const std::string& socket_path, std::string_view request, int answer_wait_ms) {
  if (request.size() > request_limit || !single_line(request)) return {};
  const int fd = connected_socket(socket_path);
  if (fd < 0) return {};
  std::string answer;
  // A partly read answer is cleared, so an empty string stands for every failure, an answer over
  // 64 bytes included.
  if (!send_all(fd, std::string(request) + "\n") || !read_line(fd, answer_wait_ms, 64, answer)) answer.clear();
  ::close(fd);
  return answer;
}

InstanceListener::~InstanceListener() { stop(); }

bool InstanceListener::listen(const std::string& socket_path,
                              std::function<std::string(const std::string& request)> answer) {
  // Assigning to a std::thread that is still joinable would terminate the program, so an earlier
  // listener ends first.
  stop();
  sockaddr_un address{};
  if (!socket_address(socket_path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!bound && errno == EADDRINUSE) {
    // A live instance answers there; a dead one left its socket file.
    const int probe = connected_socket(socket_path);
    if (probe >= 0) {
      ::close(probe);
      ::close(fd);
      return false;
    }
    ::unlink(socket_path.c_str());
    bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  if (!bound || ::listen(fd, 8) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    ::close(fd);
    return false;
  }
  // All members that serve reads are set before the thread starts, since no lock guards them.
  socket_ = fd;
  path_ = socket_path;
  answer_ = std::move(answer);
  thread_ = std::thread([this] { serve(); });
  return true;
}

void InstanceListener::stop() {
  // A joinable thread marks a running listener, which makes a repeated stop, such as the
  // destructor's, do nothing.
  if (!thread_.joinable()) return;
  const char c = 0;
  // The byte makes the pipe readable and wakes the endless poll in serve. The descriptors are
  // closed only after the join, when the thread can no longer use them.
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], &c, 1);
  thread_.join();
  ::close(socket_);
  ::close(wake_[0]);
  ::close(wake_[1]);
  socket_ = wake_[0] = wake_[1] = -1;
  // Only the socket file this instance made: a later instance may have
  // taken the name over already when this one was thought dead.
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
    // The own socket is closed by now, so a successful connect means that another listener has the
    // name.
    const int probe = connected_socket(path_);
    if (probe >= 0) ::close(probe);
    else ::unlink(path_.c_str());
  }
}

void InstanceListener::serve() {
  for (;;) {
    pollfd p[2] = {{socket_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int ready = ::poll(p, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    // The wake-up is checked before new clients, so a stop wins when both are ready.
    if (ready < 0 || (p[1].revents & POLLIN) != 0) return;
    if ((p[0].revents & POLLIN) == 0) continue;
    const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::string request;
    // Clients are served one after another, so the wait keeps a silent one from blocking the rest.
    // The answer function runs on this thread, not on the one that called listen.
    if (read_line(client, 2000, request_limit, request) && single_line(request)) {
      send_all(client, answer_(request) + "\n");
    }
    ::close(client);
  }
}

// The words "a" and "b" become "a", tab, "b". A tab inside a word is refused, because it would
// split that word in two at the receiver.
bool request_of_words(const std::vector<std::string>& words, std::string& request) {
  request.clear();
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (const unsigned char c : words[i])
      if (c < 0x20) return false;
    if (i > 0) request += '\t';
    request += words[i];
  }
  return request.size() <= request_limit;
}

std::vector<std::string> words_of_request(std::string_view request) {
  std::vector<std::string> words;
  if (request.empty()) return words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = request.find('\t', start);
    // Adjacent tabs yield an empty word, so empty arguments between others keep their place.
    words.emplace_back(request.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return words;
}

}  // namespace services

// One running instance per user and installation of a program that the
// chain starts again and again (the manager, the help viewer, the viewer of
// the text output): its local socket, the client with which a second start
// hands its request to the running one, and the listener of the running one.
//
// The socket lies in the user's runtime folder, else in a folder
// "/tmp/quendra-<uid>" that only the user can enter; its name holds the
// program's name and a hash of the installation (the program directory and
// drive C), so that installations and users never meet. A request is one
// line of at most 4096 bytes without control characters; the answer is one
// line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace services {

// The socket of the program ("textavo", "qfman", "helpview") for this user
// and installation; empty when no private folder exists or can be made.
std::string instance_socket_path(std::string_view program);

// Hands the request to the instance that listens on the socket and waits at
// most answer_wait_ms for its answer line (without the line end). Empty
// when nobody listens, the request is no single line, or no answer came.
std::string ask_running_instance(const std::string& socket_path, std::string_view request, int answer_wait_ms);

// The listener of the running instance: a thread of its own accepts the
// requests one after the other and answers each with what `answer` returns
// for it (called on the listener's thread). The socket file is removed when
// the listener ends.
class InstanceListener {
 public:
  InstanceListener() = default;
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;
  ~InstanceListener();

  // Listens on the socket; false when another instance answers there
  // already or the socket cannot be made. A socket file that nobody
  // answers (its program has died) is taken over.
  bool listen(const std::string& socket_path, std::function<std::string(const std::string& request)> answer);
  void stop();

 private:
  void serve();

  std::string path_;
  int socket_ = -1;
  int wake_[2] = {-1, -1};
  std::function<std::string(const std::string&)> answer_;
  std::thread thread_;
};

// The words of a command line as one request line (tab-separated) and back;
// false when a word holds a tab or a control character, which the line
// cannot carry.
bool request_of_words(const std::vector<std::string>& words, std::string& request);
std::vector<std::string> words_of_request(std::string_view request);

}  // namespace services

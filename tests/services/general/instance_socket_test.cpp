// One running instance per user and installation: the request of a second
// start reaches the running one through its socket, a live listener is never
// displaced, a dead one's socket file is taken over.
#include "services/general/instance_socket.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "platform/system/process.h"
#include "tests/test_folder.h"

namespace {

// The socket path follows the program directory, so a directory of its own keeps each test off the
// sockets of the others. The destructor body runs before program_dir is destroyed, so the setting
// is cleared while the folder object still exists.
struct Installation {
  TestFolder program_dir;
  Installation() { platform::set_program_directory(program_dir.path); }
  ~Installation() { platform::set_program_directory({}); }
};

TEST(InstanceSocket, TheRequestOfASecondStartReachesTheRunningOne) {
  Installation installation;
  const std::string path = services::instance_socket_path("qfman");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(services::ask_running_instance(path, "/vordergrund", 500), "") << "nobody listens yet";

  // This thread is blocked in ask_running_instance while the answer is made, so the handler runs
  // on another one and taken needs the lock on both sides.
  std::mutex mutex;
  std::vector<std::string> taken;
  services::InstanceListener running;
  ASSERT_TRUE(running.listen(path, [&](const std::string& request) {
    std::lock_guard lock(mutex);
    taken.push_back(request);
    return std::string("1");
  }));
  // The answer comes after the request was taken: nothing to wait for.
  EXPECT_EQ(services::ask_running_instance(path, "/s\tKAVO", 2000), "1");
  // The line feed would end the request after "zwei". The single entry expected in taken below
  // shows that not even this first part reached the handler.
  EXPECT_EQ(services::ask_running_instance(path, "zwei\nZeilen", 2000), "") << "no second line";
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(taken, std::vector<std::string>{"/s\tKAVO"});
  }
  // The refused listener would answer "0", so the "1" received afterwards proves that the first
  // one still serves the path.
  services::InstanceListener second;
  EXPECT_FALSE(second.listen(path, [](const std::string&) { return std::string("0"); }))
      << "a live instance keeps its socket";
  EXPECT_EQ(services::ask_running_instance(path, "/aktualisieren", 2000), "1");

  // Another program and another installation have sockets of their own.
  EXPECT_NE(services::instance_socket_path("helpview"), path);
  TestFolder other;
  platform::set_program_directory(other.path);
  EXPECT_NE(services::instance_socket_path("qfman"), path);
  platform::set_program_directory(installation.program_dir.path);

  running.stop();
  EXPECT_FALSE(std::filesystem::exists(path)) << "the socket file goes with its listener";
}

TEST(InstanceSocket, TheSocketOfADeadInstanceIsTakenOver) {
  Installation installation;
  const std::string path = services::instance_socket_path("helpview");
  // A socket file whose program died without removing it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ::unlink(path.c_str());
  // bind creates the socket file, and closing the descriptor does not remove it. What stays behind
  // is a file that nobody listens on, as after a crash.
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));

  services::InstanceListener listener;
  ASSERT_TRUE(listener.listen(path, [](const std::string& request) { return "gesehen " + request; }));
  EXPECT_EQ(services::ask_running_instance(path, "/tmp/hilfe.hlp", 2000), "gesehen /tmp/hilfe.hlp");
}

TEST(InstanceSocket, WordsTravelUnchangedOrNotAtAll) {
  struct Case {
    std::vector<std::string> words;
    bool carried;
  };
  // An empty word and an empty list must both survive the round trip, while a control character
  // that would break up the request is refused. The NUL case passes its length, 3 + 1 + 3 = 7,
  // because the string would otherwise end after "mit" and be a valid word.
  const Case cases[] = {
      {{"/s", "KAVO"}, true},
      {{"/pos", "1.01", "/prj", "C:\\Haus Müller"}, true},
      {{"", "leer davor"}, true},
      {{}, true},
      {{"mit\tTab"}, false},
      {{"mit\rWagenrücklauf"}, false},
      {{"mit\nZeile"}, false},
      {{std::string("mit\0NUL", 7)}, false},
  };
  for (const Case& c : cases) {
    std::string request;
    ASSERT_EQ(services::request_of_words(c.words, request), c.carried) << request;
    if (c.carried) {
      EXPECT_EQ(services::words_of_request(request), c.words) << request;
    }
  }
}

}  // namespace

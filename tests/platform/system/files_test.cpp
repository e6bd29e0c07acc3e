#include "platform/system/files.h"

#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>

// The umask of the process is shared by all its threads: while one thread
// changed it for a moment, a file created by another one would get the wrong
// rights. Every change made in this test program is counted here.
std::atomic<int> umask_changes{0};
extern "C" mode_t umask(mode_t mask) noexcept {
  ++umask_changes;
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

TEST(FileBytes, ReadsEveryByteAndTellsMissingFromUnreadable) {
  TestFolder dir;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7);
  dir.write("data", bytes);
  const auto read = platform::read_file_bytes(dir.file("data"));
  EXPECT_EQ(read.status, platform::ReadStatus::ok);
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(platform::read_file_bytes(dir.file("fehlt")).status, platform::ReadStatus::missing);
  EXPECT_EQ(platform::read_file_bytes(dir.path.string()).status, platform::ReadStatus::cannot_open);
  // A named pipe is no file: reading it must not wait for a writer that never
  // comes (the child is stopped by the alarm if it does).
  ASSERT_EQ(::mkfifo(dir.file("rohr").c_str(), 0600), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(5);
    ::_exit(platform::read_file_bytes(dir.file("rohr")).status == platform::ReadStatus::cannot_open ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reading a named pipe blocked or read it";
}

// Both ways of bringing the file in place: through the disk, and renamed
// only (scratch and hand-over files).
const platform::Durability durabilities[] = {platform::Durability::on_disk, platform::Durability::renamed};

TEST(AtomicWrite, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  for (const platform::Durability durability : durabilities) {
    SCOPED_TRACE(static_cast<int>(durability));
    TestFolder dir;
    dir.write("ziel", "alter Inhalt");
    ASSERT_TRUE(platform::write_file_atomic(dir.file("ziel"), std::string("neu\0mit NUL", 11), durability));
    EXPECT_EQ(dir.read("ziel"), std::string("neu\0mit NUL", 11));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ziel"});
  }
}

TEST(AtomicWrite, NewFileTakesTheUmaskWithoutChangingIt) {
  TestFolder dir;
  const mode_t saved = ::umask(027);
  const int before = umask_changes;
  ASSERT_TRUE(platform::write_file_atomic(dir.file("neu"), "Inhalt"));
  EXPECT_EQ(umask_changes, before) << "the umask was changed during the write";
  ::umask(saved);
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("neu").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // An existing target keeps its own rights.
  ASSERT_EQ(::chmod(dir.file("neu").c_str(), 0604), 0);
  ASSERT_TRUE(platform::write_file_atomic(dir.file("neu"), "anders"));
  ASSERT_EQ(::stat(dir.file("neu").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0604u);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"neu"});
}

TEST(AtomicWrite, FailedWriteKeepsTheOldTarget) {
  for (const platform::Durability durability : durabilities) {
    SCOPED_TRACE(static_cast<int>(durability));
    TestFolder dir;
    dir.write("ziel", "alter Inhalt");
    // The child may write no more than 100 bytes per file: the write of the
    // temporary file fails half way.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{100, 100};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const bool ok = platform::write_file_atomic(dir.file("ziel"), std::string(10000, 'x'), durability);
      ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report the failure";
    EXPECT_EQ(dir.read("ziel"), "alter Inhalt");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ziel"});
  }
}

TEST(AtomicWrite, MissingFolderFails) {
  TestFolder dir;
  EXPECT_FALSE(platform::write_file_atomic(dir.file("fehlt/ziel"), "x"));
}

}  // namespace

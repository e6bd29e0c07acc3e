/*
 * Checks the lock on numbered positions of a project directory between separate processes. A
 * program's own lock does not count as held by another, so the rival is GENERAL_TEST_HELPER,
 * started either to hold one position until it is killed or to race for it. Both sides meet
 * through files in the test folder: the helper writes its LockPosition result there, and the test
 * waits for that file before it goes on. The result is 0 for a lock taken, 1 for one held by
 * another program and -1 for an impossible request.
 */
#include "services/general/position_lock.h"

#include "platform/system/process.h"
#include "services/general/messages.h"
#include "tests/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using services::IsPositionLocked;
using services::LockPosition;
using services::UnLockPosition;

// The project directory as the programs write it, with a backslash at the end.
std::string project_of(const TestFolder& dir) { return dir.path.string() + "\\"; }

// The helper writes under a ".part" name and renames the file when it is finished, so a result
// file that exists can be read at once. The steady clock keeps the limit independent of changes to
// the system time.
bool wait_for_file(const std::filesystem::path& file, int seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A second program that takes position 12 and keeps it until it is killed.
struct Holder {
  // No destructor ends the program, and the helper sleeps in an endless loop, so a test has to
  // call kill() itself.
  int pid = 0;
  explicit Holder(const TestFolder& dir, const std::string& user = "Ing. Meier") {
    const auto ready = dir.path / "ready";
    const auto started =
        platform::start_process(GENERAL_TEST_HELPER, {"hold", project_of(dir), "12", user, ready.string()}, false);
    pid = started.pid;
    // EXPECT instead of ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor. Waiting for the ready file ensures that the lock is in place before
    // the test continues.
    EXPECT_TRUE(started.started);
    EXPECT_TRUE(wait_for_file(ready));
    EXPECT_EQ(dir.read("ready"), "0") << "the holder must get the free position";
  }
  // SIGKILL cannot be caught, so the holder gets no chance to unlock. Waiting for it makes sure
  // that it is gone before the caller looks at the position again; the status is 128 plus the
  // signal number, 128 + 9 = 137.
  int kill() {
    ::kill(pid, SIGKILL);
    return platform::wait_process(pid);
  }
};

TEST(PositionLock, OneProgramHoldsTheOtherSeesItHeldWithTheUserName) {
  TestFolder dir;
  const std::string project = project_of(dir);
  EXPECT_EQ(IsPositionLocked(12, project), 0);
  Holder holder(dir);

  EXPECT_EQ(IsPositionLocked(12, project), 1);
  EXPECT_EQ(IsPositionLocked(13, project), 0) << "other positions stay free";
  EXPECT_EQ(LockPosition(12, "Ing. Huber", project), 1) << "a held position cannot be taken";
  const auto who = services::position_lock_holder(12, project);
  ASSERT_TRUE(who.has_value());
  EXPECT_EQ(who->user, "Ing. Meier");
  EXPECT_EQ(who->pid, holder.pid);
  ASSERT_TRUE(services::last_lock_holder().has_value());
  EXPECT_EQ(services::last_lock_holder()->user, "Ing. Meier");

  // The project directory in other case and with the lock file spelled by us.
  holder.kill();
}

TEST(PositionLock, AKilledHolderReleasesThePosition) {
  TestFolder dir;
  const std::string project = project_of(dir);
  Holder holder(dir);
  ASSERT_EQ(IsPositionLocked(12, project), 1);
  EXPECT_EQ(holder.kill(), 128 + SIGKILL);
  EXPECT_EQ(IsPositionLocked(12, project), 0) << "no stale lock after a crash of the holder";
  EXPECT_EQ(LockPosition(12, "Ing. Huber", project), 0);
  UnLockPosition(12, project);
}

TEST(PositionLock, OwnLockIsNotHeldByAnotherAndUnlockFreesIt) {
  TestFolder dir;
  const std::string project = project_of(dir);
  ASSERT_EQ(LockPosition(7, "Ing. Huber", project), 0);
  EXPECT_EQ(LockPosition(7, "Ing. Huber", project), 0) << "taking it again keeps it";
  EXPECT_EQ(IsPositionLocked(7, project), 0) << "held by this program, not by another";
  // The exact comparison also shows that the second LockPosition added no further lines to the
  // file.
  EXPECT_EQ(dir.read("pos0007.lck"), "Ing. Huber\n" + std::to_string(::getpid()) + "\n");

  // Another program sees it held as long as we hold it.
  const auto ready = dir.path / "ready";
  // The refused helper writes its 1 and then stays alive just like a successful one, so it has to
  // be killed too.
  auto other = platform::start_process(GENERAL_TEST_HELPER, {"hold", project, "7", "x", ready.string()}, false);
  ASSERT_TRUE(wait_for_file(ready));
  EXPECT_EQ(dir.read("ready"), "1");
  ::kill(other.pid, SIGKILL);
  platform::wait_process(other.pid);

  UnLockPosition(7, project);
  // Without this the next wait would end at once on the old file and read its "1".
  std::filesystem::remove(ready);
  other = platform::start_process(GENERAL_TEST_HELPER, {"hold", project, "7", "x", ready.string()}, false);
  ASSERT_TRUE(wait_for_file(ready));
  EXPECT_EQ(dir.read("ready"), "0") << "released";
  ::kill(other.pid, SIGKILL);
  platform::wait_process(other.pid);
}

TEST(PositionLock, RacingProgramsExactlyOneWins) {
  TestFolder dir;
  const std::string project = project_of(dir);
  constexpr int racers = 8;
  for (int round = 0; round < 5; ++round) {
    // The files of earlier rounds stay in the folder, so each name carries the round: racer 3 of
    // round 2 writes "done2-3". A reused name would end a wait too early.
    const auto start = dir.path / ("start" + std::to_string(round));
    const auto release = dir.path / ("release" + std::to_string(round));
    std::vector<int> pids;
    for (int i = 0; i < racers; ++i) {
      const auto done = dir.path / ("done" + std::to_string(round) + "-" + std::to_string(i));
      const auto started = platform::start_process(
          GENERAL_TEST_HELPER,
          {"race", project, "30", "racer" + std::to_string(i), start.string(), done.string(), release.string()}, false);
      ASSERT_TRUE(started.started);
      pids.push_back(started.pid);
    }
    dir.write("start" + std::to_string(round), "");
    for (int i = 0; i < racers; ++i)
      ASSERT_TRUE(wait_for_file(dir.path / ("done" + std::to_string(round) + "-" + std::to_string(i))));
    // Released only after all eight results are in. A winner that ended sooner would free the
    // position, and a slower racer could then win it as well.
    dir.write("release" + std::to_string(round), "");
    int winners = 0, losers = 0;
    for (int pid : pids) {
      // A racer whose lock call failed exits with 2 and counts on neither side, so 1 winner and 7
      // losers also prove that none failed.
      const int code = platform::wait_process(pid);
      if (code == 0) ++winners;
      if (code == 1) ++losers;
    }
    EXPECT_EQ(winners, 1) << "round " << round;
    EXPECT_EQ(losers, racers - 1) << "round " << round;
  }
}

TEST(PositionLock, InvalidPositionsAndMissingProjects) {
  TestFolder dir;
  // Locking reports such a number as an error, but asking gives 0, the same as for a free
  // position. A 0 from IsPositionLocked is therefore no promise that LockPosition will succeed.
  for (int position : {0, -1, 10000}) {
    EXPECT_EQ(LockPosition(position, "x", project_of(dir)), -1) << position;
    EXPECT_EQ(IsPositionLocked(position, project_of(dir)), 0) << position;
  }
  EXPECT_EQ(LockPosition(3, "x", dir.file("fehlt") + "\\"), -1);
  EXPECT_EQ(IsPositionLocked(3, dir.file("fehlt") + "\\"), 0);
  EXPECT_EQ(services::lock_file_name(12), "pos0012.lck");
}

}  // namespace

// The lock of a batch chain. The programs of a batch (the batch start of an
// input program, the calculation program, the output program, the text
// output program or the batch program) share the work files of their
// program directory: the start interface file "arbi", the batch list, the
// command file, the work files "arb*". One batch at a time may run on them;
// the lock says which one runs, for the whole chain.
//
// How it works: the lock file "stapel.lck" in the work-file folder, and an
// exclusive record lock of the whole file (F_OFD_SETLK) on an open file
// description. The holder hands it on to the next program of its chain,
// which the program starter starts (Run_Next_Program and the start of the
// text output program from its words): the started program receives that
// description as its descriptor 3, marked in its environment, and takes it
// over with take_batch_lock. The kernel drops the lock when the last program
// holding the description ends, a crash or a kill included, so a chain that
// died never blocks the next batch; a program that ends without starting a
// next one of the chain ends the batch. The file holds the record of the
// running batch (user, process number, position, project directory) for
// the message of a second start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// The lock file name in the work-file folder.
inline constexpr const char* batch_lock_file = "stapel.lck";

// What the file says of the batch that runs.
struct BatchRecord {
  std::string user;  // trailing blanks removed
  int pid = 0;       // the program that holds the lock now
  int position = 0;  // the position the chain computes (0: none recorded)
  std::string position_name;
  std::string project;  // project directory, a name of the programs
  bool operator==(const BatchRecord&) const = default;
};

enum class BatchTake {
  taken,      // the lock was free: this program holds it, no position recorded yet
  handed_on,  // the program before in the chain handed it on; record: what it recorded
  held,       // another batch holds it; record: the holder's
  failed,     // the lock file cannot be created or opened (a write-protected folder)
};
struct BatchLockResult {
  BatchTake state = BatchTake::failed;
  BatchRecord record;
};

// Takes the batch lock of the work-file folder (a name of the programs,
// e.g. "C:\QUENDRA\P1W\"; a NUL ends it): the one handed on to this
// program, or a free one, which gets |fresh| as its record (with this
// program's process number). A program that holds it already gets its own
// record with taken.
BatchLockResult take_batch_lock(std::string_view work_folder, const BatchRecord& fresh = {});

// Takes over the batch lock handed on to this program, whatever folder it
// belongs to (the text output program, which keeps no path table): false
// when none was handed on.
bool take_handed_batch_lock();

// The holder records the position its chain goes on with (the batch start,
// the project test before it hands over to another position's program, the
// batch program for its next position). False when this program holds no
// batch lock or the record cannot be written.
bool record_batch_position(const BatchRecord& record);

// Lets go of the batch lock (the end of a batch); nothing when none is held.
void release_batch_lock();

// For a program that goes on running after it started a batch chain (the
// manager): once the program starter has handed the lock on to the started
// program, this program lets go of its own hold without ending the batch;
// the lock and its record stay with the started program.
void drop_handed_batch_lock();

// The host folder of the work files whose batch lock this program holds;
// empty when it holds none.
std::filesystem::path held_batch_folder();

// The descriptor that the program starter hands on to the next program of
// the chain; -1 when this program holds no batch lock.
int batch_lock_to_hand_on();

// The record of the batch that holds the lock of the folder, when another
// program holds it.
std::optional<BatchRecord> batch_lock_holder(std::string_view work_folder);

}  // namespace services

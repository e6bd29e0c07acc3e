// One batch at a time per installation: the lock of the program
// directory's work files for a whole batch chain (services/general/
// batch_lock.h says how it works). The batch start of an input program
// and the batch program take it for their position and record the
// position; the program starter hands it on to the next program of the
// chain; the calculation and output programs take it over when they read
// the start interface file and check that "arbi" names the position the
// chain was started for.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/records/records.h"
#include "positions/start_interface.h"
#include "services/general/batch_lock.h"

namespace positions {

using platform::Text;

// Takes the batch lock (a free one, or the one handed on to this program)
// and records the position the chain goes on with: the current project
// and the position's number and name. False, after a message that names
// the position being computed, when another batch holds it (nothing must
// be started then), or after a message when the lock file cannot be made.
bool take_batch_lock(std::int32_t position_number, const Text<16>& position_name);

// Lets go of the batch lock at the end of a batch; a program that ends
// without starting a next one of its chain ends the batch as well.
void release_batch_lock();

// For the batch program at its start: takes the batch lock, the one the
// chain handed on or a free one (a chain that ended or was killed holds
// none), without recording a position yet. The chain's record when it was
// handed on (the position it computed, its project directory); an empty
// record for a lock taken afresh. Nothing, after the message, when another
// batch holds it or the lock file cannot be made.
struct ChainLock {
  bool handed_on = false;
  services::BatchRecord record;
};
std::optional<ChainLock> take_batch_lock_of_chain();

// For a calculation or output program that has read "arbi": takes the
// batch lock over. A position handed on must be the one "arbi" names; a
// lock taken afresh (the program started by itself) records that position.
// False after the message when another batch runs or "arbi" names another
// position: the program then ends without writing anything.
bool take_chain_position(const StartInterface& start);

}  // namespace positions

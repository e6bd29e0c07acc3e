// The identity of the steel-beam input program kavo1 (code K.418): its
// program start, and the start job of an installation (quendra-start),
// which starts this program.
#pragma once

#include "framework/core/program_start.h"

namespace beam {

framework::ProgramIdentity input_program_identity();

}  // namespace beam

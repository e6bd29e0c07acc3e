// The check options step of the steel-beam input: the test of a positive
// value that several input windows share.
#pragma once

namespace beam {

// True (after showing |message|) when the value is negative or its
// magnitude is below the sign tolerance 1e-5; false, silently, otherwise.
bool Sterrl(float value, int message);

}  // namespace beam

// Kavoini: the whole beam input in the state of a new, empty position.
#pragma once

namespace beam {

// Sets the check options from the options file "kavo_ein.opt" (built-in
// defaults without it), every other word of strein to its default, the
// default rolled profile of the profile library into the profile buffer,
// the temporary profile file "pr_tmp.tmp" (a copy of the profile editor's
// "tarlo.new", or 336 blank records), the cross-section table, and the
// caption texts of mask 100 of the input mask file.
void Kavoini();

// The temporary profile file of 16 sections x 21 blank profile records.
int write_blank_temporary_profiles();

}  // namespace beam

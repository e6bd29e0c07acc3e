// kavo3: the steel-beam result output. kavo2 starts it for one position
// after every calculation; it asks nothing. It writes the position's print
// list (heading, input echo, the lines on the method of calculation, the
// error and warning texts of a failed calculation), updates the plan list,
// hands the position back unlocked and chains to the batch program or the
// text output program.
#pragma once

#include <string_view>

namespace kavo3 {

// Never returns: the program ends through the chaining.
[[noreturn]] void Kavo3main();

// The result listing after the input echo, into the open print unit, which
// it closes. status: 0 the calculation's results were listed, 1 the
// calculation failed (error record, or its result file missing or
// incomplete).
void Kavoa(int print_unit, int& status);

// The batch progress window with the first 25 characters of line i of mask
// 210 of the mask file and of line j (blank for j = 0); the current mask
// stays as it was.
void Winber(int i, int j, std::string_view mask_file);

// Announces a picture of |rows| text rows, file |picture_file| (the first
// 11 characters count), in the print list.
void Mf_zeilz(int rows, std::string_view picture_file);

// " Allocate error" (1), " Deallocate error" (2), " Unknown Error" (any
// other code) as a message; returns.
void Allofehl(int code);

}  // namespace kavo3

// The input echo of the result listing: the self-weight loads that the
// calculation used, one line per run of stations with one cross-section,
// in place of the input program's fixed note; and the spring values of the
// supports from the result file for the support table of the echo.
#pragma once

#include <array>
#include <string_view>

#include "beam/input/input_listing.h"
#include "beam/calc/result_access.h"

namespace kavo3 {

// R and T: rotational and translational spring values of joint j, R[j][0]
// of the Y and R[j][1] of the Z joints, 11 joints each (the support table
// of the input listing).
using SpringTable = beam::SupportValues;

// Fills the spring tables from the joint lists of the result file (kind
// bits above 0: value / 1000); zero after a failed calculation or without a
// readable result file. Opens and closes the result file itself.
void Pruzina(SpringTable& R, SpringTable& T);

// The self-weight part of the action listing when the self weight is
// included (control word 22 = 1): mode 1 the fixed note (line 10 of the
// current mask), mode 2 the lines of kavo_eg from the result file, or the
// fixed note when the calculation failed or its file cannot be read.
// Kavoi2a, the output program's form of the action listing, is the input
// listing's with this in place of its note (beam::self_weight_lines).
void self_weight_note(int mode, std::string_view load_format);
// Makes the input listing's action part this program's form for the run.
void use_output_action_listing();
void Kavoi2a(int& status, int part, int mode);

// The self-weight lines: per run of stations with one section, from the
// run's start to its end, g = A gamma (the work file's unit weight, real
// control word 4), divided by cos of the angle for the inclined geometry
// kind only. Written with the load-line format; nothing when a record of
// the file cannot be read (a line "Die Ergebnisdatei ARB8 ist
// unvollständig." instead).
void kavo_eg(const GeneralBlock& general, std::string_view load_format);

}  // namespace kavo3

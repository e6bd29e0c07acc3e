// The fields of the kernel input lines. Each value is written with a blank
// before it, so that a value that fills its field cannot run into the one
// before it for the blank-separated reader, and in a form that the reader
// reads back as the same number: the fixed form (F20.8, F20.18, F20.6,
// I3, I5) where it fits with a blank before it and reads back exactly,
// else the shortest exact decimal form ("1e+12").
#pragma once

#include <string>

namespace kavo2 {

std::string real_field(double value, int width, int decimals);
std::string int_field(int value, int width);
// "A2": the letter right-aligned in two columns.
std::string letter_field(char letter);

// A 4-byte real of the beam input as the decimal the user entered: the
// shortest decimal that gives back the same 4-byte real (1.35f is 1.35).
double input_value(float value);

}  // namespace kavo2

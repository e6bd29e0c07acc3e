// Numbers written into picture texts: a picture such as "Moment ###.## kNm"
// receives a value in its digits field; Susing builds the digits field of an
// edit descriptor such as F8.2.
#pragma once

#include <string>
#include <string_view>

namespace framework {

// Writes value into the digits field of picture(1:n): the first "#" and the
// "#" and "." that follow it. With a point the value is written with
// "(Fw.d)" and a zero is put before the point; without one the value is
// truncated toward zero and written with "(Iw)". A picture without "#" stays.
void using_picture(int n, std::string& picture, float value);

// The digits field of a descriptor such as "F8.2": w "#" with the point in
// place w - d when d > 0.
void Susing(std::string& picture, std::string_view descriptor);

// A value written with an edit descriptor such as "f8.3" (no brackets).
std::string formatted(std::string_view descriptor, float value);

}  // namespace framework

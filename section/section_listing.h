// The cross-sections in text form: the description of one section in the
// printed input listing of a steel-beam position (type and name, the holes,
// the plate or part table, the picture), and the values of one library
// profile with a dimensioned picture in a window of an input mask.
#pragma once

#include <string>
#include <string_view>

namespace section {

// Listing mask file of the sections.
inline constexpr std::string_view listing_mask_file = "proskaus.msk";

// Writes section s into the print list; status goes to Openan and Zeilzn;
// picture flag 1 adds the picture as an embedded metafile; a link number
// other than 0 is named in the section line.
void Psk_i(const int& s, int& status, const int& picture_flag, const int& link_number);

// The values of the profile of record `record` of the temporary file on
// `unit` in the panel of mask 9 of the mask file, with its picture; the
// work line receives each written line.
void Pr_help(const int& unit, const int& record, std::string& work_line, std::string_view mask_file);

// A dimension line of world length L from the world point (x, y), moved by
// (dx, dy) plot units, at angle a [rad], labelled with text(1:n).
void Prbema(const float& L, const float& x, const float& y, const float& dx, const float& dy, const float& a,
            const int& n, std::string_view text);

}  // namespace section

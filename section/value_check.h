// The check of a typed or stored width, thickness or diameter in the section
// masks: a value below 0.00001 is refused with a message.
#pragma once

#include "incl/mpull.h"

namespace section {

// The messages and field help of the section masks are topics of the help
// files of "proskein.msk": a mask names them while it runs and gives the
// caller's mask name back when it ends.
class SectionHelp {
 public:
  SectionHelp() : saved_(mpull.mask_name) { mpull.mask_name = platform::Text<10>("proskein"); }
  ~SectionHelp() { mpull.mask_name = saved_; }
  SectionHelp(const SectionHelp&) = delete;
  SectionHelp& operator=(const SectionHelp&) = delete;

 private:
  platform::Text<10> saved_;
};

// True, after message n of the current mask, when value lies below
// 0.00001; false, showing nothing, otherwise.
bool Sterrl(const float& value, const int& n);

}  // namespace section

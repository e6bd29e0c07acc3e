// The pull-down pick list of the field about to be edited: lines of text,
// each carrying its own value (a section or field number), also when the
// framework scrolls the list beyond its shown lines. The list is set up in
// the pull-down common when the object is made and taken down with it.
#pragma once

#include <string>
#include <vector>

namespace beam {

class PickList {
 public:
  // At most `most_shown` lines from (row, column), `width` cells wide; the
  // value code 202 (the value in characters 2 and 3). No list without items.
  PickList(std::vector<std::string> items, std::vector<float> values, int row, int column, int width,
           int most_shown);
  ~PickList();
  PickList(const PickList&) = delete;
  PickList& operator=(const PickList&) = delete;

  // The number of lines shown.
  int shown() const { return shown_; }

 private:
  void fill();
  std::vector<std::string> items_;
  std::vector<float> values_;
  int shown_ = 0;
};

}  // namespace beam

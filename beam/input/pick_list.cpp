/*
 * Shows a window of the item list through the shared pull-down record mpull. The constructor sets
 * the geometry and registers fill() as the hook, which copies the lines from the current scroll
 * position on; the destructor takes both down again. Hook and record exist once, so only one list
 * may be alive at a time.
 */
#include "beam/input/pick_list.h"

#include <algorithm>
#include <cstdlib>

#include "framework/window/pulldown.h"
#include "incl/mpull.h"

namespace beam {

PickList::PickList(std::vector<std::string> items, std::vector<float> values, int row, int column, int width,
                   int most_shown)
    : items_(std::move(items)), values_(std::move(values)) {
  // Pads missing values with 0 and drops surplus ones, so one index serves both vectors in fill().
  values_.resize(items_.size(), 0.0f);
  const int total = static_cast<int>(items_.size());
  shown_ = std::min(total, most_shown);
  if (shown_ == 0) return;
  mpull.kind = 1;
  mpull.width = width;
  mpull.list_column = column;
  mpull.list_row = row;
  mpull.item_count = shown_;
  // Non-zero only when items stay hidden: 20 items with 8 shown give 20, 8 items give 0.
  mpull.total_count = total > shown_ ? total : 0;
  mpull.scroll_mode = 0;
  mpull.first_shown = 1;
  for (int v = 1; v <= shown_; ++v) {
    const auto k = static_cast<std::size_t>(v - 1);
    mpull.item_columns[k] = column;
    mpull.item_rows[k] = row + v - 1;
    mpull.item_codes[k] = 202;
    mpull.not_selectable[k] = 0;
  }
  framework::list_fill_hook() = [this] { fill(); };
  fill();
}

PickList::~PickList() {
  if (shown_ == 0) return;
  framework::list_fill_hook() = nullptr;
  mpull.kind = 0;
}

// The shown lines from the first shown item on.
void PickList::fill() {
  const int first = std::abs(mpull.first_shown);
  for (int v = 1; v <= shown_; ++v) {
    const auto k = static_cast<std::size_t>(v - 1);
    const auto at = static_cast<std::size_t>(first + v - 2);
    const bool present = at < items_.size();
    mpull.item_texts[k].assign(present ? items_[at] : std::string());
    mpull.item_values[k] = present ? values_[at] : 0.0f;
    mpull.not_selectable[k] = present ? 0 : 1;
  }
}

}  // namespace beam

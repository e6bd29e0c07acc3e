/*
 * Lays a print list out as pages by feeding its records, in order, to one Layout that remembers
 * the open table, the reserved lines and the picture window between records. Text and headings go
 * through one routine for adding lines, pictures through another, and both start a new page when
 * room runs out. Taking the finished report moves it out of the Layout, so that has to be the last
 * call.
 */
#include "textavo/page_layout.h"

#include <algorithm>

#include "framework/core/text_utils.h"
#include "platform/system/codepage.h"
#include "textavo/control_codes.h"

namespace textavo {
namespace {

// The picture configuration line that holds the window.
constexpr int window_config_line = 5;

// Control characters become blanks while one byte is still one column, so the columns keep their
// places. Without the unsigned cast, bytes from 128 up could count as negative and be blanked too.
std::string shown_text(std::string_view oem) {
  std::string text(framework::trim_right_blanks_and_nul(oem));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return platform::oem_to_utf8(text);
}

// The window of configuration line 5; the default when the line holds no
// sensible window.
PictureWindow window_of(std::string line) {
  const int n = static_cast<int>(line.size());
  PictureWindow w;
  w.left = framework::Idp13(1, n, line);
  w.bottom = framework::Idp13(2, n, line);
  w.right = framework::Idp13(3, n, line);
  w.top = framework::Idp13(4, n, line);
  w.rows = framework::Idp13(5, n, line);
  w.columns = framework::Idp13(6, n, line);
  if (w.left < 1 || w.right > 80 || w.left > w.right || w.top < 1 || w.bottom < w.top) return PictureWindow{};
  return w;
}

class Layout {
 public:
  // The first page exists from the start, as page() needs one to return. At least 4 lines per page
  // leave room for rows under a repeated head.
  explicit Layout(int page_lines) : page_lines_(std::max(page_lines, 4)) { report_.pages.emplace_back(); }

  void take(const PrintItem& item) {
    if (!item.control) {
      add_line({shown_text(item.text), false});
      return;
    }
    switch (meaning_of(item.code)) {
      case Control::part_begins:
        if (!page().lines.empty()) new_page();
        break;
      case Control::keep_together:
        // With 50 of 56 lines used, a block of 6 stays and one of 7 moves. A block longer than a
        // page starts on a fresh one and runs over.
        if (item.sub_code > remaining() && !page().lines.empty()) new_page();
        break;
      case Control::table_head:
        head_.clear();
        taking_head_ = true;
        // Off while the head is being collected, so a page break inside it does not repeat half a
        // head.
        in_rows_ = false;
        break;
      case Control::table_rows:
        taking_head_ = false;
        in_rows_ = true;
        break;
      case Control::table_end:
        taking_head_ = false;
        in_rows_ = false;
        head_.clear();
        break;
      case Control::heading: {
        const std::string title = shown_text(item.text);
        // The break has to come before the outline entry is made, or the entry would name the full
        // page instead of the one add_line writes to.
        if (remaining() < 1) new_page();
        report_.outline.push_back(
            {std::string(framework::trim_blanks(title)), current_page(), static_cast<int>(page().lines.size())});
        add_line({title, true});
        break;
      }
      case Control::program_version:
        // The first version that is not blank wins.
        if (report_.version.empty()) report_.version = std::string(framework::trim_blanks(shown_text(item.text)));
        break;
      case Control::reserve_picture: reserve_ = std::clamp(item.sub_code, 0, page_lines_); break;
      case Control::picture_config:
        if (item.sub_code == window_config_line) window_ = window_of(item.text);
        break;
      case Control::play_picture: place_picture(item); break;
      case Control::part_ends:
      case Control::nothing: break;
    }
  }

  Report finish() {
    // A break with nothing after it leaves an empty last page, which is dropped; a sole page stays
    // even when empty.
    if (report_.pages.size() > 1 && report_.pages.back().lines.empty()) report_.pages.pop_back();
    return std::move(report_);
  }

 private:
  Page& page() { return report_.pages.back(); }
  int current_page() const { return static_cast<int>(report_.pages.size()) - 1; }
  int remaining() { return page_lines_ - static_cast<int>(page().lines.size()); }

  void new_page() {
    report_.pages.emplace_back();
    // The head of a table whose rows go on: once more at the top, unless
    // it would leave too little room for rows.
    if (in_rows_ && static_cast<int>(head_.size()) <= page_lines_ / 2)
      for (const PageLine& line : head_) page().lines.push_back(line);
  }

  void add_line(PageLine line) {
    if (remaining() < 1) new_page();
    if (taking_head_) head_.push_back(line);
    page().lines.push_back(std::move(line));
  }

  void place_picture(const PrintItem& item) {
    PagePicture picture;
    picture.window = window_;
    picture.file = std::string(framework::trim_blanks(item.text));
    picture.lines = reserve_ > 0 ? reserve_ : std::min(window_.bottom - window_.top + 1, page_lines_);
    // Reservation and window serve one picture only; the next must not inherit them.
    reserve_ = 0;
    window_ = PictureWindow{};
    if (picture.lines > remaining() && !page().lines.empty()) new_page();
    // A repeated head may have taken part of the new page: after 4 head lines, a picture of 56
    // lines is cut to 52.
    picture.lines = std::min(picture.lines, remaining());
    picture.first_line = static_cast<int>(page().lines.size());
    // Blank lines fill the reserved space, so later text lands below the picture.
    for (int k = 0; k < picture.lines; ++k) page().lines.push_back({});
    page().pictures.push_back(std::move(picture));
  }

  int page_lines_;
  Report report_;
  std::vector<PageLine> head_;
  bool taking_head_ = false;
  bool in_rows_ = false;
  int reserve_ = 0;
  PictureWindow window_;
};

}  // namespace

Report lay_out(const PrintList& list, int page_lines) {
  Layout layout(page_lines);
  for (const PrintItem& item : list.items) layout.take(item);
  Report report = layout.finish();
  report.notes = list.notes;
  return report;
}

}  // namespace textavo

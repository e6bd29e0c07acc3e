// The screens of the check options step (St_m6, St_m6a).
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "beam/input/check_options.h"
#include "beam/input/options_step.h"
#include "beam/input/st_bd.h"
#include "beam/input/strein_words.h"
#include "framework/core/mask_header.h"
#include "framework/window/buttons_frames.h"
#include "framework/window/field_display.h"
#include "framework/window/field_help.h"
#include "framework/window/field_input.h"
#include "framework/window/mask_reader.h"
#include "framework/window/screen_images.h"
#include "framework/window/table_input.h"
#include "framework/window/text_cells.h"
#include "incl/mpull.h"
#include "incl/tabelle.h"
#include "section/field_position.h"

namespace beam {
namespace {

namespace rc = framework::iret_code;

constexpr int help_options = -84;
constexpr int left_column = 7;
constexpr int right_column = 42;

// One box of the screen: where, its caption, and what choosing it does.
struct Box {
  int column;
  int row;
  std::string caption;
  bool active;
  int pressed;
  enum class Kind { preset_1, preset_2, option_1, option_2, actions, support_texts, save } kind;
  int value;  // preset number or option word
};

class OptionsStep {
 public:
  explicit OptionsStep(OptionsVariant v) : v_(v), mask_(v == OptionsVariant::first ? 86 : 83) {}
  int run();

 private:
  void read_texts();
  std::vector<Box> boxes() const;
  void draw(const std::vector<Box>& all, const std::vector<int>& hot) const;
  bool choose(const Box& b);
  void warn_few_elements() const;

  OptionsVariant v_;
  int mask_;
  std::array<std::string, 25> lines_;  // mask 86 or 83
  std::array<std::string, 4> foot_;    // mask 84
};

void OptionsStep::read_texts() {
  framework::rdmsk(st_bd.input_mask_file, 84);
  for (int k = 1; k <= 3; ++k) foot_[static_cast<std::size_t>(k)] = framework::msktxt(k).substr(0, 40);
  framework::rdmsk(st_bd.input_mask_file, 85);
  framework::rdmsk(st_bd.input_mask_file, mask_);
  for (int k = 1; k <= 24; ++k) lines_[static_cast<std::size_t>(k)] = framework::msktxt(k);
}

std::vector<Box> OptionsStep::boxes() const {
  std::vector<Box> all;
  for (int n = 1; n <= 4; ++n)
    all.push_back({left_column, 5 + n, lines_[static_cast<std::size_t>(n)].substr(0, 34), true,
                   nopt1(strein, 1) == n ? 1 : 0, Box::Kind::preset_1, n});
  for (const OptionBox& b : group_1_boxes(strein, v_)) {
    if (!b.offered && v_ == OptionsVariant::second && b.row >= 16 && word(strein, istr::deflection_check) == 1)
      continue;
    all.push_back({left_column, b.row, lines_[static_cast<std::size_t>(b.caption_line)].substr(0, 34),
                   b.offered && nopt1(strein, 1) == 4, nopt1(strein, b.word) == 1 ? 1 : 0, Box::Kind::option_1,
                   b.word});
  }
  for (int n = 1; n <= 3; ++n)
    all.push_back({right_column, 5 + n,
                   lines_[static_cast<std::size_t>(n)].size() > 34 ? lines_[static_cast<std::size_t>(n)].substr(34, 34)
                                                                   : std::string(),
                   true, nopt2(strein, 1) == n ? 1 : 0, Box::Kind::preset_2, n});
  for (const OptionBox& b : group_2_boxes(strein, v_)) {
    const std::string caption = b.mask == 84 ? foot_[static_cast<std::size_t>(b.caption_line)].substr(0, 34)
                                             : lines_[static_cast<std::size_t>(b.caption_line)].substr(0, 34);
    const bool actions = b.word == 3;
    all.push_back({right_column, b.row, caption, b.offered && nopt2(strein, 1) == 3, nopt2(strein, b.word) == 1 ? 1 : 0,
                   actions ? Box::Kind::actions : Box::Kind::option_2, b.word});
  }
  all.push_back(
      {right_column, 22, foot_[1].substr(0, 34), true, nopt3(strein, 1) == 1 ? 1 : 0, Box::Kind::support_texts, 0});
  all.push_back({right_column, 23, foot_[2].substr(0, 34), true, 0, Box::Kind::save, 0});
  return all;
}

void OptionsStep::draw(const std::vector<Box>& all, const std::vector<int>& hot) const {
  for (std::size_t i = 0; i < all.size(); ++i)
    framework::Lmknop(all[i].column, all[i].row, option_box_width, all[i].caption, all[i].active ? hot[i] : 0,
                      all[i].pressed);
}

bool OptionsStep::choose(const Box& b) {
  switch (b.kind) {
    case Box::Kind::preset_1: choose_group_1_preset(strein, v_, b.value); return true;
    case Box::Kind::preset_2: choose_group_2_preset(strein, v_, b.value); return true;
    case Box::Kind::option_1: toggle_group_1(strein, v_, b.value); return true;
    case Box::Kind::option_2: nopt2(strein, b.value) = nopt2(strein, b.value) == 1 ? 0 : 1; return true;
    case Box::Kind::support_texts: nopt3(strein, 1) = nopt3(strein, 1) == 1 ? 0 : 1; return true;
    case Box::Kind::save: {
      framework::Lmknop(b.column, b.row, option_box_width, b.caption, 0, 1);
      const bool saved = write_options_file(strein);
      framework::Lmknop(b.column, b.row, option_box_width, b.caption, 0, 0);
      if (!saved) framework::Pomoc(message_options_not_saved);
      return false;
    }
    case Box::Kind::actions:
      Einwwahl(mask_);
      framework::Eas();
      framework::rdmsk(st_bd.input_mask_file, 99);
      framework::Lmfill(3, 3, 1, 30, 2);
      read_texts();
      return true;
  }
  return false;
}

void OptionsStep::warn_few_elements() const {
  if (v_ == OptionsVariant::first && field_with_few_elements(strein) != 0) framework::Pomoc(message_few_elements);
}

int OptionsStep::run() {
  framework::Eas();
  framework::rdmsk(st_bd.input_mask_file, 99);
  // The title frame of the step over the program's subtitle.
  framework::Lmfill(3, 3, 1, 30, 2);
  read_texts();
  clear_not_offered(strein, v_);
  bool redraw = true;
  std::vector<Box> all;
  std::vector<int> hot;
  int first = 2;  // the boxes are drawn by the step itself
  for (;;) {
    if (redraw) {
      framework::Lmfill(6, 2, 18, 78, 2);
      all = boxes();
      // Over all boxes, active or not, so that a box keeps its letter; the
      // save button, the support-text switch and the presets first, since
      // there are more boxes than letters.
      std::vector<std::size_t> order;
      for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].kind == Box::Kind::save || all[i].kind == Box::Kind::support_texts) order.push_back(i);
      for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].kind == Box::Kind::preset_1 || all[i].kind == Box::Kind::preset_2) order.push_back(i);
      for (std::size_t i = 0; i < all.size(); ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
      std::vector<std::string> captions;
      for (std::size_t i : order) captions.push_back(all[i].caption);
      const std::vector<int> letters = hot_positions(captions);
      hot.assign(all.size(), 0);
      for (std::size_t k = 0; k < order.size(); ++k) hot[order[k]] = letters[k];
      draw(all, hot);
      redraw = false;
    }
    mpull.help_topic_1 = help_options;
    mpull.help_topic_2 = 0;
    int iret = 0;
    framework::Endc(first, iret);
    bool hit = false;
    for (std::size_t i = 0; i < all.size() && !hit; ++i) {
      if (!all[i].active) continue;
      if (framework::Lmtein(all[i].column, all[i].row, option_box_width, all[i].caption, hot[i], 2, 1).hit == 0)
        continue;
      hit = true;
      redraw = choose(all[i]);
    }
    if (hit) continue;
    switch (iret) {
      case rc::previous_field:
      case rc::previous_field_arrow:
      case rc::next_field:
      case rc::next_field_arrow: continue;
      case rc::leave_mask:
      case rc::previous_page: mpull.help_topic_1 = 0; return iret;
      default:
        mpull.help_topic_1 = 0;
        warn_few_elements();
        return rc::next_page;
    }
  }
}

}  // namespace

void Einwwahl(int mask) {
  framework::Sarewin(1, 3, 1, 24);
  section::Savepos(1, 3);
  framework::rdmsk(st_bd.input_mask_file, 87);
  framework::Lmfens(framework::mskpar(5), framework::mskpar(6), framework::mskpar(7), framework::mskpar(8));
  framework::rdmsk(st_bd.input_mask_file, 89);
  const std::string title = framework::msktxt(1).substr(0, 31);
  const std::string all_caption = framework::msktxt(2).substr(0, 40);
  const TabelleCom saved_table = tabelle_com;
  tabelle_com = TabelleCom{};
  framework::rdmsk(st_bd.input_mask_file, 88);
  int c0 = 2, first_row = 10, footer_row = 20;
  framework::Tabpar(c0, first_row, footer_row, 0);
  framework::Lmtief(first_row - 3, c0 + 4, 31, title);
  int rows = std::max(word(strein, istr::action_count), 1);
  int j = 1, line = 0, mode = 1, table_iret = 0, setup = 0;
  framework::tabelle(setup, rows, line, mode, table_iret);
  int leave_code = rc::next_page;
  for (;;) {
    int prepare = 3;
    framework::tabelle(prepare, j, line, mode, table_iret);
    int iret = rc::next_field;
    if (j <= word(strein, istr::action_count)) {
      char number[4];
      std::snprintf(number, sizeof number, "%2d", j % 100);
      framework::Fnw(c0 + 4, line, 2, number);
      framework::Lmtief(line, c0 + 12, 18, strein.Einw[static_cast<std::size_t>(j - 1)].name.str());
      auto& word = strein.Nopt3[static_cast<std::size_t>(j)];
      mpull.help_topic_1 = help_options;
      mpull.help_topic_2 = 0;
      mpull.yes_no = 1;
      float typed = 0;
      std::string buffer;
      framework::Fne(c0 + 32, line, 4, "f1.0", static_cast<float>(word), "N", static_cast<float>(word), "", iret, mode,
                     typed, buffer);
      mpull.yes_no = 0;
      if (mode == 2 && iret == rc::accepted) {
        word = std::lround(typed) == 1 ? 1 : 0;
        if (word == 1) nopt2(strein, 9) = 0;
        iret = rc::next_field;
      }
    }
    if (mode == 2 && iret == rc::leave_mask) {
      leave_code = rc::leave_mask;
      break;
    }
    // The all-actions button in the table's last row.
    if (mode == 2 && framework::Lmtein(c0 + 4, footer_row, 40, all_caption, 1, 2, 1).hit != 0) {
      toggle_all_actions(strein);
      mode = 1;  // redraw the rows
    }
    framework::Lmknop(c0 + 4, footer_row, 40, all_caption, 1, nopt2(strein, 9) == 1 ? 1 : 0);
    int code = iret;
    framework::tabelle(code, j, line, mode, table_iret);
    if (table_iret == rc::leave_mask) {
      leave_code = rc::leave_mask;
      break;
    }
    if (table_iret != rc::previous_field && table_iret != rc::next_field) {
      leave_code = table_iret;
      break;
    }
  }
  if (leave_code != rc::leave_mask) finish_action_choice(strein);
  mpull.help_topic_1 = 0;
  tabelle_com = saved_table;
  framework::Sarewin(2, 3, 1, 24);
  section::Savepos(2, 3);
  framework::rdmsk(st_bd.input_mask_file, mask);
}

std::vector<int> hot_positions(const std::vector<std::string>& captions) {
  std::array<bool, 26> taken{};
  std::vector<int> positions;
  for (const std::string& c : captions) {
    int position = 0;
    for (std::size_t i = 0; i < c.size() && position == 0; ++i) {
      const auto ch = static_cast<unsigned char>(c[i]);
      if (!std::isalpha(ch) || ch > 127) continue;
      const int letter = std::toupper(ch) - 'A';
      if (taken[static_cast<std::size_t>(letter)]) continue;
      taken[static_cast<std::size_t>(letter)] = true;
      position = static_cast<int>(i) + 1;
    }
    positions.push_back(position);
  }
  return positions;
}

void St_m6(int& code) {
  OptionsStep step(OptionsVariant::first);
  code = step.run();
}

void St_m6a(int& code) {
  OptionsStep step(OptionsVariant::second);
  code = step.run();
}

}  // namespace beam

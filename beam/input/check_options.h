// The check options of the beam: the two groups of on/off words with their
// presets (Nopt1, Nopt2), the per-action choice of the load sketches
// (Nopt3), which options the two calculation variants offer, and the
// options file of new positions. Without the screen.
#pragma once

#include <vector>

#include "beam/input/strein.h"

namespace beam {

inline constexpr int message_few_elements = -112;
// The defaults of new positions could not be stored; the former stay.
inline constexpr int message_options_not_saved = -123;

// St_m6 serves the calculation variant 1 (Istr(19) = 1), St_m6a the other.
enum class OptionsVariant { first, second };

// One option box of a group: its screen row, the word it switches (the
// index k of Nopt1(k) or Nopt2(k)), the mask and line of its caption,
// whether it is offered. The box of word 3 of group 2 is the button of the
// per-action choice.
struct OptionBox {
  int row;
  int word;
  int mask;
  int caption_line;
  bool offered;
};
std::vector<OptionBox> group_1_boxes(const Strein& s, OptionsVariant v);
std::vector<OptionBox> group_2_boxes(const Strein& s, OptionsVariant v);
// Sets to 0 the words of the boxes that are not offered.
void clear_not_offered(Strein& s, OptionsVariant v);

// Presets: group 1 item 1 to 4 (4 the user's own choice), group 2 item 1
// to 3 (3 the user's own choice). A choice of the current item changes
// nothing; otherwise the words are set, the preset stored and the words not
// offered cleared.
void choose_group_1_preset(Strein& s, OptionsVariant v, int n);
void choose_group_2_preset(Strein& s, OptionsVariant v, int n);

// The word that excludes Nopt1(k) (0 for none): of variant 1 the pairs 5
// and 8, 6 and 9, 7 and 10 choose one section once for every combination,
// once for the governing ones only.
int exclusive_partner(OptionsVariant v, int k);
// Toggles Nopt1(k); switched on, its partner goes off.
void toggle_group_1(Strein& s, OptionsVariant v, int k);

// The per-action choice: action k (1-based) chosen or not; chosen, the
// all-actions switch goes off.
void choose_action(Strein& s, int k, bool chosen);
// Toggles the all-actions switch Nopt2(9); on, no single action is chosen.
void toggle_all_actions(Strein& s);
// On leaving the choice forwards or back: Nopt2(3) says whether it chooses
// anything (all actions, or at least one).
void finish_action_choice(Strein& s);

// The first field (1-based) with fewer than 5 elements when one of Nopt2(4),
// Nopt2(5), Nopt2(8), Nopt2(10) is on; 0 when none.
int field_with_few_elements(const Strein& s);

// Writes the options of |s| as the defaults of new positions, the 31
// records the reader takes, into the current directory; the file is
// replaced whole or not at all. False when it could not be written (the
// former file is then as it was).
bool write_options_file(const Strein& s);

}  // namespace beam

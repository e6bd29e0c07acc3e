// The check options step of the steel-beam input: its option boxes, the
// texts of its masks, and the test of a positive value that several input
// windows share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace beam {

// Width of an option box; the presets of group 2 start behind it.
inline constexpr int option_box_width = 34;

// One option box at |column|, |row| with the first |length| characters of
// |caption|. Mode 2 tests the box (hot key or click); a hit toggles |word|
// between 0 and 1 and gives |code| the field return code of the hit. Mode
// 1, or a hit, draws the box pressed when |word| is 1. A hot key position
// of 0 makes the box inactive: it is drawn, never toggled.
void Optknopf(int column, int row, std::string_view caption, int length, int hot_key, int& code, int mode, int& word);

// Text line n of the current mask: half 0 the whole line, half 1 the text
// from column 35 on.
std::string Opttext(int n, int half);

// True (after showing |message|) when the value is negative or its
// magnitude is below the sign tolerance 1e-5; false, silently, otherwise.
bool Sterrl(float value, int message);

}  // namespace beam

namespace beam {

// The check options step of calculation variant 1 (St_m6) and of the
// other (St_m6a): the presets and option boxes of both groups, the
// support-text switch and the button that stores the options as the
// defaults of new positions. |code| takes the return code: 1 forwards, 3
// leave, 5 back.
void St_m6(int& code);
void St_m6a(int& code);

// The per-action choice window: for each action whether the listings
// and pictures show it (Nopt3(k + 1)), and the all-actions switch; on
// leaving forwards or back Nopt2(3) says whether it chooses anything.
// Reads mask |mask| again on return.
void Einwwahl(int mask);

// Hot letters without clashes: for each caption in screen order the
// position (1-based) of its first letter A to Z that no caption before
// took, 0 when none is left.
std::vector<int> hot_positions(const std::vector<std::string>& captions);

}  // namespace beam

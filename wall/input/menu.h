// The input-group menu of kuvi1 ("DIREKTANSPRUNG DER EINGABEZIELE"): the
// nine input groups and the end entry; a new position is led through the
// groups in a fixed order by offering only the groups already reached.
//
//   entry  text  mask                       guided: offered next  group word
//     1    744   wall polygon (Stuetz)       2                     1
//     2    745   soil layers                 3                     2
//     3    746   soil values                 4, 5, 6, 7            3
//     4    747   groundwater                 -                     4
//     5    748   loads                       -                     5
//     6    749   anchors                     -                     6
//     7    750   design sections             8                     (unchanged)
//     8    751   calculation type            9                     7
//     9    752   listing switches (Kuvi31)   -                     8
//    10          "Ende der Eingabe"
//
// Esc in the menu or in any mask abandons the input of the position;
// when the model differs from the one the menu started with, it first asks
// "Eingabe verwerfen? (J/N)": J abandons, N goes back to where Esc was
// pressed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace wall {

// Mode 1 new position (defaults of Kuvini, every mask state word 1), 2 new
// position without clearing the model, 3 stored position (already read).
// On return kuviex.Mret is 0 (ended through entry 10) or 3 (abandoned).
void kuvi1w(int mode);

// The 25 flags: Menfwr copies flags 1..count (count at most 25) into save
// area 1, 2 or 3, clears them and returns the count; Menfrd copies the area
// back.
int Menfwr(int count, std::array<std::int32_t, 25>& flags, int area);
void Menfrd(int count, std::array<std::int32_t, 25>& flags, int area);

// A 2-byte word as a 4-byte integer.
int Int4h(std::int16_t value);

// The mask of entry k (1..9); an entry whose mask is not in this version
// says so in the menu's message line and returns as if left with PgDn.
// Tests put doubles in.
std::array<std::function<void()>, 9>& group_masks();
// The mask of a group that is not available yet.
void group_not_available(int entry);

// Esc with a changed model: asks whether the input is to be thrown away;
// true (J) leaves, false (N, Esc) goes back. An unchanged model leaves at
// once.
bool input_may_be_abandoned();

// Numbered texts of the menu.
inline constexpr int menu_first_text = 744;
inline constexpr int menu_last_text = 752;
inline constexpr int not_available_text = 990;
inline constexpr int abandon_question_text = 991;

}  // namespace wall

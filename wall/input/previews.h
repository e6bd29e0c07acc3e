// The preview pictures of kuvi1's soil masks in the picture window of the
// mask: the system as far as it is entered, with the element that the mask
// edits. Each one takes the value range of the plot library's drawing kind,
// widens it to the left by an eighth of its width and downwards by a quarter
// of its height (a sixteenth and an eighth in a plot window larger than 0.75
// of the screen), draws the scale axes with the unit text 712 and its title.
//
//   picture  title  range  drawn                                   used by
//   Plschi   553    1      wall, layers (the line being edited     layers, soil values
//                          marked with its point numbers)
//   Plener   554    1      wall, layers, groundwater with its      groundwater
//                          point numbers; nothing without it
//   Plober   555    2      wall, layers, groundwater, loads;       loads
//                          nothing without loads
//   Planke   556    2      wall, layers, groundwater, anchors      anchors
#pragma once

namespace wall {

void Plschi();
void Plener();
void Plober();
void Planke();

inline constexpr int layers_picture_title = 553;
inline constexpr int groundwater_picture_title = 554;
inline constexpr int loads_picture_title = 555;
inline constexpr int anchors_picture_title = 556;

}  // namespace wall

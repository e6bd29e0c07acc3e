// The supports step of the steel-beam input: the support kinds, springs
// and bearing states of the nodes of the three levels, one level shown at
// a time, and the checks that answer with a message of the input mask
// file.
#pragma once

#include <cstdint>
#include <string_view>

namespace beam {

// The step. Returns 5 to go back, 3 when left with Esc, else the forward
// code with which the list was left.
int St_m4();

// The two bearing-state buttons of a row of direction x: the first at
// |column|, |width_1| cells, sets |node_code| to 1 (sliding), the second at
// |column| + |width_1|, |width_2| cells, to -1 (fixed); the button of the
// current state is drawn pressed. Only the first characters of the
// captions that fit are shown; the hot key of the first button is at
// |hot_position|, of the second at 1. Returns 1 without drawing while the
// table is tested, the cursor is in the status line and no mouse button is
// pressed, else 0.
int Festlos(int column, int row, int width_1, int width_2, int hot_position, std::string_view caption_1,
            std::string_view caption_2, std::int16_t& node_code, int& iret, int mode);

// The leaving check of one spring value: 0 when it is positive beyond the
// sign tolerance; otherwise message -76 and 2 when |wanted| is the
// direction shown, or 1 after |current| has been switched to |wanted|.
int Federtest(float spring, int wanted, int& current);

// The kind button of the selector under a point given in cell widths from
// the left and cell heights from the top of the screen: 0 .. 8 in
// directions x and y, 0 .. 9 in z, or -1 beside the buttons. The buttons are
// 3 cell heights high from 19.5 cell heights; in x 7 cell widths wide from
// 8i + 3.5, in y and z 6 wide from 7i + 4.5.
int selector_button_at(double x_cells, double y_cells, int direction);

}  // namespace beam

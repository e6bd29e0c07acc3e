// The pictures of the reinforced-concrete design sections: the wall outline
// with its numbered points and the horizontal sections of the stem (design
// table 1) and the vertical sections of the base (design table 2) as dashed
// lines across the picture. PLSCHA is the drawing of the input listing,
// PLSCHN and PLSCHV the previews of the input program's design mask; the
// section a mask edits (`gracom.highlight`, 1-based) is drawn in pen 12 with
// circles at its two wall points.
#pragma once

namespace wall {

// Title 851: base points, horizontal and vertical sections.
void PLSCHA();
// Title 812: horizontal sections.
void PLSCHN();
// Title 813: vertical sections.
void PLSCHV();

// The horizontal sections: at their height when a point number is below 1,
// else the straight line through their two wall points, across the window
// less a fortieth of its width at each end. A section whose two points have
// the same x has no such line: it is not drawn, and in list mode a picture
// note says so.
void PPSCHN(int pen, int pen2);
// The vertical sections, the same with x and y exchanged; while a section is
// highlighted, the other sections at its position are not drawn.
void PPSCHV(int pen, int pen2);
// The numbers of the wall points; on the screen the numbers at the points
// drawn last are painted over with the erase pen first.
void PPMNUM(int pen);

}  // namespace wall

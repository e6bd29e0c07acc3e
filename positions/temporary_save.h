// The two small routines that the position manager and the single-position
// start share: the question whether the unsaved input of a position that
// is handed back stays as a temporary save, and the switch that allows a
// change of the project while the manager's menu waits.
#pragma once

namespace positions {

// 1 when the user keeps a temporary save (the host's dialog 112), else 0.
int Tempsdlg();
// The project-change lock word: 0 the project dialogs may change the
// project, 1 they may not; any other value changes nothing.
void Tempsflag(int value);

}  // namespace positions

// The combinations window of the actions and loads step: the actions
// named, typed and given their factors, and the number of combinations.
#pragma once

namespace beam {

// The window over the loads table. |code| is the framework's return code:
// on return 1 goes on, 5 back to the loads table; a leave request inside
// the window comes back as 5.
void St_m5a(int& code);

}  // namespace beam

// The pictures of the load-code schemes 2 to 4 in the angle window of the
// general data ("stahtr16.met" to "stahtr18.met" of the input masks).
#pragma once

namespace beam {

// mkstahtrbild DIR: writes the three metafiles into DIR; 0 on success, 1
// with a message on standard error.
int mkstahtrbild_main(int argc, char** argv);

}  // namespace beam

// Felauf: the solver run of one analysis run; Feergeb: its result file
// read back into one Lastfall per FE load case with the stations along the
// beam and the support reactions per direction. Errors are 20/3/detail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "beam/calc/kernel_model.h"

namespace kavo2 {

// Detail codes of the finite-element step (Code3 with Code2 = 3).
enum FeStepError : std::int32_t {
  fe_model_failed = 1,      // node list, loads, load cases, output points
  fe_no_memory = 2,         // reading the result file
  fe_input_file = 3,        // the input file cannot be written
  fe_result_file_open = 4,  // the result file cannot be opened or closed
  fe_result_file_bad = 5,   // incomplete, off its patterns or not matching the model
  fe_solver_failed = 6,     // the solver refused the model or failed in it
};

// Runs the solver on the input file of the run (fe_input_name) in the
// current directory,
// handing it the file's real path. 0, or -1 with the solver's status number
// and message kept in |ergebnis| (solver_status, solver_text).
int Felauf(std::int16_t theorie, Ergebnismodell& ergebnis);

// What the reader needs of an FE node: its position along the beam, the
// element that starts at it (length factor between the solver's local
// positions and positions along the beam, section number, cosine and sine
// of the angle from the section axes to the principal axes in which the
// solver computed it, 1 and 0 for an unturned element) and which restraint
// groups it carries (X: Tx, Rx or Wx; Y: Ty or Ry; Z: Tz or Rz).
struct ResultNode {
  double x = 0.0;
  double length_factor = 1.0;
  std::uint16_t qs = 0;
  double c = 1.0;
  double s = 0.0;
  bool x_group = false;
  bool y_group = false;
  bool z_group = false;
};

// Reads the result file |file| of the run over the FE nodes |nodes| into
// |ergebnis|.lastfaelle (replacing what is there), merging at element
// boundaries where |ergebnis|.erstordnung asks for it, and sets
// |zustand|.torsion when a station carries torsion. 0, or -1 with |fehler|
// set (20/3/2, 4 or 5).
int Feergeb(const Eingabemodell& m, const std::vector<ResultNode>& nodes, std::string_view file, Rechzustand& zustand,
            Ergebnismodell& ergebnis, Fehlersatz& fehler);

}  // namespace kavo2

// sketch_probe MODE: the sketch window of the steel-beam input (mode 3
// structural system, 4 supports, 5 actions, 6 extra segment lists) over a
// fixture beam, started in the program directory of an installation: the
// program start of the framework, the fixture beam, Ss_zeich(MODE), exit.
// sketch_probe wahl: the choice of the shown action (St_lfal) instead,
// which prints "gezeigt N" with the shown action afterwards.
//
// The fixture: two fields of 2.5 and 3.5 m (a haunch in field 1, a hole and
// a hinge in field 2), segment list 1 one segment of 6 m, segment list 2
// two of 3 m; supports of several types; a point load and a line load in
// action 1, a moment in action 2; one Z group of the extra lists.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "beam/input/program_identity.h"
#include "beam/input/system_sketch.h"
#include "beam/input/strein.h"
#include "framework/core/start_job.h"
#include "framework/window/exit_chain.h"
#include "framework/window/host_messages.h"
#include "framework/window/window_setup.h"
#include "platform/host/host.h"
#include "platform/system/process.h"

namespace {

void fixture_beam() {
  strein = Strein{};
  Strein& s = strein;
  s.Istr[1] = 3, s.Rstr[5] = 1, s.Einhl = platform::Text<2>(" m");
  s.Rstr[7] = 1;
  s.Istr[45] = 1;
  s.Istr[46] = 1, s.Abschn1[0].length = 6;
  s.Istr[47] = 2, s.Abschn2[0].length = 3, s.Abschn2[1].length = 3;
  s.Abschn2[0].hinge_count = 1, s.Abschn2[0].hinge_positions[0] = 1.5f;
  s.Istr[48] = 2, s.Feld[0].length = 2.5f, s.Feld[1].length = 3.5f;
  Feldsatz& f1 = s.Feld[0];
  f1.Vouanz = 1, f1.Voutyp[0] = 'U', f1.Voua[0] = 1.5f, f1.Voul[0] = 1, f1.Vouqa[0] = 1, f1.Vouqe[0] = 2;
  Feldsatz& f2 = s.Feld[1];
  f2.Lochanz = 1, f2.Locha[0] = 1, f2.Lochl[0] = 0.5f;
  f2.Gelanz = 1, f2.Gelpos[0] = 2.5f;
  s.Knoten1[0] = Knotsatz{-1, 2, 0, 0, 0};
  s.Knoten1[1] = Knotsatz{1, 3, 0, 0, 0};
  s.Knoten2[0].support_type = 0, s.Knoten2[1].support_type = 2, s.Knoten2[2].support_type = 0;
  s.Knoten3[0].support_type = 2, s.Knoten3[1].support_type = 9, s.Knoten3[2].support_type = 1;
  s.Lager3[1].below = 1, s.Lager3[1].rigid_below = 1;
  s.Istr[44] = 2;
  s.Einw[0].number = 1, s.Einw[0].name = platform::Text<16>("Eigenlast");
  s.Einw[1].number = 2, s.Einw[1].name = platform::Text<16>("Nutzlast");
  s.Istr[21] = 1;
  s.Istr[50] = -1;
  s.Istr[8] = 3;
  s.Last[0] = Lastsatz{1, 0, platform::Text<3>("Z  "), 'P', 2.5f, 0, 0, 0, 20, 0};
  s.Last[1] = Lastsatz{1, 2, platform::Text<3>("Z  "), 'q', 0, 0, 0, 3.5f, 5, 5};
  s.Last[2] = Lastsatz{2, 0, platform::Text<3>("Y  "), 'M', 4, 0, 0, 0, 12.5f, 0};
  s.Istr[17] = 1, s.Istr[42] = 0, s.Istr[43] = 1;
  s.Zusatz[0][1] = Zusatzsatz{1, 2, 0, 6, 6, 1, 0.02f};
}

void probe() {
  const std::vector<std::string> args = platform::program_arguments();
  const bool choice = args.size() == 2 && args[1] == "wahl";
  const int mode = args.size() == 2 ? std::atoi(args[1].c_str()) : 0;
  if (!choice && (mode < 3 || mode > 6)) {
    std::cerr << "Aufruf: sketch_probe 3|4|5|6|wahl\n";
    platform::exit_program(2);
  }
  framework::install_window_start();
  framework::StartReport report;
  const int code = framework::run_program_start(beam::input_program_identity(), report, std::cerr);
  if (code != 0) platform::exit_program(code);
  fixture_beam();
  if (choice) {
    beam::St_lfal();
    std::cout << "gezeigt " << strein.Istr[50] << std::endl;
  } else {
    beam::Ss_zeich(mode);
  }
  platform::exit_program(0);
}

}  // namespace

int main(int argc, char** argv) {
  return framework::run_in_window(argc, argv, [] { probe(); });
}

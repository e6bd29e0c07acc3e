// The end-plate joint as the kernel reads it from "arb1" and the results it
// writes to "arb3". Units: lengths and throats mm, areas mm2, section moduli
// mm3, forces kN, moments kNm, stresses N/mm2.
#pragma once

#include <string>
#include <vector>

namespace endplate {

// Input of one joint. The meanings of the options are the kernel's:
//  Profil    2: section given by its plates (welded, no root radius);
//            0 or 1: rolled section with root radius Pr.r.
//  Nachweis  plate check (ours): 0 Elastisch-Plastisch (elastic prying
//            forces, plastic plate resistance, DIN 18800-1 7.5.3);
//            1 Plastisch-Plastisch (a hinge at the flange may form, the
//            prying force grows until the bolt line yields, DIN 18800-1
//            7.5.4); 2 as 0, with the effective plate width la of a bolt row
//            given by the engineer in place of the yield-line width.
//  la        effective plate width of a bolt row for Nachweis 2 [mm].
//  Material  0 St 37-2, 1 St 52-3 (DIN 18800-1 Table 1), beam and plate.
//  Buendig   1 flush plate; 0 projecting as Oben says.
//  Oben      0 beyond the lower flange, 1 beyond the upper, 2 beyond both.
//  Vardo     (ours) 0 the plate thickness is chosen from the series and its
//            checks are listed; 1 the required thickness dperf is given in
//            place of the plate checks (the plate chosen in the same way).
//  Reihe     bolts per row: 0 two, 1 four.
//  Rund      (ours) 1: the root radius of a rolled section widens the bolt
//            gauge (the wrench must clear the fillet); 0: it does not. The
//            welds never lie in the fillet.
//  Schr_art  bolt type of the table (endplate_data.h).
//  u         (ours) degree of preload: the bolts are tightened to u F_v.
//  gm        gamma_M; 0 takes 1.1.
//  as, af1, af2  fillet weld throats of web, upper and lower flange; 0: the
//            kernel designs them.
//  Datei     1: the listing "ARB3.TMP" is written.
// Signs: Myd > 0 puts the lower flange (flange 2) in tension; Nd > 0 is
// tension.
struct JointInput {
  int profil = 1;
  double h = 0, b1 = 0, t1 = 0, b2 = 0, t2 = 0, s = 0, r = 0;
  int nachweis = 0;
  double la = 0;
  int material = 0;
  int buendig = 1;
  int vardo = 0;
  int reihe = 0;
  int oben = 0;
  int rund = 0;
  int schr_art = 0;
  double Myd = 0, Vzd = 0, Nd = 0;
  double dd = 0;
  double u = 0.9;
  double gm = 0;
  double as = 0, af1 = 0, af2 = 0;
  int datei = 0;
};

// A fatal input or geometry fault: the code of the error block (23-25,
// 32-48), the second code (0 to 99) and the text of the error line.
struct Fault {
  int code = 0;
  int second = 0;
  std::string text;
};

// One check of the design: design value against resistance.
struct Check {
  std::string name;      // "M1 / M1pl"
  double design = 0;
  double resistance = 0;
  // False for a value that is listed but not a limit of its own: with
  // Plastisch-Plastisch, M1 = M1pl at a hinge that has formed.
  bool counts = true;
  double utilisation() const;
};

// One result key in the order written.
struct ResultValue {
  std::string key;
  double value = 0;
  bool integer = false;
};

struct Design {
  std::vector<ResultValue> values;   // every result key
  std::vector<Check> checks;         // every check of the run
  std::vector<std::string> listing;  // lines of "ARB3.TMP"
  std::string bolt_name;
  int bolt_count = 0;
  double max_utilisation = 0;
  std::string governing;             // name of the governing check
  double value(const std::string& key) const;
};

}  // namespace endplate

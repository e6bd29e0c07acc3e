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
//  Buendig   1 flush plate; 0 projecting as Oben says. A flush side stands
//            out beyond the flange face by the outer weld's leg, rounded up
//            to 5 mm (ours: the outer fillet weld needs the plate under it).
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
  int kernel_listing = 0;  // key "Datei": 1 writes the listing "ARB3.TMP"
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
  std::string name;  // "M1 / M1pl"
  double design = 0;
  double resistance = 0;
  // False for a value that is listed but not a limit of its own: with
  // Plastisch-Plastisch, M1 = M1pl at a hinge that has formed.
  bool counts = true;
  double utilisation() const;
};

// One result key in the order written. Meanings (those marked "ours" are the
// kernel's own definitions):
//  dp       plate thickness chosen from the series (ours: smallest that
//           holds, 80 mm at most); dperf required thickness (bisection).
//  Zd       tension force of the flange of the governing bolt row.
//  c1, c3   (ours) flange face to bolt axis less 0.8 of the weld leg, bolt
//           axis to the prying contact, of the governing row.
//  M1/M1pl, M2/M2pl  moment at the flange face / at the bolt line of the
//           strip and their plastic resistances (M2pl with the holes out).
//  FQ/FQR, K/FQR  shear at the flange face, prying force; plate shear
//           resistance of the strip.
//  dsch     bolt shank diameter; NSchrd/NSchrRd tension of the most loaded
//           bolt / resistance of one bolt; Vad/VaRd shear per bolt (all
//           bolts share Vzd) / resistance; Vld/VlRd the same force / bearing
//           resistance of the plate; FVerf/FV (ours) direct tension share
//           of a bolt without prying / available preload u F_v.
//  aS, aF1, aF2  throats used; AwQ, lsq shear area and length per side of
//           the web welds; tauw = |Vzd|/AwQ; sigwRd = alpha_w fy,k/gamma_M;
//           VzRd = AwQ sigwRd.
//  AwNS, AwNF, lsn1, lsn2, lfn1, lfn2, sigw, sigwv, NRdS, NRdF, NRd  (ours)
//           weld pieces for the normal force (web middle, flange outer
//           faces over the web), their stress, comparison stress with the
//           shear, resistances.
//  WplwS, WplwF, lsm1, lsm2, lfm1, lfm2, bm1, bm2, MyRdS, MyRdF, MyRd  (ours)
//           plastic moduli of the moment pieces (web ends, flange
//           outstands), their lengths and moment resistances.
//  Zugzone  1 upper, 0 lower flange side in tension; Druckzone 1 the other
//           side in compression, 2 no compression side, 0 no tension;
//           Berechn 1 the outside row governs (cut I), 0 the inside row
//           (cut III).
//  a1, a3, e1..e6, w1..w3, hp, bp, bn1, bn2  geometry of the drawings:
//           a1 flange face to the row in a projection, e1 that row to the
//           plate edge, e2 / e6 rows across the tension / other flange of a
//           plate projecting on both sides (e2 across the projecting flange
//           otherwise), e3 between the rows inside the flanges, e4 upper
//           (Oben 1: lower) flush edge to its row, e5 lower plate edge to
//           the row above flange 2, a3 lower section face to that row;
//           w1 gauge, w2 inner to outer bolt of a four-bolt row, w3 edge.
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
  std::string governing;  // name of the governing check
  double value(const std::string& key) const;
};

}  // namespace endplate

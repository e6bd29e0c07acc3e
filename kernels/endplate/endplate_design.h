// Design of a bolted end-plate splice of an I section to DIN 18800-1 (11/90).
#pragma once

#include <variant>
#include <vector>

#include "kernels/endplate/endplate_model.h"

namespace endplate {

// The design of the joint with every result key, every check and the lines
// of the listing; or the faults of a joint whose bolts do not fit.
using DesignResult = std::variant<Design, std::vector<Fault>>;
DesignResult design_joint(const JointInput& joint);

// The equivalent T-stub strip of one bolt row: the plate spans from the
// flange face (cut I or III) over the bolt line (cut II) to the prying
// contact at c3 beyond it (lengths mm, forces kN, moments kNm).
struct StripInput {
  double Z = 0;      // tension of the row from the flange
  int n = 2;         // bolts in the row
  double c1 = 0;     // flange face to bolt axis
  double c3 = 0;     // bolt axis to the prying contact
  double b_eff = 0;  // effective width at the flange face
  double b_net = 0;  // effective width at the bolt line, holes deducted
  double t = 0;      // plate thickness
  double fy_d = 0;   // fy,k / gamma_M of the plate
  int nachweis = 0;  // 0 and 2 elastic prying, 1 plastic redistribution
};

struct StripResult {
  double K = 0, M1 = 0, M2 = 0, FQ = 0;
  double M1pl = 0, M2pl = 0, FQR = 0;
  double bolt_force = 0;  // per bolt, Z/n + K/n
};

StripResult strip_check(const StripInput& in);

// Effective width of a row in the plate's projection beyond the flange
// (EN 1993-1-8 Table 6.6, end-plate extension), for the whole row: mx bolt to
// weld toe less 0.8 of the leg, ex edge distance in the projection, w gauge,
// e horizontal edge distance, bp plate width, n bolts per row with the
// inner-to-outer distance w2 for four.
double outer_row_width(double mx, double ex, double w, double e, double bp, int n, double w2);

// Effective width of the first row inside the tension flange (EN 1993-1-8
// Table 6.6, alpha m with the lower bound alpha = 4.45 of Figure 6.11, never
// above the circular pattern 2 pi m), at most the plate width.
double inner_row_width(double m, double bp, int n);

}  // namespace endplate

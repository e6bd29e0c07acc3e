// Model of the joint (what a checking engineer reviews):
//
// Forces. The design moment and normal force go to the two flanges as a
// couple between the flange centroids (lever z = h - t1/2 - t2/2); the normal
// force acts at the centroid of the section. Myd > 0 puts flange 2 (lower) in
// tension, Nd > 0 is tension. The flange with the larger tension force is the
// tension side (Zugzone 1 upper, 0 lower); the other side is in compression
// (Druckzone 1), in tension too (Druckzone 2) or there is no tension at all
// (Druckzone 0). Compression passes by contact through the plate.
//
// Plate in bending. Each bolt row in tension is an equivalent T-stub strip
// spanning from the flange face (cut I for a row in the projection, cut III
// for the row inside the flange) to the bolt line (cut II) and on to the
// prying contact. Its effective width follows the yield-line patterns of
// EN 1993-1-8 Table 6.6, since DIN 18800-1 gives no model of the end plate in
// bending; the strip with the prying force at its far end is the form the
// German typified end-plate joints for DIN 18800 use. The prying force is
// ours: that of the elastic strip clamped at the flange face, on a rigid
// (preloaded) bolt, in contact at c3 beyond it, an upper bound since the
// bolt's elongation would relieve it. A projecting tension side shares the
// flange force equally between the row outside and the row inside the flange;
// a flush tension side has the inside row only. Berechn names the governing
// row: 1 the outside row (cut I), 0 the inside row (cut III).
//
// Not checked here (left to the beam's own design): the beam flange and web
// themselves; no interaction of bending and shear in the plate (the shear of
// the strip stays far below V_pl/3 in the usual joints, and FQ / FQR shows
// it). The welds are checked for |Nd| also in compression (no contact of a
// milled beam end is assumed).
//
// Resistances (DIN 18800-1 (11/90)): plate moment M_pl = b t^2 / 4 fy,d
// (7.5.3, plastic resistance of a rectangle), shear V_pl = b t fy,d / sqrt 3
// (7.5.3, tau_R,d = fy,d / sqrt 3); bolts in tension Element 809, in shear
// Element 804, in bearing Element 805, tension with shear Element 810; fillet
// welds Elements 829 and 834, throats Element 519; edge and hole distances
// Table 7; gamma_M Element 720.
#include "kernels/endplate/endplate_design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "kernels/endplate/endplate_data.h"
#include "kernels/endplate/endplate_input.h"

namespace endplate {

namespace {

constexpr double sqrt2 = std::numbers::sqrt2;
constexpr double sqrt3 = std::numbers::sqrt3;
constexpr double pi = std::numbers::pi;

double ceil_to(double x, double step) { return std::ceil(x / step - 1e-9) * step; }
double floor_to(double x, double step) { return std::floor(x / step + 1e-9) * step; }

// Wrench clearance (ours): the bolt axis stands at least 1.25 d beyond the
// toe of a fillet weld, so that the socket of the tightening tool clears
// the weld.
double wrench_clearance(double d) { return 1.25 * d; }

// The section as the joint sees it.
struct Section {
  double h, b1, t1, b2, t2, s, r_w;  // r_w: root radius that the welds keep clear of
  double hw;                         // web height between the flanges
};

// Flange forces from Myd and Nd: F1 upper, F2 lower, tension positive [kN].
struct FlangeForces {
  double F1 = 0, F2 = 0;
  double z = 0;  // lever arm of the flange centroids [mm]
};

FlangeForces flange_forces(const Section& q, double Myd, double Nd) {
  const double A1 = q.b1 * q.t1, A2 = q.b2 * q.t2, Aw = q.s * q.hw;
  // Centroid measured from the lower face.
  const double zc = (A2 * q.t2 / 2 + Aw * (q.t2 + q.hw / 2) + A1 * (q.h - q.t1 / 2)) / (A1 + A2 + Aw);
  FlangeForces f;
  f.z = q.h - q.t1 / 2 - q.t2 / 2;
  const double to_upper = (q.h - q.t1 / 2) - zc;  // centroid to flange 1
  const double to_lower = zc - q.t2 / 2;          // centroid to flange 2
  f.F2 = Myd * 1000.0 / f.z + Nd * to_upper / f.z;
  f.F1 = -Myd * 1000.0 / f.z + Nd * to_lower / f.z;
  return f;
}

// ---------------------------------------------------------------------------
// Fillet welds between the beam and the plate.
//
// Weld pieces (ours): the web welds on both sides of the web run over the
// clear web height ls = hw - 2 r_w; the quarter next to each flange (lsm1,
// lsm2) takes part in the moment, the middle half (lsn1, lsn2) carries the
// shear and the normal force. On the outer face of each flange the piece
// opposite the web and its fillets, bn = s + 2 r_w, carries normal force, the
// outstands bm carry moment; the inner faces of the flanges from the tips to
// the fillets (lfm) carry moment, and no piece of them normal force (lfn 0).
// ---------------------------------------------------------------------------
struct WeldPieces {
  double ls = 0, lsm1 = 0, lsm2 = 0, lsn1 = 0, lsn2 = 0, lsq = 0;
  double bn1 = 0, bm1 = 0, lfn1 = 0, lfm1 = 0;
  double bn2 = 0, bm2 = 0, lfn2 = 0, lfm2 = 0;
};

WeldPieces weld_pieces(const Section& q) {
  WeldPieces p;
  p.ls = q.hw - 2 * q.r_w;
  p.lsm1 = p.lsm2 = p.ls / 4;
  p.lsn1 = p.lsn2 = p.ls / 4;
  p.lsq = p.lsn1 + p.lsn2;
  p.bn1 = std::min(q.b1, q.s + 2 * q.r_w);
  p.bm1 = q.b1 - p.bn1;
  p.lfm1 = (q.b1 - q.s) / 2 - q.r_w;
  p.bn2 = std::min(q.b2, q.s + 2 * q.r_w);
  p.bm2 = q.b2 - p.bn2;
  p.lfm2 = (q.b2 - q.s) / 2 - q.r_w;
  return p;
}

struct WeldValues {
  double aS = 0, aF1 = 0, aF2 = 0;
  double sigwRd = 0;
  double AwQ = 0, tauw = 0, VzRd = 0;
  double AwNS = 0, AwNF = 0, sigw = 0, sigwv = 0, NRdS = 0, NRdF = 0, NRd = 0;
  double WplwS = 0, WplwF = 0, MyRdS = 0, MyRdF = 0, MyRd = 0;
};

// Weld stresses and resistances for the throats aS, aF1, aF2: shear
// tau_par = |Vzd| / AwQ, normal stress sigma = |Nd| / (AwNS + AwNF), their
// comparison value sqrt(sigma^2 + tau^2) in the web pieces (Element 834),
// against sigma_w,R,d (Element 829); the moment by the plastic couples of the
// moment pieces.
WeldValues weld_values(const Section& q, const WeldPieces& p, double aS, double aF1, double aF2, double sigwRd,
                       double Vzd, double Nd) {
  WeldValues w;
  w.aS = aS;
  w.aF1 = aF1;
  w.aF2 = aF2;
  w.sigwRd = sigwRd;
  w.AwQ = 2 * aS * p.lsq;
  w.tauw = std::fabs(Vzd) * 1000.0 / w.AwQ;
  w.VzRd = w.AwQ * sigwRd / 1000.0;
  w.AwNS = 2 * aS * (p.lsn1 + p.lsn2);
  w.AwNF = aF1 * (p.bn1 + 2 * p.lfn1) + aF2 * (p.bn2 + 2 * p.lfn2);
  w.sigw = std::fabs(Nd) * 1000.0 / (w.AwNS + w.AwNF);
  w.sigwv = std::hypot(w.sigw, w.tauw);
  w.NRdS = w.AwNS * sigwRd / 1000.0;
  w.NRdF = w.AwNF * sigwRd / 1000.0;
  w.NRd = w.NRdS + w.NRdF;
  // Web moment pieces on both sides, centred at ls/2 - lsm/2 from the middle
  // of the clear web.
  w.WplwS = 2 * aS * (p.lsm1 * (p.ls - p.lsm1) / 2 + p.lsm2 * (p.ls - p.lsm2) / 2);
  // Flange groups: outer face piece bm and the two inner pieces lfm, at their
  // centroids (y from the lower face of the section); the couple of the
  // smaller group over the lever between the groups.
  const double A1 = aF1 * (p.bm1 + 2 * p.lfm1);
  const double A2 = aF2 * (p.bm2 + 2 * p.lfm2);
  if (A1 > 0 && A2 > 0) {
    const double y1 = (p.bm1 * (q.h + aF1 / 2) + 2 * p.lfm1 * (q.h - q.t1 - aF1 / 2)) / (p.bm1 + 2 * p.lfm1);
    const double y2 = (p.bm2 * (-aF2 / 2) + 2 * p.lfm2 * (q.t2 + aF2 / 2)) / (p.bm2 + 2 * p.lfm2);
    w.WplwF = std::min(A1, A2) * (y1 - y2);
  }
  w.MyRdS = w.WplwS * sigwRd / 1e6;
  w.MyRdF = w.WplwF * sigwRd / 1e6;
  w.MyRd = w.MyRdS + w.MyRdF;
  return w;
}

bool welds_pass(const WeldValues& w, double Myd, double Vzd, double Nd) {
  constexpr double tol = 1e-9;
  return w.tauw <= w.sigwRd + tol && w.sigwv <= w.sigwRd + tol && std::fabs(Vzd) <= w.VzRd + tol &&
         std::fabs(Nd) <= w.NRd + tol && std::fabs(Myd) <= w.MyRd + tol;
}

// Throat limits of Element 519: a >= 2 mm, a >= sqrt(max t) - 0.5 and
// a <= 0.7 min t, in half millimetres.
struct ThroatLimits {
  double min = 2, max = 2;
};

ThroatLimits throat_limits(double t_part, double t_plate) {
  ThroatLimits l;
  l.min = ceil_to(std::max(2.0, std::sqrt(std::max(t_part, t_plate)) - 0.5), 0.5);
  l.max = floor_to(0.7 * std::min(t_part, t_plate), 0.5);
  return l;
}

// Throats: given ones are kept; the designed ones take the smallest a, in
// steps of 0.5 mm, at which every weld check is met, each within its limits of
// Element 519 (when the limits contradict, the upper one holds); when no a
// suffices, the largest.
WeldValues design_welds(const JointInput& j, const Section& q, const WeldPieces& p, double t_plate, double sigwRd,
                        std::vector<std::string>& remarks) {
  const ThroatLimits lS = throat_limits(q.s, t_plate);
  const ThroatLimits l1 = throat_limits(q.t1, t_plate);
  const ThroatLimits l2 = throat_limits(q.t2, t_plate);
  auto pick = [](double given, double a, const ThroatLimits& l) {
    if (given > 0) return given;
    return std::min(std::max(a, l.min), l.max);
  };
  const double a_top = std::max({lS.max, l1.max, l2.max, 2.0});
  WeldValues w;
  for (double a = 2; a <= a_top + 1e-9; a += 0.5) {
    w = weld_values(q, p, pick(j.as, a, lS), pick(j.af1, a, l1), pick(j.af2, a, l2), sigwRd, j.Vzd, j.Nd);
    if (welds_pass(w, j.Myd, j.Vzd, j.Nd)) break;
  }
  const double given[3] = {j.as, j.af1, j.af2};
  const double used[3] = {w.aS, w.aF1, w.aF2};
  const ThroatLimits lim[3] = {lS, l1, l2};
  const char* names[3] = {"aS", "aF1", "aF2"};
  for (int k = 0; k < 3; ++k) {
    if (used[k] < lim[k].min - 1e-9)
      remarks.push_back(std::string("Hinweis: ") + names[k] + " unter der Mindestdicke nach El. 519");
    if (given[k] == 0 && lim[k].min > lim[k].max)
      remarks.push_back(std::string("Hinweis: ") + names[k] + ": Grenzen nach El. 519 widersprechen sich");
  }
  return w;
}

// ---------------------------------------------------------------------------
// Bolt layout and plate geometry.
// ---------------------------------------------------------------------------
struct Layout {
  double dL = 0;          // hole diameter d + dd
  double ac = 0;          // flange face to the axis of the adjacent rows (inside and outside)
  double a1 = 0, e1 = 0;  // projection: flange face to outside row, outside row to plate edge
  double e2 = 0, e3 = 0, e4 = 0, e5 = 0, e6 = 0, a3 = 0;
  double w1 = 0, w2 = 0, w3 = 0;
  double bp = 0, hp = 0, yS = 0;
  double u1 = 0, u2 = 0;  // plate beyond the face of a flange that does not project
  bool projects_upper = false, projects_lower = false;
  int n_row = 2;  // bolts per row
  int rows = 0;
};

std::variant<Layout, Fault> lay_out(const JointInput& j, const Section& q, const WeldValues& w, double d, double dL) {
  Layout L;
  L.dL = dL;
  L.n_row = j.reihe == 1 ? 4 : 2;
  L.projects_lower = j.buendig == 0 && (j.oben == 0 || j.oben == 2);
  L.projects_upper = j.buendig == 0 && (j.oben == 1 || j.oben == 2);
  const double cw = wrench_clearance(d);
  // Vertical: every row next to a flange stands ac from its face (weld leg
  // sqrt2 a plus the wrench clearance), rounded up to 5 mm.
  L.ac = ceil_to(sqrt2 * std::max(w.aF1, w.aF2) + cw, 5);
  // Edge distance of a row in the projection: 1.5 dL, at least the 1.2 dL of
  // Table 7; rounded up to 5 mm.
  const bool projects = L.projects_lower || L.projects_upper;
  if (projects) {
    L.a1 = L.ac;
    L.e1 = ceil_to(1.5 * dL, 5);
  }
  // Horizontal: gauge w1 over the web (web weld legs, wrench clearance and,
  // with Rund 1, the fillets of a rolled section), rounded up to 5 mm; the
  // outer bolts of a four-bolt row w2 = max(2.4 dL of Table 7 (bolt distance
  // across the force), 2.5 d for the socket) further out; plate width: the wider flange plus 10 mm each side
  // for the tip welds, at least the bolts with 1.5 dL edge distance; rounded
  // up to 10 mm.
  const double fillets = (j.rund == 1 && j.profil != 2) ? 2 * j.r : 0;
  L.w1 = ceil_to(q.s + 2 * (sqrt2 * w.aS + cw) + fillets, 5);
  L.w2 = L.n_row == 4 ? ceil_to(std::max(2.4 * dL, 2.5 * d), 5) : 0;
  L.bp = ceil_to(std::max(std::max(q.b1, q.b2) + 20, L.w1 + 2 * L.w2 + 3 * dL), 10);
  L.w3 = (L.bp - L.w1 - 2 * L.w2) / 2;
  // The holes must lie under the narrower flange, so that its outstands lead
  // the force into the bolts.
  if (L.w1 / 2 + L.w2 + dL / 2 > std::min(q.b1, q.b2) / 2 + 1e-9)
    return Fault{fault::bolts_width, L.n_row, "Lochbild passt nicht in die Flanschbreite"};
  // Rows inside the flanges: ac from each inner face; they keep 2.2 dL.
  L.e3 = q.hw - 2 * L.ac;
  if (L.e3 < 2.2 * dL - 1e-9) return Fault{fault::bolts_height, 0, "Lochreihen passen nicht zwischen die Flansche"};

  // A side that does not project still stands out beyond the flange face by
  // the leg of the outer flange weld, rounded up to 5 mm (ours: the weld on
  // the outer face needs the plate under it).
  L.u1 = L.projects_upper ? 0 : ceil_to(sqrt2 * w.aF1, 5);
  L.u2 = L.projects_lower ? 0 : ceil_to(sqrt2 * w.aF2, 5);

  // Distances of the drawing, from the lower edge upwards.
  L.a3 = q.t2 + L.ac;  // lower face of the section to the row above flange 2
  L.yS = L.projects_lower ? L.a1 + L.e1 : L.u2;
  L.hp = L.yS + q.h + (L.projects_upper ? L.a1 + L.e1 : L.u1);
  L.e5 = L.yS + L.a3;  // lower plate edge to the row above flange 2
  if (j.buendig == 1) {
    L.e4 = L.u1 + q.t1 + L.ac;  // upper plate edge to the row below flange 1
  } else if (j.oben == 0) {
    L.e2 = L.a1 + q.t2 + L.ac;
    L.e4 = L.u1 + q.t1 + L.ac;
  } else if (j.oben == 1) {
    L.e2 = L.ac + q.t1 + L.a1;
    L.e4 = L.u2 + q.t2 + L.ac;  // lower plate edge to the row above flange 2
  } else {
    L.e4 = L.ac + q.t1;
  }
  L.rows = 2 + (L.projects_lower ? 1 : 0) + (L.projects_upper ? 1 : 0);
  return L;
}

// ---------------------------------------------------------------------------
// The T-stub strips of the tension side.
// ---------------------------------------------------------------------------
struct Strip {
  int flange = 0;           // 1 upper, 2 lower
  bool outside = false;     // row in the projection (cut I), else inside (cut III)
  double flange_force = 0;  // tension of the whole flange
  StripInput in;
  StripResult out;
  double bolt_resistance = 0;
  // With Plastisch-Plastisch a hinge at the flange face is no failure; the
  // plate's limit is the mechanism Z c1 <= M1pl + M2pl.
  bool hinge() const { return in.nachweis == 1 && out.M1 >= out.M1pl && in.Z > 0; }
  double mechanism() const { return in.Z * in.c1 / 1000.0 / (out.M1pl + out.M2pl); }
  double plate_utilisation() const {
    const double bending = hinge() ? mechanism() : std::max(out.M1 / out.M1pl, out.M2 / out.M2pl);
    return std::max({bending, out.FQ / out.FQR, out.K / out.FQR});
  }
  double utilisation() const { return std::max(plate_utilisation(), out.bolt_force / bolt_resistance); }
};

// Is strip a more critical than strip b? On equal utilisation the one with
// the larger bolt force.
bool more_critical(const Strip& a, const Strip& b) {
  const double ua = a.utilisation(), ub = b.utilisation();
  if (std::fabs(ua - ub) > 1e-9 * std::max(1.0, ub)) return ua > ub;
  return a.out.bolt_force > b.out.bolt_force;
}

std::vector<Strip> tension_strips(const JointInput& j, const Layout& L, const WeldValues& w, const FlangeForces& f,
                                  double bolt_NRd) {
  std::vector<Strip> strips;
  for (int flange = 1; flange <= 2; ++flange) {
    const double F = flange == 1 ? f.F1 : f.F2;
    if (F <= 0) continue;
    const double aF = flange == 1 ? w.aF1 : w.aF2;
    const bool projects = flange == 1 ? L.projects_upper : L.projects_lower;
    // m: bolt axis to the weld toe less 0.8 of the weld leg (EN 1993-1-8
    // Figure 6.8), the same for both rows since both stand ac from a face.
    const double m = L.ac - 0.8 * sqrt2 * aF;
    for (int outside = projects ? 1 : 0; outside >= 0; --outside) {
      Strip st;
      st.flange = flange;
      st.outside = outside == 1;
      st.flange_force = F;
      st.bolt_resistance = bolt_NRd;
      st.in.Z = projects ? F / 2 : F;
      st.in.n = L.n_row;
      st.in.c1 = m;
      // Prying lever n = min(e, 1.25 m) (EN 1993-1-8 Table 6.2); inside the
      // flange at most half the distance to the next row.
      st.in.c3 = st.outside ? std::min(L.e1, 1.25 * m) : std::min(1.25 * m, L.e3 / 2);
      if (j.nachweis == 2) {
        st.in.b_eff = std::min(j.la, L.bp);
      } else if (st.outside) {
        st.in.b_eff = outer_row_width(m, L.e1, L.w1, L.w3, L.bp, L.n_row, L.w2);
      } else {
        st.in.b_eff = inner_row_width(m, L.bp, L.n_row);
      }
      st.in.b_net = st.in.b_eff - L.n_row * L.dL;
      st.in.nachweis = j.nachweis;
      strips.push_back(st);
    }
  }
  return strips;
}

// Bearing of the plate (Element 805): per bolt V_l,R,d = t d alpha_l fy,k /
// gamma_M, the shear acting vertically; e1 the smaller vertical edge
// distance, e the smallest row distance. alpha_l = min(1.1 e1/dL - 0.30,
// 1.08 e/dL - 0.77) holds for an edge distance across the force e2 >=
// 1.5 dL and a bolt distance across it e3 >= 3.0 dL; at e2 = 1.2 dL and
// e3 = 2.4 dL alpha_l = min(0.73 e1/dL - 0.20, 0.72 e/dL - 0.51); between
// them it is interpolated linearly, by the condition that lies lower in its
// range; alpha_l <= 3.0. Across the force: e2 = w3, e3 the smaller of w1 and
// (four bolts a row) w2.
struct Bearing {
  double e_edge = 0, e_rows = 0, e_across_edge = 0, e_across = 0, alpha_l = 0;
};

Bearing bearing_geometry(const Section& q, const Layout& L) {
  Bearing b;
  const double top = L.projects_upper ? L.e1 : L.u1 + q.t1 + L.ac;
  const double bottom = L.projects_lower ? L.e1 : L.u2 + q.t2 + L.ac;
  b.e_edge = std::min(top, bottom);
  double rows = L.e3;
  if (L.projects_lower) rows = std::min(rows, L.a1 + q.t2 + L.ac);
  if (L.projects_upper) rows = std::min(rows, L.a1 + q.t1 + L.ac);
  b.e_rows = rows;
  b.e_across_edge = L.w3;
  b.e_across = L.w2 > 0 ? std::min(L.w1, L.w2) : L.w1;
  const double full = std::min({1.1 * b.e_edge / L.dL - 0.30, 1.08 * b.e_rows / L.dL - 0.77, 3.0});
  const double reduced = std::min({0.73 * b.e_edge / L.dL - 0.20, 0.72 * b.e_rows / L.dL - 0.51, 3.0});
  const double share =
      std::clamp(std::min((b.e_across_edge / L.dL - 1.2) / 0.3, (b.e_across / L.dL - 2.4) / 0.6), 0.0, 1.0);
  b.alpha_l = reduced + share * (full - reduced);
  return b;
}

double bearing_resistance(const Bearing& b, double t, double d, const Steel& st, double gamma_M) {
  return t * d * b.alpha_l * fy_k(st, t) / gamma_M / 1000.0;
}

// Do the plate checks of every strip and the bearing hold at thickness t?
bool plate_holds(std::vector<Strip> strips, double t, const Steel& st, double gamma_M, const Bearing& b, double d,
                 double V_bolt) {
  for (auto& s : strips) {
    s.in.t = t;
    s.in.fy_d = fy_k(st, t) / gamma_M;
    const StripResult r = strip_check(s.in);
    if (r.M1 > r.M1pl || r.M2 > r.M2pl || r.FQ > r.FQR || r.K > r.FQR) return false;
  }
  return V_bolt <= bearing_resistance(b, t, d, st, gamma_M);
}

// Smallest thickness at which the plate holds (bisection to 0.0001 mm);
// the values of Table 1 change at 40 mm, so each range is searched on its
// own. Above 80 mm the 80 mm values are used, only to say how far the
// thickness is off; 99999 stands for "more than that".
double required_thickness(const std::vector<Strip>& strips, const Steel& st, double gamma_M, const Bearing& b, double d,
                          double V_bolt) {
  auto holds = [&](double t) { return plate_holds(strips, t, st, gamma_M, b, d, V_bolt); };
  double lo = 0, hi = 40;
  if (!holds(40)) {
    lo = 40;
    hi = 99999;  // the largest thickness the result file shows with 3 decimals
    if (!holds(hi)) return hi;
  }
  if (holds(1e-6)) return 0;
  while (hi - lo > 1e-5) {
    const double mid = (lo + hi) / 2;
    (holds(mid) ? hi : lo) = mid;
  }
  return hi;
}

double series_thickness(double t_required) {
  for (double t : plate_series)
    if (t >= t_required - 1e-9) return t;
  return plate_series.back();
}

// ---------------------------------------------------------------------------
// Listing helpers (lines of at most 80 columns).
// ---------------------------------------------------------------------------
std::string num(double v, int decimals = 3) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%10.*f", decimals, std::fabs(v) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : v);
  return buf;
}

// A number without padding, for the second and third value of a line.
std::string fix(double v, int decimals = 3) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : v);
  return buf;
}

std::string value_line(const std::string& label, double v, const std::string& unit, int decimals = 3) {
  std::string s = "  " + label;
  s.resize(34, ' ');
  return s + num(v, decimals) + " " + unit;
}

std::string check_line(const Check& c, const std::string& unit) {
  char buf[128];
  std::string name = c.name;
  name.resize(20, ' ');
  std::snprintf(buf, sizeof buf, "  %s%10.3f <= %10.3f %-4s %7.3f %s", name.c_str(), c.design, c.resistance,
                unit.c_str(), c.utilisation(), c.utilisation() > 1.0 + 1e-9 ? "nicht erfüllt" : "erfüllt");
  return buf;
}

}  // namespace

double Check::utilisation() const {
  if (resistance > 0) return design / resistance;
  return design > 0 ? HUGE_VAL : 0.0;
}

double Design::value(const std::string& key) const {
  for (const auto& v : values)
    if (v.key == key) return v.value;
  return 0;
}

// The equivalent T-stub of one bolt row (EN 1993-1-8 6.2.4: the web of
// the T is the beam flange, its flange the plate strip of effective width
// b_eff; the strip spans m = c1 from the flange face to the bolt and
// n = c3 on to the prying contact, Table 6.2).
StripResult strip_check(const StripInput& in) {
  StripResult r;
  const double c1 = in.c1, c3 = in.c3, Z = in.Z;
  // Resistances of the strip (DIN 18800-1 7.5.3): M_pl = b t^2/4 fy,d at
  // the flange face (b_eff) and at the bolt line (b_net), V_pl = b t fy,d /
  // sqrt3 (tau_R,d = fy,d / sqrt3).
  r.M1pl = in.b_eff * in.t * in.t / 4 * in.fy_d / 1e6;
  r.M2pl = in.b_net * in.t * in.t / 4 * in.fy_d / 1e6;
  r.FQR = in.b_eff * in.t * in.fy_d / sqrt3 / 1000.0;
  r.FQ = Z;
  // Elastic prying by the force method: the strip is clamped at the flange
  // face (symmetry of the T), rests on the rigid bolt at c1 and is propped
  // at the contact c1 + c3. Without the prop, Z lifts the free end by
  // Z c1^2 c3 / (2 EI); the prying force K pushes it back by
  // K (c1 c3^2 + c3^3 / 3) / EI. Equal deflections give
  //   K = 3 Z c1^2 / (2 c3 (3 c1 + c3)),
  // M1 = Z c1 - K c3 at the flange face, M2 = K c3 at the bolt line.
  r.K = 3 * Z * c1 * c1 / (2 * c3 * (3 * c1 + c3));
  r.M1 = (Z * c1 - r.K * c3) / 1000.0;
  r.M2 = r.K * c3 / 1000.0;
  // Plastisch-Plastisch (DIN 18800-1 7.5.4): once the flange face yields
  // (M1 = M1pl), the load beyond goes into prying until the bolt line
  // yields too; equilibrium about the bolt line, Z c1 = M1pl + K c3, the
  // second failure mode of EN 1993-1-8 Table 6.2 (a hinge at the flange,
  // bolt and prying force in balance).
  if (in.nachweis == 1 && r.M1 > r.M1pl) {
    r.M1 = r.M1pl;
    r.K = (Z * c1 / 1000.0 - r.M1pl) * 1000.0 / c3;
    r.M2 = r.K * c3 / 1000.0;
  }
  r.bolt_force = (Z + r.K) / in.n;
  return r;
}

double outer_row_width(double mx, double ex, double w, double e, double bp, int n, double w2) {
  if (n == 2) {
    // Per bolt: circular 2 pi mx, pi mx + w, pi mx + 2e; non-circular
    // 4 mx + 1.25 ex, e + 2 mx + 0.625 ex, bp/2, w/2 + 2 mx + 0.625 ex.
    const double per_bolt = std::min({2 * pi * mx, pi * mx + w, pi * mx + 2 * e, 4 * mx + 1.25 * ex,
                                      e + 2 * mx + 0.625 * ex, 0.5 * bp, 0.5 * w + 2 * mx + 0.625 * ex});
    return 2 * per_bolt;
  }
  // Four bolts (ours): every bolt its own pattern min(2 pi mx, 4 mx + 1.25 ex),
  // at most the width it stands for: the outer ones w2/2 + e, the inner ones
  // (w + w2)/2; the row at most the plate width.
  const double single = std::min(2 * pi * mx, 4 * mx + 1.25 * ex);
  const double total = 2 * std::min(single, w2 / 2 + e) + 2 * std::min(single, (w + w2) / 2);
  return std::min(total, bp);
}

double inner_row_width(double m, double bp, int n) {
  const double per_bolt = std::min(2 * pi * m, 4.45 * m);
  return std::min(n * per_bolt, bp);
}

namespace {

// The state of one joint's design, phase by phase (lengths mm, forces kN).
struct JointDesign {
  explicit JointDesign(const JointInput& joint)
      : j(joint),
        bolt(bolt_type(joint.schr_art)),
        st(steel(joint.material)),
        gM(joint.gm),
        d(bolt.d),
        dL(d + joint.dd),
        q{joint.h,
          joint.b1,
          joint.t1,
          joint.b2,
          joint.t2,
          joint.s,
          joint.profil != 2 ? joint.r : 0.0,
          joint.h - joint.t1 - joint.t2},
        pieces(weld_pieces(q)),
        f(flange_forces(q, joint.Myd, joint.Nd)),
        NRd(tension_resistance(bolt, gM)) {}
  const JointInput& j;
  const BoltType& bolt;
  const Steel& st;
  const double gM, d, dL;
  const Section q;
  const WeldPieces pieces;
  const FlangeForces f;
  const double NRd;  // of one bolt in tension
  // The plate, its welds, the layout and the T-stub strips of the tension side.
  double dp = 0;
  WeldValues w;
  Layout L;
  std::vector<Strip> strips;
  Bearing bear;
  double dperf = 0;
  std::vector<std::string> remarks;
  int n_total = 0;
  double V_bolt = 0;
  // The governing strip and the bolts.
  Strip gov;
  std::size_t gov_index = 0;
  double bolt_force = 0, direct_share = 0;
  int zugzone = 0, druckzone = 0, berechn = 0;
  double VaRd = 0, VlRd = 0, FV = 0;
};

std::optional<Fault> size_plate(JointDesign& jd) {
  const JointInput& j = jd.j;
  const Steel& st = jd.st;
  const double gM = jd.gM;
  const double d = jd.d;
  const double dL = jd.dL;
  const Section& q = jd.q;
  const WeldPieces& pieces = jd.pieces;
  const FlangeForces& f = jd.f;
  const double NRd = jd.NRd;
  double& dp = jd.dp;
  WeldValues& w = jd.w;
  Layout& L = jd.L;
  std::vector<Strip>& strips = jd.strips;
  Bearing& bear = jd.bear;
  double& dperf = jd.dperf;
  std::vector<std::string>& remarks = jd.remarks;
  int& n_total = jd.n_total;
  double& V_bolt = jd.V_bolt;
  // The plate thickness, the throats and the layout depend on one another
  // (throat limits on the plate, bolt distances on the throats, the plate on
  // the bolt distances): start from the thinnest plate and thicken until the
  // thickness stays.
  dp = plate_series.front();
  for (int pass = 0; pass < 40; ++pass) {
    remarks.clear();
    const double t_max = std::max({dp, q.t1, q.t2, q.s});
    const double sigwRd = weld_limit_stress(st, t_max, gM);
    w = design_welds(j, q, pieces, dp, sigwRd, remarks);
    auto laid = lay_out(j, q, w, d, dL);
    if (std::holds_alternative<Fault>(laid)) return std::get<Fault>(laid);
    L = std::get<Layout>(laid);
    if (j.nachweis == 2 && j.la <= L.n_row * dL)
      return Fault{fault::bad_value, 10, "la nicht größer als die Lochbreiten der Reihe"};
    strips = tension_strips(j, L, w, f, NRd);
    bear = bearing_geometry(q, L);
    n_total = L.rows * L.n_row;
    V_bolt = std::fabs(j.Vzd) / n_total;
    dperf = required_thickness(strips, st, gM, bear, d, V_bolt);
    const double next = std::max(dp, series_thickness(dperf));
    if (next == dp) break;
    dp = next;
  }
  if (j.nachweis == 2 && j.la > L.bp) remarks.push_back("Hinweis: la größer als bp, bp angesetzt");
  for (auto& strip : strips) {
    strip.in.t = dp;
    strip.in.fy_d = fy_k(st, dp) / gM;
    strip.out = strip_check(strip.in);
  }

  return std::nullopt;
}

void find_governing_strip(JointDesign& jd) {
  const JointInput& j = jd.j;
  const Steel& st = jd.st;
  const double gM = jd.gM;
  const double dL = jd.dL;
  const Section& q = jd.q;
  const FlangeForces& f = jd.f;
  const double NRd = jd.NRd;
  const double& dp = jd.dp;
  const WeldValues& w = jd.w;
  Layout& L = jd.L;
  const std::vector<Strip>& strips = jd.strips;
  Strip& gov = jd.gov;
  std::size_t& gov_index = jd.gov_index;
  double& bolt_force = jd.bolt_force;
  double& direct_share = jd.direct_share;
  int& zugzone = jd.zugzone;
  int& druckzone = jd.druckzone;
  int& berechn = jd.berechn;
  // Governing strip; without tension the inside row of the lower flange
  // shows the plate's values at zero load.
  gov_index = strips.size();
  for (std::size_t k = 0; k < strips.size(); ++k)
    if (gov_index == strips.size() || more_critical(strips[k], strips[gov_index])) gov_index = k;
  if (gov_index < strips.size()) {
    gov = strips[gov_index];
  } else {
    gov.flange = 2;
    gov.bolt_resistance = NRd;
    gov.in.n = L.n_row;
    gov.in.c1 = L.ac - 0.8 * sqrt2 * w.aF2;
    gov.in.c3 = std::min(1.25 * gov.in.c1, L.e3 / 2);
    gov.in.b_eff = j.nachweis == 2 ? std::min(j.la, L.bp) : inner_row_width(gov.in.c1, L.bp, L.n_row);
    gov.in.b_net = gov.in.b_eff - L.n_row * dL;
    gov.in.t = dp;
    gov.in.fy_d = fy_k(st, dp) / gM;
    gov.out = strip_check(gov.in);
  }
  for (const auto& strip : strips) {
    bolt_force = std::max(bolt_force, strip.out.bolt_force);
    direct_share = std::max(direct_share, strip.in.Z / strip.in.n);
  }
  const double other = gov.flange == 1 ? f.F2 : f.F1;
  zugzone = strips.empty() ? 0 : (gov.flange == 1 ? 1 : 0);
  druckzone = strips.empty() ? 0 : (other < 0 ? 1 : 2);
  berechn = gov.outside ? 1 : 0;
  // Projecting on both sides: e2 spans the tension flange, e6 the other.
  if (L.projects_lower && L.projects_upper) {
    const double t_tension = zugzone == 1 ? q.t1 : q.t2;
    const double t_other = zugzone == 1 ? q.t2 : q.t1;
    L.e2 = L.a1 + t_tension + L.ac;
    L.e6 = L.a1 + t_other + L.ac;
  }
}

void check_joint(JointDesign& jd, Design& out) {
  const JointInput& j = jd.j;
  const BoltType& bolt = jd.bolt;
  const Steel& st = jd.st;
  const double gM = jd.gM;
  const double d = jd.d;
  const double NRd = jd.NRd;
  const double& dp = jd.dp;
  const WeldValues& w = jd.w;
  const std::vector<Strip>& strips = jd.strips;
  const Bearing& bear = jd.bear;
  const int& n_total = jd.n_total;
  const double& V_bolt = jd.V_bolt;
  const Strip& gov = jd.gov;
  const std::size_t& gov_index = jd.gov_index;
  const double& bolt_force = jd.bolt_force;
  const double& direct_share = jd.direct_share;
  double& VaRd = jd.VaRd;
  double& VlRd = jd.VlRd;
  double& FV = jd.FV;
  // Bolts: shear shared by all bolts of the joint; thread in the shear plane.
  VaRd = bolt.alpha_a * bolt.fu_b_k * bolt.A_Sp / gM / 1000.0;
  VlRd = bearing_resistance(bear, dp, d, st, gM);
  FV = j.u * bolt.F_v;

  out.bolt_name = std::string(bolt.name);
  out.bolt_count = n_total;
  auto add_check = [&](const std::string& name, double design, double resistance) {
    out.checks.push_back({name, design, resistance, true});
  };
  add_check("M1 / M1pl", gov.out.M1, gov.out.M1pl);
  if (gov.hinge()) {
    out.checks.back().counts = false;
    add_check("Z c1 / (M1pl+M2pl)", gov.in.Z * gov.in.c1 / 1000.0, gov.out.M1pl + gov.out.M2pl);
  }
  add_check("M2 / M2pl", gov.out.M2, gov.out.M2pl);
  add_check("FQ / FQR", gov.out.FQ, gov.out.FQR);
  add_check("K / FQR", gov.out.K, gov.out.FQR);
  // The other strips of the tension side must hold as well.
  for (std::size_t k = 0; k < strips.size(); ++k) {
    if (k == gov_index) continue;
    const Strip& s = strips[k];
    const double u_plate = s.plate_utilisation();
    add_check(std::string("Reihe ") + (s.outside ? "aussen" : "innen") + " F" + std::to_string(s.flange), u_plate, 1.0);
  }
  add_check("NSchrd / NSchrRd", bolt_force, NRd);
  add_check("Vad / VaRd", V_bolt, VaRd);
  add_check("Vld / VlRd", V_bolt, VlRd);
  const double rN = bolt_force / NRd, rV = V_bolt / VaRd;
  // Tension with shear, Element 810: (N/N_R,d)^2 + (V/V_a,R,d)^2 <= 1 when
  // both ratios exceed 0.25; listed as the root, a ratio like the others.
  if (rN > 0.25 && rV > 0.25) add_check("Zug+Abscheren El.810", std::sqrt(rN * rN + rV * rV), 1.0);
  add_check("FVerf / FV", direct_share, FV);
  add_check("tauw / sigwRd", w.tauw, w.sigwRd);
  add_check("|Vzd| / VzRd", std::fabs(j.Vzd), w.VzRd);
  add_check("sigw / sigwRd", w.sigw, w.sigwRd);
  add_check("sigwv / sigwRd", w.sigwv, w.sigwRd);
  add_check("|Nd| / NRd", std::fabs(j.Nd), w.NRd);
  add_check("|Myd| / MyRd", std::fabs(j.Myd), w.MyRd);
  for (const auto& c : out.checks) {
    if (!c.counts) continue;
    if (c.utilisation() > out.max_utilisation || out.governing.empty()) {
      out.max_utilisation = c.utilisation();
      out.governing = c.name;
    }
  }
}

void list_values(const JointDesign& jd, Design& out) {
  const double d = jd.d;
  const WeldPieces& pieces = jd.pieces;
  const double NRd = jd.NRd;
  const double& dp = jd.dp;
  const WeldValues& w = jd.w;
  const Layout& L = jd.L;
  const std::vector<Strip>& strips = jd.strips;
  const double& dperf = jd.dperf;
  const double& V_bolt = jd.V_bolt;
  const Strip& gov = jd.gov;
  const double& bolt_force = jd.bolt_force;
  const double& direct_share = jd.direct_share;
  const int& zugzone = jd.zugzone;
  const int& druckzone = jd.druckzone;
  const int& berechn = jd.berechn;
  const double& VaRd = jd.VaRd;
  const double& VlRd = jd.VlRd;
  const double& FV = jd.FV;
  // Pieces of the check lines above that the drawing and listing use
  // (gov.flange_force is the whole tension flange force).
  auto put = [&](const std::string& key, double v) { out.values.push_back({key, v, false}); };
  auto put_int = [&](const std::string& key, int v) { out.values.push_back({key, static_cast<double>(v), true}); };
  put("dp", dp);
  put("Zd", strips.empty() ? 0.0 : gov.flange_force);
  put("c1", gov.in.c1);
  put("c3", gov.in.c3);
  put("M1", gov.out.M1);
  put("M1pl", gov.out.M1pl);
  put("M2", gov.out.M2);
  put("M2pl", gov.out.M2pl);
  put("FQ", gov.out.FQ);
  put("FQR", gov.out.FQR);
  put("K", gov.out.K);
  put("dperf", dperf);
  put("dsch", d);
  put("NSchrd", bolt_force);
  put("NSchrRd", NRd);
  put("Vad", V_bolt);
  put("VaRd", VaRd);
  put("Vld", V_bolt);
  put("VlRd", VlRd);
  put("FVerf", direct_share);
  put("FV", FV);
  put("aS", w.aS);
  put("aF1", w.aF1);
  put("aF2", w.aF2);
  put("AwQ", w.AwQ);
  put("lsq", pieces.lsq);
  put("tauw", w.tauw);
  put("sigwRd", w.sigwRd);
  put("VzRd", w.VzRd);
  put("AwNS", w.AwNS);
  put("lsn1", pieces.lsn1);
  put("lsn2", pieces.lsn2);
  put("AwNF", w.AwNF);
  put("lfn1", pieces.lfn1);
  put("lfn2", pieces.lfn2);
  put("sigw", w.sigw);
  put("sigwv", w.sigwv);
  put("NRdS", w.NRdS);
  put("NRdF", w.NRdF);
  put("NRd", w.NRd);
  put("WplwS", w.WplwS);
  put("lsm1", pieces.lsm1);
  put("lsm2", pieces.lsm2);
  put("WplwF", w.WplwF);
  put("lfm1", pieces.lfm1);
  put("lfm2", pieces.lfm2);
  put("bm1", pieces.bm1);
  put("bm2", pieces.bm2);
  put("MyRdS", w.MyRdS);
  put("MyRdF", w.MyRdF);
  put("MyRd", w.MyRd);
  put_int("Zugzone", zugzone);
  put_int("Druckzone", druckzone);
  put_int("Berechn", berechn);
  put("a1", L.a1);
  put("a3", L.a3);
  put("e1", L.e1);
  put("e2", L.e2);
  put("e3", L.e3);
  put("e4", L.e4);
  put("e5", L.e5);
  put("e6", L.e6);
  put("w1", L.w1);
  put("w2", L.w2);
  put("w3", L.w3);
  put("hp", L.hp);
  put("bp", L.bp);
  put("bn1", pieces.bn1);
  put("bn2", pieces.bn2);
}

void write_listing(const JointDesign& jd, Design& out) {
  const JointInput& j = jd.j;
  const BoltType& bolt = jd.bolt;
  const Steel& st = jd.st;
  const double gM = jd.gM;
  const double dL = jd.dL;
  const Section& q = jd.q;
  const FlangeForces& f = jd.f;
  const double NRd = jd.NRd;
  const double& dp = jd.dp;
  const WeldValues& w = jd.w;
  const Layout& L = jd.L;
  const std::vector<Strip>& strips = jd.strips;
  const Bearing& bear = jd.bear;
  const double& dperf = jd.dperf;
  const std::vector<std::string>& remarks = jd.remarks;
  const int& berechn = jd.berechn;
  const double& VaRd = jd.VaRd;
  // The listing.
  auto& o = out.listing;
  o.push_back("trovix_k  Stirnplattenstoß nach DIN 18800-1 (11/90)");
  o.push_back("Modell: äquivalenter T-Stummel mit Abstützkräften, Fließlinien");
  o.push_back("nach EN 1993-1-8 Tab. 6.6, wo DIN 18800-1 keine Regel gibt");
  o.push_back("");
  o.push_back("Querschnitt und Werkstoff");
  o.push_back(value_line("h", j.h, "mm", 1));
  o.push_back(value_line("b1 / t1 (oben)", j.b1, "/ " + fix(j.t1, 1) + " mm", 1));
  o.push_back(value_line("b2 / t2 (unten)", j.b2, "/ " + fix(j.t2, 1) + " mm", 1));
  o.push_back(value_line("s / r", j.s, "/ " + fix(q.r_w, 1) + " mm", 1));
  o.push_back("  " + std::string(st.name) + "  (DIN 18800-1 Tab. 1)");
  o.push_back(value_line("gamma_M (El. 720)", gM, "", 3));
  o.push_back(value_line("fy,k der Platte", fy_k(st, dp), "N/mm2", 1));
  o.push_back("");
  o.push_back("Schnittgrößen und Flanschkräfte (Zug positiv)");
  o.push_back(value_line("Myd / Vzd / Nd", j.Myd, "kNm / " + fix(j.Vzd) + " kN / " + fix(j.Nd) + " kN"));
  o.push_back(value_line("Hebelarm z = h - t1/2 - t2/2", f.z, "mm", 2));
  o.push_back(value_line("Flanschkraft oben F1", f.F1, "kN"));
  o.push_back(value_line("Flanschkraft unten F2", f.F2, "kN"));
  o.push_back("");
  o.push_back("Lochbild (Tab. 7; Schlüsselspiel 1.25 d ab Nahtfuß)");
  o.push_back("  " + std::string(bolt.name) + ", Lochdurchmesser dL = d + dd = " + fix(dL, 1) + " mm");
  o.push_back(value_line("Reihen x Schrauben je Reihe", L.rows, "x " + std::to_string(L.n_row), 0));
  o.push_back(value_line("Reihe - Flanschfläche ac", L.ac, "mm", 1));
  o.push_back(value_line("Überstand a1 + e1", L.a1 + L.e1, "mm", 1));
  o.push_back(value_line("w1 / w2 / w3", L.w1, "/ " + fix(L.w2, 1) + " / " + fix(L.w3, 1) + " mm", 1));
  o.push_back(value_line("Platte hp x bp", L.hp, "x " + fix(L.bp, 1) + " mm", 1));
  o.push_back("");
  o.push_back("Stirnplatte (T-Stummel, Schnitte I/III an der Flanschfläche,");
  o.push_back("Schnitt II in der Schraubenachse)");
  o.push_back(j.nachweis == 1   ? "  Verfahren Plastisch-Plastisch (DIN 18800-1 7.5.4)"
              : j.nachweis == 2 ? "  Verfahren Elastisch-Plastisch (7.5.3), b_eff = la vorgegeben"
                                : "  Verfahren Elastisch-Plastisch (DIN 18800-1 7.5.3)");
  for (const auto& s : strips) {
    o.push_back(std::string("  Reihe ") + (s.outside ? "außen (Schnitt I)" : "innen (Schnitt III)") + " am Flansch " +
                std::to_string(s.flange));
    o.push_back(value_line("  Z / c1 / c3", s.in.Z, "kN / " + fix(s.in.c1, 2) + " / " + fix(s.in.c3, 2) + " mm"));
    o.push_back(value_line("  b_eff / b_net", s.in.b_eff, "/ " + fix(s.in.b_net, 1) + " mm", 1));
    o.push_back(value_line("  K (Abstützkraft)", s.out.K, "kN"));
    o.push_back(value_line("  M1 / M2", s.out.M1, "/ " + fix(s.out.M2) + " kNm"));
    o.push_back(value_line("  M1pl / M2pl (b t^2 fy,d / 4)", s.out.M1pl, "/ " + fix(s.out.M2pl) + " kNm"));
    o.push_back(value_line("  FQR (b t fy,d / sqrt3)", s.out.FQR, "kN"));
    o.push_back(value_line("  Schraubenkraft (Z + K) / n", s.out.bolt_force, "kN"));
  }
  if (strips.empty()) o.push_back("  kein Zugflansch: Druck durch Kontakt, keine Biegung der Platte");
  o.push_back(std::string("  maßgebend: Berechn = ") + std::to_string(berechn) +
              (berechn == 1 ? " (Schnitt I)" : " (Schnitt III)"));
  o.push_back(value_line("erforderliche Dicke dperf", dperf, "mm", 2));
  if (dperf > max_product_thickness) o.push_back("  dperf über 80 mm: keine Werte nach Tab. 1, Platte 80 mm gewählt");
  o.push_back(value_line("gewählte Dicke dp", dp, "mm", 1));
  o.push_back("");
  o.push_back("Verbindungsmittel (DIN 18800-1 8.2.1)");
  o.push_back(value_line("NR,d El. 809", NRd, "kN"));
  o.push_back(value_line("Va,R,d El. 804 (Gewinde)", VaRd, "kN"));
  o.push_back(value_line("alpha_l El. 805", bear.alpha_l, ""));
  o.push_back(value_line("Fv / Vorspanngrad u", bolt.F_v, "kN / " + fix(j.u)));
  o.push_back("");
  o.push_back("Kehlnähte (DIN 18800-1 8.4.1, El. 519, 829, 834)");
  o.push_back(value_line("alpha_w (Tab. 21)", st.alpha_w, ""));
  o.push_back(value_line("aS / aF1 / aF2", w.aS, "/ " + fix(w.aF1, 1) + " / " + fix(w.aF2, 1) + " mm", 1));
  o.push_back(value_line("WplwS / WplwF", w.WplwS, "/ " + fix(w.WplwF, 0) + " mm3", 0));
  for (const auto& r : remarks) o.push_back("  " + r);
  o.push_back("");
  o.push_back("Nachweise (Bemessungswert <= Widerstand, Ausnutzung)");
  for (const auto& c : out.checks) {
    o.push_back(check_line(c, ""));
    if (!c.counts) o.push_back("    Fließgelenk am Flansch (Plastisch-Plastisch): kein Grenzwert");
  }
  o.push_back("");
  char buf[96];
  std::snprintf(buf, sizeof buf, "Größte Ausnutzung %.3f: %s", out.max_utilisation, out.governing.c_str());
  o.push_back(buf);
}

}  // namespace

// Steps:
//  1. the plate thickness with its welds, layout and T-stub strips;
//  2. the governing strip, the bolt forces, the tension and compression
//     sides;
//  3. the checks and the governing one;
//  4. the result values and the listing.
DesignResult design_joint(const JointInput& j) {
  JointDesign jd(j);
  if (const std::optional<Fault> fault = size_plate(jd)) return std::vector<Fault>{*fault};
  find_governing_strip(jd);
  Design out;
  check_joint(jd, out);
  list_values(jd, out);
  write_listing(jd, out);
  return out;
}

}  // namespace endplate

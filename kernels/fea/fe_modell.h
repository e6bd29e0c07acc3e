// The finite-element model of one analysis run of a thin-walled steel beam, as
// read from the solver input file ("fe000000.000" first order, "fe000001.000"
// second order).
//
// Units are those of the beam kernel: m, kN, kN/m, kNm, kN/m2, degrees of
// temperature. Numbers of nodes, elements, properties, reference nodes and load
// cases are 1-based in the file and in these records.
//
// Axes: x along the beam, z downward, y completing the right-handed system.
// Element axes: u from the start node to the end node, v towards the element's
// reference node, w = u x v.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kernels {

// A node of the system line (SYSKNOTEN) with its imperfection offset
// (IMPERFECTION, global components) of a second-order run.
struct FeKnoten {
  bool definiert = false;
  std::array<double, 3> xyz{};
  std::array<double, 3> imperfektion{};
};

// A point that fixes a direction (REFKNOTEN): of an element its v axis, of a
// support group the direction of its restraints.
struct FeRefknoten {
  bool definiert = false;
  std::array<double, 3> xyz{};
};

// End release codes: a decimal sum of these digits.
constexpr int freigabeTorsion = 1000;
constexpr int freigabeZ = 100;  // bending in the x-z plane: My released
constexpr int freigabeY = 10;   // bending in the x-y plane: Mz released
constexpr int freigabeWoelbung = 1;

// A thin-walled beam element (STAHLBALKEN, STBALKEXC, STBALKAUSW).
struct FeBalken {
  bool definiert = false;
  int knotenA = 0, knotenE = 0;  // start and end node
  int material = 0, property = 0, refknoten = 0;
  int freigabeA = 0, freigabeE = 0;
  // Offset of the element's centroid axis from the system line at start and
  // end, global components [m].
  std::array<double, 3> exzA{}, exzE{};
  // Extra output points: local positions along the element [m].
  std::vector<double> koordliste;
};

struct FeMaterial {
  bool definiert = false;
  double E = 0;       // modulus of elasticity (already divided by the partial factor)
  double nu = 0;      // E/(2G) - 1
  double gamma = 0;   // unit weight for the self weight [kN/m3]
  double alphaT = 0;  // coefficient of thermal expansion [1/K]
};

// Section values (PROPERTY), principal axes through the centroid.
struct FeProperty {
  bool definiert = false;
  double A = 0, Iy = 0, Iz = 0, It = 0, Iw = 0;  // m2, m4, m4, m4, m6
  double ym = 0, zm = 0;  // shear centre relative to the centroid [m]
  int typ = 0, freiheitsgrade = 0;
  // Asymmetry constants of monosymmetric sections for the Wagner terms of
  // the bending moments [m]: ry = int z (y^2 + z^2) dA / Iy - 2 zm,
  // rz = int y (y^2 + z^2) dA / Iz - 2 ym. An extension of the PROPERTY line
  // (two optional values after the element type, filled from the section
  // values by the calculation program); absent they are 0, right for
  // doubly symmetric sections.
  double ry = 0, rz = 0;
};

// One restraint of a support (AUFLAGER): T translation along, R rotation about
// the direction from the node to the reference node, W warping.
struct FeLager {
  int knoten = 0;
  char art = 'T';
  int nummer = 0;
  int refknoten = 0;
  double feder = 0;  // spring [kN/m, kNm/rad, kNm3]; 1e15 is rigid
};

// An element load item (STBALKLAST).
struct FeLast {
  int balken = 0;
  int lastfall = 0;
  std::string code;
  double wertA = 0, a = 0;  // value and local position at the start
  double wertE = 0, e = 0;  // value and local position at the end
  int zeile = 0;
};

// A temperature load of a whole element (TEMPERATUR line " T element case
// direction depth t0 tPlus tMinus"): tPlus is the temperature change at the
// face on the positive side of direction y or z, tMinus at the face on the
// negative side, the two faces hoehe apart; their difference bends the
// element (free curvature alpha (tPlus - tMinus) / hoehe, a warmer +z face
// makes the beam sag), and only the uniform change t0 stretches its axis.
struct FeTemperatur {
  int balken = 0;
  int lastfall = 0;
  char richtung = 'Z';
  double hoehe = 0;
  double t0 = 0;
  double tPlus = 0, tMinus = 0;
  int zeile = 0;
};

struct FeModell {
  int berechnung = 1;          // 1 first order, 3 second order
  int lastSchritte = 1;        // load steps (second order)
  int balanceSchritte = 300;   // equilibrium iterations allowed (second order)
  int iterationSchritte = 0;
  int eigengewichtLf = 0;      // load case of the self weight, 0 none
  int randbTyp = 12;
  std::vector<FeKnoten> knoten;        // index number-1
  std::vector<FeRefknoten> refknoten;  // index number-1
  std::vector<FeBalken> balken;        // index number-1
  std::vector<FeMaterial> materialien;
  std::vector<FeProperty> properties;
  std::vector<FeLager> lager;
  std::vector<FeLast> lasten;
  std::vector<FeTemperatur> temperaturen;
  bool hatImperfektion = false;
  bool hatAuswertung = false;  // a STBALKAUSW section was read
};

}  // namespace kernels
